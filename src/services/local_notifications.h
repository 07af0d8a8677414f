// The local notifications of this machine: the schedule is kept in a JSON file in the user
// folder, so it outlives the run as a device's schedule does; nothing is shown. The file is
// written on the engine's writer thread, and only when the schedule it holds changes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "services/kept_file.h"
#include "services/notifications.h"

namespace qm::services {

class LocalNotifications : public NotificationService {
 public:
  // `file` empty: the schedule is kept in memory only.
  explicit LocalNotifications(std::filesystem::path file);

  int Schedule(const std::string& text, const engine::CalendarTime& local_time) override;
  void Replace(const std::vector<NotificationRequest>& requests) override;
  std::vector<ScheduledNotification> List() const override;
  bool Cancel(int id) override;
  void CancelAll() override;

 private:
  int Add(const std::string& text, const engine::CalendarTime& local_time);
  void Load();
  void Store();

  KeptFile file_;
  std::vector<ScheduledNotification> scheduled_;
  int next_id_ = 1;
};

}  // namespace qm::services
