// The black cats of a scene.
#include "game/rules/items/cat_piece.h"

namespace qm {

// Builds the cat on its own deep copy of the placement data, so the table passed in stays
// unchanged and a cat built from it again does not add the offset twice. Position {100, 50} with
// offset {5, -10} becomes {105, 40}.
CatPiece::CatPiece(std::string id, const TableRef& data, HOScene* owner)
    : ScenePiece(std::move(id), DeepCopy(data), owner) {
  const TableRef& copy = GetData();
  if (Value layer = copy->RawGet("layer"); layer.IsNumber() && layer.AsNumber() <= 0)
    copy->Set("layer", 1);
  const engine::Point offset = DataPoint(copy, "offset");
  const engine::Point position = GetDefPosition();
  copy->Set("position", Table::List({position.x + offset.x, position.y + offset.y}));
}

}  // namespace qm
