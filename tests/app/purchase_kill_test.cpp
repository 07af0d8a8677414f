// A coin pack bought through the runner with the program killed at each step of the purchase:
// before the tap, with the store's answer on its way, at the credit, at the save and while the
// writer and the store finish. After a restart on the same home the pack is credited exactly
// once when the store charged it, and not at all when it did not.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <regex>
#include <string>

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

ProgramRun Play(const fs::path& dir, const std::string& script, std::vector<std::string> env = {}) {
  TempDir io;
  return RunQuillmarsh(io, {"--home", (dir / "home").string(), "--service", (dir / "service").string()},
                       script, env);
}

// The coins a session's `save` prints.
double SavedCoins(const std::string& out) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex(R"re(\["__money"\]=(\d+))re"))) return -1;
  return std::stod(m[1].str());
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
  std::cout << "kill at frame " << frame << " | charged " << charged << " | coins after the restart "
            << coins << "\n";
  EXPECT_EQ(coins, kStartingCoins + (charged ? kPackCoins : 0));
  EXPECT_EQ(SavedCoins(third.out), coins) << "credited once";
}

INSTANTIATE_TEST_SUITE_P(Frames, PurchaseKillTest,
                         ::testing::Values(300, 313, 314, 315, 316, 318, 322, 340),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Frame" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace qm::app
