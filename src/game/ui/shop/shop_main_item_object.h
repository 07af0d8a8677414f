// `ShopMainItemObject`: the cell of the main shop's two-column grid, and the base of the
// inventory's item card. Beyond the base cell it has its own layout entries and placement, a
// description chosen by the item's kind, and a hidden ask-a-friend button with its decoration.
//
// Its class layout "assets/data/scripts/dialogs/desc/shop_item_main_desc" (read once per run) lays
// its entries over the base cell's per layout key: "shop_main_cnt" (`cnt_offset`, `offset_odd`,
// `offset`), a larger "shop_item_obj" on phones, "item_ask_btn", "item_ask_btn_decor_img" and
// re-placed parts.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm {

class ShopMainItemObject : public ShopItemObject {
 public:
  static constexpr const char* kMainLayoutUnit =
      "assets/data/scripts/dialogs/desc/shop_item_main_desc";

  // Module state: the class layout, read once per run.
  struct State {
    TableRef UIDesc;
  };
  static const TableRef& UIDesc();

  // The base binding, then the description by kind and the background loading of the picture.
  void Initialize(std::string_view id) override;
  // Two columns: odd slots on the left, even on the right, row by row from the grid's corner.
  engine::Point ItemImgCoordCalculate(int item_number, const TableRef& desc) override;
  void Open() override;
  // The base parts, the ask-a-friend parts, then the background loading of the picture stops.
  void Close() override;
  // The buy button and badge always show.
  void UpdateBuyBtnState() override {}
  // Places the buy button, badge and name for a wide screen and hides the ask-a-friend parts.
  void Update() override;
  void EnableSpriteBackgroundLoad(bool on);
  // Buys one purchase of the record, whatever the player holds: the tutorial's free grant or the
  // charge, the buy effect, the item added and dropped on the current screen, the statistics, the
  // spending record and the kind's report. A shortfall changes nothing.
  void onBuyItemBtnClick() override;
  // The tutorial's free grant, else the charge of one purchase.
  static bool IsBuySuccessful(const std::string& shop_id);
  void AddEffectForBuyItem() { PlayBuyEffect(); }

  const std::string& type() const { return type_; }
  engine::Button* item_ask_btn() const { return item_ask_btn_; }
  engine::Image* item_ask_btn_decor_img() const { return item_ask_btn_decor_img_; }

 protected:
  friend class ShopItemObject;  // made only through ShopItemObject::Make
  ShopMainItemObject(int index, engine::Widget* container, std::string name);
  TableRef GetUIDescTable() override;
  void CreateUIWithDesc(const TableRef& desc) override;
  // The description by kind: an energy item's template with its energy, an amulet's and a
  // package's or hint's own description, every other kind its text.
  void SetDescription();

  std::string type_;
  engine::Button* item_ask_btn_ = nullptr;
  engine::Image* item_ask_btn_decor_img_ = nullptr;

 private:
  void UpdateShopTools();
};

}  // namespace qm
