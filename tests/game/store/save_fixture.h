// A temporary installation for the save store's tests: game and user folders, an in-memory
// analytics service, a store with controllable past purchases, a fixed game version with a small
// patch table, and helpers to look at the files the store wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/message_box.h"
#include "game/common/utils/file_utils.h"
#include "game/data/balance/balance_access.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"
#include "services/local_analytics.h"
#include "services/services.h"
#include "services/store.h"
#include "support/test_run.h"

namespace qm::testing {

// A store whose past purchases and checksums the test sets.
class FakeStore : public services::StoreService {
 public:
  struct Purchase {
    services::StorePurchaseRecord record;
    double checksum = 0;
  };
  void Start() override {}
  void SetPurchaseCallback(services::PurchaseCallback) override {}
  void SetPriceCallbacks(std::function<void()>, std::function<void(const std::string&)>) override {}
  void RetrievePrices(const std::vector<std::string>&) override {}
  bool ArePricesRetrieved(const std::vector<std::string>&) const override { return false; }
  bool IsRetrievalInProgress() const override { return false; }
  bool IsReachable() const override { return true; }
  std::optional<std::string> PriceText(const std::string&) const override { return std::nullopt; }
  std::vector<services::StorePurchaseRecord> PastPurchases() override {
    std::vector<services::StorePurchaseRecord> out;
    for (const Purchase& p : purchases) out.push_back(p.record);
    return out;
  }
  double PurchaseChecksum(const std::string& product_id, double time) const override {
    for (const Purchase& p : purchases)
      if (p.record.product_id == product_id && p.record.time == time) return p.checksum;
    return 0;
  }
  void FinishPurchase(const std::string& product_id, double checksum) override {
    finished.push_back(product_id + " " + std::to_string(static_cast<long long>(checksum)));
  }
  // `open`: whether this installation may credit it (false: finished, or another's).
  void Add(std::string product_id, double time, std::string info, double checksum,
           bool open = true) {
    purchases.push_back({{std::move(product_id), time, std::move(info), "", open}, checksum});
  }
  std::vector<Purchase> purchases;
  // The purchases finished, "product checksum" each, in order.
  std::vector<std::string> finished;
};

// A handler whose operations only succeed.
inline UserSaves::PatchHandler PassingHandler() {
  auto ok = [](const InGameVersion&) { return true; };
  return {ok, ok, ok};
}

class SaveStoreTest : public RunTest {
 protected:
  static constexpr const char* kGameVersion = "1.10.60";

  void SetUp() override { Configure(true); }

  // Whether the store's seams are connected as start-up connects them.
  bool connect_seams_ = true;

  // Sets up the current run over the installation; `fresh` empties the save folder first.
  void Configure(bool fresh) {
    if (fresh) std::filesystem::remove_all(home_.path() / "user");
    std::filesystem::create_directories(home_.path() / "game");
    std::filesystem::create_directories(home_.path() / "user");
    InstallShippedFiles(home_.path() / "game");
    engine::SetGameFolder((home_.path() / "game").string());
    engine::SetUserFolder((home_.path() / "user").string());
    engine::SwitchToGameFolder();
    analytics_ = std::make_shared<services::LocalAnalytics>("");
    services::Install(analytics_);
    store_ = std::make_shared<FakeStore>();
    services::Install(store_);
    Balance::SetRunningGameVersion(std::string(kGameVersion));
    UserSaves::SetUserDataPatchHandlers(UserSaves::PatchHandlerTable{
        {"1.10.59", PassingHandler()}, {kGameVersion, PassingHandler()}});
    if (connect_seams_) Seams::ConnectStore();
    UserSaves::Environment().player_name = [] { return std::string(); };
    UserSaves::Prepare();
  }

  // Path of a file in the save folder.
  std::string UserPath(const std::string& name) const {
    return (home_.path() / "user" / name).string();
  }
  // The files as they stand once the writer thread has written what was queued.
  bool Exists(const std::string& name) const {
    engine::WaitForAllFileWrites();
    return std::filesystem::exists(UserPath(name));
  }
  std::string Bytes(const std::string& name) const {
    engine::WaitForAllFileWrites();
    return TempDir::Read(UserPath(name));
  }
  void Put(const std::string& name, const std::string& bytes) const {
    engine::WaitForAllFileWrites();
    home_.Write("user/" + name, bytes);
  }
  // Writes a tree as a save file with a checksum that holds.
  void PutSave(const std::string& name, const TableRef& tree) const {
    Put(name, WriteSaveText(tree));
    ASSERT_TRUE(engine::WriteFile(UserPath(name) + ".crc", *engine::FileChecksum(UserPath(name))));
  }
  bool CrcHolds(const std::string& name) const { return check_file_crc(UserPath(name)); }

  // A save written to its end: queued, then waited for; true when both went well.
  static bool Saved(const std::string& file_name = UserSaves::UserFileName, bool forced = false) {
    return UserSaves::SaveData(file_name, forced) && UserSaves::FinishSaving();
  }

  // The start-up's new game: new data, first history entry, created, first save.
  void StartNewGame() { ASSERT_TRUE(NewGameSaved()); }
  // The same; whether the first save was written.
  bool NewGameSaved() {
    UserSaves::CreateNewUserData();
    UserSaves::SetDataFound(false);
    UserSaves::PushScreenHistoryData(Table::Map({{"id", "SelectorScreen"}, {"type", "adventure"}}));
    UserSaves::Data()->Set("created", true);
    return Saved();
  }

  // A save tree of the game version that the store accepts.
  static TableRef SaveTree(double money) {
    TableRef tree = DeepCopy(UserSaves::Default());
    tree->RawSet("created", true);
    tree->RawSet("__money", money);
    return tree;
  }

  std::vector<std::string> Events() const { return analytics_->EventTexts(); }
  static Value Money() { return UserSaves::Data()->RawGet("__money"); }

  std::shared_ptr<services::LocalAnalytics> analytics_;
  std::shared_ptr<FakeStore> store_;
};

}  // namespace qm::testing
