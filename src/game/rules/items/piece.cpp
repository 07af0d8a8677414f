// The pieces of the things to find.
#include "game/rules/items/piece.h"

#include "core/error.h"
#include "game/rules/items/visit_save.h"
#include "game/rules/screens/ho/ho_scene.h"

namespace qm {

// Ties a piece to its item's record in the visit's save. Serialize writes the state as a number,
// and Deserialize puts it back through SetState, so the taps, the view and the listeners follow
// the restored state.
Piece::Piece(std::string id, std::string search_id, const TableRef& data, HOScene* owner)
    : ScenePiece(std::move(id), DeepCopy(data), owner) {
  Assert(!search_id.empty());
  search_id_ = std::move(search_id);
}

void Piece::OnMoving() {
  if (owner()) owner()->ClearMagicBallItemImage();
}

void Piece::Serialize() {
  TableRef items = VisitSave::SearchItems(false);
  Value record = items ? items->RawGet(search_id_) : Value();
  Value pieces = record.IsTable() ? record.AsTable()->RawGet("pieces") : Value();
  Assert(pieces.IsTable(), "[ho_screen] no saved record of the item " + search_id_);
  // A new map replaces the piece's earlier one, so it holds `state` and nothing else.
  pieces.AsTable()->Set(id(), Table::Map({{"state", static_cast<double>(GetState())}}));
}

void Piece::Deserialize() {
  TableRef items = VisitSave::SearchItems(false);
  Assert(items != nullptr, "Can load save for HO scene");
  // A state other than the three accepted below leaves the piece as it is, and no listener is
  // called.
  Value state = GetPath(Value(items), {search_id_, "pieces", id(), "state"});
  // A saved visit holds no flying piece; the scene checked the section before it restores.
  if (state == Value(0) || state == Value(1) || state == Value(3))
    SetState(static_cast<PieceState>(state.AsInt()));
}

void Piece::Unload() {
  onStateChanged.RemoveAll();
}

}  // namespace qm
