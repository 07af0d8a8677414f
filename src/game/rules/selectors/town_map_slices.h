// The town map's verbs, apart by the parts that use them: the quest column's, the zoom's, the
// houses', the totems', the HUD's, the amulet panel's notices, the award layer's, the cover's and
// the tester's (the support mode stands on these, never on the map's screen). The map hands
// each part the slices it uses when it builds the part, and every dialog made on the map (opened
// by a part, rebuilt from the saved queue or made by the registry) gets, as it is attached, each
// slice it declares it uses (`UsesMapSlice`); nothing finds the map through a screen. No slice
// hands out a widget or the map's screen: a part that lights another's control asks the owner for
// the control's place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/geometry.h"
#include "game/rules/tutorial/control_place.h"

namespace qm {

// ---- the quest column: give a quest, scroll to it, open and close its condition
class MapQuestColumn {
 public:
  virtual ~MapQuestColumn() = default;
  // Through the column, then the diary button and the zoom quest.
  virtual void AssignQuest(const std::string& quest_id) = 0;
  virtual void ScrollQuestPanelToQuest(const std::string& quest_id) = 0;
  // The quest's row brought into view at once, its cell built.
  virtual void ShowQuestRow(const std::string& quest_id) = 0;
  virtual void OpenQuestConditionDialog(const std::string& quest_id) = 0;
  // Closes the column's condition dialog; false, and nothing closes, while the column has none
  // (`make`: it is made first).
  virtual bool CloseQuestConditionDialog(bool make) = 0;
  // Any dialog opened on the map.
  virtual Delegate<>& dialog_opened_delegate() = 0;
  // The place of the quest's button in the column; none while the column has no cell for it.
  virtual ControlPlace QuestButtonPlace(const std::string& quest_id) const = 0;
  // The control `name` of the column's condition dialog (looked for in its first task first), or
  // of its complete dialog; none for no name. A column without the dialog, or a dialog without
  // the control, is an error that names it.
  enum class Dialog { Condition, Complete };
  virtual ControlPlace QuestDialogPlace(Dialog dialog, std::string_view name) = 0;
  // The first quest and the quests the game's updates and levels bring; the second quest.
  virtual void AddQuest() = 0;
  virtual void AddSecondQuest() = 0;
  // The quest's cell in the column: its pointing hand stops; it stands on the panel.
  virtual void StopQuestHand(const std::string& quest_id) = 0;
  virtual void SetQuestOnPanel(const std::string& quest_id) = 0;
  // The column's complete dialog: whether it is open; its OK.
  virtual bool IsQuestCompleteDialogOpen() const = 0;
  virtual void PressQuestCompleteOk() = 0;
};

// ---- the zoom: onto a house, out to the centre, and to a point of the town
class MapZoom {
 public:
  virtual ~MapZoom() = default;
  virtual void zoomToHouse(std::string_view house_id) = 0;
  // Out to the screen's centre at the least scale.
  virtual void ZoomOutToScreenCenter() = 0;
  // To a point of the town at a scale, at once or over `seconds`.
  virtual void ZoomToPoint(engine::Point point, double scale) = 0;
  virtual void ZoomToPointInTime(engine::Point point, double scale, double seconds) = 0;
  // The scale the map opens at, and the zoom's present scale.
  virtual double default_scale() const = 0;
  virtual double zoom_scale() const = 0;
  // Where a point of the town stands on the screen.
  virtual engine::Point ContentToScreen(engine::Point point) const = 0;
};

// Which of a location's locks fade out after an unlock (the others close at once).
struct LockFadeSettings {
  bool items = false;
  bool coins = false;
  bool stamps = false;
};

// ---- the houses: their dialogs, effects and badges, and the way into a scene
class MapHouses {
 public:
  virtual ~MapHouses() = default;
  // Opens the house's dialog, made on first use.
  virtual void OpenSelectorLocation(std::string_view house_id) = 0;
  // Whether the house's dialog has been made; makes it when it has not.
  virtual bool CheckHouseDialog(std::string_view house_id) const = 0;
  virtual void MakeHouseDialog(std::string_view house_id) = 0;
  // Closes the house's dialog when it has been made.
  virtual void CloseHouseDialog(std::string_view house_id) = 0;
  // Every house and every made house dialog re-read their medals.
  virtual void MasteringLvlInitialize() = 0;
  virtual void startLocationUnlockEffect(std::string_view house_id) = 0;
  virtual void startMasteringLevelEffect(std::string_view location_id) = 0;
  virtual void UpdateHouseButtonStatus(std::string_view house_id) = 0;
  // The location's locks, card and name plate in its house's dialog (made on first use) follow
  // its state; after an unlock (`fade`) the paying lock fades.
  virtual void UpdateLocationLock(std::string_view location_id, const LockFadeSettings* fade) = 0;
  virtual void OpenHouseBadgeUpdateDialog(std::string_view house_id) = 0;
  // The mastery layer: the house that reached gold, the final item of a compiled collection.
  virtual void ShowHouseMastering(std::string_view house_id) = 0;
  virtual void ShowCollectionMastering(std::string_view final_item_id) = 0;
  // Pays the scene's entry (energy, an additional item); false with the shortage's dialog open.
  virtual bool withdrawEnergyHO(std::string_view location_id) = 0;
  // The entry has been paid: the house dialog closes and the scene loads.
  virtual void FadeToLocation(std::string_view location_id) = 0;
  // The place of one of the house's buttons on the map: its name plate, the tap over the plate
  // and its medals, the tap over the building; a map without it is an error that names it.
  enum class HouseButton { Plate, PlateTap, Building };
  virtual ControlPlace HouseButtonPlace(std::string_view house_id, HouseButton button) const = 0;
  // The location's card or one of its locks in its house's dialog, or the control `name` inside
  // it (none: the card or lock itself); none while the dialog has not been made. A made dialog
  // without it is an error that names it.
  enum class LocationPart { Card, MoneyLock, ItemsLock, PremiumLock, DownloadLock };
  virtual ControlPlace LocationPartPlace(std::string_view location_id, LocationPart part,
                                         std::string_view name) = 0;
  // A house and its badge shown or hidden; the badge's arrival, `then` at its end.
  virtual void ShowHouseBadge(std::string_view house_id, bool show) = 0;
  virtual void TransformHouseBadge(std::string_view house_id, std::function<void()> then) = 0;
  // The location's house dialog turned at once to the page of its card (when it has been made);
  // the location's coins lock bought.
  virtual void ShowLocationCard(std::string_view location_id) = 0;
  virtual void BuyLocationLock(std::string_view location_id) = 0;
  // The house's dialog opened (made on first use) and the rectangle of the first findable item
  // of the event in it.
  virtual std::optional<engine::Rect> OpenHouseEventItem(std::string_view house_id,
                                                         const Value& event_id) = 0;
  // The page buttons, left and right, of the location's house dialog: its cards' or its strip of
  // items'; none while the dialog has not been made. A made dialog without one is an error that
  // names it.
  enum class PageButtons { Cards, Items };
  virtual std::vector<ControlPlace> PageButtonPlaces(std::string_view location_id,
                                                     PageButtons buttons) = 0;
};

// ---- the totems: the map's totems container
class MapTotems {
 public:
  virtual ~MapTotems() = default;
  virtual bool IsAnyTotemExist() const = 0;
  // Builds the map's totems again (one may have become buildable).
  virtual void InitializeTotems() = 0;
  virtual void SetTotemFull(std::string_view totem_id) = 0;
  virtual void OnTotemClick(std::string_view totem_id) = 0;
  virtual void PauseAllTotems(bool value) = 0;
  // The totem's level dialog has closed: the totem appears or changes its picture.
  virtual void UpdateOnTotemReceived(std::string_view totem_id) = 0;
};

// The totems of a map without a totems container (a game before the totems' version): there are
// none, and every verb does nothing.
class AbsentTotems final : public MapTotems {
 public:
  bool IsAnyTotemExist() const override { return false; }
  void InitializeTotems() override {}
  void SetTotemFull(std::string_view) override {}
  void OnTotemClick(std::string_view) override {}
  void PauseAllTotems(bool) override {}
  void UpdateOnTotemReceived(std::string_view) override {}
};

// ---- the HUD: the energy bar's fill, the inventory, the friends service's notifications
class MapHud {
 public:
  virtual ~MapHud() = default;
  virtual void startEnergyFillEffect() = 0;
  // The map's inventory dialog, turned to a section and put into the dialog queue at a place.
  virtual void QueueInventorySection(std::string_view section, int place) = 0;
  // The friends service's notifications, once the tutorial is over.
  virtual void ProcessKHVLNotifications(bool tutorial_just_finished) = 0;
  // The place of the bottom bar's control `name`; none for no name. A map without the bar, or a
  // bar without the control, is an error that names it.
  virtual ControlPlace BottomBarPlace(std::string_view name) = 0;
  // The bottom bar's friends button.
  virtual void onFriendsButtonClick() = 0;
  // How far the event item panel stands from its place for the screen's size.
  virtual engine::Point EventPanelShift() const = 0;
  // The place of the event item panel's control that a hint's record names by its path from the
  // map (`event_item_panel.item_img`); none for a path outside the panel, as for a card its
  // house's dialog keeps. A map without the panel, or a panel without the control, is an error
  // that names it.
  virtual ControlPlace EventPanelPlace(std::string_view path) = 0;
};

// ---- the amulet panel's notices: an amulet's state (kind, state, amulet) and its time left
// (amulet, text), which the house dialogs show
class MapAmuletNotices {
 public:
  virtual ~MapAmuletNotices() = default;
  virtual Delegate<std::string, Value, std::string>& onChangeAmuletInPanel() = 0;
  virtual Delegate<std::string, std::string>& onChangeAmuletActionTimer() = 0;
};

// ---- the award layer: the award a finished scene left, poured onto the map; items handed over,
// with the collection dialogs they complete
class MapAward {
 public:
  virtual ~MapAward() = default;
  virtual void AddFoundObject() = 0;
  virtual void StartCollectionCompleteDialog(const TableRef& items) = 0;
};

// ---- the cover: the block over the whole map and the fog over it, which the tutorial lays
class MapCover {
 public:
  virtual ~MapCover() = default;
  virtual void TouchLock(bool on) = 0;
  // Shown and faded in from `from` over `ms`; faded out over `ms`, then hidden; hidden at once.
  virtual void FadeInFog(double from, double ms) = 0;
  virtual void FadeOutFog(double ms) = 0;
  virtual void HideFog() = 0;
};

// The clock of an amulet's cell: the seconds its timer has counted, and the start it counts from
// (its timer's record, else the corrected time now).
struct AmuletCellClock {
  double elapsed = 0;
  double start = 0;
};

// ---- the tester's: what the support mode does on the map beyond play's verbs, a slice for each
// part that owns the widgets it acts on

// The houses': every house open, the mastery layer's effects dropped.
class HousesTester {
 public:
  virtual ~HousesTester() = default;
  // Every house shown as open, for the rest of the run.
  virtual void SetAllHousesAvailable() = 0;
  // The mastery layer drops the effects it shows (they come again for the state now).
  virtual void ResetMasteringEffects() = 0;
};

// The zoom's: the arrival's zoom again, onto the house last left, else the centre.
class MapZoomTester {
 public:
  virtual ~MapZoomTester() = default;
  virtual void onFadeInHouseZoom() = 0;
};

// The HUD's: the bottom bar's diary button follows whether the diary is available.
class HudTester {
 public:
  virtual ~HudTester() = default;
  virtual void EnableNotebook(bool enabled) = 0;
};

// The quest column's: the complete button of its condition dialog shown or hidden in turn; whether
// it shows now (false while the column has no condition dialog).
class QuestColumnTester {
 public:
  virtual ~QuestColumnTester() = default;
  virtual bool ToggleQuestCompleteButton() = 0;
};

// The amulet panel's: the clock of the amulet's cell (none without a cell); the start the cell and
// its timer count from.
class AmuletPanelTester {
 public:
  virtual ~AmuletPanelTester() = default;
  virtual std::optional<AmuletCellClock> AmuletClock(std::string_view amulet_id) const = 0;
  virtual void SetAmuletStartTime(std::string_view amulet_id, double start) = 0;
};

// The still picture's: the parts a still picture of the map stands for (the background, its effect
// layers and zoom view, the bottom bar, the quest and amulet panels) hidden under it, those that
// showed; or shown again.
class StillPictureTester {
 public:
  virtual ~StillPictureTester() = default;
  virtual void HideUnderStillPicture(bool hide) = 0;
};

// What a quest task's action may do on the map: close the column's condition dialog, zoom out
// (none of either off the map).
struct QuestTaskMap {
  MapQuestColumn* quests = nullptr;
  MapZoom* zoom = nullptr;
};

// A dialog that uses one slice of the town map it stands on: the map hands it the slice as the
// dialog is attached to it; on any other screen it has none. A dialog that uses several derives
// from one of these for each.
template <class Slice>
class UsesMapSlice {
 public:
  virtual ~UsesMapSlice() = default;
  void TakeMapSlice(Slice* slice) { slice_ = slice; }
  Slice* map_slice() const { return slice_; }

 private:
  Slice* slice_ = nullptr;
};

// The slice of that kind a dialog was handed (none off the map).
template <class Slice>
Slice* MapSliceOf(const UsesMapSlice<Slice>& user) {
  return user.map_slice();
}

}  // namespace qm
