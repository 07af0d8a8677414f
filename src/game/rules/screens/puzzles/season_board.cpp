// The seasons board.
#include "game/rules/screens/puzzles/season_board.h"

#include <algorithm>

#include "core/error.h"
#include "core/random.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

// Keeps the board as one slot per piece, in slots_, and works out everything else from it and the
// open seasons: who stands on a slot, what is solved, where a held piece may go. Until Reset deals
// a game or Restore loads one, the pieces lie in order on the start slots and no season is open,
// so each target counts as solved. Play then goes through DropOn and Skip, which both move pieces
// by Place and rely on no two pieces sharing a slot. The constructor pads or cuts the target list
// to twelve, so TargetSeason can look up each valid index.
SeasonBoard::SeasonBoard(std::vector<std::string> right_holders, int seasons, int sets)
    : right_(std::move(right_holders)),
      seasons_(std::max(1, std::min(seasons, kSeasons))),
      sets_(std::max(1, sets)) {
  right_.resize(kPieces);
  slots_.resize(kPieces);
  for (int n = 1; n <= kPieces; ++n) slots_[n - 1] = {n, true};
}

// Pieces run in blocks of three, so integer division picks the season: piece 6 gives (6 - 1) / 3 =
// 1, spring. A number off the board gives an empty text.
std::string SeasonBoard::SeasonOfPiece(int piece) {
  if (piece < 1 || piece > kPieces) return {};
  return kSeasonNames[(piece - 1) / 3];
}

std::vector<int> SeasonBoard::FlashOrder(int open_seasons) {
  std::vector<int> order;
  if (open_seasons < 1) return order;
  // Counts down through the remainder, which gives k + 1 positions: for three seasons left runs 4,
  // 3, 2, 1 and the order is 2, 1, 3, 2. For one season it is 1, 1. The test above keeps the
  // remainder from dividing by zero.
  for (int left = open_seasons + 1; left >= 1; --left) order.push_back(left % open_seasons + 1);
  return order;
}

void SeasonBoard::Reset() {
  std::vector<int> free;
  for (int n = 1; n <= kPieces; ++n) free.push_back(n);
  while (!free.empty()) {
    const int n = static_cast<int>(free.size());
    const int r = static_cast<int>(Random::NextInt(1, n));
    // The count of numbers left doubles as the piece being dealt, so piece 12 draws first and
    // piece 1 takes what remains. Erasing each drawn number keeps the slots distinct.
    slots_[n - 1] = {free[r - 1], true};
    free.erase(free.begin() + (r - 1));
  }
  std::vector<std::string> left(std::begin(kSeasonNames), std::end(kSeasonNames));
  open_.clear();
  // Drawn without putting back, so no season opens twice; the constructor's limit of four keeps
  // `left` from running empty. The draw order is kept, as FlashOrder's positions refer to it.
  for (int i = 0; i < seasons_; ++i) {
    const int r = static_cast<int>(Random::NextInt(1, static_cast<int64_t>(left.size())));
    open_.push_back(left[r - 1]);
    left.erase(left.begin() + (r - 1));
  }
  set_ = static_cast<int>(Random::NextInt(1, sets_));
}

bool SeasonBoard::Restore(const TableRef& section, std::string& why) {
  const Table* data = section->Get("__data").TablePtr();
  // A missing `__data` leaves `pieces` null too, so the test below covers both and `data` can be
  // used freely after it.
  const Table* pieces = data ? PuzzleData::List(data->RawGet("pieces")) : nullptr;
  if (!pieces || pieces->Length() != kPieces) {
    why = "the pieces are not the twelve of the board";
    return false;
  }
  std::vector<Slot> slots;
  for (int n = 1; n <= kPieces; ++n) {
    const Table* record = pieces->RawGet(n).TablePtr();
    const std::optional<int> index =
        record ? PuzzleData::WholeNumber(record->RawGet("index")) : std::nullopt;
    const Value start = record ? record->RawGet("is_start") : Value();
    if (!index || *index < 1 || *index > kPieces || !start.IsBool()) {
      why = "Invalid set data.";
      return false;
    }
    const Slot slot{*index, start.AsBool()};
    // Slots compare by index and kind together: start slot 3 and target slot 3 are two places and
    // may both be taken.
    if (std::find(slots.begin(), slots.end(), slot) != slots.end()) {
      why = "two pieces on one slot";
      return false;
    }
    slots.push_back(slot);
  }
  const std::optional<std::vector<std::string>> open =
      PuzzleData::Texts(data->RawGet("open_seasons"));
  if (!open || open->empty() || open->size() > static_cast<std::size_t>(kSeasons)) {
    why = "the open seasons are not one to four seasons";
    return false;
  }
  for (std::size_t i = 0; i < open->size(); ++i) {
    const std::string& name = (*open)[i];
    // The second search looks only at the names before this one. For winter, winter the second
    // entry is found at position 0, short of its own position 1, and the list is refused.
    if (std::find(std::begin(kSeasonNames), std::end(kSeasonNames), name) ==
            std::end(kSeasonNames) ||
        std::find(open->begin(), open->begin() + static_cast<std::ptrdiff_t>(i), name) !=
            open->begin() + static_cast<std::ptrdiff_t>(i)) {
      why = "the open seasons name a season twice or one the game lacks";
      return false;
    }
  }
  const std::optional<int> set = PuzzleData::WholeNumber(data->RawGet("set"));
  if (!set || *set < 1 || *set > 6) {
    why = "the picture set is not one of the six";
    return false;
  }
  slots_ = std::move(slots);
  open_ = *open;
  set_ = *set;
  // A piece of a closed season on a target slot, or a piece on an inactive one, is no state of
  // the game's own.
  for (int n = 1; n <= kPieces; ++n)
    if (!slots_[n - 1].is_start && !IsActive(slots_[n - 1])) {
      why = "a piece stands on a covered slot";
      return false;
    }
  return true;
}

void SeasonBoard::Save(const TableRef& section) const {
  TableRef pieces = Table::New();
  // Records go out in piece order, since Restore takes a record's place in the list as its piece
  // number.
  for (const Slot& slot : slots_)
    pieces->Append(Table::Map({{"index", slot.index}, {"is_start", slot.is_start}}));
  TableRef open = Table::New();
  for (const std::string& season : open_) open->Append(season);
  section->Set("__data", Table::Map({{"pieces", pieces}, {"open_seasons", open}, {"set", set_}}));
}

bool SeasonBoard::SeasonIsActive(const std::string& season) const {
  return std::find(open_.begin(), open_.end(), season) != open_.end();
}

std::optional<int> SeasonBoard::PieceOn(Slot slot) const {
  for (int n = 1; n <= kPieces; ++n)
    if (slots_[n - 1] == slot) return n;
  return std::nullopt;
}

bool SeasonBoard::IsActive(Slot slot) const {
  // The range test must come first, as TargetSeason throws for an index outside the list. Start
  // slots are open whatever the season.
  if (slot.index < 1 || slot.index > kPieces) return false;
  return slot.is_start || SeasonIsActive(TargetSeason(slot.index));
}

bool SeasonBoard::IsSlotSolved(int target) const {
  if (!IsActive({target, false})) return true;
  const std::optional<int> piece = PieceOn({target, false});
  // Seasons are compared, not pieces: any of the three winter pieces solves any winter slot.
  return piece && SeasonOfPiece(*piece) == TargetSeason(target);
}

bool SeasonBoard::IsPieceSolved(int piece) const {
  const Slot slot = SlotOf(piece);
  return !slot.is_start && TargetSeason(slot.index) == SeasonOfPiece(piece);
}

bool SeasonBoard::IsComplete() const {
  for (int t = 1; t <= kPieces; ++t)
    if (!IsSlotSolved(t)) return false;
  return true;
}

std::vector<int> SeasonBoard::HintedSlots() const {
  std::vector<int> hinted;
  for (int t = 1; t <= kPieces; ++t)
    if (IsActive({t, false}) && !PieceOn({t, false})) hinted.push_back(t);
  return hinted;
}

void SeasonBoard::Place(int piece, Slot slot) {
  Assert(slot.index >= 1 && slot.index <= kPieces, "Invalid set data.");
  slots_[piece - 1] = slot;
}

SeasonBoard::Drop SeasonBoard::DropOn(int piece, std::optional<Slot> slot) {
  Drop drop;
  // The order of the tests matters: SlotOf, behind IsPieceSolved, throws for a piece off the
  // board, and the slot is read only once it is known to be there. A piece dropped back on its own
  // slot finds itself there, so it counts as not moved and costs nothing.
  if (piece < 1 || piece > kPieces || IsPieceSolved(piece) || !slot || !IsActive(*slot) ||
      PieceOn(*slot))
    return drop;
  Place(piece, *slot);
  drop.moved = true;
  drop.costs_move = !slot->is_start;
  return drop;
}

std::vector<SeasonBoard::Move> SeasonBoard::Skip() {
  std::vector<Move> moves;
  std::optional<Slot> source;
  for (int s = 1; s <= kPieces && !source; ++s)
    if (const std::optional<int> p = PieceOn({s, true}); p && SeasonIsActive(SeasonOfPiece(*p)))
      source = Slot{s, true};
  // Reached when no open season's piece is left on a start slot; what remains to mend is then
  // pieces standing on targets of the wrong season.
  for (int t = 1; t <= kPieces && !source; ++t)
    if (PieceOn({t, false}) && !IsSlotSolved(t)) source = Slot{t, false};
  if (!source) return moves;
  const int piece = *PieceOn(*source);
  std::optional<int> target;
  for (int t = 1; t <= kPieces && !target; ++t)
    if (Slot{t, false} != *source && TargetSeason(t) == SeasonOfPiece(piece) && !IsSlotSolved(t))
      target = t;
  if (!target) return moves;
  // The wrong piece takes the slot the other one leaves. With a winter piece on a spring slot and
  // a spring piece on the chosen winter slot, this one swap solves both.
  if (const std::optional<int> wrong = PieceOn({*target, false})) {
    Place(*wrong, *source);
    moves.push_back({*wrong, *source});
  }
  Place(piece, {*target, false});
  moves.push_back({piece, {*target, false}});
  return moves;
}

}  // namespace qm
