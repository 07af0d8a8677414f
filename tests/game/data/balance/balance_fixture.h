// A temporary installation for the balance loader's tests: a game folder with shipped balance and
// dynamic copies, a user folder, the id tables the fixture data names, and small balance texts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/id_tables.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_proxy.h"
#include "services/services.h"
#include "services/update_checker.h"
#include "support/test_run.h"

namespace qm::testing {

// The shipped fixture balance.
inline const char* const kBalanceV1 = R"(-- fixture balance, first revision
balance = {
  revision = 1,
  starting_money = 100,
  starting_premium_money = 12,
  starting_energy = 80,
  strength_system = { starting_strength = 50 },
  shop_items = { "pack_a", "pack_b" },
  kind = { depth = { leaf = 1 } },
  ho_search_time = {
    default = 180,
    tablet = { [HOMode.Day] = { 180, 180, 180 }, [HOMode.Night] = { 300, 300, 300 } },
    smartphone = { [HOMode.Day] = { 120, 120, 120 } },
  },
  location_state = {
    [DefaultValue] = { energy = 10, time = { 5, 6, 7 } },
    loc_a = { energy = 20 },
    loc_b = { time = { 1 } },
  },
}
-- what follows the table is not data
function balanceApplyDynamicFix() end
balanceApplyDynamicFix()
)";

// A downloaded update: more shop items, `kind` now a number, higher starting energy.
inline const char* const kBalanceV2 = R"(balance = {
  revision = 2,
  starting_money = 150,
  starting_premium_money = 20,
  starting_energy = 100,
  strength_system = { starting_strength = 60 },
  shop_items = { "pack_a", "pack_b", "pack_c" },
  kind = 7,
  ho_search_time = { default = 200, tablet = {}, smartphone = {} },
  location_state = { [DefaultValue] = { energy = 11 } },
}
)";

inline const char* const kDynamicFixture = R"(update_game_needed = {
  [Store.APPLE] = { key = false, version = "1.5.2" },
  [Store.GOOGLE] = { key = false, version = "1.4.14" },
}
)";

// The id tables the fixture texts refer to, where the game's own lack them.
inline void RegisterFixtureIdTables() {
  if (!IdTables::FindIdTable("HOMode"))
    IdTables::RegisterIdTable(
        "HOMode", Table::Map({{"Night", 1}, {"Day", 2}, {"Ice", 3}, {"Mirror", 4}, {"Diff", 5}}));
  if (!IdTables::FindIdTable("Store"))
    IdTables::RegisterIdTable("Store", Table::Map({{"APPLE", "apple"},
                                                   {"GOOGLE", "google"},
                                                   {"AMAZON", "amazon"},
                                                   {"MAC", "mac"},
                                                   {"NOOK", "nook"},
                                                   {"WIN", "winrt"}}));
}

// An update checker that records what the game asks of it.
class FakeUpdateChecker : public services::UpdateChecker {
 public:
  void Init(std::string base_address) override { base = std::move(base_address); }
  void Create(services::UpdateCheckerDescriptor d) override { descriptor = std::move(d); }
  void ApplyUpdates() override { ++apply_requests; }
  bool HasUpdates() const override { return false; }
  std::string base;
  services::UpdateCheckerDescriptor descriptor;
  int apply_requests = 0;
};

class BalanceFixture : public RunTest {
 public:
  void SetUp() override { Fresh(); }

  // A new installation in a folder of its own for the current run (a case of a table calls it
  // after starting its own run): shipped copies written, no user copy, a new fake checker.
  void Fresh() {
    root_ = "install" + std::to_string(++installs_);
    engine::SetGameFolder(home_.File(root_ + "/game"));
    engine::SetUserFolder(home_.File(root_ + "/user"));
    Constants::Initialize();
    RegisterFixtureIdTables();
    WriteGame(kStable, kBalanceV1);
    WriteGame(kStableDynamic, kDynamicFixture);
    checker_ = std::make_shared<FakeUpdateChecker>();
    services::Install(checker_);
  }

  static constexpr const char* kStable = "assets/downloadable/balance.tbl";
  static constexpr const char* kCache = "cache/assets/downloadable/balance.tbl";
  static constexpr const char* kUser = "data/balance.tbl";
  static constexpr const char* kStableDynamic = "assets/downloadable/dynamic.tbl";
  static constexpr const char* kCacheDynamic = "cache/assets/downloadable/dynamic.tbl";
  static constexpr const char* kUserDynamic = "data/dynamic.tbl";

  std::string GamePath(const std::string& rel) const { return home_.File(root_ + "/game/" + rel); }
  std::string UserPath(const std::string& rel) const { return home_.File(root_ + "/user/" + rel); }
  void WriteGame(const std::string& rel, const std::string& text) {
    home_.Write(root_ + "/game/" + rel, text);
  }
  // The user copies are restored on the writer thread: what the test reads or changes there
  // comes after the writes queued.
  void WriteUser(const std::string& rel, const std::string& text) {
    engine::WaitForAllFileWrites();
    home_.Write(root_ + "/user/" + rel, text);
  }
  std::filesystem::path GameFolder() const { return home_.path() / root_ / "game"; }
  std::filesystem::path UserFolder() const { return home_.path() / root_ / "user"; }
  std::string ReadUser(const std::string& rel) const {
    engine::WaitForAllFileWrites();
    return TempDir::Read(UserPath(rel));
  }
  void RemoveGame(const std::string& rel) { std::filesystem::remove(GamePath(rel)); }
  void RemoveUser(const std::string& rel) {
    engine::WaitForAllFileWrites();
    std::filesystem::remove(UserPath(rel));
  }

  void UseDesktop(bool desktop) {
    engine::DeviceProfile profile = engine::Device();
    profile.platform = desktop ? "windows" : "ios";
    engine::SetDevice(profile);
  }
  void UseStore(std::optional<std::string> store) {
    engine::DeviceProfile profile = engine::Device();
    profile.store_id = std::move(store);
    engine::SetDevice(profile);
  }

  // Lines of the log record that contain the fragment, with their style.
  static int CountLog(const std::string& fragment, std::optional<engine::LogStyle> style = {}) {
    int n = 0;
    for (const auto& line : engine::LogRecord())
      if (line.text.find(fragment) != std::string::npos && (!style || line.style == *style)) ++n;
    return n;
  }
  static int CountStyle(engine::LogStyle style) {
    int n = 0;
    for (const auto& line : engine::LogRecord())
      if (line.style == style) ++n;
    return n;
  }

  std::shared_ptr<FakeUpdateChecker> checker_;
  std::string root_;
  int installs_ = 0;
};

}  // namespace qm::testing
