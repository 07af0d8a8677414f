// Every change of the coins, stamps, energy, experience and item counts in the reference
// transcripts names its reason, and the check of a transcript's change lines tells a line without
// one from a line with one and from the other lines of a transcript.
#include "change_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_run.h"

namespace qm::app {
namespace {

TEST(ChangeLinesTest, ALineWithoutItsReasonIsFoundAfterItsCommand) {
  struct Case {
    const char* line;
    bool without_reason;
  };
  for (const Case& c : {
           Case{"money 1500 -> 1650", true},
           Case{"stamps 19 -> 20", true},
           Case{"energy 80 -> 74", true},
           Case{"experience 0 -> 80", true},
           Case{"item tool_item_hook 0 -> 1", true},
           Case{"money 1500 -> 1650 (ho_scene)", false},
           Case{"money 11500 -> 1500 (gold_deal)", false},
           Case{"item tool_item_hook 1 -> 0 (used)", false},
           Case{"energy 74 -> 80 (earned_levelup)", false},
           // The level follows the experience line that raised it.
           Case{"level 1 -> 2", false},
           Case{"> save money", false},
           Case{"money = 1500 (__money)", false},
           Case{"purchase com.zqe.money_01 cancelled (no change)", false},
           Case{"    label \"money_lbl\" (10,10 90x30) text=\"1500\"", false},
       }) {
    SCOPED_TRACE(c.line);
    const std::vector<std::string> found =
        testing::ChangeLinesWithoutReason(std::string("> wait 1000\n") + c.line + "\n");
    if (c.without_reason) {
      EXPECT_EQ(found, std::vector<std::string>{std::string(c.line) + "    after > wait 1000"});
    } else {
      EXPECT_TRUE(found.empty());
    }
  }
}

// The sessions the suite compares with the references are the players' roads the project ships:
// the first run with its restarts, purchases, friends, the tutorial skipped.
TEST(ChangeLinesTest, EveryReferenceTranscriptNamesTheReasonOfEachChange) {
  const std::filesystem::path folder = std::filesystem::path(QM_SOURCE_DIR) / "scripts/transcripts";
  std::vector<std::filesystem::path> references;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".txt" && entry.path().filename() != "sessions.txt")
      references.push_back(entry.path());
  std::sort(references.begin(), references.end());
  ASSERT_FALSE(references.empty()) << folder;
  for (const std::filesystem::path& reference : references) {
    SCOPED_TRACE(reference.filename().string());
    EXPECT_EQ(testing::ChangeLinesWithoutReason(qm::testing::TempDir::Read(reference.string())),
              std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace qm::app
