// The achievement system over the shipped group table and balance: levels completed by a
// counter, the report flags, the item hooks, fast runs with their forecast, and the scene-mode,
// night and morning counters of a won visit.
#include "game/rules/achievements/achievement_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/text_files.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/support/support_scene_switches.h"
#include "game/profile/user/user.h"
#include "game/rules/achievements/achievement_fixture.h"
#include "game/store/user_saves.h"
#include "support/expect_assertion.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using Strings = std::vector<std::string>;

// Stands on the shipped groups with a level 5 player and records each gained notice. Tests raise
// statistics through User or the item hooks, which run the achievement counters, and then read
// back completed levels, submit flags or the notices in gained_.
class AchievementSystemTest : public AchievementRunTest {
 protected:
  void SetUp() override {
    AchievementRunTest::SetUp();
    // The base setup uses ASSERT, which ends only that function; without this check the fixture
    // would go on with a half-built run.
    if (HasFatalFailure()) return;
    User::SetUserLevel(5);
    AchievementSystem::onAchievementGained().Add(this, [this](const std::optional<std::string>& g) {
      // A notice may carry no group. It is kept as "(all)" so that it still shows up in the
      // recorded list.
      gained_.push_back(g.value_or("(all)"));
    });
  }

  // The completed levels of a group, lowest first, as their places ("1", "3").
  static Strings Completed(const std::string& stem) {
    // Asks for the five levels one by one instead of stopping at the first open one, so a gap such
    // as {"1", "3"} becomes visible.
    Strings out;
    for (int level = 1; level <= 5; ++level) {
      const std::string id = "achievement_" + stem + "_0" + std::to_string(level);
      if (User::isAchievementCompleted(id)) out.push_back(std::to_string(level));
    }
    return out;
  }

  static void Gold(const std::string& location) {
    // Mastery is stored as a plain number, so the enum is cast. Other tests pass numbers directly:
    // 4 is below gold, 5 is gold and 6 is above.
    User::SetLocationMasteringLevel(location, static_cast<int64_t>(HOMastering::Gold));
  }

  static void At(int year, int month, int day, int hour, int minute = 0) {
    // The hour is local time, so a test that uses another time zone has to set the offset before
    // calling this.
    engine::SetDeviceTime(engine::FromLocalCalendar({year, month, day, hour, minute, 0}));
  }

  Strings gained_;
};

// Each amount is enough to reach the first target of its group. The rows share one save, so the
// check that the level is still open also shows that no earlier row completed it.
TEST_F(AchievementSystemTest, TheShippedTableHasEveryGroupTheCountersName) {
  // Each group's progress reads the statistic its counter raises.
  const struct {
    const char* group;
    // A lambda that captures nothing converts to a plain function pointer, which lets the table
    // hold the calls themselves.
    void (*raise)();
  } cases[] = {
      {"black_cats", [] { User::IncreaseNumberOfBlackCatsCollected(5); }},
      {"hint_item_magic_ball", [] { User::IncreaseNumberOfMagicBallUsed(5); }},
      {"money_spent", [] { User::IncreaseMoneySpentValue(1000); }},
      {"items_bought", [] { User::IncreaseItemsBoughtValue(1); }},
      {"purchases_made", [] { User::IncreasePurchasesMadeValue(1); }},
      {"locations_completed_in_24h", [] { User::IncreaseNumberOfLocationsCompletedIn24Hours(10); }},
      {"ho_mode_night", [] { User::IncreaseNumberOfLocationsCompletedInNightMode(5); }},
      {"totall_combo_value", [] { User::IncreaseTotallNumberOfCombosGainded(100); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    const std::string first = std::string("achievement_") + c.group + "_01";
    // Checked first and fatally: with a misspelt group id, the "not completed" check below would
    // pass for the wrong reason.
    ASSERT_TRUE(CommonAchievements::IsValidAchievement(std::string_view(first)));
    EXPECT_FALSE(User::isAchievementCompleted(first));
    c.raise();
    EXPECT_TRUE(User::isAchievementCompleted(first));
  }
}

TEST_F(AchievementSystemTest, AStatisticPastSeveralTargetsCompletesThemInOneCall) {
  // black cats: 5, 15, 40, 100, 250
  const struct {
    const char* name;
    double cats;
    Strings completed;
  } cases[] = {
      {"below the first target", 4, {}},
      {"at the first target", 5, {"1"}},
      {"past three targets", 45, {"1", "2", "3"}},
      {"past every target", 250, {"1", "2", "3", "4", "5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new save drops the statistics and completed levels of the previous case. The level records
    // then have to be created again in that save, in this order.
    UserSaves::CreateNewUserData();
    User::AchievemtsInitialize();
    // One call raises the statistic past several targets at once: 45 cats pass 5, 15 and 40 but
    // not 100, so levels 1 to 3 complete together.
    User::IncreaseNumberOfBlackCatsCollected(c.cats);
    EXPECT_EQ(Completed("black_cats"), c.completed);
  }
}

TEST_F(AchievementSystemTest, ALevelNotObtainableStaysOpenAndTheLevelsAfterItStillComplete) {
  // Edits the published balance in place, as balance_ is the very table that was published. With
  // 45 cats, level 2 (target 15) is reached but not obtainable, and level 3 (target 40) must not
  // be held back by it.
  balance_->Get("achievements")
      .AsTable()
      ->Get("achievement_black_cats_02")
      .AsTable()
      ->Set("obtainable", false);
  User::IncreaseNumberOfBlackCatsCollected(45);
  EXPECT_EQ(Completed("black_cats"), (Strings{"1", "3"}));
}

TEST_F(AchievementSystemTest, ACompletedLevelIsNeverReopened) {
  User::IncreaseNumberOfBlackCatsCollected(5);
  // Writes the statistic directly, so no counter runs by itself; the next line runs it by hand.
  // The progress is now 0 of 5, yet level 1 must keep its flag.
  UserSaves::Data()->Get("statistics").AsTable()->Set("black_cats_collected", 0);
  AchievementSystem::onAchievementCounterIncreased("black_cats");
  EXPECT_EQ(Completed("black_cats"), Strings{"1"});
}

TEST_F(AchievementSystemTest, AnUnknownGroupChangesNoFlag) {
  // Groups start flagged, so the two flags are cleared first. Otherwise a flag wrongly raised by
  // the unknown group could not be told from the initial state.
  for (const char* id : {"black_cats", "fastrun"})
    AchievementSystem::SetGroupSubmitValue(id, false);
  AchievementSystem::onAchievementCounterIncreased("no_such_group");
  EXPECT_FALSE(AchievementSystem::GetGroupSubmitValue("no_such_group"));
  EXPECT_FALSE(AchievementSystem::GetGroupSubmitValue("black_cats"));
  EXPECT_FALSE(AchievementSystem::GetGroupSubmitValue("fastrun"));
}

TEST_F(AchievementSystemTest, EveryGroupStartsFlaggedAndACounterFlagsItsGroupAgain) {
  // Walks the table's groups instead of a fixed list of names, so a group added to the table is
  // covered as well.
  for (const Value& group : CommonAchievementsData::Achievements()->ListPart())
    EXPECT_TRUE(AchievementSystem::GetGroupSubmitValue(group.AsTable()->RawGet("id").AsString()));
  AchievementSystem::SetGroupSubmitValue("energy_spent", false);
  // Setting an unknown group must not create an entry for it: the read below still gives false.
  AchievementSystem::SetGroupSubmitValue("no_such_group", true);
  EXPECT_FALSE(AchievementSystem::GetGroupSubmitValue("energy_spent"));
  EXPECT_FALSE(AchievementSystem::GetGroupSubmitValue("no_such_group"));
  // Spending energy runs the group's counter, which marks the group for the next report even
  // though 3 energy may complete nothing.
  User::IncreaseEnergySpentValue(3);
  EXPECT_TRUE(AchievementSystem::GetGroupSubmitValue("energy_spent"));
  // A missing id is a programming error and raises an assertion, unlike an unknown id, which is
  // quietly ignored.
  ExpectAssertion([] { AchievementSystem::GetGroupSubmitValue(std::nullopt); },
                  "\n\nNill value passed.");
  ExpectAssertion([] { AchievementSystem::SetGroupSubmitValue(std::nullopt, true); },
                  "\n\nNill value passed.");
}

// A counter's notice depends on its group, so four counters leave two entries in gained_, in the
// order they ran.
TEST_F(AchievementSystemTest, CountersFireTheGainedNoticeAsTheirGroupSays) {
  User::IncreaseNumberOfBlackCatsCollected(1);  // notice
  User::IncreaseEnergySpentValue(1);            // no notice
  User::IncreaseNumberOfFailedLocations(1);     // no notice
  User::IncreaseMisclicksValue(1);              // notice
  EXPECT_EQ(gained_, (Strings{"black_cats", "misclicks_done"}));
}

// The hooks choose the statistic by the catalogue type of the item, so the items are registered
// first. Hints are further told apart by id, which is why the unknown hint raises neither the hint
// nor the lamp count. The item of type "energy" changes no energy statistic, whether gained or
// used.
TEST_F(AchievementSystemTest, ItemsGainedAndUsedRaiseTheirStatistics) {
  AddCatalogueItem(ItemType::HINTS, std::string(GameBonusId::HINT));
  AddCatalogueItem(ItemType::HINTS, std::string(GameBonusId::LAMP));
  AddCatalogueItem(ItemType::HINTS, "hint_item_unknown");
  AddCatalogueItem(ItemType::AMULETS, "amulet_test");
  AddCatalogueItem(ItemType::COMPLECT, "complect_test");
  AddCatalogueItem(ItemType::COLLECTION_FINAL, "final_test");
  AddCatalogueItem(ItemType::ARTIFACT, "artifact_test");
  AddCatalogueItem("energy", "energy_test");
  using AchievementSystem::addItemManagement;
  using AchievementSystem::removeItemManager;
  addItemManagement(KeyItemId::BlackCat, 2);
  addItemManagement("final_test", 1);
  addItemManagement("artifact_test", 3);
  addItemManagement("energy_test", 4);
  removeItemManager(GameBonusId::HINT, 3);
  removeItemManager(GameBonusId::LAMP, 1);
  removeItemManager("hint_item_unknown", 1);
  removeItemManager("amulet_test", 2);
  removeItemManager("complect_test", 5);
  removeItemManager("energy_test", 7);
  EXPECT_EQ(User::GetNumberOfBlackCatsCollected(), 2);
  EXPECT_EQ(User::GetNumberOfCompiledCollections(), 1);
  EXPECT_EQ(User::GetNumberOfCompiledArtifacts(), 3);
  EXPECT_EQ(User::GetNumberOfHintsUsed(), 3);
  EXPECT_EQ(User::GetNumberOfLampUsed(), 1);
  EXPECT_EQ(User::GetNumberOfAmuletsUsed(), 2);
  EXPECT_EQ(User::GetComplectsUsedValue(), 5);
  EXPECT_EQ(User::GetEnergySpentValue(), 0);
}

// The player is at level 5 and the wait level is 6, so the first three hints are not counted.
// After level 6 is reached, one more hint gives a total of 1 and not 4: nothing is saved up for
// later. Amulets are counted from the start.
TEST_F(AchievementSystemTest, HintUsesBelowTheWaitLevelAreLostNotDeferred) {
  AddCatalogueItem(ItemType::HINTS, std::string(GameBonusId::HINT));
  AddCatalogueItem(ItemType::AMULETS, "amulet_test");
  balance_->Set("achievements_wait_until_level", 6);
  AchievementSystem::removeItemManager(GameBonusId::HINT, 3);
  AchievementSystem::removeItemManager("amulet_test", 1);  // not gated
  User::SetUserLevel(6);
  AchievementSystem::removeItemManager(GameBonusId::HINT, 1);
  EXPECT_EQ(User::GetNumberOfHintsUsed(), 1);
  EXPECT_EQ(User::GetNumberOfAmuletsUsed(), 1);
}

// A run counts when it takes less than 60 seconds, mastery is at least gold and the location has
// not been counted before. Sixty seconds exactly is too slow, and mastery 6 counts as well as 5.
TEST_F(AchievementSystemTest, AFastRunIsUnderAMinuteOnAGoldLocationOnce) {
  const struct {
    const char* name;
    double seconds;
    int64_t mastery;
    bool counted_before;
    bool counts;
  } cases[] = {
      {"59.95 seconds at gold", 59.95, 5, false, true},
      {"exactly a minute", 60, 5, false, false},
      {"below gold", 10, 4, false, false},
      {"above gold", 10, 6, false, true},
      {"counted before", 10, 5, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserSaves::CreateNewUserData();
    User::AchievemtsInitialize();
    User::SetLocationMasteringLevel("Platform", c.mastery);
    if (c.counted_before) User::setAchievementFirstRunOnLocation("Platform");
    // The condition must be asked before the fade-out call, because a counted run marks the
    // location and the condition would then be false.
    EXPECT_EQ(AchievementSystem::CheckFastRunCondition("Platform", c.seconds), c.counts);
    AchievementSystem::CheckElapsedTimeOnFadeOut(c.seconds, "Platform");
    EXPECT_EQ(User::GetNumberOfLocationsCompletedInTime(), c.counts ? 1 : 0);
    // True means that the location still has its first run to give. That holds when the run did
    // not count now and none was counted before, so a slow or below-gold run does not use it up.
    EXPECT_EQ(User::checkAchievementFirstRunOnLocation("Platform"), !c.counts && !c.counted_before);
  }
}

// Three runs of 20 seconds: the one below gold is not counted and leaves the location free, the
// first at gold counts, and the repeat does not. The total is therefore 1.
TEST_F(AchievementSystemTest, AFastRunBelowGoldLeavesTheLocationForItsFirstGoldRun) {
  User::SetLocationMasteringLevel("Platform", 4);
  AchievementSystem::CheckElapsedTimeOnFadeOut(20, "Platform");
  Gold("Platform");
  AchievementSystem::CheckElapsedTimeOnFadeOut(20, "Platform");
  AchievementSystem::CheckElapsedTimeOnFadeOut(20, "Platform");
  EXPECT_EQ(User::GetNumberOfLocationsCompletedInTime(), 1);
  // An elapsed time is required; a missing one throws instead of passing as a run of zero seconds.
  EXPECT_THROW(AchievementSystem::CheckElapsedTimeOnFadeOut(std::nullopt, "Platform"),
               GameAssertion);
}

// The forecast adds this visit to the saved count without storing anything. With 4 runs saved, a
// fast visit would be the fifth and completes level 1; with 9 saved it would be the tenth and
// completes level 2. Asking again about the same location still works, because a forecast does not
// mark it.
TEST_F(AchievementSystemTest, TheForecastNamesTheFastRunLevelThisVisitCompletes) {
  // fast runs: 5, 10, 20, 30, 60
  Gold("Platform");
  UserSaves::Data()->Get("statistics").AsTable()->Set("locations_completed_in_time", 4);
  EXPECT_EQ(AchievementSystem::CheckElapsedTime(30, "Platform"), Value("achievement_fastrun_01"));
  // False means that this visit does not qualify, here because it took a full minute. The nil at
  // the end of the test is a different answer: no fast-run level is left.
  EXPECT_EQ(AchievementSystem::CheckElapsedTime(60, "Platform"), Value(false));
  UserSaves::Data()->Get("statistics").AsTable()->Set("locations_completed_in_time", 9);
  // The statistic was written directly, so no counter completed level 1 on the way to 9 runs. It
  // is marked by hand to make level 2 the next open one.
  User::setAchievementCompeleted("achievement_fastrun_01", true);
  EXPECT_EQ(AchievementSystem::CheckElapsedTime(30, "Platform"), Value("achievement_fastrun_02"));
  for (int level = 1; level <= 5; ++level)
    User::setAchievementCompeleted("achievement_fastrun_0" + std::to_string(level), true);
  EXPECT_TRUE(AchievementSystem::CheckElapsedTime(30, "Platform").IsNil());
}

// Regime and mode are counted independently, so a text scene at night raises both the text and the
// night statistics, while a plain night scene raises the night statistic alone.
TEST_F(AchievementSystemTest, AWonVisitCountsItsRegimeAndMode) {
  const int text = EnumNumber(HORegime::Text);
  const int image = EnumNumber(HORegime::Image);
  const int none = EnumNumber(HORegime::None);
  const int night = EnumNumber(HOMode::Night);
  const struct {
    const char* name;
    int regime;
    std::vector<int> modes;
    double text, silhouette, night;
  } cases[] = {
      {"text by day", text, {}, 1, 0, 0},
      {"silhouettes by day", image, {}, 0, 1, 0},
      {"text at night counts twice", text, {night}, 1, 0, 1},
      {"plain night", none, {night}, 0, 0, 1},
  };
  // Noon lies outside the night and morning hours, so the clock adds nothing to what the scene's
  // look counts.
  At(2026, 3, 10, 12);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserSaves::CreateNewUserData();
    Support::ForceLook({c.regime, c.modes});
    AchievementSystem::IncreaseAchievementCounterBasedOnLocationMode("Platform");
    EXPECT_EQ(User::GetNumberOfLocationsCompletedInTextMode(), c.text);
    EXPECT_EQ(User::GetNumberOfLocationsCompletedInSilhouetteMode(), c.silhouette);
    EXPECT_EQ(User::GetNumberOfLocationsCompletedInNightMode(), c.night);
  }
}

// Hours before 05:00 are night, 05:00 up to 08:59 is morning, and later hours are neither. A date
// counts only if it is later than the last one counted. With the clock set back, the visits on 10,
// 8, 10 and 11 March give two nights: the 10th and the 11th.
TEST_F(AchievementSystemTest, NightsAndMorningsCountOncePerLocalDate) {
  struct Visit {
    int month, day, hour, minute;
  };
  const struct {
    const char* name;
    int tz_hours;
    std::vector<Visit> visits;
    double nights, mornings;
  } cases[] = {
      {"04:59 is a night", 0, {{3, 10, 4, 59}}, 1, 0},
      {"05:00 is a morning", 0, {{3, 10, 5, 0}}, 0, 1},
      {"08:59 is a morning", 0, {{3, 10, 8, 59}}, 0, 1},
      {"09:00 is neither", 0, {{3, 10, 9, 0}}, 0, 0},
      {"two scenes in one night", 0, {{3, 10, 1, 0}, {3, 10, 3, 0}}, 1, 0},
      {"nights on two dates", 0, {{3, 10, 1, 0}, {3, 11, 1, 0}}, 2, 0},
      {"a night and a morning", 0, {{3, 10, 1, 0}, {3, 10, 6, 0}}, 1, 1},
      {"the clock set back", 0, {{3, 10, 1, 0}, {3, 8, 1, 0}, {3, 10, 2, 0}, {3, 11, 2, 0}}, 2, 0},
      {"local time east of UTC", 3, {{3, 10, 2, 0}}, 1, 0},
      {"local time west of UTC", -5, {{3, 10, 7, 0}}, 0, 1},
  };
  // Forces a look without regime or night mode, so the counts can come from the clock alone.
  Support::ForceLook({EnumNumber(HORegime::None), {}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserSaves::CreateNewUserData();
    // Must precede At(), which reads the hour as local time. At +3, 02:00 local is 23:00 UTC the
    // day before, yet it counts as a night; at -5, 07:00 local is noon UTC, yet it counts as a
    // morning.
    engine::SetTimeZoneOffset(c.tz_hours * 3600);
    for (const Visit& v : c.visits) {
      At(2026, v.month, v.day, v.hour, v.minute);
      AchievementSystem::IncreaseAchievementCounterBasedOnLocationMode("Platform");
    }
    EXPECT_EQ(User::GetNumberOfNightsPlayed(), c.nights);
    EXPECT_EQ(User::GetNumberOfMorningsPlayed(), c.mornings);
  }
  // The last case leaves the offset at five hours west, so it is put back to zero.
  engine::SetTimeZoneOffset(0);
}

}  // namespace
}  // namespace qm::testing
