// One town-map frame with the wheel of fortune open and its disc turning at full speed, the token
// badge and the countdown ring ticking, goal under 1 ms of processor time a frame.
#include <benchmark/benchmark.h>

#include <optional>

#include "core/run.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "frame_costs.h"
#include "game/balance/balance_totems.h"
#include "game/user/user_items.h"
#include "game/wheel_of_fortune/wheel_of_fortune.h"
#include "game/wheel_of_fortune/wheel_of_fortune_dialog.h"
#include "game_session.h"
#include "town_map_start.h"

namespace {

using namespace qm;

void BM_TownMapFrameWithTheWheelTurning(benchmark::State& state) {
  bench::MapInstall install;
  ScopedRun run;
  install.Use();
  if (!bench::StartToMap()) {
    state.SkipWithError("the game did not reach the town map");
    return;
  }
  engine::Screen* map = engine::CurrentScreen();
  WheelOfFortuneDialog* wheel = WheelOfFortuneDialog::OpenInstance(map);
  engine::Pump(1000);
  double cpu_ms = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Every spin is paid; the run of the disc is kept turning at its top speed.
    if (wheel->wheel()->GetState() == WheelOfFortune::State::Stop) {
      state.PauseTiming();
      User::AddItem(*Balance::GetTokenId(), *Balance::GetCostSpinTokens());
      wheel->DoSpin();
      engine::Pump(1100);
      state.ResumeTiming();
    }
    const double start = bench::FrameCostRecorder::ThreadCpuMs();
    engine::Frame(16);
    cpu_ms += bench::FrameCostRecorder::ThreadCpuMs() - start;
    ++frames;
  }
  const double mean = frames ? cpu_ms / static_cast<double>(frames) : 0;
  bench::ReportGoal(state, "a map frame with the wheel turning under 1 ms of CPU", mean, "ms CPU",
                    mean < 1);
}
BENCHMARK(BM_TownMapFrameWithTheWheelTurning)->Unit(benchmark::kMicrosecond);

}  // namespace
