// The reading conventions of the getters: one node type over plain data and over the view, the
// three fallback rules, device class, first scene mode, mastery index, the version filter, the
// failure texts, the writable copy and the checks of a candidate copy.
#include "game/data/balance/balance_access.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "engine/device.h"
#include "engine/settings_file.h"
#include "game/data/balance/balance_view.h"
#include "support/test_run.h"

namespace qm {
namespace {

using Balance::Ref;

// Builds the same small data set afresh on each call, so a test may write into it without
// disturbing another. The location records differ on purpose: "loc_a" has only energy, "loc_b" has
// a one-entry time list and an empty "deep", and "Default" has all three fields, so every fallback
// rule meets a present, a missing and a partly filled field.
TableRef Sample() {
  return Table::Map({
      {"revision", 3},
      {"flag", false},
      {"name", "autumn"},
      {"list", Table::List({10, 20, 30})},
      {"location_state",
       Table::Map({{"Default", Table::Map({{"energy", 10},
                                           {"time", Table::List({5, 6, 7})},
                                           {"deep", Table::Map({{"x", 1}})}})},
                   {"loc_a", Table::Map({{"energy", 20}})},
                   {"loc_b", Table::Map({{"time", Table::List({1})}, {"deep", Table::Map({})}})}})},
      {"per_device", Table::Map({{"tablet", 4}, {"smartphone", 2}})},
  });
}

// Every read is the same over a plain table and over a view of it.
class BalanceRefTest : public testing::RunTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Keeps the data in data_ before wrapping it, because tests compare what a node returns with
  // that same table. data_ is not filled until a test calls this. A true parameter gives the view,
  // false the plain table.
  Ref Root() {
    data_ = Sample();
    if (GetParam()) return Ref(std::shared_ptr<const BalanceView>(BalanceView::Make(data_)));
    return Ref(Value(data_));
  }
  TableRef data_;
};

TEST_P(BalanceRefTest, ReadsAreTheSameOverPlainDataAndTheView) {
  const Ref root = Root();
  EXPECT_TRUE(root.IsTable());
  EXPECT_EQ(root.Get(Value("revision")).AsNumber(), 3);
  EXPECT_EQ(root.Get(Value("revision")).Int(), 3);
  EXPECT_EQ(root.Get(Value("name")).String(), "autumn");
  EXPECT_TRUE(root.Get(Value("flag")).IsFalse());
  EXPECT_FALSE(root.Get(Value("flag")).Truthy());
  EXPECT_TRUE(root.Get(Value("absent")).IsNil());
  // A path that runs through an absent key, or tries to step into a string, ends in nil and does
  // not throw, so callers can test just the final node.
  EXPECT_TRUE(root.Path({"absent", "deeper", 1}).IsNil());
  EXPECT_TRUE(root.Path({"name", "not a table"}).IsNil());
  // List positions count from 1: position 2 of {10, 20, 30} is 20.
  EXPECT_EQ(root.Path({"list", 2}).AsNumber(), 20);
  EXPECT_EQ(root.Get(Value("list")).Length(), 3u);
  std::vector<double> items;
  for (const Ref& r : root.Get(Value("list")).List()) items.push_back(r.AsNumber());
  EXPECT_EQ(items, (std::vector<double>{10, 20, 30}));
  std::vector<std::string> keys;
  root.ForEach([&](const Value& key, const Ref&) { keys.push_back(key.AsString()); });
  EXPECT_EQ(keys.size(), 6u);
  // Raw() and PlainTable() lead back to the underlying data even when the node was read through
  // the view.
  EXPECT_EQ(root.Get(Value("list")).Raw().AsTable(), data_->RawGet(Value("list")).AsTable());
  EXPECT_EQ(root.PlainTable(), data_);
}

TEST_P(BalanceRefTest, WritesGoIntoPlainDataAndAreRefusedByTheView) {
  const Ref root = Root();
  const Ref list = root.Get(Value("list"));
  // The two kinds of node part ways here: the view answers Set with GameError, and the read
  // afterwards proves that the refused write left 10 in place, while the plain table takes the 99.
  if (GetParam()) {
    EXPECT_THROW(list.Set(Value(1), 99), GameError);
    // Entries met while walking stay read-only too.
    for (const auto& [key, node] : root.Entries())
      if (node.IsTable()) {
        // Only table nodes are tried, since a number or a string has no entries to set. The key in
        // the message tells which entry accepted the write.
        EXPECT_THROW(node.Set(Value("x"), 1), GameError) << key.AsString();
      }
    EXPECT_EQ(list.Get(Value(1)).AsNumber(), 10);
  } else {
    list.Set(Value(1), 99);
    EXPECT_EQ(list.Get(Value(1)).AsNumber(), 99);
  }
}

TEST_P(BalanceRefTest, FallbackRules) {
  const Ref table = Root().Get(Value("location_state"));
  struct Case {
    const char* name;
    Ref got;
    Value want;
  };
  // All results are computed while this vector is built. For the level rule, "loc_b" has the time
  // list {1}: level 1 is found there, level 3 is not and comes from the {5, 6, 7} of "Default" as
  // 7. Level 9 is in neither list, so the result is nil, written here as {}.
  const std::vector<Case> cases = {
      // record rule: the id's record alone, its missing field is not taken from Default
      {"record rule, own field", Balance::RecordRule(table, "loc_a").Get(Value("energy")), 20},
      {"record rule, missing field", Balance::RecordRule(table, "loc_b").Get(Value("energy")), {}},
      {"record rule, no record", Balance::RecordRule(table, "loc_z").Get(Value("energy")), 10},
      {"record rule, no id", Balance::RecordRule(table, Value()).Get(Value("energy")), 10},
      // field rule: the field from Default when the record lacks it
      {"field rule, own", Balance::FieldRule(table, "loc_a", {"energy"}), 20},
      {"field rule, from Default", Balance::FieldRule(table, "loc_b", {"energy"}), 10},
      {"field rule, no record", Balance::FieldRule(table, "loc_z", {"energy"}), 10},
      {"field rule, path", Balance::FieldRule(table, "loc_b", {"deep", "x"}), 1},
      // field rule by level: the record's list needs the entry for the level
      {"level, own entry", Balance::FieldRuleAt(table, "loc_b", "time", 1), 1},
      {"level, entry from Default", Balance::FieldRuleAt(table, "loc_b", "time", 3), 7},
      {"level, no list", Balance::FieldRuleAt(table, "loc_a", "time", 2), 6},
      {"level, beyond every list", Balance::FieldRuleAt(table, "loc_a", "time", 9), {}},
      // own only
      {"own only, present", Balance::OwnOnly(table, "loc_a").Get(Value("energy")), 20},
      {"own only, absent", Balance::OwnOnly(table, "loc_z").Get(Value("energy")), {}},
  };
  // Raw() turns the node into a value, so a nil result compares equal to the empty Value of the
  // cases that expect nothing.
  for (const auto& c : cases) EXPECT_EQ(c.got.Raw(), c.want) << c.name;
}

// Runs each parameterised test twice; the suffix in the test name shows which kind of node failed.
INSTANTIATE_TEST_SUITE_P(PlainAndView, BalanceRefTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "View" : "Plain"; });

class BalanceAccessTest : public testing::RunTest {};

TEST_F(BalanceAccessTest, DeviceClassComesFromTheProfile) {
  const Ref table{Sample()->RawGet(Value("per_device"))};
  // No profile has been set yet in this test, so this pins down the class that applies by default.
  EXPECT_EQ(Balance::DeviceClass(), "tablet");
  EXPECT_EQ(Balance::ForDevice(table).AsNumber(), 4);
  engine::DeviceProfile phone;
  phone.device_class = "smartphone";
  engine::SetDevice(phone);
  EXPECT_EQ(Balance::DeviceClass(), "smartphone");
  EXPECT_EQ(Balance::ForDevice(table).AsNumber(), 2);
}

TEST_F(BalanceAccessTest, WindowsDesktopIsTheProfilesPlatform) {
  struct Case {
    const char* platform;
    bool pc;
  };
  for (const Case& c : {Case{"windows", true}, Case{"ios", false}, Case{"android", false},
                        Case{"mac", false}, Case{"linux", false}}) {
    // A new profile for each pass, so that the platform is the one field that varies between the
    // cases.
    engine::DeviceProfile profile;
    profile.platform = c.platform;
    engine::SetDevice(profile);
    EXPECT_EQ(Balance::IsPC(), c.pc) << c.platform;
  }
}

TEST_F(BalanceAccessTest, FirstModeTakesOnlyTheFirstMember) {
  EXPECT_FALSE(Balance::FirstMode(Value()).has_value());
  EXPECT_FALSE(Balance::FirstMode(Value(Table::New())).has_value());
  EXPECT_EQ(*Balance::FirstMode(Value(Table::List({3, 1}))), Value(3));
  // With no first member the answer is 2, both for an empty table and for an empty vector;
  // otherwise the first member wins, so {4, 1} gives 4.
  EXPECT_EQ(Balance::FirstModeOrDay(Value(Table::New())), Value(2));
  EXPECT_EQ(Balance::FirstModeOrDay(std::vector<int>{}), Value(2));
  EXPECT_EQ(Balance::FirstModeOrDay(std::vector<int>{4, 1}), Value(4));
}

TEST_F(BalanceAccessTest, MasteryLevelZeroReadsTheFirstEntry) {
  const Ref list{Value(Table::List({10, 20, 30}))};
  // Zero and a missing level both become 1, the first list position; other levels pass unchanged.
  // There is no upper limit here, which is why level 9 on a three-entry list reads nil further
  // down.
  EXPECT_EQ(Balance::MasteryIndex(0), 1);
  EXPECT_EQ(Balance::MasteryIndex(std::nullopt), 1);
  EXPECT_EQ(Balance::MasteryIndex(5), 5);
  EXPECT_EQ(Balance::ByMasteryLevel(list, 0).AsNumber(), 10);
  EXPECT_EQ(Balance::ByMasteryLevel(list, 1).AsNumber(), 10);
  EXPECT_EQ(Balance::ByMasteryLevel(list, 3).AsNumber(), 30);
  EXPECT_TRUE(Balance::ByMasteryLevel(list, 9).IsNil());
  // ClampIndex takes the index and then the length, and holds the result between 1 and the length.
  // A length of 0 still gives 1, so a caller with an empty list gets a position that holds
  // nothing.
  EXPECT_EQ(Balance::ClampIndex(9, 3), 3);
  EXPECT_EQ(Balance::ClampIndex(0, 3), 1);
  EXPECT_EQ(Balance::ClampIndex(2, 0), 1);
}

TEST_F(BalanceAccessTest, VersionFilter) {
  Balance::SetRunningGameVersion("1.6.0");
  struct Case {
    std::optional<std::string_view> version;
    bool proper;
  };
  // Parts compare as numbers: 10 is above 6, so "1.10.0" is too new for 1.6.0, though as text it
  // would sort before it. A missing part counts as zero, making "1.6" equal to "1.6.0". An absent
  // or unreadable version lets the record through.
  const std::vector<Case> cases = {
      {std::nullopt, true}, {"1.6.0", true},   {"1.6", true},  {"1.5.9", true},
      {"1.6.1", false},     {"1.10.0", false}, {"2.0", false}, {"not a version", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Balance::IsProperVersion(c.version), c.proper) << c.version.value_or("none");
  EXPECT_TRUE(Balance::IsProperVersion(Ref()));
  EXPECT_FALSE(Balance::IsProperVersion(Ref(Value("1.7"))));
  EXPECT_TRUE(Balance::IsProperVersion(Ref(Value(17))));  // no text: no version
}

TEST_F(BalanceAccessTest, RunningVersionComesFromTheSettingsUntilSet) {
  // Three sources in rising priority: the built-in "1.0.0", the setting, then the value given to
  // SetRunningGameVersion. Passing nullopt drops that last one, and the setting shows through
  // again.
  EXPECT_EQ(Balance::RunningGameVersion(), "1.0.0");
  engine::Settings().Set("game", "version", "1.9.9");
  EXPECT_EQ(Balance::RunningGameVersion(), "1.9.9");
  Balance::SetRunningGameVersion("1.10.0");
  EXPECT_EQ(Balance::RunningGameVersion(), "1.10.0");
  Balance::SetRunningGameVersion(std::nullopt);
  EXPECT_EQ(Balance::RunningGameVersion(), "1.9.9");
}

TEST_F(BalanceAccessTest, ChecksRaiseAssertionsWithTheirTexts) {
  struct Case {
    const char* name;
    std::function<void()> check;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"missing argument", [] { Balance::Check(false); }, "\n\nnil value passed."},
      {"own message", [] { Balance::Check(false, "No index found"); }, "No index found"},
      {"plain", [] { Balance::CheckPlain(false); }, "assertion failed!"},
      {"require", [] { Balance::Require(Ref(), "starting_energy does not exist"); },
       "starting_energy does not exist"},
  };
  for (const auto& c : cases) {
    try {
      // Each check must leave by exception; reaching the next line is itself the failure. Only
      // GameAssertion is caught, so an error of a type not derived from it would fail the test as
      // well.
      c.check();
      ADD_FAILURE() << c.name << ": no assertion";
    } catch (const GameAssertion& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
  EXPECT_NO_THROW(Balance::Check(true));
  // Require hands back the node it was given when that node is not nil, so it can wrap a read in
  // place.
  EXPECT_EQ(Balance::Require(Ref(Value(1)), "x").AsNumber(), 1);
  // DataError throws by itself; it does not return an error for the caller to throw.
  EXPECT_THROW(Balance::DataError("missing key"), GameError);
}

TEST_F(BalanceAccessTest, DeepCopyOfAViewIsPlainAndIndependent) {
  TableRef data = Sample();
  const Ref view{std::shared_ptr<const BalanceView>(BalanceView::Make(data))};
  // The copy has to reach the nested tables: loc_a below is written two levels down, and a shallow
  // copy would carry that 99 back into the loaded data, where the view must still read 20.
  TableRef copy = BalanceDeepCopy(view.Get(Value("location_state")));
  ASSERT_NE(copy, nullptr);
  TableRef loc_a = copy->RawGet(Value("loc_a")).AsTable();
  loc_a->RawSet(Value("energy"), 99);  // no error
  EXPECT_EQ(view.Path({"location_state", "loc_a", "energy"}).AsNumber(), 20);
  EXPECT_NE(copy, data->RawGet(Value("location_state")).AsTable());
  // A node that holds no table has nothing to copy and yields a null reference, which callers must
  // expect.
  EXPECT_EQ(BalanceDeepCopy(Ref(Value(5))), nullptr);
}

TEST_F(BalanceAccessTest, StoreInLoadedDataWritesUnderTheViewToo) {
  // Data is rebuilt for each pass, because the stores below change it and the second pass must not
  // find the values of the first.
  for (bool desktop : {false, true}) {
    TableRef data = Sample();
    Balance::Publish(desktop ? Ref(std::shared_ptr<const BalanceView>(BalanceView::Make(data)))
                             : Ref(Value(data)));
    // Get and Set on a view refuse this write, so the store has to reach the table beneath;
    // reading back through Key and At shows that the published view sees the change at once.
    Balance::StoreInLoadedData({"name"}, "winter");
    EXPECT_EQ(Balance::Key("name").AsString(), "winter") << desktop;
    Balance::StoreInLoadedData({"location_state", "loc_a", "energy"}, 5);
    EXPECT_EQ(Balance::At({"location_state", "loc_a", "energy"}).AsNumber(), 5) << desktop;
    // A missing table on the way is an error and is not created: "absent" does not exist, so "x"
    // has nowhere to go.
    EXPECT_THROW(Balance::StoreInLoadedData({"absent", "x"}, 1), GameError);
  }
}

TEST_F(BalanceAccessTest, ValidationOfACandidateCopy) {
  const Ref good{Value(Sample())};
  // An empty result means the candidate is accepted; otherwise it holds the reason. A bare number
  // is refused, and so is a table whose sole entry is a revision given as text.
  EXPECT_FALSE(Balance::Validate(good).has_value());
  EXPECT_TRUE(Balance::Validate(Ref(Value(5))).has_value());
  EXPECT_TRUE(Balance::Validate(Ref(Value(Table::Map({{"revision", "3"}})))).has_value());
  // Required paths are kept under a list name. Adding "locations" a second time discards the first
  // set, so the final message speaks of 'loc_c' alone, with the path joined by dots.
  Balance::AddRequiredKeys("locations", {{"location_state", "Default", "energy"}});
  EXPECT_FALSE(Balance::Validate(good).has_value());
  Balance::AddRequiredKeys("locations", {{"location_state", "loc_c"}});  // replaces
  EXPECT_EQ(Balance::Validate(good).value_or(""), "locations: missing key 'location_state.loc_c'");
}

}  // namespace
}  // namespace qm
