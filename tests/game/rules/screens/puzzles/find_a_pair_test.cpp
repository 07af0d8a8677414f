// The find-a-pair rules on their model, without a screen: the shipped grids and data refused with
// what is wrong, the new field and the shuffle that keeps removed pictures removed, the taps, the
// skip's two outcomes, the countdown's lengths, and the board's keys in the save, given back or
// refused.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/rules/screens/puzzles/find_a_pair.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/rules/screens/puzzles/puzzle_fixture.h"
#include "game/ui/screens/puzzles/broken_save_case.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// Takes the grid from its layout to the found pair and through the save. Reset and NewField lay it
// out so that two cells, named by Solution, share the picture FindId. EnabledList holds the other
// cells still there, and a skip removes from these until too few are left, when it finds the pair
// instead. Shuffle moves the pictures and CountdownTick runs down the time until the blind closes.
// Tests of the save restore into a second game built on the same data.
constexpr const char* kPair = "FindAPairPuzzle";
constexpr const char* kUnit = "assets/data/scripts/puzzles/pzl_find_a_pair";

class FindAPairTest : public PuzzleGameTest {
 protected:
  void SetUp() override {
    PuzzleGameTest::SetUp();
    User::SetLocationMasteringLevel(kPair, 1);
  }
  static TableRef Record(const char* device = "1024x768") {
    return PuzzleData::ForDevice(RequireUnit(kUnit), device);
  }
  static std::shared_ptr<const FindAPairData> Data(const char* device = "1024x768") {
    std::string error;
    auto data = FindAPairData::Read(Record(device), kUnit, error);
    EXPECT_NE(data, nullptr) << error;
    return data;
  }
  FindAPair& NewGame() {
    game_ = std::make_unique<FindAPair>(kPair, Data());
    // Both calls are needed, Reset first: the tests expect a pair to be chosen and the cells to be
    // filled when they get the game.
    game_->Reset();
    game_->NewField();
    return *game_;
  }
  // The pictures of the cells in play.
  static std::multiset<int> PicturesInPlay(const FindAPair& game) {
    // A multiset ignores where a picture lies but keeps how often it occurs, which is what a
    // shuffle must not change.
    std::multiset<int> out;
    for (int cell = 1; cell <= game.Cells(); ++cell)
      if (game.Enabled(cell)) out.insert(game.Picture(cell));
    return out;
  }
  // A cell holding another picture than the cell's.
  static int OtherPicture(const FindAPair& game, int cell) {
    // The result is a cell, not a picture, and 0 if there is none. EnabledList leaves out the two
    // cells of the pair, so for a cell of the pair the first entry already fits.
    for (int other : game.EnabledList())
      if (game.Picture(other) != game.Picture(cell)) return other;
    return 0;
  }

  std::unique_ptr<FindAPair> game_;
};

TEST_F(FindAPairTest, TheShippedGridsHaveAPictureForEveryNumberOnBothDevices) {
  for (const char* device : {"1024x768", "480x320"}) {
    std::shared_ptr<const FindAPairData> data = Data(device);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->levels.size(), 4u);
    for (const FindAPairData::Level& level : data->levels) {
      // One picture is shown twice, so a grid needs one picture fewer than it has cells: 12 cells
      // need 11.
      EXPECT_LE(level.Cells() - 1, static_cast<int>(data->pictures.size()));
      EXPECT_GE(level.field_start.x, 0) << device;
      // The right edge of the last column must stay within the width of the device's screen, 1024
      // or 480.
      EXPECT_LE(level.field_start.x + level.columns * data->cell_size.x,
                device[0] == '1' ? 1024 : 480);
    }
  }
}

struct BrokenData {
  const char* name;
  std::function<void(const TableRef&)> spoil;
  const char* says;
};
void PrintTo(const BrokenData& c, std::ostream* os) {
  *os << c.name;
}

class FindAPairDataRefusal : public FindAPairTest,
                             public ::testing::WithParamInterface<BrokenData> {};

TEST_P(FindAPairDataRefusal, NamesWhatIsWrong) {
  TableRef record = Record();
  GetParam().spoil(record);
  std::string error;
  EXPECT_EQ(FindAPairData::Read(record, kUnit, error), nullptr);
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// One picture is too few for a grid that needs 11, and a grid of 1 by 1 has no room for a pair.
// The last case breaks the second level, so the message must name that level and not the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindAPairDataRefusal,
    ::testing::Values(
        BrokenData{"too_few_pictures",
                   [](const TableRef& r) {
                     r->Set("pieces", Table::List({Table::Map({{"sprite", "a_spr"}})}));
                   },
                   "needs 11 pictures"},
        BrokenData{"grid_of_one_cell",
                   [](const TableRef& r) {
                     r->Get("mastering")
                         .AsTable()
                         ->Get(1)
                         .AsTable()
                         ->Set("FieldSize", Table::List({1, 1}));
                   },
                   "'FieldSize'"},
        BrokenData{"no_blind", [](const TableRef& r) { r->Set("blind", Value()); }, "'blind'"},
        BrokenData{"negative_delay", [](const TableRef& r) { r->Set("MessFieldDelay", -1); },
                   "'MessFieldDelay'"},
        BrokenData{"no_skip_count",
                   [](const TableRef& r) {
                     r->Get("mastering")
                         .AsTable()
                         ->Get(2)
                         .AsTable()
                         ->Set("number_of_pieces_to_skip", Value());
                   },
                   "skill level 2"}),
    ByName());

TEST_F(FindAPairTest, ANewFieldShowsEveryPictureOnceAndThePairTwice) {
  FindAPair& game = NewGame();
  ASSERT_TRUE(game.FindId().has_value());
  std::map<int, int> count;
  for (int cell = 1; cell <= game.Cells(); ++cell) ++count[game.Picture(cell)];
  // Pictures are numbered from 1 to one less than the cells. With 12 cells, 11 pictures fill 11 of
  // them and the pair's second copy fills the last.
  for (int picture = 1; picture < game.Cells(); ++picture)
    EXPECT_EQ(count[picture], picture == *game.FindId() ? 2 : 1) << picture;
  EXPECT_EQ(game.Solution().size(), 2u);
  EXPECT_EQ(static_cast<int>(game.EnabledList().size()), game.Cells() - 2);
}

TEST_F(FindAPairTest, TheShuffleCarriesRemovedPicturesAndKeepsThePair) {
  FindAPair& game = NewGame();
  // The skip comes before the first shuffle so that there are removed pictures to carry along. The
  // pictures in play are noted after it, and each of the five shuffles must keep them.
  const FindAPair::Skip skip = game.UseSkip();
  ASSERT_FALSE(skip.finds);
  ASSERT_EQ(static_cast<int>(skip.removed.size()), game.Level().pieces_to_skip);
  const std::multiset<int> before = PicturesInPlay(game);
  for (int round = 0; round < 5; ++round) {
    game.Shuffle();
    EXPECT_EQ(PicturesInPlay(game), before);
    ASSERT_EQ(game.Solution().size(), 2u);
    EXPECT_EQ(game.Picture(game.Solution()[0]), *game.FindId());
    EXPECT_EQ(game.Picture(game.Solution()[1]), *game.FindId());
  }
}

TEST_F(FindAPairTest, TapsFindThePairOnlyWithTwoEqualPictures) {
  FindAPair& game = NewGame();
  const int a = game.Solution()[0], b = game.Solution()[1];
  EXPECT_EQ(game.TapCell(a), FindAPair::Tap::First);
  EXPECT_EQ(game.TapCell(a), FindAPair::Tap::Ignored) << "the same cell again does nothing";
  // A mismatch ends the turn and clears the first cell, so the next tap starts a new one. The pair
  // is then tapped as b, a, which shows that the order of its two cells does not matter.
  EXPECT_EQ(game.TapCell(OtherPicture(game, a)), FindAPair::Tap::Mismatch);
  EXPECT_FALSE(game.FirstCell().has_value());
  EXPECT_EQ(game.TapCell(b), FindAPair::Tap::First);
  EXPECT_EQ(game.TapCell(a), FindAPair::Tap::Found);
  EXPECT_TRUE(game.IsComplete());
  EXPECT_EQ(game.TapCell(OtherPicture(game, a)), FindAPair::Tap::Ignored);
}

TEST_F(FindAPairTest, TheSkipRemovesExactlyNLeftAndFindsThePairWithFewer) {
  FindAPair& game = NewGame();
  // The loop skips while more than n cells are left to remove. If 10 cells were left and n were 5,
  // one skip would leave 5 and the branch for exactly n would run. If n were 3, the list would go
  // 10, 7, 4, 1 and that branch would be passed over.
  const int n = game.Level().pieces_to_skip;
  while (static_cast<int>(game.EnabledList().size()) > n) ASSERT_FALSE(game.UseSkip().finds);
  // The skips removed pictures until fewer than N could be left; the list now holds N or fewer.
  const int left = static_cast<int>(game.EnabledList().size());
  if (left == n) {
    const FindAPair::Skip skip = game.UseSkip();
    EXPECT_FALSE(skip.finds);
    EXPECT_EQ(static_cast<int>(skip.removed.size()), n);
    EXPECT_TRUE(game.EnabledList().empty());
    EXPECT_FALSE(game.IsComplete()) << "the player still taps the pair";
  }
  // Fewer than n cells are left on either way here, so this skip finds the pair and completes the
  // game.
  const FindAPair::Skip last = game.UseSkip();
  EXPECT_TRUE(last.finds);
  EXPECT_TRUE(game.IsComplete());
}

struct CountdownCase {
  const char* name;
  int countdown;  // from 1
  int ticks;      // until the blind closes
};
void PrintTo(const CountdownCase& c, std::ostream* os) {
  *os << c.name;
}

class FindAPairCountdown : public FindAPairTest,
                           public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(FindAPairCountdown, LastsItsSecondsAndTheTickAfterZero) {
  FindAPair& game = NewGame();
  // Each countdown must run until it closes, because the next one is longer. To check the third,
  // the first two are played through and not measured.
  for (int countdown = 1; countdown <= GetParam().countdown; ++countdown) {
    int ticks = 0;
    std::vector<double> shown;
    for (;;) {
      const FindAPair::Tick tick = game.CountdownTick();
      ++ticks;
      shown.push_back(tick.shown);
      if (tick.close) break;
      // Ends the test if the blind never closes.
      ASSERT_LT(ticks, 1000);
    }
    if (countdown == GetParam().countdown) {
      EXPECT_EQ(ticks, GetParam().ticks);
      // The first countdown shows 10 at its first tick and 0 at its last, which makes 11 ticks,
      // one more than its seconds.
      EXPECT_EQ(shown.front(), GetParam().ticks - 1);
      EXPECT_EQ(shown.back(), 0);
    }
  }
}

// The shipped countdown: 10 s, then 5 s more each time.
INSTANTIATE_TEST_SUITE_P(Cases, FindAPairCountdown,
                         ::testing::Values(CountdownCase{"first", 1, 11},
                                           CountdownCase{"second", 2, 16},
                                           CountdownCase{"third", 3, 21}),
                         ByName());

TEST_F(FindAPairTest, ASavedBoardComesBackWithItsCountdown) {
  FindAPair& game = NewGame();
  // The skip and the tick change the board from its fresh state, so the comparison below covers
  // removed cells and a countdown already running.
  game.UseSkip();
  game.CountdownTick();
  TableRef section = Table::New();
  game.Save(section);
  FindAPair back(kPair, Data());
  std::string why;
  ASSERT_TRUE(back.Restore(section, why)) << why;
  EXPECT_EQ(back.FindId(), game.FindId());
  EXPECT_EQ(back.Solution(), game.Solution());
  EXPECT_EQ(back.EnabledList(), game.EnabledList());
  EXPECT_EQ(back.MessTime(), game.MessTime());
  EXPECT_EQ(back.SumMessTime(), game.SumMessTime());
}

class FindAPairSaveRefusal : public FindAPairTest,
                             public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(FindAPairSaveRefusal, StartsANewGame) {
  FindAPair& game = NewGame();
  TableRef section = Table::New();
  game.Save(section);
  GetParam().spoil(section->Get("__data").AsTable());
  FindAPair back(kPair, Data());
  std::string why;
  EXPECT_FALSE(back.Restore(section, why));
  EXPECT_FALSE(why.empty());
}

// Each case spoils one entry of a good save. Three cells are too few for the grid, a cell may be
// listed as in play only once, 99 is no picture of the grid, and the skipped flag must not be
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindAPairSaveRefusal,
    ::testing::Values(
        BrokenSave{"field_too_short",
                   [](const TableRef& d) {
                     d->Set("__field", Table::List({1, 1, 2}));
                   }},
        BrokenSave{"pair_shown_once",
                   [](const TableRef& d) {
                     const TableRef field = d->Get("__field").AsTable();
                     for (int cell = 1; cell <= static_cast<int>(field->Length()); ++cell)
                       if (field->Get(cell) == d->Get("find_id")) {
                         // Only the first cell showing the pair's picture is changed, to 2 if that
                         // picture is 1 and otherwise to 1. The break leaves the other one, so the
                         // pair shows once.
                         field->Set(cell, d->Get("find_id").AsNumber() == 1 ? 2 : 1);
                         break;
                       }
                   }},
        BrokenSave{"cell_in_play_twice",
                   [](const TableRef& d) {
                     const TableRef on = d->Get("__enabled_buttons").AsTable();
                     on->Append(on->Get(1));
                   }},
        BrokenSave{"pair_picture_off_the_grid", [](const TableRef& d) { d->Set("find_id", 99); }},
        BrokenSave{"skipped_no_flag", [](const TableRef& d) { d->Set("skipped", "yes"); }}),
    ByName());

}  // namespace
}  // namespace qm::testing
