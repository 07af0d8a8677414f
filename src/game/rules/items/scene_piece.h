// What the pieces of a hidden-object scene share: the pieces of the things to find (`Piece`,
// `DoublePiece`), the black cats (`CatPiece`) and the stamps (`StampPiece`). Each is a tappable
// thing with a state (`PieceState`), its placement data, the scene that owns it (handed in when it
// is made) and the notice `onStateChanged`, raised with the piece after each announced change. Its
// kind (`Type`) tells the tap routing which find it is.
//
// A piece holds no widget: the scene shows it with a sprite of its own, which the piece reaches
// through `PieceView` alone, to let it follow each state change and to learn where it stands.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/geometry.h"

namespace qm {

class HOScene;

// The states of the scene's pieces; their values are saved (`current_screen.search_items`).
enum class PieceState : int { Inactive = 0, Active = 1, Moving = 2, Found = 3 };
const char* PieceStateName(PieceState state);

// `Types` of `Piece`: the kinds of piece.
namespace PieceTypes {
inline constexpr const char* SEARCH = "search";
inline constexpr const char* CAT = "cat";
inline constexpr const char* STAMP = "stamp";
}  // namespace PieceTypes

// What a piece asks of the sprite that shows it.
class PieceView {
 public:
  virtual ~PieceView() = default;
  // The centre taps and flights work with.
  virtual engine::Point GetCenter() const = 0;
  // Whether a find plays a flight before the piece is found.
  virtual bool HasFoundTransform() const = 0;
  // The piece starts moving (before its flight).
  virtual void ShowMoving() = 0;
  // Plays the flight and calls `on_end` when it lands.
  virtual void PlayFound(std::function<void()> on_end) = 0;
  // The piece is found.
  virtual void ShowFound() = 0;
};

class ScenePiece {
 public:
  virtual ~ScenePiece() = default;
  ScenePiece(const ScenePiece&) = delete;
  ScenePiece& operator=(const ScenePiece&) = delete;

  const std::string& id() const { return id_; }
  // "piece", "double_piece", "cat_piece" or "stamp_piece".
  virtual const char* Kind() const = 0;
  // "search", "cat" or "stamp".
  virtual const char* Type() const = 0;

  PieceState GetState() const { return state_; }
  // Taps only while `Active`; `Moving` plays the sprite's flight, which ends in `Found`, or is
  // `Found` at once without one (and only that is announced).
  void SetState(PieceState state);
  // Taps are answered only while enabled (the routing still sees the piece, and a tap on it in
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

  // The sprite's centre; the placement's position and hint offset while nothing shows the piece.
  engine::Point GetCenter() const;

  // The sprite that shows the piece, from now on.
  void SetView(std::weak_ptr<PieceView> view) { view_ = std::move(view); }

  // Raised with the piece after each announced state change.
  Delegate<ScenePiece*> onStateChanged;

 protected:
  // The scene that owns the piece; none outside a scene.
  ScenePiece(std::string id, TableRef data, HOScene* owner);
  HOScene* owner() const { return owner_; }
  // What a kind of piece does itself when it starts moving.
  virtual void OnMoving() {}

 private:
  std::string id_;
  HOScene* owner_;
  PieceState state_ = PieceState::Inactive;
  bool taps_enabled_ = false;
  TableRef data_;
  std::weak_ptr<PieceView> view_;
};

// The placement data's point {x, y} under the key, or the fallback.
engine::Point DataPoint(const TableRef& data, const char* key, engine::Point fallback = {});

}  // namespace qm
