// The rules of the medallion mini-game, apart from the widgets that show them.
//
// A medallion is a list of rings that turn about their centres, each by its own step in degrees.
// A new game turns every ring to a random multiple of its step (0 included). A tap on a ring turns
// it by one step and each ring it links by that ring's own step times the link's `rotation`; the
// angles are stored at once, before a turn is shown, and never reduced to one turn. The medallion
// is solved when every ring stands at 0 (an angle within 0.1 degrees of a whole turn). The skip
// turns the first ring that is not at 0 the short way home, alone. Taps and skips spend no moves.
// The board's key in the save record is `__data` = { pieces = { { rotation_deg = A }, ... } }, one
// record per ring of the level, checked when it comes back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

class MedallionRings : public PuzzleGame::Kind {
 public:
  struct Link {
    int index = 0;     // the linked ring, from 1
    int rotation = 0;  // whole steps of the linked ring
  };
  struct Ring {
    double step = 0;  // degrees
    std::vector<Link> links;
  };
  struct Turn {
    int ring = 0;
    double from = 0;  // degrees
    double to = 0;
  };

  // The rings of a level's list (ring records with `rotation_size` and `moves`), the common step
  // for those without one; none, with what is wrong, when the list does not read.
  static std::optional<std::vector<Ring>> Read(const Value& list, const Value& common_step,
                                               const std::string& where, std::string& error);
  // Whether an angle counts as 0: reduced by whole turns (keeping its sign), within 0.1 of 0 or
  // of a whole turn.
  static bool IsPieceOnCorrectPos(double angle);
  // Empty when taps can bring every start the draw can make home (every step a whole divisor of
  // a turn and the taps' turns reaching every combination of the rings' places); else the fault.
  static std::string CheckSolvable(const std::vector<Ring>& rings);

  explicit MedallionRings(std::vector<Ring> rings);

  // ---- PuzzleGame::Kind
  void Reset() override;
  bool Restore(const TableRef& section, std::string& why) override;
  void Save(const TableRef& section) const override;
  bool IsComplete() const override;

  int Count() const { return static_cast<int>(rings_.size()); }
  const Ring& RingAt(int ring) const { return rings_.at(ring - 1); }
  double Angle(int ring) const { return angles_.at(ring - 1); }
  void SetAngle(int ring, double degrees) { angles_.at(ring - 1) = degrees; }

  // A tap on a ring: its turn and its links' turns, in that order, stored at once.
  std::vector<Turn> Tap(int ring);
  // The first ring, from 1, not at 0; none when every ring is.
  std::optional<int> FindPieceToSkip() const;
  // The skip's turn of a ring: up to 360 from above 180, down to 0 otherwise.
  double CalculateTransformAngleOnSkipPiece(int ring) const;
  // The skip: the first ring not at 0 turned home, stored at once; none when every ring is.
  std::optional<Turn> Skip();

 private:
  std::vector<Ring> rings_;
  std::vector<double> angles_;
};

}  // namespace qm
