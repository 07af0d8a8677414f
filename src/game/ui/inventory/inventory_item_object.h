// `InventoryItemObject`: one card of the inventory — the main shop's cell with its buying parts
// hidden and a Use button in place of buying. A card is bound to one item the player holds and
// shows its picture (the download placeholder while its art is missing), name, description and
// held quantity, and the Use button when the item's kind can be used.
//
// Its layout is the main shop cell's with "item_buy_btn" and "item_buy_btn_custom_fnt" replaced
// from "assets/data/scripts/inventory/inventory_item_desc".
#pragma once

#include <string>
#include <string_view>

#include "game/ui/shop/shop_main_item_object.h"

namespace qm {

class InventoryDialog;

class InventoryItemObject : public ShopMainItemObject {
 public:
  static constexpr const char* kCardLayoutUnit =
      "assets/data/scripts/inventory/inventory_item_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";

  // Binds the card to an item (no shop record): picture, name, quantity, the Use look, the
  // description by kind and the Use button when usable.
  void Initialize(std::string_view item_id) override;
  // The background, picture, name, description and quantity; the Use button when usable.
  void Open() override;
  // The held quantity in `item_quantity_lbl`.
  void UpdateItemQuantity() override;
  // The Use look: its caption and the blue sprites.
  void UpdateBuyBtnState() override;
  // Uses the item (nothing for an item without a use), refreshes the card and, but for amulets,
  // the inventory; books the energy an energy item gave.
  void onBuyItemBtnClick() override;
  void Update() override {}

 protected:
  friend class ShopItemObject;  // made only through ShopItemObject::Make
  // A card of the inventory dialog `inventory` (required).
  InventoryItemObject(int index, engine::Widget* container, std::string name,
                      InventoryDialog* inventory);
  TableRef GetUIDescTable() override;
  void CreateUIWithDesc(const TableRef& desc) override;

 private:
  InventoryDialog* inventory_;
};

}  // namespace qm
