// The main shop: the town map's dialog in which the player buys items for coins or stamps, one
// section at a time ("energy", "hints", "amulets", "complect", "other"), in a two-column grid of
// main shop cells that pages by rows. It has a button per section, the section's picture, the
// coins and stamps panel (its buy buttons lead to the bank), a close button and the buy effect
// layer of its cells. The map's shop container holds it (`shop_panel.shop_main_dlg`); it goes
// through the screen's dialog queue and is never written into the save. The section shown lives in
// the save (`shop_container`); every new dialog starts at "energy".
//
// Its cells are a pool of the rows the list shows at once and one more, at most as many as the
// longest section holds; as the list scrolls they take the places that come into view. A cell is
// named "shop_item_object_" and the place it shows from 1 (its buy button "item_buy_btn"). Its
// layout is "assets/data/scripts/dialogs/desc/shop_main_dialog_desc".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/rules/shop/item_places.h"
#include "game/ui/shop/shop_grid_parts.h"
#include "game/ui/tutorial/adviser_targets.h"

namespace qm {

class BuyItemEffectContainer;
class MoneyUIContainer;
class ShopMainItemObject;
class ShopSectionIcon;

class ShopMainDialog : public ScriptBaseDialog,
                       public UI::Buildable,
                       public BackKeyCancelDialog,
                       public Adviser::ItemGrid {
 public:
  static constexpr const char* kId = "shop_main_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/shop_main_dialog_desc";
  static constexpr int ColumnCount = ShopGridParts::kColumnCount;
  static constexpr const char* DefaultContainer = ItemPlaces::kDefaultShopSection;
  static constexpr const char* kCellPrefix = "shop_item_object_";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";
  // Its draw order inside the shop container.
  static constexpr int kOrder = 15;

  static bool IsSection(std::string_view section) { return ShopGridParts::IsSection(section); }

  ~ShopMainDialog() override;

  // Switches to one of the five sections (another id is refused).
  void openSection(std::string_view section_id) override;
  // Refills the grid from the current section, from its first row.
  void Initialize();
  // Scrolls to the row that holds the shop id in the current section (the first row without it).
  void setPageForItem(std::string_view item_id) override;

  void onCloseButtonClick();
  // The back key does what the close button does.
  void OnCancelBtnClick(bool /*back_key*/) override { onCloseButtonClick(); }
  void onSectionButtonClick(std::string_view section_id);
  void onMoneyBuyBtnClick();

  // The records of the section the last fill showed: the places the list holds.
  int shown_count() const { return shown_count_; }
  // The pool; a cell shows the place `index()`.
  const std::vector<std::unique_ptr<ShopMainItemObject>>& cells() const { return cells_; }
  // The cell that shows the place (from 1), if it is in view.
  ShopMainItemObject* cell_at(int place) const;
  engine::Button* section_button(std::string_view section) const;
  engine::ScrollView* list() const { return grid_.list(); }
  engine::Widget* scrollbar() const { return grid_.scrollbar(); }
  double row_height() const { return grid_.row_height(); }
  ShopSectionIcon* section_icon() const { return section_icon_; }
  BuyItemEffectContainer* buy_item_effect_cnt() const { return buy_effect_; }
  MoneyUIContainer* money_cnt() const { return money_cnt_; }
  engine::Button* close_btn() const { return close_btn_; }

 protected:
  friend class ShopContainer;
  explicit ShopMainDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void CreateCells();
  // Gives every cell its place among the rows in view and binds it to the record there; `all`
  // binds again the cells that keep their place.
  void BindCells(bool all);

  TableRef desc_t_;
  ShopGridParts::PagedList grid_;
  int shown_count_ = 0;
  std::vector<std::string> shown_ids_;  // the shop ids of the section shown, in list order
  std::vector<std::unique_ptr<ShopMainItemObject>> cells_;
  engine::Label* title_lbl_ = nullptr;
  ShopSectionIcon* section_icon_ = nullptr;
  BuyItemEffectContainer* buy_effect_ = nullptr;
  MoneyUIContainer* money_cnt_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
