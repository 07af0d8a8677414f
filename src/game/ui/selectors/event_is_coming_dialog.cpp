// The event-is-coming dialog.
#include "game/ui/selectors/event_is_coming_dialog.h"

#include <algorithm>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_events.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_season_skin.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/selectors/event_main_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Announces a coming event and, once the player confirms, turns the map over to it. Request either
// prepares and opens the dialog or, while it is busy, puts the event in waiting_; OnClosed takes
// the next one from there. OnOpening may give the download amulet, and Refresh shows either the
// download block or the picture, depending on whether the event's pack is present. onOkBtnClick
// closes the dialog and, with the pack present and the event not yet active, switches the skin and
// reloads the map.
constexpr const char* kOpenSound = "sel_achievement_receive_snd";
constexpr const char* kCloseSound = "int_dialog_close_snd";
constexpr const char* kConfirmSound = "notebook_pages_snd";

// The two winter events share one layout. For an event that is not listed here LayoutOf finds
// nothing, BuildFor fails and Request leaves the dialog closed.
constexpr KeyedId<SelectorSkins, std::string_view> kLayouts[] = {
    {SelectorSkins::WINTER_2014,
     "assets/data/scripts/dialogs/desc/selector_winter_coming_dlg_desc"},
    {SelectorSkins::SPRING, "assets/data/scripts/dialogs/desc/selector_spring_coming_dlg_desc"},
    {SelectorSkins::SUMMER, "assets/data/scripts/dialogs/desc/selector_summer_coming_dlg_desc"},
    {SelectorSkins::CIRCUS, "assets/data/scripts/dialogs/desc/selector_circus_coming_dlg_desc"},
    {SelectorSkins::HARVEST, "assets/data/scripts/dialogs/desc/selector_harvest_coming_dlg_desc"},
    {SelectorSkins::HALLOWEEN,
     "assets/data/scripts/dialogs/desc/selector_halloween_coming_dlg_desc"},
    {SelectorSkins::WINTER, "assets/data/scripts/dialogs/desc/selector_winter_coming_dlg_desc"},
    {SelectorSkins::FESTIVAL, "assets/data/scripts/dialogs/desc/selector_festival_coming_dlg_desc"},
};

}  // namespace

EventIsComingDialog::EventIsComingDialog(std::string id) : EventDialogBase(std::move(id)) {
  SetDoSerialize(false);
}

std::optional<std::string_view> EventIsComingDialog::LayoutOf(SelectorSkins event_id) {
  return FindKeyedId(kLayouts, event_id);
}

std::optional<std::string_view> EventIsComingDialog::LayoutUnit(SelectorSkins event_id) const {
  return LayoutOf(event_id);
}

EventIsComingDialog* EventIsComingDialog::OpenInstance(engine::Screen* screen,
                                                       SelectorSkins event_id) {
  Assert(screen != nullptr);
  EventIsComingDialog* dialog = CreateInstance(screen);
  // The dialog returned need not show this event: the request may only have joined the waiting
  // list, or the event may have no layout.
  dialog->Request(event_id);
  return dialog;
}

void EventIsComingDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, SelectorSkins::HALLOWEEN);
}

void EventIsComingDialog::Request(SelectorSkins event) {
  if (IsWaitingOrShown()) {
    // Each event waits at most once, in the order of the requests. While HALLOWEEN shows, requests
    // for WINTER, WINTER and HALLOWEEN leave just WINTER in the list.
    if (event_id() != event && std::find(waiting_.begin(), waiting_.end(), event) == waiting_.end())
      waiting_.push_back(event);
    return;
  }
  if (Prepare(event)) Open();
}

bool EventIsComingDialog::Prepare(SelectorSkins event) {
  // A dialog already built for this event is used again as it is; OnOpening brings its changing
  // parts up to date.
  if (event_id() == event && desc_t()) return true;
  // BuildFor deletes the widgets behind these pointers, so they are cleared first. Refresh and
  // OnClosing test them before use.
  download_obj_ = nullptr;
  center_img_ = nullptr;
  return BuildFor(event);
}

void EventIsComingDialog::BuildWidgets(const TableRef& desc) {
  const SelectorSkins event = *event_id();
  const std::optional<std::string_view> pack = GetEventDownloadPackId(event);
  // An event without a pack has nothing to download, and IsPackPresent then counts it as present.
  download_pack_id_ = pack ? std::optional<std::string>(std::string(*pack)) : std::nullopt;

  MessageDialogParts::AddBackground(*this, "event_is_coming_dlg_back",
                                    TableOrEmpty(desc, "background"));

  const TableRef close_entry = TableOrEmpty(desc, "close_round_btn");
  engine::Button* close =
      GUICreator::AddButton(this, "close_round_btn", close_entry,
                            [this](engine::Widget*, const engine::Event&) { onOkBtnClick(); });
  // The season's button settings are applied only when the layout brings no sprites of its own.
  if (!close_entry->Get("sprites").IsTable()) SeasonButton::ApplySettings(close, close_entry);
  SetField("close_round_btn", close->shared_from_this());

  AddTextLabel("title_lbl", TableOrEmpty(desc, "title_lbl"));
  AddTextLabel("info_lbl", TableOrEmpty(desc, "info_lbl"));
  center_img_ = GUICreator::AddImage(this, "center_img", TableOrEmpty(desc, "center_img"));
  SetField("center_img", center_img_->shared_from_this());

  const engine::Point at =
      LayoutFields::PairAt(TableOrEmpty(desc, "download_content_obj"), "offset");
  auto object = DownloadContentObject::Make("download_content_obj",
                                            engine::Rect{x() + at.x, y() + at.y, 0, 0},
                                            DownloadContentObjectLayout());
  download_obj_ = Attach(object);
  SetField("download_content_obj", object);
  // A download that finishes while the dialog is open swaps the download block for the picture
  // through Refresh.
  download_obj_->SetOnDownloadCompleteCallback([this] { Refresh(); });
  if (download_pack_id_) download_obj_->SetPack(*download_pack_id_);
  // Hidden until Refresh has checked the pack on opening.
  download_obj_->Hide();

  AddCountdown(TableOrEmpty(desc, "message_time_lbl"));

  AddEventButton(this, "ok_btn", TableOrEmpty(desc, "ok_btn"), [this] { onOkBtnClick(); });

  const engine::Point offset = UI::GetAlignmentOffset(desc);
  // The alignment offset comes last: the download block above is placed from x() and y(), which
  // must not contain the offset yet.
  Move(offset.x, offset.y);
}

bool EventIsComingDialog::IsPackPresent() const {
  if (!download_pack_id_) return true;
  return DownloadTriggers::IsPackDownloaded(*download_pack_id_);
}

void EventIsComingDialog::Refresh() {
  UpdateTimerLabel();
  StartCountdownIfActive();
  if (!download_obj_ || !center_img_) return;
  // The download block and the picture take turns, so exactly one of them is shown after this.
  if (IsPackPresent()) {
    download_obj_->Hide();
    center_img_->Show();
  } else {
    download_obj_->Show();
    center_img_->Hide();
  }
}

void EventIsComingDialog::GiveDownloadAmulet() {
  const std::optional<std::string> amulet = Balance::GetEventDownloadAmuletId(*event_id());
  // The amulet is given only while the pack is missing. It is taken back in onOkBtnClick once the
  // player confirms with the pack present; closing the dialog earlier leaves it assigned.
  if (amulet && !amulet->empty() && !IsPackPresent()) AmuletManager::AssignAmulet(*amulet);
}

void EventIsComingDialog::OnOpening() {
  EventDialogBase::OnOpening();
  engine::PlaySound(kOpenSound);
  GiveDownloadAmulet();
  Refresh();
}

void EventIsComingDialog::OnClosing() {
  EventDialogBase::OnClosing();
  engine::PlaySound(kCloseSound);
  if (download_obj_) download_obj_->Hide();
  // The tick arms itself again each time, so it has to be stopped here; Refresh starts it anew at
  // the next opening.
  StopCountdown();
}

void EventIsComingDialog::OnClosed() {
  EventDialogBase::OnClosed();
  // The next event asked for gets its own turn, at the end of the screen's queue.
  while (!waiting_.empty() && !IsWaitingOrShown()) {
    const SelectorSkins next = waiting_.front();
    // Taken off the list before the checks, so an event that no longer qualifies is dropped and
    // the loop moves on.
    waiting_.erase(waiting_.begin());
    // Things may have changed while the event waited, so its conditions are tested again. With
    // SPRING and SUMMER waiting and SPRING active by now, SPRING is dropped and SUMMER opens if
    // its start condition holds; later entries wait for the next closing.
    if (User::CheckEventStartCondition(next) && !User::IsEventActive(next) && Prepare(next)) {
      Open();
      break;
    }
  }
}

void EventIsComingDialog::onOkBtnClick() {
  const engine::ViewState state = GetViewState();
  // Taps are accepted only while the dialog opens or is open, so a second tap during the closing
  // cannot run the switch twice.
  if (state != engine::ViewState::Opening && state != engine::ViewState::Opened) return;
  engine::PlaySound(kConfirmSound);
  Close();
  const SelectorSkins event = *event_id();
  // Without the pack, or with the event already active, confirming only closes the dialog;
  // everything below is the switch to the new event.
  if (!IsPackPresent() || User::IsEventActive(event)) return;
  SetEventHouseVisible();
  User::SetCurrentSelectorSkin(event);
  if (std::optional<std::string> amulet = Balance::GetEventDownloadAmuletId(event);
      amulet && !amulet->empty())
    AmuletManager::RemoveAmulet(*amulet);
  // Resets the shown mark of the main event dialog as part of the switch to the new event.
  EventMainDialog::SetDialogShown(false);
  KalvoLogCEEventStart(event);
  User::SetEventComingDialogShown(event);
  SetEventLocationVisible();
  // The map is built again in the new skin; the other events are announced again there.
  waiting_.clear();
  ScreenManager::Fade(LocationsId::SelectorReloadScreen);
}

void EventIsComingDialog::SetEventHouseVisible() {
  // An event without a house of its own skips this step, as one without a location does in
  // SetEventLocationVisible.
  if (std::optional<std::string> house = Balance::GetEventHouseId(*event_id()))
    User::SetHouseHidden(*house, false);
}

void EventIsComingDialog::SetEventLocationVisible() {
  if (std::optional<std::string> scene = Balance::GetEventLocationId(*event_id())) {
    // The location is made visible before its unlock check runs, so the check sees it as no longer
    // hidden.
    User::SetLocationHidden(*scene, Value(false));
    User::LocationUnlockCheck(*scene, false);
  }
}

}  // namespace qm
