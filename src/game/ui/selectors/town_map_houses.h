// The town map's houses (`MapHouses`): the seventeen houses on the zoom view and their dialogs,
// made on first use, their medals, locks and effects, the mastery layer, and the scene's entry
// paid from a house dialog. The map builds the houses and hands them to this part, which answers
// where a house's name plate and a house dialog's controls are, and shows the tutorial's badges,
// cards and locks. The tester's verbs on the houses and the mastery layer are its too
// (`HousesTester`).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/kit/base/script_base_screen.h"
#include "game/rules/selectors/town_map_model.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class HouseMasteringContainer;
class LocationDialog;
class SelectorHouse;

class TownMapHouses final : public MapHouses, public HousesTester {
 public:
  // The house that holds the location; empty for a location of no house.
  static std::string HouseOf(std::string_view location_id);
  // What a house dialog is handed of the map's other parts, asked for as the dialog is made.
  struct Neighbours {
    std::function<MapTotems*()> totems;
    std::function<MapAmuletNotices*()> amulets;
  };
  TownMapHouses(ScriptBaseScreen& map, TownMapModel& model, Neighbours neighbours)
      : map_(map), model_(model), neighbours_(std::move(neighbours)) {}

  // A house the map has built on its zoom view.
  void AddHouse(SelectorHouse* house) { houses_.push_back(house); }
  void SetMastering(HouseMasteringContainer* mastering) { mastering_ = mastering; }
  // The made dialogs go with the map's unloading.
  void DropDialogs() { dialogs_.clear(); }
  // While the map stands, a location opened outside a level-up refreshes the strip of items to
  // find of its house's dialog (made on first use).
  void ListenToOpenedLocations();
  void StopListening();

  // The house's dialog, made on first use.
  LocationDialog* GetHouseDialog(std::string_view house_id);
  SelectorHouse* GetHouse(std::string_view house_id) const;
  const std::vector<SelectorHouse*>& houses() const { return houses_; }
  // Every house re-reads its state.
  void UpdateHouses();
  void FillHouseProgressBars();

  void OpenSelectorLocation(std::string_view house_id) override;
  bool CheckHouseDialog(std::string_view house_id) const override;
  void MakeHouseDialog(std::string_view house_id) override { GetHouseDialog(house_id); }
  void CloseHouseDialog(std::string_view house_id) override;
  void MasteringLvlInitialize() override;
  void startLocationUnlockEffect(std::string_view house_id) override;
  void startMasteringLevelEffect(std::string_view location_id) override;
  void UpdateHouseButtonStatus(std::string_view house_id) override;
  void UpdateLocationLock(std::string_view location_id, const LockFadeSettings* fade) override;
  void OpenHouseBadgeUpdateDialog(std::string_view house_id) override;
  void ShowHouseMastering(std::string_view house_id) override;
  void ShowCollectionMastering(std::string_view final_item_id) override;
  bool withdrawEnergyHO(std::string_view location_id) override;
  void FadeToLocation(std::string_view location_id) override;
  ControlPlace HouseButtonPlace(std::string_view house_id, HouseButton button) const override;
  ControlPlace LocationPartPlace(std::string_view location_id, LocationPart part,
                                 std::string_view name) override;
  void ShowHouseBadge(std::string_view house_id, bool show) override;
  void TransformHouseBadge(std::string_view house_id, std::function<void()> then) override;
  void ShowLocationCard(std::string_view location_id) override;
  void BuyLocationLock(std::string_view location_id) override;
  std::optional<engine::Rect> OpenHouseEventItem(std::string_view house_id,
                                                 const Value& event_id) override;

  std::vector<ControlPlace> PageButtonPlaces(std::string_view location_id,
                                             PageButtons buttons) override;

  void SetAllHousesAvailable() override;
  void ResetMasteringEffects() override;

 private:
  bool withdrawAdditionalItemHO(std::string_view location_id);

  ScriptBaseScreen& map_;
  TownMapModel& model_;
  Neighbours neighbours_;
  std::vector<SelectorHouse*> houses_;
  std::map<std::string, std::shared_ptr<LocationDialog>, std::less<>> dialogs_;
  HouseMasteringContainer* mastering_ = nullptr;
};

}  // namespace qm
