// Local notifications: schedule at a local date and time, list soonest first, cancel, and keep
// the schedule across runs in a file written on the writer thread when it changes.
#include "services/local_notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/clock.h"
#include "engine/files.h"
#include "service_test.h"

namespace qm::services {
namespace {

class NotificationsTest : public testing::ServiceTest {
 protected:
  std::filesystem::path file() const { return user() / "services/notifications.json"; }
  static engine::CalendarTime At(int y, int mo, int d, int h) {
    engine::CalendarTime c;
    c.year = y;
    c.month = mo;
    c.day = d;
    c.hour = h;
    return c;
  }
};

TEST_F(NotificationsTest, ScheduledInLocalTimeAndListedSoonestFirst) {
  engine::SetTimeZoneOffset(2 * 3600);
  LocalNotifications n(file());
  int later = n.Schedule("energy is full", At(2026, 3, 2, 19));
  int sooner = n.Schedule("daily award", At(2026, 3, 2, 10));
  auto list = n.List();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, sooner);
  EXPECT_EQ(list[1].id, later);
  EXPECT_EQ(list[0].text, "daily award");
  engine::CalendarTime back = engine::LocalCalendar(list[0].seconds);
  EXPECT_EQ(back.hour, 10);
  EXPECT_EQ(engine::UtcCalendar(list[0].seconds).hour, 8);
}

TEST_F(NotificationsTest, DaysAndMonthsOutsideTheirRangeRollOver) {
  LocalNotifications n("");
  struct Case {
    engine::CalendarTime at;
    int year, month, day;
  } cases[] = {
      {At(2026, 1, 32, 9), 2026, 2, 1},
      {At(2026, 3, 0, 9), 2026, 2, 28},
      {At(2026, 13, 1, 9), 2027, 1, 1},
      {At(2026, 0, 15, 9), 2025, 12, 15},
  };
  for (const auto& c : cases) {
    int id = n.Schedule("x", c.at);
    for (const auto& s : n.List()) {
      if (s.id != id) continue;
      auto cal = engine::LocalCalendar(s.seconds);
      EXPECT_EQ(cal.year, c.year);
      EXPECT_EQ(cal.month, c.month);
      EXPECT_EQ(cal.day, c.day);
    }
  }
}

TEST_F(NotificationsTest, CancelOneOrAllAndTheScheduleOutlivesTheRun) {
  {
    LocalNotifications n(file());
    int a = n.Schedule("a", At(2026, 5, 1, 9));
    n.Schedule("b", At(2026, 5, 2, 9));
    EXPECT_TRUE(n.Cancel(a));
    EXPECT_FALSE(n.Cancel(a));
  }
  LocalNotifications again(file());
  ASSERT_EQ(again.List().size(), 1u);
  EXPECT_EQ(again.List()[0].text, "b");
  int c = again.Schedule("c", At(2026, 5, 3, 9));
  EXPECT_GT(c, again.List()[0].id);  // ids are not reused
  again.CancelAll();
  EXPECT_TRUE(again.List().empty());
  EXPECT_TRUE(LocalNotifications(file()).List().empty());
}

TEST_F(NotificationsTest, ABadScheduleFileStartsEmpty) {
  WriteUser("services/notifications.json", "{\"scheduled\": [{\"id\": \"x\"}");
  LocalNotifications n(file());
  EXPECT_TRUE(n.List().empty());
  EXPECT_EQ(n.Schedule("a", At(2026, 5, 1, 9)), 1);
}

// The schedule file is written off the game thread, and again only when what it holds changes;
// a write that failed is made again at the next change.
TEST_F(NotificationsTest, TheFileIsWrittenInTheBackgroundAndOnlyWhenItChanges) {
  const std::string path = file().string();
  LocalNotifications n(file());
  engine::HoldFileWrites(true);
  const int id = n.Schedule("a", At(2026, 5, 1, 9));
  EXPECT_FALSE(std::filesystem::exists(file()));
  engine::HoldFileWrites(false);
  const std::uint64_t written = engine::LastChangeOf(path);
  EXPECT_GT(written, 0u);
  EXPECT_FALSE(n.Cancel(id + 1));
  n.Schedule("b", At(2026, 5, 2, 9));
  const std::uint64_t changed = engine::LastChangeOf(path);
  EXPECT_GT(changed, written);
  EXPECT_TRUE(n.Cancel(id + 1));
  n.Schedule("b", At(2026, 5, 2, 9));
  n.CancelAll();
  const std::uint64_t emptied = engine::LastChangeOf(path);
  n.CancelAll();
  EXPECT_EQ(engine::LastChangeOf(path), emptied);
  engine::WaitForAllFileWrites();
  EXPECT_EQ(ReadUser("services/notifications.json"), "{\n \"scheduled\": []\n}");
}

// The game clears the schedule at every start and makes it again from the save, so its file is
// written without a sync of it or its folder, still whole or not at all.
TEST_F(NotificationsTest, TheScheduleIsWrittenWithoutASync) {
  LocalNotifications n(file());
  for (engine::FileCall sync : {engine::FileCall::Sync, engine::FileCall::SyncFolder}) {
    engine::PlanFileFault(engine::FileFaultPlan{.only = sync});  // counts the syncs
    n.Schedule(sync == engine::FileCall::Sync ? "a" : "b", At(2026, 5, 1, 9));
    engine::WaitForAllFileWrites();
    EXPECT_EQ(engine::FileCallCount(), 0u);
  }
  engine::PlanFileFault(std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(file().string() + engine::kTemporarySuffix));
  LocalNotifications again(file());
  EXPECT_EQ(again.List().size(), 2u);
}

// A replacement is one change: what was scheduled goes, the new reminders keep the local date
// and time they were asked for (normalised) across runs.
TEST_F(NotificationsTest, AReplacementSchedulesTheNewSetAsOneChange) {
  const std::string path = file().string();
  engine::SetTimeZoneOffset(-5 * 3600);
  LocalNotifications n(file());
  std::uint64_t count = engine::FileChangeCount();
  n.Schedule("old", At(2026, 5, 1, 9));
  engine::WaitForAllFileWrites();
  const std::uint64_t one_write = engine::FileChangeCount() - count;
  count = engine::FileChangeCount();
  n.Replace({{"b", At(2026, 1, 32, 19)}, {"a", At(2026, 1, 31, 13)}});
  engine::WaitForAllFileWrites();
  EXPECT_EQ(engine::FileChangeCount() - count, one_write);
  const auto list = n.List();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].text, "a");
  EXPECT_EQ(list[1].text, "b");
  EXPECT_EQ(list[1].local.month, 2);
  EXPECT_EQ(list[1].local.day, 1);
  EXPECT_EQ(list[1].local.hour, 19);
  EXPECT_EQ(engine::UtcCalendar(list[1].seconds).hour, 0);  // 19:00 at UTC-5
  EXPECT_GT(engine::LastChangeOf(path), count);
  LocalNotifications again(file());
  ASSERT_EQ(again.List().size(), 2u);
  EXPECT_EQ(again.List()[1].local.day, 1);
  EXPECT_EQ(again.List()[1].local.hour, 19);
}

}  // namespace
}  // namespace qm::services
