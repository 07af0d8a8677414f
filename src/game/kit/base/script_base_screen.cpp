// The base of the playing screens: construction, saving points, keys, focus, exit and the default
// hooks of the current screen.
#include "game/kit/base/script_base_screen.h"

#include <algorithm>
#include <utility>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/resources.h"
#include "engine/screen_loader.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/bridges/notification/popup_notification.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/utils_log.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/base/script_base_seams.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/support/support_seams.h"
#include "game/profile/user/kalvo_log_records.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_support.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"
#include "services/game_service.h"
#include "services/services.h"

namespace qm {

namespace {

// Wires a playing screen together and moves its state into the save at fixed moments. Create
// builds the scene layer, background, pause dialog and debug pop-up, then subscribes the listeners
// through which keys and focus changes reach the virtual hooks. Fade-in, focus loss and fade-out
// each end their bookkeeping with Serialize, which puts the screen's state into the save, followed
// by WriteSave, which stores it. Exit goes through the fade-out path, so what it records must be
// set beforehand. Dialogs reach the screen through its delegates and queue, which fade-out and
// Unload empty.
constexpr const char* kMiddleMouseEvent = "MIDDLE_MOUSE";

// The scene layer: a non-modal dialog whose input the screen can switch off.
class SceneLayer : public engine::Dialog {
 public:
  void SetInputEnabled(bool on) { input_enabled_ = on; }
  // Returning null hides the layer and everything attached to it from the pointer. Dialogs and
  // controls attached directly to the screen are not governed by this flag.
  engine::Widget* HitTest(double x, double y, double press_margin) override {
    if (!input_enabled_) return nullptr;
    return Dialog::HitTest(x, y, press_margin);
  }

 protected:
  SceneLayer() : Dialog(ScriptBaseScreen::kSceneId) { SetModal(false); }

 private:
  bool input_enabled_ = true;
};

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// Starts the platform game service's sign-in; the outcome is only logged.
void StartGameServiceSignIn() {
  // The callback captures nothing, so the answer may arrive after the screen that asked has gone.
  services::GameServices().SignIn([](bool signed_in) {
    Utils::EngineLog(signed_in ? "Game service: signed in" : "Game service: sign-in failed");
  });
}

}  // namespace

// The queue receives the screen while it is still under construction: scene_, pause_dlg_ and
// debug_ are declared after the queue and are not initialised yet, so its constructor must not use
// them through this pointer.
ScriptBaseScreen::ScriptBaseScreen(std::string id) : Screen(std::move(id)), dialog_queue_(this) {}

ScriptBaseScreen::~ScriptBaseScreen() = default;

// ---------------------------------------------------------------- construction

void ScriptBaseScreen::Create() {
  Screen::Create();
  // A virtual call, made here and not in the constructor so that a subclass's override is the one
  // that runs.
  supportSubscribe();

  on_open_dialog_push_stack_.Add(
      this, [this](const std::shared_ptr<ScriptBaseDialog>& d) { OpenDialogPushStack(d); });
  on_open_dialog_pop_stack_.Add(this, [this]() { OpenDialogPopStack(); });

  // The layer comes before the background because AttachToScene dereferences scene_. For the same
  // reason a subclass may attach to the scene, enable it or close it only after the base Create
  // has run.
  auto scene = engine::MakeDialog<SceneLayer>();
  scene_ = scene.get();
  AttachDialog(scene);
  scene_->InstantOpen();

  CreateBackground();

  pause_dlg_ = MakePauseDialog();
  attachPauseDialog();

  // The listeners below capture this. They are registered with the screen's lifetime, and Unload
  // does not remove them by hand.
  const engine::Lifetime* life = &lifetime();
  AddListener(
      engine::kEventKeyPressed,
      [this](const engine::Event& e) {
        // An event whose value is not a string is passed on as an empty key name, so overrides of
        // OnKeyPressed must accept one.
        OnKeyPressed(e.value.IsString() ? e.value.AsString() : "");
      },
      life);
  AddListener(
      engine::kEventBackPressed, [this](const engine::Event&) { OnBackPressed(); }, life);
  AddListener(
      kMiddleMouseEvent, [this](const engine::Event&) { OnMiddleMouseButtonClicked(); }, life);
  AddListener(
      engine::kEventFocusLost, [this](const engine::Event&) { onFocusLost(); }, life);
  AddListener(
      engine::kEventFocusGained, [this](const engine::Event&) { onFocusGain(); }, life);

  auto popup = MakeDebugPopup(kDebugPopupId);
  debug_ = popup.get();
  Attach(popup);
  // DebugMessage finds the pop-up through this field on whichever screen is current; debug_ only
  // serves the getter.
  SetField(kDebugField, popup);
  SetScriptErrorHandler([this](const std::string& file, int line, const std::string& message) {
    OnScriptError(file, line, message);
  });

  PopupNotification::CancelAll();
  Kithaven::SetOnVisitActionsSentCallback(nullptr);
}

void ScriptBaseScreen::CreateBackground() {
  std::optional<std::string> sprite = BackgroundSprite();
  if (!sprite) return;
  auto image = engine::Make<engine::Image>(kBackgroundId, *sprite);
  // A sprite of unknown size gives a 0 by 0 rectangle. The image is still attached, so
  // GetBackground finds it.
  const engine::ResourceSize size =
      engine::FindSpriteSize(*sprite).value_or(engine::ResourceSize{});
  image->SetRect(0, 0, size.w, size.h);
  AttachToScene(image);
}

std::shared_ptr<engine::Dialog> ScriptBaseScreen::MakePauseDialog() {
  return ScriptBaseSeams::MakePauseDialog();
}

void ScriptBaseScreen::attachPauseDialog() {
  if (pause_dlg_) AttachDialog(pause_dlg_);
}

void ScriptBaseScreen::UnloadPauseDialog() {
  if (!pause_dlg_) return;
  // A pause dialog may have been made but never attached, so it is detached only when it has a
  // parent. Once the reference is dropped, a second call returns at the check above.
  if (pause_dlg_->parent()) pause_dlg_->Detach();
  pause_dlg_.reset();
}

// ---------------------------------------------------------------- support overlay

void ScriptBaseScreen::supportSubscribe() {
  User::Delegates& d = User::GetDelegates();
  // Subscribed under this as the key, which is how supportUnsubscribe removes these two handlers
  // and leaves those of other subscribers.
  d.onSuperUserLogin.Add(this, [this]() {
    supportCreateAndCheckSuperUser();
    DownloadTriggers::ProcessBackgroundDownloads();
  });
  d.onSuperUserLogout.Add(this, [this]() { supportDestroy(); });
}

void ScriptBaseScreen::supportUnsubscribe() {
  User::Delegates& d = User::GetDelegates();
  d.onSuperUserLogin.Remove(this);
  d.onSuperUserLogout.Remove(this);
}

TesterView ScriptBaseScreen::SupportView() {
  return TesterView::Of(this, this);
}

void ScriptBaseScreen::supportCreate() {
  // Reached both from the login handler and from a super user's fade-in, so the overlay can be
  // requested more than once for the same screen.
  SupportSeams::CreateOverlay(SupportView());
}

void ScriptBaseScreen::supportCheckSuperUser() {
  SupportSeams::CheckSuperUser(this);
}

void ScriptBaseScreen::supportCreateAndCheckSuperUser() {
  supportCreate();
  supportCheckSuperUser();
}

void ScriptBaseScreen::supportDestroy() {
  SupportSeams::DestroyOverlay(this);
}

// ---------------------------------------------------------------- scene layer

void ScriptBaseScreen::AttachToScene(engine::WidgetRef widget) {
  Assert(widget != nullptr);
  scene_->Attach(std::move(widget));
}

void ScriptBaseScreen::Enable(bool enabled) {
  enabled_ = enabled;
  // The cast holds because scene_ is only ever set in Create, from a SceneLayer.
  static_cast<SceneLayer*>(scene_)->SetInputEnabled(enabled);
}

engine::Widget* ScriptBaseScreen::GetBackground() const {
  return scene_ ? scene_->FindChild(kBackgroundId) : nullptr;
}

void ScriptBaseScreen::ChangeBackSprite(const std::string& sprite_id) {
  // The cast gives null both when there is no background and when a subclass put another kind of
  // widget under that id; nothing happens then. The rectangle set by CreateBackground is not
  // recomputed here.
  if (auto* image = dynamic_cast<engine::Image*>(GetBackground())) image->SetSprite(sprite_id);
}

void ScriptBaseScreen::CloseScene(engine::Point centre, std::vector<engine::KeyFrame> frames) {
  scene_->SetCloseTransform(std::move(frames), centre);
  scene_->Close();
}

// ---------------------------------------------------------------- dialogs

engine::Widget* ScriptBaseScreen::GetDialog(std::string_view dialog_id) {
  if (dialog_id.empty()) return nullptr;
  // A linked creator runs before the lookup, so a dialog it makes is found by this same call. It
  // runs again on each later call with the id, so it has to cope with a dialog that already
  // exists.
  if (DialogCreationLinks::Creator creator = DialogCreationLinks::GetLink(dialog_id)) creator(this);
  if (engine::Widget* control = GetControl(dialog_id)) return control;
  return GetField(dialog_id);
}

int ScriptBaseScreen::GetDialogOrder(std::string_view dialog_id) const {
  auto it = dialogs_order_.find(dialog_id);
  // With an order of {"a": 5}, "a" gives 5 and "b" gives 1. HasDialogOrder tells an explicit 1
  // from this default.
  return it == dialogs_order_.end() ? 1 : it->second;
}

void ScriptBaseScreen::OnDialogOpened(engine::Dialog& /*dialog*/) {}

void ScriptBaseScreen::OnDialogClosed(engine::Dialog& /*dialog*/) {}

void ScriptBaseScreen::AddControl(engine::WidgetRef widget) {
  Assert(widget != nullptr);
  // Recorded before the move below empties the reference. A later widget with the same id takes
  // over the entry, and the earlier one is not detached here.
  controls_[widget->id()] = widget;
  Attach(std::move(widget));
}

engine::Widget* ScriptBaseScreen::GetControl(std::string_view id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second.get();
}

void ScriptBaseScreen::OpenDialogPushStack(std::shared_ptr<ScriptBaseDialog> dialog) {
  Assert(dialog != nullptr);
  auto_open_dialog_stack_.push_back(std::move(dialog));
}

void ScriptBaseScreen::OpenDialogPopStack() {
  if (auto_open_dialog_stack_.empty()) return;
  // A copy, not a reference: Open may push to or clear the stack, and the dialog must outlive
  // that.
  std::shared_ptr<ScriptBaseDialog> top = auto_open_dialog_stack_.back();
  top->Open();
  // The opening may have changed the stack: the entry opened is the one that leaves it.
  auto it = std::find(auto_open_dialog_stack_.rbegin(), auto_open_dialog_stack_.rend(), top);
  // The search runs from the back, so with duplicates only the last one leaves. If opening B in
  // [A, B] pushes C, the stack is [A, B, C] and becomes [A, C], where a plain pop would have
  // dropped C. The next and base pair turns the reverse iterator into a forward one to the same
  // element. A stack cleared meanwhile is left alone.
  if (it != auto_open_dialog_stack_.rend()) auto_open_dialog_stack_.erase(std::next(it).base());
}

// ---------------------------------------------------------------- offers and requests

void ScriptBaseScreen::ProcessOffer(const std::string& offer_id) {
  Utils::EngineLog("Kalvo Store Offer: " + Quoted(offer_id));
  KalvoLogRecords::setKalvoOffer(offer_id, true);
}

void ScriptBaseScreen::PrepareForOffer(const std::string& offer_id) {
  // Only logged: unlike ProcessOffer, this marks nothing as pending.
  Utils::EngineLog("Kalvo Store PrepareForOffer: " + Quoted(offer_id));
}

void ScriptBaseScreen::ProcessPopup(const std::string& popup_id) {
  Utils::EngineLog("KHVL popup: " + Quoted(popup_id));
  User::setKHVLPopups(popup_id, true);
}

void ScriptBaseScreen::ProcessTab(const std::string& tab_id) {
  Utils::EngineLog("KHVL tab: " + Quoted(tab_id));
  User::setKHVLTabs(tab_id, true);
}

// ---------------------------------------------------------------- keys

void ScriptBaseScreen::OnBackPressed() {
  if (!allow_back_btn_) return;
  processBackPressed();
}

void ScriptBaseScreen::OnKeyPressed(const std::string& key) {
  SupportSeams::PressKey(SupportView(), key);
}

// ---------------------------------------------------------------- saving points

void ScriptBaseScreen::WriteSave() {
  UserSaves::SaveData();
}

void ScriptBaseScreen::OnFadeIn() {
  Screen::OnFadeIn();
  // A super user who logged in before this screen subscribed triggers no login handler here, so
  // the overlay is made at fade-in.
  if (User::isSuperUser()) supportCreate();
  UserSaves::PushScreenHistoryData(Table::Map({{"id", GetId()}, {"type", GetType()}}));
  User::SetNextScreenId(std::nullopt);
  // An empty table replaces the one set for the current screen, which is why a subclass must read
  // its saved state before calling this.
  User::SetCurrentScreen(Table::New());
  User::SetCurrentScreenId(GetId());
  Serialize();
  WriteSave();
}

void ScriptBaseScreen::OnFadeInCompleted() {
  Screen::OnFadeInCompleted();
  allow_back_btn_ = true;
  // Later screens do not ask here; onFocusGain asks again while the player is not signed in.
  if (ScreenManager::isInitialLoading()) StartGameServiceSignIn();
}

void ScriptBaseScreen::onFocusLost() {
  PopupNotification::Process();
  // Set before FocusLost so that the save written there includes it. The profile's delegate runs
  // last, after that write.
  User::setGamePlayTime();
  FocusLost();
  User::GetDelegates().onFocusLost();
}

void ScriptBaseScreen::FocusLost() {
  KalvoLogCommonResourceChange();
  KalvoLogCEGetStamps();
  KalvoLogCEGetCoins();
  KalvoLogFirstSessionDuration();
  if (engine::Device().dev_mode) return;
  if (engine::GetProcessState() != engine::ProcessState::Update) return;
  // The front dialog goes first because it may close and leave the queue, and the save below
  // should hold the result.
  if (std::optional<DialogPtr> front = dialog_queue_.Top()) (*front)->FocusLost();
  onFocusLostAction();
  OnFocusLost();
  Serialize();
  WriteSave();
}

void ScriptBaseScreen::onFocusGain() {
  PopupNotification::CancelAll();
  User::setGameSessionStartTime();
  FocusGain();
  User::GetDelegates().onFocusGain();
  if (!services::GameServices().IsSignedIn()) StartGameServiceSignIn();
}

void ScriptBaseScreen::OnFadeOut() {
  Screen::OnFadeOut();
  // Handlers go before the stack is cleared, so a late broadcast cannot refill it.
  on_open_dialog_push_stack_.RemoveAll();
  on_open_dialog_pop_stack_.RemoveAll();
  on_empty_dialog_queue_.RemoveAll();
  auto_open_dialog_stack_.clear();
  User::FreeScreenDelegates();
  AudioManager::MusicFadeOut();
  engine::UnloadAmbient();
  Serialize();
  WriteSave();
  // Cleared only after the write, so the file is stored while waiting dialogs are still queued.
  dialog_queue_.Clear();
}

void ScriptBaseScreen::Exit() {
  OnExit();
  engine::Display().close_requested = true;
}

bool ScriptBaseScreen::OnExit() {
  PopupNotification::Process();
  User::setGamePlayTime();
  ScreenManager::SetNextScreen("");

  const TableRef& save = UserSaves::Data();
  const double now_ms = engine::GameTimeMs();
  Table& stats = *UserRecords::Ensure(save, "statistics", "");
  // A missing or non-numeric total counts as 0. With a total of 100, a mark of 60000 ms and a
  // current time of 90000 ms, 30 seconds are added and 130 is stored.
  const double counted = stats.Get("all_game").Number().value_or(0);
  // Counted in seconds, like the play time beside it.
  stats.Set("all_game", counted + (now_ms - AllGameTime()) / 1000);
  // Moving the mark keeps a second call from adding the same stretch again.
  SetAllGameTime(now_ms);
  save->Set("real_time_elapsed", engine::DeviceTime());

  // This writes the save, so the statistics above have to be set first. The call is virtual, so a
  // subclass's own fade-out work runs on exit too.
  OnFadeOut();
  return true;
}

void ScriptBaseScreen::Unload() {
  // Unsubscribed before the overlay is destroyed, so that a login cannot build it anew on a screen
  // being unloaded.
  supportUnsubscribe();
  supportDestroy();
  controls_.clear();
  // Fade-out clears these as well; repeating it keeps unloading independent of whether a fade-out
  // ran, and clearing empty ones does nothing.
  on_open_dialog_push_stack_.RemoveAll();
  on_open_dialog_pop_stack_.RemoveAll();
  auto_open_dialog_stack_.clear();
  UnloadPauseDialog();
  dialog_queue_.Clear();
  // The opened list is shared between screens, so a dialog left in it that something still holds
  // could be picked by the back key on the next screen.
  ScriptBaseDialog::RemoveScreenDialogsFromOpenedQueue(this);
  Screen::Unload();
}

// ---------------------------------------------------------------- script errors

void ScriptBaseScreen::OnScriptError(const std::string& file, int line,
                                     const std::string& message) {
  // A failure caught at a boundary comes without a file or line; the boundary has logged it.
  const bool at_boundary = file.empty() && line == 0;
  const std::string text = at_boundary ? message : file + std::to_string(line) + message;
  DebugMessage(text, 2);
  if (!at_boundary) engine::WriteLog("[ERROR] " + text, engine::LogStyle::RedBold);
}

void ScriptBaseScreen::OnScriptWarning(const std::string& file, int line,
                                       const std::string& message) {
  const std::string text = file + std::to_string(line) + message;
  DebugMessage(text, 3);
  engine::WriteLog("[WARNING] " + text, engine::LogStyle::Red);
}

// ---------------------------------------------------------------- DebugMessage

void DebugMessage(const std::string& message, double seconds) {
  if (!User::isSuperUser()) return;
  // A debug message shows on whichever screen shows.
  engine::Screen* screen = engine::CurrentScreen();
  if (!screen) return;
  // The field is looked up on the engine's own screen type, so a current screen without a pop-up
  // simply drops the message.
  if (auto* popup = screen->GetField<DebugPopup>(ScriptBaseScreen::kDebugField))
    popup->Show(message, seconds);
}

}  // namespace qm
