// Where a shop cell's parts stand from the cell's corner: a cell that a pool moves to another row
// keeps the layout of a cell built in its column.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/widget.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm::testing {

// The offsets of the picture's back, the picture, the name, the text, the buy button and the price
// badge from the cell's corner, then the cell's column (0 for the odd places, 1 for the even).
inline std::vector<engine::Point> CellPartOffsets(const ShopItemObject& cell) {
  const engine::Point at = cell.holder()->position();
  const std::vector<const engine::Widget*> parts = {cell.item_back_img(), cell.item_img(),
                                                    cell.item_name_lbl(), cell.item_info_lbl(),
                                                    cell.item_buy_btn(),  cell.item_price_obj()};
  std::vector<engine::Point> offsets;
  for (const engine::Widget* part : parts) offsets.push_back({part->x() - at.x, part->y() - at.y});
  offsets.push_back({static_cast<double>(1 - cell.index() % 2), 0});
  return offsets;
}

}  // namespace qm::testing
