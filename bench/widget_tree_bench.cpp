// The widget tree with many children under one widget: z changed on every child and the order
// read after, every child deleted and flushed, children detached one by one, and children looked
// up by path, each in the order of attaching. The argument is the number of children; the time
// per child (items/s) stays about the same however many siblings there are.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/run.h"
#include "engine/field_path.h"
#include "engine/stage.h"
#include "engine/widget.h"

namespace {

using namespace qm::engine;

std::vector<Widget*> AttachChildren(Widget& parent, int n) {
  std::vector<Widget*> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    out.push_back(parent.Attach(Make<Widget>("cell_" + std::to_string(i))));
  return out;
}

void BM_WidgetSetZOnEveryChild(benchmark::State& state) {
  qm::ScopedRun run;
  const int n = static_cast<int>(state.range(0));
  Widget* parent = Stage().Attach(Make<Widget>("parent"));
  std::vector<Widget*> children = AttachChildren(*parent, n);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < n; ++i) children[i]->SetZ((i * 7 + round) % 100);
    benchmark::DoNotOptimize(parent->children().front().get());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WidgetSetZOnEveryChild)->Arg(1000)->Arg(4000)->Arg(16000);

void BM_WidgetDeleteEveryChild(benchmark::State& state) {
  qm::ScopedRun run;
  const int n = static_cast<int>(state.range(0));
  Widget* parent = Stage().Attach(Make<Widget>("parent"));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Widget*> children = AttachChildren(*parent, n);
    state.ResumeTiming();
    for (Widget* w : children) w->Delete();
    FlushDeletions();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WidgetDeleteEveryChild)->Arg(1000)->Arg(4000)->Arg(16000);

void BM_WidgetDetachEveryChild(benchmark::State& state) {
  qm::ScopedRun run;
  const int n = static_cast<int>(state.range(0));
  Widget* parent = Stage().Attach(Make<Widget>("parent"));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Widget*> children = AttachChildren(*parent, n);
    state.ResumeTiming();
    // From the first: each one had every later sibling behind it.
    for (Widget* w : children) benchmark::DoNotOptimize(w->Detach());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WidgetDetachEveryChild)->Arg(1000)->Arg(4000)->Arg(16000);

void BM_WidgetPathLookup(benchmark::State& state) {
  qm::ScopedRun run;
  const int n = static_cast<int>(state.range(0));
  Widget* parent = Stage().Attach(Make<Widget>("parent"));
  AttachChildren(*parent, n);
  std::vector<std::string> paths;
  for (int i = 0; i < n; ++i) paths.push_back("parent.cell_" + std::to_string(i));
  for (auto _ : state)
    for (const std::string& path : paths) benchmark::DoNotOptimize(ResolveFieldPath(Stage(), path));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WidgetPathLookup)->Arg(1000)->Arg(4000)->Arg(16000);

}  // namespace
