// The town map hands its quest column to the quest engine while it stands: a quest counted
// while no map stands keeps its counts without completing, and the map built afterwards
// completes it when its column is built; a paid quest's reward drops onto the map.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_quests.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/ui/quest/quest_complete_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/selectors/map_fixture.h"

namespace qm::testing {
namespace {

// Whether every count of the task adds one (the types that follow a value or a catch-up don't).
bool CountsByOne(const std::string& quest_id, const std::string& task_id) {
  const std::string type = Balance::GetQuestTaskType(quest_id, task_id).value_or("");
  for (std::string_view other :
       {QuestType::RELATIVE_COUNT, QuestType::ABSOLUITE_COUNT, QuestType::EXPEND_ENERGY,
        QuestType::EXPEND_MONEY, QuestType::GAIN_EXPERIENCE})
    if (type == other) return false;
  return true;
}

// A quest the player may be given now, each of whose tasks counts by one.
std::optional<std::string> CountableQuest() {
  for (const std::string& id : QuestManager::GetState().order) {
    if (User::IsQuestAssigned(id) || !QuestManager::IsQuestAllowed(id)) continue;
    const QuestRecord* record = QuestsAccess::GetQuestData(id);
    if (!record || record->Tasks.empty()) continue;
    bool all = true;
    for (const QuestTaskRecord& task : record->Tasks) all = all && CountsByOne(id, task.id);
    if (all) return id;
  }
  return std::nullopt;
}

class MapQuestColumnTest : public MapTest {};

TEST_F(MapQuestColumnTest, AQuestCountedWhileNoMapStandsCompletesOnTheMapBuiltAfterwards) {
  SelectorScreen* map = StartOnMap();
  ASSERT_NE(map, nullptr) << "the game did not reach the town map";
  const QuestManager::Delegates& notices = QuestManager::GetDelegates();
  EXPECT_EQ(QuestManager::ShownColumn(), static_cast<QuestHost*>(map->quests_cnt()));
  EXPECT_EQ(notices.onQuestUpdated.Size(), 1u);
  EXPECT_EQ(notices.onQuestCompleted.Size(), 1u);
  const std::optional<std::string> quest = CountableQuest();
  ASSERT_TRUE(quest.has_value()) << "no quest to give counts by one";
  map->quests_cnt()->AssignQuest(*quest);
  Frames(3000);
  ASSERT_TRUE(map->quests_cnt()->HasQuestCell(*quest)) << "the quest has no cell in the column";

  ScreenManager::Fade(std::string(LocationsId::CreditsScreen));
  for (int i = 0; i < 2000 && engine::CurrentScreen() == map; ++i) engine::Frame(16);
  EXPECT_EQ(QuestManager::ShownColumn(), nullptr);
  EXPECT_TRUE(notices.onQuestUpdated.Empty());
  EXPECT_TRUE(notices.onQuestCompleted.Empty());
  for (const QuestTaskRecord& task : QuestsAccess::GetQuestData(*quest)->Tasks) {
    const double amount = Balance::GetQuestTaskAmount(*quest, task.id).value_or(1);
    for (double n = 0; n < amount; ++n) QuestManager::IncreaseTaskCounter(*quest, task.id);
    EXPECT_TRUE(User::IsQuestTaskCompleted(*quest, task.id)) << task.id;
  }
  EXPECT_FALSE(User::IsQuestCompleted(*quest)) << "completed where no column shows it";

  ScreenManager::Fade(std::string("SelectorScreen"));
  map = Settle();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(QuestManager::ShownColumn(), static_cast<QuestHost*>(map->quests_cnt()));
  Frames(1000);
  EXPECT_TRUE(User::IsQuestCompleted(*quest));
  QuestCompleteDialog* dialog = map->quests_cnt()->quest_complete_dlg();
  ASSERT_NE(dialog, nullptr) << "the column opened no complete dialog";
  EXPECT_EQ(dialog->quest_id(), *quest);
}

// The OK of a completed quest's dialog on the map pays its reward and drops it onto the map: an
// icon for each amount and for the item.
TEST_F(MapQuestColumnTest, APaidQuestsRewardDropsOntoTheMap) {
  SelectorScreen* map = StartOnMap();
  ASSERT_NE(map, nullptr) << "the game did not reach the town map";
  const std::optional<std::string> quest = CountableQuest();
  ASSERT_TRUE(quest.has_value()) << "no quest to give counts by one";
  const Balance::RewardRecord reward = Balance::GetQuestReward(*quest);
  std::size_t icons = reward.item.id && reward.item.quantity > 0 ? 1 : 0;
  for (double amount : {reward.money, reward.premium, reward.experience, reward.energy})
    if (amount > 0) ++icons;
  ASSERT_GT(icons, 0u) << *quest << " pays nothing";
  map->quests_cnt()->AssignQuest(*quest);
  Frames(3000);
  for (const QuestTaskRecord& task : QuestsAccess::GetQuestData(*quest)->Tasks) {
    const double amount = Balance::GetQuestTaskAmount(*quest, task.id).value_or(1);
    for (double n = 0; n < amount; ++n) QuestManager::IncreaseTaskCounter(*quest, task.id);
  }
  Frames(1000);
  QuestContainer* column = map->quests_cnt();
  ASSERT_TRUE(column->IsQuestCompleteDialogOpen()) << "no complete dialog for " << *quest;
  const SelectorAwardContainer* awards = map->award_container();
  const std::size_t before = awards->waiting().size() + awards->dropped().size();
  column->PressQuestCompleteOk();
  Frames(100);
  EXPECT_TRUE(User::IsQuestCompleted(*quest));
  EXPECT_EQ(awards->waiting().size() + awards->dropped().size(), before + icons);
}

}  // namespace
}  // namespace qm::testing
