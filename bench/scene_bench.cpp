// A frame of a hidden-object scene in play: the kitchen at night with its whole item list shown,
// a zoom running over the picture and one tap routed to the picture's holders in every frame;
// goal under 1 ms per frame. Beside it, drawing that scene into a 1024 x 768 picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "core/run.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/picture.h"
#include "engine/picture_view.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"
#include "game/common/constants/game_constants.h"
#include "game/data/support/support_scene_switches.h"
#include "game/kit/managers/screen_manager.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game_session.h"

namespace {

using namespace qm;

// A users folder of its own, removed afterwards; the game reads the source tree's assets.
class SceneInstall {
 public:
  void Use() const {
    bench::UseHeadlessTablet();
    engine::SetGameFolder(QM_SOURCE_DIR);
    engine::SetUserFolderRoot(folder_.path().string());
    engine::InstallScreenLoader();
  }

 private:
  bench::TempFolder folder_{"qm-scene-bench"};
};

// The kitchen's scene at night, entered from the town map as the support mode's list enters it.
HiddenBaseScreen* EnterNightKitchen() {
  if (!bench::StartToMap()) return nullptr;
  Support::ForceLook({EnumNumber(HORegime::Text), {EnumNumber(HOMode::Night)}});
  ScreenManager::Fade("KitchenLocation");
  if (!bench::SettleOn("KitchenLocation")) return nullptr;
  return HiddenBaseScreen::Current();
}

void BM_SceneFrameWithZoomNightAndTap(benchmark::State& state) {
  SceneInstall install;
  ScopedRun run;
  install.Use();
  HiddenBaseScreen* scene = EnterNightKitchen();
  if (!scene || !scene->GetModeContainer()->IsNightMode()) {
    state.SkipWithError("the night kitchen did not open");
    return;
  }
  HOModeContainer* view = scene->GetModeContainer();
  engine::ZoomView* zoom = view->GetZoomContainer().front();
  const double min_scale = view->GetHOContainerMinScale();
  bool in = true;
  const double full_time = scene->Visit().getScreenSearchTime();
  std::int64_t misses = 0;
  for (auto _ : state) {
    // The visit never runs out of time, however many frames the measure takes.
    if (scene->Visit().getScreenSearchTime() < 10) scene->SetSearchTime(full_time);
    if (!zoom->IsZoomAnimating()) {
      // Zooms in and out over the picture's middle, half a second each way.
      view->ZoomToPointInTime({512, 384}, in ? min_scale + 0.4 : min_scale, 0.5, 1);
      in = !in;
    }
    // A tap on bare ground of the picture: routed to the holders, counted as a miss.
    engine::TapAt(8, 600);
    engine::Frame(16);
    misses += scene->Visit().Misses().Count;
    // No run of misses may reach the penalty, whose overlay would take the taps.
    scene->Visit().ClearWrongClicksData();
  }
  if (scene->Visit().IsPenaltyRunning()) state.SkipWithError("a penalty took the taps");
  if (misses != static_cast<std::int64_t>(state.iterations()))
    state.SkipWithError("not every tap reached the picture");
  Entry::onExit();
  UserSaves::FinishSaving();
}
BENCHMARK(BM_SceneFrameWithZoomNightAndTap)->Unit(benchmark::kMicrosecond);

void BM_DrawNightScene(benchmark::State& state) {
  SceneInstall install;
  ScopedRun run;
  install.Use();
  if (!EnterNightKitchen()) {
    state.SkipWithError("the night kitchen did not open");
    return;
  }
  engine::Picture picture(1024, 768);
  for (auto _ : state) {
    engine::DrawStage(picture);
    benchmark::DoNotOptimize(picture.Pixel(512, 384));
  }
  Entry::onExit();
  UserSaves::FinishSaving();
}
BENCHMARK(BM_DrawNightScene)->Unit(benchmark::kMillisecond);

}  // namespace
