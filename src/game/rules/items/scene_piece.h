// What the sprites of a hidden-object scene share: the pieces of the things to find (`Piece`,
// `DoublePiece`), the black cats (`CatPiece`) and the stamps (`StampPiece`). Each is a tappable
// sprite of an entity holder with a state (`PieceState`), its placement data, a size, the holder
// it hangs in, a found animation, the scene that owns it (handed in when it is made) and the
// notice `onStateChanged`, raised with the sprite after each announced change. Its kind (`Type`)
// tells the tap routing which find it is.
//
// A found animation is a list of key frames that give where the sprite's anchor stands (in the
// coordinates of the layer it plays in), its scale, angle (degrees), alpha and the time in
// seconds, with an optional call when a frame is reached; the anchor is measured from the
// sprite's unscaled top-left corner. Setting the animation moves the sprite's anchor there, so
// that its position afterwards is the anchor's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/entity.h"
#include "engine/entity_holder.h"

namespace qm {

class HOScene;

// The states of the scene's sprites; their values are saved (`current_screen.search_items`).
enum class PieceState : int { Inactive = 0, Active = 1, Moving = 2, Found = 3 };
const char* PieceStateName(PieceState state);

// `Types` of `Piece`: the kinds of sprite.
namespace PieceTypes {
inline constexpr const char* SEARCH = "search";
inline constexpr const char* CAT = "cat";
inline constexpr const char* STAMP = "stamp";
}  // namespace PieceTypes

struct FoundFrame {
  engine::Point position;
  engine::Point scale{1, 1};
  double angle = 0;
  double alpha = 1;
  double time = 0;  // seconds from the start
  std::function<void()> on_reach;
};

class ScenePiece : public engine::Entity {
 public:
  const char* Kind() const override { return "scene_piece"; }
  // "search", "cat" or "stamp".
  virtual const char* Type() const = 0;

  PieceState GetState() const { return state_; }
  virtual void SetState(PieceState state) = 0;
  // Taps are answered only while enabled (the routing still sees the sprite, and a tap on it in
  // another state is a miss).
  bool IsTapEnabled() const { return taps_enabled_; }
  // Takes taps whatever its state, until its next state change (the support mode's item print).
  void EnableTapsInAnyState() { taps_enabled_ = true; }

  // The placement data and its fields.
  const TableRef& GetData() const { return data_; }
  // `scale` of the data, 1 when absent; `rotation` in degrees, 0 when absent; `position`.
  double GetDefScale() const;
  double GetDefRotation() const;
  engine::Point GetDefPosition() const;
  // The placement's two pictures (the whole thing, and the cut shown in the picture) and the
  // offset of its hint; empty or 0, 0 when the record has none.
  std::string GetDefFullSprite() const;
  std::string GetDefCutSprite() const;
  engine::Point GetDefHintOffset() const;

  // The size taps and flights work with, and the centre: the position plus half the size, plus
  // the data's `hint_offset` when it has one.
  engine::Point GetSize() const { return size_; }
  virtual engine::Point GetCenter() const;

  // Joins a holder (required), leaving the one it was in.
  virtual void AttachToControl(engine::EntityHolder* holder);
  // Leaves its holder and forgets it.
  virtual void DetachFromControl();
  engine::EntityHolder* GetHolder() const;

  // The found animation: key frames and the anchor they play about. Setting it places the
  // sprite's anchor (its position stays the anchor's point).
  void SetFoundTransform(engine::Point anchor, std::vector<FoundFrame> frames);
  bool HasFoundTransform() const { return !found_frames_.empty(); }
  const std::vector<FoundFrame>& GetFoundFrames() const { return found_frames_; }

  // The scene view's zoom view, whose scale the sprite is shown at.
  void SetZoomProvider(engine::Widget* zoom);
  engine::Widget* GetZoomProvider() const { return zoom_.lock().get(); }

  // Raised with the sprite after each announced state change.
  Delegate<ScenePiece*> onStateChanged;

  std::string Describe() const override;

 protected:
  // The scene that owns the sprite; none outside a scene.
  ScenePiece(std::string id, TableRef data, HOScene* owner);
  HOScene* owner() const { return owner_; }
  void SetStoredState(PieceState state) { state_ = state; }
  void EnableTaps(bool enabled) { taps_enabled_ = enabled; }
  void SetPieceSize(engine::Point size) { size_ = size; }
  void SetData(TableRef data) { data_ = std::move(data); }
  // Plays the found animation on the sprite (positions in the coordinates of its current layer)
  // and calls `on_end` when its last frame is reached; at once when there is none.
  void PlayFoundTransform(std::function<void()> on_end);
  // Plays the found frames on another sprite in the same way (the copy of a difference).
  void PlayFoundTransformOn(engine::Entity& target, std::function<void()> on_end) const;
  // Announces the current state.
  void Announce();

  // What a kind of sprite adds to the common state steps: when it starts moving (before its
  // found animation), its own animation in place of the one it was given, and when it is found.
  struct StateSteps {
    std::function<void()> on_moving;
    std::function<void()> play;
    std::function<void()> on_found;
  };
  // The common state steps: taps only while `Active`; `Moving` plays the found animation, which
  // ends in `Found`, or is `Found` at once without one (and only that is announced).
  void ApplyState(PieceState state, const StateSteps& steps);

 private:
  HOScene* owner_;
  PieceState state_ = PieceState::Inactive;
  bool taps_enabled_ = false;
  TableRef data_;
  engine::Point size_;
  std::weak_ptr<engine::Widget> holder_;
  std::weak_ptr<engine::Widget> zoom_;
  engine::Point found_anchor_;
  std::vector<FoundFrame> found_frames_;
};

// The placement data's point {x, y} under the key, or the fallback.
engine::Point DataPoint(const TableRef& data, const char* key, engine::Point fallback = {});
// The size of a picture as the resources know it; nothing for a missing one.
std::optional<engine::Point> PictureSize(const Value& sprite_id);

}  // namespace qm
