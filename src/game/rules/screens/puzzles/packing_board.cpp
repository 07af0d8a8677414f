// The packing board: its data, its cells and pieces, the drop and the skip.
#include "game/rules/screens/puzzles/packing_board.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "core/error.h"
#include "core/random.h"
#include "game/profile/user/user_puzzles.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

namespace {

// Reads one view of the packing puzzle, checks a level's data, and runs the board on which pieces
// are lifted, dropped and skipped. Cells count from 1 and are stored row by row; each holds kOff,
// kFree or a piece's number + 1. The board shares the const data and keeps two records of its own,
// cells_ for what covers each cell and state_ for each piece's anchor, which must change together.
// Reset or Restore sets up a game; then PickUp frees a piece's cells and DropAt tests and marks
// the new ones. SkipOne carries one piece home on a copy of the board.
std::string CellText(PackingCell c) {
  return std::to_string(c.x) + "," + std::to_string(c.y);
}

// A row {skip, fill} or {skip, fill, skip2, fill2} of whole numbers of 0 or more.
std::optional<PackingData::Row> ReadRow(const Value& v) {
  std::optional<std::vector<int>> n = PuzzleData::WholeNumbers(v);
  if (!n || (n->size() != 2 && n->size() != 4)) return std::nullopt;
  for (int k : *n)
    if (k < 0) return std::nullopt;
  PackingData::Row row{(*n)[0], (*n)[1]};
  if (n->size() == 4) {
    row.skip2 = (*n)[2];
    row.fill2 = (*n)[3];
  }
  return row;
}

// Serves both the board's row templates and the pieces' shapes. An empty list is refused, which
// lets Check take a shape's first row without testing for one.
std::optional<std::vector<PackingData::Row>> ReadRows(const Value& v) {
  const Table* list = PuzzleData::List(v);
  if (!list || list->Length() == 0) return std::nullopt;
  std::vector<PackingData::Row> rows;
  for (const Value& entry : list->ListPart()) {
    std::optional<PackingData::Row> row = ReadRow(entry);
    if (!row) return std::nullopt;
    rows.push_back(*row);
  }
  return rows;
}

// Takes any two whole numbers; whether a piece fits the board there is left to Check.
std::optional<PackingCell> ReadCell(const Value& v) {
  std::optional<std::vector<int>> n = PuzzleData::WholeNumbers(v);
  if (!n || n->size() != 2) return std::nullopt;
  return PackingCell{(*n)[0], (*n)[1]};
}

// The number NN of an id "potion_part_NN", or none.
std::optional<int> PieceNumber(const std::string& id) {
  static constexpr std::string_view kPrefix = "potion_part_";
  // The length must match exactly, which also makes the two digit reads below valid:
  // "potion_part_07" gives 7, while "potion_part_7" gives none.
  if (id.size() != kPrefix.size() + 2 || id.compare(0, kPrefix.size(), kPrefix) != 0)
    return std::nullopt;
  const char a = id[id.size() - 2], b = id[id.size() - 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
  return (a - '0') * 10 + (b - '0');
}

// The cells that a row covers, as column offsets from the anchor's column: the first fill after
// its skip, then (with both a second skip and a second fill) the second fill after its gap.
std::vector<int> RowColumns(const PackingData::Row& row) {
  // The row {1, 2, 1, 1} covers the offsets 1, 2 and 4: two cells after a skip of one, then one
  // cell after a gap of one.
  std::vector<int> out;
  for (int i = 0; i < row.fill; ++i) out.push_back(row.skip + i);
  // A second fill without a gap is left out here although FitsAt tests its cells; Check reports
  // such a row as a fault.
  if (row.skip2 > 0 && row.fill2 > 0)
    for (int i = 0; i < row.fill2; ++i) out.push_back(row.skip + row.fill + row.skip2 + i);
  return out;
}

}  // namespace

// ---- the data

std::shared_ptr<const PackingData> PackingData::Read(const TableRef& record, int view,
                                                     const std::string& source,
                                                     std::string& error) {
  auto data = std::make_shared<PackingData>();
  data->source = source;
  data->view = view;
  // The fault at the line of `at`, the part that is wrong, else of the record.
  auto fail = [&](const std::string& what, const Table* at = nullptr) {
    // Returning null lets each check below set the error and leave in one statement.
    error =
        PuzzleData::Fault(source, {at, record.get()}, "view " + std::to_string(view) + ": " + what);
    return nullptr;
  };
  // Gives null for a null record too, so the missing grid ends the read before the record is used
  // directly further down.
  auto of_view = [&](const char* key) -> const Table* {
    const Table* by_view = record ? record->RawGet(key).TablePtr() : nullptr;
    return by_view ? by_view->RawGet(view).TablePtr() : nullptr;
  };
  const Table* grid = of_view("grid");
  if (!grid) return fail("'grid' has no entry for the view");
  const std::optional<engine::Point> size = PuzzleData::Pair(grid->RawGet("size"));
  const std::optional<engine::Point> offset = PuzzleData::Pair(grid->RawGet("offset"));
  const std::optional<engine::Point> step = PuzzleData::Pair(grid->RawGet("step"));
  // The pair holds floating-point numbers, so wholeness is tested by hand: 2.5 columns are
  // refused. The upper limit keeps the board at 4096 cells or fewer.
  if (!size || size->x < 1 || size->y < 1 || size->x > 64 || size->y > 64 ||
      size->x != std::floor(size->x) || size->y != std::floor(size->y))
    return fail("the grid's 'size' must be whole columns and rows from 1 to 64", grid);
  // Snap divides by the step, so it must not be 0.
  if (!offset || !step || step->x <= 0 || step->y <= 0)
    return fail("the grid needs an 'offset' and a positive 'step'", grid);
  data->columns = static_cast<int>(size->x);
  data->rows = static_cast<int>(size->y);
  data->offset = *offset;
  data->step = *step;
  const Table* maps = grid->RawGet("map").TablePtr();
  if (!maps) return fail("the grid has no 'map'", grid);
  for (const auto& [level, rows] : maps->Entries()) {
    std::optional<int> n = PuzzleData::WholeNumber(level);
    std::optional<std::vector<Row>> templates = ReadRows(rows);
    // Board reads one template for each row by index, so a map with fewer rows than the grid would
    // be read past its end. The templates' widths are not tested here, since Board cuts them at
    // the last column.
    if (!n || *n < 1 || !templates || static_cast<int>(templates->size()) != data->rows)
      return fail("the grid's map of each level must give one row template per board row", maps);
    data->maps[*n] = std::move(*templates);
  }
  if (data->maps.empty()) return fail("the grid's map has no level", maps);
  const std::optional<int> layouts =
      PuzzleData::WholeNumber(record->RawGet("count_start_position"));
  if (!layouts || *layouts < 1 || *layouts > 64)
    return fail("'count_start_position' must be a whole number from 1");
  data->start_layouts = *layouts;
  const Table* pieces_by_view = record->RawGet("pieces").TablePtr();
  const Table* pieces = pieces_by_view ? PuzzleData::List(pieces_by_view->RawGet(view)) : nullptr;
  if (!pieces || pieces->Length() == 0)
    return fail("'pieces' lists no piece for the view", pieces_by_view);
  for (const Value& entry : pieces->ListPart()) {
    const Table* p = entry.TablePtr();
    Piece piece;
    std::optional<std::string> id = p ? PuzzleData::Text(p->RawGet("id")) : std::nullopt;
    std::optional<int> number = id ? PieceNumber(*id) : std::nullopt;
    if (!number)
      return fail("a piece's 'id' must be \"potion_part_\" and two digits", p ? p : pieces);
    piece.id = *id;
    piece.number = *number;
    // Ids must be unique because state_ and correct are keyed by them. As an id is a fixed prefix
    // and two digits, unique ids also mean unique numbers, which OfValue needs to name one piece
    // for a cell value.
    if (data->Find(piece.id)) return fail(piece.id + " is listed twice", p);
    const Table* positions = PuzzleData::List(p->RawGet("position"));
    // StartPosition indexes this list with the drawn layout, so every piece needs a place for each
    // layout.
    if (!positions || static_cast<int>(positions->Length()) != data->start_layouts)
      return fail(piece.id + ": 'position' must give one start place per start layout", p);
    for (const Value& at : positions->ListPart()) {
      std::optional<engine::Point> point = PuzzleData::Pair(at);
      if (!point) return fail(piece.id + ": a start place must be {x, y}", p);
      piece.positions.push_back(*point);
    }
    std::optional<std::vector<Row>> shape = ReadRows(p->RawGet("map"));
    if (!shape) return fail(piece.id + ": 'map' must be rows of {skip, fill[, skip2, fill2]}", p);
    piece.shape = std::move(*shape);
    std::optional<engine::Point> box = PuzzleData::Pair(p->RawGet("size"));
    if (!box || box->x <= 0 || box->y <= 0) return fail(piece.id + ": 'size' must be {w, h}", p);
    piece.size = *box;
    std::optional<std::string> sprite = PuzzleData::Text(p->RawGet("sprite"));
    if (!sprite) return fail(piece.id + ": 'sprite' must be a text", p);
    piece.sprite = *sprite;
    data->pieces.push_back(std::move(piece));
  }
  const Table* correct = of_view("correct");
  if (!correct) return fail("'correct' has no entry for the view");
  // Every piece gets an entry, so the later correct.at() calls always find one. Entries for ids
  // that are not among the pieces are ignored.
  for (const Piece& piece : data->pieces) {
    std::optional<PackingCell> cell = ReadCell(correct->RawGet(piece.id));
    if (!cell) return fail(piece.id + " has no 'correct' cell {x, y}", correct);
    data->correct[piece.id] = *cell;
  }
  // Locks are optional, and a level without an entry simply has no fixed pieces.
  if (const Table* locks = of_view("locks")) {
    for (const auto& [level, list] : locks->Entries()) {
      std::optional<int> n = PuzzleData::WholeNumber(level);
      const Table* entries = PuzzleData::List(list);
      if (!n || !entries) return fail("'locks' must list {piece id, x, y} by level", locks);
      std::vector<Lock>& out = data->locks[*n];
      for (const Value& entry : entries->ListPart()) {
        const Table* lock = entry.TablePtr();
        std::optional<std::string> id = lock ? PuzzleData::Text(lock->RawGet(1)) : std::nullopt;
        std::optional<int> x = lock ? PuzzleData::WholeNumber(lock->RawGet(2)) : std::nullopt;
        std::optional<int> y = lock ? PuzzleData::WholeNumber(lock->RawGet(3)) : std::nullopt;
        // The piece must exist, since PlaceFixed hands the id to Mark, which uses the found piece
        // without a test. That the lock sits on the piece's correct cell is checked later, in
        // Check.
        if (!id || !x || !y || !data->Find(*id))
          return fail("a lock of level " + std::to_string(*n) + " must be {piece id, x, y}",
                      lock ? lock : entries);
        out.push_back({*id, {*x, *y}});
      }
    }
  }
  return data;
}

const PackingData::Piece* PackingData::Find(const std::string& id) const {
  for (const Piece& piece : pieces)
    if (piece.id == id) return &piece;
  return nullptr;
}

const PackingData::Piece* PackingData::OfValue(int value) const {
  // Undoes the + 1 used when cells are marked: a cell value of 4 belongs to potion_part_03.
  for (const Piece& piece : pieces)
    if (piece.number + 1 == value) return &piece;
  return nullptr;
}

// The anchor is the top-left corner of the shape's box and need not be covered itself. Anchor {3,
// 2} with the rows {1, 1} and {0, 2} covers {4, 2}, {3, 3} and {4, 3}. Cells outside the grid are
// returned as well, so callers must test InGrid before they index.
std::vector<PackingCell> PackingData::Covered(const Piece& piece, PackingCell anchor) const {
  std::vector<PackingCell> out;
  for (std::size_t r = 0; r < piece.shape.size(); ++r)
    for (int column : RowColumns(piece.shape[r]))
      out.push_back({anchor.x + column, anchor.y + static_cast<int>(r)});
  return out;
}

bool PackingData::InGrid(PackingCell cell) const {
  return cell.x >= 1 && cell.x <= columns && cell.y >= 1 && cell.y <= rows;
}

engine::Point PackingData::CellPosition(PackingCell cell) const {
  // With an offset of {10, 20} and a step of 40 on both axes, cell {3, 2} lies at {90, 60}.
  return {(cell.x - 1) * step.x + offset.x, (cell.y - 1) * step.y + offset.y};
}

// Rounds each axis to the nearest cell corner. With origin 0 and pitch 40, 55 gives cell 2 and 65
// gives cell 3; exactly halfway, 60 stays at cell 2. The result may lie off the grid.
PackingCell PackingData::Snap(engine::Point point) const {
  auto axis = [](double p, double origin, double pitch) {
    const double d = p - origin;
    int cell = static_cast<int>(std::floor(d / pitch)) + 1;
    double rest = std::fmod(d, pitch);
    // fmod keeps the sign of d while floor rounds down, so the rest is made positive to match. At
    // -10 with pitch 40 the cell starts as 0, the rest becomes 30, and the point snaps to cell 1.
    if (rest < 0) rest += pitch;
    if (rest > pitch / 2) ++cell;
    return cell;
  };
  return {axis(point.x, offset.x, step.x), axis(point.y, offset.y, step.y)};
}

std::vector<int> PackingData::Board(int level) const {
  std::vector<int> cells(static_cast<std::size_t>(columns * rows), PackingBoard::kOff);
  // A level without a map gives a board that is entirely off.
  auto it = maps.find(level);
  if (it == maps.end()) return cells;
  for (int y = 1; y <= rows; ++y) {
    const Row& row = it->second[y - 1];
    int x = 1;
    // The column x carries on from run to run, and a run stops at the last column. On 6 columns,
    // {1, 3, 1, 2} gives one off, three free, one off and one free cell. Columns after the last
    // run keep kOff.
    auto run = [&](int count, int value) {
      for (int i = 0; i < count && x <= columns; ++i, ++x)
        cells[(y - 1) * columns + (x - 1)] = value;
    };
    run(row.skip, PackingBoard::kOff);
    run(row.fill, PackingBoard::kFree);
    run(row.skip2, PackingBoard::kOff);
    run(row.fill2, PackingBoard::kFree);
  }
  return cells;
}

// Lays every piece on its correct cell on one shared board and collects all faults instead of
// stopping at the first. An empty list means that the pieces exactly fill the level's free cells
// and that the other rules below hold.
std::vector<std::string> PackingData::Check(int level) const {
  std::vector<std::string> faults;
  if (!maps.count(level)) {
    faults.push_back("no board of level " + std::to_string(level));
    return faults;
  }
  std::vector<int> board = Board(level);
  // Ids are unique, so finding every number from 01 to the count of pieces shows that there are no
  // gaps and no other numbers.
  for (std::size_t n = 1; n <= pieces.size(); ++n) {
    char id[24];
    std::snprintf(id, sizeof id, "potion_part_%02d", static_cast<int>(n));
    if (!Find(id)) faults.push_back(std::string("the piece numbers do not run from 01: no ") + id);
  }
  for (const Piece& piece : pieces) {
    const PackingCell home = correct.at(piece.id);
    for (PackingCell c : Covered(piece, home)) {
      // InGrid comes first because a cell outside would give a wrong index. An overlap is reported
      // for the later piece, and the cell stays with the earlier one.
      if (!InGrid(c) || board[(c.y - 1) * columns + (c.x - 1)] != PackingBoard::kFree) {
        faults.push_back(piece.id + " at its correct cell " + CellText(home) + " covers cell " +
                         CellText(c) + ", which is not free");
        continue;
      }
      board[(c.y - 1) * columns + (c.x - 1)] = piece.number + 1;
    }
    for (std::size_t layout = 0; layout < piece.positions.size(); ++layout)
      if (InGrid(Snap(piece.positions[layout])))
        faults.push_back(piece.id + ": start place " + std::to_string(layout + 1) +
                         " lies on the grid");
    const Row& first = piece.shape.front();
    bool flush = false;
    for (const Row& row : piece.shape) {
      // At least one row must begin in the anchor's column: {1, 2} above {0, 1} passes, while {1,
      // 2} above {1, 1} does not.
      flush = flush || row.skip == 0;
      if (row.fill2 > 0 && row.skip2 <= 0)
        faults.push_back(piece.id + ": a row's second fill has no gap before it");
    }
    if (first.fill <= 0) faults.push_back(piece.id + ": its shape's first row is empty");
    if (!flush) faults.push_back(piece.id + ": every row of its shape starts with a gap");
  }
  for (std::size_t i = 0; i < board.size(); ++i)
    if (board[i] == PackingBoard::kFree)
      faults.push_back(
          "cell " +
          CellText({static_cast<int>(i) % columns + 1, static_cast<int>(i) / columns + 1}) +
          " stays free when every piece is home");
  if (auto it = locks.find(level); it != locks.end())
    for (const Lock& lock : it->second)
      if (!(correct.at(lock.id) == lock.cell))
        faults.push_back(lock.id + " is fixed at " + CellText(lock.cell) +
                         ", not at its correct cell");
  return faults;
}

// ---- the board

PackingBoard::PackingBoard(std::string puzzle_id, std::shared_ptr<const PackingData> data,
                           int level)
    : id_(std::move(puzzle_id)), data_(std::move(data)), level_(level) {
  Assert(data_ != nullptr);
  cells_ = data_->Board(level_);
  // Gives every piece of the data an entry, which StateOf and Save count on. The level's fixed
  // pieces are not placed yet; Reset does that.
  for (const PackingData::Piece& piece : data_->pieces) state_[piece.id] = PieceState{};
}

void PackingBoard::Reset() {
  cells_ = data_->Board(level_);
  start_layout_ = static_cast<int>(Random::NextInt(1, data_->start_layouts));
  User::resetPuzzleMovesLeft(id_);
  held_.reset();
  pickup_.reset();
  for (auto& [id, state] : state_) state = PieceState{};
  // Must come after the cells and the states are renewed, or the fixed pieces' marks and anchors
  // would be wiped again.
  PlaceFixed();
}

// Marks without a fit test and so relies on locks that lie on free cells, which Check verifies for
// the level. With usable off, PickUp and SkipOne leave the piece alone.
void PackingBoard::PlaceFixed() {
  auto it = data_->locks.find(level_);
  if (it == data_->locks.end()) return;
  for (const PackingData::Lock& lock : it->second) {
    PieceState& state = state_[lock.id];
    state.anchor = lock.cell;
    state.usable = false;
    Mark(lock.id, lock.cell);
  }
}

// Everything is read into local copies and taken over only at the end, so a refused save leaves
// the board as it was.
bool PackingBoard::Restore(const TableRef& section, std::string& why) {
  const Table* map = section->Get("map").TablePtr();
  const Table* saved = section->Get("state").TablePtr();
  if (!map || !saved) {
    why = "no board";
    return false;
  }
  const std::optional<int> layout = PuzzleData::WholeNumber(map->RawGet("start_position"));
  if (!layout || *layout < 1 || *layout > data_->start_layouts) {
    why = "'start_position' is not a start layout of the data";
    return false;
  }
  // The pieces' places, then the board rebuilt from them and compared with the saved one.
  std::map<std::string, PieceState> state;
  std::vector<int> cells = data_->Board(level_);
  for (const PackingData::Piece& piece : data_->pieces) {
    const Table* entry = saved->RawGet(piece.id).TablePtr();
    if (!entry) {
      why = piece.id + " has no state";
      return false;
    }
    PieceState s;
    const Value usable = entry->RawGet("usable");
    if (!usable.IsBool()) {
      why = piece.id + ": 'usable' is no flag";
      return false;
    }
    s.usable = usable.AsBool();
    const Value gx = entry->RawGet("game_pos_x"), gy = entry->RawGet("game_pos_y");
    // Both coordinates absent means that the piece is not on the board; one without the other is
    // an error.
    if (!gx.IsNil() || !gy.IsNil()) {
      std::optional<int> x = PuzzleData::WholeNumber(gx), y = PuzzleData::WholeNumber(gy);
      if (!x || !y) {
        why = piece.id + ": its board place is not two whole numbers";
        return false;
      }
      s.anchor = PackingCell{*x, *y};
      for (PackingCell c : data_->Covered(piece, *s.anchor)) {
        const std::size_t at = static_cast<std::size_t>((c.y - 1) * data_->columns + (c.x - 1));
        // The index above is computed before the cell is known to be on the grid, so InGrid must
        // be tested before it is used.
        if (!data_->InGrid(c) || cells[at] != kFree) {
          why = piece.id + " at " + CellText(*s.anchor) + " does not fit the board";
          return false;
        }
        // Marked while reading, so a later piece that overlaps this one is refused.
        cells[at] = piece.number + 1;
      }
    }
    // PickUp refuses a fixed piece, so one without a place could never be put on the board.
    if (!s.usable && !s.anchor) {
      why = piece.id + " is fixed but not on the board";
      return false;
    }
    state[piece.id] = s;
  }
  for (int y = 1; y <= data_->rows; ++y) {
    std::optional<std::vector<int>> row = PuzzleData::WholeNumbers(map->RawGet(y));
    // The width is tested before the cells are compared by index. A save whose cells differ from
    // the level's present map is refused by this comparison.
    if (!row || static_cast<int>(row->size()) != data_->columns) {
      why = "row " + std::to_string(y) + " of the board is not " + std::to_string(data_->columns) +
            " cells";
      return false;
    }
    for (int x = 1; x <= data_->columns; ++x)
      if ((*row)[x - 1] != cells[(y - 1) * data_->columns + (x - 1)]) {
        why = "the board's cell " + CellText({x, y}) + " does not match the pieces on it";
        return false;
      }
  }
  cells_ = std::move(cells);
  state_ = std::move(state);
  start_layout_ = *layout;
  // A piece in the hand is not part of the save, so a restored board starts with none held.
  held_.reset();
  pickup_.reset();
  return true;
}

void PackingBoard::Save(const TableRef& section) const {
  // Rows are appended in order from the top and so take the keys 1 and up, by which Restore reads
  // them; the start layout goes into the same table under its name.
  TableRef map = Table::New();
  for (int y = 1; y <= data_->rows; ++y) {
    TableRef row = Table::New();
    for (int x = 1; x <= data_->columns; ++x)
      row->Append(cells_[(y - 1) * data_->columns + (x - 1)]);
    map->Append(row);
  }
  map->Set("start_position", start_layout_);
  TableRef state = Table::New();
  for (const PackingData::Piece& piece : data_->pieces) {
    const PieceState& s = state_.at(piece.id);
    TableRef entry = Table::Map({{"usable", s.usable}});
    // A piece that is not on the board gets no coordinates, which Restore reads as having no
    // anchor.
    if (s.anchor) {
      entry->Set("game_pos_x", s.anchor->x);
      entry->Set("game_pos_y", s.anchor->y);
    }
    state->Set(piece.id, entry);
  }
  section->Set("map", map);
  section->Set("state", state);
}

int PackingBoard::CellAt(PackingCell cell) const {
  // Cells outside count as off, so FitsAt refuses a shape that sticks out without a grid test of
  // its own.
  if (!data_->InGrid(cell)) return kOff;
  return cells_[(cell.y - 1) * data_->columns + (cell.x - 1)];
}

bool PackingBoard::IsFull() const {
  // Full means only that no free cell is left; whether each piece lies on its correct cell is not
  // asked.
  return FreeCells() == 0;
}

int PackingBoard::FreeCells() const {
  int free = 0;
  for (int v : cells_) free += v == kFree ? 1 : 0;
  return free;
}

const PackingBoard::PieceState& PackingBoard::StateOf(const std::string& id) const {
  auto it = state_.find(id);
  Assert(it != state_.end(), "no such piece");
  return it->second;
}

engine::Point PackingBoard::StartPosition(const std::string& id) const {
  const PackingData::Piece* piece = data_->Find(id);
  Assert(piece != nullptr, "no such piece");
  // Layouts count from 1 and the list from 0. Reset and Restore keep the layout within the data's
  // range.
  return piece->positions[start_layout_ - 1];
}

engine::Point PackingBoard::RestPosition(const std::string& id) const {
  const PieceState& s = StateOf(id);
  return s.anchor ? data_->CellPosition(*s.anchor) : StartPosition(id);
}

// Stops at the first cell that is not free, row by row, and gives its value through blocking,
// which may be null and is left alone when the piece fits. The piece's own marks block it too, so
// they must be cleared before the test.
bool PackingBoard::FitsAt(const std::string& id, PackingCell anchor, int* blocking) const {
  const PackingData::Piece* piece = data_->Find(id);
  Assert(piece != nullptr, "no such piece");
  for (std::size_t r = 0; r < piece->shape.size(); ++r) {
    const PackingData::Row& row = piece->shape[r];
    const int y = anchor.y + static_cast<int>(r);
    std::vector<int> columns;
    for (int i = 0; i < row.fill; ++i) columns.push_back(row.skip + i);
    // The fit reads a second fill after any gap, also one of 0.
    if (row.fill2 > 0)
      for (int i = 0; i < row.fill2; ++i) columns.push_back(row.skip + row.fill + row.skip2 + i);
    for (int column : columns) {
      const int value = CellAt({anchor.x + column, y});
      if (value != kFree) {
        if (blocking) *blocking = value;
        return false;
      }
    }
  }
  return true;
}

// Overwrites whatever the cells hold, so callers test the fit first or rely on checked data.
// Turning at_start off is what lets a later Clear free these cells.
void PackingBoard::Mark(const std::string& id, PackingCell anchor) {
  const PackingData::Piece* piece = data_->Find(id);
  for (PackingCell c : data_->Covered(*piece, anchor))
    if (data_->InGrid(c)) cells_[(c.y - 1) * data_->columns + (c.x - 1)] = piece->number + 1;
  state_[id].at_start = false;
}

void PackingBoard::Clear(const std::string& id, PackingCell anchor) {
  // A piece at its start place holds no cells, so nothing may be freed in its name. Otherwise the
  // covered cells become free whatever they hold, so the anchor must be the one the piece was
  // marked at.
  if (state_[id].at_start) return;
  const PackingData::Piece* piece = data_->Find(id);
  for (PackingCell c : data_->Covered(*piece, anchor))
    if (data_->InGrid(c)) cells_[(c.y - 1) * data_->columns + (c.x - 1)] = kFree;
}

bool PackingBoard::PickUp(const std::string& id, engine::Point top_left) {
  auto it = state_.find(id);
  if (it == state_.end() || !it->second.usable) return false;
  // The cell comes from the given corner, not from the stored anchor, so the corner must be where
  // the piece rests. The anchor stays in state_ until the drop, so each successful pick-up needs a
  // DropAt.
  const PackingCell cell = data_->Snap(top_left);
  if (data_->InGrid(cell)) Clear(id, cell);
  held_ = id;
  pickup_ = cell;
  return true;
}

PackingBoard::Drop PackingBoard::DropAt(const std::string& id, engine::Point top_left) {
  Drop drop;
  drop.cell = data_->Snap(top_left);
  PieceState& s = state_[id];
  // Works only once PickUp has freed the piece's old cells; otherwise a small shift would be
  // blocked by the piece itself.
  if (FitsAt(id, drop.cell)) {
    drop.fits = true;
    s.anchor = drop.cell;
    Mark(id, drop.cell);
    // Putting a piece back on the cell it came from is no move. A piece lifted from a start place
    // off the grid has a pickup cell that no fitting drop can equal, so placing it counts. The
    // comparison must precede the reset of pickup_.
    drop.moved = !pickup_ || !(*pickup_ == drop.cell);
  } else {
    s.at_start = true;
    s.anchor.reset();
  }
  held_.reset();
  pickup_.reset();
  // Asked after the marks are set, so the last piece to fill the board is counted.
  drop.full = IsFull();
  return drop;
}

void PackingBoard::SendBack(const std::string& id) {
  PieceState& s = state_[id];
  const std::optional<PackingCell> at = s.anchor;
  s.anchor.reset();
  if (at) Clear(id, *at);
  // Set only after Clear, which would otherwise return early and leave the piece's cells occupied.
  s.at_start = true;
}

// Tries the pieces in the data's order, passing over fixed ones and those already home. When a
// piece's correct place cannot be freed, the next piece is tried; none is returned when no piece
// can be carried home.
std::optional<PackingBoard::Skip> PackingBoard::SkipOne() {
  for (const PackingData::Piece& piece : data_->pieces) {
    const PieceState& s = state_[piece.id];
    const PackingCell home = data_->correct.at(piece.id);
    if (!s.usable || (s.anchor && *s.anchor == home)) continue;
    // Played on a copy, so that a place that cannot be freed leaves the board as it was.
    PackingBoard trial = *this;
    if (std::optional<Skip> skip = trial.CarryHome(piece.id)) {
      *this = std::move(trial);
      return skip;
    }
  }
  return std::nullopt;
}

// Changes the board as it goes and may give up halfway, so it has to run on a copy, as SkipOne
// does.
std::optional<PackingBoard::Skip> PackingBoard::CarryHome(const std::string& id) {
  PieceState& s = state_[id];
  const PackingCell home = data_->correct.at(id);
  Skip skip;
  skip.placed = id;
  // The piece's own cells are freed first, since they may overlap its correct place and would
  // block it.
  if (s.anchor) Clear(id, *s.anchor);
  s.anchor.reset();
  // Each piece in the way goes back once; a place still blocked by anything else (a fixed piece,
  // a cell off the board) cannot be freed.
  int blocking = 0;
  std::set<std::string> sent;
  // Each pass sends back one more piece, so the loop ends. If the place is covered by cells of
  // value 4 and then 6, potion_part_03 and potion_part_05 go back in that order before the piece
  // is marked.
  while (!FitsAt(id, home, &blocking)) {
    const PackingData::Piece* other = data_->OfValue(blocking);
    if (!other || other->id == id || !state_[other->id].usable || !sent.insert(other->id).second)
      return std::nullopt;
    SendBack(other->id);
    skip.sent.push_back(other->id);
  }
  s.anchor = home;
  Mark(id, home);
  return skip;
}

}  // namespace qm
