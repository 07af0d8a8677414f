// The black cats of a scene.
#include "game/rules/items/cat_piece.h"

#include <cmath>

#include "core/error.h"
#include "game/rules/screens/ho/ho_scene.h"

namespace qm {

CatPiece::CatPiece(std::string id, const TableRef& data, HOScene* owner)
    : ScenePiece(std::move(id), DeepCopy(data), owner) {
  EnableTaps(false);
  const TableRef& copy = GetData();
  std::optional<engine::Point> full = PictureSize(copy->RawGet("full_sprite"));
  if (!full) full = PictureSize(Value(kPlaceholderSprite));
  const engine::Point full_size = full.value_or(engine::Point{});
  SetPieceSize({full_size.x / 2, full_size.y / 2});
  if (PictureSize(copy->RawGet("cut_sprite"))) {
    SetSprite(copy->RawGet("cut_sprite").AsString());
  } else if (PictureSize(copy->RawGet("full_sprite"))) {
    SetSprite(copy->RawGet("full_sprite").AsString());
    SetScale(2);
  } else {
    SetSprite(kPlaceholderSprite);
    SetScale(2);
  }
  if (Value layer = copy->RawGet("layer"); layer.IsNumber() && layer.AsNumber() <= 0)
    copy->Set("layer", 1);
  const engine::Point offset = DataPoint(copy, "offset");
  const engine::Point position = GetDefPosition();
  copy->Set("position", Table::List({position.x + offset.x, position.y + offset.y}));
  if (Value layer = copy->RawGet("layer"); layer.IsNumber())
    SetZ(static_cast<int>(layer.AsNumber()));
  SetPos(position.x + offset.x, position.y + offset.y);
  SetAngle(GetDefRotation());
}

void CatPiece::SetState(PieceState state) {
  ApplyState(state, {[this] {
                       if (Value full = GetData()->RawGet("full_sprite"); PictureSize(full))
                         SetSprite(full.AsString());
                     },
                     nullptr, nullptr});
}

void CatPiece::StartParticleCompleteEffect() {
  if (!owner()) return;
  const engine::Point centre = GetCenter();
  owner()->StartViewParticle(Particle, {centre.x + EffectOffset.x, centre.y + EffectOffset.y}, 1);
}

}  // namespace qm
