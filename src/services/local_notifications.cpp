// Local notifications kept in a file.
#include "services/local_notifications.h"

#include <algorithm>
#include <cstdio>

#include "services/json.h"
#include "services/service_log.h"

namespace qm::services {

namespace {
constexpr const char* kArea = "notification";

// Brings the month into 1..12, moving the year; days, hours and minutes roll over in the
// calendar conversion itself.
engine::CalendarTime NormalizeMonth(engine::CalendarTime c) {
  int months = c.year * 12 + (c.month - 1);
  c.year = months >= 0 ? months / 12 : -((-months + 11) / 12);
  c.month = months - c.year * 12 + 1;
  return c;
}

// The calendar date and time with every field in its range.
engine::CalendarTime Normalized(const engine::CalendarTime& c) {
  return engine::UtcCalendar(engine::FromUtcCalendar(NormalizeMonth(c)));
}

std::optional<engine::CalendarTime> ParseLocalText(const std::string& text) {
  engine::CalendarTime c;
  char end = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &c.year, &c.month, &c.day, &c.hour,
                  &c.minute, &c.second, &end) != 6)
    return std::nullopt;
  return Normalized(c);
}
}  // namespace

std::string LocalTimeText(const engine::CalendarTime& c) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return text;
}

// The schedule stands for the system's: the game clears it at every start and makes it again from
// the save whenever it goes to the background, so a schedule lost with the disk's cache loses
// nothing of the player's and its file is not synced.
LocalNotifications::LocalNotifications(std::filesystem::path file)
    : file_(std::move(file), kArea, false) {
  Load();
}

int LocalNotifications::Add(const std::string& text, const engine::CalendarTime& local_time) {
  ScheduledNotification n;
  n.id = next_id_++;
  n.text = text;
  n.local = Normalized(local_time);
  n.seconds = engine::FromLocalCalendar(n.local);
  scheduled_.push_back(std::move(n));
  return scheduled_.back().id;
}

int LocalNotifications::Schedule(const std::string& text, const engine::CalendarTime& local_time) {
  const int id = Add(text, local_time);
  Store();
  return id;
}

void LocalNotifications::Replace(const std::vector<NotificationRequest>& requests) {
  scheduled_.clear();
  for (const NotificationRequest& request : requests) Add(request.text, request.local_time);
  Store();
}

std::vector<ScheduledNotification> LocalNotifications::List() const {
  std::vector<ScheduledNotification> list = scheduled_;
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
  return list;
}

bool LocalNotifications::Cancel(int id) {
  auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                         [id](const auto& n) { return n.id == id; });
  if (it == scheduled_.end()) return false;
  scheduled_.erase(it);
  Store();
  return true;
}

void LocalNotifications::CancelAll() {
  scheduled_.clear();
  Store();
}

void LocalNotifications::Load() {
  const std::optional<json::Document> read = file_.ReadObject("schedule");
  if (!read) return;
  const json::Document& doc = *read;
  if (auto list = doc.find("scheduled"); list != doc.end() && list->is_array()) {
    for (const auto& item : *list) {
      if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer() ||
          !item.contains("text") || !item["text"].is_string() || !item.contains("seconds") ||
          !item["seconds"].is_number())
        continue;
      ScheduledNotification n{item["id"].get<int>(),
                              item["text"].get<std::string>(),
                              item["seconds"].get<double>(),
                              {}};
      std::optional<engine::CalendarTime> local;
      if (auto at = item.find("local"); at != item.end() && at->is_string())
        local = ParseLocalText(at->get<std::string>());
      n.local = local ? *local : engine::LocalCalendar(n.seconds);
      next_id_ = std::max(next_id_, n.id + 1);
      scheduled_.push_back(std::move(n));
    }
  }
}

void LocalNotifications::Store() {
  json::Document list = json::Document::array();
  for (const auto& n : scheduled_)
    list.push_back({{"id", n.id},
                    {"text", n.text},
                    {"local", LocalTimeText(n.local)},
                    {"seconds", n.seconds}});
  file_.KeepObject(json::Document{{"scheduled", list}}, "schedule");
}

}  // namespace qm::services
