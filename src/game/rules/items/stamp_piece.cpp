// The stamps of a scene.
#include "game/rules/items/stamp_piece.h"

#include "core/error.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"

namespace qm {

StampPiece::StampPiece(std::string id, const TableRef& data, HOScene* owner)
    : ScenePiece(std::move(id), data, owner) {
  EnableTaps(false);
  std::optional<engine::Point> cut = PictureSize(data->RawGet("cut_sprite"));
  if (!cut) throw GameAssertion("Cut Sprite doesn't exist: " + GetDefCutSprite());
  SetPieceSize(*cut);
  SetSprite(GetDefCutSprite());
  if (Value layer = data->RawGet("layer"); layer.IsNumber() && layer.AsNumber() <= 0)
    data->Set("layer", 1);
  if (Value layer = data->RawGet("layer"); layer.IsNumber())
    SetZ(static_cast<int>(layer.AsNumber()));
  const engine::Point position = GetDefPosition();
  SetPos(position.x, position.y);
  SetAngle(GetDefRotation());
}

double StampPiece::GetDefFullSpriteRotation() const {
  Value rotation = GetData()->RawGet("full_sprite_rotation");
  return rotation.IsNumber() ? rotation.AsNumber() : 0;
}

engine::Point StampPiece::GetFullSpriteCenter() const {
  std::optional<engine::Point> full = PictureSize(GetData()->RawGet("full_sprite"));
  const engine::Point size = full.value_or(GetSize());
  return {size.x / 2, size.y / 2};
}

void StampPiece::SetState(PieceState state) {
  ApplyState(state, {[this] {
                       Assert(GetHolder() != nullptr);
                       StartParticleCompleteEffect();
                       if (PictureSize(GetData()->RawGet("full_sprite")))
                         SetSprite(GetDefFullSprite());
                     },
                     nullptr, nullptr});
}

void StampPiece::StartParticleCompleteEffect() {
  if (!owner()) return;
  const engine::Point centre = GetCenter();
  const char* effect = owner()->Visit().IsFinalCombo() ? ParticleFinalCombo : ParticleUp;
  owner()->StartViewParticle(effect, centre, 1);
}

}  // namespace qm
