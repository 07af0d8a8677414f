// The held items of a kind and their places: kept in catalogue order through every change of the
// item records, handed out as lists that later changes leave alone, and made again when the save,
// the kind's record or the catalogue list they were made from changes under them.
#include "game/profile/user/user_held_items.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/profile/user/records_fixture.h"
#include "game/profile/user/user_items.h"
#include "game/store/user_saves.h"

namespace qm {
namespace {

using Ids = std::vector<std::string>;
using testing::records::RecordsTest;

// Writes a quantity straight into a save's records of a kind.
void Hold(const TableRef& records, const char* id, double quantity) {
  // The item's record is replaced whole and no User method runs, so nothing tells the held list
  // about the change.
  records->Set(id, Table::Map({{"quantity", quantity}}));
}
// The path is walked at each call, so the result is the table the save holds at that moment. The
// kind's record must exist already, which the change cases ensure by adding a hint first.
TableRef HintRecords() {
  return UserSaves::Data()->Get("items").TablePtr()->Get("hints").AsTable();
}

// Three hints give a first, a middle and a last place, so items can come and go at both ends of
// the held list and between them.
class UserHeldItemsTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    // The hints list: hint_item_hint, hint_item_second, hint_item_third.
    testing::AddCatalogueItem("hints", "hint_item_second");
    testing::AddCatalogueItem("hints", "hint_item_third");
  }
  // Copies the list out of the handle, so the result can be compared after further changes.
  static Ids Held() { return *User::GetHeldItemsOfKind("hints"); }
  // Every hint's place agrees with the held list: its position there, or none.
  static void ExpectPlaces(const Ids& held) {
    for (const char* id : {"hint_item_hint", "hint_item_second", "hint_item_third"}) {
      // Places count from 1, and an item that is not held has none. With hint_item_hint and
      // hint_item_third held, their places are 1 and 2, and hint_item_second must answer nullopt.
      std::optional<std::size_t> expected;
      for (std::size_t i = 0; i < held.size(); ++i)
        if (held[i] == id) expected = i + 1;
      EXPECT_EQ(User::GetHeldItemPlace("hints", id), expected) << id;
    }
  }
};

// One change and the full list expected after it. The steps share one save, so their order matters
// and a new step shifts what the later ones start from.
struct Step {
  const char* what;
  std::function<void()> change;
  Ids held;
};

TEST_F(UserHeldItemsTest, TheHeldListFollowsEveryChangeOfTheItemRecords) {
  // Held means a quantity other than 0, not one above it. hint_item_third starts at 1, goes to 1 -
  // 2 = -1 and stays listed, then comes to -1 + 1 = 0 and drops out. A record made at zero is not
  // listed either.
  const Step steps[] = {
      {"nothing held", [] {}, {}},
      {"the last of the list", [] { User::AddItem("hint_item_third", 1); }, {"hint_item_third"}},
      {"the first",
       [] { User::AddItem("hint_item_hint", 3); },
       {"hint_item_hint", "hint_item_third"}},
      {"one between",
       [] { User::AddItem("hint_item_second", 1); },
       {"hint_item_hint", "hint_item_second", "hint_item_third"}},
      {"another kind",
       [] { User::AddItem("energy_item_drink", 2); },
       {"hint_item_hint", "hint_item_second", "hint_item_third"}},
      {"a unit of three",
       [] { User::RemoveItem("hint_item_hint", 1); },
       {"hint_item_hint", "hint_item_second", "hint_item_third"}},
      {"the last unit",
       [] { User::RemoveItem("hint_item_second", 1); },
       {"hint_item_hint", "hint_item_third"}},
      {"below zero",
       [] { User::decreaseItemCount("hint_item_third", 2); },
       {"hint_item_hint", "hint_item_third"}},
      {"back to zero", [] { User::increaseItemCount("hint_item_third", 1); }, {"hint_item_hint"}},
      {"a record made at zero",
       [] { User::ItemInitialize("hints", "hint_item_second"); },
       {"hint_item_hint"}},
      {"everything taken", [] { User::RemoveAllItems(); }, {}},
  };
  for (const Step& step : steps) {
    // The checks are the same lines for every step, so the trace is what names the failing one.
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(Held(), step.held);
    ExpectPlaces(step.held);
  }
  // An unknown kind gives an empty list and not a null handle, so callers can dereference the
  // result without asking first.
  EXPECT_TRUE(User::GetHeldItemsOfKind("no_such_kind")->empty());
  EXPECT_EQ(User::GetHeldItemPlace("no_such_kind", "hint_item_hint"), std::nullopt);
}

TEST_F(UserHeldItemsTest, AListHandedOutKeepsWhatItHeld) {
  User::AddItem("hint_item_second", 1);
  // The handle is taken while only hint_item_second is held. The next two calls bring in another
  // item and take this one out, so a list edited in place would show the change through the
  // handle.
  const User::HeldItems before = User::GetHeldItemsOfKind("hints");
  User::AddItem("hint_item_hint", 1);
  User::RemoveItem("hint_item_second", 1);
  EXPECT_EQ(*before, Ids{"hint_item_second"});
  EXPECT_EQ(Held(), Ids{"hint_item_hint"});
}

// Changes that do not go through the item records: the held list is read again from what is now.
struct Change {
  // Also becomes the last part of the generated test's name, so it must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  std::function<void()> change;
  // What is held after the change, in catalogue order, given that hint_item_second was held at 1
  // before it.
  Ids held;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages. Without it
// the parameter would be shown as raw bytes.
void PrintTo(const Change& change, std::ostream* os) {
  *os << change.name;
}

class UserHeldItemsChangeTest : public UserHeldItemsTest,
                                public ::testing::WithParamInterface<Change> {};

TEST_P(UserHeldItemsChangeTest, WhatTheListWasMadeFromChangingUnderItMakesItAgain) {
  User::AddItem("hint_item_second", 1);
  // Asking here is part of the test: it makes the list before the change, so the change meets a
  // list already built and not one first made afterwards.
  ASSERT_EQ(Held(), Ids{"hint_item_second"});
  GetParam().change();
  EXPECT_EQ(Held(), GetParam().held);
  // The list goes on following the item records.
  for (const std::string& id : GetParam().held) User::RemoveItem(id, User::GetItemQuantity(id));
  // Each expected item was removed at its full quantity through User, so an empty list also shows
  // that nothing else was held.
  EXPECT_TRUE(Held().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UserHeldItemsChangeTest,
    ::testing::Values(Change{"ANewSaveTree",
                             [] {
                               // The copy has the same content but is another tree. The new hint
                               // is written after SetData and only into the copy, so a list still
                               // tied to the old tree would miss it.
                               TableRef save = DeepCopy(UserSaves::Data());
                               UserSaves::SetData(save);
                               Hold(save->Get("items").TablePtr()->Get("hints").AsTable(),
                                    "hint_item_third", 2);
                             },
                             {"hint_item_second", "hint_item_third"}},
                      Change{"ANewRecordOfTheKind",
                             [] {
                               // hint_item_second is absent from the new table, so it must leave
                               // the list although no removal was ever made.
                               TableRef records = Table::New();
                               Hold(records, "hint_item_hint", 1);
                               UserSaves::Data()->Get("items").TablePtr()->Set("hints", records);
                             },
                             {"hint_item_hint"}},
                      Change{"ARecordAddedToTheListThatTheSaveHolds",
                             [] {
                               // The quantity is written while the catalogue does not list the id
                               // yet. The save's tables stay the same objects, and the item can
                               // take its place only once the catalogue list has grown.
                               Hold(HintRecords(), "hint_item_fourth", 1);
                               testing::AddCatalogueItem("hints", "hint_item_fourth");
                             },
                             {"hint_item_second", "hint_item_fourth"}},
                      Change{"TheListBuiltAgainInAnotherOrder",
                             [] {
                               // The list is replaced by a reversed one made of copied records, so
                               // the hints now run third, second, hint. That is why the expected
                               // list has hint_item_third before hint_item_second.
                               CommonItemsData::State& data =
                                   qm::Run().Get<CommonItemsData::State>();
                               for (auto& [kind, list] : data.lists) {
                                 if (kind != "hints") continue;
                                 CommonItemsData::RecordList rebuilt;
                                 for (auto it = list.rbegin(); it != list.rend(); ++it)
                                   rebuilt.push_back({DeepCopy(it->data), it->ops});
                                 list = std::move(rebuilt);
                               }
                               Hold(HintRecords(), "hint_item_third", 1);
                             },
                             {"hint_item_third", "hint_item_second"}},
                      Change{"ARecordWrittenPastTheProfileThenForgotten",
                             [] {
                               // Here the save, the kind's table and the catalogue list all remain
                               // the same objects and only an entry inside the table is new.
                               // Forget makes the next read start again from the records.
                               Hold(HintRecords(), "hint_item_hint", 5);
                               User::HeldIndex::Forget();
                             },
                             {"hint_item_hint", "hint_item_second"}}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(UserHeldItemsTest, AnItemTheRegistryPlacesElsewhereIsFoundByItsId) {
  testing::AddCatalogueItem("hints", "hint_item_fourth");
  // The entry is copied, changed and put back, so the registry gives index 1 while the catalogue
  // list still has this item last. The order of the held list must come from the catalogue list.
  CommonItems::Entry moved = *CommonItems::Find("hint_item_fourth");
  moved.index = 1;
  CommonItems::PutItem("hint_item_fourth", moved);
  User::AddItem("hint_item_fourth", 1);
  User::AddItem("hint_item_second", 1);
  EXPECT_EQ(Held(), (Ids{"hint_item_second", "hint_item_fourth"}));
  // The place is the position among the held items: 2 of 2, neither the registry's index nor the
  // item's place in the catalogue.
  EXPECT_EQ(User::GetHeldItemPlace("hints", "hint_item_fourth"), 2u);
}

}  // namespace
}  // namespace qm
