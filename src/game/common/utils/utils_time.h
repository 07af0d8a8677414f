// Time in the shared utilities: the time-left texts shown on timers (format texts of the string
// table filled through the safe formatter), the calendar-day and calendar-hour checks on date
// tables, the server-corrected clock and the seconds left to a date.
//
// A date table is the game's calendar record: `year`, `month`, `day`, `hour`, `min`, `sec`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/value.h"
#include "engine/clock.h"

namespace qm::Utils {

// Ids of the time formats in the string table (the first two at its top level, the others in its
// section "other") and the numbers each is filled with.
inline constexpr const char* kTimerSmallFormat = "timer_small_time_format";  // h, m, s
inline constexpr const char* kTimerBigFormat = "timer_big_time_format";      // d, h, m
inline constexpr const char* kTimerDayHourFormat = "timer_day_hour_format";  // d, h
inline constexpr const char* kTimerHourMinFormat = "timer_hour_min_format";  // h, m
inline constexpr const char* kTimerMinSecFormat = "timer_min_sec_format";    // m, s
inline constexpr const char* kTimerFormatsSection = "other";

// A number of seconds as whole days, hours, minutes and seconds. Fractions of a second are
// dropped; a negative, infinite or undefined number counts as 0 (a time left is never negative).
struct TimeSplit {
  int64_t days = 0;
  int64_t hours = 0;
  int64_t minutes = 0;
  int64_t seconds = 0;
};
TimeSplit SplitTime(double seconds);

// The time-left text: the two-unit form for the languages "ja", "ko", "zh" and "zh_tw", the
// default form for every other language (see GetCurrentLanguage).
std::string GetActionTimeInStringValue(double seconds);
// The two-unit form, for every language.
std::string GetActionTimeInShortStringValue(double seconds);
// Minutes and seconds, each of at least two digits, joined by ":" ("01:05", "100:00").
std::string GetActionTimeInDigitalClockStringValue(double seconds);
// True when the language uses the two-unit time form.
bool UsesTwoUnitTimeForm(std::string_view language);

// True when the current date lies on a later calendar day than the last date, or there is no
// usable last date (nil, not a table, or without whole-number year, month and day). The current
// date must be a date table with them (else a GameAssertion).
bool isNextDayCheck(const Value& current, const Value& last);
// The same one level finer: a later calendar hour (`hour` needed as well).
bool isNextHourCheck(const Value& current, const Value& last);

// The date table of a calendar time, and of now on the device clock in local time.
TableRef DateTable(const engine::CalendarTime& time);
TableRef GetLocalDateTable();
// Seconds since the epoch of a date table in local time. `year`, `month` and `day` are required
// (a GameError "field '<name>' missing in date table" otherwise); `hour` is 12 when absent, `min`
// and `sec` 0, as the platform's date conversion has it; fields out of range carry over (month
// 13 is January of the next year).
double LocalDateToTime(const Value& date);

// The corrected clock of the run: now in seconds since the epoch as the game's waits count it
// (the friends service's server-corrected time while the save's real-timer switch is on).
// Start-up connects it; without it the device time serves.
struct CorrectedClock {
  std::function<double()> now;
};

// Now, in seconds since the epoch, on the corrected clock.
double GetCorrectOsTime();
// Seconds from GetCorrectOsTime to the end date (a local date table); negative once it has passed.
// A missing end date is a GameAssertion.
double GetCorrectTimeLeft(const Value& end_date);

}  // namespace qm::Utils
