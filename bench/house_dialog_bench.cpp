// A house dialog's first opening on the town map of a late-game save, as a tap on the railway
// station opens it: the dialog made with its location cards and locks, opened, and the frame that
// shows it, each time in a fresh run that reached the map half a second before (as a player
// looks before tapping). Goal: under 2 ms of processor time.
#include <benchmark/benchmark.h>

#include <optional>

#include "core/run.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "frame_costs.h"
#include "game/constants/game_constants.h"
#include "game/main/entry.h"
#include "game/selectors/selector_house.h"
#include "game/system/user_saves.h"
#include "late_game_map.h"

namespace {

using namespace qm;

void BM_HouseDialogFirstOpening(benchmark::State& state) {
  bench::MapInstall install;
  bench::WriteLateGameSave(install);
  double cpu_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      ScopedRun run;
      install.Use();
      if (!bench::StartToMap()) {
        state.SkipWithError("the game did not reach the town map");
        return;
      }
      auto* house = engine::CurrentScreen()->GetField<SelectorHouse>(
          SelectorHouse::FieldName(HousesId::RailwayStation));
      if (!house) {
        state.SkipWithError("the town map has no railway station");
        return;
      }
      for (int frame = 0; frame < 30; ++frame) engine::Frame(16);
      state.ResumeTiming();
      const double start = bench::FrameCostRecorder::ThreadCpuMs();
      house->OpenDialog();
      engine::Frame(16);
      cpu_ms += bench::FrameCostRecorder::ThreadCpuMs() - start;
      state.PauseTiming();
      Entry::onExit();
      UserSaves::FinishSaving();
    }
    state.ResumeTiming();
  }
  const double mean = cpu_ms / static_cast<double>(state.iterations());
  bench::ReportGoal(state, "a house dialog's first opening under 2 ms of CPU", mean, "ms CPU",
                    mean < 2);
}
BENCHMARK(BM_HouseDialogFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
