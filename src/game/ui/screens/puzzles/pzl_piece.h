// The mini-games' small building blocks on their boards:
// - `PzlPiece`: a board piece with the states of a scene's pieces (Inactive, Active, Moving,
//   Found), an optional key-frame transform that carries it from Moving to Found, a completion
//   particle and companion entities that move with it. It keeps its record (the caller's own
//   table, whose `layer` it may mend) and nothing in the save.
// - `PuzzleEntity`: an entity that remembers the sprite set on it and reports that sprite's size.
// - `EffectBlink`: an image whose alpha follows a curve of key frames after an optional delay.
// - `PieceDrag`: lifting a pressed piece into the finger's hold, as every dragging kind does.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/entity.h"
#include "engine/entity_holder.h"
#include "engine/image.h"
#include "engine/transform.h"
#include "engine/widget.h"
#include "game/rules/items/scene_piece.h"

namespace qm {

class MagicParticleLayer;

class PzlPiece : public engine::Entity {
 public:
  static constexpr const char* Type = "pzl";
  static constexpr const char* Particle = "puzzle_effect_find_diff_amusement";
  static constexpr engine::Point EffectOffset{0, 0};

  // One frame of the found transform, with the action to run when the frame starts.
  struct FoundFrame {
    engine::KeyFrame frame;
    std::function<void()> at_start;
  };

  // `data` is required (the nil-value assertion); "right" picks the records' right-side sprites.
  PzlPiece(std::string id, TableRef data, std::string screen_side = "");
  const char* Kind() const override { return "pzl_piece"; }

  void SetState(PieceState state);
  PieceState GetState() const { return state_; }
  void SetFoundTransform(std::vector<FoundFrame> transform) {
    found_transform_ = std::move(transform);
  }
  // Moves the piece, and its particle to the piece's centre plus the effect offset.
  void SetPosition(engine::Point position);
  // Required control: the piece and its particles move into it.
  void AttachToControl(engine::EntityHolder* control);
  void DetachFromControl();
  engine::EntityHolder* control() const { return control_; }
  // Half the full sprite's width and height.
  engine::Point GetSize() const { return size_; }
  // The position plus half the size, plus the record's `hint_offset`.
  engine::Point GetCenter() const;
  double GetDefScale() const;
  double GetDefRotation() const;
  const TableRef& GetData() const { return data_; }
  // The completion particle on the layer at the centre plus the offset (the instance's own
  // particle, offset and scale where set); a second one at the given offset from it.
  void StartParticleCompleteEffect(
      MagicParticleLayer* layer, std::optional<engine::Point> second_effect_offset = std::nullopt);
  void SetPieceFound(bool found) { found_ = found; }
  bool IsFound() const { return found_; }

  // Raised with the piece after each change of its state.
  Delegate<PzlPiece*> onStateChanged;
  // The instance's own completion particle, offset and scale.
  std::optional<std::string> particle_id;
  std::optional<engine::Point> effect_offset;
  std::optional<double> effect_scale;
  // Companions the owner may set; they move with the piece.
  engine::Entity* particle = nullptr;
  engine::Entity* particle2 = nullptr;
  engine::Entity* particle_up = nullptr;

 private:
  std::string FullSprite() const;

  PieceState state_ = PieceState::Inactive;
  TableRef data_;
  engine::Point size_;
  std::string side_;
  bool found_ = false;
  std::vector<FoundFrame> found_transform_;
  engine::EntityHolder* control_ = nullptr;
};

class PuzzleEntity : public engine::Entity {
 public:
  explicit PuzzleEntity(std::string id = "");
  // Shows the sprite and remembers it.
  void SetSpriteId(std::string sprite_id);
  const std::optional<std::string>& GetSprite() const { return sprite_id_; }
  // The remembered sprite's width and height; 0, 0 without one.
  engine::Point GetSize() const;

 private:
  std::optional<std::string> sprite_id_;
};

class EffectBlink : public engine::Widget {
 public:
  struct Point {
    double alpha = 1;
    double time = 0;  // seconds from the start of the effect
  };

  // Every argument is required: the area's top-left `position` (moved to its centre), its `size`,
  // the sprite and the curve (its first point gives the alpha it starts at).
  EffectBlink(engine::Point* position, std::optional<engine::Point> size,
              std::optional<std::string> sprite, std::optional<std::vector<Point>> curve);
  void RotateTo(std::optional<double> angle);
  void SetDelayStart(std::optional<double> delay);
  // The image shown with the curve's alpha transform.
  void Play();
  // The image shown as the curve leaves it, at once (a finished effect shown again).
  void ShowEnd();
  engine::Image* image() const { return image_.get(); }
  // The key frames `Play` runs.
  std::vector<engine::KeyFrame> Frames() const;

 private:
  std::shared_ptr<engine::Image> image_;
  std::vector<Point> curve_;
  std::optional<double> delay_;
};

namespace PieceDrag {

// The number under which `pieces` keeps the entity; 0 for none.
int NumberOf(const std::map<int, engine::Entity*>& pieces, const engine::Entity* entity);
// The pressed piece hangs from the finger: its transforms stop, its anchor (in its unscaled size)
// is where it is held, it stands at the press point and comes on top of its holder, which holds
// it there for the rest of the press.
void Lift(engine::EntityHolder& holder, engine::Entity& entity, engine::Point anchor,
          engine::Point press);

}  // namespace PieceDrag

}  // namespace qm
