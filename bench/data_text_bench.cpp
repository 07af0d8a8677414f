// Reading a balance-sized data file (about 6 MB of text), beside parsing the same tree as JSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/data_text.h"
#include "core/id_tables.h"
#include "core/run.h"

namespace {

// A balance-like text: per-location records with names, numbers, lists and member references.
std::string BalanceText(bool json) {
  std::string out = json ? "{" : "balance = {\n";
  for (int i = 0; i < 12000; ++i) {
    std::string id = "location_" + std::to_string(i);
    if (json) {
      if (i) out += ",";
      out +=
          "\"" + id + "\": {\"cost\": " + std::to_string(i * 3) +
          ", \"chance\": 0.125, \"name\": \"Location number " + std::to_string(i) +
          "\", \"times\": {\"2\": [180, 170, 160, 150, 140, 130, 120, 110]}, \"unlocked\": true}";
    } else {
      out += "  " + id + " = { cost = " + std::to_string(i * 3) +
             ", chance = 0.125, name = \"Location number " + std::to_string(i) +
             "\", times = { [HOMode.Day] = { 180, 170, 160, 150, 140, 130, 120, 110 } }, "
             "unlocked = true }, -- a comment\n";
    }
  }
  out += json ? "}" : "}\n";
  return out;
}

void BM_ReadDataText(benchmark::State& state) {
  qm::ScopedRun run;
  qm::IdTables::RegisterIdTable("HOMode", qm::Table::Map({{"Night", 1}, {"Day", 2}}));
  std::string text = BalanceText(false);
  for (auto _ : state) {
    auto result = qm::ReadDataText(text, "balance.tbl", {"balance", false});
    benchmark::DoNotOptimize(result.table);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadDataText)->Unit(benchmark::kMillisecond);

void BM_ParseJsonReference(benchmark::State& state) {
  std::string text = BalanceText(true);
  for (auto _ : state) {
    auto tree = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseJsonReference)->Unit(benchmark::kMillisecond);

}  // namespace
