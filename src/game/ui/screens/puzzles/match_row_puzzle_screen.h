// `MatchRowPuzzleScreen`: the tile-grid kind of mini-game. A grid of tiles, each showing a picture
// drawn at random from the record's set, is drawn anew at every build of the screen; a tap on a
// tile does nothing, nothing of the grid is saved, and the game has no win of its own: it ends by
// the limit, the exit or the support mode's instant solve. Its skip changes nothing and so takes
// no skip item. A concrete mini-game of this kind is a data record of kind "match_row" with one
// grid per layout key (the town hall's MatchFieldPuzzle):
//
//   grids = { ["1024x768"] = { field_pos = { x, y }, field_size = { rows, columns },
//                              cell_size = { w, h }, cells = { sprite, ... } }, ... }
//
// Layout: the kind's entries over the mini-game screen's, "assets/data/scripts/puzzles/desc/
// pzl_match_row_desc" (none read).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/geometry.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"

namespace qm {

// One layout key's grid of the record.
struct MatchRowGrid {
  engine::Point field_pos;
  int rows = 0;
  int columns = 0;
  engine::Point cell_size;
  std::vector<std::string> cells;

  // The grid of the layout key in the record; none, with what is wrong, when it has none that
  // reads.
  static std::shared_ptr<const MatchRowGrid> Read(const TableRef& record, const std::string& key,
                                                  const std::string& source, std::string& error);
  // The tile rectangle of row r and column c (both from 1).
  engine::Rect CellRect(int row, int column) const;
  // A new grid of picture indexes (from 0), row by row, each drawn uniformly from the set.
  std::vector<std::vector<int>> Draw() const;
};

class MatchRowPuzzleScreen : public PuzzleScreen {
 public:
  static constexpr const char* kKind = "match_row";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/puzzles/desc/pzl_match_row_desc";
  static constexpr const char* kTileId = "cell";

  static void RegisterKind();

  const MatchRowGrid& Grid() const { return *grid_; }
  // The tile of row r and column c (both from 1), or none.
  engine::Button* Tile(int row, int column) const;
  // The picture index (from 0) of the tile.
  int Picture(int row, int column) const;
  std::vector<std::string> BoardLines() const override;

 protected:
  MatchRowPuzzleScreen(std::string puzzle_id, TableRef data,
                       std::shared_ptr<const MatchRowGrid> grid);

  PuzzleGame::Kind& KindModel() override { return board_; }
  TableRef getUIDescTable() const override;
  void doCreate() override;
  bool doCanSkip() const override { return false; }

 private:
  // Nothing of the grid is kept: every board is new and none completes.
  class Board : public PuzzleGame::Kind {
   public:
    void Reset() override {}
    bool Restore(const TableRef&, std::string&) override { return true; }
    void Save(const TableRef&) const override {}
    bool IsComplete() const override { return false; }
  };

  std::shared_ptr<const MatchRowGrid> grid_;
  Board board_;
  std::vector<std::vector<int>> pictures_;
  std::vector<std::vector<engine::Button*>> field_;
};

}  // namespace qm
