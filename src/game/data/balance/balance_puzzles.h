// The balance of the mini-games. Every getter reads the published data at the moment of the call;
// lists and records are shared with it unless a getter says it makes a new one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// Mini-games: their rows of `location_state` (keyed by `PuzzlesId`), `Default` supplying what a row
// lacks, and `purchases` -> `pzl_moves`. An empty puzzle id is an assertion. The list getters take
// a row's list whole when the row has it, else the `Default` row's list (entries never mixed).

Ref GetPuzzleData(std::string_view puzzle_id);
Ref GetPuzzleDefaultData();
// "time" or "move".
std::string GetPuzzleType(std::string_view puzzle_id);
std::optional<int64_t> GetPuzzleSkillLevel(std::string_view puzzle_id, int64_t mastery_level);
// The number of skill levels: the length of the `pieces` list.
int64_t getNumberOfMasteringLevels(std::string_view puzzle_id);
std::optional<double> getPuzzlePiecesPerMasteringLevel(std::string_view puzzle_id,
                                                       int64_t skill_level);
// A mini-game's entry of `pieces` at a skill level as it stands: a count, or a record of the
// kind's own fields (the jigsaw's `number` and `view`, the seasons' `seasons` and `sets`).
Ref getPuzzlePiecesRecord(std::string_view puzzle_id, int64_t skill_level);
// A packing game's entry of `pieces` at a skill level: the picture set and the board of it.
struct PuzzlePackingLevel {
  int64_t view = 1;
  int64_t level = 1;
};
std::optional<PuzzlePackingLevel> getPuzzlePackingLevel(std::string_view puzzle_id,
                                                        int64_t skill_level);
std::optional<double> getPuzzleNumberOfMoves(std::string_view puzzle_id, int64_t mastery_level);
std::optional<double> getPuzzleSessionTime(std::string_view puzzle_id, int64_t mastery_level);
// The skip price at the mastery level the player holds: the row's stamps entry, else its coins
// entry, else the `Default` row's (stamps, else coins); absent when the player has no level.
std::optional<double> getPuzzleSkipCost(std::string_view puzzle_id);
struct PuzzleReward {
  std::optional<std::string> item;
  std::optional<double> quantity;
};
PuzzleReward getPuzzleItemReward(std::string_view puzzle_id);
// The mini-game whose row awards the item; nothing for an absent item or when no row does.
std::optional<std::string> GetPuzzleIdByLockedItem(std::optional<std::string_view> item_id);
// The differences mini-game's misclick penalty, from the `Default` row.
double getPuzzlePenaltyTime();
double getPuzzlePenaltyGrowth();
double getPuzzlePenaltyTimeLimit();
// Packs of extra moves (index from 1).
std::optional<double> getPuzzleMovesPremiumMoney(int64_t index);
std::optional<double> getPuzzleMovesMoney(int64_t index);
std::optional<double> getPuzzleMovesPrice(int64_t index);
std::optional<double> getPuzzleMovesValue(int64_t index);
struct PuzzleMovesCharge {
  bool charged = false;
  double coins = 0;
  double stamps = 0;
};
// Charged as "buy_puzzle_moves_<index>", quantity 1.
PuzzleMovesCharge withdrawPuzzleMovesPrice(int64_t index);

// The checks a downloaded balance copy passes for the getters above.
void RegisterPuzzleValidators();

}  // namespace qm::Balance
