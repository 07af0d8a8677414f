// Local analytics: one line per entry in the user folder's analytics log.
#include "services/local_analytics.h"

#include "core/safe_format.h"
#include "core/text_escape.h"
#include "engine/files.h"
#include "services/secrets.h"
#include "services/service_log.h"

namespace qm::services {

namespace {

// One entry per line: line breaks inside a text are escaped so a text cannot forge lines.
std::string OneLine(std::string_view text) {
  return EscapeText(text);
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path log_file)
    : log_file_(std::move(log_file)),
      log_(log_file_.empty() ? nullptr
                             : std::make_unique<engine::AppendingFile>(log_file_.string())) {}

void LocalAnalytics::SetModeId(std::string mode_id) {
  mode_id_ = mode_id;
  Record({AnalyticsEntry::Kind::Mode, "mode", "mode('" + mode_id + "')"});
}

void LocalAnalytics::SendReport(AnalyticsReport report) {
  std::string text = ReportName(report.kind);
  text += "(";
  for (std::size_t i = 0; i < report.args.size(); ++i) {
    if (i) text += ", ";
    // A text argument stands in quotes, as in the game's own event lines.
    const Value& arg = report.args[i];
    text += arg.IsString() ? "'" + arg.AsString() + "'" : ValueText(arg);
  }
  text += ")";
  Record({AnalyticsEntry::Kind::Report, ReportName(report.kind), std::move(text)});
}

void LocalAnalytics::SendCustomEvent(std::string text) {
  if (hear_) hear_(text);
  Record({AnalyticsEntry::Kind::Event, "event", std::move(text)});
}

void LocalAnalytics::ShowAppNeedsUpdate() {
  ++update_messages_;
  ServiceLog("kalvo", "app needs update message shown", engine::LogStyle::Blue);
}

std::vector<std::string> LocalAnalytics::EventTexts() const {
  std::vector<std::string> texts;
  for (const auto& e : entries_)
    if (e.kind == AnalyticsEntry::Kind::Event) texts.push_back(e.text);
  return texts;
}

void LocalAnalytics::Record(AnalyticsEntry entry) {
  if (!reporting_) {
    ++dropped_;
    return;
  }
  if (log_ && !write_failed_) {
    const char* prefix = entry.kind == AnalyticsEntry::Kind::Event ? "event " : "";
    std::string error;
    if (!log_->Append(prefix + OneLine(Scrub(entry.text)) + "\n", &error)) {
      ServiceError("kalvo", "cannot write the analytics log: " + error);
      write_failed_ = true;
    }
  }
  entries_.push_back(std::move(entry));
}

}  // namespace qm::services
