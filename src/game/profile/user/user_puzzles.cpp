// Mini-game records: unlock flags, tutorial flag, moves left and misclicks.
#include "game/profile/user/user_puzzles.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Looked up again on each call and not kept in a variable, so a read or write goes to whatever
// save UserSaves::Data() gives at that moment.
TableRef Section() {
  return UserRecords::Ensure(UserSaves::Data(), "puzzle", "");
}

// The mini-game's record, or nullptr.
TableRef FindRecord(std::string_view puzzle_id) {
  Assert(!puzzle_id.empty());
  return UserRecords::Child(Section(), Value(puzzle_id), "puzzle");
}

// Shared entry for the operations that need the record. It throws before the caller touches a
// field, so a missing record never reaches the dereference in the callers.
TableRef NeedRecord(std::string_view puzzle_id) {
  TableRef record = FindRecord(puzzle_id);
  if (!record)
    throw GameError("[user] the mini-game '" + std::string(puzzle_id) + "' has no record");
  return record;
}

// Keeps an absent field apart from a stored 0: nothing means the moves were never filled, 0 means
// they are used up.
std::optional<double> StoredMoves(std::string_view puzzle_id) {
  return UserRecords::Number(*NeedRecord(puzzle_id), "moves_left",
                             "puzzle." + std::string(puzzle_id));
}

}  // namespace

void InitPuzzle(std::string_view location_id) {
  // An existing record is left alone, so running PuzzleInitialize again on a played save does not
  // lock mini-games that are already open.
  if (FindRecord(location_id)) return;
  Section()->Set(Value(location_id),
                 Table::Map({{"unlocked", false}, {"see_unlocked_effect", false}}));
}

void PuzzleInitialize() {
  for (const std::string& house : Locations::HousesListId())
    for (const std::string& location : Locations::AllLocationsInHouse(house))
      if (Locations::IsPuzzle(location)) InitPuzzle(location);
}

PuzzleStatus getPuzzleStatus(std::string_view puzzle_id) {
  TableRef record = FindRecord(puzzle_id);
  // Two empty optionals, which a caller can tell from a record whose flags are false.
  if (!record) return {};
  return {record->Get("unlocked").Bool(), record->Get("see_unlocked_effect").Bool()};
}

void setPuzzleUnlock(std::string_view puzzle_id) {
  NeedRecord(puzzle_id)->Set("unlocked", true);
}

void setPuzzleSeeUnlockEffect(std::string_view puzzle_id) {
  NeedRecord(puzzle_id)->Set("see_unlocked_effect", true);
}

bool getPuzzleTutorialDialogStatus(std::string_view puzzle_id) {
  return UserRecords::Flag(*NeedRecord(puzzle_id), "tutorial_shown");
}

void setPuzzleTutorialDialogStatus(std::string_view puzzle_id, bool value) {
  NeedRecord(puzzle_id)->Set("tutorial_shown", value);
}

double getPuzzleMovesLeft(std::string_view puzzle_id) {
  // Tests for absence, not for 0. A game interrupted with 0 moves still reads 0 and gets no new
  // moves; the second read picks up what the reset has just written.
  if (!StoredMoves(puzzle_id)) resetPuzzleMovesLeft(puzzle_id);
  return StoredMoves(puzzle_id).value_or(0);
}

void resetPuzzleMovesLeft(std::string_view puzzle_id) {
  TableRef record = NeedRecord(puzzle_id);
  // A mini-game with no mastery level yet counts as level 0.
  const int64_t level = GetMasteringLvlValue(puzzle_id).value_or(0);
  std::optional<double> moves = Balance::getPuzzleNumberOfMoves(puzzle_id, level);
  // Thrown before the write, so a gap in the balance leaves the stored moves as they were.
  if (!moves)
    throw GameError("[user] the balance gives no number of moves for '" + std::string(puzzle_id) +
                    "' at mastery level " + std::to_string(level));
  record->Set("moves_left", *moves);
}

void decreasePuzzleMovesLeft(std::string_view puzzle_id, double value) {
  // Reading through getPuzzleMovesLeft fills absent moves first: with 20 in the balance, taking 1
  // stores 19. Taking 5 from a stored 3 gives -2, which is stored as 0.
  const double left = getPuzzleMovesLeft(puzzle_id) - value;
  NeedRecord(puzzle_id)->Set("moves_left", std::max(left, 0.0));
}

void IncreasePuzzleMovesLeft(std::string_view puzzle_id, double value) {
  InitPuzzle(puzzle_id);
  // Reads the stored field directly, so no balance fill happens: adding 5 to absent moves stores
  // 5, and getPuzzleMovesLeft then returns 5 without a reset.
  NeedRecord(puzzle_id)->Set("moves_left", StoredMoves(puzzle_id).value_or(0) + value);
}

void setPuzzleMovesLeft(std::string_view puzzle_id, double value) {
  NeedRecord(puzzle_id)->Set("moves_left", value);
}

double GetPuzzleNumberOfMisclicks(std::string_view puzzle_id) {
  return UserRecords::Number(*NeedRecord(puzzle_id), "number_of_misclicks",
                             "puzzle." + std::string(puzzle_id))
      .value_or(0);
}

void SetPuzzleNumberOfMisclicks(std::string_view puzzle_id, double value) {
  NeedRecord(puzzle_id)->Set("number_of_misclicks", value);
}

}  // namespace qm::User
