// The engine's screen: a widget container covering the stage, with an id and a type, a fade-in
// and a fade-out that the screen loader drives (with their durations), a paused state that holds
// the timers and transforms of everything on it, its dialogs, and the hooks the engine calls.
//
// Life of a screen: created (by the loader's create step) -> fading in (OnFadeIn) -> running
// (OnFadeInCompleted) -> fading out (OnFadeOut) -> unloaded (Unload), after which it is deleted
// with everything attached to it.
//
// Input reaches the current screen as events on it, which the game listens to:
//   kEventKeyPressed  (value: the key's name) for every key, from its fade-in on;
//   kEventBackPressed for the back key, only once its fade-in has completed;
//   kEventFocusLost / kEventFocusGained whenever there is a current screen.
// No key is delivered while a loading runs (the loading view covers the screen then).
//
// Construction has two steps: the constructor sets fields, then `MakeScreen` calls `Create`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/widget.h"

namespace qm::engine {

class Dialog;

inline constexpr const char* kEventKeyPressed = "key_pressed";
inline constexpr const char* kEventBackPressed = "back_pressed";
inline constexpr const char* kEventFocusLost = "focus_lost";
inline constexpr const char* kEventFocusGained = "focus_gained";
// On the global bus when a new screen becomes current (value: its id).
inline constexpr const char* kEventScreenChanged = "screen_changed";

enum class ScreenPhase { Created, FadingIn, Running, FadingOut, Unloaded };
const char* ScreenPhaseName(ScreenPhase phase);

class Screen : public Widget {
 public:
  ~Screen() override;
  const char* Kind() const override { return "screen"; }
  std::string Describe() const override;

  // Second construction step: runs `Create` once (the factory and the loader call it).
  void Build();
  bool IsBuilt() const { return built_; }

  const std::string& GetId() const { return id(); }
  // The screen's kind ("none" until set).
  const std::string& GetType() const { return type_; }
  void SetType(std::string type) { type_ = std::move(type); }

  ScreenPhase phase() const { return phase_; }
  bool IsFadeInCompleted() const { return phase_ == ScreenPhase::Running; }

  // Fade durations in milliseconds (250 each until set; 0 fades at once).
  void SetFadeInTime(double ms) { fade_in_ms_ = ms < 0 ? 0 : ms; }
  void SetFadeOutTime(double ms) { fade_out_ms_ = ms < 0 ? 0 : ms; }
  double fade_in_time() const { return fade_in_ms_; }
  double fade_out_time() const { return fade_out_ms_; }

  // Paused: every timer, transform and animation of the screen and its dialogs holds.
  void Pause(bool paused) { SetFrozen(paused); }
  bool IsPaused() const { return frozen(); }

  // The screen's script-error handler: the file (empty for a failure caught at a boundary), the
  // line (0 when none) and the message. A failure that a boundary of the frame catches while the
  // screen is current reaches it (engine::ReportError) after the error sink.
  using ScriptErrorHandler =
      std::function<void(const std::string& file, int line, const std::string& message)>;
  void SetScriptErrorHandler(ScriptErrorHandler handler) { script_error_ = std::move(handler); }
  // Hands an error to the handler; false when the screen has none.
  bool HandleScriptError(const std::string& file, int line, const std::string& message) const;

  // Attaches a dialog to the screen; it dies with the screen.
  Dialog* AttachDialog(std::shared_ptr<Dialog> dialog);
  // The screen's open dialogs, top-most first.
  std::vector<Dialog*> OpenDialogs() const;
  // The top-most open dialog, or none.
  Dialog* TopDialog() const;

  // ---- driven by the screen loader ----
  // Starts the fade-in: alpha 0, phase fading in, OnFadeIn.
  void BeginFadeIn();
  // Lets `ms` of the fade-in pass; true once it has completed (then OnFadeInCompleted has run).
  bool AdvanceFadeIn(double ms);
  void BeginFadeOut();
  bool AdvanceFadeOut(double ms);
  // Runs Unload once (the loader deletes the screen after it).
  void RunUnload();

  static constexpr double kDefaultFadeMs = 250;

 protected:
  explicit Screen(std::string id);

  // Builds the screen's widgets; subclasses call the base first.
  virtual void Create() {}
  // The hooks of the fade and the unload; subclasses call the base first.
  virtual void OnFadeIn() {}
  virtual void OnFadeInCompleted() {}
  virtual void OnFadeOut() {}
  virtual void OnFadeOutCompleted() {}
  virtual void Unload() {}
  // A dialog has just been attached through AttachDialog: the screen hands it what it offers the
  // dialogs that stand on it.
  virtual void OnDialogAttached(Dialog& /*dialog*/) {}

 private:
  std::string type_ = "none";
  ScreenPhase phase_ = ScreenPhase::Created;
  bool built_ = false;
  double fade_in_ms_ = kDefaultFadeMs;
  double fade_out_ms_ = kDefaultFadeMs;
  double fade_elapsed_ = 0;
  bool fade_out_done_ = false;
  ScriptErrorHandler script_error_;
};

using ScreenRef = std::shared_ptr<Screen>;

// Makes a screen and runs its `Create` (the two-step construction).
template <class T, class... Args>
std::shared_ptr<T> MakeScreen(Args&&... args) {
  auto screen = detail::MakeUnbuilt<T>(std::forward<Args>(args)...);
  screen->Build();
  return screen;
}

// The current screen: the one the last loading created, until it is unloaded. None before the
// first screen and between the unload of a screen and the creation of the next.
Screen* CurrentScreen();
// The loader makes a screen current (none clears it); the screen must be attached to the stage.
void SetCurrentScreen(Screen* screen);
// The screen a widget belongs to: the widget itself when it is one, else the nearest screen above
// it; none for a widget outside every screen.
Screen* ScreenOf(const Widget* widget);

}  // namespace qm::engine
