// A player profile for the tests of the mini-game, achievement, collection, notebook, combo, totem,
// statistics, event, amulet and chest-offer records: the default save tree prepared and hooked as
// after a load, a small town (two houses, one mini-game), a balance with the values these records
// read, the device clock at a fixed moment in UTC, and the achievement notices and friends-service
// statistics written into one journal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/number_text.h"
#include "core/run.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "game/bridges/kithaven/kithaven_time.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/user/notice_journal.h"
#include "game/profile/user/user.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"
#include "services/local_analytics.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "support/expect_assertion.h"
#include "support/test_run.h"

namespace qm::testing::feature {

using Strings = std::vector<std::string>;

// station: Platform, Cafe and the mini-game Puzzle; mansion: Porch and Attic.
inline constexpr const char* kRegistry = R"(return {
  HousesListId = { "station", "mansion" },
  Houses = { station = {}, mansion = {} },
  LocationsInHouse = {
    station = {
      { id = "Platform", loc_type = "ho" },
      { id = "Cafe", loc_type = "ho" },
      { id = "Puzzle", loc_type = "puzzle" },
    },
    mansion = {
      { id = "Porch", loc_type = "ho" },
      { id = "Attic", loc_type = "ho" },
    },
  },
})";

// Moves: Puzzle has its own list, every other mini-game the Default one. Events: Halloween 2014
// (with its download amulet and sweets amulet), Winter and Festival, each from 1 March 2026 10:00
// to 31 March 2026 18:30 local time, from level 3. Amulets: the bank action's amulet, a bank
// booster, a marketing amulet with a date window and one with a start only. Totems: the default
// row (thresholds 2, 4, 6) and two of their own.
inline constexpr const char* kBalance = R"(
  location_state = {
    Default = { level = 1, puzzle_number_of_moves = { 20, 18, 16, 14, 12, 10, 8, 6 } },
    Puzzle = { puzzle_number_of_moves = { 40, 35 } },
  },
  event_settings = {
    [SelectorSkins.HALLOWEEN_2014] = {
      enabled = true, start_by_level = 3,
      start_date = { year = 2026, month = 3, day = 1, hour = 10, min = 0 },
      end_date = { year = 2026, month = 3, day = 31, hour = 18, min = 30 },
      amulet_id = "amulet_halloween", download_amulet_id = "amulet_halloween_download",
      amulet_sweet_id = "amulet_sweet", check_for_sweet_amulet = true, amulet_drop_param = 5,
    },
    [SelectorSkins.WINTER] = {
      enabled = true, start_by_level = 3,
      start_date = { year = 2026, month = 3, day = 1, hour = 10, min = 0 },
      end_date = { year = 2026, month = 3, day = 31, hour = 18, min = 30 },
      amulet_id = "amulet_winter",
    },
    [SelectorSkins.FESTIVAL] = {
      enabled = true, start_by_level = 3,
      start_date = { year = 2026, month = 3, day = 1, hour = 10, min = 0 },
      end_date = { year = 2026, month = 3, day = 31, hour = 18, min = 30 },
      amulet_id = "amulet_festival",
    },
  },
  amulets = {
    amulet_bank = { start_by_level = 5, action_time = 600,
                    level_divider = { non_converted = 3, converted = 2 } },
    amulet_booster = { action_time = 3600, booster = 1 },
    amulet_plain = { action_time = 1800 },
    amulet_sweet = { action_time = 900 },
    amulet_future = { action_time = 60 },
    amulet_chest = { action_time = 60 },
    amulet_market = { action_time = 100,
                      start_time = { year = 2026, month = 3, day = 10, hour = 8, min = 0 },
                      end_time = { year = 2026, month = 3, day = 10, hour = 10, min = 0 } },
    amulet_start_only = { action_time = 100,
                          start_time = { year = 2026, month = 3, day = 1, hour = 0, min = 0 } },
  },
  totems = {
    default = { charge_time = { 100, 200, 300 }, house_mastering_lvl = { 2, 4, 6 } },
    totem_shuffled = { charge_time = { 50 }, house_mastering_lvl = { 3, 5, 4 } },
    totem_many = { charge_time = {}, house_mastering_lvl = { 1, 1, 1, 1, 1 } },
  },
  achievements_wait_until_level = 3,
  notebook_available = true,
)";

// The friends service in memory; the statistics it is sent go into the journal.
class StatFriends : public services::LocalFriends {
 public:
  explicit StatFriends(NoticeJournal& journal) : LocalFriends({}), journal_(journal) {}
  void SetIngameStat(const std::string& name, double value) override {
    journal_.push_back("stat " + name + " " + FormatNumber14(value));
    LocalFriends::SetIngameStat(name, value);
  }

 private:
  NoticeJournal& journal_;
};

// 10 March 2026, 09:00:00 UTC; the device's time zone is UTC.
inline double Now() {
  return engine::FromUtcCalendar({2026, 3, 10, 9, 0, 0});
}

// A local date of the device's zone (UTC here) as seconds.
inline double Local(int year, int month, int day, int hour, int minute, int second = 0) {
  return engine::FromLocalCalendar({year, month, day, hour, minute, second});
}

class FeatureTest : public RunTest {
 protected:
  void SetUp() override {
    Seams::ConnectAll();
    engine::SetGameFolder(InstallShippedFiles(home_.path() / "game"));
    engine::SetTimeZoneOffset(0);
    engine::SetDeviceTime(Now());
    Constants::Initialize();
    Balance::SetRunningGameVersion(std::string("1.10.60"));
    services::Install(std::make_shared<services::LocalAnalytics>(""));
    PublishBalance(kBalance);
    DataReadResult registry = ReadDataText(kRegistry, "registry.tbl");
    ASSERT_TRUE(registry) << registry.error;
    InstallTown(registry.table);
    UserSaves::SetUserDataPatchHandlers(UserSaves::PatchHandlerTable{});
    UserSaves::Prepare();
    UserSaves::InitDelegates();
    User::InstallBalanceHooks();
    journal.Attach();
    services::Install(std::make_shared<StatFriends>(journal));
  }

  void PublishBalance(const std::string& fields) {
    DataReadResult read =
        ReadDataText("balance = {\n" + fields + "\n}\n", "test_balance.tbl", {"balance", false});
    ASSERT_TRUE(read) << read.error;
    balance_ = read.table;
    Balance::Publish(Balance::Ref(Value(balance_)));
  }

  // Registers an item of the catalogue, with its record when given.
  static void Register(const char* section, const char* id, TableRef record = nullptr) {
    AddCatalogueItem(section, id, record);
  }
  // Registers an amulet with its kinds, and its content version and event when given.
  static void RegisterAmulet(const char* id, Strings kinds, const char* version = nullptr,
                             std::optional<SelectorSkins> event = std::nullopt) {
    TableRef type = Table::New();
    for (const std::string& kind : kinds) type->Append(Value(kind));
    TableRef record = Table::Map({{"type", type}});
    if (version) record->Set("update_ver", version);
    if (event) record->Set("support_type", EnumNumber(*event));
    Register("amulets", id, record);
  }

  static const TableRef& Save() { return UserSaves::Data(); }
  static Value At(std::initializer_list<Value> keys) { return GetPath(Value(Save()), keys); }
  static void SetLevel(int64_t level) { User::SetUserLevel(level); }
  // The journal lines that begin with the prefix, in order; the journal is emptied.
  Strings Take(const std::string& prefix = "") {
    journal.Flush();
    Strings out;
    for (const std::string& line : journal)
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    journal.clear();
    return out;
  }

  NoticeJournal journal;
  TableRef balance_;
};

// The check of an assertion, reached from the feature tests by this namespace as well.
using testing::ExpectAssertion;

}  // namespace qm::testing::feature
