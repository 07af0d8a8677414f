// `StampPiece`: a stamp hidden in an ordinary scene, a bonus find like the black cat. It is drawn
// with its cut sprite, which it must have; when found it pulses above the picture in the item
// list's layer and starts its complete effect.
#pragma once

#include <string>

#include "game/rules/items/scene_piece.h"

namespace qm {

class StampPiece : public ScenePiece {
 public:
  static constexpr const char* ParticleUp = "mark_particle";
  static constexpr const char* ParticleFinalCombo = "SI_click_gold";

  // The stamp's id, its placement data (required; used itself, a layer of 0 or less raised to 1
  // in it) and the scene that owns it. A missing cut sprite is the assertion "Cut Sprite doesn't
  // exist: <id>".
  StampPiece(std::string id, const TableRef& data, HOScene* owner);
  const char* Kind() const override { return "stamp_piece"; }
  const char* Type() const override { return PieceTypes::STAMP; }

  double GetDefFullSpriteRotation() const;
  // Half the full sprite's width and height.
  engine::Point GetFullSpriteCenter() const;

  void SetState(PieceState state) override;
  // The stamp's effect at its centre in the scene view's particle layer: the gold one once the
  // combo has reached its last level.
  void StartParticleCompleteEffect();

  void Serialize() {}
  void Deserialize() {}
};

}  // namespace qm
