// `HintBonus`: the instant bonus of a scene. One charge glides the view onto one of the pieces
// still to be found, moves the night layer's aperture over it, melts the ice there and sparkles
// on it. `DoubleHintBonus` does the same in both pictures of the difference mode. The hint has no
// duration, so it never becomes active.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "game/ui/screens/bonuses/bonus.h"

namespace qm {

class Piece;

class HintBonus : public Bonus {
 public:
  HintBonus(TableRef save, TableRef statistics, HOScene* scene);

  // Hints one piece; false (nothing moves, no sound) when there is none to hint.
  bool DoActivate() override;

  // The pieces that can be hinted now, in the scene's list order.
  std::vector<Piece*> GetPieceList() const;
  // A position from 1 to `count`, never the previous one when there is another.
  int GetRandomIndex(int count);
  // The piece the last hint showed; none before the first.
  const std::optional<std::string>& hinted_piece_id() const { return hinted_piece_id_; }

 protected:
  // The tutorial keeps its one charge.
  bool SpecialBonusFunc() override;
  // Only a running combo is slowed.
  void ActiveComboSlowTime() override;

  virtual void CenterOnPiece(engine::Point point);
  void ManageOtherHints(const std::string& piece_id);
  virtual void CreateHeatPoint(engine::Point point);
  virtual void StartParticle(engine::Point point);

 private:
  std::optional<int> previous_index_;
  std::optional<std::string> hinted_piece_id_;

 protected:
  // Seconds of the view's glide and of the aperture's move.
  double delay_ = 0.5;
};

class DoubleHintBonus : public HintBonus {
 public:
  using HintBonus::HintBonus;

 protected:
  void CenterOnPiece(engine::Point point) override;
  void CreateHeatPoint(engine::Point /*point*/) override {}
  void StartParticle(engine::Point point) override;
};

}  // namespace qm
