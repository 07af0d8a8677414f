// Totem and wheel-of-fortune values: the lower-case `default` row for a totem without one, the
// first award entry, the charge time's fallback, the house mastery of the next grade, the boost
// award with its level-0 and `default` fallbacks, the data errors, and the wheel's checks.
#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/balance/features_fixture.h"

namespace qm::testing {
namespace {

// Each row is shaped for one fallback. totem_own lists no friend_awards, so its boosts must come
// from default. totem_boosted has one boost of its own, for grade 1. totem_broken has an empty
// awards list and neither charge times nor house masteries. Grade 1 of totem_own carries a second
// entry with quantity 9, which would show up in a result if anything but the first entry were
// read.
const char* const kTotems = R"(
  revision = 1,
  totems = {
    default = {
      awards = {
        { award_type = "money", { id = "money", quantity = 150 } },
        { award_type = "money", { id = "premium", quantity = 2 } },
      },
      charge_time = { 14400, 10800 },
      house_mastering_lvl = { SelectorHouseMastering.Wood, SelectorHouseMastering.Silver },
      friend_awards = {
        { award_type = "money", id = "money", quantity = 50 },
        { award_type = "exp", quantity = 20 },
      },
    },
    totem_own = {
      awards = {
        { award_type = "hints", { quantity = 1, drop_group = { 1, 2 } }, { quantity = 9 } },
        { award_type = "other", { id = { "tool_a", "tool_b" }, quantity = 2 } },
        { award_type = "collections", { quantity = 3, drop_group = { 4 } } },
      },
      charge_time = { 3600, 1800 },
      house_mastering_lvl = {
        SelectorHouseMastering.Paper, SelectorHouseMastering.Bronze, SelectorHouseMastering.Gold,
      },
    },
    totem_boosted = {
      awards = { { award_type = "energy", { quantity = 10 } } },
      charge_time = { 600 },
      house_mastering_lvl = { SelectorHouseMastering.Wood },
      friend_awards = { { award_type = "energy", quantity = 4, drop_group = { 1 } } },
    },
    totem_broken = { awards = {} },
  },
  wheel_of_fortune = {
    enabled = true, unlock_level = 7, tutorial_start_level = 7,
    token_id = "special_items_token", cost_spin_by_tokens = 3, cost_token_by_stamps = 2,
    time_generate_tokens = 7200, amount_generate_tokens = 1,
    list_rewards = {
      { item_id = "coins", amount = 300, chance = 25 },
      { item_id = "hint_item_hint", amount = 2, chance = 0 },
    },
  },
)";

class TotemTest : public FeatureTest {
 public:
  void SetUp() override {
    FeatureTest::SetUp();
    // Published again before each test, because some tests remove parts of the loaded data.
    Publish(kTotems);
  }
};

// Grades count from 1, so grade 2 reads the second default entries: premium with quantity 2, and a
// charge time of 10800.
TEST_F(TotemTest, ATotemWithoutRowTakesEveryValueFromTheDefaultRow) {
  EXPECT_EQ(Balance::GetTotemAwardType("totem_missing", 1), "money");
  EXPECT_EQ(Balance::GetTotemAwardId("totem_missing", 2).String(), "premium");
  EXPECT_EQ(Balance::GetTotemAwardQuantity("totem_missing", 2), 2);
  EXPECT_EQ(Balance::GetChargeTime("totem_missing", 2), 10800);
  // Level 0 asks for the mastery of grade 1, so it reads entry 0 + 1 = 1, which is Wood.
  EXPECT_EQ(Balance::GetTotemHouseMastering("totem_missing", 0),
            EnumNumber(SelectorHouseMastering::Wood));
  EXPECT_EQ(Balance::GetTotemBoostAwardType("totem_missing", 2), "exp");
}

TEST_F(TotemTest, TheFirstAwardEntryByGrade) {
  EXPECT_EQ(Balance::GetTotemAwardType("totem_own", 1), "hints");
  EXPECT_EQ(Balance::GetTotemAwardQuantity("totem_own", 1), 1);
  EXPECT_EQ(Balance::GetTotemDropGroups("totem_own", 1).Length(), 2u);
  // This entry names drop groups in place of an id; the missing id comes back as nil and raises no
  // error.
  EXPECT_TRUE(Balance::GetTotemAwardId("totem_own", 1).IsNil());
  // An id may also be a list: the two tools come back together as one table.
  EXPECT_EQ(Balance::GetTotemAwardId("totem_own", 2).Length(), 2u);
  // GetTotemAward returns the whole grade entry with its award_type, so the quantity sits one step
  // deeper, in element 1.
  EXPECT_EQ(Balance::GetTotemAward("totem_own", 3).Get(Value(1)).Get(Value("quantity")).AsNumber(),
            3);
}

// The two lists part ways past their end. A charge time without an entry becomes 1000, while the
// mastery stays at the last one: level 2 reads entry 3, Gold, and level 3 would need entry 4 of 3
// and gets Gold again.
TEST_F(TotemTest, ChargeTimeAndHouseMasteryFallBack) {
  const struct {
    int64_t level;
    double charge;
    int64_t house;
  } cases[] = {
      {0, 1000, EnumNumber(SelectorHouseMastering::Paper)},  // no entry 0: 1000 seconds
      {1, 3600, EnumNumber(SelectorHouseMastering::Bronze)},
      {2, 1800, EnumNumber(SelectorHouseMastering::Gold)},
      {3, 1000, EnumNumber(SelectorHouseMastering::Gold)},  // past the list: its last entry
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(Balance::GetChargeTime("totem_own", c.level), c.charge);
    EXPECT_EQ(Balance::GetTotemHouseMastering("totem_own", c.level), c.house);
  }
  EXPECT_EQ(Balance::GetTotemHouseMasteringLevels("totem_own").Length(), 3u);
}

// Boost entries are flat: id, quantity and drop_group stand beside award_type, not in a nested
// element as in awards. The case of totem_own at level 0 needs both fallbacks at once: the level
// becomes 1 and the list comes from default, which gives money 50.
TEST_F(TotemTest, TheBoostAward) {
  const struct {
    const char* totem;
    int64_t level;
    const char* type;
    double quantity;
  } cases[] = {
      {"totem_boosted", 0, "energy", 4},  // level 0 gets the level-1 boost
      {"totem_boosted", 1, "energy", 4},
      {"totem_own", 0, "money", 50},  // own awards, no boosts: the default row's
      {"totem_own", 2, "exp", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.totem) + " " + std::to_string(c.level));
    EXPECT_EQ(Balance::GetTotemBoostAwardType(c.totem, c.level), c.type);
    EXPECT_EQ(Balance::GetTotemBoostAwardQuantity(c.totem, c.level), c.quantity);
  }
  // The id takes the same route to the default row as the type and the quantity.
  EXPECT_EQ(Balance::GetTotemBoostAwardId("totem_own", 1).String(), "money");
  EXPECT_EQ(Balance::GetTotemBoostDropGroup("totem_boosted", 1).Length(), 1u);
  // A grade with no boost entry has none.
  EXPECT_EQ(Balance::GetTotemBoostAwardType("totem_boosted", 2), std::nullopt);
}

// A row that exists is not topped up from default here. totem_own has three award grades, so grade
// 4 throws, and so does grade 1 of the empty list in totem_broken.
TEST_F(TotemTest, ARowMissingItsListsIsADataError) {
  EXPECT_THROW(Balance::GetTotemAward("totem_own", 4), GameError);
  EXPECT_THROW(Balance::GetTotemAward("totem_broken", 1), GameError);
  // A missing list throws, unlike a missing entry in a list that exists, which gives 1000.
  EXPECT_THROW(Balance::GetChargeTime("totem_broken", 1), GameError);
  EXPECT_THROW(Balance::GetTotemHouseMasteringLevels("totem_broken"), GameError);
  // An empty totem name is a failed assertion about the argument, reported with a different type
  // than broken data.
  EXPECT_THROW(Balance::GetTotemAward("", 1), GameAssertion);
}

TEST_F(TotemTest, TheWheelAsStored) {
  EXPECT_TRUE(Balance::IsEnabledWheelOfFortune());
  EXPECT_EQ(Balance::GetUnlockLevelWheelOfFortune(), 7);
  EXPECT_EQ(Balance::GetTokenId(), "special_items_token");
  EXPECT_EQ(Balance::GetCostSpinTokens(), 3);
  EXPECT_EQ(Balance::GetCostTokenByStamps(), 2);
  EXPECT_EQ(Balance::GetTimeGenerateTokens(), 7200);
  EXPECT_EQ(Balance::GetAmountGenerateTokens(), 1);
  EXPECT_EQ(Balance::GetListRewardsForWheelOfFortune().Length(), 2u);
}

TEST_F(TotemTest, ADownloadedCopyWhoseWheelCannotRunIsRefused) {
  Balance::RegisterTotemValidators();
  Publish(kTotems);
  // totem_broken would itself be refused, so it has to go before the unbroken data can pass and
  // serve as the baseline.
  Balance::StoreInLoadedData({"totems", "totem_broken"}, Value());
  EXPECT_EQ(Balance::Validate(Balance::Data()), std::nullopt);
  // Paths count list entries from 1, and an empty Value removes the field. In "no weight" the
  // first sector drops from 25 to 0 while the second is 0 already, so the sum is 0. With -5 on the
  // second the sum is still 20, so that case shows that a negative weight is refused by itself.
  const std::vector<DataBreak> breaks = {
      // The token timer refuses a period of 0 or less.
      {"no token period", {"wheel_of_fortune", "time_generate_tokens"}, Value(0)},
      // No sector could ever be drawn.
      {"no weight", {"wheel_of_fortune", "list_rewards", 1, "chance"}, Value(0)},
      {"a negative weight", {"wheel_of_fortune", "list_rewards", 2, "chance"}, Value(-5)},
      {"a sector without chance", {"wheel_of_fortune", "list_rewards", 2, "chance"}, Value()},
      {"a row without charge times", {"totems", "totem_own", "charge_time"}, Value()},
      {"an award without kind", {"totems", "default", "awards", 1, "award_type"}, Value()},
      {"no default boosts", {"totems", "default", "friend_awards"}, Value()},
  };
  // The builder repeats the removal of totem_broken on a newly published table, so that a refusal
  // comes from the break under test and not from that row.
  ExpectEveryBreakRefused(breaks, [] {
    TableRef root = Publish(kTotems);
    root->RawGet(Value("totems")).AsTable()->RawSet(Value("totem_broken"), Value());
    return root;
  });
}

}  // namespace
}  // namespace qm::testing
