// `CatPiece`: a black cat hidden in an ordinary scene. It is a bonus find, not an item of the
// list: tapping it plays its own animation and marks it found in the player's location record.
// It is drawn with its cut sprite, else its full sprite at scale 2, else the placeholder
// "design_resize_spr" at scale 2; its size is half its full sprite's.
#pragma once

#include <string>

#include "game/rules/items/scene_piece.h"

namespace qm {

class CatPiece : public ScenePiece {
 public:
  static constexpr const char* Particle = "cat_tile_smoke";
  static constexpr engine::Point EffectOffset{0, 0};
  static constexpr const char* kPlaceholderSprite = "design_resize_spr";

  // The cat's id, its placement data (required; the data is copied, its `offset` added to its
  // position once and a layer of 0 or less raised to 1) and the scene that owns it.
  CatPiece(std::string id, const TableRef& data, HOScene* owner);
  const char* Kind() const override { return "cat_piece"; }
  const char* Type() const override { return PieceTypes::CAT; }

  void SetState(PieceState state) override;
  // Starts the puff at the cat's centre in the scene view's particle layer.
  void StartParticleCompleteEffect();

  // Cats keep nothing in the visit's save.
  void Serialize() {}
  void Deserialize() {}
};

}  // namespace qm
