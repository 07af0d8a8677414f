// The save of the visit in progress.
#include "game/rules/items/visit_save.h"

#include "game/store/user_saves.h"

namespace qm::VisitSave {

TableRef CurrentScreen() {
  const TableRef& save = UserSaves::Data();
  if (!save) return nullptr;
  Value section = save->Get("current_screen");
  return section.IsTable() ? section.AsTable() : nullptr;
}

TableRef SearchItems(bool create) {
  TableRef section = CurrentScreen();
  if (!section) return nullptr;
  Value items = section->Get("search_items");
  if (items.IsTable()) return items.AsTable();
  if (!create) return nullptr;
  auto made = Table::New();
  section->Set("search_items", made);
  return made;
}

}  // namespace qm::VisitSave
