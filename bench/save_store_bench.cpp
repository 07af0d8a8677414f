// Writing and loading a late-game save through the save store (on the game thread the save time,
// the text and the hand-over to the writer thread, which writes the backup, the checksum and the
// file; on load one read, the checksum test, the shape check, the hooks and the patch step),
// beside the bare text writer and reader on the same tree.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "core/run.h"
#include "core/save_text.h"
#include "core/value.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/text_files.h"
#include "game/data/balance/balance_access.h"
#include "game/store/user_saves.h"
#include "services/local_analytics.h"
#include "services/services.h"

namespace {

using namespace qm;

class Lcg {
 public:
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33);
  }
  uint32_t Below(uint32_t n) { return Next() % n; }

 private:
  uint64_t state_ = 20240607;
};

// A save folder of its own for one benchmark, removed afterwards.
class BenchInstall {
 public:
  BenchInstall() {
    const std::filesystem::path& dir = folder_.path();
    std::filesystem::create_directories(dir / "user");
    // The save a new game starts from is shipped data.
    const std::filesystem::path default_save = "assets/data/scripts/system/default_save.tbl";
    std::filesystem::create_directories((dir / default_save).parent_path());
    std::filesystem::copy_file(std::filesystem::path(QM_SOURCE_DIR) / default_save,
                               dir / default_save);
    engine::SetGameFolder(dir.string());
    engine::SetUserFolder((dir / "user").string());
    services::Install(std::make_shared<services::LocalAnalytics>(""));
    Balance::SetRunningGameVersion(std::string("1.10.60"));
    auto ok = [](const InGameVersion&) { return true; };
    UserSaves::SetUserDataPatchHandlers(UserSaves::PatchHandlerTable{{"1.10.60", {ok, ok, ok}}});
    UserSaves::Environment().player_name = [] { return std::string(); };
    UserSaves::Prepare();
  }
  std::string Path(const std::string& name) const {
    return (folder_.path() / "user" / name).string();
  }

 private:
  bench::TempFolder folder_{"qm-bench"};
};

// A player deep in the game: every location played, a full item list, long histories.
void FillLateGame(const TableRef& data) {
  Lcg r;
  Table& scenes = *data->RawGet("ho_scenes").TablePtr();
  for (int loc = 0; loc < 400; ++loc) {
    TableRef record = Table::Map({{"purchased", true},
                                  {"hidden", false},
                                  {"mastering_level", static_cast<double>(r.Below(9))},
                                  {"mastering_sub_level", static_cast<double>(r.Below(40))},
                                  {"ho_mode_index", static_cast<double>(r.Below(5))},
                                  {"cat_pieces", Table::List({1, 2, 3, 4})},
                                  {"stamp_pieces", Table::List({true, false, true})}});
    TableRef combos = Table::New();
    for (int c = 0; c < 20; ++c) combos->Append(static_cast<double>(r.Below(1000)));
    record->RawSet("combo_history", combos);
    scenes.RawSet("location_" + std::to_string(loc), record);
  }
  Table& items = *data->RawGet("items").TablePtr();
  for (const char* kind : {"other", "keys", "tools", "energy", "special", "hints", "amulets",
                           "complex", "complect", "strength", "collections", "artifacts"}) {
    TableRef section = Table::New();
    for (int i = 0; i < 250; ++i)
      section->RawSet(std::string(kind) + "_item_" + std::to_string(i),
                      Table::Map({{"quantity", static_cast<double>(r.Below(100))},
                                  {"is_new", r.Below(2) == 0},
                                  {"update_ver", "1.10." + std::to_string(r.Below(60))}}));
    items.RawSet(kind, section);
  }
  Table& quests = *data->RawGet("quests").TablePtr()->RawGet("data").TablePtr();
  for (int q = 0; q < 600; ++q) {
    TableRef tasks = Table::New();
    for (int t = 0; t < 4; ++t)
      tasks->RawSet("task_" + std::to_string(t),
                    Table::Map({{"count", static_cast<double>(r.Below(50))},
                                {"done", r.Below(2) == 0},
                                {"item_id", "quest_item_" + std::to_string(r.Below(300))}}));
    quests.RawSet("quest_" + std::to_string(q),
                  Table::Map({{"state", 3}, {"tasks", tasks}, {"start_time", 7.0e8 + q}}));
  }
  Table& stats = *data->RawGet("statistics").TablePtr();
  TableRef visits = Table::New();
  for (int d = 0; d < 3000; ++d)
    visits->Append(Table::Map({{"year", 2025},
                               {"month", 1 + r.Below(12)},
                               {"day", 1 + r.Below(28)},
                               {"location", "location_" + std::to_string(r.Below(400))}}));
  stats.RawSet("date_locations_completed", visits);
  Table& crcs = *data->RawGet("purchases_crc").TablePtr();
  for (int p = 0; p < 500; ++p) crcs.Append(static_cast<double>(r.Next()));
  Table& events = *data->RawGet("visit_friend_events_stack").TablePtr();
  for (int e = 0; e < 2000; ++e)
    events.Append(
        Table::Map({{"kind", "add_money"}, {"amount", static_cast<double>(r.Below(500))}}));
  for (int s = 0; s < 10; ++s)
    UserSaves::PushScreenHistoryData(Table::Map(
        {{"id", "location_" + std::to_string(s)}, {"type", s % 2 ? "hidden" : "adventure"}}));
}

// A late-game save with its first file written.
struct LateGame {
  LateGame() {
    UserSaves::CreateNewUserData();
    FillLateGame(UserSaves::Data());
    UserSaves::Data()->Set("created", true);
    UserSaves::SaveData();
    UserSaves::FinishSaving();
    text_bytes = static_cast<int64_t>(WriteSaveText(UserSaves::Data()).size());
  }
  int64_t text_bytes = 0;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The game thread's cost of one save through the store (the text made, the writes handed to the
// writer thread) beside the bare text writer on the same tree, interleaved in one loop. The
// writer thread finishes each save outside the timed part, as the frames between two saves let
// it. Reported: `store_ms`, `text_ms` and their ratio, `ratio`.
void BM_SaveStoreWriteBesideTheTextWriter(benchmark::State& state) {
  ScopedRun run;
  BenchInstall install;
  LateGame game;
  double store_ms = 0;
  double text_ms = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(WriteSaveText(UserSaves::Data()));
    const double text = MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(UserSaves::SaveData());
    const double store = MillisecondsSince(start);
    UserSaves::FinishSaving();
    text_ms += text;
    store_ms += store;
    state.SetIterationTime(store / 1000);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["store_ms"] = store_ms / n;
  state.counters["text_ms"] = text_ms / n;
  state.counters["ratio"] = store_ms / text_ms;
  state.counters["save_bytes"] = static_cast<double>(game.text_bytes);
  engine::ClearLogRecord();
}
BENCHMARK(BM_SaveStoreWriteBesideTheTextWriter)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole save, writer thread included, until its four files are on the disk.
void BM_SaveStoreWriteToTheDisk(benchmark::State& state) {
  ScopedRun run;
  BenchInstall install;
  LateGame game;
  for (auto _ : state) {
    UserSaves::SaveData();
    benchmark::DoNotOptimize(UserSaves::FinishSaving());
  }
  state.SetBytesProcessed(state.iterations() * game.text_bytes);
  engine::ClearLogRecord();
}
BENCHMARK(BM_SaveStoreWriteToTheDisk)->Unit(benchmark::kMillisecond);

void BM_SaveStoreLoad(benchmark::State& state) {
  ScopedRun run;
  BenchInstall install;
  LateGame game;
  UserSaves::SaveData();  // the backup exists too
  UserSaves::FinishSaving();
  for (auto _ : state) benchmark::DoNotOptimize(UserSaves::LoadUserData());
  state.SetBytesProcessed(state.iterations() * game.text_bytes);
  engine::ClearLogRecord();
}
BENCHMARK(BM_SaveStoreLoad)->Unit(benchmark::kMillisecond);

// The reference of the load: the same file through the bare reader.
void BM_SaveStoreReferenceRead(benchmark::State& state) {
  ScopedRun run;
  BenchInstall install;
  LateGame game;
  const std::string path = install.Path("data/user.tbl");
  for (auto _ : state) {
    SaveReadResult read = engine::ReadSaveFile(path);
    benchmark::DoNotOptimize(read.root);
  }
  state.SetBytesProcessed(state.iterations() * game.text_bytes);
}
BENCHMARK(BM_SaveStoreReferenceRead)->Unit(benchmark::kMillisecond);

}  // namespace
