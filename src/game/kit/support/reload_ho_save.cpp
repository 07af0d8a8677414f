// The developers' reset of a scene's saved visit.
#include "game/kit/support/reload_ho_save.h"

#include "core/value.h"
#include "game/data/balance/balance_scene.h"
#include "game/profile/user/user_session.h"
#include "game/rules/items/scene_piece.h"
#include "game/rules/items/search_item.h"

namespace qm {

namespace {

const Value kItemDeleted(static_cast<double>(SearchItemState::Deleted));
const Value kItemInactive(static_cast<double>(SearchItemState::Inactive));
const Value kPieceFound(static_cast<double>(PieceState::Found));
const Value kPieceInactive(static_cast<double>(PieceState::Inactive));

// Sets the record's `state` to `to` where it is `from`; anything that is no record is left alone.
void Replace(const Value& record, const Value& from, const Value& to) {
  Table* table = record.TablePtr();
  if (table && table->Get("state") == from) table->Set("state", to);
}

}  // namespace

void ReloadHOSave() {
  const TableRef visit = User::FindVisitRecord();
  if (!visit) return;
  if (Table* items = visit->Get("search_items").TablePtr()) {
    items->ForEach([](const Value&, const Value& item) {
      Replace(item, kItemDeleted, kItemInactive);
      Table* record = item.TablePtr();
      if (!record) return;
      if (Table* pieces = record->Get("pieces").TablePtr())
        pieces->ForEach(
            [](const Value&, const Value& piece) { Replace(piece, kPieceFound, kPieceInactive); });
    });
  }
  visit->Set("search_time", Balance::GetHODefaultSearchTime());
}

}  // namespace qm
