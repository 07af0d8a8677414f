// The rules of the stone-swap mini-game, apart from the widgets that show them.
//
// The board holds four pictures, each cut into twelve stones (four columns, three rows). Position
// k = (picture - 1) * 12 + slot runs from 1 to 48, slots row by row; stone n belongs at position
// n. A new board is scattered by the balance's number of random swaps; the player selects a stone
// and then another, and the two change places (one move); a stone at home is fixed and takes no
// taps. A picture whose twelve stones are home is done and plays its effect once per game, across
// restarts. The skip brings the lowest-numbered stone that is not home there. The board's keys in
// the save record are `__field` (the stone at each position) and `__data` ("skipped" once the
// completion started, "solve_effect_enable" per picture), checked when they come back.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

class StoneBoard : public PuzzleGame::Kind {
 public:
  static constexpr int kPictures = 4;
  static constexpr int kStonesPerPicture = 12;
  static constexpr int kStones = kPictures * kStonesPerPicture;

  // What a tap did.
  enum class Tap {
    Ignored,   // a fixed stone, or the completion has started
    Selected,  // the first stone of a swap
    Cleared,   // the selected stone again: the selection is dropped, no move
    Swapped,   // two stones changed places: one move
  };
  struct Swap {
    int first = 0;
    int second = 0;
  };

  explicit StoneBoard(std::string puzzle_id);

  int64_t SkillLevel() const { return skill_level_; }
  // The number of swaps that scatter a new board (the balance's, read anew).
  int SwapsToScatter() const;

  // ---- PuzzleGame::Kind
  void Reset() override;
  bool Restore(const TableRef& section, std::string& why) override;
  void Save(const TableRef& section) const override;
  // The completion has started.
  bool IsComplete() const override { return skipped_; }

  // ---- the board
  // The stone at a position (from 1), 0 outside the board.
  int StoneAt(int position) const;
  // The position of a stone; asserts that the stone is on the board.
  int PositionOf(int stone) const;
  bool IsHome(int stone) const { return StoneAt(stone) == stone; }
  bool IsPictureDone(int picture) const;
  bool IsSolved() const;
  // The pictures whose effect has not played yet (1 to 4).
  bool EffectPending(int picture) const;
  // The picture is shown done: true the first time (its effect plays), false afterwards.
  bool TakeEffect(int picture);
  bool Skipped() const { return skipped_; }
  void StartCompletion() { skipped_ = true; }
  const std::vector<int>& Selection() const { return selection_; }
  void ClearSelection() { selection_.clear(); }

  // ---- play
  // A tap on a stone; on Swapped, `swap` names the two stones, whose places changed at once.
  Tap TapStone(int stone, Swap* swap = nullptr);
  // Changes the places of two stones.
  void Exchange(int p, int q);
  // The skip: the selection dropped, then the lowest-numbered stone not home and the stone at its
  // home change places; none when every stone is home.
  std::optional<Swap> SkipSwap();

 private:
  std::string id_;
  int64_t skill_level_ = 1;
  std::vector<int> field_;  // position k at k - 1
  bool skipped_ = false;
  std::array<bool, kPictures> effect_enable_{true, true, true, true};
  std::vector<int> selection_;
};

}  // namespace qm
