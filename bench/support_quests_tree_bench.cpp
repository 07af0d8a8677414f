// The support mode's quest tree: its graph and the layout of its four views made from the shipped
// quests and from ten times as many (each quest copied nine times with its links, so the forest
// keeps its shape), which must grow in step with the quests; and the whole tree dialog built on
// the town map, every node and line of the four views. CPU time per build, goal under 50 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "core/run.h"
#include "engine/screen.h"
#include "game/kit/base/script_base_screen.h"
#include "game/rules/support/support_quests_tree.h"
#include "game/top/support/support_quests_view_dialog.h"
#include "game_session.h"
#include "town_map_start.h"

namespace {

using namespace qm;

// The input with `copies` copies of every quest; copy k of a quest links to copy k of its next
// quests and stands in the same views.
SupportQuestsTree::Input Grown(const SupportQuestsTree::Input& shipped, int copies) {
  SupportQuestsTree::Input grown = shipped;
  for (int k = 1; k < copies; ++k) {
    const std::string tag = "_copy" + std::to_string(k);
    for (const std::string& quest : shipped.quests) grown.quests.push_back(quest + tag);
    for (const auto& [quest, next] : shipped.next) {
      std::vector<std::string>& list = grown.next[quest + tag];
      for (const std::string& id : next) list.push_back(id + tag);
    }
    for (const auto& [quest, level] : shipped.start_level) grown.start_level[quest + tag] = level;
    for (const std::string& quest : shipped.dump) grown.dump.insert(quest + tag);
    for (const std::string& root : shipped.story_roots) grown.story_roots.push_back(root + tag);
    for (const std::string& root : shipped.tutorial_quests)
      grown.tutorial_quests.push_back(root + tag);
    for (const std::vector<std::string>& starts : shipped.event_start_quests) {
      grown.event_start_quests.emplace_back();
      for (const std::string& root : starts) grown.event_start_quests.back().push_back(root + tag);
    }
  }
  return grown;
}

void BM_SupportQuestsTreeLayout(benchmark::State& state) {
  state.SetLabel("goal < 50 ms");
  bench::MapInstall install;
  ScopedRun run;
  install.Use();
  if (!bench::StartToMap()) {
    state.SkipWithError("the game did not reach the town map");
    return;
  }
  const SupportQuestsTree::Input input =
      Grown(SupportQuestsTree::ReadInput(), static_cast<int>(state.range(0)));
  std::size_t nodes = 0;
  for (auto _ : state) {
    SupportQuestsTree tree(input);
    nodes = tree.nodes().size();
    benchmark::DoNotOptimize(nodes);
  }
  state.SetComplexityN(static_cast<int64_t>(input.quests.size()));
  state.counters["quests"] = static_cast<double>(input.quests.size());
  state.counters["nodes"] = static_cast<double>(nodes);
}
// The shipped quests and ten times as many.
BENCHMARK(BM_SupportQuestsTreeLayout)
    ->Arg(1)
    ->Arg(10)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The tree dialog of the town map built whole: the registry and the balance read, the four views
// laid out, every node and line made and placed.
void BM_SupportQuestsTreeDialog(benchmark::State& state) {
  state.SetLabel("goal < 50 ms");
  bench::MapInstall install;
  ScopedRun run;
  install.Use();
  if (!bench::StartToMap()) {
    state.SkipWithError("the game did not reach the town map");
    return;
  }
  auto* map = dynamic_cast<ScriptBaseScreen*>(engine::CurrentScreen());
  if (!map) {
    state.SkipWithError("the town map is not a game screen");
    return;
  }
  const TesterView view = map->SupportView();
  for (auto _ : state) {
    auto tree = SupportQuestsViewDialog::Make(view);
    benchmark::DoNotOptimize(tree->nodes().size());
  }
}
BENCHMARK(BM_SupportQuestsTreeDialog)->Unit(benchmark::kMillisecond);

}  // namespace
