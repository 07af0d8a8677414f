// The jigsaw on its board model, without a screen: the snap tolerance at its edge, the deal of the
// balance's count (cut to the picture's pieces), the skip in deal order, the pieces shown in place
// and the board's keys in the save, given back or refused; and the shipped jigsaws' set-up from
// their records and the balance (the mirror's picture set, the newspaper's three start layouts).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/screens/puzzles/jigsaw_board.h"
#include "game/rules/screens/puzzles/puzzle_fixture.h"
#include "game/ui/screens/puzzles/broken_save_case.h"
#include "game/ui/screens/puzzles/jigsaw_puzzle_screen.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// Board tests build a JigsawBoard over a three-piece fixture, call Reset to deal, then drive it
// with Drop and Skip and read the state back through Deal, IsLoose and IsComplete. The deal is
// drawn from the shared Random, so a test seeds it before Reset. The save tests write one board
// into a table and restore a second, fresh board from it, with or without spoiling the table in
// between. The set-up tests use no board: they read the shipped puzzle records through
// JigSawPuzzleScreen and check the resulting view, count, pieces and notes.
class JigsawBoardTest : public RunTest {};

// Three pieces side by side; piece "b" has two start places.
std::shared_ptr<const JigsawData> ThreePieces() {
  // The correct places stand 80 apart, the same as a piece's width, so the solved pieces touch:
  // for n = 1 that is id "b" starting at (110, 500) and belonging at (480, 100). Tests rely on "a"
  // belonging at (400, 100).
  auto data = std::make_shared<JigsawData>();
  data->start_layouts = 1;
  for (int n = 0; n < 3; ++n) {
    JigsawData::Piece piece;
    piece.id = std::string(1, static_cast<char>('a' + n));
    piece.sprite = piece.id + "_spr";
    piece.starts = {{10.0 + 100 * n, 500}};
    piece.correct = {400.0 + 80 * n, 100};
    piece.size = {80, 80};
    data->pieces.push_back(piece);
  }
  return data;
}

// dx and dy are the offset of the dropped corner from the correct place, in pixels and signed.
struct JigsawSnapCase {
  const char* name;
  double dx, dy;
  bool snaps;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const JigsawSnapCase& c, std::ostream* os) {
  *os << c.name;
}

class JigsawSnap : public RunTest, public ::testing::WithParamInterface<JigsawSnapCase> {};

// The point (400, 100) is piece "a"'s correct place in ThreePieces, which lets the static Snaps
// and a real Drop be held to the same answer. With all three pieces dealt, "a" is loose whatever
// the seed draws.
TEST_P(JigsawSnap, ADropSnapsWithinTwentyPixelsOnEachAxis) {
  const engine::Point correct{400, 100};
  const engine::Point corner{correct.x + GetParam().dx, correct.y + GetParam().dy};
  EXPECT_EQ(JigsawBoard::Snaps(corner, correct), GetParam().snaps);
  Random::Seed(3);
  JigsawBoard board(ThreePieces(), 3);
  board.Reset();
  EXPECT_EQ(board.Drop("a", corner), GetParam().snaps);
  EXPECT_EQ(board.IsLoose("a"), !GetParam().snaps);
}

// The (20, 20) case lies about 28 pixels away in a straight line and still snaps, so the tolerance
// is a square tested per axis, not a circle. Twenty is inside it and 21 on a single axis is enough
// to refuse, in either direction.
INSTANTIATE_TEST_SUITE_P(Cases, JigsawSnap,
                         ::testing::Values(JigsawSnapCase{"on_its_place", 0, 0, true},
                                           JigsawSnapCase{"twenty_off_both", 20, 20, true},
                                           JigsawSnapCase{"twenty_off_both_the_other_way", -20, -20,
                                                          true},
                                           JigsawSnapCase{"twenty_one_across", 21, 0, false},
                                           JigsawSnapCase{"twenty_one_down", 0, -21, false},
                                           JigsawSnapCase{"far_off", 300, 300, false}),
                         ByName());

TEST_F(JigsawBoardTest, TheDealDrawsTheCountCutToThePicturesPiecesAndShowsTheRestInPlace) {
  Random::Seed(11);
  JigsawBoard two(ThreePieces(), 2);
  std::set<std::string> dealt_sets;
  for (int round = 0; round < 30; ++round) {
    two.Reset();
    // An ASSERT, because the next line indexes both entries.
    ASSERT_EQ(two.Deal().size(), 2u);
    EXPECT_NE(two.Deal()[0].id, two.Deal()[1].id);
    // The ids are joined in deal order, so "ab" and "ba" count as different deals.
    std::string ids;
    for (const JigsawBoard::Dealt& d : two.Deal()) ids += d.id;
    dealt_sets.insert(ids);
    int in_place = 0;
    for (const char* id : {"a", "b", "c"}) in_place += two.IsInPlace(id) ? 1 : 0;
    EXPECT_EQ(in_place, 1) << "the one not dealt shows in place";
  }
  // Two pieces out of three make three unordered pairs but six ordered ones. More than three
  // distinct strings can therefore only come from a varying order, not just from a varying choice.
  EXPECT_GT(dealt_sets.size(), 3u) << "the deal's order follows the draw";
  // A count of 25 is cut to the three pieces there are.
  JigsawBoard all(ThreePieces(), 25);
  all.Reset();
  EXPECT_EQ(all.Count(), 3);
  EXPECT_EQ(all.LooseCount(), 3) << "a deal of every piece starts with an empty picture";
  // With nothing dealt there is nothing loose, so the board is solved straight after Reset.
  JigsawBoard none(ThreePieces(), 0);
  none.Reset();
  EXPECT_TRUE(none.IsComplete());
}

// The second dealt piece is placed by hand first, which leaves a gap in the deal order. Skip must
// then return entry 0, pass over entry 1 and return entry 2, whose placing completes the board.
TEST_F(JigsawBoardTest, TheSkipPlacesTheFirstLoosePieceInDealOrderAndTheLastSolves) {
  Random::Seed(5);
  JigsawBoard board(ThreePieces(), 3);
  board.Reset();
  const std::string first = board.Deal()[0].id;
  const std::string second = board.Deal()[1].id;
  ASSERT_TRUE(board.Drop(second, board.Data().Find(second)->correct));
  EXPECT_EQ(board.Skip(), first);
  EXPECT_FALSE(board.IsComplete());
  EXPECT_EQ(board.Skip(), board.Deal()[2].id) << "a placed piece is passed over";
  EXPECT_TRUE(board.IsComplete());
  // Once no piece is loose, Skip reports it with an empty optional.
  EXPECT_FALSE(board.Skip().has_value());
  EXPECT_FALSE(board.Drop(first, board.Data().Find(first)->correct)) << "placing is final";
}

// Skipping once before the save leaves one placed and one loose piece in the deal, so the enable
// flags that are compared below cover both states.
TEST_F(JigsawBoardTest, TheDealComesBackInItsOrderWithItsPlacedPieces) {
  Random::Seed(8);
  JigsawBoard board(ThreePieces(), 2);
  board.Reset();
  board.Skip();
  TableRef section = Table::New();
  board.Save(section);
  JigsawBoard back(ThreePieces(), 2);
  std::string why;
  ASSERT_TRUE(back.Restore(section, why)) << why;
  ASSERT_EQ(back.Deal().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back.Deal()[i].id, board.Deal()[i].id);
    EXPECT_EQ(back.Deal()[i].enable, board.Deal()[i].enable);
  }
  // Placing a piece through the board's Skip does not by itself make the restored board read as
  // skipped.
  EXPECT_FALSE(back.skipped());
}

class JigsawSave : public RunTest, public ::testing::WithParamInterface<BrokenSave> {};

// The section is valid until spoil edits it, so a refusal is due to that one edit. Restore must
// return false and also fill in the reason.
TEST_P(JigsawSave, ADealThatDoesNotFitThePictureIsRefused) {
  Random::Seed(9);
  JigsawBoard board(ThreePieces(), 2);
  board.Reset();
  TableRef section = Table::New();
  board.Save(section);
  GetParam().spoil(section);
  JigsawBoard back(ThreePieces(), 2);
  std::string why;
  EXPECT_FALSE(back.Restore(section, why));
  EXPECT_FALSE(why.empty());
}

// Lists in the saved table count from 1, and a deal of two gives entries 1 and 2 to spoil. The
// flag cases swap in a value of another type: text for "enable", the number 1 for "skipped".
INSTANTIATE_TEST_SUITE_P(
    Cases, JigsawSave,
    ::testing::Values(
        BrokenSave{"a_piece_the_picture_lacks",
                   [](const TableRef& s) {
                     s->Get("pieces").AsTable()->Get(1).AsTable()->Set("id", "z");
                   }},
        BrokenSave{"a_piece_twice",
                   [](const TableRef& s) {
                     const TableRef list = s->Get("pieces").AsTable();
                     // Both entries now carry the first one's id, which is a valid id in itself;
                     // only the repetition is wrong.
                     list->Get(2).AsTable()->Set("id", list->Get(1).AsTable()->Get("id"));
                   }},
        BrokenSave{"no_flag",
                   [](const TableRef& s) {
                     s->Get("pieces").AsTable()->Get(1).AsTable()->Set("enable", "yes");
                   }},
        BrokenSave{"skipped_no_flag",
                   [](const TableRef& s) { s->Get("__data").AsTable()->Set("skipped", 1); }}),
    ByName());

// The shipped jigsaws' set-up from their records and the shipped balance.
class JigsawSetupTest : public PuzzleGameTest {
 protected:
  // Loads the unit's record unless one is passed in, then reads the set-up for the given device
  // and skill. A helper that returns a value cannot use ASSERT, so a failed read is recorded here
  // and the empty optional is still returned; callers must check it before dereferencing.
  static std::optional<JigSawPuzzleScreen::Setup> SetupOf(const std::string& id,
                                                          const std::string& unit, int64_t skill,
                                                          const char* device,
                                                          const TableRef& record = nullptr) {
    std::string error;
    const TableRef data = record ? record : RequireUnit("assets/data/scripts/puzzles/" + unit);
    std::optional<JigSawPuzzleScreen::Setup> setup =
        JigSawPuzzleScreen::ReadSetup(id, data, device, skill, unit, error);
    EXPECT_TRUE(setup.has_value()) << error;
    return setup;
  }
};

// Skill 1 leads to view 1 and skill 2 to view 2. The views differ in their sprites but share the
// piece ids, and both device sizes must give the same result.
TEST_F(JigsawSetupTest, TheMirrorShowsThePictureSetOfTheBalancesView) {
  for (const char* device : {"1024x768", "480x320"}) {
    const auto one = SetupOf("JigsawMirrorPuzzle", "jigsaw_mirror_puzzle", 1, device);
    const auto two = SetupOf("JigsawMirrorPuzzle", "jigsaw_mirror_puzzle", 2, device);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->view, 1);
    EXPECT_EQ(two->view, 2);
    EXPECT_EQ(one->data->pieces.size(), 17u);
    EXPECT_EQ(one->data->pieces[0].sprite, "pzl_mirror_part_01_spr");
    EXPECT_EQ(two->data->pieces[0].sprite, "pzl_mirror_second_part_01_spr");
    EXPECT_EQ(one->data->pieces[0].id, two->data->pieces[0].id);
    // Empty notes mean that no value had to be corrected while reading.
    EXPECT_TRUE(one->notes.empty());
  }
}

// At skill 4 the count equals the number of pieces, so the whole picture is dealt.
TEST_F(JigsawSetupTest, TheNewspaperHasThreeStartLayouts) {
  const auto setup = SetupOf("JigsawNewsPaperPuzzle", "jigsaw_newspaper_puzzle", 4, "1024x768");
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->data->start_layouts, 3);
  EXPECT_EQ(setup->data->pieces.size(), 30u);
  EXPECT_EQ(setup->count, 30);
}

// count and view are the inputs; shown_view, dealt and notes are what the set-up must hold after
// correction. An empty view stands for a balance that gives none.
struct MendCase {
  const char* name;
  double count;
  std::optional<int64_t> view;
  int shown_view;
  int dealt;
  std::size_t notes;
};
void PrintTo(const MendCase& c, std::ostream* os) {
  *os << c.name;
}

class JigsawMend : public JigsawSetupTest, public ::testing::WithParamInterface<MendCase> {};

// ReadSetupOf takes the count and view directly, which allows values that the shipped balance need
// not contain. Values out of range must not fail the read: they are corrected, and each correction
// adds one note.
TEST_P(JigsawMend, AViewOutsideTheSetsReadsAsOneAndACountAboveThePiecesIsCutEachNoted) {
  const MendCase& c = GetParam();
  const TableRef record = RequireUnit("assets/data/scripts/puzzles/jigsaw_mirror_puzzle");
  std::string error;
  const std::optional<JigSawPuzzleScreen::Setup> setup =
      JigSawPuzzleScreen::ReadSetupOf(record, "1024x768", c.count, c.view, "mirror", error);
  ASSERT_TRUE(setup.has_value()) << error;
  EXPECT_EQ(setup->view, c.shown_view);
  EXPECT_EQ(setup->count, c.dealt);
  EXPECT_EQ(setup->notes.size(), c.notes);
}

// The mirror has 17 pieces and two picture sets. A count of 18 becomes 17 with one note, views 0,
// 3 and none become 1 with one note, and a count of 36 with view 7 needs both corrections and so
// gives two.
INSTANTIATE_TEST_SUITE_P(Cases, JigsawMend,
                         ::testing::Values(MendCase{"set_two", 12, 2, 2, 12, 0},
                                           MendCase{"every_piece", 17, 1, 1, 17, 0},
                                           MendCase{"set_zero", 12, 0, 1, 12, 1},
                                           MendCase{"set_three", 12, 3, 1, 12, 1},
                                           MendCase{"no_set", 12, std::nullopt, 1, 12, 1},
                                           MendCase{"a_piece_more", 18, 2, 2, 17, 1},
                                           MendCase{"both", 36, 7, 1, 17, 2}),
                         ByName());

}  // namespace
}  // namespace qm::testing
