// The stamps of a scene.
#include "game/rules/items/stamp_piece.h"

namespace qm {

// Corrects a stamp's layer in the shared placement data, and reads the turn of its full picture, 0
// when the data gives no number.
StampPiece::StampPiece(std::string id, const TableRef& data, HOScene* owner)
    : ScenePiece(std::move(id), data, owner) {
  if (Value layer = data->RawGet("layer"); layer.IsNumber() && layer.AsNumber() <= 0)
    data->Set("layer", 1);
}

double StampPiece::GetDefFullSpriteRotation() const {
  Value rotation = GetData()->RawGet("full_sprite_rotation");
  return rotation.IsNumber() ? rotation.AsNumber() : 0;
}

}  // namespace qm
