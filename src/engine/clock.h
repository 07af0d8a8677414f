// The engine's virtual clocks: device time (seconds since the epoch, with a time zone and the
// local calendar), the engine's game time and the last frame's delta. Nothing reads the OS clock;
// the host (tests, the runner) sets and advances them.
#pragma once

#include <cstdint>

namespace qm::engine {

struct CalendarTime {
  int year = 1970;
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;     // 0..23
  int minute = 0;   // 0..59
  int second = 0;   // 0..59
  int weekday = 4;  // 0 = Sunday .. 6 = Saturday
  int yearday = 1;  // 1..366
};

struct ClockState {
  double device_seconds = 1767225600.0;  // 2026-01-01 00:00:00 UTC until the host sets it
  int tz_offset_seconds = 0;             // local time minus UTC
  double game_time_ms = 0;               // engine time since start, advanced by frames
  double frame_delta_ms = 0;             // length of the frame in progress
};

// Device time in seconds since the epoch (UTC).
double DeviceTime();
void SetDeviceTime(double seconds);
// The device's time zone as an offset of local time from UTC, in seconds.
int TimeZoneOffset();
void SetTimeZoneOffset(int seconds);

// Engine game time in milliseconds and the current frame delta.
double GameTimeMs();
double FrameDeltaMs();
// Lets `ms` milliseconds pass on every clock and makes it the frame delta (the frame pump calls
// it).
void AdvanceClock(double ms);

// Calendar texts of a time in seconds since the epoch.
CalendarTime UtcCalendar(double seconds);
CalendarTime LocalCalendar(double seconds);
// Seconds since the epoch of a UTC calendar date and time (weekday and yearday are ignored).
double FromUtcCalendar(const CalendarTime& c);
double FromLocalCalendar(const CalendarTime& c);

}  // namespace qm::engine
