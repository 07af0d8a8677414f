// The mini-game records of the profile (`puzzle`, one record per mini-game id): its unlock flags,
// whether its first-time tutorial dialog was shown, the moves left in a move-limited game (so an
// interrupted game goes on with the same moves after a restart) and the wrong taps of the
// differences game since its last correct find.
//
// A mini-game id must be given ("\n\nnil value passed."). The operations marked "needs the record"
// raise a GameError naming the mini-game when it has no record (profile start-up makes one for
// every mini-game of the town).
#pragma once

#include <optional>
#include <string_view>

#include "core/value.h"

namespace qm::User {

// Creates the record with `unlocked` and `see_unlocked_effect` false when missing; an existing
// record stays as it is.
void InitPuzzle(std::string_view location_id);
// InitPuzzle for every mini-game of every house, houses and locations in registry order.
void PuzzleInitialize();

// `unlocked` and `see_unlocked_effect` as stored; both nothing without a record.
struct PuzzleStatus {
  std::optional<bool> unlocked;
  std::optional<bool> see_unlocked_effect;
};
PuzzleStatus getPuzzleStatus(std::string_view puzzle_id);
// `unlocked` / `see_unlocked_effect` = true. Need the record.
void setPuzzleUnlock(std::string_view puzzle_id);
void setPuzzleSeeUnlockEffect(std::string_view puzzle_id);

// `tutorial_shown` (Truthy; absent is not shown) and its setter. Need the record.
bool getPuzzleTutorialDialogStatus(std::string_view puzzle_id);
void setPuzzleTutorialDialogStatus(std::string_view puzzle_id, bool value);

// `moves_left`; while it is absent, first filled from the balance (resetPuzzleMovesLeft). Needs the
// record.
double getPuzzleMovesLeft(std::string_view puzzle_id);
// `moves_left` = the balance's number of moves for the mini-game at its own mastery level (its
// own `puzzle_number_of_moves` list, else the "Default" one). A level the list has no entry for is
// a GameError. Needs the record.
void resetPuzzleMovesLeft(std::string_view puzzle_id);
// `moves_left` − value, never below 0; absent moves are filled from the balance first. Needs the
// record.
void decreasePuzzleMovesLeft(std::string_view puzzle_id, double value);
// `moves_left` + value, from 0 when absent (the record is made when missing).
void IncreasePuzzleMovesLeft(std::string_view puzzle_id, double value);
// `moves_left` = value. Needs the record.
void setPuzzleMovesLeft(std::string_view puzzle_id, double value);

// `number_of_misclicks`, 0 when absent, and its setter. Need the record.
double GetPuzzleNumberOfMisclicks(std::string_view puzzle_id);
void SetPuzzleNumberOfMisclicks(std::string_view puzzle_id, double value);

}  // namespace qm::User
