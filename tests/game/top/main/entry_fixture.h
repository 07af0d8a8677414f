// A temporary installation for the start-up tests: the store variants of the source tree, a small
// balance with nested purchases, the dynamic data, the content-pack table, a string table and a
// settings file the test chooses; a user-folder root beside it; recording stand-ins for the
// services whose requests start-up makes without waiting for an answer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/device.h"
#include "engine/files.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/top/main/absent_modules.h"
#include "game/top/main/entry.h"
#include "services/local_downloads.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::testing {

inline const char* const kTestSettings =
    "[game]\nversion = 1.10.60\nsupport_enabled = false\nwindow = Quill Marsh\n"
    "path_prefix =\ntitle = quillmarsh\npath_postfix =\n";

inline const char* const kTestBalance = R"(balance = {
  revision = 1,
  starting_money = 100,
  starting_premium_money = 10,
  starting_energy = 50,
  purchases = {
    gold = { { id = "goldpack_1", amount = 100 }, { id = "goldpack_2", amount = 250 } },
    offers = { { id = "mega_deal", parts = { { id = "stampspack_1" } } } },
  },
}
)";

inline const char* const kTestContentPacks = R"(dlc = {
  base_url = "https://content.example.com/packs/",
  downloads = {},
}
)";

inline const char* const kTestStrings = R"(g_string_table = {
  new_user_name_lbl = "Player",
  other = { ok_btn = "OK" },
}
)";

// The download manager's requests, kept for the test.
class RecordingDownloads : public services::LocalDownloads {
 public:
  RecordingDownloads() : services::LocalDownloads("") {}
  void SetBaseUrl(std::string url) override { base_url = std::move(url); }
  const std::string& BaseUrl() const override { return base_url; }
  void SetMaxParallelDownloads(int count) override { parallel = count; }
  int MaxParallelDownloads() const override { return parallel; }
  void RemovePacks(const std::vector<std::string>& paths, std::function<void(int)>) override {
    removals.push_back(paths);
  }
  services::DownloadState State(const std::string&) const override {
    return services::DownloadState::None;
  }

  std::string base_url;
  int parallel = 1;
  std::vector<std::vector<std::string>> removals;
};

// The store's price requests, kept for the test; nothing is ever answered.
class RecordingStore : public services::StoreService {
 public:
  void Start() override {}
  void SetPurchaseCallback(services::PurchaseCallback) override {}
  void SetPriceCallbacks(std::function<void()>, std::function<void(const std::string&)>) override {}
  void RetrievePrices(const std::vector<std::string>& product_ids) override {
    requests.push_back(product_ids);
  }
  bool ArePricesRetrieved(const std::vector<std::string>&) const override { return false; }
  bool IsRetrievalInProgress() const override { return !requests.empty(); }
  bool IsReachable() const override { return true; }
  std::optional<std::string> PriceText(const std::string&) const override { return std::nullopt; }
  std::vector<services::StorePurchaseRecord> PastPurchases() override { return {}; }
  double PurchaseChecksum(const std::string&, double) const override { return 0; }

  std::vector<std::vector<std::string>> requests;
};

// Writes the installation below `root` and points the engine at it; the user folders are made
// below root/"users".
class Installation {
 public:
  explicit Installation(std::filesystem::path root) : root_(std::move(root)) {
    for (const char* store :
         {"store", "store_google", "store_amazon", "store_mac", "store_nook", "store_win"}) {
      std::string unit = std::string("assets/data/scripts/") + store + ".tbl";
      Write(unit, ReadSource(unit));
    }
    Write("assets/downloadable/dynamic.tbl", ReadSource("assets/downloadable/dynamic.tbl"));
    Write("assets/downloadable/balance.tbl", kTestBalance);
    Write("assets/data/scripts/downloads.tbl", kTestContentPacks);
    Write("assets/data/scripts/system/string-table.tbl", kTestStrings);
    Write("assets/settings.ini", kTestSettings);
    InstallShippedFiles(game());
  }

  std::filesystem::path game() const { return root_ / "game"; }
  std::filesystem::path users() const { return root_ / "users"; }

  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path p = game() / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Engine folders of the current run.
  void Use() const {
    engine::SetGameFolder(game().string());
    engine::SetUserFolderRoot(users().string());
  }

  static std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::filesystem::path root_;
};

// A device profile for the start-up tests.
inline engine::DeviceProfile Device(const std::string& device_class, double width, double height) {
  engine::DeviceProfile p;
  p.device_class = device_class;
  p.real_width = width;
  p.real_height = height;
  p.safe_area = {0, 0, width, height};
  p.store_id = std::nullopt;
  p.app_id = "";
  p.os_text = "Headless 1.0";
  return p;
}

// The fixture: a fresh run over the installation, with the recording services installed.
class EntryTest : public RunTest {
 protected:
  EntryTest() : install_(home_.path()) {}

  // Starts the engine on the device and installs the recording services (call in each run); the
  // modules reached through links answer with their stand-ins.
  void Prepare(const engine::DeviceProfile& device) {
    StandInsForModulesNotBuilt();
    // The map's stages wait, unless the test plays the tutorial.
    Tutorial::HoldMapStages(!plays_tutorial_);
    // Nor does the map decide the daily award, unless the test plays it.
    DailyAwardManager::HoldMapChecks(!plays_daily_award_);
    engine::SetDevice(device);
    install_.Use();
    downloads_ = std::make_shared<RecordingDownloads>();
    store_ = std::make_shared<RecordingStore>();
    services::Install(downloads_);
    services::Install(store_);
  }
  // The entry unit's load and onStart on the device.
  void Start(const engine::DeviceProfile& device) {
    Prepare(device);
    Entry::LoadEntryUnit();
    ASSERT_TRUE(Entry::onStart());
  }

  bool plays_tutorial_ = false;     // a new home starts in the tutorial
  bool plays_daily_award_ = false;  // the map's arrival decides the daily award
  Installation install_;
  std::shared_ptr<RecordingDownloads> downloads_;
  std::shared_ptr<RecordingStore> store_;
};

}  // namespace qm::testing
