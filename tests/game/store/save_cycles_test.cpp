// Saves that reach themselves, through the save store: loaded with their cycles, let go when a
// later load or a new game replaces them, and refused without a table left behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/save_text.h"
#include "engine/html_log.h"
#include "game/store/save_fixture.h"
#include "game/store/user_saves.h"

namespace qm {
namespace {

using testing::SaveStoreTest;

const char* const kMain = "data/user.tbl";

class SaveCyclesTest : public SaveStoreTest {
 protected:
  // Writes a save of the game version whose quests reach back to themselves and whose root is
  // reached from a record; the tree built here has its cycles cut again afterwards.
  void PutCyclicSave(double money, const std::function<void(Table&)>& change = {}) {
    TableRef tree = SaveTree(money);
    TableRef quests = tree->RawGet("quests").AsTable();
    TableRef record = Table::Map({{"owner", quests}, {"save", tree}});
    quests->RawGet("data").AsTable()->RawSet("quest_1", record);
    if (change) change(*tree);
    PutSave(kMain, tree);
    record->Clear();
  }
  static std::weak_ptr<Table> WatchQuests() {
    return UserSaves::Data()->RawGet("quests").AsTable()->weak_from_this();
  }
};

TEST_F(SaveCyclesTest, ALoadedCycleGoesWhenALaterLoadReplacesIt) {
  PutCyclicSave(300);
  ASSERT_TRUE(UserSaves::LoadUserData());
  Table* quests = UserSaves::Data()->RawGet("quests").TablePtr();
  EXPECT_EQ(GetPath(UserSaves::Data(), {"quests", "data", "quest_1", "owner"}).TablePtr(), quests);
  EXPECT_EQ(GetPath(UserSaves::Data(), {"quests", "data", "quest_1", "save"}).TablePtr(),
            UserSaves::Data().get());
  std::weak_ptr<Table> first = WatchQuests();

  PutCyclicSave(400);
  ASSERT_TRUE(UserSaves::LoadUserData());
  EXPECT_EQ(Money(), Value(400));
  EXPECT_TRUE(first.expired());
}

TEST_F(SaveCyclesTest, ALoadedCycleGoesWhenANewGameReplacesIt) {
  PutCyclicSave(300);
  ASSERT_TRUE(UserSaves::LoadUserData());
  std::weak_ptr<Table> loaded = WatchQuests();
  UserSaves::CreateNewUserData();
  EXPECT_TRUE(loaded.expired());
}

TEST_F(SaveCyclesTest, RefusedCyclicSavesLeaveNothingBehind) {
  struct Case {
    const char* name;
    std::function<void(Table&)> change;
    const char* logged;
  };
  const Case cases[] = {
      {"inappropriate key", [](Table& t) { t.RawSet("fake", true); },
       "Fail! User data file 'data/user.tbl' contains inappropriate key."},
      {"wrong shape", [](Table& t) { t.RawSet("energy", "not a table"); },
       "'energy' is string, not a table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutCyclicSave(300, c.change);
    engine::ClearLogRecord();
    EXPECT_FALSE(UserSaves::LoadUserData());
    EXPECT_TRUE(engine::LogContains(c.logged));
  }
}

}  // namespace
}  // namespace qm
