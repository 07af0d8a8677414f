// What the benchmarks of the quest column share: the map's arrival queue closed, the registry
// grown by copies of one shipped quest, each given and placed in the column's save, and the column
// filled from the save as the map's entry fills it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/quest_manager.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/selectors/selector_screen.h"
#include "game_session.h"

namespace qm::bench {

// Closes what the map queued at its arrival, as the player does before tapping anything.
inline void CloseQueuedDialogs(engine::Screen& screen) {
  auto* map = dynamic_cast<ScriptBaseScreen*>(&screen);
  for (int i = 0; map && i < 20 && !map->IsDialogQueueEmpty(); ++i) {
    const auto& items = map->GetDialogQueue().Items();
    if (!items.empty() && items.front()) items.front()->Close();
    for (int frame = 0; frame < 60; ++frame) engine::Frame(16);
  }
}

// A fresh start on the town map, what it queued closed, and a subject grown by `n` records: the
// map's screen, or none with the reason in `error`.
inline engine::Screen* GrownMap(int n, const std::function<std::string(int)>& grow,
                                std::string& error) {
  if (!StartToMap()) {
    error = "the game did not reach the town map";
    return nullptr;
  }
  engine::Screen& screen = *engine::CurrentScreen();
  CloseQueuedDialogs(screen);
  error = grow(n);
  return error.empty() ? &screen : nullptr;
}

inline constexpr const char* kModelQuest = "SmallStoryQuest_OpenNotebook";

inline std::string GrowQuests(int n) {
  std::vector<std::pair<std::string, TableRef>> tables;
  for (const char* name : QuestManager::kQuestTables)
    tables.emplace_back(std::string(QuestManager::kQuestDataFolder) + name + ".tbl",
                        RequireUnit(std::string(QuestManager::kQuestDataFolder) + name));
  const QuestManager::State& registry = QuestManager::GetState();
  const auto model = registry.quests.find(kModelQuest);
  if (model == registry.quests.end()) return "no quest to copy";
  TableRef record;
  for (const auto& [file, table] : tables) {
    const Value kind = table->RawGet("small_story_quests");
    if (kind.IsTable() && kind.AsTable()->RawGet(kModelQuest).IsTable())
      record = kind.AsTable()->RawGet(kModelQuest).AsTable();
  }
  if (!record) return "no data of the quest to copy";
  const TableRef settings = BalanceDeepCopy(Balance::GetQuestSettings(kModelQuest));
  TableRef copies = Table::New();
  for (int i = 1; i <= n; ++i) {
    const std::string id = "SmallStoryQuest_Curve" + std::to_string(i);
    copies->RawSet(id, Value(DeepCopy(record)));
    Balance::StoreInLoadedData({"quests_settings", Value(id)}, Value(DeepCopy(settings)));
  }
  tables.emplace_back("curve_quests.tbl", Table::Map({{"small_story_quests", Value(copies)}}));
  DataReadOptions templates;
  templates.root_name = "QuestTemplates";
  QuestManager::InitializeFrom(tables, RequireUnit(QuestManager::kTemplatesUnit, templates));
  User::SetUserLevel(60);
  int given = 0;
  for (int i = 1; i <= n; ++i) {
    const std::string id = "SmallStoryQuest_Curve" + std::to_string(i);
    if (!User::IsQuestAssigned(id) && !QuestManager::Assign(id)) continue;
    User::InitializeQuestInPanel(id);
    User::SetQuestInPanelIndex(id, given);
    User::SetQuestInPanelState(id, 2);
    ++given;
  }
  if (given < n) return "only " + std::to_string(given) + " quests could be given";
  return {};
}

// The column filled from the save as the map's entry fills it, and settled.
inline std::string FillQuestColumn(engine::Screen& screen) {
  auto* map = dynamic_cast<SelectorScreen*>(&screen);
  if (!map || !map->quests_cnt()) return "the town map has no quest column";
  map->quests_cnt()->Initialize();
  map->quests_cnt()->Deserialize();
  for (int frame = 0; frame < 120; ++frame) engine::Frame(16);
  return {};
}

}  // namespace qm::bench
