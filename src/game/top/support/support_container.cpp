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

std::shared_ptr<SupportContainer> SupportContainer::Make(const TesterView& view) {
  Assert(view.screen != nullptr);
  engine::Screen* screen = view.screen;
  std::shared_ptr<SupportContainer> overlay(new SupportContainer(view));
  UI::CreateEx(overlay.get(), RequireUnit(kLayoutUnit));
  engine::Timer& timer = overlay->AddTimer(kDevModeTimerId);
  timer.SetHandler([raw = overlay.get()](engine::Timer&) { raw->onDevModeTimer(); });
  overlay->checkSuperUser();
  if (screen->GetId() == LocationsId::SelectorScreen) SupportAutoplay::Get().map_host = overlay;
  return overlay;
}

SupportContainer::SupportContainer(const TesterView& view) : engine::Widget(kId), view_(view) {
  SetZ(kOrder);
  SetMouseTransparent(true);
}

void SupportContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  support_btn_ = AddOverlayButton(desc, "support_btn", "SUP", &SupportContainer::onSupportBtnClick);
  devmode_btn_ = AddOverlayButton(desc, "devmode_btn", "DEV", &SupportContainer::onDevModeBtnClick);
  if (const TableRef entry = LayoutFields::TableAt(desc, "switches_lbl")) {
    switches_lbl_ =
        GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "switches_lbl", entry));
    switches_lbl_->SetRect(UI::MakeRectWithAlignment(entry->Get("rect"), entry->Get("alignment")));
    switches_lbl_->SetMouseTransparent(true);
  }
}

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
  const bool super_user = User::isSuperUser();
  if (support_btn_) support_btn_->SetVisible(super_user);
  if (devmode_btn_) devmode_btn_->SetVisible(super_user);
  UpdateSwitchesLabel();
}

void SupportContainer::UpdateSwitchesLabel() {
  if (!switches_lbl_) return;
  const std::string text = Support::LastingSwitchesText();
  switches_lbl_->SetText(text);
  switches_lbl_->SetVisible(User::isSuperUser() && !text.empty());
}

void SupportContainer::onSupportBtnClick() {
  Support::OpenMenuWhenPackIsThere(scene(), [this] { SupportMainDialog::OpenInstance(*this); });
}

void SupportContainer::onDevModeBtnClick() {
  engine::Timer* timer = GetTimer(kDevModeTimerId);
  Assert(timer != nullptr);
  timer->Stop();
  timer->Run(kDevModeDelayMs);
  devmode_countdown_ = 2;
}

void SupportContainer::onDevModeTimer() {
  const bool on = !engine::IsDeveloperMode();
  engine::SetDeveloperMode(on);
  engine::ShowSystemCursor(on);
  if (on) engine::CloseDeveloperConsole();
  engine::Timer* timer = GetTimer(kDevModeTimerId);
  --devmode_countdown_;
  if (devmode_countdown_ > 0) {
    timer->Run(kDevModeDelayMs);
  } else {
    devmode_countdown_ = 0;
    timer->Stop();
  }
}

engine::Dialog* SupportContainer::Tool(std::string_view field) const {
  return GetField<engine::Dialog>(field);
}

engine::Dialog* SupportContainer::Keep(std::string_view field, engine::DialogRef dialog) {
  Assert(dialog != nullptr);
  engine::Dialog* raw = dialog.get();
  raw->AttachTo(*this);
  SetField(std::string(field), std::move(dialog));
  return raw;
}

void SupportContainer::OpenSupportLocationDialog() {
  OpenTool(SupportLocationsDialog::kDialogId,
           [this] { return SupportLocationsDialog::Make(this); });
}

void SupportContainer::OpenSupportCheckpointsDialog() {
  OpenTool(SupportCheckPointsListDialog::kDialogId,
           [this] { return SupportCheckPointsListDialog::Make(*this); });
}

void SupportContainer::OpenSupportLocalCheckPointsDialog() {
  OpenTool(SupportCheckPointsDialog::kField,
           [this] { return SupportCheckPointsDialog::Make(scene()); });
}

void SupportContainer::OpenSupportOffersDialog() {
  OpenTool("support_offers_dlg", [] { return SupportOffersDialog::Make(); });
}

void SupportContainer::OpenSupportQuestsViewDialog() {
  OpenTool(SupportQuestsViewDialog::kDialogId,
           [this] { return SupportQuestsViewDialog::Make(view_); });
}

void SupportContainer::OpenSupportAmuletDialog() {
  OpenTool(SupportAmuletDialog::kDialogId, [this] { return SupportAmuletDialog::Make(view_); });
}

void SupportContainer::OpenSupportSelectorControlDialog() {
  OpenTool(SupportSelectorControlDialog::kDialogId,
           [this] { return SupportSelectorControlDialog::Make(view_); });
}

void SupportContainer::OpenSupportAchievementsDialog() {
  OpenTool("support_achievements_dlg", [this] { return SupportAchievementDialog::Make(scene()); });
}

void SupportContainer::OpenSupportBankDialog() {
  OpenTool("support_bank_dlg", [] { return SupportMonetizationDialog::Make(); });
}

void SupportContainer::CreateSupportBaseQuestDialog() {
  CreateTool("support_base_quest_dlg", [this] { return SupportBaseQuestDialog::Make(*this); });
}

void SupportContainer::OpenSupportBaseQuestDialog() {
  OpenTool("support_base_quest_dlg", [this] { return SupportBaseQuestDialog::Make(*this); });
}

void SupportContainer::OpenSupportQuestVersionViewDialog() {
  OpenTool(SupportQuestVersionViewDialog::kField,
           [this] { return SupportQuestVersionViewDialog::Make(*this); });
}

void SupportContainer::OpenSupportNotebookDialog() {
  OpenTool("support_notebook_dlg", [this] { return SupportNotebookDialog::Make(*this); });
}

void SupportContainer::OpenSupportFacebookDialog() {
  SupportFacebookDialog::Open(this);
}

void SupportContainer::OpenSupportHOModesDialog() {
  OpenTool(SupportHoModesDialog::kDialogId, [this] { return SupportHoModesDialog::Make(*this); });
}

void SupportContainer::OpenSupportQuestsDialog() {
  OpenTool("support_quests_dlg", [this] { return SupportQuestsDialog::Make(*this); });
}

void SupportContainer::OpenSupportSelectorModes() {
  OpenTool(SupportSelectorModesDialog::kDialogId,
           [this] { return SupportSelectorModesDialog::Make(*this); });
}

void SupportContainer::OpenSupportDailyAwardDialog() {
  OpenTool("support_daily_award_dlg", [this] { return SupportDailyAwardDlg::Make(*this); });
}

void SupportContainer::OpenSupportZoomSettingsDialog() {
  OpenTool("support_zoom_settings_dlg", [this] { return SupportZoomSettingsDialog::Make(view_); });
}

void SupportContainer::CreateScrapeInfoDialog() {
  CreateTool(SupportScrapeInfoDlg::kDialogId, [] { return SupportScrapeInfoDlg::Make(); });
}

engine::Dialog* SupportContainer::createQuestConditionDialog() {
  return CreateTool(SupportQuestConditionDialog::kField,
                    [this] { return SupportQuestConditionDialog::Make(*this); });
}

engine::Dialog* SupportContainer::createQuestCompleteDialog() {
  return CreateTool(SupportQuestCompleteDialog::kField,
                    [this] { return SupportQuestCompleteDialog::Make(*this); });
}

engine::Dialog* SupportContainer::CreateAndGetSupportCollectionDialog() {
  return CreateTool("support_collections_dlg",
                    [this] { return SupportCollectionDialog::Make(scene()); });
}

engine::Dialog* SupportContainer::CreateAndGetSupportArtifactsDialog() {
  return CreateTool(SupportArtifactsDialog::kDialogId,
                    [this] { return SupportArtifactsDialog::Make(scene()); });
}

void SupportContainer::CreateAutoplayDialog() {
  CreateTool(SupportAutoplayDialog::kDialogId,
             [this] { return SupportAutoplayDialog::Make(*this); });
}

SupportAutoplay::Driver& SupportContainer::AutoplayDriver() {
  CreateAutoplayDialog();
  return *static_cast<SupportAutoplayDialog*>(Tool(SupportAutoplayDialog::kDialogId));
}

void SupportContainer::OpenSupportAddItemsDialog() {
  OpenTool(SupportAddItemsDialog::kDialogId, [] { return SupportAddItemsDialog::Make(); });
}

}  // namespace qm
