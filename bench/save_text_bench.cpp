// Reading and writing a late-game save in the save text form beside nlohmann-json parsing and
// dumping the same tree as JSON, interleaved in every iteration so that both sides meet the same
// machine. Freeing a tree is timed on its own and is not part of a read or a parse.
//
// Counters (milliseconds per iteration): read, parse, write, dump, free_tree, free_json; and the
// ratios read/parse and write/dump. The argument is the tree's scale in tenths.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/save_text.h"
#include "late_game_tree.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Totals {
  double read = 0, parse = 0, write = 0, dump = 0, free_tree = 0, free_json = 0;
};

void BM_SaveTextBesideJson(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 10;
  qm::bench::LateGameTree tree = qm::bench::BuildLateGameTree(scale);
  const std::string save_text = qm::WriteSaveText(tree.root);
  const nlohmann::json tree_json = qm::bench::ToJson(tree.root);
  const std::string json_text = tree_json.dump();
  Totals t;
  for (auto _ : state) {
    auto t0 = Clock::now();
    qm::SaveReadResult read = qm::ReadSaveText(save_text, "user.tbl");
    auto t1 = Clock::now();
    nlohmann::json parsed = nlohmann::json::parse(json_text);
    auto t2 = Clock::now();
    std::string written = qm::WriteSaveText(tree.root);
    auto t3 = Clock::now();
    std::string dumped = tree_json.dump();
    auto t4 = Clock::now();
    if (!read) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(written.data());
    benchmark::DoNotOptimize(dumped.data());
    read.root.reset();
    auto t5 = Clock::now();
    parsed = nlohmann::json();
    auto t6 = Clock::now();
    t.read += Ms(t0, t1);
    t.parse += Ms(t1, t2);
    t.write += Ms(t2, t3);
    t.dump += Ms(t3, t4);
    t.free_tree += Ms(t4, t5);
    t.free_json += Ms(t5, t6);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["read"] = t.read / n;
  state.counters["parse"] = t.parse / n;
  state.counters["write"] = t.write / n;
  state.counters["dump"] = t.dump / n;
  state.counters["free_tree"] = t.free_tree / n;
  state.counters["free_json"] = t.free_json / n;
  state.counters["read/parse"] = t.read / t.parse;
  state.counters["write/dump"] = t.write / t.dump;
  state.counters["save_MB"] = static_cast<double>(save_text.size()) / 1e6;
  state.counters["json_MB"] = static_cast<double>(json_text.size()) / 1e6;
  state.counters["tables"] = static_cast<double>(tree.tables);
}
BENCHMARK(BM_SaveTextBesideJson)
    ->ArgName("scale_tenths")
    ->Arg(1)
    ->Arg(10)
    ->Arg(40)
    ->MinTime(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
