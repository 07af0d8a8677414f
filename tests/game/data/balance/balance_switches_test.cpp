// Achievements, the daily award's prices, quest and amulet lists, the feature switches with their
// defaults, the update notice by store and the support export of quest tasks per location.
#include "game/data/balance/balance_switches.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/html_log.h"
#include "game/common/constants/store_info.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_getters_fixture.h"
#include "game/rules/balance/balance_location_info.h"
#include "game/rules/managers/quest_manager.h"

namespace qm::testing {
namespace {

// The keys behind getActionsToKill and GetScriptsAssetLink are left out on purpose of the defaults
// test, which fails if they are added. The text ends with a comma because the location test
// appends quests_settings to it and publishes both as one table.
const char* const kSwitches = R"(
  revision = 7,
  achievements = {
    cats_1 = { amount = 5, reward = { id = "hint_item_hint", amount = 2 } },
    cats_2 = { amount = 15, reward = { id = "energy_item_match", amount = 1 },
               obtainable = false },
    cats_3 = { amount = 40, reward = { id = "hint_item_hint", amount = 4 }, obtainable = true },
  },
  achievements_wait_until_level = 5,
  daily_awards_min_days_to_notif = 3,
  daily_awards_fail_mode_allowed = false,
  daily_award_fail_price = { { money = 200 }, { premium = 3 }, { money = 100, premium = 9 }, {} },
  minimum_number_of_quests_in_panel = 3,
  update_parent_quests = { "quest_a" },
  notebook_available = true,
  is_friends_available = true,
  khvl_universal_login_enable = false,
  social_web_unlock_value = 5,
  on_facebook_post_reward = { money = 100 },
  on_twitter_post_reward = 7,
  user_inactivity_time = 10,
  download_content_delta = 0,
  active_downloads_count = 2,
  minimum_free_space = 50,
  check_versions_on_switching_accounts = true,
  allow_support = false,
  pc_cheats_enabled = true,
  update_game_needed = {
    [Store.APPLE] = { key = true, version = "1.5.2" },
    [Store.GOOGLE] = { key = false, version = "1.4.0" },
  },
)";

class SwitchesTest : public GettersTest {
 protected:
  // The whole text is published again before each test, so a test may remove keys through data_
  // without restoring them.
  void SetUp() override {
    GettersTest::SetUp();
    Publish(kSwitches);
  }
};

TEST_F(SwitchesTest, Achievements) {
  EXPECT_EQ(Balance::getAchievementCompletionValue("cats_2"), 15);
  EXPECT_TRUE(Balance::isAchievementObtainable("cats_1"));  // no flag: obtainable
  EXPECT_FALSE(Balance::isAchievementObtainable("cats_2"));
  EXPECT_TRUE(Balance::isAchievementObtainable("cats_3"));
  // A locked achievement still has its reward.
  EXPECT_EQ(Balance::getAchievementReward("cats_2").Get(Value("id")).AsString(),
            "energy_item_match");
  // The unary plus turns each lambda into a plain function pointer. Without it the three lambdas
  // would have three different types and the braced list could not be deduced.
  for (auto fn : {+[] { Balance::getAchievementCompletionValue("cats_9"); },
                  +[] { Balance::getAchievementReward("cats_9"); },
                  +[] { Balance::isAchievementObtainable("cats_9"); }})
    ExpectAssertion(fn, "cats_9 not found in balance");
}

TEST_F(SwitchesTest, AchievementCountersWaitForTheLevel) {
  // The limit is inclusive: with achievements_wait_until_level at 5, level 4 doesn't count yet and
  // level 5 does.
  player_->level = 4;
  EXPECT_FALSE(Balance::DoCountAchievements());
  player_->level = 5;
  EXPECT_TRUE(Balance::DoCountAchievements());
  // With the key removed there is no waiting at all, so even level 1 counts.
  data_->RawSet("achievements_wait_until_level", Value());
  player_->level = 1;
  EXPECT_TRUE(Balance::DoCountAchievements());
}

TEST_F(SwitchesTest, StreakRepairPriceByDay) {
  // Days count from 1 along daily_award_fail_price. Day 3 has both 100 coins and 9 premium, and
  // the coins win. Day 4 is an empty record, which gives the type premium without a price, and day
  // 5 lies past the list and gives neither. A caller must therefore check the price and not rely
  // on the type.
  struct Case {
    int64_t day;
    std::optional<double> price;
    std::optional<std::string> type;
  } cases[] = {
      {1, 200, "money"},
      {2, 3, "premium"},
      {3, 100, "money"},  // coins first here
      {4, std::nullopt, "premium"},
      {5, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto price = Balance::GetDailyAwardFailPriceByDay(c.day);
    EXPECT_EQ(price.price, c.price) << c.day;
    EXPECT_EQ(price.type, c.type) << c.day;
  }
  // A missing day asserts, unlike a day past the end of the list, which returns an empty result.
  ExpectAssertion([] { Balance::GetDailyAwardFailPriceByDay(std::nullopt); }, "Wrong day");
}

TEST_F(SwitchesTest, FailModeIsAllowedByTheSupportSwitchToo) {
  EXPECT_FALSE(Balance::IsDailyAwardFailModeAllowed());
  // The balance flag stays false, so the second result comes from the support switch alone; either
  // of the two is enough to allow the mode.
  Support::SetDailyRewardBuyAllowed(true);
  EXPECT_TRUE(Balance::IsDailyAwardFailModeAllowed());
}

TEST_F(SwitchesTest, DefaultsOfAbsentKeys) {
  EXPECT_EQ(Balance::GetDownloadContentDelta(), 0);  // 0 stays 0
  EXPECT_TRUE(Balance::getActionsToKill().empty());  // no key: an empty list
  EXPECT_EQ(Balance::GetScriptsAssetLink(), std::nullopt);
  // Removing the keys separates an absent value from a zero one. The delta of 0 above was returned
  // as it is, and only the absent key brings the default of 5, so a plain test for a non-zero
  // value would not do in the getter.
  data_->RawSet("download_content_delta", Value());
  data_->RawSet("notebook_available", Value());
  data_->RawSet("active_downloads_count", Value());
  EXPECT_EQ(Balance::GetDownloadContentDelta(), 5);
  EXPECT_FALSE(Balance::isNotebookAvailable());
  // The downloads count has no default of its own, so callers get an empty optional and must
  // handle it.
  EXPECT_EQ(Balance::GetActiveDownloadsCount(), std::nullopt);
}

TEST_F(SwitchesTest, PlainSwitchesAndValues) {
  EXPECT_EQ(Balance::getDailyAwardMinDaysToNotif(), 3);
  EXPECT_EQ(Balance::getMinimumNumberOfQuestsInPanel(), 3);
  EXPECT_EQ(Balance::getParentQuestsFromUpdate().Length(), 1u);
  EXPECT_FALSE(Balance::IsQuestPanelEnableSpetialQuest());
  EXPECT_TRUE(Balance::isNotebookAvailable());
  EXPECT_TRUE(Balance::isFriendsAvailable());
  EXPECT_FALSE(Balance::isUniversalLoginEnable());
  EXPECT_EQ(Balance::GetSocialWebUnlockValue(), 5);
  // The two post rewards have different shapes here, a table for one and a bare number for the
  // other. The getters hand over the value as stored, so the reader has to know which shape to
  // expect.
  EXPECT_EQ(Balance::getFacebookPostReward().Get(Value("money")).AsNumber(), 100);
  EXPECT_EQ(Balance::getTwitterPostReward().AsNumber(), 7);
  EXPECT_EQ(Balance::GetUserInactivityTime(), 10);
  EXPECT_EQ(Balance::GetActiveDownloadsCount(), 2);
  EXPECT_EQ(Balance::GetMinRequiredFreeSpace(), 50);
  EXPECT_TRUE(Balance::CheckVersionsOnSwitchingAccounts());
  EXPECT_FALSE(Balance::DoAllowSupport());
  EXPECT_TRUE(Balance::IsCheatsOnPCEnabled());
  EXPECT_EQ(Balance::GetCurrentRevision(), 7);
}

TEST_F(SwitchesTest, UpdateNoticeByStoreFallsBackToApple) {
  // The needed flag is read from the field called key in the store's record. Nook has no record,
  // so it gets both the flag and the version of the Apple one, true and 1.5.2.
  struct Case {
    std::string_view unit;
    bool needed;
    const char* version;
  } cases[] = {
      {StoreInfo::kAppleUnit, true, "1.5.2"},
      {StoreInfo::kGoogleUnit, false, "1.4.0"},
      {StoreInfo::kNookUnit, true, "1.5.2"},  // no record of its own
  };
  for (const auto& c : cases) {
    // Only the store changes between the passes and the balance is not published again, so the
    // getters must look up the current store at each call.
    StoreInfo::Load(c.unit, ShippedUnit);
    EXPECT_EQ(Balance::isGameUpdateNeeded(), c.needed) << c.unit;
    EXPECT_EQ(Balance::getGameUpdateVersion(), c.version) << c.unit;
  }
}

TEST_F(SwitchesTest, DynamicFixWritesItsLine) {
  // The record is cleared first so that the last line found below was written by ApplyDynamicFix
  // and not by the setup.
  engine::ClearLogRecord();
  Balance::ApplyDynamicFix();
  // This has to be an ASSERT: calling back() on an empty record is undefined, so the test must
  // stop here if nothing was logged.
  ASSERT_FALSE(engine::LogRecord().empty());
  EXPECT_EQ(engine::LogRecord().back().text, "# balance dynamic fix will be applied ");
  // Nothing is checked about the output of this call; it only has to run without throwing.
  Balance::WriteDebugStatistics();
}

TEST_F(SwitchesTest, LocationInfoCountsQuestTasksPerLocation) {
  engine::SetGameFolder(home_.File("game"));
  engine::SetUserFolder(home_.File("user"));
  // Found-item tasks count where their balance sends the player, the others by their condition.
  Publish(std::string(kSwitches) + R"(
    quests_settings = {
      q1 = { tasks = {
        t1 = { ho_scene_data = "PlatformLocation",
               condition = { type = "item_found", argument = { ho_scene_id = "PorchLocation" } } },
        t2 = { condition = { type = "complete_puzzle", argument = { ho_scene_id = "PorchLocation" } } },
      } },
      q2 = { tasks = {
        t1 = { ho_scene_data = "PlatformLocation", condition = { type = "item_found", argument = {} } },
        t2 = { condition = { type = "gain_experience", argument = {} } },
      } },
    },
  )");
  // The quest data lists the same tasks.
  auto tasks = [] {
    // Each call builds new tables, so q1 and q2 don't share one task list. The ids t1 and t2 match
    // the keys under tasks in the balance text.
    return Table::Map({{"Tasks", Table::List({Value(Table::Map({{"id", "t1"}})),
                                              Value(Table::Map({{"id", "t2"}}))})}});
  };
  QuestManager::InitializeFrom(
      {{"quests.tbl",
        Table::Map({{"story_line_quests", Table::Map({{"q1", tasks()}, {"q2", tasks()}})}})}},
      nullptr);
  // Both locations are placed with a text of their own, and the export prints that text, not the
  // location id.
  for (const char* location : {"PlatformLocation", "PorchLocation"})
    PlaceLocation(location, "railway_station",
                  Table::Map({{"id", location}, {"text", "loc:" + std::string(location)}}));
  // Task t1 of q1 is a found-item task, so it counts for PlatformLocation from ho_scene_data
  // although its condition names PorchLocation. Task t2 of q1 counts for PorchLocation by its
  // condition, and t1 of q2 for PlatformLocation again. The experience task names no location and
  // adds nothing, which leaves 2 and 1.
  EXPECT_EQ(Balance::LocationInfoText(), "loc:PlatformLocation = 2\nloc:PorchLocation = 1\n");
}

}  // namespace
}  // namespace qm::testing
