// A combo chain in a real scene on the quillmarsh program, as a player who skipped the tutorial
// plays it: three quick finds raise the chain level by level on the combo bar and the score box,
// the third wins the location's first reward, whose icon hops up from the bar and goes, and the
// chain runs out when no find follows; every new visit starts a chain of its own.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

constexpr const char* kEnter = "wait 4000\nscene KitchenLocation text\nwait 3000\n";

// Every line of the transcript that starts with `prefix`, in order.
std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : testing::TranscriptLines(out)) {
    const std::size_t text = line.find_first_not_of(' ');
    if (text != std::string::npos && line.compare(text, prefix.size(), prefix) == 0)
      lines.push_back(line.substr(text));
  }
  return lines;
}

// The transcript from the n-th `show` (counted from 1) to the next command.
std::string ComboShown(const std::string& out, int n) {
  std::size_t at = 0;
  for (int i = 0; i < n; ++i) {
    at = out.find("> show\n", at);
    if (at == std::string::npos) return {};
    at += 7;
  }
  return out.substr(at, out.find("\n> ", at) - at);
}

class SceneComboProgramTest : public ::testing::Test {
 protected:
  // A first session makes the save; the player then skips the tutorial, whose first stages keep
  // the combo out of sight.
  void SetUp() override {
    std::string error;
    save_ = testing::FirstSessionSave(
        [](const TableRef& save) { save->RawSet("skip_tutorial", true); }, error);
    ASSERT_FALSE(save_.empty()) << error;
  }

  // Plays the script on a home that holds the prepared save.
  std::string Play(const std::string& script) {
    TempDir dir;
    testing::WriteHomeSave(dir, "home", save_);
    testing::ProgramRun run =
        testing::PlayQuillmarsh({"--home", dir.File("home"), "--log-echo", "off"}, script);
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    return run.out;
  }

  std::string save_;
};

TEST_F(SceneComboProgramTest, QuickFindsRaiseTheChainAndTheFirstRewardFlies) {
  // Where the things to find lie that the view shows now.
  const std::string first = Play(std::string(kEnter) + "show\nquit\n");
  std::vector<std::string> taps;
  for (const std::string& line : testing::TranscriptLines(first)) {
    const std::optional<testing::ShownThing> thing = testing::ReadShownThing(line);
    if (thing && !thing->decoy && thing->state == "active" && thing->in_view && !thing->x.empty())
      taps.push_back("tap " + thing->x + " " + thing->y);
  }
  ASSERT_GE(taps.size(), 3u) << first;
  const std::vector<std::string> before = Lines(first, "scene combo ");
  ASSERT_EQ(before.size(), 1u) << first;
  EXPECT_EQ(before[0].rfind("scene combo level 0, points 0, timer 0 of ", 0), 0u) << before[0];

  std::string script = kEnter;
  for (int i = 0; i < 3; ++i) script += taps[i] + "\nwait 50\nshow\n";
  script += "wait 300\nshow\nwait 1500\nshow\nwait 8000\nshow\nquit\n";
  const std::string out = Play(script);
  const std::vector<std::string> combo = Lines(out, "scene combo ");
  ASSERT_EQ(combo.size(), 6u) << out;
  // Level by level, each find earning more points; the timer full again after each find.
  EXPECT_EQ(combo[0].rfind("scene combo level 1, points 5, timer ", 0), 0u) << combo[0];
  EXPECT_EQ(combo[1].rfind("scene combo level 2, points 15, timer ", 0), 0u) << combo[1];
  EXPECT_EQ(combo[2].rfind("scene combo level 3, points 30, timer ", 0), 0u) << combo[2];
  EXPECT_NE(combo[2].find(", first won"), std::string::npos) << combo[2];
  const std::string reward = combo[2].substr(combo[2].find(", reward ") + 9);
  ASSERT_FALSE(reward.empty());

  // The bar's level fill over the chain, and the score box rolling up.
  const std::vector<std::string> levels = Lines(out, "progress_bar \"combo_level_pb\"");
  ASSERT_GE(levels.size(), 3u) << out;
  EXPECT_NE(levels[0].find("100/500"), std::string::npos) << levels[0];
  EXPECT_NE(levels[2].find("300/500"), std::string::npos) << levels[2];

  // The won reward's icon hops up from the bar with its counter, then goes.
  const std::string won = ComboShown(out, 3);
  const std::string rising = ComboShown(out, 4);
  const std::string gone = ComboShown(out, 5);
  static const std::regex icon(
      R"(entity "combo_reward_icon" [^\n]*sprite=final_combo_reward_\w+_spr)");
  EXPECT_TRUE(std::regex_search(won, icon)) << won;
  EXPECT_NE(won.find("label \"counter3\""), std::string::npos) << won;
  static const std::regex risen(
      R"(entity "combo_reward_icon" [^\n]*look=\(0,-[0-9.]+ scale [^\n]*sprite=final_combo_reward_)");
  EXPECT_TRUE(std::regex_search(rising, risen)) << rising;
  EXPECT_FALSE(std::regex_search(gone, icon)) << gone;
  EXPECT_EQ(gone.find("label \"counter3\""), std::string::npos) << gone;
  // The first reward is won: its picture and amount leave the bar, the final reward stays.
  EXPECT_NE(won.find("image \"first_combo_reward_img\""), std::string::npos) << won;
  EXPECT_EQ(gone.find("image \"first_combo_reward_img\""), std::string::npos) << gone;
  EXPECT_EQ(gone.find("label \"first_combo_lbl\""), std::string::npos) << gone;
  EXPECT_NE(gone.find("image \"final_combo_reward_img\""), std::string::npos) << gone;

  // With no further find the chain runs out; its points stay.
  EXPECT_EQ(combo[5].rfind("scene combo level 0, points 30, timer 0 of ", 0), 0u) << combo[5];
}

// A visit entered while another one runs (the runner's `scene` from a scene) and one entered after
// the game's own way out of a scene (the leave confirmed, the result closed, the town map) both
// start at the chain's start values.
TEST_F(SceneComboProgramTest, EveryNewVisitStartsItsChainAfresh) {
  const std::string out = Play(
      "wait 4000\nscene ParkLocation text\nwait 3000\nfind\nwait 50\nfind\nwait 50\nshow\n"
      "scene KitchenLocation text\nwait 3000\nshow\nfind\nwait 50\nshow\n"
      "tap ho_bottom_panel.back_btn\nwait 700\ntap ho_exit_confirm_dlg.ok_btn\nwait 3000\n"
      "tap ho_complete_dlg.complete_level_ok_btn\nwait 4000\n"
      "scene ParkLocation text\nwait 3000\nshow\nquit\n");
  const std::vector<std::string> combo = Lines(out, "scene combo ");
  ASSERT_EQ(combo.size(), 4u) << out;
  EXPECT_EQ(combo[0].rfind("scene combo level 2, points 15, ", 0), 0u) << combo[0];
  EXPECT_EQ(combo[1].rfind("scene combo level 0, points 0, timer 0 of ", 0), 0u) << combo[1];
  EXPECT_EQ(combo[2].rfind("scene combo level 1, points 5, ", 0), 0u) << combo[2];
  EXPECT_EQ(combo[3].rfind("scene combo level 0, points 0, timer 0 of ", 0), 0u) << combo[3];
}

}  // namespace
}  // namespace qm::app
