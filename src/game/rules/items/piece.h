// `Piece`: the placed sprite of one thing to find, tapped in the scene's picture. It waits with
// its cut sprite; when found it is made `Moving`: it shows its full sprite, leaves a rising tail
// of particles (unless the tail is switched off) and plays the found animation that the item list
// gave it, then becomes `Found` and leaves its holder. Without a found animation it becomes
// `Found` at once and only that is announced.
#pragma once

#include <string>

#include "game/rules/items/scene_piece.h"

namespace qm {

class Piece : public ScenePiece {
 public:
  // The particle effects of finds (the click effects of the scene) and of the flight's tail.
  static constexpr const char* Particle = "SI_click";
  static constexpr const char* ParticleDiff = "diff_mode_effect";
  static constexpr const char* ParticleUp = "SI_tail";
  static constexpr const char* ParticleFinalCombo = "SI_click_gold";
  static constexpr const char* ParticleDiffFinalCombo = "diff_mode_effect_gold";

  // The piece's id, its item's id, its placement data (all required; the data is copied) and the
  // scene that owns it. Both sprites of the placement must be known ("Cut Sprite doesn't exist:
  // <id>", "Full Sprite doesn't exist: <id>").
  Piece(std::string id, std::string search_id, const TableRef& data, HOScene* owner);
  const char* Kind() const override { return "piece"; }
  const char* Type() const override { return PieceTypes::SEARCH; }

  const std::string& GetSearchId() const { return search_id_; }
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

  void SetState(PieceState state) override;

  // The piece's record in the save: `state` under its id in the item's record (which must exist).
  void Serialize();
  // Takes the saved state, when the save holds one ("Can load save for HO scene" without the
  // visit's item map).
  void Deserialize();
  // Drops every listener of `onStateChanged`.
  void Unload();

 protected:
  // The found animation starts (Moving): the piece's own, and the copy's in a `DoublePiece`.
  virtual void StartFoundTransform();
  void FinishMoving();

 private:
  void BuildTail();

  std::string search_id_;
  engine::Point full_size_;
  bool tail_enabled_ = true;
  std::weak_ptr<engine::Widget> tail_;
};

}  // namespace qm
