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
// engine's hit test, as a finger would. When another widget takes a tap there (a modal dialog
// lies on top, a blocker), the tap is a script error naming both widgets and taps nothing; so is a
// path that does not resolve, a hidden widget and `tap X Y` off the logical screen. A widget inside
// a zoom view is tapped where the view shows it. `tap? PATH` taps in the same way when the path
// leads to a shown widget (a covered one is the same script error) and otherwise taps nothing and
// lets no time pass, saying which it was either way. `close-notices` closes the arrival notices
// that are open (arrival_notices.h), topmost first, each by a tap on its close button and the time
// its close takes, and the ones the queue opens after them; it names those it closed.
//
// `drag X1 Y1 X2 Y2 MS` presses at the first point, moves the finger along the line on every
// 16 ms frame and lifts it at the second point MS later; `pinch X Y FACTOR MS` pinches about the
// point, the finger span growing by FACTOR (below 1: shrinking) over MS; both then let MS (at
// least one frame) pass. `hover X Y` moves the pointer there with no touch down (a mouse), `hover
// off` takes it off the screen; either then runs one frame. Points off the logical screen are
// script errors. `show` lists each widget's path, marking those a tap on it reaches. `answer` takes
// the button in any case. `save` prints what a save would write now (the live profile), `save PATH`
// one section of it; the names of the change lines (money, stamps, energy, experience, level) stand
// for their amounts in `save` and `expect save` unless the save has a plain value of that name.
// `png FILE` writes what the screen shows (the current screen with its open dialogs, as the
// picture view draws it) as a PNG file into a folder that exists; a relative FILE is taken from
// the folder the program was started in. After `pngs DIR` every command that runs a frame (and so
// can change the picture) is followed by such a picture in DIR, named by its script line and
// command word ("0012-tap.png"); `show`, `save`, `expect` and the other looks make none.
//
// `expect` checks the live save, the current screen, the open dialogs or what `show` would print,
// and changes nothing; one that does not hold prints "expect failed:" with what was seen, and the
// play goes on. The session's end says how many held.
//
// After every frame a line names each change of the coins, stamps, energy, strength, experience,
// level and item counts, with the reason the game reported for that amount. A download that fails,
// and with --strict an error line of the game's log, fail the session.
//
// `open DIALOG_ID` opens one of the dialogs of dialog_openers.h on the current screen, then runs
// one 16 ms frame; an id the runner does not know, or a screen without that dialog, is a script
// error.
//
// With --window every frame is shown in a window as it runs, on the wall clock; after the script
// the player plays there, each act named in the transcript as the command that replays it
// (window_play.cpp), until the window is closed, which quits.
//
// The session ends at `quit`, at the end of input or when the game asks to close its window;
// `onExit` runs once in each case (not when `onStart` failed).
#pragma once

#include <chrono>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/frame_times.h"
#include "app/options.h"
#include "app/profile_watch.h"
#include "app/script.h"
#include "app/transcript.h"
#include "core/value.h"
#include "engine/audio_device.h"
#include "engine/audio_mixer.h"
#include "engine/events.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/window_view.h"

namespace qm::app {

// The game as the runner sees it: its three entry points and its save.
struct EntryPoints {
  std::function<bool()> on_start;
  std::function<bool()> main;
  std::function<void()> on_exit;
  // The live save; none when there is no save yet.
  std::function<TableRef()> save;
};

// Exit status of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitScriptErrors = 1;  // a bad script line, a tap that missed, an expectation
inline constexpr int kExitUsage = 2;         // bad program arguments, unreadable script or home
// An entry point failed, the game raised an error, a download failed (with --strict: the game
// logged an error).
inline constexpr int kExitGameFailed = 3;

// Length of the frames the runner runs.
inline constexpr double kFrameMs = 16;

class Runner {
 public:
  Runner(Options options, EntryPoints entries, std::ostream& out);
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Plays a whole session in a fresh run of the engine and returns the exit status.
  int Play(std::istream& script);
  // The program's own end: once the session is over, Play ends the process with its exit status
  // instead of returning. The services are closed and every write is made first; the rest of the
  // run's state is left to the system, which takes the memory back at once.
  void EndProcessAfterPlay() { end_process_ = true; }

  // What the runner does before each frame with window pacing: by default it sleeps until the
  // frame's time on the wall clock, 16 ms after the last one began. A test, which never sleeps,
  // puts in its own (it waits for the writing threads, as a window's idle time that is long
  // enough for them).
  void SetBetweenFrames(std::function<void()> idle) { between_frames_ = std::move(idle); }
  // The frames measured so far (with --frame-times or --frame-report).
  const FrameTimes& frame_times() const { return frame_times_; }
  // With --window, the window once the session opened it (none before and without).
  engine::WindowView* window() const { return window_.get(); }
  // With --window, the game's sounds as they are mixed and the sound card they go to (none
  // without a window, or with no sound card: the window is then silent).
  const engine::AudioMixer* mixer() const { return mixer_.get(); }
  const engine::AudioDevice* sound_card() const { return sound_card_.get(); }

 private:
  // Ends the process with the status, the services closed and every write made.
  [[noreturn]] void EndProcess(int code);
  // False when the home could not be prepared (the error is in the transcript).
  bool StartEngine();
  // --support: the home's settings file switches the support mode on.
  bool WriteHomeSupportSwitch();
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
  // With window pacing, the wait for the frame's time on the wall clock.
  void PaceFrame(double ms);
  // Prints the --frame-report when the options ask for it.
  void ReportFrameTimes();
  void Wait(double ms);
  void TapPath(const Command& command);
  // Taps the widget the path leads to, where it is shown; says which it was either way.
  void TapIfThere(const Command& command);
  void Type(const Command& command);
  // Closes the open arrival notices, topmost first, each by a tap on its close button, and the
  // ones that open after them; names those it closed.
  void CloseNotices(const Command& command);
  // A tap at the middle of the widget, as `tap PATH` makes it; when another widget takes a tap
  // there, a script error that names both, and nothing is tapped (false).
  bool TapWidget(const Command& command, const std::string& path, engine::Widget& target);
  // Where a tap reaches the widget at the path: the middle of its rectangle; none, after the
  // script error that names the widget that takes a tap there instead.
  std::optional<engine::Point> TapPointOf(const Command& command, const std::string& path,
                                          engine::Widget& target);
  void TapPoint(const Command& command);
  // The point in the middle of the widget, tapped whatever lies there; says what took it when
  // another widget did.
  void TapAtWidget(const Command& command);
  // drag, pinch and hover: the gesture, then the frames of its time.
  void Gesture(const Command& command);
  // Whether the point lies on the logical screen; a script error names it otherwise.
  bool OnScreen(const Command& command, double x, double y);
  void Answer(const Command& command);
  void Open(const Command& command);
  // A scene or a mini-game given before the game has loaded waits for it, as a tester's next
  // line would (at most 30 s of game time, then a script error).
  bool WaitForTheGame(const Command& command);
  void Scene(const Command& command);
  void Puzzle(const Command& command);
  void Find(const Command& command);
  void Show();
  // What `show` prints; the sounds played since the last `show` are taken only when `take_sounds`.
  std::string ShowText(bool take_sounds);
  // The live save through the entry point; none before there is one.
  TableRef CurrentSave();
  void Save(const Command& command);
  // The paths of the live save that hold a word, with their values.
  void SaveSearch(const Command& command);
  void Expect(const Command& command);
  void Png(const Command& command);
  void Pngs(const Command& command);
  // Writes the screen as a PNG file into an existing folder; empty, or why not.
  std::string WritePicture(const std::string& path, std::string& size, int line,
                           const std::string& command);
  // The picture after a command while `pngs` is on.
  void PictureAfter(const Command& command);
  // Message boxes and dialogs that opened or closed without an event of their own, the friends
  // service's panel and the changes of the player's amounts.
  void PollNotices();
  // The lines of the changes of the player's amounts; after a command `thorough`, after a frame
  // the cheaper look of ProfileWatch.
  void ReportAmounts(bool thorough);
  void ScriptError(const Command& command, const std::string& message);
  int ExitCode() const;

  // ---- --window (window_play.cpp) ----
  // Opens the window; false, with the error in the transcript, when there is no display.
  bool OpenWindow();
  // Opens the sound card and mixes the game's sounds for it; without one (said on standard
  // error, never in the transcript, which is the same headless) the window is silent.
  void OpenSound();
  void CloseSound();
  // After a frame: the window shows it; while the script plays, only a close is heard.
  void ShowFrame();
  // The player closed the window or the game asked to close it.
  bool Closing() const;
  // After the script: frames on real time, the player's input made into commands as it comes.
  void PlayerTurn();
  void HandlePlayer(const engine::WindowEvent& e);
  // The hover and the zoom the frame's events gathered, each one command.
  void FinishGestures();
  // The fingers down lift where they are (their releases went to another window).
  void LiftFingers();
  // The second finger went down, the moving one at `moving`: the pinch begins.
  void PairFingers(engine::Point moving);
  // Both fingers are down, the moving one at `at`: the pinch's span follows it.
  void PinchTo(engine::Point at);
  // The pinch in progress grows by `factor` (one begins about `centre` when none is).
  void ZoomBy(engine::Point centre, double factor);
  // The pinch in progress ends, named once as the script's `pinch`.
  void EndPinch();
  // A gesture that went to the game live is over: its line names the frames that ran.
  void EndLive(const std::string& line);
  // Plays a command line of the player's as the script would, after the wait before it.
  void Act(const std::string& text);
  // The frames that ran since the last act, as the wait before the next.
  void EndIdle();
  // A line of the session, into the --record file as it comes.
  void Record(const std::string& line);
  // The path of the button a tap at the point reaches, when its path leads back to it and a tap
  // at its middle reaches it too; empty otherwise.
  std::string TapPathAt(engine::Point at);

  struct Finger {
    bool down = false;
    bool dragging = false;  // moved past the tap threshold: the drag goes to the game live
    engine::Point from;
    engine::Point at;
    std::string path;       // where the press landed, for a tap by path
    int frames = 0;         // of the drag, its press's frame and its release's included
    bool pinching = false;  // one of two fingers: its release is no tap
  };
  // The right button's finger rests where it went down (or where the left one went down, when
  // that came first); the pointer, with both buttons held, carries the other.
  struct SecondFinger {
    bool down = false;
    engine::Point rest;
    std::optional<engine::Point> centre;  // of the pinch, once both fingers are down
    double span = 0;                      // the fingers' span at the last move
  };
  // The drag of `finger` is released at `at`, named once as the script's `drag`.
  void EndDrag(const Finger& finger, engine::Point at);

  Options options_;
  EntryPoints entries_;
  Transcript transcript_;
  std::string where_ = "start-up";  // the boundary the game is in, for the log
  // A dialog announced as open: the dialog itself and its id.
  struct AnnouncedDialog {
    const engine::Widget* dialog = nullptr;
    std::string id;
    bool operator==(const AnnouncedDialog&) const = default;
  };
  std::vector<AnnouncedDialog> open_dialogs_;
  std::map<std::string, int> closings_;  // the "dialog closed" lines so far, by dialog id
  // The line of an announced dialog that closed; the next announced one.
  std::vector<AnnouncedDialog>::iterator AnnounceClosed(
      std::vector<AnnouncedDialog>::iterator dialog);
  int last_box_id_ = 0;
  bool game_failed_ = false;
  bool reporting_error_ = false;  // the runner logs a caught error itself: no echo of it
  bool exited_ = false;
  bool end_process_ = false;
  bool panel_open_ = false;
  int expectations_ = 0;
  int log_errors_ = 0;
  int download_failures_ = 0;
  std::string pngs_folder_;  // empty: no picture after every command
  ProfileWatch profile_;
  std::function<void()> frame_kill_;  // a crash test's kill point, after a frame
  FrameTimes frame_times_;            // with --frame-times or --frame-report
  std::function<void()> between_frames_;
  std::chrono::steady_clock::time_point next_frame_;  // with window pacing
  engine::Lifetime life_;

  std::unique_ptr<engine::WindowView> window_;
  std::unique_ptr<engine::AudioDevice> sound_card_;
  std::unique_ptr<engine::AudioMixer> mixer_;
  bool window_closed_ = false;
  bool player_turn_ = false;
  bool acted_ = false;  // an act of the player ran frames of its own in this step
  int idle_frames_ = 0;
  int recorded_lines_ = 0;  // the session's lines so far, as --record writes them
  std::unique_ptr<engine::OpenAppendFile> record_file_;       // with --record
  std::unique_ptr<engine::OpenAppendFile> frame_times_file_;  // with --frame-times
  Finger finger_;
  SecondFinger second_;
  bool focus_lost_ = false;
  std::optional<engine::Point> hover_;    // the pointer's last rest this step
  bool hover_off_ = false;                // this step the pointer left the picture at last
  std::optional<engine::Point> hovered_;  // the last hover played (none: off the picture)
  // The pinch of the wheel, the touchpad or two fingers, going to the game live.
  struct LivePinch {
    bool on = false;
    engine::Point centre;
    double factor = 1;  // the span's change since it began
    int frames = 0;     // of the pinch, its begin's frame included
    int resting = 0;    // frames since it last changed
  };
  LivePinch pinch_;
};

}  // namespace qm::app
