// `ShopItemObject`: one cell of a shop grid — the picture, name, description, quantity, price
// badge and buy button of one shop record — and the base of every shop cell kind (the main shop
// cell, the small shops' cells, the inventory's item card). A cell is no widget: its owner hands
// it a container and a slot index from 1, and the cell puts its parts into that container, in a
// holder named by the owner (so that paths such as "inventory_item_object_3.item_buy_btn" reach
// them). The container owns the widgets.
//
// The layout is "assets/data/scripts/shop/shop_item_desc", read anew for every cell: per layout
// key ("1024x768", "480x320") the entries "shop_item_obj" (`rect`: the cell's size; `offsets`),
// "item_img", "item_name_lbl", "item_info_lbl", "item_quantity_lbl", "item_buy_btn" and
// "item_price_obj", each with an `offset` from the cell's origin and a `size` (the labels and the
// button also `fonts`, the button `text_offcet`, the badge `font_size`).
//
// Construction has two steps: the constructor keeps the slot and container; Build (through Make)
// runs the kind's GetUIDescTable, ItemImgCoordCalculate and CreateUIWithDesc.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/ui/shop/shop_cell_parts.h"

namespace qm {

class BuyItemEffectContainer;
class ItemPriceObject;

class ShopItemObject {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/shop/shop_item_desc";

  // Makes a cell of a kind and builds it. A missing container is the nil-value assertion.
  template <class T, class... A>
  static std::unique_ptr<T> Make(A&&... args) {
    std::unique_ptr<T> cell(new T(std::forward<A>(args)...));
    cell->Build();
    return cell;
  }

  virtual ~ShopItemObject() = default;
  ShopItemObject(const ShopItemObject&) = delete;
  ShopItemObject& operator=(const ShopItemObject&) = delete;

  // Binds the cell to the shop record and fills its texts. An id that is neither a shop record
  // nor an item is the balance's assertion; an item the registry does not hold asserts with its
  // id.
  virtual void Initialize(std::string_view id);
  // The origin of a slot in the layout.
  virtual engine::Point ItemImgCoordCalculate(int item_number, const TableRef& desc) = 0;
  // Shows or hides every part.
  virtual void Open();
  virtual void Close();
  // The buy button's handler: each kind's own rule.
  virtual void onBuyItemBtnClick() = 0;
  // The quantity one purchase gives: empty for 1, else `item_quantity_lbl` with the number.
  virtual void UpdateItemQuantity();
  // The buy button and badge: hidden while the player holds some of the item.
  virtual void UpdateBuyBtnState();
  // A refresh hook; nothing here.
  virtual void Update() {}
  // Moves the built cell to another slot of its container under another holder name (a pool of
  // cells that shows a long list a part at a time).
  void MoveToSlot(int index, std::string name);

  int index() const { return index_; }
  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  const std::string& item_id() const { return item_id_; }
  const std::optional<std::string>& info_item_id() const { return info_item_id_; }
  const std::string& item_type() const { return item_type_; }
  const TableRef& item_info() const { return item_info_; }
  const TableRef& desc_t() const { return desc_t_; }
  // The cell's corner where it stands now: moved with its dialog, scrolled with its list.
  engine::Point origin() const { return holder_->position(); }
  engine::Widget* holder() const { return holder_; }
  engine::Image* item_back_img() const { return item_back_img_; }
  engine::Image* item_img() const { return item_img_; }
  engine::Label* item_name_lbl() const { return item_name_lbl_; }
  engine::Label* item_info_lbl() const { return item_info_lbl_; }
  engine::Label* item_quantity_lbl() const { return item_quantity_lbl_; }
  engine::Button* item_buy_btn() const { return item_buy_btn_; }
  ItemPriceObject* item_price_obj() const { return item_price_obj_; }
  // Whether a purchase of this cell still plays its buy effect (taps then buy nothing more).
  bool IsBuying() const;
  // The layer the cell's buy effect plays in: the one its dialog sets, else the shared layer of
  // the screen the cell stands on; none plays none.
  void SetBuyEffectLayer(BuyItemEffectContainer* layer) { buy_effect_layer_ = layer; }
  BuyItemEffectContainer* buy_effect_layer() const;

 protected:
  // `name` is the holder's id.
  ShopItemObject(int index, engine::Widget* container, std::string name);
  void Build();

  // A fresh copy of the layout table (a kind overlays its own entries on it, whole).
  virtual TableRef GetUIDescTable();
  // Builds the parts from the chosen layout; a missing table is the nil-value assertion.
  virtual void CreateUIWithDesc(const TableRef& desc);

  // Puts a part into the holder and enters it as the holder's field of its name.
  template <class W>
  W* AddPart(std::shared_ptr<W> widget) {
    W* raw = holder_->Attach(widget);
    holder_->SetField(raw->id(), std::move(widget));
    return raw;
  }
  // The rectangle of an entry: the origin plus its `offset`, with its `size`.
  engine::Rect PartRect(const TableRef& entry) const;
  // The builder of the parts at the cell's origin, from the chosen layout.
  ShopCellParts Parts() const;
  // One purchase per tap: false while the previous purchase's buy effect plays.
  bool BeginPurchase() const { return !IsBuying(); }
  // A purchase was made: taps buy nothing more for the buy effect's length.
  void HoldPurchases();
  // The item's picture position, where its buy effect plays.
  engine::Point ItemImagePosition() const;
  // The bought-item effect at the picture, with the shop's burst.
  void PlayBuyEffect();
  // The small shops' 2 by 2 grid from the container's corner: slots 1 and 2 in the first row,
  // 3 and 4 in the second, by the cell size and the two row offsets of "shop_item_obj"; any other
  // slot at (0, 0).
  engine::Point SmallShopPlacement(int item_number, const TableRef& desc) const;

  engine::Widget* container_;
  int index_;
  TableRef desc_t_;
  engine::Rect item_back_rect_;
  std::string id_;
  std::string item_id_;
  std::optional<std::string> info_item_id_;
  std::string item_type_;
  TableRef item_info_;

  engine::Widget* holder_ = nullptr;
  engine::Image* item_back_img_ = nullptr;
  engine::Image* item_img_ = nullptr;
  engine::Label* item_name_lbl_ = nullptr;
  engine::Label* item_info_lbl_ = nullptr;
  engine::Label* item_quantity_lbl_ = nullptr;
  engine::Button* item_buy_btn_ = nullptr;
  ItemPriceObject* item_price_obj_ = nullptr;
  BuyItemEffectContainer* buy_effect_layer_ = nullptr;

 private:
  std::unique_ptr<engine::Timer> buy_guard_ = std::make_unique<engine::Timer>("buy_guard");
  std::string name_;
};

// The entries of `overlay` replace the same-named entries of `base` under each layout key, whole.
void OverlayLayoutEntries(const TableRef& base, const TableRef& overlay);

}  // namespace qm
