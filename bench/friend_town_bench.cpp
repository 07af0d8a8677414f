// A friend's town built from a late-game friend's save (every location played to a mastery level
// of 5 to 8, the friend at level 60): the screen with its houses, medals and panels, goal within
// 0.2 s of processor time.
#include <benchmark/benchmark.h>

#include <string>

#include "core/run.h"
#include "engine/screen.h"
#include "frame_costs.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/common/constants/game_constants.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/user_saves.h"
#include "game/ui/selectors/friend_selector_screen.h"
#include "late_game_map.h"

namespace {

using namespace qm;

void BM_BuildFriendTownLateGame(benchmark::State& state) {
  bench::LateGameMap map;
  if (!map.Reached(state)) return;
  // The player's own late-game save stands in for the friend's.
  FriendSaves::SetData(DeepCopy(UserSaves::Data()));
  Run().Get<Kithaven::VisitActionsState>().visit.id = "late-game-friend";
  double cpu_ms = 0;
  for (auto _ : state) {
    const double start = bench::FrameCostRecorder::ThreadCpuMs();
    std::shared_ptr<FriendSelectorScreen> town =
        engine::MakeScreen<FriendSelectorScreen>(std::string(LocationsId::FriendSelectorScreen));
    cpu_ms += bench::FrameCostRecorder::ThreadCpuMs() - start;
    benchmark::DoNotOptimize(town->GetHouse(Locations::HousesListId().front()));
    state.PauseTiming();
    town.reset();
    state.ResumeTiming();
  }
  const double mean = cpu_ms / static_cast<double>(state.iterations());
  bench::ReportGoal(state, "a late-game friend's town built within 200 ms of CPU", mean, "ms CPU",
                    mean <= 200);
}
BENCHMARK(BM_BuildFriendTownLateGame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
