// The packing board on small fixture boards, without a screen: the snap of a point to its cell,
// the fit at the grid's edges, what a drop costs, the fill, the skip that sends pieces away to
// carry one home, fixed pieces, the data's consistency faults, and the board's keys in the save,
// given back or refused.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "game/profile/user/user_puzzles.h"
#include "game/rules/screens/puzzles/packing_board.h"
#include "game/rules/screens/puzzles/puzzle_fixture.h"

namespace qm::testing {
namespace {

// Runs a PackingBoard on a tiny bag whose record is written out as text, so each result can be
// worked out by hand. The text is parsed into a table, read into PackingData and handed to a
// board, which Reset then prepares for play. Pieces are moved by PickUp followed by DropAt, and
// the board tracks the cells they cover, the cell each is anchored to and the moves spent. Cells
// count from 1, x before y, and a piece without an anchor lies at its start place. The data checks
// alter the same text and look for the fault that results.
constexpr const char* kPotion = "PotionPuzzle";

// A bag of three by two cells at (100, 100), ten pixels a cell:
//   B A A     potion_part_01 (B) is a column of two at 3,1, potion_part_02 (A) a row of two at
//   B C C     1,1 and potion_part_03 (C) a row of two at 1,2; piece B is fixed at level 2.
// (The letters name the solution; the board's first row is its top row.)
constexpr const char* kBag = R"(bag = {
  count_start_position = 2,
  grid = { [1] = { size = { 3, 2 }, offset = { 100, 100 }, step = { 10, 10 },
                   map = { [1] = { { 0, 3 }, { 0, 3 } }, [2] = { { 0, 3 }, { 0, 3 } } } } },
  pieces = { [1] = {
    { id = "potion_part_01", position = { { 0, 0 }, { 0, 40 } }, map = { { 0, 1 }, { 0, 1 } }, size = { 10, 20 }, sprite = "b" },
    { id = "potion_part_02", position = { { 20, 0 }, { 20, 40 } }, map = { { 0, 2 } }, size = { 20, 10 }, sprite = "a" },
    { id = "potion_part_03", position = { { 50, 0 }, { 50, 40 } }, map = { { 0, 2 } }, size = { 20, 10 }, sprite = "c" },
  } },
  correct = { [1] = { potion_part_01 = { 3, 1 }, potion_part_02 = { 1, 1 }, potion_part_03 = { 1, 2 } } },
  locks = { [1] = { [2] = { { "potion_part_01", 3, 1 } } } },
})";

// The letters match the picture of the solution above, while the numbers give the order of the
// pieces: B is the first, which is why a skip deals with it before A and C.
constexpr const char* kB = "potion_part_01";
constexpr const char* kA = "potion_part_02";
constexpr const char* kC = "potion_part_03";

// A parse error is recorded as a test failure together with the reader's message. The text is a
// parameter so that a test can pass an altered copy of the bag.
TableRef Record(const std::string& text = kBag) {
  DataReadResult read = ReadDataText(text, "bag.tbl");
  EXPECT_TRUE(read) << read.error;
  return read.table;
}

// The failure is only recorded here and the empty pointer is still returned, so a test that passes
// its own text must check the result before using it.
std::shared_ptr<const PackingData> Data(const std::string& text = kBag) {
  std::string error;
  auto data = PackingData::Read(Record(text), 1, "bag.tbl", error);
  EXPECT_TRUE(data) << error;
  return data;
}

class PackingBoardTest : public PuzzleGameTest {
 protected:
  // The override replaces the base SetUp, so the base has to be called explicitly.
  void SetUp() override {
    PuzzleGameTest::SetUp();
    User::SetLocationMasteringLevel(kPotion, 1);
  }
  // Reset follows the construction because that is what puts the board into its starting state.
  // Level 1 has no fixed pieces; level 2 picks the entry in "locks" that fixes B.
  static PackingBoard NewBoard(int level = 1) {
    PackingBoard board(kPotion, Data(), level);
    board.Reset();
    return board;
  }
  // The screen place of a cell's top-left corner.
  static engine::Point At(int x, int y) { return {100 + (x - 1) * 10.0, 100 + (y - 1) * 10.0}; }
  // A piece picked up where it rests and dropped at a cell's place.
  static PackingBoard::Drop Move(PackingBoard& board, const std::string& id, engine::Point to) {
    // The piece is grabbed exactly at its rest place, so no offset comes between the grabbed point
    // and the piece's corner, and "to" can be read as the place of that corner.
    EXPECT_TRUE(board.PickUp(id, board.RestPosition(id)));
    return board.DropAt(id, to);
  }
};

struct PackingSnapCase {
  const char* name;
  engine::Point point;
  PackingCell cell;
};

void PrintTo(const PackingSnapCase& c, std::ostream* os) {
  *os << c.name;
}

class PackingSnapTest : public ::testing::TestWithParam<PackingSnapCase> {};

// Snapping needs only the grid's offset and step, so no board is built. The result is not limited
// to the grid: it can be zero, negative or past the last cell.
TEST_P(PackingSnapTest, APointSnapsToTheNearestCell) {
  const PackingSnapCase& c = GetParam();
  const PackingCell cell = Data()->Snap(c.point);
  EXPECT_EQ(cell.x, c.cell.x);
  EXPECT_EQ(cell.y, c.cell.y);
}

// A tie goes to the lower cell on both axes: 105 is half a step past cell 1 and stays in 1, 115
// stays in 2, and 95 falls to 0. Far outside the counting simply goes on, so x = 0 is ten steps
// left of cell 1 and gives -9, and y = 40 is six steps above it and gives -5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackingSnapTest,
    ::testing::Values(PackingSnapCase{"OnTheCell", {100, 100}, {1, 1}},
                      PackingSnapCase{"JustBelowHalfAStep", {104.9, 110}, {1, 2}},
                      PackingSnapCase{"ExactlyHalfAStepGoesToTheLowerCell", {105, 115}, {1, 2}},
                      PackingSnapCase{"JustPastHalfAStep", {105.1, 115.1}, {2, 3}},
                      PackingSnapCase{"HalfAStepLeftOfTheGrid", {95, 100}, {0, 1}},
                      PackingSnapCase{"LessThanHalfAStepLeftOfTheGrid", {95.1, 100}, {1, 1}},
                      PackingSnapCase{"MoreThanHalfAStepLeftOfTheGrid", {94.9, 100}, {0, 1}},
                      PackingSnapCase{"FarLeftAndAbove", {0, 40}, {-9, -5}}),
    [](const ::testing::TestParamInfo<PackingSnapCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name, and the
      // names within a suite must differ.
      return std::string(info.param.name);
    });

// fits tells whether the piece may lie there, and moved whether the drop costs a move. The two are
// separate because a piece put back on its own cell fits and costs nothing.
struct DropCase {
  const char* name;
  // Placed before: pieces moved from their rest to cells (in order).
  std::vector<std::pair<const char*, PackingCell>> before;
  const char* piece;
  engine::Point to;
  bool fits;
  bool moved;
};

void PrintTo(const DropCase& c, std::ostream* os) {
  *os << c.name;
}

class PackingDropTest : public PackingBoardTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PackingDropTest, ADropCostsAMoveOnlyOnAnotherCell) {
  const DropCase& c = GetParam();
  PackingBoard board = NewBoard();
  // These moves only prepare the board, so one that does not fit stops the test before the drop
  // under test.
  for (const auto& [id, cell] : c.before) ASSERT_TRUE(Move(board, id, At(cell.x, cell.y)).fits);
  const PackingBoard::Drop drop = Move(board, c.piece, c.to);
  EXPECT_EQ(drop.fits, c.fits);
  EXPECT_EQ(drop.moved, c.moved);
  // A refused drop costs no move but clears the anchor, even for a piece that came from the board.
  if (!c.fits) {
    EXPECT_FALSE(board.StateOf(c.piece).anchor.has_value()) << "sent to its start place";
    EXPECT_TRUE(board.StateOf(c.piece).at_start);
    EXPECT_EQ(board.RestPosition(c.piece).x, board.StartPosition(c.piece).x);
  }
}

// Points become cells before the fit is tested. (104, 96) still snaps to (1, 1); A at (120, 100)
// begins in column 3 and would need column 4; B at (120, 110) begins in row 2 and would need row
// 3. In the last case A leaves (1, 1) for C's cell (1, 2) and ends at its start place, not back at
// (1, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, PackingDropTest,
    ::testing::Values(
        DropCase{"FromTheStartOntoTheBoard", {}, kA, {100, 100}, true, true},
        DropCase{"BackOnTheCellItCameFrom", {{kA, {1, 1}}}, kA, {100, 100}, true, false},
        DropCase{"SnappedBackOntoTheCellItCameFrom", {{kA, {1, 1}}}, kA, {104, 96}, true, false},
        DropCase{"OntoAnotherCell", {{kA, {1, 1}}}, kA, {110, 110}, true, true},
        DropCase{"ReachingPastTheRightEdge", {}, kA, {120, 100}, false, false},
        DropCase{"ReachingPastTheBottomEdge", {}, kB, {120, 110}, false, false},
        DropCase{"OntoAnotherPiece", {{kA, {1, 1}}}, kC, {110, 100}, false, false},
        DropCase{"FromTheBoardOntoAPieceGoesToTheStartNotBack",
                 {{kA, {1, 1}}, {kC, {1, 2}}},
                 kA,
                 {100, 110},
                 false,
                 false}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// Three pieces of two cells each fill the 3 by 2 grid, so full may turn true only with the third
// drop.
TEST_F(PackingBoardTest, TheDropThatFillsTheBoardIsReportedFull) {
  PackingBoard board = NewBoard();
  EXPECT_EQ(board.FreeCells(), 6);
  EXPECT_FALSE(Move(board, kA, At(1, 1)).full);
  EXPECT_FALSE(Move(board, kC, At(1, 2)).full);
  const PackingBoard::Drop last = Move(board, kB, At(3, 1));
  EXPECT_TRUE(last.fits);
  EXPECT_TRUE(last.full);
  EXPECT_TRUE(board.IsComplete());
  // B covers (3, 1) and (3, 2), and as piece number 1 it is stored as 1 + 1 = 2.
  EXPECT_EQ(board.CellAt({3, 2}), 2) << "1 + the piece's number";
  // The grid has three columns, so column 4 answers with a marker for a place outside it.
  EXPECT_EQ(board.CellAt({4, 1}), PackingBoard::kOff) << "off the grid";
}

// A on (2, 1) and C on (2, 2) each reach into column 3, where B belongs. Placing B therefore has
// to send both away in a single skip.
TEST_F(PackingBoardTest, TheSkipSendsEveryPieceInTheWayBackAndPlacesExactlyOne) {
  PackingBoard board = NewBoard();
  ASSERT_TRUE(Move(board, kA, At(2, 1)).fits);
  ASSERT_TRUE(Move(board, kC, At(2, 2)).fits);
  std::optional<PackingBoard::Skip> skip = board.SkipOne();
  ASSERT_TRUE(skip);
  EXPECT_EQ(skip->placed, kB) << "the first misplaced piece";
  EXPECT_EQ(skip->sent, (std::vector<std::string>{kA, kC}));
  EXPECT_EQ(board.StateOf(kB).anchor, (PackingCell{3, 1}));
  EXPECT_FALSE(board.StateOf(kA).anchor.has_value());
  EXPECT_FALSE(board.StateOf(kC).anchor.has_value());
  // Only B is left on the board, covering two of the six cells.
  EXPECT_EQ(board.FreeCells(), 4);
  skip = board.SkipOne();
  ASSERT_TRUE(skip);
  EXPECT_EQ(skip->placed, kA);
  EXPECT_TRUE(skip->sent.empty());
  // This third skip places C, the last piece still misplaced.
  ASSERT_TRUE(board.SkipOne());
  EXPECT_TRUE(board.IsFull());
  EXPECT_FALSE(board.SkipOne()) << "nothing is misplaced";
}

// At level 2 the fixed piece is on the board as soon as it is reset, so two of the six cells are
// taken before a move is made.
TEST_F(PackingBoardTest, FixedPiecesStandOnTheBoardAndCannotBePickedUp) {
  PackingBoard board = NewBoard(2);
  EXPECT_FALSE(board.StateOf(kB).usable);
  EXPECT_EQ(board.StateOf(kB).anchor, (PackingCell{3, 1}));
  EXPECT_EQ(board.FreeCells(), 4);
  EXPECT_FALSE(board.PickUp(kB, At(3, 1)));
  // The layout is drawn at random from the two in the record, so only its range can be tested.
  EXPECT_GE(board.StartLayout(), 1);
  EXPECT_LE(board.StartLayout(), 2);
}

// The moves left are kept by User under the puzzle's name, outside the board, and so outlive a
// board object. The value 3 is planted first to show that a new board overwrites it.
TEST_F(PackingBoardTest, ANewBoardResetsTheMoves) {
  User::setPuzzleMovesLeft(kPotion, 3);
  NewBoard();
  EXPECT_NE(User::getPuzzleMovesLeft(kPotion), 3);
}

// The saved board holds one piece of each kind: B fixed, A placed by the player and C at its start
// place. That leaves two cells free and gives the edits below something to break in each state.
TEST_F(PackingBoardTest, TheSavedBoardComesBackOrIsRefused) {
  PackingBoard board = NewBoard(2);
  ASSERT_TRUE(Move(board, kA, At(1, 1)).fits);
  TableRef section = Table::New();
  board.Save(section);
  {
    // The board is restored without a Reset, so everything checked here comes from the section and
    // the data.
    PackingBoard back(kPotion, Data(), 2);
    std::string why;
    ASSERT_TRUE(back.Restore(section, why)) << why;
    EXPECT_EQ(back.StateOf(kA).anchor, (PackingCell{1, 1}));
    EXPECT_FALSE(back.StateOf(kB).usable);
    EXPECT_EQ(back.FreeCells(), 2);
    // Compared with the saved board and not with a constant, because the layout was drawn at
    // random.
    EXPECT_EQ(back.StartLayout(), board.StartLayout());
  }
  struct Spoil {
    const char* name;
    std::function<void(const TableRef&)> edit;
  };
  // Each edit breaks one agreement between the cell map, the piece states and the data, and
  // Restore has to notice it. The cell value 5 is above the 4 that the third piece would store,
  // and layout 3 is one more than the record has.
  const std::vector<Spoil> spoils = {
      {"a cell that no piece covers",
       [](const TableRef& s) { s->RawGet("map").AsTable()->RawGet(2).AsTable()->RawSet(1, 5); }},
      {"a piece reaching off the grid",
       [](const TableRef& s) {
         // A is two cells wide, so an anchor in column 3 would need a column 4.
         s->RawGet("state").AsTable()->RawGet(kA).AsTable()->RawSet("game_pos_x", 3);
       }},
      {"two pieces on one cell",
       [](const TableRef& s) {
         // C was never placed and A stands on (1, 1), so both coordinates are set to put C on the
         // same cell.
         TableRef c = s->RawGet("state").AsTable()->RawGet(kC).AsTable();
         c->RawSet("game_pos_x", 1);
         c->RawSet("game_pos_y", 1);
       }},
      {"a start layout the data lacks",
       [](const TableRef& s) { s->RawGet("map").AsTable()->RawSet("start_position", 3); }},
      {"a piece without a state",
       [](const TableRef& s) { s->RawGet("state").AsTable()->RawSet(kC, Value()); }},
      {"a fixed piece off the board",
       [](const TableRef& s) {
         TableRef b = s->RawGet("state").AsTable()->RawGet(kB).AsTable();
         // Without coordinates a piece counts as lying at its start place, which is fine for a
         // free piece but not for B, which is fixed at this level.
         b->RawSet("game_pos_x", Value());
         b->RawSet("game_pos_y", Value());
       }},
  };
  for (const Spoil& spoil : spoils) {
    SCOPED_TRACE(spoil.name);
    // The edits change nested tables in place, so each one needs its own deep copy; otherwise the
    // faults would pile up in the shared section.
    TableRef copy = DeepCopy(section);
    spoil.edit(copy);
    PackingBoard back(kPotion, Data(), 2);
    std::string why;
    EXPECT_FALSE(back.Restore(copy, why));
    EXPECT_FALSE(why.empty());
  }
}

// The unaltered bag must pass at both levels first, so that a fault found later comes from the
// replaced text.
TEST_F(PackingBoardTest, TheDataCheckNamesEachInconsistency) {
  EXPECT_TRUE(Data()->Check(1).empty());
  EXPECT_TRUE(Data()->Check(2).empty());
  struct Broken {
    const char* name;
    const char* from;
    const char* to;
    const char* fault;
  };
  // Each entry replaces one stretch of the bag's text and names a part of the expected message.
  // Moving C to (2, 1) puts it on A's cell, and a start at (110, 110) falls on cell (2, 2). Shape
  // rows are pairs of a gap and a run of filled cells, so { 1, 1 } begins with an empty cell, and
  // { 0, 1, 0, 1 } has two runs with nothing between them.
  const std::vector<Broken> broken = {
      {"an overlap", "potion_part_03 = { 1, 2 }", "potion_part_03 = { 2, 1 }", "not free"},
      {"a start place on the grid", "{ 50, 0 }, { 50, 40 }", "{ 50, 0 }, { 110, 110 }",
       "lies on the grid"},
      {"a fixed piece off its cell", "{ \"potion_part_01\", 3, 1 }", "{ \"potion_part_01\", 1, 1 }",
       "not at its correct cell"},
      {"numbers with a gap", "potion_part_03", "potion_part_04", "do not run from 01"},
      {"a shape whose rows all start with a gap",
       "map = { { 0, 2 } }, size = { 20, 10 }, sprite = \"a\"",
       "map = { { 1, 1 } }, size = { 20, 10 }, sprite = \"a\"", "starts with a gap"},
      {"a second fill without a gap", "map = { { 0, 2 } }, size = { 20, 10 }, sprite = \"c\"",
       "map = { { 0, 1, 0, 1 } }, size = { 20, 10 }, sprite = \"c\"", "no gap before it"},
  };
  for (const Broken& b : broken) {
    SCOPED_TRACE(b.name);
    std::string text = kBag;
    // Every occurrence is replaced, because an id stands both in the list of pieces and among the
    // correct cells and the two must still agree. The search resumes behind the inserted text, so
    // the replacement itself is not matched again.
    for (std::size_t at = text.find(b.from); at != std::string::npos;
         at = text.find(b.from, at + std::string(b.to).size()))
      text.replace(at, std::string(b.from).size(), b.to);
    std::shared_ptr<const PackingData> data = Data(text);
    // The altered records still have to be readable; the inconsistencies are the business of
    // Check, not of Read.
    ASSERT_TRUE(data);
    std::string faults;
    // Both levels are checked because the fixed piece is listed for level 2 only, so its fault
    // cannot be expected from level 1.
    for (int level : {1, 2})
      for (const std::string& fault : data->Check(level)) faults += fault + "\n";
    // A substring is enough, since one edit may cause further faults and the messages hold more
    // than the part looked for.
    EXPECT_NE(faults.find(b.fault), std::string::npos) << faults;
  }
}

}  // namespace
}  // namespace qm::testing
