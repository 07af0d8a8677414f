// The save of the visit in progress.
#include "game/rules/items/visit_save.h"

#include "game/profile/user/user_session.h"

namespace qm::VisitSave {

TableRef SearchItems(bool create) {
  TableRef section = User::FindVisitRecord();
  if (!section) return nullptr;
  Value items = section->Get("search_items");
  if (items.IsTable()) return items.AsTable();
  if (!create) return nullptr;
  auto made = Table::New();
  section->Set("search_items", made);
  return made;
}

}  // namespace qm::VisitSave
