// `ItemPriceObject`: the small badge of what something costs, a currency icon (stamps or coins)
// followed by the amount. It reads the price of a shop record or of a collection item from the
// balance, or takes a type and an amount from its caller; the caller places it. Its widgets:
// "back_img" (no sprite of its own), "item_price_icon_img" (taps pass through it) and
// "item_price_value_lbl".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class ItemPriceObject : public engine::Widget {
 public:
  static constexpr const char* kId = "item_price_object";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/shop/item_price_object_desc";
  static constexpr const char* kStampIcon = "stamp_icon_big_spr";
  static constexpr const char* kCoinIcon = "money_object_ico_spr";

  // Builds the badge from its layout (the amount in the font of key 45).
  static std::shared_ptr<ItemPriceObject> Make();

  // Reads the shop record's price (with `is_collection`, the collection item's price) and shows
  // it. An empty id is the assertion "Wrong shop id".
  void Initialize(std::string_view shop_id, bool is_collection = false);
  // Shows the type's icon ("premium", "money"; another keeps the icon) and the amount, when set.
  void Update();
  void SetPriceType(std::string type) { price_type_ = std::move(type); }
  void SetPriceValue(std::optional<double> value) { item_price_ = value; }
  // Moves, resizes the badge or its icon, and places the widgets again.
  void SetPosition(double x, double y);
  void SetContainerSize(double width, double height);
  void SetIconSize(double width, double height);
  // The amount's font by key: 45, 50, 55 (fonts of the string table) or "iphone".
  void SetValueFontSize(const Value& size);
  void SetValueFont(std::string font, std::string shadow_font, engine::Point offset);
  void HidePriceValue(bool hide);

  const std::optional<double>& item_price() const { return item_price_; }
  const std::string& price_type() const { return price_type_; }
  engine::Image* icon() const { return icon_; }
  engine::Label* value_lbl() const { return value_; }

 protected:
  ItemPriceObject();

 private:
  void Build();
  void Place();

  double back_left_ = 0;
  double back_top_ = 0;
  double back_width_ = 0;
  double back_height_ = 0;
  double icon_width_ = 0;
  double icon_height_ = 0;
  double value_lbl_width_ = 0;
  std::optional<double> item_price_;
  std::string price_type_;
  engine::Image* back_ = nullptr;
  engine::Image* icon_ = nullptr;
  engine::Label* value_ = nullptr;
};

}  // namespace qm
