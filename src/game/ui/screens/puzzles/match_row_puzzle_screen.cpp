// The tile-grid kind of mini-game.
#include "game/ui/screens/puzzles/match_row_puzzle_screen.h"

#include "core/error.h"
#include "core/random.h"
#include "engine/tree_dump.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/shop/shop_item_object.h"

namespace qm {

// ---- the grid

std::shared_ptr<const MatchRowGrid> MatchRowGrid::Read(const TableRef& record,
                                                       const std::string& key,
                                                       const std::string& source,
                                                       std::string& error) {
  // Each step yields null when the one before is missing, so a null record or a record without
  // grids ends in the "missing" fault below. All three pointers stay in scope because the fault
  // helper looks for its line through them.
  const Table* grids = record ? record->RawGet("grids").TablePtr() : nullptr;
  const Table* entry = grids ? grids->RawGet(key).TablePtr() : nullptr;
  // The fault at the line of the grid's entry, else of the grids or of the record.
  auto fail = [&](const std::string& what) -> std::shared_ptr<const MatchRowGrid> {
    error = PuzzleData::Fault(source, {entry, grids, record.get()}, "grid " + key + ": " + what);
    return nullptr;
  };
  if (!entry) return fail("missing");
  auto grid = std::make_shared<MatchRowGrid>();
  // The four fields are read before any is checked, so with several bad fields the error names the
  // first in the order of the checks: position, size, cell, sprites.
  std::optional<engine::Point> pos = PuzzleData::Pair(entry->RawGet("field_pos"));
  std::optional<std::vector<int>> size = PuzzleData::WholeNumbers(entry->RawGet("field_size"));
  std::optional<engine::Point> cell = PuzzleData::Pair(entry->RawGet("cell_size"));
  std::optional<std::vector<std::string>> cells = PuzzleData::Texts(entry->RawGet("cells"));
  if (!pos) return fail("'field_pos' must be a pair of numbers");
  // The count is tested before the elements, since the list read may have any length. The bounds
  // keep a grid between 1 and 64 x 64 = 4096 tiles.
  if (!size || size->size() != 2 || (*size)[0] < 1 || (*size)[1] < 1 || (*size)[0] > 64 ||
      (*size)[1] > 64)
    return fail("'field_size' must be the rows and the columns, each 1 to 64");
  if (!cell || cell->x <= 0 || cell->y <= 0) return fail("'cell_size' must be a size");
  // An empty list must stop here: the draw picks a number from 1 up to the list's size, and with
  // no sprites that range would be empty.
  if (!cells || cells->empty()) return fail("'cells' must be a list of sprites");
  grid->field_pos = *pos;
  grid->rows = (*size)[0];
  grid->columns = (*size)[1];
  grid->cell_size = *cell;
  grid->cells = std::move(*cells);
  return grid;
}

// The column moves x and the row moves y, with no gap between tiles. With field_pos (100, 50) and
// cell_size (40, 30), row 2, column 3 starts at (100 + 2 * 40, 50 + 1 * 30) = (180, 80).
engine::Rect MatchRowGrid::CellRect(int row, int column) const {
  return {field_pos.x + (column - 1) * cell_size.x, field_pos.y + (row - 1) * cell_size.y,
          cell_size.x, cell_size.y};
}

std::vector<std::vector<int>> MatchRowGrid::Draw() const {
  std::vector<std::vector<int>> pictures(static_cast<std::size_t>(rows));
  // The draw counts from 1, so 1 is taken off to index the sprite list: three sprites give 0, 1 or
  // 2. Tiles are drawn independently, so neighbours may match.
  for (std::vector<int>& row : pictures)
    for (int c = 0; c < columns; ++c)
      row.push_back(static_cast<int>(Random::NextInt(1, static_cast<int64_t>(cells.size())) - 1));
  return pictures;
}

// ---- the screen

void MatchRowPuzzleScreen::RegisterKind() {
  PuzzleKinds::RegisterKind(kKind,
                            [](std::shared_ptr<const PuzzleKinds::Record> record,
                               std::string& error) -> engine::ScreenRef {
                              // The grid is read each time a screen is asked for, with the layout
                              // key of that moment. A bad grid gives no screen, and the reason is
                              // left in the error.
                              std::shared_ptr<const MatchRowGrid> grid = MatchRowGrid::Read(
                                  record->data, UI::GetDescKey(), record->file, error);
                              if (!grid) return nullptr;
                              // The screen gets its own copy of the record's table, so changes it
                              // makes there don't reach the registered record.
                              return engine::MakeScreen<MatchRowPuzzleScreen>(
                                  record->puzzle_id, DeepCopy(record->data), grid);
                            });
}

MatchRowPuzzleScreen::MatchRowPuzzleScreen(std::string puzzle_id, TableRef data,
                                           std::shared_ptr<const MatchRowGrid> grid)
    : PuzzleScreen(std::move(puzzle_id), std::move(data)), grid_(std::move(grid)) {
  // The member is tested, not the parameter, which has been moved from by now.
  Assert(grid_ != nullptr);
}

TableRef MatchRowPuzzleScreen::getUIDescTable() const {
  TableRef desc = PuzzleScreen::getUIDescTable();
  OverlayLayoutEntries(desc, RequireUnit(kLayoutUnit));
  return desc;
}

void MatchRowPuzzleScreen::doCreate() {
  // The pictures come first because the loop below picks each tile's sprite by them.
  pictures_ = grid_->Draw();
  // Replacing the rows also drops the tile pointers of an earlier build. Tiles are then appended
  // in column order, which keeps field_ and pictures_ matched index for index.
  field_.assign(static_cast<std::size_t>(grid_->rows), {});
  for (int r = 1; r <= grid_->rows; ++r) {
    for (int c = 1; c <= grid_->columns; ++c) {
      const std::string& sprite = grid_->cells[static_cast<std::size_t>(pictures_[r - 1][c - 1])];
      auto tile = engine::Make<engine::Button>(kTileId);
      tile->SetRect(grid_->CellRect(r, c));
      // One sprite serves all the button's states, so a tile looks the same when hovered or
      // pressed.
      tile->SetSprites(sprite, sprite, sprite, sprite, sprite);
      // A tap on a tile does nothing.
      tile->OnClick([](const engine::Event&) {}, &lifetime());
      field_[r - 1].push_back(Attach(tile));
    }
  }
}

engine::Button* MatchRowPuzzleScreen::Tile(int row, int column) const {
  if (row < 1 || row > grid_->rows || column < 1 || column > grid_->columns) return nullptr;
  // Until the tiles are built field_ is empty, though the grid already has its size, so the range
  // check above isn't enough.
  if (static_cast<std::size_t>(row) > field_.size()) return nullptr;
  return field_[row - 1][column - 1];
}

int MatchRowPuzzleScreen::Picture(int row, int column) const {
  // Tile's checks guard the index below as well; -1 can't be mistaken for a picture, as those
  // start at 0.
  if (!Tile(row, column)) return -1;
  return pictures_[row - 1][column - 1];
}

std::vector<std::string> MatchRowPuzzleScreen::BoardLines() const {
  std::vector<std::string> lines;
  lines.push_back("board " + std::to_string(grid_->rows) + " x " + std::to_string(grid_->columns) +
                  " tiles, inert");
  for (int r = 1; r <= grid_->rows; ++r) {
    std::string line = "  row " + std::to_string(r) + ":";
    for (int c = 1; c <= grid_->columns; ++c) {
      // The point printed is the tile's centre: a 40 x 30 tile at (180, 80) gives 200 and 95.
      const engine::Point at = grid_->CellRect(r, c).Center();
      line += " " + std::to_string(Picture(r, c)) + "@" + engine::DumpNumber(at.x) + "," +
              engine::DumpNumber(at.y);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qm
