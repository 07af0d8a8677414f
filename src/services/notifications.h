// Local notifications: reminders the device shows at a local date and time while the game is in
// the background; the game schedules, lists and cancels them.
#pragma once

#include <string>
#include <vector>

#include "engine/clock.h"

namespace qm::services {

struct ScheduledNotification {
  int id = 0;
  std::string text;
  double seconds = 0;          // when it is due, in device seconds (UTC)
  engine::CalendarTime local;  // the local date and time it was scheduled for, normalised
};

// A reminder to schedule: its text at a local date and time (a day or month outside its range
// rolls over as the calendar does).
struct NotificationRequest {
  std::string text;
  engine::CalendarTime local_time;
};

// A local date and time as the schedule file and the runner write it: "2026-03-10T19:00:00".
std::string LocalTimeText(const engine::CalendarTime& local);

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Schedules a reminder; returns its id.
  virtual int Schedule(const std::string& text, const engine::CalendarTime& local_time) = 0;
  // Cancels every scheduled reminder and schedules these instead, as one change.
  virtual void Replace(const std::vector<NotificationRequest>& requests) = 0;
  // The game's scheduled reminders, soonest first.
  virtual std::vector<ScheduledNotification> List() const = 0;
  virtual bool Cancel(int id) = 0;
  virtual void CancelAll() = 0;
};

}  // namespace qm::services
