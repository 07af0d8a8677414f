// The cells of the tool small shops. `ToolShopItemObject` shows a tool that compiling a
// collection needs: how many the player owns against how many are needed, a buy button while the
// player is short, and an ask button that requests the tool from friends. Its subclass
// In the collection tool shop the cell also carries the tool's wishlist toggle. Its subclass
// `ComplexToolShopItemObject` shows a tool that building a complex item needs: a tool that is a
// collection item is bought here, any other gets a find button that sends the adviser to the
// mini-game that awards it. Both stand in the small shops' 2 by 2 grid.
//
// Layout: the shop cell's with "assets/data/scripts/dialogs/desc/shop_item_tools_desc" laid over
// it: `enable_decor`, the buy button's and the badge's second places (`offset_2`, `size_2`) used
// beside the ask button, "item_ask_btn", "item_ask_btn_decor_img", "tool_enough_lbl" and the
// phone cell.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/ui/shop/shop_item_object.h"

namespace qm {

class ItemSmallShopDialog;
class ToolSmallShopDialog;
class WishlistButton;

class ToolShopItemObject : public ShopItemObject {
 public:
  static constexpr const char* kToolsLayoutUnit =
      "assets/data/scripts/dialogs/desc/shop_item_tools_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kBuySound = "int_btn_buy_snd";

  struct Cost {
    double coins = 0;
    double stamps = 0;
    // Tools still missing whose price the balance does not give: they count as missing, never
    // as free.
    bool unpriced = false;
  };

  // Fills the cell for one tool of one collection.
  void Initialize(std::string_view item_id, std::string_view collection_id);
  void Initialize(std::string_view id) override { ShopItemObject::Initialize(id); }
  engine::Point ItemImgCoordCalculate(int item_number, const TableRef& desc) override;
  // "tool_quantity_lbl" with the owned and the needed count.
  void UpdateItemQuantity() override;
  // Enough: the "enough" label in place of the buy button and badge; then the ask button.
  void UpdateBuyBtnState() override;
  // The ask button and the places that depend on it.
  void UpdateShopTools();
  void Update() override { UpdateShopTools(); }
  // What the missing tools cost: price times the number missing, by the price kind.
  Cost CalculateTotallItemCost() const;
  void onBuyItemBtnClick() override;
  void onAskItemButtonClick();
  void Open() override;
  void Close() override;

  double tools_needed() const { return tools_needed_; }
  bool IsEnough() const;
  engine::Label* tool_enough_lbl() const { return tool_enough_lbl_; }
  engine::Button* item_ask_btn() const { return item_ask_btn_; }
  engine::Image* item_ask_btn_decor_img() const { return item_ask_btn_decor_img_; }
  void SetShop(ToolSmallShopDialog* shop) { tool_shop_ = shop; }
  // The wishlist toggle of a collection tool shop's cell (none in the other shops).
  WishlistButton* wishlist_btn() const { return wishlist_btn_; }

 protected:
  friend class ShopItemObject;  // made only through ShopItemObject::Make
  ToolShopItemObject(int index, engine::Widget* container, std::string name);
  TableRef GetUIDescTable() override;
  void CreateUIWithDesc(const TableRef& desc) override;
  // The tool's place in the layout entry (its first or its second place).
  engine::Rect PlaceOf(const char* entry, bool second) const;

  std::string type_;
  std::string collection_id_;
  double tools_needed_ = 0;
  engine::Label* tool_enough_lbl_ = nullptr;
  engine::Button* item_ask_btn_ = nullptr;
  engine::Image* item_ask_btn_decor_img_ = nullptr;

 private:
  void BuildWishlistButton(const TableRef& desc);
  void UpdateWishlistButton();

  ToolSmallShopDialog* tool_shop_ = nullptr;
  WishlistButton* wishlist_btn_ = nullptr;
};

class ComplexToolShopItemObject : public ToolShopItemObject {
 public:
  // Fills the cell for one tool of a complex item.
  void InitializeForComplex(std::string_view complex_id, std::string_view item_id);
  // The collection cell's rule without the ask button; a tool that is no collection item shows
  // the find button while missing in place of the buy button.
  void UpdateBuyBtnState() override;
  void onBuyItemBtnClick() override;
  // Closes the shop and sends the adviser to the mini-game that awards the tool.
  void onFindButtonClick();
  void Open() override;
  void Close() override;

  engine::Button* find_button() const { return find_button_; }
  void SetShop(ItemSmallShopDialog* shop) { item_shop_ = shop; }

 protected:
  friend class ShopItemObject;  // made only through ShopItemObject::Make
  using ToolShopItemObject::ToolShopItemObject;
  void CreateUIWithDesc(const TableRef& desc) override;

 private:
  engine::Button* find_button_ = nullptr;
  ItemSmallShopDialog* item_shop_ = nullptr;
};

}  // namespace qm
