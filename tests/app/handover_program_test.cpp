// Two homes on one friends-service folder and what the service hands over between them: every
// gift, help answer, visit action and restored purchase is credited exactly once whatever moment
// after the service's answers the program is killed at; restored store purchases of every form on
// a fresh home; links planted in the shared folders, the packs and the content server lead
// nowhere; a service database that cannot be opened is the same clear error with an account or
// without one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "engine/files.h"
#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;
using qm::app::testing::LoadableSave;
using qm::app::testing::NumberAt;
using qm::app::testing::ProgramRun;
using qm::app::testing::RunQuillmarsh;
using qm::testing::TempDir;

// ---------------------------------------------------------------- helpers

// Runs statements on a service database as another installation would; the first column of the
// last row of the last statement, or "".
std::string Sql(const fs::path& database, const std::string& statements) {
  sqlite3* db = nullptr;
  std::string last;
  if (sqlite3_open_v2(database.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
      SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    const char* at = statements.c_str();
    while (*at) {
      sqlite3_stmt* s = nullptr;
      const char* rest = nullptr;
      if (sqlite3_prepare_v2(db, at, -1, &s, &rest) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << at;
        break;
      }
      while (s && sqlite3_step(s) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        last = text ? reinterpret_cast<const char*>(text) : "";
      }
      sqlite3_finalize(s);
      at = rest;
    }
  }
  sqlite3_close(db);
  return last;
}

bool FlagAt(const TableRef& root, std::initializer_list<const char*> path) {
  Value v(root);
  for (const char* key : path) v = v.IsTable() ? v.AsTable()->RawGet(key) : Value();
  return IsTrue(v);
}

// What a save holds of the hand-overs.
struct Holdings {
  double energy = 0;
  double stamps = 0;
  double coins = 0;
  bool boosted = false;
  std::size_t guests = 0;
  std::size_t receipts = 0;
};

Holdings HoldingsOf(const TableRef& save) {
  Holdings h;
  h.energy = NumberAt(save, {"energy", "__value"});
  h.stamps = NumberAt(save, {"__premium_money"});
  h.coins = NumberAt(save, {"__money"});
  h.boosted = FlagAt(save, {"ho_scenes", "PlatformLocation", "boost"});
  Value guests = save->RawGet("visit_friend_guests_list");
  h.guests = guests.IsTable() ? guests.AsTable()->Length() : 0;
  Value receipts = save->RawGet("__khvl_receipts");
  h.receipts = receipts.IsTable() ? receipts.AsTable()->Entries().size() : 0;
  return h;
}

// What the service holds as taken: gifts, help answers and visit actions.
struct Taken {
  int gifts = 0;
  int help = 0;
  int visits = 0;
};

Taken TakenIn(const fs::path& service) {
  const fs::path db = service / "kithaven.db";
  return Taken{std::stoi(Sql(db, "SELECT COUNT(*) FROM gifts WHERE taken = 1")),
               std::stoi(Sql(db, "SELECT COUNT(*) FROM help_requests WHERE delivered = 1")),
               std::stoi(Sql(db, "SELECT COUNT(*) FROM visit_actions WHERE delivered = 1"))};
}

// ---------------------------------------------------------------- the setup of two homes

constexpr int kGifts = 3;          // energy_03, each 3 energy
constexpr double kHelpStamps = 1;  // invest_01
constexpr const char* kPack = "com.zqe.quillmarshkv.android.goldpack1";
// Bob's session: the restored purchase, Ann's help and her visit come while it loads; the gifts
// once he accepts them in the service's panel.
constexpr const char* kSession = "wait 3000\nkhv accept\nwait 1000\nquit\n";

// Bob asked for help; Ann befriended him, sent gifts, answered and visited; the service keeps a
// purchase Bob paid for on another device. Made once, copied for every kill.
class TwoHomes {
 public:
  TwoHomes() {
    Play(dir_.path(), "bob", "wait 3000\nkhv help invest_01\nwait 500\nquit\n", "Bob");
    std::string ann = "wait 1000\nkhv befriend Bob\n";
    for (int i = 0; i < kGifts; ++i) ann += "khv gift Bob energy_03\n";
    ann += "khv answer\nquit\n";
    Play(dir_.path(), "ann", ann, "Ann");
    Sql(dir_.path() / "service/kithaven.db",
        "INSERT INTO visit_actions(sender, recipient, payload) SELECT a.id, b.id, "
        "'FriendActionLocation:PlatformLocation' FROM accounts a, accounts b WHERE a.name = 'Ann' "
        "AND b.name = 'Bob';"
        "INSERT INTO visit_actions(sender, recipient, payload) SELECT a.id, b.id, "
        "'FriendActionLocation:' FROM accounts a, accounts b WHERE a.name = 'Ann' AND "
        "b.name = 'Bob';"
        "INSERT INTO purchases(account, payload) SELECT id, '" +
            std::string(kPack) +
            "|482113|return { money = 2000 }' FROM accounts WHERE name = 'Bob';");
    before_ = HoldingsOf(LoadableSave(dir_.path() / "bob"));
  }

  // A copy of the two homes and their service folder in `to`.
  void CopyTo(const fs::path& to) const { fs::copy(dir_.path(), to, fs::copy_options::recursive); }
  const Holdings& before() const { return before_; }

  static ProgramRun Play(const fs::path& setup, const std::string& home, const std::string& script,
                         const std::string& account, std::vector<std::string> env = {}) {
    const std::vector<std::string> args = {"--home",    (setup / home).string(),
                                           "--service", (setup / "service").string(),
                                           "--store",   "google",
                                           "--account", account};
    // A session killed at a kill point needs a process of its own.
    if (env.empty()) return qm::app::testing::PlayQuillmarsh(args, script);
    TempDir io;
    return RunQuillmarsh(io, args, script, env);
  }

 private:
  TempDir dir_;
  Holdings before_;
};

// ---------------------------------------------------------------- kills after the answers

// The frames Bob's session is killed at, one seeded draw from each window of twelve frames: two
// around the service's answers while the game loads (frames 40 to 63), four from the accepted
// gifts on (188 to 235), where the credit, the save, its result and the confirmation follow each
// other while the writer and the service's database work on their own threads.
std::vector<int> KillFrames() {
  std::mt19937 random(35);
  std::vector<int> frames;
  for (int start : {40, 52, 188, 200, 212, 224})
    frames.push_back(std::uniform_int_distribution<int>(start, start + 11)(random));
  return frames;
}

class HandOverKillTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { homes_ = std::make_unique<TwoHomes>(); }
  static void TearDownTestSuite() { homes_.reset(); }
  static std::unique_ptr<TwoHomes> homes_;
  TempDir dir_;
};

std::unique_ptr<TwoHomes> HandOverKillTest::homes_;

// One row of the table: the kill, what the save on disk and the service held after it, and what
// the save holds after a restart that takes whatever still waits.
TEST_P(HandOverKillTest, EveryItemIsCreditedExactlyOnceAfterARestart) {
  const int frame = GetParam();
  const fs::path setup = dir_.path() / "homes";
  homes_->CopyTo(setup);
  const Holdings& before = homes_->before();

  ProgramRun killed =
      TwoHomes::Play(setup, "bob", kSession, "Bob", {"QM_KILL_AT_FRAME=" + std::to_string(frame)});
  EXPECT_TRUE(killed.killed) << killed.out;
  const Holdings cut = HoldingsOf(LoadableSave(setup / "bob"));
  const Taken cut_taken = TakenIn(setup / "service");
  // Never neither: what the service holds as taken, the save on disk holds.
  EXPECT_LE(cut_taken.gifts * 3, cut.energy - before.energy);
  EXPECT_TRUE(!cut_taken.help || cut.stamps - before.stamps >= kHelpStamps);
  EXPECT_TRUE(!cut_taken.visits || cut.boosted);

  ProgramRun again = TwoHomes::Play(setup, "bob", kSession, "Bob");
  EXPECT_EQ(again.exit_code, 0) << again.out;
  const Holdings after = HoldingsOf(LoadableSave(setup / "bob"));
  const Taken taken = TakenIn(setup / "service");
  std::cout << "kill at frame " << frame << " | on disk: energy +" << cut.energy - before.energy
            << ", stamps +" << cut.stamps - before.stamps << ", coins +" << cut.coins - before.coins
            << ", boost " << cut.boosted << ", receipts " << cut.receipts << " | taken: gifts "
            << cut_taken.gifts << ", help " << cut_taken.help << ", visits " << cut_taken.visits
            << " | after the restart: energy +" << after.energy - before.energy << ", stamps +"
            << after.stamps - before.stamps << ", coins +" << after.coins - before.coins
            << ", guests " << after.guests << "\n";
  EXPECT_EQ(after.energy - before.energy, kGifts * 3);
  EXPECT_EQ(after.stamps - before.stamps, kHelpStamps);
  EXPECT_EQ(after.coins - before.coins, 2000);
  EXPECT_TRUE(after.boosted);
  EXPECT_EQ(after.guests, 1u);
  EXPECT_EQ(after.receipts, 0u);
  EXPECT_EQ(taken.gifts, kGifts);
  EXPECT_EQ(taken.help, 1);
  EXPECT_EQ(taken.visits, 2);
}

INSTANTIATE_TEST_SUITE_P(Frames, HandOverKillTest, ::testing::ValuesIn(KillFrames()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "frame_" + std::to_string(info.param);
                         });

// ---------------------------------------------------------------- restored purchases

// Store purchases of every form on a fresh home (an amount, an empty info text, a record that
// names no amount, an unreadable text, a product this build does not sell) and a payload the
// friends service kept twice: each is credited once, or kept for later with a log line; none
// breaks the first start, and the next start credits nothing again.
TEST(RestoredPurchaseProgramTest, EveryFormIsCreditedOnceOrKeptAndNoneBreaksTheStart) {
  TempDir dir;
  const fs::path home = dir.path() / "fay";
  const std::string pack = kPack;
  auto record = [&](const char* product, int time, const std::string& info) {
    return "{\"product_id\": \"" + std::string(product) + "\", \"time\": " + std::to_string(time) +
           ", \"info\": \"" + info + "\"}";
  };
  dir.Write("fay/services/store/purchases.json",
            "{\"purchases\": [" + record(kPack, 820000000, "return { money = 2200 }") + ", " +
                record(kPack, 820000100, "") + ", " + record(kPack, 820000200, "return { }") +
                ", " + record(kPack, 820000300, "return { money = ") + ", " +
                record("com.zqe.quillmarshkv.android.nosuchpack", 820000400, "") + "]}");
  // A service database of an earlier build that kept Fay's payload twice.
  fs::create_directories(dir.path() / "service");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "service/kithaven.db").string().c_str(), &db), SQLITE_OK);
  sqlite3_close(db);
  Sql(dir.path() / "service/kithaven.db",
      "CREATE TABLE accounts(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, email TEXT NOT "
      "NULL DEFAULT '', tester INTEGER NOT NULL DEFAULT 0, payload TEXT NOT NULL DEFAULT '');"
      "CREATE TABLE purchases(id INTEGER PRIMARY KEY, account INTEGER NOT NULL, payload TEXT NOT "
      "NULL);"
      "INSERT INTO accounts(id, name, email) VALUES(1, 'Fay', 'fay@players.quillmarsh');"
      "INSERT INTO purchases(account, payload) VALUES(1, '" +
          pack + "|777001|return { }'), (1, '" + pack + "|777001|return { }');");
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "the first start" : "the next start");
    ProgramRun run = TwoHomes::Play(dir.path(), "fay", "wait 3000\nquit\n", "Fay");
    EXPECT_EQ(run.exit_code, 0) << run.out;
    EXPECT_NE(run.out.find("screen SelectorScreen (adventure)"), std::string::npos) << run.out;
    // 1500 to start with, 2200 named, the pack's 2000 for each of the three infos that name
    // nothing usable and 2000 for the kept payload, once.
    EXPECT_EQ(HoldingsOf(LoadableSave(home)).coins, 1500 + 2200 + 3 * 2000 + 2000);
    if (start == 0) {
      EXPECT_NE(TempDir::Read((home / "data/game.htm").string())
                    .find("[purchases] purchase of an unknown product "
                          "&#39;com.zqe.quillmarshkv.android.nosuchpack&#39; is kept for a later "
                          "restore"),
                std::string::npos);
    }
  }
  EXPECT_EQ(Sql(dir.path() / "service/kithaven.db", "SELECT COUNT(*) FROM purchases"), "1");
}

// ---------------------------------------------------------------- planted links

// Links planted in the shared service folder (to another home's save folder), in the packs of a
// home and at the content server's host folder: nothing outside the folder each lies in changes,
// and the game says what it refused.
TEST(PlantedLinkProgramTest, NothingOutsideTheConfiningFoldersChanges) {
  TempDir dir;
  const fs::path root = dir.path();
  ASSERT_EQ(TwoHomes::Play(root, "eve", "wait 3000\nquit\n", "Eve").exit_code, 0);
  // Eve's save folder as it stands, which a link in the service folder now points at.
  auto snapshot = [](const fs::path& folder) {
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      all += entry.path().string() + "=" + TempDir::Read(entry.path().string()) + "\n";
    return all;
  };
  const std::string eve = snapshot(root / "eve/data");
  fs::create_directory_symlink(root / "eve/data", root / "service/handover");
  // The packs Ann's home keeps lead to a folder of its own; the content server's host folder
  // lies outside the server's folder.
  const fs::path outside = root / "outside";
  fs::create_directories(outside / "packs");
  fs::create_directories(root / "ann/localdata/downloads");
  fs::create_directory_symlink(outside / "packs", root / "ann/localdata/downloads/visitfriend");
  fs::copy(fs::path(QM_SOURCE_DIR) / "services/content", root / "content",
           fs::copy_options::recursive);
  fs::rename(root / "content/content.zqe-games.example", outside / "content.zqe-games.example");
  fs::create_directory_symlink(outside / "content.zqe-games.example",
                               root / "content/content.zqe-games.example");
  const std::string before = snapshot(outside);

  TempDir io;
  ProgramRun ann = RunQuillmarsh(
      io,
      {"--home", (root / "ann").string(), "--service", (root / "service").string(), "--store",
       "google", "--account", "Ann", "--content", (root / "content").string()},
      "wait 1000\nkhv befriend Eve\nkhv visit Eve\nwait 3000\nquit\n");
  EXPECT_EQ(snapshot(root / "eve/data"), eve);
  EXPECT_EQ(snapshot(outside), before);
  EXPECT_NE(ann.out.find("log error: [kithaven] refused to hand over a save in " +
                         (root / "service/handover").string()),
            std::string::npos)
      << ann.out;
  EXPECT_NE(ann.out.find("a link in its path is not followed"), std::string::npos);
  EXPECT_NE(ann.out.find("khv: the friend's town cannot be handed over"), std::string::npos);
  EXPECT_NE(ann.out.find("names no file inside the content server's folder"), std::string::npos)
      << ann.out;
}

// Links planted at the game's log and at the home's `data` folder, which holds the log, the save
// and the balance's copy: the game writes nothing outside the home, through neither, and tells
// the log's refusal once. A link at the log's place is refused and the game plays on; with
// `data` a link it stops at its start with the refusal; a link where the previous log is kept is
// replaced by the log, never followed.
TEST(PlantedLinkProgramTest, TheLogFollowsNoLinkOutOfTheHome) {
  struct Case {
    const char* name;
    const char* link;    // below the home
    const char* target;  // below the outside folder
    bool target_exists;
    bool log_refused;
    bool start_refused;
  } cases[] = {
      {"a dangling link at the log", "data/game.htm", "game.htm", false, true, false},
      {"a link at the log to a file outside", "data/game.htm", "game.htm", true, true, false},
      {"a link where the previous log is kept", "data/game.previous.htm", "previous.htm", true,
       false, false},
      {"the data folder a link to a folder outside", "data", "data", true, true, true},
      {"the data folder a dangling link", "data", "data", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(outside);
    // A home played once, so that a log and a save are there to be kept and replaced.
    {
      TempDir io;
      ASSERT_EQ(RunQuillmarsh(io, {"--home", home.string()}, "wait 2000\nquit\n").exit_code, 0);
    }
    const fs::path link = home / c.link;
    const fs::path target = outside / c.target;
    if (c.target_exists) {
      if (std::string(c.link) == "data")
        fs::create_directories(target);
      else
        dir.Write("outside/" + std::string(c.target), "outside\n");
    }
    fs::remove_all(link);
    if (std::string(c.link) == "data")
      fs::create_directory_symlink(target, link);
    else
      fs::create_symlink(target, link);
    auto snapshot = [&] {
      std::string all;
      for (const auto& entry : fs::recursive_directory_iterator(outside))
        all += entry.path().string() + "=" + TempDir::Read(entry.path().string()) + "\n";
      return all;
    };
    const std::string before = snapshot();
    TempDir io;
    ProgramRun run = RunQuillmarsh(io, {"--home", home.string()}, "wait 3000\nsave\nquit\n");
    EXPECT_EQ(run.exit_code == 0, !c.start_refused) << run.out;
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(fs::exists(target), c.target_exists);
    const std::string refusal = "log warning: [log] the log is not written: cannot write " +
                                (home / "data/game.htm").string() +
                                ": a link in its path is not followed";
    std::size_t told = 0;
    for (std::size_t at = run.out.find(refusal); at != std::string::npos;
         at = run.out.find(refusal, at + 1))
      ++told;
    EXPECT_EQ(told, c.log_refused ? 1u : 0u) << run.out;
    if (!c.log_refused) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home / "data/game.htm")));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link)));  // the kept log took its place
    }
    EXPECT_EQ(run.out.find("a link in its path is not followed") != std::string::npos,
              c.log_refused || c.start_refused);
    if (c.start_refused) {
      // The balance's user copy, written on the writer thread, is refused and the refusal told.
      EXPECT_NE(run.out.find("error: [balance] the shipped copy could not be kept: cannot write " +
                             (home / "data/balance.tbl").string() +
                             ": a link in its path is not followed"),
                std::string::npos)
          << run.out;
    }
  }
}

// ---------------------------------------------------------------- a database that cannot open

TEST(ServiceDatabaseProgramTest, OneThatCannotBeOpenedIsTheSameErrorWithAnAccountOrWithout) {
  TempDir dir;
  fs::create_directories(dir.path() / "service/kithaven.db");
  auto play = [&](const std::string& home, std::vector<std::string> account) {
    std::vector<std::string> args = {"--home", (dir.path() / home).string(), "--service",
                                     (dir.path() / "service").string()};
    args.insert(args.end(), account.begin(), account.end());
    TempDir io;
    return RunQuillmarsh(io, args, "wait 3000\nquit\n");
  };
  ProgramRun guest = play("guest", {});
  ProgramRun signed_in = play("ann", {"--account", "Ann"});
  EXPECT_FALSE(signed_in.killed);
  EXPECT_EQ(signed_in.exit_code, guest.exit_code);
  EXPECT_EQ(signed_in.out, guest.out);
  EXPECT_NE(guest.out.find("log error: [kithaven] the service's database cannot be used: cannot "
                           "open"),
            std::string::npos)
      << guest.out;
}

}  // namespace
}  // namespace qm::app
