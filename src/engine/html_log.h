// The engine log: an HTML file ("data/game.htm" below the logger's user folder, the previous
// session's kept as "data/game.previous.htm") with the colour styles the game writes in, plus an
// in-memory record of recent lines for tests, the runner and the text view. Lines logged before the
// file can be opened wait and are written once it opens.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace qm::engine {

enum class LogStyle {
  Plain,
  Red,      // warnings ("red normal")
  RedBold,  // errors
  Green,
  GreenBold,  // success
  Blue,       // notices
  BlueBold,
};

// What a line reports, apart from its colour: a host (the runner) shows warnings and errors.
enum class LogLevel { Info, Warning, Error };

struct LogLine {
  std::string text;
  LogStyle style = LogStyle::Plain;
  double game_time_ms = 0;
  LogLevel level = LogLevel::Info;
};

// The level a colour stands for: red a warning, red bold an error, any other information.
LogLevel LevelOfStyle(LogStyle style);

// How many lines the in-memory record keeps (the oldest go first).
inline constexpr std::size_t kLogRecordCapacity = 10000;

// The log file's path relative to the logger's user folder (the game sets "data/game.htm").
void SetLogFile(const std::string& relative_path);
// The folder the log file lives in; the file is started afresh when both are known, and the
// first time in a run the log it replaces is kept beside it ("data/game.previous.htm").
void SetLogUserFolder(const std::string& folder);
// What the kept log of the session before adds to the file's name, before its extension.
inline constexpr const char* kPreviousSuffix = ".previous";
// The full path of the open log file; empty while it is not open.
std::string LogFilePath();

void WriteLog(std::string_view text, LogStyle style = LogStyle::Plain);
// The same with its level apart from its colour (a red line that reports a state, not a fault).
void WriteLog(std::string_view text, LogStyle style, LogLevel level);
// Shorthands for the styles the game uses for errors, warnings, success and notices.
void LogError(std::string_view text);    // red bold
void LogWarning(std::string_view text);  // red
void LogSuccess(std::string_view text);  // green bold
void LogNotice(std::string_view text);   // blue
// The boundary's sink for a caught error: "[ERROR] " + where + ": " + message in red bold.
void LogCaughtError(std::string_view where, std::string_view message);
// The same without a place, shaped for the frame pump's error sink (SetErrorSink(LogEngineError)).
void LogEngineError(const std::string& message);

// The recent lines, oldest first.
const std::deque<LogLine>& LogRecord();
void ClearLogRecord();
// True when a recorded line contains the fragment.
bool LogContains(std::string_view fragment);

// Called with every line as it is logged (the runner prints caught errors through it).
void SetLogListener(std::function<void(const LogLine&)> listener);

// The CSS class names of a style ("red bold"; empty for plain).
const char* LogStyleClass(LogStyle style);
// Text made safe inside HTML: & < > " ' escaped, line breaks as <br/>.
std::string EscapeHtml(std::string_view text);
// An attribute value made safe inside HTML: escaped as EscapeHtml does (a line break as "&#10;")
// and in double quotes.
std::string QuoteHtmlAttribute(std::string_view value);

}  // namespace qm::engine
