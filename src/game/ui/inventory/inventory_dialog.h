// The inventory: a dialog of the town map in which the player sees the items they hold, one
// section at a time ("energy", "hints", "amulets", "complect", "other"), and uses them. Every held
// item of the section is a card; a section in which the player holds nothing shows a note and a
// button that leads to the main shop. The current section lives in the save
// (`inventory_container`); every new dialog starts on "energy".
//
// The cards stand in two columns that scroll by rows. They are a pool made once, of as many rows
// as the list shows at a time and one more, and at most a card per item of the longest kind: as
// the list scrolls, the cards of a row that leaves the view move to the row that comes into it
// and take its items, so a section of any length builds and scrolls at the cost of what it shows. A
// card is named "inventory_item_object_" and the place it shows from 1 (its Use button
// "item_buy_btn"). The dialog goes through the screen's dialog queue and is not written into the
// save's dialog records. Its layout is "assets/data/scripts/dialogs/desc/inventory_desc".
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
#include "engine/scroll_view.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_held_items.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/shop/shop_grid_parts.h"
#include "game/ui/tutorial/adviser_targets.h"

namespace qm {

class InventoryItemObject;
class ShopSectionIcon;

class InventoryDialog : public ScriptBaseDialog,
                        public UI::Buildable,
                        public UsesMapSlice<MapHud>,
                        public Adviser::ItemGrid,
                        public DialogInstance<InventoryDialog> {
 public:
  static constexpr std::string_view kDialogId = "inventory_dlg";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/dialogs/desc/inventory_desc";
  static constexpr const char* DefaultContainer = "energy";
  static constexpr int RowCount = 2;
  static constexpr const char* kCardPrefix = "inventory_item_object_";
  static constexpr const char* kButtonSuffix = ShopGridParts::kButtonSuffix;
  static constexpr const char* kListId = "scrollable_cnt";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";
  // The open and close fades, in milliseconds.
  static constexpr double kFadeMs = 500;
  // The draw order it takes on a screen that names none for it.
  static constexpr int kOwnOrder = 15;

  ~InventoryDialog() override;

  // The support mode's sample: the inventory of the current screen.
  static void SupportOpenInstance(engine::Screen& screen);

  // Switches to a section (one of the five keys); also on a dialog that is not open.
  void openSection(std::string_view section) override;
  // Fills the stored section from the first row; ReInitialize keeps the row.
  void Initialize();
  void ReInitialize();
  // Scrolls the list to the row of the item (the first row for an item not held). The section is
  // not changed.
  void setPageForItem(std::string_view item_id) override;

  void onCloseButtonClick();
  void onVisitShopButtonClick();

  // The held items of the section the last fill showed: the places the list holds.
  int shown_count() const { return shown_count_; }
  // The pool; a card shows the place `index()`, the cards of the first rows in view first.
  const std::vector<std::unique_ptr<InventoryItemObject>>& cards() const { return cards_; }
  engine::ScrollView* list() const { return list_; }
  engine::Button* section_button(std::string_view section) const;
  engine::Label* visit_shop_info_lbl() const { return visit_shop_info_lbl_; }
  engine::Button* visit_shop_btn() const { return visit_shop_btn_; }
  ShopSectionIcon* section_icon() const { return section_icon_; }
  engine::Widget* scrollbar() const { return scrollbar_; }
  double row_height() const { return row_height_; }

 protected:
  explicit InventoryDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void setTransform() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void CreateCardPool();
  void Fill();
  // Gives every card of the pool its place among the rows in view (from the list's offset) and
  // binds it to the item held there; `all` binds again the cards that keep their place.
  void BindCards(bool all);
  void UpdateVisitShopGroup();
  void UpdateScrollBar();
  std::string StoredSection() const;

  friend class InventoryItemObject;  // the cards share card_layout_

  TableRef desc_t_;
  TableRef card_layout_;  // the layout of every card, made for the first
  double row_height_ = 0;
  int shown_count_ = 0;
  User::HeldItems held_;  // the section's held items of the last fill, in list order
  std::vector<std::unique_ptr<InventoryItemObject>> cards_;
  ShopGridParts::PagedList grid_;
  engine::ScrollView* list_ = nullptr;
  engine::Widget* scrollbar_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* visit_shop_info_lbl_ = nullptr;
  engine::Image* visit_shop_btn_back_ = nullptr;
  engine::Button* visit_shop_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  ShopSectionIcon* section_icon_ = nullptr;
};

}  // namespace qm
