// The town map's verbs for the support mode's tools, and what it hands them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "engine/zoom_view.h"
#include "game/ui/amulet/amulet_panel.h"
#include "game/ui/dialogs/back_effect_container.h"
#include "game/ui/quest/quest_condition_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/selectors/selector_screen.h"

namespace qm {

TesterView SelectorScreen::SupportView() {
  TesterView view = ScriptBaseScreen::SupportView();
  view.kind = TesterView::Kind::TownMap;
  view.map = TesterMap{quests_cnt_, &houses_, Totems(), amulets_cnt_, this};
  view.drops = award_container_;
  view.amulets = amulets_cnt_;
  view.zoom = this;
  return view;
}

void SelectorScreen::ResetMasteringEffects() {
  if (mastering_) mastering_->ResetEffects();
}

void SelectorScreen::EnableNotebook(bool enabled) {
  if (bottom_panel_) bottom_panel_->EnableNotebook(enabled);
}

bool SelectorScreen::ToggleQuestCompleteButton() {
  QuestConditionDialog* dialog = quests_cnt_ ? quests_cnt_->quest_condition_dlg() : nullptr;
  engine::Button* button = dialog ? dialog->support_complete_quest_btn() : nullptr;
  if (!button) return false;
  button->SetVisible(!button->IsVisible());
  return button->IsVisible();
}

std::optional<AmuletCellClock> SelectorScreen::AmuletClock(std::string_view amulet_id) {
  return amulets_cnt_ ? amulets_cnt_->CellClock(amulet_id) : std::nullopt;
}

void SelectorScreen::SetAmuletStartTime(std::string_view amulet_id, double start) {
  if (amulets_cnt_) amulets_cnt_->SetCellStartTime(amulet_id, start);
}

void SelectorScreen::HideUnderStillPicture(bool hide) {
  if (!hide) {
    for (const std::weak_ptr<engine::Widget>& part : under_still_picture_)
      if (std::shared_ptr<engine::Widget> widget = part.lock()) widget->SetVisible(true);
    under_still_picture_.clear();
    return;
  }
  const std::pair<const char*, engine::Widget*> parts[] = {
      {"background", background_},         {"back effects", back_effect_cnt_},
      {"effect layer", effect_layer_cnt_}, {"bottom bar", bottom_panel_},
      {"quest column", quests_cnt_},       {"amulet panel", amulets_cnt_},
      {"zoom view", GetZoomContainer()}};
  for (const auto& [name, part] : parts)
    if (!part) throw GameError(std::string("The town map has no ") + name + " to hide");
  for (const auto& [name, part] : parts) {
    if (!part->IsVisible()) continue;
    part->SetVisible(false);
    under_still_picture_.push_back(part->weak_from_this());
  }
}

TableRef SelectorScreen::GetZoomDescTable() const {
  return background_->GetZoomDescTable();
}

std::vector<engine::ZoomView*> SelectorScreen::ZoomViews() const {
  return {GetZoomContainer()};
}

}  // namespace qm
