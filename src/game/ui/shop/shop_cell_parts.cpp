// The shop cells' shared parts.
#include "game/ui/shop/shop_cell_parts.h"

#include <optional>
#include <string>

#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/kit/utils/widget_builder.h"
#include "game/ui/shop/item_price_object.h"

namespace qm {

namespace {

using LayoutFields::PairAt;

}  // namespace

// Keeps a reference to the holder, so these parts must not be used after the holder has gone. The
// origin is the cell's corner, to which the parts add their layout offsets.
ShopCellParts::ShopCellParts(engine::Widget& holder, engine::Point origin, TableRef desc)
    : holder_(holder), origin_(origin), desc_(std::move(desc)) {}

// Gives an empty table for an absent entry, so the builders can read from the result without a
// null check.
TableRef ShopCellParts::Entry(const char* name) const {
  return LayoutFields::TableOrEmpty(desc_, name);
}

// With the origin at (100, 40), an offset of (12, 8) and a size of (60, 20), the part lies at
// (112, 48) and is 60 by 20.
engine::Rect ShopCellParts::PartRect(const TableRef& entry) const {
  const engine::Point offset = PairAt(entry, "offset");
  const engine::Point size = PairAt(entry, "size");
  return {origin_.x + offset.x, origin_.y + offset.y, size.x, size.y};
}

engine::Rect ShopCellParts::PartRect(const char* entry) const {
  return PartRect(Entry(entry));
}

// The picture is made without a sprite; the cell sets one when it is bound to an item.
engine::Image* ShopCellParts::Picture() {
  auto picture = engine::Make<engine::Image>("item_img");
  picture->SetRect(PartRect("item_img"));
  return Add(picture);
}

engine::Label* ShopCellParts::Quantity() {
  auto quantity = engine::Make<engine::Label>("item_quantity_lbl");
  quantity->SetRect(PartRect("item_quantity_lbl"));
  quantity->SetAlignment("CENTER|MIDDLE");
  GUICreator::ApplyPlate(quantity.get(), Entry("item_quantity_lbl"));
  return Add(quantity);
}

engine::Button* ShopCellParts::BuyButton(std::function<void()> on_click) {
  const TableRef entry = Entry("item_buy_btn");
  auto buy = engine::Make<engine::Button>("item_buy_btn");
  buy->SetRect(PartRect(entry));
  buy->SetAlignment("CENTER|MIDDLE");
  buy->SetText(GetString("item_buy_btn_lbl"));
  LayoutFields::ApplyFont(*buy, entry->Get("fonts"));
  // The key is spelled "text_offcet" in the lookup, so the layout data has to use the same
  // spelling.
  const engine::Point text_offset = PairAt(entry, "text_offcet");
  buy->SetCaptionOffset(text_offset.x, text_offset.y);
  buy->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                  "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                  "medium_green_btn_up_spr");
  // Passing the holder's lifetime ties the handler to the holder, so the click is not meant to
  // outlast the cell's widgets. What on_click captures must live that long as well.
  buy->OnClick([on_click = std::move(on_click)](const engine::Event&) { on_click(); },
               &holder_.lifetime());
  return Add(buy);
}

ItemPriceObject* ShopCellParts::Price() {
  const TableRef entry = Entry("item_price_obj");
  ItemPriceObject* price = Add(ItemPriceObject::Make());
  const engine::Point offset = PairAt(entry, "offset");
  price->SetPosition(origin_.x + offset.x, origin_.y + offset.y);
  // The size and the icon size are optional: without a table for one of them, the badge keeps the
  // size it already has. The position and the font size are set in every case.
  if (entry->RawGet("size").IsTable()) {
    const engine::Point size = PairAt(entry, "size");
    price->SetContainerSize(size.x, size.y);
  }
  if (entry->RawGet("icon_size").IsTable()) {
    const engine::Point icon = PairAt(entry, "icon_size");
    price->SetIconSize(icon.x, icon.y);
  }
  price->SetValueFontSize(entry->Get("font_size"));
  return price;
}

engine::Image* ShopCellParts::AskDecor() {
  // This entry gives one rect rather than the offset and size pairs, so it is not read through
  // PartRect.
  const engine::Rect rect = LayoutFields::RectAt(Entry("item_ask_btn_decor_img"));
  auto decor = engine::Make<engine::Image>("item_ask_btn_decor_img", "ask_friend_btn_decor_spr");
  decor->SetRect(origin_.x + rect.x, origin_.y + rect.y, rect.w, rect.h);
  // Hidden at first, like the ask button below; the cell that uses it has to show it.
  decor->Hide();
  return Add(decor);
}

engine::Button* ShopCellParts::AskButton() {
  const TableRef entry = Entry("item_ask_btn");
  auto ask = engine::Make<engine::Button>("item_ask_btn");
  ask->SetRect(PartRect(entry));
  ask->SetAlignment("CENTER|MIDDLE");
  if (std::optional<std::string> text = LayoutFields::TextAt(entry, "text"))
    ask->SetText(GetLayoutString(*text));
  LayoutFields::ApplyFont(*ask, entry->Get("fonts"));
  const engine::Point text_offset = PairAt(entry, "text_offcet");
  ask->SetCaptionOffset(text_offset.x, text_offset.y);
  // Without a "sprites" table the button's sprites are left as they are. A list that is too short
  // is filled up: with three names, the fourth and fifth become "nill_spr".
  if (const TableRef sprites = LayoutFields::TableAt(entry, "sprites")) {
    auto sprite = [&](int n) { return sprites->RawGet(n).String().value_or("nill_spr"); };
    ask->SetSprites(sprite(1), sprite(2), sprite(3), sprite(4), sprite(5));
  }
  ask->Hide();
  return Add(ask);
}

}  // namespace qm
