// A town map for the seasonal event tests, over the shipped catalogue, balance, texts and layouts:
// the map records the quests its column is given, the totem builds its dialogs ask for, and the
// drops and certain objects the events hand it; the clock, the player's level and the map skin are
// set by the test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/data/balance/balance_events.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/totem_items.h"
#include "game/kit/base/base_fixture.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/amulet/amulet_host_recorder.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/rules/items_data/shipped_catalogue_fixture.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/selectors/actions/event_manager.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/top/main/absent_modules.h"
#include "game/top/main/seams.h"
#include "services/local_friends.h"

namespace qm::testing {

class EventMapScreen : public PanelPlayScreen,
                       public QuestHost,
                       public MapTotems,
                       public ItemInSceneTarget,
                       public User::CertainObjectsScreen {
 public:
  // Takes rewards as the map's award layer does, while it stands.
  template <class... Args>
  explicit EventMapScreen(Args&&... args) : PanelPlayScreen(std::forward<Args>(args)...) {
    User::ShowDrops(*this);
  }
  ~EventMapScreen() override {
    if (HasRun()) User::DropDrops(*this);
  }

  // The panel's part the events see: the one-per-kind rule and the amulet's panel record.
  bool AssignAmulet(const std::string& amulet_id) override {
    return AmuletManager::Assign(amulet_id);
  }
  void RemoveAmulet(const std::string& amulet_id) override { User::RemoveAmuletUseData(amulet_id); }
  void AssignZqOverlay(const std::string&) override {}
  void DissmissZqOverlay(const std::string&) override {}
  std::optional<double> GetAmuletActionTime(std::string_view) const override {
    return std::nullopt;
  }

  // The column's part the events see: a quest given once.
  QuestNotices& GetQuestNotices() override { return notices_; }
  bool HasQuestCell(std::string_view) const override { return false; }
  void AssignQuest(const std::string& quest_id) override {
    for (const std::string& q : quests)
      if (q == quest_id) return;
    quests.push_back(quest_id);
  }
  bool AssignToQuestPanel(const std::string&) override { return false; }
  void InstantCompleteQuest(const std::string&) override {}
  void DropQuestReward(double energy, double coins, double stamps, double experience,
                       const TableRef& items) override {
    AddItemInScene(energy, coins, stamps, experience, items);
  }

  // The totems' part, handed to the dialogs that use it as the map hands it.
  bool IsAnyTotemExist() const override { return false; }
  void InitializeTotems() override { ++totem_builds; }
  void SetTotemFull(std::string_view) override {}
  void OnTotemClick(std::string_view) override {}
  void PauseAllTotems(bool) override {}
  void UpdateOnTotemReceived(std::string_view) override {}
  void OnDialogAttached(engine::Dialog& dialog) override {
    PanelPlayScreen::OnDialogAttached(dialog);
    if (auto* user = dynamic_cast<UsesMapSlice<MapTotems>*>(&dialog)) user->TakeMapSlice(this);
  }
  void AddItemInScene(double, double, double, double, const TableRef& items) override {
    if (!items) return;
    for (const Value& item : items->ListPart())
      drops.push_back(item.TablePtr()->Get("id").AsString());
  }
  void AddCertainObjects(double, double, double, const std::vector<User::FoundItem>& found_items,
                         double, const std::string& cause) override {
    for (const User::FoundItem& item : found_items) {
      User::AddItem(item.item_id, item.quantity, cause);
      given.push_back(item.item_id + " x" + std::to_string(static_cast<int>(item.quantity)));
    }
  }

  std::vector<std::string> quests;
  std::vector<std::string> drops;
  std::vector<std::string> given;
  int totem_builds = 0;

 private:
  QuestNotices notices_;
};

class EventTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Seams::ConnectAll();  // the event dialogs
    LoadShippedCatalogue(false);
    AddEventItems();
    User::setTutorialActive(std::optional<bool>(false));  // a player past the tutorial
    User::TotemsSystemInit();
    screen_ = LoadPlayScreen<EventMapScreen>("SelectorScreen", &journal_);
    ASSERT_NE(screen_, nullptr);
    QuestManager::ShowColumn(*screen_);  // the map's column, while it stands
    engine::ClearAudioRecord();
  }
  void TearDown() override {
    if (screen_) QuestManager::DropColumn(*screen_);
    BaseTest::TearDown();
  }

  // The device clock at a local date (the tests run in UTC).
  static void SetDate(int year, int month, int day, int hour = 12) {
    engine::CalendarTime c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    engine::SetDeviceTime(engine::FromLocalCalendar(c));
  }
  // A player of the level inside the circus event's dates (15 May to 15 June 2015).
  static void InsideCircus(int64_t level = 10) {
    SetDate(2015, 5, 20);
    User::SetUserLevel(level);
  }
  static void Settle() { engine::Pump(1000); }
  // The event steps of an arrival at the town map, in the map's order: the exchange and the
  // events outside the tutorial, the initial drop items always.
  void ArriveAtMap() {
    const bool tutorial = User::isTutorialActive().value_or(false);
    if (!tutorial) EventManager::ManageEventItemsExchange(*screen_);
    EventManager::ManageEventInitialDropItemsValue();
    if (!tutorial) EventManager::Initialize(*screen_);
  }
  // Changes the event's settings in the balance of the run.
  static void EditEvent(SelectorSkins event, const std::function<void(Table&)>& edit) {
    TableRef balance = DeepCopy(RequireUnit("assets/downloadable/balance", {"balance"}));
    Table* settings = RawGetPath(balance, {"event_settings", EnumNumber(event)}).TablePtr();
    ASSERT_NE(settings, nullptr);
    edit(*settings);
    Balance::Publish(Balance::Ref(Value(balance)));
    AddEventItems();
  }
  // The event amulets and the amulet and package rewards, where the catalogue lacks them, and the
  // totem catalogue.
  static void AddEventItems() {
    if (TotemItems::Ids().empty()) TotemItems::Load();
    for (SelectorSkins event : Balance::GetEventsList()) {
      std::vector<std::string> ids;
      if (auto amulet = Balance::GetEventAmuletId(event);
          amulet && !CommonItems::CheckItemValid(*amulet))
        AddCatalogueItem("amulet_items", *amulet, {{"support_type", EnumNumber(event)}});
      for (int task = 1; task <= 3; ++task)
        if (auto reward = Balance::GetEventRewardId(event, task)) ids.push_back(*reward);
      for (const std::string& id : ids) {
        if (CommonItems::CheckItemValid(id)) continue;
        if (id.rfind("amulet_", 0) == 0) AddCatalogueItem("amulet_items", id);
        if (id.rfind("complect_", 0) == 0) AddCatalogueItem("complect_items", id);
      }
    }
  }

  EventMapScreen* screen_ = nullptr;
  BaseJournal journal_;
};

}  // namespace qm::testing
