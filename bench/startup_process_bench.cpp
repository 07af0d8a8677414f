// Start-up to the first town-map frame as a whole process: the `quillmarsh` program started on a
// fresh home, on the largest shipped checkpoint (loaded as a tester loads it) and on a late-game
// save, each with a script that waits until the map stands and quits. The figure is the process's
// processor time, every thread's user and system time from the program's loading on (page faults
// and the writer thread's syncs included), at the end of the first frame that shows the map, as
// its frame-times file gives it; the minimum over the runs, since other work on the machine only
// adds. Goals: 20 ms for a fresh home and for the checkpoint, 25 ms for the late game, the
// largest save a player's play makes, which stands for the goal of a save of a megabyte.
// Every start meets a friends service that stands, as a player's start meets the service's server:
// its folder is made before the runs, by a start on another home, and kept (a kept home's start
// finds its account there). Beside, new_service_to_map_ms: the same start on a service folder
// made in it (its database and tables as well). Likewise every start meets the cache of parsed
// data texts that the machine's earlier starts of the build left (made by that first start);
// new_data_cache_to_map_ms is a start on a new cache folder, as the first start after an
// installation (it parses every text and writes the cache).
// Every start begins on a disk with nothing left to write of the starts before it.
// Beside it, the whole run's user and system time as the kernel counts them at the program's end
// (the waiting frames, the saves and the exit included), and the in-process figure: the same start
// in this process's own run, game thread and writer thread together.
// With QM_START_REFERENCE naming another build of the program (an older one, say), that program
// starts too in every iteration, on the same kind of home, in turns with this build's, and its
// least figure stands beside (reference_to_map_ms); QM_START_REFERENCE_GAME names its game folder
// when it is not this source folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "core/run.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "frame_costs.h"
#include "game/store/support/check_point_save.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game_session.h"
#include "late_game_map.h"

namespace {

using namespace qm;

// The splash skipped, then frames until the map has faded in.
constexpr const char* kScript = "wait 80\ntap? skip_btn\nwait 1500\nquit\n";

struct ProcessCost {
  double user_ms = 0;
  double system_ms = 0;
  double to_map_ms = -1;  // at the end of the first map frame; -1 when the map never stood
  int status = -1;
  double total() const { return user_ms + system_ms; }
};

// The process time at the end of the first frame on the town map, from a frame-times file.
double ProcessMsAtFirstMapFrame(const std::filesystem::path& frame_times) {
  std::ifstream in(frame_times);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    long long frame = 0;
    double wall = 0, cpu = 0, disk = 0, process = 0;
    std::string screen;
    if (!(fields >> frame >> wall >> cpu >> disk >> process >> screen)) return -1;
    if (screen == "SelectorScreen") return process;
  }
  return -1;
}

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// A build of the program and the game folder it starts with.
struct Program {
  std::string path;
  std::string game_folder;
  bool data_cache = true;  // whether it keeps a cache of parsed data texts (--data-cache)
};

Program ThisProgram() {
  return {QM_PROGRAM, QM_SOURCE_DIR};
}

// Whether the program's usage names the option.
bool Knows(const std::string& program, const std::string& option) {
  const std::string command = "'" + program + "' --help 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return false;
  std::string usage;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) usage.append(chunk, n);
  pclose(out);
  return usage.find(option) != std::string::npos;
}

// The program named to be measured beside this build's; none when no reference is named.
std::optional<Program> ReferenceProgram() {
  const char* path = std::getenv("QM_START_REFERENCE");
  if (!path || !*path) return std::nullopt;
  const char* game = std::getenv("QM_START_REFERENCE_GAME");
  return Program{path, game && *game ? game : QM_SOURCE_DIR, Knows(path, "--data-cache")};
}

// Runs the program on the home with the script; its processor time as the kernel counts it.
ProcessCost RunProgram(const Program& build, const std::filesystem::path& home,
                       const std::filesystem::path& service,
                       const std::filesystem::path& data_cache, const std::filesystem::path& script,
                       const std::filesystem::path& frame_times) {
  ProcessCost cost;
  // The start meets a disk with nothing left to write of the runs before it (their saves, caches
  // and services), as a player's start meets a disk settled since the last session: what they
  // left would be written during this start and weigh on its own syncs.
  ::sync();
  const std::string& program = build.path;
  std::vector<std::string> args = {
      program,          "--home",        home.string(),     "--service",
      service.string(), "--game-folder", build.game_folder, "--hold-daily-award",
      "--script",       script.string(), "--frame-times",   frame_times.string()};
  if (build.data_cache) {
    args.push_back("--data-cache");
    args.push_back(data_cache.string());
  }
  // Spawned rather than forked: a forked copy of this process's memory would be torn down at the
  // exec on the child's account, a cost no player's launcher pays.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return cost;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return cost;
  cost.user_ms = Ms(usage.ru_utime);
  cost.system_ms = Ms(usage.ru_stime);
  cost.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  cost.to_map_ms = ProcessMsAtFirstMapFrame(frame_times);
  return cost;
}

double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Ms(usage.ru_utime) + Ms(usage.ru_stime);
}

// Writes a late-game save into `home`, as a player deep in the game left it.
bool WriteLateGameHome(const std::filesystem::path& home) {
  ScopedRun run;
  bench::UseHeadlessTablet();
  engine::SetGameFolder(QM_SOURCE_DIR);
  engine::SetFixedUserFolder(home.string());
  if (!bench::StartToMap()) return false;
  bench::MakeLateGame();
  UserSaves::SaveData();
  Entry::onExit();
  UserSaves::FinishSaving();
  return true;
}

// Writes the largest shipped checkpoint into `home` as the player's save, as a tester's load of
// it leaves the save's files.
bool WriteCheckpointHome(const std::filesystem::path& home) {
  ScopedRun run;
  bench::UseHeadlessTablet();
  engine::SetGameFolder(QM_SOURCE_DIR);
  engine::SetFixedUserFolder(home.string());
  if (!bench::StartToMap()) return false;
  Entry::onExit();
  if (!UserSaves::FinishSaving()) return false;
  std::string error;
  const TableRef tree =
      Support::ReadCheckPointSave(bench::LargestCheckpoint().string(), false, error);
  if (!tree) return false;
  const std::string path =
      engine::ResolveFilePathIn(engine::FolderKind::User, UserSaves::UserFileName);
  return Support::WriteCheckPointAsPlayerSave(tree, path, Support::ReadPlayerSaveFiles(path),
                                              error);
}

// The same start inside this process: the process's processor time (every thread) from the
// entry to the map standing.
double InProcessStart(const std::filesystem::path& home) {
  ScopedRun run;
  bench::UseHeadlessTablet();
  engine::SetGameFolder(QM_SOURCE_DIR);
  engine::SetFixedUserFolder(home.string());
  const double start = ProcessCpuMs();
  const bool reached = bench::StartToMap();
  const double spent = ProcessCpuMs() - start;
  Entry::onExit();
  UserSaves::FinishSaving();
  return reached ? spent : -1;
}

// The home a start is measured on: a fresh one each run, or one save started again and again.
enum class Home { Fresh, Checkpoint, LateGame };

struct HomeCase {
  const char* name;  // as the goal names it
  double goal_ms;
};

HomeCase CaseOf(Home home) {
  switch (home) {
    case Home::Fresh:
      return {"fresh home", 20};
    case Home::Checkpoint:
      return {"largest shipped checkpoint", 20};
    case Home::LateGame:
      break;
  }
  return {"late-game save", 25};
}

void MeasureStart(benchmark::State& state, Home kind) {
  bench::TempFolder folder("qm-start-process");
  const std::filesystem::path script = folder.path() / "start.qms";
  std::ofstream(script) << kScript;
  const bool kept_home = kind != Home::Fresh;
  const std::filesystem::path late_home = folder.path() / "late-home";
  if (kind == Home::LateGame && !WriteLateGameHome(late_home))
    return state.SkipWithError("the late-game save was not made");
  if (kind == Home::Checkpoint && !WriteCheckpointHome(late_home))
    return state.SkipWithError("the checkpoint was not loaded");
  const std::optional<Program> reference = ReferenceProgram();
  // A kept home is each build's own, and the in-process start's is its own too, as a player's home
  // is started by one program: another's start would change its files under this one's.
  const std::filesystem::path reference_home = folder.path() / "late-home-reference";
  const std::filesystem::path in_process_home = folder.path() / "late-home-in-process";
  if (kept_home && reference)
    std::filesystem::copy(late_home, reference_home, std::filesystem::copy_options::recursive);
  if (kept_home)
    std::filesystem::copy(late_home, in_process_home, std::filesystem::copy_options::recursive);
  // The services and the caches of parsed data the runs meet, one of each for each build, made
  // before the runs.
  const auto service_of = [&](const std::string& tag) {
    return folder.path() / ("service-" + tag);
  };
  const auto cache_of = [&](const std::string& tag) { return folder.path() / ("cache-" + tag); };
  for (const auto& [build, tag] : {std::pair{std::optional(ThisProgram()), std::string()},
                                   std::pair{reference, std::string("reference-")}}) {
    if (!build) continue;
    const ProcessCost made =
        RunProgram(*build, folder.path() / ("service-maker-" + tag), service_of(tag), cache_of(tag),
                   script, folder.path() / "frames-maker");
    if (made.status != 0) return state.SkipWithError("the service was not made");
  }
  ProcessCost best;
  best.user_ms = 1e9;
  double to_map = 1e9;
  double reference_to_map = 1e9;
  double in_process = 1e9;
  double new_service_to_map = 1e9;
  double new_cache_to_map = 1e9;
  int run = 0;
  for (auto _ : state) {
    ++run;
    const std::string n = std::to_string(run);
    // A start of one build: false when it did not reach the map cleanly.
    const auto start = [&](const Program& build, const std::string& tag, ProcessCost& cost) {
      const std::filesystem::path home = !kept_home    ? folder.path() / ("fresh-" + tag + n)
                                         : tag.empty() ? late_home
                                                       : reference_home;
      cost = RunProgram(build, home, service_of(tag), cache_of(tag), script,
                        folder.path() / ("frames-" + tag + n));
      if (cost.status != 0)
        state.SkipWithError("the program did not end cleanly");
      else if (cost.to_map_ms < 0)
        state.SkipWithError("the map was never shown");
      return cost.status == 0 && cost.to_map_ms >= 0;
    };
    ProcessCost cost, other;
    // The reference starts first in every other iteration, so neither build always follows the
    // other's traces in the caches.
    const bool reference_first = reference && run % 2 == 0;
    if (reference_first && !start(*reference, "reference-", other)) return;
    if (!start(ThisProgram(), "", cost)) return;
    if (reference && !reference_first && !start(*reference, "reference-", other)) return;
    if (reference) reference_to_map = std::min(reference_to_map, other.to_map_ms);
    if (cost.total() < best.total()) best = cost;
    to_map = std::min(to_map, cost.to_map_ms);
    // A start of this build beside the measured one, on a fresh home or a copy of the kept home
    // (so the kept one stays its standing service's and cache's); its least figure goes to `least`.
    const auto beside = [&](const std::string& what, const std::filesystem::path& service,
                            const std::filesystem::path& cache, double& least) {
      const std::filesystem::path home = folder.path() / (what + "-home-" + n);
      if (kept_home)
        std::filesystem::copy(late_home, home, std::filesystem::copy_options::recursive);
      const ProcessCost beside_cost = RunProgram(ThisProgram(), home, service, cache, script,
                                                 folder.path() / ("frames-" + what + "-" + n));
      if (beside_cost.status == 0 && beside_cost.to_map_ms >= 0)
        least = std::min(least, beside_cost.to_map_ms);
    };
    // On a new service; and on a new cache of parsed data, with a service of its own (the copy is
    // another installation of the kept home's account).
    beside("new-service", folder.path() / ("new-service-" + n), cache_of(""), new_service_to_map);
    beside("new-cache", service_of("new-cache-"), folder.path() / ("new-cache-" + n),
           new_cache_to_map);
    const std::filesystem::path own_home =
        kept_home ? in_process_home : folder.path() / ("own-" + n);
    const double own = InProcessStart(own_home);
    if (own >= 0) in_process = std::min(in_process, own);
    state.SetIterationTime(cost.to_map_ms / 1e3);
  }
  if (reference) state.counters["reference_to_map_ms"] = reference_to_map;
  state.counters["to_map_ms"] = to_map;
  state.counters["new_service_to_map_ms"] = new_service_to_map;
  state.counters["new_data_cache_to_map_ms"] = new_cache_to_map;
  state.counters["whole_run_ms"] = best.total();
  state.counters["user_ms"] = best.user_ms;
  state.counters["system_ms"] = best.system_ms;
  state.counters["in_process_ms"] = in_process;
  const HomeCase c = CaseOf(kind);
  bench::ReportGoal(state,
                    std::string("start-up to the first map frame as a process (") + c.name +
                        ") under " + std::to_string(static_cast<int>(c.goal_ms)) +
                        " ms of user+system time",
                    to_map, "ms", to_map < c.goal_ms);
}

void BM_StartProcessFreshHome(benchmark::State& state) {
  MeasureStart(state, Home::Fresh);
}
BENCHMARK(BM_StartProcessFreshHome)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_StartProcessCheckpoint(benchmark::State& state) {
  MeasureStart(state, Home::Checkpoint);
}
BENCHMARK(BM_StartProcessCheckpoint)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

void BM_StartProcessLateGame(benchmark::State& state) {
  MeasureStart(state, Home::LateGame);
}
BENCHMARK(BM_StartProcessLateGame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
