// The location jump and the mini-game support tools on a tester's game, on a tablet and a phone:
// the town laid out in columns with the mini-games in the sixth row, the mode button's six entries,
// a tap on a location entering its scene at once as a support visit in the chosen mode with no
// entry cost and whatever its lock, the run-long switches that follow (every later scene's forced
// entry and search time, every house open) shown on the overlay, a mini-game at level 0 entered
// at level 1 and bought, and the mini-game menu completing a game once through its own completion
// and stepping the mastery by one whole level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "game/common/constants/game_constants.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_support.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_house_container.h"
#include "game/top/support/support_location_container.h"
#include "game/top/support/support_locations_dialog.h"
#include "game/top/support/support_map_fixture.h"
#include "game/top/support/support_overlay.h"
#include "game/top/support/support_puzzle_container.h"
#include "game/top/support/support_pzl_container.h"
#include "game/top/support/support_pzl_dialog.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/puzzles/puzzle_complete_dialog.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"

namespace qm::testing {
namespace {

struct JumpDevice {
  const char* name;
  engine::DeviceProfile device;
  double item_step, item_with, def_x, def_y, page, content_w;
};

std::vector<JumpDevice> JumpDevices() {
  return {{"tablet", Device("tablet", 1024, 768), 112, 100, 10, 110, 1024.0 / 9, 1904},
          {"phone", Device("smartphone", 480, 320), 48, 44, 4, 44, 80, 816}};
}

class SupportLocationJumpTest : public SupportMapTest {
 protected:
  // The jump, opened as the main menu's button opens it, after its slide.
  static SupportLocationsDialog* OpenJump() {
    SupportContainer* overlay = Overlay();
    if (!overlay) return nullptr;
    overlay->OpenTool(SupportTool::Locations);
    Frames(400);
    return dynamic_cast<SupportLocationsDialog*>(overlay->Tool(SupportLocationsDialog::kDialogId));
  }
  template <class Cell>
  static Cell* CellOf(SupportLocationsDialog& jump, const std::string& id) {
    return dynamic_cast<Cell*>(jump.Cell(id));
  }
  // Frames until the screen has faded in.
  static engine::Screen* SettleOn(const std::string& id) {
    for (int i = 0; i < 2000 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                 engine::CurrentScreen()->GetId() != id ||
                                 !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    return engine::CurrentScreen();
  }
};

TEST_F(SupportLocationJumpTest, TheTownStandsInColumnsWithTheMiniGamesInTheSixthRow) {
  for (const JumpDevice& d : JumpDevices()) {
    SCOPED_TRACE(d.name);
    qm::testing::TestRun run;
    ASSERT_TRUE(StartSuperUser(d.device));
    SupportLocationsDialog* jump = OpenJump();
    ASSERT_NE(jump, nullptr);
    EXPECT_TRUE(jump->IsOpened());
    EXPECT_EQ(jump->GetOrder(), 15);
    EXPECT_FALSE(jump->DoSerialize());
    EXPECT_FALSE(jump->QueueProcess());
    const engine::Rect origin = jump->scrollable_cnt()->content()->rect();
    EXPECT_DOUBLE_EQ(jump->scrollable_cnt()->ContentSize().x, d.content_w);
    EXPECT_NEAR(jump->scrollable_cnt()->PageSize().x, d.page, 1e-9);
    EXPECT_TRUE(jump->scrollable_cnt()->scrolls_x());
    EXPECT_FALSE(jump->scrollable_cnt()->scrolls_y());

    const std::vector<std::string>& houses = Locations::HousesListId();
    ASSERT_EQ(houses.size(), 17u);
    for (std::size_t i = 0; i < houses.size(); ++i) {
      SCOPED_TRACE(houses[i]);
      const double x = origin.x + d.def_x + static_cast<double>(i) * d.item_step;
      engine::Widget* house = jump->Cell(houses[i]);
      ASSERT_NE(house, nullptr);
      EXPECT_DOUBLE_EQ(house->rect().x, x);
      EXPECT_DOUBLE_EQ(house->rect().y, origin.y + d.def_y - d.item_with);
      int row = 0;
      for (const std::string& id : Locations::GetHouseLocationsList(houses[i])) {
        engine::Widget* cell = jump->Cell(id);
        ASSERT_NE(cell, nullptr) << id;
        EXPECT_DOUBLE_EQ(cell->rect().x, x) << id;
        const double y = Locations::IsPuzzle(id) ? origin.y + d.def_y + 5 * d.item_with
                                                 : origin.y + d.def_y + row++ * d.item_with;
        EXPECT_DOUBLE_EQ(cell->rect().y, y) << id;
      }
    }
    // The railway station's mini-game stands in its sixth row, under four scenes.
    EXPECT_NE(CellOf<SupportPuzzleContainer>(*jump, "JigsawMirrorPuzzle"), nullptr);
    EXPECT_NE(CellOf<SupportLocationContainer>(*jump, "PlatformLocation"), nullptr);
  }
}

TEST_F(SupportLocationJumpTest, TheModeButtonStepsTheSixEntriesAndBackWithTheirIcons) {
  ASSERT_TRUE(StartSuperUser());
  SupportLocationsDialog* jump = OpenJump();
  ASSERT_NE(jump, nullptr);
  auto* cell = CellOf<SupportLocationContainer>(*jump, "KitchenLocation");
  ASSERT_NE(cell, nullptr);
  const char* icons[] = {"icon_text_mode_spr",   "icon_silhouette_mode_spr",
                         "icon_night_mode_spr",  "icon_ice_mode_spr",
                         "icon_mirror_mode_spr", "icon_two_differences_mode_spr"};
  for (int step = 0; step <= 6; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(cell->ho_index_mode(), step % 6 + 1);
    EXPECT_EQ(cell->mode_btn()->sprites().up, icons[step % 6]);
    EXPECT_EQ(cell->mode_btn()->sprites().down, icons[step % 6]);
    Tap(cell->mode_btn());
    Frames(100);
  }
  EXPECT_EQ(cell->ho_index_mode(), 2) << "seven taps: one past text mode";
  EXPECT_TRUE(jump->IsOpened()) << "the mode button picks, it does not enter";
}

TEST_F(SupportLocationJumpTest, ALocationTapEntersItsSceneAtOnceInTheChosenModeAndTheSwitchesHold) {
  SelectorScreen* map = StartSuperUser();
  ASSERT_TRUE(map);
  // A scene of a house the new player has not reached, behind its lock.
  const std::string scene = "MorgueLocation";
  ASSERT_EQ(User::GetLocationMasteringLevel(scene), 0);
  const double energy = User::GetValueEnergy();
  SupportLocationsDialog* jump = OpenJump();
  ASSERT_NE(jump, nullptr);
  auto* cell = CellOf<SupportLocationContainer>(*jump, scene);
  ASSERT_NE(cell, nullptr);
  cell->onChangeModeBtnClick();
  cell->onChangeModeBtnClick();  // entry 3: text, night
  cell->onlocationBtnClick();
  EXPECT_TRUE(User::IsSupportEnabled());
  EXPECT_TRUE(Support::HOModes().override);
  auto* ho = dynamic_cast<HiddenBaseScreen*>(SettleOn(scene));
  ASSERT_NE(ho, nullptr);
  EXPECT_EQ(ho->Visit().GetModes(), std::vector<int>{EnumNumber(HOMode::Night)});
  EXPECT_EQ(Support::HOModes().ho_mode_index, 1) << "the scene took the entry";
  EXPECT_NEAR(ho->Visit().getScreenSearchTime(), 1500, 1);
  EXPECT_DOUBLE_EQ(User::GetValueEnergy(), energy) << "no entry cost";

  // Back on the map the visit flag is off; the forced entry and its search time hold, and the
  // overlay says so.
  ScreenManager::Fade(std::string("SelectorScreen"));
  map = Settle();
  ASSERT_TRUE(map);
  EXPECT_FALSE(User::IsSupportEnabled());
  EXPECT_TRUE(Support::HOModes().override);
  ASSERT_NE(Overlay(), nullptr);
  ASSERT_NE(Overlay()->switches_lbl(), nullptr);
  EXPECT_TRUE(Overlay()->switches_lbl()->IsVisible());
  EXPECT_EQ(Overlay()->switches_lbl()->text(), "Jump mode: Text Mode next, 1500 s a scene");
  // The next scene, entered as a player enters it, plays the first entry with the fixed time.
  ScreenManager::Fade(std::string("PlatformLocation"));
  auto* next = dynamic_cast<HiddenBaseScreen*>(SettleOn("PlatformLocation"));
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->Visit().GetModes().empty());
  EXPECT_NEAR(next->Visit().getScreenSearchTime(), 1500, 1);
}

TEST_F(SupportLocationJumpTest, AMiniGameAtLevelZeroOpensAtLevelOneBoughtAndOneWithALevelAsItIs) {
  struct Case {
    const char* puzzle;
    int level_before;
    int level_after;
    bool bought_after;
  };
  const Case cases[] = {{"MatchCardPuzzle", 0, 1, true}, {"ShelfPuzzle", 3, 3, false}};
  ASSERT_TRUE(StartSuperUser());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.puzzle);
    User::SetLocationMasteringLevel(c.puzzle, c.level_before);
    SupportLocationsDialog* jump = OpenJump();
    ASSERT_NE(jump, nullptr);
    auto* cell = CellOf<SupportPuzzleContainer>(*jump, c.puzzle);
    ASSERT_NE(cell, nullptr);
    // Back from the first mini-game the map may hold its arrival notices: the cell's own tap.
    cell->onPuzzleBtnClick();
    EXPECT_EQ(User::GetLocationMasteringLevel(c.puzzle), c.level_after);
    EXPECT_EQ(User::IsLocationPurchased(c.puzzle), c.bought_after);
    engine::Screen* shown = SettleOn(c.puzzle);
    ASSERT_NE(dynamic_cast<PuzzleScreen*>(shown), nullptr) << (shown ? shown->GetId() : "none");
    // The mini-game carries its own overlay, with its support button for the tester.
    auto* overlay = engine::CurrentScreen()->GetField<SupportPzlContainer>("support_pzl_cnt");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->support_btn()->IsVisible());
    EXPECT_EQ(overlay->z(), 12);
    ScreenManager::Fade(std::string("SelectorScreen"));
    ASSERT_TRUE(Settle());
  }
}

// The mini-game menu, reached past the content pack as the pack test reaches it.
class SupportPuzzleMenuTest : public SupportLocationJumpTest {
 protected:
  PuzzleScreen* EnterPuzzle(const std::string& id) {
    SupportLocationsDialog* jump = OpenJump();
    if (!jump) return nullptr;
    CellOf<SupportPuzzleContainer>(*jump, id)->onPuzzleBtnClick();
    return dynamic_cast<PuzzleScreen*>(SettleOn(id));
  }
  static SupportPzlDialog* OpenMenu(PuzzleScreen& screen) {
    auto* overlay = screen.GetField<SupportPzlContainer>("support_pzl_cnt");
    if (!overlay) return nullptr;
    overlay->OpenSupportPzlDialog();
    Frames(400);
    return overlay->menu();
  }
  // Plays the completion dialog and closes it as the player does; back on the map.
  static bool CloseCompletion(PuzzleScreen& screen) {
    Frames(3000);
    PuzzleCompleteDialog* done = PuzzleCompleteDialog::GetInstance(&screen);
    if (!done || !done->IsOpened()) return false;
    done->onOkBtnClick();
    return Settle() != nullptr;
  }
};

TEST_F(SupportPuzzleMenuTest, CompletePuzzleCompletesTheGameOnceThroughItsOwnCompletion) {
  ASSERT_TRUE(StartSuperUser());
  const std::string id = "MatchCardPuzzle";
  PuzzleScreen* screen = EnterPuzzle(id);
  ASSERT_NE(screen, nullptr);
  const int64_t level = User::GetLocationMasteringLevel(id);
  const double sub_level = User::GetMasteringSubLevel(id);
  SupportPzlDialog* menu = OpenMenu(*screen);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->IsOpened());
  EXPECT_EQ(menu->complete_pzl()->text(), "Complete Puzzle");
  EXPECT_EQ(menu->next_mastering()->text(), "Next Mastering");
  Tap(menu->complete_pzl());
  Frames(400);
  EXPECT_TRUE(menu->IsClosed());
  EXPECT_TRUE(screen->Game().solved());
  // A second tap finds the game ending and leaves it to its one completion.
  menu->OnCompletePuzzleButtonClick();
  menu->OnNextMasteringButtonClick();
  ASSERT_TRUE(CloseCompletion(*screen));
  EXPECT_EQ(User::GetLocationMasteringLevel(id), level);
  EXPECT_DOUBLE_EQ(User::GetMasteringSubLevel(id), sub_level + 1) << "one sub-level, once";
}

TEST_F(SupportPuzzleMenuTest, NextMasteringRaisesTheLevelByOneAndKeepsTheSubLevel) {
  struct Case {
    const char* name;
    int64_t level;
    double sub_level;
    int64_t level_after;
  };
  const std::string id = "MatchCardPuzzle";
  ASSERT_TRUE(StartSuperUser());
  const int64_t final_level = Balance::GetFinalMasteringLevel(id);
  const Case cases[] = {{"first level", 1, 1, 2}, {"final level", final_level, 1, final_level}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    User::SetLocationMasteringLevel(id, c.level);
    User::SetMasteringSubLevel(id, c.sub_level);
    PuzzleScreen* screen = EnterPuzzle(id);
    ASSERT_NE(screen, nullptr);
    SupportPzlDialog* menu = OpenMenu(*screen);
    ASSERT_NE(menu, nullptr);
    Tap(menu->next_mastering());
    ASSERT_TRUE(CloseCompletion(*screen));
    EXPECT_EQ(User::GetLocationMasteringLevel(id), c.level_after);
    EXPECT_DOUBLE_EQ(User::GetMasteringSubLevel(id), c.sub_level);
  }
}

TEST_F(SupportPuzzleMenuTest, ATapBesideTheButtonsOrTheBackKeyClosesTheMenuAndLeavesTheGame) {
  ASSERT_TRUE(StartSuperUser());
  PuzzleScreen* screen = EnterPuzzle("MatchCardPuzzle");
  ASSERT_NE(screen, nullptr);
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    SupportPzlDialog* menu = OpenMenu(*screen);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsOpened());
    if (way == 0) Tap(512 * engine::CurrentScreen()->rect().w / 1024, 600);
    if (way == 1) engine::PressKey(engine::Key::Back);
    if (way == 2) Tap(menu->close_btn());
    Frames(400);
    EXPECT_TRUE(menu->IsClosed());
    EXPECT_FALSE(screen->Game().solved());
    EXPECT_FALSE(screen->IsPauseOpen()) << "the back key took the menu, not the game";
  }
}

TEST_F(SupportLocationJumpTest, AHouseTapOpensEveryHouseAndTheOverlaySaysSo) {
  SelectorScreen* map = StartSuperUser();
  ASSERT_TRUE(map);
  EXPECT_FALSE(Support::AllHousesEnabled());
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_FALSE(Overlay()->switches_lbl()->IsVisible());
  SupportLocationsDialog* jump = OpenJump();
  ASSERT_NE(jump, nullptr);
  Tap(CellOf<SupportHouseContainer>(*jump, "railway_station")->house_btn());
  Frames(100);
  EXPECT_TRUE(Support::AllHousesEnabled());
  EXPECT_TRUE(Overlay()->switches_lbl()->IsVisible());
  EXPECT_EQ(Overlay()->switches_lbl()->text(), "All houses open");
}

TEST_F(SupportLocationJumpTest, TheBackKeyClosesTheJumpAsItsCloseButtonDoes) {
  SelectorScreen* map = StartSuperUser();
  ASSERT_TRUE(map);
  for (bool by_back_key : {false, true}) {
    SCOPED_TRACE(by_back_key ? "back key" : "close button");
    SupportLocationsDialog* jump = OpenJump();
    ASSERT_NE(jump, nullptr);
    ASSERT_TRUE(jump->IsOpened());
    if (by_back_key)
      engine::PressKey(engine::Key::Back);
    else
      Tap(jump->close_btn());
    Frames(600);
    EXPECT_TRUE(jump->IsClosed());
    for (engine::Dialog* d : ScriptBaseDialog::OpenedQueue())
      EXPECT_FALSE(d->IsOpen()) << d->id() << ": nothing else opens, no quit question";
    EXPECT_EQ(engine::CurrentScreen(), map);
  }
}

}  // namespace
}  // namespace qm::testing
