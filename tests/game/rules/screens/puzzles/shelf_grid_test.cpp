// The shelf's grid and stacking rules on small grids, without a screen: the lifting test, the
// place test, the snap of a drop, the highlight of valid places, the marked area and the level
// filter, the board's key in the save (given back or refused), and the shipped cupboard's levels,
// whose marked areas the pieces in play clear.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/units/unit_lookup.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/rules/screens/puzzles/puzzle_fixture.h"
#include "game/rules/screens/puzzles/shelf_grid.h"
#include "game/ui/screens/puzzles/broken_save_case.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using Figure = std::vector<std::vector<int>>;

// A shelf of the rows drawn ('.' free, '#' a board, a digit a piece's cell), with 60 px cells, a
// board height of 20 on rows 5 and 11, both origins at (100, 50), the marked area given and the
// pieces' shapes, every piece at level 1.
std::shared_ptr<ShelfData> Shelf(const std::vector<std::string>& rows,
                                 const std::vector<Figure>& figures, int mx = 1, int my = 1,
                                 int mw = 0, int mh = 0) {
  auto data = std::make_shared<ShelfData>();
  ShelfField grid;
  for (const std::string& row : rows) {
    std::vector<int> cells;
    for (char c : row) cells.push_back(c == '.' ? -1 : c == '#' ? 0 : c - '0');
    grid.push_back(cells);
  }
  data->fields = {grid};
  for (const Figure& f : figures) {
    ShelfData::Piece piece;
    piece.figure = f;
    piece.mastering = {1};
    piece.btn_size = {60.0 * f[0].size(), 60.0 * f.size()};
    piece.sprite = "piece_spr";
    data->pieces.push_back(piece);
  }
  data->cell_size = {60, 60};
  data->delimiter_height = 20;
  data->start_position = {100, 50};
  data->field_start_position = {100, 50};
  data->field_size = {static_cast<double>(grid[0].size()), static_cast<double>(grid.size())};
  data->close_x = mx;
  data->close_y = my;
  data->close_w = mw;
  data->close_h = mh;
  data->highlight_sprite = "lit_spr";
  data->prefix = "piece_";
  return data;
}

ShelfGrid Grid(std::shared_ptr<ShelfData> data) {
  ShelfGrid grid(std::move(data), 1);
  grid.ApplyLevelFilter();
  return grid;
}

class ShelfGridTest : public RunTest {};

const Figure kBox = {{1}};
const Figure kWide = {{1, 1}};
const Figure kTall = {{1}, {1}};
const Figure kT = {{1, 1, 1}, {0, 1, 0}};
const Figure kL = {{1, 0}, {1, 1}};

struct LiftCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Figure> figures;
  int piece;
  bool liftable;
};
void PrintTo(const LiftCase& c, std::ostream* os) {
  *os << c.name;
}

class ShelfLift : public RunTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(ShelfLift, APieceLiftsWhenNothingStandsOnItsTopRow) {
  const LiftCase& c = GetParam();
  const ShelfGrid grid = Grid(Shelf(c.rows, c.figures));
  EXPECT_EQ(grid.CheckIfWeCanTakeFigure(c.piece), c.liftable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShelfLift,
    ::testing::Values(
        LiftCase{"free_above", {"....", ".1..", "####"}, {kBox}, 1, true},
        LiftCase{"top_row_is_the_grids_first", {".1..", "####"}, {kBox}, 1, false},
        LiftCase{"a_piece_on_it", {".2..", ".1..", "####"}, {kBox, kBox}, 1, false},
        LiftCase{"a_board_above_does_not_hold_it", {".#..", ".1..", "####"}, {kBox}, 1, true},
        // A box on the L's foot, beside its upright: only cells above the top row count.
        LiftCase{
            "a_piece_on_the_foot_of_an_L", {"....", "12..", "11..", "####"}, {kL, kBox}, 1, true},
        LiftCase{"a_piece_on_the_upright_of_an_L",
                 {"2...", "1...", "11..", "####"},
                 {kL, kBox},
                 1,
                 false}),
    ByName());

TEST_F(ShelfGridTest, AnEnabledPieceMissingFromTheGridIsAnErrorOfTheLiftingTest) {
  const ShelfGrid grid = Grid(Shelf({"....", "####"}, {kBox}));
  EXPECT_THROW(grid.CheckIfWeCanTakeFigure(1), GameError);
}

struct PlaceCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Figure> figures;
  int piece;
  std::optional<int> x, y;
  bool fits;
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class ShelfPlace : public RunTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ShelfPlace, APieceStandsOnFreeCellsWithSupportUnderItsLowestRow) {
  const PlaceCase& c = GetParam();
  ShelfGrid grid = Grid(Shelf(c.rows, c.figures));
  grid.RemovePieceInField(c.piece);
  EXPECT_EQ(grid.TestIfItemCanBePlacedOnField(c.piece, c.x, c.y), c.fits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShelfPlace,
    ::testing::Values(
        PlaceCase{"on_a_board", {"....", "...1", "####"}, {kBox}, 1, 1, 2, true},
        PlaceCase{"over_a_free_cell", {"....", "...1", "####"}, {kBox}, 1, 1, 1, false},
        PlaceCase{"on_the_last_row", {"....", "1..."}, {kBox}, 1, 2, 2, false},
        PlaceCase{"off_the_grid", {"....", "...1", "####"}, {kWide}, 1, 4, 2, false},
        PlaceCase{"on_a_taken_cell", {"....", "2..1", "####"}, {kBox, kBox}, 1, 1, 2, false},
        PlaceCase{"no_column", {"....", "...1", "####"}, {kBox}, 1, std::nullopt, 2, false},
        // The T's arms hang over free cells; only its stem needs support.
        PlaceCase{"a_T_on_its_stem", {"....", "....", ".#..", "####", "...1"}, {kT}, 1, 1, 1, true},
        PlaceCase{"half_on_a_board_half_on_a_piece",
                  {"....", "..2.", "1#..", "####"},
                  {kBox, kWide},
                  2,
                  1,
                  2,
                  true},
        PlaceCase{"half_over_a_free_cell",
                  {"....", "..2.", "1#..", "####"},
                  {kBox, kWide},
                  2,
                  2,
                  2,
                  false}),
    ByName());

TEST_F(ShelfGridTest, WritingAndFreeingAPieceTouchOnlyItsCells) {
  ShelfGrid grid = Grid(Shelf({"....", "....", "..1.", "####"}, {kL}));
  grid.RemovePieceInField(1);
  EXPECT_EQ(grid.CellAt(3, 3), -1);
  grid.PlaceEntityOnField(1, 1, 2);
  EXPECT_EQ(grid.CellAt(1, 2), 1);
  EXPECT_EQ(grid.CellAt(1, 3), 1);
  EXPECT_EQ(grid.CellAt(2, 3), 1);
  EXPECT_EQ(grid.CellAt(2, 2), -1);
  EXPECT_EQ(grid.CellAt(1, 4), 0) << "a board never changes";
}

struct ShelfSnapCase {
  const char* name;
  double x, y;  // the dropped piece's corner
  bool on_grid;
  std::optional<ShelfCell> anchor;
};
void PrintTo(const ShelfSnapCase& c, std::ostream* os) {
  *os << c.name;
}

class ShelfSnap : public RunTest, public ::testing::WithParamInterface<ShelfSnapCase> {};

TEST_P(ShelfSnap, ADropSnapsToTheFirstCellWithinHalfACell) {
  // Eight columns, twelve rows: rows 5 and 11 are boards, 20 px high.
  std::vector<std::string> rows(12, "........");
  const ShelfGrid grid = Grid(Shelf(rows, {}));
  const ShelfGrid::Snap snap = grid.GetFieldPosition({GetParam().x, GetParam().y});
  EXPECT_EQ(snap.on_grid, GetParam().on_grid);
  EXPECT_EQ(snap.anchor.has_value(), GetParam().anchor.has_value());
  if (snap.anchor && GetParam().anchor) {
    EXPECT_EQ(snap.anchor->x, GetParam().anchor->x);
    EXPECT_EQ(snap.anchor->y, GetParam().anchor->y);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShelfSnap,
    ::testing::Values(ShelfSnapCase{"on_a_corner", 160, 110, true, ShelfCell{2, 2}},
                      ShelfSnapCase{"a_little_off", 175, 95, true, ShelfCell{2, 2}},
                      // Exactly half a cell from columns 1 and 2: the first in row order.
                      ShelfSnapCase{"half_way_between_two", 130, 50, true, ShelfCell{1, 1}},
                      // Row 6 starts at 4 x 60 + 20 = 260 below the origin.
                      ShelfSnapCase{"below_a_board", 100, 330, true, ShelfCell{1, 6}},
                      // 20 px below the board row's top, which is met first.
                      ShelfSnapCase{"on_a_board_row", 100, 310, true, ShelfCell{1, 5}},
                      ShelfSnapCase{"left_of_the_zone", 99, 50, false, std::nullopt},
                      // Within the zone, 40 px right of the last column's corner.
                      ShelfSnapCase{"past_the_last_column", 100 + 7 * 60 + 40, 50, true,
                                    std::nullopt}),
    ByName());

TEST_F(ShelfGridTest, TheHighlightIsTheUnionOfEveryValidPlacement) {
  ShelfGrid grid = Grid(Shelf({"....", "1...", "##.#"}, {kWide}));
  grid.RemovePieceInField(1);
  const std::vector<std::vector<bool>> marks = grid.MarkCorrectPosition(1);
  // The one valid anchor is (1,2): from (2,2) and (3,2) the piece would hang over the free (3,3).
  const std::vector<std::vector<bool>> expected = {
      {false, false, false, false}, {true, true, false, false}, {false, false, false, false}};
  EXPECT_EQ(marks, expected);
}

TEST_F(ShelfGridTest, TheMarkedAreaIncludesBothEnds) {
  // width 2 and height 1: three columns and two rows.
  ShelfGrid grid = Grid(Shelf({".....", ".....", "....1", "#####"}, {kBox}, 2, 1, 2, 1));
  EXPECT_TRUE(grid.IsPuzzleCompleted());
  EXPECT_TRUE(grid.InMark(4, 2));
  EXPECT_FALSE(grid.InMark(5, 2));
  EXPECT_FALSE(grid.InMark(2, 3));
  grid.PlaceEntityOnField(1, 4, 2);
  EXPECT_FALSE(grid.IsPuzzleCompleted());
}

TEST_F(ShelfGridTest, ThePiecesNotAtTheLevelLeaveTheGridAndAreDisabled) {
  auto data = Shelf({"....", "12..", "####"}, {kBox, kBox});
  data->pieces[1].mastering = {2};
  ShelfGrid grid(data, 1);
  grid.ApplyLevelFilter();
  EXPECT_TRUE(grid.IsEnabled(1));
  EXPECT_FALSE(grid.IsEnabled(2));
  EXPECT_EQ(grid.CellAt(2, 2), -1);
}

class ShelfSave : public RunTest, public ::testing::WithParamInterface<BrokenSave> {};

TEST_F(ShelfGridTest, TheSettledGridAndTheFlagsComeBack) {
  auto data = Shelf({"....", "12..", "####"}, {kBox, kBox});
  ShelfGrid grid = Grid(data);
  grid.SaveCurrentFieldState();
  grid.RemovePieceInField(1);
  grid.PlaceEntityOnField(1, 4, 2);
  grid.SaveCurrentFieldState();
  grid.RemovePieceInField(2);  // a drag in progress is not saved
  TableRef section = Table::New();
  grid.Save(section);
  ShelfGrid back(data, 1);
  std::string why;
  ASSERT_TRUE(back.Restore(section, why)) << why;
  EXPECT_EQ(back.CellAt(4, 2), 1);
  EXPECT_EQ(back.CellAt(2, 2), 2);
  EXPECT_TRUE(back.IsEnabled(2));
}

TEST_P(ShelfSave, AStateThatDoesNotFitTheDataIsRefused) {
  auto data = Shelf({"....", "12..", "####"}, {kBox, kBox});
  ShelfGrid grid = Grid(data);
  TableRef section = Table::New();
  grid.Save(section);
  GetParam().spoil(section->Get("__data").AsTable());
  ShelfGrid back(data, 1);
  std::string why;
  EXPECT_FALSE(back.Restore(section, why));
  EXPECT_FALSE(why.empty());
}

TableRef Row(const TableRef& data, int y) {
  return data->Get("field").AsTable()->Get(y).AsTable();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShelfSave,
    ::testing::Values(
        BrokenSave{"an_enabled_piece_without_cells",
                   [](const TableRef& d) { Row(d, 2)->Set(2, -1); }},
        BrokenSave{"a_disabled_piece_with_cells",
                   [](const TableRef& d) {
                     d->Get("pieces").AsTable()->Get(2).AsTable()->Set("enable", false);
                   }},
        BrokenSave{"a_board_moved", [](const TableRef& d) { Row(d, 3)->Set(1, -1); }},
        BrokenSave{"an_unknown_piece", [](const TableRef& d) { Row(d, 1)->Set(1, 7); }},
        BrokenSave{"a_short_row", [](const TableRef& d) { Row(d, 1)->Set(4, Value()); }},
        BrokenSave{"a_flag_that_is_text",
                   [](const TableRef& d) {
                     d->Get("pieces").AsTable()->Get(1).AsTable()->Set("enable", "yes");
                   }}),
    ByName());

// The shipped cupboard.
class ShippedShelfTest : public PuzzleGameTest {};

TEST_F(ShippedShelfTest, EveryLevelOfTheShippedCupboardCanBeCleared) {
  for (const char* device : {"1024x768", "480x320"}) {
    std::string error;
    const TableRef record =
        PuzzleData::ForDevice(RequireUnit("assets/data/scripts/puzzles/pzl_shelf"), device);
    const std::shared_ptr<const ShelfData> shelf = ShelfData::Read(record, "pzl_shelf", error);
    ASSERT_NE(shelf, nullptr) << error;
    for (int level = 1; level <= shelf->Levels(); ++level)
      EXPECT_TRUE(shelf->Check(level).empty()) << device << " level " << level;
    // A level whose grid does not hold a piece's shape is told apart.
    auto stuck = std::make_shared<ShelfData>(*shelf);
    stuck->fields[0][0][0] = 1;
    EXPECT_FALSE(stuck->Check(1).empty());
  }
}

}  // namespace
}  // namespace qm::testing
