// The friend-visit event stack: what a friend's town records, the undo of a visit whose actions
// were not delivered (newest first, values written directly), and the visit statistics that only a
// delivered visit writes to the save.
#include "game/profile/user/user_visit_events.h"

#include <gtest/gtest.h>

#include "game/common/constants/game_constants.h"
#include "game/profile/user/records_fixture.h"

namespace qm {
namespace {

using testing::records::Journal;
using testing::records::RecordsTest;

// Adds to the shared records fixture a short way to push visit events and a set of listeners that
// write value changes into the journal, where their order can be checked.
class UserVisitEventsTest : public RecordsTest {
 protected:
  void Push(std::string_view kind, std::vector<Value> args) { User::PushEventToStack(kind, args); }
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const std::string& line : journal)
      if (line.rfind("notice ", 0) == 0) out.push_back(line);
    return out;
  }
  void ListenToNotices() {
    User::Delegates& d = User::GetDelegates();
    // Writes the key with the old and new value, such as "notice money 120->100", so a wrong
    // starting value shows up as well as a wrong result.
    auto record = [this](const std::string& key, const Value& old_value, const Value& new_value) {
      journal.push_back("notice " + key + " " + testing::records::Num(old_value.AsNumber()) + "->" +
                        testing::records::Num(new_value.AsNumber()));
    };
    d.onChangeMoney.Add(this, record);
    d.onChangeEnergy.Add(this, record);
    d.onChangeExp.Add(this, record);
    // Strength and reputation are listened to so that a test can prove they stay silent during an
    // undo.
    d.onStrengthChanged.Add(this, [this] { journal.push_back("notice strength"); });
    d.onReputationChanged.Add(
        this, [this](const std::string&) { journal.push_back("notice reputation"); });
  }
};

TEST_F(UserVisitEventsTest, OutsideAFriendsTownNothingIsRecorded) {
  // No friend's town is on screen at this point; the push after the next line repeats the check in
  // the player's own town.
  Push(VisitFriendEvent::ADD_MONEY, {20});
  ShowScreen<testing::records::TownScreen>(journal);
  Push(VisitFriendEvent::ADD_MONEY, {20});
  // AddItem records its own event during a visit, so it needs the same check as a direct push.
  User::AddItem("hint_item_hint", 1);
  EXPECT_EQ(User::GetVisitFriendEventsStack()->Length(), 0u);
}

// One undo per event kind: the value it changes and the value after the undo.
struct UndoCase {
  std::string_view kind;
  std::vector<Value> args;
  // The keys that lead to the value; the last one names the value itself within its table.
  std::vector<Value> path;
  // The value as the visit left it, which is where the undo starts.
  double before;
  double after;
};

TEST_F(UserVisitEventsTest, EachKindIsUndoneOnItsOwnValue) {
  // An undo applies the opposite amount: 5 points added at 7 give 2, and 3 strength removed at 47
  // give 50.
  const UndoCase cases[] = {
      {VisitFriendEvent::ADD_REPUTATION_EXP, {5}, {"reputation", "value"}, 7, 2},
      {VisitFriendEvent::ADD_REPUTATION_LEVEL, {1}, {"reputation", "level"}, 3, 2},
      {VisitFriendEvent::ADD_STRENGTH, {4}, {"strength", "value"}, 50, 46},
      {VisitFriendEvent::REMOVE_STRENGTH, {3}, {"strength", "value"}, 47, 50},
      {VisitFriendEvent::ADD_ENERGY, {6}, {"energy", "value"}, 80, 74},
      {VisitFriendEvent::REMOVE_ENERGY, {6}, {"energy", "value"}, 74, 80},
      {VisitFriendEvent::ADD_MONEY, {20}, {"money"}, 120, 100},
      {VisitFriendEvent::REMOVE_MONEY, {20}, {"money"}, 80, 100},
      {VisitFriendEvent::ADD_PREMIUM, {2}, {"premium_money"}, 14, 12},
      {VisitFriendEvent::REMOVE_PREMIUM, {2}, {"premium_money"}, 10, 12},
      {VisitFriendEvent::ADD_EXPERIENCE, {10}, {"experience", "value"}, 10, 0},
      {VisitFriendEvent::ADD_EXPERIENCE_LEVEL, {1}, {"experience", "level"}, 2, 1},
      // No clamping at 0.
      {VisitFriendEvent::ADD_MONEY, {30}, {"money"}, 10, -20},
  };
  for (const UndoCase& c : cases) {
    Table* table = Save().get();
    // Stops one key short of the end, at the table that holds the value. For a path of one key,
    // such as money, the loop doesn't run and the table is the save itself.
    for (std::size_t i = 0; i + 1 < c.path.size(); ++i) table = table->Get(c.path[i]).TablePtr();
    table->Set(c.path.back(), c.before);
    TableRef args = Table::New();
    for (const Value& v : c.args) args->Append(v);
    // Appended to the stack directly, because a push is recorded only in a friend's town.
    User::GetVisitFriendEventsStack()->Append(Table::Map({{"id", Value(c.kind)}, {"args", args}}));
    User::RevertFriendEvents();
    EXPECT_EQ(table->Get(c.path.back()), Value(c.after)) << c.kind;
    // An undone entry must be gone, otherwise the next case would undo it a second time.
    EXPECT_EQ(User::GetVisitFriendEventsStack()->Length(), 0u);
  }
}

TEST_F(UserVisitEventsTest, AFailedDeliveryRestoresTheValuesFromBeforeTheVisit) {
  ListenToNotices();
  Save()->Get("reputation").TablePtr()->Set("value", 1);
  ShowScreen<testing::records::FriendTownScreen>();
  // What a visit action does: spend 3 strength, gain 5 reputation, 10 experience and 20 coins.
  Save()->Get("strength").TablePtr()->Set("value", 47);
  // A push only records the event. The value is changed by hand on the line before it, just as a
  // visit action has to do both.
  Push(VisitFriendEvent::REMOVE_STRENGTH, {3});
  Save()->Get("reputation").TablePtr()->Set("value", 6);
  Push(VisitFriendEvent::ADD_REPUTATION_EXP, {5});
  Save()->Get("experience").TablePtr()->Set("value", 10);
  Push(VisitFriendEvent::ADD_EXPERIENCE, {10});
  Save()->Set("money", 120);
  Push(VisitFriendEvent::ADD_MONEY, {20});
  User::AddItem("hint_item_hint", 2, std::string("HelpFriend"));
  // Four pushes and the entry that AddItem made by itself.
  ASSERT_EQ(User::GetVisitFriendEventsStack()->Length(), 5u);

  ShowScreen<testing::records::TownScreen>(journal);
  // Drops everything noted so far, so the journal below holds the undo alone.
  journal.clear();
  User::RevertFriendEvents();
  // Each value returns by its own entry: 47 + 3 = 50, 6 - 5 = 1, 10 - 10 = 0 and 120 - 20 = 100.
  EXPECT_EQ(Path({"strength", "value"}), 50);
  EXPECT_EQ(Path({"reputation", "value"}), 1);
  EXPECT_EQ(Path({"experience", "value"}), 0);
  EXPECT_EQ(Path({"money"}), 100);
  EXPECT_EQ(User::GetItemQuantity("hint_item_hint"), 0);
  EXPECT_EQ(User::GetVisitFriendEventsStack()->Length(), 0u);
  // Newest first; only the hooked values send notices, nothing else hears of the undo.
  const Journal expected = {"notice money 120->100", "notice experience.value 10->0"};
  EXPECT_EQ(journal, expected);
}

TEST_F(UserVisitEventsTest, AReputationLevelUpIsUndoneAfterItsPoints) {
  ShowScreen<testing::records::FriendTownScreen>();
  Save()->Get("reputation").TablePtr()->Set("level", 2);
  Push(VisitFriendEvent::ADD_REPUTATION_LEVEL, {1});
  Save()->Get("reputation").TablePtr()->Set("value", 4);
  Push(VisitFriendEvent::ADD_REPUTATION_EXP, {4});
  TableRef stack = User::GetVisitFriendEventsStack();
  // The front of the list is the oldest entry, so the undo has to work from the back.
  EXPECT_EQ(GetPath(stack->ListPart()[0], {"id"}), Value("add_reputation_level"));
  // The 4 points go first, taking the value from 4 to 0, and then the level drops from 2 to 1.
  User::RevertFriendEvents();
  EXPECT_EQ(Path({"reputation", "value"}), 0);
  EXPECT_EQ(Path({"reputation", "level"}), 1);
}

TEST_F(UserVisitEventsTest, UndoingARemovalGivesBackOnlyWhatWasTaken) {
  User::AddItem("hint_item_hint", 3);
  ShowScreen<testing::records::FriendTownScreen>();
  // RemoveItem returns the amount it could not remove: 5 asked for, 3 held, 2 left over. The undo
  // must therefore give back 3, not 5.
  EXPECT_EQ(User::RemoveItem("hint_item_hint", 5), 2);
  User::RevertFriendEvents();
  EXPECT_EQ(User::GetItemQuantity("hint_item_hint"), 3);
  // An entry of an older save without the count removed gives back the count asked for.
  User::GetVisitFriendEventsStack()->Append(
      Table::Map({{"id", "remove_item"}, {"args", Table::List({"hint_item_hint", 2})}}));
  // This entry carries only the 2 asked for, so the quantity goes from 3 to 5.
  User::RevertFriendEvents();
  EXPECT_EQ(User::GetItemQuantity("hint_item_hint"), 5);
}

TEST_F(UserVisitEventsTest, BrokenEntriesOfAHandEditedSaveAreDropped) {
  TableRef stack = User::GetVisitFriendEventsStack();
  // Four entries follow that can't be undone: one that is no table, one of an unknown kind, one
  // whose amount is text, and one for an item that doesn't exist.
  stack->Append(Value("not a record"));
  stack->Append(Table::Map({{"id", "jump_around"}, {"args", Table::List({1})}}));
  stack->Append(Table::Map({{"id", "add_money"}, {"args", Table::List({"lots"})}}));
  stack->Append(Table::Map({{"id", "add_item"}, {"args", Table::List({"no_such_item", 1})}}));
  // The one good entry is the newest and so is undone first, 105 - 5 = 100. The broken ones after
  // it must neither throw nor change the money.
  stack->Append(Table::Map({{"id", "add_money"}, {"args", Table::List({5})}}));
  Save()->Set("money", 105);
  User::RevertFriendEvents();
  EXPECT_EQ(Path({"money"}), 100);
  EXPECT_EQ(User::GetVisitFriendEventsStack()->Length(), 0u);
}

TEST_F(UserVisitEventsTest, TheStackIsTheSavedListAndClearingReplacesIt) {
  TableRef stack = User::GetVisitFriendEventsStack();
  // The very table in the save, not a copy, so whatever is appended through it is part of the next
  // save.
  EXPECT_EQ(stack, Save()->Get("visit_friend_events_stack").AsTable());
  stack->Append(Table::Map({{"id", "add_money"}, {"args", Table::List({1})}}));
  User::ClearVisitFriendEventsStack();
  // Clearing puts a new table in the save. A reference taken earlier still points at the old list,
  // so it has to be fetched again after a clear.
  EXPECT_NE(User::GetVisitFriendEventsStack(), stack);
  EXPECT_EQ(User::GetVisitFriendEventsStack()->Length(), 0u);
}

TEST_F(UserVisitEventsTest, OnlyADeliveredVisitWritesTheCountersOfAllVisits) {
  // A first visit that is not delivered: the counters stay in memory.
  User::IncreaseAchievementVisitedNewFriend("ann");
  User::IncreaseAchievementActionsOnFriend(2);
  User::IncreaseAchievementStrengthSpent(6);
  // Undoing the visit empties the event stack but leaves the counters in memory, and they go out
  // with the next delivered visit.
  User::RevertFriendEvents();
  EXPECT_EQ(User::GetNumberOfActionsOnFriend(), 0);
  // A second visit, delivered.
  User::IncreaseAchievementVisitedNewFriend("bob");
  // A friend seen in both visits counts once, which gives 2 friends below and not 3.
  User::IncreaseAchievementVisitedNewFriend("ann");
  User::IncreaseAchievementActionsOnFriend(1);
  User::IncreaseAchievementStrengthSpent(3);
  journal.clear();
  User::ApplyStatisticsVisitFriend();
  EXPECT_EQ(User::GetNumberOfVisitedNewFriend(), 2);
  // Both visits add up: 2 + 1 = 3 actions here and 6 + 3 = 9 strength below.
  EXPECT_EQ(User::GetNumberOfActionsOnFriend(), 3);
  EXPECT_EQ(User::GetStrengthSpent(), 9);
  // Each new friend is announced separately. The reputation counter is announced too, although
  // neither visit raised it.
  const Journal expected = {"counter visited_new_friend",  "gained visited_new_friend",
                            "counter visited_new_friend",  "gained visited_new_friend",
                            "counter actions_on_friend",   "gained actions_on_friend",
                            "counter reputation_level_up", "gained reputation_level_up",
                            "counter strength_spent",      "gained strength_spent"};
  EXPECT_EQ(journal, expected);
  // The friends in memory are gone once written, so they can't be applied twice.
  EXPECT_TRUE(User::GetVisitStatistics().visited_friends.empty());
}

TEST_F(UserVisitEventsTest, AKnownFriendIsNeitherAddedNorAnnouncedAgain) {
  Save()->Get("statistics").TablePtr()->Set("visited_new_friend", Table::List({"ann"}));
  User::IncreaseAchievementVisitedNewFriend("ann");
  journal.clear();
  User::ApplyStatisticsVisitFriend();
  EXPECT_EQ(User::GetNumberOfVisitedNewFriend(), 1);
  EXPECT_TRUE(Lines("counter visited_new_friend").empty());
  // The known friend silences only its own counter; the actions, reputation and strength counters
  // are still announced.
  EXPECT_EQ(Lines("counter").size(), 3u);
}

TEST_F(UserVisitEventsTest, CountersNeedTheirArgument) {
  // An empty friend name is refused just like a missing number.
  EXPECT_THROW(User::IncreaseAchievementVisitedNewFriend(""), GameAssertion);
  EXPECT_THROW(User::IncreaseAchievementActionsOnFriend(std::nullopt), GameAssertion);
  EXPECT_THROW(User::IncreaseAchievementStrengthSpent(std::nullopt), GameAssertion);
}

}  // namespace
}  // namespace qm
