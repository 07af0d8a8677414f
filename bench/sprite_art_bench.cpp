// The art: the art tool drawing every sprite of the game (goal within 60 s of processor time,
// its worker processes included), and a hidden-object scene drawn with its pictures into a
// 1024 x 768 picture (goal within 8 ms), beside the same scene drawn as boxes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench_folder.h"
#include "core/run.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/picture.h"
#include "engine/picture_view.h"
#include "engine/screen_loader.h"
#include "engine/sprite_art.h"
#include "engine/stage.h"
#include "game/kit/managers/screen_manager.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game_session.h"

namespace {

using namespace qm;

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

void BM_ArtToolWholeGame(benchmark::State& state) {
  bench::TempFolder out("qm-art-bench");
  double cpu = 0;
  int status = -1;
  for (auto _ : state) {
    const std::string tool = std::string(QM_SOURCE_DIR) + "/tools/art/art";
    const std::vector<std::string> args = {tool, "--out", out.path().string()};
    const pid_t child = fork();
    if (child == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(tool.c_str(), argv.data());
      _exit(127);
    }
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) break;
    cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the art tool failed");
  state.counters["cpu_s"] = cpu;
  state.SetLabel("goal: processor time within 60 s");
}
BENCHMARK(BM_ArtToolWholeGame)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The porch's scene entered from the town map, drawn with the build's art or as boxes.
void DrawPorch(benchmark::State& state, bool art) {
  bench::TempFolder users("qm-art-scene-bench");
  ScopedRun run;
  bench::UseHeadlessTablet();
  engine::SetGameFolder(QM_SOURCE_DIR);
  engine::SetUserFolderRoot(users.path().string());
  engine::InstallScreenLoader();
  if (art) engine::SetSpriteArtFolder(QM_ART_DIR);
  if (!bench::StartToMap()) {
    state.SkipWithError("the town map did not open");
    return;
  }
  ScreenManager::Fade("PorchLocation");
  if (!bench::SettleOn("PorchLocation") || !HiddenBaseScreen::Current()) {
    state.SkipWithError("the porch did not open");
    return;
  }
  engine::Picture picture(1024, 768);
  engine::DrawStage(picture);  // the pictures are read once, on the first drawing
  for (auto _ : state) {
    engine::DrawStage(picture);
    benchmark::DoNotOptimize(picture.Pixel(512, 384));
  }
  state.counters["missing_art"] = static_cast<double>(engine::MissingSpriteArt().size());
  Entry::onExit();
  UserSaves::FinishSaving();
}

void BM_DrawSceneWithArt(benchmark::State& state) {
  DrawPorch(state, true);
  state.SetLabel("goal within 8 ms");
}
BENCHMARK(BM_DrawSceneWithArt)->Unit(benchmark::kMillisecond);

void BM_DrawSceneAsBoxes(benchmark::State& state) {
  DrawPorch(state, false);
  state.SetLabel("reference: the same scene without art");
}
BENCHMARK(BM_DrawSceneAsBoxes)->Unit(benchmark::kMillisecond);

}  // namespace
