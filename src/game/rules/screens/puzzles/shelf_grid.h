// The rules of the shelf mini-game, apart from the widgets that show them.
//
// A cupboard is a grid of cells (rows from the top, columns from the left, both from 1): -1 is a
// free cell, n (1 or more) a cell of piece n, anything else a solid cell (a shelf board or a
// wall) that never changes. Rows 5 and 11 carry the boards and have the board's height; every
// other row a cell's. A piece can be lifted when no piece stands on a cell above its top row (and
// its top row is not the grid's first); it can stand with its anchor cell where every cell of its
// shape is free and every cell of its lowest row has something below it. A chalk mark outlines a
// rectangle of cells; the game is solved when the rectangle is free. The live grid is changed
// while a piece is dragged; the settled grid is the copy taken whenever a change is complete, and
// the only one saved.
//
// The board's key in the save record is `__data` = { skipped, pieces = { [n] = { enable } },
// field = the settled grid }, checked against the data when it comes back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

using ShelfField = std::vector<std::vector<int>>;  // rows from the top, each its cells

struct ShelfCell {
  int x = 0;  // column, from 1
  int y = 0;  // row, from 1
  bool operator==(const ShelfCell&) const = default;
};

// The shelf data of a concrete shelf mini-game, laid out for a device.
struct ShelfData {
  static constexpr int kMaxPieces = 99;

  struct Piece {
    std::vector<std::vector<int>> figure;  // rows from the top, 1 where it covers; 8 x 8 at most
    ShelfCell item_center{1, 1};
    std::vector<int> mastering;  // the skill levels it takes part at
    engine::Point btn_size;
    std::string sprite;
    std::string sprite_flip;
    bool flip = false;
  };

  std::vector<ShelfField> fields;  // the start grid of each skill level (from 1)
  std::vector<Piece> pieces;       // piece n at n - 1
  engine::Point cell_size;
  double delimiter_height = 0;
  engine::Point start_position;
  engine::Point field_start_position;
  engine::Point field_size;                                // the drop zone in cells
  int close_x = 1, close_y = 1, close_w = 0, close_h = 0;  // FieldCloseRect
  std::string highlight_sprite;
  std::string prefix;

  // The record's shelf fields; none, with what is wrong, when they do not read.
  static std::shared_ptr<const ShelfData> Read(const TableRef& record, const std::string& source,
                                               std::string& error);
  int Levels() const { return static_cast<int>(fields.size()); }
  // Whether a piece takes part at a skill level.
  bool TakesPart(int piece, int level) const;
  // What is wrong with a level: its pieces outside its grid or not in it, its marked area that
  // the pieces in play cannot clear (a greedy play: the first liftable piece in the area set
  // down at the first place outside it); empty when nothing is.
  std::vector<std::string> Check(int level) const;
};

class ShelfGrid : public PuzzleGame::Kind {
 public:
  // The placement of a drop: on the grid, the anchor cell and its corner's offset from the
  // field's origin (none when no cell is within half a cell).
  struct Snap {
    bool on_grid = false;
    std::optional<ShelfCell> anchor;
    std::optional<engine::Point> offset;
  };

  ShelfGrid(std::shared_ptr<const ShelfData> data, int level);

  static bool IsPlaceCorrect(double cx, double cy, double px, double py, engine::Point cell);

  // ---- PuzzleGame::Kind
  // A fresh state: the level's start grid, every piece unflagged.
  void Reset() override;
  bool Restore(const TableRef& section, std::string& why) override;
  void Save(const TableRef& section) const override;
  bool IsComplete() const override { return IsPuzzleCompleted(); }

  const ShelfData& Data() const { return *data_; }
  int Level() const { return level_; }
  const ShelfField& Field() const { return field_; }
  const ShelfField& SettledField() const { return field_copy_; }
  int Rows() const { return static_cast<int>(field_.size()); }
  int Columns() const { return field_.empty() ? 0 : static_cast<int>(field_[0].size()); }
  // The value of a cell; none outside the grid.
  std::optional<int> CellAt(int x, int y) const;
  // The top of a row (from the grid's top) and its height.
  double RowTop(int y) const;
  double RowHeight(int y) const;

  // The level filter: pieces that do not take part lose their cells and are marked disabled.
  void ApplyLevelFilter();
  // A piece in play: flagged enabled.
  bool IsEnabled(int piece) const;
  void Disable(int piece);

  bool CheckIfWeCanTakeFigure(int piece) const;
  bool TestIfItemCanBePlacedOnField(int piece, std::optional<int> x, std::optional<int> y) const;
  void PlaceEntityOnField(int piece, int x, int y);
  void RemovePieceInField(int piece);
  // The snap of a piece's top-left corner, a screen point.
  Snap GetFieldPosition(engine::Point corner) const;
  // Where piece n stands at the build: the standing origin plus its first cell's corner.
  std::optional<engine::Point> GetPieceGlobalPositionFromField(int piece) const;
  // The cells a lifted piece may cover: the union of its valid placements, row by row
  // (Rows() x Columns(), true where marked).
  std::vector<std::vector<bool>> MarkCorrectPosition(int piece) const;
  // The same into a buffer reused from frame to frame.
  void MarkCorrectPosition(int piece, std::vector<std::vector<bool>>& marks) const;
  bool IsPuzzleCompleted() const;
  void SaveCurrentFieldState() { field_copy_ = field_; }
  void LoadCurrentFieldState() { field_ = field_copy_; }
  // The first anchor, row by row, where the piece may stand with no cell in the marked area and
  // not where it stands now; none when there is none.
  std::optional<ShelfCell> FreePlaceOutsideMark(int piece) const;
  // Whether a cell lies in the marked area.
  bool InMark(int x, int y) const;

 private:
  std::shared_ptr<const ShelfData> data_;
  int level_ = 1;
  ShelfField field_;
  ShelfField field_copy_;
  std::vector<std::optional<bool>> enable_;  // by piece number - 1
  bool skipped_ = false;
};

}  // namespace qm
