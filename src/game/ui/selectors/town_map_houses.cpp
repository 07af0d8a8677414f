// The town map's houses.
#include "game/ui/selectors/town_map_houses.h"

#include <algorithm>
#include <optional>

#include "core/error.h"
#include "engine/html_log.h"
#include "engine/scroll_view.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_support.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/selectors/house_mastering_container.h"
#include "game/ui/selectors/house_notices.h"
#include "game/ui/selectors/location_dialog.h"
#include "game/ui/selectors/location_locks.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/tutorial/adviser_builders.h"

namespace qm {

namespace {

// The row of the map's dialog order the house dialogs stand in.
constexpr const char* kHouseDialogOrderKey = "house_dlg";

}  // namespace

// An empty string stands for a location of no house, so callers test it before asking for a
// dialog: GetHouseDialog asserts on an empty id.
std::string TownMapHouses::HouseOf(std::string_view location_id) {
  std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id);
  return home ? home->house_id : std::string();
}

// The one place where house dialogs are made. The first call builds the dialog, gives it its
// order, attaches it to the map and records it; later calls return the recorded one. A caller that
// must not create a dialog as a side effect asks CheckHouseDialog first.
LocationDialog* TownMapHouses::GetHouseDialog(std::string_view house_id) {
  Assert(!house_id.empty());
  // An id that contains the dialog suffix is only logged; the call still goes on with it as given.
  if (house_id.find("_dlg") != std::string_view::npos)
    engine::WriteLog("Error creating house dialog: " + std::string(house_id));
  // The lookup result is used unchecked, so a house the model reports as made must have its entry
  // in dialogs_.
  if (model_.HouseDialogMade(house_id)) return dialogs_.find(house_id)->second.get();
  const LocationDialog::Map map{this, neighbours_.totems(), neighbours_.amulets()};
  std::shared_ptr<LocationDialog> dialog = LocationDialog::Make(std::string(house_id), map);
  dialog->SetOrder(map_.GetDialogOrder(kHouseDialogOrderKey));
  map_.AttachDialog(dialog);
  // The entry goes in before the model's flag is set, as the branch above reads the entry whenever
  // the flag is on.
  dialogs_[std::string(house_id)] = dialog;
  model_.SetHouseDialogMade(house_id);
  return dialog.get();
}

bool TownMapHouses::CheckHouseDialog(std::string_view house_id) const {
  Assert(!house_id.empty());
  return model_.HouseDialogMade(house_id);
}

void TownMapHouses::OpenSelectorLocation(std::string_view house_id) {
  GetHouseDialog(house_id)->Open();
}

// Makes the house's dialog if there is none yet. A null fade means the plain lock update;
// otherwise the lock changes through an alpha transform with the given settings. A location of no
// house is ignored.
void TownMapHouses::UpdateLocationLock(std::string_view location_id, const LockFadeSettings* fade) {
  std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id);
  if (!home) return;
  LocationDialog* dialog = GetHouseDialog(home->house_id);
  if (fade)
    dialog->LocationLockUpdateWithAlphaTransform(location_id, *fade);
  else
    dialog->LocationLockUpdate(home->house_id, location_id);
}

void TownMapHouses::CloseHouseDialog(std::string_view house_id) {
  // The check comes first because GetHouseDialog would otherwise build a dialog only to close it.
  if (CheckHouseDialog(house_id)) GetHouseDialog(house_id)->Close();
}

// Looks the house up by its field name on the map, not in houses_. The result can be null, and the
// callers here test it before use.
SelectorHouse* TownMapHouses::GetHouse(std::string_view house_id) const {
  return map_.GetField<SelectorHouse>(SelectorHouse::FieldName(house_id));
}

void TownMapHouses::UpdateHouses() {
  for (SelectorHouse* house : houses_) house->Update();
}

void TownMapHouses::ListenToOpenedLocations() {
  // The handler captures this and is registered under this as its key. StopListening removes it by
  // the same key, and has to run before this object goes away.
  User::GetDelegates().onLocationOpened.Add(this, [this](const std::string& location_id) {
    const std::string house = HouseOf(location_id);
    // A location outside the houses has no item strip to refresh, and its empty id would trip the
    // assert in GetHouseDialog.
    if (house.empty()) return;
    LocationDialog* dialog = GetHouseDialog(house);
    dialog->UpdateScrollingItemPanel(location_id);
    dialog->updateNumberOfItemsInPanel();
    dialog->UpdateItemsScrollButtons();
  });
}

void TownMapHouses::StopListening() {
  User::GetDelegates().onLocationOpened.Remove(this);
}

void TownMapHouses::SetAllHousesAvailable() {
  Support::SetAllHousesEnabled(true);
  // The support flag is set for everyone, but the houses are refreshed at once only for a super
  // user.
  if (!User::isSuperUser()) return;
  UpdateHouses();
}

void TownMapHouses::ResetMasteringEffects() {
  if (mastering_) mastering_->ResetEffects();
}

// Updates every house, then the medal of each location in the dialogs already made. Houses without
// a dialog are skipped, so this refresh creates none.
void TownMapHouses::MasteringLvlInitialize() {
  for (SelectorHouse* house : houses_) {
    house->Update();
    if (!CheckHouseDialog(house->house_id())) continue;
    LocationDialog* dialog = GetHouseDialog(house->house_id());
    for (const std::string& location : Locations::GetHouseLocationsList(house->house_id()))
      dialog->UpdateMasteringLevelImg(location);
  }
}

// The model decides the fills and reads the profile only through these three readers, which keeps
// the User calls on this side.
void TownMapHouses::FillHouseProgressBars() {
  const TownMapModel::HouseReaders readers{
      [](std::string_view id) { return User::CheckIfAllLocationsLocked(id); },
      [](std::string_view id) { return User::CalculateProgressBarValue(id); },
      [](std::string_view id) { return User::IsProgressBarReachedLimit(id); }};
  // The model's index is used directly on houses_, so the order in which the map calls AddHouse
  // has to match the order of houses the model counts by.
  for (const TownMapModel::HouseFill& fill : model_.HouseFills(readers))
    houses_[fill.index]->FillProgressBar(fill.percent, fill.is_limit);
}

void TownMapHouses::startLocationUnlockEffect(std::string_view house_id) {
  if (SelectorHouse* house = GetHouse(house_id)) house->startLocationUnlockEffect();
}

void TownMapHouses::startMasteringLevelEffect(std::string_view location_id) {
  std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id);
  // The effect plays on the house's widget, so a location without a house has nowhere to show it.
  if (!home) return;
  if (SelectorHouse* house = GetHouse(home->house_id))
    house->startMasteringLevelEffect(location_id);
}

void TownMapHouses::UpdateHouseButtonStatus(std::string_view house_id) {
  if (SelectorHouse* house = GetHouse(house_id)) house->UpdateBadgeOnly();
}

void TownMapHouses::OpenHouseBadgeUpdateDialog(std::string_view house_id) {
  Assert(!house_id.empty());
  // Opens nothing unless the profile reports a changed badge level for this house.
  if (User::IsHouseBadgeMasteringLevelChanged(house_id))
    HouseBadgeUpdateDialog::OpenInstance(&map_, std::string(house_id));
}

void TownMapHouses::ShowHouseMastering(std::string_view house_id) {
  if (mastering_) mastering_->SetHouseId(house_id);
}

void TownMapHouses::ShowCollectionMastering(std::string_view final_item_id) {
  if (mastering_) mastering_->SetCollectionItemId(final_item_id);
}

// ---------------------------------------------------------------- scene entry

bool TownMapHouses::withdrawAdditionalItemHO(std::string_view location_id) {
  const double energy_cost = Balance::getHOEnergyCost(location_id);
  // A location without an additional cost passes at once, with nothing taken.
  if (!Balance::DoUseHOAdditionalCost(location_id)) return true;
  // With too little energy the items stay untouched and the answer is still true, so the refusal
  // comes from the energy step in withdrawEnergyHO. For a cost of 20 and an energy of 15, no item
  // is spent and the energy shortage is what gets logged.
  if (User::GetValueEnergy() < energy_cost) return true;
  std::optional<std::string> item = Balance::GetHOAdditionalCostItem(location_id);
  if (!item) return true;
  // A missing quantity counts as 0.
  const double quantity = Balance::getHOAdditionalCost(location_id).value_or(0);
  // Having exactly the quantity is enough: 3 items pay a cost of 3 and leave 0.
  if (User::GetItemQuantity(*item) >= quantity) {
    User::RemoveItem(*item, quantity, std::string("spent_item_start_scene"));
    return true;
  }
  // The report names the cause the refusal really had: the items.
  KalvoLogCENotEnoughItems(location_id, *item);
  NotEnoughItemsDialog::OpenInstance(&map_, std::string(location_id));
  return false;
}

// Takes the additional item first and the energy second. The item step takes nothing when the
// energy is short, so a refusal for energy does not cost the player the items. Returns true only
// when both steps passed; the caller may then go on to FadeToLocation.
bool TownMapHouses::withdrawEnergyHO(std::string_view location_id) {
  const double cost = Balance::getHOEnergyCost(location_id);
  if (!withdrawAdditionalItemHO(location_id)) return false;
  if (!User::withdrawEnergy(cost)) {
    KalvoLogCENotEnoughEnergy(location_id);
    return false;
  }
  // The amount spent goes here as a positive number, while the log below gets it as a negative
  // change: a cost of 20 is 20 here and -20 there. The log also takes the energy left, so it has
  // to follow the withdrawal.
  User::AddCommonResourceInfo("energy", cost, 0, 0, 0);
  const bool puzzle = Locations::IsPuzzle(location_id);
  KalvoLogCeResourceChange("energy", -cost, User::GetValueEnergy(),
                           puzzle ? "spent_energy_start_minigame" : "spent_energy_start_scene");
  return true;
}

void TownMapHouses::FadeToLocation(std::string_view location_id) {
  // The entry cost has been paid (withdrawEnergyHO): close the house dialog and enter.
  if (std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id))
    CloseHouseDialog(home->house_id);
  // Reached for a location of no house too: only the closing of the dialog depends on the house.
  // The tutorial flag and the log's mode tick are set before the fade is started.
  User::setTutorialActive(false);
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::SCENE_ENTER);
  ScreenManager::Fade(location_id);
}

// ---------------------------------------------------------------- the tutorial's badges and cards

void TownMapHouses::ShowHouseBadge(std::string_view house_id, bool show) {
  SelectorHouse* house = GetHouse(house_id);
  if (!house) return;
  engine::Widget* badge = house->GetContainer();
  // Showing goes from the house to its container, hiding in the reverse order. The container may
  // be null, and then only the house changes.
  if (show) {
    house->Show();
    if (badge) badge->Show();
  } else {
    if (badge) badge->Hide();
    house->Hide();
  }
}

void TownMapHouses::TransformHouseBadge(std::string_view house_id, std::function<void()> then) {
  // The callback is handed over to the house; when the map has no such house it is dropped without
  // being called.
  if (SelectorHouse* house = GetHouse(house_id)) house->SetTransform(std::move(then));
}

void TownMapHouses::ShowLocationCard(std::string_view location_id) {
  const std::string house = HouseOf(location_id);
  // Works only on a dialog already made; it neither builds nor opens one.
  if (house.empty() || !CheckHouseDialog(house)) return;
  const std::vector<std::string> locations = Locations::GetHouseLocationsList(house);
  // The card's place is its index in the house's location list, counted from 1 for CardPage: the
  // third of six locations has index 2 and asks for the page of card 3 of 6.
  const auto at = std::find(locations.begin(), locations.end(), location_id);
  if (at == locations.end()) return;
  // At once, so the hint's spot is taken where the card then shows.
  if (engine::ScrollView* cards = GetHouseDialog(house)->card_view())
    cards->ScrollToPage(
        Adviser::CardPage(static_cast<std::size_t>(at - locations.begin()) + 1, locations.size()),
        0);
}

void TownMapHouses::BuyLocationLock(std::string_view location_id) {
  const std::string house = HouseOf(location_id);
  if (house.empty() || !CheckHouseDialog(house)) return;
  // The lock is found by its field name in the dialog, the location id plus the money lock
  // postfix, and goes through its own buy click handler. Without such a lock nothing happens.
  if (auto* lock = GetHouseDialog(house)->GetField<MoneyLockObject>(
          std::string(location_id) + LocationDialog::kMoneyLockPostfix))
    lock->onLockedLocBuyClick();
}

std::optional<engine::Rect> TownMapHouses::OpenHouseEventItem(std::string_view house_id,
                                                              const Value& event_id) {
  LocationDialog* dialog = GetHouseDialog(house_id);
  // The dialog is opened before the rect is asked for, and an open one is not opened again. Unlike
  // the card and lock calls above, this one makes a missing dialog.
  if (!dialog->IsOpen()) dialog->Open();
  return dialog->GetFirstEventItemRect(event_id);
}

// ---------------------------------------------------------------- the controls' places

ControlPlace TownMapHouses::HouseButtonPlace(std::string_view house_id, HouseButton button) const {
  SelectorHouse* house = GetHouse(house_id);
  // A missing house is passed to Required as a null with the field name that was looked up, and
  // not answered with an empty place as the dialog lookups below do.
  if (!house)
    return ControlPlace::Required(nullptr, "The town map", SelectorHouse::FieldName(house_id));
  return house->ButtonPlace(button);
}

ControlPlace TownMapHouses::LocationPartPlace(std::string_view location_id, LocationPart part,
                                              std::string_view name) {
  const std::string house = HouseOf(location_id);
  // An empty place is the answer while the house's dialog has not been made; asking for a place
  // never builds it.
  if (house.empty() || !CheckHouseDialog(house)) return {};
  return GetHouseDialog(house)->PartPlace(location_id, part, name);
}

std::vector<ControlPlace> TownMapHouses::PageButtonPlaces(std::string_view location_id,
                                                          PageButtons buttons) {
  // The location serves only to find the house: the page buttons belong to the whole dialog, so
  // each location of one house gets the same places.
  const std::string house = HouseOf(location_id);
  if (house.empty() || !CheckHouseDialog(house)) return {};
  return GetHouseDialog(house)->PageButtonPlaces(buttons);
}

}  // namespace qm
