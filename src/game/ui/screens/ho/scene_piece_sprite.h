// The sprites that show the pieces of a hidden-object scene: `PieceSprite` and `DoublePieceSprite`
// for the things to find, `CatSprite` and `StampSprite` for the bonus finds. Each is a tappable
// sprite of an entity holder over the piece it shows (`Model`), with a size, the holder it hangs
// in, the zoom view whose scale it is shown at and a found animation; it follows its piece's state
// changes, which the piece hands it as a `PieceView`.
//
// A found animation is a list of key frames that give where the sprite's anchor stands (in the
// coordinates of the layer it plays in), its scale, angle (degrees), alpha and the time in
// seconds, with an optional call when a frame is reached; the anchor is measured from the
// sprite's unscaled top-left corner. Setting the animation moves the sprite's anchor there, so
// that its position afterwards is the anchor's.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "game/rules/items/cat_piece.h"
#include "game/rules/items/double_piece.h"
#include "game/rules/items/stamp_piece.h"

namespace qm {

struct FoundFrame {
  engine::Point position;
  engine::Point scale{1, 1};
  double angle = 0;
  double alpha = 1;
  double time = 0;  // seconds from the start
  std::function<void()> on_reach;
};

class ScenePieceSprite : public engine::Entity, public PieceView {
 public:
  const char* Kind() const override { return model_->Kind(); }
  const char* Type() const { return model_->Type(); }
  // The piece the sprite shows; the thing to find among them, none for a bonus find.
  ScenePiece& Model() const { return *model_; }
  virtual Piece* ThingToFind() const { return nullptr; }

  // The size taps and flights work with, and the centre: the position plus half the size, plus
  // the data's `hint_offset` when it has one.
  engine::Point GetSize() const { return size_; }
  engine::Point GetCenter() const override;

  // Joins a holder (required), leaving the one it was in.
  virtual void AttachToControl(engine::EntityHolder* holder);
  // Leaves its holder and forgets it.
  virtual void DetachFromControl();
  engine::EntityHolder* GetHolder() const;

  // The found animation: key frames and the anchor they play about. Setting it places the
  // sprite's anchor (its position stays the anchor's point).
  void SetFoundTransform(engine::Point anchor, std::vector<FoundFrame> frames);
  bool HasFoundTransform() const override { return !found_frames_.empty(); }
  const std::vector<FoundFrame>& GetFoundFrames() const { return found_frames_; }

  // The scene view's zoom view, whose scale the sprite is shown at.
  void SetZoomProvider(engine::Widget* zoom);
  engine::Widget* GetZoomProvider() const { return zoom_.lock().get(); }

  // ---- following the piece: the common flight plays the found frames on the sprite
  void ShowMoving() override {}
  void PlayFound(std::function<void()> on_end) override { PlayFoundTransformOn(*this, on_end); }
  void ShowFound() override {}

  std::string Describe() const override;

 protected:
  // The sprite of the piece, in the scene that shows it (none outside a scene).
  ScenePieceSprite(std::shared_ptr<ScenePiece> model, HOScene* scene);
  HOScene* scene() const { return scene_; }
  void SetPieceSize(engine::Point size) { size_ = size; }
  // Plays the found frames on a sprite (positions in the coordinates of its current layer) and
  // calls `on_end` when the last frame is reached; at once when there is none.
  void PlayFoundTransformOn(engine::Entity& target, std::function<void()> on_end) const;

 private:
  std::shared_ptr<ScenePiece> model_;
  HOScene* scene_;
  engine::Point size_;
  std::weak_ptr<engine::Widget> holder_;
  std::weak_ptr<engine::Widget> zoom_;
  engine::Point found_anchor_;
  std::vector<FoundFrame> found_frames_;
};

// The sprite of a thing to find. It waits with its cut sprite; when its piece starts moving it
// shows its full sprite, leaves a rising tail of particles (unless the tail is switched off) and
// plays the found animation that the item list gave it; once found it leaves its holder. Both
// sprites of the placement must be known ("Cut Sprite doesn't exist: <id>", "Full Sprite doesn't
// exist: <id>").
class PieceSprite : public ScenePieceSprite {
 public:
  PieceSprite(std::shared_ptr<Piece> model, HOScene* scene);
  Piece& Model() const { return *piece_; }
  Piece* ThingToFind() const override { return piece_; }

  engine::Point GetSizeFullSprite() const { return full_size_; }

  virtual void SetPosition(engine::Point position);
  virtual void SetOffset(engine::Point offset);
  void EnableParticleUp(bool value) { tail_enabled_ = value; }
  bool IsParticleUpEnabled() const { return tail_enabled_; }
  engine::Entity* GetTail() const { return static_cast<engine::Entity*>(tail_.lock().get()); }

  void AttachToControl(engine::EntityHolder* holder) override;
  void DetachFromControl() override;
  // On a find: leaves the holder; the tail stops emitting and stays where it is.
  virtual void DetachFromControlOnFound();

  void ShowMoving() override;
  void ShowFound() override { DetachFromControlOnFound(); }

 private:
  void BuildTail();

  Piece* piece_;
  engine::Point full_size_;
  bool tail_enabled_ = true;
  std::weak_ptr<engine::Widget> tail_;
};

// The sprite of a `DoublePiece`, drawn in one of the two pictures. It carries a copy ("diff_copy"
// and the piece's id) that plays the same found animation at the same place in the other picture,
// so the find shows in both.
class DoublePieceSprite : public PieceSprite {
 public:
  DoublePieceSprite(std::shared_ptr<DoublePiece> model, HOScene* scene);

  // Joins the holder of its picture and remembers the other picture's holder (both required).
  void AttachToControl(engine::EntityHolder* holder, engine::EntityHolder* other_holder);
  using PieceSprite::AttachToControl;
  void DetachFromControl() override;
  void DetachFromControlOnFound() override;
  void SetPosition(engine::Point position) override;
  void SetOffset(engine::Point offset) override;

  engine::Entity* GetCopy() const { return copy_.get(); }
  engine::EntityHolder* GetOtherHolder() const;

  void PlayFound(std::function<void()> on_end) override;

 private:
  std::shared_ptr<engine::Entity> copy_;
  std::weak_ptr<engine::Widget> other_holder_;
};

// The sprite of a black cat: its cut sprite, else its full sprite at scale 2, else the
// placeholder "design_resize_spr" at scale 2; its size is half its full sprite's.
class CatSprite : public ScenePieceSprite {
 public:
  static constexpr const char* Particle = "cat_tile_smoke";
  static constexpr engine::Point EffectOffset{0, 0};
  static constexpr const char* kPlaceholderSprite = "design_resize_spr";

  CatSprite(std::shared_ptr<CatPiece> model, HOScene* scene);
  CatPiece& Model() const { return *cat_; }

  void ShowMoving() override;
  // Starts the puff at the cat's centre in the scene view's particle layer.
  void StartParticleCompleteEffect();

 private:
  CatPiece* cat_;
};

// The sprite of a stamp, drawn with its cut sprite, which it must have ("Cut Sprite doesn't
// exist: <id>"); when found it starts its complete effect and shows its full sprite.
class StampSprite : public ScenePieceSprite {
 public:
  static constexpr const char* ParticleUp = "mark_particle";
  static constexpr const char* ParticleFinalCombo = "SI_click_gold";

  StampSprite(std::shared_ptr<StampPiece> model, HOScene* scene);
  StampPiece& Model() const { return *stamp_; }

  // Half the full sprite's width and height.
  engine::Point GetFullSpriteCenter() const;

  void ShowMoving() override;
  // The stamp's effect at its centre in the scene view's particle layer: the gold one once the
  // combo has reached its last level.
  void StartParticleCompleteEffect();

 private:
  StampPiece* stamp_;
};

// The size of a picture as the resources know it; nothing for a missing one.
std::optional<engine::Point> PictureSize(const Value& sprite_id);

}  // namespace qm
