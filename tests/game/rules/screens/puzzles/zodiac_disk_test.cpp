// The zodiac on its disk model, without a screen: the draw of the turn, the open slots and the
// start order, the drops and what they cost, the skip's chain and its freeing of a sign's own
// slot, the finish, the open slots cut into range, and the board's key in the save, given back or
// refused.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/rules/screens/puzzles/zodiac_disk.h"
#include "game/ui/screens/puzzles/broken_save_case.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// Plays the zodiac on its disk model and reads the slots back after draws, drops, skips and
// restores. Slots share one numbering: 1 to N are start slots, N + 1 to 2 * N are disk slots, so
// sign i starts on slot i and its own disk slot is N + i. Disk() builds and resets a board, and
// Open() tells which disk slots are open, from which the tests work out the signs and slots they
// need. The draw takes its numbers from the shared generator, so a test that depends on one seeds
// it before calling Disk().
constexpr int N = ZodiacDisk::N;

class ZodiacDiskTest : public RunTest {
 protected:
  static ZodiacDisk Disk(int open, int skill = 2) {
    std::vector<std::string> signs, starts;
    std::vector<int> places;
    for (int i = 1; i <= N; ++i) {
      signs.push_back("sign_" + std::to_string(i));
      starts.push_back("start_" + std::to_string(i));
      places.push_back(i);
    }
    // The 11 is the largest turn and the 2 the number of views; the bounds in the draw test and
    // the spoiled saves with turn 12 and view 3 depend on them.
    ZodiacDisk disk(signs, starts, places, skill, open, 11, 2);
    disk.Reset();
    return disk;
  }
  // The open disk slots, from 13.
  static std::vector<int> Open(const ZodiacDisk& disk) {
    std::vector<int> open;
    // Ascending order, so open[0] is the lowest open slot; slot 13 belongs to sign 1 and slot 24
    // to sign 12.
    for (int s = N + 1; s <= 2 * N; ++s)
      if (disk.IsOpenDiskSlot(s)) open.push_back(s);
    return open;
  }
};

TEST_F(ZodiacDiskTest, TheDrawOpensTheBalancesSlotsTurnsTheDiskAndShufflesTheStarts) {
  Random::Seed(12);
  std::set<int> turns;
  // The seed is set once, before the loop; seeding inside it would repeat one draw sixty times and
  // meet a single turn.
  for (int round = 0; round < 60; ++round) {
    const ZodiacDisk disk = Disk(4);
    EXPECT_EQ(Open(disk).size(), 4u);
    EXPECT_GE(disk.Rotate(), 1);
    EXPECT_LE(disk.Rotate(), 11);
    turns.insert(disk.Rotate());
    // A set drops repeats, so N entries left mean that no name occurs twice in the order.
    const std::set<std::string> order(disk.StartOrder().begin(), disk.StartOrder().end());
    EXPECT_EQ(order.size(), static_cast<std::size_t>(N));
    for (int i = 1; i <= N; ++i) EXPECT_EQ(disk.SlotOf(i), i) << "sign i starts on start slot i";
  }
  // Together with the bounds above, eleven different values mean that each turn from 1 to 11 came
  // up.
  EXPECT_EQ(turns.size(), 11u);
}

struct CutCase {
  const char* name;
  int balance;
  int open;
};
void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

class ZodiacCut : public ZodiacDiskTest, public ::testing::WithParamInterface<CutCase> {};

// A balance of 0 still opens one slot, so a board can be finished, and 13 is held to the twelve
// slots there are. The drawn board is counted too, so the cut is checked where it is applied.
TEST_P(ZodiacCut, TheOpenSlotsAreCutIntoOneToTwelve) {
  EXPECT_EQ(ZodiacDisk::CutOpenSlots(GetParam().balance), GetParam().open);
  EXPECT_EQ(Open(Disk(GetParam().balance)).size(), static_cast<std::size_t>(GetParam().open));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZodiacCut,
                         ::testing::Values(CutCase{"none", 0, 1}, CutCase{"one", 1, 1},
                                           CutCase{"twelve", 12, 12}, CutCase{"thirteen", 13, 12}),
                         ByName());

TEST_F(ZodiacDiskTest, ADropOnAnotherDiskSlotCostsAMoveAndOnAStartSlotOrBackNone) {
  Random::Seed(3);
  ZodiacDisk disk = Disk(2);
  const std::vector<int> open = Open(disk);
  ASSERT_EQ(open.size(), 2u);
  // A sign whose own slot is closed, dropped on an open slot: wrong, unlocked, a move.
  int wrong = 0;
  // Two open slots rule out two signs at most, so the search ends by sign 3. With slots 13 and 15
  // open, sign 1 has its own slot and the result is sign 2.
  for (int i = 1; i <= N && !wrong; ++i)
    if (std::find(open.begin(), open.end(), N + i) == open.end()) wrong = i;
  ZodiacDisk::Drop drop = disk.DropOn(wrong, open[0]);
  EXPECT_EQ(drop.to, open[0]);
  EXPECT_TRUE(drop.costs_move);
  EXPECT_FALSE(disk.IsSignLocked(wrong));
  // Set back on the slot it was lifted from: no move.
  EXPECT_FALSE(disk.DropOn(wrong, open[0]).costs_move);
  // Over an occupied slot: back where it was, no move.
  int other = wrong == 1 ? 2 : 1;
  // This sign has not moved yet, so its start slot has its own number, and a result equal to the
  // sign means it was sent back.
  drop = disk.DropOn(other, open[0]);
  EXPECT_EQ(drop.to, other);
  EXPECT_FALSE(drop.costs_move);
  // Over a locked slot: back.
  int locked = 0;
  for (int s = N + 1; s <= 2 * N && !locked; ++s)
    if (!disk.IsAvailable(s)) locked = s;
  EXPECT_EQ(disk.DropOn(other, locked).to, other);
  // From the disk to a free start slot: no move.
  EXPECT_FALSE(disk.DropOn(wrong, wrong).costs_move);
  EXPECT_EQ(disk.SlotOf(wrong), wrong);
}

TEST_F(ZodiacDiskTest, TheWinningDropCostsNoMoveAndFinishesTheBoard) {
  Random::Seed(5);
  ZodiacDisk disk = Disk(2);
  const std::vector<int> open = Open(disk);
  // Subtracting N turns a disk slot into the sign that belongs there: slot 15 gives sign 3.
  EXPECT_TRUE(disk.DropOn(open[0] - N, open[0]).costs_move) << "the first of two own slots";
  EXPECT_TRUE(disk.IsSignLocked(open[0] - N));
  EXPECT_FALSE(disk.Finished());
  EXPECT_FALSE(disk.DropOn(open[1] - N, open[1]).costs_move);
  EXPECT_TRUE(disk.Finished());
  EXPECT_TRUE(disk.IsComplete());
}

TEST_F(ZodiacDiskTest, TheSkipFreesASignsOwnSlotToAFreeStartSlotFirst) {
  Random::Seed(7);
  ZodiacDisk disk = Disk(1);
  const int own = Open(disk)[0];
  const int sign = own - N;
  const int intruder = sign == 1 ? 2 : 1;
  ASSERT_EQ(disk.DropOn(intruder, own).to, own);
  // The chain is in playing order: the intruder has to leave before the sign can enter. The other
  // signs still stand on their start slots, so the one the intruder left is the only free one.
  const std::vector<ZodiacDisk::Move> moves = disk.SkipOne();
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].sign, intruder);
  EXPECT_TRUE(disk.IsStart(moves[0].to));
  EXPECT_EQ(moves[0].to, intruder) << "the last free start slot met before the intruder";
  EXPECT_EQ(moves[1].sign, sign);
  EXPECT_EQ(moves[1].to, own);
  EXPECT_TRUE(disk.Finished()) << "one open slot set: the game finishes";
  EXPECT_TRUE(disk.SkipOne().empty());
}

class ZodiacSave : public ZodiacDiskTest, public ::testing::WithParamInterface<BrokenSave> {};

TEST_F(ZodiacDiskTest, TheTurnTheOpenSlotsAndTheSignsComeBack) {
  Random::Seed(9);
  ZodiacDisk disk = Disk(3);
  disk.DropOn(1, Open(disk)[0]);
  TableRef section = Table::New();
  disk.Save(section);
  // This board is drawn from later numbers of the same sequence, so its state is not simply a
  // repeat of the saved board's draw.
  ZodiacDisk back = Disk(3);
  std::string why;
  ASSERT_TRUE(back.Restore(section, why)) << why;
  EXPECT_EQ(back.Rotate(), disk.Rotate());
  EXPECT_EQ(Open(back), Open(disk));
  EXPECT_EQ(back.StartOrder(), disk.StartOrder());
  EXPECT_EQ(back.SlotOf(1), disk.SlotOf(1));
}

TEST_P(ZodiacSave, AStateThatDoesNotFitIsRefused) {
  Random::Seed(9);
  ZodiacDisk disk = Disk(3);
  TableRef section = Table::New();
  disk.Save(section);
  // The spoiling edits the saved table in place, so the section passed to Restore() below already
  // carries the damage.
  GetParam().spoil(section->Get("__data").AsTable());
  ZodiacDisk back = Disk(3);
  std::string why;
  EXPECT_FALSE(back.Restore(section, why));
  EXPECT_FALSE(why.empty());
}

// Finds a sign's saved record by name; the names must match those Disk() gives the signs.
TableRef SignRecord(const TableRef& d, int i) {
  return d->Get("pieces").AsTable()->Get("sign_" + std::to_string(i)).AsTable();
}

// Each case spoils one thing in a save that is otherwise whole. In the first, sign 1 still stands
// on slot 1, so giving sign 2 the same holder puts two signs there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZodiacSave,
    ::testing::Values(
        BrokenSave{"two_signs_on_a_slot",
                   [](const TableRef& d) { SignRecord(d, 2)->Set("holder_index", 1); }},
        BrokenSave{"a_sign_missing",
                   [](const TableRef& d) { d->Get("pieces").AsTable()->Set("sign_3", Value()); }},
        BrokenSave{"a_turn_past_the_largest", [](const TableRef& d) { d->Set("rotate", 12); }},
        BrokenSave{"a_level_of_another_skill",
                   [](const TableRef& d) { d->Get("mastering").AsTable()->Set(1, 7); }},
        BrokenSave{"a_start_slot_twice",
                   [](const TableRef& d) {
                     // The list keeps its length, so a check of the count alone would not notice
                     // the repeated slot.
                     const TableRef order = d->Get("start_position").AsTable();
                     order->Set(2, order->Get(1));
                   }},
        BrokenSave{"a_view_past_the_views", [](const TableRef& d) { d->Set("view", 3); }}),
    ByName());

}  // namespace
}  // namespace qm::testing
