// Friend-visit values: reputation levels, action points by reputation level, visit action costs
// with their kind's Default record, visit rewards with the Default row and zero fallbacks, the
// strength values and the strength of strength items.
#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/balance/features_fixture.h"

namespace qm::testing {
namespace {

// Level 5 has a reward record of its own and other levels use Default. Its user_reward has an item
// without a quantity and its friend_reward has no money, which tests the zero fallbacks.
// strength_item_broken is an empty record, kept for the error cases.
const char* const kVisits = R"(
  revision = 1,
  strength_system = { starting_strength = 50, gain_strength = 2, recover_time = 240, action_cost = 10 },
  reputation_necessary_exp = 50,
  action_points = { starting_action_points = 3, levels_by_gain_action_point = 5, max_action_points = 6 },
  visit_friend_actions = {
    [FriendActionType.Totem] = {
      [DefaultValue] = { strength_cost = 10, reputation_add = 10 },
      totem_police = { strength_cost = 15, reputation_add = 20 },
    },
    [FriendActionType.Location] = { [DefaultValue] = { strength_cost = 8, reputation_add = 5 } },
  },
  visit_friend_reward = {
    [DefaultValue] = { user_reward = { money = 100, experience = 10 }, friend_reward = { money = 50 } },
    [5] = {
      user_reward = { money = 200, premium = 1, experience = 20, energy = 5, item_id = "hint_item_hint" },
      friend_reward = { energy = 3, item_id = "energy_item_match", item_quantity = 2 },
    },
  },
  friend_help_rewards = {
    reputation = 10, money = 20, experience = 5, experience_level_limit = 3,
    item_drop_chance = 15, item_drop_level_limit = 5,
  },
  small_shop_strength_items = { { id = "strength_item_expander" } },
  strength_items = { strength_item_expander = { strength = 10 }, strength_item_broken = {} },
)";

class VisitTest : public FeatureTest {
 public:
  void SetUp() override {
    FeatureTest::SetUp();
    // Published before each test, since several tests here overwrite or remove parts of the loaded
    // data.
    Publish(kVisits);
  }
};

TEST_F(VisitTest, ReputationAndActionPointsByLevel) {
  EXPECT_EQ(Balance::GetLevelUpNecessaryReputation(1), 0);
  // Level 1 needs nothing, and level 3 is two steps above it: 2 * 50 = 100.
  EXPECT_EQ(Balance::GetLevelUpNecessaryReputation(3), 100);
  // Points are 3 plus one for every full 5 levels, up to 6. Level 4 has no full step and keeps 3,
  // level 9 has one and gets 4, level 15 reaches 6 exactly, and level 40 would get 3 + 8 = 11 but
  // is held at 6.
  const struct {
    int64_t level;
    int64_t points;
  } cases[] = {{1, 3}, {4, 3}, {5, 4}, {9, 4}, {10, 5}, {15, 6}, {40, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(Balance::GetActionPoints(c.level), c.points);
  }
  // A step of 0 would divide by zero.
  Balance::StoreInLoadedData({"action_points", "levels_by_gain_action_point"}, 0);
  EXPECT_THROW(Balance::GetActionPoints(5), GameError);
}

// The lookup goes by kind first and by key second. An unlisted key and an absent key both end at
// the Default record of the same kind, so a location never gets the totem price: PorchLocation
// costs 8, not 10.
TEST_F(VisitTest, AVisitActionUsesItsKeyOrItsKindsDefault) {
  const struct {
    std::string_view kind;
    std::optional<std::string_view> key;
    double cost, reputation;
  } cases[] = {
      {FriendActionType::Totem, "totem_police", 15, 20},
      {FriendActionType::Totem, "totem_mansion", 10, 10},  // not listed
      {FriendActionType::Totem, std::nullopt, 10, 10},
      {FriendActionType::Location, "PorchLocation", 8, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::string(c.key.value_or("-")));
    EXPECT_EQ(Balance::GetVisitFriendActionCost(c.kind, c.key), c.cost);
    EXPECT_EQ(Balance::GetVisitFriendActionReputation(c.kind, c.key), c.reputation);
  }
  // The message matters as well as the type, so the error is caught by hand. ADD_FAILURE marks the
  // test as failed if the call returns normally.
  try {
    Balance::GetVisitFriendActionCost("FriendActionUnknown", std::nullopt);
    ADD_FAILURE() << "no error";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), Balance::kAssertionFailed);
  }
  // An empty kind is reported as a nil argument, with another message than a kind that is filled
  // in but unknown.
  try {
    Balance::GetVisitFriendActionCost("", std::nullopt);
    ADD_FAILURE() << "no error";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), kNilValuePassed);
  }
}

TEST_F(VisitTest, VisitRewardsByReputationLevel) {
  // Level 3 has no record: the Default row's; absent amounts are 0.
  Balance::RewardRecord user = Balance::GetVisitFriendUserReward(3);
  EXPECT_EQ(user.money, 100);
  EXPECT_EQ(user.experience, 10);
  EXPECT_EQ(user.premium, 0);
  EXPECT_EQ(user.energy, 0);
  EXPECT_EQ(user.item.id, std::nullopt);
  EXPECT_EQ(user.item.quantity, 0);

  user = Balance::GetVisitFriendUserReward(5);
  EXPECT_EQ(user.money, 200);
  EXPECT_EQ(user.premium, 1);
  EXPECT_EQ(user.item.id, "hint_item_hint");
  EXPECT_EQ(user.item.quantity, 0);  // no item_quantity
  const Balance::RewardRecord friend_reward = Balance::GetVisitFriendFriendReward(5);
  // The record of level 5 replaces the Default row as a whole. Its friend_reward lists no money,
  // so the result is 0 and not the 50 of Default.
  EXPECT_EQ(friend_reward.money, 0);
  EXPECT_EQ(friend_reward.energy, 3);
  EXPECT_EQ(friend_reward.item.quantity, 2);
  // The level cap does not cut visit experience.
  player_->level_cap_reached = true;
  // Still the full 20 from the level 5 record with the cap flag set on the player.
  EXPECT_EQ(Balance::GetVisitFriendUserReward(5).experience, 20);
}

TEST_F(VisitTest, StrengthAndHelpValues) {
  EXPECT_EQ(Balance::GetStartingStrength(), 50);
  EXPECT_EQ(Balance::GetLevelUpStrengthGained(), 2);
  EXPECT_EQ(Balance::GetStrengthRecoverTime(), 240);
  EXPECT_EQ(Balance::GetStrengthActionCost(), 10);
  EXPECT_EQ(Balance::GetFriendReputationReward(), 10);
  EXPECT_EQ(Balance::GetFriendCoinsReward(), 20);
  EXPECT_EQ(Balance::GetFriendExperienceReward(), 5);
  EXPECT_EQ(Balance::GetFriendItemRewardDropChance(), 15);
  EXPECT_EQ(Balance::GetFriendItemRewardDropLevelLimit(), 5);
  EXPECT_EQ(Balance::GetFriendExperienceRewardLevelLimit(), 3);
  EXPECT_EQ(Balance::GetStrengthSmallShopItems().Length(), 1u);
  EXPECT_EQ(Balance::GetItemStrength("strength_item_expander"), 10);
  // An item with an empty record and an item with no record at all give the same error, which
  // names the item asked for.
  for (const char* item : {"strength_item_broken", "strength_item_unknown"}) {
    try {
      Balance::GetItemStrength(item);
      ADD_FAILURE() << "no error";
    } catch (const GameAssertion& e) {
      // The leading line break belongs to the message, so it is compared too.
      EXPECT_EQ(std::string(e.what()), std::string("\nstrength value does not exist for ") + item);
    }
  }
}

TEST_F(VisitTest, AMissingSectionIsADataError) {
  // Each call reads a value from the section named beside it, so removing that one section is
  // enough to make it throw.
  const struct {
    const char* section;
    std::function<void()> call;
  } cases[] = {
      {"strength_system", [] { Balance::GetStartingStrength(); }},
      {"action_points", [] { Balance::GetActionPoints(1); }},
      {"friend_help_rewards", [] { Balance::GetFriendCoinsReward(); }},
      {"visit_friend_reward", [] { Balance::GetVisitFriendUserReward(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    // The full table is restored on each pass; otherwise the sections removed earlier would still
    // be missing and could cause the error instead.
    Publish(kVisits);
    Balance::StoreInLoadedData({c.section}, Value());
    EXPECT_THROW(c.call(), GameError);
  }
}

// The validators find at load time what the getters would otherwise throw on later, such as the
// step of 0 that makes GetActionPoints fail.
TEST_F(VisitTest, ADownloadedCopyNeedsEveryKindAndAStepAboveZero) {
  Balance::RegisterVisitValidators();
  Publish(kVisits);
  // The empty item record would fail the check, so it is removed first to show that the remaining
  // data passes.
  Balance::StoreInLoadedData({"strength_items", "strength_item_broken"}, Value());
  EXPECT_EQ(Balance::Validate(Balance::Data()), std::nullopt);
  // An empty Value removes a field, while the last case puts an empty table back, so that the item
  // exists but has no strength. In "a kind without Default" the totem_police record stays, which
  // shows that listed keys do not make up for a missing Default.
  const std::vector<DataBreak> breaks = {
      {"a step of 0", {"action_points", "levels_by_gain_action_point"}, Value(0)},
      {"no location kind", {"visit_friend_actions", "FriendActionLocation"}, Value()},
      {"a kind without Default", {"visit_friend_actions", "FriendActionTotem", "Default"}, Value()},
      {"no Default reward", {"visit_friend_reward", "Default"}, Value()},
      {"no recovery time", {"strength_system", "recover_time"}, Value()},
      {"a strength item without strength",
       {"strength_items", "strength_item_broken"},
       Value(Table::New())},
  };
  // Starts from the valid form of the data, again without strength_item_broken, so that the break
  // is the one thing left to refuse.
  ExpectEveryBreakRefused(breaks, [] {
    TableRef root = Publish(kVisits);
    root->RawGet(Value("strength_items")).AsTable()->RawSet(Value("strength_item_broken"), Value());
    return root;
  });
}

}  // namespace
}  // namespace qm::testing
