// Scene regime and mode rotation.
#include "game/data/support/support_scene_switches.h"
#include "location_records_fixture.h"

namespace qm::testing {
namespace {

// Checks how a location's mastering level and its saved position in that level's list select the
// regime and modes of a visit, and how icon, text and search time follow from them. Tests set
// level and position for one location, then read the result through Pair(). The tutorial and the
// support override take precedence over the list and have tests of their own. Regimes and modes
// are handled as plain numbers, the form in which pairs and mode lists hold them.
constexpr int kText = EnumNumber(HORegime::Text);
constexpr int kImage = EnumNumber(HORegime::Image);
constexpr int kNone = EnumNumber(HORegime::None);
constexpr int kNight = EnumNumber(HOMode::Night);
constexpr int kIce = EnumNumber(HOMode::Ice);
constexpr int kMirror = EnumNumber(HOMode::Mirror);
constexpr int kDiff = EnumNumber(HOMode::Diff);

class SceneRegimeTest : public LocationRecordsTest {
 protected:
  // The tutorial has to be completed first, since during it the lists are not used. The
  // initialisation then gives the location its starting position, 1.
  void SetUp() override {
    LocationRecordsTest::SetUp();
    CompleteTutorial();
    User::LocationHOModeInitialize("Platform");
  }
  static void AtLevel(int64_t level) { User::SetLocationMasteringLevel("Platform", level); }
  // Evaluated anew at each call, so two calls in a row may differ once the position has changed;
  // reading can also repair a position.
  static User::HORegimeAndMode Pair() { return User::GetCurrentScreenHORegimeAndMode("Platform"); }
};

// Level 2 has three entries, so four visits go 1, 2, 3, 1, and the update after the last one
// leaves position 2.
TEST_F(SceneRegimeTest, RotationWalksTheLevelsListAndWraps) {
  AtLevel(2);
  std::vector<int> regimes;
  for (int visit = 0; visit < 4; ++visit) {
    regimes.push_back(Pair().regime);
    User::UpdateHOModeIndex("Platform");
  }
  EXPECT_EQ(regimes, (std::vector<int>{kText, kImage, kNone, kText}));
  EXPECT_EQ(User::GetCurrentHoRegimeModeIndex("Platform"), 2);
}

TEST_F(SceneRegimeTest, ALevelUpStartsAtTheFirstEntryOfTheNewList) {
  AtLevel(1);
  User::SetMasteringSubLevel("Platform", 1);
  User::UpdateHOModeIndex("Platform");  // position 2 of level 1
  Save()->Set("current_screen", Table::Map({{"combo_value", 5}}));
  User::MasteringLvlUpdate("Platform", true);  // fills level 1 (2 points)
  EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), 2);
  // Had position 2 been carried over, the new list would give Image with Mirror and Night; Text
  // with Night alone is its first entry.
  EXPECT_EQ(Pair().regime, kText);
  EXPECT_EQ(Pair().modes, std::vector<int>{kNight});
}

TEST_F(SceneRegimeTest, APositionPastTheListIsRepaired) {
  AtLevel(1);
  // Position 4 lies past the end of the level 1 list. Reading the pair falls back to the first
  // entry and also writes 1 to the save.
  User::GetLocationData("Platform")->Set("ho_mode_index", 4);
  EXPECT_EQ(Pair().regime, kText);
  EXPECT_EQ(Field("Platform", "ho_mode_index"), Value(1));
}

TEST_F(SceneRegimeTest, TutorialPlaysTextWithNoModes) {
  User::SetTutorialCompleted(false);
  AtLevel(2);
  // Moves to position 2, which would mean Image with two modes and a time of 310 after the
  // tutorial; none of that may show here.
  User::UpdateHOModeIndex("Platform");
  EXPECT_EQ(Pair().regime, kText);
  EXPECT_TRUE(Pair().modes.empty());
  EXPECT_EQ(User::GetHOSearchTime("Platform"), 181);  // Day at level 2
}

TEST_F(SceneRegimeTest, SupportOverrideReplacesThePair) {
  // A look outside the list, then an entry of it, then a position that names no entry.
  Support::ForceLook({kNone, {kIce}});
  AtLevel(1);
  EXPECT_EQ(Pair().regime, kNone);
  EXPECT_TRUE(User::IsIceMode("Platform"));
  Support::HOModes().current_ho_mode_index = 2;
  EXPECT_EQ(Pair().regime, EnumNumber(HORegime::Image));
  EXPECT_TRUE(Pair().modes.empty());
  // Unlike a saved position, an override past the list is not moved back to 1 but fails.
  Support::HOModes().current_ho_mode_index = 7;
  ExpectAssertion([] { Pair(); }, "Wrong function usage");
}

TEST_F(SceneRegimeTest, ALevelWithoutAListFails) {
  balance_->Get("ho_mode").AsTable()->Set("level_1", Value());
  AtLevel(1);
  // Asking for the list merely finds none, while asking for a pair from it fails.
  EXPECT_EQ(User::GetCurrentHORegimeModeTable("Platform"), nullptr);
  EXPECT_THROW(Pair(), GameAssertion);
}

// Order is ignored but counts matter. Checking only that each mode of one list occurs in the other
// would accept {Night, Night} against {Night, Ice}, so that pair is tried both ways round. Nil,
// false and an empty table all mean no modes.
TEST_F(SceneRegimeTest, ModeListsMatchAsMultisets) {
  struct Case {
    Value first, second;
    bool match;
  };
  const Case cases[] = {
      {Table::List({kNight, kIce}), Table::List({kIce, kNight}), true},
      {Table::List({kNight}), Table::List({kNight, kIce}), false},
      {Value(), Table::New(), true},
      {Value(false), Value(), true},
      {Table::List({kNight, kNight}), Table::List({kNight, kIce}), false},
      {Table::List({kNight, kIce}), Table::List({kNight, kNight}), false},
      {Table::List({kDiff}), Table::List({kMirror}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(User::MatchingHOModeTable(c.first, c.second), c.match);
}

// With two modes, icon and text choose separately: at level 3 the icon shows the differences mode
// while the text names Night. Level 0 answers as level 1 does.
TEST_F(SceneRegimeTest, IconTextAndSearchTimeFollowThePair) {
  struct Case {
    int64_t level;
    int64_t position;
    const char* icon;
    const char* text;
    double search_time;
  };
  const Case cases[] = {
      {1, 1, "icon_text_mode_spr", "Text_Day", 180},
      {1, 2, "icon_silhouette_mode_spr", "Image_Day", 180},
      {2, 1, "icon_night_mode_spr", "Text_Night", 310},
      // {Mirror, Night}: Mirror is tested after Night for the icon; Night is the last mode.
      {2, 2, "icon_mirror_mode_spr", "Image_Mirror", 310},
      {2, 3, "icon_ice_mode_spr", "None_Ice", 400},
      {3, 1, "icon_two_differences_mode_spr", "Image_Night", 120},
      {0, 1, "icon_text_mode_spr", "Text_Day", 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AtLevel(c.level);
    User::GetLocationData("Platform")->Set("ho_mode_index", c.position);
    EXPECT_EQ(User::getHOModeIconSprite("Platform"), c.icon);
    EXPECT_EQ(User::GetHoModeTextValue("Platform"), c.text);
    EXPECT_EQ(User::GetHOSearchTime("Platform"), c.search_time);
  }
}

// Level 3 combines two modes, so the Night and Diff predicates hold together. A missing regime is
// a failed call, not a "no".
TEST_F(SceneRegimeTest, PredicatesReadTheCurrentPair) {
  AtLevel(3);
  EXPECT_TRUE(User::IsImageRegime("Platform"));
  EXPECT_FALSE(User::IsTextRegime("Platform"));
  EXPECT_TRUE(User::IsNightMode("Platform"));
  EXPECT_TRUE(User::IsDiffMode("Platform"));
  EXPECT_FALSE(User::IsMirrorMode("Platform"));
  EXPECT_FALSE(User::IsIceMode("Platform"));
  ExpectAssertion([] { User::IsCurrentHORegimeActive("Platform", std::nullopt); }, kNilValuePassed);
}

// An entry without modes is explained by its regime, but only for Image: Text alone has no
// explanation. Once "Image" is marked as shown it is not offered again, while "Night" keeps its
// own status.
TEST_F(SceneRegimeTest, ModeExplanationShownOncePerMode) {
  AtLevel(1);
  User::GetLocationData("Platform")->Set("ho_mode_index", 2);  // Image, no modes
  EXPECT_EQ(User::getHoMode("Platform"), "Image");
  User::setHoModeDialogStatus("Image", true);
  EXPECT_EQ(User::getHoMode("Platform"), std::nullopt);
  AtLevel(2);
  User::GetLocationData("Platform")->Set("ho_mode_index", 1);  // Text, Night
  EXPECT_EQ(User::getHoMode("Platform"), "Night");
  User::GetLocationData("Platform")->Set("ho_mode_index", 2);  // two modes: none matches
  EXPECT_EQ(User::getHoMode("Platform"), std::nullopt);
  AtLevel(1);
  User::GetLocationData("Platform")->Set("ho_mode_index", 1);  // Text, no modes
  EXPECT_EQ(User::getHoMode("Platform"), std::nullopt);
}

TEST_F(SceneRegimeTest, VisitValues) {
  // With the counter absent from the save, reading it gives 0 and also stores that 0.
  Save()->Set("number_of_misclicks", Value());
  EXPECT_EQ(User::GetNumberOfMisclicks(), 0);
  EXPECT_EQ(Save()->Get("number_of_misclicks"), Value(0));
  User::SetNumberOfMisclicks(User::GetNumberOfMisclicks() + 1);
  EXPECT_EQ(User::GetNumberOfMisclicks(), 1);
  EXPECT_FALSE(User::IsHOIceModeInstant());
  User::SetHoModeIceInstant(true);
  EXPECT_TRUE(User::IsHOIceModeInstant());
}

}  // namespace
}  // namespace qm::testing
