// The daily award streak: the arithmetic of the 25-day calendar with its parts, the comparison of
// calendar days on the engine clock across month and year ends, leap days and time zones, and the
// daily friend-visit list.
#include "game/profile/user/user_daily_award.h"

#include <gtest/gtest.h>

#include "game/common/utils/utils_time.h"
#include "game/profile/user/records_fixture.h"

namespace qm {
namespace {

using testing::records::RecordsTest;
using Day = User::DailyAwardDay;

// SetDays and TodayAt give a test control of the two inputs of the streak, the stored day number
// and the device clock. Everything else goes through the User functions.
class UserDailyAwardTest : public RecordsTest {
 protected:
  // Writes the field directly, past the counter functions, so that a test can also store numbers
  // which the counter would not produce.
  void SetDays(double d) { Save()->Get("daily_award").TablePtr()->Set("days_played_in_row", d); }
  // The hour defaults to noon, for tests in which only the calendar day matters.
  static TableRef Date(int year, int month, int day, int hour = 12) {
    return Table::Map({{"year", year}, {"month", month}, {"day", day}, {"hour", hour}});
  }
  // Sets the device clock to a UTC time with the time zone, and gives today's record.
  TableRef TodayAt(engine::CalendarTime utc, int tz_offset_seconds = 0) {
    // Both the offset and the time must be set before today's record is asked for, because that
    // record holds the local date. The offset stays set until the next call, which puts it back to
    // 0 unless told otherwise.
    engine::SetTimeZoneOffset(tz_offset_seconds);
    engine::SetDeviceTime(engine::FromUtcCalendar(utc));
    return User::DailyAwardToday();
  }
};

// The 25 days form five parts of five days. Day 13 is part (13 - 1) / 5 + 1 = 3 and day (13 - 1) %
// 5 + 1 = 3 within it. An update gives 14, a reset goes back to 11, the first day of the same
// part, and the part restart goes on to 16, the first day of the next one. Day 25 updates to 1,
// and a restart in the last part also gives 1.
struct CalendarCase {
  double d;
  int part;
  int day_in_part;
  int after_update;
  int after_reset;
  int after_restart_part;
};

TEST_F(UserDailyAwardTest, CalendarArithmetic) {
  const CalendarCase cases[] = {
      {1, 1, 1, 2, 1, 6},     {5, 1, 5, 6, 1, 6},     {6, 2, 1, 7, 6, 11},   {11, 3, 1, 12, 11, 16},
      {13, 3, 3, 14, 11, 16}, {20, 4, 5, 21, 16, 21}, {24, 5, 4, 25, 21, 1}, {25, 5, 5, 1, 21, 1},
  };
  for (const CalendarCase& c : cases) {
    SetDays(c.d);
    EXPECT_EQ(User::DailyAwardGetDaysPlayed(), c.d);
    EXPECT_EQ(User::DailyAwardGetCurrentAmuletPart(), c.part) << c.d;
    EXPECT_EQ(User::DailyAwardGetCurrentDayThisPart(), c.day_in_part) << c.d;
    User::DailyAwardUpdateDaysPlayedCounter();
    EXPECT_EQ(User::DailyAwardGetDaysPlayed(), c.after_update) << c.d;
    // Each operation changes the stored day, so the day is put back before the next one is tried.
    SetDays(c.d);
    User::DailyAwardResetAward();
    EXPECT_EQ(User::DailyAwardGetDaysPlayed(), c.after_reset) << c.d;
    SetDays(c.d);
    User::DailyAwardRestartThisPart();
    EXPECT_EQ(User::DailyAwardGetDaysPlayed(), c.after_restart_part) << c.d;
  }
}

TEST_F(UserDailyAwardTest, AStoredDayOutsideTheCalendarCountsAsDayOne) {
  // Zero, a day past 25, a fraction and a negative number are all read as day 1, as is the string
  // stored after the loop. The part follows from the corrected day, so it is 1 as well.
  for (double bad : {0.0, 26.0, 3.5, -2.0}) {
    SetDays(bad);
    EXPECT_EQ(User::DailyAwardGetDaysPlayed(), 1) << bad;
    EXPECT_EQ(User::DailyAwardGetCurrentAmuletPart(), 1) << bad;
  }
  Save()->Get("daily_award").TablePtr()->Set("days_played_in_row", "five");
  EXPECT_EQ(User::DailyAwardGetDaysPlayed(), 1);
}

struct DayCase {
  const char* name;
  int stored[4];  // year, month, day, hour of the stored date; year 0: none stored
  // This time is in UTC while the stored date is local. tz, in seconds, is what brings the two
  // together.
  engine::CalendarTime now_utc;
  int tz;
  Day expected;
};

TEST_F(UserDailyAwardTest, CalendarDaysOnTheEngineClock) {
  // Within a year, a stored 28th or later followed by the 1st of the next month continues the
  // streak, whatever the month's length: April 28 to May 1 passes, February 27 to March 1 does
  // not. The year end is stricter, as December 30 to January 1 breaks it. In the zone cases 23:30
  // UTC plus 3600 seconds is 00:30 on January 1, a new day, and 00:30 UTC minus 3600 is 23:30 on
  // December 31, still the same day.
  const DayCase cases[] = {
      {"no stored date", {0, 0, 0, 0}, {2026, 3, 10, 9}, 0, Day::Continue},
      {"next day", {2026, 3, 9, 23}, {2026, 3, 10, 0, 1}, 0, Day::Continue},
      {"same day, other hour", {2026, 3, 10, 23}, {2026, 3, 10, 0, 1}, 0, Day::SameDay},
      {"two days later", {2026, 3, 8, 12}, {2026, 3, 10, 9}, 0, Day::Break},
      {"clock went back", {2026, 3, 12, 12}, {2026, 3, 10, 9}, 0, Day::Break},
      {"month end of 30 days", {2026, 4, 30, 20}, {2026, 5, 1, 8}, 0, Day::Continue},
      {"month end of 31 days", {2026, 1, 31, 20}, {2026, 2, 1, 8}, 0, Day::Continue},
      {"year end", {2025, 12, 31, 23}, {2026, 1, 1, 0, 5}, 0, Day::Continue},
      {"year end skipped a day", {2025, 12, 30, 23}, {2026, 1, 1, 0, 5}, 0, Day::Break},
      {"to the leap day", {2024, 2, 28, 10}, {2024, 2, 29, 10}, 0, Day::Continue},
      {"from the leap day", {2024, 2, 29, 10}, {2024, 3, 1, 10}, 0, Day::Continue},
      {"over the leap day: the 28th is the month's eve",
       {2024, 2, 28, 10},
       {2024, 3, 1, 10},
       0,
       Day::Continue},
      {"the 27th is no eve", {2026, 2, 27, 10}, {2026, 3, 1, 10}, 0, Day::Break},
      {"two days skipped at April's end", {2026, 4, 28, 10}, {2026, 5, 1, 10}, 0, Day::Continue},
      {"the 30th, then the 2nd", {2026, 4, 30, 10}, {2026, 5, 2, 10}, 0, Day::Break},
      {"two months on", {2026, 3, 31, 10}, {2026, 5, 1, 10}, 0, Day::Break},
      {"a later month", {2026, 6, 30, 10}, {2026, 5, 1, 10}, 0, Day::Break},
      {"a year later", {2027, 3, 10, 10}, {2026, 3, 10, 10}, 0, Day::Break},
      {"two years on", {2024, 12, 31, 10}, {2026, 1, 1, 10}, 0, Day::Break},
      {"no leap day in 2026", {2026, 2, 28, 10}, {2026, 3, 1, 10}, 0, Day::Continue},
      {"no leap day in 2100", {2100, 2, 28, 10}, {2100, 3, 1, 10}, 0, Day::Continue},
      {"local time is past midnight",
       {2025, 12, 31, 20},
       {2025, 12, 31, 23, 30},
       3600,
       Day::Continue},
      {"local time is before midnight",
       {2025, 12, 31, 20},
       {2026, 1, 1, 0, 30},
       -3600,
       Day::SameDay},
  };
  for (const DayCase& c : cases) {
    // Removes the date left by the previous case. Without this the case with year 0 would compare
    // against an old date instead of none.
    Save()->Get("daily_award").TablePtr()->Set("last_daily_award_date_able", Value());
    if (c.stored[0] != 0)
      User::SetDailyAwardDate(Date(c.stored[0], c.stored[1], c.stored[2], c.stored[3]));
    TableRef today = TodayAt(c.now_utc, c.tz);
    EXPECT_EQ(User::DailyAwardCheckDate(Value(today)), c.expected) << c.name;
  }
  // A missing current date is a caller's error and asserts, unlike a missing stored date, which
  // continues the streak.
  EXPECT_THROW(User::DailyAwardCheckDate(Value()), GameAssertion);
}

// The streak over the year end: the manager continues on each next day and the dialog moves the
// counter; the award calendar wraps after day 25 as the year does.
TEST_F(UserDailyAwardTest, AStreakOverTheYearEnd) {
  SetDays(24);
  User::SetDailyAwardDate(Date(2025, 12, 29));
  const engine::CalendarTime days[] = {{2025, 12, 30, 10}, {2025, 12, 31, 10}, {2026, 1, 1, 10}};
  // The day number shown on each date, before the counter moves. The last update then takes 1 to
  // 2, which is checked after the loop.
  const int expected_day[] = {24, 25, 1};
  for (int i = 0; i < 3; ++i) {
    TableRef today = TodayAt(days[i]);
    ASSERT_EQ(User::DailyAwardCheckDate(Value(today)), Day::Continue) << i;
    // Today must be stored before the next round, since each check compares with the last stored
    // date. If December 29 stayed stored, the second round would find a gap of two days and break.
    User::SetDailyAwardDate(today);
    EXPECT_EQ(User::DailyAwardGetDaysPlayed(), expected_day[i]);
    User::DailyAwardUpdateDaysPlayedCounter();
  }
  EXPECT_EQ(User::DailyAwardGetDaysPlayed(), 2);
  // The same day again does nothing.
  EXPECT_EQ(User::DailyAwardCheckDate(Value(TodayAt({2026, 1, 1, 23}))), Day::SameDay);
}

TEST_F(UserDailyAwardTest, FlagsAndNotification) {
  EXPECT_FALSE(User::DailyAwardGetState());
  EXPECT_FALSE(User::GetDailyAwardFailMode());
  EXPECT_FALSE(User::DailyAwardGetPostNotification());
  // The setter takes an optional but insists on a value, so an unset argument asserts instead of
  // counting as false.
  EXPECT_THROW(User::DailyAwardSetPostNotification(std::nullopt), GameAssertion);
  User::DailyAwardSetPostNotification(true);
  EXPECT_TRUE(User::DailyAwardGetPostNotification());
  User::DailyAwardSetPostNotification(false);
  // Turning the notification off stores a real false. The getter alone could not tell that from a
  // removed key.
  EXPECT_EQ(GetPath(Value(Save()), {"daily_award", "notification"}), Value(false));
  User::SetDailyAwardFailMode(true);
  EXPECT_TRUE(User::GetDailyAwardFailMode());
}

TEST_F(UserDailyAwardTest, FriendsVisitedToday) {
  EXPECT_EQ(User::SizeListFriendsVisited(), 0);
  // Asking for the size of a missing list gives 0 and does not create the list in the save.
  EXPECT_TRUE(GetPath(Value(Save()), {"daily_award", "friends"}).IsNil());
  User::AddToListFriendsVisited("ann");
  User::AddToListFriendsVisited("ann");
  User::AddToListFriendsVisited("bob");
  // The second "ann" is not added again, so two different friends give 2.
  EXPECT_EQ(User::SizeListFriendsVisited(), 2);
  EXPECT_TRUE(User::InListFriendsVisited("bob"));
  EXPECT_FALSE(User::InListFriendsVisited("cid"));
  // A new day at the year end starts the list again.
  User::SetFriendDailyAwardDate(Date(2025, 12, 31, 23));
  // One hour on, 23:59 is still the stored day, while two minutes later the date has changed. The
  // calendar day decides, not the time that has passed.
  EXPECT_FALSE(User::IsFriendDailyAwardNewDay(Value(TodayAt({2025, 12, 31, 23, 59}))));
  EXPECT_TRUE(User::IsFriendDailyAwardNewDay(Value(TodayAt({2026, 1, 1, 0, 1}))));
  User::CleanListFriendsVisited();
  EXPECT_EQ(User::SizeListFriendsVisited(), 0);
}

}  // namespace
}  // namespace qm
