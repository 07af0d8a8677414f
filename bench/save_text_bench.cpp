// Reading and writing a late-game save in the save text form beside nlohmann-json parsing and
// dumping the same tree as JSON, interleaved in every iteration so that both sides meet the same
// machine. Freeing a tree is timed on its own and is not part of a read or a parse.
//
// A save is written from the tree its reader built (the game loads its save and then writes it
// again and again), so write and dump each take the tree their own reader made. The trees as the
// generator built them, with their tables laid out wherever the allocator put them, are written
// and dumped too (write_built, dump_built).
//
// A store that writes save after save can hand the writer the string of an earlier write, whose
// memory is then in use already (write_again); the JSON side has no such call. The game's save
// store does so from its third save of a run on (the newest text stays held for the next save's
// backup, so a save takes the storage of the one before it), so its save's write is write_again;
// goal: within half of the dump at every size. A fresh string's pages, which the shipped
// allocator takes from the system for a large text, cost a 12 MB write more than half again
// (write): the first two saves of a run pay that.
//
// Counters (milliseconds of the thread's processor time per iteration): read, parse, write, dump,
// write_again, write_built, dump_built, free_tree, free_json; and the ratios read/parse,
// write/dump, write_again/dump and write_built/dump_built. The argument is the tree's scale in
// tenths.
#include <benchmark/benchmark.h>

#include <time.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/save_text.h"
#include "frame_costs.h"
#include "late_game_tree.h"

namespace {

// The processor time of this thread in milliseconds: on a shared machine the time the thread
// waits for a processor would count against whichever side it fell on.
double ThreadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Milliseconds that fn takes.
template <class Fn>
double Timed(Fn&& fn) {
  double from = ThreadMilliseconds();
  fn();
  return ThreadMilliseconds() - from;
}

struct Totals {
  double read = 0, parse = 0, write = 0, dump = 0, write_again = 0, write_built = 0, dump_built = 0;
  double free_tree = 0, free_json = 0;
};

void BM_SaveTextBesideJson(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 10;
  qm::bench::LateGameTree tree = qm::bench::BuildLateGameTree(scale);
  const std::string save_text = qm::WriteSaveText(tree.root);
  const nlohmann::json tree_json = qm::bench::ToJson(tree.root);
  const std::string json_text = tree_json.dump();
  const qm::SaveReadResult loaded = qm::ReadSaveText(save_text, "user.tbl");
  const nlohmann::json loaded_json = nlohmann::json::parse(json_text);
  if (!loaded) state.SkipWithError(loaded.error.c_str());
  Totals t;
  std::string again = save_text;
  bool flip = false;
  for (auto _ : state) {
    // Each pair runs in both orders by turns, so that neither side always comes right after
    // the other side's work (and the allocator's tidying of what it freed).
    qm::SaveReadResult read;
    nlohmann::json parsed;
    std::string written, dumped, written_built, dumped_built;
    auto both = [flip](auto&& ours, auto&& theirs) {
      if (flip) {
        theirs();
        ours();
      } else {
        ours();
        theirs();
      }
    };
    both([&] { t.read += Timed([&] { read = qm::ReadSaveText(save_text, "user.tbl"); }); },
         [&] { t.parse += Timed([&] { parsed = nlohmann::json::parse(json_text); }); });
    both([&] { t.write += Timed([&] { written = qm::WriteSaveText(loaded.root); }); },
         [&] { t.dump += Timed([&] { dumped = loaded_json.dump(); }); });
    t.write_again += Timed([&] { qm::WriteSaveText(loaded.root, again); });
    both([&] { t.write_built += Timed([&] { written_built = qm::WriteSaveText(tree.root); }); },
         [&] { t.dump_built += Timed([&] { dumped_built = tree_json.dump(); }); });
    if (!read) state.SkipWithError(read.error.c_str());
    benchmark::DoNotOptimize(written.data());
    benchmark::DoNotOptimize(again.data());
    benchmark::DoNotOptimize(dumped.data());
    benchmark::DoNotOptimize(written_built.data());
    benchmark::DoNotOptimize(dumped_built.data());
    both([&] { t.free_tree += Timed([&] { read.root.reset(); }); },
         [&] { t.free_json += Timed([&] { parsed = nlohmann::json(); }); });
    flip = !flip;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["read"] = t.read / n;
  state.counters["parse"] = t.parse / n;
  state.counters["write"] = t.write / n;
  state.counters["dump"] = t.dump / n;
  state.counters["write_again"] = t.write_again / n;
  state.counters["write_built"] = t.write_built / n;
  state.counters["dump_built"] = t.dump_built / n;
  state.counters["free_tree"] = t.free_tree / n;
  state.counters["free_json"] = t.free_json / n;
  state.counters["read/parse"] = t.read / t.parse;
  state.counters["write/dump"] = t.write / t.dump;
  state.counters["write_again/dump"] = t.write_again / t.dump;
  state.counters["write_built/dump_built"] = t.write_built / t.dump_built;
  state.counters["save_MB"] = static_cast<double>(save_text.size()) / 1e6;
  state.counters["json_MB"] = static_cast<double>(json_text.size()) / 1e6;
  state.counters["tables"] = static_cast<double>(tree.tables);
  qm::bench::ReportGoal(state,
                        "the store's save write (into its last save's string) within half of "
                        "nlohmann-json's dump; write_again/dump",
                        t.write_again / t.dump, "x", t.write_again <= t.dump / 2);
}
BENCHMARK(BM_SaveTextBesideJson)
    ->ArgName("scale_tenths")
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Arg(40)
    ->MinTime(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
