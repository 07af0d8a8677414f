// A scripted session as a player plays it, through the runner on a fresh installation: the
// initial loading, the town map, the railway station's house dialog, the Platform's scene played
// to its result, the award poured onto the map, and a second visit. Every frame's wall time, its
// processor time, its voluntary context switches and its waits on the disk are recorded; reported
// are the frames, the loading frames among them, that passed 16 ms of wall time (goal: none on an
// idle machine), those that waited (a voluntary switch: a lock, a page the kernel read in) and
// those that waited on the disk (a sync or a writing thread; goal: none), the worst frame's wall
// and processor time and where it stood, the costliest loading frame, the first town-map frame
// (goal under 4 ms of processor time) and the frame that opens the house dialog (goal under 2 ms;
// this one session's first opening, a single sample: `BM_PlayedRunHouseDialogOpening` gives the
// least of 15).
//
// The frames run as a window's host runs them, after the wall clock: the game never waits for the
// writer thread. QM_BENCH_FRAMES=FILE writes every frame's figures there. The same figures of the
// tester's export strip follow.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"
#include "frame_costs.h"
#include "game_session.h"

namespace {

using namespace qm;

constexpr const char* kHouseDialog = "railway_station_dlg";

// One visit of the Platform from the town map, its `finds` things found, the result confirmed and
// the award collected.
std::string Visit(int finds) {
  std::string script =
      "tap railway_station_cnt.house_big_btn\n"
      "wait 600\n"
      "tap railway_station_dlg.PlatformLocation_object.location_btn\n"
      "wait 3000\n";
  for (int i = 0; i < finds; ++i) script += "find\nwait 600\n";
  script +=
      "wait 7000\n"
      "tap ho_complete_dlg.complete_level_ok_btn\n"
      "wait 4000\n"
      "tap upgrade_house_notify_dlg.ok_btn\n"
      "wait 9500\n";
  return script;
}

// From the start to the town map, as a fresh installation plays it.
constexpr const char* kToTheMap = "wait 80\ntap skip_btn\nwait 200\nwait 3900\n";

std::string Script() {
  return kToTheMap + Visit(8) + Visit(9) + "quit\n";
}

// The screen a frame ended on, "loading" while a screen loads, and the house dialog when open.
std::string FrameTag() {
  std::string tag = engine::IsLoading() ? "loading" : "";
  if (engine::Screen* screen = engine::CurrentScreen()) {
    if (!tag.empty()) tag += " ";
    tag += screen->GetId();
  }
  for (engine::Dialog* dialog : engine::OpenDialogsIn(engine::Stage()))
    if (dialog->id() == kHouseDialog) tag += " house";
  return tag;
}

bool Has(const std::string& tag, const char* part) {
  return tag.find(part) != std::string::npos;
}

struct RunFigures {
  int frames = 0;          // every frame of the session, the loading ones included
  int loading_frames = 0;  // of them, those that ended with a screen loading or before any screen
  int over_16_ms = 0;      // of them all, those past 16 ms of wall time
  int waited = 0;          // of them all, those with a voluntary context switch
  int disk_waited = 0;     // of them all, those that waited on a sync or a writing thread
  double worst_wall_ms = 0;
  double worst_cpu_ms = 0;          // the processor time of the frame of the worst wall time
  std::string worst_tag;            // where it stood
  double worst_loading_cpu_ms = 0;  // the costliest loading frame
  double first_map_cpu_ms = 0;  // the costliest frame of the town map's first loading and showing
  double house_cpu_ms = 0;      // the frame that opens the house dialog
  long house_faults = 0;        // and the pages the kernel mapped in for it
};

bool IsLoadingFrame(const std::string& tag) {
  return tag.empty() || Has(tag, "loading");
}

RunFigures Figures(const std::vector<bench::FrameCost>& frames) {
  RunFigures f;
  bool house_seen = false;
  bool map_seen = false;
  for (const bench::FrameCost& frame : frames) {
    ++f.frames;
    if (frame.wall_ms > 16) ++f.over_16_ms;
    if (frame.voluntary_switches > 0) ++f.waited;
    if (frame.disk_wait_ms > 0) ++f.disk_waited;
    if (frame.wall_ms > f.worst_wall_ms) {
      f.worst_wall_ms = frame.wall_ms;
      f.worst_cpu_ms = frame.cpu_ms;
      f.worst_tag = frame.tag;
    }
    if (IsLoadingFrame(frame.tag)) {
      ++f.loading_frames;
      f.worst_loading_cpu_ms = std::max(f.worst_loading_cpu_ms, frame.cpu_ms);
    }
    map_seen = map_seen || Has(frame.tag, "SelectorScreen");
    if (!house_seen && Has(frame.tag, "house")) {
      house_seen = true;
      f.house_cpu_ms = frame.cpu_ms;
      f.house_faults = frame.minor_faults;
    }
    if (map_seen && !house_seen) f.first_map_cpu_ms = std::max(f.first_map_cpu_ms, frame.cpu_ms);
  }
  return f;
}

void WriteFrames(const std::vector<bench::FrameCost>& frames) {
  const char* file = std::getenv("QM_BENCH_FRAMES");
  if (!file) return;
  std::ofstream out(file);
  out << "frame\twall_ms\tcpu_ms\tswitches\tdisk_ms\ttag\n";
  for (std::size_t i = 0; i < frames.size(); ++i)
    out << i + 1 << '\t' << frames[i].wall_ms << '\t' << frames[i].cpu_ms << '\t'
        << frames[i].voluntary_switches << '\t' << frames[i].disk_wait_ms << '\t' << frames[i].tag
        << '\n';
}

void Count(benchmark::State& state, const RunFigures& f) {
  state.counters["frames"] = f.frames;
  state.counters["loading_frames"] = f.loading_frames;
  state.counters["over_16ms"] = f.over_16_ms;
  state.counters["waited"] = f.waited;
  state.counters["disk_waited"] = f.disk_waited;
  state.counters["worst_wall_ms"] = f.worst_wall_ms;
  state.counters["worst_cpu_ms"] = f.worst_cpu_ms;
  state.counters["worst_loading_ms"] = f.worst_loading_cpu_ms;
  state.counters["first_map_ms"] = f.first_map_cpu_ms;
  state.counters["house_dlg_ms"] = f.house_cpu_ms;
}

// Plays the script in a window's pacing, one frame each 16 ms of the wall clock as --pace window
// plays them: the threads' answers come in the frame after they are ready, at the times a window
// would see them. The figures of its frames; none when the session did not end cleanly.
std::optional<RunFigures> PlayPaced(app::Options options, const std::string& script) {
  bench::FrameCostRecorder recorder(FrameTag);
  options.pace = app::Pace::Window;
  bench::Session session{options, [&recorder] { engine::SetFrameObserver(&recorder); }};
  if (bench::PlaySession(session, script) != app::kExitOk) return std::nullopt;
  WriteFrames(recorder.frames());
  return Figures(recorder.frames());
}

void BM_PlayedRunFrames(benchmark::State& state) {
  RunFigures f;
  for (auto _ : state) {
    bench::TempFolder home("qm-played-run");
    const std::optional<RunFigures> played =
        PlayPaced(bench::SessionOptions(home.path().string()), Script());
    if (!played) return state.SkipWithError("the scripted session did not end cleanly");
    f = *played;
  }
  Count(state, f);
  bench::ReportGoal(
      state,
      "no frame, loading ones included, over 16 ms of wall time or waiting on the "
      "disk; first map frame under 4 ms and this session's first house dialog opening "
      "under 2 ms of CPU; worst frame (" +
          f.worst_tag + ")",
      f.worst_wall_ms, "ms",
      f.over_16_ms == 0 && f.disk_waited == 0 && f.first_map_cpu_ms < 4 && f.house_cpu_ms < 2);
}
BENCHMARK(BM_PlayedRunFrames)->Unit(benchmark::kSecond)->Iterations(1);

// The frame that opens the railway station's house dialog the first time, as the played session
// above reaches it (a fresh installation, the start, the town map, the tap on the station), in a
// window's pacing: 15 fresh sessions, each played to that frame and a little past it. Reported
// are the least, the median and the worst of the 15 frames' processor time (goal: the least under
// 2 ms), and the median and the largest count of pages the kernel mapped in for the frame (first
// touches of code and heap).
void BM_PlayedRunHouseDialogOpening(benchmark::State& state) {
  constexpr int kSessions = 15;
  const std::string script =
      std::string(kToTheMap) + "tap railway_station_cnt.house_big_btn\nwait 600\nquit\n";
  std::vector<double> opening_ms;
  std::vector<long> faults;
  for (auto _ : state) {
    opening_ms.clear();
    faults.clear();
    for (int i = 0; i < kSessions; ++i) {
      bench::TempFolder home("qm-house-opening");
      const std::optional<RunFigures> played =
          PlayPaced(bench::SessionOptions(home.path().string()), script);
      if (!played) return state.SkipWithError("the scripted session did not end cleanly");
      if (played->house_cpu_ms <= 0) return state.SkipWithError("the house dialog never opened");
      opening_ms.push_back(played->house_cpu_ms);
      faults.push_back(played->house_faults);
    }
  }
  std::sort(opening_ms.begin(), opening_ms.end());
  std::sort(faults.begin(), faults.end());
  state.counters["median_faults"] = static_cast<double>(faults[faults.size() / 2]);
  const double least = opening_ms.front();
  state.counters["least_ms"] = least;
  state.counters["median_ms"] = opening_ms[opening_ms.size() / 2];
  state.counters["worst_ms"] = opening_ms.back();
  state.counters["worst_faults"] = static_cast<double>(faults.back());
  bench::ReportGoal(state,
                    "the house dialog's first opening frame in a played session under 2 ms of "
                    "CPU, the least of 15 fresh sessions",
                    least, "ms CPU", least < 2);
}
BENCHMARK(BM_PlayedRunHouseDialogOpening)->Unit(benchmark::kSecond)->Iterations(1);

// The tester's export strip played on a tablet as scripts/scenarios/support_exports.qms plays it
// (its pictures of the screen left out): the support pack fetched, the menu and the strip opened,
// the seven exports started one frame after another and run to their end while the game goes on.
// Reported are the frames past 16 ms of wall time and those that waited on the disk (goal: none
// of either), and the worst frame.
void BM_SupportExportsFrames(benchmark::State& state) {
  RunFigures f;
  for (auto _ : state) {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/scripts/scenarios/support_exports.qms");
    std::string script;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("png ", 0) != 0) script += line + "\n";
    if (script.empty()) return state.SkipWithError("the export script could not be read");
    bench::TempFolder home("qm-support-exports");
    app::Options options = bench::SessionOptions((home.path() / "home").string());
    options.service = (home.path() / "service").string();
    options.support = true;
    const std::optional<RunFigures> played = PlayPaced(options, script + "quit\n");
    if (!played) return state.SkipWithError("the export session did not end cleanly");
    f = *played;
  }
  Count(state, f);
  bench::ReportGoal(state,
                    "no frame of the export session over 16 ms of wall time or waiting on the "
                    "disk; worst frame (" +
                        f.worst_tag + ")",
                    f.worst_wall_ms, "ms", f.over_16_ms == 0 && f.disk_waited == 0);
}
BENCHMARK(BM_SupportExportsFrames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
