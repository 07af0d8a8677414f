// The small dialog that shows one item of the game: its picture, name and description, with one
// action button chosen from the screen and from the way it was opened: go to the item's
// collection, show where the item is found, or OK. It opens at once over what is shown, outside
// the dialog queue, is never saved and darkens the screen behind it. A tap outside closes it. On
// the town map it is handed the houses, whose dialog it closes on the way to the collection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class ItemInfoDialog : public ScriptBaseDialog,
                       public UI::Buildable,
                       public DialogInstance<ItemInfoDialog>,
                       public UsesMapSlice<MapHouses> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ItemInfoDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/item_info_dialog_desc";
  static constexpr const char* kBackgroundId = "item_info_dialog_back";
  static constexpr const char* kMasteringSprite = "house_upgrade_icon_spr";

  // Which one button shows.
  enum class Button { GotoCollection, ShowLocation, Ok };

  // The openings besides OpenInstance; each makes the screen's instance on first use and asserts
  // its screen and ids.
  static void OpenInstanceSpecial(engine::Screen* screen, std::string_view item_id, bool special);
  // The house-upgrade explanation; the item id callers pass is not shown.
  static void OpenInstanceMastering(engine::Screen* screen,
                                    std::string_view item_id = "mastering_reward");
  static void OpenInstanceHouse(engine::Screen* screen, std::string_view item_id,
                                std::string_view house_id);
  static void OpenInstanceOnlyButtonOk(engine::Screen* screen, std::string_view item_id);
  // Closes the screen's instance when it is not closed and shows this item.
  static void CloseInstance(engine::Screen* screen, std::string_view item_id);
  // The support mode's sample: the match (an energy item) on the current screen.
  static void SupportOpenInstance(engine::Screen& screen);

  void SetItemId(std::string_view item_id);
  void SetMasteringInfo();
  void SetHouseId(std::optional<std::string> house_id) { house_id_ = std::move(house_id); }
  void SetItemIdAndOpen(std::string_view item_id);
  // What OpenInstance hands over: the item, shown without a house. An empty id is refused.
  void SetOpenArguments(std::string_view item_id);
  void EnableSpecialInfo(bool special) { enable_special_info_ = special; }
  bool GetSpecialInfoValue() const { return enable_special_info_; }
  void OnlyButtonOk() { only_button_ok_ = true; }
  // Chooses the one button of this opening.
  void CollectionItemsMod();

  void GotoCollectionBtnClick();
  void onShowLocationBtnClick();
  void onOkBtnClick();
  void onCloseButtonClick();

  const std::optional<std::string>& item_id() const { return item_id_; }
  const std::optional<std::string>& house_id() const { return house_id_; }
  bool is_collection_item() const { return is_collection_item_; }
  std::optional<Button> shown_button() const { return shown_button_; }
  engine::Image* item_img() const { return item_img_; }
  engine::Label* item_name_lbl() const { return item_name_lbl_; }
  engine::Label* item_info_lbl() const { return item_info_lbl_; }
  engine::Button* goto_collection_btn() const { return goto_collection_btn_; }
  engine::Button* show_location_btn() const { return show_location_btn_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  explicit ItemInfoDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The houses and scenes where the item is found: the adviser's hint, else the info message.
  void ShowLocationHint();

  std::optional<std::string> item_id_;
  std::optional<std::string> house_id_;
  bool is_collection_item_ = false;
  bool enable_special_info_ = false;
  bool only_button_ok_ = false;
  std::optional<Button> shown_button_;
  engine::Image* item_img_ = nullptr;
  engine::Label* item_name_lbl_ = nullptr;
  engine::Label* item_info_lbl_ = nullptr;
  engine::Button* goto_collection_btn_ = nullptr;
  engine::Button* show_location_btn_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
