// The zodiac disk.
#include "game/rules/screens/puzzles/zodiac_disk.h"

#include <algorithm>

#include "core/random.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

// Tracks the slot each sign stands on in holder_, while marks_ says which places around the disk
// are open. A slot's availability is found by turning the slot into its place and comparing that
// place's mark with the skill level; drops, skips and the solved test all go through this. No two
// signs may share a slot: DropOn refuses occupied slots, and SkipOne empties a slot before filling
// it. Both set the finished flag once the board is solved.
ZodiacDisk::ZodiacDisk(std::vector<std::string> sign_ids, std::vector<std::string> start_ids,
                       std::vector<int> places, int skill_level, int open_slots, int max_steps,
                       int views)
    : signs_(std::move(sign_ids)),
      start_ids_(std::move(start_ids)),
      places_(std::move(places)),
      skill_(std::max(1, skill_level)),
      open_(CutOpenSlots(open_slots)),
      max_steps_(std::max(1, max_steps)),
      views_(std::max(1, views)) {
  signs_.resize(N);
  start_ids_.resize(N);
  places_.resize(N);
  holder_.resize(N);
  marks_.assign(N, skill_ + 1);
  for (int i = 1; i <= N; ++i) holder_[i - 1] = i;
  start_order_ = start_ids_;
}

void ZodiacDisk::Reset() {
  finished_ = false;
  for (int i = 1; i <= N; ++i) holder_[i - 1] = i;
  rotate_ = static_cast<int>(Random::NextInt(1, max_steps_));
  std::vector<int> list;
  // The list holds places, not slots, because marks_ is indexed by place.
  for (int s = N + 1; s <= 2 * N; ++s) list.push_back(Place(s));
  marks_.assign(N, skill_ + 1);
  for (int k = 0; k < open_ && !list.empty(); ++k) {
    const int at = static_cast<int>(Random::NextInt(1, static_cast<int64_t>(list.size())));
    marks_[list[at - 1] - 1] = skill_;
    // Erasing the drawn place keeps it from being drawn twice, so the count of opened slots is
    // exact. At skill level 3 an open place is marked 3 and a locked one 4.
    list.erase(list.begin() + (at - 1));
  }
  start_order_ = start_ids_;
  // A shuffle from the end: each entry swaps with one at or before it, itself included. It starts
  // from start_ids_, so the result does not build on the previous game's order.
  for (int n = N; n >= 2; --n) {
    const int k = static_cast<int>(Random::NextInt(1, n));
    std::swap(start_order_[n - 1], start_order_[k - 1]);
  }
  view_ = static_cast<int>(Random::NextInt(1, views_));
}

bool ZodiacDisk::Restore(const TableRef& section, std::string& why) {
  const Table* data = section->Get("__data").TablePtr();
  if (!data) {
    why = "no board";
    return false;
  }
  const Table* pieces = data->RawGet("pieces").TablePtr();
  std::vector<int> holder(N);
  std::vector<bool> used(2 * N + 1, false);
  for (int i = 1; i <= N; ++i) {
    const Table* record = pieces ? pieces->RawGet(signs_[i - 1]).TablePtr() : nullptr;
    const std::optional<int> slot =
        record ? PuzzleData::WholeNumber(record->RawGet("holder_index")) : std::nullopt;
    // Slots run from 1 to 24, and entry 0 of the used list stays idle. A missing pieces table or
    // sign record ends here too, as an empty slot.
    if (!slot || *slot < 1 || *slot > 2 * N || used[*slot]) {
      why = "the signs are not each once on a slot of their own";
      return false;
    }
    used[*slot] = true;
    holder[i - 1] = *slot;
  }
  const std::optional<int> rotate = PuzzleData::WholeNumber(data->RawGet("rotate"));
  if (!rotate || *rotate < 1 || *rotate > max_steps_) {
    why = "the disk's turn is out of its range";
    return false;
  }
  const Table* mastering = data->RawGet("mastering").TablePtr();
  std::vector<int> marks(N);
  int open = 0;
  for (int place = 1; place <= N; ++place) {
    const std::optional<int> mark =
        mastering ? PuzzleData::WholeNumber(mastering->RawGet(place)) : std::nullopt;
    // Only the two marks Reset can write for the current skill level pass: at level 3, a saved 2
    // or 5 is refused.
    if (!mark || (*mark != skill_ && *mark != skill_ + 1)) {
      why = "the disk slots' levels are not the skill level's";
      return false;
    }
    marks[place - 1] = *mark;
    open += *mark == skill_ ? 1 : 0;
  }
  // BoardSolved needs at least one solved open slot, so a board with none open could never be
  // finished. This also refuses a board saved one level higher with every slot open, whose marks
  // all read as locked here.
  if (open < 1) {
    why = "no disk slot is open";
    return false;
  }
  const std::optional<std::vector<std::string>> order =
      PuzzleData::Texts(data->RawGet("start_position"));
  // Comparing sorted copies accepts any order of the same ids. A missing list becomes empty and
  // cannot match the twelve ids, so the order is known to be present when it is dereferenced
  // below.
  std::vector<std::string> sorted = order.value_or(std::vector<std::string>{});
  std::vector<std::string> ids = start_ids_;
  std::sort(sorted.begin(), sorted.end());
  std::sort(ids.begin(), ids.end());
  if (sorted != ids) {
    why = "the start order is not the start slots once each";
    return false;
  }
  const std::optional<int> view = PuzzleData::WholeNumber(data->RawGet("view"));
  if (!view || *view < 1 || *view > views_) {
    why = "the view is out of its range";
    return false;
  }
  const Value skipped = data->RawGet("skipped");
  if (!skipped.IsNil() && !skipped.IsBool()) {
    why = "'skipped' is no flag";
    return false;
  }
  holder_ = std::move(holder);
  rotate_ = *rotate;
  marks_ = std::move(marks);
  start_order_ = *order;
  view_ = *view;
  finished_ = IsTrue(skipped);
  // IsAvailable reads marks_, so this check has to come after the restored marks are in place.
  for (int i = 1; i <= N; ++i)
    if (!IsAvailable(holder_[i - 1])) {
      why = "a sign stands on a locked slot";
      return false;
    }
  return true;
}

void ZodiacDisk::Save(const TableRef& section) const {
  TableRef pieces = Table::New();
  for (int i = 1; i <= N; ++i)
    pieces->Set(signs_[i - 1], Table::Map({{"holder_index", holder_[i - 1]}}));
  TableRef mastering = Table::New();
  for (int place = 1; place <= N; ++place) mastering->Set(place, marks_[place - 1]);
  TableRef order = Table::New();
  for (const std::string& id : start_order_) order->Append(id);
  section->Set("__data", Table::Map({{"skipped", finished_},
                                     {"pieces", pieces},
                                     {"rotate", rotate_},
                                     {"mastering", mastering},
                                     {"start_position", order},
                                     {"view", view_}}));
}

int ZodiacDisk::LevelOf(int slot) const {
  // Level 0 keeps start slots available at every skill level, which is at least 1. Slots outside 1
  // to 24 get the locked level.
  if (IsStart(slot)) return 0;
  if (slot <= N || slot > 2 * N) return skill_ + 1;
  const int place = Place(slot);
  // If slot 15 has place 7, its mark is marks_[6]. A place outside 1 to 12 reads as locked.
  return place >= 1 && place <= N ? marks_[place - 1] : skill_ + 1;
}

bool ZodiacDisk::IsAvailable(int slot) const {
  return slot >= 1 && slot <= 2 * N && LevelOf(slot) <= skill_;
}

std::optional<int> ZodiacDisk::SignOn(int slot) const {
  for (int i = 1; i <= N; ++i)
    if (holder_[i - 1] == slot) return i;
  return std::nullopt;
}

bool ZodiacDisk::IsSolved(int slot) const {
  // Slot 17 is solved by sign 5, as 17 - 12 = 5. An empty slot yields no sign and compares
  // unequal.
  return slot > N && slot <= 2 * N && SignOn(slot) == slot - N;
}

int ZodiacDisk::OpenDiskSlots() const {
  int open = 0;
  for (int s = N + 1; s <= 2 * N; ++s) open += IsOpenDiskSlot(s) ? 1 : 0;
  return open;
}

bool ZodiacDisk::BoardSolved() const {
  int solved = 0;
  for (int s = N + 1; s <= 2 * N; ++s) solved += IsOpenDiskSlot(s) && IsSolved(s) ? 1 : 0;
  return solved > 0 && solved == OpenDiskSlots();
}

bool ZodiacDisk::Takes(int slot, int dragged) const {
  if (!IsAvailable(slot)) return false;
  const std::optional<int> on = SignOn(slot);
  // A dragged sign keeps its slot in holder_ until the drop, so finding itself there must not
  // count as occupied.
  return !on || *on == dragged;
}

ZodiacDisk::Drop ZodiacDisk::DropOn(int sign, std::optional<int> slot) {
  Drop drop;
  const int from = SlotOf(sign);
  // No slot, a locked one or one held by another sign sends the sign back to where it was.
  drop.to = slot && Takes(*slot, sign) ? *slot : from;
  holder_[sign - 1] = drop.to;
  const bool was_finished = finished_;
  if (BoardSolved()) finished_ = true;
  // Worked out after the finished flag is updated, so the drop that completes the board is free.
  // From slot 3 to 17 costs a move; from 17 back to 3, or onto 17 again, does not.
  drop.costs_move = drop.to != from && drop.to > N && !finished_ && !was_finished;
  return drop;
}

std::optional<int> ZodiacDisk::NextToSkip() const {
  for (int i = 1; i <= N; ++i)
    if (IsAvailable(N + i) && !IsSolved(N + i)) return i;
  return std::nullopt;
}

std::vector<ZodiacDisk::Move> ZodiacDisk::SkipOne() {
  std::vector<Move> moves;
  const std::optional<int> sign = NextToSkip();
  if (!sign) return moves;
  const int own = N + *sign;
  // The slot is unsolved, so whoever stands here is another sign. It occupies a disk slot, leaving
  // at most eleven signs for the twelve start slots, so one of those is free.
  if (SignOn(own)) {
    std::optional<int> standing, free_start;
    for (int i = 1; i <= N; ++i) {
      if (holder_[i - 1] == own) standing = i;
      if (!SignOn(i)) free_start = i;
      // The search stops once both are known, so the free slot need not be the lowest. If sign 5
      // stands here and start slots 2, 4 and 9 are free, it goes to 4.
      if (standing && free_start) break;
    }
    if (standing && free_start) {
      holder_[*standing - 1] = *free_start;
      moves.push_back({*standing, *free_start});
    }
  }
  // The displaced sign is moved and listed first, so replaying the moves in order never puts two
  // signs on one slot. It was not on its own slot, so no solved slot is undone.
  holder_[*sign - 1] = own;
  moves.push_back({*sign, own});
  if (BoardSolved()) finished_ = true;
  return moves;
}

}  // namespace qm
