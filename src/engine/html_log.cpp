// The HTML engine log and its in-memory record.
#include "engine/html_log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "core/run.h"
#include "engine/clock.h"
#include "engine/files.h"

namespace qm::engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Quill Marsh log</title>\n"
    "<style>\nbody { font-family: monospace; font-size: 13px; }\np { margin: 0; }\n"
    ".time { color: #888; }\n.red { color: #c00000; }\n.green { color: #008000; }\n"
    ".blue { color: #0040c0; }\n.bold { font-weight: bold; }\n</style></head><body>\n";

struct HtmlLogState {
  std::string relative_path;
  std::string folder;
  std::string full_path;
  std::vector<std::string> started;  // the files this run started afresh
  std::vector<std::string> refused;  // the files whose refusal this run told
  std::unique_ptr<OpenAppendFile> file;
  bool open_failed = false;      // do not retry every line after a failed open
  std::vector<LogLine> pending;  // logged before the file could open
  std::deque<LogLine> record;
  std::function<void(const LogLine&)> listener;
};

HtmlLogState& State() {
  return Run().Get<HtmlLogState>();
}

std::string FormatLine(const LogLine& line) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", line.game_time_ms / 1000.0);
  std::string out = "<p";
  const char* cls = LogStyleClass(line.style);
  if (*cls) {
    out += " class=\"";
    out += cls;
    out += '"';
  }
  out += "><span class=\"time\">[";
  out += time;
  out += "]</span> ";
  out += EscapeHtml(line.text);
  out += "</p>\n";
  return out;
}

// Tells once in a run, in the record and to the listener (never in the file), why a log file is
// not written.
void TellRefusal(HtmlLogState& s, const std::string& path, const std::string& error) {
  if (std::find(s.refused.begin(), s.refused.end(), path) != s.refused.end()) return;
  s.refused.push_back(path);
  WriteLog("[log] the log is not written: " + error, LogStyle::Red, LogLevel::Warning);
}

void WriteToFile(HtmlLogState& s, const LogLine& line) {
  if (!s.file) return;
  std::string error;
  if (s.file->Append(FormatLine(line), &error)) return;
  const std::string path = s.file->path();
  s.file.reset();
  s.full_path.clear();
  s.open_failed = true;
  TellRefusal(s, path, error);
}

// The name the log of the session before keeps beside the file: "game.htm" keeps it as
// "game.previous.htm".
std::string PreviousLogName(const fs::path& file) {
  return file.stem().string() + kPreviousSuffix + file.extension().string();
}

// Starts the file afresh, through the file layer, when both its name and folder are known, then
// writes what waited. The first start of a file in a run keeps the previous session's log beside
// it.
void TryOpen(HtmlLogState& s) {
  s.file.reset();
  s.full_path.clear();
  s.open_failed = false;
  if (s.relative_path.empty() || s.folder.empty()) return;
  fs::path p(s.relative_path);
  const std::string full = (p.is_absolute() ? p : fs::path(s.folder) / p).string();
  std::string keep_as;
  if (std::find(s.started.begin(), s.started.end(), full) == s.started.end()) {
    s.started.push_back(full);
    keep_as = PreviousLogName(full);
  }
  std::string error;
  s.file = OpenAppendFile::Start(full, keep_as, kHeader, &error);
  if (!s.file) {
    s.open_failed = true;
    TellRefusal(s, full, error);
    return;
  }
  s.full_path = s.file->path();
  std::vector<LogLine> pending = std::move(s.pending);
  s.pending.clear();
  for (const auto& line : pending) WriteToFile(s, line);
}

}  // namespace

void SetLogFile(const std::string& relative_path) {
  auto& s = State();
  s.relative_path = relative_path;
  TryOpen(s);
}

void SetLogUserFolder(const std::string& folder) {
  auto& s = State();
  s.folder = folder;
  TryOpen(s);
}

std::string LogFilePath() {
  return State().full_path;
}

LogLevel LevelOfStyle(LogStyle style) {
  if (style == LogStyle::RedBold) return LogLevel::Error;
  if (style == LogStyle::Red) return LogLevel::Warning;
  return LogLevel::Info;
}

void WriteLog(std::string_view text, LogStyle style) {
  WriteLog(text, style, LevelOfStyle(style));
}

void WriteLog(std::string_view text, LogStyle style, LogLevel level) {
  auto& s = State();
  LogLine line{std::string(text), style, GameTimeMs(), level};
  if (s.file) {
    WriteToFile(s, line);
  } else if (!s.open_failed) {
    if (s.pending.size() < kLogRecordCapacity) s.pending.push_back(line);
  }
  if (s.record.size() >= kLogRecordCapacity) s.record.pop_front();
  s.record.push_back(line);
  if (s.listener) {
    auto listener = s.listener;  // the listener may replace itself
    listener(s.record.back());
  }
}

void LogError(std::string_view text) {
  WriteLog(text, LogStyle::RedBold);
}
void LogWarning(std::string_view text) {
  WriteLog(text, LogStyle::Red);
}
void LogSuccess(std::string_view text) {
  WriteLog(text, LogStyle::GreenBold);
}
void LogNotice(std::string_view text) {
  WriteLog(text, LogStyle::Blue);
}

void LogCaughtError(std::string_view where, std::string_view message) {
  std::string text = "[ERROR] ";
  text += where;
  text += ": ";
  text += message;
  LogError(text);
}

void LogEngineError(const std::string& message) {
  LogError("[ERROR] " + message);
}

const std::deque<LogLine>& LogRecord() {
  return State().record;
}

void ClearLogRecord() {
  State().record.clear();
}

bool LogContains(std::string_view fragment) {
  for (const auto& line : State().record) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void SetLogListener(std::function<void(const LogLine&)> listener) {
  State().listener = std::move(listener);
}

const char* LogStyleClass(LogStyle style) {
  switch (style) {
    case LogStyle::Plain:
      return "";
    case LogStyle::Red:
      return "red";
    case LogStyle::RedBold:
      return "red bold";
    case LogStyle::Green:
      return "green";
    case LogStyle::GreenBold:
      return "green bold";
    case LogStyle::Blue:
      return "blue";
    case LogStyle::BlueBold:
      return "blue bold";
  }
  return "";
}

namespace {

// The escape of EscapeHtml; a line break is "<br/>" in a text and "&#10;" in an attribute value.
std::string escapeHtml(std::string_view text, bool in_attribute) {
  const char* line_break = in_attribute ? "&#10;" : "<br/>";
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += line_break;
        break;
      case '\n':
        out += line_break;
        break;
      case '\0':
        out += "&#65533;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  return escapeHtml(text, false);
}

std::string QuoteHtmlAttribute(std::string_view value) {
  return "\"" + escapeHtml(value, true) + "\"";
}

}  // namespace qm::engine
