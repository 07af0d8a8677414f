// The screen loader: runs loading requests frame by frame, queues a request made while one runs,
// and routes keys and focus changes to the current screen.
#include "engine/screen_loader.h"

#include <fmt/format.h>

#include <map>

#include "core/error.h"
#include "core/run.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "engine/text_files.h"

namespace qm::engine {

namespace {

// Runs one loading request at a time over many frames, with room for a single waiting request
// beside it. LoaderFrame is the engine's per-frame entry: it promotes the waiting request if
// nothing runs, calls the handler of the current phase, and calls Finish once the phase is Done.
// Steps reach back into this state through ExecuteStandardStep and the Set functions, which need a
// running loading. Screen, view and step code is mostly called through Guard, so that a failure
// there does not stop the phases from moving on.
struct Loading {
  LoadRequest request;
  bool reload = false;
  enum class Phase { Start, FadeOut, Steps, Done } phase = Phase::Start;
  // Both screens are held weakly, so a screen deleted by other code during the loading is noticed
  // through Alive instead of being kept in memory.
  std::weak_ptr<Widget> old_screen;
  std::weak_ptr<Widget> new_screen;
  std::size_t index = 0;  // the step polled now
  int polls = 0;          // polls of that step so far
  double step_started_ms = 0;
  double next_warning_ms = kStepPollWarningMs;
  bool failed = false;
};

struct LoaderState {
  std::unique_ptr<Loading> active;
  std::unique_ptr<Loading> queued;
  // Actions belong to the loader, not to a request, so they stay set from one loading to the next.
  std::map<StandardStep, std::function<bool()>> actions;
  // Finish destroys the request that held the view, so this list keeps the view until its closing
  // has ended.
  std::vector<std::shared_ptr<LoadingDialog>> closing_views;
  bool installed = false;
};

LoaderState& State() {
  // The stage is made first so that it outlives the screens and views held here.
  if (!Run().Has<LoaderState>()) Stage();
  return Run().Get<LoaderState>();
}

const char* Verb(const Loading& l) {
  return l.reload ? "reload" : "fade";
}

std::string StepName(const Loading& l, std::size_t index) {
  if (index >= l.request.steps.size() || !l.request.steps[index]) return "step";
  return l.request.steps[index]->Name();
}

// The lock ends on return, so the pointer is good only while something else owns the screen. The
// cast relies on nothing but screens being stored in Loading's two weak pointers.
Screen* Alive(const std::weak_ptr<Widget>& weak) {
  auto w = weak.lock();
  if (!w || w->IsDeleted()) return nullptr;
  return static_cast<Screen*>(w.get());
}

// A queued request does not count here: only the active one can be changed or have its steps run.
Loading& Active() {
  auto& s = State();
  Assert(s.active != nullptr, "\n\nno screen loading in progress.");
  return *s.active;
}

void TellView(Loading& l, int stage) {
  auto& view = l.request.view;
  if (!view) return;
  // The numbers are set before the view is notified, so OnStageChanged reads the new stage.
  view->SetStage(stage, static_cast<int>(l.request.steps.size()));
  Guard([&] { view->OnStageChanged(); });
}

// Fades out, unloads and deletes a screen at once (a screen that is in the way of another).
void DropScreenNow(Screen& screen) {
  if (screen.phase() != ScreenPhase::FadingOut && screen.phase() != ScreenPhase::Unloaded)
    Guard([&] { screen.BeginFadeOut(); });
  // Advancing by the whole fade time plus one ends the fade in a single call: a time of 300 is
  // advanced by 301.
  Guard([&] { screen.AdvanceFadeOut(screen.fade_out_time() + 1); });
  Guard([&] { screen.RunUnload(); });
  if (CurrentScreen() == &screen) SetCurrentScreen(nullptr);
  screen.Delete();
}

void FinishOldScreen(Loading& l, Screen& old) {
  Guard([&] { old.RunUnload(); });
  // Unload code has just run and may have made another screen current, so the pointer is cleared
  // only if it is still this one. From here until the Create step there is normally no current
  // screen.
  if (CurrentScreen() == &old) SetCurrentScreen(nullptr);
  old.Delete();
  l.phase = Loading::Phase::Steps;
}

void Start(LoaderState& s, Loading& l) {
  // The standard steps are filled in only now, so StepCount answers 0 for a request submitted with
  // no steps until its first frame.
  if (l.request.steps.empty()) l.request.steps = StandardSteps();
  int count = static_cast<int>(l.request.steps.size());
  WriteLog(
      fmt::format("[loader] {} to '{}' started ({} steps)", Verb(l), l.request.screen_id, count));
  if (auto& view = l.request.view) {
    // A view reused from the previous loading may still be listed as closing. It is taken off so
    // that it is not listed twice when Finish adds it again.
    std::erase(s.closing_views, view);
    if (!view->parent()) Stage().Attach(view);
    Guard([&] { view->Build(); });
    // The count is set before Open, so the view already has its numbers when it opens.
    view->SetStage(0, count);
    Guard([&] { view->Open(); });
    TellView(l, 0);
  }
  if (Screen* old = CurrentScreen()) {
    l.old_screen = old->weak_from_this();
    // The phase changes before the screen's own fade-out code is called, so a failure in that code
    // still leaves the loading in FadeOut.
    l.phase = Loading::Phase::FadeOut;
    Guard([&] { old->BeginFadeOut(); });
  } else {
    l.phase = Loading::Phase::Steps;
  }
}

void AdvanceFadeOut(Loading& l) {
  Screen* old = Alive(l.old_screen);
  // With the old screen already gone there is nothing left to unload, and the steps begin on the
  // next frame.
  if (!old) {
    l.phase = Loading::Phase::Steps;
    return;
  }
  // Starts as true so that a fade that throws counts as finished. With false, the loading would
  // try the same failing fade every frame.
  bool done = true;
  Guard([&] { done = old->AdvanceFadeOut(FrameDeltaMs()); });
  if (done) FinishOldScreen(l, *old);
}

void PollStep(Loading& l) {
  auto& steps = l.request.steps;
  if (l.index >= steps.size()) {
    l.phase = Loading::Phase::Done;
    return;
  }
  // The clock starts at the step's first poll, so time spent in the fade or in earlier steps is
  // not counted against it.
  if (l.polls == 0) {
    l.step_started_ms = GameTimeMs();
    l.next_warning_ms = kStepPollWarningMs;
  }
  // Counted before the step executes, so a step that asks CurrentStepPolls during its first poll
  // reads 1.
  ++l.polls;
  // An empty step pointer leaves this true and is passed over as done.
  bool done = true;
  if (steps[l.index]) {
    LoadingStep& step = *steps[l.index];
    if (!Guard([&] { done = step.Execute(); })) {
      done = true;
      l.failed = true;
      LogError(fmt::format("[loader] step {} of {} '{}' of the {} to '{}' failed", l.index + 1,
                           steps.size(), step.Name(), Verb(l), l.request.screen_id));
    }
  }
  if (!done) {
    double polling_ms = GameTimeMs() - l.step_started_ms;
    // At most one warning is logged per poll. If game time jumps to 35 s, this poll warns and
    // moves the limit from 10 s to 20 s, and the next poll warns again.
    if (polling_ms >= l.next_warning_ms) {
      LogWarning(fmt::format("[loader] step {} of {} '{}' still polling after {} s ({} polls)",
                             l.index + 1, steps.size(), StepName(l, l.index),
                             static_cast<long long>(polling_ms / 1000), l.polls));
      l.next_warning_ms += kStepPollWarningMs;
    }
    return;
  }
  ++l.index;
  l.polls = 0;
  // After the increment the index equals the number of steps done: ending the third of nine tells
  // the view 3 of 9.
  TellView(l, static_cast<int>(l.index));
  if (l.index >= steps.size()) l.phase = Loading::Phase::Done;
}

void Finish(LoaderState& s) {
  // Taken out of the state first, so a request made from Close or from the callback becomes the
  // active one instead of being queued behind a loading that is ending.
  std::unique_ptr<Loading> done = std::move(s.active);
  Screen* screen = Alive(done->new_screen);
  if (screen &&
      (screen->phase() == ScreenPhase::Created || screen->phase() == ScreenPhase::FadingIn)) {
    // The steps ended before the screen had faded in: it is faded in at once, so it runs.
    LogWarning(fmt::format("[loader] screen '{}' was not faded in by its steps; faded in at once",
                           screen->GetId()));
    if (screen->phase() == ScreenPhase::Created) Guard([&] { screen->BeginFadeIn(); });
    Guard([&] { screen->AdvanceFadeIn(screen->fade_in_time() + 1); });
  }
  if (auto& view = done->request.view) {
    Guard([&] { view->Close(); });
    s.closing_views.push_back(view);
  }
  // A failed step makes the result false even when the screen exists and goes on running.
  bool success = !done->failed && screen != nullptr;
  // The data texts a screen's loading parsed are kept parsed for the next start.
  if (success) SaveDataCache();
  WriteLog(fmt::format("[loader] {} to '{}' {}", Verb(*done), done->request.screen_id,
                       success ? "completed" : "ended without a screen or with a failed step"),
           success ? LogStyle::Plain : LogStyle::Red);
  if (done->request.on_complete) {
    auto callback = done->request.on_complete;
    Guard([&] { callback(success); });
  }
}

// Loading views that have finished closing are deleted.
void TidyViews(LoaderState& s) {
  std::erase_if(s.closing_views, [](const std::shared_ptr<LoadingDialog>& view) {
    if (view->IsOpen() && !view->IsDeleted()) return false;
    view->Delete();
    return true;
  });
}

// Closing views are tidied first, even when no loading runs, since they outlast their own loading.
void LoaderFrame() {
  auto& s = State();
  TidyViews(s);
  if (!s.active) {
    if (!s.queued) return;
    // Finish comes last in a frame, so a queued request starts one frame after the previous
    // loading ends.
    s.active = std::move(s.queued);
  }
  Loading& l = *s.active;
  switch (l.phase) {
    case Loading::Phase::Start:
      Start(s, l);
      break;
    case Loading::Phase::FadeOut:
      AdvanceFadeOut(l);
      break;
    case Loading::Phase::Steps:
      PollStep(l);
      break;
    case Loading::Phase::Done:
      break;
  }
  // Checked after the switch, so the frame that ends the last step also finishes the loading.
  if (s.active && s.active->phase == Loading::Phase::Done) Finish(s);
}

// ---- input routing ----

void RouteKey(Key key) {
  if (IsLoading()) return;  // the loading view covers the screen
  Screen* current = CurrentScreen();
  if (!current) return;
  WidgetRef hold = current->shared_from_this();  // a listener may delete it
  if (current->phase() != ScreenPhase::FadingIn && current->phase() != ScreenPhase::Running) return;
  current->Dispatch(kEventKeyPressed, Value(KeyName(key)));
  if (key != Key::Back) return;
  // The key listener may have changed the screen or asked for a loading, so everything is checked
  // again. A listener that answers Back by calling LoadScreen therefore gets no back event as
  // well, and a screen still fading in gets only the key event.
  if (CurrentScreen() != current || IsLoading() || current->phase() != ScreenPhase::Running) return;
  current->Dispatch(kEventBackPressed, Value(KeyName(key)));
}

// Unlike keys, focus changes reach the current screen in any phase and during a loading.
void RouteFocus(bool gained) {
  Screen* current = CurrentScreen();
  if (!current) return;
  WidgetRef hold = current->shared_from_this();
  current->Dispatch(gained ? kEventFocusGained : kEventFocusLost);
}

void Submit(LoadRequest request, bool reload) {
  InstallScreenLoader();
  auto& s = State();
  auto loading = std::make_unique<Loading>();
  loading->request = std::move(request);
  loading->reload = reload;
  // The request is only stored here. Its work begins at the next LoaderFrame, so the caller's
  // screen is not touched inside this call.
  if (!s.active) {
    s.active = std::move(loading);
    return;
  }
  LogWarning(fmt::format("[loader] {} to '{}' requested while the {} to '{}' runs: queued after it",
                         Verb(*loading), loading->request.screen_id, Verb(*s.active),
                         s.active->request.screen_id));
  if (s.queued) {
    LogWarning(fmt::format("[loader] the queued {} to '{}' is dropped for it", Verb(*s.queued),
                           s.queued->request.screen_id));
    // A dropped reload still hears its end, on the next frame.
    if (auto callback = s.queued->request.on_complete) Post([callback] { callback(false); });
  }
  s.queued = std::move(loading);
}

}  // namespace

void LoadScreen(LoadRequest request) {
  Submit(std::move(request), false);
}

void ReloadScreen(LoadRequest request) {
  Submit(std::move(request), true);
}

ProcessState GetProcessState() {
  return IsLoading() ? ProcessState::Loading : ProcessState::Update;
}

bool IsLoading() {
  auto& s = State();
  // The queued request counts too, which covers the gap between the end of one loading and the
  // start of the next.
  return s.active != nullptr || s.queued != nullptr;
}

std::string LoadingScreenId() {
  auto& s = State();
  return s.active ? s.active->request.screen_id : std::string();
}

std::string QueuedScreenId() {
  auto& s = State();
  return s.queued ? s.queued->request.screen_id : std::string();
}

void SetPreload(std::function<void()> preload) {
  Active().request.preload = std::move(preload);
}

void SetCreate(std::function<ScreenRef()> create) {
  // Takes effect only if the Create step has not yet run; the same holds for the preload and
  // post-load functions and their steps.
  Active().request.create = std::move(create);
}

void SetPostLoad(std::function<void()> post_load) {
  Active().request.post_load = std::move(post_load);
}

int CurrentStepIndex() {
  auto& s = State();
  return s.active ? static_cast<int>(s.active->index) : 0;
}

int StepCount() {
  auto& s = State();
  return s.active ? static_cast<int>(s.active->request.steps.size()) : 0;
}

int CurrentStepPolls() {
  auto& s = State();
  return s.active ? s.active->polls : 0;
}

void SetStandardStepAction(StandardStep step, std::function<bool()> action) {
  bool passive = step == StandardStep::PreCache || step == StandardStep::Particles ||
                 step == StandardStep::PreRender || step == StandardStep::Textures ||
                 step == StandardStep::FriendsSync;
  Assert(passive, fmt::format("\n\nthe {} step has no action to set.", StandardStepName(step)));
  auto& actions = State().actions;
  // An empty function removes the entry, and a step without an entry is done at its first poll.
  if (action)
    actions[step] = std::move(action);
  else
    actions.erase(step);
}

void InstallScreenLoader() {
  auto& s = State();
  if (s.installed) return;
  s.installed = true;
  SetLoaderStep(LoaderFrame);
  SetKeyHandler(RouteKey);
  SetFocusHandler(RouteFocus);
}

// Exceptions from the request's functions are not caught here; they reach the Guard in PollStep,
// which marks the loading failed.
bool ExecuteStandardStep(StandardStep step, int poll) {
  Loading& l = Active();
  switch (step) {
    case StandardStep::Preload:
      if (l.request.preload) l.request.preload();
      return true;
    case StandardStep::PostLoad:
      if (l.request.post_load) l.request.post_load();
      return true;
    case StandardStep::Create: {
      if (!l.request.create) {
        // The failure is recorded but the step still answers true, so the remaining steps run and
        // FadeIn finds no new screen.
        l.failed = true;
        ReportError(fmt::format("[loader] no create function for '{}'", l.request.screen_id));
        return true;
      }
      ScreenRef screen = l.request.create();
      if (!screen) {
        l.failed = true;
        ReportError(fmt::format("[loader] the create function of '{}' made no screen",
                                l.request.screen_id));
        return true;
      }
      screen->Build();
      // The old screen is normally gone by now. This handles a screen that became current after
      // the fade-out, so that two never remain.
      if (Screen* previous = CurrentScreen(); previous && previous != screen.get()) {
        LogWarning(fmt::format("[loader] screen '{}' was still current; unloaded at once",
                               previous->GetId()));
        DropScreenNow(*previous);
      }
      if (!screen->parent()) Stage().Attach(screen);
      l.new_screen = screen;
      // Set before the event is sent, so listeners that ask for the current screen get the new
      // one.
      SetCurrentScreen(screen.get());
      DispatchGlobal(kEventScreenChanged, Value(screen->GetId()));
      return true;
    }
    case StandardStep::FadeIn: {
      Screen* screen = Alive(l.new_screen);
      if (!screen) {
        LogWarning(fmt::format("[loader] no new screen to fade in for '{}'", l.request.screen_id));
        return true;
      }
      // A screen still in Created on a later poll has its fade begun then. The first advance is by
      // 0, so the frame that spent time on starting does not shorten the fade.
      if (poll == 0 || screen->phase() == ScreenPhase::Created) {
        screen->BeginFadeIn();
        return screen->AdvanceFadeIn(0);
      }
      return screen->AdvanceFadeIn(FrameDeltaMs());
    }
    case StandardStep::PreCache:
    case StandardStep::Particles:
    case StandardStep::PreRender:
    case StandardStep::Textures:
    case StandardStep::FriendsSync: {
      auto& actions = State().actions;
      auto it = actions.find(step);
      if (it == actions.end()) return true;
      auto action = it->second;  // the action may replace itself
      return action();
    }
  }
  return true;
}

}  // namespace qm::engine
