// The colour differences game.
#include "game/rules/screens/puzzles/colour_diff_game.h"

#include <algorithm>

#include "core/random.h"
#include "game/profile/user/user_puzzles.h"
#include "game/rules/screens/puzzles/diff_game.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

// Draws which pieces of a picture are the differences, tracks the pieces gone and counts the finds
// until they reach the number to find. Reset draws a new set and Restore takes a saved one back;
// Take and SkipAll then move the game towards its end. The number to find comes from
// DiffGame::SearchCountFor, so both differences games cut the balance's count in the same way.
ColourDiffGame::ColourDiffGame(std::string puzzle_id, int pieces)
    : id_(std::move(puzzle_id)), pieces_(std::max(0, pieces)) {
  skill_level_ = PuzzleData::SkillLevel(id_);
  search_ = DiffGame::SearchCountFor(id_, skill_level_, pieces_);
}

bool ColourDiffGame::IsDifference(int piece) const {
  return std::find(active_.begin(), active_.end(), piece) != active_.end();
}

// Does not ask IsDifference itself: outside a skip, any piece newly gone raises the found count.
// Restore refuses an unskipped record whose count differs from the differences gone, so callers
// have to keep the two in step.
bool ColourDiffGame::Take(int piece) {
  if (!gone_.insert(piece).second) return false;
  if (!skipped_) ++found_;
  return true;
}

void ColourDiffGame::SkipAll() {
  skipped_ = true;
  found_ = search_;
  for (int n = 1; n <= pieces_; ++n) gone_.insert(n);
}

void ColourDiffGame::Reset() {
  search_ = DiffGame::SearchCountFor(id_, skill_level_, pieces_);
  found_ = 0;
  skipped_ = false;
  gone_.clear();
  active_.clear();
  User::resetPuzzleMovesLeft(id_);
  // The number to find never exceeds the pieces, so the redraw ends.
  while (static_cast<int>(active_.size()) < search_) {
    // A piece already drawn is thrown away and drawn again. With no pieces the loop is not
    // entered, so the range 1 to 0 is never asked for.
    const int piece = static_cast<int>(Random::NextInt(1, pieces_));
    if (!IsDifference(piece)) active_.push_back(piece);
  }
}

bool ColourDiffGame::Restore(const TableRef& section, std::string& why) {
  const Table* data = section->Get("__data").TablePtr();
  if (!data) {
    why = "no record";
    return false;
  }
  std::set<int> gone;
  if (const Value found_items = data->RawGet("found_items"); !found_items.IsNil()) {
    const Table* items = found_items.TablePtr();
    if (!items) {
      why = "'found_items' is no set";
      return false;
    }
    for (const auto& [key, value] : items->Entries()) {
      int piece = 0;
      const std::optional<std::string> id = key.String();
      if (id && id->rfind("piece_", 0) == 0) piece = std::atoi(id->c_str() + 6);
      // Rebuilding the id catches what atoi lets through: "piece_07" reads as 7, but PieceId(7) is
      // "piece_7". A key without the prefix leaves piece at 0 and fails before id is dereferenced.
      if (piece < 1 || piece > pieces_ || !IsTrue(value) || *id != PieceId(piece)) {
        why = "'found_items' names no piece of the picture";
        return false;
      }
      gone.insert(piece);
    }
  }
  const std::optional<std::vector<int>> active =
      PuzzleData::WholeNumbers(data->RawGet("active_piece_idx"));
  const std::set<int> distinct =
      active ? std::set<int>(active->begin(), active->end()) : std::set<int>();
  // The set drops duplicates, so {3, 3} shrinks from 2 to 1 and is refused; being sorted, its two
  // ends are enough for the range test.
  if (!active || distinct.size() != active->size() ||
      (!distinct.empty() && (*distinct.begin() < 1 || *distinct.rbegin() > pieces_))) {
    why = "'active_piece_idx' is not distinct pieces of the picture";
    return false;
  }
  const Value skipped = data->RawGet("skipped");
  if (!skipped.IsNil() && !skipped.IsBool()) {
    why = "'skipped' is no flag";
    return false;
  }
  const std::optional<int> found = PuzzleData::WholeNumber(data->RawGet("found_items_count"));
  // The number to find comes from the balance, also after a restore.
  const int search = DiffGame::SearchCountFor(id_, skill_level_, pieces_);
  int found_differences = 0;
  for (int piece : *active) found_differences += gone.count(piece) ? 1 : 0;
  // After a skip the count need not match the differences gone, only stay within the number to
  // find. More differences than that number are accepted, fewer are not: when 5 are to be found, a
  // record of 7 passes and one of 4 fails.
  if (!found || *found < 0 || *found > search ||
      (!IsTrue(skipped) && *found != found_differences) ||
      static_cast<int>(active->size()) < search) {
    why = "the found count does not fit the differences";
    return false;
  }
  gone_ = std::move(gone);
  active_ = *active;
  skipped_ = IsTrue(skipped);
  found_ = *found;
  search_ = search;
  return true;
}

// The differences are appended in the order drawn. The number to find is written too, but Restore
// works it out anew instead of reading it.
void ColourDiffGame::Save(const TableRef& section) const {
  TableRef found_items = Table::New();
  for (int piece : gone_) found_items->Set(PieceId(piece), true);
  TableRef active = Table::New();
  for (int piece : active_) active->Append(piece);
  section->Set(PuzzleGame::kVariantKey, kVariant);
  section->Set("__data", Table::Map({{"found_items", found_items},
                                     {"skipped", skipped_},
                                     {"found_items_count", found_},
                                     {"search_items_count", search_},
                                     {"active_piece_idx", active}}));
}

}  // namespace qm
