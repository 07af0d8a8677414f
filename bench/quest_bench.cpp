// The quest part of a town map fade-in with 40 quests assigned and in the quest column (the
// player at level 60, a seasonal event running): the column rebuilt from the save with its
// completion check, the five assignment paths, the award's research count, the four catch-ups and
// the instant completions; CPU time per fade-in, goal under 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "core/run.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_events.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_season_skin.h"
#include "game/rules/managers/quest_manager.h"
#include "game/store/user_saves.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/selectors/selector_screen.h"
#include "game_session.h"
#include "town_map_start.h"

namespace {

using namespace qm;

constexpr int kQuests = 40;

// Gives up to kQuests allowed quests of the registry a saved state and a place in the column. The
// winter 2014 event runs, as the support mode forces it, with its amulet on the panel, so that its
// quests are allowed beside the ordinary ones.
int AssignQuests() {
  constexpr SelectorSkins kEvent = SelectorSkins::WINTER_2014;
  Support::SetEventEnabled(Table::Map({{Value(EnumNumber(kEvent)), Value(true)}}));
  User::SetCurrentSelectorSkin(kEvent);
  if (std::optional<std::string> amulet = Balance::GetEventAmuletId(kEvent))
    User::AmuletInitialize(*amulet);
  int given = 0;
  for (const std::string& id : QuestManager::GetState().order) {
    if (given == kQuests) break;
    if (!QuestManager::IsQuestAllowed(id)) continue;
    if (!User::IsQuestAssigned(id) && !QuestManager::Assign(id)) continue;
    User::InitializeQuestInPanel(id);
    User::SetQuestInPanelIndex(id, given);
    User::SetQuestInPanelState(id, 2);
    ++given;
  }
  return given;
}

void BM_MapFadeInQuestPaths(benchmark::State& state) {
  state.SetLabel("goal < 2 ms");
  bench::MapInstall install;
  ScopedRun run;
  install.Use();
  if (!bench::StartToMap()) {
    state.SkipWithError("the game did not reach the town map");
    return;
  }
  auto* map = dynamic_cast<SelectorScreen*>(engine::CurrentScreen());
  if (!map || !map->quests_cnt()) {
    state.SkipWithError("the town map has no quest column");
    return;
  }
  User::SetUserLevel(60);
  if (const int given = AssignQuests(); given < kQuests) {
    state.SkipWithError(("only " + std::to_string(given) + " of 40 quests could be given").c_str());
    return;
  }
  QuestContainer& quests = *map->quests_cnt();
  for (auto _ : state) {
    if (state.range(0)) {
      quests.Initialize();
      quests.Deserialize();
    }
    QuestManager::AssignForbiddenQuests();
    QuestManager::AssignQuestsFromUpdate();
    QuestManager::AssignMarketingQuestsAfterUpdate();
    QuestManager::AssignQuestsByLevelUpFromUpdate();
    QuestManager::IncreaseTaskCounterByAddAward();
    QuestManager::ArrivalCatchUps();
    QuestManager::InstantQuestComplete();
    benchmark::DoNotOptimize(QuestManager::getNumberOfQuestsInPanel());
  }
}
// With the column rebuilt (1) and the quest engine's paths alone (0).
BENCHMARK(BM_MapFadeInQuestPaths)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
