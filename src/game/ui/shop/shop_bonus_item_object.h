// `ShopBonusItemObject`: the buy cell of the two bonus purchase dialogs, the scene's dialog that
// sells charges of one bonus and the mini-game's that sells packs of one bonus item. Three cells
// stand side by side in one row, each one shop record of the bonus: picture, pack size, a line of
// text, the price badge and a buy button. A tap buys one purchase at once, with no check of what
// the player holds, and the cell adapts its follow-up to the screen it stands on (in a scene its
// dialog refreshes the scene's counters; on any screen but a scene or a mini-game a tap buys
// nothing). One
// tap buys once: taps while the buy effect plays buy nothing more. A plain object, not a widget:
// its widgets go into the container its dialog hands it, which owns them.
//
// Layout: "assets/data/scripts/desc/shop_item_bonus_desc", read anew for every cell, per layout
// key ("1024x768", "480x320"): "bonus_item_obj" (`rect`: the cell's size; `offset`: the row's
// gap and top), "item_img", "item_quantity_lbl", "item_buy_btn", "bonus_item_info_lbl" and
// "item_price_obj" (`offset`, `size`, and the labels' and button's fonts, the badge's
// `icon_size` and `font_size`).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/timer.h"
#include "engine/widget.h"

namespace qm {

class BuyItemEffectContainer;
class ItemPriceObject;

// What the cells of a bonus purchase dialog ask of their dialog.
class BonusShopDialog {
 public:
  virtual ~BonusShopDialog() = default;
  // The bonus item on sale; empty while none is set.
  virtual const std::string& bonus_name() const = 0;
  // The dialog is open, so that a cell's purchase counts.
  virtual bool IsShopOpen() const = 0;
  // The count held of the bonus shows anew.
  virtual void UpdateBonusQuantity() = 0;
  // The dialog's own buy effect layer (its `buy_item_effect_cnt`), or none.
  virtual BuyItemEffectContainer* buy_item_effect_cnt() const = 0;
  // After a purchase in a scene: the scene's panels show the new charges.
  virtual void UpdateSceneCounters() {}
};

class ShopBonusItemObject {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/shop_item_bonus_desc";
  static constexpr const char* kBuySound = "shop_btn_buy_snd";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kCause = "purchase";
  // The text line of each slot.
  static constexpr const char* kSlotInfo[3] = {"bonus_item_info_1_lbl", "bonus_item_info_5_lbl",
                                               "bonus_item_info_10_lbl"};

  // Makes the cell of `index` (1 to 3) and builds its widgets into the container. A missing
  // dialog or container is the nil-value assertion.
  static std::unique_ptr<ShopBonusItemObject> Make(BonusShopDialog* dialog, int index,
                                                   engine::Widget* container);
  ~ShopBonusItemObject();
  ShopBonusItemObject(const ShopBonusItemObject&) = delete;
  ShopBonusItemObject& operator=(const ShopBonusItemObject&) = delete;

  // Raised with the slot after every purchase.
  Delegate<int> onBuyItemCallback;

  // Binds the cell to a shop record of the bonus: price (the scene price inside a scene or a
  // mini-game), the pack size (also 1), the slot's text line and the item's picture.
  void Initialize(std::string_view shop_id);
  // The origin of a slot: one row from the container's corner, `offset` x apart.
  engine::Point ItemImgCoordCalculate(int item_number) const;
  // Buys on a scene or a mini-game; elsewhere nothing.
  void onBuyItemBtnClick();
  void BuyItemInHO();
  void BuyItemInPuzzle();
  void HideImage(bool hide);
  // Shows or hides every widget of the cell (the dialog hides the cells its list does not fill).
  void Open();
  void Close();
  // A purchase's buy effect still plays: taps buy nothing more meanwhile.
  bool IsBuying() const;

  int index() const { return index_; }
  const std::string& id() const { return id_; }
  const std::string& item_id() const { return item_id_; }
  engine::Point origin() const { return {item_x_, item_y_}; }
  engine::Widget* holder() const { return holder_; }
  engine::Image* item_img() const { return item_img_; }
  engine::Label* item_quantity_lbl() const { return item_quantity_lbl_; }
  engine::Button* item_buy_btn() const { return item_buy_btn_; }
  engine::Label* bonus_item_info_lbl() const { return bonus_item_info_lbl_; }
  ItemPriceObject* item_price_obj() const { return item_price_obj_; }

 private:
  ShopBonusItemObject(BonusShopDialog* dialog, int index, engine::Widget* container);
  void CreateUIWithDesc(const TableRef& desc);
  // The purchase of both screens: `in_scene` adds the item after its effect and refreshes the
  // scene's bottom panel.
  void Buy(bool in_scene);

  BonusShopDialog* dialog_;
  engine::Widget* container_;
  int index_;
  TableRef ui_desc_t_;
  engine::Rect item_back_rect_;
  double item_x_ = 0;
  double item_y_ = 0;
  std::string id_;
  std::string item_id_;
  engine::Widget* holder_ = nullptr;
  engine::Image* item_img_ = nullptr;
  engine::Label* item_quantity_lbl_ = nullptr;
  engine::Button* item_buy_btn_ = nullptr;
  engine::Label* bonus_item_info_lbl_ = nullptr;
  ItemPriceObject* item_price_obj_ = nullptr;
  std::unique_ptr<engine::Timer> buy_guard_;
};

}  // namespace qm
