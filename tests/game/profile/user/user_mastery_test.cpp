// Location and house mastery.
#include <cmath>

#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/selector_skin_effects.h"
#include "game/profile/user/location_records_fixture.h"

namespace qm::testing {
namespace {

// A house "five" of four hidden-object locations and a mini-game, beside the fixture's town.
constexpr const char* kFiveHouses = R"(return {
  HousesListId = { "five" },
  Houses = { five = {} },
  LocationsInHouse = { five = {
    { id = "L1", loc_type = "ho" }, { id = "L2", loc_type = "ho" }, { id = "L3", loc_type = "ho" },
    { id = "L4", loc_type = "ho" }, { id = "P", loc_type = "puzzle" } } },
})";

// Sets up mastery inputs directly: points per level in the balance, combo points on the current
// screen, and a small house with levels that are easy to sum.
class MasteryTest : public LocationRecordsTest {
 protected:
  // The location's own points per level.
  void SetMasteringExp(const std::string& location, std::initializer_list<Value> points) {
    TableRef states = balance_->Get("location_state").AsTable();
    // A location without a balance entry gets an empty one first, since the next line needs a
    // table to write into.
    if (states->Get(location).IsNil()) states->Set(location, Table::New());
    // Replaces the whole list. Its first number fills level 1, the second level 2, and so on.
    states->Get(location).AsTable()->Set("location_mastering_exp", Table::List(points));
  }
  static void SetCombo(double points) {
    // Replaces the entire screen record. The visit update takes its points from combo_value, and
    // the progress bar without a location argument works on this screen.
    Save()->Set("current_screen", Table::Map({{"screen_id", "Platform"}, {"combo_value", points}}));
  }
  static void UseFiveHouse() {
    DataReadResult read = ReadDataText(kFiveHouses, "five.tbl");
    // A failed assertion returns from this function only; the calling test would go on with the
    // fixture's town.
    ASSERT_TRUE(read) << read.error;
    InstallTown(read.table);
  }
  // Assigns levels by position and takes at most five, the size of ids. A shorter list leaves the
  // remaining locations as they were.
  static void Levels(std::initializer_list<int64_t> levels) {
    const char* ids[] = {"L1", "L2", "L3", "L4", "P"};
    std::size_t i = 0;
    for (int64_t level : levels) User::SetLocationMasteringLevel(ids[i++], level);
  }
};

// The next fields are what the call returns, the stored fields what the save holds afterwards.
// They differ when save is false, which is a preview.
struct VisitCase {
  const char* name;
  int64_t level;
  double sub_level;
  double points;
  bool save;
  int64_t next_level;
  double next_sub;
  int64_t stored_level;
  double stored_sub;
  int64_t stored_index;
};

// With 100 points per level, 90 + 30 gives level 2 with 20 left. 90 + 250 also stops at level 2
// and keeps 240, although that exceeds the next count. The following visit turns 240 into level 3
// with 140, and its own 10 points are dropped.
TEST_F(MasteryTest, VisitAddsItsComboPointsAndGainsOneLevelAtMost) {
  const VisitCase cases[] = {
      {"90 of 100 with 30", 1, 90, 30, true, 2, 20, 2, 20, 1},
      {"90 of 100 with 250", 1, 90, 250, true, 2, 240, 2, 240, 1},
      {"a remainder above the next count gains one more level, adding nothing", 2, 240, 10, true, 3,
       140, 3, 140, 1},
      {"final level loops", 3, 90, 10, true, 3, 0, 3, 0, 1},
      {"not filled", 1, 10, 5, true, 1, 15, 1, 15, 2},
      {"preview that fills: only the rotation restarts", 1, 90, 30, false, 2, 20, 1, 90, 1},
      {"preview that does not fill changes nothing", 1, 10, 5, false, 1, 15, 1, 10, 2},
  };
  for (const VisitCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetMasteringExp("Platform", {100, 100, 100});
    User::SetLocationMasteringLevel("Platform", c.level);
    User::SetMasteringSubLevel("Platform", c.sub_level);
    // Starts away from 1, so that a restarted rotation can be told from an untouched one.
    User::GetLocationData("Platform")->Set("ho_mode_index", 2);
    SetCombo(c.points);
    User::MasteringUpdate next = User::MasteringLvlUpdate("Platform", c.save);
    EXPECT_EQ(next.level, c.next_level);
    // Must stop the test when empty, because the next line dereferences the optional.
    ASSERT_TRUE(next.sub_level.has_value());
    EXPECT_DOUBLE_EQ(*next.sub_level, c.next_sub);
    EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), c.stored_level);
    EXPECT_DOUBLE_EQ(User::GetMasteringSubLevel("Platform"), c.stored_sub);
    // The index restarts at 1 when the level fills, even in a preview. A preview therefore still
    // writes to the save, though level and points stay.
    EXPECT_EQ(Field("Platform", "ho_mode_index"), Value(c.stored_index));
  }
}

TEST_F(MasteryTest, StoredVisitKeepsThePreviousSubLevel) {
  SetMasteringExp("Platform", {100, 100, 100});
  User::SetLocationMasteringLevel("Platform", 1);
  User::SetMasteringSubLevel("Platform", 40);
  SetCombo(5);
  User::MasteringLvlUpdate("Platform", true);
  // The value from before the visit is kept beside the new one: 40 here, while the current
  // sub-level has moved to 45.
  EXPECT_EQ(User::GetPreviousMasteringSubLevel("Platform"), 40);
  // Cafe was never given a level in this test. A stored visit needs one, so initialisation or a
  // setter has to come first.
  ExpectAssertion([] { User::MasteringLvlUpdate("Cafe", true); },
                  "[user] Cafe has no mastery level");
}

// Points given outside a visit. At final level 3, 95 + 10 fills the count and leaves 5 on the same
// level. A sub-level already past the count, 120 of 100, neither gains a level nor takes the new
// points, unlike the remainder rule for visits.
TEST_F(MasteryTest, GivenPointsWrapAtTheFinalLevelWithoutRotationReset) {
  struct Case {
    int64_t level;
    double sub, value;
    bool will_change;
    int64_t level_after;
    double sub_after;
  };
  const Case cases[] = {
      {1, 90, 30, true, 2, 20}, {1, 10, 5, false, 1, 15},   {3, 95, 10, true, 3, 5},
      {1, 50, 0, false, 1, 50}, {1, 120, 5, false, 1, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.level << " " << c.sub << " + " << c.value);
    SetMasteringExp("Platform", {100, 100, 100});
    User::SetLocationMasteringLevel("Platform", c.level);
    User::SetMasteringSubLevel("Platform", c.sub);
    User::GetLocationData("Platform")->Set("ho_mode_index", 2);
    // Asked before the increase, since the answer depends on the level and sub-level that the
    // increase changes.
    EXPECT_EQ(User::CheckMasteringLevelWillChange("Platform", c.value), c.will_change);
    User::IncreaseMasteringSubLevel("Platform", c.value);
    EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), c.level_after);
    EXPECT_DOUBLE_EQ(User::GetMasteringSubLevel("Platform"), c.sub_after);
    // Stays at 2 even in rows where the level fills; restarting the rotation belongs to the visit
    // update.
    EXPECT_EQ(Field("Platform", "ho_mode_index"), Value(2));
  }
  // A missing amount is an error, while 0 is accepted and changes nothing.
  ExpectAssertion([] { User::IncreaseMasteringSubLevel("Platform", std::nullopt); },
                  kNilValuePassed);
}

TEST_F(MasteryTest, ProgressBarsRoundUp) {
  EXPECT_EQ(User::CalculateLocationExp("Platform"), 0);  // no level
  User::SetLocationMasteringLevel("Platform", 2);        // 3 points fill level 2
  User::SetMasteringSubLevel("Platform", 1);
  // 1 of 3 points is 33.3 percent, rounded up to 34.
  EXPECT_EQ(User::CalculateLocationExp("Platform"), 34);
  // With no combo points, the bar for the current screen shows the stored 1 of 3 alone.
  SetCombo(0);
  EXPECT_EQ(User::GetLocationProgressBarValue(), 34);
  EXPECT_EQ(User::GetLocationProgressBarValue(2), 100);  // exactly full, not past it
  // Measured against the level after the stored one, so 1 point is 1/4 here and not 1/3.
  EXPECT_EQ(User::CalculateGivenMasteringExp(1), 25);    // 4 points fill level 3
}

// Level 0 has no name, and levels past 8 keep the name of level 8.
TEST_F(MasteryTest, AnalyticsNameOfTheLevel) {
  const std::pair<int64_t, std::optional<std::string>> cases[] = {
      {0, std::nullopt}, {1, "paper"}, {8, "taaffeite"}, {9, "taaffeite"}};
  for (const auto& [level, name] : cases) {
    User::SetLocationMasteringLevel("Platform", level);
    EXPECT_EQ(User::GetMasteringLvlId("Platform"), name) << level;
  }
}

// A location counts for at most 8 medals, so 9, 8, 8, 8, 8 still sums to 40. The badge is the sum
// divided by the five locations, rounded down: 7 gives 1.
TEST_F(MasteryTest, MedalSumAndBadge) {
  UseFiveHouse();
  struct Case {
    std::initializer_list<int64_t> levels;
    int64_t sum, badge;
    bool changed, limit, all_locked;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, 0, 0, false, false, true},  {{1, 1, 1, 1, 1}, 5, 1, true, false, false},
      {{2, 2, 2, 2, 2}, 10, 2, true, false, false}, {{3, 3, 3, 3, 3}, 15, 3, true, false, false},
      {{3, 2, 2, 0, 0}, 7, 1, false, false, false}, {{8, 8, 8, 8, 8}, 40, 8, true, true, false},
      {{9, 8, 8, 8, 8}, 40, 8, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sum);
    // Every row lists all five levels, so nothing carries over from the row before.
    Levels(c.levels);
    EXPECT_EQ(User::CalculateTotalMedalsValue("five"), c.sum);
    EXPECT_EQ(User::GetHouseBadgeMasteringLevel("five"), c.badge);
    // True when the sum is an exact multiple of five above 0. 5, 10, 15 and 40 qualify, 7 and 0 do
    // not.
    EXPECT_EQ(User::IsHouseBadgeMasteringLevelChanged("five"), c.changed);
    EXPECT_EQ(User::IsProgressBarReachedLimit("five"), c.limit);
    // One location above 0 is enough to make this false, as in the row with two zeros.
    EXPECT_EQ(User::CheckIfAllLocationsLocked("five"), c.all_locked);
  }
}

TEST_F(MasteryTest, HouseProgressAndGoldCount) {
  UseFiveHouse();
  Levels({1, 1, 0, 0, 0});
  User::SetMasteringSubLevel("L1", 1);  // 1 of 2
  // A fraction, despite the name: half of level 1 is 0.5. The bar on the next line uses a scale of
  // 100.
  EXPECT_DOUBLE_EQ(User::GetLocationMaxExpInPercent("five"), 0.5);
  EXPECT_DOUBLE_EQ(User::CalculateProgressBarValue("five"), 50);

  Levels({5, 6, 5, 4, 8});
  // This is a count of hidden-object locations at level 5 or above, not an average. L1, L2 and L3
  // qualify and L4 at 4 does not.
  EXPECT_EQ(User::getHouseMasteringLevel("five"), 3);  // the mini-game is not counted
  EXPECT_FALSE(User::IsHouseFullyUpgraded("five"));
  // Raising L4 to 5 completes the four, whatever the mini-game's level.
  User::SetLocationMasteringLevel("L4", 5);
  EXPECT_TRUE(User::IsHouseFullyUpgraded("five"));
}

// The four locations sum to 21, and 21 / 4 rounds down to badge 5. With a fifth location that
// badge needs 5 x 5 = 25 medals, so the mini-game receives 25 - 21 = 4. Without the share, 21 / 5
// would drop the badge to 4.
TEST_F(MasteryTest, MiniGameShareKeepsTheBadge) {
  UseFiveHouse();
  Levels({5, 5, 5, 6, 0});
  User::UpgradePuzzleMasteringSystem("five");
  EXPECT_EQ(User::GetLocationMasteringLevel("P"), 4);
  EXPECT_EQ(User::GetHouseBadgeMasteringLevel("five"), 5);
  // Running it again changes nothing more.
  User::UpgradePuzzleMasteringSystem("five");
  EXPECT_EQ(User::GetLocationMasteringLevel("P"), 4);
}

TEST_F(MasteryTest, MiniGameShareOfALockedMiniGameOnlyWhenNewlyAdded) {
  UseFiveHouse();
  // A required level of 9 keeps P locked, so the run below leaves it at 0.
  balance_->Get("location_state").AsTable()->Set("P", Table::Map({{"level", 9}}));
  Levels({8, 8, 8, 8, 0});
  User::UpgradePuzzleMasteringSystem("five");
  EXPECT_EQ(User::GetLocationMasteringLevel("P"), 0);
  // Listing P in the save marks it as newly added, which lets the upgrade reach it despite the
  // lock.
  Save()->Set("upgrade_house_mastering_by_puzzles", Table::List({"P"}));
  EXPECT_TRUE(User::DoPuzzleMasteringSystemUpgrade("five"));
  User::UpgradePuzzleMasteringSystem("five");
  EXPECT_EQ(User::GetLocationMasteringLevel("P"), 8);  // 5 x 8 - 32, capped at 8
  // Comes after the upgrade, because it removes the list that makes the house due.
  User::SetPuzzleMasteringSystemUpgradeDone();
  EXPECT_FALSE(User::DoPuzzleMasteringSystemUpgrade("five"));
  EXPECT_TRUE(Save()->Get("upgrade_house_mastering_by_puzzles").IsNil());
}

TEST_F(MasteryTest, InitialisationGivesOpenLocationsLevelOne) {
  User::InitializeLocationMastering("Platform");
  User::InitializeLocationMastering("Cafe");
  EXPECT_EQ(User::GetMasteringLvlValue("Platform"), 1);
  EXPECT_EQ(User::GetMasteringLvlValue("Cafe"), 0);
  // Written as a real 0 even for a locked location, so later arithmetic does not meet nil.
  EXPECT_EQ(Field("Cafe", "mastering_sub_level"), Value(0));
}

// Platform at 6 would reach 9 after the shift of three and is held at 8.
TEST_F(MasteryTest, ThreeLevelShiftRunsOnceAndStopsAtEight) {
  SetLevel(5);
  User::SetLocationMasteringLevel("Platform", 6);
  User::SetLocationMasteringLevel("Depot", 2);   // COINS: not shifted
  User::SetLocationMasteringLevel("Puzzle", 1);  // a mini-game: not shifted
  // Buying Puzzle opens it, so its unchanged level comes from being a mini-game and not from a
  // lock.
  User::SetLocationPurchase("Puzzle");
  Save()->Set("update_mastering", true);
  // Each pass stands for one start of the game with the update flag still in the save.
  for (int start = 0; start < 3; ++start)
    for (const char* id : {"Platform", "Depot", "Puzzle"}) User::InitializeLocationMastering(id);
  EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), 8);
  EXPECT_EQ(User::GetLocationMasteringLevel("Depot"), 2);
  EXPECT_EQ(User::GetLocationMasteringLevel("Puzzle"), 1);
  // No test line marks this notice: the shift itself records level 8 as already announced, and
  // does the same for the house badge below.
  EXPECT_TRUE(User::getCompleteLocation("Platform", 8));
  EXPECT_TRUE(
      User::IsHouseBadgeUpdateDlgShown("station", User::GetHouseBadgeMasteringLevel("station")));

  // Ends the upgrade and also removes the bookkeeping of what was shifted.
  User::SetMasteringSystemUpgradeDone();
  EXPECT_FALSE(User::DoMasteringSystemUpgrade());
  EXPECT_TRUE(Save()->Get("update_mastering_shifted").IsNil());
  User::InitializeLocationMastering("Platform");
  EXPECT_EQ(User::GetLocationMasteringLevel("Platform"), 8);
}

// Both kinds of notice are kept per level. Marking level 2 says nothing about level 3, so the next
// level can still be announced.
TEST_F(MasteryTest, NoticeFlags) {
  EXPECT_FALSE(User::getCompleteLocation("Platform", 2));
  User::setCompleteLocation("Platform", 2);
  EXPECT_TRUE(User::getCompleteLocation("Platform", 2));
  EXPECT_FALSE(User::getCompleteLocation("Platform", 3));
  ExpectAssertion([] { User::getCompleteLocation("Platform", std::nullopt); }, kNilValuePassed);

  EXPECT_FALSE(User::IsHouseBadgeUpdateDlgShown("station", 1));
  User::SetHouseBadgeUpdateDlgShown("station", 1);
  EXPECT_TRUE(User::IsHouseBadgeUpdateDlgShown("station", 1));
  ExpectAssertion([] { User::SetHouseBadgeUpdateDlgShown("", 1); }, "No house id given");
  ExpectAssertion([] { User::IsHouseBadgeUpdateDlgShown("station", std::nullopt); },
                  "No house badge mastering level given");
}

// The balance hides mansion and shows station. A stored false is final, as mansion shows, while
// undecided and true are decided again from the balance.
TEST_F(MasteryTest, HouseVisibilityFollowsTheBalanceUntilShown) {
  struct Case {
    const char* name;
    const char* house;
    bool records;
    std::optional<bool> stored;
    std::optional<bool> after;
  };
  const Case cases[] = {
      {"shown stays shown", "mansion", true, false, false},
      {"undecided follows the balance: hidden", "mansion", true, std::nullopt, true},
      {"hidden follows the balance", "station", true, true, false},
      {"no records: nothing decided", "mansion", false, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the records of the previous row, since two houses are reused and the last row needs
    // none at all.
    Save()->Set("house_visibility", Value());
    if (c.records) User::InitilaizeHouseVisibility(c.house);
    // Tests whether a value is given, not whether it is true; the first row stores false through
    // this line.
    if (c.stored) User::SetHouseHidden(c.house, c.stored);
    User::UpdateHouseVisibility(c.house);
    Value hidden = GetPath(Value(Save()), {"house_visibility", c.house, "hidden"});
    // A path that does not exist reads as nil, which is how the row without records is recognised.
    EXPECT_EQ(hidden, c.after ? Value(*c.after) : Value());
    // An undecided house counts as visible.
    EXPECT_EQ(User::IsHouseHidden(c.house), c.after.value_or(false));
  }
}

TEST_F(MasteryTest, MapParticleFiles) {
  HouseMastering::Data().EffectsFiles = {{"station", "station.ptc"}, {"mansion", "mansion.ptc"}};
  // The autumn effect belongs to the selector and the winter one to the collection. Only the first
  // turns up in the result below.
  SelectorSkinManager::Data().MainSelectorSkinsEffects = {{SelectorSkins::AUTUMN, "autumn.ptc"}};
  SelectorSkinManager::Data().MainCollectionSkinsEffects = {{SelectorSkins::WINTER, "w.ptc"}};
  User::GetFeatureLinks().CommonScreensParticle = [] {
    return std::vector<std::string>{"common.ptc"};
  };
  // Supplies no list for a skin, and the autumn file from the table above still appears in the
  // result.
  User::GetFeatureLinks().SkinParticles = [](SelectorSkins) {
    return std::optional<std::vector<std::string>>();
  };
  // Gives the station its first mastered location. No level is set in mansion, and mansion.ptc
  // stays out of the list.
  User::SetLocationMasteringLevel("Cafe", 1);
  const HouseMastering::State& d = HouseMastering::Data();
  // Comparing vectors fixes the order too: the three general effects, then the common screens, the
  // house, and last the skin.
  EXPECT_EQ(User::GetActualSelectorEffectsFilesPaths(),
            (std::vector<std::string>{d.MainSelectorEffect, d.MainSelectorAddEffect,
                                      d.MainCollectionEffect, "common.ptc", "station.ptc",
                                      "autumn.ptc"}));
}

}  // namespace
}  // namespace qm::testing
