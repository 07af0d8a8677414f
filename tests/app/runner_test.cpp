// The runner with stand-in entry points: failing entry points, caught errors, frames and time,
// notices of dialogs and message boxes, the save.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner.h"
#include "core/error.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/message_box.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() {
    entries_.on_start = [this] {
      engine::SetLogFile("data/game.htm");
      engine::SetLogUserFolder(home_.path().string());
      return true;
    };
    entries_.main = [] { return true; };
    entries_.on_exit = [this] { ++exits_; };
  }

  int Play(const std::string& script, Options options = {}) {
    options.home = home_.path().string();
    if (options.clock_seconds == 0) options.clock_seconds = *ParseClock(kDefaultClock);
    std::istringstream in(script);
    std::ostringstream out;
    Runner runner(options, entries_, out);
    int code = runner.Play(in);
    out_ = out.str();
    return code;
  }
  bool Has(const std::string& line) const {
    return out_.find("\n" + line + "\n") != std::string::npos;
  }

  TempDir home_;
  EntryPoints entries_;
  std::string out_;
  int exits_ = 0;
};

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
  EXPECT_DOUBLE_EQ(seen_time, 1907742600.0);
  EXPECT_EQ(seen_user_folder, home_.path().string());
}

TEST_F(RunnerTest, AFailingStartStopsBeforeTheScript) {
  entries_.on_start = []() -> bool { throw GameError("no device"); };
  EXPECT_EQ(Play("show\n"), kExitGameFailed);
  EXPECT_TRUE(Has("error: no device")) << out_;
  EXPECT_TRUE(Has("error: onStart failed")) << out_;
  EXPECT_FALSE(Has("> show")) << out_;
  EXPECT_EQ(exits_, 0);  // the game never started, so it does not exit either
}

TEST_F(RunnerTest, MainAnsweringFalseFailsButStillExits) {
  entries_.main = [] { return false; };
  EXPECT_EQ(Play("show\n"), kExitGameFailed);
  EXPECT_TRUE(Has("error: main failed")) << out_;
  EXPECT_FALSE(Has("> show"));
  EXPECT_EQ(exits_, 1);
}

TEST_F(RunnerTest, ACaughtErrorIsPrintedOnOneLineLoggedAndFailsTheRun) {
  entries_.main = [] {
    engine::Post([] { throw GameAssertion(kNilValuePassed); });
    return true;
  };
  EXPECT_EQ(Play("wait 16\nshow\n"), kExitGameFailed);
  EXPECT_TRUE(Has("error: \\n\\nnil value passed.")) << out_;
  EXPECT_TRUE(Has("> show"));  // the game goes on
  std::string log = TempDir::Read(home_.File("data/game.htm"));
  EXPECT_NE(log.find("[ERROR] frame:"), std::string::npos) << log;
}

TEST_F(RunnerTest, WaitRunsSixteenMillisecondFramesAndTheLastIsShorter) {
  std::int64_t frames = 0;
  double game_ms = 0;
  entries_.on_exit = [&] {
    frames = engine::FrameCount();
    game_ms = engine::GameTimeMs();
  };
  EXPECT_EQ(Play("wait 40\n"), kExitOk);
  EXPECT_EQ(frames, 1 + 3);  // the frame after main, then 16 + 16 + 8
  EXPECT_DOUBLE_EQ(game_ms, 16 + 40);
}

TEST_F(RunnerTest, EveryInputCommandIsFollowedByOneFrame) {
  std::int64_t frames = 0;
  entries_.on_exit = [&] { frames = engine::FrameCount(); };
  EXPECT_EQ(Play("tap 1 1\nkey enter\nfocus lost\nfocus gained\nshow\nsave\n"), kExitOk);
  EXPECT_EQ(frames, 1 + 4);  // show and save only look
}

TEST_F(RunnerTest, DialogsOpenedAndClosedAtOnceAreAnnounced) {
  entries_.main = [] {
    auto dialog = engine::MakeDialog<engine::Dialog>("quick_dlg");
    dialog->InstantClose();
    engine::Dialog* raw = dialog.get();
    engine::Stage().Attach(dialog);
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
    EXPECT_NE(out_.find(c.error), std::string::npos) << out_;
  }
}

TEST_F(RunnerTest, SaveShowsTheSaveTextOrSaysThereIsNone) {
  EXPECT_EQ(Play("save\n"), kExitOk);
  EXPECT_TRUE(Has("save: no save yet")) << out_;

  entries_.save_text = [] { return std::optional<std::string>("return {\n}\n"); };
  EXPECT_EQ(Play("save\n"), kExitOk);
  EXPECT_TRUE(Has("save:\nreturn {\n}")) << out_;

  entries_.save_text = []() -> std::optional<std::string> { throw GameError("save broken"); };
  EXPECT_EQ(Play("save\n"), kExitGameFailed);
  EXPECT_TRUE(Has("error: save broken")) << out_;
}

TEST_F(RunnerTest, TapWithoutAScreenIsAScriptError) {
  EXPECT_EQ(Play("tap ok_btn\n"), kExitScriptErrors);
  EXPECT_TRUE(Has("script error: line 1: tap ok_btn: there is no current screen")) << out_;
}

}  // namespace
}  // namespace qm::app
