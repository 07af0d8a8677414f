// Where rewards land: on the town map's award layer while the map stands, whichever road brings
// them; nowhere while a scene or another screen does (a gift waits in the save, a collection does
// not compile); on the new map's layer after a return. On the four devices a player plays on. The
// dialogs that pay onto the map are handed the layer as they are attached, the notebook the HUD
// that keeps the diary badge.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/dialog.h"
#include "game/data/balance/balance_events.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/kit/base/device_cases.h"
#include "game/kit/utils/badge_counter.h"
#include "game/profile/user/user_achievements.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_notebook.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/achievements/achievement_fixture.h"
#include "game/rules/collections/collection_compile.h"
#include "game/rules/notebook/notebook.h"
#include "game/ui/achievements/achievement_info_dialog.h"
#include "game/ui/daily_award/daily_award_dialog.h"
#include "game/ui/daily_award/daily_award_dialog_creation.h"
#include "game/ui/notebook/notebook_dialog.h"
#include "game/ui/selectors/event_items_exchange_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// The play devices: the tablets, the phone the runner plays and the notched phone.
constexpr DeviceCase kPlayPhone{"phone", engine::kSmartphoneClass, 960, 640};

constexpr const char* kGift = "hint_item_hint";

class MapDropsTest : public MapTest, public ::testing::WithParamInterface<DeviceCase> {
 protected:
  // The map of a player past the tutorial, its arrival's notices closed.
  SelectorScreen* Arrive() {
    const DeviceCase& c = GetParam();
    engine::DeviceProfile device = Device(c.device_class, c.width, c.height);
    device.safe_area = SafeAreaOf(c);
    if (!StartOnMap(device)) return nullptr;
    User::SetTutorialSkip(true);
    User::setTutorialActive(false);
    SelectorScreen* map = ReturnFrom("CreditsScreen");
    if (!map) return nullptr;
    CloseArrivalNotices(*map);
    return map;
  }
  // A gift waiting in the save, handed out as the map's arrival hands it out.
  static void HandOutGift() {
    User::AddCertainDelayedObjects(0, 0, 0, {{kGift, 1}}, 0, "gift");
    User::ProcessDelayedItems();
  }
  static int Waiting() {
    return static_cast<int>(GetPath(Value(UserSaves::Data()), {"delayed_items", kGift, "quantity"})
                                .Number()
                                .value_or(0));
  }
  // Every item of the tutorial's collection and its tools held once: the set is ready to compile.
  static TableRef HoldHomeReturn() {
    const TableRef set = CollectionsItemsBase::GetCollectionData("collection_home_return");
    TableRef items = set->RawGet("items").AsTable();
    for (std::size_t i = 1; i <= items->Length(); ++i)
      User::AddItem(items->RawGet(static_cast<double>(i)).AsTable()->RawGet("id").AsString(), 1);
    for (const CollectionCompile::Tool& tool :
         CollectionCompile::Tools(set->RawGet("id").AsString()))
      User::AddItem(tool.item_id, tool.needed);
    return set;
  }
  static int Drops(const SelectorScreen& map) {
    return static_cast<int>(map.award_container()->waiting().size() +
                            map.award_container()->dropped().size() +
                            map.award_container()->in_flight().size());
  }
};

TEST_P(MapDropsTest, RewardsDropOnTheStandingMapAndWaitWhileAnotherScreenStands) {
  SelectorScreen* map = Arrive();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(User::ShownDrops(), map->award_container());
  const int before = Drops(*map);
  const double held = User::GetItemQuantity(kGift);
  HandOutGift();
  EXPECT_EQ(User::GetItemQuantity(kGift), held + 1);
  EXPECT_EQ(Waiting(), 0);
  EXPECT_GT(Drops(*map), before) << "the gift does not drop onto the map";

  // A scene stands: the map's layer is gone with it, and the gift waits in the save.
  ASSERT_NE(FadeTo("RailwayStationLocation"), nullptr);
  EXPECT_EQ(User::ShownDrops(), nullptr);
  HandOutGift();
  EXPECT_EQ(User::GetItemQuantity(kGift), held + 1);
  EXPECT_EQ(Waiting(), 1);
  EXPECT_FALSE(CollectionCompile::Compile(HoldHomeReturn()));

  // Back on the map, the new map's layer takes the rewards, the waiting gift with them.
  ScreenManager::Fade(std::string("SelectorScreen"));
  map = Settle();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(User::ShownDrops(), map->award_container());
  User::ProcessDelayedItems();
  EXPECT_EQ(User::GetItemQuantity(kGift), held + 2);
  EXPECT_EQ(Waiting(), 0);
}

// Each road by which a reward reaches the player on the map pours it there as drops: a gift
// handed out, a compiled collection, an achievement's reward confirmed, the event's exchange, the
// daily award taken.
TEST_P(MapDropsTest, EveryRewardOnTheMapDropsOntoIt) {
  SelectorScreen* map = Arrive();
  ASSERT_NE(map, nullptr);
  struct Case {
    const char* name;
    std::function<void(SelectorScreen&)> pay;
  };
  const Case cases[] = {
      {"gift", [](SelectorScreen&) { HandOutGift(); }},
      {"compiled collection",
       [](SelectorScreen&) {
         const TableRef set = HoldHomeReturn();
         EXPECT_TRUE(CollectionCompile::Compile(set));
       }},
      {"achievement",
       [](SelectorScreen& s) {
         User::setAchievementCompeleted(Level("black_cats", 1), true);
         AchievementInfoDialog::OpenInstance(&s, std::nullopt);
         Frames(1000);
         AchievementInfoDialog* dialog = AchievementInfoDialog::GetInstance(&s);
         ASSERT_TRUE(dialog && dialog->IsOpened());
         dialog->onOkBtnClick();
       }},
      {"event exchange",
       [](SelectorScreen& s) {
         // Ten of the first thing the winter event's exchange takes, exchanged.
         const std::vector<Balance::Ref> records =
             Balance::GetEventExchangeInfo(SelectorSkins::WINTER).List();
         ASSERT_FALSE(records.empty());
         User::AddItem(records.front().Get(Value("removed_item")).AsString(), 10);
         EventItemsExchangeDialog::OpenInstance(&s, SelectorSkins::WINTER);
         Frames(1000);
         EventItemsExchangeDialog* dialog = EventItemsExchangeDialog::GetInstance(&s);
         ASSERT_TRUE(dialog && dialog->IsOpened());
         dialog->onOkBtnClick();
       }},
      {"daily award",
       [](SelectorScreen& s) {
         DailyAwardManager::ShowAward(s, false);
         Frames(1000);
         DailyAwardDialog* dialog = DailyAwardManager::createDailyAwardDialog(&s);
         ASSERT_TRUE(dialog->IsOpened());
         dialog->onOkBtnClick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = Drops(*map);
    c.pay(*map);
    EXPECT_GT(Drops(*map), before) << "no drops on the map";
    CloseArrivalNotices(*map);
    Frames(5000);
  }
}

// Every dialog that pays onto the map is handed the map's award layer as it is attached, and the
// notebook the HUD: none of them looks for the map through its screen.
TEST_P(MapDropsTest, TheMapsDialogsAreHandedTheLayerAndTheBadge) {
  SelectorScreen* map = Arrive();
  ASSERT_NE(map, nullptr);
  struct Case {
    const char* name;
    std::function<UsesMapSlice<User::CertainObjectsScreen>*(SelectorScreen&)> attach;
  };
  const Case cases[] = {
      {"achievement", [](SelectorScreen& s) { return AchievementInfoDialog::CreateInstance(&s); }},
      {"exchange", [](SelectorScreen& s) { return EventItemsExchangeDialog::CreateInstance(&s); }},
      {"daily award",
       [](SelectorScreen& s) { return DailyAwardManager::createDailyAwardDialog(&s); }},
  };
  for (const Case& c : cases) {
    UsesMapSlice<User::CertainObjectsScreen>* dialog = c.attach(*map);
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_EQ(MapSliceOf<User::CertainObjectsScreen>(*dialog), map->award_container()) << c.name;
  }

  // A page the notebook shows reaches the bottom bar's badge through what it was handed.
  NotebookDialog* notebook = NotebookDialog::CreateInstance(map);
  ASSERT_NE(notebook, nullptr);
  UnreadNotebookPagesHost* badge = MapSliceOf<UnreadNotebookPagesHost>(*notebook);
  EXPECT_NE(badge, nullptr);
}

// A page read in the notebook on the map counts the bottom bar's diary badge down.
TEST_P(MapDropsTest, APageReadOnTheMapCountsTheDiaryBadgeDown) {
  SelectorScreen* map = Arrive();
  ASSERT_NE(map, nullptr);
  // Level 12 with the story's first character: several pages unread, the badge showing them.
  User::setNotebookAvailable(true);
  User::SetUserLevel(12);
  User::InitializeQuestData("StoryLineQuest_StationMaster");
  Notebook::Initialize();
  map->sel_bottom_pnl()->UpdateUnreadNotebookPagesLabel();
  BadgeCounter* badge = map->sel_bottom_pnl()->diary_counter();
  const int unread = Notebook::CountAllUnreadPages();
  ASSERT_GT(unread, 1);
  ASSERT_EQ(badge->text(), std::to_string(unread));

  NotebookDialog::OpenInstance(map);
  Frames(1000);
  NotebookDialog* notebook = NotebookDialog::GetInstance(map);
  ASSERT_TRUE(notebook && notebook->IsOpened());
  ASSERT_LT(Notebook::CountAllUnreadPages(), unread) << "the opening read no page";
  EXPECT_EQ(badge->text(), std::to_string(Notebook::CountAllUnreadPages()));
}

INSTANTIATE_TEST_SUITE_P(Devices, MapDropsTest,
                         ::testing::Values(kTablet43, kTablet169, kPlayPhone, kNotchedPhone),
                         ByName());

}  // namespace
}  // namespace qm::testing
