// The rules of the packing mini-games (the potion bag, the bottle crate), apart from the widgets
// that show them.
//
// `PackingData` is one picture set ("view") of a concrete packing game as its record gives it:
// the grid (columns and rows, the screen place of cell 1,1 and the cell pitch), the board of each
// level as row templates {skip, fill[, skip2, fill2]}, the shaped pieces ("potion_part_NN") with
// their start places (one per start layout), shapes, boxes and sprites, the pieces fixed at each
// level and every piece's cell in the solution. `Check` tells whether a view is consistent: the
// pieces at their solution cells fill every free cell of each level's board exactly, fixed pieces
// stand at their solution cells, piece numbers run from 01, every start place lies off the grid,
// and every shape is well formed.
//
// `PackingBoard` is one game over a view: the board's cells (0 free, 1 not part of the board,
// 1 + NN the piece NN), each piece's anchor cell (its box's top-left cell) and whether it can be
// moved, the at-start marks of pieces sent back, the snap of a screen point to the nearest cell,
// the fit, the pick-up and the drop (a drop on another cell than the pick-up's is a move; one that
// does not fit sends the piece to its start place), the skip that carries one misplaced piece home
// and sends away what stands there, and the board's keys in the save ("map", "state"), checked
// against the data when they come back.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "game/rules/screens/puzzles/puzzle_game.h"

namespace qm {

struct PackingCell {
  int x = 0;
  int y = 0;
  bool operator==(const PackingCell&) const = default;
};

struct PackingData {
  // One row of a board template or of a shape.
  struct Row {
    int skip = 0;
    int fill = 0;
    int skip2 = 0;
    int fill2 = 0;
  };
  struct Piece {
    std::string id;                        // "potion_part_NN"
    int number = 0;                        // NN
    std::vector<engine::Point> positions;  // start place by start layout
    std::vector<Row> shape;
    engine::Point size;  // the box, px
    std::string sprite;
  };
  struct Lock {
    std::string id;
    PackingCell cell;
  };

  std::string source;
  int view = 1;
  int columns = 0;
  int rows = 0;
  engine::Point offset;                    // screen place of cell 1,1
  engine::Point step;                      // cell pitch
  std::map<int, std::vector<Row>> maps;    // board templates by level
  std::map<int, std::vector<Lock>> locks;  // fixed pieces by level
  int start_layouts = 1;
  std::vector<Piece> pieces;
  std::map<std::string, PackingCell> correct;

  // Reads a view of a record (its device entries already laid over it); none, with what is
  // wrong, when the record does not hold it.
  static std::shared_ptr<const PackingData> Read(const TableRef& record, int view,
                                                 const std::string& source, std::string& error);
  // The consistency faults of a level, one text each; none when it is sound.
  std::vector<std::string> Check(int level) const;
  const Piece* Find(const std::string& id) const;
  // The piece of a cell value (1 + NN), or none.
  const Piece* OfValue(int value) const;
  // The cells a shape covers at an anchor, in shape order (those off the grid too).
  std::vector<PackingCell> Covered(const Piece& piece, PackingCell anchor) const;
  bool InGrid(PackingCell cell) const;
  engine::Point CellPosition(PackingCell cell) const;
  // The nearest cell to a screen point (half a step goes to the lower cell).
  PackingCell Snap(engine::Point point) const;
  // The free board of a level, row by row from its templates.
  std::vector<int> Board(int level) const;
};

class PackingBoard : public PuzzleGame::Kind {
 public:
  static constexpr int kFree = 0;
  static constexpr int kOff = 1;

  struct PieceState {
    std::optional<PackingCell> anchor;  // unset while off the board
    bool usable = true;
    bool at_start = false;
  };
  struct Drop {
    bool fits = false;
    PackingCell cell;
    bool moved = false;  // placed on another cell than the pick-up's
    bool full = false;
  };
  struct Skip {
    std::string placed;             // the piece carried to its solution cell
    std::vector<std::string> sent;  // the pieces sent back to their start places
  };

  PackingBoard(std::string puzzle_id, std::shared_ptr<const PackingData> data, int level);

  const PackingData& Data() const { return *data_; }
  int Level() const { return level_; }
  int StartLayout() const { return start_layout_; }

  // ---- PuzzleGame::Kind
  void Reset() override;
  bool Restore(const TableRef& section, std::string& why) override;
  void Save(const TableRef& section) const override;
  bool IsComplete() const override { return IsFull(); }

  // ---- the board
  // A cell's value; 1 off the grid.
  int CellAt(PackingCell cell) const;
  bool IsFull() const;
  int FreeCells() const;
  const PieceState& StateOf(const std::string& id) const;
  // The start place of a piece in the layout in use.
  engine::Point StartPosition(const std::string& id) const;
  // Where a piece rests: its anchor cell's place on the board, else its start place.
  engine::Point RestPosition(const std::string& id) const;
  // The piece fits at an anchor; else the first blocking value.
  bool FitsAt(const std::string& id, PackingCell anchor, int* blocking = nullptr) const;

  // ---- play
  // A piece picked up at the screen place of its box's top-left corner: its cells cleared when
  // that place snaps into the grid (unless it was sent back); the pick-up cell kept.
  bool PickUp(const std::string& id, engine::Point top_left);
  // The held piece dropped with its box's top-left corner at a screen place.
  Drop DropAt(const std::string& id, engine::Point top_left);
  std::optional<std::string> Held() const { return held_; }
  // The skip: one movable piece that is off its solution cell carried there, the pieces in its
  // way sent back; none when no piece is misplaced or its place cannot be freed.
  std::optional<Skip> SkipOne();

 private:
  void Mark(const std::string& id, PackingCell anchor);
  void Clear(const std::string& id, PackingCell anchor);
  void SendBack(const std::string& id);
  void PlaceFixed();
  std::optional<Skip> CarryHome(const std::string& id);

  std::string id_;
  std::shared_ptr<const PackingData> data_;
  int level_ = 1;
  int start_layout_ = 1;
  std::vector<int> cells_;  // row by row
  std::map<std::string, PieceState> state_;
  std::optional<std::string> held_;
  std::optional<PackingCell> pickup_;
};

}  // namespace qm
