// The differences game and its misclick penalty without a screen: the penalty due at each count
// of misclicks, the drain against a time game's clock and a move game's, the draw of the
// differences (a number to find above the picture's pieces cut to them), the finds, and the
// game's keys in the save, given back or refused.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/profile/user/user_puzzles.h"
#include "game/rules/screens/puzzles/diff_game.h"
#include "game/rules/screens/puzzles/puzzle_fixture.h"

namespace qm::testing {
namespace {

// Checks the misclick penalty and the board of differences, first apart from each other. Apply
// adds a misclick to the count kept in the profile and returns the penalty due; Tick then takes it
// from a game's clock second by second until it returns false. On the board, Reset draws the
// pieces that differ and the side of each, and Find marks one as found. Save writes these marks
// with their count, and Restore checks one against the other.
constexpr const char* kDiffKind = "PzlDiffAmusement";

struct PenaltyCase {
  const char* name;
  double misclicks;
  MisclickPenalty::Rates rates;
  double due;
};

void PrintTo(const PenaltyCase& c, std::ostream* os) {
  *os << c.name;
}

class MisclickPenaltyTest : public ::testing::TestWithParam<PenaltyCase> {};

TEST_P(MisclickPenaltyTest, EveryFifthMisclickInARowIsDue) {
  const PenaltyCase& c = GetParam();
  EXPECT_EQ(MisclickPenalty::PenaltyFor(c.misclicks, c.rates), c.due);
}

// The order is the base cost, the growth for each further five misclicks, and the limit on a
// single penalty.
constexpr MisclickPenalty::Rates kRates{3, 2, 20};

// Only multiples of five cost anything: 5 gives 3, 10 gives 3 + 2 = 5 and 15 gives 3 + 2 * 2 = 7.
// The limit caps the sum, so 5 becomes 4 under a limit of 4 but stays 5 under 5 or 5.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MisclickPenaltyTest,
    ::testing::Values(PenaltyCase{"None", 0, kRates, 0}, PenaltyCase{"TheFourth", 4, kRates, 0},
                      PenaltyCase{"TheFifthCostsTheBase", 5, kRates, 3},
                      PenaltyCase{"TheSixth", 6, kRates, 0}, PenaltyCase{"TheNinth", 9, kRates, 0},
                      PenaltyCase{"TheTenthAddsTheGrowth", 10, kRates, 5},
                      PenaltyCase{"TheFifteenthAddsItTwice", 15, kRates, 7},
                      PenaltyCase{"CappedAtTheLimit", 10, {3, 2, 4}, 4},
                      PenaltyCase{"ExactlyAtTheLimit", 10, {3, 2, 5}, 5},
                      PenaltyCase{"JustBelowTheLimit", 10, {3, 2, 5.5}, 5}),
    [](const ::testing::TestParamInfo<PenaltyCase>& info) { return std::string(info.param.name); });

class DiffGameTest : public PuzzleGameTest {
 protected:
  void SetUp() override {
    PuzzleGameTest::SetUp();
    User::SetLocationMasteringLevel(kDiffKind, 1);
  }
};

struct DrainCase {
  const char* name;
  std::optional<double> game_time;
  double penalty;
  int ticks;                         // ticks that go on before the last
  std::optional<double> time_after;  // the game's time when the drain ended
};

void PrintTo(const DrainCase& c, std::ostream* os) {
  *os << c.name;
}

class PenaltyDrainTest : public DiffGameTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(PenaltyDrainTest, DrainsASecondATickUntilThePenaltyOrTheTimeIsUsedUp) {
  const DrainCase& c = GetParam();
  RecordingKind kind;
  PuzzleGame game(kDiffKind, kind);
  game.SetGameTime(c.game_time);
  // With no growth and a limit above every case, the penalty due is exactly the base. The stored
  // count of 4 then makes a single Apply the fifth misclick.
  MisclickPenalty penalty(kDiffKind, {c.penalty, 0, 100});
  User::SetPuzzleNumberOfMisclicks(kDiffKind, 4);
  EXPECT_EQ(penalty.Apply(), c.penalty) << "the fifth misclick";
  // The tick that returns false is not counted. The bound ends the test if the drain never stops.
  int ticks = 0;
  while (penalty.Tick(game)) ASSERT_LT(++ticks, 100);
  EXPECT_EQ(ticks, c.ticks);
  EXPECT_EQ(game.GameTime(), c.time_after);
  EXPECT_FALSE(penalty.Running());
}

// With 60 s and a penalty of 3, three ticks lead to 57 and the fourth only reports the end. With 2
// s and a penalty of 5, the first tick leaves 1 and the second reaches 0 and ends the drain at
// once, so one tick is counted. Without a clock the first tick already returns false.
INSTANTIATE_TEST_SUITE_P(
    Cases, PenaltyDrainTest,
    ::testing::Values(DrainCase{"ThreeSecondsOfPlenty", 60, 3, 3, 57},
                      DrainCase{"MoreThanTheTimeLeftStopsAtZero", 2, 5, 1, 0},
                      DrainCase{"ExactlyTheTimeLeft", 3, 3, 2, 0},
                      DrainCase{"AMoveGameDrainsNothing", std::nullopt, 3, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<DrainCase>& info) { return std::string(info.param.name); });

TEST_F(DiffGameTest, AFindSetsTheCountBackAndTheNextPenaltyNeedsFiveMore) {
  MisclickPenalty penalty(kDiffKind, kRates);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(penalty.Apply(), 0);
  // Without this the next Apply would be the fifth in a row and cost 3.
  penalty.Reset();
  EXPECT_EQ(penalty.Misclicks(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(penalty.Apply(), 0);
  EXPECT_EQ(penalty.Apply(), 3);
  EXPECT_EQ(User::GetPuzzleNumberOfMisclicks(kDiffKind), 5) << "kept in the profile";
}

TEST_F(DiffGameTest, ANewGameDrawsDistinctDifferencesOnEitherSide) {
  // One game may put all its differences on the same side, so the sides are gathered over 20 games
  // before both are expected.
  std::set<DiffGame::Side> sides_seen;
  for (int round = 0; round < 20; ++round) {
    DiffGame game(kDiffKind, 12);
    game.Reset();
    EXPECT_EQ(static_cast<int>(game.Sides().size()), game.SearchCount());
    for (const auto& [piece, side] : game.Sides()) {
      EXPECT_GE(piece, 1);
      EXPECT_LE(piece, 12);
      EXPECT_NE(side, DiffGame::Side::Found);
      sides_seen.insert(side);
    }
    EXPECT_EQ(game.FoundCount(), 0);
  }
  EXPECT_EQ(sides_seen.size(), 2u);
}

TEST_F(DiffGameTest, ANumberToFindAboveThePiecesIsCutToThem) {
  DiffGame game(kDiffKind, 2);
  game.Reset();
  EXPECT_EQ(game.SearchCount(), 2);
  EXPECT_EQ(game.Sides().size(), 2u);
  DiffGame none(kDiffKind, 0);
  none.Reset();
  EXPECT_EQ(none.SearchCount(), 0);
  EXPECT_TRUE(none.IsComplete()) << "nothing to find completes at once";
}

TEST_F(DiffGameTest, FindsCountOnceAndOnlyDifferences) {
  DiffGame game(kDiffKind, 12);
  game.Reset();
  int difference = game.Sides().begin()->first;
  // SideOf gives nothing for a piece that is no difference, so the loop stops at the first such
  // piece. A found difference still has a side, Found.
  int plain = 1;
  while (game.SideOf(plain)) ++plain;
  EXPECT_FALSE(game.Find(plain)) << "drawn in both halves";
  EXPECT_TRUE(game.Find(difference));
  EXPECT_FALSE(game.Find(difference)) << "found already";
  EXPECT_EQ(game.FoundCount(), 1);
  EXPECT_EQ(game.SideOf(difference), DiffGame::Side::Found);
}

TEST_F(DiffGameTest, TheSavedGameComesBackOrIsRefused) {
  DiffGame game(kDiffKind, 12);
  game.Reset();
  game.Find(game.Sides().begin()->first);
  TableRef section = Table::New();
  game.Save(section);
  {
    DiffGame back(kDiffKind, 12);
    std::string why;
    ASSERT_TRUE(back.Restore(section, why)) << why;
    EXPECT_EQ(back.Sides(), game.Sides());
    EXPECT_EQ(back.FoundCount(), 1);
  }
  struct Spoil {
    const char* name;
    std::function<void(const TableRef&)> edit;
  };
  const int first = game.Sides().begin()->first;
  // The game has 12 pieces and one find. Piece 13 is outside the picture, 4 stands for no side,
  // and a count of 2 does not match the one piece marked as found.
  const std::vector<Spoil> spoils = {
      {"a piece the picture lacks",
       [](const TableRef& s) { s->RawGet("__search_items_indexes").AsTable()->RawSet(13, 1); }},
      {"a side that is none",
       [first](const TableRef& s) {
         s->RawGet("__search_items_indexes").AsTable()->RawSet(first, 4);
       }},
      {"a found count apart from the marks",
       [](const TableRef& s) { s->RawSet("__found_items_count", 2); }},
      {"no differences", [](const TableRef& s) { s->RawSet("__search_items_indexes", Value()); }},
  };
  for (const Spoil& spoil : spoils) {
    SCOPED_TRACE(spoil.name);
    TableRef copy = DeepCopy(section);
    spoil.edit(copy);
    DiffGame back(kDiffKind, 12);
    std::string why;
    EXPECT_FALSE(back.Restore(copy, why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace qm::testing
