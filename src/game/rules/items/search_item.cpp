// The things to find of a visit.
#include "game/rules/items/search_item.h"

#include "core/error.h"
#include "game/rules/items/visit_save.h"
#include "game/rules/screens/ho/ho_scene.h"

namespace qm {

// Ties one thing to find to the pieces that show it, in both directions. Setting the item Active
// or Inactive passes that state down to the waiting pieces, while a piece that becomes Found
// reports up through the listener AddPiece registers, and the last one found moves the item to
// Removing. The same item is written to the visit's saved map and read back from it; the restore
// ends in SetState, so listeners and pieces follow a loaded state as they follow a live one.
const char* SearchItemStateName(SearchItemState state) {
  switch (state) {
    case SearchItemState::InVisible:
      return "invisible";
    case SearchItemState::Inactive:
      return "inactive";
    case SearchItemState::Active:
      return "active";
    case SearchItemState::Removing:
      return "removing";
    case SearchItemState::Deleted:
      return "deleted";
  }
  return "?";
}

SearchItem::SearchItem(const Value& data, HOScene* owner) : owner_(owner) {
  Assert(data.IsTable());
  data_ = data.AsTable();
  id_ = data_->RawGet("id").String().value_or("");
}

SearchItem::~SearchItem() {
  // The listeners capture this item and the pieces are shared, so a piece that outlives the item
  // would otherwise call into a destroyed object.
  for (auto& [id, piece] : pieces_) piece->onStateChanged.Remove(this);
}

void SearchItem::SetState(SearchItemState state) {
  state_ = state;
  onStateChanged(this);
  if (state != SearchItemState::Inactive && state != SearchItemState::Active) return;
  const PieceState from =
      state == SearchItemState::Active ? PieceState::Inactive : PieceState::Active;
  const PieceState to =
      state == SearchItemState::Active ? PieceState::Active : PieceState::Inactive;
  // Only a piece in the opposite waiting state follows. When the item turns Active, an Inactive
  // piece becomes Active, but one that is Moving or Found keeps its state.
  for (auto& [id, piece] : pieces_)
    if (piece->GetState() == from) piece->SetState(to);
}

void SearchItem::SetPieceIndex(std::optional<int> index) {
  Assert(index.has_value());
  piece_index_ = *index;
}

void SearchItem::SetHolderIndex(std::optional<int> index) {
  Assert(index.has_value());
  holder_index_ = index;
}

void SearchItem::AddPiece(const std::string& id, const std::shared_ptr<Piece>& piece) {
  Assert(!id.empty() && piece != nullptr);
  pieces_[id] = piece;
  piece->onStateChanged.Add(this,
                            [this](ScenePiece* p) { OnPieceChanged(static_cast<Piece*>(p)); });
}

Value SearchItem::GetPieceData(std::optional<int> index) const {
  Assert(index.has_value());
  const Table* list = data_->RawGet("pieces").TablePtr();
  return list ? list->RawGet(*index) : Value();
}

int SearchItem::CountPieces() const {
  const Table* list = data_->RawGet("pieces").TablePtr();
  return list ? static_cast<int>(list->Length()) : 0;
}

void SearchItem::OnPieceChanged(Piece* piece) {
  // Listeners hear of the piece first, while the item still has its old state; Removing is set
  // only afterwards.
  onPieceStateChanged(this, piece);
  if (piece->GetState() != PieceState::Found) return;
  bool all_found = true;
  for (const auto& [id, p] : pieces_)
    if (p->GetState() != PieceState::Found) all_found = false;
  if (all_found) SetState(SearchItemState::Removing);
  if (owner_) owner_->TutorialAction("Action_HOPieceFound");
}

void SearchItem::Serialize() {
  TableRef items = VisitSave::SearchItems(true);
  Assert(items != nullptr, "[ho_screen] the save has no current_screen section");
  auto record = Table::Map({{"state", static_cast<double>(state_)},
                            {"present", present},
                            {"in_sequence", in_sequence},
                            {"piece_index", piece_index_},
                            {"pieces", Table::New()}});
  // Without a holder the key is left out, and Deserialize then leaves the holder index as it was.
  if (holder_index_) record->Set("holder_index", *holder_index_);
  items->Set(id_, record);
}

void SearchItem::Deserialize() {
  TableRef items = VisitSave::SearchItems(false);
  if (!items) return;
  const Table* record = items->RawGet(id_).TablePtr();
  if (!record) return;
  present = IsTrue(record->RawGet("present"));
  in_sequence = IsTrue(record->RawGet("in_sequence"));
  Value index = record->RawGet("piece_index");
  // Placements count from 1, so a record without a usable index falls back to the first.
  piece_index_ = index.IsNumber() ? static_cast<int>(index.AsInt()) : 1;
  Value holder = record->RawGet("holder_index");
  if (holder.IsNumber()) holder_index_ = static_cast<int>(holder.AsInt());
  Value state = record->RawGet("state");
  // The state comes last because SetState raises the notice, and its listeners should find the
  // other fields already restored.
  if (state.IsNumber()) SetState(static_cast<SearchItemState>(state.AsInt()));
}

void SearchItem::Unload() {
  onStateChanged.RemoveAll();
  onPieceStateChanged.RemoveAll();
  for (auto& [id, piece] : pieces_) piece->Unload();
}

}  // namespace qm
