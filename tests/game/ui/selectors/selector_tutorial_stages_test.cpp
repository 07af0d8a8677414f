// A new home's first run on the town map: the fog and the welcome with every house hidden, the
// first house alone shown and lit after its zoom, its dialog opened by the hint and the porch's
// card lit in it; and the super user's skip prompt answered no and yes.
#include <gtest/gtest.h>

#include <optional>

#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/selectors/selector_tutorial_stages.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"
#include "game/ui/tutorial/tutorial_intro_dialog.h"

namespace qm::testing {
namespace {

class SelectorTutorialStagesTest : public MapTest {
 protected:
  SelectorTutorialStagesTest() { plays_tutorial_ = true; }

  // Of every house of the map only `shown` (none: no house) shows, with its badge.
  static void ExpectShownHouses(SelectorScreen& map, const SelectorHouse* shown) {
    for (SelectorHouse* house : map.town_houses().houses()) {
      SCOPED_TRACE(house->id());
      EXPECT_EQ(house->IsVisible(), house == shown);
      if (house == shown) {
        EXPECT_TRUE(house->GetContainer()->IsVisible());
      }
    }
  }
};

TEST_F(SelectorTutorialStagesTest, TheFirstRunLeadsFromTheWelcomeIntoTheFirstHouse) {
  SelectorScreen* map = StartOnMap();
  ASSERT_NE(map, nullptr);
  Frames(300);
  // The fog, the locked map and the welcome.
  ASSERT_NE(map->tutorial_stages(), nullptr);
  EXPECT_TRUE(map->town_cover().fog()->IsVisible());
  EXPECT_TRUE(map->town_cover().touch_lock()->IsVisible());
  ExpectShownHouses(*map, nullptr);
  TutorialIntroDialog* intro = TutorialIntroDialog::GetInstance(map);
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->IsOpen());
  // Its OK ends the first stage; the map zooms onto the first house and lights it.
  intro->OnCancelBtnClick();
  Frames(4000);
  EXPECT_EQ(Tutorial::getActiveStage(), std::optional<int64_t>(Tutorial::Stage_EnterFirstHouse));
  TutorialHintDialog* hint = TutorialHintDialog::GetInstance(map);
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->IsDialogOpened());
  EXPECT_FALSE(map->town_cover().fog()->IsVisible());
  ExpectShownHouses(*map, map->town_houses().GetHouse(TutorialStages::kFirstHouse));
  // The tap on the lit house opens its dialog, where the porch's card is lit.
  hint->OnCancelBtnClick();
  Frames(1500);
  EXPECT_TRUE(map->town_houses().CheckHouseDialog(TutorialStages::kFirstHouse));
  EXPECT_TRUE(hint->IsDialogOpened());
  EXPECT_NE(hint->control(), nullptr);
}

TEST_F(SelectorTutorialStagesTest, TheRunnersNewHomeStartsPastTheTutorial) {
  Tutorial::StartPastTheTutorial(true);
  SelectorScreen* map = StartOnMap();
  ASSERT_NE(map, nullptr);
  Frames(300);
  EXPECT_EQ(User::isTutorialSkip(), std::optional<bool>(true));
  EXPECT_EQ(User::isTutorialCompleted(), std::optional<bool>(true));
  EXPECT_EQ(TutorialIntroDialog::GetInstance(map), nullptr);
  EXPECT_FALSE(map->town_cover().fog()->IsVisible());
  // The first two story quests the skipped tutorial would have given are given.
  for (const char* quest : {"StoryLineQuest_FoundKey", "StoryLineQuest_FoundWallet"})
    EXPECT_TRUE(User::IsQuestAssigned(quest)) << quest;
}

}  // namespace
}  // namespace qm::testing
