// The quillmarsh program as a user runs it: a script in, a transcript and an exit status out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/run.h"
#include "engine/picture.h"
#include "game_play.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;
using testing::TranscriptLines;

struct ProgramResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs a command (the program first), `input` on its standard input and the test's folder's
// "user-home" as $HOME.
ProgramResult RunCommand(const TempDir& dir, const std::vector<std::string>& command,
                         const std::string& input) {
  testing::ProgramRun run = testing::RunCommand(dir, command, input);
  if (run.exit_code == -1 && !run.killed) ADD_FAILURE() << "cannot start " << command[0];
  return ProgramResult{run.exit_code, std::move(run.out), std::move(run.err)};
}

// Runs the program of this build with the arguments; a new home's map starts no tutorial stage.
ProgramResult RunProgram(const TempDir& dir, const std::vector<std::string>& args,
                         const std::string& input = "") {
  std::vector<std::string> command = {QM_PROGRAM, "--hold-tutorial"};
  command.insert(command.end(), args.begin(), args.end());
  return RunCommand(dir, command, input);
}

// Expects lines starting with these texts to appear in the transcript in this order (other lines
// may lie between). Tree lines are matched by their start, since the details of each kind may grow.
void ExpectInOrder(const std::string& transcript, const std::vector<std::string>& expected) {
  auto lines = TranscriptLines(transcript);
  std::size_t at = 0;
  for (const auto& want : expected) {
    while (at < lines.size() && lines[at].rfind(want, 0) != 0) ++at;
    ASSERT_LT(at, lines.size()) << "missing, or out of order: '" << want << "' in\n" << transcript;
    ++at;
  }
}

bool HasLine(const std::string& transcript, const std::string& line) {
  for (const auto& l : TranscriptLines(transcript)) {
    if (l == line) return true;
  }
  return false;
}

class ProgramTest : public ::testing::Test {
 protected:
  // Plays a script with a fresh home folder, in this process (RunProgram runs the program itself).
  ProgramResult Play(const std::string& script, std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--hold-tutorial", "--home", home()});
    testing::ProgramRun run = testing::PlayProgram(args, script);
    return ProgramResult{run.exit_code, std::move(run.out), std::move(run.err)};
  }
  std::string home() const { return dir_.File("home"); }

  TempDir dir_;
};

TEST_F(ProgramTest, DemoScriptsPlayTheMainRoadAndARestart) {
  auto r = Play("", {"--script", std::string(QM_SOURCE_DIR) + "/scripts/demo.qms"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("script error"), std::string::npos) << r.out;
  ExpectInOrder(
      r.out,
      {
          "start tablet 1024x768 logical 1024x768 safe 0,0 1024x768 hd off lang en "
          "store apple tz UTC+00:00 title \"Quill Marsh\" clock 2026-01-01T00:00:00",
          "screen SplashScreen (splash)",
          "> show",
          "screen SplashScreen type splash fading-in",
          "    splash_container \"container\" (0,0 1024x768) phase=fading_in",
          "    button \"skip_btn\" (0,0 1024x768)",
          "> tap skip_btn",
          "initial loading step 1 of 17",
          "dialog opened loading_view",
          "screen SelectorScreen (adventure)",
          "dialog closed loading_view",
          "> show",
          "screen SelectorScreen type adventure running",
          // The house dialog with its cards and the locks of the locations not open yet.
          "> tap background_container.zoom_container.content.above_night_fixed.fixed_size."
          "railway_station_cnt.house_touch_btn",
          "dialog opened railway_station_dlg",
          "dialogs railway_station_dlg (opened)",
          "          container \"location_object_1\" (94,177 266x360)",
          "            button \"location_btn\" (107,207 240x180)",
          "            label \"name_lbl\" (140,181 200x24) transparent text=\"Platform\"",
          "            label \"lock_required_lbl\"",
          // The entry paid, the scene played to success, its result dialog.
          "> tap railway_station_dlg.PlatformLocation_object.location_btn",
          "dialog closed railway_station_dlg",
          "screen PlatformLocation (hidden)",
          "scene PlatformLocation regime text modes none (new visit)",
          "> find",
          "find ",
          "dialog opened ho_complete_dlg",
          "      label \"title_lbl\"",
          "        image \"medal_img\" (300,300 110x110) sprite=house_master_level_large_01_spr",
          "        image \"medal_img\" (300,300 110x110) sprite=house_master_level_large_03_spr",
          // Back on the map: the award poured and collected, the experience raised.
          "> tap ho_complete_dlg.complete_level_ok_btn",
          "dialog closed ho_complete_dlg",
          "screen SelectorScreen (adventure)",
          "dialog opened upgrade_house_notify_dlg",
          "> save experience",
          "experience = {",
          // More visits until the level-up dialog.
          "dialog opened experience_levelup_dlg",
          "> tap experience_levelup_dlg.level_up_ok_btn",
          "dialog closed experience_levelup_dlg",
          "> save experience",
          "  __level = 2,",
          "> open pause_dlg",
          "dialog opened pause_dlg",
          "> tap pause_dlg.resume_btn",
          "dialog closed pause_dlg",
          "> open sys_options_dlg",
          "dialog opened sys_options_dlg",
          "      track_bar \"music_volume_trb\" (352,236 320x40) value=25",
          "      track_bar \"sound_volume_trb\" (352,322 320x40) value=75",
          "dialog closed sys_options_dlg",
          "> quit",
          "exit 0",
      });
  EXPECT_TRUE(std::filesystem::exists(home() + "/data/game.htm"));

  // The second run on the same home folder loads the save the first one wrote: the level
  // reached and the volumes set.
  auto again = Play("", {"--script", std::string(QM_SOURCE_DIR) + "/scripts/demo_restart.qms"});
  EXPECT_EQ(again.exit_code, 0) << again.out << again.err;
  ExpectInOrder(
      again.out,
      {"screen SplashScreen (splash)", "screen SelectorScreen (adventure)", "> save experience",
       "  __level = 2,", "> save ho_scenes.PlatformLocation.mastering_level",
       "ho_scenes.PlatformLocation.mastering_level = ", "> save user_name",
       "save user_name:", "user_name = ", "> save __settings", "save __settings:", "__settings = {",
       "  music_volume = 25,", "  effects_volume = 75,", "}", "exit 0"});
  EXPECT_NE(TempDir::Read(home() + "/data/game.htm").find("Successfully loaded user data file"),
            std::string::npos);
}

// From the town map through the house dialog into a scene: a play button tapped twice pays the
// entry once and enters once; the save holds the energy taken.
TEST_F(ProgramTest, TheHouseDialogsPlayButtonPaysTheEntryOnceAndEntersTheScene) {
  auto r = Play(
      "wait 2000\n"
      "tap railway_station_cnt.house_big_btn\n"
      "wait 600\n"
      "tap railway_station_dlg.PlatformLocation_object.location_btn\n"
      "tap 230 297\n"
      "wait 2000\n"
      "save statistics.energy_spent\n");
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  ExpectInOrder(r.out, {"dialog opened railway_station_dlg",
                        "> tap railway_station_dlg.PlatformLocation_object.location_btn",
                        "dialog closed railway_station_dlg", "screen PlatformLocation (hidden)",
                        "> save statistics.energy_spent",
                        "save statistics.energy_spent:", "statistics.energy_spent = 6"});
}

// A relative home names a folder of the current directory: the save and the services' files both
// go there, none into the game's own folder.
TEST_F(ProgramTest, ARelativeHomeIsAFolderOfTheCurrentDirectory) {
  const std::string cwd = dir_.File("cwd");
  std::filesystem::create_directories(cwd);
  const std::string name = "relative-home-" + std::to_string(::getpid());
  const std::string in_game_folder = std::string(QM_SOURCE_DIR) + "/" + name;
  testing::ProgramRun run = testing::RunCommand(
      dir_, {QM_PROGRAM, "--hold-tutorial", "--home", name}, "wait 3000\nquit\n", {}, cwd);
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_TRUE(std::filesystem::exists(cwd + "/" + name + "/data/user.tbl"));
  EXPECT_TRUE(std::filesystem::exists(cwd + "/" + name + "/services/notifications.json"));
  EXPECT_FALSE(std::filesystem::exists(in_game_folder));
  std::filesystem::remove_all(in_game_folder);
}

TEST_F(ProgramTest, StandardInputAndItsEndRunTheExit) {
  auto r = Play("wait 2000\nopen pause_dlg   # the town map's pause dialog\nwait 300\nshow\n");
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  ExpectInOrder(r.out, {"> open pause_dlg", "dialog opened pause_dlg", "dialogs pause_dlg (opened)",
                        "end of input", "exit 0"});
}

TEST_F(ProgramTest, ShowPrintsDeviceTimeScreenAndTree) {
  auto r = Play("wait 2000\nshow\n", {"--clock", "2030-06-15T08:30:00"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  ExpectInOrder(r.out, {
                           "> show",
                           "device tablet 1024x768",
                           // one frame after main, then the wait
                           "time 2030-06-15T08:30:02 game 2016 ms",
                           "screen SelectorScreen type adventure running",
                           "dialogs scene (opened)",
                           "container \"stage\" (0,0 1024x768)",
                           "  screen \"SelectorScreen\" (0,0 1024x768)",
                           "    dialog \"scene\" (0,0 1024x768)",
                       });
}

TEST_F(ProgramTest, PngWritesWhatTheScreenShowsAsAPicture) {
  // The demonstration's first screen, the splash fading in, then the initial loading's view; a
  // picture goes only into a folder that exists, none is made for it.
  const std::string splash = dir_.File("shots/splash.png");
  const std::string loading = dir_.File("loading.png");
  std::filesystem::create_directories(dir_.File("shots"));
  dir_.Write("not_a_folder", "x");
  auto r =
      Play("wait 80\npng " + splash + "\ntap skip_btn\nwait 440\npng " + loading + "\npng " +
           dir_.File("not_a_folder/shot.png") + "\npng " + dir_.File("missing/shot.png") + "\n");
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  ExpectInOrder(r.out, {"> png " + splash, "png " + splash + " 1024x768", "> png " + loading,
                        "png " + loading + " 1024x768",
                        "script error: line 6: png " + dir_.File("not_a_folder/shot.png") + ": ",
                        "script error: line 7: png " + dir_.File("missing/shot.png") +
                            ": no folder '" + dir_.File("missing") + "'"});
  EXPECT_FALSE(std::filesystem::exists(dir_.File("missing")));
  ScopedRun run;  // the engine's file read belongs to a run
  std::string error;
  std::optional<engine::Picture> first = engine::LoadPng(splash, &error);
  std::optional<engine::Picture> second = engine::LoadPng(loading, &error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_EQ(first->width(), 1024);
  EXPECT_EQ(first->height(), 768);
  for (const engine::Picture* shot : {&*first, &*second}) {
    const engine::Color centre = shot->Pixel(512, 384);
    EXPECT_EQ(engine::AlphaOf(centre), 255);  // a screenshot is opaque
    EXPECT_NE(centre, engine::MakeColor(0, 0, 0)) << "nothing drawn";
  }
  EXPECT_NE(first->Pixel(512, 384), second->Pixel(512, 384));
}

// The photo of the town: the preview opened on the map and tweeted; the local Twitter bridge keeps
// the photo in the home folder, the map scaled into the frame's preview rectangle.
TEST_F(ProgramTest, ALevelUpOnTheTownMapShowsItsDialogAndPaysTheLevelOnceConfirmed) {
  // The support opening adds the experience that reaches level 2; the map opens the dialog.
  auto r = Play(
      "wait 80\ntap skip_btn\nwait 2000\nopen experience_levelup_dlg\nwait 1000\n"
      "tap experience_levelup_dlg.level_up_ok_btn\ntap experience_levelup_dlg.cancel_btn\n"
      "wait 1000\nsave\n");
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  ExpectInOrder(r.out, {"screen SelectorScreen (adventure)", "> open experience_levelup_dlg",
                        "dialog opened experience_levelup_dlg",
                        "> tap experience_levelup_dlg.level_up_ok_btn",
                        "dialog closed experience_levelup_dlg"});
  EXPECT_NE(r.out.find("[\"__level\"]=2,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[\"coins_received_level_up\"]=300,"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, TheTownMapsPhotoIsWrittenAsAPictureOfTheMapInItsFrame) {
  const std::string map_shot = dir_.File("map.png");
  auto r = Play("wait 80\ntap skip_btn\nwait 2000\npng " + map_shot +
                "\nopen photo_preview_dialog\nwait 600\ntap photo_preview_dialog.twitter_btn\n"
                "wait 600\n");
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  ExpectInOrder(r.out,
                {"screen SelectorScreen (adventure)", "> open photo_preview_dialog",
                 "dialog opened photo_preview_dialog", "> tap photo_preview_dialog.twitter_btn",
                 "dialog opened photo_confirm_dialog"});
  ScopedRun run;
  std::string error;
  std::optional<engine::Picture> map = engine::LoadPng(map_shot, &error);
  std::optional<engine::Picture> photo =
      engine::LoadPng(home() + "/social/twitter/photo-0001.png", &error);
  ASSERT_TRUE(map && photo) << error;
  EXPECT_EQ(photo->width(), 1024);
  EXPECT_EQ(photo->height(), 768);
  // A point of the screen in the photo: the preview rectangle (62, 54, 850 x 638) holds the
  // screen's 1024 x 768, so the photo's middle shows the map as the screenshot does, and not the
  // map moved by a house's width.
  auto in_photo = [&](int x, int y) {
    return photo->Pixel(62 + x * 850 / 1024, 54 + y * 638 / 768);
  };
  auto distance = [](engine::Color a, engine::Color b) {
    return std::abs(engine::RedOf(a) - engine::RedOf(b)) +
           std::abs(engine::GreenOf(a) - engine::GreenOf(b)) +
           std::abs(engine::BlueOf(a) - engine::BlueOf(b));
  };
  double same = 0, moved = 0;
  int points = 0;
  for (int y = 120; y < 640; y += 16) {
    for (int x = 40; x < 880; x += 16) {
      same += distance(in_photo(x, y), map->Pixel(x, y));
      moved += distance(in_photo(x, y), map->Pixel(x + 120, y));
      ++points;
    }
  }
  EXPECT_LT(same / points, 40) << "the photo does not show the map";
  EXPECT_LT(same * 2, moved) << "the photo shows the map out of place";
}

TEST_F(ProgramTest, DeviceDecidesTheLogicalScreen) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  for (const Case& c : std::vector<Case>{
           {{}, "device tablet 1024x768"},
           {{"--device", "smartphone:960x640"}, "device smartphone 480x320"},
           {{"--device", "smartphone:2340x1080"}, "device smartphone 694x320"},
           {{"--device", "tablet:1920x1080"}, "device tablet 1366x768"},
           {{"--device", "tablet:1024x600"}, "device tablet 1310x768"},
           {{"--device", "tablet:800x600"}, "device tablet 1024x768"},
       }) {
    auto r = Play("show\n", c.args);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(HasLine(r.out, c.line)) << c.line << " missing in\n" << r.out;
  }
}

TEST_F(ProgramTest, ScriptErrorsAreReportedAndThePlayGoesOn) {
  auto r = Play(
      "wait 2000\n"
      "jump 3\n"
      "tap nowhere_btn\n"
      "tap scene.missing\n"
      "answer yes\n"
      "key f13\n"
      "wait 300\n"
      "show\n");
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  ExpectInOrder(r.out, {
                           "> jump 3",
                           "script error: line 2: unknown command 'jump'",
                           "> tap nowhere_btn",
                           "> answer yes",
                           "script error: line 5: answer: no message box is open",
                           "script error: line 6: key: unknown key 'f13' (back, escape, "
                           "enter, f1 .. f12, grave)",
                           "> show",
                           "device tablet 1024x768",
                           "exit 1",
                       });
  EXPECT_NE(r.out.find("script error: line 4: tap scene.missing: "), std::string::npos) << r.out;
}

// A tap meant for one widget that lands on another is the script's fault: it taps nothing, the
// line names both widgets and the session fails, with --strict or without.
TEST_F(ProgramTest, ATapThatLandsOnAnotherWidgetFailsTheScriptNamingBoth) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"--strict"}}) {
    // The splash's pictures lie under its skip button, which would skip the splash.
    auto r = Play("wait 80\ntap container\nexpect screen SplashScreen\n", args);
    EXPECT_EQ(r.exit_code, kExitScriptErrors) << r.out << r.err;
    ExpectInOrder(r.out, {"> tap container",
                          "script error: line 2: tap container: (512,384) lands on button "
                          "\"skip_btn\", not on splash_container \"container\"; nothing tapped",
                          "> expect screen SplashScreen", "expectations held 1 of 1", "exit 1"});
  }
}

// On the wide tablet the town opens on its lower part: a house at the top of the picture lies off
// the screen until the player pans to it, so a tap by path to it taps nothing, and the session
// fails naming where the house lies, as `tap` refuses a point off the screen; the station the
// screen shows takes its tap.
TEST_F(ProgramTest, ATapByPathToAWidgetOffTheWideScreenIsAScriptError) {
  auto r = Play(
      "wait 3000\nclose-notices\nwait 500\ntap apartment_cnt.house_big_btn\n"
      "tap 471 -181\ntap railway_station_cnt.house_big_btn\nwait 800\n"
      "expect dialog railway_station_dlg\n",
      {"--hold-daily-award", "--device", "tablet:1366x768"});
  EXPECT_EQ(r.exit_code, kExitScriptErrors) << r.out << r.err;
  ExpectInOrder(r.out,
                {"> tap apartment_cnt.house_big_btn",
                 "script error: line 4: tap apartment_cnt.house_big_btn: button "
                 "\"house_big_btn\" at 270,20 170x90: its middle (471.1,-181.1) lies off "
                 "the 1366x768 screen; nothing tapped",
                 "> tap 471 -181",
                 "script error: line 5: tap 471 -181: the point lies off the 1366x768 screen",
                 "expectations held 1 of 1", "exit 1"});
}

// A mini-game or a scene asked for on the script's first line waits for the game to load, as a
// tester's next line would, and opens.
TEST_F(ProgramTest, APuzzleOrASceneBeforeTheGameHasLoadedWaitsForIt) {
  for (const char* line : {"puzzle MatchCardPuzzle", "scene KitchenLocation"}) {
    auto r = Play(std::string(line) + "\nwait 4000\nshow\n");
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("script error"), std::string::npos) << r.out;
    const std::string id = std::string(line).substr(std::string(line).find(' ') + 1);
    EXPECT_TRUE(
        HasLine(r.out, "screen " + id + " (" +
                           (std::string(line).rfind("puzzle", 0) == 0 ? "puzzle" : "hidden") + ")"))
        << r.out;
  }
}

TEST_F(ProgramTest, TheGameClosingItsWindowEndsThePlay) {
  auto r = Play("wait 2000\nopen exit_game_dlg\nwait 300\ntap exit_game_dlg.ok_btn\nshow\nquit\n");
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  ExpectInOrder(r.out, {"> tap exit_game_dlg.ok_btn", "the game closed its window", "exit 0"});
  EXPECT_FALSE(HasLine(r.out, "> show")) << r.out;
}

TEST_F(ProgramTest, QuitStopsReading) {
  auto r = Play("quit\nshow\n");
  EXPECT_EQ(r.exit_code, 0);
  ExpectInOrder(r.out, {"> quit", "exit 0"});
  EXPECT_FALSE(HasLine(r.out, "> show"));
  EXPECT_FALSE(HasLine(r.out, "end of input"));
}

// `save` prints the live profile, not the file last written: before the game has loaded one there
// is none, whatever file lies in the home; once it has, the profile in memory.
TEST_F(ProgramTest, SavePrintsTheLiveProfile) {
  dir_.Write("home/data/user.tbl", "return {\n-- Table: {1}\n{\n   [\"level\"]=3,\n},\n}\n");
  auto r = Play("save\nwait 2000\nsave\n");
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  ExpectInOrder(r.out, {"> save", "save: no save yet", "> wait 2000", "> save", "save:", "return {",
                        "   [\"created\"]=true,"});
}

TEST_F(ProgramTest, TheNextRunReadsTheSaveOfTheFirst) {
  auto first = Play("wait 2000\nquit\n");
  EXPECT_EQ(first.exit_code, 0) << first.out << first.err;
  ASSERT_TRUE(std::filesystem::exists(home() + "/data/user.tbl"));
  auto second = Play("wait 2000\nsave\nquit\n");
  EXPECT_EQ(second.exit_code, 0) << second.out << second.err;
  ExpectInOrder(second.out, {"> save", "return {", "exit 0"});
  EXPECT_NE(TempDir::Read(home() + "/data/game.htm").find("Successfully loaded user data file"),
            std::string::npos);
}

// A label or button text that is a string-table id rather than a text ("exit_game_title_lbl",
// "other.load_hint_08_lbl"): lower-case words joined by underscores, at least two of them.
bool LooksLikeATextId(const std::string& text) {
  static const std::regex id("[a-z][a-z0-9]*(_[a-z0-9]+)+(\\.[a-z0-9_]+)?");
  return std::regex_search(text, id);
}

// Every text shown in a transcript's trees.
std::vector<std::string> ShownTexts(const std::string& transcript) {
  std::vector<std::string> texts;
  static const std::regex shown("text=\"([^\"]*)\"");
  for (const auto& line : TranscriptLines(transcript))
    for (std::sregex_iterator it(line.begin(), line.end(), shown), end; it != end; ++it)
      texts.push_back((*it)[1]);
  return texts;
}

// A walk through every screen and dialog that can be reached today: the splash, the initial
// loading, the town map and each dialog it can open (the inventory on its packages too), the
// options menu's credits with their loading view and leave confirmation, the social login and its
// views.
constexpr const char* kEveryScreen =
    "wait 300\nshow\nwait 300\nshow\nwait 2000\nshow\n"
    "open pause_dlg\nwait 300\nshow\ntap pause_dlg.resume_btn\nwait 300\n"
    "open exit_game_dlg\nwait 300\nshow\ntap exit_game_dlg.close_btn\nwait 300\n"
    "open connection_error_dlg\nwait 300\nshow\ntap connection_error_dlg.ok_btn\nwait 300\n"
    "open message_dlg\nwait 300\nshow\ntap message_dlg.ok_btn\nwait 300\n"
    "open update_notify_dlg\nwait 300\nshow\ntap update_notify_dlg.close_round_btn\nwait 300\n"
    "open inventory_dlg\nwait 600\nshow\ntap inventory_dlg.complect_shop_btn\nwait 100\nshow\n"
    "tap inventory_dlg.close_btn\nwait 600\n"
    "open complect_use_dlg\nwait 600\nshow\ntap complect_use_dlg.ok_btn\nwait 600\n"
    "open complect_item_info_dlg\nwait 600\nshow\ntap complect_item_info_dlg.ok_btn\nwait 600\n"
    "open sys_options_dlg\nwait 300\nshow\ntap sys_options_dlg.credits_btn\n"
    "wait 100\nshow\nwait 2000\nshow\nkey back\nwait 300\nshow\n"
    "tap credits_exit_confirm_dlg.ok_btn\nwait 100\nshow\nwait 2000\n"
    "open sys_options_dlg\nwait 300\ntap sys_options_dlg.fb_btn\nwait 100\nshow\n"
    "wait 1000\nshow\nwait 3000\nshow\nquit\n";

// The log lines that contain one of the fragments.
std::vector<std::string> LogLinesWith(const std::string& log,
                                      const std::vector<std::string>& fragments) {
  std::vector<std::string> found;
  for (const std::string& fragment : fragments)
    for (std::size_t at = log.find(fragment); at != std::string::npos;
         at = log.find(fragment, at + 1))
      found.push_back(log.substr(at, log.find('<', at) - at));
  return found;
}

class EveryScreenTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Walks every screen on the device of the parameter; the transcript, the log kept.
  void Walk() {
    // A store variant that fetches content packs without asking, so the credits pack is there.
    auto r = Play(kEveryScreen, {"--device", GetParam(), "--store", "google"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    ExpectInOrder(r.out, {"dialog opened pause_dlg",
                          "dialog opened exit_game_dlg",
                          "dialog opened connection_error_dlg",
                          "dialog opened message_dlg",
                          "dialog closed message_dlg",
                          "dialog opened update_notify_dlg",
                          "dialog closed update_notify_dlg",
                          "dialog opened inventory_dlg",
                          "dialog closed inventory_dlg",
                          "dialog opened complect_use_dlg",
                          "dialog closed complect_use_dlg",
                          "dialog opened complect_item_info_dlg",
                          "dialog closed complect_item_info_dlg",
                          "dialog opened sys_options_dlg",
                          "screen CreditsScreen",
                          "dialog opened credits_exit_confirm_dlg",
                          "screen SelectorScreen",
                          "dialog opened LoadingFacebookScreen",
                          "screen FacebookLoginScreen",
                          "screen SelectorScreen"});
    transcript_ = r.out;
    log_ = TempDir::Read(home() + "/data/game.htm");
  }
  std::string transcript_;
  std::string log_;
};

// No screen shows a string id and the log names no missing text.
TEST_P(EveryScreenTest, NoScreenOrDialogShowsAStringId) {
  Walk();
  for (const std::string& text : ShownTexts(transcript_))
    EXPECT_FALSE(LooksLikeATextId(text)) << "a string id is shown: " << text;
  for (const std::string& line : LogLinesWith(log_, {"no text for id"})) ADD_FAILURE() << line;
}

// Every resource list, sprite, particle file and sound the walk names is shipped, and a change of
// screen shows its loading picture at its size.
TEST_P(EveryScreenTest, EveryFileAndPictureTheScreensNameIsShipped) {
  Walk();
  for (const std::string& line :
       LogLinesWith(log_, {"not found", "not in the effects description", "[resources]"}))
    ADD_FAILURE() << line;
  EXPECT_EQ(transcript_.find("image \"image_img\" (0,0 0x0) sprite=loading_screen"),
            std::string::npos)
      << transcript_;
}

INSTANTIATE_TEST_SUITE_P(Devices, EveryScreenTest,
                         ::testing::Values("tablet:1024x768", "smartphone:960x640"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).starts_with("tablet") ? "Tablet"
                                                                                : "Phone";
                         });

TEST_F(ProgramTest, ANewGameIsNamedWithTheStringTablesPlayerName) {
  auto r = Play("wait 2000\nsave\nquit\n");
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  ExpectInOrder(r.out, {"> save", "save:", "return {"});
  EXPECT_NE(r.out.find("[\"user_name\"]=\"Player\","), std::string::npos) << r.out;
}

TEST_F(ProgramTest, DefaultHomeIsUnderTheUsersHome) {
  auto r = RunProgram(dir_, {}, "quit\n");
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir_.File("user-home/.quillmarsh/data/game.htm")));
}

TEST_F(ProgramTest, BadArgumentsPrintTheirErrorAndAHintAndExit2) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--speed", "2"},
           {"--device", "tablet:abc"},
           {"--clock", "yesterday"},
           {"--safe-area", "0,0,2000,2000"},
           {"--script", "/no/such/script.qms"},
           {"extra"},
       }) {
    auto r = RunProgram(dir_, args, "");
    EXPECT_EQ(r.exit_code, 2) << args[0];
    EXPECT_NE(r.err.find("quillmarsh: "), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // The one error and the hint, not the whole usage.
  auto r = RunProgram(dir_, {"--lang", "../x"}, "");
  EXPECT_EQ(TranscriptLines(r.err),
            (std::vector<std::string>{"quillmarsh: --lang: expected a language code of letters, "
                                      "digits, '_' or '-' (en, pt_BR), got '../x'",
                                      "quillmarsh --help lists the options and commands"}))
      << r.err;
}

TEST_F(ProgramTest, WhatTheGameRunsOnInsteadOfWhatWasAskedIsWarnedOf) {
  struct Case {
    std::vector<std::string> args;
    std::string start;    // the start of the start line
    std::string warning;  // empty: none
  };
  for (const Case& c : std::vector<Case>{
           {{"--device", "phone:960x640"},
            "start tablet 960x640 logical 1152x768 ",
            "warning: --device phone: not a device class of the game (tablet, smartphone); it "
            "lays out as a tablet"},
           {{"--store", "win"},
            "start tablet 1024x768 logical 1024x768 safe 0,0 1024x768 hd off lang en store apple ",
            "warning: --store win: not a store of the game (apple, google, amazon, mac, nook, "
            "winrt); it runs as apple"},
           {{"--lang", "de"},
            "start tablet 1024x768 logical 1024x768 safe 0,0 1024x768 hd off lang de texts en "
            "store apple ",
            "warning: --lang de: the game has no texts in de; they show in en"},
           {{"--lang", "xx"},
            "start tablet 1024x768 logical 1024x768 safe 0,0 1024x768 hd off lang en store apple ",
            "warning: --lang xx: not a language of the game; it runs in en"},
           {{"--device", "smartphone:960x640", "--store", "winrt", "--lang", "en_US"},
            "start smartphone 960x640 logical 480x320 safe 0,0 480x320 hd on lang en store winrt ",
            ""},
       }) {
    auto r = Play("quit\n", c.args);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.rfind(c.start, 0), 0u) << c.start << "\n" << r.out;
    if (c.warning.empty()) {
      EXPECT_EQ(("\n" + r.out).find("\nwarning: "), std::string::npos) << r.out;
    } else {
      EXPECT_TRUE(HasLine(r.out, c.warning)) << c.warning << " missing in\n" << r.out;
    }
  }
}

TEST_F(ProgramTest, TheTimeZoneIsTheDevicesAndShowGivesItsLocalTime) {
  auto r = Play("wait 2000\nshow\n", {"--tz", "America/New_York"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find(" tz America/New_York UTC-05:00 title "), std::string::npos) << r.out;
  EXPECT_TRUE(HasLine(r.out,
                      "time 2026-01-01T00:00:02 (local 2025-12-31T19:00:02 "
                      "America/New_York UTC-05:00) game 2016 ms"))
      << r.out;
  auto bad = Play("quit\n", {"--tz", "Atlantis/Capital"});
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_NE(bad.err.find("--tz: the system's zone data has no zone 'Atlantis/Capital'"),
            std::string::npos)
      << bad.err;
}

TEST_F(ProgramTest, SaveWithAPathPrintsOneSection) {
  auto first = Play("wait 2000\nquit\n");
  ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
  auto r = Play("wait 2000\nsave statistics\nsave tutorial.stage\nsave no_such_key\n");
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  ExpectInOrder(r.out, {"> save statistics", "save statistics:", "statistics = {", "}",
                        "> save tutorial.stage",
                        "save tutorial.stage:", "tutorial.stage = ", "> save no_such_key",
                        "script error: line 4: save no_such_key: no 'no_such_key'"});
  EXPECT_EQ(r.out.find("return {"), std::string::npos) << r.out;
}

// A committed scenario with expectations passes (its reference transcript, transcript-scene_text,
// ends with every one held and exit 0); the same script with one wrong expectation plays on to the
// end and exits 1, naming the line, what it expected and what it saw.
TEST_F(ProgramTest, AScenarioWithOneWrongExpectationExits1NamingIt) {
  std::string script =
      TempDir::Read(std::string(QM_SOURCE_DIR) + "/scripts/scenarios/scene_text.qms");
  const std::string right = "expect save __money 1500";
  const std::size_t at = script.find(right);
  ASSERT_NE(at, std::string::npos) << script;
  script.replace(at, right.size(), "expect save __money 1501");
  const auto line =
      std::count(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
  auto r = Play(script);
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  EXPECT_TRUE(HasLine(r.out, "expect failed: line " + std::to_string(line) +
                                 ": expect save __money is 1500, expected 1501"))
      << r.out;
  EXPECT_TRUE(HasLine(r.out, "expectations held 9 of 10")) << r.out;
  EXPECT_TRUE(HasLine(r.out, "dialog opened ho_complete_dlg")) << "the play went on\n" << r.out;
}

TEST_F(ProgramTest, AScriptWithAByteOrderMarkPlays) {
  std::string script = dir_.Write("marked.qms", "\xEF\xBB\xBFwait 100\nshow\n");
  auto r = Play("", {"--script", script});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  ExpectInOrder(r.out, {"> wait 100", "> show", "exit 0"});
}

TEST_F(ProgramTest, ArgumentsAreCheckedBeforeAnythingIsCreated) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{
           {"missing script",
            {"--script", "/no/such/script.qms"},
            "quillmarsh: --script: cannot read '/no/such/script.qms'"},
           {"script that is a folder",
            {"--script", "/tmp"},
            "quillmarsh: --script: '/tmp' is a folder, not a script"},
           {"game folder without assets",
            {"--game-folder", "/tmp"},
            "quillmarsh: --game-folder: '/tmp' holds no assets/settings.ini"},
           {"bad time zone", {"--tz", "+25:00"}, "quillmarsh: --tz: "},
           {"missing content folder",
            {"--content", "/nonexistent"},
            "quillmarsh: --content: no such folder '/nonexistent'"},
           {"content folder that is a file",
            {"--content", "/etc/hostname"},
            "quillmarsh: --content: no such folder '/etc/hostname'"},
       }) {
    SCOPED_TRACE(c.name);
    auto r = RunProgram(dir_, c.args, "show\n");
    EXPECT_EQ(r.exit_code, 2) << r.out << r.err;
    EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir_.File("user-home/.quillmarsh")));
  }
}

// With --hold-tutorial (which every script of another feature takes) a new player's tutorial counts
// as not running outside its own stages: the back key closes the pause, the collections and the
// notebook as it does for a player past the tutorial, and the save's record stays as it was.
TEST_F(ProgramTest, AHeldTutorialLeavesTheBackKeyToThePlayersRule) {
  std::string script = "wait 3000\nsave tutorial.is_active\n";
  const std::vector<std::string> dialogs = {"pause_dlg", "collections_dlg", "notebook_dlg"};
  for (const std::string& id : dialogs)
    script += "open " + id + "\nwait 1000\nexpect dialog " + id + "\nkey back\nwait 1000\n";
  script += "save tutorial.is_active\nquit\n";
  auto r = Play(script);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  for (const std::string& id : dialogs) {
    EXPECT_TRUE(HasLine(r.out, "dialog opened " + id)) << id << "\n" << r.out;
    EXPECT_TRUE(HasLine(r.out, "dialog closed " + id)) << id << "\n" << r.out;
  }
  const std::vector<std::string> lines = TranscriptLines(r.out);
  std::vector<std::string> active;
  for (const std::string& line : lines)
    if (line.rfind("tutorial.is_active = ", 0) == 0) active.push_back(line);
  ASSERT_EQ(active.size(), 2u) << r.out;
  EXPECT_EQ(active[0], active[1]);
}

TEST_F(ProgramTest, VersionPrintsTheBuildsVersion) {
  auto r = RunProgram(dir_, {"--version"}, "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "quillmarsh 1.10.60\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("user-home/.quillmarsh")));
}

// The usage with the ids a tester can use, read from the game's data: the store variants, the
// hidden-object locations and the service's own gifts.
TEST_F(ProgramTest, HelpPrintsTheUsageAndTheIdsATesterCanUse) {
  auto r = RunProgram(dir_, {"--help"}, "");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("usage: quillmarsh"), std::string::npos);
  for (const char* text :
       {"--tz ZONE", "--game-folder DIR", "--log-echo on|off", "--strict", "--hold-daily-award",
        "--version", "save [PATH]", "expect save PATH VALUE", "png FILE", "pngs DIR",
        "Store variants (--store):\n  apple google amazon mac nook winrt\n", "KitchenLocation",
        "PlatformLocation", "Mini-games (puzzle ID [VARIANT]):\n", " MatchCardPuzzle",
        " ZodiacPuzzle", "  variant: PzlDiffAmusement colour\n", "):\n  energy_03 invest_01\n"}) {
    EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
  }
}

// Runs a program of any path with arguments (a new home's map starts no tutorial stage), the
// home folder in the test's folder.
ProgramResult RunAt(const TempDir& dir, const std::string& program, std::vector<std::string> args) {
  std::vector<std::string> command = {program, "--hold-tutorial"};
  command.insert(command.end(), args.begin(), args.end());
  return RunCommand(dir, command, "");
}

TEST_F(ProgramTest, AnInstalledProgramPlaysTheDemonstrationFromItsOwnFolder) {
  const std::string prefix = dir_.File("prefix");
  auto install =
      RunCommand(dir_, {QM_CMAKE_COMMAND, "--install", QM_BUILD_DIR, "--prefix", prefix}, "");
  ASSERT_EQ(install.exit_code, 0) << install.out << install.err;
  const std::string program = prefix + "/bin/quillmarsh";
  const std::string demo = prefix + "/share/quillmarsh/demo/demo.qms";
  ASSERT_TRUE(std::filesystem::exists(program));
  ASSERT_TRUE(std::filesystem::exists(prefix + "/share/quillmarsh/assets/settings.ini"));
  ASSERT_TRUE(std::filesystem::exists(demo));

  auto r = RunAt(dir_, program, {"--home", home(), "--script", demo});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  ExpectInOrder(r.out,
                {"start tablet 1024x768 ", "screen SplashScreen (splash)",
                 "screen SelectorScreen (adventure)", "dialog opened sys_options_dlg", "exit 0"});

  // Moved away from its assets, the program says where it looked; told the folder, it runs.
  const std::string moved = dir_.File("moved/quillmarsh");
  std::filesystem::create_directories(dir_.File("moved"));
  std::filesystem::copy_file(program, moved);
  auto lost = RunAt(dir_, moved, {"--home", home()});
  EXPECT_EQ(lost.exit_code, 2);
  EXPECT_NE(lost.err.find("cannot find the game's assets (looked in "), std::string::npos)
      << lost.err;
  EXPECT_NE(lost.err.find("--game-folder"), std::string::npos) << lost.err;
  auto found = RunAt(dir_, moved,
                     {"--home", dir_.File("second-home"), "--game-folder",
                      prefix + "/share/quillmarsh", "--script", demo});
  EXPECT_EQ(found.exit_code, 0) << found.out << found.err;
  ExpectInOrder(found.out, {"screen SelectorScreen (adventure)", "exit 0"});
}

}  // namespace
}  // namespace qm::app
