// Mini-game values: the list rule (a row's list replaces the Default list whole), the field rule
// of kind and award, the skip price at the player's mastery, the award lookup, the Default row's
// penalty and the moves packs with their charge.
#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/data/balance/features_fixture.h"

namespace qm::testing {
namespace {

// Publishes a text whose rows each override the Default row in a different way, then checks which
// source every getter answers from. ShelfPuzzle brings its own, shorter lists, ZodiacPuzzle brings
// empty lists and half an award, and MatchCardPuzzle has no row. The skip price also depends on
// the mastery level held by the fake player, and buying moves draws on its purses. The last test
// breaks one entry at a time and expects the validators to refuse the copy.
const char* const kPuzzles = R"(
  revision = 1,
  location_state = {
    [DefaultValue] = {
      level = 1,
      puzzle_type = PuzzleType.Time,
      puzzle_skill_level = { 1, 1, 2, 2, 3, 3, 4, 4 },
      pieces = { 6, 8, 10, 12 },
      puzzle_number_of_moves = { 40, 38, 36, 34, 32, 30, 28, 26 },
      puzzle_session_time = { 180, 170, 160, 150, 140, 130, 120, 110 },
      skip_cost = { premium_money = { 3, 3, 4, 4, 5, 5, 6, 6 }, money = { 100, 100 } },
      complete_award = { item = "hint_item_hint", quantity = 1 },
      penalty_time = 3, penalty_time_add = 2, penalty_limit = 9,
    },
    [PuzzlesId.ShelfPuzzle] = {
      puzzle_type = PuzzleType.Move,
      puzzle_skill_level = { 1, 2 },
      pieces = { 4, 5, 6 },
      skip_cost = { premium_money = { 9 }, money = { 50, 60, 70 } },
      complete_award = { item = "tool_item_hook" },
    },
    [PuzzlesId.ZodiacPuzzle] = {
      skip_cost = { premium_money = {}, money = {} },
      complete_award = { quantity = 3 },
    },
    SomeSceneLocation = { level = 4 },
  },
  purchases = {
    pzl_moves = {
      { price = { premium_money = 2 }, value = 5 },
      { price = { money = 700 }, value = 3 },
    },
  },
)";

class PuzzleTest : public FeatureTest {
 public:
  void SetUp() override {
    FeatureTest::SetUp();
    Publish(kPuzzles);
  }
};

TEST_F(PuzzleTest, ARowsListReplacesTheDefaultListWhole) {
  // The row's list lacks level 3: absent, not the Default entry.
  EXPECT_EQ(Balance::GetPuzzleSkillLevel("ShelfPuzzle", 2), 2);
  EXPECT_EQ(Balance::GetPuzzleSkillLevel("ShelfPuzzle", 3), std::nullopt);
  // The number of levels is the length of the pieces list, here { 4, 5, 6 }, and not of the two
  // skill levels.
  EXPECT_EQ(Balance::getNumberOfMasteringLevels("ShelfPuzzle"), 3);
  EXPECT_EQ(Balance::getPuzzlePiecesPerMasteringLevel("ShelfPuzzle", 3), 6);
  EXPECT_EQ(Balance::getPuzzlePiecesPerMasteringLevel("ShelfPuzzle", 4), std::nullopt);
  // Without a row every value is the Default row's.
  const struct { const char* puzzle; } without[] = {{"MatchCardPuzzle"}, {"ZodiacPuzzle"}};
  // ZodiacPuzzle does have a row, but one without kind, skill levels, pieces, moves or times, so
  // it must answer just like MatchCardPuzzle. Mastery 3 reads the third Default skill level, 2,
  // and mastery 8 the last number of moves, 26.
  for (const auto& c : without) {
    SCOPED_TRACE(c.puzzle);
    EXPECT_EQ(Balance::GetPuzzleType(c.puzzle), "time");
    EXPECT_EQ(Balance::GetPuzzleSkillLevel(c.puzzle, 3), 2);
    EXPECT_EQ(Balance::getNumberOfMasteringLevels(c.puzzle), 4);
    EXPECT_EQ(Balance::getPuzzleNumberOfMoves(c.puzzle, 8), 26);
    EXPECT_EQ(Balance::getPuzzleSessionTime(c.puzzle, 1), 180);
  }
  EXPECT_TRUE(Balance::GetPuzzleData("MatchCardPuzzle").IsNil());
  EXPECT_TRUE(Balance::GetPuzzleDefaultData().IsTable());
  EXPECT_EQ(Balance::GetPuzzleType("ShelfPuzzle"), "move");
}

TEST_F(PuzzleTest, TheDefaultRowMustHoldTheListsReadFirst) {
  Balance::StoreInLoadedData({"location_state", "Default", "puzzle_skill_level"}, Value());
  // ShelfPuzzle has its own list with a level 1, yet the call fails: the Default list must exist
  // even when the row's list would give the answer.
  EXPECT_THROW(Balance::GetPuzzleSkillLevel("ShelfPuzzle", 1), GameError);
  EXPECT_THROW(Balance::GetPuzzleSkillLevel("", 1), GameAssertion);
}

TEST_F(PuzzleTest, TheSkipPriceAtThePlayersMastery) {
  // The order of search is row stamps, row coins, Default stamps, Default coins, and the first
  // list with an entry at the level wins. ShelfPuzzle at 2 has no second stamp price in { 9 }, so
  // the second coin price, 60, is taken.
  const struct {
    const char* puzzle;
    std::optional<int64_t> level;
    std::optional<double> cost;
  } cases[] = {
      {"ShelfPuzzle", 1, 9},      // the row's stamps
      {"ShelfPuzzle", 2, 60},     // the row's coins, over the Default row's stamps
      {"ShelfPuzzle", 5, 5},      // nothing in the row at 5: the Default stamps
      {"ZodiacPuzzle", 3, 4},     // empty lists change nothing
      {"MatchCardPuzzle", 8, 6},  // no row
      {"MatchCardPuzzle", 0, std::nullopt},
      {"MatchCardPuzzle", std::nullopt, std::nullopt},  // no level stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.puzzle) + " " + std::to_string(c.level.value_or(-1)));
    // Clears the level an earlier case left for the same mini-game; otherwise the case without a
    // level would still find the 0 stored before it.
    player_->mastery.erase(c.puzzle);
    if (c.level) player_->mastery[c.puzzle] = *c.level;
    EXPECT_EQ(Balance::getPuzzleSkipCost(c.puzzle), c.cost);
  }
  // Coins from the Default row where it has no stamps at that level.
  Balance::StoreInLoadedData({"location_state", "Default", "skip_cost", "premium_money"},
                             Value(Table::List({3})));
  // The stamps list is now { 3 } and ends before level 2, so the second entry of the coin list {
  // 100, 100 } answers.
  player_->mastery["MatchCardPuzzle"] = 2;
  EXPECT_EQ(Balance::getPuzzleSkipCost("MatchCardPuzzle"), 100);
}

TEST_F(PuzzleTest, TheAwardTakesItemAndQuantityEachByTheFieldRule) {
  // ShelfPuzzle names only an item and takes the quantity 1 from the Default row; ZodiacPuzzle
  // names only a quantity and takes the item from there.
  const struct {
    const char* puzzle;
    std::optional<std::string> item;
    std::optional<double> quantity;
  } cases[] = {
      {"ShelfPuzzle", "tool_item_hook", 1},
      {"ZodiacPuzzle", "hint_item_hint", 3},
      {"MatchCardPuzzle", "hint_item_hint", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.puzzle);
    const Balance::PuzzleReward reward = Balance::getPuzzleItemReward(c.puzzle);
    EXPECT_EQ(reward.item, c.item);
    EXPECT_EQ(reward.quantity, c.quantity);
  }
}

TEST_F(PuzzleTest, TheMiniGameThatAwardsAnItem) {
  EXPECT_EQ(Balance::GetPuzzleIdByLockedItem("tool_item_hook"), "ShelfPuzzle");
  EXPECT_EQ(Balance::GetPuzzleIdByLockedItem("tool_item_rope"), std::nullopt);
  EXPECT_EQ(Balance::GetPuzzleIdByLockedItem(std::nullopt), std::nullopt);
  // The Default row's award leads to no screen.
  EXPECT_EQ(Balance::GetPuzzleIdByLockedItem("hint_item_hint"), std::nullopt);
}

TEST_F(PuzzleTest, PenaltyAndMovesPacks) {
  EXPECT_EQ(Balance::getPuzzlePenaltyTime(), 3);
  EXPECT_EQ(Balance::getPuzzlePenaltyGrowth(), 2);
  EXPECT_EQ(Balance::getPuzzlePenaltyTimeLimit(), 9);
  // The price comes without its currency: pack 1 costs 2 stamps and pack 2 costs 700 coins. A pack
  // number past the list gives no price rather than an error.
  EXPECT_EQ(Balance::getPuzzleMovesPrice(1), 2);
  EXPECT_EQ(Balance::getPuzzleMovesPrice(2), 700);
  EXPECT_EQ(Balance::getPuzzleMovesPremiumMoney(2), std::nullopt);
  EXPECT_EQ(Balance::getPuzzleMovesValue(2), 3);
  EXPECT_EQ(Balance::getPuzzleMovesPrice(3), std::nullopt);

  player_->coins = 1000;
  const Balance::PuzzleMovesCharge charge = Balance::withdrawPuzzleMovesPrice(2);
  EXPECT_TRUE(charge.charged);
  EXPECT_EQ(charge.coins, 700);
  EXPECT_EQ(charge.stamps, 0);
  // Stops the test here if nothing was charged, since the next line reads the first entry.
  ASSERT_EQ(player_->charges.size(), 1u);
  EXPECT_EQ(player_->charges[0].id, "buy_puzzle_moves_2");
  EXPECT_EQ(player_->coins, 300);
  // The stamps purse is still 0, so the 2 stamps of pack 1 cannot be paid. The result still
  // reports the price that was asked.
  const Balance::PuzzleMovesCharge refused = Balance::withdrawPuzzleMovesPrice(1);
  EXPECT_FALSE(refused.charged);
  EXPECT_EQ(refused.stamps, 2);

  Balance::StoreInLoadedData({"location_state", "Default", "penalty_limit"}, Value());
  EXPECT_THROW(Balance::getPuzzlePenaltyTimeLimit(), GameError);
}

TEST_F(PuzzleTest, ADownloadedCopyNeedsTheDefaultRowsValues) {
  Balance::RegisterPuzzleValidators();
  EXPECT_EQ(Balance::Validate(Balance::Data()), std::nullopt);
  // The third break shows that a row with its own skip_cost must hold both lists, even though the
  // Default row has them. ZodiacPuzzle meets this with two empty lists.
  const std::vector<DataBreak> breaks = {
      {"no skill levels", {"location_state", "Default", "puzzle_skill_level"}, Value()},
      {"no coin list", {"location_state", "Default", "skip_cost", "money"}, Value()},
      {"a row's skip cost with one list",
       {"location_state", "ShelfPuzzle", "skip_cost", "money"},
       Value()},
      {"a bad kind", {"location_state", "ShelfPuzzle", "puzzle_type"}, Value("turns")},
      {"no penalty", {"location_state", "Default", "penalty_time"}, Value()},
      {"a pack without value", {"purchases", "pzl_moves", 1, "value"}, Value()},
  };
  // Each break gets a newly published text, so a refusal can come only from that break and not
  // from one made before it.
  ExpectEveryBreakRefused(breaks, [] { return Publish(kPuzzles); });
}

}  // namespace
}  // namespace qm::testing
