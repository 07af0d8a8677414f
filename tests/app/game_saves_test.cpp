// The game itself through the runner, as a player meets its save: store purchases restored on a
// first start without a save, and a home where the save cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "game_play.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

class GameSavesTest : public ::testing::Test {
 protected:
  // Plays a script with the game's own entry points on the test's home folder.
  int Play(const std::string& script) { return testing::PlayGame(home_, script, out_); }
  // The coins in the save the transcript printed.
  std::string SavedCoins() const {
    std::smatch m;
    return std::regex_search(out_, m, std::regex(R"(\["__money"\]=(\d+))")) ? m[1].str() : "";
  }
  bool Has(const std::string& text) const { return out_.find(text) != std::string::npos; }

  TempDir home_;
  std::string out_;
};

TEST_F(GameSavesTest, AStorePurchaseWithoutASaveIsCreditedOnTheFirstStartAndNeverAgain) {
  home_.Write("services/store/purchases.json",
              R"({"purchases": [{"product_id": "com.zqe.quillmarshkv.goldpack1",)"
              R"( "time": 820000000, "info": "return { money = 2200 }"}]})");
  EXPECT_EQ(Play("wait 3000\nsave\nquit\n"), kExitOk) << out_;
  EXPECT_EQ(SavedCoins(), "3700") << out_;  // the starting 1500 and the pack's 2200
  EXPECT_EQ(Play("wait 3000\nsave\nquit\n"), kExitOk) << out_;
  EXPECT_TRUE(Has("Successfully loaded user data file") ||
              TempDir::Read(home_.File("data/game.htm")).find("Successfully loaded") !=
                  std::string::npos);
  EXPECT_EQ(SavedCoins(), "3700") << out_;
}

TEST_F(GameSavesTest, AHomeWhereTheSaveCannotBeWrittenSaysSoAndExitsWithStatus3) {
  std::filesystem::create_directories(home_.File("data/user.tbl"));
  EXPECT_EQ(Play("wait 3000\nquit\n"), kExitGameFailed) << out_;
  const std::string error = "cannot write data/user.tbl: Is a directory";
  EXPECT_TRUE(Has("error: [user.data] progress is not being saved: " + error)) << out_;
  EXPECT_TRUE(
      Has("message box \"Error\": Failed to save the game. Your progress is not being "
          "saved.\\nReason : " +
          error + " [ok]"))
      << out_;
}

}  // namespace
}  // namespace qm::app
