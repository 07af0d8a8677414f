// The parts that the shop's cells build alike, each from its layout entry of the cell: placed at
// the entry's `offset` from the cell's origin with its `size`, put into the cell's holder and
// entered as the holder's field of its name (the tutorial and the runner reach them as
// "<cell>.<part>"). The picture, the count, the buy button and the price serve every cell; the
// ask-a-friend button and its decoration the cells of items a friend can send.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/value.h"
#include "engine/button.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class ItemPriceObject;

class ShopCellParts {
 public:
  ShopCellParts(engine::Widget& holder, engine::Point origin, TableRef desc);

  // The rectangle of an entry: the origin plus its `offset`, with its `size`.
  engine::Rect PartRect(const TableRef& entry) const;
  // The same for the cell's entry of the name.
  engine::Rect PartRect(const char* entry) const;

  // Puts a part into the holder and enters it as the holder's field of its id.
  template <class W>
  W* Add(std::shared_ptr<W> widget) {
    W* raw = holder_.Attach(widget);
    holder_.SetField(raw->id(), std::move(widget));
    return raw;
  }

  // "item_img": the item's picture.
  engine::Image* Picture();
  // "item_quantity_lbl": the count, centred, on the entry's plate; its font is the cell's own.
  engine::Label* Quantity();
  // "item_buy_btn": the buy caption in the green look, with the entry's fonts and caption offset
  // (`text_offcet`); a tap runs `on_click` while the holder lives.
  engine::Button* BuyButton(std::function<void()> on_click);
  // "item_price_obj": at its offset, with the entry's container and icon sizes where it gives
  // them, and its font size.
  ItemPriceObject* Price();
  // "item_ask_btn_decor_img" (at its `rect` from the origin) and "item_ask_btn" (the entry's text,
  // fonts, caption offset and sprites), both hidden.
  engine::Image* AskDecor();
  engine::Button* AskButton();

 private:
  TableRef Entry(const char* name) const;

  engine::Widget& holder_;
  engine::Point origin_;
  TableRef desc_;
};

}  // namespace qm
