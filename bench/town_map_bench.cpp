// The town map: the start of the game up to the map with a late-game save (late_game_map.h), goal
// under 40 ms of processor time; the costliest frame of the map's first building and showing on
// that save, goal under 4 ms of processor time;
// drawing the town map of that save into a 1024 x 768 picture, goal within one 60 fps frame
// (16 ms); and what `png FILE` does with it, the screenshot encoded as PNG and written to a file,
// goal within one frame (16 ms) at no more than twice the size of the PNG coder's default
// compression, which is measured beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "bench_folder.h"
#include "core/run.h"
#include "engine/cairo_picture.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/picture.h"
#include "engine/picture_view.h"
#include "engine/screen_loader.h"
#include "engine/screenshot.h"
#include "frame_costs.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game_session.h"
#include "late_game_map.h"
#include "town_map_start.h"

namespace {

using namespace qm;
using bench::LateGameMap;
using bench::MapInstall;
using bench::OnLateGameSave;
using bench::WriteLateGameSave;

// Each iteration in a fresh run on the installation: `start` timed (it starts the game and says
// whether the town map stands), then the run ended as the game ends it.
template <class Start>
void FreshRunsToMap(benchmark::State& state, const MapInstall& install, Start start) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      ScopedRun run;
      install.Use();
      state.ResumeTiming();
      const bool reached = start();
      state.PauseTiming();
      if (!reached) state.SkipWithError("the game did not reach the town map");
      if (reached && !OnLateGameSave()) state.SkipWithError("the late-game save was not loaded");
      Entry::onExit();
      UserSaves::FinishSaving();
    }
    state.ResumeTiming();
  }
}

void BM_StartToTownMapLateGame(benchmark::State& state) {
  MapInstall install;
  WriteLateGameSave(install);
  double cpu_ms = 0;
  FreshRunsToMap(state, install, [&cpu_ms] {
    const double cpu_start = bench::FrameCostRecorder::ThreadCpuMs();
    const bool reached = bench::StartToMap();
    cpu_ms += bench::FrameCostRecorder::ThreadCpuMs() - cpu_start;
    return reached;
  });
  const double mean = cpu_ms / static_cast<double>(state.iterations());
  bench::ReportGoal(state, "start-up to the town map under 40 ms of CPU", mean, "ms CPU",
                    mean < 40);
}
BENCHMARK(BM_StartToTownMapLateGame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The frames on the town map from the one that builds it to half a second after it stands (the
// frames that read ahead what a first tap needs included), in a fresh run on the late-game save:
// reported, the mean over the runs of the costliest of them.
void BM_FirstTownMapFrameLateGame(benchmark::State& state) {
  MapInstall install;
  WriteLateGameSave(install);
  double worst_ms = 0;
  FreshRunsToMap(state, install, [&worst_ms] {
    bench::FrameCostRecorder recorder([] {
      engine::Screen* screen = engine::CurrentScreen();
      return screen ? screen->GetId() : std::string();
    });
    engine::SetFrameObserver(&recorder);
    const bool reached = bench::StartToMap();
    for (int frame = 0; frame < 30; ++frame) engine::Frame(16);
    engine::SetFrameObserver(nullptr);
    double worst = 0;
    for (const bench::FrameCost& frame : recorder.frames())
      if (frame.tag == "SelectorScreen") worst = std::max(worst, frame.cpu_ms);
    worst_ms += worst;
    return reached;
  });
  const double mean = worst_ms / static_cast<double>(state.iterations());
  bench::ReportGoal(state, "the first town-map frame under 4 ms of CPU", mean, "ms CPU", mean < 4);
}
BENCHMARK(BM_FirstTownMapFrameLateGame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DrawTownMap(benchmark::State& state) {
  LateGameMap map;
  if (!map.Reached(state)) return;
  engine::Picture picture(1024, 768);
  const double start = bench::FrameCostRecorder::ThreadCpuMs();
  for (auto _ : state) {
    engine::DrawStage(picture);
    benchmark::DoNotOptimize(picture.Pixel(512, 384));
  }
  const double mean =
      (bench::FrameCostRecorder::ThreadCpuMs() - start) / static_cast<double>(state.iterations());
  bench::ReportGoal(state, "drawing the town map within one 60 fps frame (16 ms)", mean, "ms CPU",
                    mean < 16);
}
BENCHMARK(BM_DrawTownMap)->Unit(benchmark::kMillisecond);

// The size of the picture's PNG at the PNG coder's default compression and filters, as cairo
// writes it.
std::size_t DefaultPngBytes(const engine::Picture& picture) {
  std::size_t bytes = 0;
  engine::Cairo().cairo_surface_write_to_png_stream(
      engine::CairoSurface(picture),
      [](void* closure, const unsigned char*, unsigned int length) {
        *static_cast<std::size_t*>(closure) += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  return bytes;
}

// The runner's `png FILE` on the town map: the screenshot taken on the game thread, its PNG and
// the file made on the writer thread. Reported: the game thread's processor time of the command,
// that of the encoding, the bytes, and their ratio to the PNG coder's default compression of the
// same picture.
void BM_PngOfTownMap(benchmark::State& state) {
  LateGameMap map;
  if (!map.Reached(state)) return;
  const std::string file = (map.install().dir() / "town.png").string();
  double encode_ms = 0;
  double command_ms = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const double start = bench::FrameCostRecorder::ThreadCpuMs();
    engine::Picture shot = engine::TakeScreenshot();
    engine::SavePngInBackground(std::move(shot), file);
    command_ms += bench::FrameCostRecorder::ThreadCpuMs() - start;
    state.PauseTiming();
    engine::WaitForAllFileWrites();
    shot = engine::TakeScreenshot();
    const double encode_start = bench::FrameCostRecorder::ThreadCpuMs();
    bytes = shot.EncodePng()->size();
    encode_ms += bench::FrameCostRecorder::ThreadCpuMs() - encode_start;
    if (engine::FileSize(file) != bytes) {
      state.SkipWithError("the picture was not written");
      return;
    }
    state.ResumeTiming();
  }
  engine::WaitForAllFileWrites();
  const std::size_t reference = DefaultPngBytes(engine::TakeScreenshot());
  const double n = static_cast<double>(state.iterations());
  state.counters["encode_ms"] = encode_ms / n;
  state.counters["command_ms"] = command_ms / n;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["default_bytes"] = static_cast<double>(reference);
  const double ratio = static_cast<double>(bytes) / static_cast<double>(reference);
  state.counters["size_ratio"] = ratio;
  bench::ReportGoal(state,
                    "png within 16 ms of the game thread's CPU at no more than 2x the default size",
                    command_ms / n, "ms CPU", command_ms / n < 16 && ratio <= 2);
}
BENCHMARK(BM_PngOfTownMap)->Unit(benchmark::kMillisecond);

}  // namespace
