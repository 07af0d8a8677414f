// The find-a-pair data and the rules of one game over it.
#include "game/rules/screens/puzzles/find_a_pair.h"

#include <algorithm>
#include <set>

#include "core/error.h"
#include "core/random.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

namespace {

// Turns a data record into checked, read-only grid data and plays one game over it. Reading stops
// at the first fault, so a caller gets whole data or none. A game keeps two parallel arrays, the
// picture and the in-play state of each cell, and derives from them the two solution cells and the
// list of other cells in play; whatever changes the arrays must rebuild or edit those lists to
// match. Taps, the skip and the countdown work on that state, and one flag marks the game complete
// whichever way the pair was found.
constexpr const char* kData = "__data";

}  // namespace

using PuzzleData::Pair;
using PuzzleData::Text;
using PuzzleData::WholeNumber;
using PuzzleData::WholeNumbers;

// ---- the data

std::shared_ptr<const FindAPairData> FindAPairData::Read(const TableRef& record,
                                                         const std::string& source,
                                                         std::string& error) {
  // The fault at the line of `at`, the part that is wrong, else of the record.
  auto fail = [&](const std::string& what,
                  const Table* at = nullptr) -> std::shared_ptr<const FindAPairData> {
    error = PuzzleData::Fault(source, {at, record.get()}, what);
    return nullptr;
  };
  if (!record) return fail("no data");
  auto data = std::make_shared<FindAPairData>();
  data->source = source;
  const Table* mastering = PuzzleData::List(record->RawGet("mastering"));
  if (!mastering || mastering->Length() == 0)
    return fail("'mastering' must be a list of grids, one per skill level");
  int level = 0;
  for (const Value& entry : mastering->ListPart()) {
    ++level;
    const std::string name = "skill level " + std::to_string(level);
    const Table* t = entry.TablePtr();
    if (!t) return fail(name + " is no table", mastering);
    Level grid;
    std::optional<engine::Point> start = Pair(t->RawGet("FieldStartPos"));
    std::optional<std::vector<int>> size = WholeNumbers(t->RawGet("FieldSize"));
    std::optional<int> skip = WholeNumber(t->RawGet("number_of_pieces_to_skip"));
    if (!start) return fail(name + ": 'FieldStartPos' must be a pair of numbers", t);
    // Both sides are checked before their product is used. Three cells are the least that hold the
    // pair and one other picture; 20 by 20 still passes, 21 by 20 makes 420 and is refused.
    if (!size || size->size() != 2 || (*size)[0] < 1 || (*size)[1] < 1 ||
        (*size)[0] * (*size)[1] < 3 || (*size)[0] * (*size)[1] > 400)
      return fail(name + ": 'FieldSize' must be the columns and rows of 3 to 400 cells", t);
    if (!skip || *skip < 1) return fail(name + ": 'number_of_pieces_to_skip' must be 1 or more", t);
    grid.field_start = *start;
    grid.columns = (*size)[0];
    grid.rows = (*size)[1];
    grid.pieces_to_skip = *skip;
    data->levels.push_back(grid);
  }
  std::optional<engine::Point> cell = Pair(record->RawGet("CellSize"));
  if (!cell || cell->x <= 0 || cell->y <= 0) return fail("'CellSize' must be a size");
  data->cell_size = *cell;
  std::optional<std::string> box = Text(record->RawGet("BoxCell"));
  std::optional<std::string> highlight = Text(record->RawGet("HighlightSpr"));
  if (!box) return fail("'BoxCell' must be a sprite");
  if (!highlight) return fail("'HighlightSpr' must be a sprite");
  data->box_sprite = *box;
  data->highlight_sprite = *highlight;
  const Table* pieces = PuzzleData::List(record->RawGet("pieces"));
  if (!pieces) return fail("'pieces' must be a list of pictures");
  int number = 0;
  for (const Value& entry : pieces->ListPart()) {
    ++number;
    const Table* t = entry.TablePtr();
    // An entry that is no table gives no sprite either, so the one test below covers both faults.
    std::optional<std::string> sprite = t ? Text(t->RawGet("sprite")) : std::nullopt;
    if (!sprite)
      return fail("picture " + std::to_string(number) + ": 'sprite' must be a text",
                  t ? t : pieces);
    data->pictures.push_back(*sprite);
  }
  // One picture fills two cells, so a grid needs one picture fewer than it has cells: 4 by 3 needs
  // 11. The check waits until both lists are read.
  for (std::size_t l = 0; l < data->levels.size(); ++l)
    if (data->levels[l].Cells() - 1 > static_cast<int>(data->pictures.size()))
      return fail("skill level " + std::to_string(l + 1) + " needs " +
                  std::to_string(data->levels[l].Cells() - 1) + " pictures, 'pieces' has " +
                  std::to_string(data->pictures.size()));
  std::optional<double> delay = PuzzleData::Delay(record->RawGet("MessFieldDelay"));
  std::optional<double> step = PuzzleData::Delay(record->RawGet("MessFieldDelayStep"));
  if (!delay) return fail("'MessFieldDelay' must be a number of seconds");
  if (!step) return fail("'MessFieldDelayStep' must be a number of seconds");
  data->mess_delay = *delay;
  data->mess_delay_step = *step;
  const Table* blind = record->RawGet("blind").TablePtr();
  if (!blind) return fail("'blind' must be a table");
  if (!blind->RawGet("background").IsTable())
    return fail("blind: 'background' must be a list", blind);
  data->blind_background = blind->RawGet("background").AsTable();
  std::optional<engine::Point> from = Pair(blind->RawGet("start_pos"));
  std::optional<engine::Point> to = Pair(blind->RawGet("end_pos"));
  std::optional<double> time = PuzzleData::Delay(blind->RawGet("transform_time"));
  if (!from || !to) return fail("blind: 'start_pos' and 'end_pos' must be pairs of numbers", blind);
  if (!time) return fail("blind: 'transform_time' must be a number of seconds", blind);
  data->blind_start = *from;
  data->blind_end = *to;
  data->blind_time = *time;
  return data;
}

// With three levels, skill level 0 gives the first grid and 7 gives the third. The list must not
// be empty, which Read ensures by refusing an empty 'mastering'.
const FindAPairData::Level& FindAPairData::LevelOf(int64_t skill_level) const {
  const std::size_t l = static_cast<std::size_t>(
      std::clamp<int64_t>(skill_level, 1, static_cast<int64_t>(levels.size())));
  return levels[l - 1];
}

// ---- one game

FindAPair::FindAPair(std::string puzzle_id, std::shared_ptr<const FindAPairData> data)
    : id_(std::move(puzzle_id)), data_(std::move(data)) {
  // The data is dereferenced without further checks from here on. The skill level is read once, so
  // the grid keeps its size for the life of the game.
  Assert(data_ != nullptr);
  skill_level_ = PuzzleData::SkillLevel(id_);
}

// Dropping the pair's picture as well makes the next NewField draw another one; NewField alone
// would keep it.
void FindAPair::Reset() {
  find_id_.reset();
  field_.clear();
  enabled_.clear();
  solution_.clear();
  enabled_list_.clear();
  mess_time_.reset();
  sum_mess_time_ = 0;
  skipped_ = false;
  first_.reset();
}

// Everything is parsed into locals and checked first. A false return therefore leaves the running
// game as it was, with the reason in `why`.
bool FindAPair::Restore(const TableRef& section, std::string& why) {
  const Table* data = section->Get(kData).TablePtr();
  if (!data) {
    why = "no board";
    return false;
  }
  // The size comes from the grid of this game's skill level, so a field saved for another number
  // of cells is refused below.
  const int cells = Cells();
  const Value find = data->RawGet("find_id");
  std::optional<int> find_id;
  // A missing picture number is accepted here, but only for a board without a field; the field
  // check refuses a field that has none.
  if (!find.IsNil()) {
    find_id = WholeNumber(find);
    if (!find_id || *find_id < 1 || *find_id > cells - 1) {
      why = "the pair's picture is no picture of the grid";
      return false;
    }
  }
  std::vector<int> field;
  std::vector<bool> enabled;
  if (!data->RawGet("__field").IsNil()) {
    std::optional<std::vector<int>> list = WholeNumbers(data->RawGet("__field"));
    if (!list || static_cast<int>(list->size()) != cells || !find_id) {
      why = "the field is not the " + std::to_string(cells) + " cells of the grid";
      return false;
    }
    // The list has exactly as many entries as cells, so once each number has its right count no
    // stray value fits in. With 6 cells and pair picture 2, a valid field is some order of 1, 2,
    // 2, 3, 4, 5.
    std::multiset<int> seen(list->begin(), list->end());
    for (int picture = 1; picture < cells; ++picture) {
      if (seen.count(picture) != (picture == *find_id ? 2u : 1u)) {
        why = "the field does not show every picture once and the pair twice";
        return false;
      }
    }
    std::optional<std::vector<int>> on = WholeNumbers(data->RawGet("__enabled_buttons"));
    if (!on) {
      why = "the cells in play are no list of cells";
      return false;
    }
    enabled.assign(static_cast<std::size_t>(cells), false);
    for (int cell : *on) {
      // The range test must come first, as it guards the two lookups after it. The saved list
      // leaves out the pair's cells, so finding one there is a fault, as is a cell named twice.
      if (cell < 1 || cell > cells || (*list)[cell - 1] == *find_id || enabled[cell - 1]) {
        why = "the cells in play are no cells of the grid";
        return false;
      }
      enabled[cell - 1] = true;
    }
    // The pair's cells are in play at all times, so they are switched on from the field itself;
    // the saved "__solution" is not read.
    for (int cell = 1; cell <= cells; ++cell)
      if ((*list)[cell - 1] == *find_id) enabled[cell - 1] = true;
    field = std::move(*list);
  }
  std::optional<double> mess, sum;
  // The two times belong together: a countdown without its sum is refused, and without "mess_time"
  // the sum is ignored and the countdown starts afresh later.
  if (!data->RawGet("mess_time").IsNil()) {
    mess = PuzzleData::Delay(data->RawGet("mess_time"));
    sum = PuzzleData::Delay(data->RawGet("sum_mess_time"));
    if (!mess || !sum) {
      why = "the countdown is no number of seconds";
      return false;
    }
  }
  const Value skipped = data->RawGet("skipped");
  if (!skipped.IsNil() && !skipped.IsBool()) {
    why = "'skipped' is no flag";
    return false;
  }
  // Nothing can fail past this point. The reset also forgets a half-made pair, which is not saved.
  Reset();
  find_id_ = find_id;
  field_ = std::move(field);
  enabled_ = std::move(enabled);
  mess_time_ = mess;
  sum_mess_time_ = sum.value_or(0);
  skipped_ = IsTrue(skipped);
  // Skipped without a field, because the rebuild asserts that the pair is present.
  if (HasField()) RebuildLists();
  return true;
}

void FindAPair::Save(const TableRef& section) const {
  TableRef data = Table::New();
  if (find_id_) data->Set("find_id", *find_id_);
  if (HasField()) {
    TableRef field = Table::New();
    for (int picture : field_) field->Append(picture);
    TableRef solution = Table::New();
    for (int cell : solution_) solution->Append(cell);
    TableRef on = Table::New();
    for (int cell : enabled_list_) on->Append(cell);
    data->Set("__field", field);
    data->Set("__solution", solution);
    data->Set("__enabled_buttons", on);
  }
  if (mess_time_) {
    data->Set("mess_time", *mess_time_);
    data->Set("sum_mess_time", sum_mess_time_);
  }
  data->Set("skipped", skipped_);
  section->Set(kData, data);
}

// Fills the cells in a fixed order, then shuffles. With 6 cells and pair picture 3 the order is 3,
// 3, 1, 2, 4, 5: the counter steps over 3 because it is already placed. Pictures removed by
// earlier skips are in play again.
void FindAPair::NewField() {
  const int cells = Cells();
  if (!find_id_) find_id_ = static_cast<int>(Random::NextInt(1, cells - 1));
  field_.assign(static_cast<std::size_t>(cells), 0);
  field_[0] = field_[1] = *find_id_;
  int picture = 1;
  for (int cell = 3; cell <= cells; ++cell, ++picture) {
    if (picture == *find_id_) ++picture;
    field_[cell - 1] = picture;
  }
  enabled_.assign(static_cast<std::size_t>(cells), true);
  Shuffle();
}

// Walks from the last cell down to the second and swaps each with a random cell at or before it,
// so a picture may also stay where it is.
void FindAPair::Shuffle() {
  for (int n = static_cast<int>(field_.size()); n >= 2; --n) {
    const int k = static_cast<int>(Random::NextInt(1, n));
    std::swap(field_[n - 1], field_[k - 1]);
    // Elements of a vector<bool> are proxies, not plain bools, so their states are exchanged
    // through a copy.
    const bool on = enabled_[n - 1];
    enabled_[n - 1] = enabled_[k - 1];
    enabled_[k - 1] = on;
  }
  // The lists hold cell numbers, which are stale once the pictures have moved.
  RebuildLists();
}

void FindAPair::RebuildLists() {
  solution_.clear();
  enabled_list_.clear();
  for (int cell = 1; cell <= static_cast<int>(field_.size()); ++cell) {
    if (!enabled_[cell - 1]) continue;
    // The optional is compared directly: with no pair's picture set, no cell matches and the
    // assert below fails.
    if (field_[cell - 1] == find_id_)
      solution_.push_back(cell);
    else
      enabled_list_.push_back(cell);
  }
  Assert(solution_.size() == 2, "[puzzle] " + id_ + ": the field must hold the pair twice");
}

// Picture numbers start at 1, so 0 cannot be mistaken for one.
int FindAPair::Picture(int cell) const {
  if (cell < 1 || cell > static_cast<int>(field_.size())) return 0;
  return field_[cell - 1];
}

bool FindAPair::Enabled(int cell) const {
  return cell >= 1 && cell <= static_cast<int>(enabled_.size()) && enabled_[cell - 1];
}

std::string FindAPair::Sprite(int cell) const {
  if (!Enabled(cell)) return "nill_spr";
  const int picture = Picture(cell);
  if (picture < 1 || picture > static_cast<int>(data_->pictures.size())) return "nill_spr";
  return data_->pictures[static_cast<std::size_t>(picture - 1)];
}

// Only the pair's picture occurs in two cells, so equal pictures in two different cells are the
// pair; ignoring a second tap on the first cell is what keeps this true. A mismatch forgets both
// cells, and the next tap starts a new pair.
FindAPair::Tap FindAPair::TapCell(int cell) {
  if (skipped_ || !Enabled(cell) || first_ == cell) return Tap::Ignored;
  if (!first_) {
    first_ = cell;
    return Tap::First;
  }
  const bool pair = Picture(*first_) == Picture(cell);
  first_.reset();
  if (!pair) return Tap::Mismatch;
  skipped_ = true;
  return Tap::Found;
}

// Removes pictures only when the full number can go. At 3 per skip, 3 other cells left are all
// removed and just the pair remains, while 2 left remove nothing and finish the game.
FindAPair::Skip FindAPair::UseSkip() {
  Skip skip;
  first_.reset();
  const int n = Level().pieces_to_skip;
  if (static_cast<int>(enabled_list_.size()) < n) {
    skipped_ = true;
    skip.finds = true;
    return skip;
  }
  for (int i = 0; i < n; ++i) {
    const std::size_t at = static_cast<std::size_t>(
        Random::NextInt(1, static_cast<int64_t>(enabled_list_.size())) - 1);
    const int cell = enabled_list_[at];
    // The list and the in-play state change together, so no rebuild is needed. Erasing also keeps
    // a cell from being drawn twice, and the pair's cells are never in this list.
    enabled_list_.erase(enabled_list_.begin() + static_cast<std::ptrdiff_t>(at));
    enabled_[cell - 1] = false;
    skip.removed.push_back(cell);
  }
  return skip;
}

// A running countdown is left alone, so repeated calls do no harm to it.
void FindAPair::StartCountdown() {
  if (mess_time_) return;
  mess_time_ = data_->mess_delay;
  sum_mess_time_ = data_->mess_delay;
}

// The shown value is taken before the step. With a first length of 3 and a growth of 2, the ticks
// show 3, 2, 1, 0; the one showing 0 asks for the close and sets the next countdown to 5, then 7
// after that. The shuffle is left to the caller.
FindAPair::Tick FindAPair::CountdownTick() {
  StartCountdown();
  Tick tick;
  tick.shown = *mess_time_;
  // Anything below one second ends the countdown, so a fractional length such as 2.5 ends at 0.5
  // and does not go negative.
  if (*mess_time_ < 1) {
    sum_mess_time_ += data_->mess_delay_step;
    mess_time_ = sum_mess_time_;
    first_.reset();
    tick.close = true;
  } else {
    *mess_time_ -= 1;
  }
  return tick;
}

}  // namespace qm
