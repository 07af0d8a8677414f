// `Piece`: the placed piece of one thing to find, tapped in the scene's picture. When found it is
// made `Moving`: its sprite flies into the list, then it becomes `Found`; without a flight it
// becomes `Found` at once and only that is announced. Its state is kept in the visit's save.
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
  // scene that owns it.
  Piece(std::string id, std::string search_id, const TableRef& data, HOScene* owner);
  const char* Kind() const override { return "piece"; }
  const char* Type() const override { return PieceTypes::SEARCH; }

  const std::string& GetSearchId() const { return search_id_; }

  // The piece's record in the save: `state` under its id in the item's record (which must exist).
  void Serialize();
  // Takes the saved state, when the save holds one ("Can load save for HO scene" without the
  // visit's item map).
  void Deserialize();
  // Drops every listener of `onStateChanged`.
  void Unload();

 protected:
  // The magic ball lets its picture of the piece go.
  void OnMoving() override;

 private:
  std::string search_id_;
};

}  // namespace qm
