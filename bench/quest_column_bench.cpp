// The quest column of the town map over 10, 100, 1,000 and 10,000 quests in it: its filling from
// the save at the map's entry (processor time), the heap it holds once filled and while it scrolls
// (the most of the samples, above the heap before the filling), and the frames while it scrolls
// (page by page down twenty pages, then at once to the last page and back to the top). Goal: the
// column costs what it shows, not what it holds: at every size the scrolling frame stays within
// 1.5 times the smallest size's (plus 0.05 ms for the clock's grain) and the heap within 1.5 times
// the smallest size's plus 1 KiB a quest (a quest's row, not a cell); ten times the quests fill in
// at most fifteen times the last size's time (the filling checks every quest, and grows linearly).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/run.h"
#include "engine/diagnostics.h"
#include "engine/engine.h"
#include "engine/scroll_view.h"
#include "frame_costs.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/quest/quests_panel.h"
#include "game/ui/selectors/selector_screen.h"
#include "game_session.h"
#include "quest_column_growth.h"
#include "town_map_start.h"

namespace {

using namespace qm;

constexpr double kMiB = 1024.0 * 1024.0;
constexpr int kPagesStepped = 20;

struct ColumnFigures {
  double fill_ms = 0;
  double heap_mb = 0;
  double frame_ms = 0;
  double worst_ms = 0;
};

// What the smallest size measured, which the larger sizes are held to, and the last size's.
struct HeldTo {
  ColumnFigures smallest;
  ColumnFigures last;
};
HeldTo& Figures() {
  static HeldTo figures;
  return figures;
}

// Scrolls the column to the page as its paging buttons do and lets it come to rest, adding each
// frame's processor time and sampling the heap once it rests.
struct Scrolling {
  double total_ms = 0;
  double worst_ms = 0;
  int frames = 0;
  double heap_peak = 0;

  void To(engine::ScrollView& view, int page) {
    view.ScrollToPage(0, page, true);
    for (int frame = 0; frame < 120; ++frame) {
      const double start = bench::FrameCostRecorder::ThreadCpuMs();
      engine::Frame(16);
      const double spent = bench::FrameCostRecorder::ThreadCpuMs() - start;
      total_ms += spent;
      worst_ms = std::max(worst_ms, spent);
      ++frames;
      if (!view.IsScrolling()) break;
    }
    heap_peak = std::max(heap_peak, engine::HeapBytesInUse());
  }
};

void BM_QuestColumnOverItsQuests(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bench::MapInstall install;
  ColumnFigures figures;
  for (auto _ : state) {
    ScopedRun run;
    install.Use();
    std::string error;
    engine::Screen* grown = bench::GrownMap(n, bench::GrowQuests, error);
    if (!grown) return state.SkipWithError(error.c_str());
    engine::Screen& screen = *grown;
    auto* map = dynamic_cast<SelectorScreen*>(&screen);
    if (!map || !map->quests_cnt()) return state.SkipWithError("the town map has no quest column");
    QuestContainer& column = *map->quests_cnt();
    engine::ReclaimFreedMemory();
    const double heap_before = engine::HeapBytesInUse();
    const double fill_start = bench::FrameCostRecorder::ThreadCpuMs();
    column.Initialize();
    column.Deserialize();
    figures.fill_ms = bench::FrameCostRecorder::ThreadCpuMs() - fill_start;
    for (int frame = 0; frame < 120; ++frame) engine::Frame(16);
    if (column.quest_pnl()->quests_count() != n)
      return state.SkipWithError("the column did not take every quest");

    Scrolling scrolling;
    scrolling.heap_peak = engine::HeapBytesInUse();
    engine::ScrollView& view = *column.quest_pnl()->scroll_view();
    const int last = std::max(0, view.PageCountY() - 1);
    for (int page = 1; page <= std::min(kPagesStepped, last); ++page) scrolling.To(view, page);
    scrolling.To(view, last);
    scrolling.To(view, 0);
    figures.heap_mb = (scrolling.heap_peak - heap_before) / kMiB;
    figures.frame_ms = scrolling.total_ms / std::max(1, scrolling.frames);
    figures.worst_ms = scrolling.worst_ms;
    state.SetIterationTime(figures.frame_ms / 1e3);
    state.counters["fill_ms"] = figures.fill_ms;
    state.counters["heap_mb"] = figures.heap_mb;
    state.counters["worst_ms"] = figures.worst_ms;
    Entry::onExit();
    UserSaves::FinishSaving();
  }
  HeldTo& held = Figures();
  if (n == 10) held.smallest = held.last = figures;
  const ColumnFigures& smallest = held.smallest;
  const double last_fill_ms = held.last.fill_ms;
  held.last = figures;
  const bool met = figures.fill_ms <= last_fill_ms * 15 + 0.5 &&
                   figures.heap_mb <= smallest.heap_mb * 1.5 + n / 1024.0 &&
                   figures.frame_ms <= smallest.frame_ms * 1.5 + 0.05;
  char goal[256];
  std::snprintf(goal, sizeof goal,
                "the column at %d quests: its filling (%.2f ms) within 15x of the last size's "
                "%.2f ms, its heap (%.2f MiB) within 1.5x of 10 quests' %.2f MiB plus 1 KiB a "
                "quest, its scrolling frame within 1.5x of 10 quests' %.4f ms; this frame",
                n, figures.fill_ms, last_fill_ms, figures.heap_mb, smallest.heap_mb,
                smallest.frame_ms);
  bench::ReportGoal(state, goal, figures.frame_ms, "ms CPU", met);
}
BENCHMARK(BM_QuestColumnOverItsQuests)->Apply(bench::GrowthSizes);

}  // namespace
