// Small records: bonus times, the hour of the last download request, the confirmation state, the
// one-time amulet payout for owned artifact sets, and the wheel's token timer.
#include "game/profile/user/user_small_records.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/profile/user/records_fixture.h"
#include "services/downloads.h"

namespace qm {
namespace {

using testing::records::RecordsTest;

// At takes a calendar date as a player would read it and pins the device clock to it, so each test
// decides what the date and timer records see as now.
class UserSmallRecordsTest : public RecordsTest {
 protected:
  void At(engine::CalendarTime local) { engine::SetDeviceTime(engine::FromUtcCalendar(local)); }
};

TEST_F(UserSmallRecordsTest, BonusTimes) {
  EXPECT_EQ(User::getBonusActiveTime("hint_item_day"), std::nullopt);
  // The read above found nothing and must not have created the table either. Only getActiveBonuses
  // on the next line adds it, so the order of these checks matters.
  EXPECT_TRUE(GetPath(Value(Save()), {"bonuses", "active_bonuses"}).IsNil());
  EXPECT_TRUE(User::getActiveBonuses()->Empty());
  EXPECT_TRUE(GetPath(Value(Save()), {"bonuses", "active_bonuses"}).IsTable());
  User::setBonusActiveTime("hint_item_day", 30);
  EXPECT_EQ(User::getBonusActiveTime("hint_item_day"), 30);
  // Each id gets a table in two places, under bonuses and under statistics.bonuses. The new id
  // hint_item_sun is the one checked.
  User::InitializeBonuses({"hint_item_day", "hint_item_sun"});
  EXPECT_TRUE(GetPath(Value(Save()), {"bonuses", "hint_item_sun"}).IsTable());
  EXPECT_TRUE(GetPath(Value(Save()), {"statistics", "bonuses", "hint_item_sun"}).IsTable());
}

// A case makes two requests; the stored hour and minute tell which of the two dates the save kept.
struct RequestCase {
  const char* name;
  engine::CalendarTime first;
  engine::CalendarTime second;
  int stored_hour;  // hour of the date kept after the second call
  int stored_minute;
};

TEST_F(UserSmallRecordsTest, TheDownloadRequestDateMovesOnlyInALaterHour) {
  // The whole date down to the hour decides, not the minutes that have passed. From 10:59 to 11:01
  // is two minutes, yet the hour changed and 11:01 is stored; from 11:01 to 11:30 the hour is the
  // same and 11:01 stays. The last two rows go to a smaller hour number on a later day, which
  // still counts as later.
  const RequestCase cases[] = {
      {"10:59, then 11:01", {2026, 3, 10, 10, 59}, {2026, 3, 10, 11, 1}, 11, 1},
      {"11:01, then 11:30", {2026, 3, 10, 11, 1}, {2026, 3, 10, 11, 30}, 11, 1},
      {"23:30, then 00:10 of the next year", {2025, 12, 31, 23, 30}, {2026, 1, 1, 0, 10}, 0, 10},
      {"later day, earlier hour", {2026, 3, 10, 22, 0}, {2026, 3, 11, 1, 0}, 1, 0},
  };
  for (const RequestCase& c : cases) {
    // The cases share one save, so the date of the previous case has to go first. Without a date
    // the status is true.
    User::clearLastDownloadRequestDate();
    EXPECT_TRUE(User::getLastDownloadRequestStatus()) << c.name;
    At(c.first);
    User::setLastDownloadRequestDate();
    EXPECT_FALSE(User::getLastDownloadRequestStatus()) << c.name;
    At(c.second);
    User::setLastDownloadRequestDate();
    Table* date = User::getLastDownloadRequestDate().TablePtr();
    // The checks below read through this pointer, so a missing date must end the test here.
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->Get("hour"), Value(c.stored_hour)) << c.name;
    EXPECT_EQ(date->Get("min"), Value(c.stored_minute)) << c.name;
  }
}

TEST_F(UserSmallRecordsTest, TheConfirmationStateDefaultsToAsking) {
  // An empty table holds no state, which is the case where the default is returned.
  Save()->Set("download_data", Table::New());
  EXPECT_EQ(User::getDownloadConfirmationState(), services::kDownloadConfirmationNeeded);
  User::setDownloadConfirmationState(services::kDownloadAutomatically);
  EXPECT_EQ(User::getDownloadConfirmationState(), services::kDownloadAutomatically);
}

TEST_F(UserSmallRecordsTest, OwnedArtifactSetsPayTheirAmuletsOnce) {
  User::AddItem("clock_gold", 2);
  Save()->Set("on_update_give_amulets", true);
  // Adding the items may have written journal lines; clearing them leaves only the payout for the
  // check below.
  journal.clear();
  User::GiveAmuletsForArtifacts();
  // Two clock_gold sets pay two amulet_sun, one for each set owned.
  EXPECT_EQ(User::GetItemQuantity("amulet_sun"), 2);
  EXPECT_EQ(Lines("analytics ce_get_item"),
            std::vector<std::string>{"analytics ce_get_item('amulet_sun', 2, 'convertion')"});
  // The payout turns the flag to false, and that is why the second call leaves the quantity at 2.
  EXPECT_EQ(GetPath(Value(Save()), {"on_update_give_amulets"}), Value(false));
  User::GiveAmuletsForArtifacts();
  EXPECT_EQ(User::GetItemQuantity("amulet_sun"), 2);
}

TEST_F(UserSmallRecordsTest, FlagsTabsAndTimers) {
  EXPECT_TRUE(User::isUpdateNotifyDialogShown());
  User::DisableUpdateGameNotification();
  EXPECT_FALSE(User::isUpdateNotifyDialogShown());
  Save()->Set("marketing_quests_need_update", true);
  User::setMarketingQuestsUpdated();
  EXPECT_FALSE(User::isMarketingQuestsNeedUpdate());
  EXPECT_EQ(User::GetShopContainer(), "energy");
  User::SetInventoryContainer("hints");
  EXPECT_EQ(User::GetInventoryContainer(), "hints");
  EXPECT_EQ(User::readWinterStartTime(), std::nullopt);
  User::saveWinterStartTime();
  // The start time is kept in whole seconds, so the clock is rounded down before comparing.
  EXPECT_EQ(User::readWinterStartTime(), std::floor(engine::DeviceTime()));
  EXPECT_TRUE(User::GetDataTimerToken()->Empty());
  // The message text is part of the check, so the exception is caught by hand; ADD_FAILURE covers
  // the case where nothing is thrown.
  try {
    User::SetDataTimerToken(nullptr);
    ADD_FAILURE() << "no assertion";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), "\n\nnil value passed.");
  }
  TableRef timer = Table::Map({{"start", 5}, {"duration", 60}});
  User::SetDataTimerToken(timer);
  EXPECT_EQ(User::GetDataTimerToken(), timer);
  EXPECT_TRUE(User::GetGameQuantumTimerData()->Empty());
}

}  // namespace
}  // namespace qm
