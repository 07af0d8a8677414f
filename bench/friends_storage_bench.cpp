// The friends service on its two storages side by side in one run: a gift sent by one
// installation and accepted by its friend's (the send, the accept, the hand-over to the game and
// the receipt's confirmation, each write committed on the service's thread), a cloud save
// uploaded, and a visit (the friend's cloud save handed over to the game as a file, and the
// visitor's actions sent), the cloud saves being the largest shipped checkpoint's save, a real
// save. The SQLite file is the reference; the PostgreSQL server is the one QM_BENCH_POSTGRES (or
// QM_TEST_POSTGRES) names the socket folder of:
//   scripts/postgres-server start build/bench/postgres durable
// Reported: each storage's time for one, and their ratio; goal: PostgreSQL within 2x of SQLite.
// The two do not commit alike: SQLite's commits stay in its write-ahead log unsynced (a crash of
// the program keeps them, a loss of power may take back the last), but for the receipts'
// confirmation and the cloud save, while PostgreSQL's writer syncs each commit to the disk before
// it is answered (a crash of the server takes back what it did not sync) but a gift's acceptance,
// which the receipt's confirmation makes again, and the confirmation, which the write queue keeps
// until the server's disk holds it and makes again when the server took it back. Each goal says
// how many of the step's commits each one syncs.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_folder.h"
#include "core/run.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "frame_costs.h"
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
      f->SetOnGiftAccepted(
          [this](const std::string&, const std::string& receipt) { receipts_.push_back(receipt); });
      f->SetOnVisitFriendCallback([this](const std::string&, const std::string& folder,
                                         const std::vector<std::string>&) { visited_ = folder; });
      f->SetOnVisitActionsSentCallback(
          [this](const services::SendResponse& response) { sent_ = response.code == 0; });
      (who == std::string("Ann") ? ann : bob) = f;
    }
    ann->Befriend("Bob");
    ann->FinishWrites();
    // Bob's town, which Ann visits.
    bob->SetIngameData(save_);
    bob->FinishWrites();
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

  // Ann visits Bob: his cloud save handed over to her game as a file, then her visit's actions
  // sent.
  bool Visit() {
    visited_.clear();
    sent_ = false;
    if (!ann->VisitFriend("Bob").empty()) return false;
    for (int frame = 0; frame < 100 && visited_.empty(); ++frame) engine::Frame(16);
    if (visited_.empty()) return false;
    ann->SendVisitActions("Bob", {"totem_mansion", "like", "help_collection_item"});
    ann->FinishWrites();
    engine::Frame(16);
    return sent_;
  }

  std::shared_ptr<services::LocalFriends> ann, bob;

 private:
  std::shared_ptr<const std::string> save_;
  std::vector<std::string> receipts_;
  std::string visited_;
  bool sent_ = false;
};

// The largest shipped checkpoint's save, as a player's cloud save holds it; empty when it cannot
// be read.
std::string RealSave() {
  std::ifstream in(bench::LargestCheckpoint(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
    return "postgresql:///postgres?host=" + folder_ + "&user=quillmarsh&options=-csearch_path%3D" +
           name_;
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
void SideBySide(benchmark::State& state, const std::string& synced, Step step) {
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
  const auto save_text = std::make_shared<const std::string>(RealSave());
  if (save_text->empty()) return state.SkipWithError("no shipped checkpoint could be read");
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
  state.counters["save_kb"] = static_cast<double>(save_text->size()) / 1024;
  bench::ReportGoal(state, "PostgreSQL within 2x of SQLite (" + synced + "); PostgreSQL / SQLite",
                    postgres_us / sqlite_us, "x", postgres_us <= 2 * sqlite_us);
}

void BM_GiftSentAndAcceptedOnBothStorages(benchmark::State& state) {
  SideBySide(state,
             "commits synced to the disk: SQLite 1 of 3, the receipt's confirmation; PostgreSQL 1 "
             "of 3, the gift sent",
             [](Pair& p) { return p.Gift(); });
}
BENCHMARK(BM_GiftSentAndAcceptedOnBothStorages)->Unit(benchmark::kMicrosecond);

void BM_CloudSaveOnBothStorages(benchmark::State& state) {
  SideBySide(state, "commits synced to the disk: SQLite 1 of 1; PostgreSQL 1",
             [](Pair& p) { return p.CloudSave(); });
}
BENCHMARK(BM_CloudSaveOnBothStorages)->Unit(benchmark::kMicrosecond);

// Installations that share one SQLite service folder, as several homes on one machine do, each a
// process of its own: every home signs in and befriends the next one, then at a signal all send
// gifts at once, each home in turn sending the next one a gift and accepting the one the home
// before sent it (the hand-over to the game and the receipt's confirmation, a synced commit,
// included). Each send and each acceptance is a step, timed until the home's writing thread
// committed it, the wait for the file's lock included. Reported: gifts a second, and the longest
// step of any home; goal: none over 100 ms.
struct HomeFigures {
  double longest_ms = 0;
  double elapsed_ms = 0;
  int gifts = 0;
};

std::string HomeName(int i) {
  return "Home" + std::to_string(i + 1);
}

// One home's process: signs in, befriends the next home, waits for the go and sends its gifts.
[[noreturn]] void RunHome(const std::filesystem::path& folder, int i, int homes, int gifts,
                          int ready_fd, const int go_fd[2], int result_fd) {
  HomeFigures f;
  try {
    ScopedRun run;
    bench::UseHeadlessTablet();
    const std::filesystem::path own = folder / HomeName(i);
    auto home = std::make_shared<services::LocalFriends>(
        std::vector<std::filesystem::path>{own, folder / "game"}, folder / "service",
        own / "services/kithaven/device.json", "");
    home->SignIn(HomeName(i));
    home->Init("assets/downloadable/khv_config");
    std::vector<std::string> receipts;
    home->SetOnGiftAccepted([&receipts](const std::string&, const std::string& receipt) {
      receipts.push_back(receipt);
    });
    home->FinishWrites();
    char byte = 1;
    (void)!::write(ready_fd, &byte, 1);
    (void)!::read(go_fd[0], &byte, 1);  // every home signed in
    home->Befriend(HomeName((i + 1) % homes));
    home->FinishWrites();
    (void)!::write(ready_fd, &byte, 1);
    (void)!::read(go_fd[1], &byte, 1);  // every home befriended
    auto step = [&f](const Clock::time_point& start) {
      f.longest_ms = std::max(
          f.longest_ms, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };
    const auto begin = Clock::now();
    for (int g = 0; g < gifts; ++g) {
      auto start = Clock::now();
      if (!home->SendGift(HomeName((i + 1) % homes), "energy_03").empty()) break;
      home->FinishWrites();
      step(start);
      ++f.gifts;
      start = Clock::now();
      home->AcceptGifts();
      home->FinishWrites();
      engine::Frame(16);
      if (!receipts.empty()) home->ConfirmReceipts(std::exchange(receipts, {}), {});
      home->FinishWrites();
      step(start);
      engine::Frame(16);
    }
    f.elapsed_ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", HomeName(i).c_str(), e.what());
  }
  (void)!::write(result_fd, &f, sizeof f);
  ::_exit(0);
}

void BM_HomesSendGiftsAtOnceOnOneSqliteFolder(benchmark::State& state) {
  const int homes = static_cast<int>(state.range(0));
  constexpr int kGifts = 100;
  HomeFigures all;
  for (auto _ : state) {
    bench::TempFolder folder("qm-homes-bench");
    {
      ScopedRun run;
      engine::WriteFile((folder.path() / "game/assets/downloadable/khv_config/config.tbl").string(),
                        "khv_config = { gifts = { \"energy_03\" } }\n");
    }
    // A pipe the homes tell they are ready through, and one go pipe for each of the two rounds,
    // so that no home takes another's go.
    int ready[2], go_signed[2], go_send[2], results[2];
    if (::pipe(ready) != 0 || ::pipe(go_signed) != 0 || ::pipe(go_send) != 0 ||
        ::pipe(results) != 0)
      return state.SkipWithError("no pipes");
    const int go[2] = {go_signed[0], go_send[0]};
    std::vector<pid_t> children;
    for (int i = 0; i < homes; ++i) {
      const pid_t child = ::fork();
      if (child == 0) RunHome(folder.path(), i, homes, kGifts, ready[1], go, results[1]);
      children.push_back(child);
    }
    for (int round : {go_signed[1], go_send[1]}) {
      char byte = 0;
      for (int i = 0; i < homes; ++i) (void)!::read(ready[0], &byte, 1);
      for (int i = 0; i < homes; ++i) (void)!::write(round, &byte, 1);
    }
    all = {};
    for (int i = 0; i < homes; ++i) {
      HomeFigures f;
      if (::read(results[0], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) break;
      all.longest_ms = std::max(all.longest_ms, f.longest_ms);
      all.elapsed_ms = std::max(all.elapsed_ms, f.elapsed_ms);
      all.gifts += f.gifts;
    }
    for (pid_t child : children) ::waitpid(child, nullptr, 0);
    for (int fd : {ready[0], ready[1], go_signed[0], go_signed[1], go_send[0], go_send[1],
                   results[0], results[1]})
      ::close(fd);
    if (all.gifts != homes * kGifts) return state.SkipWithError("not every gift was sent");
  }
  state.counters["gifts_a_second"] = all.gifts / (all.elapsed_ms / 1e3);
  state.counters["longest_step_ms"] = all.longest_ms;
  bench::ReportGoal(state,
                    std::to_string(homes) +
                        " homes on one folder sending gifts at once, no step over 100 ms; the "
                        "longest",
                    all.longest_ms, "ms", all.longest_ms < 100);
}
BENCHMARK(BM_HomesSendGiftsAtOnceOnOneSqliteFolder)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_VisitOnBothStorages(benchmark::State& state) {
  SideBySide(state, "commits synced to the disk: SQLite 0 of 1, the actions sent; PostgreSQL 1",
             [](Pair& p) { return p.Visit(); });
}
BENCHMARK(BM_VisitOnBothStorages)->Unit(benchmark::kMicrosecond);

}  // namespace
