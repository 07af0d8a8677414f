// The rules of the seasons mini-game, apart from the widgets that show them.
//
// Twelve pictures, three of each season (pieces 1-3 winter, 4-6 spring, 7-9 summer, 10-12
// autumn), lie on twelve start slots; twelve target slots, three per season, take them. Only the
// seasons drawn open in a game take pieces; the target slots of the others stay covered and count
// as solved. A piece may be set on any free start slot or any free target slot of an open season
// (one move for a target slot, whatever its season); a piece in a target slot of its own season
// is fixed. The game is solved when every target slot is solved. The skip moves one piece of an
// open season into a slot of its season, swapping out a wrong piece there. After the solve the
// open seasons flash in turn, k + 1 times for k open seasons.
//
// The board's key in the save record is `__data` = { pieces = { { index, is_start }, ... },
// open_seasons = { names in draw order }, set }, checked when it comes back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

class SeasonBoard : public PuzzleGame::Kind {
 public:
  static constexpr int kPieces = 12;
  static constexpr int kSeasons = 4;
  static constexpr const char* kSeasonNames[kSeasons] = {"winter", "spring", "summer", "autumn"};

  struct Slot {
    int index = 0;  // from 1
    bool is_start = true;
    bool operator==(const Slot&) const = default;
  };
  struct Move {
    int piece = 0;
    Slot to;
  };

  // The season of every target slot, in data order (12 names), and the skill level's open
  // seasons and picture sets.
  SeasonBoard(std::vector<std::string> right_holders, int seasons, int sets);

  static std::string SeasonOfPiece(int piece);
  // The positions in the open seasons' draw order that the solve's flashes take, in turn.
  static std::vector<int> FlashOrder(int open_seasons);

  // ---- PuzzleGame::Kind
  void Reset() override;
  bool Restore(const TableRef& section, std::string& why) override;
  void Save(const TableRef& section) const override;
  bool IsComplete() const override;

  const std::vector<std::string>& OpenSeasons() const { return open_; }
  int Set() const { return set_; }
  bool SeasonIsActive(const std::string& season) const;
  const std::string& TargetSeason(int index) const { return right_.at(index - 1); }
  Slot SlotOf(int piece) const { return slots_.at(piece - 1); }
  // The piece on a slot, or none.
  std::optional<int> PieceOn(Slot slot) const;
  bool IsActive(Slot slot) const;
  // A target slot: inactive, or holding a piece of its season.
  bool IsSlotSolved(int target) const;
  bool IsPieceSolved(int piece) const;
  // The target slots that show their highlight while a piece is held: active and free.
  std::vector<int> HintedSlots() const;

  // A drop of a piece on a slot (none: over no slot): true when it moved there, and then whether
  // it cost a move (a target slot).
  struct Drop {
    bool moved = false;
    bool costs_move = false;
  };
  Drop DropOn(int piece, std::optional<Slot> slot);
  // The skip's moves, made at once (the wrong piece's first when there is one); none when the
  // board is solved.
  std::vector<Move> Skip();

 private:
  void Place(int piece, Slot slot);

  std::vector<std::string> right_;
  int seasons_ = 1;
  int sets_ = 1;
  std::vector<Slot> slots_;  // by piece - 1
  std::vector<std::string> open_;
  int set_ = 1;
};

}  // namespace qm
