// A coin pack bought through the runner with the program killed at each step of the purchase:
// before the tap, with the store's answer on its way, at the credit, at the save and while the
// writer and the store finish. After a restart on the same home the pack is credited exactly
// once when the store charged it, and not at all when it did not; so too when the store's answer
// comes late or is lost, the program killed up to the second start and the clock moved; and with
// a second home on the same store account, the pack is credited once in all, on the home that
// bought it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "program_run.h"
#include "services/json.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;
using qm::app::testing::ProgramRun;
using qm::app::testing::RunQuillmarsh;
using qm::testing::TempDir;

constexpr double kStartingCoins = 1500;
constexpr double kPackCoins = 5500;  // the second coin pack
// The pack is tapped at the session's frame 313 (250 frames of the first wait, 63 of the second);
// the store answers on a later frame.
constexpr const char* kBuy =
    "wait 4000\ntap money_cnt.money_cnt.buy_money_btn\nwait 1000\nstore next bought\n"
    "tap monetization_dlg.money_purchase_02_btn.button\nwait 1500\nquit\n";

ProgramRun Play(const fs::path& dir, const std::string& script, std::vector<std::string> env = {},
                const std::string& clock = "", const std::string& home = "home") {
  TempDir io;
  std::vector<std::string> args = {"--home", (dir / home).string(), "--service",
                                   (dir / "service").string()};
  if (!clock.empty()) args.insert(args.end(), {"--clock", clock});
  // A session killed at a kill point needs a process of its own.
  if (env.empty()) return qm::app::testing::PlayQuillmarsh(args, script);
  return RunQuillmarsh(io, args, script, env);
}

// The amount at a key of the save that a session's `save` prints, or that a save file holds.
double SavedAmount(const std::string& text, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(R"re(\[")re" + key + R"re("\]=(\d+))re"))) return -1;
  return std::stod(m[1].str());
}

// The coins a session's `save` prints.
double SavedCoins(const std::string& out) {
  return SavedAmount(out, "__money");
}

// How many purchases the store account holds (what the store charged).
std::size_t Charged(const fs::path& dir) {
  const std::string text = TempDir::Read((dir / "service/store/account.json").string());
  if (text.empty()) return 0;
  services::json::DecodeResult read = services::json::TryDecode(text, "account");
  if (!read.error.empty() || !read.value.IsTable()) return 0;
  const Value purchases = read.value.AsTable()->RawGet("purchases");
  return purchases.IsTable() ? purchases.AsTable()->Length() : 0;
}

class PurchaseKillTest : public ::testing::TestWithParam<int> {};

TEST_P(PurchaseKillTest, ThePackIsCreditedOnceWhenChargedAfterARestart) {
  const int frame = GetParam();
  TempDir dir;
  ProgramRun killed = Play(dir.path(), kBuy, {"QM_KILL_AT_FRAME=" + std::to_string(frame)});
  EXPECT_TRUE(killed.killed) << killed.out;
  const std::size_t charged = Charged(dir.path());
  EXPECT_LE(charged, 1u);
  ProgramRun again = Play(dir.path(), "wait 3000\nsave\nquit\n");
  ASSERT_EQ(again.exit_code, 0) << again.out;
  const double coins = SavedCoins(again.out);
  ProgramRun third = Play(dir.path(), "wait 3000\nsave\nquit\n");
  ASSERT_EQ(third.exit_code, 0) << third.out;
  std::cout << "kill at frame " << frame << " | charged " << charged
            << " | coins after the restart " << coins << "\n";
  EXPECT_EQ(coins, kStartingCoins + (charged ? kPackCoins : 0));
  EXPECT_EQ(SavedCoins(third.out), coins) << "credited once";
}

INSTANTIATE_TEST_SUITE_P(Frames, PurchaseKillTest,
                         ::testing::Values(300, 313, 314, 315, 316, 318, 322, 340),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Frame" + std::to_string(info.param);
                         });

// ---------------------------------------------------------------- answers late and lost

// A pack bought with each answer of the store (`bought`, `late`: it comes at the next start,
// `restored`: it is lost and the purchase shows only among the store's past purchases), the
// program killed at a random point between the buy tap and the end of the second start, and the
// device clock moved forward and back across the starts. However the save's time falls against
// the purchase's, the home that bought the pack is credited it exactly once when the store
// charged it.
struct LateCase {
  const char* answer;
  int killed_run;         // 0: the buying session, 1: the first start after it
  int frame;              // the frame of that run it is killed at
  const char* clocks[3];  // the device clock of the buying session and of the two starts
};

void PrintTo(const LateCase& c, std::ostream* os) {
  *os << c.answer << ", killed in run " << c.killed_run << " at frame " << c.frame << ", clocks "
      << c.clocks[0] << " " << c.clocks[1] << " " << c.clocks[2];
}

// The clocks: the purchase a day before the starts, or a day after them.
constexpr const char* kForward[3] = {"2026-01-01T00:00:00", "2026-01-02T00:00:00",
                                     "2026-01-03T00:00:00"};
constexpr const char* kBack[3] = {"2026-01-03T00:00:00", "2026-01-02T00:00:00",
                                  "2026-01-01T00:00:00"};
constexpr const char* kBackAndForth[3] = {"2026-01-02T00:00:00", "2026-01-01T00:00:00",
                                          "2026-01-03T00:00:00"};

// Kill frames drawn once from a fixed seed: in the buying session between the tap (frame 313)
// and its end, in the first start between its first frame and its save.
std::vector<LateCase> LateCases() {
  std::mt19937 random(63);
  std::uniform_int_distribution<int> buying(313, 380);
  std::uniform_int_distribution<int> starting(1, 190);
  std::vector<LateCase> cases;
  for (const char* answer : {"bought", "late", "restored"}) {
    for (const auto* clocks : {kForward, kBack, kBackAndForth}) {
      for (int run : {0, 1}) {
        LateCase c{answer, run, run == 0 ? buying(random) : starting(random), {}};
        std::copy(clocks, clocks + 3, c.clocks);
        cases.push_back(c);
      }
    }
  }
  return cases;
}

std::string BuyScript(const std::string& answer) {
  return "wait 4000\ntap money_cnt.money_cnt.buy_money_btn\nwait 1000\nstore next " + answer +
         "\ntap monetization_dlg.money_purchase_02_btn.button\nwait 1500\nquit\n";
}

class LateAnswerKillTest : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateAnswerKillTest, TheChargedPackIsCreditedOnceOnTheHomeThatBoughtIt) {
  const LateCase& c = GetParam();
  TempDir dir;
  const std::string kill = "QM_KILL_AT_FRAME=" + std::to_string(c.frame);
  auto run = [&](int index, const std::string& script) {
    std::vector<std::string> env;
    if (index == c.killed_run) env.push_back(kill);
    return Play(dir.path(), script, env, c.clocks[index < 3 ? index : 2]);
  };
  ProgramRun buying = run(0, BuyScript(c.answer));
  if (c.killed_run == 0) {
    EXPECT_TRUE(buying.killed) << buying.out;
  }
  const std::size_t charged = Charged(dir.path());
  EXPECT_LE(charged, 1u);
  ProgramRun first = run(1, "wait 3000\nsave\nquit\n");
  if (c.killed_run == 1) {
    EXPECT_TRUE(first.killed) << first.out;
  } else {
    ASSERT_EQ(first.exit_code, 0) << first.out;
  }
  ProgramRun second = run(2, "wait 3000\nsave\nquit\n");
  ASSERT_EQ(second.exit_code, 0) << second.out;
  ProgramRun third = run(3, "wait 3000\nsave\nquit\n");
  ASSERT_EQ(third.exit_code, 0) << third.out;
  const double coins = SavedCoins(second.out);
  std::cout << "store " << c.answer << " | clocks " << c.clocks[0] << " " << c.clocks[1] << " "
            << c.clocks[2] << " | killed in run " << c.killed_run << " at frame " << c.frame
            << " | charged " << charged << " | coins " << coins << ", then "
            << SavedCoins(third.out) << "\n";
  EXPECT_EQ(coins, kStartingCoins + (charged ? kPackCoins : 0));
  EXPECT_EQ(SavedCoins(third.out), coins) << "credited once";
}

INSTANTIATE_TEST_SUITE_P(Kills, LateAnswerKillTest, ::testing::ValuesIn(LateCases()),
                         [](const ::testing::TestParamInfo<LateCase>& info) {
                           return std::string(info.param.answer) + "_run" +
                                  std::to_string(info.param.killed_run) + "_frame" +
                                  std::to_string(info.param.frame) + "_" +
                                  std::to_string(info.index);
                         });

// How many of the store account's purchases are not finished (the store still delivers them).
std::size_t Open(const fs::path& dir) {
  const std::string text = TempDir::Read((dir / "service/store/account.json").string());
  std::size_t open = 0;
  for (std::size_t at = 0; (at = text.find("\"finished\": false", at)) != std::string::npos; ++at)
    ++open;
  return open;
}

// ---------------------------------------------------------------- two homes on one store account

// Two homes on one store account (a reinstall beside the old home, a second player on the
// device): home A buys the pack and is killed at a point of the purchase, then home B starts
// (killed in its first start or not) and A starts again, the clock moved forward or back across
// the starts. The pack is credited once in all, on A, whichever home starts next and however
// often; B keeps its starting coins.
struct HomesCase {
  int buying_frame;       // the frame of A's buying session it is killed at
  int b_frame;            // the frame of B's first start it is killed at (0: not killed)
  const char* answer;     // the store's answer to the purchase
  const char* clocks[3];  // the device clock of A's purchase, B's starts and A's starts
};

void PrintTo(const HomesCase& c, std::ostream* os) {
  *os << c.answer << ", A killed at frame " << c.buying_frame << ", B at frame " << c.b_frame;
}

std::vector<HomesCase> HomesCases() {
  std::vector<HomesCase> cases;
  // Killed before the tap, with the answer on its way, at the credit, at the save, while the
  // store finishes and after it; B killed in its loading or not at all.
  const int frames[] = {313, 315, 316, 318, 322, 340};
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    HomesCase c{frames[i], i % 2 == 0 ? 0 : 40 + 25 * static_cast<int>(i), "bought", {}};
    std::copy(i % 2 == 0 ? kForward : kBack, (i % 2 == 0 ? kForward : kBack) + 3, c.clocks);
    cases.push_back(c);
  }
  for (const char* answer : {"late", "restored"}) {
    HomesCase c{380, 0, answer, {}};
    std::copy(kBackAndForth, kBackAndForth + 3, c.clocks);
    cases.push_back(c);
  }
  return cases;
}

class TwoHomesKillTest : public ::testing::TestWithParam<HomesCase> {};

TEST_P(TwoHomesKillTest, ThePackIsCreditedOnceInAllOnTheHomeThatBoughtIt) {
  const HomesCase& c = GetParam();
  TempDir dir;
  auto kill = [](int frame) {
    return frame ? std::vector<std::string>{"QM_KILL_AT_FRAME=" + std::to_string(frame)}
                 : std::vector<std::string>{};
  };
  const std::string start = "wait 3000\nsave\nquit\n";
  ProgramRun buying = Play(dir.path(), BuyScript(c.answer), kill(c.buying_frame), c.clocks[0], "a");
  const std::size_t charged = Charged(dir.path());
  EXPECT_LE(charged, 1u);
  ProgramRun b_first = Play(dir.path(), start, kill(c.b_frame), c.clocks[1], "b");
  if (c.b_frame) {
    EXPECT_TRUE(b_first.killed) << b_first.out;
  }
  ProgramRun b = Play(dir.path(), start, {}, c.clocks[1], "b");
  ASSERT_EQ(b.exit_code, 0) << b.out;
  ProgramRun a = Play(dir.path(), start, {}, c.clocks[2], "a");
  ASSERT_EQ(a.exit_code, 0) << a.out;
  ProgramRun b_again = Play(dir.path(), start, {}, c.clocks[2], "b");
  ProgramRun a_again = Play(dir.path(), start, {}, c.clocks[1], "a");
  ASSERT_EQ(b_again.exit_code, 0) << b_again.out;
  ASSERT_EQ(a_again.exit_code, 0) << a_again.out;
  std::cout << "store " << c.answer << " | A killed at frame " << c.buying_frame << ", B at "
            << c.b_frame << " | charged " << charged << " | coins A " << SavedCoins(a.out) << ", B "
            << SavedCoins(b.out) << ", then A " << SavedCoins(a_again.out) << ", B "
            << SavedCoins(b_again.out) << " | open " << Open(dir.path()) << "\n";
  EXPECT_EQ(SavedCoins(b.out), kStartingCoins) << "another home's purchase";
  EXPECT_EQ(SavedCoins(b_again.out), kStartingCoins);
  EXPECT_EQ(SavedCoins(a.out), kStartingCoins + (charged ? kPackCoins : 0));
  EXPECT_EQ(SavedCoins(a_again.out), SavedCoins(a.out)) << "credited once";
  EXPECT_EQ(Open(dir.path()), 0u) << "the store finished what A credited";
}

INSTANTIATE_TEST_SUITE_P(Kills, TwoHomesKillTest, ::testing::ValuesIn(HomesCases()),
                         [](const ::testing::TestParamInfo<HomesCase>& info) {
                           return std::string(info.param.answer) + "_a" +
                                  std::to_string(info.param.buying_frame) + "_b" +
                                  std::to_string(info.param.b_frame);
                         });

// ---------------------------------------------------------------- a store without checksums

// A store that gives no checksums (`store checksums off`, kept by the store from then on): a coin
// pack bought, then a stamp pack, the program killed at each frame around the stamp pack's credit
// (before it, once the save holds it while the store still delivers it, once the store finished
// it). After a restart the stamp pack is credited exactly once when the store charged it: told
// apart by its own product's record, never by the coin pack's.
constexpr double kStartingStamps = 15;
constexpr double kStampPack = 55;  // the second stamp pack
constexpr const char* kBuyWithoutChecksums =
    "wait 4000\ntap money_cnt.money_cnt.buy_money_btn\nwait 1000\n"
    "tap monetization_dlg.money_purchase_02_btn.button\nwait 1500\n"
    "tap? achievement_info_dlg.ok_btn\nwait 500\nstore checksums off\n"
    "tap money_cnt.premium_money_cnt.buy_premium_money_btn\nwait 1000\n"
    "tap monetization_dlg.premium_purchase_02_btn.button\nwait 1500\nquit\n";

double Stamps(const std::string& text) {
  return SavedAmount(text, "__premium_money");
}

TEST(UncheckedPurchaseKillTest, TheStampPackIsCreditedOnceByItsOwnRecordAfterARestart) {
  bool saved_while_open = false;
  for (int frame = 523; frame <= 527; ++frame) {
    SCOPED_TRACE("killed at frame " + std::to_string(frame));
    TempDir dir;
    ProgramRun killed =
        Play(dir.path(), kBuyWithoutChecksums, {"QM_KILL_AT_FRAME=" + std::to_string(frame)});
    EXPECT_TRUE(killed.killed) << killed.out;
    ASSERT_GE(Charged(dir.path()), 1u);  // the coin pack
    const bool stamps_charged = Charged(dir.path()) == 2;
    const double saved = Stamps(TempDir::Read((dir.path() / "home/data/user.tbl").string()));
    saved_while_open =
        saved_while_open || (saved == kStartingStamps + kStampPack && Open(dir.path()));
    ProgramRun again = Play(dir.path(), "wait 3000\nsave\nquit\n");
    ASSERT_EQ(again.exit_code, 0) << again.out;
    std::cout << "kill at frame " << frame << " | stamp pack charged " << stamps_charged
              << " | saved stamps " << saved << " | open purchases " << Open(dir.path())
              << " | stamps after the restart " << Stamps(again.out) << "\n";
    EXPECT_EQ(Stamps(again.out), kStartingStamps + (stamps_charged ? kStampPack : 0));
    EXPECT_EQ(Open(dir.path()), 0u);
  }
  // One of the kills came where the save held the credit and the store still delivered it.
  EXPECT_TRUE(saved_while_open);
}

}  // namespace
}  // namespace qm::app
