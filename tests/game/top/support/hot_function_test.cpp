// The developer keys on the whole game: each acts for a super user on its own screens only and
// for nobody else, and the automatic collection takes a scene's things at its own pace.
#include "game/top/support/hot_function.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/developer_mode.h"
#include "engine/dialog.h"
#include "engine/screen.h"
#include "game/data/units/startup_values.h"
#include "game/kit/support/tester_view_of.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_support.h"
#include "game/profile/user/user_tutorial.h"
#include "game/top/support/support_overlay.h"
#include "game/ui/dialogs/exit_game_dialog.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/selectors/selector_screen.h"
#include "services/local_friends.h"

namespace qm::testing {
namespace {

constexpr const char* kScene = "KitchenLocation";
constexpr const char* kQuest = "SmallStoryQuest_FoundBlackCat";

// Each test starts on the map, SelectorScreen, and sends keys to whatever screen is current, so
// the same key can be tried on the map and, after Enter, in a scene.
class HotFunctionTest : public SceneTest {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so the tests can use the current
  // screen without checking it for null again.
  void SetUp() override {
    StartGame();
    ASSERT_NE(engine::CurrentScreen(), nullptr);
    ASSERT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
  }
  // The result tells whether the key was accepted, not whether it changed anything: a super user's
  // F5 in a scene gives true and adds no experience. The tests therefore check the state as well.
  static bool Press(std::string_view key) {
    return HotFunction::DoPressKey(ViewOf(engine::CurrentScreen()), key);
  }
  // Counts pieces, not items: a piece counts once it is neither Active nor Inactive. An item can
  // hold several pieces, so callers compare with "at least" or "more than" instead of expecting
  // steps of one.
  static int FoundCount(HiddenBaseScreen& scene) {
    int found = 0;
    for (const auto& item : scene.Visit().GetSearchItems())
      for (const auto& [id, piece] : item->GetPieces())
        if (piece->GetState() != PieceState::Active && piece->GetState() != PieceState::Inactive)
          ++found;
    return found;
  }
};

TEST_F(HotFunctionTest, NoKeyDoesAnythingForAPlayerWhoIsNoSuperUser) {
  ASSERT_FALSE(User::isSuperUser());
  const double experience = User::getExperienceValue();
  const bool promotion = User::isBankPromotionMode();
  // F4 is left out because it answers false for a super user too, so it would prove nothing here.
  for (std::string_view key :
       {"grave", "escape", "f1", "f2", "f3", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"})
    EXPECT_FALSE(Press(key)) << key;
  // Leaves time for anything a key might have started with a delay to show before the state is
  // compared.
  Frames(500);
  EXPECT_EQ(User::getExperienceValue(), experience);
  EXPECT_EQ(User::isBankPromotionMode(), promotion);
  // The list starts with one entry, and a super user's F6 empties it; an entry still there means
  // F6 did nothing.
  EXPECT_EQ(HotFunction::Get().quest_support_add.size(), 1u);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
}

TEST_F(HotFunctionTest, TheMapsKeysActOnTheMapAlone) {
  SetSupportEnabled(true);
  ASSERT_TRUE(User::isSuperUser());
  const double experience = User::getExperienceValue();
  EXPECT_TRUE(Press("f5"));
  EXPECT_EQ(User::getExperienceValue(), experience + HotFunction::kMapExperience);
  EXPECT_FALSE(Press("f4"));  // no action

  // The support quest, once a run; a quest the game's data lacks is only named.
  EXPECT_TRUE(Press("f6"));
  // The first F6 used up the entry the list started with, so the test has to fill the list again
  // before it can try a quest of its own.
  EXPECT_TRUE(HotFunction::Get().quest_support_add.empty());
  HotFunction::Get().quest_support_add = {kQuest};
  ASSERT_FALSE(User::IsQuestAssigned(kQuest));
  EXPECT_TRUE(Press("f6"));
  EXPECT_TRUE(User::IsQuestAssigned(kQuest));
  // F6 is still accepted when the quest is already assigned.
  EXPECT_TRUE(Press("f6"));

  // Switched off first, so that the true read below can only come from F10.
  User::setBankPromotionMode(false);
  EXPECT_TRUE(Press("f10"));
  EXPECT_TRUE(User::isBankPromotionMode());
  // No quest opened yet.
  EXPECT_FALSE(
      HotFunction::EnableQuestCompleteBtnInQuestConditionDlg(ViewOf(engine::CurrentScreen())));

  // The scene's keys do nothing on the map, and the map's nothing in a scene.
  EXPECT_TRUE(Press("f9"));
  EXPECT_TRUE(Press("f1"));
  Frames(300);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
  HiddenBaseScreen* scene = Enter(kScene);
  ASSERT_NE(scene, nullptr);
  // Read again inside the scene, so that only the F5 press lies between the two values compared.
  const double in_scene = User::getExperienceValue();
  EXPECT_TRUE(Press("f5"));
  EXPECT_EQ(User::getExperienceValue(), in_scene);
  // F9 is a toggle: the first press sets the scene's hint flag and the second clears it.
  EXPECT_TRUE(Press("f9"));
  EXPECT_TRUE(scene->SupportShowHint());
  EXPECT_TRUE(Press("f9"));
  EXPECT_FALSE(scene->SupportShowHint());
}

TEST_F(HotFunctionTest, AKeyIsLostAtTheNextPressOnceTheTesterMarkGoes) {
  auto* friends = dynamic_cast<services::LocalFriends*>(&services::Friends());
  ASSERT_NE(friends, nullptr);
  // The second argument is the tester mark, which makes a super user without SetSupportEnabled.
  friends->SetPlayer("Tess", true);
  ASSERT_TRUE(User::isSuperUser());
  const double experience = User::getExperienceValue();
  EXPECT_TRUE(Press("f5"));
  EXPECT_EQ(User::getExperienceValue(), experience + HotFunction::kMapExperience);
  // F3 and F8 need the settings file's switch: the tester mark alone opens neither.
  EXPECT_TRUE(Press("f3"));
  EXPECT_FALSE(Support::AllHousesEnabled());
  ASSERT_EQ(friends->MarkTester("Tess", false), "");
  EXPECT_FALSE(User::isSuperUser());
  // Nothing is restarted between losing the mark and this press: the right is checked at the press
  // itself. The experience below stays at the single kMapExperience gained earlier.
  EXPECT_FALSE(Press("f5"));
  EXPECT_EQ(User::getExperienceValue(), experience + HotFunction::kMapExperience);
}

TEST_F(HotFunctionTest, TheSettingsSwitchOpensTheAllHousesKey) {
  // The only difference from the F3 press under the tester mark, which was accepted but left the
  // houses closed.
  SetSupportEnabled(true);
  EXPECT_TRUE(Press("f3"));
  EXPECT_TRUE(Support::AllHousesEnabled());
}

TEST_F(HotFunctionTest, WhileTheConsoleIsOpenTheMapIgnoresTheBackKey) {
  SetSupportEnabled(true);
  User::setTutorialActive(false);  // the back key answers the player, not a tutorial stage
  auto* map = dynamic_cast<SelectorScreen*>(engine::CurrentScreen());
  ASSERT_NE(map, nullptr);
  ExitGameDialog* exit = ExitGameDialog::OpenInstance(map);
  ASSERT_NE(exit, nullptr);
  // The dialog has to be fully open before the back key is tried, or its staying open would show
  // nothing.
  Frames(300);
  ASSERT_TRUE(exit->IsOpened());
  EXPECT_TRUE(Press("grave"));
  EXPECT_TRUE(map->IsConsoleOpened());
  EXPECT_TRUE(engine::IsDeveloperConsoleOpen());
  // With the console closed this same call closes the dialog, as the end of the test shows; here
  // the open console must hold it back.
  map->processBackPressed();
  Frames(300);
  EXPECT_TRUE(exit->IsOpened());

  // Developer mode closes the console but leaves the screen's flag; the grave key then does
  // nothing until developer mode is off again.
  EXPECT_TRUE(Press("f2"));
  EXPECT_TRUE(engine::IsDeveloperMode());
  EXPECT_FALSE(engine::IsDeveloperConsoleOpen());
  EXPECT_TRUE(map->IsConsoleOpened());
  // The result is left unchecked, since only the unchanged flag matters.
  Press("grave");
  EXPECT_TRUE(map->IsConsoleOpened());
  EXPECT_TRUE(Press("f2"));
  // The screen's flag is still set from the first press, so this one closes the console instead of
  // opening it.
  EXPECT_TRUE(Press("grave"));
  EXPECT_FALSE(map->IsConsoleOpened());
  map->processBackPressed();
  Frames(300);
  EXPECT_FALSE(exit->IsOpened());
}

// The waits add up to points on either side of each deadline: nothing at 96 ms, the first item by
// 112, no more at 496, the second by 528. The due times are 100 and 500, and the margins leave
// room for a timer that fires on the frame after its deadline.
TEST_F(HotFunctionTest, TheAutomaticCollectionTakesOneItemAfter100MsThenOneEvery400Ms) {
  SetSupportEnabled(true);
  HiddenBaseScreen* scene = Enter(kScene);
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(FoundCount(*scene), 0);
  EXPECT_TRUE(Press("f7"));
  Frames(96);
  EXPECT_EQ(FoundCount(*scene), 0);
  Frames(16);
  const int first = FoundCount(*scene);
  EXPECT_GE(first, 1);
  Frames(384);
  EXPECT_EQ(FoundCount(*scene), first);
  Frames(32);
  EXPECT_GT(FoundCount(*scene), first);
}

TEST_F(HotFunctionTest, TheAutomaticCollectionStopsWhenNothingIsLeftToTake) {
  SetSupportEnabled(true);
  HiddenBaseScreen* scene = Enter(kScene);
  ASSERT_NE(scene, nullptr);
  HotFunction::HoCollectItemsManager(ViewOf(engine::CurrentScreen()));
  // Bounds the wait at 200 rounds of 400 ms, 80 seconds of game time, so a collection that gets
  // stuck fails the check below instead of hanging the run.
  for (int i = 0; i < 200 && HiddenBaseScreen::Current() == scene && !scene->Visit().isCompleted();
       ++i)
    Frames(400);
  EXPECT_TRUE(scene->Visit().isCompleted() || HiddenBaseScreen::Current() != scene);
  // Off a scene it starts nothing.
  Settle();
  ScreenManager::Fade(ScreenManager::kTownMap);
  Settle();
  // On the map the manager must simply return, and a single collecting step answers false because
  // there is nothing to take.
  HotFunction::HoCollectItemsManager(ViewOf(engine::CurrentScreen()));
  EXPECT_FALSE(HotFunction::HoCollectItems(ViewOf(engine::CurrentScreen())));
}

}  // namespace
}  // namespace qm::testing
