// The rules of the colour differences mini-game, apart from the widgets that show it.
//
// One picture shows twice: in colour on the right and in black and white on the left. Some pieces
// are differences, drawn in the colour half only; a found difference leaves the colour half, so
// the halves then agree there. The game keeps the pieces found or removed ("piece_N"), the found
// count, the number to find (the balance's at the skill level, cut to the picture's pieces with a
// log line) and the differences in the order they were drawn; once the skip solved the game it
// says so. Its record in the save, "__data", is checked against the picture when it comes back.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/value.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

class ColourDiffGame : public PuzzleGame::Kind {
 public:
  // The variant of a differences record that plays this game, as the saved section names it.
  static constexpr const char* kVariant = "colour";

  ColourDiffGame(std::string puzzle_id, int pieces);

  static std::string PieceId(int piece) { return "piece_" + std::to_string(piece); }

  int Pieces() const { return pieces_; }
  int64_t SkillLevel() const { return skill_level_; }
  int SearchCount() const { return search_; }
  int FoundCount() const { return found_; }
  bool Skipped() const { return skipped_; }
  const std::vector<int>& Differences() const { return active_; }
  bool IsDifference(int piece) const;
  // Found or removed.
  bool IsGone(int piece) const { return gone_.count(piece) != 0; }
  // A piece found or removed: false when it was gone already; counted unless the skip solved
  // the game.
  bool Take(int piece);
  // The skip: solved at once, every piece taken without counting.
  void SkipAll();

  // ---- PuzzleGame::Kind
  void Reset() override;
  bool Restore(const TableRef& section, std::string& why) override;
  void Save(const TableRef& section) const override;
  bool IsComplete() const override { return found_ == search_; }

 private:
  std::string id_;
  int pieces_ = 0;
  int64_t skill_level_ = 1;
  int search_ = 0;
  int found_ = 0;
  bool skipped_ = false;
  std::set<int> gone_;
  std::vector<int> active_;
};

}  // namespace qm
