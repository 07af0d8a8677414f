// A run for the player profile's tests: a small published balance, a new game's save with its
// hooks, an in-memory analytics service, a store whose purchases the test sets, a friends service
// that records what it is sent, recorders on the links to other modules
// (the profile's own modules run for real), and screens that have (or lack) the profile's hooks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/profile/user/notice_journal.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_dialog_queue.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_profile.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_visit_events.h"
#include "game/rules/managers/offers_manager.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"
#include "services/local_analytics.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "services/store.h"
#include "support/test_run.h"

namespace qm::testing {

// The balance the profile reads.
inline TableRef ProfileBalance() {
  auto level = [](double exp, double money = 0, double stamps = 0) {
    return Value(Table::Map({{"necessary_exp", exp}, {"money", money}, {"premium_money", stamps}}));
  };
  return Table::Map({
      {"starting_money", 100},
      {"starting_premium_money", 12},
      {"starting_energy", 80},
      {"gain_energy", 5},
      {"level_cap", 5},
      {"experience_levels",
       Table::List({level(0), level(100, 50, 1), level(250, 60, 2), level(500), level(900)})},
      {"energy_system", Table::Map({{"recover_time", 60}})},
      {"strength_system", Table::Map({{"starting_strength", 50},
                                      {"gain_strength", 5},
                                      {"recover_time", 30},
                                      {"action_cost", 3}})},
      {"reputation_necessary_exp", 100},
      {"amulets",
       Table::Map({{"amulet_booster", Table::Map({{"action_time", 3600}, {"booster", 1}})},
                   {"amulet_bank", Table::Map({{"action_time", 600}})},
                   {"amulet_cap_10",
                    Table::Map({{"use_data", Table::Map({{"increase_energy_cap", 10},
                                                         {"increase_strength_cap", 10}})}})},
                   {"amulet_cap_15",
                    Table::Map({{"use_data", Table::Map({{"increase_energy_cap", 15},
                                                         {"increase_strength_cap", 15}})}})}})},
      {"purchases",
       Table::Map({
           {"money",
            Table::List({Table::Map(
                {{"id", "goldpack_1"}, {"value", 1000}, {"bonus", 200}, {"price", 0.99}})})},
           {"premium_money",
            Table::List({Table::Map({{"id", "stamppack_1"}, {"value", 50}, {"price", 1.99}})})},
           {"promotional_offer",
            Table::Map({{"id", "promo"},
                        {"value", Table::Map({{"money", 5000}, {"premium_money", 50}})},
                        {"bonus", Table::Map({{"money", 500}, {"premium_money", 5}})},
                        {"price", 9.99}})},
           {"real_deal", Table::List({Table::Map({{"id", "deal_1"}, {"price", 4.99}})})},
           {"promo_codes",
            Table::List({Table::Map({{"id", "code_1"}, {"value", 20}, {"price", 2.99}})})},
       })},
  });
}

// The friends service in memory; the counts and purchases it is sent go into the calls.
class ProfileFriends : public services::LocalFriends {
 public:
  explicit ProfileFriends(NoticeJournal* calls)
      : LocalFriends(std::vector<std::filesystem::path>{}, ""), calls_(calls) {}
  void SetResourceItemCount(const std::string& id, double count) override {
    calls_->push_back("SetResourceItemCount " + id + " " + FormatNumber14(count));
    LocalFriends::SetResourceItemCount(id, count);
  }
  void SetIngameStat(const std::string& name, double value) override {
    if (stats) stats->push_back(name + " " + FormatNumber14(value));
    LocalFriends::SetIngameStat(name, value);
  }
  void Purchase(const std::string& payload) override {
    calls_->push_back("Kithaven::Purchase " + payload);
    if (on_purchase) on_purchase(payload);
    LocalFriends::Purchase(payload);
  }
  std::function<void(const std::string& payload)> on_purchase;  // called as a purchase is kept
  std::vector<std::string>* stats = nullptr;                    // the statistics it is sent

 private:
  NoticeJournal* calls_;
};

// The friends service as a visit and the friends test see it: the sends of visit actions it is
// asked for.
class VisitFriends : public ProfileFriends {
 public:
  using ProfileFriends::ProfileFriends;
  void SendVisitActions(const std::string& friend_id,
                        const std::vector<std::string>& actions) override {
    std::string line = friend_id;
    for (const std::string& a : actions) line += " " + a;
    sends.push_back(line);
  }
  std::vector<std::string> sends;
};

// A store whose past purchases the test sets; the purchase callback is kept to be called.
class ProfileStore : public services::StoreService {
 public:
  void Start() override { ++starts; }
  void SetPurchaseCallback(services::PurchaseCallback callback) override {
    this->callback = std::move(callback);
  }
  void SetPriceCallbacks(std::function<void()>, std::function<void(const std::string&)>) override {}
  void RetrievePrices(const std::vector<std::string>&) override {}
  bool ArePricesRetrieved(const std::vector<std::string>&) const override { return false; }
  bool IsRetrievalInProgress() const override { return false; }
  bool IsReachable() const override { return true; }
  std::optional<std::string> PriceText(const std::string&) const override { return std::nullopt; }
  std::vector<services::StorePurchaseRecord> PastPurchases() override { return past; }
  double PurchaseChecksum(const std::string& product_id, double time) const override {
    for (const auto& [record, crc] : checksums)
      if (record.product_id == product_id && record.time == time) return crc;
    return 0;
  }
  void Purchase(const std::string& product_id, const std::string& payload,
                const std::string& type) override {
    purchases.push_back(product_id + " " + type + " " + payload);
  }
  void Add(std::string product_id, double time, std::string info, double crc) {
    services::StorePurchaseRecord r{std::move(product_id), time, std::move(info), ""};
    past.push_back(r);
    checksums.emplace_back(r, crc);
  }
  services::PurchaseCallback callback;
  std::vector<std::string> purchases;  // product, type and payload of each purchase started
  std::vector<services::StorePurchaseRecord> past;
  std::vector<std::pair<services::StorePurchaseRecord, double>> checksums;
  int starts = 0;
};

// A screen of a given id and kind with every profile hook, each call written to `calls`.
class HookedScreen : public engine::Screen,
                     public ProfileHooksScreen,
                     public NotEnoughMoneyHook,
                     public NotEnoughPremiumMoneyHook,
                     public NotEnoughEnergyHook,
                     public ExperienceLevelUpHook,
                     public AutoExperienceLevelUpHook {
 public:
  HookedScreen(std::string id, NoticeJournal* calls)
      : engine::Screen(std::move(id)), calls_(calls) {}
  void OnSetTutorialActive(bool) override {}
  void PushEventToStack(std::string_view event_id, const std::vector<Value>& values) override {
    std::string line = "event " + std::string(event_id);
    for (const Value& v : values)
      line += " " + (v.IsNumber() ? FormatNumber14(v.AsNumber()) : v.String().value_or("?"));
    calls_->push_back(line);
  }
  void onNotEnoughMoney(double lack) override { Note("onNotEnoughMoney", lack); }
  void onNotEnoughPremiumMoney(double lack) override { Note("onNotEnoughPremiumMoney", lack); }
  void onNotEnoughEnergy(double lack) override { Note("onNotEnoughEnergy", lack); }
  void onUserExperienceLevelUp(int64_t level) override {
    Note("onUserExperienceLevelUp", static_cast<double>(level));
  }
  void onUserAutoExperienceLevelUp(int64_t level) override {
    Note("onUserAutoExperienceLevelUp", static_cast<double>(level));
  }

 private:
  void Note(const char* name, double v) {
    calls_->push_back(std::string(name) + " " + FormatNumber14(v));
  }
  NoticeJournal* calls_;
};

class ProfileTest : public RunTest {
 protected:
  void SetUp() override {
    Seams::ConnectAll();
    InstallShippedFiles(home_.File("game"));
    engine::SetGameFolder(home_.File("game"));
    engine::SetUserFolder(home_.File("user"));
    Constants::Initialize();
    Seams::ConnectAll();
    analytics_ = std::make_shared<services::LocalAnalytics>("");
    services::Install(analytics_);
    store_ = std::make_shared<ProfileStore>();
    services::Install(store_);
    friends_ = std::make_shared<ProfileFriends>(&calls_);
    friends_->stats = &stats_;
    services::Install(friends_);
    Balance::Publish(Balance::Ref(Value(ProfileBalance())));
    // The store sells each purchase under its own key.
    TableRef products = Table::New();
    for (const char* key : {"goldpack_1", "stamppack_1", "promo", "deal_1", "code_1"})
      products->Set(key, key);
    StoreInfo::Install(Table::Map({{"id", "apple"},
                                   {"url", "https://store.example/quillmarsh"},
                                   {"bundle_id", Table::Map({{"tablet", "com.example.qm"}})},
                                   {"purchases", products}}),
                       "profile test store");
    UserSaves::SetUserDataPatchHandlers(UserSaves::PatchHandlerTable{});
    UserSaves::Environment().player_name = [] { return std::string(); };
    UserSaves::Prepare();
    UserSaves::CreateNewUserData();
    UserSaves::Data()->Set("created", true);
    User::InstallBalanceHooks();
    Record();
  }
  void TearDown() override { engine::SetCurrentScreen(nullptr); }

  // The modules the profile reaches through links write each call to `calls_` (the
  // achievement notices as "counter <group>" and "gained <group>"). No amulet manager runs.
  void Record() {
    calls_.Attach();
    // The offers manager keeps an offer of each deal type, paid at once.
    for (const char* type : {"stamps_deal", "gold_deal"})
      KeepOffer(type, "offer_of_" + std::string(type));
  }

  // Puts a catalogue amulet of the balance on the town map's panel.
  static void PutAmuletOnPanel(const char* amulet_id) {
    AddCatalogueItem("amulets", amulet_id);
    User::AmuletInitialize(amulet_id);
  }
  // The friends service keeps store purchases: universal login is on.
  static void SignInToFriendsService() {
    Kithaven::GetState().universal_login = true;
    TableRef balance = ProfileBalance();
    balance->Set("khvl_universal_login_enable", true);
    Balance::Publish(Balance::Ref(Value(balance)));
  }

  // A screen with every hook (or a plain engine screen without any) becomes current.
  void OnScreen(const std::string& id, const std::string& type = "adventure", bool hooked = true) {
    if (hooked)
      screen_ = engine::MakeScreen<HookedScreen>(id, &calls_);
    else
      screen_ = engine::MakeScreen<engine::Screen>(id);
    screen_->SetType(type);
    engine::SetCurrentScreen(screen_.get());
  }
  void NoScreen() {
    engine::SetCurrentScreen(nullptr);
    screen_.reset();
  }

  static Value Save(std::initializer_list<Value> path) {
    return GetPath(Value(UserSaves::Data()), path);
  }
  std::vector<std::string> Events() const { return analytics_->EventTexts(); }
  bool HasEvent(const std::string& fragment) const {
    for (const std::string& e : Events())
      if (e.find(fragment) != std::string::npos) return true;
    return false;
  }
  // The calls whose text begins with the prefix.
  std::vector<std::string> Calls(const std::string& prefix = "") {
    calls_.Flush();
    std::vector<std::string> out;
    for (const std::string& c : calls_)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  std::shared_ptr<services::LocalAnalytics> analytics_;
  std::shared_ptr<ProfileStore> store_;
  std::shared_ptr<ProfileFriends> friends_;
  std::shared_ptr<engine::Screen> screen_;
  NoticeJournal calls_;
  std::vector<std::string> stats_;
  // The offers manager's pending data of a deal type.
  static void KeepOffer(const std::string& type, const std::string& offer_id) {
    qm::Run().Get<offersManager::State>().stored[type] = Table::Map({{"offer_id", offer_id}});
  }
  static void KeepOffer(const std::string& type, const TableRef& record) {
    qm::Run().Get<offersManager::State>().stored[type] = record;
  }
  // Whether the offers manager holds no deal of the type any more.
  static bool DealEmptied(const std::string& type) {
    Value kept = offersManager::getStoredData(type);
    return kept.IsTable() && kept.AsTable()->Entries().empty();
  }
};

}  // namespace qm::testing
