// The runner with stand-in entry points: failing entry points, caught errors, frames and time,
// notices of dialogs and message boxes, the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "core/error.h"
#include "core/run.h"
#include "core/save_text.h"
#include "engine/button.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/message_box.h"
#include "engine/screen_loader.h"
#include "engine/scroll_view.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

// Plays short scripts through a real Runner whose entry points are lambdas the test supplies, then
// checks the exit code, the transcript and whatever the lambdas noted. A typical test replaces
// some of entries_, calls Play, and reads out_ through Has or Matches. Each Play is a session with
// a new Runner, but the home folder, the entry points and exits_ last for the whole test, so a
// second Play sees the files and lambdas the first one left. Screens are built by create functions
// that run while the script waits, which is why the scripts that use one start with a wait.
// BuildBoard and BuildPicture supply two such screens, with widgets that note their events in a
// vector of the test.
class RunnerTest : public ::testing::Test {
 protected:
  // Sets up a game that starts, answers true from main and counts its exits. The lambdas capture
  // the fixture, and a test that assigns its own on_start also gives up the log setup done here.
  RunnerTest() {
    entries_.on_start = [this] {
      // The log path is relative and lands under the user folder set on the next line; the
      // caught-error test reads it back as data/game.htm in the home.
      engine::SetLogFile("data/game.htm");
      engine::SetLogUserFolder(home_.path().string());
      return true;
    };
    entries_.main = [] { return true; };
    entries_.on_exit = [this] { ++exits_; };
  }

  // Plays one session on the shared home and returns its exit code. The options come in by value
  // because the home and the held tutorial are overwritten here, whatever the caller set.
  int Play(const std::string& script, Options options = {}) {
    options.home = home_.path().string();
    options.hold_tutorial = true;  // a new home's map starts no tutorial stage
    // Zero counts as "not set", so a clock the caller parsed is kept and the others get the
    // default one.
    if (options.clock_seconds == 0) options.clock_seconds = *ParseClock(kDefaultClock);
    std::istringstream in(script);
    std::ostringstream out;
    Runner runner(options, entries_, out);
    int code = runner.Play(in);
    // The transcript is copied once the session is over, so a lambda that looks at out_ during the
    // play would still see the session before.
    out_ = out.str();
    return code;
  }
  // Finds whole lines: the added line breaks let the first and the last line match too, while ">
  // show" does not match a line that merely begins with it. The text may itself span several
  // lines, as the save test uses it.
  bool Has(const std::string& line) const {
    return ("\n" + out_).find("\n" + line + "\n") != std::string::npos;
  }

  // Lines of the transcript whose text matches the pattern, its first group each.
  std::vector<std::string> Matches(const std::string& pattern) const {
    // The lines are searched one at a time, so ^ and $ in a pattern mean the ends of one
    // transcript line. The pattern needs a group, since the first group is what gets collected.
    std::vector<std::string> found;
    std::regex re(pattern);
    std::istringstream lines(out_);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
      if (std::regex_search(line, m, re)) found.push_back(m[1]);
    }
    return found;
  }

  TempDir home_;
  EntryPoints entries_;
  std::string out_;
  // Counts the calls of the default on_exit across all sessions of a test; Play does not set it
  // back to zero.
  int exits_ = 0;
};

// The options are turned into the engine's device before on_start runs, so the values are read
// inside on_start and compared after the session. The empty script still makes a full session that
// ends with kExitOk.
TEST_F(RunnerTest, TheEngineStartsOnTheDeviceOfTheOptions) {
  auto parsed = ParseOptions({"--device", "smartphone:2436x1125", "--safe-area", "132,0,2172,1104",
                              "--lang", "de", "--store", "google", "--app-id", "qm.test", "--os",
                              "Debian", "--clock", "2030-06-15T08:30:00"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  engine::DeviceProfile seen;
  double seen_time = 0;
  std::string seen_user_folder;
  entries_.on_start = [&] {
    seen = engine::Device();
    seen_time = engine::DeviceTime();
    // The user folder asked for is the home itself, not a folder named quillmarsh below it.
    seen_user_folder = engine::RequestUserFolder("", "quillmarsh", "", true);
    return true;
  };
  EXPECT_EQ(Play("", parsed.options), kExitOk);
  EXPECT_EQ(seen.device_class, "smartphone");
  EXPECT_EQ(seen.real_width, 2436);
  EXPECT_EQ(seen.real_height, 1125);
  EXPECT_EQ(seen.safe_area.x, 132);
  EXPECT_EQ(seen.safe_area.w, 2172);
  EXPECT_EQ(seen.safe_area.h, 1104);
  EXPECT_EQ(seen.language, "de");
  EXPECT_EQ(seen.store_id, "google");
  EXPECT_EQ(seen.app_id, "qm.test");
  EXPECT_EQ(seen.os_text, "Debian");
  EXPECT_EQ(seen.tz_offset_seconds, 0);
  // 2030-06-15T08:30:00 taken as UTC: 1907712000 seconds up to midnight of that day plus 30600 for
  // 08:30.
  EXPECT_DOUBLE_EQ(seen_time, 1907742600.0);
  EXPECT_EQ(seen_user_folder, home_.path().string());
}

// --support switches the support mode on in the home's own settings before the game starts; the
// rest of the home's file stays as it was.
TEST_F(RunnerTest, SupportWritesTheSwitchIntoTheHomesSettingsBeforeTheStart) {
  // The comment line and the key already in [game] must come back unchanged, with the switch added
  // as one more line at the end of that section.
  home_.Write("settings.ini", "; the tester's own\n[game]\nwindow = Mine\n");
  std::string seen;
  // Reading the file inside on_start proves the order: a switch written after the start would not
  // be in the text seen here.
  entries_.on_start = [&] {
    seen = TempDir::Read(home_.File("settings.ini"));
    return true;
  };
  Options options;
  options.support = true;
  EXPECT_EQ(Play("quit\n", options), kExitOk) << out_;
  EXPECT_EQ(seen, "; the tester's own\n[game]\nwindow = Mine\nsupport_enabled=true\n");

  // The first session left its settings file in the home, so it is removed before checking that a
  // session without the option creates none.
  std::filesystem::remove(home_.File("settings.ini"));
  EXPECT_EQ(Play("quit\n"), kExitOk) << out_;
  EXPECT_FALSE(std::filesystem::exists(home_.File("settings.ini")));
}

TEST_F(RunnerTest, AFailingStartStopsBeforeTheScript) {
  // The body only throws, so without the written return type the lambda would deduce void and not
  // fit an entry point that answers a bool.
  entries_.on_start = []() -> bool { throw GameError("no device"); };
  EXPECT_EQ(Play("show\n"), kExitGameFailed);
  EXPECT_TRUE(Has("error: no device")) << out_;
  EXPECT_TRUE(Has("error: onStart failed")) << out_;
  EXPECT_FALSE(Has("> show")) << out_;
  EXPECT_EQ(exits_, 0);  // the game never started, so it does not exit either
}

// The counterpart of the failing start: on_start has succeeded here, so on_exit must run once
// although no script line is played.
TEST_F(RunnerTest, MainAnsweringFalseFailsButStillExits) {
  entries_.main = [] { return false; };
  EXPECT_EQ(Play("show\n"), kExitGameFailed);
  EXPECT_TRUE(Has("error: main failed")) << out_;
  EXPECT_FALSE(Has("> show"));
  EXPECT_EQ(exits_, 1);
}

TEST_F(RunnerTest, ACaughtErrorIsPrintedOnOneLineLoggedAndFailsTheRun) {
  entries_.main = [] {
    // Posted work runs after main has answered true, so the throw counts as an error caught during
    // play and not as a failing main. The script therefore goes on to its show, while the exit
    // code still tells of the failure.
    engine::Post([] { throw GameAssertion(kNilValuePassed); });
    return true;
  };
  EXPECT_EQ(Play("wait 16\nshow\n"), kExitGameFailed);
  // The message begins with two line breaks, which the transcript writes as the characters \n so
  // that one error stays on one line.
  EXPECT_TRUE(Has("error: \\n\\nnil value passed.")) << out_;
  EXPECT_TRUE(Has("> show"));  // the game goes on
  std::string log = TempDir::Read(home_.File("data/game.htm"));
  EXPECT_NE(log.find("[ERROR] frame:"), std::string::npos) << log;
}

TEST_F(RunnerTest, WaitRunsSixteenMillisecondFramesAndTheLastIsShorter) {
  std::int64_t frames = 0;
  double game_ms = 0;
  // The counters are read in on_exit, while the engine's session is still there to ask.
  entries_.on_exit = [&] {
    frames = engine::FrameCount();
    game_ms = engine::GameTimeMs();
  };
  EXPECT_EQ(Play("wait 40\n"), kExitOk);
  EXPECT_EQ(frames, 1 + 3);  // the frame after main, then 16 + 16 + 8
  // The frame after main takes 16 ms and the wait 16 + 16 + 8, together 56. Were the last frame a
  // full one, the four frames would make 64.
  EXPECT_DOUBLE_EQ(game_ms, 16 + 40);
}

// Frame times go to their file and the report, never into the transcript; a frame whose main
// entry syncs a file on the game thread counts as one that waited on the disk.
TEST_F(RunnerTest, FrameTimesListEveryFrameAndStayOutOfTheTranscript) {
  const std::string file = (home_.path() / "frames.txt").string();
  Options options;
  options.frame_times = file;
  options.frame_report = true;
  // The same script is played with and without the frame options, and the two transcripts must be
  // equal to the byte, so the timings cannot leak into what scripts are compared by.
  EXPECT_EQ(Play("wait 40\n", options), kExitOk);
  const std::string plain = out_;
  EXPECT_EQ(Play("wait 40\n"), kExitOk);
  EXPECT_EQ(plain, out_);

  // The sessions are over, so the call to the engine's file layer gets a run of its own, as in the
  // other test that calls it directly.
  ScopedRun run;
  std::optional<std::string> table = engine::ReadFile(file);
  ASSERT_TRUE(table);
  std::istringstream lines(*table);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "frame wall_ms cpu_ms disk_ms process_ms screen");
  std::vector<std::int64_t> numbers;
  double last_process = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::int64_t frame = 0;
    double wall = -1, cpu = -1, disk = -1, process = -1;
    std::string screen;
    ASSERT_TRUE(fields >> frame >> wall >> cpu >> disk >> process >> screen) << line;
    EXPECT_GE(wall, 0);
    EXPECT_GE(cpu, 0);
    EXPECT_GE(disk, 0);
    // The process's time so far: it covers the frame's own and never goes back.
    EXPECT_GE(process, cpu);
    EXPECT_GE(process, last_process);
    last_process = process;
    numbers.push_back(frame);
  }
  // The numbering starts at 1 with the frame after main and has no gaps: one frame, then the three
  // of the wait.
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 3, 4}));
}

// With window pacing the frames follow the wall clock: the engine is told so, and the runner
// takes its pause before every frame (here a test's own, in the place of the sleep).
TEST_F(RunnerTest, WindowPacingPausesBeforeEveryFrame) {
  // Play has no place to set a pause function, so this test builds its Runner by hand. These
  // options must stay the same as the ones Play fills in, apart from the pace, or the transcripts
  // compared at the end would differ for another reason.
  Options options;
  options.pace = Pace::Window;
  options.home = home_.path().string();
  options.hold_tutorial = true;
  options.clock_seconds = *ParseClock(kDefaultClock);
  std::vector<bool> wall_clock;
  int pauses = 0;
  entries_.main = [&] {
    // The pacing is noted inside main, so the engine must already have been told of it when the
    // game starts.
    wall_clock.push_back(engine::CurrentFramePacing() == engine::FramePacing::WallClock);
    return true;
  };
  std::istringstream in("wait 40\n");
  std::ostringstream out;
  Runner runner(options, entries_, out);
  runner.SetBetweenFrames([&] { ++pauses; });
  EXPECT_EQ(runner.Play(in), kExitOk);
  // This check has to come before the second session: Play runs the same main again and adds a
  // further entry to wall_clock.
  EXPECT_EQ(wall_clock, std::vector<bool>{true});
  EXPECT_EQ(pauses, 1 + 3);  // the frame after main, then 16 + 16 + 8
  EXPECT_EQ(Play("wait 40\n"), kExitOk);
  EXPECT_EQ(out.str(), out_);  // the same transcript as with virtual pacing
}

// Drives FrameTimes directly, without a Runner: Begin and End enclose one frame, and End gives its
// number and screen. Real times vary from machine to machine, so the test compares the frames with
// each other and never with fixed values.
TEST(FrameTimesTest, TheReportNamesTheSlowestFramesAndThoseThatWaitedOnTheDisk) {
  TempDir dir;
  ScopedRun run;
  FrameTimes times;
  times.Begin();
  times.End(1, "");
  times.Begin();
  // The write falls between Begin and End of the second frame on this very thread, so its disk
  // time has to be greater than that of the first frame, which does nothing.
  ASSERT_TRUE(engine::WriteFile((dir.path() / "synced").string(), "bytes"));
  times.End(2, "SelectorScreen");
  ASSERT_EQ(times.Frames().size(), 2u);
  EXPECT_EQ(times.Frames()[0].screen, "-");
  EXPECT_GE(times.Frames()[1].disk_ms, 0.0);
  EXPECT_GT(times.Frames()[1].disk_ms, times.Frames()[0].disk_ms);
  // The worst frame is the one of the longer wall time, whichever the machine made it.
  const FrameTime& first = times.Frames()[0];
  const FrameTime& second = times.Frames()[1];
  // The comparison is strict, so on equal wall times the earlier frame is expected as the worst;
  // the report has to settle a tie the same way.
  const FrameTime& worst = second.wall_ms > first.wall_ms ? second : first;
  const std::string report = times.Report(1);
  EXPECT_NE(report.find("frames: 2"), std::string::npos) << report;
  EXPECT_NE(report.find("(frame " + std::to_string(worst.frame) + ", " + worst.screen + ")"),
            std::string::npos)
      << report;
  // Only the slowest one is listed.
  EXPECT_EQ(report.find((&worst == &first ? "\n2 " : "\n1 ")), std::string::npos) << report;
  // With room for both frames the one on SelectorScreen is listed whichever of the two was slower,
  // which the report of one frame could not promise.
  EXPECT_NE(times.Report(2).find(" SelectorScreen\n"), std::string::npos);
}

// A frame after an input lets the game react before the next line is played. Four of the six
// commands are input, so with the frame after main the count is 5. A tap at a point also needs no
// current screen, unlike a tap by path.
TEST_F(RunnerTest, EveryInputCommandIsFollowedByOneFrame) {
  std::int64_t frames = 0;
  entries_.on_exit = [&] { frames = engine::FrameCount(); };
  EXPECT_EQ(Play("tap 1 1\nkey enter\nfocus lost\nfocus gained\nshow\nsave\n"), kExitOk);
  EXPECT_EQ(frames, 1 + 4);  // show and save only look
}

TEST_F(RunnerTest, DialogsOpenedAndClosedAtOnceAreAnnounced) {
  entries_.main = [] {
    auto dialog = engine::MakeDialog<engine::Dialog>("quick_dlg");
    // Closed before it is attached, so the opening posted below is the first change there is to
    // announce.
    dialog->InstantClose();
    engine::Dialog* raw = dialog.get();
    engine::Stage().Attach(dialog);
    // Main runs at game time 0. The frame after it and the first wait reach 56 ms, past the
    // opening at 30 but short of the closing at 60, so show sees the dialog open; the second wait
    // runs to 96 and takes in the closing.
    engine::PostAt(30, [raw] { raw->InstantOpen(); });
    engine::PostAt(60, [raw] { raw->InstantClose(); });
    return true;
  };
  EXPECT_EQ(Play("wait 40\nshow\nwait 40\n"), kExitOk);
  auto opened = out_.find("dialog opened quick_dlg");
  auto shown = out_.find("dialogs quick_dlg (opened)");
  auto closed = out_.find("dialog closed quick_dlg");
  ASSERT_NE(opened, std::string::npos) << out_;
  ASSERT_NE(shown, std::string::npos) << out_;
  ASSERT_NE(closed, std::string::npos) << out_;
  EXPECT_LT(opened, shown);
  EXPECT_LT(shown, closed);
}

// Both boxes are asked for in main, but the second may be announced only once the first is
// answered, so its line must come after the echo of that answer. "answer 2" picks by position, and
// the callback still gets the button's text, "no".
TEST_F(RunnerTest, ABoxWaitingBehindAnotherIsAnnouncedWhenItsTurnComes) {
  std::string answers;
  entries_.main = [&] {
    auto note = [&](const std::string& button, int) { answers += button + ";"; };
    engine::ShowMessageBox("First", "one", {"ok"}, note);
    engine::ShowMessageBox("Second", "two", {"yes", "no"}, note);
    return true;
  };
  EXPECT_EQ(Play("answer ok\nanswer 2\n"), kExitOk);
  EXPECT_TRUE(Has("message box \"First\": one [ok]")) << out_;
  EXPECT_TRUE(Has("message box \"Second\": two [yes, no]")) << out_;
  EXPECT_LT(out_.find("\"First\""), out_.find("> answer ok"));
  EXPECT_LT(out_.find("> answer ok"), out_.find("\"Second\""));
  EXPECT_EQ(answers, "ok;no;");
}

TEST_F(RunnerTest, AnsweringWithAButtonTheBoxLacksIsAnError) {
  std::string answers;
  entries_.main = [&] {
    engine::ShowMessageBox("Quill Marsh", "Leave the game?", {"yes", "no"},
                           [&](const std::string& button, int) { answers += button; });
    return true;
  };
  // The refused answer leaves the box open, so the next line can still answer it. The script goes
  // on to its end, yet one error is enough for the exit code.
  EXPECT_EQ(Play("answer maybe\nanswer no\nshow\n"), kExitScriptErrors);
  EXPECT_TRUE(
      Has("script error: line 1: answer: the message box has no button 'maybe' "
          "(its buttons: yes, no)"))
      << out_;
  EXPECT_EQ(answers, "no");
}

TEST_F(RunnerTest, OpenNamesWhatItCannotOpen) {
  struct Case {
    const char* name;
    bool plain_screen;  // a current screen of the engine's plain kind
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"no screen", false, "open pause_dlg\n",
       "script error: line 1: open pause_dlg: there is no current screen"},
      {"no pause dialog", true, "wait 100\nopen pause_dlg\n",
       "script error: line 2: open pause_dlg: the screen Plain has no pause dialog"},
      {"unknown dialog", true, "wait 100\nopen nothing_dlg\n",
       "script error: line 2: open nothing_dlg: unknown dialog 'nothing_dlg' (known: pause_dlg, "
       "sys_options_dlg, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    entries_.main = [&c] {
      if (c.plain_screen) {
        engine::LoadRequest request;
        request.screen_id = "Plain";
        request.create = [] { return engine::MakeScreen<engine::Screen>("Plain"); };
        engine::LoadScreen(std::move(request));
      }
      return true;
    };
    EXPECT_EQ(Play(c.script), kExitScriptErrors);
    // A plain search and not Has, because the case of the unknown dialog gives only the beginning
    // of the list of known ones.
    EXPECT_NE(out_.find(c.error), std::string::npos) << out_;
  }
}

// Nothing is being downloaded in these sessions, so pausing and resuming are both refused with a
// reason that names the pack. The last two cases fail on their form alone: an unknown verb, and a
// verb without an ID.
TEST_F(RunnerTest, DownloadHoldsOnlyARunningPackAndResumesOnlyAPausedOne) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"download pause NotebookPages01\n",
       "script error: line 1: download pause: NotebookPages01 is not downloading"},
      {"download resume NotebookPages01\n",
       "script error: line 1: download resume: NotebookPages01 is not paused"},
      {"download stop NotebookPages01\n",
       "download: expected 'download pause ID' or 'download "
       "resume ID'"},
      {"download pause\n", "download: expected 'download pause ID' or 'download resume ID'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Play(c.script), kExitScriptErrors);
    EXPECT_NE(out_.find(c.error), std::string::npos) << out_;
  }
}

TEST_F(RunnerTest, SaveShowsTheSaveTextOrSaysThereIsNone) {
  // The fixture sets no save entry point. That is a state of its own, reported in words and not
  // treated as an error.
  EXPECT_EQ(Play("save\n"), kExitOk);
  EXPECT_TRUE(Has("save: no save yet")) << out_;

  entries_.save = [] { return Table::New(); };
  EXPECT_EQ(Play("save\n"), kExitOk);
  EXPECT_TRUE(Has("save:\n" + WriteSaveText(Table::New()))) << out_;

  // An error thrown by the game's own save function is a game failure, not a script error,
  // although a script command asked for it.
  entries_.save = []() -> TableRef { throw GameError("save broken"); };
  EXPECT_EQ(Play("save\n"), kExitGameFailed);
  EXPECT_TRUE(Has("error: save broken")) << out_;
}

// A path is looked up from the current screen, so without one the command itself is at fault: the
// run ends with script errors and not as a failed game.
TEST_F(RunnerTest, TapWithoutAScreenIsAScriptError) {
  EXPECT_EQ(Play("tap ok_btn\n"), kExitScriptErrors);
  EXPECT_TRUE(Has("script error: line 1: tap ok_btn: there is no current screen")) << out_;
}

// A current screen "Board" of buttons that note the corner of the rectangle they were tapped in:
// one reached through a field of the screen, two of a field list, one whose id cannot be a path
// segment, one covered by a picture, and a dialog with a button of its own.
void BuildBoard(std::vector<std::string>& taps) {
  engine::LoadRequest request;
  request.screen_id = "Board";
  // The function runs after BuildBoard has returned, and it keeps a reference to taps, so the
  // vector must outlive the session that loads this screen.
  request.create = [&taps] {
    auto screen = engine::MakeScreen<engine::Screen>("Board");
    // Each button notes its corner and not its id, because two of them share the id quest_btn. The
    // corner is also what show prints, so listings and taps can be compared directly.
    auto button = [&taps](engine::Widget& parent, const std::string& id, double x, double y) {
      auto b = engine::Make<engine::Button>(id);
      b->SetRect(x, y, 100, 40);
      b->OnClick([&taps, x, y](const engine::Event&) {
        taps.push_back(std::to_string(int(x)) + "," + std::to_string(int(y)));
      });
      parent.Attach(b);
      return b;
    };
    auto panel = engine::Make<engine::Widget>("panel");
    panel->SetRect(0, 0, 600, 600);
    screen->Attach(panel);
    // The field gives the button the short path "ok" in place of one through the panel. The field
    // list does the same for the next two, counted from 1: quests.1 and quests.2.
    screen->SetField("ok", button(*panel, "ok_btn", 10, 10));
    screen->SetFieldList(
        "quests", {button(*panel, "quest_btn", 10, 100), button(*panel, "quest_btn", 10, 160)});
    // The dot in this id would read as a separator of path segments, so the path falls back to the
    // position among the panel's children. It is the fourth one attached, hence panel.4.
    button(*panel, "odd.id", 10, 220);
    button(*panel, "under_btn", 200, 10);
    // The cover has the same rectangle as under_btn and is attached after it, so it lies on top
    // and takes the tap.
    auto cover = engine::Make<engine::Widget>("cover");
    cover->SetRect(200, 10, 100, 40);
    panel->Attach(cover);
    auto dialog = engine::MakeDialog<engine::Dialog>("side_dlg");
    dialog->SetRect(700, 0, 300, 300);
    // A modal dialog would take the taps meant for the panel's buttons.
    dialog->SetModal(false);
    button(*dialog, "close_btn", 800, 100);
    screen->Attach(dialog);
    dialog->InstantOpen();
    return screen;
  };
  engine::LoadScreen(std::move(request));
}

TEST_F(RunnerTest, ShowListsPathsThatTapWhatTheyName) {
  std::vector<std::string> taps;
  entries_.main = [&taps] {
    BuildBoard(taps);
    return true;
  };
  ASSERT_EQ(Play("wait 200\nshow\n"), kExitOk) << out_;
  // Each tappable widget's corner, then its path, as `show` lists them.
  std::vector<std::string> corners = Matches(R"(\((\d+,\d+) \d+x\d+\).* tap=\S+$)");
  std::vector<std::string> paths = Matches(R"( tap=(\S+)$)");
  EXPECT_EQ(paths, (std::vector<std::string>{"ok", "quests.1", "quests.2", "panel.4",
                                             "side_dlg.close_btn"}))
      << out_;
  EXPECT_TRUE(
      Has("      button \"under_btn\" (200,10 100x40) state=up sprite=nill_spr "
          "path=panel.under_btn"))
      << out_;
  EXPECT_TRUE(Has("      container \"cover\" (200,10 100x40) path=panel.cover")) << out_;
  EXPECT_TRUE(Has("    dialog \"side_dlg\" (700,0 300x300) state=opened non-modal path=side_dlg"))
      << out_;

  // A second session taps every listed path: each reaches the widget it was listed for.
  std::string script = "wait 200\n";
  for (const std::string& path : paths) script += "tap " + path + "\n";
  // The second session runs the same main and its buttons write to the same vector, so it must
  // start empty to be comparable with the corners.
  taps.clear();
  EXPECT_EQ(Play(script), kExitOk) << out_;
  EXPECT_EQ(taps, corners) << out_;
}

// A tap whose point another widget takes (a cover, a modal dialog, a blocker) taps nothing and is
// a script error naming the line and both widgets, with and without --strict; `tap? PATH` the
// same. A tester who means the point taps it as `tap X Y`, which taps whatever lies there.
TEST_F(RunnerTest, ATapThatAnotherWidgetTakesIsAScriptErrorNamingBoth) {
  std::vector<std::string> taps;
  entries_.main = [&taps] {
    BuildBoard(taps);
    return true;
  };
  for (const bool strict : {false, true}) {
    Options options;
    options.strict = strict;
    taps.clear();
    // The middle of under_btn is 200 + 50, 10 + 20, the point 250,30 of the messages. The third
    // tap names that point directly: it lands on the cover without an error and notes nothing, so
    // only the tap on ok is left in taps.
    EXPECT_EQ(
        Play("wait 200\ntap panel.under_btn\ntap? panel.under_btn\ntap 250 30\ntap ok\n", options),
        kExitScriptErrors)
        << out_;
    EXPECT_EQ(taps, (std::vector<std::string>{"10,10"})) << "the cover took the point\n" << out_;
    EXPECT_TRUE(
        Has("script error: line 2: tap panel.under_btn: (250,30) lands on container "
            "\"cover\" (panel.cover), not on button \"under_btn\"; nothing tapped (tap X Y taps a "
            "point)"))
        << out_;
    EXPECT_TRUE(
        Has("script error: line 3: tap? panel.under_btn: (250,30) lands on container "
            "\"cover\" (panel.cover), not on button \"under_btn\"; nothing tapped (tap X Y taps a "
            "point)"))
        << out_;
    EXPECT_FALSE(Has("tap? panel.under_btn: there, tapped")) << out_;
  }
}

// A tap by path reaches only a point a player's finger can: a widget whose middle lies off the
// screen, below the safe area (a phone's bar) or past the box of a clipping list around it taps
// nothing, and the line is a script error that names where the widget lies; `tap?` the same. What
// a player can tap still takes its tap.
TEST_F(RunnerTest, ATapByPathReachesOnlyWhatAPlayerCanTap) {
  std::vector<std::string> taps;
  entries_.main = [&taps] {
    engine::LoadRequest request;
    request.screen_id = "Board";
    request.create = [&taps] {
      auto screen = engine::MakeScreen<engine::Screen>("Board");
      auto button = [&taps, &screen](engine::Widget& parent, const std::string& id, double x,
                                     double y) {
        auto b = engine::Make<engine::Button>(id);
        b->SetRect(x, y, 100, 40);
        b->OnClick([&taps, id](const engine::Event&) { taps.push_back(id); });
        parent.Attach(b);
        // The field has the button's own id, so each script line can name the button by its id
        // alone, wherever it is attached.
        screen->SetField(id, b);
      };
      button(*screen, "ok_btn", 10, 10);
      // For all three refused buttons the middle decides. This one's is -150 + 50 = -100, left of
      // the screen.
      button(*screen, "off_btn", -150, 100);
      // The button begins at 690, inside the safe area that ends at 700, but its middle at 690 +
      // 20 = 710 is below it.
      button(*screen, "low_btn", 10, 690);
      auto list = engine::Make<engine::ScrollView>("cards");
      list->SetRect(300, 300, 200, 100);
      // It is the clipping that hides what reaches past the list's box. The list ends at 300 + 100
      // = 400 and cut_btn has its middle at 385 + 20 = 405, so its top edge shows while the tap
      // point does not.
      list->SetClipping(true);
      screen->Attach(list);
      button(*list->content(), "cut_btn", 350, 385);
      return screen;
    };
    engine::LoadScreen(std::move(request));
    return true;
  };
  Options options;
  options.safe_area = SafeAreaOption{0, 0, 1024, 700};
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"tap off_btn",
       "tap off_btn: button \"off_btn\" at -150,100 100x40: its middle (-100,120) lies off the "
       "1024x768 screen; nothing tapped"},
      {"tap? off_btn",
       "tap? off_btn: button \"off_btn\" at -150,100 100x40: its middle (-100,120) lies off the "
       "1024x768 screen; nothing tapped"},
      {"tap low_btn",
       "tap low_btn: button \"low_btn\" at 10,690 100x40: its middle (60,710) lies outside the "
       "safe area 0,0 1024x700; nothing tapped"},
      {"tap cut_btn",
       "tap cut_btn: button \"cut_btn\" at 350,385 100x40: its middle (400,405) lies outside the "
       "box of scroll_view \"cards\" (300,300 200x100); nothing tapped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    taps.clear();
    EXPECT_EQ(Play(std::string("wait 200\n") + c.line + "\ntap ok_btn\n", options),
              kExitScriptErrors)
        << out_;
    EXPECT_TRUE(Has(std::string("script error: line 2: ") + c.error)) << out_;
    // The tap on ok_btn that follows in the same script still arrives, so a refused tap neither
    // blocks the next one nor reaches a widget by another way.
    EXPECT_EQ(taps, (std::vector<std::string>{"ok_btn"})) << out_;
  }
}

// Two dialogs of one id, the second opening as the first goes (a trophy after a trophy): each
// opening and each going is its own line.
TEST_F(RunnerTest, EachOpeningOfADialogIsItsOwnLineThoughAnotherOfItsIdGoes) {
  entries_.main = [] {
    engine::LoadRequest request;
    request.screen_id = "Trophies";
    request.create = [] {
      auto screen = engine::MakeScreen<engine::Screen>("Trophies");
      auto trophy = [&screen] {
        auto dialog = engine::MakeDialog<engine::Dialog>("trophy_dlg");
        dialog->SetRect(0, 0, 300, 300);
        dialog->SetModal(false);
        // The dialogs open over time through an alpha transform and not at once; the waits of 300
        // in the script leave room for that.
        dialog->SetOpenTransform(engine::Dialog::AlphaFrames(0, 1, 100));
        screen->Attach(dialog);
        return dialog;
      };
      auto first = trophy();
      auto second = trophy();
      auto next = engine::Make<engine::Button>("next_btn");
      next->SetRect(500, 500, 100, 40);
      // Both changes happen in one click, so one dialog of this id goes just as another of it
      // begins to open. Telling the two apart takes the dialog itself, since the set of open ids
      // can look the same before and after.
      next->OnClick([first = first.get(), second = second.get()](const engine::Event&) {
        first->Delete();
        second->Open();
      });
      screen->Attach(next);
      screen->SetField("next_btn", next);
      first->Open();
      return screen;
    };
    engine::LoadScreen(std::move(request));
    return true;
  };
  ASSERT_EQ(Play("wait 300\ntap next_btn\nwait 300\n"), kExitOk) << out_;
  // Two openings but one closing: the second dialog is still open when the script ends.
  EXPECT_EQ(Matches("^(dialog opened trophy_dlg)$").size(), 2u) << out_;
  EXPECT_EQ(Matches("^(dialog closed trophy_dlg)$").size(), 1u) << out_;
}

// `tap? PATH` taps a widget that is there and shown and says so; a path that leads nowhere, or
// to a hidden widget, taps nothing, lets no time pass and is no error.
TEST_F(RunnerTest, TapIfThereTapsOnlyWhatIsThereAndSaysSoEitherWay) {
  std::vector<std::string> taps;
  entries_.main = [&taps] {
    BuildBoard(taps);
    return true;
  };
  ASSERT_EQ(Play("wait 200\n"
                 "tap? side_dlg.close_btn\n"
                 "tap? gone_dlg.close_btn\n"
                 "tap? quests.3\n"),
            kExitOk)
      << out_;
  EXPECT_EQ(taps, (std::vector<std::string>{"800,100"})) << out_;
  EXPECT_TRUE(Has("tap? side_dlg.close_btn: there, tapped")) << out_;
  // The reason in the brackets is left open here. The first path already fails at its dialog, the
  // second asks for entry 3 of a list of two.
  EXPECT_EQ(Matches(R"(^(tap\? gone_dlg\.close_btn: not there \(.+\), nothing tapped)$)").size(),
            1u)
      << out_;
  EXPECT_EQ(Matches(R"(^(tap\? quests\.3: not there \(.+\), nothing tapped)$)").size(), 1u) << out_;
  EXPECT_FALSE(Has("script error")) << out_;
}

// `close-notices` closes the open arrival notices, topmost first, each by a tap on its close
// button, and one that comes after them; a notice without its close button is a script error.
TEST_F(RunnerTest, CloseNoticesClosesTheArrivalNoticesByTheirCloseButtons) {
  std::vector<std::string> closed;
  entries_.main = [&closed] {
    engine::LoadRequest request;
    request.screen_id = "Map";
    request.create = [&closed] {
      auto screen = engine::MakeScreen<engine::Screen>("Map");
      // Builds a notice whose close button notes the dialog's id, closes it and then runs the
      // follow-up, if there is one. The id of the close button is a parameter because the two
      // notices name theirs differently.
      auto notice = [&closed](engine::Screen& on, const char* id, const char* close,
                              std::function<void()> then = nullptr) {
        auto dialog = engine::MakeDialog<engine::Dialog>(id);
        dialog->SetRect(100, 100, 400, 300);
        auto button = engine::Make<engine::Button>(close);
        button->SetRect(420, 110, 40, 40);
        engine::Dialog* raw = dialog.get();
        button->OnClick([&closed, raw, then](const engine::Event&) {
          closed.push_back(raw->id());
          raw->InstantClose();
          if (then) then();
        });
        dialog->Attach(button);
        return on.Attach(dialog);
      };
      engine::Screen& s = *screen;
      // A dialog the player opened, which is no notice, under them.
      auto other = engine::MakeDialog<engine::Dialog>("house_dlg");
      other->SetRect(0, 0, 50, 50);
      // Being non-modal and off to the corner, this dialog covers no notice. The script expects it
      // to be open still after the first close-notices.
      other->SetModal(false);
      s.Attach(other)->InstantOpen();
      engine::Dialog* offer = notice(s, "chest_offer_dlg", "close_round_btn");
      engine::Dialog* award =
          notice(s, "daily_award_dlg", "close_btn", [offer] { offer->InstantOpen(); });
      award->InstantOpen();
      return screen;
    };
    engine::LoadScreen(std::move(request));
    return true;
  };
  // The second close-notices finds nothing to close and says so; the exit code stays kExitOk, so
  // scripts may use the command without knowing whether a notice is there.
  ASSERT_EQ(Play("wait 200\nclose-notices\nexpect dialog house_dlg\nclose-notices\n"), kExitOk)
      << out_;
  EXPECT_EQ(closed, (std::vector<std::string>{"daily_award_dlg", "chest_offer_dlg"})) << out_;
  EXPECT_TRUE(Has("close-notices: closed daily_award_dlg, chest_offer_dlg")) << out_;
  EXPECT_TRUE(Has("close-notices: no notice open")) << out_;
}

// A dialog that is no notice over a notice: close-notices taps nothing through it and says what
// covers what; once it has gone, the notice under it closes.
TEST_F(RunnerTest, CloseNoticesNamesTheDialogThatCoversANotice) {
  std::vector<std::string> closed;
  entries_.main = [&closed] {
    engine::LoadRequest request;
    request.screen_id = "Map";
    request.create = [&closed] {
      auto screen = engine::MakeScreen<engine::Screen>("Map");
      auto dialog = [&closed](engine::Screen& on, const char* id, const char* close) {
        auto made = engine::MakeDialog<engine::Dialog>(id);
        made->SetRect(100, 100, 400, 300);
        auto button = engine::Make<engine::Button>(close);
        button->SetRect(420, 110, 40, 40);
        engine::Dialog* raw = made.get();
        button->OnClick([&closed, raw](const engine::Event&) {
          closed.push_back(raw->id());
          raw->InstantClose();
        });
        made->Attach(button);
        return on.Attach(made);
      };
      dialog(*screen, "daily_award_dlg", "close_btn")->InstantOpen();
      // Opened second over the same rectangle, so it lies on top of the award notice.
      dialog(*screen, "house_dlg", "close_btn")->InstantOpen();
      return screen;
    };
    engine::LoadScreen(std::move(request));
    return true;
  };
  ASSERT_EQ(Play("wait 200\nclose-notices\ntap house_dlg.close_btn\nclose-notices\n"),
            kExitScriptErrors)
      << out_;
  EXPECT_TRUE(
      Has("script error: line 2: close-notices: covered by house_dlg, which is no notice; "
          "under it daily_award_dlg"))
      << out_;
  EXPECT_EQ(closed, (std::vector<std::string>{"house_dlg", "daily_award_dlg"})) << out_;
  EXPECT_TRUE(Has("close-notices: closed daily_award_dlg")) << out_;
}

// The save's names for the amounts of the change lines: `save money` prints the amount with its
// path, `save energy` the amount and then its section, and `expect save` takes them as well.
TEST_F(RunnerTest, SaveAndExpectSaveTakeTheNamesOfTheChangeLines) {
  // The names stand for different depths of the save: money and stamps for plain values at the
  // top, energy, experience and level for a field inside a table. "expect save energy 74" must
  // therefore compare energy.__value and not the table.
  entries_.save = [] {
    return Table::Map({{"__money", 1500.0},
                       {"__premium_money", 20.0},
                       {"energy", Table::Map({{"__value", 74.0}})},
                       {"experience", Table::Map({{"__value", 30.0}, {"__level", 2.0}})}});
  };
  // The last of the six expectations is off by one on purpose, to show that the failure names the
  // path as the script wrote it and that the count tells 5 of 6.
  ASSERT_EQ(Play("save money\nsave energy\n"
                 "expect save money 1500\nexpect save stamps 20\nexpect save energy 74\n"
                 "expect save experience 30\nexpect save level 2\nexpect save money 1499\n"),
            kExitScriptErrors)
      << out_;
  EXPECT_TRUE(Has("money = 1500 (__money)")) << out_;
  EXPECT_TRUE(Has("energy = 74 (energy.__value)")) << out_;
  EXPECT_TRUE(Has("save energy:")) << out_;
  EXPECT_TRUE(Has("expect failed: line 8: expect save money is 1500, expected 1499")) << out_;
  EXPECT_TRUE(Has("expectations held 5 of 6")) << out_;
}

// `save-search` lists the paths that hold the word by path, a list's positions by number, whatever
// order the save keeps them in.
TEST_F(RunnerTest, SaveSearchListsThePathsInTheirOrder) {
  entries_.save = [] {
    TableRef tokens = Table::New();
    // Filled from 12 down to 1, so the order of insertion cannot pass for the sorted one. Sorting
    // the positions as text would fail too, with 10 before 2.
    for (int i = 12; i >= 1; --i) tokens->RawSet(Value(i), Value(double(i)));
    return Table::Map({{"zeta_token", 1.0},
                       {"items", Table::Map({{"token_b", 2.0}, {"token_a", 3.0}})},
                       {"alpha_token", "x"},
                       {"tokens", tokens}});
  };
  ASSERT_EQ(Play("save-search TOKEN\n"), kExitOk) << out_;
  // The 16 paths are alpha_token, two below items, twelve below tokens and zeta_token. The twelve
  // count because the word is in their path, and the word matches in any case of letters. If the
  // heading is not there, substr throws and the test fails.
  const std::string listed = out_.substr(out_.find("save-search TOKEN: 16 paths\n"));
  std::vector<std::string> lines;
  std::istringstream in(listed);
  std::getline(in, lines.emplace_back());
  // The rows are the lines indented by two spaces, and the first other line ends the list. Of "
  // items.token_a = 3" only "items.token_a" is kept.
  for (std::string line; std::getline(in, line) && line.rfind("  ", 0) == 0;)
    lines.push_back(line.substr(2, line.find(" = ") - 2));
  std::vector<std::string> paths(lines.begin() + 1, lines.end());
  std::vector<std::string> expected = {"alpha_token", "items.token_a", "items.token_b"};
  for (int i = 1; i <= 12; ++i) expected.push_back("tokens." + std::to_string(i));
  expected.push_back("zeta_token");
  EXPECT_EQ(paths, expected) << out_;
}

// Expectations of the save, the screen, the dialogs and `show`: those that hold print nothing,
// each that does not says what was seen; the play goes on and the exit status is 1.
TEST_F(RunnerTest, ExpectationsThatDoNotHoldSayWhatWasSeenAndFailTheRun) {
  std::vector<std::string> taps;
  entries_.main = [&taps] {
    BuildBoard(taps);
    return true;
  };
  entries_.save = [] {
    // The keys of tokens mix text and numbers, so that the message about a table has an order to
    // show: 2, 10, gold, with the numbers first and by value.
    return Table::Map({{"__money", 145.0},
                       {"user_name", "Ann"},
                       {"energy", Table::Map({{"__value", 74.0}})},
                       {"tokens", Table::Map({{"gold", 1.0}, {10, 2.0}, {2, 3.0}})}});
  };
  // Numbers are compared by value, so 145.0 holds for 145, and a text holds with or without its
  // quotes. A name the save has no value for is nil, which can be expected like any other value.
  const std::string holding =
      "wait 200\n"
      "expect screen Board\n"
      "expect dialog side_dlg\n"
      "expect save __money 145\n"
      "expect save __money 145.0\n"
      "expect save user_name Ann\n"
      "expect save user_name \"Ann\"\n"
      "expect save energy.__value 74\n"
      "expect save stamps nil\n"
      "expect show button \"ok_btn\" (10,10 100x40)\n";
  EXPECT_EQ(Play(holding), kExitOk) << out_;
  EXPECT_FALSE(Has("expect failed")) << out_;
  EXPECT_TRUE(Has("expectations held 9 of 9")) << out_;

  // All eight expectations fail and the show after them is still played. For the name energy the
  // message gives the amount 74, while tokens, which stands for no single amount, is described by
  // its keys.
  const std::string failing =
      "wait 600\n"
      "expect screen PlatformLocation\n"
      "expect dialog ho_complete_dlg\n"
      "expect save __money 146\n"
      "expect save energy 75\n"
      "expect save user_name Bob\n"
      "expect save stamps 0\n"
      "expect show button \"nothing_btn\"\n"
      "expect save tokens 3\n"
      "show\n";
  EXPECT_EQ(Play(failing), kExitScriptErrors) << out_;
  for (const char* line : {
           "expect failed: line 2: expect the screen is Board, expected PlatformLocation",
           "expect failed: line 3: expect the dialog ho_complete_dlg is not open (open: side_dlg)",
           "expect failed: line 4: expect save __money is 145, expected 146",
           "expect failed: line 5: expect save energy is 74, expected 75",
           "expect failed: line 6: expect save user_name is \"Ann\", expected Bob",
           "expect failed: line 7: expect save stamps is nil, expected 0",
           "expect failed: line 8: expect no line of show holds 'button \"nothing_btn\"' "
           "(screen Board type none running; dialogs side_dlg (opened)); the nearest line: "
           "button \"ok_btn\" (10,10 100x40) state=up sprite=nill_spr tap=ok",
           "expect failed: line 9: expect save tokens is a table with the keys 2, 10, gold, "
           "expected 3",
           "expectations held 0 of 8",
       })
    EXPECT_TRUE(Has(line)) << line << "\n" << out_;
  EXPECT_TRUE(Has("> show")) << out_;
}

// With --strict an error line of the game's log fails the run; without, it is only shown.
TEST_F(RunnerTest, StrictMakesAnErrorOfTheLogFailTheRun) {
  entries_.main = [] {
    engine::LogError("the pack is broken");
    engine::LogWarning("a sprite is missing");
    return true;
  };
  EXPECT_EQ(Play("wait 16\n"), kExitOk);
  EXPECT_TRUE(Has("log error: the pack is broken")) << out_;
  Options strict;
  strict.strict = true;
  EXPECT_EQ(Play("wait 16\n", strict), kExitGameFailed);
  // Strictness goes by the log and not by its echo: with the echo off the error line is not shown,
  // but it fails the run all the same.
  strict.echo_log = false;
  EXPECT_EQ(Play("wait 16\n", strict), kExitGameFailed);
  EXPECT_FALSE(Has("log error: the pack is broken")) << out_;
  // Under the same strict options a warning alone leaves the run at kExitOk.
  entries_.main = [] {
    engine::LogWarning("a sprite is missing");
    return true;
  };
  EXPECT_EQ(Play("wait 16\n", strict), kExitOk);
}

// A picture goes only into a folder that exists, and `pngs` writes one after every command until
// it is turned off.
TEST_F(RunnerTest, PicturesGoOnlyIntoFoldersThatExist) {
  std::vector<std::string> taps;
  entries_.main = [&taps] {
    BuildBoard(taps);
    return true;
  };
  const std::string shots = home_.File("shots");
  std::filesystem::create_directories(shots);
  const std::string missing = home_.File("missing/deeper");
  EXPECT_EQ(Play("wait 200\npng " + missing + "/board.png\npngs " + missing + "\n"),
            kExitScriptErrors);
  EXPECT_TRUE(Has("script error: line 2: png " + missing + "/board.png: no folder '" + missing +
                  "' (pictures go only into a folder that exists)"))
      << out_;
  EXPECT_TRUE(Has("script error: line 3: pngs " + missing +
                  ": no such folder (pictures go only into a folder that exists)"))
      << out_;
  // A refused picture must not create the folder it was meant for, nor the parent of that folder.
  EXPECT_FALSE(std::filesystem::exists(home_.File("missing")));

  // Only a command that lets time pass can change the picture: `pngs` itself, `show`, `save`,
  // `expect` and `tap?` of what is not there make none.
  EXPECT_EQ(Play("wait 200\npngs " + shots +
                 "\ntap ok\nshow\nsave\nexpect screen Board\ntap? gone_dlg.close_btn\nwait 16\n"
                 "pngs off\nwait 16\n"),
            kExitOk)
      << out_;
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(shots))
    written.push_back(entry.path().filename().string());
  // A directory iterator gives the entries in no specified order, so they are sorted before the
  // comparison.
  std::sort(written.begin(), written.end());
  // The number is the command's place in the script, padded to four digits: the tap is the third
  // command and the first wait after it the eighth. The last wait comes after "pngs off" and
  // leaves no picture.
  EXPECT_EQ(written, (std::vector<std::string>{"0003-tap.png", "0008-wait.png"}));
}

// A current screen "Picture": a zoom view over a 2048 x 1536 picture with a button in it, and a
// hover strip along the top of the screen.
void BuildPicture(std::vector<std::string>& log) {
  engine::LoadRequest request;
  request.screen_id = "Picture";
  request.create = [&log] {
    auto screen = engine::MakeScreen<engine::Screen>("Picture");
    auto zoom = engine::Make<engine::ZoomView>("zoom");
    zoom->SetRect(0, 0, 1024, 768);
    zoom->SetContentSize(2048, 1536);
    // The scale is an exponent of two and not a factor: 0 shows the picture at its own size, and
    // the range from -1 to 1 goes from half to double size.
    zoom->SetScaleRange(-1, 1);
    zoom->SetTouchThreshold(10);
    auto piece = engine::Make<engine::Button>("piece_btn");
    piece->SetRect(900, 700, 100, 40);
    piece->OnClick([&log](const engine::Event& e) {
      log.push_back("piece at " + std::to_string(int(e.pos.x)) + "," +
                    std::to_string(int(e.pos.y)));
    });
    zoom->AttachWidget(piece);
    zoom->AddListener(engine::kEventZoomIn, [&log](const engine::Event& e) {
      // Four characters of the number are enough, "0.59" for about 0.594, and keep the noted text
      // free of rounding in the later digits.
      log.push_back("zoom in to " + std::to_string(e.value.AsNumber()).substr(0, 4));
    });
    screen->SetField("zoom", zoom);
    screen->Attach(zoom);
    auto strip = engine::Make<engine::Button>("up_btn");
    // The strip is 10 high, so the script's hover at y 5 is on it and the one at y 50 is off it.
    strip->SetRect(10, 0, 1004, 10);
    strip->AddListener(engine::kEventHoverEnter,
                       [&log](const engine::Event&) { log.push_back("hover up"); });
    strip->AddListener(engine::kEventHoverLeave,
                       [&log](const engine::Event&) { log.push_back("leave up"); });
    screen->Attach(strip);
    return screen;
  };
  engine::LoadScreen(std::move(request));
}

TEST_F(RunnerTest, DragPinchAndHoverReachTheZoomViewAndTheButtons) {
  std::vector<std::string> log;
  entries_.main = [&log] {
    BuildPicture(log);
    return true;
  };
  const char* script =
      "wait 200\n"
      "tap zoom.content.picture.piece_btn\n"
      "drag 600 400 300 100 300\n"
      "pinch 512 384 2 200\n"
      "hover 500 5\n"
      "hover 500 50\n"
      "hover 500 5\n"
      "hover off\n"
      "drag 600 400 2000 100 300\n"
      "show\n";
  ASSERT_EQ(Play(script), kExitScriptErrors) << out_;
  // Each hover command either enters or leaves the strip once, and "hover off" counts as leaving
  // it. The pinch tells of its zoom a single time.
  EXPECT_EQ(log, (std::vector<std::string>{"piece at 950,720", "zoom in to 0.59", "hover up",
                                           "leave up", "hover up", "leave up"}))
      << out_;
  EXPECT_TRUE(Has("script error: line 9: drag 2000 100: the point lies off the 1024x768 screen"))
      << out_;
  // The drag moved the picture by 300, 300 at factor 1; the pinch (a span of 1.8 beyond the band)
  // raised the scale by 0.7 x log2(1.8) about the point under its centre.
  EXPECT_EQ(Matches(R"(zoom_view "zoom" \(0,0 1024x768\) scale=(\S+))"),
            std::vector<std::string>{"0.59"})
      << out_;
  EXPECT_EQ(Matches(R"(centre=(\S+) content=2048x1536)"), std::vector<std::string>{"812,684"})
      << out_;
}

TEST_F(RunnerTest, AnswersTakeTheButtonInAnyCase) {
  struct Case {
    const char* name;
    std::vector<std::string> buttons;
    std::string answer;
    std::string chosen;  // empty: a script error
  };
  // An exact match or a position wins first; only then are the letters compared without their
  // case, and that must leave a single button. "YES" fits both "Yes" and "yes" and is refused,
  // while "yes" among the same two is exact.
  const Case cases[] = {
      {"exact", {"ok"}, "ok", "ok"},
      {"upper_case", {"ok"}, "OK", "ok"},
      {"mixed_case_of_two_words", {"Not now", "Yes"}, "NOT NOW", "Not now"},
      {"by_position", {"yes", "no"}, "2", "no"},
      {"exact_among_case_twins", {"Yes", "yes"}, "yes", "yes"},
      {"case_twins_are_ambiguous", {"Yes", "yes"}, "YES", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string chosen;
    entries_.main = [&] {
      engine::ShowMessageBox("Quill Marsh", "Sure?", c.buttons,
                             [&](const std::string& button, int) { chosen = button; });
      return true;
    };
    int code = Play("answer " + c.answer + "\nwait 16\n");
    EXPECT_EQ(chosen, c.chosen) << out_;
    EXPECT_EQ(code, c.chosen.empty() ? kExitScriptErrors : kExitOk) << out_;
  }
}

TEST_F(RunnerTest, TapPointsOffTheScreenAreScriptErrors) {
  struct Case {
    const char* point;
    bool on_screen;
  };
  // The bounds are half open: 0 belongs to the screen and 1024 or 768 does not, so 1023.5 and
  // 767.5 are still on it. There is no current screen here, so the good taps hit nothing and are
  // still no error.
  for (const Case& c : std::vector<Case>{{"0 0", true},
                                         {"1023.5 767.5", true},
                                         {"-1 10", false},
                                         {"10 -0.5", false},
                                         {"1024 10", false},
                                         {"10 768", false},
                                         {"5000 5000", false}}) {
    int code = Play(std::string("tap ") + c.point + "\n");
    EXPECT_EQ(code, c.on_screen ? kExitOk : kExitScriptErrors) << c.point << "\n" << out_;
    if (!c.on_screen) {
      EXPECT_NE(out_.find("script error: line 1: tap "), std::string::npos) << out_;
      EXPECT_NE(out_.find(": the point lies off the 1024x768 screen"), std::string::npos) << out_;
    }
  }
}

TEST_F(RunnerTest, TheLogsWarningsAndErrorsAreEchoedUnlessTurnedOff) {
  entries_.main = [] {
    engine::WriteLog("plain line");
    engine::LogWarning("[resources] sprite not found: x_spr");
    engine::LogError("[user_saves] Failed to load user data file 'data/user.tbl'");
    // Styled like an error but of level Info: the level decides what is echoed, not the look of
    // the line.
    engine::WriteLog("HD Graphics enabled : false", engine::LogStyle::RedBold,
                     engine::LogLevel::Info);
    engine::Post([] { throw GameError("broken"); });
    return true;
  };
  EXPECT_EQ(Play("wait 16\n"), kExitGameFailed);
  EXPECT_TRUE(Has("log warning: [resources] sprite not found: x_spr")) << out_;
  EXPECT_TRUE(Has("log error: [user_saves] Failed to load user data file 'data/user.tbl'")) << out_;
  EXPECT_TRUE(Has("error: broken"))
      << out_;  // a caught error is told once, not again as a log line
  EXPECT_EQ(out_.find("log error: [ERROR]"), std::string::npos) << out_;
  EXPECT_EQ(out_.find("plain line"), std::string::npos) << out_;
  EXPECT_EQ(out_.find("HD Graphics"), std::string::npos) << out_;

  auto quiet = ParseOptions({"--log-echo", "off"});
  ASSERT_TRUE(quiet.ok());
  // Turning the echo off silences the log lines only. A caught error is the runner's own line and
  // stays, and it still fails the run.
  EXPECT_EQ(Play("wait 16\n", quiet.options), kExitGameFailed);
  EXPECT_EQ(out_.find("log "), std::string::npos) << out_;
  EXPECT_TRUE(Has("error: broken")) << out_;
}

TEST_F(RunnerTest, ANamedZoneChangesItsOffsetAsTheClockPassesADaylightSavingChange) {
  // Central Europe moves to summer time at 01:00 UTC on 29 March 2026.
  auto parsed = ParseOptions({"--tz", "Europe/Berlin", "--clock", "2026-03-29T00:59:00"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  std::vector<int> offsets;
  entries_.on_start = [&] {
    offsets.push_back(engine::TimeZoneOffset());
    return true;
  };
  entries_.on_exit = [&] { offsets.push_back(engine::TimeZoneOffset()); };
  // The wait of 120000 ms goes from 00:59 to 01:01 UTC, across the change. The offset must follow
  // the clock and not be fixed at the start: 3600 seconds in on_start and 7200 in on_exit, and the
  // local time jumps from 01:59 to 03:01.
  EXPECT_EQ(Play("show\nwait 120000\nshow\n", parsed.options), kExitOk);
  EXPECT_EQ(offsets, (std::vector<int>{3600, 7200}));
  EXPECT_NE(out_.find(" tz Europe/Berlin UTC+01:00 "), std::string::npos) << out_;
  EXPECT_TRUE(
      Has("time 2026-03-29T00:59:00 (local 2026-03-29T01:59:00 Europe/Berlin UTC+01:00) "
          "game 16 ms"))
      << out_;
  EXPECT_TRUE(
      Has("time 2026-03-29T01:01:00 (local 2026-03-29T03:01:00 Europe/Berlin UTC+02:00) "
          "game 120016 ms"))
      << out_;
}

TEST_F(RunnerTest, TheStartLineNamesTheDeviceAndWarnsOfAClassTheGameDoesNotKnow) {
  auto parsed = ParseOptions({"--device", "desktop:800x600", "--tz", "-05:30"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(Play("", parsed.options), kExitOk);
  // Searching backwards from position 0 can match only at the beginning, so this demands that the
  // start line is the very first of the transcript. It already names the tablet that the unknown
  // class is laid out as.
  EXPECT_EQ(out_.rfind("start tablet 800x600 logical 800x600 safe 0,0 800x600 hd off lang en "
                       "store none tz UTC-05:30 title \"Application\" clock 2026-01-01T00:00:00\n",
                       0),
            0u)
      << out_;
  EXPECT_TRUE(
      Has("warning: --device desktop: not a device class of the game (tablet, "
          "smartphone); it lays out as a tablet"))
      << out_;
}

// One path of the save and what `save PATH` prints for it. Exactly one of printed and error
// matters: with printed empty the case expects a script error that ends in the error text.
struct SectionCase {
  const char* name;
  const char* path;
  std::string printed;  // empty: a script error
  const char* error = "";
};
// GoogleTest finds this function through the argument's namespace and names a case by it; without
// it a failing case would be printed as raw bytes.
void PrintTo(const SectionCase& c, std::ostream* os) {
  *os << c.name;
}

// RunnerTest is already a ::testing::Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class SaveSectionTest : public RunnerTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SaveSectionTest, PrintsOneSectionOfTheSave) {
  const SectionCase& c = GetParam();
  entries_.save = [] {
    // The save text keeps its tables side by side and links them by number: __settings is table 2
    // and history table 3, which is a list without keys. Reading it back gives nested tables, so
    // the paths of the cases can lead through them.
    return ReadSaveText(
               "return {\n-- Table: {1}\n{\n   [\"level\"]=3,\n   [\"user_name\"]=\"Ann "
               "\\\"A\\\"\",\n"
               "   [\"__settings\"]={2},\n   [\"history\"]={3},\n   [\"sound\"]=false,\n},\n"
               "-- Table: {2}\n{\n   [\"music_volume\"]=25,\n},\n-- Table: {3}\n{\n   \"Porch\",\n"
               "   \"Garage\",\n},\n}\n",
               "save")
        .root;
  };
  int code = Play(std::string("save ") + c.path + "\n");
  if (c.printed.empty()) {
    EXPECT_EQ(code, kExitScriptErrors);
    EXPECT_TRUE(Has(std::string("script error: line 1: save ") + c.path + ": " + c.error)) << out_;
  } else {
    EXPECT_EQ(code, kExitOk);
    // The heading and the printed text are searched as one block that ends at a line break, so
    // nothing may stand between them and a table printed over several lines has to match as a
    // whole.
    EXPECT_NE(out_.find(std::string("\nsave ") + c.path + ":\n" + c.printed + "\n"),
              std::string::npos)
        << out_;
  }
}

// The cases cover each kind of value, a list entry by its position (history.2 is the second one,
// "Garage") and three ways a path can fail: nothing at the top, nothing inside a table that
// exists, and a step below a number.
INSTANTIATE_TEST_SUITE_P(
    Sections, SaveSectionTest,
    ::testing::Values(
        SectionCase{"number", "level", "level = 3"},
        SectionCase{"text", "user_name", "user_name = \"Ann \\\"A\\\"\""},
        SectionCase{"boolean", "sound", "sound = false"},
        SectionCase{"table", "__settings", "__settings = {\n  music_volume = 25,\n}"},
        SectionCase{"list_entry", "history.2", "history.2 = \"Garage\""},
        SectionCase{"nested_value", "__settings.music_volume", "__settings.music_volume = 25"},
        SectionCase{"missing", "quests", "", "no 'quests'"},
        SectionCase{"missing_below", "__settings.volume", "", "no 'volume' in '__settings'"},
        SectionCase{"below_a_value", "level.x", "", "'level' is not a table"}),
    qm::testing::ByName());

}  // namespace
}  // namespace qm::app
