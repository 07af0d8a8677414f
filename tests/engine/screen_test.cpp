// The engine's screen: its fades, the paused state, the current-screen query and the routing of
// keys and focus changes to the current screen.
#include "engine/screen.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/stage.h"
#include "engine/timer.h"
#include "screen_test_support.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

using testing::FinishLoading;
using testing::Journal;
using testing::JournalRequest;

class ScreenTest : public qm::testing::RunTest {
 protected:
  Journal journal_;
};

struct FadeCase {
  double duration_ms;
  std::vector<double> frames;  // the deltas advanced after the start
  int completes_after;         // how many of them until the fade has completed (0: at the start)
};

TEST_F(ScreenTest, FadeInCompletesWhenItsTimeHasPassed) {
  const FadeCase cases[] = {
      {0, {}, 0},
      {100, {50, 49, 1}, 3},
      {100, {200}, 1},
      {250, {100, 100, 100}, 3},
  };
  for (const auto& c : cases) {
    auto screen = MakeScreen<testing::JournalScreen>("s", &journal_, c.duration_ms);
    screen->BeginFadeIn();
    int completed_at = screen->AdvanceFadeIn(0) ? 0 : -1;
    for (std::size_t i = 0; completed_at < 0 && i < c.frames.size(); ++i)
      if (screen->AdvanceFadeIn(c.frames[i])) completed_at = static_cast<int>(i) + 1;
    EXPECT_EQ(completed_at, c.completes_after) << "duration " << c.duration_ms;
    EXPECT_EQ(screen->phase(), ScreenPhase::Running);
    EXPECT_EQ(screen->alpha(), 1);
  }
}

TEST_F(ScreenTest, FadeAlphaFollowsTheFade) {
  auto screen = MakeScreen<testing::JournalScreen>("s", &journal_, 200);
  screen->BeginFadeIn();
  EXPECT_EQ(screen->alpha(), 0);
  screen->AdvanceFadeIn(50);
  EXPECT_DOUBLE_EQ(screen->alpha(), 0.25);
  screen->AdvanceFadeIn(150);
  screen->BeginFadeOut();
  screen->AdvanceFadeOut(150);
  EXPECT_DOUBLE_EQ(screen->alpha(), 0.25);
  EXPECT_TRUE(screen->AdvanceFadeOut(50));
  EXPECT_TRUE(screen->AdvanceFadeOut(50));  // reports done again without a second notice
  EXPECT_EQ(journal_, (Journal{"s.Create", "s.OnFadeIn", "s.OnFadeInCompleted", "s.OnFadeOut",
                               "s.OnFadeOutCompleted"}));
}

TEST_F(ScreenTest, PausedScreenHoldsItsTimersAndTransforms) {
  auto screen = MakeScreen<Screen>("s");
  Stage().Attach(screen);
  auto child = Make<Widget>("child");
  screen->Attach(child);
  int expired = 0;
  Timer& timer = child->AddTimer("t");
  timer.SetHandler([&](Timer&) { ++expired; });
  timer.Run(300);
  child->RunAlphaTransform(1, 0, 400);

  Frame(100);
  screen->Pause(true);
  EXPECT_TRUE(screen->IsPaused());
  for (int i = 0; i < 10; ++i) Frame(100);
  EXPECT_EQ(expired, 0);
  EXPECT_DOUBLE_EQ(child->visual().alpha, 0.75);
  EXPECT_DOUBLE_EQ(timer.Remaining(), 200);

  screen->Pause(false);
  Frame(100);
  EXPECT_EQ(expired, 0);
  Frame(100);
  EXPECT_EQ(expired, 1);
  EXPECT_DOUBLE_EQ(child->visual().alpha, 0.25);
}

TEST_F(ScreenTest, CurrentScreenFollowsTheLoadings) {
  EXPECT_EQ(CurrentScreen(), nullptr);
  LoadScreen(JournalRequest("A", &journal_, 100));
  EXPECT_EQ(CurrentScreen(), nullptr);  // nothing happens before the next frame
  FinishLoading();
  ASSERT_NE(CurrentScreen(), nullptr);
  EXPECT_EQ(CurrentScreen()->GetId(), "A");
  EXPECT_EQ(CurrentScreen()->parent(), &Stage());

  LoadScreen(JournalRequest("B", &journal_, 100));
  bool saw_gap = false;  // between the unload of A and the creation of B
  while (IsLoading()) {
    Frame(16);
    Screen* current = CurrentScreen();
    if (!current) saw_gap = true;
    if (current) {
      EXPECT_TRUE(current->GetId() == "A" || current->GetId() == "B");
    }
  }
  EXPECT_TRUE(saw_gap);
  EXPECT_EQ(CurrentScreen()->GetId(), "B");
}

class InputRoutingTest : public ScreenTest {
 protected:
  // Loads a screen and listens to its key, back and focus events.
  void LoadListened(const std::string& id) {
    LoadScreen(JournalRequest(id, &journal_, 100));
    Frame(16);  // the loading starts
  }
  void Listen(Screen* screen) {
    screen->AddListener(kEventKeyPressed,
                        [this](const Event& e) { events_.push_back("key " + e.value.AsString()); });
    screen->AddListener(kEventBackPressed, [this](const Event&) { events_.push_back("back"); });
    screen->AddListener(kEventFocusLost, [this](const Event&) { events_.push_back("lost"); });
    screen->AddListener(kEventFocusGained, [this](const Event&) { events_.push_back("gained"); });
  }
  std::vector<std::string> events_;
};

TEST_F(InputRoutingTest, BackReachesTheScreenOnlyOnceItsFadeInHasCompleted) {
  LoadListened("A");
  // Run until the screen exists and is fading in.
  while (!CurrentScreen() || CurrentScreen()->phase() != ScreenPhase::FadingIn) Frame(16);
  Listen(CurrentScreen());
  PressKey(Key::Back);
  LoseFocus();
  Frame(16);
  EXPECT_EQ(events_, (std::vector<std::string>{"lost"}));  // keys wait for the loading's end

  FinishLoading();
  PressKey(Key::Back);
  PressKey(Key::F5);
  GainFocus();
  Frame(16);
  EXPECT_EQ(events_, (std::vector<std::string>{"lost", "key back", "back", "key f5", "gained"}));
}

TEST_F(InputRoutingTest, KeysGoNowhereWithoutAScreenAndNotToAFadingOutOne) {
  InstallScreenLoader();
  PressKey(Key::Back);
  LoseFocus();
  Frame(16);  // nothing to receive them, nothing fails

  LoadListened("A");
  FinishLoading();
  Screen* a = CurrentScreen();
  Listen(a);
  LoadScreen(JournalRequest("B", &journal_, 100));
  Frame(16);  // A starts fading out
  ASSERT_EQ(a->phase(), ScreenPhase::FadingOut);
  PressKey(Key::Back);
  Frame(16);
  EXPECT_TRUE(events_.empty());
}

TEST_F(InputRoutingTest, AKeyListenerThatLeavesTheScreenStopsTheBackKey) {
  LoadListened("A");
  FinishLoading();
  Screen* a = CurrentScreen();
  Listen(a);
  a->AddListener(kEventKeyPressed,
                 [this](const Event&) { LoadScreen(JournalRequest("B", &journal_)); });
  PressKey(Key::Back);
  Frame(16);
  EXPECT_EQ(events_, (std::vector<std::string>{"key back"}));
}

}  // namespace
}  // namespace qm::engine
