// The shelf grid and its stacking rules.
#include "game/rules/screens/puzzles/shelf_grid.h"

#include <cmath>

#include "core/error.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"

namespace qm {

namespace {

// Reads the shelf game's record, tests by a trial run that a level can be cleared, and keeps the
// board in play. A cell holds kFree, a piece number from 1, or another value that stays solid; x
// and y count from 1, with y growing downwards. After Reset, ApplyLevelFilter has to run before
// IsEnabled is true for a piece. A move then asks CheckIfWeCanTakeFigure, lifts the piece with
// RemovePieceInField, tests the new place and writes it with PlaceEntityOnField. These steps
// change field_, while Save writes field_copy_.
constexpr int kFree = -1;
// The two rows that take the delimiter's height in RowHeight; the tops of the rows below them
// shift with it.
constexpr int kBoardRowA = 5;
constexpr int kBoardRowB = 11;

// Zero and numbers below kFree are neither free nor a piece: they hold things up, block a place
// and must not change in a save.
bool IsPiece(int v) {
  return v >= 1;
}

// A missing table gives no number, so callers can pass a lookup's result straight in. Infinite and
// NaN values are refused here because some results are later cast to int.
std::optional<double> NumberIn(const Table* t, const char* key) {
  if (!t) return std::nullopt;
  const std::optional<double> n = t->RawGet(key).Number();
  if (!n || !std::isfinite(*n)) return std::nullopt;
  return n;
}

std::optional<engine::Point> PairIn(const Table* t, const char* a, const char* b) {
  const std::optional<double> x = NumberIn(t, a);
  const std::optional<double> y = NumberIn(t, b);
  if (!x || !y) return std::nullopt;
  return engine::Point{*x, *y};
}

// A grid of whole numbers, every row as long as the first.
std::optional<ShelfField> ReadField(const Value& v) {
  const Table* rows = PuzzleData::List(v);
  if (!rows) return std::nullopt;
  ShelfField field;
  for (const Value& row : rows->ListPart()) {
    std::optional<std::vector<int>> cells = PuzzleData::WholeNumbers(row);
    // Refusing empty rows, and an empty grid below, lets the callers read the width from field[0]
    // without a test of their own.
    if (!cells || cells->empty() || (!field.empty() && cells->size() != field[0].size()))
      return std::nullopt;
    field.push_back(std::move(*cells));
  }
  if (field.empty()) return std::nullopt;
  return field;
}

int CellsOf(const std::vector<std::vector<int>>& figure) {
  int n = 0;
  for (const auto& row : figure)
    for (int c : row) n += c == 1 ? 1 : 0;
  return n;
}

}  // namespace

std::shared_ptr<const ShelfData> ShelfData::Read(const TableRef& record, const std::string& source,
                                                 std::string& error) {
  auto data = std::make_shared<ShelfData>();
  // The fault at the line of `at`, the part that is wrong, else of the record.
  auto fail = [&](const std::string& what, const Table* at = nullptr) {
    error = PuzzleData::Fault(source, {at, record.get()}, what);
    return nullptr;
  };
  if (!record) return fail("no record");
  const std::optional<engine::Point> cell =
      PairIn(record->RawGet("CellSize").TablePtr(), "width", "height");
  const std::optional<double> delimiter =
      NumberIn(record->RawGet("DelimiterSize").TablePtr(), "height");
  const std::optional<engine::Point> start =
      PairIn(record->RawGet("StartPosition").TablePtr(), "x", "y");
  const std::optional<engine::Point> field_start =
      PairIn(record->RawGet("FieldStartPosition").TablePtr(), "x", "y");
  const std::optional<engine::Point> field_size =
      PairIn(record->RawGet("FieldSize").TablePtr(), "width", "height");
  if (!cell || cell->x <= 0 || cell->y <= 0 || !delimiter || !start || !field_start || !field_size)
    return fail(
        "'CellSize', 'DelimiterSize', 'StartPosition', 'FieldStartPosition' and 'FieldSize' must "
        "be given");
  data->cell_size = *cell;
  data->delimiter_height = *delimiter;
  data->start_position = *start;
  data->field_start_position = *field_start;
  data->field_size = *field_size;
  const Table* close = record->RawGet("FieldCloseRect").TablePtr();
  const std::optional<double> cx = NumberIn(close, "start_x"), cy = NumberIn(close, "start_y"),
                              cw = NumberIn(close, "width"), ch = NumberIn(close, "height");
  // A missing rectangle gives four empty numbers and fails here too. Width and height may be 0,
  // because the marked area includes its end cell: 0 still marks one column or row.
  if (!cx || !cy || !cw || !ch || *cx < 1 || *cy < 1 || *cw < 0 || *ch < 0)
    return fail("'FieldCloseRect' must give start_x, start_y (from 1), width and height", close);
  // Fractions are cut off, 3.7 becoming 3; with the start at least 1 before the cast, it is at
  // least 1 after it.
  data->close_x = static_cast<int>(*cx);
  data->close_y = static_cast<int>(*cy);
  data->close_w = static_cast<int>(*cw);
  data->close_h = static_cast<int>(*ch);
  const std::optional<std::string> highlight = PuzzleData::Text(record->RawGet("HighlightSpr"));
  const std::optional<std::string> prefix = PuzzleData::Text(record->RawGet("PrefixPiecesId"));
  if (!highlight || !prefix) return fail("'HighlightSpr' and 'PrefixPiecesId' must be texts");
  data->highlight_sprite = *highlight;
  data->prefix = *prefix;
  const Table* fields = PuzzleData::List(record->RawGet("field"));
  if (!fields) return fail("'field' must list a grid per skill level");
  for (const Value& level : fields->ListPart()) {
    const Table* entry = level.TablePtr();
    std::optional<ShelfField> grid = entry ? ReadField(entry->RawGet("Data")) : std::nullopt;
    if (!grid)
      return fail("every 'field' entry needs a 'Data' grid of whole numbers in equal rows",
                  entry ? entry : fields);
    data->fields.push_back(std::move(*grid));
  }
  const Table* pieces = PuzzleData::List(record->RawGet("pieces"));
  const Table* shapes = PuzzleData::List(record->RawGet("pieces_static_data"));
  // The two lists are matched by position: entry n of each describes piece n, the number that
  // stands in the grids.
  if (!pieces || !shapes || pieces->Length() != shapes->Length())
    return fail("'pieces' and 'pieces_static_data' must list the same pieces");
  if (pieces->Length() > static_cast<std::size_t>(kMaxPieces))
    return fail("more than " + std::to_string(kMaxPieces) + " pieces");
  for (std::size_t n = 1; n <= pieces->Length(); ++n) {
    const std::string at = "piece " + std::to_string(n);
    const Table* p = pieces->RawGet(static_cast<int64_t>(n)).TablePtr();
    const Table* shape = shapes->RawGet(static_cast<int64_t>(n)).TablePtr();
    Piece piece;
    std::optional<ShelfField> figure = shape ? ReadField(shape->RawGet("Figure")) : std::nullopt;
    // A figure without a filled cell must not get through: the place tests look up its lowest
    // filled row, and with none they would index before the first row.
    if (!p || !figure || CellsOf(*figure) == 0)
      return fail(at + ": no 'Figure' of 0 and 1", shape ? shape : shapes);
    for (const auto& row : *figure)
      for (int c : row)
        if (c != 0 && c != 1) return fail(at + ": its 'Figure' holds more than 0 and 1", shape);
    // This limit is what MarkCorrectPosition's fixed arrays count on: 8 by 8 is at most 64 cells,
    // and a lowest row of at most 8 fits in 16.
    if (figure->size() > 8 || (*figure)[0].size() > 8)
      return fail(at + ": its 'Figure' is larger than 8 by 8 cells", shape);
    piece.figure = std::move(*figure);
    const std::optional<engine::Point> centre =
        PairIn(shape->RawGet("ItemCenter").TablePtr(), "x", "y");
    // The centre is optional, and fractions are cut off. It is the figure's own cell, counted from
    // 1, that lands on the anchor when the piece is placed.
    if (centre) piece.item_center = {static_cast<int>(centre->x), static_cast<int>(centre->y)};
    std::optional<std::vector<int>> levels = PuzzleData::WholeNumbers(p->RawGet("mastering"));
    const std::optional<engine::Point> size = PuzzleData::Pair(p->RawGet("btn_size"));
    const std::optional<std::string> sprite = PuzzleData::Text(p->RawGet("sprite"));
    if (!levels || !size || !sprite)
      return fail(at + ": 'mastering', 'btn_size' and 'sprite' must be given", p);
    piece.mastering = std::move(*levels);
    piece.btn_size = *size;
    piece.sprite = *sprite;
    piece.sprite_flip = PuzzleData::Text(p->RawGet("sprite_flip")).value_or(*sprite);
    piece.flip = IsTrue(p->RawGet("flip"));
    data->pieces.push_back(std::move(piece));
  }
  return data;
}

bool ShelfData::TakesPart(int piece, int level) const {
  if (piece < 1 || piece > static_cast<int>(pieces.size())) return false;
  for (int l : pieces[piece - 1].mastering)
    if (l == level) return true;
  return false;
}

// Finds faults in stages, each returning before the next could work on bad data: piece numbers,
// then cell counts and the marked area, then a trial game. The trial is greedy and takes nothing
// back, so its fault means that this fixed order of moves did not clear the area.
std::vector<std::string> ShelfData::Check(int level) const {
  std::vector<std::string> faults;
  if (level < 1 || level > Levels()) return {"no grid of skill level " + std::to_string(level)};
  const ShelfField& grid = fields[level - 1];
  for (const auto& row : grid)
    for (int v : row)
      if (IsPiece(v) && v > static_cast<int>(pieces.size()))
        faults.push_back("the grid names piece " + std::to_string(v) + ", which the data lacks");
  if (!faults.empty()) return faults;
  // A pointer with an empty deleter, since this object is not the board's to free. The board lives
  // only within this call, so it cannot outlast the data.
  auto self = std::shared_ptr<const ShelfData>(this, [](const ShelfData*) {});
  ShelfGrid board(self, level);
  board.Reset();
  for (int n = 1; n <= static_cast<int>(pieces.size()); ++n) {
    if (!TakesPart(n, level)) continue;
    int cells = 0;
    for (const auto& row : grid)
      for (int v : row) cells += v == n ? 1 : 0;
    if (cells != CellsOf(pieces[n - 1].figure))
      faults.push_back("piece " + std::to_string(n) +
                       " takes part but the grid does not hold its shape");
  }
  // The sum is itself the last marked column or row: start 3 with width 2 ends at 5 and needs a
  // grid of five columns.
  if (close_x + close_w > board.Columns() || close_y + close_h > board.Rows())
    faults.push_back("the marked area runs off the grid");
  if (!faults.empty()) return faults;
  // Needed before the trial: it switches on the pieces of this level and clears the others out of
  // the grid.
  board.ApplyLevelFilter();
  for (int round = 0; round < 4 * kMaxPieces && !board.IsPuzzleCompleted(); ++round) {
    bool moved = false;
    for (int n = 1; n <= static_cast<int>(pieces.size()) && !moved; ++n) {
      if (!board.IsEnabled(n) || !board.CheckIfWeCanTakeFigure(n)) continue;
      bool in_mark = false;
      for (int y = 1; y <= board.Rows(); ++y)
        for (int x = 1; x <= board.Columns(); ++x)
          in_mark = in_mark || (board.CellAt(x, y) == n && board.InMark(x, y));
      // Pieces clear of the area stay where they are. A moved piece lands wholly outside it, so it
      // is not chosen again and each round brings the trial forward.
      if (!in_mark) continue;
      const std::optional<ShelfCell> place = board.FreePlaceOutsideMark(n);
      if (!place) continue;
      // Lifted first, because the new place may overlap the old one and PlaceEntityOnField writes
      // only on free cells.
      board.RemovePieceInField(n);
      board.PlaceEntityOnField(n, place->x, place->y);
      moved = true;
    }
    if (!moved) break;
  }
  if (!board.IsPuzzleCompleted())
    faults.push_back("skill level " + std::to_string(level) +
                     ": the pieces in play do not clear the marked area");
  return faults;
}

// ---- the grid

ShelfGrid::ShelfGrid(std::shared_ptr<const ShelfData> data, int level)
    : data_(std::move(data)), level_(level) {
  Reset();
}

// Half a cell either way counts, limits included: with cells 60 wide, a point 30 to the right of
// the corner still matches and one at 31 does not.
bool ShelfGrid::IsPlaceCorrect(double cx, double cy, double px, double py, engine::Point cell) {
  return std::fabs(cx - px) <= cell.x / 2 && std::fabs(cy - py) <= cell.y / 2;
}

void ShelfGrid::Reset() {
  skipped_ = false;
  const int at = std::max(1, std::min(level_, data_->Levels()));
  field_ = data_->fields.empty() ? ShelfField{} : data_->fields[at - 1];
  field_copy_ = field_;
  // Flags have three states: unset means the level filter has not decided, true is in play, false
  // is out.
  enable_.assign(data_->pieces.size(), std::nullopt);
}

// Works on local copies until the last check has passed, so a refused save leaves the board as it
// was.
bool ShelfGrid::Restore(const TableRef& section, std::string& why) {
  const Table* data = section->Get("__data").TablePtr();
  if (!data) {
    why = "no board";
    return false;
  }
  const Value skipped = data->RawGet("skipped");
  if (!skipped.IsNil() && !skipped.IsBool()) {
    why = "'skipped' is no flag";
    return false;
  }
  std::optional<ShelfField> field = ReadField(data->RawGet("field"));
  const ShelfField& start = data_->fields.at(std::max(1, std::min(level_, data_->Levels())) - 1);
  if (!field || field->size() != start.size() || (*field)[0].size() != start[0].size()) {
    why = "the grid is not the level's size";
    return false;
  }
  const int count = static_cast<int>(data_->pieces.size());
  for (std::size_t y = 0; y < start.size(); ++y)
    for (std::size_t x = 0; x < start[y].size(); ++x) {
      const int was = start[y][x];
      const int now = (*field)[y][x];
      const bool solid_was = was != kFree && !IsPiece(was);
      const bool solid_now = now != kFree && !IsPiece(now);
      // Cells may change only between free and piece. Where the level has piece 3, a free cell
      // passes; where it has 0, only 0 passes. A piece number above the count is refused as well.
      if (solid_was != solid_now || (solid_now && now != was) || now > count) {
        why = "the grid's boards and walls are not the level's";
        return false;
      }
    }
  std::vector<std::optional<bool>> enable(data_->pieces.size());
  const Value pieces = data->RawGet("pieces");
  if (!pieces.IsNil() && !pieces.IsTable()) {
    why = "'pieces' is no list";
    return false;
  }
  for (int n = 1; n <= count; ++n) {
    const Value entry = pieces.IsTable() ? pieces.AsTable()->RawGet(n) : Value();
    // A missing entry, like an empty one, leaves the flag unset; Save writes an empty table for
    // such a piece.
    if (entry.IsNil()) continue;
    const Table* record = entry.TablePtr();
    const Value flag = record ? record->RawGet("enable") : Value();
    if (!record || (!flag.IsNil() && !flag.IsBool())) {
      why = "piece " + std::to_string(n) + " has no flag";
      return false;
    }
    if (flag.IsBool()) enable[n - 1] = flag.AsBool();
  }
  for (int n = 1; n <= count; ++n) {
    int cells = 0;
    for (const auto& row : *field)
      for (int v : row) cells += v == n ? 1 : 0;
    const bool in_play = enable[n - 1].value_or(false);
    const int shape = CellsOf(data_->pieces[n - 1].figure);
    // A piece in play must have as many cells as its shape, any other none. Unset counts as out of
    // play, so a save made before ApplyLevelFilter, with pieces in the grid and no flags, does not
    // load.
    if (in_play ? cells != shape : cells != 0) {
      why = "items not sync with field: piece " + std::to_string(n);
      return false;
    }
  }
  field_ = std::move(*field);
  field_copy_ = field_;
  enable_ = std::move(enable);
  skipped_ = IsTrue(skipped);
  return true;
}

void ShelfGrid::Save(const TableRef& section) const {
  TableRef pieces = Table::New();
  // An unset flag still gets an entry, which keeps the list's positions equal to the piece
  // numbers.
  for (const std::optional<bool>& flag : enable_)
    pieces->Append(flag ? Table::Map({{"enable", *flag}}) : Table::New());
  TableRef field = Table::New();
  // Taken from the copy, so a piece lifted out of field_ and still in the hand is saved where the
  // copy has it, and the cell counts match on loading.
  for (const auto& row : field_copy_) {
    TableRef cells = Table::New();
    for (int v : row) cells->Append(v);
    field->Append(cells);
  }
  section->Set("__data", Table::Map({{"skipped", skipped_}, {"pieces", pieces}, {"field", field}}));
}

// Outside the grid there is no value, and an empty optional never equals kFree, so a comparison
// with kFree treats the outside as not free.
std::optional<int> ShelfGrid::CellAt(int x, int y) const {
  if (y < 1 || y > Rows() || x < 1 || x > Columns()) return std::nullopt;
  return field_[y - 1][x - 1];
}

double ShelfGrid::RowHeight(int y) const {
  return y == kBoardRowA || y == kBoardRowB ? data_->delimiter_height : data_->cell_size.y;
}

// Adds up the rows above. With cells 60 high and a delimiter of 10, row 6 starts at 4 * 60 + 10 =
// 250.
double ShelfGrid::RowTop(int y) const {
  double top = 0;
  for (int r = 1; r < y; ++r) top += RowHeight(r);
  return top;
}

void ShelfGrid::ApplyLevelFilter() {
  for (int n = 1; n <= static_cast<int>(data_->pieces.size()); ++n) {
    // An unset flag differs from false, so it passes; only a piece already switched off is dropped
    // from a level it belongs to. This keeps a restored board's removed pieces out.
    if (data_->TakesPart(n, level_) && enable_[n - 1] != false) {
      bool present = false;
      for (const auto& row : field_)
        for (int v : row) present = present || v == n;
      if (present) enable_[n - 1] = true;
      continue;
    }
    bool present = false;
    for (auto& row : field_)
      for (int& v : row)
        if (v == n) {
          v = kFree;
          present = true;
        }
    if (present) enable_[n - 1] = false;
  }
  // The copy follows, so that the saved grid agrees with the flags just set.
  field_copy_ = field_;
}

bool ShelfGrid::IsEnabled(int piece) const {
  return piece >= 1 && piece <= static_cast<int>(enable_.size()) && enable_[piece - 1] == true;
}

// Changes the flag alone; the piece's cells stay in field_ until RemovePieceInField or
// ApplyLevelFilter clears them.
void ShelfGrid::Disable(int piece) {
  if (piece >= 1 && piece <= static_cast<int>(enable_.size())) enable_[piece - 1] = false;
}

// Decides on the piece's topmost row alone: another piece directly above any of its cells holds
// it, a board or wall does not. The piece must be in the grid, otherwise this throws.
bool ShelfGrid::CheckIfWeCanTakeFigure(int piece) const {
  for (int y = 1; y <= Rows(); ++y) {
    bool holds = false;
    for (int x = 1; x <= Columns(); ++x) {
      if (field_[y - 1][x - 1] != piece) continue;
      holds = true;
      // Comes before the look at the row above, which does not exist for row 1.
      if (y == 1) return false;
      if (IsPiece(field_[y - 2][x - 1])) return false;
    }
    if (holds) return true;
  }
  throw GameError("items not sync with field");
}

bool ShelfGrid::TestIfItemCanBePlacedOnField(int piece, std::optional<int> x,
                                             std::optional<int> y) const {
  if (!x || !y || piece < 1 || piece > static_cast<int>(data_->pieces.size())) return false;
  const ShelfData::Piece& p = data_->pieces[piece - 1];
  // Shifts figure cells to grid cells. With centre (2, 1) and anchor (5, 4) both shifts are 3, so
  // figure cell (1, 1) falls on (4, 4) and the centre on the anchor.
  const int dx = *x - p.item_center.x, dy = *y - p.item_center.y;
  int lowest = 0;
  for (int fy = 1; fy <= static_cast<int>(p.figure.size()); ++fy)
    for (int fx = 1; fx <= static_cast<int>(p.figure[fy - 1].size()); ++fx) {
      if (p.figure[fy - 1][fx - 1] != 1) continue;
      lowest = fy;
      // The piece's own cells count as taken, so it has to be lifted before a place that overlaps
      // its old one can pass.
      if (CellAt(fx + dx, fy + dy) != kFree) return false;
    }
  // Each filled cell of the lowest filled row needs something solid or a piece right under it; one
  // gap refuses the place. The grid's lower edge gives no support, and overhanging cells of higher
  // rows are not tested.
  for (int fx = 1; fx <= static_cast<int>(p.figure[lowest - 1].size()); ++fx) {
    if (p.figure[lowest - 1][fx - 1] != 1) continue;
    const std::optional<int> below = CellAt(fx + dx, lowest + dy + 1);
    if (!below || *below == kFree) return false;
  }
  return true;
}

// Cells that are taken or off the grid are passed over without a word, so the place has to be
// tested first. Otherwise the piece ends up with fewer cells than its shape, which Restore
// refuses.
void ShelfGrid::PlaceEntityOnField(int piece, int x, int y) {
  const ShelfData::Piece& p = data_->pieces.at(piece - 1);
  const int dx = x - p.item_center.x, dy = y - p.item_center.y;
  for (int fy = 1; fy <= static_cast<int>(p.figure.size()); ++fy)
    for (int fx = 1; fx <= static_cast<int>(p.figure[fy - 1].size()); ++fx)
      if (p.figure[fy - 1][fx - 1] == 1 && CellAt(fx + dx, fy + dy) == kFree)
        field_[fy + dy - 1][fx + dx - 1] = piece;
}

void ShelfGrid::RemovePieceInField(int piece) {
  for (auto& row : field_)
    for (int& v : row)
      if (v == piece) v = kFree;
}

ShelfGrid::Snap ShelfGrid::GetFieldPosition(engine::Point corner) const {
  Snap snap;
  const engine::Point r{corner.x - data_->field_start_position.x,
                        corner.y - data_->field_start_position.y};
  const engine::Point cell = data_->cell_size;
  // field_size counts cells, so it is scaled here. A point within these limits is on the grid even
  // when no anchor is found for it below.
  if (r.x < 0 || r.y < 0 || r.x > data_->field_size.x * cell.x ||
      r.y > data_->field_size.y * cell.y)
    return snap;
  snap.on_grid = true;
  for (int y = 1; y <= Rows(); ++y)
    for (int x = 1; x <= Columns(); ++x) {
      const engine::Point c{(x - 1) * cell.x, RowTop(y)};
      // The first match from the top left wins. Near a low delimiter row the ranges overlap: with
      // cells 60 high and a delimiter of 10, rows 5 and 6 start at 240 and 250, and a point at 255
      // snaps to row 5.
      if (IsPlaceCorrect(c.x, c.y, r.x, r.y, cell)) {
        snap.anchor = ShelfCell{x, y};
        snap.offset = c;
        return snap;
      }
    }
  return snap;
}

// Gives the place of the leftmost cell in the piece's top row, which is not the figure's corner
// when its first row begins with a gap. A piece not in the grid has no position.
std::optional<engine::Point> ShelfGrid::GetPieceGlobalPositionFromField(int piece) const {
  for (int y = 1; y <= Rows(); ++y)
    for (int x = 1; x <= Columns(); ++x)
      if (field_[y - 1][x - 1] == piece)
        return engine::Point{data_->start_position.x + (x - 1) * data_->cell_size.x,
                             data_->start_position.y + RowTop(y)};
  return std::nullopt;
}

void ShelfGrid::MarkCorrectPosition(int piece, std::vector<std::vector<bool>>& marks) const {
  const int rows = Rows(), columns = Columns();
  marks.resize(static_cast<std::size_t>(rows));
  // The caller's buffer is reused, so old marks are wiped before anything else; an unknown piece
  // then leaves the marks empty.
  for (auto& row : marks) row.assign(static_cast<std::size_t>(columns), false);
  if (piece < 1 || piece > static_cast<int>(data_->pieces.size())) return;
  // The shape's cells and its lowest row's cells as offsets from the anchor, once; then the
  // place test of every free anchor over them.
  const ShelfData::Piece& p = data_->pieces[piece - 1];
  struct Offset {
    int dx, dy;
  };
  Offset cells[64];
  Offset lowest[16];
  int n_cells = 0, n_lowest = 0, low = 0;
  for (int fy = 1; fy <= static_cast<int>(p.figure.size()); ++fy)
    for (int fx = 1; fx <= static_cast<int>(p.figure[fy - 1].size()); ++fx)
      if (p.figure[fy - 1][fx - 1] == 1) {
        low = fy;
        if (n_cells < 64) cells[n_cells++] = {fx - p.item_center.x, fy - p.item_center.y};
      }
  for (int fx = 1; fx <= static_cast<int>(p.figure[low - 1].size()); ++fx)
    if (p.figure[low - 1][fx - 1] == 1 && n_lowest < 16)
      lowest[n_lowest++] = {fx - p.item_center.x, low - p.item_center.y + 1};
  auto at = [&](int x, int y) {
    // Outside gives 0, which is not kFree and would pass as support, so both tests below ask
    // `inside` first.
    return x < 1 || y < 1 || x > columns || y > rows ? 0 : field_[y - 1][x - 1];
  };
  auto inside = [&](int x, int y) { return x >= 1 && y >= 1 && x <= columns && y <= rows; };
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= columns; ++x) {
      // Stricter than TestIfItemCanBePlacedOnField: the anchor itself must be free, even where the
      // figure has no cell on it.
      if (field_[y - 1][x - 1] != kFree) continue;
      bool fits = true;
      for (int i = 0; i < n_cells && fits; ++i)
        fits = inside(x + cells[i].dx, y + cells[i].dy) &&
               at(x + cells[i].dx, y + cells[i].dy) == kFree;
      for (int i = 0; i < n_lowest && fits; ++i)
        fits = inside(x + lowest[i].dx, y + lowest[i].dy) &&
               at(x + lowest[i].dx, y + lowest[i].dy) != kFree;
      if (!fits) continue;
      // Marks the whole shape, not just the anchor, so the places that fit merge into one area.
      for (int i = 0; i < n_cells; ++i) marks[y + cells[i].dy - 1][x + cells[i].dx - 1] = true;
    }
}

std::vector<std::vector<bool>> ShelfGrid::MarkCorrectPosition(int piece) const {
  std::vector<std::vector<bool>> marks;
  MarkCorrectPosition(piece, marks);
  return marks;
}

// Both ends belong to the area: start 3 and width 2 take in columns 3, 4 and 5.
bool ShelfGrid::InMark(int x, int y) const {
  return x >= data_->close_x && x <= data_->close_x + data_->close_w && y >= data_->close_y &&
         y <= data_->close_y + data_->close_h;
}

// Looks at cells, not at flags: a wall, a cell off the grid or a switched-off piece still lying in
// the area keeps the puzzle open.
bool ShelfGrid::IsPuzzleCompleted() const {
  for (int y = data_->close_y; y <= data_->close_y + data_->close_h; ++y)
    for (int x = data_->close_x; x <= data_->close_x + data_->close_w; ++x)
      if (CellAt(x, y) != kFree) return false;
  return true;
}

// Tries places row by row from the top left and returns the first that fits. It works on copies,
// so the board in play does not change.
std::optional<ShelfCell> ShelfGrid::FreePlaceOutsideMark(int piece) const {
  if (piece < 1 || piece > static_cast<int>(data_->pieces.size())) return std::nullopt;
  ShelfGrid lifted = *this;
  lifted.RemovePieceInField(piece);
  const ShelfData::Piece& p = data_->pieces[piece - 1];
  std::optional<engine::Point> here = GetPieceGlobalPositionFromField(piece);
  for (int y = 1; y <= Rows(); ++y)
    for (int x = 1; x <= Columns(); ++x) {
      if (!lifted.TestIfItemCanBePlacedOnField(piece, x, y)) continue;
      bool clear = true;
      const int dx = x - p.item_center.x, dy = y - p.item_center.y;
      for (int fy = 1; fy <= static_cast<int>(p.figure.size()) && clear; ++fy)
        for (int fx = 1; fx <= static_cast<int>(p.figure[fy - 1].size()); ++fx)
          if (p.figure[fy - 1][fx - 1] == 1 && InMark(fx + dx, fy + dy)) clear = false;
      if (!clear) continue;
      ShelfGrid placed = lifted;
      placed.PlaceEntityOnField(piece, x, y);
      // Skips the place the piece already has. The same shape with its first cell at the same
      // position is the same place; a piece not in the grid has no `here`, and nothing is skipped.
      if (here && placed.GetPieceGlobalPositionFromField(piece) == here) continue;
      return ShelfCell{x, y};
    }
  return std::nullopt;
}

}  // namespace qm
