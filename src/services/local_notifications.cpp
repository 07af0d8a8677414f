// Local notifications kept in a file.
#include "services/local_notifications.h"

#include <algorithm>

#include "services/json.h"
#include "services/service_files.h"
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
}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

int LocalNotifications::Schedule(const std::string& text, const engine::CalendarTime& local_time) {
  ScheduledNotification n;
  n.id = next_id_++;
  n.text = text;
  n.seconds = engine::FromLocalCalendar(NormalizeMonth(local_time));
  scheduled_.push_back(std::move(n));
  Store();
  return scheduled_.back().id;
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
  if (file_.empty()) return;
  auto text = engine::ReadFile(file_.string(), nullptr, kMaxServiceFileBytes);
  if (!text) return;
  *stored_ = *text;
  auto parsed = json::ParseDocument(*text, "notifications");
  if (!parsed.ok() || !parsed.document.is_object()) {
    ServiceError(kArea, "the schedule file is unreadable and was ignored");
    return;
  }
  const auto& doc = parsed.document;
  if (auto list = doc.find("scheduled"); list != doc.end() && list->is_array()) {
    for (const auto& item : *list) {
      if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer() ||
          !item.contains("text") || !item["text"].is_string() || !item.contains("seconds") ||
          !item["seconds"].is_number())
        continue;
      ScheduledNotification n{item["id"].get<int>(), item["text"].get<std::string>(),
                              item["seconds"].get<double>()};
      next_id_ = std::max(next_id_, n.id + 1);
      scheduled_.push_back(std::move(n));
    }
  }
}

void LocalNotifications::Store() {
  if (file_.empty()) return;
  json::Document list = json::Document::array();
  for (const auto& n : scheduled_)
    list.push_back({{"id", n.id}, {"text", n.text}, {"seconds", n.seconds}});
  std::string bytes;
  try {
    bytes = json::Document{{"scheduled", list}}.dump(1);
  } catch (const json::Document::exception&) {
    ServiceError(kArea, "a reminder text is not UTF-8; the schedule was not stored");
    return;
  }
  if (*stored_ == bytes) return;
  *stored_ = bytes;
  std::weak_ptr<std::optional<std::string>> stored = stored_;
  engine::WriteFileInBackground(file_.string(), std::move(bytes), [stored](const std::string&) {
    if (auto kept = stored.lock()) kept->reset();
    ServiceError(kArea, "cannot write the schedule file");
  });
}

}  // namespace qm::services
