// `SmallShopItemObject`: what the energy and the strength cells of the small shops share. One
// button does two jobs: while the player holds none of the item it buys one purchase of the
// record; once the item is held it uses one for the resource it restores. The quantity label
// shows how many the player holds; the cells stand in the small shops' 2 by 2 grid.
//
// Layout: the shop cell's, with the entries of "assets/data/scripts/desc/shop_item_strength_desc"
// laid over it (a larger phone cell, the grid's row offsets and the parts re-placed for it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/delegate.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm {

class SmallShopItemObject : public ShopItemObject {
 public:
  static constexpr const char* kSmallLayoutUnit =
      "assets/data/scripts/desc/shop_item_strength_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";

  // The base binding, then the amount one item restores and the description made from it.
  void Initialize(std::string_view id) override;
  engine::Point ItemImgCoordCalculate(int item_number, const TableRef& desc) override;
  // The held quantity, also when it is 0.
  void UpdateItemQuantity() override;
  // Held: the use face (blue, no badge); else the buy face (green, with the badge).
  void UpdateBuyBtnState() override;
  // Every opening of its shop: the held quantity and the face.
  void OnOpening();
  // Buys while none is held, else uses one; the click sound in every case.
  void onBuyItemBtnClick() override;
  // Uses one item, when its amount is known and one is held.
  void onUseItemBtnClick();

  std::optional<double> amount() const { return amount_; }

 protected:
  SmallShopItemObject(int index, engine::Widget* container, std::string name);
  TableRef GetUIDescTable() override;

  // What the resource kind decides: the amount an item restores (the balance asserts without
  // one), whether a purchase succeeds, and what using one item does.
  virtual double ReadAmount(const std::string& item_id) const = 0;
  virtual bool Charge();
  virtual void UseOne() = 0;

  std::optional<double> amount_;
};

// The energy small shop's cell.
class EnergyShopItemObject : public SmallShopItemObject {
 public:
  // Called after each use of an item (the shop refreshes its inventory slot).
  Delegate<>& onUseItemBtnClickDelegate() { return on_use_; }
  // The tutorial's free grant, else the charge of one purchase.
  static bool IsBuySuccessful(const std::string& shop_id);

 protected:
  friend class ShopItemObject;  // made only through ShopItemObject::Make
  using SmallShopItemObject::SmallShopItemObject;
  double ReadAmount(const std::string& item_id) const override;
  bool Charge() override;
  void UseOne() override;

 private:
  Delegate<> on_use_;
};

// The strength small shop's cell: always charged, no tutorial grant.
class StrengthShopItemObject : public SmallShopItemObject {
 protected:
  friend class ShopItemObject;  // made only through ShopItemObject::Make
  using SmallShopItemObject::SmallShopItemObject;
  double ReadAmount(const std::string& item_id) const override;
  void UseOne() override;
};

}  // namespace qm
