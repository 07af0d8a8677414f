// The virtual clocks and the calendar.
#include "engine/clock.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

using ClockTest = qm::testing::RunTest;

struct CalendarCase {
  const char* name;
  double seconds;
  int tz;
  CalendarTime local;
};

TEST_F(ClockTest, LocalCalendarOfKnownMoments) {
  const CalendarCase cases[] = {
      {"epoch", 0, 0, {1970, 1, 1, 0, 0, 0, 4, 1}},
      // 2024-02-29 12:30:15 UTC, a leap day (Thursday, day 60 of the year).
      {"leap day", 1709209815, 0, {2024, 2, 29, 12, 30, 15, 4, 60}},
      // The same moment five hours west of UTC is still the leap day, in the morning.
      {"leap day west", 1709209815, -5 * 3600, {2024, 2, 29, 7, 30, 15, 4, 60}},
      // 2024-03-01 02:00 UTC seen from UTC-3 is the evening of the leap day.
      {"back across midnight", 1709258400, -3 * 3600, {2024, 2, 29, 23, 0, 0, 4, 60}},
      // New Year's Eve of a leap year: day 366.
      {"day 366", 1735646400, 0, {2024, 12, 31, 12, 0, 0, 2, 366}},
      // Before the epoch.
      {"before epoch", -1, 0, {1969, 12, 31, 23, 59, 59, 3, 365}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetTimeZoneOffset(c.tz);
    CalendarTime got = LocalCalendar(c.seconds);
    EXPECT_EQ(got.year, c.local.year);
    EXPECT_EQ(got.month, c.local.month);
    EXPECT_EQ(got.day, c.local.day);
    EXPECT_EQ(got.hour, c.local.hour);
    EXPECT_EQ(got.minute, c.local.minute);
    EXPECT_EQ(got.second, c.local.second);
    EXPECT_EQ(got.weekday, c.local.weekday);
    EXPECT_EQ(got.yearday, c.local.yearday);
    EXPECT_EQ(FromLocalCalendar(got), c.seconds);
  }
}

TEST_F(ClockTest, FramesAdvanceEveryClock) {
  SetDeviceTime(1000);
  Frame(250);
  Pump(1000, 16);
  EXPECT_DOUBLE_EQ(GameTimeMs(), 1250);
  EXPECT_NEAR(DeviceTime(), 1001.25, 1e-6);
  // 1000 / 16 leaves a last frame of 8 ms.
  EXPECT_DOUBLE_EQ(FrameDeltaMs(), 8);
  EXPECT_EQ(FrameCount(), 1 + 63);
}

}  // namespace
}  // namespace qm::engine
