// The house dialog of a friend's town (`HouseDialog`): the tapped house's name in a frame dressed
// in the style of the house's badge level, a paged row of location cards with the friend's lock
// of each location and its name plate, a big medal per location, and the strip of the items the
// friend is still to find in the house. A tap on an open card is the visit action on that
// location. The dialog knows nothing of whose save it shows: its opener hands it the house, the
// badge level and the readers of each location's state and mastery level, with the visit's
// operations. One instance per screen serves every house; its widgets are built once, enough for
// the largest house, and each open only updates, shows and hides them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class FriendLocationLock;
class FriendLocationObject;
class GameUpdateLockObject;
class ItemsScrollContainer;
class SelectorHouseIconContainer;
class SelectorLocationName;

class HouseDialog : public ScriptBaseDialog,
                    public UI::Buildable,
                    public BackKeyCancelDialog,
                    public DialogInstance<HouseDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::HouseDialog;
  static constexpr const char* kLayoutUnit = "assets/data/scripts/dialogs/desc/house_dialog_desc";
  static constexpr const char* kBackgroundId = "house_dialog_back";
  static constexpr const char* kClickSound = "all_button_click_snd";
  // The decor parts in the order they are attached (later ones draw on top); the arches come
  // after the header line when the layout puts them on top.
  static const std::vector<std::string>& DecorParts(bool arcs_on_top);

  // What the opener hands over.
  struct Callbacks {
    std::string house_id;
    // The house badge level (0 to 8) the frame is dressed in.
    int64_t mastering_level = 0;
    std::function<LocationLockState(std::string_view location_id)> get_state;
    std::function<int64_t(std::string_view location_id)> get_mastering_level;
    // The visit's operations; none where the dialog only shows.
    std::function<bool(const std::string& action)> add_visit_action;
    std::function<bool(const std::string& action)> is_action_done;
  };
  // The readers of the friend's save for the house.
  static Callbacks FriendCallbacks(std::string_view house_id);

  // The house, its badge level and both readers are required; the dialog keeps the record and
  // shows its house at the next open.
  void SetOpenArguments(Callbacks callbacks);
  // The railway station with the player's own badge level, states and medals; taps do nothing.
  static void SupportOpenInstance(engine::Screen& screen);
  // The data units the dialog and its slots read as they are built.
  static std::vector<std::string> LayoutUnits();

  // The visit action of a card's location.
  static std::string CardAction(std::string_view location_id);
  // Redraws the slots of the screen's dialog for its current house (after the tutorial's visit
  // action); does nothing when the screen has no dialog.
  static void TutorialUpdate(engine::Screen* screen);

  // The close button, a tap beside the dialog and the back key.
  void onCancelBtnClick();
  void OnCancelBtnClick(bool /*back_key*/) override { onCancelBtnClick(); }

  const Callbacks& callbacks() const { return callbacks_; }
  std::size_t slot_count() const { return cards_.size(); }
  std::size_t number_of_locations() const { return number_of_locations_; }
  std::size_t visible_locations_count() const { return visible_locations_count_; }
  // Slots count from 1.
  FriendLocationObject* card(std::size_t slot) const { return cards_.at(slot - 1); }
  FriendLocationLock* friend_lock(std::size_t slot) const { return friend_locks_.at(slot - 1); }
  GameUpdateLockObject* update_lock(std::size_t slot) const { return update_locks_.at(slot - 1); }
  SelectorLocationName* name_plate(std::size_t slot) const { return names_.at(slot - 1); }
  engine::Image* medal(std::size_t slot) const { return medals_.at(slot - 1); }
  engine::ScrollView* card_view() const { return scroll_; }
  engine::Button* location_left_btn() const { return location_left_btn_; }
  engine::Button* location_right_btn() const { return location_right_btn_; }
  engine::Button* left_btn() const { return left_btn_; }
  engine::Button* right_btn() const { return right_btn_; }
  ItemsScrollContainer* items_strip() const { return strip_; }
  engine::Label* title_lbl() const { return title_lbl_; }

 protected:
  explicit HouseDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }
  void CreateDecor(const TableRef& desc);
  void CreateSlots();
  void UpdateDecor();
  void UpdateMedals();
  void UpdateSlots();
  void UpdateLocationScrollButtons();
  void EnableLocationScrollButtons(bool enabled);
  std::vector<std::string> HouseLocations() const;

  Callbacks callbacks_;
  TableRef desc_;
  engine::Point alignment_;
  std::size_t number_of_locations_ = 3;
  std::size_t visible_locations_count_ = 3;
  double page_width_ = 0;
  double page_height_ = 0;
  engine::ScrollView* scroll_ = nullptr;
  std::vector<FriendLocationObject*> cards_;
  std::vector<FriendLocationLock*> friend_locks_;
  std::vector<GameUpdateLockObject*> update_locks_;
  std::vector<SelectorLocationName*> names_;
  std::vector<engine::Image*> medals_;
  engine::Label* title_lbl_ = nullptr;
  engine::Button* location_left_btn_ = nullptr;
  engine::Button* location_right_btn_ = nullptr;
  engine::Button* left_btn_ = nullptr;
  engine::Button* right_btn_ = nullptr;
  SelectorHouseIconContainer* house_icon_ = nullptr;
  ItemsScrollContainer* strip_ = nullptr;
};

}  // namespace qm
