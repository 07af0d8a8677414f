// The differences game and its misclick penalty.
#include "game/rules/screens/puzzles/diff_game.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/random.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/profile/user/user_puzzles.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

// Runs a differences game in which each difference lies on one side of the picture, and works out
// the time penalty for misclicks. DiffGame keeps a map from piece to side, filled by Reset or
// Restore; Find marks an entry as found and counts it. MisclickPenalty is separate: Apply stores
// one more misclick in the profile and sets the penalty left, which repeated Tick calls then take
// off the game's time.
DiffGame::DiffGame(std::string puzzle_id, int pieces)
    : id_(std::move(puzzle_id)), pieces_(std::max(0, pieces)) {
  skill_level_ = PuzzleData::SkillLevel(id_);
  search_ = SearchFromBalance();
}

// The cut keeps the draws possible, as a picture cannot give more distinct differences than it has
// pieces. With 10 pieces, a balance of 12 gives 10 and a log line, and 8 gives 8 silently.
int DiffGame::SearchCountFor(const std::string& puzzle_id, int64_t skill_level, int pieces) {
  const int count = PuzzleData::PiecesAtSkillLevel(puzzle_id, skill_level);
  if (count <= pieces) return count;
  engine::LogWarning("[puzzle] " + puzzle_id + ": the balance asks for " + std::to_string(count) +
                     " differences at skill level " + std::to_string(skill_level) +
                     ", the picture has " + std::to_string(pieces) + " pieces; " +
                     std::to_string(pieces) + " are drawn");
  return pieces;
}

std::optional<DiffGame::Side> DiffGame::SideOf(int piece) const {
  auto it = sides_.find(piece);
  if (it == sides_.end()) return std::nullopt;
  return it->second;
}

// Marking an entry found overwrites its side, so SideOf no longer tells left from right for it. A
// piece that is no difference, or was found before, changes nothing.
bool DiffGame::Find(int piece) {
  auto it = sides_.find(piece);
  if (it == sides_.end() || it->second == Side::Found) return false;
  it->second = Side::Found;
  ++found_;
  return true;
}

void DiffGame::Reset() {
  search_ = SearchFromBalance();
  found_ = 0;
  skipped_ = false;
  sides_.clear();
  User::resetPuzzleMovesLeft(id_);
  std::vector<int> pool;
  for (int n = 1; n <= pieces_; ++n) pool.push_back(n);
  for (int i = 0; i < search_ && !pool.empty(); ++i) {
    // Draws from the pieces left, so no piece comes up twice. From {1, 2, 4}, a draw of 3 takes
    // piece 4 at index 2 and leaves {1, 2}.
    const auto at = static_cast<std::size_t>(Random::NextInt(1, static_cast<int64_t>(pool.size())));
    const Side side = Random::NextInt(1, 2) == 1 ? Side::Left : Side::Right;
    sides_[pool[at - 1]] = side;
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at - 1));
  }
}

// Works on local values and assigns the members after the last check, so a refused record leaves
// the game untouched.
bool DiffGame::Restore(const TableRef& section, std::string& why) {
  const Table* indexes = section->Get("__search_items_indexes").TablePtr();
  if (!indexes) {
    why = "no differences";
    return false;
  }
  std::map<int, Side> sides;
  int found = 0;
  for (const auto& [key, value] : indexes->Entries()) {
    const std::optional<int> piece = PuzzleData::WholeNumber(key);
    const std::optional<int> side = PuzzleData::WholeNumber(value);
    if (!piece || *piece < 1 || *piece > pieces_ || !side || *side < 1 || *side > 3) {
      why = "a difference is not a piece of the picture with its side";
      return false;
    }
    sides[*piece] = static_cast<Side>(*side);
    // Side 3 is the found mark, so the finds are recounted from the entries and the saved count
    // has to agree, also when the skip flag is set.
    found += *side == 3 ? 1 : 0;
  }
  const std::optional<int> saved_found =
      PuzzleData::WholeNumber(section->Get("__found_items_count"));
  if (!saved_found || *saved_found != found) {
    why = "the found count is not the differences marked found";
    return false;
  }
  const Value skipped = section->Get("__skipped");
  if (!skipped.IsNil() && !skipped.IsBool()) {
    why = "'__skipped' is no flag";
    return false;
  }
  // The number to find comes from the balance, also after a restore.
  const int search = SearchFromBalance();
  // Spare differences are accepted when the balance now asks for fewer, but not more finds than it
  // asks for, nor too few differences to reach its number.
  if (found > search || static_cast<int>(sides.size()) < search) {
    why = "the differences do not fit the number to find";
    return false;
  }
  search_ = search;
  found_ = found;
  sides_ = std::move(sides);
  skipped_ = IsTrue(skipped);
  return true;
}

void DiffGame::Save(const TableRef& section) const {
  TableRef indexes = Table::New();
  for (const auto& [piece, side] : sides_) indexes->Set(piece, static_cast<int>(side));
  section->Set("__search_items_count", search_);
  section->Set("__found_items_count", found_);
  section->Set("__search_items_indexes", indexes);
  section->Set("__skipped", skipped_);
}

// ---- the penalty

MisclickPenalty::Rates MisclickPenalty::FromBalance() {
  // The values fill Rates by position: base, growth, limit.
  return {Balance::getPuzzlePenaltyTime(), Balance::getPuzzlePenaltyGrowth(),
          Balance::getPuzzlePenaltyTimeLimit()};
}

// Only a misclick count that is a whole multiple of MisclicksLimit costs time, and each further
// multiple adds the growth up to the limit. With base 10, growth 5 and limit 18, the first costs
// 10, the second 15 and the third 18 instead of 20. Zero is turned away first because it would
// pass the fmod test.
double MisclickPenalty::PenaltyFor(double misclicks, const Rates& rates) {
  if (misclicks <= 0 || std::fmod(misclicks, MisclicksLimit) != 0) return 0;
  const double due = rates.base + (misclicks / MisclicksLimit - 1) * rates.growth;
  return due >= rates.limit ? rates.limit : due;
}

MisclickPenalty::MisclickPenalty(std::string puzzle_id, Rates rates)
    : id_(std::move(puzzle_id)), rates_(rates) {}

double MisclickPenalty::Misclicks() const {
  return User::GetPuzzleNumberOfMisclicks(id_);
}

double MisclickPenalty::GetPenaltyTime() const {
  return PenaltyFor(Misclicks(), rates_);
}

double MisclickPenalty::Apply() {
  // The new count must be stored first, since GetPenaltyTime reads it back from the profile. The
  // penalty left is then replaced, not added to.
  User::SetPuzzleNumberOfMisclicks(id_, Misclicks() + 1);
  left_ = GetPenaltyTime();
  return left_;
}

void MisclickPenalty::Reset() {
  User::SetPuzzleNumberOfMisclicks(id_, 0);
}

// Each call takes one unit off both the game's time and the penalty, and returns whether to go on.
// With 2 left and enough game time, the calls give true, true and false. The penalty is dropped
// early when the game has no time value or its time has run out.
bool MisclickPenalty::Tick(PuzzleGame& game) {
  if (left_ <= 0) {
    left_ = 0;
    return false;
  }
  game.DecreaseTime(1);
  left_ -= 1;
  if (game.GameTime() && *game.GameTime() > 0) return true;
  left_ = 0;
  return false;
}

}  // namespace qm
