// `ScenePieceSprites`: the sprites a scene shows its visit's pieces with. It makes each sprite
// where the visit asks for it (in the picture's holders, at the picture's offset, at the zoom
// view's scale) and hands it to its piece; the scene's parts find a piece's sprite here, and a
// piece that shows none is an error with its id.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "game/ui/screens/ho/ho_entity_container.h"
#include "game/ui/screens/ho/scene_piece_sprite.h"

namespace qm {

class ScenePieceSprites {
 public:
  // Where the sprites go: the place of a piece in the picture of an index (as the visit names
  // it), the holder of the black cats and the stamps, and the zoom view (none without one).
  struct Places {
    std::function<HOEntityContainer::EntitySettings(std::optional<int>)> piece;
    std::function<engine::EntityHolder*()> bonus_finds;
    std::function<engine::Widget*()> zoom;
  };

  ScenePieceSprites(HOScene* scene, Places places);

  void ShowPiece(const std::shared_ptr<Piece>& piece, std::optional<int> index);
  void ShowPiece(const std::shared_ptr<DoublePiece>& piece, std::optional<int> index);
  void ShowDiffCopy(const std::shared_ptr<Piece>& copy);
  void ShowBonusFind(const std::shared_ptr<CatPiece>& cat);
  void ShowBonusFind(const std::shared_ptr<StampPiece>& stamp);

  // The sprite of a piece.
  PieceSprite& Of(const Piece& piece) const { return Find(pieces_, piece); }
  CatSprite& Of(const CatPiece& cat) const { return Find(cats_, cat); }
  StampSprite& Of(const StampPiece& stamp) const { return Find(stamps_, stamp); }

 private:
  template <typename Model, typename Sprite>
  using Shown = std::map<const Model*, std::shared_ptr<Sprite>>;

  // Places a sprite of a thing to find at its picture's offset, at the zoom view's scale.
  void Place(PieceSprite& sprite, const HOEntityContainer::EntitySettings& place);
  // Keeps the sprite and hands it to its piece.
  template <typename Model, typename Sprite>
  static void Keep(Shown<Model, Sprite>& shown, const std::shared_ptr<Model>& piece,
                   const std::shared_ptr<Sprite>& sprite) {
    shown[piece.get()] = sprite;
    piece->SetView(sprite);
  }
  template <typename Model, typename Sprite>
  static Sprite& Find(const Shown<Model, Sprite>& shown, const Model& piece) {
    auto it = shown.find(&piece);
    if (it == shown.end()) NoSprite(piece);
    return *it->second;
  }
  [[noreturn]] static void NoSprite(const ScenePiece& piece);

  HOScene* scene_;
  Places places_;
  Shown<Piece, PieceSprite> pieces_;
  Shown<CatPiece, CatSprite> cats_;
  Shown<StampPiece, StampSprite> stamps_;
};

}  // namespace qm
