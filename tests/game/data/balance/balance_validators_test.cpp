// The checks of a downloaded balance copy for the general getters: a copy that reads but lacks
// what the getters need, or sells purchases the store variant lacks, is refused and the last good
// copy stays.
#include "game/data/balance/balance_validators.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/data_text.h"
#include "engine/files.h"
#include "engine/text_files.h"
#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_getters_fixture.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/balance/balance_switches.h"

namespace qm::testing {
namespace {

// Follows `path` from `table` one key at a time and returns the nested table itself, not a copy,
// so an edit made through the result lands in the table that Download writes out. Each key must
// lead to a table.
TableRef Sub(const TableRef& table, std::initializer_list<Value> path) {
  TableRef t = table;
  for (const Value& key : path) t = t->RawGet(key).AsTable();
  return t;
}

class DownloadedCopyTest : public GettersTest {
 protected:
  void SetUp() override {
    GettersTest::SetUp();
    engine::SetGameFolder(QM_SOURCE_DIR);
    engine::SetUserFolder(home_.File("user"));
    StoreInfo::InstallDefault(ShippedUnit);
    Balance::RegisterGeneralValidators();
    Balance::Proxy::Load();
  }
  // The shipped data as a downloaded copy would bring it, changed by `edit`.
  void Download(const std::function<void(const TableRef&)>& edit) {
    TableRef table =
        engine::ReadDataFile(std::string(QM_SOURCE_DIR) + "/" + Balance::Proxy::kStablePath,
                             {"balance", false})
            .table;
    // Revision 2 against the shipped 1 lets the test tell by the revision alone which copy is in
    // effect.
    table->RawSet("revision", 2);
    edit(table);
    home_.Write("user/" + std::string(Balance::Proxy::kCachePath), WriteDataText(table, "balance"));
  }
};

// Each case edits freshly read shipped data, so the edits do not add up. The fixture and its user
// folder are shared by all the cases, though, so a case has to leave revision 1 in effect for the
// next one.
TEST_F(DownloadedCopyTest, CopiesThatLackWhatTheGettersNeedAreRefused) {
  struct Case {
    const char* what;
    std::string_view store_unit;
    std::function<void(const TableRef&)> edit;
    bool taken;
  } cases[] = {
      {"an unchanged copy", StoreInfo::kAppleUnit, [](const TableRef&) {}, true},
      {"no phone search times", StoreInfo::kAppleUnit,
       [](const TableRef& t) { Sub(t, {"ho_search_time"})->RawSet("smartphone", Value()); }, false},
      {"a mode without item counts", StoreInfo::kAppleUnit,
       [](const TableRef& t) { Sub(t, {"ho_items_per_mastering"})->RawSet(3, Value()); }, false},
      {"levels short of the cap", StoreInfo::kAppleUnit,
       [](const TableRef& t) { t->RawSet("level_cap", 99); }, false},
      {"an event without key item", StoreInfo::kAppleUnit,
       [](const TableRef& t) {
         // Writing nil removes the field, while the rest of the event's record stays.
         Sub(t, {"event_settings", EnumNumber(SelectorSkins::WINTER)})
             ->RawSet("drop_item_id", Value());
       },
       false},
      {"only four rarity weights", StoreInfo::kAppleUnit,
       [](const TableRef& t) {
         Sub(t, {"items_in_house", "probability", "groups"})->RemoveAt(5);
       },
       false},
      {"a promo code the Apple store sells", StoreInfo::kAppleUnit,
       [](const TableRef& t) {
         // The same entry is appended in the Nook case below. Only the store unit differs between
         // the two, so the opposite results come from the store's purchases and not from the shape
         // of the entry.
         Sub(t, {"purchases", "promo_codes"})
             ->Append(Value(Table::Map({{"id", "promo_code_001"}, {"value", 30}, {"price", 0}})));
       },
       true},
      {"a promo code the Nook store lacks", StoreInfo::kNookUnit,
       [](const TableRef& t) {
         Sub(t, {"purchases", "promo_codes"})
             ->Append(Value(Table::Map({{"id", "promo_code_001"}, {"value", 30}, {"price", 0}})));
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The store variant has to be in place before StoreCached runs, since the verdict on a promo
    // code depends on it.
    StoreInfo::Load(c.store_unit, ShippedUnit);
    const std::string user = home_.File("user/" + std::string(Balance::Proxy::kUserPath));
    // Read before the download, so that a refusal can be shown to leave the file's contents
    // exactly as they were.
    const std::string before = TempDir::Read(user);
    Download(c.edit);
    EXPECT_EQ(Balance::Proxy::StoreCached(), c.taken);
    if (c.taken) {
      Balance::Proxy::Load();
      EXPECT_EQ(Balance::GetCurrentRevision(), 2);
      // Goes back to the shipped data. Without this pair of calls the next case would start from
      // revision 2, and the check at the end of the loop would fail.
      Balance::Proxy::StoreStable();
      Balance::Proxy::Load();
    } else {
      EXPECT_EQ(TempDir::Read(user), before);  // the last good copy stays
    }
    // Holds on both paths: a refused copy never took effect, and a taken one has just been
    // replaced by the stable data.
    EXPECT_EQ(Balance::GetCurrentRevision(), 1);
  }
}

}  // namespace
}  // namespace qm::testing
