// The friends service on its two storages side by side in one run: a gift sent by one
// installation and accepted by its friend's (the send, the accept, the hand-over to the game and
// the receipt's confirmation, each write committed on the service's thread), and a cloud save of
// a late-game size uploaded. The SQLite file is the reference; the PostgreSQL server is the one
// QM_BENCH_POSTGRES (or QM_TEST_POSTGRES) names the socket folder of:
//   scripts/postgres-server start build/bench/postgres durable
// Reported: each storage's time for one, and their ratio; goal: PostgreSQL within 3x of SQLite.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "core/run.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "services/local_friends.h"
#include "services/postgres_db.h"

namespace {

using namespace qm;
using Clock = std::chrono::steady_clock;

// The socket folder of the benchmarks' server; empty when none is named.
std::string ServerFolder() {
  for (const char* name : {"QM_BENCH_POSTGRES", "QM_TEST_POSTGRES"})
    if (const char* folder = std::getenv(name)) return folder;
  return {};
}

// Two befriended installations, Ann's and Bob's, on one storage.
class Pair {
 public:
  Pair(const bench::TempFolder& folder, const std::string& name, const std::string& database,
       std::shared_ptr<const std::string> save)
      : save_(std::move(save)) {
    for (const char* who : {"Ann", "Bob"}) {
      const std::filesystem::path home = folder.path() / name / who;
      auto f = std::make_shared<services::LocalFriends>(
          std::vector<std::filesystem::path>{home, folder.path() / "game"},
          folder.path() / name / "service", home / "services/kithaven/device.json", database);
      f->SignIn(who);
      f->Init("assets/downloadable/khv_config");
      f->SetOnGiftAccepted([this](const std::string&, const std::string& receipt) {
        receipts_.push_back(receipt);
      });
      (who == std::string("Ann") ? ann : bob) = f;
    }
    ann->Befriend("Bob");
    ann->FinishWrites();
  }

  // One gift from Ann to Bob, accepted, handed over and confirmed; false when it went wrong.
  bool Gift() {
    if (!ann->SendGift("Bob", "energy_03").empty()) return false;
    ann->FinishWrites();
    if (bob->AcceptGifts() != 1) return false;
    engine::Frame(16);
    if (receipts_.size() != 1) return false;
    bob->ConfirmReceipts(std::exchange(receipts_, {}), {});
    bob->FinishWrites();
    engine::Frame(16);
    return true;
  }

  // Ann's save uploaded as her cloud save.
  bool CloudSave() {
    if (ann->SetIngameData(save_) != "true") return false;
    ann->FinishWrites();
    engine::Frame(16);
    return true;
  }

  std::shared_ptr<services::LocalFriends> ann, bob;

 private:
  std::shared_ptr<const std::string> save_;
  std::vector<std::string> receipts_;
};

// A schema of the benchmark's own on the server, dropped afterwards.
class BenchSchema {
 public:
  explicit BenchSchema(const std::string& folder) : folder_(folder) {
    name_ = "bench" + std::to_string(::getpid());
    Admin().Script("DROP SCHEMA IF EXISTS " + name_ + " CASCADE; CREATE SCHEMA " + name_);
  }
  ~BenchSchema() {
    try {
      Admin().Script("DROP SCHEMA IF EXISTS " + name_ + " CASCADE");
    } catch (const services::sql::Error&) {
    }
  }
  std::string Connection() const {
    return "postgresql:///postgres?host=" + folder_ +
           "&user=quillmarsh&options=-csearch_path%3D" + name_;
  }

 private:
  services::sql::PostgresDb Admin() const {
    return services::sql::PostgresDb("postgresql:///postgres?host=" + folder_ + "&user=quillmarsh",
                                     services::sql::PostgresDb::Use::Writes);
  }
  std::string folder_;
  std::string name_;
};

template <class Step>
void SideBySide(benchmark::State& state, Step step) {
  const std::string server = ServerFolder();
  if (server.empty()) {
    state.SkipWithError(
        "no PostgreSQL server: start one with scripts/postgres-server start DIR durable and name "
        "the folder it prints in QM_BENCH_POSTGRES");
    return;
  }
  ScopedRun run;
  bench::UseHeadlessTablet();
  bench::TempFolder folder("qm-friends-bench");
  engine::WriteFile((folder.path() / "game/assets/downloadable/khv_config/config.tbl").string(),
                    "khv_config = { gifts = { \"energy_03\" } }\n");
  // A late-game save's size of text for the cloud save.
  std::string save = "return {\n";
  while (save.size() < 400 * 1024)
    save += "   [\"ho_scene_" + std::to_string(save.size()) + "\"]=17,\n";
  save += "}\n";
  const auto save_text = std::make_shared<const std::string>(std::move(save));
  std::unique_ptr<BenchSchema> schema;
  try {
    schema = std::make_unique<BenchSchema>(server);
  } catch (const services::sql::Error& e) {
    state.SkipWithError(e.what());
    return;
  }
  Pair sqlite(folder, "sqlite", "", save_text);
  Pair postgres(folder, "postgresql", schema->Connection(), save_text);
  double sqlite_us = 0, postgres_us = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const bool a = step(sqlite);
    const auto t1 = Clock::now();
    const bool b = step(postgres);
    const auto t2 = Clock::now();
    if (!a || !b) {
      state.SkipWithError(a ? "the step failed on PostgreSQL" : "the step failed on SQLite");
      return;
    }
    sqlite_us += std::chrono::duration<double, std::micro>(t1 - t0).count();
    postgres_us += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["sqlite_us"] = sqlite_us / n;
  state.counters["postgres_us"] = postgres_us / n;
  state.counters["ratio"] = postgres_us / sqlite_us;
  state.SetLabel("goal: ratio (PostgreSQL / SQLite) <= 3");
}

void BM_GiftSentAndAcceptedOnBothStorages(benchmark::State& state) {
  SideBySide(state, [](Pair& p) { return p.Gift(); });
}
BENCHMARK(BM_GiftSentAndAcceptedOnBothStorages)->Unit(benchmark::kMicrosecond);

void BM_CloudSaveOnBothStorages(benchmark::State& state) {
  SideBySide(state, [](Pair& p) { return p.CloudSave(); });
}
BENCHMARK(BM_CloudSaveOnBothStorages)->Unit(benchmark::kMicrosecond);

}  // namespace
