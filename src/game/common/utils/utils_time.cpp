// Time texts, calendar checks and the corrected clock.
#include "game/common/utils/utils_time.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/error.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_language.h"

namespace qm::Utils {
namespace {

// The languages whose time texts give two units only.
constexpr std::array<std::string_view, 4> kTwoUnitLanguages = {"ja", "ko", "zh", "zh_tw"};

// Seconds appear only while less than a day is left: 3725 s fills the small format with 1, 2, 5,
// while 90061 s fills the big one with 1, 1, 1 and drops the last second.
std::string DefaultForm(const TimeSplit& t) {
  if (t.days == 0) return SafeFormat(GetString(kTimerSmallFormat), t.hours, t.minutes, t.seconds);
  return SafeFormat(GetString(kTimerBigFormat), t.days, t.hours, t.minutes);
}

// The largest non-zero unit picks the format, and the unit below it is shown even when 0. So 3725
// s gives 1 and 2 in the hour form, and 0 s ends in the minute form with 0 and 0.
std::string TwoUnitForm(const TimeSplit& t) {
  if (t.days != 0)
    return SafeFormat(GetString(kTimerFormatsSection, kTimerDayHourFormat), t.days, t.hours);
  if (t.hours != 0)
    return SafeFormat(GetString(kTimerFormatsSection, kTimerHourMinFormat), t.hours, t.minutes);
  return SafeFormat(GetString(kTimerFormatsSection, kTimerMinSecFormat), t.minutes, t.seconds);
}

int64_t WholeSeconds(double seconds) {
  // Must come before the cast, since converting NaN or infinity to an integer is undefined
  // behaviour.
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  return static_cast<int64_t>(std::floor(seconds));
}

std::string TwoDigits(int64_t n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// A whole-number field of a date table.
std::optional<int64_t> Field(const Value& date, const char* name) {
  // A date that is not a table reads as a nil field, so callers get nothing instead of an error.
  Value v = date.IsTable() ? date.AsTable()->Get(name) : Value();
  if (!v.IsInteger()) return std::nullopt;
  return v.AsInt();
}

// The calendar fields of a date table, coarse to fine.
constexpr const char* kCalendarFields[] = {"year", "month", "day", "hour"};

// The first `levels` calendar fields of a date, when all of them are whole numbers.
std::optional<std::array<int64_t, 4>> Fields(const Value& date, int levels) {
  // Positions from `levels` on stay 0; the comparison reads only the first `levels` of them.
  std::array<int64_t, 4> out{};
  for (int i = 0; i < levels; ++i) {
    auto f = Field(date, kCalendarFields[i]);
    if (!f) return std::nullopt;
    out[i] = *f;
  }
  return out;
}

// Later by calendar fields: the first field that differs decides, and only a difference of at
// least 1 in the finest field counts.
bool IsLaterCalendarUnit(const Value& current, const Value& last, int levels) {
  auto now = Fields(current, levels);
  // An unusable current date is a failed assertion, whereas an unusable last date below counts as
  // "later".
  Assert(now.has_value());
  if (last.IsNil()) return true;
  auto then = Fields(last, levels);
  if (!then) return true;
  // Coarse fields go first: 1 January 2024 against 31 December 2023 is settled by the year, before
  // month and day could say otherwise. Equal dates, or a clock set back, give false.
  for (int i = 0; i < levels; ++i)
    if ((*now)[i] != (*then)[i]) return (*now)[i] > (*then)[i];
  return false;
}

double DateField(const Value& date, const char* name, std::optional<double> fallback) {
  Value v = date.AsTable()->Get(name);
  // A fractional value is rounded down, so 3.7 reads as 3. A non-number, NaN or infinity is
  // treated like an absent field: the fallback applies, or the error when there is none.
  if (v.IsNumber() && std::isfinite(v.AsNumber())) return std::floor(v.AsNumber());
  if (fallback) return *fallback;
  throw GameError(std::string("field '") + name + "' missing in date table");
}

}  // namespace

TimeSplit SplitTime(double seconds) {
  // Worked example: 90061 s leaves 3661 after 1 day, 61 after 1 hour, then 1 minute and 1 second.
  int64_t rest = WholeSeconds(seconds);
  TimeSplit t;
  t.days = rest / 86400;
  rest %= 86400;
  t.hours = rest / 3600;
  rest %= 3600;
  t.minutes = rest / 60;
  t.seconds = rest % 60;
  return t;
}

bool UsesTwoUnitTimeForm(std::string_view language) {
  // Codes must match exactly; a regional code outside the list does not inherit the form of its
  // base language.
  for (std::string_view code : kTwoUnitLanguages)
    if (code == language) return true;
  return false;
}

std::string GetActionTimeInStringValue(double seconds) {
  const TimeSplit t = SplitTime(seconds);
  return UsesTwoUnitTimeForm(GetCurrentLanguage()) ? TwoUnitForm(t) : DefaultForm(t);
}

std::string GetActionTimeInShortStringValue(double seconds) {
  return TwoUnitForm(SplitTime(seconds));
}

std::string GetActionTimeInDigitalClockStringValue(double seconds) {
  const int64_t whole = WholeSeconds(seconds);
  // There is no hour part, so minutes run past 59: 3725 s gives "62:05".
  return TwoDigits(whole / 60) + ":" + TwoDigits(whole % 60);
}

bool isNextDayCheck(const Value& current, const Value& last) {
  return IsLaterCalendarUnit(current, last, 3);
}

bool isNextHourCheck(const Value& current, const Value& last) {
  return IsLaterCalendarUnit(current, last, 4);
}

TableRef DateTable(const engine::CalendarTime& time) {
  // These key names are the ones the calendar checks and LocalDateToTime look up, so they must
  // change together.
  return Table::Map({{"year", time.year},
                     {"month", time.month},
                     {"day", time.day},
                     {"hour", time.hour},
                     {"min", time.minute},
                     {"sec", time.second}});
}

TableRef GetLocalDateTable() {
  return DateTable(engine::LocalCalendar(engine::DeviceTime()));
}

double LocalDateToTime(const Value& date) {
  Assert(date.IsTable());
  double year = DateField(date, "year", std::nullopt);
  const double month = DateField(date, "month", std::nullopt);
  const double day = DateField(date, "day", std::nullopt);
  const double hour = DateField(date, "hour", 12);
  const double minute = DateField(date, "min", 0);
  const double second = DateField(date, "sec", 0);
  // Month out of 1..12 carries over into the year; the other fields carry over by themselves.
  if (std::abs(year) > 1e6 || std::abs(month) > 1e7) throw GameError("date table out of range");
  // Counts months from 0 so that the floor also handles values below 1: month 0 has index -1,
  // which takes one year off and leaves month 12.
  const double month_index = month - 1;
  year += std::floor(month_index / 12);
  const double month_in_year = month_index - 12 * std::floor(month_index / 12) + 1;
  engine::CalendarTime c;
  c.year = static_cast<int>(year);
  c.month = static_cast<int>(month_in_year);
  // Converts the first of the month only; the remaining fields are added as seconds, which is how
  // day 32 of January reaches 1 February.
  c.day = 1;
  return engine::FromLocalCalendar(c) + (day - 1) * 86400 + hour * 3600 + minute * 60 + second;
}

double GetCorrectOsTime() {
  const CorrectedClock& clock = Run().Get<CorrectedClock>();
  // An empty `now` means no clock was connected, and calling an empty std::function would throw.
  return clock.now ? clock.now() : engine::DeviceTime();
}

double GetCorrectTimeLeft(const Value& end_date) {
  Assert(!end_date.IsNil());
  return LocalDateToTime(end_date) - GetCorrectOsTime();
}

}  // namespace qm::Utils
