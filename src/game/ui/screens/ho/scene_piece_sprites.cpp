// The sprites of a scene's pieces, made where the visit asks for them.
#include "game/ui/screens/ho/scene_piece_sprites.h"

#include "core/error.h"
#include "game/profile/user/user_support.h"

namespace qm {

namespace {

// The layer of a thing to find: its placement's, 1 when it has none above 0.
int LayerOf(const ScenePiece& piece) {
  // A layer of 3 gives 3, while 0, a negative number or a value that is no number gives 1.
  const Value layer = piece.GetData()->RawGet("layer");
  return layer.IsNumber() && layer.AsNumber() > 0 ? static_cast<int>(layer.AsNumber()) : 1;
}

}  // namespace

ScenePieceSprites::ScenePieceSprites(HOScene* scene, Places places)
    : scene_(scene), places_(std::move(places)) {}

// The picture's offset shifts the piece's default position: a piece at (100, 40) in a picture
// offset by (512, 0) stands at (612, 40). The callers place the sprite first and attach it to a
// holder afterwards.
void ScenePieceSprites::Place(PieceSprite& sprite, const HOEntityContainer::EntitySettings& place) {
  const engine::Point position = sprite.Model().GetDefPosition();
  sprite.SetPosition({position.x + place.offset.x, position.y + place.offset.y});
  sprite.SetAngle(sprite.Model().GetDefRotation());
  sprite.SetZoomProvider(places_.zoom());
  // A support visit's finds leave no tail.
  if (User::IsSupportEnabled()) sprite.EnableParticleUp(false);
}

void ScenePieceSprites::ShowPiece(const std::shared_ptr<Piece>& piece, std::optional<int> index) {
  auto sprite = engine::Make<PieceSprite>(piece, scene_);
  sprite->SetZ(LayerOf(*piece));
  const HOEntityContainer::EntitySettings place = places_.piece(index);
  Place(*sprite, place);
  sprite->AttachToControl(place.holder);
  Keep(pieces_, piece, sprite);
}

void ScenePieceSprites::ShowPiece(const std::shared_ptr<DoublePiece>& piece,
                                  std::optional<int> index) {
  auto sprite = engine::Make<DoublePieceSprite>(piece, scene_);
  sprite->SetZ(LayerOf(*piece));
  const HOEntityContainer::EntitySettings first = places_.piece(index);
  // The other picture is worked out from the index the place came back with, not from the
  // argument, which may be empty: 1 pairs with 2, and anything else pairs with 1.
  const HOEntityContainer::EntitySettings second = places_.piece(first.index == 1 ? 2 : 1);
  Place(*sprite, first);
  sprite->AttachToControl(first.holder, second.holder);
  // The template arguments are spelled out because the map holds `Piece` and `PieceSprite` while
  // the arguments are of the derived types, so deduction would conflict. The key is the address as
  // a `Piece`, which is what `Of` looks up.
  Keep<Piece, PieceSprite>(pieces_, piece, sprite);
}

void ScenePieceSprites::ShowDiffCopy(const std::shared_ptr<Piece>& copy) {
  auto sprite = engine::Make<PieceSprite>(copy, scene_);
  // Unlike `LayerOf`, this takes any number as it is, 0 and negatives included, and without one
  // leaves the sprite's own z alone.
  if (Value layer = copy->GetData()->RawGet("layer"); layer.IsNumber())
    sprite->SetZ(static_cast<int>(layer.AsNumber()));
  const HOEntityContainer::EntitySettings right = places_.piece(2);
  Place(*sprite, right);
  sprite->AttachToControl(right.holder);
  Keep(pieces_, copy, sprite);
}

void ScenePieceSprites::ShowBonusFind(const std::shared_ptr<CatPiece>& cat) {
  auto sprite = engine::Make<CatSprite>(cat, scene_);
  // A bonus find doesn't go through `Place`, so no position, angle or picture offset is set here.
  sprite->SetZoomProvider(places_.zoom());
  sprite->AttachToControl(places_.bonus_finds());
  Keep(cats_, cat, sprite);
}

void ScenePieceSprites::ShowBonusFind(const std::shared_ptr<StampPiece>& stamp) {
  auto sprite = engine::Make<StampSprite>(stamp, scene_);
  sprite->SetZoomProvider(places_.zoom());
  sprite->AttachToControl(places_.bonus_finds());
  Keep(stamps_, stamp, sprite);
}

// `Find` dereferences its iterator right after calling this for a missing piece, so it must throw
// and never return.
void ScenePieceSprites::NoSprite(const ScenePiece& piece) {
  throw GameError("[ho_screen] no sprite shows the piece " + piece.id());
}

}  // namespace qm
