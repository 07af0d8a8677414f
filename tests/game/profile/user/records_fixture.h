// A player profile over the real save layout for the profile's tests: the default tree prepared
// and hooked as after a load, the analytics and friends services in memory, a small item
// catalogue, the profile's neighbours recording what they are asked into one journal, and screens
// that can be made current: the town map (rewards as drops, unpacked chests) and a friend's town
// that records the visit events on the saved stack.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "engine/stage.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/profile/user/notice_journal.h"
#include "game/profile/user/user.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"
#include "services/local_analytics.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::testing::records {

// One journal for everything the profile tells its neighbours, in the order it tells them.
using Journal = std::vector<std::string>;

inline std::string Num(double v) {
  return FormatNumber14(v);
}

// Analytics in memory whose custom events also go into the journal.
class JournalAnalytics : public services::LocalAnalytics {
 public:
  explicit JournalAnalytics(NoticeJournal& journal) : LocalAnalytics(""), journal_(journal) {}
  void SendCustomEvent(std::string text) override {
    journal_.push_back("analytics " + text);
    LocalAnalytics::SendCustomEvent(std::move(text));
  }
  void SendReport(services::AnalyticsReport report) override {
    journal_.push_back("analytics report");
    LocalAnalytics::SendReport(std::move(report));
  }

 private:
  NoticeJournal& journal_;
};

// The friends service in memory; resource counts also go into the journal.
class JournalFriends : public services::LocalFriends {
 public:
  explicit JournalFriends(NoticeJournal& journal)
      : LocalFriends(std::vector<std::filesystem::path>{}, ""), journal_(journal) {}
  void SetResourceItemCount(const std::string& id, double count) override {
    journal_.push_back("service count " + id + " " + Num(count));
    LocalFriends::SetResourceItemCount(id, count);
  }
  bool IsCurrentPlayerTester() const override { return tester_mark; }
  bool tester_mark = false;

 private:
  NoticeJournal& journal_;
};

// The town map: hands rewards out as drops while it stands; adds the found items as the real one
// does.
class TownScreen : public engine::Screen,
                   public User::CertainObjectsScreen,
                   public User::UnpackedChestOffersScreen {
 public:
  explicit TownScreen(NoticeJournal& journal) : Screen("SelectorScreen"), journal_(journal) {
    User::ShowDrops(*this);
  }
  ~TownScreen() override {
    if (HasRun()) User::DropDrops(*this);
  }
  void AddCertainObjects(double money, double premium_money, double experience,
                         const std::vector<User::FoundItem>& found_items, double energy,
                         const std::string& cause) override {
    std::string line = "drops " + Num(money) + " " + Num(premium_money) + " " + Num(experience) +
                       " " + Num(energy) + " [";
    for (const User::FoundItem& item : found_items) {
      line += item.item_id + " x" + Num(item.quantity) + ";";
      User::AddItem(item.item_id, item.quantity, cause);
    }
    journal_.push_back(line + "] " + cause);
  }
  void ManageUnpackedChestOffers() override { journal_.push_back("screen unpacked chests"); }

 private:
  NoticeJournal& journal_;
};

// A friend's town: every event lands on the saved stack as {id, args}, and in the journal when it
// has one.
class FriendTownScreen : public engine::Screen, public ProfileHooksScreen {
 public:
  explicit FriendTownScreen(NoticeJournal* journal = nullptr)
      : Screen("FriendSelectorScreen"), journal_(journal) {}
  void OnSetTutorialActive(bool) override {}
  void PushEventToStack(std::string_view event_id, const std::vector<Value>& values) override {
    TableRef args = Table::New();
    std::string line = "push " + std::string(event_id);
    for (const Value& v : values) {
      args->Append(v);
      line += " " + (v.IsString() ? v.AsString() : Num(v.Number().value_or(0)));
    }
    User::GetVisitFriendEventsStack()->Append(
        Table::Map({{"id", Value(event_id)}, {"args", args}}));
    if (journal_) journal_->push_back(line);
  }

 private:
  NoticeJournal* journal_;
};

class RecordsTest : public RunTest {
 protected:
  void SetUp() override {
    Seams::ConnectAll();
    engine::SetGameFolder(InstallShippedFiles(home_.path() / "game"));
    engine::SetDeviceTime(engine::FromUtcCalendar({2026, 3, 10, 9, 0, 0}));
    Seams::ConnectAll();
    UserSaves::Prepare();
    UserSaves::InitDelegates();
    User::InstallBalanceHooks();
    analytics_ = std::make_shared<JournalAnalytics>(journal);
    services::Install(analytics_);
    friends_ = std::make_shared<JournalFriends>(journal);
    services::Install(friends_);
    RegisterCatalogue();
    RecordLinks();
  }
  void TearDown() override {
    engine::SetCurrentScreen(nullptr);
    if (screen_) screen_->Detach();
  }

  // The items the tests use: a hint, an energy drink, a key item, a chest, a collection with its
  // final item and an artifact set whose final item pays an amulet.
  void RegisterCatalogue() {
    AddCatalogueItem("hints", "hint_item_hint");
    AddCatalogueItem("energy", "energy_item_drink");
    AddCatalogueItem("other", "key_item_gear");
    AddCatalogueItem("amulets", "amulet_sun");
    CommonItemsData::ItemOperations chest;
    chest.use_item_func = [this](const std::string& id) { journal.push_back("use " + id); };
    AddCatalogueItem("complect", "chest_item", nullptr, chest);
    InstallCollections({{"toys", {"toy_car", "toy_doll"}, "toy_box"}});
    InstallArtifacts({{"artifact_clocks", {}, "clock_gold"}});
    CommonItems::GetItemData("clock_gold")->RawSet(Value("amulet_id"), Value("amulet_sun"));
  }

  // Every neighbour of the profile writes its call into the journal.
  void RecordLinks() {
    journal.Attach();
    User::GetDelegates().onChangeEventItem.Add(this, [this] { journal.push_back("event item"); });
  }

  template <class S, class... Args>
  S& ShowScreen(Args&&... args) {
    auto screen = engine::MakeScreen<S>(std::forward<Args>(args)...);
    engine::Stage().Attach(screen);
    engine::SetCurrentScreen(screen.get());
    if (screen_) screen_->Detach();
    screen_ = screen;
    return *screen;
  }

  const TableRef& Save() { return UserSaves::Data(); }
  double Path(std::initializer_list<Value> keys) {
    return GetPath(Value(Save()), keys).Number().value_or(-999);
  }

  // The journal lines that begin with the prefix, in order.
  std::vector<std::string> Lines(const std::string& prefix) {
    journal.Flush();
    std::vector<std::string> out;
    for (const std::string& line : journal)
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  NoticeJournal journal;
  std::shared_ptr<JournalAnalytics> analytics_;
  std::shared_ptr<JournalFriends> friends_;
  std::shared_ptr<engine::Screen> screen_;
};

}  // namespace qm::testing::records
