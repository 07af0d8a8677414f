// Feeding the tutorial an action that the stage at the cursor ignores (the first stage waits for
// the town map's fade-in; a quest dialog's closing passes it by), as the forty places that feed
// actions do all the time; beside it the read of the cursor alone. Goal under 2 µs.
#include <benchmark/benchmark.h>

#include "core/run.h"
#include "engine/screen.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game_session.h"
#include "town_map_start.h"

namespace {

using namespace qm;

// A new home on the town map; false (the benchmark skipped) when the game did not get there.
bool OnTheMap(benchmark::State& state, bench::MapInstall& install) {
  install.Use();
  if (bench::StartToMap()) return true;
  state.SkipWithError("the game did not reach the town map");
  return false;
}

void BM_TutorialIgnoredAction(benchmark::State& state) {
  state.SetLabel("goal < 2 us");
  bench::MapInstall install;
  ScopedRun run;
  if (!OnTheMap(state, install)) return;
  User::SetTutorialSkip(false);
  User::SetCurrentTutorialStage(Tutorial::Stage_FirstEnterTheGame);
  User::setTutorialActive(false);
  for (auto _ : state) Tutorial::processAction(Tutorial::Action_QuestInfoDialogClosed);
  if (User::GetCurrentTutorialStage() != Tutorial::Stage_FirstEnterTheGame)
    state.SkipWithError("the stage moved");
}
BENCHMARK(BM_TutorialIgnoredAction);

void BM_TutorialCursorRead(benchmark::State& state) {
  state.SetLabel("reference");
  bench::MapInstall install;
  ScopedRun run;
  if (!OnTheMap(state, install)) return;
  for (auto _ : state) benchmark::DoNotOptimize(User::GetCurrentTutorialStage());
}
BENCHMARK(BM_TutorialCursorRead);

}  // namespace
