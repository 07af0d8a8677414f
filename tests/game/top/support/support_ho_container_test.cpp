// The super user's overlay in a scene and its menu, on the whole game: the overlay comes with every
// scene for the super user alone and goes with it; the collect button waits for the tutorial's end;
// the group labels; and each of the menu's eleven tools, acting through the scene's own
// operations (completion, combo, clock, hint dialog, background, item print), closing the menu or
// not as its row says.
#include "game/top/support/support_ho_container.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/resources.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/debug_popup.h"
#include "game/kit/support/support_item_print.h"
#include "game/kit/support/tester_view_of.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/screens/combo/combo_system.h"
#include "game/top/support/hot_function.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_ho_dialog.h"
#include "game/top/support/support_overlay.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/screens/results/ho_complete_dialog.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"
#include "services/local_downloads.h"
#include "services/services.h"

namespace qm::testing {
namespace {

// The name does double duty: EnterScene enters this location, and the mastery, regime and balance
// lookups below use it as their key. The export check at the end of the tool test expects a page
// named after the same scene.
constexpr const char* kMenuScene = "AmusementParkLocation";

// Runs each test on a started game with the super user switched on, the tutorial done and, unless
// a derived fixture says otherwise, the support pack downloaded. Tests enter a scene, fetch the
// overlay by its field name and work the menu with taps on the middle of its buttons.
class SupportHOContainerTest : public SceneTest {
 protected:
  // The print mode is a static switch that outlives a scene, so it is cleared first; otherwise a
  // test that left it on would make taps in the next test print pieces instead of finding them.
  // Support, tutorial and pack states are set before any scene is entered, because the overlay
  // settles the collect button's visibility from the tutorial state it finds.
  void SetUp() override {
    SupportItemPrint::SetPrintToFileEnabled(false);
    StartGame(device_);
    SetSupportEnabled(true);
    User::SetTutorialCompleted(true);
    if (pack_ready_) SupportPackCompleted();
  }
  // Marks the pack as downloaded without a real download. That works only while the running
  // download service is the local one, hence the checked cast. The fatal assertion needs a
  // function returning void, and it leaves this helper alone, not the test that called it.
  static void SupportPackCompleted() {
    auto* downloads = dynamic_cast<services::LocalDownloads*>(&services::Downloads());
    ASSERT_NE(downloads, nullptr);
    downloads->SetState("Support", services::DownloadState::Completed);
  }

  // Returns a pointer, so a fatal assertion cannot be used here. A failed entry is recorded and
  // null handed back, which is why callers assert on the result before they use it.
  HiddenBaseScreen* EnterScene() {
    HiddenBaseScreen* scene = Enter(kMenuScene);
    EXPECT_NE(scene, nullptr);
    return scene;
  }
  // A scene without an overlay gives null here; the first test relies on that for a player who is
  // no super user.
  static SupportHOContainer* OverlayOf(engine::Screen& scene) {
    return scene.GetField<SupportHOContainer>("support_ho_cnt");
  }
  // The menu opened by a tap on the support button, fully open.
  SupportHODialog* OpenMenu(HiddenBaseScreen& scene) {
    SupportHOContainer* overlay = OverlayOf(scene);
    EXPECT_NE(overlay, nullptr);
    if (!overlay) return nullptr;
    TapWidget(overlay->support_btn());
    // Gives the opening time to finish, so that the check below can ask for a fully opened menu
    // and the next tap meets a menu at rest.
    Frames(400);
    // The menu is built on demand and held by the overlay, so a repeated call hands back the same
    // object. It is null when the tap did not build one.
    SupportHODialog* menu = SupportHODialog::GetInstance(*overlay);
    EXPECT_TRUE(menu && menu->IsOpened());
    return menu;
  }
  // Goes through real input at the widget's centre: a button at x 100 with width 60 is tapped at
  // 130. One frame runs afterwards, so a check right after this call sees the state one frame
  // after the tap, before any closing has had time to finish. A null widget ends the helper alone
  // and the caller carries on.
  static void TapWidget(engine::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const engine::Rect r = widget->rect();
    Tap(r.x + r.w / 2, r.y + r.h / 2);
    Frames(kFrameMs);
  }
  // The print tests remove or replace what lies at this path before they start, since the file is
  // added to and not rewritten.
  static std::string PrintFilePath() {
    return engine::ResolveFilePathIn(engine::FolderKind::User, SupportItemPrint::kPrintFile);
  }
  static std::vector<std::string> PopupLines(HiddenBaseScreen& scene) {
    std::vector<std::string> lines;
    // A scene that has shown no message may have no popup; the list then stays empty and a search
    // in it simply finds nothing.
    if (DebugPopup* popup = scene.GetDebugPopup())
      for (const auto& message : popup->Messages()) lines.push_back(message.label->text());
    return lines;
  }

  // The scene picture's background.
  static engine::Widget* BackgroundOf(engine::Widget& root) {
    // Depth first, each child before its own children, and the first match wins. The root itself
    // is not tested, and a subtree without a background gives null.
    for (const auto& child : root.children()) {
      if (dynamic_cast<HOBackgroundContainer*>(child.get())) return child.get();
      if (engine::Widget* found = BackgroundOf(*child)) return found;
    }
    return nullptr;
  }

  // SetUp reads this to start the game, so a derived fixture has to change it in its constructor;
  // GoogleTest calls SetUp after construction is complete.
  DeviceCase device_ = kTablet43;
  // Read in SetUp as well, under the same rule. False leaves the pack as the game start left it.
  bool pack_ready_ = true;
};

TEST_F(SupportHOContainerTest, EverySceneOfTheSuperUserHasTheOverlayAndItGoesWithTheScene) {
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  SupportHOContainer* overlay = OverlayOf(*scene);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->parent(), scene);
  EXPECT_EQ(overlay->z(), 12);
  EXPECT_EQ(overlay->scene(), scene);
  EXPECT_TRUE(overlay->support_btn()->IsVisible());
  EXPECT_TRUE(overlay->collect_items_btn()->IsVisible());
  EXPECT_EQ(scene->GetField("support_cnt"), nullptr);

  // The scene ends with this fade, so neither the scene nor the overlay pointer is used from here
  // on. The map then shows the exchange of fields: it has the general support container and no
  // scene overlay.
  ScreenManager::Fade(ScreenManager::kTownMap);
  engine::Screen* map = Settle();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetField("support_ho_cnt"), nullptr);
  EXPECT_NE(map->GetField("support_cnt"), nullptr);

  // A player who is no super user gets no overlay.
  SetSupportEnabled(false);
  HiddenBaseScreen* plain = EnterScene();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(OverlayOf(*plain), nullptr);
}

TEST_F(SupportHOContainerTest, TheCollectButtonWaitsForTheTutorialsEndForTheOverlaysLife) {
  // Undoes what SetUp set, and has to come before the scene is entered, since the overlay decides
  // about the collect button when it is made.
  User::SetTutorialCompleted(false);
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  SupportHOContainer* overlay = OverlayOf(*scene);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->support_btn()->IsVisible());
  EXPECT_FALSE(overlay->collect_items_btn()->IsVisible());
  User::SetTutorialCompleted(true);
  // Running the super user check again on the standing scene must not bring the button back
  // either: the decision holds until the scene, and the overlay with it, is gone.
  Support::CheckSuperUser(scene);
  EXPECT_FALSE(overlay->collect_items_btn()->IsVisible());
}

TEST_F(SupportHOContainerTest, TheCollectButtonFindsOneThingAfter100MsThenOneEvery400Ms) {
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  const int listed = scene->Visit().GetNumberOfSearchItems();
  TapWidget(OverlayOf(*scene)->collect_items_btn());
  // TapWidget has already run one frame, and that time counts too: the frame plus these 80 ms must
  // stay below the 100 ms before the first find.
  Frames(80);
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 0);
  // Scales with the list. For 10 things the last find is due at 100 + 9 * 400 = 3700 ms and the
  // wait is 7000 ms, which leaves over three seconds for the completion and its dialog.
  Frames(400 * listed + 3000);
  // Every thing found as taps find them: the visit completes and its result opens as in play.
  EXPECT_TRUE(scene->Visit().isCompleted());
  EXPECT_NE(HOCompleteDialog::GetInstance(scene), nullptr);
}

// Builds the expected texts and rectangles from the scene's own definition, in the order items and
// then pieces, and compares them with the labels one by one. The overlay must therefore make its
// labels in that same order.
TEST_F(SupportHOContainerTest, TheGroupLabelsStandOverEveryPlacementWithItsLevel) {
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  SupportHOContainer* overlay = OverlayOf(*scene);
  ASSERT_NE(overlay, nullptr);
  const LocationScenes::Definition* data = scene->Visit().GetDefinition();
  std::vector<std::string> expected;
  std::vector<engine::Rect> places;
  for (const Value& item : data->search_items->ListPart()) {
    // Levels are kept apart from the items: first by item id, then by the piece's number written
    // as a string. An item without an entry gives a value that is no table, and its pieces then
    // count as having no level.
    const Value levels = data->search_items_level->Get(item.AsTable()->Get("id"));
    Table* pieces = item.AsTable()->Get("pieces").TablePtr();
    // Tables count from 1, so the loop runs up to and including the length, and the same number
    // serves as the key for the level.
    for (std::size_t p = 1; p <= pieces->Length(); ++p) {
      const Value level = levels.IsTable() ? levels.AsTable()->Get(std::to_string(p)) : Value();
      expected.push_back(level.IsNumber() ? std::to_string(level.AsInt()) : "0");
      Table* piece = pieces->Get(static_cast<double>(p)).TablePtr();
      Table* at = piece->Get("position").TablePtr();
      const auto size = engine::FindSpriteSize(piece->Get("cut_sprite").AsString());
      // A 30 by 30 square centred on the piece's sprite. A piece at (200, 100) with an 80 by 40
      // sprite has its centre at (240, 120), so the label's corner is at (225, 105).
      places.push_back(engine::Rect{at->Get(1.0).AsNumber() + size->w / 2 - 15,
                                    at->Get(2.0).AsNumber() + size->h / 2 - 15, 30, 30});
    }
  }
  // A reference to the overlay's own list, so the loops after each key press look at the labels it
  // holds at that moment.
  const std::vector<engine::Label*>& labels = overlay->item_labels();
  // Fatal, because the loop below indexes both expected lists by the label's position.
  ASSERT_EQ(labels.size(), expected.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(labels[i]->id(), "item_group_lbl");
    EXPECT_EQ(labels[i]->text(), expected[i]);
    EXPECT_EQ(labels[i]->rect(), places[i]);
    EXPECT_FALSE(labels[i]->IsVisible());
  }
  // F5 shows them all, a second press hides them again; no label is made twice.
  ASSERT_TRUE(HotFunction::DoPressKey(ViewOf(scene), "f5"));
  for (engine::Label* label : labels) EXPECT_TRUE(label->IsVisible());
  ASSERT_TRUE(HotFunction::DoPressKey(ViewOf(scene), "f5"));
  for (engine::Label* label : labels) EXPECT_FALSE(label->IsVisible());
  EXPECT_EQ(overlay->item_labels().size(), expected.size());
}

TEST_F(SupportHOContainerTest, APlacementWithoutALevelShowsZero) {
  // Replaces the whole level table with a single entry, piece 1 of the torch at level 2, before
  // the scene is entered. Every other placement is left without a level and has to fall back to
  // zero.
  ChangeLocation(kMenuScene, [](const TableRef& root) {
    root->Set("SearchItemsLevel", Table::Map({{"torch", Table::Map({{"1", 2.0}})}}));
  });
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  std::map<std::string, int> texts;
  for (engine::Label* label : OverlayOf(*scene)->item_labels()) ++texts[label->text()];
  EXPECT_EQ(texts["2"], 1);
  // Two different texts in all: the "2" and one other. This is asked before texts["0"] is read,
  // because looking up a missing key in a map adds it and would change the size.
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_GT(texts["0"], 10);
}

// Each tool closes the menu before it acts, after it, or leaves it open, as its row says.
TEST_F(SupportHOContainerTest, EachToolLeavesTheMenuOpenOrClosesItAsItsRowSays) {
  // The expected state one frame after the tap, not the final one: back_btn counts as open
  // although it then leads out of the scene, taking the menu with it.
  const std::map<std::string, bool> stays_open = {
      {"back_btn", true},
      {"purchase_btn", false},
      {"save_test_btn", true},
      {"item_mode_btn", false},
      {"stop_timer_btn", false},
      {"complete_ho_btn", true},
      {"visual_si_mode_btn", false},
      {"show_bonus_hint_btn", false},
      {"increase_combo_points_btn", false},
      {"show_zoom_settings_dlg_btn", true},
      {"hide_background_btn", true},
  };
  // Together with the lookup inside the loop this ties the two lists: a new tool fails here, and a
  // renamed one fails at its own trace.
  ASSERT_EQ(SupportHODialog::Actions().size(), 11u);
  for (const SupportHODialog::Action& action : SupportHODialog::Actions()) {
    SCOPED_TRACE(action.id);
    ASSERT_EQ(stays_open.count(action.id), 1u);
    // Each tool gets a freshly entered scene, since several of them end the visit, stop the clock
    // or leave the scene and would spoil the next one's start.
    HiddenBaseScreen* scene = EnterScene();
    ASSERT_NE(scene, nullptr);
    SupportHODialog* menu = OpenMenu(*scene);
    ASSERT_NE(menu, nullptr);
    engine::Button* button = menu->Button(action.id);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsEnabled());
    TapWidget(button);
    // Read before more time passes, while the menu still exists for every tool; after the 600 ms
    // below, back_btn may have taken scene and menu away.
    EXPECT_EQ(menu->IsOpened(), stays_open.at(action.id));
    Frames(600);
    // Only their own entries build the zoom tool and the purchases tool, on the overlay, open
    // (while the scene stands: the way back to the map ends it).
    for (const auto& [entry, field] :
         {std::pair<std::string, const char*>{"show_zoom_settings_dlg_btn",
                                              "support_zoom_settings_dlg"},
          {"purchase_btn", "support_bank_dlg"}}) {
      // After back_btn the scene pointer no longer names the current screen, so the overlay must
      // not be asked for through it.
      if (HiddenBaseScreen::Current() != scene) break;
      engine::Dialog* tool = OverlayOf(*scene)->Tool(field);
      // Works in both directions: the tool's own entry must have built it, and any other entry
      // must have left it unbuilt.
      EXPECT_EQ(tool != nullptr, action.id == entry) << field;
      if (tool) {
        EXPECT_TRUE(tool->IsOpened()) << field;
      }
    }
    // Puts things in order for the next round: item_mode_btn has turned the static print mode on,
    // and a hint dialog may still be open. The current scene is asked for anew because it can
    // already be gone.
    SupportItemPrint::SetPrintToFileEnabled(false);
    if (HiddenBaseScreen* still = HiddenBaseScreen::Current())
      if (TutorialHintDialog* hint = TutorialHintDialog::GetInstance(still)) hint->Close();
    ScreenManager::Fade(ScreenManager::kTownMap);
    Settle();
  }
  // The export button wrote the scene's search-item pages into the home.
  EXPECT_TRUE(engine::FileExists(
      (home_.path() / "home/support/export_si_2_html/html/amusement_park_ru.html").string()));
}

TEST_F(SupportHOContainerTest, TheBackKeyAndTheCloseButtonCloseTheMenu) {
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  SupportHODialog* menu = OpenMenu(*scene);
  ASSERT_NE(menu, nullptr);
  TapWidget(menu->close_btn());
  Frames(400);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(HiddenBaseScreen::Current(), scene);
  // Opening after a close hands back the same pointer, so `menu` stays good for the second half of
  // the test.
  EXPECT_EQ(OpenMenu(*scene), menu);  // the same menu, built once
  // With the menu open the key must go to the menu alone; the scene still being current afterwards
  // shows that it did not leave the scene as well.
  engine::PressKey(engine::Key::Back);
  Frames(400);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(HiddenBaseScreen::Current(), scene);
}

// Works out the expected combo value from the balance by hand: items for the current mastery level
// and modes, times the base value of one item. With 12 items at 50 each the visit must end with
// 600, both in the profile and in the visit's combo system.
TEST_F(SupportHOContainerTest, CompleteEndsTheVisitWithTheMeanComboValueAndItsResult) {
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  // Level and modes are read before the tap, so nothing the completion does to the profile can
  // reach the expected value.
  const std::optional<int64_t> level = User::GetMasteringLvlValue(kMenuScene);
  const std::vector<int> modes = User::GetCurrentScreenHORegimeAndMode(kMenuScene).modes;
  std::optional<double> items = Balance::GetNumberOfItemsPerMastering(level.value_or(0), modes);
  // No number for the level found, or for 0 when the player has no level yet, means the count of
  // level 1 is used.
  if (!items) items = Balance::GetNumberOfItemsPerMastering(1, modes);
  ASSERT_TRUE(items.has_value());
  const double mean = *items * Balance::getBaseComboItemValue();
  ASSERT_GT(mean, 0);

  SupportHODialog* menu = OpenMenu(*scene);
  ASSERT_NE(menu, nullptr);
  TapWidget(menu->Button("complete_ho_btn"));
  EXPECT_EQ(User::GetCurrentComboValue(), mean);
  EXPECT_EQ(scene->Visit().GetComboSystem()->combo_value, mean);
  // The visit counts as completed one frame after the tap, while the result dialog is given
  // another second to come up.
  EXPECT_TRUE(scene->Visit().IsCompletedVisit());
  Frames(1000);
  HOCompleteDialog* result = HOCompleteDialog::GetInstance(scene);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->is_complete_successful());
  // Once a visit: the key does not end it a second time.
  ASSERT_TRUE(HotFunction::DoPressKey(ViewOf(scene), "f8"));
  // The same pointer as before: the key was handled, yet no second result took the place of the
  // first.
  EXPECT_EQ(HOCompleteDialog::GetInstance(scene), result);
}

// What is lacking is the number of sub levels at the current mastery minus the ones already
// reached: with 5 sub levels and 2 reached, 3 is added. Here the points go on top of the combo
// value the visit already has, where the complete button ends at the mean.
TEST_F(SupportHOContainerTest, FillTheComboPointsAddsWhatTheSubLevelsLackAndCompletes) {
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  const double before = scene->Visit().GetComboSystem()->combo_value;
  const double lacking =
      Balance::GetNumberOfMasteringSubLevels(kMenuScene, User::GetMasteringLvlValue(kMenuScene))
          .value_or(0) -
      User::GetMasteringSubLevel(kMenuScene);
  // With nothing lacking, the sum below would equal the starting value and the test would pass
  // without the tool doing anything.
  ASSERT_GT(lacking, 0);
  EXPECT_EQ(SupportHODialog::MissingComboPoints(kMenuScene), lacking);
  SupportHODialog* menu = OpenMenu(*scene);
  ASSERT_NE(menu, nullptr);
  TapWidget(menu->Button("increase_combo_points_btn"));
  EXPECT_EQ(scene->Visit().GetComboSystem()->combo_value, before + lacking);
  EXPECT_EQ(User::GetCurrentComboValue(), before + lacking);
  EXPECT_TRUE(scene->Visit().IsCompletedVisit());
  Frames(1000);
  EXPECT_NE(HOCompleteDialog::GetInstance(scene), nullptr);
}

TEST_F(SupportHOContainerTest, StopTheClockHoldsTheSearchTime) {
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  SupportHODialog* menu = OpenMenu(*scene);
  ASSERT_NE(menu, nullptr);
  TapWidget(menu->Button("stop_timer_btn"));
  // Lets the menu close before the first reading, so that closing it is not what keeps the time
  // still during the five seconds that follow.
  Frames(600);
  const double stopped = scene->Visit().getScreenSearchTime();
  Frames(5000);
  EXPECT_EQ(scene->Visit().getScreenSearchTime(), stopped);
}

TEST_F(SupportHOContainerTest, TheVisualModeAndTheBackgroundFlipAndSayWhatTheyAre) {
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  SupportHODialog* menu = OpenMenu(*scene);
  ASSERT_NE(menu, nullptr);
  engine::Button* visual = menu->Button("visual_si_mode_btn");
  EXPECT_EQ(visual->text(), "Start visual si mode");
  // This tool closes the menu, but the button belongs to the kept menu, so its text can be read
  // while closed and the same pointer tapped again after reopening.
  TapWidget(visual);
  EXPECT_TRUE(scene->SupportShowHint());
  EXPECT_EQ(visual->text(), "Finish visual si mode");
  // The menu has to be out of the way before OpenMenu can tap the support button again.
  Frames(400);
  OpenMenu(*scene);
  TapWidget(visual);
  EXPECT_FALSE(scene->SupportShowHint());
  EXPECT_EQ(visual->text(), "Start visual si mode");
  Frames(400);

  OpenMenu(*scene);
  engine::Widget* background = BackgroundOf(*scene);
  ASSERT_NE(background, nullptr);
  ASSERT_TRUE(background->IsVisible());
  TapWidget(menu->Button("hide_background_btn"));
  EXPECT_TRUE(menu->background_hidden());
  EXPECT_FALSE(background->IsVisible());
  // No reopening in between: hiding the background leaves the menu open, so the second tap lands
  // on the same button.
  TapWidget(menu->Button("hide_background_btn"));
  EXPECT_FALSE(menu->background_hidden());
  EXPECT_TRUE(background->IsVisible());
}

// Each cancelled hint brings up the next one after a pause. The index runs one ahead of the hint
// shown, so with three hints it reads 1, 2, 3 and, after the last cancel, 1 again with no dialog
// open.
TEST_F(SupportHOContainerTest, TheWalkThroughShowsEveryBonusHintInTurnAndStartsAgain) {
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  SupportHODialog* menu = OpenMenu(*scene);
  ASSERT_NE(menu, nullptr);
  const Value day(std::string(Tutorial::BonusHints[0]));
  const Value day_before = Tutorial::getHintDialogSettingsByName(day, 1);
  // Taken out before the walk starts. If the walk wrote an offset into the shared settings table,
  // reading it from day_before afterwards would show the changed table and hide the difference.
  const Value offset_before = day_before.AsTable()->Get("offset");
  TapWidget(menu->Button("show_bonus_hint_btn"));
  for (std::size_t i = 0; i < Tutorial::BonusHints.size(); ++i) {
    SCOPED_TRACE(std::string(Tutorial::BonusHints[i]));
    Frames(1200);
    TutorialHintDialog* hint = TutorialHintDialog::GetInstance(scene);
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->IsDialogOpened());
    EXPECT_EQ(menu->hint_index(), static_cast<int>(i) + 1);
    // The hint must point at the bottom panel's button of the same name, not merely be open.
    EXPECT_EQ(hint->control(),
              scene->GetBottomPanel()->GetBonusButton(std::string(Tutorial::BonusHints[i])));
    hint->OnCancelBtnClick();
  }
  Frames(1200);
  EXPECT_EQ(menu->hint_index(), 1);
  EXPECT_FALSE(TutorialHintDialog::GetInstance(scene)->IsDialogOpened());
  // The tutorial's own settings keep their offsets.
  EXPECT_EQ(Tutorial::getHintDialogSettingsByName(day, 1).AsTable()->Get("offset").IsNil(),
            offset_before.IsNil());
  // Walking through the hints is a display alone and leaves the visit running.
  EXPECT_FALSE(scene->Visit().IsCompletedVisit());
}

TEST_F(SupportHOContainerTest, ThePrintModeWritesTappedPiecesInsteadOfFindingThem) {
  // Two taps must give exactly two lines, so lines from an earlier run have to go first.
  std::filesystem::remove(PrintFilePath());
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  SupportHODialog* menu = OpenMenu(*scene);
  ASSERT_NE(menu, nullptr);
  TapWidget(menu->Button("item_mode_btn"));
  EXPECT_TRUE(SupportHOContainer::PrintToFileEnabled());
  // The menu closes on this tool; the wait keeps the taps below from landing on it instead of on
  // the scene.
  Frames(600);

  std::vector<Piece*> findable = FindablePieces(*scene);
  ASSERT_FALSE(findable.empty());
  Piece* piece = findable.front();
  // The file gets the piece's id without its last character: an id "torch1" is written as "torch"
  // and a line break.
  const std::string line = piece->id().substr(0, piece->id().size() - 1) + "\n";
  TapAt(ScreenPoint(*scene, *piece));
  Frames(300);
  TapAt(ScreenPoint(*scene, *piece));
  Frames(300);
  // In print mode a tap leaves the piece where it was, which is why the second tap can hit it
  // again and add the same line once more.
  EXPECT_EQ(piece->GetState(), PieceState::Active);
  EXPECT_EQ(scene->getNumberOfCollectedItems(), 0);
  EXPECT_EQ(engine::ReadFile(PrintFilePath()).value_or(""), line + line);

  // The mode holds for every later scene of the run, until it is flipped again (F3 here).
  ScreenManager::Fade(ScreenManager::kTownMap);
  Settle();
  HiddenBaseScreen* next = EnterScene();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(SupportHOContainer::PrintToFileEnabled());
  ASSERT_TRUE(HotFunction::DoPressKey(ViewOf(next), "f3"));
  EXPECT_FALSE(SupportHOContainer::PrintToFileEnabled());
}

TEST_F(SupportHOContainerTest, APrintFileThatCannotBeWrittenIsNamedAndTheSceneGoesOn) {
  // Clears a plain file as well as a folder with contents, so that the folder below can be created
  // in either case.
  std::filesystem::remove_all(PrintFilePath());
  std::filesystem::create_directories(PrintFilePath());  // a folder stands in the file's place
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  SupportHODialog* menu = OpenMenu(*scene);
  ASSERT_NE(menu, nullptr);
  TapWidget(menu->Button("item_mode_btn"));
  Frames(300);
  // One message among the popup's lines has to carry the file's name; other lines do not matter.
  bool named = false;
  for (const std::string& line : PopupLines(*scene))
    named = named || line.find("item_id_list.txt") != std::string::npos;
  EXPECT_TRUE(named);
  std::vector<Piece*> findable = FindablePieces(*scene);
  ASSERT_FALSE(findable.empty());
  // A failed write is reported as false, and the scene goes on as the current one.
  EXPECT_FALSE(SupportHOContainer::PrintToFilePieceId(findable.front()->id()));
  EXPECT_EQ(HiddenBaseScreen::Current(), scene);
  // Removes the folder, so that it does not block the print file for a test that runs later.
  std::filesystem::remove_all(PrintFilePath());
}

// Set in the constructor, ahead of SetUp, so the game starts with the support pack not marked as
// completed.
class SupportHOContainerPackTest : public SupportHOContainerTest {
 protected:
  SupportHOContainerPackTest() { pack_ready_ = false; }
};

TEST_F(SupportHOContainerPackTest, WithoutTheSupportPackTheButtonAsksForItAndNeverOpensTheMenu) {
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  SupportHOContainer* overlay = OverlayOf(*scene);
  ASSERT_NE(overlay, nullptr);
  TapWidget(overlay->support_btn());
  Frames(1000);
  // Null, not just closed: without the pack the tap does not even build the menu. Either of the
  // two download dialogs may be the one that asks.
  EXPECT_EQ(SupportHODialog::GetInstance(*overlay), nullptr);
  EXPECT_TRUE(DownloadNeedContentDownloadDialog::IsInstanceOpen(scene) ||
              DownloadContentDialog::IsInstanceOpen(scene));
  // The pack arrives while the scene stands. The same button must then open the menu without the
  // scene being entered again, so the state is looked at on each tap.
  SupportPackCompleted();
  // Both are closed because the check above accepts either, and a dialog left open could take the
  // next tap.
  DownloadNeedContentDownloadDialog::CloseInstance(scene);
  DownloadContentDialog::CloseInstance(scene);
  Frames(1000);
  TapWidget(overlay->support_btn());
  Frames(400);
  ASSERT_NE(SupportHODialog::GetInstance(*overlay), nullptr);
  EXPECT_TRUE(SupportHODialog::GetInstance(*overlay)->IsOpen());
}

// Swaps the device before SetUp starts the game, so that the menu is laid out for the phone from
// the beginning.
class SupportHOContainerPhoneTest : public SupportHOContainerTest {
 protected:
  SupportHOContainerPhoneTest() { device_ = kPhone; }
};

TEST_F(SupportHOContainerPhoneTest, ThePhoneMenuHoldsEveryToolOnTheScreen) {
  HiddenBaseScreen* scene = EnterScene();
  ASSERT_NE(scene, nullptr);
  SupportHODialog* menu = OpenMenu(*scene);
  ASSERT_NE(menu, nullptr);
  const UI::ScreenSize screen = UI::GetScreenSize();
  for (const SupportHODialog::Action& action : SupportHODialog::Actions()) {
    const engine::Rect r = menu->Button(action.id)->rect();
    EXPECT_GE(r.x, 0) << action.id;
    // A button may touch the edge: on a screen 480 wide, one at x 400 with width 80 ends at
    // exactly 480 and passes.
    EXPECT_LE(r.x + r.w, screen.width) << action.id;
    EXPECT_LE(r.y + r.h, screen.height) << action.id;
  }
  SupportHOContainer* overlay = OverlayOf(*scene);
  EXPECT_LE(overlay->support_btn()->rect().x + overlay->support_btn()->rect().w, screen.width);
}

}  // namespace
}  // namespace qm::testing
