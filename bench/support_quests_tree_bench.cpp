// The support mode's quest tree: its graph and the layout of its four views made from the shipped
// quests and from ten times as many (each quest copied nine times with its links, so the forest
// keeps its shape), which must grow in step with the quests; a downloaded balance's chain of 20
// merges (each quest started by two, so 2^20 ways lead to its end) beside a plain chain of as many
// quests; a forest of 10,000 quests with merges in every view; and the whole tree dialog built
// on the town map, every node and line of the four views. CPU time per build, goal under 50 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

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

// A chain of `merges` merges below the root: the root starts two quests, both start the next
// quest, which starts two more, and so on. `plain`: a chain of as many quests, each starting the
// next.
SupportQuestsTree::Input MergeChain(const std::string& tag, int merges, bool plain,
                                    SupportQuestsTree::Input input = {}) {
  std::string top = tag + "_q0";
  input.quests.push_back(top);
  input.dump.insert(top);
  for (int i = 1; i <= merges; ++i) {
    const std::string n = std::to_string(i);
    const std::string a = tag + "_a" + n, b = tag + "_b" + n, next = tag + "_q" + n;
    input.next[top] = plain ? std::vector<std::string>{a} : std::vector<std::string>{a, b};
    input.next[a] = {plain ? b : next};
    input.next[b] = {next};
    for (const std::string& quest : {a, b, next}) {
      input.quests.push_back(quest);
      input.dump.insert(quest);
    }
    top = next;
  }
  return input;
}

void BM_SupportQuestsTreeMergeChain(benchmark::State& state) {
  const bool plain = state.range(0) == 0;
  state.SetLabel(plain ? "reference: a plain chain of 61 quests" : "20 merges, goal < 50 ms");
  SupportQuestsTree::Input input = MergeChain("chain", 20, plain);
  input.story_roots = {"chain_q0"};
  std::size_t nodes = 0;
  for (auto _ : state) {
    SupportQuestsTree tree(input);
    nodes = tree.nodes().size();
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SupportQuestsTreeMergeChain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 10,000 quests in trees of merge chains: the two story trees, level-started trees over ten
// levels, an event's start quests, and the rest parentless for the dump view; one quest in ten
// of a newer version.
SupportQuestsTree::Input ManyQuests() {
  SupportQuestsTree::Input input;
  input.story_roots.clear();
  input.tutorial_quests.clear();
  input.event_start_quests.emplace_back();
  for (int tree = 0; input.quests.size() < 10000; ++tree) {
    const std::string tag = "t" + std::to_string(tree);
    input = MergeChain(tag, 1 + tree % 12, false, std::move(input));
    const std::string root = tag + "_q0";
    if (tree < 2)
      input.story_roots.push_back(root);
    else if (tree % 3 == 0)
      input.start_level[root] = 1 + tree % 10;
    else if (tree % 7 == 0)
      input.event_start_quests.back().push_back(root);
  }
  input.min_level = 1;
  input.max_level = 10;
  for (std::size_t i = 0; i < input.quests.size(); i += 10) input.dump.erase(input.quests[i]);
  return input;
}

void BM_SupportQuestsTreeManyQuests(benchmark::State& state) {
  state.SetLabel("10,000 quests, goal < 50 ms");
  const SupportQuestsTree::Input input = ManyQuests();
  std::size_t nodes = 0;
  for (auto _ : state) {
    SupportQuestsTree tree(input);
    nodes = tree.nodes().size();
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["quests"] = static_cast<double>(input.quests.size());
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SupportQuestsTreeManyQuests)->Unit(benchmark::kMillisecond);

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
