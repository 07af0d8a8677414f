// Amulet values: the record of an amulet (made from its event for an event amulet), the fields
// read as stored, the end date as a new record, and the readers' fallbacks for absent values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/features_fixture.h"

namespace qm::testing {
namespace {

using Balance::Ref;

// `amulet_full` has a value for every field the tests read, and `amulet_bare` has only its action
// time, to show the fallbacks. The values 999 and 50 under `amulet_event` appear nowhere in the
// event, so a getter that read the entry by mistake would be noticed. The fields hold numbers,
// strings, booleans and tables on purpose, since many getters return them as stored.
const char* const kAmulets = R"(
  event_settings = {
    [SelectorSkins.HALLOWEEN_2014] = {
      amulet_id = "amulet_event",
      end_date = { year = 2014, month = 11, day = 5, hour = 23, min = 59 },
    },
  },
  amulets = {
    amulet_full = {
      action_time = 3600,
      end_date = { year = 2030, month = 1, day = 2, hour = 3, min = 4 },
      start_by_level = 5,
      start_time = { year = 2029, month = 1, day = 1, hour = 0, min = 0 },
      end_time = { year = 2029, month = 2, day = 1, hour = 0, min = 0 },
      custom = true,
      booster = 1,
      subscriber = "yes",
      level_divider = { non_converted = 4 },
      user_level_range = { 3, 9 },
      user_converted = false,
      use_data = { increase_money = 10 },
    },
    amulet_bare = { action_time = 60 },
    -- Ignored: an event amulet's record comes from its event.
    amulet_event = { action_time = 999, use_data = { increase_money = 50 } },
  },
)";

class AmuletTest : public FeatureTest {
 public:
  void SetUp() override {
    FeatureTest::SetUp();
    Publish(kAmulets);
    // Ties the amulet's id to the event's number. This link makes the amulet an event amulet; its
    // entry in the data carries no such mark.
    links_->AddEventAmulet("amulet_event", static_cast<int>(SelectorSkins::HALLOWEEN_2014));
  }
};

// The action time is 1 and not the entry's 999, the use data is an empty table and not nil, and
// the effect value is therefore 0 instead of 50. The end date is the one in the event's settings.
TEST_F(AmuletTest, AnEventAmuletLastsUntilItsEventEndsWhateverItsEntrySays) {
  EXPECT_EQ(Balance::GetAmuletActionTime("amulet_event"), 1);
  const Ref use = Balance::GetAmuletUseData("amulet_event");
  ASSERT_TRUE(use.IsTable());
  EXPECT_TRUE(use.Entries().empty());
  EXPECT_EQ(Balance::GetAmuletUseValue("amulet_event", "increase_money"), 0);
  TableRef end = Balance::GetAmuletEndDate("amulet_event");
  // Stops the test here on a null result, since the next lines dereference it.
  ASSERT_TRUE(end);
  EXPECT_EQ(end->RawGet(Value("year")), Value(2014));
  EXPECT_EQ(end->RawGet(Value("min")), Value(59));
}

TEST_F(AmuletTest, FieldsAreReadAsStored) {
  using Getter = std::function<Ref(std::string_view)>;
  // The table pairs each getter with the key it must read, so a getter wired to the wrong field
  // shows up under its own name.
  const struct {
    const char* name;
    Getter get;
    const char* full;  // the value under amulet_full, as a key of its record
  } cases[] = {
      {"end_time", Balance::GetAmuletEndTime, "end_time"},
      {"booster", Balance::GetAmuletBoostValue, "booster"},
      {"start_time", Balance::GetAmuletStartTime, "start_time"},
      {"level_divider", Balance::GetAmuletLevelDivider, "level_divider"},
      {"subscriber", Balance::GetAmuletSubscriberValue, "subscriber"},
      {"user_level_range", Balance::GetAmuletUserLevelRange, "user_level_range"},
      {"user_converted", Balance::GetAmuletUserConvertedValue, "user_converted"},
      {"custom", Balance::GetAmuletCustomValue, "custom"},
      {"use_data", Balance::GetAmuletUseData, "use_data"},
  };
  const Ref full = Balance::At({"amulets", "amulet_full"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares with a direct read of the record, which works for any type of value.
    // `user_converted` is stored as false, which has to stay distinct from the nil that
    // `amulet_bare` gives.
    EXPECT_TRUE(c.get("amulet_full").SameNode(full.Get(Value(c.full))));
    EXPECT_TRUE(c.get("amulet_bare").IsNil());
  }
  EXPECT_EQ(Balance::GetAmuletActionTime("amulet_full"), 3600);
  EXPECT_EQ(Balance::GetAmuletStartLevel("amulet_full"), 5);
  // An absent start level is an empty optional and not 0 or 1, so the caller can tell that no
  // level was set.
  EXPECT_EQ(Balance::GetAmuletStartLevel("amulet_bare"), std::nullopt);
}

TEST_F(AmuletTest, TheEndDateIsANewRecordEachTime) {
  EXPECT_EQ(Balance::GetAmuletEndDate("amulet_bare"), nullptr);
  TableRef first = Balance::GetAmuletEndDate("amulet_full");
  TableRef second = Balance::GetAmuletEndDate("amulet_full");
  ASSERT_TRUE(first && second);
  // The two handles differ although their contents are equal. A caller may therefore change the
  // record it got: writing 1999 into `first` leaves both `second` and the balance data at 2030.
  EXPECT_NE(first, second);
  first->RawSet(Value("year"), Value(1999));
  EXPECT_EQ(second->RawGet(Value("year")), Value(2030));
  EXPECT_EQ(Balance::At({"amulets", "amulet_full", "end_date", "year"}).AsNumber(), 2030);
  EXPECT_EQ(second->RawGet(Value("hour")), Value(3));
}

TEST_F(AmuletTest, AbsentEffectValuesAndDividersFallBack) {
  EXPECT_EQ(Balance::GetAmuletUseValue("amulet_full", "increase_money"), 10);
  // The use data exists but lacks this effect. In the next line the whole use data is missing, and
  // both give 0.
  EXPECT_EQ(Balance::GetAmuletUseValue("amulet_full", "decrease_energy_cost"), 0);
  EXPECT_EQ(Balance::GetAmuletUseValue("amulet_bare", "increase_money"), 0);
  // A divider without `converted` counts 1 for a player who has paid.
  EXPECT_EQ(Balance::GetAmuletLevelDividerValue("amulet_full", true), 1);
  // The flag picks the key: false reads `non_converted`, which is 4. An amulet with no divider
  // table at all counts 1, as the next line shows.
  EXPECT_EQ(Balance::GetAmuletLevelDividerValue("amulet_full", false), 4);
  EXPECT_EQ(Balance::GetAmuletLevelDividerValue("amulet_bare", false), 1);
}

// The refusal applies also to getters that fall back for absent fields: a missing field has a
// default, a missing amulet has none.
TEST_F(AmuletTest, AnAmuletWithoutRecordIsRefusedByEveryGetter) {
  const std::function<void()> calls[] = {
      [] { Balance::GetAmuletData("amulet_missing"); },
      [] { Balance::GetAmuletActionTime("amulet_missing"); },
      [] { Balance::GetAmuletEndDate("amulet_missing"); },
      [] { Balance::GetAmuletUseData("amulet_missing"); },
      [] { Balance::GetAmuletCustomValue("amulet_missing"); },
      [] { Balance::GetAmuletUseValue("amulet_missing", "increase_money"); },
  };
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const GameAssertion& e) {
      // The message carries the id that was asked for, so the exact text is compared.
      EXPECT_STREQ(e.what(), "there is no amulet_missing in balance");
    }
  }
  try {
    // An empty id is refused with the general assertion text instead, as there is no id to name.
    Balance::GetAmuletData("");
    ADD_FAILURE() << "no error";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), Balance::kAssertionFailed);
  }
}

TEST_F(AmuletTest, ADownloadedCopyWithAMalformedAmuletIsRefused) {
  Balance::RegisterAmuletValidators();
  // Each fragment stands for the whole amulet data. The last one is empty, so a copy with no
  // `amulets` table is refused as well as one with a field of the wrong type.
  const struct {
    const char* amulets;
    bool ok;
  } cases[] = {
      {"amulets = { a = { action_time = 5, use_data = {} } }", true},
      {"amulets = { a = { action_time = \"long\" } }", false},
      {"amulets = { a = 5 }", false},
      {"amulets = { a = { use_data = 3 } }", false},
      {"amulets = { a = { level_divider = { converted = \"x\" } } }", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amulets);
    // The fragment is joined behind `revision`, and the comma left hanging by the empty fragment
    // is still valid in a Lua table.
    TableRef root = Publish(std::string("revision = 1,\n") + c.amulets);
    // Validate returns an error when it refuses the data and nothing when it accepts it, hence the
    // negation.
    EXPECT_EQ(!Balance::Validate(Balance::Ref(Value(root))).has_value(), c.ok);
  }
}

}  // namespace
}  // namespace qm::testing
