// The engine's screen: fades, pause, dialogs, and the current-screen record.
#include "engine/screen.h"

#include <fmt/format.h>

#include "core/run.h"
#include "engine/dialog.h"
#include "engine/events.h"
#include "engine/stage.h"

namespace qm::engine {

namespace {
// Runs a screen's fades as a small state machine and records which screen is current. Each Begin
// call resets the elapsed time and enters a fading phase; the matching Advance call adds time,
// sets the alpha and, at the end, runs the hook and then dispatches the event. The record is a
// weak reference, so it doesn't keep a screen alive.
struct CurrentScreenState {
  std::weak_ptr<Widget> screen;
};
}  // namespace

const char* ScreenPhaseName(ScreenPhase phase) {
  switch (phase) {
    case ScreenPhase::Created:
      return "created";
    case ScreenPhase::FadingIn:
      return "fading-in";
    case ScreenPhase::Running:
      return "running";
    case ScreenPhase::FadingOut:
      return "fading-out";
    case ScreenPhase::Unloaded:
      return "unloaded";
  }
  return "created";
}

Screen::Screen(std::string id) : Widget(std::move(id)) {
  Point size = StageSize();
  SetRect(0, 0, size.x, size.y);
}

Screen::~Screen() = default;

std::string Screen::Describe() const {
  std::string text = fmt::format("type={} phase={}", type_, ScreenPhaseName(phase_));
  if (IsPaused()) text += " paused";
  return text;
}

void Screen::Build() {
  if (built_) return;
  // Set before Create, so a Build call made from inside it returns at once.
  built_ = true;
  Create();
}

bool Screen::HandleScriptError(const std::string& file, int line,
                               const std::string& message) const {
  if (!script_error_) return false;
  auto handler = script_error_;  // the handler may replace itself
  handler(file, line, message);
  return true;
}

Dialog* Screen::AttachDialog(std::shared_ptr<Dialog> dialog) {
  if (!dialog) return nullptr;
  Dialog* attached = Attach(std::move(dialog));
  OnDialogAttached(*attached);
  return attached;
}

std::vector<Dialog*> Screen::OpenDialogs() const {
  return OpenDialogsIn(*this);
}

Dialog* Screen::TopDialog() const {
  auto open = OpenDialogs();
  return open.empty() ? nullptr : open.front();
}

// ---- fades ----

void Screen::BeginFadeIn() {
  phase_ = ScreenPhase::FadingIn;
  fade_elapsed_ = 0;
  // With no duration the screen starts opaque, but completion still waits for the next
  // AdvanceFadeIn call.
  SetAlpha(fade_in_ms_ > 0 ? 0 : 1);
  OnFadeIn();
}

bool Screen::AdvanceFadeIn(double ms) {
  if (phase_ == ScreenPhase::Running) return true;
  if (phase_ != ScreenPhase::FadingIn) return false;
  fade_elapsed_ += ms;
  if (fade_elapsed_ < fade_in_ms_) {
    SetAlpha(fade_elapsed_ / fade_in_ms_);
    return false;
  }
  SetAlpha(1);
  // The phase changes before the hook and the event, so code they run already sees the fade-in as
  // completed.
  phase_ = ScreenPhase::Running;
  OnFadeInCompleted();
  Dispatch(kEventFadeInCompleted, Value(id()));
  return true;
}

void Screen::BeginFadeOut() {
  phase_ = ScreenPhase::FadingOut;
  fade_elapsed_ = 0;
  fade_out_done_ = false;
  OnFadeOut();
}

bool Screen::AdvanceFadeOut(double ms) {
  // The phase stays FadingOut once the fade ends, so the flag is what keeps the hook and event
  // from running again.
  if (phase_ == ScreenPhase::Unloaded || fade_out_done_) return true;
  if (phase_ != ScreenPhase::FadingOut) return false;
  fade_elapsed_ += ms;
  if (fade_elapsed_ < fade_out_ms_) {
    // With a fade of 250 ms, 100 ms elapsed gives an alpha of 0.6.
    SetAlpha(1 - fade_elapsed_ / fade_out_ms_);
    return false;
  }
  SetAlpha(0);
  fade_out_done_ = true;
  OnFadeOutCompleted();
  Dispatch(kEventFadeOutCompleted, Value(id()));
  return true;
}

void Screen::RunUnload() {
  if (phase_ == ScreenPhase::Unloaded) return;
  // Marked first, so a nested RunUnload call can't run Unload twice.
  phase_ = ScreenPhase::Unloaded;
  Unload();
}

// ---- the current screen ----

Screen* CurrentScreen() {
  auto& s = Run().Get<CurrentScreenState>();
  auto screen = s.screen.lock();
  // A deleted screen can still be held by another shared pointer, so a successful lock alone isn't
  // enough.
  if (!screen || screen->IsDeleted()) return nullptr;
  // The downcast holds because SetCurrentScreen stores only Screen objects.
  return static_cast<Screen*>(screen.get());
}

Screen* ScreenOf(const Widget* widget) {
  for (const Widget* w = widget; w; w = w->parent())
    if (auto* screen = dynamic_cast<const Screen*>(w)) return const_cast<Screen*>(screen);
  return nullptr;
}

void SetCurrentScreen(Screen* screen) {
  auto& s = Run().Get<CurrentScreenState>();
  if (!screen) {
    s.screen.reset();
    return;
  }
  s.screen = screen->weak_from_this();
}

}  // namespace qm::engine
