// Change notices and auto-created records of the live save, the no-notice access hook of friends'
// saves and cloud copies.
#include "game/store/save_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/save_text.h"
#include "engine/text_files.h"
#include "game/profile/user/user_delegates.h"
#include "game/store/save_fixture.h"
#include "game/store/user_data_access.h"
#include "game/store/user_saves.h"

namespace qm {
namespace {

using testing::SaveStoreTest;

// One notice as a listener saw it.
struct Notice {
  // Comes from the literal passed to Listen, because a delegate hands its listeners only the key
  // and the two values, not which delegate is calling.
  std::string delegate;
  std::string key;
  // Nil when the key held nothing before the write, as with energy.spent on a new game. In the
  // same way, new_value is nil when the write removes the key.
  Value old_value;
  Value new_value;
  // Compares all four fields, so comparing two vectors of notices checks their number and order
  // too: one notice too many fails a test just as a wrong value does.
  friend bool operator==(const Notice&, const Notice&) = default;
};

// Strings are quoted to tell '5' from the number 5, and numbers get the six decimals of
// std::to_string, so 4.99 prints as 4.990000. Other values print as their type name alone, so two
// different tables look the same in a failure message.
std::string Text(const Value& v) {
  if (v.IsNumber()) return std::to_string(v.AsNumber());
  if (v.IsString()) return "'" + v.AsString() + "'";
  return v.TypeName();
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Notice. Without it a failed comparison would show the raw bytes of the struct.
void PrintTo(const Notice& n, std::ostream* os) {
  *os << n.delegate << "(" << n.key << ", " << Text(n.old_value) << ", " << Text(n.new_value)
      << ")";
}

class SaveHooksTest : public SaveStoreTest {
 protected:
  // The new game's data is made before the listeners are added, so nothing sent while it is built
  // can end up in notices_.
  void SetUp() override {
    SaveStoreTest::SetUp();
    UserSaves::CreateNewUserData();
    Listen();
  }
  // Kept apart from SetUp because a test calls it again after the screen delegates have been
  // freed.
  void Listen() {
    User::Delegates& d = User::GetDelegates();
    auto listen = [this](User::ChangeDelegate& delegate, const char* name) {
      delegate.Add(this, [this, name](const std::string& key, const Value& old_value,
                                      const Value& new_value) {
        notices_.push_back({name, key, old_value, new_value});
      });
    };
    listen(d.onChangeMoney, "onChangeMoney");
    listen(d.onChangeEnergy, "onChangeEnergy");
    listen(d.onChangeExp, "onChangeExp");
  }
  // The reference stays good only while the live save keeps this table: a new game or a load puts
  // another tree in its place. The name must be that of a table in the root.
  static Table& Section(const char* name) { return *UserSaves::Data()->Get(name).TablePtr(); }
  std::vector<Notice> notices_;
};

// The cases share one save and run in order, so a case may start from what an earlier one wrote:
// "same value again" expects the old value 150 because the first case changed the coins from 100
// to 150.
TEST_F(SaveHooksTest, NoticesOfWrites) {
  struct Case {
    const char* name;
    const char* section;  // nullptr: the root
    const char* key;
    Value value;
    std::vector<Notice> expected;
    const char* stored_key;  // where the value lands
  };
  // Three rules show here. A key that notifies is stored under its name with "__" in front, and a
  // section's key is reported with the section before it, as energy.value. A key that was in the
  // default data under its plain name, such as created or timer, is stored as it is and tells
  // nobody. Writing the stored form directly is silent as well.
  const std::vector<Case> cases = {
      {"money", nullptr, "money", 150, {{"onChangeMoney", "money", 100, 150}}, "__money"},
      {"stamps",
       nullptr,
       "premium_money",
       3,
       {{"onChangeMoney", "premium_money", 12, 3}},
       "__premium_money"},
      {"energy.value",
       "energy",
       "value",
       50,
       {{"onChangeEnergy", "energy.value", 80, 50}},
       "__value"},
      {"energy bookkeeping",
       "energy",
       "spent",
       2,
       {{"onChangeEnergy", "energy.spent", {}, 2}},
       "__spent"},
      {"energy.timer", "energy", "timer", Value(Table::New()), {}, "timer"},
      {"experience.level",
       "experience",
       "level",
       2,
       {{"onChangeExp", "experience.level", 1, 2}},
       "__level"},
      {"late root key",
       nullptr,
       "spent_dollars",
       4.99,
       {{"onChangeMoney", "spent_dollars", {}, 4.99}},
       "__spent_dollars"},
      {"same value again",
       nullptr,
       "money",
       150,
       {{"onChangeMoney", "money", 150, 150}},
       "__money"},
      {"default root key", nullptr, "created", true, {}, "created"},
      {"strength.value", "strength", "value", 7, {}, "value"},
      {"reputation.level", "reputation", "level", 3, {}, "level"},
      {"stored form itself", nullptr, "__money", 999, {}, "__money"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the notices are cleared between cases; the values written so far stay.
    notices_.clear();
    Table& table = c.section ? Section(c.section) : *UserSaves::Data();
    table.Set(c.key, c.value);
    EXPECT_EQ(notices_, c.expected);
    EXPECT_EQ(table.RawGet(c.stored_key), c.value);
    // Where the two names differ, the value must exist under the stored one alone, or the save
    // would hold two copies that could drift apart.
    if (std::string(c.stored_key) != c.key) {
      EXPECT_TRUE(table.RawGet(c.key).IsNil());
    }
    EXPECT_EQ(table.Get(c.key), c.value);
  }
}

TEST_F(SaveHooksTest, WritingNothingRemovesAndStillNotifies) {
  UserSaves::Data()->Set("khvl_name", "Kit");
  // Drops the notice of the write just made, so that only the removal is compared.
  notices_.clear();
  UserSaves::Data()->Set("khvl_name", Value());
  // A name is reported through onChangeMoney too, as are the other root keys that notify in these
  // tests.
  EXPECT_EQ(notices_, (std::vector<Notice>{{"onChangeMoney", "khvl_name", "Kit", {}}}));
  EXPECT_TRUE(UserSaves::Data()->RawGet("__khvl_name").IsNil());
}

TEST_F(SaveHooksTest, MissingCoinsReadAsZeroWithoutANotice) {
  // A raw write passes by the hook, so the coins vanish without a notice that would spoil the last
  // check.
  UserSaves::Data()->RawSet("__money", Value());
  EXPECT_EQ(UserSaves::Data()->Get("money"), Value(0));
  // The read has also stored the zero, not just returned it.
  EXPECT_EQ(UserSaves::Data()->RawGet("__money"), Value(0));
  EXPECT_TRUE(UserSaves::Data()->Get("gold").IsNil());  // other keys have no default
  EXPECT_TRUE(notices_.empty());
}

TEST_F(SaveHooksTest, AfterFreeScreenDelegatesNobodyHearsUntilListenersComeBack) {
  int logins = 0;
  User::GetDelegates().onSuperUserLogin.Add(this, [&] { ++logins; });
  int focus = 0;
  User::GetDelegates().onFocusLost.Add(this, [&] { ++focus; });
  // The two silent writes that follow still change the save, which is why the last notice of this
  // test has 1 as its old value, not 100.
  User::FreeScreenDelegates();
  UserSaves::Data()->Set("money", 1);
  Section("energy").Set("value", 1);
  User::GetDelegates().onFocusLost();
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(focus, 0);
  User::GetDelegates().onSuperUserLogin();  // the super-user pair keeps its listeners
  EXPECT_EQ(logins, 1);
  Listen();
  UserSaves::Data()->Set("money", 2);
  EXPECT_EQ(notices_, (std::vector<Notice>{{"onChangeMoney", "money", 1, 2}}));
}

TEST_F(SaveHooksTest, AListenerWritingCoinsSendsNoSecondNotice) {
  // The address of notices_ serves as a second owner, since Listen has already added a listener to
  // this delegate under `this`.
  User::GetDelegates().onChangeMoney.Add(&notices_,
                                         [](const std::string& key, const Value&, const Value&) {
                                           if (key == "money")
                                             UserSaves::Data()->Set("premium_money", 1);
                                         });
  UserSaves::Data()->Set("money", 5);
  // The inner write from 12 to 1 is stored but unheard, even by the recording listener, so
  // listeners that write coins cannot set each other off without end.
  EXPECT_EQ(notices_, (std::vector<Notice>{{"onChangeMoney", "money", 100, 5}}));
  EXPECT_EQ(UserSaves::Data()->RawGet("__premium_money"), Value(1));
}

TEST_F(SaveHooksTest, LiveRecordsAreCreatedOnReadAndSaved) {
  // Reading a missing record puts an empty table into the live save, so a plain read can change
  // what the next save writes.
  Value record = Section("ho_scenes").Get("Porch");
  ASSERT_TRUE(record.IsTable());
  EXPECT_TRUE(record.TablePtr()->Empty());
  EXPECT_EQ(Section("ho_scenes").Get("Porch"), record);  // the same record after
  EXPECT_TRUE(Section("queue").Get("SelectorScreen").IsTable());
  UserSaves::Data()->Set("created", true);
  ASSERT_TRUE(UserSaves::SaveData());
  SaveReadResult file = engine::ReadSaveFile(UserPath("data/user.tbl"));
  ASSERT_TRUE(file);
  EXPECT_TRUE(GetPath(file.root, {"ho_scenes", "Porch"}).IsTable());
  EXPECT_TRUE(GetPath(file.root, {"queue", "SelectorScreen"}).IsTable());
  // The hooks stay on their own tables: a record read this way creates nothing below it.
  EXPECT_TRUE(record.TablePtr()->Get("locked").IsNil());
  EXPECT_TRUE(record.TablePtr()->Empty());
}

TEST_F(SaveHooksTest, ChangeHookNeedsItsDelegateAndName) {
  // The two preconditions are tried apart: first no delegate, then a real delegate with its name
  // absent.
  EXPECT_THROW(SaveHooks::CreateChangeMT(nullptr, ""), GameAssertion);
  EXPECT_THROW(SaveHooks::CreateChangeMT(&User::GetDelegates().onChangeMoney, std::nullopt),
               GameAssertion);
}

TEST_F(SaveHooksTest, ATreeWithoutItsHookedTablesCannotTakeTheHooks) {
  TableRef tree = DeepCopy(UserSaves::Default());
  tree->RawSet("experience", Value());
  UserSaves::SetData(tree);
  EXPECT_THROW(UserSaves::InitDelegates(), GameError);
  // The hooks go on all together or not at all: the root and ho_scenes are sound here, yet neither
  // has kept a hook after the throw.
  EXPECT_EQ(tree->hook(), nullptr);
  EXPECT_EQ(tree->RawGet("ho_scenes").TablePtr()->hook(), nullptr);
}

// ------------------------------------------------------------------ the access hook

TEST_F(SaveStoreTest, FriendCopyReadsStoredKeysAndCreatesNothing) {
  // Starts from the default data, whose coins are 100, and adds a name in its stored form, as a
  // written save would hold it.
  TableRef copy = DeepCopy(UserSaves::Default());
  copy->RawSet("__khvl_name", "Friend");
  ASSERT_TRUE(UserDataAccess::Install(copy));
  int notices = 0;
  User::GetDelegates().onChangeMoney.Add(this, [&](auto&&...) { ++notices; });
  EXPECT_EQ(copy->Get("khvl_name"), Value("Friend"));
  EXPECT_EQ(copy->Get("money"), Value(100));
  Value scenes = copy->Get("ho_scenes");
  EXPECT_TRUE(scenes.TablePtr()->Get("Porch").IsNil());
  EXPECT_TRUE(scenes.TablePtr()->Empty());
  // Writes through the copy's hook are renamed as in the live save, but the listener counting
  // onChangeMoney must still stand at zero below.
  copy->Set("gold", 3);
  EXPECT_EQ(copy->RawGet("__gold"), Value(3));
  EXPECT_TRUE(GetPath(copy, {"bonuses", "hint"}).TablePtr()->Get("charges").IsNil());
  GetPath(copy, {"bonuses", "lamp"}).TablePtr()->Set("charges", 2);
  EXPECT_EQ(RawGetPath(copy, {"bonuses", "lamp", "__charges"}), Value(2));
  EXPECT_EQ(notices, 0);
  // The live save would turn these missing coins into a stored zero.
  copy->RawSet("__money", Value());
  EXPECT_TRUE(copy->Get("money").IsNil());  // no default on a copy
}

TEST_F(SaveStoreTest, FriendCopyOfTheWrongShapeIsRefused) {
  struct Case {
    const char* name;
    std::vector<Value> path;
    Value value;
    const char* error;
  };
  for (const Case& c :
       {Case{"ho_scenes a string", {"ho_scenes"}, "x", "save section 'ho_scenes' is string"},
        Case{"no queue", {"queue"}, Value(), "save section 'queue' is nil"},
        Case{"bonuses a number", {"bonuses"}, 3, "save section 'bonuses' is number"},
        Case{"a bonus section missing",
             {"bonuses", "photo"},
             Value(),
             "save section 'bonuses.photo' is nil"}}) {
    SCOPED_TRACE(c.name);
    TableRef copy = DeepCopy(UserSaves::Default());
    Table* at = copy.get();
    // Stops one key short, at the table that holds the last key. For {bonuses, photo} it takes one
    // step, into bonuses, and photo is then removed there; for {queue} it takes none and the root
    // itself is changed.
    for (std::size_t i = 0; i + 1 < c.path.size(); ++i) at = at->RawGet(c.path[i]).TablePtr();
    at->RawSet(c.path.back(), c.value);
    std::string error;
    EXPECT_FALSE(UserDataAccess::Install(copy, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // A refused copy is left without a hook on its root, so a failed Install does not half-convert
    // it.
    EXPECT_EQ(copy->hook(), nullptr);
  }
  // A missing tree is a caller's mistake and throws, whereas a tree of the wrong shape is bad data
  // and comes back as false with an error text.
  EXPECT_THROW(UserDataAccess::Install(nullptr), GameAssertion);
}

TEST_F(SaveStoreTest, FriendCopyFilesLoadAsDataOnly) {
  TableRef good = DeepCopy(UserSaves::Default());
  Put("friends/good.tbl", WriteSaveText(good));
  // A hostile file: a cycle through the root and a string where the energy section goes.
  Put("friends/bad.tbl",
      "return "
      "{\n{\n[\"energy\"]=\"boom\",\n[\"self\"]={1},\n[\"other\"]={2},\n},\n{\n[\"back\"]={1},\n},"
      "\n}");
  // A statement where a table should be: it has to be refused as text and never run.
  Put("friends/garbage.tbl", "os.execute('rm -rf /')");
  // LoadCopy gets relative paths here, and Configure left the game folder as the current one, so
  // the files written by Put are found only after this switch.
  engine::SwitchToUserFolder();
  UserDataAccess::LoadedCopy loaded = UserDataAccess::LoadCopy("friends/good.tbl");
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded.tree->Get("ho_scenes").TablePtr()->Get("Porch").IsNil());
  UserDataAccess::LoadedCopy bad = UserDataAccess::LoadCopy("friends/bad.tbl");
  EXPECT_FALSE(bad);
  // The root of this file has just energy, self and other, so the error names a section that is
  // nil, not the string in energy.
  EXPECT_NE(bad.error.find("is nil, not a table"), std::string::npos) << bad.error;
  EXPECT_FALSE(UserDataAccess::LoadCopy("friends/garbage.tbl"));
  // A file that does not exist gives an empty result like a malformed one, not an exception.
  EXPECT_FALSE(UserDataAccess::LoadCopy("friends/missing.tbl"));
  engine::SwitchToGameFolder();
}

}  // namespace
}  // namespace qm
