// Keyed writes and reads of a game table beside a plain std::unordered_map of strings.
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

}  // namespace
