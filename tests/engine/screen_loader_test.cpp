// The screen loader: the order of the standard steps, one poll a frame, the functions a running
// step replaces, the loading view's notices, reloads and their callbacks, a change of screen asked
// for while a loading runs, the old screen's fade-out, and the steps that fail or keep polling.
#include "engine/screen_loader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/error.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "engine/stage.h"
#include "screen_test_support.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

using testing::CountingStep;
using testing::FinishLoading;
using testing::FunctionStep;
using testing::Journal;
using testing::JournalLoadingView;
using testing::JournalRequest;

// Drives the screen loader frame by frame and checks what happened, in which order and on which
// frame. A test builds a LoadRequest, hands it to LoadScreen or ReloadScreen, and then advances
// time with Frame, Pump or FinishLoading, as the loading itself starts on the next frame. Screens,
// steps, loading views and callbacks write to one shared journal, so a single comparison checks
// their order against each other. Errors that the loader reports are gathered separately in
// errors_.
class LoaderTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    SetErrorSink([this](const std::string& message) { errors_.push_back(message); });
  }
  // Journals the passive standard steps when they are polled.
  void JournalPassiveSteps() {
    // The four other standard steps are left out: preload and post-load journal through the
    // request's own functions, create and fade-in through the screen.
    for (StandardStep step :
         {StandardStep::PreCache, StandardStep::Particles, StandardStep::PreRender,
          StandardStep::Textures, StandardStep::FriendsSync})
      SetStandardStepAction(step, [this, step] {
        journal_.push_back(StandardStepName(step));
        // True ends the step at its first poll, so it takes a single frame; false would have it
        // polled again on the next one.
        return true;
      });
  }
  // Requests, screens, steps and views hold a pointer to this journal, so it has to outlive them;
  // as a fixture member it lasts for the whole test.
  Journal journal_;
  std::vector<std::string> errors_;
};

TEST_F(LoaderTest, StandardStepsRunInTheirOrderOnePollAFrame) {
  JournalPassiveSteps();
  LoadRequest request = JournalRequest("A", &journal_);
  request.preload = [this] { journal_.push_back("preload"); };
  request.post_load = [this] { journal_.push_back("post-load"); };
  std::vector<std::int64_t> poll_frames;
  // Shows at which point the new screen becomes current: after its Create and before its OnFadeIn.
  AddGlobalListener(kEventScreenChanged, [this](const Event& e) {
    journal_.push_back("current " + e.value.AsString());
  });
  LoadScreen(std::move(request));
  EXPECT_EQ(GetProcessState(), ProcessState::Loading);

  std::int64_t start = FrameCount();
  FinishLoading();
  EXPECT_EQ(GetProcessState(), ProcessState::Update);
  // Nine steps leave eleven entries, because create also brings the screen-changed event and
  // fade-in journals both its start and its end. With no fade time given, both fall in the same
  // frame.
  EXPECT_EQ(journal_, (Journal{"pre-cache", "preload", "particles", "A.Create", "current A",
                               "A.OnFadeIn", "A.OnFadeInCompleted", "pre-render", "textures",
                               "post-load", "friends-sync"}));
  // One frame starts the loading, then each of the nine steps takes one frame of its own.
  EXPECT_EQ(FrameCount() - start, 1 + 9);
}

TEST_F(LoaderTest, AGameStepOfThreePollsTakesThreeFrames) {
  // A request with steps of its own doesn't get the standard ones added, so no A.Create shows up
  // in the journal below.
  LoadRequest request = JournalRequest("A", &journal_);
  request.steps.push_back(std::make_unique<CountingStep>("sync", 3, &journal_));
  request.steps.push_back(std::make_unique<CountingStep>("next", 1, &journal_));
  LoadScreen(std::move(request));
  Frame(16);  // start
  // Taken after the starting frame, so the first poll falls on f + 1. The next step's first poll
  // is on f + 4, not in the same frame as the third poll of sync.
  std::int64_t f = FrameCount();
  FinishLoading();
  auto frame = [f](int k) { return " frame " + std::to_string(f + k); };
  EXPECT_EQ(journal_, (Journal{"sync poll 1" + frame(1), "sync poll 2" + frame(2),
                               "sync poll 3" + frame(3), "next poll 1" + frame(4)}));
}

TEST_F(LoaderTest, AFadeInStepWaitsForTheFadeToComplete) {
  LoadRequest request = JournalRequest("A", &journal_, 100);
  request.steps = MakeSteps({StandardStep::Create, StandardStep::FadeIn, StandardStep::PostLoad});
  request.post_load = [this] { journal_.push_back("post-load"); };
  LoadScreen(std::move(request));
  Frame(16);  // start
  Frame(16);  // create
  Frame(16);  // fade-in starts
  EXPECT_EQ(CurrentScreen()->phase(), ScreenPhase::FadingIn);
  // The frame that starts the fade adds no time to it: six more frames make 96 ms, just short of
  // the 100 ms fade, and the seventh makes 112 ms and completes it.
  for (int i = 0; i < 6; ++i) Frame(16);  // 96 ms of fade
  EXPECT_EQ(CurrentScreen()->phase(), ScreenPhase::FadingIn);
  Frame(16);
  EXPECT_EQ(CurrentScreen()->phase(), ScreenPhase::Running);
  Frame(16);
  EXPECT_EQ(journal_.back(), "post-load");
  EXPECT_FALSE(IsLoading());
}

TEST_F(LoaderTest, ARunningStepReplacesThePreloadAndCreateFunctions) {
  LoadRequest request;  // like the initial loading: neither preload nor create yet
  request.screen_id = "";
  // The game step stands before the standard steps so that both functions are in place by the time
  // the preload and create steps come to use them.
  request.steps.push_back(std::make_unique<FunctionStep>([this] {
    SetPreload([this] { journal_.push_back("installed preload"); });
    SetCreate([this] { return MakeScreen<testing::JournalScreen>("Map", &journal_); });
  }));
  // The standard steps have to be appended by hand, since a list that isn't empty is taken as it
  // is. They are held by unique pointers and so must be moved.
  for (auto& step : StandardSteps()) request.steps.push_back(std::move(step));
  LoadScreen(std::move(request));
  FinishLoading();
  EXPECT_EQ(journal_,
            (Journal{"installed preload", "Map.Create", "Map.OnFadeIn", "Map.OnFadeInCompleted"}));
  ASSERT_NE(CurrentScreen(), nullptr);
  EXPECT_EQ(CurrentScreen()->GetId(), "Map");
}

TEST_F(LoaderTest, ReplacingFunctionsWithoutALoadingIsAnAssertion) {
  EXPECT_THROW(SetPreload([] {}), GameAssertion);
  EXPECT_THROW(SetCreate([] { return ScreenRef(); }), GameAssertion);
  // Unlike the passive steps, whose actions JournalPassiveSteps sets with no loading under way,
  // the create step's action can be replaced only during a loading.
  EXPECT_THROW(SetStandardStepAction(StandardStep::Create, [] { return true; }), GameAssertion);
}

TEST_F(LoaderTest, TheLoadingViewHearsOfEveryStepAndClosesAtTheEnd) {
  auto view = std::make_shared<JournalLoadingView>(&journal_);
  view->SetOpenTransform(Dialog::AlphaFrames(0, 1, 200));
  view->SetCloseTransform(Dialog::AlphaFrames(1, 0, 200));
  LoadRequest request = JournalRequest("A", &journal_);
  request.steps = MakeSteps({StandardStep::PreCache, StandardStep::Create, StandardStep::FadeIn});
  request.view = view;
  LoadScreen(std::move(request));
  Frame(16);
  EXPECT_EQ(view->parent(), &Stage());
  EXPECT_EQ(view->GetOrder(), LoadingDialog::kLoadingViewOrder);
  EXPECT_TRUE(view->IsModal());
  FinishLoading();
  // The view hears the number of finished steps, starting with 0 once it opens: stage 1/3 follows
  // pre-cache, 2/3 follows A.Create and 3/3 follows the completed fade-in.
  EXPECT_EQ(journal_, (Journal{"view.OnOpening", "stage 0/3", "stage 1/3", "A.Create", "stage 2/3",
                               "A.OnFadeIn", "A.OnFadeInCompleted", "stage 3/3"}));
  // The loading is over before its view is gone. The 200 ms closing still has to play, and the 20
  // frames below give it 320 ms.
  EXPECT_EQ(view->GetViewState(), ViewState::Closing);
  for (int i = 0; i < 20; ++i) Frame(16);
  EXPECT_EQ(journal_.back(), "view.OnClosed");
  EXPECT_TRUE(view->IsDeleted());
}

TEST_F(LoaderTest, TheOldScreenFadesOutAndUnloadsBeforeTheNewOneIsMade) {
  LoadScreen(JournalRequest("A", &journal_, 50));
  FinishLoading();
  Screen* a = CurrentScreen();
  // The plain pointer a may be used only while A fades out. Once B has been loaded A is deleted,
  // and the weak pointer is the way left to ask about it.
  std::weak_ptr<Widget> weak_a = a->weak_from_this();
  journal_.clear();
  LoadScreen(JournalRequest("B", &journal_, 50));
  Frame(16);
  EXPECT_EQ(journal_, (Journal{"A.OnFadeOut"}));
  EXPECT_EQ(a->phase(), ScreenPhase::FadingOut);
  FinishLoading();
  EXPECT_EQ(journal_, (Journal{"A.OnFadeOut", "A.OnFadeOutCompleted", "A.Unload", "B.Create",
                               "B.OnFadeIn", "B.OnFadeInCompleted"}));
  EXPECT_TRUE(weak_a.expired());  // deleted with everything on it
  // The one child left is B's screen; A no longer hangs on the stage.
  EXPECT_EQ(Stage().children().size(), 1u);
}

// One way for a reload to end. success is what the callback must hear: it is false when no screen
// was made, and also when a step threw even though the later steps still built the screen.
struct ReloadCase {
  const char* name;
  bool create_makes_screen;
  bool step_throws;
  bool success;
};
// Found by GoogleTest when it prints a parameter; without it a failure would show the struct as
// raw bytes.
void PrintTo(const ReloadCase& c, std::ostream* os) {
  *os << c.name;
}

// The leading :: is needed because plain testing, used inside qm, finds the project's own
// namespace before GoogleTest's.
class ReloadTest : public LoaderTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, TheCallbackHearsHowTheReloadEnded) {
  const ReloadCase& c = GetParam();
  LoadScreen(JournalRequest("Map", &journal_));
  FinishLoading();
  Screen* before = CurrentScreen();

  LoadRequest request = JournalRequest("Map", &journal_);
  // An empty reference stands for a create function that made no screen; the loader reports that
  // as an error.
  if (!c.create_makes_screen) request.create = [] { return ScreenRef(); };
  if (c.step_throws)
    request.steps.push_back(
        std::make_unique<FunctionStep>([] { throw GameError("sync went wrong"); }));
  // The throwing step comes first, so the rebuilt screen shows that the remaining steps ran after
  // the failure.
  for (auto& step : StandardSteps()) request.steps.push_back(std::move(step));
  std::vector<bool> calls;
  request.on_complete = [&](bool success) { calls.push_back(success); };
  ReloadScreen(std::move(request));
  FinishLoading();
  // Comparing the whole vector also checks that the callback was called exactly once.
  EXPECT_EQ(calls, std::vector<bool>{c.success}) << c.name;
  if (c.create_makes_screen) {
    ASSERT_NE(CurrentScreen(), nullptr);
    EXPECT_NE(CurrentScreen(), before);
    EXPECT_EQ(CurrentScreen()->GetId(), "Map");
  } else {
    // The old screen isn't kept as a fallback: it was unloaded before create ran, so no screen is
    // current.
    EXPECT_EQ(CurrentScreen(), nullptr);
    EXPECT_FALSE(errors_.empty());
  }
  // Each fault is reported once: 0 errors for rebuilt, 1 for no_screen and 1 for failed_step.
  EXPECT_EQ(errors_.size(), (c.create_makes_screen ? 0u : 1u) + (c.step_throws ? 1u : 0u));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReloadTest,
                         ::testing::Values(ReloadCase{"rebuilt", true, false, true},
                                           ReloadCase{"no_screen", false, false, false},
                                           ReloadCase{"failed_step", true, true, false}),
                         [](const ::testing::TestParamInfo<ReloadCase>& info) {
                           // Becomes part of the test's name, so each case needs a unique name
                           // made of letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(LoaderTest, AFadeAskedForDuringALoadingRunsAfterIt) {
  LoadScreen(JournalRequest("A", &journal_));
  // The first frame starts the loading and the second runs its first step, so the request for B
  // arrives while A is still on its way.
  Frame(16);
  Frame(16);
  LoadScreen(JournalRequest("B", &journal_));
  EXPECT_EQ(LoadingScreenId(), "A");
  EXPECT_EQ(QueuedScreenId(), "B");
  EXPECT_TRUE(LogContains("[loader] fade to 'B' requested while the fade to 'A' runs"));
  FinishLoading();
  EXPECT_EQ(CurrentScreen()->GetId(), "B");
  // A isn't cut short: it is created and fully faded in before it fades out to make room for B.
  EXPECT_EQ(journal_, (Journal{"A.Create", "A.OnFadeIn", "A.OnFadeInCompleted", "A.OnFadeOut",
                               "A.OnFadeOutCompleted", "A.Unload", "B.Create", "B.OnFadeIn",
                               "B.OnFadeInCompleted"}));
}

TEST_F(LoaderTest, TheLatestRequestReplacesTheQueuedOne) {
  LoadScreen(JournalRequest("A", &journal_));
  Frame(16);
  LoadRequest reload = JournalRequest("B", &journal_);
  std::vector<bool> calls;
  reload.on_complete = [&](bool success) { calls.push_back(success); };
  // There is room for one waiting request. The reload to B waits behind A until the request for C
  // takes its place, and its callback then hears false, so a caller waiting on a reload still gets
  // an answer.
  ReloadScreen(std::move(reload));
  LoadScreen(JournalRequest("C", &journal_));
  EXPECT_TRUE(calls.empty());  // the dropped reload hears of it on a later frame
  EXPECT_TRUE(LogContains("[loader] the queued reload to 'B' is dropped for it"));
  EXPECT_EQ(QueuedScreenId(), "C");
  FinishLoading();
  EXPECT_EQ(calls, std::vector<bool>{false});
  EXPECT_EQ(CurrentScreen()->GetId(), "C");
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "B.Create"), 0);
}

TEST_F(LoaderTest, AFadeFromInsideAStepIsQueuedToo) {
  LoadRequest request = JournalRequest("A", &journal_);
  // The request is made while the loader is inside this very step, so it must be queued and not
  // start a second loading within the first.
  request.steps.push_back(
      std::make_unique<FunctionStep>([this] { LoadScreen(JournalRequest("B", &journal_)); }));
  for (auto& step : StandardSteps()) request.steps.push_back(std::move(step));
  LoadScreen(std::move(request));
  FinishLoading();
  EXPECT_EQ(CurrentScreen()->GetId(), "B");
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "A.Unload"), 1);
}

TEST_F(LoaderTest, AStepStillPollingIsLoggedAndStillPolled) {
  bool answer = false;
  int polls = 0;
  SetStandardStepAction(StandardStep::FriendsSync, [&] {
    ++polls;
    return answer;
  });
  LoadScreen(JournalRequest("A", &journal_));
  // In frames of 100 ms, the start and the eight earlier steps use up about 1 s, so friends-sync
  // has been polled for about 8 s here, too short for the 10 s warning.
  Pump(9000, 100);
  EXPECT_FALSE(LogContains("still polling"));
  Pump(16000, 100);  // 25 s in all
  int warnings = 0;
  for (const auto& line : LogRecord())
    if (line.text.find("'friends-sync' still polling after") != std::string::npos) ++warnings;
  // After 25 s the step has been polled for about 24 s. Two warnings fit one for every 10 s; a
  // third would need 30 s.
  EXPECT_EQ(warnings, 2);
  EXPECT_TRUE(LogContains("step 9 of 9 'friends-sync' still polling after 10 s"));
  EXPECT_TRUE(IsLoading());
  // The index counts from 0, while the log line counts the same step from 1, as 9 of 9.
  EXPECT_EQ(CurrentStepIndex(), 8);
  EXPECT_EQ(CurrentStepPolls(), polls);
  answer = true;
  Frame(16);
  EXPECT_FALSE(IsLoading());
}

TEST_F(LoaderTest, AFailedStepIsReportedAndTheLoadingGoesOn) {
  LoadRequest request = JournalRequest("A", &journal_);
  request.steps.push_back(std::make_unique<FunctionStep>([] { throw GameAssertion("broken"); }));
  for (auto& step : StandardSteps()) request.steps.push_back(std::move(step));
  LoadScreen(std::move(request));
  FinishLoading();
  EXPECT_EQ(errors_, std::vector<std::string>{"broken"});
  // The game step and the nine standard ones make 10.
  EXPECT_TRUE(LogContains("[loader] step 1 of 10 'game step' of the fade to 'A' failed"));
  ASSERT_NE(CurrentScreen(), nullptr);
  EXPECT_EQ(CurrentScreen()->phase(), ScreenPhase::Running);
}

TEST_F(LoaderTest, AScreenTheStepsNeverFadedInIsFadedInAtTheEnd) {
  LoadRequest request = JournalRequest("A", &journal_, 300);
  // With create alone in the list, no step fades the screen in. The loader does it after the last
  // step, and FinishLoading runs through that 300 ms fade too.
  request.steps = MakeSteps({StandardStep::Create});
  LoadScreen(std::move(request));
  FinishLoading();
  EXPECT_EQ(CurrentScreen()->phase(), ScreenPhase::Running);
  EXPECT_TRUE(LogContains("was not faded in by its steps"));
}

TEST_F(LoaderTest, AnEmptyListOfStepsMeansTheStandardOnes) {
  JournalPassiveSteps();
  LoadScreen(JournalRequest("A", &journal_));
  Frame(16);
  // Read after the starting frame, when the request's empty list has been filled with the nine
  // standard steps.
  EXPECT_EQ(StepCount(), 9);
  FinishLoading();
  EXPECT_EQ(CurrentScreen()->GetId(), "A");
}

}  // namespace
}  // namespace qm::engine
