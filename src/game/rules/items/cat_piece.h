// `CatPiece`: a black cat hidden in an ordinary scene. It is a bonus find, not an item of the
// list: tapping it plays its own animation and marks it found in the player's location record.
#pragma once

#include <string>

#include "game/rules/items/scene_piece.h"

namespace qm {

class CatPiece : public ScenePiece {
 public:
  // The cat's id, its placement data (required; the data is copied, its `offset` added to its
  // position once and a layer of 0 or less raised to 1) and the scene that owns it.
  CatPiece(std::string id, const TableRef& data, HOScene* owner);
  const char* Kind() const override { return "cat_piece"; }
  const char* Type() const override { return PieceTypes::CAT; }

  // Cats keep nothing in the visit's save.
  void Serialize() {}
  void Deserialize() {}
};

}  // namespace qm
