// The engine's virtual clocks and calendar arithmetic (proleptic Gregorian, no OS calls).
#include "engine/clock.h"

#include <cmath>

#include "core/run.h"

namespace qm::engine {

namespace {
// Keeps the run's clocks in one ClockState and converts between epoch seconds and calendar fields.
// The conversions go through a day count from 1970-01-01, and the local variants apply the time
// zone offset around the UTC ones.
ClockState& State() {
  return Run().Get<ClockState>();
}

// Days since 1970-01-01 of a civil date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so a leap day falls at the year's end; January and February
  // belong to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first: -1 gives era -1 and yoe
  // 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing: day 1460 gives 1459 / 365 = 3, still the fourth year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Undoes the March start: January and February go back to the next civil year.
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
}  // namespace

double DeviceTime() {
  return State().device_seconds;
}
void SetDeviceTime(double seconds) {
  State().device_seconds = seconds;
}
int TimeZoneOffset() {
  return State().tz_offset_seconds;
}
void SetTimeZoneOffset(int seconds) {
  State().tz_offset_seconds = seconds;
}
double GameTimeMs() {
  return State().game_time_ms;
}
double FrameDeltaMs() {
  return State().frame_delta_ms;
}

void AdvanceClock(double ms) {
  auto& s = State();
  s.device_seconds += ms / 1000.0;
  s.game_time_ms += ms;
  s.frame_delta_ms = ms;
}

CalendarTime UtcCalendar(double seconds) {
  int64_t whole = static_cast<int64_t>(std::floor(seconds));
  // Rounds down before 1970 too: second -1 is day -1 with rest 86399, or 23:59:59.
  int64_t days = whole >= 0 ? whole / 86400 : -((-whole + 86399) / 86400);
  int64_t rest = whole - days * 86400;
  CalendarTime c;
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / 3600);
  c.minute = static_cast<int>(rest % 3600 / 60);
  c.second = static_cast<int>(rest % 60);
  // Adding 11 keeps the sum positive for negative days: day -1 gives 10 % 7 = 3, a Wednesday.
  c.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  c.yearday = static_cast<int>(days - DaysFromCivil(c.year, 1, 1) + 1);
  return c;
}

CalendarTime LocalCalendar(double seconds) {
  return UtcCalendar(seconds + TimeZoneOffset());
}

double FromUtcCalendar(const CalendarTime& c) {
  // Fields are summed without range checks, so hour 24 lands on the next day's midnight.
  return static_cast<double>(DaysFromCivil(c.year, c.month, c.day) * 86400 + c.hour * 3600 +
                             c.minute * 60 + c.second);
}

double FromLocalCalendar(const CalendarTime& c) {
  return FromUtcCalendar(c) - TimeZoneOffset();
}

}  // namespace qm::engine
