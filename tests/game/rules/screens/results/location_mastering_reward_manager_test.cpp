// The cycle of a location's final-level rewards: which entry comes next, when a visit pays one,
// and that a look ahead writes nothing.
#include "game/rules/screens/results/location_mastering_reward_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/profile/user/location_records_fixture.h"

namespace qm::testing {
namespace {

namespace Rewards = LocationMasteringRewardManager;

// Checks which final-level reward a visit pays, using a stored index of the last entry passed.
// SetUp() gives the location three levels and three rewards and makes it the current screen,
// Mastery() writes the saved level and sub-level, and Peek() looks ahead without paying. The index
// counts from 1, with 0 for a cycle not yet begun, so the next entry is the one after it.
class MasteringRewardTest : public LocationRecordsTest {
 protected:
  void SetUp() override {
    LocationRecordsTest::SetUp();
    // Platform's final level is 3 (three counts), with three rewards, the second a blank turn.
    TableRef platform = balance_->Get("location_state").AsTable()->Get("Platform").AsTable();
    platform->Set("location_mastering_exp", Table::List({Value(2), Value(3), Value(4)}));
    platform->Set(
        "location_mastering_reward",
        Table::List({Value(Table::Map({{"item_id", "tool_item_rope"}, {"item_quantity", 2}})),
                     Value(Table::Map({{"item_id", "tool_item_hook"}, {"item_quantity", 0}})),
                     Value(Table::Map({{"item_id", "tool_item_wire"}, {"item_quantity", 1}}))}));
    User::SetCurrentScreenId(std::string("Platform"));
  }
  static void Mastery(int64_t level, double sub_level) {
    User::SetLocationMasteringLevel("Platform", level);
    User::SetMasteringSubLevel("Platform", sub_level);
  }
  static std::string Peek() {
    std::optional<Rewards::MasteringReward> next = Rewards::PeekNextMasteringReward();
    return next ? next->item_id : "none";
  }
};

TEST_F(MasteringRewardTest, EachFillOfTheFinalLevelPaysTheNextEntryInTurn) {
  // The last count is 4, so a saved 3 plus an increment of 1 fills the level. Paying leaves the
  // saved sub-level alone, which is why the same call is due on all five visits. The index runs 1,
  // 2, 3, 1, 2: the blank entry gives no reward but still uses up its turn.
  Mastery(3, 3);
  std::vector<std::string> paid;
  for (int visit = 0; visit < 5; ++visit) {
    std::optional<Rewards::MasteringReward> reward = Rewards::GetItemReward(1);
    paid.push_back(reward ? reward->item_id + " x" + std::to_string(int(reward->item_quantity))
                          : "blank");
  }
  EXPECT_EQ(paid, (std::vector<std::string>{"tool_item_rope x2", "blank", "tool_item_wire x1",
                                            "tool_item_rope x2", "blank"}));
  EXPECT_EQ(User::GetLastMasteringRewardIndex("Platform"), 2);
}

struct DueCase {
  const char* name;
  int64_t level;
  double sub_level;
  double increment;
  bool paid;
};

TEST_F(MasteringRewardTest, ARewardIsDueOnlyWhenTheSavedFinalLevelFills) {
  // Against the count of 4: 3 + 1 and 0 + 9 reach it, 0 + 3 does not. A saved 4 with nothing added
  // and a saved 7 were full before the visit, so they pay nothing.
  const DueCase cases[] = {
      {"the final level filled", 3, 3, 1, true},
      {"the final level filled with points to spare", 3, 0, 9, true},
      {"an increment of 0", 3, 4, 0, false},
      {"the final level not yet filled", 3, 0, 3, false},
      {"below the final level, even when the visit reaches it", 2, 2, 5, false},
      {"a saved sub-level already above the count", 3, 7, 1, false},
  };
  for (const DueCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mastery(c.level, c.sub_level);
    // Starting from 0 makes the rope the next entry. Were the blank one next, a due reward would
    // also come back empty and look unpaid.
    User::SetLastMasteringRewardIndex("Platform", 0);
    EXPECT_EQ(Rewards::GetItemReward(c.increment).has_value(), c.paid);
    EXPECT_EQ(User::GetLastMasteringRewardIndex("Platform"), c.paid ? 1 : 0);
  }
}

TEST_F(MasteringRewardTest, TheNextEntryStartsOverPastTheEndAndALookWritesNothing) {
  struct Case {
    int64_t stored;
    const char* next;
  };
  // A stored 0 to 2 leads to entries 1 to 3; 3, 7 and -2 have no entry after them in the list and
  // lead back to the first.
  const Case cases[] = {{0, "tool_item_rope"}, {1, "tool_item_hook"}, {2, "tool_item_wire"},
                        {3, "tool_item_rope"}, {7, "tool_item_rope"}, {-2, "tool_item_rope"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    User::SetLastMasteringRewardIndex("Platform", c.stored);
    EXPECT_EQ(Peek(), c.next);
    // Even an index out of range stays as stored after a look.
    EXPECT_EQ(User::GetLastMasteringRewardIndex("Platform"), c.stored);
  }
}

TEST_F(MasteringRewardTest, AnEmptyListGivesNothing) {
  balance_->Get("location_state")
      .AsTable()
      ->Get("Platform")
      .AsTable()
      ->Set("location_mastering_reward", Table::New());
  // The level would fill here, so the empty list alone is what holds the reward back, and the
  // index does not move.
  Mastery(3, 3);
  EXPECT_EQ(Peek(), "none");
  EXPECT_FALSE(Rewards::GetItemReward(1).has_value());
  EXPECT_EQ(User::GetLastMasteringRewardIndex("Platform"), 0);
}

}  // namespace
}  // namespace qm::testing
