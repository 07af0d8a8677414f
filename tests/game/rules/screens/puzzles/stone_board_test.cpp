// The stone swap on its board model, without a screen: the scatter by the balance's swaps, the
// taps of a swap, the pictures done with their effect once, the skip's choice on small boards,
// and the board's keys in the save, given back or refused.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/rules/screens/puzzles/puzzle_fixture.h"
#include "game/rules/screens/puzzles/stone_board.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// Plays the stone swap on a board whose stones begin at home and are put out of place by chosen
// exchanges, so that each expected result can be worked out by hand. Board() makes those
// exchanges, TapStone and SkipSwap then change the position, and IsHome, IsPictureDone and
// Selection show what came of it. Save and Restore carry a position into a second, fresh board,
// which must either match or refuse with a reason. Only the scatter test calls Reset, and it
// checks properties that hold for whatever the draw gives.
constexpr const char* kStone = "StonePuzzle";

class StoneBoardTest : public PuzzleGameTest {
 protected:
  // The base class opens only the card and rune games, so this one's level is set here. It has to
  // follow the base SetUp, which initializes the user's data.
  void SetUp() override {
    PuzzleGameTest::SetUp();
    User::SetLocationMasteringLevel(kStone, 1);
  }
  // A board with the stones at home but the swapped pairs of places.
  static StoneBoard Board(const std::vector<std::pair<int, int>>& swaps) {
    // A new board has each stone at home. The exchanges run in the order given, so pairs that
    // share a number chain: {2, 9} then {2, 40} leaves three stones out of place, not four.
    StoneBoard board(kStone);
    for (auto [p, q] : swaps) board.Exchange(p, q);
    return board;
  }
  // Counts over 1 to kStones inclusive, as stones are numbered from 1.
  static int OutOfPlace(const StoneBoard& board) {
    int out = 0;
    for (int k = 1; k <= StoneBoard::kStones; ++k) out += board.IsHome(k) ? 0 : 1;
    return out;
  }
};

TEST_F(StoneBoardTest, TheScatterIsThatManySwapsOfAllFortyEightStones) {
  for (int round = 0; round < 20; ++round) {
    StoneBoard board(kStone);
    board.Reset();
    std::set<int> stones;
    for (int k = 1; k <= StoneBoard::kStones; ++k) stones.insert(board.StoneAt(k));
    EXPECT_EQ(stones.size(), static_cast<std::size_t>(StoneBoard::kStones));
    // One swap puts at most two stones out of place. The bound is not an equality, because a later
    // swap can touch the same stones again or bring one home.
    EXPECT_LE(OutOfPlace(board), 2 * board.SwapsToScatter());
    EXPECT_FALSE(board.Skipped());
  }
}

TEST_F(StoneBoardTest, TwoTapsSwapAndTheSameStoneTwiceClears) {
  // The second pair keeps the board unsolved to the end, so the last Ignored comes from stone 1
  // being home and not from a finished game.
  StoneBoard board = Board({{1, 2}, {3, 4}});
  EXPECT_EQ(board.TapStone(5), StoneBoard::Tap::Ignored) << "a stone at home is fixed";
  EXPECT_EQ(board.TapStone(1), StoneBoard::Tap::Selected);
  EXPECT_EQ(board.TapStone(1), StoneBoard::Tap::Cleared);
  EXPECT_TRUE(board.Selection().empty());
  StoneBoard::Swap swap;
  EXPECT_EQ(board.TapStone(1), StoneBoard::Tap::Selected);
  // The optional second argument receives the pair that changed places, in the order tapped.
  EXPECT_EQ(board.TapStone(2, &swap), StoneBoard::Tap::Swapped);
  EXPECT_EQ(swap.first, 1);
  EXPECT_EQ(swap.second, 2);
  EXPECT_TRUE(board.IsHome(1));
  EXPECT_TRUE(board.IsHome(2));
  EXPECT_EQ(board.TapStone(1), StoneBoard::Tap::Ignored);
}

TEST_F(StoneBoardTest, APictureIsDoneWithItsTwelveStonesAndPlaysItsEffectOnce) {
  // Stones 1 and 13 belong to different pictures of twelve, so this single exchange spoils
  // pictures 1 and 2 and leaves 3 whole.
  StoneBoard board = Board({{1, 13}});
  EXPECT_FALSE(board.IsPictureDone(1));
  EXPECT_FALSE(board.IsPictureDone(2));
  EXPECT_TRUE(board.IsPictureDone(3));
  // The first call returns true and uses the effect up; the second finds nothing left to play. The
  // save below is written after that, so it has to carry the used flag.
  EXPECT_TRUE(board.TakeEffect(3));
  EXPECT_FALSE(board.TakeEffect(3));
  TableRef section = Table::New();
  board.Save(section);
  StoneBoard back(kStone);
  std::string why;
  ASSERT_TRUE(back.Restore(section, why)) << why;
  EXPECT_FALSE(back.EffectPending(3)) << "a done picture's effect does not play again";
  EXPECT_TRUE(back.EffectPending(1));
  EXPECT_EQ(back.StoneAt(1), 13);
}

struct StoneSkipCase {
  const char* name;
  std::vector<std::pair<int, int>> swaps;
  StoneBoard::Swap expected;
  // Whether the swap's other stone also ends at home, which happens when the two had simply traded
  // places.
  bool both_home;
};
void PrintTo(const StoneSkipCase& c, std::ostream* os) {
  *os << c.name;
}

class StoneSkipChoice : public StoneBoardTest,
                        public ::testing::WithParamInterface<StoneSkipCase> {};

TEST_P(StoneSkipChoice, BringsTheLowestStoneNotHomeHome) {
  StoneBoard board = Board(GetParam().swaps);
  // Leaves a selection pending for the last check. The stone is out of place in each case, so the
  // tap is accepted.
  board.TapStone(GetParam().expected.first);
  // SkipSwap carries out the swap as well as choosing it; the checks below read the board after
  // it.
  const std::optional<StoneBoard::Swap> swap = board.SkipSwap();
  ASSERT_TRUE(swap.has_value());
  EXPECT_EQ(swap->first, GetParam().expected.first);
  EXPECT_EQ(swap->second, GetParam().expected.second);
  EXPECT_TRUE(board.IsHome(swap->first));
  EXPECT_EQ(board.IsHome(swap->second), GetParam().both_home);
  EXPECT_TRUE(board.Selection().empty()) << "the skip drops a pending selection";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoneSkipChoice,
                         ::testing::Values(
                             // 7 and 30 changed places: both go home.
                             StoneSkipCase{"one_swap", {{7, 30}}, {7, 30}, true},
                             // A cycle of three (9 at 2's place, 40 at 9's, 2 at 40's): 2 goes
                             // home, 9 takes its place at 40's and stays out.
                             StoneSkipCase{"three_cycle", {{2, 9}, {2, 40}}, {2, 9}, false},
                             // The lowest counts, not the first place.
                             StoneSkipCase{"two_swaps", {{45, 46}, {11, 12}}, {11, 12}, true}),
                         ByName());

TEST_F(StoneBoardTest, TheSkipOnAWholeBoardDoesNothing) {
  StoneBoard board(kStone);
  EXPECT_FALSE(board.SkipSwap().has_value());
  EXPECT_TRUE(board.IsSolved());
}

// The spoiler gets the whole section, not just one key's table, because the stones are kept under
// "__field" and the effect flags under "__data".
struct BrokenStoneSave {
  const char* name;
  std::function<void(const TableRef& section)> spoil;
};
void PrintTo(const BrokenStoneSave& c, std::ostream* os) {
  *os << c.name;
}

class StoneSaveRefusal : public StoneBoardTest,
                         public ::testing::WithParamInterface<BrokenStoneSave> {};

TEST_P(StoneSaveRefusal, StartsANewGame) {
  StoneBoard board = Board({{1, 2}});
  TableRef section = Table::New();
  board.Save(section);
  GetParam().spoil(section);
  StoneBoard back(kStone);
  std::string why;
  EXPECT_FALSE(back.Restore(section, why));
  EXPECT_FALSE(why.empty());
}

// The saved field starts 2, 1, 3 after the exchange, so writing 1 at position 3 doubles stone 1
// and loses stone 3. The value 49 is one past the last stone.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoneSaveRefusal,
    ::testing::Values(
        BrokenStoneSave{"stone_twice",
                        [](const TableRef& s) { s->Get("__field").AsTable()->Set(3, 1); }},
        BrokenStoneSave{"short_field",
                        [](const TableRef& s) {
                          // The three values are valid and distinct, which leaves the length as
                          // the only reason to refuse.
                          s->Set("__field", Table::List({1, 2, 3}));
                        }},
        BrokenStoneSave{"stone_off_the_board",
                        [](const TableRef& s) { s->Get("__field").AsTable()->Set(5, 49); }},
        BrokenStoneSave{"no_data", [](const TableRef& s) { s->Set("__data", Value()); }},
        BrokenStoneSave{"three_effect_flags",
                        [](const TableRef& s) {
                          // Forty-eight stones at twelve to a picture make four pictures, so three
                          // flags are one short.
                          s->Get("__data").AsTable()->Set("solve_effect_enable",
                                                          Table::List({true, true, true}));
                        }}),
    ByName());

}  // namespace
}  // namespace qm::testing
