// One town-map frame with every totem built and charging, the wheel of fortune open and its disc
// turning at full speed, the token badge and the countdown ring ticking, goal under 1 ms of
// processor time a frame.
#include <benchmark/benchmark.h>

#include <optional>

#include "core/run.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "frame_costs.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/locations.h"
#include "game/data/items_data/totem_items.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/selectors/selector_screen.h"
#include "game/ui/totems/totems_container.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune.h"
#include "game/ui/wheel_of_fortune/wheel_of_fortune_dialog.h"
#include "game_session.h"
#include "town_map_start.h"

namespace {

using namespace qm;

// Every house at its top mastery and every totem allowed: the map builds them all, their
// announcements taken as made.
bool BuildEveryTotem(SelectorScreen& map) {
  for (const std::string& house : Locations::HousesListId())
    for (const std::string& location : Locations::GetHouseLocationsList(house)) {
      User::SetLocationPurchase(location);
      User::SetLocationMasteringLevel(location, 8);
    }
  Support::SetCreateAllTotems(true);
  User::SetTotemTutorialFinished();
  User::SetUpdateTotemsDialogsStatus(true);
  map.InitializeTotems();
  return map.totems_cnt() && map.totems_cnt()->totems().size() == TotemItems::Ids().size();
}

void BM_TownMapFrameWithTheWheelTurning(benchmark::State& state) {
  bench::MapInstall install;
  ScopedRun run;
  install.Use();
  if (!bench::StartToMap()) {
    state.SkipWithError("the game did not reach the town map");
    return;
  }
  engine::Screen* map = engine::CurrentScreen();
  auto* town = dynamic_cast<SelectorScreen*>(map);
  if (!town || !BuildEveryTotem(*town)) {
    state.SkipWithError("the map did not build every totem");
    return;
  }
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
  bench::ReportGoal(state, "a map frame with every totem and the wheel turning under 1 ms of CPU",
                    mean, "ms CPU", mean < 1);
}
BENCHMARK(BM_TownMapFrameWithTheWheelTurning)->Unit(benchmark::kMicrosecond);

}  // namespace
