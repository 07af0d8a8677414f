// `StampPiece`: a stamp hidden in an ordinary scene, a bonus find like the black cat; when found it
// pulses above the picture in the item list's layer.
#pragma once

#include <string>

#include "game/rules/items/scene_piece.h"

namespace qm {

class StampPiece : public ScenePiece {
 public:
  // The stamp's id, its placement data (required; used itself, a layer of 0 or less raised to 1
  // in it) and the scene that owns it.
  StampPiece(std::string id, const TableRef& data, HOScene* owner);
  const char* Kind() const override { return "stamp_piece"; }
  const char* Type() const override { return PieceTypes::STAMP; }

  double GetDefFullSpriteRotation() const;

  void Serialize() {}
  void Deserialize() {}
};

}  // namespace qm
