// The trophy room's first opening on the town map of a late-game save, as the bottom panel's
// button opens it: the room made with one row for every achievement group, every row filled from
// the save and the balance, and the frames until it is opening, each time in a fresh run that
// reached the map half a second before. Goal: within one frame at 60 fps (16 ms of processor
// time). Beside it, the reference: one frame of the same map with nothing opened.
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "frame_costs.h"
#include "game/kit/base/script_base_screen.h"
#include "game/ui/achievements/achievements_dialog.h"
#include "late_game_map.h"

namespace {

using namespace qm;

// Closes what the late-game map queued at its arrival (a totem's award, ...), as the player does
// before tapping the bottom panel.
void CloseQueuedDialogs() {
  auto* map = dynamic_cast<ScriptBaseScreen*>(engine::CurrentScreen());
  for (int i = 0; map && i < 20 && !map->IsDialogQueueEmpty(); ++i) {
    const auto& items = map->GetDialogQueue().Items();
    if (!items.empty() && items.front()) items.front()->Close();
    for (int frame = 0; frame < 60; ++frame) engine::Frame(16);
  }
}

void BM_TrophyRoomFirstOpening(benchmark::State& state) {
  const std::optional<double> mean = bench::MeanOnFreshLateGameMaps(
      state, "the trophy room did not open",
      [](engine::Screen& map) {
        const double start = bench::FrameCostRecorder::ThreadCpuMs();
        AchievementsDialog::OpenForUserInstance(&map);
        AchievementsDialog* room = AchievementsDialog::GetInstance(&map);
        for (int frame = 0; frame < 4 && room && room->IsClosed(); ++frame) engine::Frame(16);
        const double spent = bench::FrameCostRecorder::ThreadCpuMs() - start;
        return !room || room->IsClosed() ? -1.0 : spent;
      },
      CloseQueuedDialogs);
  if (mean)
    bench::ReportGoal(state,
                      "the trophy room's first opening within one 60 fps frame (16 ms of CPU)",
                      *mean, "ms CPU", *mean < 16);
}
BENCHMARK(BM_TrophyRoomFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TownMapFrameReference(benchmark::State& state) {
  const std::optional<double> mean = bench::MeanOnFreshLateGameMaps(
      state, "the map's frame was not measured",
      [](engine::Screen&) {
        const double start = bench::FrameCostRecorder::ThreadCpuMs();
        engine::Frame(16);
        return bench::FrameCostRecorder::ThreadCpuMs() - start;
      },
      CloseQueuedDialogs);
  if (mean)
    bench::ReportGoal(state, "reference: one frame of the map, nothing opened", *mean, "ms CPU",
                      *mean < 16);
}
BENCHMARK(BM_TownMapFrameReference)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
