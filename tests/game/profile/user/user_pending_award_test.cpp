// The pending scene award.
#include "game/profile/user/location_records_fixture.h"

namespace qm::testing {
namespace {

// Checks how one pending scene award is written to the save, read back, iterated and freed.
// SetAward stores the scene's identity together with the amounts; GetAwardState reads the first
// half back and GetAward the second. A later SetAward overwrites the earlier one, and FreeAward
// ends the pending state while leaving part of the amounts readable. The empty location id stands
// for "no award" throughout.
TableRef Items(std::initializer_list<const char*> ids) {
  TableRef list = Table::New();
  for (const char* id : ids) list->Append(Table::Map({{"id", id}, {"quantity", 1}}));
  return list;
}

TEST_F(LocationRecordsTest, NewSaveHasNoAward) {
  EXPECT_FALSE(User::IsHasAward());
  EXPECT_EQ(User::GetAwardState().location_id, Value(""));
}

TEST_F(LocationRecordsTest, AwardIsStoredAsGiven) {
  User::SceneAward award;
  award.exp = 25;
  award.premium_money = 2;
  award.found_items = Items({"a", "b"});
  User::SetAward("Platform", EnumNumber(HORegime::Image), std::vector<int>{4, 1}, 2, award);
  EXPECT_TRUE(User::IsHasAward());
  const User::AwardState state = User::GetAwardState();
  EXPECT_EQ(state.location_id, Value("Platform"));
  // The regime goes in as the enum's number and comes back as a plain 2; the mode list keeps its
  // order, 4 before 1.
  EXPECT_EQ(state.ho_regime, Value(2));
  EXPECT_EQ(User::ModeList(state.ho_mode), (std::vector<int>{4, 1}));
  EXPECT_EQ(state.mastering_level, Value(2));
  const User::AwardAmounts amounts = User::GetAward();
  EXPECT_EQ(amounts.money, Value(0));  // absent coins are stored as 0
  EXPECT_EQ(amounts.exp, Value(25));
  EXPECT_EQ(amounts.premium_money, Value(2));
  // Energy differs from coins here: an amount that was not given stays nil instead of becoming 0.
  EXPECT_TRUE(amounts.energy.IsNil());
  EXPECT_EQ(amounts.found_items, award.found_items);

  // A second award replaces the first field by field; no items means none.
  User::SceneAward next;
  next.money = 60;
  next.energy = 3;
  User::SetAward("Cafe", std::nullopt, std::nullopt, std::nullopt, next);
  // The items a and b of the first award must not leak into the second, which carries none.
  EXPECT_EQ(User::GetAward().found_items, nullptr);
  EXPECT_EQ(User::GetAward().energy, Value(3));
  EXPECT_TRUE(User::GetAwardState().ho_regime.IsNil());  // a mini-game award
  EXPECT_TRUE(User::GetAwardState().ho_mode.IsNil());
  EXPECT_TRUE(User::GetAwardState().mastering_level.IsNil());
  // An empty location id is refused, as a stored award would then read the same as no award.
  ExpectAssertion([] { User::SetAward("", std::nullopt, std::nullopt, std::nullopt, {}); },
                  "assertion failed!");
}

TEST_F(LocationRecordsTest, FreeAwardClearsAllButItemsAndEnergy) {
  User::SceneAward award;
  award.money = 60;
  award.energy = 2;
  award.found_items = Items({"a"});
  User::SetAward("Platform", 1, std::vector<int>{}, 1, award);
  User::FreeAward();
  EXPECT_FALSE(User::IsHasAward());
  const User::AwardState state = User::GetAwardState();
  EXPECT_EQ(state.location_id, Value(""));
  EXPECT_TRUE(state.ho_regime.IsNil());
  // A freed award does not look like a mini-game award: the mode becomes false and the level 0,
  // where SetAward without them leaves nil.
  EXPECT_EQ(state.ho_mode, Value(false));
  EXPECT_EQ(state.mastering_level, Value(0));
  EXPECT_EQ(User::GetAward().money, Value(0));
  // Items and energy outlive the freeing, so a filled GetAward does not prove that an award is
  // pending; IsHasAward does.
  EXPECT_EQ(User::GetAward().found_items, award.found_items);
  EXPECT_EQ(User::GetAward().energy, Value(2));
  EXPECT_TRUE(User::MatchingHOModeTable(state.ho_mode, Value()));  // false reads as empty
  for (const char* list : {"collection_items", "cats", "other_items"})
    EXPECT_TRUE(GetPath(Value(Save()), {"location_awards", list}).AsTable()->Empty()) << list;
}

TEST_F(LocationRecordsTest, AwardItemsIterator) {
  User::SceneAward award;
  award.found_items = Items({"a", "b", "c"});
  User::SetAward("Platform", 1, std::vector<int>{}, 1, award);
  User::AwardItemsIterator it = User::AllAwardItems();
  EXPECT_EQ(it.Next(), "a");
  EXPECT_EQ(it.Next(), "b");
  EXPECT_EQ(it.Next(), "c");
  EXPECT_EQ(it.Next(), std::nullopt);
  // Calling Next past the end is harmless and keeps answering nullopt.
  EXPECT_EQ(it.Next(), std::nullopt);
}

TEST_F(LocationRecordsTest, DropResultFlag) {
  EXPECT_FALSE(User::IsAwardDroped());
  User::SetAwardDroped(true);
  EXPECT_TRUE(User::IsAwardDroped());
}

}  // namespace
}  // namespace qm::testing
