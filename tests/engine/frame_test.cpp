// The frame pump: the order of its steps, failures at its boundaries, and the text dump.
#include "core/error.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/callbacks.h"
#include "engine/filled_rect.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "engine/stage.h"
#include "engine/tree_dump.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Drives the engine one Frame call at a time and compares what happened with an expected list.
// Handlers, timers, posted callbacks and frame-end actions append to log, while the error sink set
// in SetUp appends reported failures to errors. Work is queued or registered first and runs inside
// the next Frame, so the order of log entries shows the order of the frame's steps. The last test
// builds a widget tree and compares its text dump without running a frame.
class FrameTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    SetErrorSink([this](const std::string& m) { errors.push_back(m); });
  }
  std::vector<std::string> log;
  std::vector<std::string> errors;
};

TEST_F(FrameTest, StepsRunInTheirOrder) {
  auto* w = Stage().Attach(Make<Button>("btn"));
  w->SetRect(0, 0, 10, 10);
  w->OnClick([&](const Event&) { log.push_back("input"); });
  w->AddTimer("t").SetHandler([&](Timer&) { log.push_back("timer"); });
  // The timer and the alpha transform both last 10, so the single Frame(10) below finishes both
  // and each handler logs once.
  w->GetTimer("t")->Run(10);
  w->RunAlphaTransform(0, 1, 10, [&](Widget&) { log.push_back("transform"); });
  SetLoaderStep([&] { log.push_back("loader"); });
  AtFrameEnd([&] { log.push_back("frame end, asked before the frame"); });
  Post([&] {
    log.push_back("callback");
    // Delete does not take the widget out of the tree at once. The frame-end action queued next
    // still finds it among the stage's children, and it is gone once Frame returns.
    w->Delete();
    AtFrameEnd([&] {
      log.push_back(Stage().children().empty() ? "gone early" : "still there");
      // An action asked for while the frame-end actions are running still runs in the same frame,
      // after those already queued.
      AtFrameEnd([&] { log.push_back("frame end, asked at the frame end"); });
    });
  });
  // The tap is queued last yet logged first: the order comes from the frame's steps, not from the
  // order of registration.
  TapAt(5, 5);
  Frame(10);
  EXPECT_EQ(log, (std::vector<std::string>{"input", "timer", "transform", "loader", "callback",
                                           "frame end, asked before the frame", "still there",
                                           "frame end, asked at the frame end"}));
  EXPECT_TRUE(Stage().children().empty());
}

TEST_F(FrameTest, FailuresAreReportedAndTheFrameGoesOn) {
  SetLoaderStep([] { throw GameError("loader failed"); });
  // This is a plain standard exception, not a GameError, and it is reported the same way.
  Post([] { throw std::runtime_error("service failed"); });
  Post([&] { log.push_back("second callback"); });
  Frame(16);
  EXPECT_EQ(errors, (std::vector<std::string>{"loader failed", "service failed"}));
  // Each posted callback fails on its own: the throw in the first does not keep the second from
  // running.
  EXPECT_EQ(log, std::vector<std::string>{"second callback"});
  EXPECT_EQ(FrameCount(), 1);
  // The in-frame mark is cleared even when steps inside the frame have thrown.
  EXPECT_FALSE(InFrame());
}

TEST_F(FrameTest, FailuresReachTheCurrentScreensErrorHandlerAfterTheSink) {
  auto screen = MakeScreen<Screen>("Handled");
  Stage().Attach(screen);
  SetCurrentScreen(screen.get());
  screen->SetScriptErrorHandler([&](const std::string& file, int line, const std::string& m) {
    log.push_back("screen '" + file + "' " + std::to_string(line) + " " + m);
    // A throw from the handler itself goes to the sink as a third error. It is not handed back to
    // the handler, so log has no entry for it, and the third callback still runs.
    if (m == "second") throw GameError("handler failed");
  });
  Post([] { throw GameError("first"); });
  Post([] { throw GameError("second"); });
  Post([&] { log.push_back("third callback"); });
  Frame(16);
  EXPECT_EQ(errors, (std::vector<std::string>{"first", "second", "handler failed"}));
  EXPECT_EQ(
      log, (std::vector<std::string>{"screen '' 0 first", "screen '' 0 second", "third callback"}));
  SetCurrentScreen(nullptr);
  Post([] { throw GameError("no screen"); });
  Frame(16);
  EXPECT_EQ(errors.back(), "no screen");
  // Without a current screen only the sink hears of the failure, so log keeps its three entries.
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(FrameTest, AnimationsPlayAndReportTheirEnd) {
  auto* img = Stage().Attach(Make<Image>("cat"));
  img->SetAnimation("cat_left_ani", 10, 500);
  img->AddListener(kEventAnimationFinished,
                   [&](const Event& e) { log.push_back(e.value.AsString()); });
  img->Play();
  Frame(250);
  // Ten frames over 500 give 50 to each, so 250 lands on frame 5. The second 250 reaches the end,
  // which stops the animation and sends the finished event with its name.
  EXPECT_EQ(img->frame(), 5);
  EXPECT_TRUE(img->IsPlaying());
  Frame(250);
  EXPECT_FALSE(img->IsPlaying());
  EXPECT_EQ(log, std::vector<std::string>{"cat_left_ani"});
  img->Play();  // plays again from the start
  EXPECT_EQ(img->frame(), 0);
}

TEST_F(FrameTest, TheDumpListsTheTreeOneWidgetALine) {
  SetStageSize(1366, 768);
  auto* screen = Stage().Attach(Make<Widget>("map"));
  screen->SetRect(0, 0, 1366, 768);
  auto* label = screen->Attach(Make<Label>("title_lbl", "Say \"hi\""));
  label->SetRect(10.5, 20, 100, 30);
  label->SetFont("title_24_fnt");
  auto* btn = screen->Attach(Make<Button>("ok_btn"));
  btn->SetRect(400, 500, 200, 60);
  btn->SetText("OK");
  btn->Disable();
  auto* shade = screen->Attach(Make<FilledRect>("shade", 0xAA000000u));
  shade->SetRect(0, 0, 1366, 768);
  shade->SetMouseTransparent(true);
  // The lower z moves the shade ahead of the label and the button in the dump, although it was
  // attached after them.
  shade->SetZ(-1);
  auto* hidden = screen->Attach(Make<Image>("gone", "gone_spr"));
  hidden->Hide();
  // Depth shows as two spaces of indent a level, quotes in text are escaped, and a hidden widget
  // is listed with a mark. The button was given no sprite and shows nill_spr.
  EXPECT_EQ(DumpTree(Stage()),
            "container \"stage\" (0,0 1366x768) transparent\n"
            "  container \"map\" (0,0 1366x768)\n"
            "    filled_rect \"shade\" (0,0 1366x768) transparent z=-1 color=0xAA000000\n"
            "    label \"title_lbl\" (10.5,20 100x30) text=\"Say \\\"hi\\\"\" font=title_24_fnt\n"
            "    button \"ok_btn\" (400,500 200x60) text=\"OK\" state=disabled sprite=nill_spr\n"
            "    image \"gone\" (0,0 0x0) hidden sprite=gone_spr\n");
  // Passing true leaves hidden widgets out of the dump.
  EXPECT_EQ(DumpTree(Stage(), true).find("gone"), std::string::npos);
  // A host's note ends the lines it has something for.
  const std::string noted = DumpTree(*btn, false, [btn](const Widget& w) {
    return &w == btn ? std::string("tap=ok") : std::string();
  });
  // The dump starts at the button, so its line has no indent here, where the full tree gave it
  // four spaces. The note follows after one space.
  EXPECT_EQ(noted,
            "button \"ok_btn\" (400,500 200x60) text=\"OK\" state=disabled sprite=nill_spr "
            "tap=ok\n");
}

}  // namespace
}  // namespace qm::engine
