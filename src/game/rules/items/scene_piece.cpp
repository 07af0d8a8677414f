// The common part of the scene's pieces.
#include "game/rules/items/scene_piece.h"

#include "core/error.h"

namespace qm {

// Reads a piece's placement data with defaults and runs its state changes. SetState with Moving
// calls the OnMoving hook and starts the flight through the view, and the end of the flight calls
// SetState again with Found. The view is held weakly, so a piece also works without one.
const char* PieceStateName(PieceState state) {
  switch (state) {
    case PieceState::Inactive:
      return "inactive";
    case PieceState::Active:
      return "active";
    case PieceState::Moving:
      return "moving";
    case PieceState::Found:
      return "found";
  }
  return "?";
}

engine::Point DataPoint(const TableRef& data, const char* key, engine::Point fallback) {
  if (!data) return fallback;
  const Table* list = data->RawGet(key).TablePtr();
  if (!list) return fallback;
  Value x = list->RawGet(1);
  Value y = list->RawGet(2);
  // Each coordinate falls back on its own: a list {12} with the fallback {0, 5} gives {12, 5}.
  return {x.IsNumber() ? x.AsNumber() : fallback.x, y.IsNumber() ? y.AsNumber() : fallback.y};
}

ScenePiece::ScenePiece(std::string id, TableRef data, HOScene* owner)
    : id_(std::move(id)), owner_(owner) {
  Assert(data != nullptr);
  data_ = std::move(data);
}

double ScenePiece::GetDefScale() const {
  Value scale = data_->RawGet("scale");
  return scale.IsNumber() ? scale.AsNumber() : 1;
}

double ScenePiece::GetDefRotation() const {
  Value rotation = data_->RawGet("rotation");
  return rotation.IsNumber() ? rotation.AsNumber() : 0;
}

engine::Point ScenePiece::GetDefPosition() const {
  return DataPoint(data_, "position");
}

std::string ScenePiece::GetDefFullSprite() const {
  return data_->RawGet("full_sprite").String().value_or("");
}

std::string ScenePiece::GetDefCutSprite() const {
  return data_->RawGet("cut_sprite").String().value_or("");
}

engine::Point ScenePiece::GetDefHintOffset() const {
  return DataPoint(data_, "hint_offset");
}

engine::Point ScenePiece::GetCenter() const {
  // A live view gives the center; without one it is worked out from the data, so position {40, 60}
  // with hint offset {5, -10} gives {45, 50}.
  if (std::shared_ptr<PieceView> view = view_.lock()) return view->GetCenter();
  const engine::Point position = GetDefPosition();
  const engine::Point hint = GetDefHintOffset();
  return {position.x + hint.x, position.y + hint.y};
}

void ScenePiece::SetState(PieceState state) {
  state_ = state;
  // Set before the view and the listeners are called, so they already meet the new state.
  taps_enabled_ = state == PieceState::Active;
  // Held while it plays: the sprite may leave its holder on the way.
  std::shared_ptr<PieceView> view = view_.lock();
  if (state == PieceState::Moving) {
    OnMoving();
    if (view) view->ShowMoving();
    if (!view || !view->HasFoundTransform()) {
      SetState(PieceState::Found);
      // The inner call has already told the listeners about Found; going on would call them a
      // second time.
      return;
    }
    // The callback holds a plain `this`, so the piece has to exist until the flight ends.
    view->PlayFound([this] { SetState(PieceState::Found); });
  } else if (state == PieceState::Found && view) {
    view->ShowFound();
  }
  // With a flight the listeners are called twice, here for Moving and again from the callback for
  // Found.
  onStateChanged(this);
}

}  // namespace qm
