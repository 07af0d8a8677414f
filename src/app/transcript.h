// The runner's transcript: what a session printed, one event a line, on standard output. Every
// command is echoed as "> command"; screen changes, dialogs, message boxes, caught errors, the
// runner's warnings and the game log's warnings and errors get a line each as they happen. A text
// with line breaks is kept on one line (breaks written as "\n").
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace qm::app {

// A count with its noun in the number it takes: "1 gift", "0 gifts", "3 gifts", "1.5 coins".
std::string Counted(double count, std::string_view one, std::string_view many);

class Transcript {
 public:
  explicit Transcript(std::ostream& out) : out_(out) {}

  // A line as it is (multi-line text such as the widget tree goes out line by line).
  void Print(std::string_view text);
  // "> wait 500"
  void Command(std::string_view text);
  // "screen SelectorScreen (selector)", "dialog opened PauseDialog" and the like.
  void Event(std::string_view text);
  // A failure the game raised and a boundary caught: "error: <message>".
  void GameError(std::string_view message);
  // A bad line of the script: "script error: line 4: unknown command 'jump'".
  void ScriptError(int line, std::string_view message);
  // Something the session runs on other than it was asked: "warning: --store win: ...".
  void Warning(std::string_view message);
  // A warning or error line of the game's log: "log warning: ...", "log error: ...".
  void LogLine(bool error, std::string_view text);
  // An expectation of the script that did not hold: "expect failed: line 9: ...".
  void ExpectFailed(int line, std::string_view message);

  // A window's player acts before the transcript can name the act (a wait is known once it
  // ends, a drag once it is released): from Hold on, the lines are held back; Release writes
  // the act's command line, when it has one, then what was held.
  void Hold();
  void Release(std::string_view command);
  bool holding() const { return holding_; }

  int game_errors() const { return game_errors_; }
  int script_errors() const { return script_errors_; }
  int failed_expectations() const { return failed_expectations_; }

  // The text on one line, escaped (EscapeText): "\n" for a line break, "\\" for a backslash.
  static std::string OneLine(std::string_view text);

 private:
  void Write(std::string_view line);

  std::ostream& out_;
  bool holding_ = false;
  std::string held_;
  int game_errors_ = 0;
  int script_errors_ = 0;
  int failed_expectations_ = 0;
};

}  // namespace qm::app
