// One frame of the town map with a full amulet strip: every cell counting down once a second on
// its own timer, more cells than the strip shows so that its page buttons stand; CPU time per
// 16 ms frame averaged over the second in which each cell ticks once, goal under 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "core/run.h"
#include "engine/engine.h"
#include "engine/screen.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/items_data/common_items_data.h"
#include "game/ui/amulet/amulet_panel.h"
#include "game/ui/selectors/selector_screen.h"
#include "game_session.h"
#include "town_map_start.h"

namespace {

using namespace qm;

constexpr int kFrameMs = 16;
constexpr int kFramesPerSecond = 1000 / kFrameMs + 1;

// Puts on the map's panel every amulet of the catalogue that runs for an hour or more on its own
// (no end date, no event): the one-per-kind rule keeps one of each kind.
int FillPanel(SelectorScreen& map) {
  int placed = 0;
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get("amulets")) {
    const std::string id = record.data->RawGet("id").AsString();
    const Balance::Ref data = Balance::At({Value("amulets"), Value(id)});
    if (!data.IsTable() || Balance::GetAmuletEndDate(id)) continue;
    if (Balance::GetAmuletActionTime(id).value_or(0) < 3600) continue;
    if (map.amulets_cnt()->AssignAmulet(id)) ++placed;
  }
  engine::Pump(3000);  // the arrivals played
  return placed;
}

void BM_TownMapFrameWithAFullAmuletStrip(benchmark::State& state) {
  state.SetLabel("goal < 1 ms");
  bench::MapInstall install;
  ScopedRun run;
  install.Use();
  if (!bench::StartToMap()) {
    state.SkipWithError("the game did not reach the town map");
    return;
  }
  auto* map = dynamic_cast<SelectorScreen*>(engine::CurrentScreen());
  if (!map || !map->amulets_cnt()) {
    state.SkipWithError("the town map has no amulet panel");
    return;
  }
  const int placed = FillPanel(*map);
  AmuletPanel& panel = *map->amulets_cnt()->amulet_pnl();
  if (panel.amulets_count() <= panel.VisibleItemsCount()) {
    state.SkipWithError(("only " + std::to_string(placed) + " amulets on the panel").c_str());
    return;
  }
  for (auto _ : state)
    for (int i = 0; i < kFramesPerSecond; ++i) engine::Frame(kFrameMs);
  state.counters["cells"] = panel.amulets_count();
  state.counters["per_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFramesPerSecond,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_TownMapFrameWithAFullAmuletStrip)->Unit(benchmark::kMillisecond);

}  // namespace
