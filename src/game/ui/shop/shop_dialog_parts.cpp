// The parts that the shop's dialogs build alike.
#include "game/ui/shop/shop_dialog_parts.h"

#include <utility>

#include "game/bridges/system/game_events.h"
#include "game/common/utils/layout_fields.h"
#include "game/ui/money/money_ui_container.h"

namespace qm::ShopDialogParts {

// Builds two pieces that shop dialogs share, each both attached to the dialog and entered as its
// field. The money panel passes its buy event to the caller's handler, while the cell area starts
// as an empty widget for cells to fill.
MoneyUIContainer* AddMoneyPanel(engine::Widget& dialog, std::function<void()> on_buy,
                                MoneyUIContainer::Width width) {
  std::shared_ptr<MoneyUIContainer> money = MoneyUIContainer::Make(width);
  dialog.SetField(MoneyUIContainer::kId, money);
  MoneyUIContainer* panel = dialog.Attach(money);
  // `on_buy` is called unchecked, so it must not be empty; the listener follows the dialog's
  // lifetime, not the panel's.
  panel->AddListener(
      USER_BUY_EVENT, [on_buy = std::move(on_buy)](const engine::Event&) { on_buy(); },
      &dialog.lifetime());
  return panel;
}

engine::Widget* AddCellArea(engine::Widget& dialog, const TableRef& desc) {
  auto area = engine::Make<engine::Widget>("small_shop_item_cnt");
  const engine::Rect r = LayoutFields::RectAt(LayoutFields::TableOrEmpty(desc, "scrollbar"));
  // Layout positions count from the dialog's corner: a dialog at x 100 with an entry at x 20 puts
  // the area at 120.
  area->SetRect(dialog.x() + r.x, dialog.y() + r.y, r.w, r.h);
  dialog.SetField(area->id(), area);
  return dialog.Attach(area);
}

}  // namespace qm::ShopDialogParts
