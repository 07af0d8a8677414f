// The trophy room's first opening on the town map of a late-game save, as the bottom panel's
// button opens it: the room made with one row for every achievement group, every row filled from
// the save and the balance, and the frames until it is opening, each time in a fresh run that
// reached the map half a second before. Goal: within one frame at 60 fps (16 ms of processor
// time). Beside it, the reference: one frame of the same map with nothing opened.
#include <benchmark/benchmark.h>

#include <string>

#include "core/run.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "frame_costs.h"
#include "game/achievements/achievements_dialog.h"
#include "game/base/script_base_screen.h"
#include "game/main/entry.h"
#include "game/system/user_saves.h"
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

// Plays a fresh game to the map and hands it to `measure`, which answers the processor time it
// measured, or a negative figure when what it measures did not happen.
template <class Measure>
void OnFreshMaps(benchmark::State& state, const char* goal, double goal_ms, Measure measure) {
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
      CloseQueuedDialogs();
      for (int frame = 0; frame < 30; ++frame) engine::Frame(16);
      state.ResumeTiming();
      const double spent = measure(*engine::CurrentScreen());
      state.PauseTiming();
      if (spent < 0) {
        std::string open;
        for (engine::Dialog* d : engine::CurrentScreen()->OpenDialogs()) open += " " + d->id();
        state.SkipWithError(("the trophy room did not open; open:" + open).c_str());
        return;
      }
      cpu_ms += spent;
      Entry::onExit();
      UserSaves::FinishSaving();
    }
    state.ResumeTiming();
  }
  const double mean = cpu_ms / static_cast<double>(state.iterations());
  bench::ReportGoal(state, goal, mean, "ms CPU", mean < goal_ms);
}

void BM_TrophyRoomFirstOpening(benchmark::State& state) {
  OnFreshMaps(state, "the trophy room's first opening within one 60 fps frame (16 ms of CPU)", 16,
              [](engine::Screen& map) {
                const double start = bench::FrameCostRecorder::ThreadCpuMs();
                AchievementsDialog::OpenForUserInstance(&map);
                AchievementsDialog* room = AchievementsDialog::GetInstance(&map);
                for (int frame = 0; frame < 4 && room && room->IsClosed(); ++frame)
                  engine::Frame(16);
                const double spent = bench::FrameCostRecorder::ThreadCpuMs() - start;
                return !room || room->IsClosed() ? -1.0 : spent;
              });
}
BENCHMARK(BM_TrophyRoomFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TownMapFrameReference(benchmark::State& state) {
  OnFreshMaps(state, "reference: one frame of the map, nothing opened", 16,
              [](engine::Screen&) {
                const double start = bench::FrameCostRecorder::ThreadCpuMs();
                engine::Frame(16);
                return bench::FrameCostRecorder::ThreadCpuMs() - start;
              });
}
BENCHMARK(BM_TownMapFrameReference)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
