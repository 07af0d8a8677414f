// The bank as a tester drives it through the runner: a coin pack bought with each answer the
// local store can give, and what the save holds after the next start and on a fresh home that
// shares the store account, which never takes what the home that bought it took.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "game_play.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

constexpr double kStartingCoins = 1500;
constexpr double kPackCoins = 5500;  // the second coin pack

class BankScriptTest : public ::testing::Test {
 protected:
  // Plays the script on the home folder `home` below the test's folder, with the store account
  // in the shared service folder; the coins the save holds at the end.
  double Play(const std::string& home, const std::string& script) {
    EXPECT_EQ(Run(home, script + "save\nquit\n"), kExitOk) << out_;
    std::smatch m;
    const std::string text = out_;
    if (!std::regex_search(text, m, std::regex(R"re(\["__money"\]=(\d+))re"))) {
      ADD_FAILURE() << "no coins in the save: " << out_;
      return -1;
    }
    return std::stod(m[1].str());
  }

  // Plays the script with the game's own entry points, each session an hour after the one
  // before; its exit status (the transcript in out_).
  int Run(const std::string& home, const std::string& script) {
    return testing::PlayGameAt((dir_.path() / home).string(), (dir_.path() / "service").string(),
                               script, out_, 3600.0 * sessions_++);
  }

  TempDir dir_;
  std::string out_;
  int sessions_ = 0;
};

struct AnswerRow {
  const char* answer;
  double first;      // coins gained in the session that bought
  double next;       // after the next start on the same home
  double fresh;      // on a fresh home of the same store account
  const char* told;  // the line of the session that bought (empty: none)
};

// The one line that tells the coins credited, in the session that credits them.
constexpr const char* kCredited = "money 1500 -> 7000 (bought_money)";

void PrintTo(const AnswerRow& c, std::ostream* os) {
  *os << c.answer;
}

class BankAnswerScriptTest : public BankScriptTest,
                             public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(BankAnswerScriptTest, EachPurchaseIsCreditedExactlyOnce) {
  const AnswerRow& row = GetParam();
  const std::string buy = std::string("wait 4000\ntap money_cnt.money_cnt.buy_money_btn\n") +
                          "wait 1000\nstore next " + row.answer +
                          "\ntap monetization_dlg.money_purchase_02_btn.button\nwait 1500\n";
  // Each session tells what the purchase changed in coins, or that it changed nothing, in one line.
  auto told = [this](const std::string& line) {
    std::vector<std::string> lines;
    for (const auto& m :
         testing::Matches(out_, std::regex(R"((money|stamps) \S+ -> .*|purchase .*)")))
      lines.push_back(m[0]);
    return lines == (line.empty() ? std::vector<std::string>{} : std::vector<std::string>{line});
  };
  const bool credited_at_once = row.first > 0;
  EXPECT_EQ(Play("ann", buy), kStartingCoins + row.first);
  EXPECT_NE(out_.find(std::string("store answers the next purchase: ") + row.answer),
            std::string::npos);
  EXPECT_TRUE(told(row.told)) << out_;
  EXPECT_EQ(Play("ann", "wait 3000\n"), kStartingCoins + row.next);
  EXPECT_TRUE(told(!credited_at_once && row.next > 0 ? kCredited : "")) << "at the start\n" << out_;
  EXPECT_EQ(Play("ann", "wait 3000\n"), kStartingCoins + row.next) << "credited once";
  EXPECT_TRUE(told("")) << out_;
  EXPECT_EQ(Play("bob", "wait 3000\n"), kStartingCoins + row.fresh);
  EXPECT_TRUE(told(row.fresh > 0 ? kCredited : "")) << "on a fresh home\n" << out_;
  EXPECT_EQ(Play("bob", "wait 3000\n"), kStartingCoins + row.fresh) << "credited once";
  EXPECT_TRUE(told("")) << out_;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BankAnswerScriptTest,
    ::testing::Values(
        AnswerRow{"bought", kPackCoins, kPackCoins, 0, kCredited},
        AnswerRow{"cancelled", 0, 0, 0,
                  "purchase com.zqe.quillmarshkv.goldpack2 cancelled (no change)"},
        AnswerRow{"failed", 0, 0, 0, "purchase com.zqe.quillmarshkv.goldpack2 failed (no change)"},
        // A charge whose answer the session never gets is told in its own session all the same.
        AnswerRow{"late", 0, kPackCoins, 0,
                  "purchase com.zqe.quillmarshkv.goldpack2 charged, its answer late (credited at "
                  "the next start)"},
        // The lost answer: only the store's list of past purchases knows it, which the home that
        // bought it restores at its next start; a fresh home on the account does not.
        AnswerRow{"restored", 0, kPackCoins, 0,
                  "purchase com.zqe.quillmarshkv.goldpack2 charged, its answer lost (the store "
                  "lists it to restore)"}),
    [](const ::testing::TestParamInfo<AnswerRow>& info) { return std::string(info.param.answer); });

TEST_F(BankScriptTest, AnUnknownStoreAnswerIsAScriptError) {
  EXPECT_NE(Run("ann", "store next refunded\noffer touch nowhere\nquit\n"), kExitOk);
  EXPECT_NE(out_.find("expected bought, cancelled, failed, late or restored"), std::string::npos)
      << out_;
  EXPECT_NE(out_.find("no offer shows for nowhere"), std::string::npos);
}

}  // namespace
}  // namespace qm::app
