// What the location, mastery, scene-mode, item, award, quest and tutorial record tests share: a
// fresh new save, a small town of two houses in the location registry, a balance with their lock,
// mastery, rotation and search-time data, an in-memory analytics service and links a test sets
// case by case (content downloads, the amulet panel, the running event, quest permission).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "core/value.h"
#include "engine/device.h"
#include "engine/files.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/downloads/dlc_table.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"
#include "services/local_analytics.h"
#include "services/local_downloads.h"
#include "services/services.h"
#include "support/expect_assertion.h"
#include "support/test_run.h"

namespace qm::testing {

// The download manager's state of each content pack: a missing pack is queued when requested and
// not started otherwise; every other pack is downloaded.
class TownPacks : public services::LocalDownloads {
 public:
  TownPacks(const std::set<std::string>& missing, const std::set<std::string>& requested)
      : LocalDownloads(""), missing_(missing), requested_(requested) {}
  services::DownloadState State(const std::string& id) const override {
    if (!missing_.count(id)) return services::DownloadState::Completed;
    return requested_.count(id) ? services::DownloadState::Queued : services::DownloadState::None;
  }

 private:
  const std::set<std::string>& missing_;
  const std::set<std::string>& requested_;
};

// The town: house "station" (Platform, Cafe, Depot and the mini-game Puzzle) and house "mansion"
// (Porch, Attic), released from game version 9.0.0 on.
inline constexpr const char* kRegistryText = R"(return {
  HousesListId = { "station", "mansion" },
  Houses = { station = {}, mansion = { update_ver = "9.0.0" } },
  LocationsInHouse = {
    station = {
      { id = "Platform", loc_type = "ho", sprite_icon = "platform_icon_spr" },
      { id = "Cafe", loc_type = "ho", sprite_icon = "cafe_icon_spr" },
      { id = "Depot", loc_type = "ho", sprite_icon = "depot_icon_spr" },
      { id = "Puzzle", loc_type = "puzzle", sprite_icon = "puzzle_icon_spr" },
    },
    mansion = {
      { id = "Porch", loc_type = "ho" },
      { id = "Attic", loc_type = "ho" },
    },
  },
})";

// Platform opens at level 1; Cafe at level 3 with an unlock item and a coin price; Depot at level
// 1 for 500 coins; Puzzle at level 2; Porch is hidden.
inline constexpr const char* kBalanceText = R"(
  location_state = {
    Default = { level = 1, money_price = 0, premium_money_price = 10, hidden = false,
                location_mastering_exp = { 2, 3, 4, 5, 6, 7, 8, 10 } },
    Platform = {},
    Cafe = { level = 3, money_price = 200, items = { id = "tool_item_key", quantity = 1 } },
    Depot = { money_price = 500 },
    Puzzle = { level = 2 },
    Porch = { hidden = true },
  },
  house_state = { Default = { hidden = false }, mansion = { hidden = true } },
  location_exp_max_value = 100,
  items_in_house = {
    scene = {
      Platform = { { "tool_item_rope" }, { "tool_item_hook" }, {} },
      Cafe = { { "tool_item_wire" } },
    },
    probability = {
      group_1 = { tool_item_rope = true },
      group_2 = { tool_item_hook = true },
      groups = { 50, 25 },
      quest_items_attempts_count = { 3, 5, 8, 12, 20 },
    },
  },
  ho_mode = {
    level_0 = { { regime = HORegime.Text, mode = {} } },
    level_1 = { { regime = HORegime.Text, mode = {} }, { regime = HORegime.Image, mode = {} } },
    level_2 = {
      { regime = HORegime.Text, mode = { HOMode.Night } },
      { regime = HORegime.Image, mode = { HOMode.Mirror, HOMode.Night } },
      { regime = HORegime.None, mode = { HOMode.Ice } },
    },
    level_3 = { { regime = HORegime.Image, mode = { HOMode.Night, HOMode.Diff } } },
    level_4 = { { regime = HORegime.Text, mode = {} } },
    level_5 = { { regime = HORegime.Text, mode = {} } },
    level_6 = { { regime = HORegime.Text, mode = {} } },
    level_7 = { { regime = HORegime.Text, mode = {} } },
    level_8 = { { regime = HORegime.Text, mode = {} } },
  },
  ho_search_time = {
    default = 200,
    tablet = {
      [HOMode.Night] = { 300, 310, 320, 330, 340, 350, 360, 370 },
      [HOMode.Day] = { 180, 181, 182, 183, 184, 185, 186, 187 },
      [HOMode.Ice] = { 400, 400, 400, 400, 400, 400, 400, 400 },
      [HOMode.Mirror] = { 150, 151, 152, 153, 154, 155, 156, 157 },
      [HOMode.Diff] = { 120, 120, 120, 120, 120, 120, 120, 120 },
    },
    smartphone = {
      [HOMode.Night] = { 300, 310, 320, 330, 340, 350, 360, 370 },
      [HOMode.Day] = { 180, 181, 182, 183, 184, 185, 186, 187 },
      [HOMode.Ice] = { 400, 400, 400, 400, 400, 400, 400, 400 },
      [HOMode.Mirror] = { 150, 151, 152, 153, 154, 155, 156, 157 },
      [HOMode.Diff] = { 120, 120, 120, 120, 120, 120, 120, 120 },
    },
  },
  bonuses = {
    hint_item_hint = { wait_until_tutorial = 1 },
    hint_item_day = { wait_until_tutorial = 1 },
    hint_item_palette = { wait_until_tutorial = 3 },
    hint_item_photo = { wait_until_tutorial = 1 },
    hint_item_magic_ball = { wait_until_tutorial = 0 },
    hint_item_lamp = { wait_until_tutorial = 1 },
    hint_item_sun = { wait_until_tutorial = 1 },
  },
)";

class LocationRecordsTest : public RunTest {
 protected:
  void SetUp() override {
    engine::SetGameFolder(InstallShippedFiles(home_.path() / "game"));
    missing_.clear();
    requested_.clear();
    Constants::Initialize();
    Seams::ConnectAll();
    Balance::SetRunningGameVersion(std::string("1.10.60"));
    analytics_ = std::make_shared<services::LocalAnalytics>("");
    services::Install(analytics_);
    PublishBalance(kBalanceText);
    DataReadResult registry = ReadDataText(kRegistryText, "registry.tbl");
    ASSERT_TRUE(registry) << registry.error;
    InstallTown(registry.table);
    UserSaves::CreateNewUserData();
    User::InstallBalanceHooks();
    // Every location of the town is a content pack of this build; a pack is downloaded unless
    // the test names it missing, and requested when the test names it so.
    engine::DeviceProfile device;
    device.downloads_enabled = true;
    engine::SetDevice(device);
    TableRef packs = Table::New();
    std::string due;  // the build's pack settings: every location is due at level 1
    for (const char* id : {"Platform", "Cafe", "Depot", "Puzzle", "Porch", "Attic"}) {
      packs->Set(id, Table::New());
      due += std::string(due.empty() ? "" : ", ") + "\"" + id + "\": {}";
    }
    Dlc::Set(Table::Map({{"downloads", packs}}));
    home_.Write(std::string("game/") + DownloadTriggers::kSettingsFile, "{\"1\": {" + due + "}}");
    DownloadTriggers::LoadData(true);
    services::Install(std::make_shared<TownPacks>(missing_, requested_));
  }

  // Exactly these amulets of the catalogue are on the town map's panel.
  static void OnPanel(const std::vector<std::string>& amulet_ids) {
    TableRef panel = User::GetAmuletInPanelData();
    for (const auto& [key, record] : panel->KeyedEntries()) panel->Set(key, Value());
    for (const std::string& id : amulet_ids) {
      AddCatalogueItem("amulets", id);
      panel->Set(Value(id), Table::Map({{"state", EnumNumber(AmuletState::Undefine)}}));
    }
  }
  // The map wears the event's skin: the event runs.
  static void RunEvent(SelectorSkins event) { User::SetCurrentSelectorSkin(event); }

  void PublishBalance(const std::string& fields) {
    DataReadResult read =
        ReadDataText("balance = {\n" + fields + "\n}\n", "test_balance.tbl", {"balance", false});
    ASSERT_TRUE(read) << read.error;
    balance_ = read.table;
    Balance::Publish(Balance::Ref(Value(balance_)));
  }

  static const TableRef& Save() { return UserSaves::Data(); }
  static void SetLevel(int64_t level) { User::SetUserLevel(level); }
  static void CompleteTutorial() { User::SetTutorialCompleted(true); }
  // The location's record field as stored.
  static Value Field(const std::string& location, const char* field) {
    return GetPath(Value(Save()), {"ho_scenes", location, field});
  }
  std::vector<std::string> Events() const { return analytics_->EventTexts(); }

  std::shared_ptr<services::LocalAnalytics> analytics_;
  TableRef balance_;
  std::set<std::string> missing_, requested_;
};

}  // namespace qm::testing
