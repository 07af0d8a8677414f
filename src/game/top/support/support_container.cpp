// The super user's overlay of a screen and its tool factory.
#include "game/top/support/support_container.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/developer_mode.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/support/support_lasting_switches.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_support.h"
#include "game/top/support/support_achievement_dialog.h"
#include "game/top/support/support_add_items_dialog.h"
#include "game/top/support/support_amulet_dialog.h"
#include "game/top/support/support_artifacts_dialog.h"
#include "game/top/support/support_autoplay_dialog.h"
#include "game/top/support/support_base_quest_dialog.h"
#include "game/top/support/support_check_points_dialog.h"
#include "game/top/support/support_check_points_list_dialog.h"
#include "game/top/support/support_collection_dialog.h"
#include "game/top/support/support_daily_award_dlg.h"
#include "game/top/support/support_facebook_dialog.h"
#include "game/top/support/support_ho_modes_dialog.h"
#include "game/top/support/support_locations_dialog.h"
#include "game/top/support/support_main_dialog.h"
#include "game/top/support/support_monetization_dialog.h"
#include "game/top/support/support_notebook_dialog.h"
#include "game/top/support/support_offers_dialog.h"
#include "game/top/support/support_pack_gate.h"
#include "game/top/support/support_quest_complete_dialog.h"
#include "game/top/support/support_quest_condition_dialog.h"
#include "game/top/support/support_quest_version_view_dialog.h"
#include "game/top/support/support_quests_dialog.h"
#include "game/top/support/support_quests_view_dialog.h"
#include "game/top/support/support_scrape_info_dlg.h"
#include "game/top/support/support_selector_control_dialog.h"
#include "game/top/support/support_selector_modes_dialog.h"
#include "game/top/support/support_zoom_settings_dialog.h"

namespace qm {

namespace {

// The makers of a tool, each handed what the tool's `Make` takes of its overlay.
template <class Tool>
engine::DialogRef ByOwner(SupportContainer& overlay) {
  // Each instance is a plain function of one shared signature, which is what lets MakeTool keep
  // them all in a table of function pointers. The overlay converts to the base reference a tool
  // asks for, such as the SupportOwner& of SupportDailyAwardDlg.
  return Tool::Make(overlay);
}
template <class Tool>
engine::DialogRef ByView(SupportContainer& overlay) {
  // The view is read when the tool is built, not when the overlay is, so a tool first made after
  // ClearScene gets the emptied view.
  return Tool::Make(overlay.view());
}
template <class Tool>
engine::DialogRef ByScreen(SupportContainer& overlay) {
  return Tool::Make(overlay.scene());
}
template <class Tool>
engine::DialogRef Alone(SupportContainer&) {
  // The overlay is ignored; the parameter is there only to match the signature of the other
  // makers.
  return Tool::Make();
}

}  // namespace

// The order matters: the layout has to create the buttons and the label before checkSuperUser can
// set their visibility, and the timer is added here because onDevModeBtnClick asserts that it
// exists.
std::shared_ptr<SupportContainer> SupportContainer::Make(const TesterView& view) {
  Assert(view.screen != nullptr);
  // The constructor is protected, so std::make_shared could not reach it.
  std::shared_ptr<SupportContainer> overlay(new SupportContainer(view));
  UI::CreateEx(overlay.get(), RequireUnit(kLayoutUnit));
  engine::Timer& timer = overlay->AddTimer(kDevModeTimerId);
  // The handler holds a plain pointer on purpose: a shared one, stored in the overlay's own timer,
  // would keep the overlay alive through itself.
  timer.SetHandler([raw = overlay.get()](engine::Timer&) { raw->onDevModeTimer(); });
  overlay->checkSuperUser();
  // The overlay of any other screen leaves the registered autoplay host as it is.
  if (view.kind == TesterView::Kind::TownMap) SupportAutoplay::Get().map_host = overlay;
  return overlay;
}

SupportContainer::SupportContainer(const TesterView& view) : engine::Widget(kId), view_(view) {
  SetZ(kOrder);
  // The overlay itself lets taps through to the screen beneath; its buttons take their own.
  SetMouseTransparent(true);
}

void SupportContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  support_btn_ = AddOverlayButton(desc, "support_btn", "SUP", &SupportContainer::onSupportBtnClick);
  devmode_btn_ = AddOverlayButton(desc, "devmode_btn", "DEV", &SupportContainer::onDevModeBtnClick);
  // Unlike the two buttons, this entry is optional. Without it switches_lbl_ stays null and
  // UpdateSwitchesLabel returns at once.
  if (const TableRef entry = LayoutFields::TableAt(desc, "switches_lbl")) {
    switches_lbl_ =
        GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "switches_lbl", entry));
    switches_lbl_->SetRect(UI::MakeRectWithAlignment(entry->Get("rect"), entry->Get("alignment")));
    switches_lbl_->SetMouseTransparent(true);
  }
}

// Builds either button from its layout entry, which must exist, and binds the tap to the given
// member function. The aligned rectangle is moved left by the safe area's right margin: an aligned
// x of 900 with a margin of 40 ends up at 860.
engine::Button* SupportContainer::AddOverlayButton(const TableRef& desc, const char* id,
                                                   const char* text,
                                                   void (SupportContainer::*handler)()) {
  const TableRef entry = LayoutFields::TableAt(desc, id);
  if (!entry) throw GameError(std::string("support_container_desc has no entry ") + id);
  engine::Button* button = GUICreator::AddButton(
      this, id, entry,
      [this, handler](engine::Widget*, const engine::Event&) { (this->*handler)(); });
  button->SetText(text);
  button->SetFont("btn_menu_ok_normal_fnt");
  // The layout's alignment places the button at the right edge; its caption stays centred on it.
  button->SetAlignment("CENTER|MIDDLE");
  button->SetSprites("all_btn_support_up_spr", "all_btn_support_over_spr",
                     "all_btn_support_down_spr", "nill_spr", "all_btn_support_up_spr");
  // At the right edge, clear of a notch or a rounded corner there.
  button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect"), entry->Get("alignment"))
                      .Moved({-UI::GetSafeAreaMargins().right, 0}));
  return GUICreator::KeepAsField(*this, button);
}

void SupportContainer::checkSuperUser() {
  // The status is read afresh on each call, so calling this again after it changed is enough to
  // show or hide the buttons. The label is updated as well, since its visibility depends on the
  // same status.
  const bool super_user = User::isSuperUser();
  if (support_btn_) support_btn_->SetVisible(super_user);
  if (devmode_btn_) devmode_btn_->SetVisible(super_user);
  UpdateSwitchesLabel();
}

void SupportContainer::UpdateSwitchesLabel() {
  if (!switches_lbl_) return;
  const std::string text = Support::LastingSwitchesText();
  switches_lbl_->SetText(text);
  // Both conditions are needed: an ordinary user never sees the line, and the super user sees it
  // only while there is text to show.
  switches_lbl_->SetVisible(User::isSuperUser() && !text.empty());
}

void SupportContainer::onSupportBtnClick() {
  // The menu is built and opened inside the callback, so nothing is created here until the gate
  // calls it.
  Support::OpenMenuWhenPackIsThere(scene(), [this] { OpenTool(SupportTool::Main); });
}

void SupportContainer::onDevModeBtnClick() {
  engine::Timer* timer = GetTimer(kDevModeTimerId);
  Assert(timer != nullptr);
  // Stopping first makes a repeated press start the wait anew. Pressed at 0 s, the flips come at
  // 15 s and 30 s; pressed again at 10 s, they move to 25 s and 40 s.
  timer->Stop();
  timer->Run(kDevModeDelayMs);
  // Two flips, each inverting the mode found at that moment, bring back the mode that was in force
  // at the press.
  devmode_countdown_ = 2;
}

void SupportContainer::onDevModeTimer() {
  // The new mode is derived from the engine's current one rather than from the countdown, so a
  // change made elsewhere during the wait is taken into account.
  const bool on = !engine::IsDeveloperMode();
  engine::SetDeveloperMode(on);
  engine::ShowSystemCursor(on);
  if (on) engine::CloseDeveloperConsole();
  engine::Timer* timer = GetTimer(kDevModeTimerId);
  // The first run takes the countdown from 2 to 1 and starts the timer for another 15 s; the
  // second takes it to 0 and stops the timer.
  --devmode_countdown_;
  if (devmode_countdown_ > 0) {
    timer->Run(kDevModeDelayMs);
  } else {
    devmode_countdown_ = 0;
    timer->Stop();
  }
}

engine::Dialog* SupportContainer::Tool(std::string_view id) const {
  // A lookup only: an id whose tool has not been built yet gives null, and nothing is created.
  return GetField<engine::Dialog>(id);
}

engine::Dialog* SupportContainer::Keep(std::string_view field, engine::DialogRef dialog) {
  Assert(dialog != nullptr);
  // Taken before the move, which leaves dialog empty. The field then holds the reference, and
  // callers get a plain pointer that they do not own.
  engine::Dialog* raw = dialog.get();
  raw->AttachTo(*this);
  SetField(std::string(field), std::move(dialog));
  return raw;
}

engine::Dialog* SupportContainer::CreateTool(std::string_view id) {
  // A tool already in its field is returned as it stands, so it keeps its state between openings
  // and there is one per id.
  if (engine::Dialog* kept = Tool(id)) return kept;
  engine::DialogRef dialog = MakeTool(id);
  // Nothing is stored when the maker yields no dialog, so the next request for this id tries
  // again.
  if (!dialog) return nullptr;
  return Keep(id, std::move(dialog));
}

engine::Dialog* SupportContainer::OpenTool(std::string_view id) {
  engine::Dialog* dialog = CreateTool(id);
  if (dialog) dialog->Open();
  return dialog;
}

void SupportContainer::CloseTool(std::string_view id, bool instant) {
  engine::Dialog* dialog = Tool(id);
  // A tool that was never built has nothing to close, and closing does not build it.
  if (!dialog) return;
  if (instant)
    dialog->CloseAtOnce();
  else
    dialog->Close();
}

void SupportContainer::ShowGameVersion() {
  // Refreshes only what already exists; a menu or hub that has not been built is not created for
  // this.
  if (auto* menu = GetField<SupportMainDialog>(SupportTool::Main)) menu->UpdateGameVersionBtnText();
  if (auto* hub = GetField<SupportBaseQuestDialog>(SupportTool::BaseQuest))
    hub->UpdateTreeVersionButtonText();
}

SupportAutoplay::Driver& SupportContainer::AutoplayDriver() {
  // The cast has no run-time check. It relies on the table in MakeTool pairing the Autoplay id
  // with SupportAutoplayDialog, so the two must change together.
  return *static_cast<SupportAutoplayDialog*>(CreateTool(SupportTool::Autoplay));
}

engine::DialogRef SupportContainer::MakeTool(std::string_view id) {
  namespace T = SupportTool;
  using Maker = engine::DialogRef (*)(SupportContainer&);
  // A new tool needs one row here. Locations has a lambda of its own because its Make takes a
  // pointer to the overlay instead of a reference; as it captures nothing, it still converts to
  // Maker.
  static constexpr struct {
    std::string_view id;
    Maker make;
  } kMakers[] = {
      {T::Main, ByOwner<SupportMainDialog>},
      {T::Locations,
       [](SupportContainer& o) -> engine::DialogRef { return SupportLocationsDialog::Make(&o); }},
      {T::CheckPoints, ByOwner<SupportCheckPointsListDialog>},
      {T::LocalCheckPoints, ByScreen<SupportCheckPointsDialog>},
      {T::Offers, Alone<SupportOffersDialog>},
      {T::QuestsView, ByView<SupportQuestsViewDialog>},
      {T::Amulet, ByView<SupportAmuletDialog>},
      {T::SelectorControl, ByView<SupportSelectorControlDialog>},
      {T::Achievements, ByScreen<SupportAchievementDialog>},
      {T::Bank, Alone<SupportMonetizationDialog>},
      {T::BaseQuest, ByOwner<SupportBaseQuestDialog>},
      {T::QuestVersionView, ByOwner<SupportQuestVersionViewDialog>},
      {T::Notebook, ByOwner<SupportNotebookDialog>},
      {T::Facebook, Alone<SupportFacebookDialog>},
      {T::HoModes, ByOwner<SupportHoModesDialog>},
      {T::Quests, ByOwner<SupportQuestsDialog>},
      {T::SelectorModes, ByOwner<SupportSelectorModesDialog>},
      {T::DailyAward, ByOwner<SupportDailyAwardDlg>},
      {T::ZoomSettings, ByView<SupportZoomSettingsDialog>},
      {T::ScrapeInfo, Alone<SupportScrapeInfoDlg>},
      {T::QuestCondition, ByOwner<SupportQuestConditionDialog>},
      {T::QuestComplete, ByOwner<SupportQuestCompleteDialog>},
      {T::Collections, ByView<SupportCollectionDialog>},
      {T::Artifacts, ByView<SupportArtifactsDialog>},
      {T::Autoplay, ByOwner<SupportAutoplayDialog>},
      {T::AddItems, Alone<SupportAddItemsDialog>},
  };
  // The rows are tried in order and the first match wins, so a second row with the same id would
  // never be reached.
  for (const auto& maker : kMakers)
    if (maker.id == id) return maker.make(*this);
  // An unknown id ends in an exception, not in null; the null that CreateTool checks for can come
  // only from a maker.
  throw GameError("the support overlay has no tool " + std::string(id));
}

}  // namespace qm
