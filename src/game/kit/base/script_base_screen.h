// The base of the playing screens (the town map, the friend's town, the hidden-object scenes and
// the mini-games): the screen's dialog queue, scene layer, background, pause dialog and debug
// pop-up; its saving points (fade-in after the screen history and current screen are recorded,
// fade-out, focus loss, exit); the back key once the fade-in has completed; and the hooks through
// which the player profile, the services, the pause dialog and the dialogs address the current
// screen, each with a default here. Also `DebugMessage`, a line in the current screen's debug
// pop-up for the super user.
//
// Construction has two steps (engine::MakeScreen): the constructor sets fields; `Create` builds
// the scene layer, background, pause dialog and pop-up and subscribes the listeners. Subclasses
// override hooks and call the base hook first; a subclass that restores its own state from the
// save does so before it calls the base `OnFadeIn`, which writes the save.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "engine/dialog.h"
#include "engine/screen.h"
#include "game/bridges/base/service_request_screen.h"
#include "game/bridges/system/offer_processing_screen.h"
#include "game/kit/base/debug_popup.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/base/pause_host_screen.h"
#include "game/kit/base/serializable_queue.h"
#include "game/kit/main/exit_step.h"
#include "game/kit/support/tester_view.h"
#include "game/profile/user/user_screen_hooks.h"

namespace qm {

class ScriptBaseScreen : public engine::Screen,
                         public DialogHostScreen,
                         public PauseHostScreen,
                         public ProfileHooksScreen,
                         public SerializeScreenHook,
                         public OfferProcessingScreen,
                         public ServiceRequestScreen,
                         public ScreenExitStep {
 public:
  // Ids of the scene layer, the background image and the debug pop-up.
  static constexpr const char* kSceneId = "scene";
  static constexpr const char* kBackgroundId = "screen_background";
  static constexpr const char* kDebugPopupId = "debug_popup";
  // The screen field under which the pop-up is found (DebugMessage).
  static constexpr const char* kDebugField = "debug";

  ~ScriptBaseScreen() override;

  // ---- scene layer and background ----
  // Attaches the widget to the scene layer.
  void AttachToScene(engine::WidgetRef widget);
  // Input on the scene layer on or off.
  void Enable(bool enabled);
  bool IsEnabled() const { return enabled_; }
  void ChangeBackSprite(const std::string& sprite_id);
  // Sets the scene layer's close transform about the point and closes it.
  void CloseScene(engine::Point centre, std::vector<engine::KeyFrame> frames);
  engine::Dialog* GetSceneLayer() const { return scene_; }
  engine::Widget* GetBackground() const;
  engine::Dialog* GetPauseDialog() const { return pause_dlg_.get(); }
  DebugPopup* GetDebugPopup() const { return debug_; }

  // ---- DialogHostScreen ----
  const std::string& GetScreenId() const override { return GetId(); }
  SerializableQueue& GetDialogQueue() override { return dialog_queue_; }
  bool IsDialogQueueEmpty() override { return dialog_queue_.Size() == 0; }
  engine::Widget* GetDialog(std::string_view dialog_id) override;
  int GetDialogOrder(std::string_view dialog_id) const override;
  bool HasDialogOrder(std::string_view dialog_id) const {
    return dialogs_order_.contains(dialog_id);
  }
  void OnDialogOpened(engine::Dialog& dialog) override;
  void OnDialogClosed(engine::Dialog& dialog) override;
  void OnDialogQueueEmptied() override {}
  void UIDisabledManager() override {}
  Delegate<std::shared_ptr<ScriptBaseDialog>>& onOpenDialogPushStack() override {
    return on_open_dialog_push_stack_;
  }
  Delegate<>& onOpenDialogPopStack() override { return on_open_dialog_pop_stack_; }
  Delegate<>& onEmptyDialogQueueCallback() override { return on_empty_dialog_queue_; }

  // `DialogsOrder`: dialog id to its z-order on this screen.
  void SetDialogsOrder(std::map<std::string, int, std::less<>> order) {
    dialogs_order_ = std::move(order);
  }

  // Attaches the widget to the screen and records it under its id (the first place GetDialog
  // looks).
  void AddControl(engine::WidgetRef widget);
  engine::Widget* GetControl(std::string_view id) const;

  // ---- the dialog stack ----
  void OpenDialogPushStack(std::shared_ptr<ScriptBaseDialog> dialog);
  // Opens the top dialog (through its Open) and pops it; nothing when the stack is empty.
  void OpenDialogPopStack();
  std::size_t DialogStackSize() const { return auto_open_dialog_stack_.size(); }

  // ---- PauseHostScreen: nothing here; scenes and mini-games stop their clocks ----
  void onDialogOpening() override {}
  void onDialogClose() override {}
  void UpdatePauseButton(bool /*paused*/) override {}
  void startPauseTransform(bool /*mode*/, bool /*instant*/) override {}

  // ---- ProfileHooksScreen ----
  void OnSetTutorialActive(bool /*active*/) override {}
  void PushEventToStack(std::string_view /*event_id*/,
                        const std::vector<Value>& /*values*/) override {}

  // ---- offers and friends-service requests: logged and kept pending in the save ----
  void ProcessOffer(const std::string& offer_id) override;
  void PrepareForOffer(const std::string& offer_id) override;
  void ProcessPopup(const std::string& popup_id) override;
  void ProcessTab(const std::string& tab_id) override;

  // ---- keys ----
  // The back key: ignored until the fade-in has completed, then processBackPressed.
  void OnBackPressed();
  virtual void processBackPressed() {}
  // Every key press (by the key's name): the developer keys of the super user.
  virtual void OnKeyPressed(const std::string& key);
  virtual void OnMiddleMouseButtonClicked() {}
  bool IsBackAllowed() const { return allow_back_btn_; }
  // The developer console is shown.
  bool IsConsoleOpened() const { return console_opened_; }
  void SetConsoleOpened(bool opened) { console_opened_ = opened; }

  // ---- focus ----
  // The focus-lost listener: notifications, play time, FocusLost, the profile's onFocusLost.
  void onFocusLost();
  // The focus-gained listener: notifications, session start, FocusGain, onFocusGain, sign-in.
  void onFocusGain();
  // The analytics reports, then (running, not dev mode) the first dialog, onFocusLostAction,
  // OnFocusLost, Serialize and the save file.
  virtual void FocusLost();
  virtual void FocusGain() {}
  virtual void onFocusLostAction() {}
  virtual void OnFocusLost() {}

  // The screen's own state into the save; the base has none.
  void Serialize() override {}

  // ---- exit ----
  // OnExit, then the request to close the window.
  void Exit() override;
  // The exit bookkeeping: notifications and play time, next screen cleared, the game time of the
  // run added once to statistics.all_game, real_time_elapsed, then OnFadeOut (save). True.
  virtual bool OnExit();

  // ---- script errors and warnings of the screen: pop-up for the super user, log always ----
  // The engine hands it every failure a boundary catches while the screen is current (no file,
  // no line: shown in the pop-up, the boundary having logged it).
  void OnScriptError(const std::string& file, int line, const std::string& message);
  void OnScriptWarning(const std::string& file, int line, const std::string& message);

  // ---- the support mode ----
  // What the screen hands the tester's tools: itself and, on a screen with parts the tester
  // reaches, the verbs of those parts.
  virtual TesterView SupportView();

 protected:
  explicit ScriptBaseScreen(std::string id);

  void Create() override;
  void OnFadeIn() override;
  void OnFadeInCompleted() override;
  void OnFadeOut() override;
  void Unload() override;

  // The background sprite of the concrete screen class (its `Data.background`); none: no image.
  virtual std::optional<std::string> BackgroundSprite() const { return std::nullopt; }
  // Places the background image in the scene layer; the scene overrides it with an empty one.
  virtual void CreateBackground();
  // Makes the pause dialog; `attachPauseDialog` attaches it (scenes and mini-games attach their
  // own with their z-order).
  virtual std::shared_ptr<engine::Dialog> MakePauseDialog();
  virtual void attachPauseDialog();
  void UnloadPauseDialog();

  // The support overlay's hooks on the profile's super-user login and logout.
  virtual void supportSubscribe();
  virtual void supportUnsubscribe();
  virtual void supportCreate();
  virtual void supportCheckSuperUser();
  virtual void supportCreateAndCheckSuperUser();
  virtual void supportDestroy();

 private:
  void WriteSave();

  std::map<std::string, engine::WidgetRef, std::less<>> controls_;
  std::map<std::string, int, std::less<>> dialogs_order_;
  bool allow_back_btn_ = false;
  bool console_opened_ = false;
  bool enabled_ = true;
  std::vector<std::shared_ptr<ScriptBaseDialog>> auto_open_dialog_stack_;
  Delegate<std::shared_ptr<ScriptBaseDialog>> on_open_dialog_push_stack_;
  Delegate<> on_open_dialog_pop_stack_;
  Delegate<> on_empty_dialog_queue_;
  SerializableQueue dialog_queue_;
  engine::Dialog* scene_ = nullptr;
  std::shared_ptr<engine::Dialog> pause_dlg_;
  DebugPopup* debug_ = nullptr;
};

// A line in the current screen's debug pop-up for `seconds` (1 by default), only for the super
// user and only on a screen that has a pop-up.
void DebugMessage(const std::string& message, double seconds = 1);

}  // namespace qm
