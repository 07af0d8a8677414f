// A house dialog's first opening on the town map of a late-game save, as a tap on the railway
// station opens it: the dialog made with its location cards and locks, opened, and the frame that
// shows it, each time in a fresh run that reached the map half a second before (as a player
// looks before tapping). Goal: under 2 ms of processor time.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/engine.h"
#include "engine/screen.h"
#include "frame_costs.h"
#include "game/common/constants/game_constants.h"
#include "game/ui/selectors/selector_house.h"
#include "late_game_map.h"

namespace {

using namespace qm;

void BM_HouseDialogFirstOpening(benchmark::State& state) {
  const std::optional<double> mean = bench::MeanOnFreshLateGameMaps(
      state, "the town map has no railway station", [](engine::Screen& map) {
        auto* house =
            map.GetField<SelectorHouse>(SelectorHouse::FieldName(HousesId::RailwayStation));
        if (!house) return -1.0;
        const double start = bench::FrameCostRecorder::ThreadCpuMs();
        house->OpenDialog();
        engine::Frame(16);
        return bench::FrameCostRecorder::ThreadCpuMs() - start;
      });
  if (mean)
    bench::ReportGoal(state, "a house dialog's first opening under 2 ms of CPU", *mean, "ms CPU",
                      *mean < 2);
}
BENCHMARK(BM_HouseDialogFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
