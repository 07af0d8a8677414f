// Loading the balance (read the user copy and publish it, as a fresh table and as the Windows
// desktop view) beside a plain read of the same file: its bytes alone, and the data reader alone.
// Uses the shipped assets/downloadable/balance.tbl when it is there and reads, else a generated
// balance-like text of about 6 MB.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/data_text.h"
#include "core/id_tables.h"
#include "core/run.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_proxy.h"

namespace {

namespace fs = std::filesystem;

// The game's id tables, which the shipped balance names.
void RegisterBenchIdTables() {
  using qm::Table;
  qm::Constants::Initialize();
  if (!qm::IdTables::FindIdTable("HOMode"))
    qm::IdTables::RegisterIdTable(
        "HOMode", Table::Map({{"Night", 1}, {"Day", 2}, {"Ice", 3}, {"Mirror", 4}, {"Diff", 5}}));
}

// A balance-like text: per-location records with lists by mastery level, per-mode tables, reward
// records and texts, nested three to five levels deep, about 6 MB.
std::string GeneratedBalance() {
  std::string out = "balance = {\n  revision = 1,\n  location_state = {\n";
  for (int i = 0; i < 14000; ++i) {
    const std::string n = std::to_string(i);
    out += "    loc_" + n + " = {\n      energy = " + std::to_string(5 + i % 20) +
           ", update_ver = \"1." + std::to_string(i % 9) + ".0\", name = \"Location " + n +
           "\",\n      search_time = { [HOMode.Day] = { 180, 175, 170, 165, 160, 155, 150, 145 },"
           " [HOMode.Night] = { 300, 290, 280, 270, 260, 250, 240, 230 } },\n"
           "      awards = { { money = " +
           std::to_string(i * 7 % 1000) +
           ", premium_money = 0, experience = 12, item_id = \"collection_item_" + n +
           "\", chance = 0.125 }, { money = 40, item_id = \"energy_match\", chance = 0.5 } },\n"
           "      unlocked = " +
           (i % 2 ? "true" : "false") + ", -- a comment\n    },\n";
  }
  out += "  },\n}\n";
  return out;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped balance beside the program's build folder (build/<name>/qm_bench), or below the
// current folder.
std::string ShippedBalance() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  for (const fs::path& base :
       {fs::current_path(ec), exe.parent_path().parent_path().parent_path()}) {
    const fs::path file = base / "assets/downloadable/balance.tbl";
    if (fs::is_regular_file(file, ec)) {
      std::string text = ReadWhole(file);
      if (qm::ReadDataText(text, file.string(), {"balance", false})) return text;
      std::fprintf(stderr, "shipped balance does not read here; using the generated text\n");
    }
  }
  return {};
}

// One installation for the whole run: the balance text as shipped copy and user copy.
struct Installation {
  Installation() {
    char pattern[] = "/tmp/qm-balance-bench-XXXXXX";
    folder = ::mkdtemp(pattern);
    qm::ScopedRun run;  // the reader resolves member references through the run's id tables
    RegisterBenchIdTables();
    text = ShippedBalance();
    source = "shipped assets/downloadable/balance.tbl";
    if (text.empty()) {
      text = GeneratedBalance();
      source = "generated";
    }
    fs::create_directories(folder / "game/assets/downloadable");
    std::ofstream(folder / "game/assets/downloadable/balance.tbl", std::ios::binary) << text;
  }
  ~Installation() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  void Enter(bool desktop) const {
    RegisterBenchIdTables();
    qm::engine::SetGameFolder((folder / "game").string());
    qm::engine::SetUserFolder((folder / "user").string());
    qm::engine::DeviceProfile profile;
    profile.platform = desktop ? "windows" : "ios";
    qm::engine::SetDevice(profile);
  }
  fs::path folder;
  std::string text;
  std::string source;
};

const Installation& Install() {
  static const Installation installation;  // the bench program's own fixture, made once
  return installation;
}

void Label(benchmark::State& state, const Installation& inst) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(inst.text.size()));
  state.SetLabel(inst.source + ", " + std::to_string(inst.text.size() / 1024) + " KiB");
}

void BM_BalanceFileBytes(benchmark::State& state) {
  const Installation& inst = Install();
  const fs::path file = inst.folder / "game/assets/downloadable/balance.tbl";
  for (auto _ : state) {
    std::string bytes = ReadWhole(file);
    benchmark::DoNotOptimize(bytes.data());
  }
  Label(state, inst);
}
BENCHMARK(BM_BalanceFileBytes)->Unit(benchmark::kMillisecond);

void BM_BalanceReadDataText(benchmark::State& state) {
  const Installation& inst = Install();
  qm::ScopedRun run;
  inst.Enter(false);
  for (auto _ : state) {
    auto result = qm::ReadDataText(inst.text, "balance.tbl", {"balance", false});
    benchmark::DoNotOptimize(result.table);
  }
  Label(state, inst);
}
BENCHMARK(BM_BalanceReadDataText)->Unit(benchmark::kMillisecond);

// Proxy::Load: the side-file check, the read of the user copy, the dynamic-fix line and publish.
void LoadBalance(benchmark::State& state, bool desktop) {
  const Installation& inst = Install();
  qm::ScopedRun run;
  inst.Enter(desktop);
  qm::Balance::Proxy::Load();  // the first start copies the shipped copy to the user folder
  for (auto _ : state) {
    qm::Balance::Proxy::Load();
    qm::engine::ClearLogRecord();
    benchmark::DoNotOptimize(qm::Balance::Data().IsNil());
  }
  Label(state, inst);
}

void BM_BalanceLoadPhone(benchmark::State& state) {
  LoadBalance(state, false);
}
BENCHMARK(BM_BalanceLoadPhone)->Unit(benchmark::kMillisecond);

void BM_BalanceLoadDesktopView(benchmark::State& state) {
  LoadBalance(state, true);
}
BENCHMARK(BM_BalanceLoadDesktopView)->Unit(benchmark::kMillisecond);

// A getter's read of one key of the published root, plain and through the view.
void ReadThrough(benchmark::State& state, bool desktop) {
  const Installation& inst = Install();
  qm::ScopedRun run;
  inst.Enter(desktop);
  qm::Balance::Proxy::Load();
  const qm::Value revision("revision");
  for (auto _ : state) {
    benchmark::DoNotOptimize(qm::Balance::Data().Get(revision).Number());
  }
}
void BM_BalanceKeyReadPhone(benchmark::State& state) {
  ReadThrough(state, false);
}
BENCHMARK(BM_BalanceKeyReadPhone);
void BM_BalanceKeyReadDesktopView(benchmark::State& state) {
  ReadThrough(state, true);
}
BENCHMARK(BM_BalanceKeyReadDesktopView);

}  // namespace
