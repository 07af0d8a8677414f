// The colour differences game without a screen: the draw of the differences (distinct, cut to the
// picture's pieces), the finds counted once, the skip that solves at once without counting, and
// the record in the save, given back (with the variant it plays) or refused.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/rules/screens/puzzles/colour_diff_game.h"
#include "game/rules/screens/puzzles/puzzle_fixture.h"

namespace qm::testing {
namespace {

// Checks the game right after Reset, after a find and a skip, and after a trip through the save. A
// game is built from its kind and the number of pieces in its picture, and Differences then lists
// the pieces to Take. The skill level is set before that, as the balance decides how many to look
// for. For the refusals a good section is copied and spoiled in one place before a second game
// tries to restore it.
constexpr const char* kDiff = "PzlDiffAmusement";

class ColourDiffGameTest : public PuzzleGameTest {
 protected:
  void SetUp() override {
    PuzzleGameTest::SetUp();
    User::SetLocationMasteringLevel(kDiff, 1);
  }
};

TEST_F(ColourDiffGameTest, ANewGameDrawsDistinctDifferencesCutToThePieces) {
  // The draw asks for 5 and is cut to the pieces: 12 gives 5, 5 gives 5, 3 gives 3 and 0 gives 0.
  for (int pieces : {12, 5, 3, 0}) {
    SCOPED_TRACE(pieces);
    ColourDiffGame game(kDiff, pieces);
    game.Reset();
    EXPECT_EQ(game.SearchCount(), std::min(pieces, 5)) << "the balance asks for 5";
    const std::set<int> distinct(game.Differences().begin(), game.Differences().end());
    EXPECT_EQ(distinct.size(), game.Differences().size());
    EXPECT_EQ(static_cast<int>(distinct.size()), game.SearchCount());
    for (int piece : distinct) {
      EXPECT_GE(piece, 1);
      EXPECT_LE(piece, pieces);
    }
    EXPECT_EQ(game.IsComplete(), pieces == 0) << "nothing to find completes at once";
  }
}

TEST_F(ColourDiffGameTest, FindsCountOnceAndTheSkipSolvesWithoutCounting) {
  ColourDiffGame game(kDiff, 12);
  game.Reset();
  const int first = game.Differences().front();
  EXPECT_TRUE(game.Take(first));
  EXPECT_FALSE(game.Take(first)) << "gone already";
  EXPECT_EQ(game.FoundCount(), 1);
  EXPECT_FALSE(game.IsComplete());
  game.SkipAll();
  EXPECT_TRUE(game.Skipped());
  EXPECT_TRUE(game.IsComplete());
  EXPECT_EQ(game.FoundCount(), game.SearchCount());
  // After the skip all 12 pieces count as gone, not just the 5 that differed.
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(game.IsGone(n)) << n;
}

TEST_F(ColourDiffGameTest, TheSavedRecordComesBackOrIsRefused) {
  ColourDiffGame game(kDiff, 12);
  game.Reset();
  game.Take(game.Differences().front());
  TableRef section = Table::New();
  game.Save(section);
  // The variant stands in the section itself, beside the __data table that holds the rest.
  EXPECT_EQ(section->RawGet(PuzzleGame::kVariantKey), Value(ColourDiffGame::kVariant));
  {
    ColourDiffGame back(kDiff, 12);
    std::string why;
    ASSERT_TRUE(back.Restore(section, why)) << why;
    EXPECT_EQ(back.Differences(), game.Differences());
    EXPECT_EQ(back.FoundCount(), 1);
    EXPECT_TRUE(back.IsGone(game.Differences().front()));
  }
  struct Spoil {
    const char* name;
    std::function<void(const TableRef&)> edit;
  };
  auto data = [](const TableRef& s) { return s->RawGet("__data").AsTable(); };
  // The good record has 5 differences among 12 pieces and one find. Piece 13 is outside the
  // picture, copying entry 1 over entry 2 leaves 4 distinct pieces, clearing entry 5 leaves 4 of
  // 5, and a count of 3 does not match the single find.
  const std::vector<Spoil> spoils = {
      {"a found piece the picture lacks",
       [&](const TableRef& s) {
         data(s)->RawGet("found_items").AsTable()->RawSet("piece_13", true);
       }},
      {"a difference twice",
       [&](const TableRef& s) {
         TableRef active = data(s)->RawGet("active_piece_idx").AsTable();
         active->RawSet(2, active->RawGet(1));
       }},
      {"fewer differences than to find",
       [&](const TableRef& s) {
         data(s)->RawGet("active_piece_idx").AsTable()->RawSet(5, Value());
       }},
      {"a found count apart from the finds",
       [&](const TableRef& s) { data(s)->RawSet("found_items_count", 3); }},
      {"no record", [](const TableRef& s) { s->RawSet("__data", Value()); }},
  };
  for (const Spoil& spoil : spoils) {
    SCOPED_TRACE(spoil.name);
    TableRef copy = DeepCopy(section);
    spoil.edit(copy);
    ColourDiffGame back(kDiff, 12);
    std::string why;
    EXPECT_FALSE(back.Restore(copy, why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace qm::testing
