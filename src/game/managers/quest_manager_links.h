// What the player profile and the balance ask of the quest manager: its task counters, its
// permission test, its marketing quests and the tasks of the loaded quest data. The links stand
// until the quest manager is built; start-up (or a test of the caller alone) connects them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/link.h"

namespace qm::QuestManagerLinks {

struct Links {
  // Task counters: coins spent on a town screen, experience gained, an item added (id, count) or
  // used, a collection or an artifact set compiled (its final item).
  Link<void()> ExpendMoneyIncreaseTaskCounter{"QuestManager::ExpendMoneyIncreaseTaskCounter"};
  Link<void()> GainExperienceIncreaseTaskCounter{"QuestManager::GainExperienceIncreaseTaskCounter"};
  Link<void(const std::string& item_id, double count)> IncreaseTaskCounterByAddItem{
      "QuestManager::IncreaseTaskCounterByAddItem"};
  Link<void(const std::string& item_id)> IncreaseTaskCounterByItemUse{
      "QuestManager::IncreaseTaskCounterByItemUse"};
  Link<void(const std::string& final_item_id)> IncreaseTaskCounterByCollectCollection{
      "QuestManager::IncreaseTaskCounterByCollectCollection"};
  Link<void(const std::string& final_item_id)> IncreaseTaskCounterByCollectArtifact{
      "QuestManager::IncreaseTaskCounterByCollectArtifact"};
  // Whether a quest may be offered; the stand-in allows every quest.
  Link<bool(std::string_view quest_id)> IsQuestAllowed{"QuestManager::IsQuestAllowed",
                                                       [](std::string_view) { return true; }};
  // `MarketingQuests`, in order; the stand-in has none.
  Link<std::vector<std::string>()> MarketingQuests{"QuestManager::MarketingQuests"};
  // `Quests`: (quest id, task id) of every task of the loaded quest data; the stand-in has none.
  Link<std::vector<std::pair<std::string, std::string>>()> GetQuestTasks{"Quests::GetQuestTasks"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::QuestManagerLinks
