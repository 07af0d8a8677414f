// The seasons on their board model, without a screen: the flash order, the drops and what they
// cost, the fixed pieces, the skip with its swap, the start draw and the board's key in the save,
// given back or refused.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/rules/screens/puzzles/season_board.h"
#include "game/ui/screens/puzzles/broken_save_case.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using Slot = SeasonBoard::Slot;

// Drives a season board mostly from one known position, which Board() restores from a hand-built
// save table so that no random draw is involved. Tests then move pieces with DropOn or Skip and
// read the outcome back through SlotOf and the solved queries. Piece n belongs to the season at
// position n of Right(), and a Slot is an index from 1 to 12 plus a flag that tells start slots
// from target slots. The drop and save suites derive from this fixture to reuse Board(); the flash
// suite needs no board, and the draw test builds its own under a fixed seed.
class SeasonBoardTest : public RunTest {
 protected:
  // Three target slots per season in a row: 1-3 winter, 4-6 spring, 7-9 summer, 10-12 autumn. The
  // slot numbers in the cases below depend on this order.
  static std::vector<std::string> Right() {
    return {"winter", "winter", "winter", "spring", "spring", "spring",
            "summer", "summer", "summer", "autumn", "autumn", "autumn"};
  }
  // A board with winter and summer open, piece n on start slot n.
  static SeasonBoard Board() {
    // The 2 must agree with the two seasons listed in open_seasons below.
    SeasonBoard board(Right(), 2, 1);
    TableRef section = Table::New();
    TableRef pieces = Table::New();
    // Append fills positions 1 to 12, so a record's position is its piece number and "index" is
    // the slot it lies on.
    for (int n = 1; n <= 12; ++n) pieces->Append(Table::Map({{"index", n}, {"is_start", true}}));
    section->Set("__data", Table::Map({{"pieces", pieces},
                                       {"open_seasons", Table::List({"winter", "summer"})},
                                       {"set", 1}}));
    std::string why;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns a board.
    EXPECT_TRUE(board.Restore(section, why)) << why;
    return board;
  }
};

struct FlashCase {
  const char* name;
  int open;
  std::vector<int> order;
};
// GoogleTest finds PrintTo by the argument's type and shows the case's name instead of the raw
// bytes of the struct.
void PrintTo(const FlashCase& c, std::ostream* os) {
  *os << c.name;
}

class SeasonFlash : public RunTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(SeasonFlash, TheOpenSeasonsFlashKPlusOneTimesInTheirOrder) {
  EXPECT_EQ(SeasonBoard::FlashOrder(GetParam().open), GetParam().order);
}

// With two or more open seasons the sequence goes 2, 1, then from the last season down to 3, and
// closes on 2: four open give 2, 1, 4, 3, 2. A single season has no second one to begin with, so
// it flashes twice.
INSTANTIATE_TEST_SUITE_P(Cases, SeasonFlash,
                         ::testing::Values(FlashCase{"one", 1, {1, 1}},
                                           FlashCase{"two", 2, {2, 1, 2}},
                                           FlashCase{"three", 3, {2, 1, 3, 2}},
                                           FlashCase{"four", 4, {2, 1, 4, 3, 2}}),
                         ByName());

struct SeasonDropCase {
  const char* name;
  int piece;
  // Empty when the piece is let go over no slot at all.
  std::optional<Slot> slot;
  bool moved;
  bool costs;
};
void PrintTo(const SeasonDropCase& c, std::ostream* os) {
  *os << c.name;
}

class SeasonDrop : public SeasonBoardTest, public ::testing::WithParamInterface<SeasonDropCase> {};

TEST_P(SeasonDrop, APieceMovesOnlyToAFreeActiveSlotAndATargetSlotCostsAMove) {
  SeasonBoard board = Board();
  // Piece 2 in winter slot 1, fixed there; its start slot free.
  ASSERT_TRUE(board.DropOn(2, Slot{1, false}).moved);
  // The position is read after the setup drop, so for piece 2 "before" is winter slot 1 and not
  // its start slot.
  const SeasonDropCase& c = GetParam();
  const Slot before = board.SlotOf(c.piece);
  const SeasonBoard::Drop drop = board.DropOn(c.piece, c.slot);
  EXPECT_EQ(drop.moved, c.moved);
  EXPECT_EQ(drop.costs_move, c.costs);
  // Ties the returned flag to the board itself: a refused drop must leave the piece where it was,
  // and an accepted one must change its slot.
  EXPECT_EQ(board.SlotOf(c.piece) == before, !c.moved);
}

// Start slot 2 is free only because the setup moved piece 2 away. Piece 2 is fixed in slot 1
// although its number is 2, since any slot of its own season will do. Slot 8 takes spring's piece
// 4 and costs a move even though the season is wrong, while slot 5 is refused because spring is
// closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonDrop,
    ::testing::Values(SeasonDropCase{"a_free_start_slot", 4, Slot{2, true}, true, false},
                      SeasonDropCase{"a_free_slot_of_its_season", 3, Slot{3, false}, true, true},
                      SeasonDropCase{"a_free_slot_of_another_open_season", 4, Slot{8, false}, true,
                                     true},
                      SeasonDropCase{"an_occupied_slot", 4, Slot{1, false}, false, false},
                      SeasonDropCase{"a_closed_seasons_slot", 7, Slot{5, false}, false, false},
                      SeasonDropCase{"its_own_slot", 4, Slot{4, true}, false, false},
                      SeasonDropCase{"no_slot", 4, std::nullopt, false, false},
                      // Piece 2 lies in a winter slot: fixed.
                      SeasonDropCase{"a_fixed_piece", 2, Slot{2, true}, false, false}),
    ByName());

// The open seasons own slots 1-3 and 7-9; piece 1 occupies 7, which leaves 1, 2, 3, 8 and 9.
TEST_F(SeasonBoardTest, TheHighlightIsTheFreeTargetSlotsOfTheOpenSeasons) {
  SeasonBoard board = Board();
  ASSERT_TRUE(board.DropOn(1, Slot{7, false}).moved);
  EXPECT_EQ(board.HintedSlots(), (std::vector<int>{1, 2, 3, 8, 9}));
}

TEST_F(SeasonBoardTest, TheSkipSwapsAWrongPieceOutToTheSlotTheMovedOneLeft) {
  SeasonBoard board = Board();
  // Summer's piece 7 wrongly in winter slot 1; winter's piece 1 still on start slot 1.
  ASSERT_TRUE(board.DropOn(7, Slot{1, false}).moved);
  // Skip makes the moves itself and also returns them in order. The wrong piece comes first, and
  // its destination is the start slot that piece 1 is about to leave.
  const std::vector<SeasonBoard::Move> moves = board.Skip();
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].piece, 7);
  EXPECT_EQ(moves[0].to, (Slot{1, true})) << "the wrong piece takes the slot the winter piece left";
  EXPECT_EQ(moves[1].piece, 1);
  EXPECT_EQ(moves[1].to, (Slot{1, false}));
  EXPECT_TRUE(board.IsPieceSolved(1));
}

TEST_F(SeasonBoardTest, SkipsSolveTheBoardAndThenDoNothing) {
  SeasonBoard board = Board();
  // Two open seasons with three slots each make six target slots, so six skips have to be enough.
  for (int i = 0; i < 6; ++i) board.Skip();
  EXPECT_TRUE(board.IsComplete());
  EXPECT_TRUE(board.Skip().empty());
  // Slots 4 to 6 belong to closed spring and stay empty, yet they must not keep the board from
  // being complete.
  for (int t = 4; t <= 6; ++t) EXPECT_TRUE(board.IsSlotSolved(t)) << "a covered slot counts solved";
}

TEST_F(SeasonBoardTest, TheDrawPutsEachPieceOnItsOwnStartSlotAndOpensDistinctSeasons) {
  // A fixed seed repeats the same forty draws on each run, so the final count of picture sets does
  // not depend on luck.
  Random::Seed(4);
  SeasonBoard board(Right(), 3, 6);
  std::set<int> sets;
  for (int round = 0; round < 40; ++round) {
    board.Reset();
    // A set drops repeats, so twelve entries prove that no two pieces share a start slot.
    std::set<int> slots;
    for (int n = 1; n <= 12; ++n) {
      EXPECT_TRUE(board.SlotOf(n).is_start);
      slots.insert(board.SlotOf(n).index);
    }
    EXPECT_EQ(slots.size(), 12u);
    const std::set<std::string> open(board.OpenSeasons().begin(), board.OpenSeasons().end());
    EXPECT_EQ(open.size(), 3u);
    sets.insert(board.Set());
  }
  EXPECT_EQ(sets.size(), 6u) << "every picture set is drawn";
}

class SeasonSave : public SeasonBoardTest, public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(SeasonSave, AStateThatDoesNotFitIsRefused) {
  SeasonBoard board = Board();
  TableRef section = Table::New();
  board.Save(section);
  // The spoiler edits the saved table in place, so the section handed to Restore below carries the
  // damage.
  GetParam().spoil(section->Get("__data").AsTable());
  SeasonBoard back(Right(), 2, 1);
  std::string why;
  EXPECT_FALSE(back.Restore(section, why));
  EXPECT_FALSE(why.empty());
}

// Returns the saved record itself, counted from 1, so a Set on it changes the save.
TableRef PieceRecord(const TableRef& d, int n) {
  return d->Get("pieces").AsTable()->Get(n).AsTable();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonSave,
    ::testing::Values(
        BrokenSave{"two_pieces_on_a_slot",
                   [](const TableRef& d) { PieceRecord(d, 2)->Set("index", 1); }},
        BrokenSave{"a_slot_past_twelve",
                   [](const TableRef& d) { PieceRecord(d, 2)->Set("index", 13); }},
        BrokenSave{"a_piece_short",
                   [](const TableRef& d) { d->Get("pieces").AsTable()->Set(12, Value()); }},
        BrokenSave{"a_season_twice",
                   [](const TableRef& d) {
                     // The list still has two entries, matching the two open seasons, so the
                     // repeat is the only thing wrong.
                     d->Set("open_seasons", Table::List({"winter", "winter"}));
                   }},
        BrokenSave{"an_unknown_season",
                   [](const TableRef& d) { d->Set("open_seasons", Table::List({"monsoon"})); }},
        BrokenSave{"a_set_past_six", [](const TableRef& d) { d->Set("set", 7); }},
        BrokenSave{"a_piece_on_a_covered_slot",
                   [](const TableRef& d) {
                     // Both fields have to change: index 5 alone would mean start slot 5, where
                     // piece 5 already lies, and would test a shared slot instead of a covered
                     // one.
                     PieceRecord(d, 1)->Set("index", 5);
                     PieceRecord(d, 1)->Set("is_start", false);
                   }}),
    ByName());

}  // namespace
}  // namespace qm::testing
