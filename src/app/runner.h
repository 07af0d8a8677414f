// The headless runner: starts the engine on the chosen device profile, runs the game's entry
// points and drives the game from a script, printing the session's transcript.
//
// Time passes only through the script: `wait MS` runs frames of 16 ms (the last one shorter); an
// input command (tap, key, focus, answer) is followed by one 16 ms frame that delivers it; `show`
// and `save` only look. After `main` one frame runs so that the first loading starts.
//
// After `onStart` the start line names what the game resolved: the device class and real size, the
// logical screen, the safe area, the HD flag, the language (and that of the texts), the store
// variant, the time zone, the window title and the clock; a device class, language or store that
// the game does not know, and so replaces, is warned of. Warnings and errors of the game's log are
// echoed as they are written, unless the options turn that off.
//
// `tap PATH` resolves the path from the open dialog named by its first segment when there is one,
// from the current screen otherwise, and taps the centre of the widget's rectangle through the
// engine's hit test, as a finger would; when something else lies on top there (a modal dialog),
// the transcript says what the tap lands on. A path that does not resolve, or a hidden widget, is
// a script error and taps nothing; so is `tap X Y` off the logical screen. A widget inside a zoom
// view is tapped where the view shows it.
//
// `drag X1 Y1 X2 Y2 MS` presses at the first point, moves the finger along the line on every
// 16 ms frame and lifts it at the second point MS later; `pinch X Y FACTOR MS` pinches about the
// point, the finger span growing by FACTOR (below 1: shrinking) over MS; both then let MS (at
// least one frame) pass. `hover X Y` moves the pointer there with no touch down (a mouse), then
// runs one frame. Points off the logical screen are script errors. `show` lists each
// widget's path, marking those a tap on it reaches. `answer` takes the button in any case.
// `save PATH` prints one section of the save. `png FILE` writes what the screen shows (the
// current screen with its open dialogs, as the picture view draws it) as a PNG file; a relative
// FILE is taken from the folder the program was started in.
//
// `open DIALOG_ID` opens one of the dialogs of dialog_openers.h on the current screen, then runs
// one 16 ms frame; an id the runner does not know, or a screen without that dialog, is a script
// error.
//
// The session ends at `quit`, at the end of input or when the game asks to close its window;
// `onExit` runs once in each case (not when `onStart` failed).
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "app/transcript.h"
#include "engine/events.h"
#include "engine/html_log.h"

namespace qm::app {

// The game as the runner sees it: its three entry points and the save's text form.
struct EntryPoints {
  std::function<bool()> on_start;
  std::function<bool()> main;
  std::function<void()> on_exit;
  // The save in its text form; none when there is no save yet.
  std::function<std::optional<std::string>()> save_text;
};

// Exit status of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitScriptErrors = 1;  // a bad command line of the script, a tap that missed
inline constexpr int kExitUsage = 2;         // bad program arguments, unreadable script or home
inline constexpr int kExitGameFailed = 3;    // an entry point failed or the game raised an error

// Length of the frames the runner runs.
inline constexpr double kFrameMs = 16;

class Runner {
 public:
  Runner(Options options, EntryPoints entries, std::ostream& out);
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Plays a whole session in a fresh run of the engine and returns the exit status.
  int Play(std::istream& script);

 private:
  void StartEngine();
  // The start line and the warnings of what the game put in the place of what it was asked.
  void ReportStart();
  // The device's offset from UTC at the device clock's time (a named zone's changes with it).
  void ApplyTimeZone();
  void EchoLog(const engine::LogLine& line);
  // Runs an entry point at a boundary; false when it threw or answered false.
  bool RunEntry(const char* where, const std::function<bool()>& entry);
  void Exit();
  void Execute(const Command& command);
  // One frame of `ms`, then the notices it caused.
  void RunFrame(double ms);
  void Wait(double ms);
  void TapPath(const Command& command);
  void TapPoint(const Command& command);
  // drag, pinch and hover: the gesture, then the frames of its time.
  void Gesture(const Command& command);
  // Whether the point lies on the logical screen; a script error names it otherwise.
  bool OnScreen(const Command& command, double x, double y);
  void Answer(const Command& command);
  void Open(const Command& command);
  void Scene(const Command& command);
  void Puzzle(const Command& command);
  void Find(const Command& command);
  void Show();
  void Save(const Command& command);
  void Png(const Command& command);
  // Message boxes and dialogs that opened or closed without an event of their own.
  void PollNotices();
  void ScriptError(const Command& command, const std::string& message);
  int ExitCode() const;

  Options options_;
  EntryPoints entries_;
  Transcript transcript_;
  std::string where_ = "start-up";         // the boundary the game is in, for the log
  std::vector<std::string> open_dialogs_;  // ids announced as open
  int last_box_id_ = 0;
  bool game_failed_ = false;
  bool reporting_error_ = false;  // the runner logs a caught error itself: no echo of it
  bool exited_ = false;
  std::function<void()> frame_kill_;  // a crash test's kill point, after a frame
  engine::Lifetime life_;
};

}  // namespace qm::app
