// The price badge.
#include "game/ui/shop/item_price_object.h"

#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"

namespace qm {

namespace {

// The amount's font by size key; the phone's is a font of the global font set.
struct SizeFont {
  double size;
  const char* text_id;
};
constexpr SizeFont kFonts[] = {
    {45, "loc_item_value_05_fnt"},
    {50, "loc_item_value_06_fnt"},
    {55, "loc_item_value_07_fnt"},
};
constexpr const char* kPhoneFont = "all_black_normal_055_fnt";

}  // namespace

std::shared_ptr<ItemPriceObject> ItemPriceObject::Make() {
  auto badge = engine::detail::MakeUnbuilt<ItemPriceObject>();
  // Building is a separate step after construction, so the badge is already owned by its shared
  // pointer when the children are attached.
  badge->Build();
  return badge;
}

ItemPriceObject::ItemPriceObject() : Widget(kId) {}

void ItemPriceObject::Build() {
  const TableRef table = RequireUnit(kLayoutUnit);
  TableRef layout = LayoutFields::TableAt(table, UI::GetDescKey());
  // A device key without its own entry falls back to the 1024x768 layout; the assertion fires when
  // that is absent too, and its message names the device's key.
  if (!layout) layout = LayoutFields::TableAt(table, "1024x768");
  Assert(layout != nullptr,
         "\n\nUI description was not found for " + UI::GetDescKey() + " resolution.");
  const engine::Rect back = LayoutFields::RectAt(layout, "back");
  const engine::Rect icon = LayoutFields::RectAt(layout, "icon");
  const engine::Rect value = LayoutFields::RectAt(layout, "value_lbl");
  // The numbers are kept singly because the setters each replace one pair and Place then works out
  // every rectangle from the whole set.
  back_left_ = back.x;
  back_top_ = back.y;
  back_width_ = back.w;
  back_height_ = back.h;
  icon_width_ = icon.w;
  icon_height_ = icon.h;
  value_lbl_width_ = value.w;
  // Only the badge's own rectangle is set here. The children get theirs from Place, which runs
  // with SetPosition, SetContainerSize or SetIconSize.
  SetRect(back);
  back_ = Attach(engine::Make<engine::Image>("back_img"));
  auto icon_img = engine::Make<engine::Image>("item_price_icon_img");
  icon_img->SetMouseTransparent(true);
  icon_ = Attach(icon_img);
  auto label = engine::Make<engine::Label>("item_price_value_lbl");
  label->SetAlignment("LEFT|MIDDLE");
  value_ = Attach(label);
  SetValueFontSize(45);
}

void ItemPriceObject::Initialize(std::string_view shop_id, bool is_collection) {
  Assert(!shop_id.empty(), "Wrong shop id");
  const Balance::ItemPrice price =
      is_collection ? Balance::getCollectionItemPrice(shop_id) : Balance::getItemPrice(shop_id);
  // Both values are overwritten, including any set earlier through SetPriceType or SetPriceValue.
  item_price_ = price.amount;
  price_type_ = price.type;
  Update();
}

// SetPriceType and SetPriceValue merely store, so a caller has to call this afterwards to show
// them. An unset amount leaves the previous text standing.
void ItemPriceObject::Update() {
  if (price_type_ == "premium") icon_->SetSprite(kStampIcon);
  if (price_type_ == "money") icon_->SetSprite(kCoinIcon);
  if (item_price_) value_->SetText(FormatNumber14(*item_price_));
}

void ItemPriceObject::SetPosition(double x, double y) {
  back_left_ = x;
  back_top_ = y;
  Place();
}

void ItemPriceObject::SetContainerSize(double width, double height) {
  back_width_ = width;
  back_height_ = height;
  Place();
}

void ItemPriceObject::SetIconSize(double width, double height) {
  icon_width_ = width;
  icon_height_ = height;
  Place();
}

void ItemPriceObject::Place() {
  SetRect(back_left_, back_top_, back_width_, back_height_);
  back_->SetRect(back_left_, back_top_, back_width_, back_height_);
  icon_->SetRect(back_left_, back_top_, icon_width_, icon_height_);
  // The amount starts where the icon ends: with the badge at x 100 and an icon 30 wide, the label
  // begins at 130. Its width stays the layout's, so SetContainerSize changes its height but not
  // its width.
  value_->SetRect(back_left_ + icon_width_, back_top_, value_lbl_width_, back_height_);
}

void ItemPriceObject::SetValueFontSize(const Value& size) {
  // The phone's font is passed by name, whereas the numeric keys below give string ids that
  // GetString turns into font names.
  if (size == Value("iphone")) {
    value_->SetFont(kPhoneFont);
    return;
  }
  // Keys must match exactly; 52, for instance, matches no entry and leaves the font as it was.
  for (const SizeFont& font : kFonts)
    if (size == Value(font.size)) value_->SetFont(GetString(font.text_id));
}

void ItemPriceObject::SetValueFont(std::string font, std::string shadow_font,
                                   engine::Point offset) {
  value_->SetFont(std::move(font), std::move(shadow_font), offset);
}

void ItemPriceObject::HidePriceValue(bool hide) {
  // Just the amount is hidden; the icon stays, and a later Update changes the text without showing
  // it again.
  value_->SetVisible(!hide);
}

}  // namespace qm
