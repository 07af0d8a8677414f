// The town map's verbs for its tutorial's stages: the touch block and the fog, the houses' badges,
// the quest column's cells and complete dialog, the award a finished scene left, and the house
// dialogs' cards and locks.
#include <algorithm>
#include <vector>

#include "engine/field_path.h"
#include "engine/scroll_view.h"
#include "game/data/items_data/locations.h"
#include "game/ui/quest/quest_complete_dialog.h"
#include "game/ui/quest/quest_condition_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/quest/quest_item.h"
#include "game/ui/quest/quests_panel.h"
#include "game/ui/selectors/event_item_panel.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/location_locks.h"
#include "game/ui/selectors/selector_bottom_panel.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/selectors/selector_screen.h"
#include "game/ui/tutorial/adviser_builders.h"

namespace qm {

// Carries out the tutorial's requests by passing each to the widget concerned. Parts held by
// pointer are tested first, so a request for an absent part does nothing or gives an empty answer.
// Requests about a location first turn its id into a house, then work inside that house's dialog.
void SelectorScreen::TouchLock(bool on) {
  if (touch_lock_) touch_lock_->SetVisible(on);
}

// Show comes before the transform, because a hidden image would fade unseen. With from 0.75 and ms
// 1000 the fog starts mostly opaque and is full after a second.
void SelectorScreen::FadeInFog(double from, double ms) {
  if (!fog_img_) return;
  fog_img_->Show();
  fog_img_->RunAlphaTransform(from, 1, ms);
}

// Hiding waits for the transform's callback; done at once it would cut the fade short.
void SelectorScreen::FadeOutFog(double ms) {
  if (fog_img_) fog_img_->RunAlphaTransform(1, 0, ms, [this](engine::Widget&) { HideFog(); });
}

void SelectorScreen::HideFog() {
  if (fog_img_) fog_img_->Hide();
}

// Showing goes from the house to its badge and hiding runs the other way round. An unknown house
// id is ignored.
void SelectorScreen::ShowHouseBadge(std::string_view house_id, bool show) {
  SelectorHouse* house = houses_.GetHouse(house_id);
  if (!house) return;
  engine::Widget* badge = house->GetContainer();
  if (show) {
    house->Show();
    if (badge) badge->Show();
  } else {
    if (badge) badge->Hide();
    house->Hide();
  }
}

// For an unknown house id, then is dropped and does not run.
void SelectorScreen::TransformHouseBadge(std::string_view house_id, std::function<void()> then) {
  if (SelectorHouse* house = houses_.GetHouse(house_id)) house->SetTransform(std::move(then));
}

void SelectorScreen::StopQuestHand(const std::string& quest_id) {
  if (quests_cnt_) quests_cnt_->StopQuestHand(quest_id);
}

void SelectorScreen::SetQuestOnPanel(const std::string& quest_id) {
  if (quests_cnt_) quests_cnt_->SetQuestOnPanel(quest_id);
}

bool SelectorScreen::IsQuestCompleteDialogOpen() const {
  return quests_cnt_ && quests_cnt_->IsQuestCompleteDialogOpen();
}

void SelectorScreen::PressQuestCompleteOk() {
  if (quests_cnt_) quests_cnt_->PressQuestCompleteOk();
}

void SelectorScreen::PaySceneAward() {
  if (award_container_) award_container_->AddFoundObject();
}

void SelectorScreen::StartCollectionCompleteDialog(const TableRef& items) {
  if (award_container_) award_container_->StartCollectionCompleteDialog(items);
}

void SelectorScreen::ShowLocationCard(std::string_view location_id) {
  // HouseOf gives an empty string for a location without a house, which ends the request here.
  const std::string house = TownMapHouses::HouseOf(location_id);
  if (house.empty() || !houses_.CheckHouseDialog(house)) return;
  // The card's page follows from the location's position in this list. The position counts from
  // zero and CardPage is given it from one, so the third of five locations asks for CardPage(3,
  // 5).
  const std::vector<std::string> locations = Locations::GetHouseLocationsList(house);
  const auto at = std::find(locations.begin(), locations.end(), location_id);
  if (at == locations.end()) return;
  // At once, so the hint's spot is taken where the card then shows.
  if (engine::ScrollView* cards = houses_.GetHouseDialog(house)->card_view())
    cards->ScrollToPage(
        Adviser::CardPage(static_cast<std::size_t>(at - locations.begin()) + 1, locations.size()),
        0);
}

void SelectorScreen::BuyLocationLock(std::string_view location_id) {
  const std::string house = TownMapHouses::HouseOf(location_id);
  if (house.empty() || !houses_.CheckHouseDialog(house)) return;
  // The lock is a field of the dialog, named by the location id followed by the postfix. A
  // location without such a field has nothing to buy.
  if (auto* lock = houses_.GetHouseDialog(house)->GetField<MoneyLockObject>(
          std::string(location_id) + LocationDialog::kMoneyLockPostfix))
    lock->onLockedLocBuyClick();
}

std::optional<engine::Rect> SelectorScreen::OpenHouseEventItem(std::string_view house_id,
                                                               const Value& event_id) {
  LocationDialog* dialog = houses_.GetHouseDialog(house_id);
  // Opened before the rectangle is asked for, so that the item is measured in an open dialog.
  if (!dialog->IsOpen()) dialog->Open();
  return dialog->GetFirstEventItemRect(event_id);
}

engine::Point SelectorScreen::EventPanelShift() const {
  return event_item_panel_ ? event_item_panel_->GetOffsetBasedOnScreenSize() : engine::Point{0, 0};
}

ControlPlace SelectorScreen::NamedControlPlace(std::string_view path) {
  // An empty path gives an empty place; any other path is resolved from this screen.
  if (path.empty()) return {};
  return ControlPlace::Of(engine::ResolveFieldPath(this, path));
}

}  // namespace qm
