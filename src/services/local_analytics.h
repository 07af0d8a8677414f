// The analytics service of this machine: every report, event and mode change is appended as one
// line to a log file in the user folder and kept in memory for tests and the text view.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"
#include "services/analytics.h"

namespace qm::services {

struct AnalyticsEntry {
  enum class Kind { Report, Event, Mode };
  Kind kind;
  std::string name;  // report name, "event" or "mode"
  std::string text;  // the line as written: "mission_end('farm_barn', true, 'win')"
};

class LocalAnalytics : public AnalyticsService {
 public:
  // `log_file` empty: entries are kept in memory only.
  explicit LocalAnalytics(std::filesystem::path log_file);

  void SetBundleId(std::string bundle_id) override { bundle_id_ = std::move(bundle_id); }
  void SetReportingEnabled(bool enabled) override { reporting_ = enabled; }
  void SetModeId(std::string mode_id) override;
  void SendReport(AnalyticsReport report) override;
  void SendCustomEvent(std::string text) override;
  void ShowAppNeedsUpdate() override;
  void ShowSignUp() override { views_shown_.push_back("sign_up"); }
  void ShowTellAFriend() override { views_shown_.push_back("tell_a_friend"); }
  // The service's views shown ("sign_up", "tell_a_friend"), in order.
  const std::vector<std::string>& views_shown() const { return views_shown_; }

  const std::vector<AnalyticsEntry>& entries() const { return entries_; }
  // The texts of the custom events, in order.
  std::vector<std::string> EventTexts() const;
  const std::string& bundle_id() const { return bundle_id_; }
  bool reporting_enabled() const { return reporting_; }
  const std::string& mode_id() const { return mode_id_; }
  int update_messages_shown() const { return update_messages_; }
  // Entries not reported because reporting was off.
  int dropped() const { return dropped_; }
  // Hears the text of every custom event the game sends, reported or not (a super user's are
  // not): the runner reads the reasons of the player's changes of amounts from them.
  void HearEvents(std::function<void(std::string_view text)> hear) { hear_ = std::move(hear); }
  const std::filesystem::path& log_file() const { return log_file_; }

 private:
  void Record(AnalyticsEntry entry);

  std::filesystem::path log_file_;
  // The log, kept open between its lines; none without a log file.
  std::unique_ptr<engine::AppendingFile> log_;
  bool write_failed_ = false;
  std::vector<AnalyticsEntry> entries_;
  std::vector<std::string> views_shown_;
  std::string bundle_id_;
  std::string mode_id_;
  bool reporting_ = true;
  int dropped_ = 0;
  int update_messages_ = 0;
  std::function<void(std::string_view)> hear_;
};

}  // namespace qm::services
