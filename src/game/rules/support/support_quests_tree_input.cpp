// What the support mode's quest tree is made of, read from the quest registry, the balance's quest
// and event settings and the version under test.
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/support/support_versions.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/rules/support/support_quests_tree.h"

namespace qm {

namespace {

// The texts of a balance list; other entries are left out.
std::vector<std::string> Texts(const Balance::Ref& list) {
  std::vector<std::string> out;
  for (const Balance::Ref& entry : list.List())
    if (auto text = entry.String()) out.push_back(*text);
  return out;
}

}  // namespace

SupportQuestsTree::Input SupportQuestsTree::ReadInput() {
  Input input;
  input.quests = QuestManager::GetState().order;
  // A quest whose balance record went with a newer balance has no next quests and no level.
  for (const std::string& quest : input.quests) {
    const Balance::Ref record = Balance::getQuestData(quest);
    if (record.IsNil()) continue;
    std::vector<std::string> next = Texts(record.Get(Value("start_quest_by_complete_it")));
    if (!next.empty()) input.next.emplace(quest, std::move(next));
    if (auto level = record.Get(Value("start_by_level_up")).Number())
      input.start_level.emplace(quest, *level);
    if (Support::IsProperVersion(QuestsAccess::GetQuestUpdateVersion(quest)))
      input.dump.insert(quest);
  }
  const Balance::LevelRange levels = Balance::getQuestMinMaxLevels();
  input.min_level = levels.lowest;
  input.max_level = levels.highest;
  for (SelectorSkins event : Balance::AllEvents()) {
    std::vector<std::string> starts = Texts(Balance::GetEventStartQuestsId(event));
    if (!starts.empty()) input.event_start_quests.push_back(std::move(starts));
  }
  return input;
}

SupportQuestsTree SupportQuestsTree::FromGame() {
  return SupportQuestsTree(ReadInput(), [](const std::string& line) { engine::LogWarning(line); });
}

}  // namespace qm
