// The window: a frame of the town map (of a late-game save) and of a scene, with the build's art,
// drawn into a 1024 x 768 window and shown, goal within 8 ms of processor time, beside the window's
// picture of the map drawn alone; and the town map left idle in the window at 60 frames a second,
// frames paced on the wall clock, goal within 10% of one processor. They need a display (DISPLAY,
// or `xvfb-run -a build/bench/qm_bench`); without one they say so and measure nothing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "bench_folder.h"
#include "core/run.h"
#include "engine/engine.h"
#include "engine/screen_loader.h"
#include "engine/screenshot.h"
#include "engine/sprite_art.h"
#include "engine/window_view.h"
#include "frame_costs.h"
#include "game/kit/managers/screen_manager.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game_session.h"
#include "late_game_map.h"

namespace {

using namespace qm;

// The window on the current run, its sprites drawn from the build's art.
std::unique_ptr<engine::WindowView> OpenWindow(benchmark::State& state) {
  engine::SetSpriteArtFolder(QM_ART_DIR);
  std::string error;
  auto window = engine::WindowView::Open("Quill Marsh", &error);
  if (!window) state.SkipWithError(("no window: " + error).c_str());
  return window;
}

// The frame drawn and shown anew each time, as when everything on it changed.
void MeasureShownFrames(benchmark::State& state, engine::WindowView& window, const char* goal) {
  window.Show();  // the pictures are read once, on the first drawing
  const double start = bench::FrameCostRecorder::ThreadCpuMs();
  for (auto _ : state) {
    window.Invalidate();
    benchmark::DoNotOptimize(window.Show());
  }
  const double mean =
      (bench::FrameCostRecorder::ThreadCpuMs() - start) / static_cast<double>(state.iterations());
  bench::ReportGoal(state, goal, mean, "ms CPU", mean < 8);
}

void BM_WindowFrameOfTownMap(benchmark::State& state) {
  bench::LateGameMap map;
  if (!map.Reached(state)) return;
  auto window = OpenWindow(state);
  if (!window) return;
  MeasureShownFrames(state, *window, "a town-map frame shown in the window within 8 ms");
}
BENCHMARK(BM_WindowFrameOfTownMap)->Unit(benchmark::kMillisecond);

// The reference: the same picture drawn as the window draws it (at the device's pixels, the
// small boxes numbered), without the window.
void BM_LabelledPictureOfTownMap(benchmark::State& state) {
  bench::LateGameMap map;
  if (!map.Reached(state)) return;
  engine::SetSpriteArtFolder(QM_ART_DIR);
  const engine::Point size = engine::DeviceScreenSize();
  engine::Picture picture(int(size.x), int(size.y));
  engine::SpriteLegend first;
  engine::DrawDeviceScreen(picture, first);
  const double start = bench::FrameCostRecorder::ThreadCpuMs();
  for (auto _ : state) {
    engine::SpriteLegend legend;
    engine::DrawDeviceScreen(picture, legend);
    benchmark::DoNotOptimize(picture.Pixel(512, 384));
  }
  const double mean =
      (bench::FrameCostRecorder::ThreadCpuMs() - start) / static_cast<double>(state.iterations());
  bench::ReportGoal(state, "the window's picture of the town map alone, a reference", mean,
                    "ms CPU", mean < 8);
}
BENCHMARK(BM_LabelledPictureOfTownMap)->Unit(benchmark::kMillisecond);

// What an idle frame costs the window: the fingerprint that finds the picture unchanged.
void BM_FingerprintOfTownMap(benchmark::State& state) {
  bench::LateGameMap map;
  if (!map.Reached(state)) return;
  const double start = bench::FrameCostRecorder::ThreadCpuMs();
  for (auto _ : state) benchmark::DoNotOptimize(engine::StageFingerprint());
  const double mean =
      (bench::FrameCostRecorder::ThreadCpuMs() - start) / static_cast<double>(state.iterations());
  bench::ReportGoal(state, "the idle frame's fingerprint, a reference", mean, "ms CPU", mean < 1.6);
}
BENCHMARK(BM_FingerprintOfTownMap)->Unit(benchmark::kMillisecond);

void BM_WindowFrameOfScene(benchmark::State& state) {
  bench::TempFolder folder{"qm-window-bench"};
  ScopedRun run;
  bench::UseHeadlessTablet();
  engine::SetGameFolder(QM_SOURCE_DIR);
  engine::SetUserFolderRoot(folder.path().string());
  engine::InstallScreenLoader();
  if (!bench::StartToMap()) return state.SkipWithError("the game did not reach the town map");
  ScreenManager::Fade("KitchenLocation");
  if (!bench::SettleOn("KitchenLocation")) return state.SkipWithError("no kitchen scene");
  auto window = OpenWindow(state);
  if (window) MeasureShownFrames(state, *window, "a scene frame shown in the window within 8 ms");
  window.reset();
  Entry::onExit();
  UserSaves::FinishSaving();
}
BENCHMARK(BM_WindowFrameOfScene)->Unit(benchmark::kMillisecond);

double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Two seconds of the idle map: a frame each 16 ms on the wall clock, shown in the window, the
// wait for the next outside the frame. The figure is the process's processor time (all its
// threads) over the wall time.
void BM_IdleTownMapInWindow(benchmark::State& state) {
  bench::LateGameMap map;
  if (!map.Reached(state)) return;
  auto window = OpenWindow(state);
  if (!window) return;
  engine::SetFramePacing(engine::FramePacing::WallClock);
  // The map settles first: what its arrival moves comes to rest.
  for (int i = 0; i < 300; ++i) {
    engine::Frame(16);
    window->Show();
  }
  double cpu = 0, wall = 0;
  int drawn = 0;
  constexpr int kFrames = 120;
  for (auto _ : state) {
    const int drawn_before = window->drawn();
    const double cpu_start = ProcessCpuMs();
    const auto wall_start = std::chrono::steady_clock::now();
    auto next = wall_start;
    for (int i = 0; i < kFrames; ++i) {
      next += std::chrono::milliseconds(16);
      engine::Frame(16);
      window->Show();
      std::this_thread::sleep_until(next);
    }
    cpu += ProcessCpuMs() - cpu_start;
    wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start)
                .count();
    drawn += window->drawn() - drawn_before;
  }
  const double percent = 100 * cpu / wall;
  state.counters["drawn"] = double(drawn) / state.iterations();
  state.counters["frames"] = kFrames;
  bench::ReportGoal(state, "the idle map at 60 fps within 10% of one core", percent, "% of a core",
                    percent < 10);
}
BENCHMARK(BM_IdleTownMapInWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
