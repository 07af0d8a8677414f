// The medallion's rings on their model, without a screen: the angle test at its edges, a tap with
// its links, the skip's direction, the start draw, the check that taps bring every start home and
// the board's key in the save, given back or refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/rules/screens/puzzles/medallion_rings.h"
#include "game/ui/screens/puzzles/broken_save_case.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// Builds MedallionRings from short lists of steps and links and checks how angles change through
// Tap, Skip, SetAngle and Reset. Rings and links are numbered from 1, and angles are kept in
// degrees without being reduced to one turn, so being home means standing near a multiple of 360.
// Static checks cover the angle test and the solvability of a ring list, which need no board. The
// save tests pass the angles through a table with Save and Restore.
class MedallionRingsTest : public RunTest {};

using Ring = MedallionRings::Ring;

struct AngleCase {
  const char* name;
  double angle;
  bool correct;
};
void PrintTo(const AngleCase& c, std::ostream* os) {
  *os << c.name;
}

class MedallionAngle : public RunTest, public ::testing::WithParamInterface<AngleCase> {};

// The test looks at the distance to the nearest multiple of 360, on either side and for negative
// angles too.
TEST_P(MedallionAngle, CountsAsZeroWithinATenthOfADegreeOfAWholeTurn) {
  EXPECT_EQ(MedallionRings::IsPieceOnCorrectPos(GetParam().angle), GetParam().correct);
}

// For example 720.05 is 0.05 past two turns and -359.95 is 0.05 from a full turn back, so both
// count; 359.85 is 0.15 short and does not.
INSTANTIATE_TEST_SUITE_P(Cases, MedallionAngle,
                         ::testing::Values(AngleCase{"zero", 0, true},
                                           AngleCase{"a_tenth", 0.1, true},
                                           AngleCase{"past_a_tenth", 0.1001, false},
                                           AngleCase{"minus_a_tenth", -0.1, true},
                                           AngleCase{"eight_steps_of_45", 8 * 45.0, true},
                                           AngleCase{"two_turns_and_a_bit", 720.05, true},
                                           AngleCase{"short_of_a_turn", -359.95, true},
                                           AngleCase{"short_of_a_turn_by_more", 359.85, false},
                                           AngleCase{"a_step", 45, false},
                                           AngleCase{"half_a_turn", 180, false},
                                           AngleCase{"three_turns_less_a_step", 1035, false}),
                         ByName());

TEST_F(MedallionRingsTest, ATapTurnsTheRingAndItsLinksByTheirOwnStepsAndStoresTheEndsAtOnce) {
  // A link holds a ring number and a signed count of that ring's own steps. One tap on ring 1
  // turns it by 60, ring 2 by 2 * 45 = 90 and ring 3 by -1 * 90 = -90.
  MedallionRings rings({Ring{60, {{2, 2}, {3, -1}}}, Ring{45, {}}, Ring{90, {}}});
  // The tapped ring comes first in the result, followed by its links in their listed order.
  const std::vector<MedallionRings::Turn> turns = rings.Tap(1);
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_EQ(turns[0].ring, 1);
  EXPECT_DOUBLE_EQ(turns[0].to, 60);
  EXPECT_EQ(turns[1].ring, 2);
  EXPECT_DOUBLE_EQ(turns[1].to, 90);
  EXPECT_EQ(turns[2].ring, 3);
  EXPECT_DOUBLE_EQ(turns[2].to, -90);
  EXPECT_DOUBLE_EQ(rings.Angle(3), -90) << "the angle is not reduced";
  // Six taps in all bring ring 1 to 360, ring 2 to 540 and ring 3 to -540, so only ring 1 is home.
  for (int n = 0; n < 5; ++n) rings.Tap(1);
  EXPECT_DOUBLE_EQ(rings.Angle(1), 360);
  EXPECT_DOUBLE_EQ(rings.Angle(2), 540);
  EXPECT_FALSE(rings.IsComplete());
  // Rings 2 and 3 have no links and can be finished alone: 540 + 4 * 45 = 720 and -540 + 10 * 90 =
  // 360. Both are whole turns.
  for (int n = 0; n < 4; ++n) rings.Tap(2);
  for (int n = 0; n < 10; ++n) rings.Tap(3);
  EXPECT_TRUE(rings.IsComplete()) << rings.Angle(1) << " " << rings.Angle(2) << " "
                                  << rings.Angle(3);
  EXPECT_TRUE(rings.Tap(4).empty()) << "no such ring";
}

// turn is the signed number of degrees the skip must add to angle.
struct SkipCase {
  const char* name;
  double angle;
  double turn;
};
void PrintTo(const SkipCase& c, std::ostream* os) {
  *os << c.name;
}

class MedallionSkip : public RunTest, public ::testing::WithParamInterface<SkipCase> {};

// Ring 2 links to ring 3, and ring 3 is also away from home. A skip that took the wrong ring or
// followed the link like a tap would therefore show in ring 3's angle, which must stay at 90.
TEST_P(MedallionSkip, TurnsTheFirstRingNotHomeTheShortWayAlone) {
  MedallionRings rings({Ring{90, {}}, Ring{90, {{3, 1}}}, Ring{90, {}}});
  rings.SetAngle(2, GetParam().angle);
  rings.SetAngle(3, 90);
  EXPECT_DOUBLE_EQ(rings.CalculateTransformAngleOnSkipPiece(2), GetParam().turn);
  const std::optional<MedallionRings::Turn> turn = rings.Skip();
  ASSERT_TRUE(turn.has_value());
  EXPECT_EQ(turn->ring, 2) << "ring 1 stands at 0";
  EXPECT_DOUBLE_EQ(turn->to - turn->from, GetParam().turn);
  EXPECT_TRUE(MedallionRings::IsPieceOnCorrectPos(rings.Angle(2)));
  EXPECT_DOUBLE_EQ(rings.Angle(3), 90) << "a skip turns no linked ring";
}

// The target is the nearer whole turn: 270 goes up 90 to 360, 450 goes back 90 to 360 and -90 goes
// up to 0. At exactly 180 both ways are equally long, and the ring turns down to 0.
INSTANTIATE_TEST_SUITE_P(Cases, MedallionSkip,
                         ::testing::Values(SkipCase{"above_half_up_to_a_turn", 270, 90},
                                           SkipCase{"below_half_down_to_0", 90, -90},
                                           SkipCase{"half_a_turn_down_to_0", 180, -180},
                                           SkipCase{"past_a_turn_up", 450, -90},
                                           SkipCase{"below_zero_up_to_0", -90, 90}),
                         ByName());

// A ring at 360 counts as home although its stored angle is not 0, so Skip finds nothing to turn.
TEST_F(MedallionRingsTest, TheSkipWithEveryRingHomeDoesNothingAndAnEmptyListIsSolved) {
  MedallionRings rings({Ring{45, {}}});
  rings.SetAngle(1, 360);
  EXPECT_FALSE(rings.Skip().has_value());
  EXPECT_TRUE(MedallionRings({}).IsComplete());
}

// A turn holds 51 whole steps of 7, and the draw takes 0 to 50 of them, which makes 50 * 7 = 350
// the highest start. A step of 120 fits three times and gives 0, 120 or 240.
TEST_F(MedallionRingsTest, TheStartIsAMultipleOfEachStepBelowAWholeTurn) {
  Random::Seed(7);
  MedallionRings rings({Ring{7, {}}, Ring{120, {}}});
  bool seen_top = false;
  for (int round = 0; round < 400; ++round) {
    rings.Reset();
    const double a = rings.Angle(1);
    EXPECT_GE(a, 0);
    EXPECT_LE(a, 350);
    // Small whole numbers are exact in a double, so the remainder can be compared with 0 directly.
    EXPECT_DOUBLE_EQ(std::fmod(a, 7), 0);
    seen_top = seen_top || a == 350;
    EXPECT_TRUE(rings.Angle(2) == 0 || rings.Angle(2) == 120 || rings.Angle(2) == 240);
  }
  // The top value is one of 51, so 400 rounds are ample to meet it, and the fixed seed makes the
  // run repeatable.
  EXPECT_TRUE(seen_top) << "the draw reaches 350 with a step of 7";
}

struct SolvableCase {
  const char* name;
  std::vector<Ring> rings;
  bool solvable;
};
void PrintTo(const SolvableCase& c, std::ostream* os) {
  *os << c.name;
}

class MedallionSolvable : public RunTest, public ::testing::WithParamInterface<SolvableCase> {};

// CheckSolvable answers with a description of the fault; an empty string means that the rings can
// be solved.
TEST_P(MedallionSolvable, TellsWhetherTapsBringEveryStartHome) {
  const std::string fault = MedallionRings::CheckSolvable(GetParam().rings);
  EXPECT_EQ(fault.empty(), GetParam().solvable) << fault;
}

// The chain is solvable because its links run one way: ring 1 can be brought home first, then ring
// 2, then ring 3, and no later tap disturbs an earlier ring. A step of 7 does not divide 360 and
// is reported as a fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedallionSolvable,
    ::testing::Values(
        SolvableCase{"free_rings", {Ring{60, {}}, Ring{90, {}}}, true},
        SolvableCase{
            "a_chain_inwards", {Ring{60, {{2, 1}}}, Ring{90, {{3, 2}}}, Ring{45, {}}}, true},
        // Both taps turn both rings alike: the rings never stand apart.
        SolvableCase{"two_rings_bound_together", {Ring{90, {{2, 1}}}, Ring{90, {{1, 1}}}}, false},
        SolvableCase{"a_step_not_dividing_a_turn", {Ring{7, {}}}, false}),
    ByName());

class MedallionSave : public RunTest, public ::testing::WithParamInterface<BrokenSave> {};

// Angles above one turn and below zero are used on purpose: 420 must not come back as 60, nor -45
// as 315.
TEST_F(MedallionRingsTest, TheSavedAnglesComeBack) {
  MedallionRings rings({Ring{60, {}}, Ring{45, {}}});
  rings.SetAngle(1, 420);
  rings.SetAngle(2, -45);
  TableRef section = Table::New();
  rings.Save(section);
  MedallionRings back({Ring{60, {}}, Ring{45, {}}});
  std::string why;
  ASSERT_TRUE(back.Restore(section, why)) << why;
  EXPECT_DOUBLE_EQ(back.Angle(1), 420);
  EXPECT_DOUBLE_EQ(back.Angle(2), -45);
}

TEST_P(MedallionSave, ASaveThatDoesNotFitTheLevelIsRefused) {
  MedallionRings rings({Ring{60, {}}, Ring{45, {}}});
  TableRef section = Table::New();
  rings.Save(section);
  // The edit receives the inner "__data" table here, not the whole section, so the cases below
  // start from "pieces".
  GetParam().spoil(section->Get("__data").AsTable());
  std::string why;
  EXPECT_FALSE(rings.Restore(section, why));
  EXPECT_FALSE(why.empty());
}

// The saved list must have one entry for each of the two rings, and each entry must hold a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedallionSave,
    ::testing::Values(
        BrokenSave{"a_ring_short",
                   [](const TableRef& d) { d->Get("pieces").AsTable()->Set(2, Value()); }},
        BrokenSave{"a_ring_more",
                   [](const TableRef& d) {
                     // The added entry is well formed, which leaves the count of three as the only
                     // thing wrong.
                     d->Get("pieces").AsTable()->Append(Table::Map({{"rotation_deg", 0}}));
                   }},
        BrokenSave{"an_angle_that_is_text",
                   [](const TableRef& d) {
                     // The text "90" looks like a number but must be refused, not converted.
                     d->Get("pieces").AsTable()->Get(1).AsTable()->Set("rotation_deg", "90");
                   }},
        BrokenSave{"no_pieces", [](const TableRef& d) { d->Set("pieces", Value()); }}),
    ByName());

}  // namespace
}  // namespace qm::testing
