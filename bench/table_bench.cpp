// Keyed writes and reads of a game table beside a plain std::unordered_map of strings, and a nil
// stored and restored inside lists of growing length (the same time at every length).
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "core/value.h"

namespace {

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 1000; ++i) keys.push_back("item_" + std::to_string(i));
  return keys;
}

void BM_TableSetGet(benchmark::State& state) {
  auto keys = Keys();
  for (auto _ : state) {
    auto t = qm::Table::New();
    for (const auto& k : keys) t->Set(k, 1.0);
    double sum = 0;
    for (const auto& k : keys) sum += t->Get(k).AsNumber();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TableSetGet);

void BM_UnorderedMapSetGet(benchmark::State& state) {
  auto keys = Keys();
  for (auto _ : state) {
    std::unordered_map<std::string, double> m;
    for (const auto& k : keys) m[k] = 1.0;
    double sum = 0;
    for (const auto& k : keys) sum += m[k];
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_UnorderedMapSetGet);

// One nil stored in the middle of a list and the value stored back, with a read past the hole
// in between; the argument is the length of the list.
void BM_ListNilStoredAndRestored(benchmark::State& state) {
  auto t = qm::Table::New();
  const auto n = static_cast<std::size_t>(state.range(0));
  for (std::size_t i = 1; i <= n; ++i) t->Append(static_cast<double>(i));
  const qm::Value middle(static_cast<double>(n / 2));
  const qm::Value past(static_cast<double>(n / 2 + 1));
  const qm::Value kept = t->RawGet(middle);
  for (auto _ : state) {
    t->RawSet(middle, qm::Value());
    benchmark::DoNotOptimize(t->RawGet(past));
    t->RawSet(middle, kept);
  }
  if (t->Length() != n) state.SkipWithError("the list did not come back whole");
}
BENCHMARK(BM_ListNilStoredAndRestored)->RangeMultiplier(10)->Range(1000, 100000);

}  // namespace
