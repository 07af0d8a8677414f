// The parts that the shop's dialogs build alike: the coins and stamps panel, whose buy event runs
// the dialog's handler, and the small shops' cell area over the layout's "scrollbar" rect with the
// cells of one kind in it, one per shop id, each playing its purchases in the screen's shared buy
// effect layer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/widget.h"
#include "game/ui/money/money_ui_container.h"

namespace qm::ShopDialogParts {

// The panel "money_cnt", attached to the dialog and kept as its field, laid as `width` says.
MoneyUIContainer* AddMoneyPanel(engine::Widget& dialog, std::function<void()> on_buy,
                                MoneyUIContainer::Width width = MoneyUIContainer::Width::Spread);

// The area "small_shop_item_cnt" over the layout's "scrollbar" rect, kept as a field.
engine::Widget* AddCellArea(engine::Widget& dialog, const TableRef& desc);

// Cell n of the kind for the n-th id, in the area under the field "small_shop_object_<n>".
template <class Cell>
std::vector<std::unique_ptr<Cell>> MakeCells(engine::Widget& dialog, engine::Widget* area,
                                             const std::vector<std::string>& ids) {
  std::vector<std::unique_ptr<Cell>> cells;
  for (std::size_t n = 1; n <= ids.size(); ++n) {
    const std::string name = "small_shop_object_" + std::to_string(n);
    auto cell = Cell::template Make<Cell>(static_cast<int>(n), area, name);
    dialog.SetField(name, cell->holder()->shared_from_this());
    cell->Initialize(ids[n - 1]);
    cells.push_back(std::move(cell));
  }
  return cells;
}

}  // namespace qm::ShopDialogParts
