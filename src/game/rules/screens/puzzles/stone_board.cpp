// The stone-swap board.
#include "game/rules/screens/puzzles/stone_board.h"

#include <algorithm>

#include "core/error.h"
#include "core/random.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

// Keeps the board as a vector with the stone of position k at index k - 1, so a solved board is
// simply 1 to 48 in order. After the fill, scattering, taps and the skip all change it by swapping
// two entries, which keeps each stone present exactly once. Taps collect in the selection until a
// second one resolves it, and Restore accepts only a saved board that keeps the same rule.
StoneBoard::StoneBoard(std::string puzzle_id) : id_(std::move(puzzle_id)) {
  skill_level_ = PuzzleData::SkillLevel(id_);
  field_.resize(kStones);
  for (int k = 1; k <= kStones; ++k) field_[k - 1] = k;
}

int StoneBoard::SwapsToScatter() const {
  return PuzzleData::PiecesAtSkillLevel(id_, skill_level_);
}

void StoneBoard::Reset() {
  skipped_ = false;
  effect_enable_ = {true, true, true, true};
  selection_.clear();
  for (int k = 1; k <= kStones; ++k) field_[k - 1] = k;
  int swaps = SwapsToScatter();
  // Only swaps of two different positions count; an equal draw is drawn again. Swaps may overlap
  // or undo each other, so 3 swaps displace at most 6 stones, and a count of zero or less leaves
  // the board solved.
  while (swaps > 0) {
    const int i = static_cast<int>(Random::NextInt(1, kStones));
    const int j = static_cast<int>(Random::NextInt(1, kStones));
    if (i == j) continue;
    std::swap(field_[i - 1], field_[j - 1]);
    --swaps;
  }
}

bool StoneBoard::Restore(const TableRef& section, std::string& why) {
  const Table* data = section->Get("__data").TablePtr();
  if (!data) {
    why = "no board";
    return false;
  }
  std::optional<std::vector<int>> field = PuzzleData::WholeNumbers(section->Get("__field"));
  if (!field || field->size() != static_cast<std::size_t>(kStones)) {
    why = "the field is not the " + std::to_string(kStones) + " stones of the board";
    return false;
  }
  // Sized one larger so a stone number is its own index. With 48 entries, all in range and none
  // repeated, no stone can be missing, which PositionOf relies on.
  std::vector<bool> seen(kStones + 1, false);
  for (int stone : *field) {
    if (stone < 1 || stone > kStones || seen[stone]) {
      why = "the field does not hold each stone once";
      return false;
    }
    seen[stone] = true;
  }
  const Value skipped = data->RawGet("skipped");
  if (!skipped.IsNil() && !skipped.IsBool()) {
    why = "'skipped' is no flag";
    return false;
  }
  std::array<bool, kPictures> effects{true, true, true, true};
  if (const Value flags = data->RawGet("solve_effect_enable"); !flags.IsNil()) {
    const Table* list = PuzzleData::List(flags);
    if (!list || list->Length() != kPictures) {
      why = "'solve_effect_enable' is not one flag per picture";
      return false;
    }
    for (int b = 1; b <= kPictures; ++b) {
      const Value flag = list->RawGet(b);
      if (!flag.IsBool()) {
        why = "'solve_effect_enable' is not one flag per picture";
        return false;
      }
      effects[b - 1] = flag.AsBool();
    }
  }
  // Members change only after the last check, so a refused section leaves the current board
  // untouched.
  field_ = std::move(*field);
  skipped_ = IsTrue(skipped);
  effect_enable_ = effects;
  selection_.clear();
  return true;
}

void StoneBoard::Save(const TableRef& section) const {
  TableRef field = Table::New();
  for (int stone : field_) field->Append(stone);
  TableRef effects = Table::New();
  for (bool on : effect_enable_) effects->Append(on);
  section->Set("__field", field);
  section->Set("__data", Table::Map({{"skipped", skipped_}, {"solve_effect_enable", effects}}));
}

int StoneBoard::StoneAt(int position) const {
  if (position < 1 || position > kStones) return 0;
  return field_[position - 1];
}

int StoneBoard::PositionOf(int stone) const {
  auto it = std::find(field_.begin(), field_.end(), stone);
  Assert(it != field_.end(), "The piece with is not found on the puzzle field.");
  return static_cast<int>(it - field_.begin()) + 1;
}

bool StoneBoard::IsPictureDone(int picture) const {
  if (picture < 1 || picture > kPictures) return false;
  for (int s = 1; s <= kStonesPerPicture; ++s) {
    // For example, picture 2, slot 3 gives k = 12 + 3 = 15, which must hold stone 15.
    const int k = (picture - 1) * kStonesPerPicture + s;
    if (field_[k - 1] != k) return false;
  }
  return true;
}

bool StoneBoard::IsSolved() const {
  for (int k = 1; k <= kStones; ++k)
    if (field_[k - 1] != k) return false;
  return true;
}

bool StoneBoard::EffectPending(int picture) const {
  return picture >= 1 && picture <= kPictures && effect_enable_[picture - 1];
}

bool StoneBoard::TakeEffect(int picture) {
  if (!EffectPending(picture)) return false;
  effect_enable_[picture - 1] = false;
  return true;
}

StoneBoard::Tap StoneBoard::TapStone(int stone, Swap* swap) {
  // The range test comes before IsHome, since StoneAt gives 0 outside the board and stone 0 would
  // otherwise count as home.
  if (skipped_ || stone < 1 || stone > kStones || IsHome(stone)) return Tap::Ignored;
  selection_.push_back(stone);
  if (selection_.size() < 2) return Tap::Selected;
  const Swap pair{selection_[0], selection_[1]};
  selection_.clear();
  if (pair.first == pair.second) return Tap::Cleared;
  Exchange(pair.first, pair.second);
  if (swap) *swap = pair;
  return Tap::Swapped;
}

void StoneBoard::Exchange(int p, int q) {
  // Both positions are looked up before either is written; after the first write, stone p would be
  // gone and q would stand twice.
  const int at_p = PositionOf(p);
  const int at_q = PositionOf(q);
  field_[at_p - 1] = q;
  field_[at_q - 1] = p;
}

std::optional<StoneBoard::Swap> StoneBoard::SkipSwap() {
  selection_.clear();
  for (int p = 1; p <= kStones; ++p) {
    if (IsHome(p)) continue;
    // With stone 3 at position 20 and stone 7 at position 3, stone 3 goes to 3 and stone 7 to 20.
    // The other stone was not home either, so a skip never displaces a finished one.
    const Swap swap{p, StoneAt(p)};
    Exchange(swap.first, swap.second);
    return swap;
  }
  return std::nullopt;
}

}  // namespace qm
