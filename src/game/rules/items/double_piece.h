// `DoublePiece`: the piece of a thing to find in difference mode, shown in one of the two pictures
// and, when found, in both.
#pragma once

#include <string>

#include "game/rules/items/piece.h"

namespace qm {

class DoublePiece : public Piece {
 public:
  using Piece::Piece;
  const char* Kind() const override { return "double_piece"; }
};

}  // namespace qm
