// The main support menu on the quillmarsh program, played from scripts/scenarios/support_menu.qms
// on a tablet and a phone by a tester's fresh home (--support): SUP waits for the Support content
// pack, then every one of the menu's 43 buttons is tapped on the town map. The buttons whose tool
// stays open leave the menu open (the back key and the close button close it alike), the others
// close it; the switches relabel themselves and change the save; the drop credits its things once;
// the tools of later support tools are links the game's log names. A fresh home without the support
// switch shows no overlay.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_menu_program {

using qm::testing::TempDir;

// The buttons that leave the menu open while their tool opens above it.
const std::set<std::string> kStaysOpen = {"note_btn",
                                          "modes",
                                          "ho_mode_selection",
                                          "daily_award_btn",
                                          "quest_base_dialog_btn",
                                          "scrape_dlg_btn",
                                          "load_scr_btn",
                                          "locations_stats",
                                          "friends_btn",
                                          "enable_social_btn",
                                          "collection_loc_debug_btn",
                                          "remove_all_items",
                                          "zoom_settings_btn",
                                          "add_item_btn",
                                          "create_totems",
                                          "cursor_btn"};

// The tools of the menu that stand, by the dialog each button opens.
const std::map<std::string, std::string> kOpens = {
    {"autoplay_btn", "support_autoplay_dlg"},
    {"locations_btn", "support_locations_dlg"},
    {"check_points_btn", "support_check_points_dlg"},
    {"modes", "support_selector_modes_dlg"},
    {"selector_btn", "support_selector_control_dlg"},
    {"load_scr_btn", "support_loading_screen"},
    {"facebook_btn", "support_facebook_dialog"},
    {"quest_base_dialog_btn", "support_base_quests_dlg"},
    {"ho_mode_selection", "support_ho_modes_dlg"},
    {"dialogs_btn", "support_dialogs_provider_dialog"},
    {"purchase_btn", "support_monetization_dlg"},
    {"zoom_settings_btn", "support_zoom_settings_dlg"},
    {"collection_btn", "support_collection_dlg"},
    {"add_artifact_btn", "support_artifacts_dlg"},
    {"amulet_btn", "support_amulet_dlg"},
    {"add_item_btn", "support_add_items_dlg"},
    {"note_btn", "support_notebook_dlg"},
    {"daily_award_btn", "support_daily_award_dlg"},
    {"offers_btn", "support_offers_dlg"},
    {"achievements_btn", "support_achievement_dlg"},
    {"scrape_dlg_btn", "support_scrape_info_dlg"},
};

const char* const kButtons[] = {"autoplay_btn",
                                "popup_btn",
                                "tab_btn",
                                "achievements_game_center_btn",
                                "note_btn",
                                "modes",
                                "locations_btn",
                                "ho_mode_selection",
                                "fps_btn",
                                "gain_level",
                                "daily_award_btn",
                                "check_points_btn",
                                "offers_btn",
                                "quest_base_dialog_btn",
                                "drop_item_btn",
                                "scrape_dlg_btn",
                                "achievements_btn",
                                "collection_btn",
                                "add_artifact_btn",
                                "amulet_btn",
                                "purchase_btn",
                                "new_game_btn",
                                "load_scr_btn",
                                "test_screen_btn",
                                "test_collections_btn",
                                "test_dialog_interface_btn",
                                "selector_btn",
                                "locations_stats",
                                "zoom_test_btn",
                                "facebook_btn",
                                "friends_btn",
                                "enable_social_btn",
                                "collection_loc_debug_btn",
                                "remove_all_items",
                                "show_quest_complete_btn",
                                "credits_screen_btn",
                                "real_time_dis_btn",
                                "zoom_settings_btn",
                                "add_item_btn",
                                "create_totems",
                                "cursor_btn",
                                "dialogs_btn",
                                "test_m3_pzl_btn"};

// What followed the button's tap up to the next command that closes the menu or opens it again.
std::string AfterTap(const std::string& out, const std::string& button) {
  const std::string tap = "> tap support_main_dlg." + button + "\n";
  const std::size_t at = out.find(tap);
  if (at == std::string::npos) return "";
  std::size_t end = out.size();
  for (const char* next :
       {"> tap support_cnt.support_btn", "> key back", "> tap support_main_dlg.close_btn"})
    end = std::min(end, out.find(next, at + tap.size()));
  return out.substr(at, end - at);
}

// Each `show` of the transcript, up to the next command.
std::vector<std::string> ShowBlocks(const std::string& out) {
  std::vector<std::string> blocks;
  for (std::size_t at = out.find("> show\n"); at != std::string::npos;
       at = out.find("> show\n", at + 1))
    blocks.push_back(out.substr(at, out.find("\n> ", at + 1) - at));
  return blocks;
}

// Whether the block shows a text of the menu, as its widget line does.
bool Shows(const std::string& block, const std::string& text) {
  return block.find("text=\"" + text) != std::string::npos;
}

class SupportMenuProgramTest : public ::testing::TestWithParam<testing::PlayDevice> {};

TEST_P(SupportMenuProgramTest, EveryButtonDoesWhatItsRowSays) {
  TempDir dir;
  const std::string home = dir.File("home");
  testing::ProgramRun run = testing::RunSupportScenario(dir, GetParam().device, "support_menu.qms");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::string& out = run.out;
  EXPECT_EQ(out.find("expect failed"), std::string::npos);

  for (const char* button : kButtons) {
    SCOPED_TRACE(button);
    const std::string after = AfterTap(out, button);
    ASSERT_FALSE(after.empty()) << "not tapped";
    const bool closed = after.find("dialog closed support_main_dlg") != std::string::npos;
    // The mass removal stays on the menu and fades to the rebuilt town map, which takes it along.
    if (std::string(button) == "remove_all_items") continue;
    EXPECT_EQ(closed, !kStaysOpen.count(button)) << after;
  }
  // Both ways of closing a menu that stayed open close it.
  EXPECT_NE(out.find("> key back\n> wait 300\ndialog closed support_main_dlg"), std::string::npos);
  EXPECT_NE(
      out.find("> tap support_main_dlg.close_btn\n> wait 300\ndialog closed support_main_dlg"),
      std::string::npos);

  // The labels: at the first opening, after the fog and version switches went once and twice,
  // after the five relabelling switches, and after the two that close the menu after they act.
  const std::vector<std::string> blocks = ShowBlocks(out);
  ASSERT_EQ(blocks.size(), 5u) << out;
  for (const char* text :
       {"Game ver: 1.10", "Fog off", "Balance rev. No 1", "Friends On", "Social post on",
        "Collection Images On", "Disable RealTimer", "Cursor OFF", "Show Quest Complete Btn",
        "Create All Totems", "Device Time: 2026/01/01 - 00:00:", "Server Time: 2026/01/01 - 00:00:",
        "Common play time: "})
    EXPECT_TRUE(Shows(blocks[0], text)) << text;
  for (const char* layer : {"path=back_effect_cnt\n", "path=effect_layer_cnt\n"}) {
    EXPECT_NE(blocks[0].find(layer), std::string::npos) << layer;
    EXPECT_EQ(blocks[1].find(layer), std::string::npos) << layer;
    EXPECT_NE(blocks[2].find(layer), std::string::npos) << layer;
  }
  EXPECT_TRUE(Shows(blocks[1], "Fog on"));
  EXPECT_TRUE(Shows(blocks[1], "Game ver: 3.0"));
  EXPECT_TRUE(Shows(blocks[2], "Fog off"));
  EXPECT_TRUE(Shows(blocks[2], "Game ver: 1.0"));
  for (const char* text : {"Friends Off", "Social post off", "Collection Images Off",
                           "Create All Totems", "Cursor ON"})
    EXPECT_TRUE(Shows(blocks[3], text)) << text;
  EXPECT_TRUE(Shows(blocks[4], "Show Quest Complete Btn"));
  EXPECT_TRUE(Shows(blocks[4], "Enable RealTimer"));

  // The drop: eight pieces, and one of each resource, credited once.
  const std::string drop = AfterTap(out, "drop_item_btn");
  for (const char* item :
       {"collection_home_return_camera", "collection_detective_cap", "collection_apothecary_herbs",
        "collection_fairground_balloon", "collection_model_railway_carriage",
        "collection_orchard_apple", "collection_passenger_hat", "collection_seafarer_anchor"})
    EXPECT_NE(drop.find(std::string("item ") + item + " 0 -> 1"), std::string::npos) << item;
  for (const char* resource : {"money", "stamps", "energy", "experience"})
    EXPECT_EQ(testing::Matches(drop, std::regex(std::string(resource) + " \\d+ -> \\d+.*")).size(),
              1u)
        << resource << drop;
  EXPECT_NE(AfterTap(out, "gain_level").find("level 1 -> 2"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(home) / "locations.txt"));

  for (const auto& [button, dialog] : kOpens) {
    const std::string tap = "> tap support_main_dlg." + button + "\n";
    const std::size_t at = out.find(tap);
    ASSERT_NE(at, std::string::npos) << button;
    EXPECT_NE(out.find("dialog opened " + dialog, at), std::string::npos) << button;
  }
}

TEST_P(SupportMenuProgramTest, AHomeWithoutTheSupportSwitchShowsNoOverlay) {
  TempDir dir;
  testing::ProgramRun run = testing::PlayQuillmarsh(
      {"--home", dir.File("home"), "--device", GetParam().device, "--log-echo", "off"},
      "wait 3000\nclose-notices\nwait 500\nshow\ntap? support_cnt.support_btn\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("screen SelectorScreen type adventure running"), std::string::npos);
  EXPECT_EQ(run.out.find("container \"support_cnt\""), std::string::npos);
  EXPECT_EQ(run.out.find("skip_tutorial_dlg"), std::string::npos);
  EXPECT_NE(run.out.find("tap? support_cnt.support_btn: not there"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportMenuProgramTest,
                         ::testing::ValuesIn(testing::kPlayDevices),
                         [](const ::testing::TestParamInfo<testing::PlayDevice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace support_menu_program
}  // namespace qm::app
