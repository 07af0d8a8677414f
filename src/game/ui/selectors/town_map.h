// `TownMap`: what the parts standing on the town map ask of it: its houses and their dialogs,
// the zoom, the quest column, the totems, the panels the tutorial lights, and the map's notices
// of amulets and dialogs. The map hands itself in when it builds a part; a dialog shown over the
// map finds it through its own screen (`Of`). The map's rules are its model's
// (`TownMapModel`); the rest is what the map's widgets do for its parts.
#pragma once

#include <string>
#include <string_view>

#include "core/delegate.h"
#include "core/value.h"

namespace qm::engine {
class Button;
class Image;
class Screen;
class ZoomView;
}  // namespace qm::engine

namespace qm {

class EventItemPanel;
class HouseMasteringContainer;
class InventoryDialog;
class LocationDialog;
class QuestContainer;
class ScriptBaseScreen;
class SelectorAwardContainer;
class SelectorBottomPanel;
class SelectorHouse;
class TotemsContainer;

class TownMap {
 public:
  virtual ~TownMap() = default;

  // The map of a screen that is the town map, for a dialog or panel on it; none on any other.
  static TownMap* Of(engine::Screen* screen);

  // The screen the map is: dialogs open over it and its widgets are found by name on it.
  virtual ScriptBaseScreen& MapScreen() = 0;

  // ---- houses, their dialogs and effects, and the way into a scene
  virtual SelectorHouse* GetHouse(std::string_view house_id) const = 0;
  // The house's dialog, made on first use.
  virtual LocationDialog* GetHouseDialog(std::string_view house_id) = 0;
  // Whether the house's dialog has been made.
  virtual bool CheckHouseDialog(std::string_view house_id) const = 0;
  virtual void OpenSelectorLocation(std::string_view house_id) = 0;
  // Every house and every made house dialog re-read their medals.
  virtual void MasteringLvlInitialize() = 0;
  virtual void startLocationUnlockEffect(std::string_view house_id) = 0;
  virtual void startMasteringLevelEffect(std::string_view location_id) = 0;
  virtual void UpdateHouseButtonStatus(std::string_view house_id) = 0;
  virtual void OpenHouseBadgeUpdateDialog(std::string_view house_id) = 0;
  virtual HouseMasteringContainer* house_mastering_cnt() const = 0;
  // Pays the scene's entry (energy, an additional item); false with the shortage's dialog open.
  virtual bool withdrawEnergyHO(std::string_view location_id) = 0;
  // The entry has been paid: the house dialog closes and the scene loads.
  virtual void FadeToLocation(std::string_view location_id) = 0;

  // ---- zoom
  virtual engine::ZoomView* GetZoomContainer() const = 0;
  virtual double default_scale() const = 0;
  virtual void zoomToHouse(std::string_view house_id) = 0;
  virtual void ZoomOutToScreenCenter() = 0;

  // ---- quests
  virtual QuestContainer* quests_cnt() const = 0;
  virtual void AssignQuest(const std::string& quest_id) = 0;
  // The first quest and the quests the game's updates and levels bring.
  virtual void AddQuest() = 0;
  virtual void AddSecondQuest() = 0;
  virtual void ScrollQuestPanelToQuest(const std::string& quest_id) = 0;
  virtual void OpenQuestConditionDialog(const std::string& quest_id) = 0;

  // ---- totems (nothing without the map's totems container)
  virtual TotemsContainer* totems_cnt() const = 0;
  virtual bool IsAnyTotemExist() const = 0;
  virtual void InitializeTotems() = 0;
  virtual void SetTotemFull(std::string_view totem_id) = 0;
  virtual void OnTotemClick(std::string_view totem_id) = 0;
  virtual void PauseAllTotems(bool value) = 0;

  // ---- the panels and layers the tutorial and the dialogs reach
  virtual SelectorBottomPanel* sel_bottom_pnl() const = 0;
  virtual EventItemPanel* event_item_panel() const = 0;
  virtual SelectorAwardContainer* award_container() const = 0;
  virtual engine::Image* fog_img() const = 0;
  virtual engine::Button* touch_lock() const = 0;
  virtual void startEnergyFillEffect() = 0;
  // The map's inventory dialog, made once.
  virtual InventoryDialog* createInventoryDialog() = 0;
  // The bottom bar's friends button.
  virtual void onFriendsButtonClick() = 0;
  // The friends service's notifications, once the tutorial is over.
  virtual void ProcessKHVLNotifications(bool tutorial_just_finished) = 0;

  // ---- the map's notices: an amulet's state in the panel (kind, state, amulet), an amulet's
  // time left (amulet, text), and any dialog opened on the map
  virtual Delegate<std::string, Value, std::string>& onChangeAmuletInPanel() = 0;
  virtual Delegate<std::string, std::string>& onChangeAmuletActionTimer() = 0;
  virtual Delegate<>& dialog_opened_delegate() = 0;
};

}  // namespace qm
