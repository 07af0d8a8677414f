// The balance loader on real files in a temporary installation: loading with its fallbacks, the
// downloaded copy and its checks, pending updates and Refresh, the change notice after Reload and
// after an applied update, and publishing on phone and Windows desktop builds.
#include "game/data/balance/balance_proxy.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/engine.h"
#include "game/common/utils/file_utils.h"
#include "game/data/balance/balance_fixture.h"
#include "game/data/version/game_update.h"
#include "services/local_update_checker.h"

namespace qm::testing {
namespace {

namespace Proxy = Balance::Proxy;

// Runs the balance loader on real files and checks which copy is published, what stays on disk,
// what is logged and who is notified. At a load the user copy is used only if its side file
// matches and its content is accepted; otherwise the shipped copy replaces it. A downloaded copy
// moves from the cache folder to the user copy and then into the published data: `OnUpdatesReady`
// marks it pending, `Refresh` asks the checker to apply it, and `OnApplyUpdatesFinished` stores,
// publishes and notifies. Loader state belongs to the current run, so table tests start a new run
// and call `Fresh` for each case.
class BalanceProxyTest : public BalanceFixture {
 public:
  // Looked up on each call, because table tests replace the current run between cases; a reference
  // kept from one case would not describe the next.
  const Proxy::State& State() { return qm::Run().Get<Proxy::State>(); }
  // Puts text into the user copy with a side file that matches it.
  void WriteUserCopy(const std::string& text) {
    // The side file is made from the user copy on disk, so the text has to be written first.
    WriteUser(kUser, text);
    save_file_crc(UserPath(kUser));
  }
  // The downloaded copy lies under `cache/` in the user folder, which is why it goes through
  // `WriteUser` and its wait for queued writes.
  void WriteCache(const std::string& text) { WriteUser(kCache, text); }
  int ChangeCount() const { return changes_; }
  // Counts only notices sent after this call. Tests call it after `Load`, so the count covers the
  // update or reload under test.
  void CountChanges() {
    Balance::OnChange().Add(this, [this] { ++changes_; });
  }
  // Belongs to the fixture and not to a run, so a table test that counts in several cases has to
  // reset it itself.
  int changes_ = 0;
};

// --- loading and its fallbacks

TEST_F(BalanceProxyTest, LoadWithItsFallbacks) {
  // Has every top-level key of the shipped balance, though with empty tables and a number for
  // `kind`. It is accepted, so the comparison with the shipped copy asks neither for nested keys
  // nor for equal types. Revision 9 tells it apart from the shipped 1.
  const std::string newer =
      "balance = { revision = 9, starting_money = 1, starting_premium_money = 1,"
      " starting_energy = 1, strength_system = {}, shop_items = {}, kind = 1,"
      " ho_search_time = {}, location_state = {} }";
  struct Case {
    const char* name;
    std::function<void(BalanceProxyTest&)> setup;
    double revision;        // revision of the published data
    bool user_is_stable;    // the user copy is the shipped copy afterwards
    // Expected only when the side file matches but the content is refused. A missing or wrong side
    // file leads to the shipped copy without this line.
    int out_of_date_lines;  // "[balance] user balance probably is out of date."
  };
  const std::vector<Case> cases = {
      {"first start, no user copy", [](BalanceProxyTest&) {}, 1, true, 0},
      {"user copy with a matching side file", [&](BalanceProxyTest& t) { t.WriteUserCopy(newer); },
       9, false, 0},
      {"side file deleted",
       [&](BalanceProxyTest& t) {
         t.WriteUserCopy(newer);
         t.RemoveUser(std::string(kUser) + ".crc");
       },
       1, true, 0},
      {"side file not matching",
       [&](BalanceProxyTest& t) {
         t.WriteUserCopy(newer);
         t.WriteUser(std::string(kUser) + ".crc", "12345");
       },
       1, true, 0},
      // What a loss of power can leave of the shipped copy's restore, which is not synced.
      {"user copy and side file left empty",
       [](BalanceProxyTest& t) {
         // Two empty files must not pass as a matching pair, or the loader would go on to read an
         // empty balance.
         t.WriteUser(kUser, "");
         t.WriteUser(std::string(kUser) + ".crc", "");
       },
       1, true, 0},
      {"user copy cut short, side file whole",
       [&](BalanceProxyTest& t) {
         t.WriteUserCopy(newer);
         // Uses `WriteUser` so that the side file keeps describing the whole text, and the half
         // left in the user copy no longer matches it.
         t.WriteUser(kUser, newer.substr(0, newer.size() / 2));
       },
       1, true, 0},
      {"user copy unreadable, side file matching",
       [](BalanceProxyTest& t) { t.WriteUserCopy("balance = { revision = "); }, 1, true, 1},
      {"user copy of another root name",
       [](BalanceProxyTest& t) { t.WriteUserCopy("other = { revision = 3 }"); }, 1, true, 1},
      {"downloaded user copy lacking a shipped key",
       [](BalanceProxyTest& t) { t.WriteUserCopy("balance = { revision = 5, shop_items = {} }"); },
       1, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The new run comes before `Fresh`, so the installation belongs to it, and the exact log
    // counts and counters checked below start from nothing in each case.
    qm::testing::TestRun run;
    Fresh();
    c.setup(*this);
    Proxy::Load();
    EXPECT_EQ(Balance::Key("revision").AsNumber(), c.revision);
    // `ReadUser` waits for queued writes, which matters because the shipped copy is restored on
    // the writer thread. The side file check that follows relies on this wait too.
    EXPECT_EQ(ReadUser(kUser) == TempDir::Read(GamePath(kStable)), c.user_is_stable);
    EXPECT_TRUE(check_file_crc(UserPath(kUser)));
    EXPECT_EQ(CountLog("[balance] user balance probably is out of date.", engine::LogStyle::Plain),
              c.out_of_date_lines);
    EXPECT_EQ(CountStyle(engine::LogStyle::RedBold), 0);
    // This counter belongs to the loader and is not the `revision` field of the data: it is 1
    // after the first load even when the published balance says 9.
    EXPECT_EQ(State().revision, 1);
    EXPECT_EQ(State().revision_published, 1);
    EXPECT_EQ(CountLog("# balance dynamic fix will be applied "), 1);
  }
}

TEST_F(BalanceProxyTest, LoadFailures) {
  struct Case {
    const char* name;
    std::function<void(BalanceProxyTest&)> setup;
    const char* error;
    int red_lines;
  };
  // A missing shipped copy is reported by the exception alone, while an unreadable one also writes
  // two red lines: a general one and one with the place of the error.
  const std::vector<Case> cases = {
      {"missing shipped copy, no user copy", [](BalanceProxyTest& t) { t.RemoveGame(kStable); },
       "Stable balance does not exist!", 0},
      {"missing shipped copy, unreadable user copy",
       [](BalanceProxyTest& t) {
         t.WriteUserCopy("balance = {");
         t.RemoveGame(kStable);
       },
       "Stable balance does not exist!", 0},
      {"shipped copy unreadable too",
       [](BalanceProxyTest& t) { t.WriteGame(kStable, "balance = { revision = 1,, }"); },
       "Failed to obtain balance data!", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Fresh();
    c.setup(*this);
    try {
      Proxy::Load();
      // Records a failure without throwing, so the handler below cannot swallow it when `Load`
      // wrongly succeeds.
      ADD_FAILURE() << "loaded";
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    // A failed load leaves nothing behind: no published data and no loader revision.
    EXPECT_TRUE(Balance::Data().IsNil());
    EXPECT_FALSE(State().revision.has_value());
    EXPECT_EQ(CountStyle(engine::LogStyle::RedBold), c.red_lines);
    if (c.red_lines) {
      EXPECT_EQ(CountLog("[balance] failed to load in-game balance data"), 1);
      // The bad text was put in the shipped copy, but the error names the user copy, because that
      // is the file read after the restore.
      EXPECT_EQ(CountLog("[balance] " + UserPath(kUser) + ":1:"), 1);
    }
  }
}

// Without the shipped file there are no shipped keys to compare with, and a user copy with a
// matching side file must still load.
TEST_F(BalanceProxyTest, AMissingShippedCopyIsNotNeededWhileTheUserCopyIsSound) {
  WriteUserCopy(kBalanceV2);
  RemoveGame(kStable);
  Proxy::Load();
  EXPECT_EQ(Balance::Key("revision").AsNumber(), 2);
}

// --- the downloaded copy

TEST_F(BalanceProxyTest, StoreCachedTakesOnlyAUsableDownloadedCopy) {
  struct Case {
    const char* name;
    std::optional<std::string> cache;
    bool taken;
  };
  // "failing a registered check" and "usable" use the same text. Only the key registered in the
  // loop for the first of them makes the results differ.
  const std::vector<Case> cases = {
      {"no downloaded copy", std::nullopt, false},
      {"unreadable", "balance = { revision = 2", false},
      {"code instead of data", "os.execute('rm -rf /')", false},
      {"no revision", "balance = { shop_items = {} }", false},
      {"a shipped key missing", "balance = { revision = 2, shop_items = {} }", false},
      {"failing a registered check", std::string(kBalanceV2) + "", false},
      {"usable", kBalanceV2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Fresh();
    Proxy::Load();
    // The second fixture balance has just the default record in `location_state`, so requiring
    // `loc_a` makes it unacceptable. The key is registered after `Load`, just before the
    // downloaded copy is judged.
    if (std::string(c.name) == "failing a registered check")
      Balance::AddRequiredKeys("store", {{"location_state", "loc_a"}});
    if (c.cache) WriteCache(*c.cache);
    // Taken after `Load`, which has already restored the user copy, so any later difference comes
    // from `StoreCached`. A refused copy must leave both the text and the side file unchanged.
    const std::string user_before = ReadUser(kUser);
    const std::string crc_before = ReadUser(std::string(kUser) + ".crc");
    EXPECT_EQ(Proxy::StoreCached(), c.taken);
    if (c.taken) {
      EXPECT_EQ(ReadUser(kUser), *c.cache);
      EXPECT_TRUE(check_file_crc(UserPath(kUser)));
    } else {
      EXPECT_EQ(ReadUser(kUser), user_before);
      EXPECT_EQ(ReadUser(std::string(kUser) + ".crc"), crc_before);
    }
    // The published data is not touched either way.
    EXPECT_EQ(Balance::Key("revision").AsNumber(), 1);
  }
}

// A refused copy is logged with the file it came from, whether its text or a check failed.
TEST_F(BalanceProxyTest, ARefusedCopyNamesItsFile) {
  struct Case {
    const char* name;
    bool downloaded;  // the downloaded copy (else the user copy at a load)
    const char* text;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"downloaded, unreadable", true, "balance = { revision = 2", ":1: "},
      {"downloaded, a shipped key missing", true, "balance = { revision = 2, shop_items = {} }",
       ": missing key '"},
      {"user copy, a shipped key missing", false, "balance = { revision = 5, shop_items = {} }",
       ": missing key '"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRun run;
    Fresh();
    std::string line;
    // A downloaded copy is refused by `StoreCached`, which returns false; a user copy is refused
    // inside `Load`, which goes on with the shipped copy instead of throwing. The wording of the
    // log line tells the two apart.
    if (c.downloaded) {
      Proxy::Load();
      WriteCache(c.text);
      EXPECT_FALSE(Proxy::StoreCached());
      line = "[balance] downloaded copy refused: " + UserPath(kCache) + c.why;
    } else {
      WriteUserCopy(c.text);
      Proxy::Load();
      line = "[balance] user copy refused: " + UserPath(kUser) + c.why;
    }
    EXPECT_EQ(CountLog(line), 1) << line;
  }
}

// --- live update

TEST_F(BalanceProxyTest, AnnouncementsMakeAnUpdatePendingUntilAScreenChangeAsks) {
  Proxy::Load();
  Proxy::Refresh();
  EXPECT_EQ(checker_->apply_requests, 0);  // nothing pending
  Proxy::OnUpdatesReady();
  Proxy::OnUpdatesReady();
  EXPECT_EQ(CountLog("[balance] Updates ready"), 2);
  // The load left the counter at 1 and each announcement adds one: 1 + 2 = 3. The published data
  // still has its own revision 1.
  EXPECT_EQ(State().revision, 3);
  EXPECT_TRUE(Proxy::IsUpdatePending());
  EXPECT_EQ(checker_->apply_requests, 0);
  EXPECT_EQ(Balance::Key("revision").AsNumber(), 1);  // nothing read or published yet
  Proxy::Refresh();
  EXPECT_EQ(checker_->apply_requests, 1);  // two announcements, one request
}

// An invalidation alone does not lead to a request; `Refresh` asks the checker only once a balance
// has been loaded.
TEST_F(BalanceProxyTest, RefreshBeforeTheFirstLoadAsksNothing) {
  Proxy::Invalidate();
  Proxy::Refresh();
  EXPECT_EQ(checker_->apply_requests, 0);
}

TEST_F(BalanceProxyTest, AnAppliedUpdatePublishesAndThenNotifies) {
  Proxy::Load();
  CountChanges();
  double revision_seen = 0;
  // Reads the balance from inside the notice. If the notice were sent before publishing, this
  // would record 1 instead of 2.
  Balance::OnChange().Add(&revision_seen,
                          [&] { revision_seen = Balance::Key("revision").AsNumber(); });
  WriteCache(kBalanceV2);
  Proxy::OnUpdatesReady();
  Proxy::Refresh();
  Proxy::OnApplyUpdatesStarted();
  Proxy::OnApplyUpdatesFinished(true);
  EXPECT_EQ(CountLog("[balance] Start applying updates"), 1);
  EXPECT_EQ(CountLog("[balance] Done applying updates"), 1);
  EXPECT_EQ(ChangeCount(), 1);
  EXPECT_EQ(revision_seen, 2);  // the notice comes after the new data is published
  EXPECT_FALSE(Proxy::IsUpdatePending());
  EXPECT_TRUE(State().updates_applied);
  EXPECT_EQ(State().friends_need_refresh, true);
  // The update is now the user copy as well, so it is what the next start finds.
  EXPECT_EQ(ReadUser(kUser), kBalanceV2);
  // The update is no longer pending, so a further screen change adds no request to the one made
  // above.
  Proxy::Refresh();
  EXPECT_EQ(checker_->apply_requests, 1);
}

TEST_F(BalanceProxyTest, AnApplyWithoutAUsableCopyKeepsTheUpdatePending) {
  struct Case {
    const char* name;
    std::optional<std::string> cache;
    bool applied;
    const char* log;
  };
  // In the first two cases the checker reports success but there is no balance to take. In the
  // last a usable copy lies in the cache, yet a failed apply means that it is not published.
  const std::vector<Case> cases = {
      {"applied, no downloaded balance", std::nullopt, true, "[balance] Done applying updates"},
      {"applied, unreadable balance", "balance = {", true, "[balance] Done applying updates"},
      {"the checker failed", kBalanceV2, false, "[balance] No updates were applied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Fresh();
    Proxy::Load();
    CountChanges();
    if (c.cache) WriteCache(*c.cache);
    Proxy::OnUpdatesReady();
    Proxy::Refresh();
    Proxy::OnApplyUpdatesFinished(c.applied);
    EXPECT_EQ(CountLog(c.log), 1);
    EXPECT_EQ(ChangeCount(), 0);
    EXPECT_EQ(Balance::Key("revision").AsNumber(), 1);
    // The friends flag follows the checker's answer, while `updates_applied` stays false in all
    // three cases because no new balance was published.
    EXPECT_EQ(State().friends_need_refresh, c.applied);
    EXPECT_FALSE(State().updates_applied);
    EXPECT_TRUE(Proxy::IsUpdatePending());
    Proxy::Refresh();  // the next screen change asks again
    EXPECT_EQ(checker_->apply_requests, 2);
    changes_ = 0;
  }
}

// No downloaded balance is written here, so the hook is shown to receive the checker's result,
// false included, whether or not the balance changed.
TEST_F(BalanceProxyTest, TheFriendsServiceHookGetsTheRefreshFlag) {
  std::vector<bool> flags;
  Proxy::SetFriendsRefreshHook([&](bool v) { flags.push_back(v); });
  Proxy::Load();
  Proxy::OnApplyUpdatesFinished(true);
  Proxy::OnApplyUpdatesFinished(false);
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

// `Reload` goes back to the shipped copy even though the user copy is sound and newer: revision 2
// is published first and 1 afterwards. It also clears the update announced in between.
TEST_F(BalanceProxyTest, ReloadPublishesTheShippedDataAndNotifiesOnce) {
  WriteUserCopy(kBalanceV2);
  Proxy::Load();
  EXPECT_EQ(Balance::Key("revision").AsNumber(), 2);
  CountChanges();
  Proxy::OnUpdatesReady();
  Proxy::Reload();
  EXPECT_EQ(Balance::Key("revision").AsNumber(), 1);
  EXPECT_EQ(ChangeCount(), 1);
  EXPECT_FALSE(Proxy::IsUpdatePending());
  Proxy::Refresh();
  EXPECT_EQ(checker_->apply_requests, 0);  // the pending update is not asked for again
}

TEST_F(BalanceProxyTest, AnAppliedUpdateReloadsTheDynamicDataToo) {
  // The store id selects the `Store.GOOGLE` entry. Its key starts as false, so no new version is
  // offered; the downloaded text sets it to true with 1.6.0, which is above the running 1.5.0.
  UseStore("google");
  Balance::SetRunningGameVersion("1.5.0");
  Balance::LoadLayer();
  EXPECT_FALSE(DynamicData::NewGameVersionAvailable());
  WriteUser(kCacheDynamic, R"(update_game_needed = {
    [Store.APPLE] = { key = false, version = "1.5.2" },
    [Store.GOOGLE] = { key = true, version = "1.6.0" },
  })");
  Proxy::OnApplyUpdatesFinished(true);  // no downloaded balance: the dynamic data still goes in
  EXPECT_TRUE(DynamicData::NewGameVersionAvailable());
}

// --- publishing on the two builds

TEST_F(BalanceProxyTest, ANodeHeldAcrossAnUpdate) {
  struct Case {
    bool desktop;
    // On desktop the published root is a read-only view that follows the update, so an older node
    // shows the three new items. On a phone a new table is published and an older node keeps the
    // two items of its own table.
    std::size_t items_after;  // what a node of `shop_items` taken before the update shows
  };
  for (const Case& c : {Case{true, 3}, Case{false, 2}}) {
    SCOPED_TRACE(c.desktop ? "Windows desktop" : "phone");
    qm::testing::TestRun run;
    Fresh();
    // Set before `Load`, because the platform decides whether a view or a plain table is
    // published.
    UseDesktop(c.desktop);
    Proxy::Load();
    const Balance::Ref root = Balance::Data();
    const Balance::Ref items = Balance::Key("shop_items");
    const Balance::Ref kind = Balance::Key("kind");
    WriteCache(kBalanceV2);
    Proxy::OnUpdatesReady();
    Proxy::OnApplyUpdatesFinished(true);
    EXPECT_EQ(items.Length(), c.items_after);
    EXPECT_EQ(root.SameNode(Balance::Data()), c.desktop);
    EXPECT_EQ(root.Get(Value("revision")).AsNumber(), c.desktop ? 2 : 1);
    // `kind` held a table and now holds a number.
    EXPECT_EQ(Balance::Key("kind").AsNumber(), 7);
    EXPECT_EQ(kind.Path({"depth", "leaf"}).AsNumber(), 1);  // an old node keeps its table
    EXPECT_EQ(Balance::Data().IsView(), c.desktop);
    if (c.desktop) {
      EXPECT_THROW(Balance::Key("shop_items").Set(Value(1), "x"), GameError);
    }
  }
}

TEST_F(BalanceProxyTest, TheDescriptorForTheUpdateChecker) {
  Balance::SetRunningGameVersion("1.5.2");
  Proxy::Load();
  services::UpdateCheckerDescriptor desc = Proxy::GetUpdateCheckerDesc();
  EXPECT_EQ(desc.name, "assets/downloadable");
  EXPECT_EQ(desc.version, "1.5.2");
  EXPECT_EQ(desc.interval, 15);
  // Calls the callbacks as a checker would, to show that the descriptor is connected to the
  // loader's own update steps.
  desc.callbacks.updates_ready();
  EXPECT_TRUE(Proxy::IsUpdatePending());
  desc.callbacks.apply_updates_started();
  desc.callbacks.apply_updates_finished(false);
  EXPECT_EQ(CountLog("[balance] No updates were applied"), 1);
}

// The whole road with the local update checker: the update is fetched, stays pending while the
// screen runs, and is published with its notice when the next screen change asks for it.
TEST_F(BalanceProxyTest, ALiveUpdateTakesEffectAtTheNextScreenChange) {
  // The last folder is the cache in which the loader looks for its downloaded copy, so what the
  // checker installs is what `StoreCached` later reads.
  auto checker = std::make_shared<services::LocalUpdateChecker>(
      GameFolder() / "services/updates", UserFolder() / "services/updates_staging",
      UserFolder() / "cache");
  services::Install(checker);
  Proxy::Load();
  CountChanges();
  services::Updates().Init("https://updates.example.com/qm/");
  services::Updates().Create(Proxy::GetUpdateCheckerDesc());
  // The path under the updates folder is the base address without its scheme, followed by the
  // descriptor's name and the file.
  WriteGame("services/updates/updates.example.com/qm/assets/downloadable/balance.tbl", kBalanceV2);
  // Runs 15100 ms in steps of 50, just past the descriptor's interval of 15 seconds, so that one
  // check for updates falls due.
  engine::Pump(15100, 50);
  EXPECT_TRUE(Proxy::IsUpdatePending());
  EXPECT_EQ(Balance::Key("revision").AsNumber(), 1);  // the running screen keeps its data
  EXPECT_EQ(ChangeCount(), 0);
  Proxy::Refresh();             // the screen change's preload
  EXPECT_EQ(ChangeCount(), 0);  // the checker answers on a later frame
  engine::Frame(16);
  EXPECT_EQ(ChangeCount(), 1);
  EXPECT_EQ(Balance::Key("revision").AsNumber(), 2);
  EXPECT_FALSE(Proxy::IsUpdatePending());
  EXPECT_EQ(ReadUser(kUser), kBalanceV2);
}

// --- the tutorial-time shift of starting resources

class FakeUser : public Balance::UserDataHooks {
 public:
  bool IsTutorialActive() override { return tutorial; }
  double GetMoney() override { return money; }
  void SetMoney(double v) override { money = v; }
  double GetPremiumMoney() override { return premium; }
  void SetPremiumMoney(double v) override { premium = v; }
  std::optional<Meter> GetEnergy() override { return energy; }
  void SetEnergy(const Meter& m) override { energy = m; }
  std::optional<Meter> GetStrength() override { return strength; }
  void SetStrength(const Meter& m) override { strength = m; }
  // `at` throws for a name that is not in the map, so a wrong resource name fails the test instead
  // of reading as 0.
  double GetStartingResource(std::string_view f) override { return start.at(std::string(f)); }
  void SetStartingResource(std::string_view f, double v) override { start[std::string(f)] = v; }
  bool tutorial = true;
  // Equal to the starting values below, which stands for a player who has neither spent nor earned
  // anything.
  double money = 100, premium = 12;
  std::optional<Meter> energy = Meter{80, 80};
  std::optional<Meter> strength = Meter{50, 50};
  // The starting values of the fixture's first balance.
  std::map<std::string, double> start = {
      {"money", 100}, {"premium_money", 12}, {"energy", 80}, {"strength", 50}};
};

// During the tutorial each resource moves by the new starting value minus the recorded one. With
// 30 coins left, a start raised from 100 to 150 gives 30 + 50 = 80. Energy and strength move both
// value and maximum, and results stop at 0.
TEST_F(BalanceProxyTest, TheTutorialShiftOfStartingResources) {
  using M = Balance::UserDataHooks::Meter;
  using Starts = std::map<std::string, double>;
  struct Case {
    const char* name;
    std::function<void(FakeUser&)> setup;
    const char* update;
    double money, premium;
    std::optional<M> energy, strength;
    Starts start;
  };
  const Starts raised = {{"money", 150}, {"premium_money", 20}, {"energy", 100}, {"strength", 60}};
  // Kept in a named string because the case table stores only a pointer to its text, which has to
  // stay valid through the loop.
  const std::string lower =
      R"(balance = { revision = 3, starting_money = 50, starting_premium_money = 5,
    starting_energy = 10, strength_system = { starting_strength = 0 }, shop_items = {}, kind = 1,
    ho_search_time = {}, location_state = {} })";
  const std::vector<Case> cases = {
      {"raised starting values", [](FakeUser&) {}, kBalanceV2, 150, 20, M{100, 100}, M{60, 60},
       raised},
      {"energy spent: value and maximum both move by the difference",
       [](FakeUser& u) {
         u.energy = M{30, 80};
       },
       kBalanceV2, 150, 20, M{50, 100}, M{60, 60}, raised},
      {"coins spent and stamps earned in the tutorial stay spent and earned",
       [](FakeUser& u) {
         u.money = 30;
         u.premium = 40;
       },
       kBalanceV2, 80, 48, M{100, 100}, M{60, 60}, raised},
      {"lower starting values never go below zero",
       [](FakeUser& u) {
         // Coins: 30 + (50 - 100) = -20, held at 0. Energy: 30 - 70 is held at 0 while the maximum
         // becomes 80 - 70 = 10. Strength: 20 - 50 is held at 0 and its maximum becomes 0.
         u.money = 30;
         u.energy = M{30, 80};
         u.strength = M{20, 50};
       },
       lower.c_str(), 0, 5, M{0, 10}, M{0, 0},
       Starts{{"money", 50}, {"premium_money", 5}, {"energy", 10}, {"strength", 0}}},
      {"no energy or strength record",
       [](FakeUser& u) {
         // Without a record there is nothing to shift, and the recorded starting value stays at 80
         // or 50 while those of coins and stamps move on.
         u.energy.reset();
         u.strength.reset();
       },
       kBalanceV2, 150, 20, std::nullopt, std::nullopt,
       Starts{{"money", 150}, {"premium_money", 20}, {"energy", 80}, {"strength", 50}}},
      {"outside the tutorial nothing changes", [](FakeUser& u) { u.tutorial = false; }, kBalanceV2,
       100, 12, M{80, 80}, M{50, 50}, FakeUser().start},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Fresh();
    Proxy::Load();
    auto user = std::make_shared<FakeUser>();
    c.setup(*user);
    // Installed after `Load`, so the update is the only balance change these hooks take part in.
    Balance::SetUserDataHooks(user);
    WriteCache(c.update);
    Proxy::OnUpdatesReady();
    Proxy::OnApplyUpdatesFinished(true);
    EXPECT_EQ(user->money, c.money);
    EXPECT_EQ(user->premium, c.premium);
    // Fatal on a mismatch, since the lines below read through the optional and an empty one must
    // not be dereferenced.
    ASSERT_EQ(user->energy.has_value(), c.energy.has_value());
    if (c.energy) {
      EXPECT_EQ(user->energy->value, c.energy->value);
      EXPECT_EQ(user->energy->max_value, c.energy->max_value);
    }
    ASSERT_EQ(user->strength.has_value(), c.strength.has_value());
    if (c.strength) {
      EXPECT_EQ(user->strength->value, c.strength->value);
      EXPECT_EQ(user->strength->max_value, c.strength->max_value);
    }
    // The recorded starting values must move along with the resources; if they kept the old
    // numbers, a later shift would add the same difference again.
    EXPECT_EQ(user->start, c.start);
  }
}

// An update may arrive before any user hooks are installed; the shift is then skipped, and the new
// balance must still be published.
TEST_F(BalanceProxyTest, NoShiftBeforeThePlayerProfileExists) {
  Proxy::Load();  // no hooks: nothing to do, nothing fails
  WriteCache(kBalanceV2);
  Proxy::OnUpdatesReady();
  EXPECT_NO_THROW(Proxy::OnApplyUpdatesFinished(true));
  EXPECT_EQ(Balance::Key("revision").AsNumber(), 2);
}

}  // namespace
}  // namespace qm::testing
