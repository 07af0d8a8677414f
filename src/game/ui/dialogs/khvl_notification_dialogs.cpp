// The friends service's notices and the synchronisation throbber.
#include "game/ui/dialogs/khvl_notification_dialogs.h"

#include "core/run.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/timer.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_khvl.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm {

namespace {

// Opens the friends service's notices on a screen and runs a throbber that waits for a save sync.
// Process chooses notices from the connection, registration and save state; each is a message box
// whose layout lays its own entries over the base dialog's. A derived notice supplies its text ids
// and, where it keeps a record, the hooks that read and write it in User, while the shared base
// class handles the check box and the OK button. The throbber stands apart: its timer requests the
// sync, and a refused request or the bridge's event closes it.
constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kChecked = "check_icon_spr";
constexpr const char* kUnchecked = "checkbox_spr";

// The notice's entries over a deep copy of the message box's, in every layout key.
TableRef MergedLayout(const TableRef& base, const char* tall_info) {
  TableRef merged = DeepCopy(base);
  const TableRef own = RequireUnit(KHVLNotificationDialog::kLayoutUnit);
  for (const auto& [key, part] : own->Entries()) {
    Value target = merged->Get(key);
    // Only parts that are tables on both sides are merged; a layout key unknown to the base is
    // skipped, not added.
    if (!part.IsTable() || !target.IsTable()) continue;
    // An entry of the same name is replaced whole, not merged field by field.
    for (const auto& [name, entry] : part.AsTable()->Entries())
      target.AsTable()->Set(name, DeepCopy(entry));
    // Runs after the loop, so it wins over an info_lbl the loop has just copied.
    if (tall_info) target.AsTable()->Set("info_lbl", part.AsTable()->Get(tall_info));
  }
  return merged;
}

}  // namespace

int KHVLNoticeOrder(engine::Screen* screen) {
  if (HasDialogOrderOn(screen, "ui_disabled")) return DialogOrderOn(screen, "ui_disabled") - 1;
  return DialogOrderOn(screen, DialogId::ConnectionErrorDialog);
}

// Texts holds plain pointers, so the ids must outlive the dialog; the derived notices pass string
// literals.
KHVLNotificationDialog::KHVLNotificationDialog(std::string id, Texts texts)
    : BaseInfoDialog(std::move(id)), texts_(texts) {
  SetQueueProcess(false);
  SetCloseOnFocusLost(false);
  SetWaitQueueFree(true);
}

TableRef KHVLNotificationDialog::getUIDescTable() {
  // A null id and an empty one both mean no check box, and the null test has to come first.
  // Without the box, the info label takes the info_tall_lbl entry instead.
  const bool box = texts_.checkbox && *texts_.checkbox;
  return MergedLayout(BaseInfoDialog::getUIDescTable(), box ? nullptr : "info_tall_lbl");
}

void KHVLNotificationDialog::Create() {
  BaseInfoDialog::Create();
  const TableRef& part = desc_t();
  checkbox_img_ =
      GUICreator::AddImage(this, "checkbox_img", LayoutFields::TableAt(part, "checkbox_img"));
  checkbox_lbl_ =
      GUICreator::AddLabel(this, "checkbox_lbl", LayoutFields::TableAt(part, "checkbox_lbl"));
  checkbox_btn_ = GUICreator::AddButton(
      this, "checkbox_btn", LayoutFields::TableAt(part, "checkbox_btn"),
      [this](engine::Widget*, const engine::Event&) { onCheckboxButtonClick(); });
  SetTitleText(GetString("other", texts_.title));
  SetInfoText(GetString("other", texts_.info));
  const bool box = texts_.checkbox && *texts_.checkbox;
  // The text is looked up only when there is an id, so a notice without the box does not ask the
  // string table for one.
  if (box) checkbox_lbl_->SetText(GetString("other", texts_.checkbox));
  hideCloseButton(true);
  hideCheckBox(!box);
  // The box starts ticked. A notice that does not override NoResemble keeps the tick until a tap
  // changes it, so its OK leads to RecordShown.
  dont_notify_ = true;
  ShowCheckState();
}

// The casts give the braced list one element type, and the null test covers a call made before
// Create has built the widgets.
void KHVLNotificationDialog::hideCheckBox(bool hide) {
  for (engine::Widget* w :
       {static_cast<engine::Widget*>(checkbox_img_), static_cast<engine::Widget*>(checkbox_lbl_),
        static_cast<engine::Widget*>(checkbox_btn_)})
    if (w) w->SetVisible(!hide);
}

void KHVLNotificationDialog::ShowCheckState() {
  if (checkbox_img_) checkbox_img_->SetSprite(dont_notify_ ? kChecked : kUnchecked);
}

void KHVLNotificationDialog::OnOpening() {
  BaseInfoDialog::OnOpening();
  // The stored answer can only clear the tick that Create set, never set it.
  if (NoResemble()) {
    dont_notify_ = false;
    ShowCheckState();
  }
}

void KHVLNotificationDialog::onCheckboxButtonClick() {
  // Changes only the flag and the picture; the choice reaches the save when OK is pressed.
  dont_notify_ = !dont_notify_;
  ShowCheckState();
  engine::PlaySound(kClickSound);
}

void KHVLNotificationDialog::onOkButtonClick() {
  engine::PlaySound(kPagesSound);
  // The flag and the virtual hooks are still used after Close, so the dialog has to outlive that
  // call.
  Close();
  if (dont_notify_)
    RecordShown();
  else
    RecordNoResemble();
}

// Process opens this notice for a player whose service e-mail is empty. A finished tutorial opens
// it even when the shown record is already set.
KHVLNoRegistrationDialog::KHVLNoRegistrationDialog(std::string id)
    : KHVLNotificationDialog(std::move(id), {"zq_info_dialog_start_without_registration_title_lbl",
                                             "zq_info_dialog_start_without_registration_lbl",
                                             "zq_info_dialog_checkbox_lbl"}) {}
void KHVLNoRegistrationDialog::RecordShown() {
  User::SetNotRegisteredNotificationShown();
}
void KHVLNoRegistrationDialog::RecordNoResemble() {
  User::SetNotRegisteredNoResemble();
}
bool KHVLNoRegistrationDialog::NoResemble() const {
  return User::IsNotRegisteredNoResemble();
}

// For a registered player on the initial loading when no cloud save was applied; unlike the
// unregistered notice, a finished tutorial alone does not open it.
KHVLRegistrationDialog::KHVLRegistrationDialog(std::string id)
    : KHVLNotificationDialog(std::move(id),
                             {"zq_info_dialog_title_lbl", "zq_info_dialog_start_without_save_lbl",
                              "zq_info_dialog_checkbox_lbl"}) {}
void KHVLRegistrationDialog::RecordShown() {
  User::SetRegisteredNotificationShown();
}
void KHVLRegistrationDialog::RecordNoResemble() {
  User::SetRegisteredNoResemble();
}
bool KHVLRegistrationDialog::NoResemble() const {
  return User::IsRegisteredNoResemble();
}

KHVLCloudDataRegistrationDialog::KHVLCloudDataRegistrationDialog(std::string id)
    : KHVLNotificationDialog(std::move(id),
                             {"zq_info_dialog_title_lbl", "zq_info_dialog_start_with_save_lbl",
                              "zq_info_dialog_checkbox_lbl"}) {}
void KHVLCloudDataRegistrationDialog::RecordShown() {
  User::SetCloudDataLoadedNotificationShown();
}
void KHVLCloudDataRegistrationDialog::RecordNoResemble() {
  User::SetCloudDataLoadedNoResemble();
}
bool KHVLCloudDataRegistrationDialog::NoResemble() const {
  return User::IsCloudDataLoadedNoResemble();
}

KHVLNoInternetNotificationDialog::KHVLNoInternetNotificationDialog(std::string id)
    : KHVLNotificationDialog(std::move(id), {"zq_info_dialog_title_lbl",
                                             "zq_info_dialog_start_without_internet_lbl", ""}) {}

void KHVLNoInternetNotificationDialog::Create() {
  KHVLNotificationDialog::Create();
  // Comes after the base's Create, which sets the visibility from the text id, so the box ends up
  // hidden whatever that id is.
  hideCheckBox(true);
}

void KHVLNoInternetNotificationDialog::OpenInstance(engine::Screen* screen) {
  // The screen is tested before the flag is set, so a call without a screen does not use up the
  // one showing.
  if (Shown() || !screen) return;
  SetShown(true);
  DialogInstance<KHVLNoInternetNotificationDialog>::OpenInstance(screen);
}

void KHVLNoInternetNotificationDialog::SupportOpenInstance(engine::Screen& screen) {
  // Goes straight to the generic opening: it neither checks nor sets the Shown flag.
  DialogInstance<KHVLNoInternetNotificationDialog>::OpenInstance(&screen);
}

bool KHVLNoInternetNotificationDialog::Shown() {
  // The flag lives in the run's state rather than in a static, so it belongs to that run and not
  // to the process.
  return Run().Get<State>().Shown;
}

void KHVLNoInternetNotificationDialog::SetShown(bool shown) {
  Run().Get<State>().Shown = shown;
}

// ---------------------------------------------------------------- the sync throbber

KHVLSyncIngameDataDialog::KHVLSyncIngameDataDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
  SetCloseOnFocusLost(false);
}

KHVLSyncIngameDataDialog::~KHVLSyncIngameDataDialog() {
  // A dialog whose Create never ran has nothing to remove, and the run is tested before the
  // bridge's state is touched, in case none is left at destruction.
  if (listening_ && HasRun()) Kithaven::GetState().onSyncIngameData.Remove(this);
}

void KHVLSyncIngameDataDialog::Create() {
  BaseInfoDialog::Create();
  SetTitleText(GetString("start_loading"));
  hideCloseButton(true);
  // With the buttons hidden, closing is left to OnTimerElapsed and OnSyncIngameData.
  for (engine::Widget* w :
       {static_cast<engine::Widget*>(ok_btn()), static_cast<engine::Widget*>(close_btn()),
        static_cast<engine::Widget*>(close_round_btn())})
    if (w) w->SetVisible(false);
  timer_ = &AddTimer("timer");
  timer_->SetHandler([this](engine::Timer&) { OnTimerElapsed(); });
  // The bridge's sync notice closes the dialog while it shows.
  listening_ = true;
  Kithaven::GetState().onSyncIngameData.Add(this, &KHVLSyncIngameDataDialog::OnSyncIngameData);
}

void KHVLSyncIngameDataDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

void KHVLSyncIngameDataDialog::OnOpened() {
  BaseInfoDialog::OnOpened();
  // The delay starts only once the dialog has opened, so the end of the sync it requests is not
  // dropped by the IsOpened test in OnSyncIngameData.
  if (timer_) timer_->Run(kSyncDelayMs);
}

void KHVLSyncIngameDataDialog::OnTimerElapsed() {
  // A false result means no sync was started, so no report would come to close the dialog.
  if (!Kithaven::SyncIngameData()) Close();
}

void KHVLSyncIngameDataDialog::OnSyncIngameData() {
  // A report that arrives when the dialog is already closing is ignored, which avoids a second
  // Close.
  if (IsOpened()) Close();
}

void KHVLSyncIngameDataDialog::OnClosing() {
  BaseInfoDialog::OnClosing();
  // Closing within the delay stops the timer, so no sync is requested by a dialog that is going
  // away.
  if (timer_) timer_->Stop();
}

namespace KHVLNotifications {

void Process(engine::Screen* screen, bool tutorial_finished) {
  if (!screen || !Kithaven::UseUniversalLogin()) return;
  const std::optional<int> first = Kithaven::FirstConnectionState();
  // An empty first state compares unequal to the error code, so an unknown state does not count as
  // offline.
  if (!engine::Device().network_reachable || first == services::kConnectionNetworkError) {
    engine::WriteLog("[selector] show 2.4 dialog");
    KHVLNoInternetNotificationDialog::OpenInstance(screen);
    // Returns even when the notice was shown before and OpenInstance did nothing, so no
    // registration notice appears while offline.
    return;
  }
  const bool registered = !services::Friends().GetPlayerEmail().empty();
  // False once the cloud save has been applied, which leaves that case to the cloud-save notice
  // below.
  const bool first_screen = ScreenManager::isInitialLoading() && !Kithaven::ApplyCloudIngameData();
  if (!registered) {
    // On the first screen a missing save opens the notice even if it is recorded as shown; with a
    // save present, the record suppresses it.
    if (tutorial_finished ||
        (first_screen && (!UserSaves::DataFound() || !User::IsNotRegisteredNotificationShown()))) {
      engine::WriteLog("[selector] show 2.1 dialog");
      KHVLNoRegistrationDialog::OpenInstance(screen);
    }
  } else if (first_screen && (!UserSaves::DataFound() || !User::IsRegisteredNotificationShown())) {
    engine::WriteLog("[selector] show 2.2 dialog");
    KHVLRegistrationDialog::OpenInstance(screen);
  }
  // A separate test, not an else: this notice can follow the unregistered one when the tutorial
  // has just ended. It needs the cloud save applied and the 2.2 notice needs it not applied, so
  // those two exclude each other.
  if (ScreenManager::isInitialLoading() && UserSaves::DataFound() &&
      Kithaven::ApplyCloudIngameData() && !User::IsCloudDataLoadedNotificationShown()) {
    engine::WriteLog("[selector] show 2.3 dialog");
    KHVLCloudDataRegistrationDialog::OpenInstance(screen);
  }
}

}  // namespace KHVLNotifications

}  // namespace qm
