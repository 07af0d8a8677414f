// Settling a completed quest: its reward paid with the bookkeeping and reports of each amount and
// dropped on the map, its cell taken off the column, and what follows it (the next quests of its
// chain, the quests-complete count of other quests, the seasonal event's count). The complete
// dialog's OK and the balance's instant completion share it.
#include "game/bridges/system/kalvo_log.h"
#include "game/data/balance/balance_quests.h"
#include "game/profile/user/user_dialog_queue.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_resources.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/selectors/actions/event_manager.h"

namespace qm::QuestManager {

// The reports come before the resources are added to the save, and the order matters: each logs
// the present value plus the reward as the new total. With 40 energy and a reward of 10 the log
// says 50; after the payment it would say 60.
void PayQuestReward(std::string_view quest_id, QuestHost& host) {
  const std::string id(quest_id);
  const Balance::RewardRecord reward = Balance::GetQuestReward(quest_id);
  // The list of items for the map drop. It stays empty when the reward has no item or a quantity
  // of zero or less.
  TableRef found = Table::New();
  if (reward.item.id && reward.item.quantity > 0) {
    User::AddItem(*reward.item.id, reward.item.quantity,
                  std::string(KalvoLogCause::QUEST_COMPLETE));
    found->Append(Value(Table::Map({{"id", *reward.item.id}, {"quantity", reward.item.quantity}})));
  }
  // A marketing quest reports its money and premium in the last amount of the resource info
  // instead of the middle one, and gives the log another reason. The amounts paid are the same.
  const bool marketing = User::isMarketingQuest(quest_id);
  const std::string reason = marketing ? "earned_marketing_quest" : "earned_quest";
  if (reward.energy > 0) {
    User::AddCommonResourceInfo("energy", 0, reward.energy, 0, 0);
    KalvoLogCeResourceChange("energy", reward.energy, User::GetValueEnergy() + reward.energy,
                             reason);
  }
  if (reward.money > 0) {
    User::AddCommonResourceInfo(User::GetMoneyName(), 0, marketing ? 0 : reward.money, 0,
                                marketing ? reward.money : 0);
    KalvoLogCeResourceChange(User::GetMoneyName(), reward.money,
                             User::GetMoneyValue() + reward.money, reason);
    User::AddReceivedCoinsValue(Table::Map({{"quest_complete", reward.money}}));
  }
  if (reward.premium > 0) {
    User::AddCommonResourceInfo(User::GetPremiumName(), 0, marketing ? 0 : reward.premium, 0,
                                marketing ? reward.premium : 0);
    KalvoLogCeResourceChange(User::GetPremiumName(), reward.premium,
                             User::GetPremiumValue() + reward.premium, reason);
    User::AddReceivedStampsValue(Table::Map({{"quest_complete", reward.premium}}));
  }
  // Experience gets a log entry but no resource info or received total, unlike money and premium.
  if (reward.experience > 0)
    KalvoLogCeResourceChange("experience_player", reward.experience,
                             User::getExperienceValue() + reward.experience, reason);
  host.DropQuestReward(reward.energy, reward.money, reward.premium, reward.experience, found);
  // Adds the four amounts to the save in one call, after the logs above have read the old values.
  User::AddResourcesInUserSave(reward.energy, reward.money, reward.premium, reward.experience,
                               reason);
  host.GetQuestNotices().onQuestRemoveCallback(id);
  // IsQuestPaidOrWaiting reads this flag, so from here on the instant completion passes the quest
  // over.
  User::SetQuestCompleted(quest_id);
}

void FollowPaidQuest(std::string_view quest_id, QuestHost& host) {
  // The next quests are handled first, so the count that follows walks the column as it stands
  // with them and not as the completed quest left it.
  StartQuesByCompleteIt(quest_id, host);
  IncreaseTaskCounterByQuestComplete(quest_id);
  EventManager::OnQuestComplete(quest_id);
}

void StartQuesByCompleteIt(std::string_view quest_id, QuestHost& host) {
  for (const std::string& next : Balance::GetNextAvailableQuests(quest_id)) {
    // A next quest is stored for later just when it is a show-stop quest and the limit check
    // answers true; otherwise it goes to the column at once. The limit is not asked for other
    // quests, so they are assigned regardless of it.
    if (IsShowStopQuest(next) && checkQuestsInPanelLimit())
      User::addShowStopQuest(next);
    else
      host.AssignToQuestPanel(next);
  }
}

// Covers both stages of a finished quest: the completed flag, and the wait in the dialog queue
// before it. InstantQuestComplete needs both, as the flag alone would let a waiting quest be
// settled twice.
bool IsQuestPaidOrWaiting(std::string_view quest_id) {
  return User::IsQuestCompleted(quest_id) || User::IsQuestInDialogQueue(quest_id);
}

}  // namespace qm::QuestManager
