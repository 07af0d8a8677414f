// The scene mode editor and god mode on the quillmarsh program, played from
// scripts/scenarios/support_ho_modes.qms by a super user's home (--support) on a tablet and a
// phone: the seven labels of the forced mode, the next scene in the chosen mode, "Close Selector"
// and back, and god mode through the Platform's card, whose award the map pays once; and god
// mode's mini-game award with the experience amulet's bonus, on the road a tester takes to it.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

// How often the pattern matches in the text.
std::size_t Count(const std::string& text, const std::string& pattern) {
  const std::regex re(pattern);
  return static_cast<std::size_t>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

class SupportHoModesProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportHoModesProgramTest, TheEditorStepsItsModesAndGodModeCompletesTheCardsLocation) {
  qm::testing::TempDir dir;
  testing::ProgramRun run =
      testing::RunSupportScenario(dir, GetParam().device, "support_ho_modes.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;

  // The scene entered after the editor chose night plays in the night.
  const std::size_t scene = out.find("> expect screen PlatformLocation");
  ASSERT_NE(scene, std::string::npos);
  const std::string scene_show = out.substr(scene, out.find("> find", scene) - scene);
  EXPECT_NE(scene_show.find("scene night"), std::string::npos) << scene_show;

  // "Close Selector": the still picture stands in for the map, and goes again.
  const std::size_t closed = out.find("> tap support_ho_modes_dlg.close_selector_btn");
  ASSERT_NE(closed, std::string::npos);
  const std::size_t reopened =
      out.find("> tap support_ho_modes_dlg.close_selector_btn", closed + 1);
  ASSERT_NE(reopened, std::string::npos);
  const std::string frozen = out.substr(closed, reopened - closed);
  EXPECT_NE(frozen.find("dialog closed support_ho_modes_dlg"), std::string::npos) << frozen;
  EXPECT_NE(frozen.find("dialog closed support_main_dlg"), std::string::npos) << frozen;
  EXPECT_NE(frozen.find("support_still_map"), std::string::npos) << frozen;
  const std::string live =
      out.substr(reopened, out.find("> tap support_ho_modes_dlg.god_mode_btn") - reopened);
  EXPECT_EQ(live.find("support_still_map"), std::string::npos) << live;

  // God mode: the entry cost once, the god-mode screen instead of the scene, then the map pays
  // the award once, in whole coins and experience named by the scene's award, and the award is
  // cleared.
  const std::size_t god = out.find("> tap support_ho_modes_dlg.god_mode_btn");
  ASSERT_NE(god, std::string::npos);
  const std::string played = out.substr(god);
  EXPECT_EQ(Count(played, "\nenergy \\d+ -> \\d+( \\(spent_energy_start_scene\\))?\n"), 1u)
      << played;
  const std::size_t screen = played.find("screen SupportGodModeScreen (hidden)");
  ASSERT_NE(screen, std::string::npos) << played;
  const std::size_t map = played.find("screen SelectorScreen (adventure)", screen);
  ASSERT_NE(map, std::string::npos) << played;
  EXPECT_EQ(played.find("screen PlatformLocation"), std::string::npos);
  const std::string paid = played.substr(map);
  EXPECT_EQ(Count(played, "\nmoney \\d+ -> \\d+"), 1u) << played;
  // The map pays the scene's completion award, under the reason a played scene's result gives it.
  EXPECT_EQ(Count(paid, "\nmoney \\d+ -> \\d+ \\(earned_scene_complete\\)\n"), 1u) << paid;
  EXPECT_EQ(Count(paid, "\nexperience \\d+ -> \\d+ \\(earned_scene_complete\\)\n"), 1u) << paid;
  const std::size_t award = played.rfind("location_awards = {");
  ASSERT_NE(award, std::string::npos);
  EXPECT_EQ(played.find("location_id = \"\",", award), award + 22) << played.substr(award);
}

// God mode's mini-game award, reached as a tester reaches it (scripts/scenarios/
// support_god_mode_puzzle.qms): Gain Level opens the railway station's mirror jigsaw, the amulet
// board puts the small experience amulet on the map's panel, and the jigsaw's card completes it
// through the god-mode screen. The map pays the completion at level 0 once: 40 coins, the coins
// without a bonus, and 15 experience with the amulet's 10 % rounded up, 17.
TEST_P(SupportHoModesProgramTest, GodModesMiniGameAwardCarriesTheExperienceAmuletsBonus) {
  qm::testing::TempDir dir;
  const testing::ProgramRun run =
      testing::RunSupportScenario(dir, GetParam().device, "support_god_mode_puzzle.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;
  EXPECT_EQ(out.find("script error"), std::string::npos) << out;

  // The menu opened over the level's new quests while their hands still swung.
  const std::size_t after_level = out.find("> tap experience_levelup_dlg.level_up_ok_btn");
  ASSERT_NE(after_level, std::string::npos);
  const std::size_t menu = out.find("dialog opened support_main_dlg", after_level);
  ASSERT_NE(menu, std::string::npos) << out.substr(after_level);
  // The hands have swung their swing by the time the board has placed the amulet.
  const std::size_t shown = out.find("\ndialogs ", out.find("> tap support_amulet_dlg.close_btn"));
  ASSERT_NE(shown, std::string::npos);
  const std::string dialogs = out.substr(shown + 1, out.find('\n', shown + 1) - shown - 1);
  EXPECT_EQ(dialogs.find("change_quest_finger_ani (opening)"), std::string::npos) << dialogs;

  const std::size_t card =
      out.find("> tap railway_station_dlg.JigsawMirrorPuzzle_object.location_btn");
  ASSERT_NE(card, std::string::npos);
  const std::string played = out.substr(card);
  EXPECT_EQ(Count(played, "\nenergy \\d+ -> \\d+ \\(spent_energy_start_minigame\\)\n"), 1u)
      << played;
  const std::size_t god = played.find("screen SupportGodModeScreen (hidden)");
  ASSERT_NE(god, std::string::npos) << played;
  const std::string paid = played.substr(god);
  EXPECT_EQ(Count(paid, "\nexperience 80 -> 97 \\(earned_minigame_complete\\)\n"), 1u) << paid;
  EXPECT_EQ(Count(paid, "\nmoney 1800 -> 1840 \\(earned_minigame_complete\\)\n"), 1u) << paid;
  EXPECT_EQ(Count(paid, "\nexperience \\d+ -> \\d+"), 1u) << paid;
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportHoModesProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm::app
