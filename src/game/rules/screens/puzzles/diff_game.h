// The rules of the differences mini-games, apart from the widgets that show them.
//
// `DiffGame` is one game of differences over a picture of N pieces: the number to find (the
// balance's at the skill level, cut to the picture's pieces with a log line), the found count,
// and the side of each difference (drawn in the left half only, the right half only, or found);
// a piece without a side is drawn in both halves and is no difference. A new game draws each
// difference with two draws: its place in the pool of pieces not drawn yet, then its side. Its
// keys in the save record ("__search_items_count", "__found_items_count",
// "__search_items_indexes", "__skipped") are checked against the picture when they come back.
//
// `MisclickPenalty` is the time a run of misclicks costs in a time game: the count lives in the
// profile's record of the mini-game (it survives a restart; a find sets it to 0); every fifth
// misclick in a row is due base + (n / 5 - 1) * growth seconds, capped at the limit, drained one
// second a tick until the penalty or the game's time is used up.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/value.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

class DiffGame : public PuzzleGame::Kind {
 public:
  enum class Side { Left = 1, Right = 2, Found = 3 };

  DiffGame(std::string puzzle_id, int pieces);

  // The balance's number of differences at the skill level, cut to the picture's pieces (with a
  // log line when it asks for more).
  static int SearchCountFor(const std::string& puzzle_id, int64_t skill_level, int pieces);

  int Pieces() const { return pieces_; }
  int64_t SkillLevel() const { return skill_level_; }
  int SearchCount() const { return search_; }
  int FoundCount() const { return found_; }
  bool Skipped() const { return skipped_; }
  void SetSkipped(bool skipped) { skipped_ = skipped; }
  // The side of a piece (from 1); none for a piece drawn in both halves.
  std::optional<Side> SideOf(int piece) const;
  const std::map<int, Side>& Sides() const { return sides_; }
  // A difference found: marked found and counted; false for a piece that is no difference or was
  // found already.
  bool Find(int piece);

  // ---- PuzzleGame::Kind
  void Reset() override;
  bool Restore(const TableRef& section, std::string& why) override;
  void Save(const TableRef& section) const override;
  bool IsComplete() const override { return found_ == search_; }

 private:
  int SearchFromBalance() const { return SearchCountFor(id_, skill_level_, pieces_); }

  std::string id_;
  int pieces_ = 0;
  int64_t skill_level_ = 1;
  int search_ = 0;
  int found_ = 0;
  bool skipped_ = false;
  std::map<int, Side> sides_;
};

class MisclickPenalty {
 public:
  static constexpr int MisclicksLimit = 5;
  static constexpr double FirstTickMs = 300;
  static constexpr double TickMs = 50;

  struct Rates {
    double base = 0;
    double growth = 0;
    double limit = 0;
  };
  // The balance's rates.
  static Rates FromBalance();
  // The seconds due at a misclick count: 0 unless it is a multiple of five.
  static double PenaltyFor(double misclicks, const Rates& rates);

  explicit MisclickPenalty(std::string puzzle_id, Rates rates = FromBalance());

  double Misclicks() const;
  // The seconds the stored count calls for.
  double GetPenaltyTime() const;
  // A misclick counted and stored; the penalty that starts with it (0 for none).
  double Apply();
  // A find: the count back to 0 (a running penalty drains on).
  void Reset();
  // The seconds still to drain.
  double Left() const { return left_; }
  bool Running() const { return left_ > 0; }
  // One tick of the drain against the game: a second of its time off while a penalty is left;
  // true when a further tick follows (in TickMs), false when the penalty ended (used up, or the
  // game has no time left, or none at all).
  bool Tick(PuzzleGame& game);

 private:
  std::string id_;
  Rates rates_;
  double left_ = 0;
};

}  // namespace qm
