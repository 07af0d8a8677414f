// The house dialog (`LocationDialog`): opened by a tap on a house of the town map, it shows the
// house's name in a frame decorated by the house's badge level, a paged row of location cards
// (three visible at a time) with each location's lock, name plate and big medal, the arrows of
// the row, the strip of the items that can be found in the house with its own arrows, and the
// coins and stamps, energy and event item panels. From here the player unlocks locations through
// the locks and enters a scene through a card's play button. One dialog per house, made by the
// map on first use and kept with it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "engine/scroll_view.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_location_screen_hooks.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/dialogs/scroll_view_items_container.h"
#include "game/ui/selectors/location_locks.h"
#include "game/ui/tutorial/adviser_targets.h"

namespace qm {

class DynamicComplexBackground;
class EnergyUIContainer;
class EventItemPanel;
class LocationObject;
class MoneyUIContainer;
class SelectorLocationName;

class LocationDialog : public ScriptBaseDialog,
                       public UI::Buildable,
                       public HouseLocationsDialog,
                       public Adviser::CardPages,
                       public BackKeyCancelDialog {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/dialogs/desc/selector_location_dialog_desc";
  // The postfixes of the per-location widgets, kept on the dialog under location id + postfix.
  // The dialog's id is its house's and this postfix.
  static constexpr const char* kIdPostfix = "_dlg";
  static constexpr const char* kCardPostfix = "_object";
  static constexpr const char* kItemsLockPostfix = "_items_lock_object";
  static constexpr const char* kMoneyLockPostfix = "_money_lock_object";
  static constexpr const char* kNamePostfix = "_location_name";
  static constexpr const char* kPremiumLockPostfix = "_premium_lock_object";
  static constexpr const char* kDownloadLockPostfix = "_download_lock_object";
  static constexpr const char* kGameUpdateLockPostfix = "_gameupdate_lock_object";
  static constexpr const char* kMedalPostfix = "_lvl_img_big";

  // The dialog of the house on its town map, built closed: the house and the map's slices of its
  // houses, totems and amulet notices are required.
  // What a house dialog does on the map and hears from it.
  struct Map {
    MapHouses* houses = nullptr;
    MapTotems* totems = nullptr;
    MapAmuletNotices* amulets = nullptr;
  };
  static std::shared_ptr<LocationDialog> Make(std::string house_id, const Map& map);
  // Registers the house dialog's showcase for the layout check: the railway station's dialog
  // opened through its house on the town map it is handed.
  static void RegisterShowcase();
  // The data units the dialog and its cards read as they are built.
  static std::vector<std::string> LayoutUnits();

  // Refreshes one location's locks, card and name plate from its state (the house is ignored).
  void LocationLockUpdate(std::string_view house_id, std::string_view location_id);
  // After an unlock: the paying lock fades, the other locks close at once, in the dialog of the
  // location's house (this one, or the map's dialog of that house).
  void LocationLockUpdateWithAlphaTransform(std::string_view location_id,
                                            const LockFadeSettings& settings);
  // The big medal image of the location.
  void UpdateMasteringLevelImg(std::string_view location_id);
  void UpdateScrollingItemPanel(std::string_view location_id) override;
  void updateNumberOfItemsInPanel() override;
  void UpdateItemsScrollButtons() override;
  const TableRef& GetHouseItemTable() const { return house_item_table_; }
  // The strip rectangle of the first findable item of a location whose support type is the event
  // (seasonal items in front of the strip, which belong to no location, never match).
  std::optional<engine::Rect> GetFirstEventItemRect(const Value& event_id) const;
  // The place of the location's card or coins lock, or of its control `name` (none: the card or
  // lock itself), for a hint that lights it; a dialog without it is an error that names it.
  ControlPlace PartPlace(std::string_view location_id, MapHouses::LocationPart part,
                         std::string_view name) const;
  // The places of its page buttons, left and right: the cards' or the strip of items'; a dialog
  // without one is an error that names it.
  std::vector<ControlPlace> PageButtonPlaces(MapHouses::PageButtons buttons) const;
  void ScrollToPage(int page) override;
  bool IsOpen() const { return is_open_; }
  void FillProgressBar();
  // The close button, a tap beside the dialog and the back key: close, then the notices of
  // locations bought since and the totems.
  void onCancelBtnClick();
  void OnCancelBtnClick(bool /*back_key*/) override { onCancelBtnClick(); }
  // The buy buttons of the coins and stamps panel and of the energy panel.
  void onMoneyBuyBtnClick();
  void onUserWantsBuyEnergy();
  // The decor part's sprite at a badge level ("" without a template or a root).
  static std::string DecorSprite(std::string_view part, int64_t level);

  const std::string& house_id() const { return house_id_; }
  bool is_location_dlg() const { return true; }
  engine::ScrollView* card_view() const { return scroll_; }
  engine::Button* location_left_btn() const { return left_btn_; }
  engine::Button* location_right_btn() const { return right_btn_; }
  std::size_t number_of_locations() const { return number_of_locations_; }
  int house_item_count() const { return house_item_count_; }
  int visible_house_item_count() const { return visible_house_item_count_; }
  // The findable-item strip (none before the first opening) and its arrows.
  ScrollViewItemsContainer* scrollable_view_cnt() const { return scrollable_view_cnt_.get(); }
  engine::Button* left_btn() const { return items_left_btn_; }
  engine::Button* right_btn() const { return items_right_btn_; }
  MoneyUIContainer* money_cnt() const { return money_cnt_; }
  EnergyUIContainer* energy_cnt() const { return energy_cnt_; }
  EventItemPanel* event_item_panel() const { return event_item_panel_; }
  DynamicComplexBackground* background() const { return background_; }

 protected:
  LocationDialog(std::string id, std::string house_id, const Map& map);
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }
  void GenerateLocations();
  void UpdateDecor();
  void UpdateLocationScrollButtons();
  void CreateScrollingItemPanel();
  void LocationLockUpdate(std::string_view location_id, const LockFadeSettings* fade);
  // The map's refresh of every house (MasteringLvlInitialize).
  void RefreshMap();
  template <class T>
  T* Member(std::string_view location_id, const char* postfix) const {
    return GetField<T>(std::string(location_id) + postfix);
  }

  Map map_;
  std::string house_id_;
  TableRef desc_;
  std::size_t visible_locations_count_ = 3;
  std::size_t number_of_locations_ = 3;
  bool is_open_ = false;
  // While the opening refreshes every location, the map's refresh that each asks for is made
  // once, after the last (what the map then shows is the same).
  bool map_refresh_held_ = false;
  bool map_refresh_asked_ = false;
  TableRef house_item_table_;
  int house_item_count_ = 0;
  int visible_house_item_count_ = 5;
  double page_width_ = 282;
  double page_height_ = 376;
  engine::ScrollView* scroll_ = nullptr;
  engine::Button* left_btn_ = nullptr;
  engine::Button* right_btn_ = nullptr;
  engine::Button* items_left_btn_ = nullptr;
  engine::Button* items_right_btn_ = nullptr;
  std::unique_ptr<ScrollViewItemsContainer> scrollable_view_cnt_;
  DynamicComplexBackground* background_ = nullptr;
  MoneyUIContainer* money_cnt_ = nullptr;
  EnergyUIContainer* energy_cnt_ = nullptr;
  EventItemPanel* event_item_panel_ = nullptr;
};

}  // namespace qm
