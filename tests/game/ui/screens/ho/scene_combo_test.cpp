// The combo chain in a scene on tablets and phones: quick finds raise the combo bar and the score
// box, their numbers rise on the bottom panel's combo layer, the third find wins the first reward
// and its icon hops; a dialog over the scene holds the chain timer with what is left of its tick;
// the palette slows it while it is active; a restarted visit shows and drains its saved chain; the
// early tutorial keeps both panels out of sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/constants/game_constants.h"
#include "game/kit/system/display_settings.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/screens/bonuses/bonus_manager.h"
#include "game/ui/screens/combo/combo_points_panel.h"
#include "game/ui/screens/combo/combo_progress_panel.h"
#include "game/ui/screens/combo/combo_reward_effect_container.h"
#include "game/ui/screens/ho/scene_fixture.h"

namespace qm::testing {
namespace {

class SceneComboTest : public SceneTest, public ::testing::WithParamInterface<DeviceCase> {
 protected:
  // A scene of a player who skipped the tutorial, whose early stages keep the combo out of sight.
  HiddenBaseScreen* Play() {
    StartGame(GetParam());
    User::SetTutorialSkip(true);
    HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
    EXPECT_NE(scene, nullptr);
    return scene;
  }

  // Taps up to `count` things the player can find and sees, one frame apart; the finds made.
  static int QuickFinds(HiddenBaseScreen& scene, int count) {
    const engine::Rect screen = Settings::GetScreenRect();
    int found = 0;
    for (Piece* piece : FindablePieces(scene)) {
      if (found == count) break;
      const engine::Point at = ScreenPoint(scene, *piece);
      if (at.x < screen.x || at.y < screen.y || at.x > screen.x + screen.w ||
          at.y > screen.y + screen.h)
        continue;
      const int before = scene.getNumberOfCollectedItems();
      TapAt(at);
      if (scene.getNumberOfCollectedItems() > before) ++found;
    }
    return found;
  }

  static std::vector<std::string> RisenNumbers(HiddenBaseScreen& scene) {
    std::vector<std::string> ids;
    for (const auto& child : scene.GetBottomPanel()->GetComboParticleLayer()->holder()->children())
      ids.push_back(child->id());
    return ids;
  }
};

TEST_P(SceneComboTest, QuickFindsRaiseTheBarAndTheScoreAndTheThirdWinsTheFirstReward) {
  HiddenBaseScreen* scene = Play();
  ComboProgressPanel* bar = scene->GetComboProgressPanel();
  ComboPointsPanel* score = scene->GetComboPointsPanel();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(score, nullptr);
  EXPECT_TRUE(bar->IsShown());
  EXPECT_TRUE(score->IsShown());
  const std::optional<std::string> reward = User::GetComboRewardType("KitchenLocation");
  ASSERT_TRUE(reward);
  // The bar shows the location's reward with its amount before anything is won.
  EXPECT_FALSE(bar->first_lbl()->text().empty());
  EXPECT_TRUE(bar->IsFirstRewardShown());

  ASSERT_EQ(QuickFinds(*scene, 2), 2);
  EXPECT_EQ(scene->Visit().GetComboSystem()->combo_level, 2);
  EXPECT_EQ(bar->LevelBarValue(), 200);
  EXPECT_EQ(bar->TimerBarValue(), bar->ComboTimerFillTimeSelection());
  // The second find raised "Combo 2" with its points.
  const std::vector<std::string> risen = RisenNumbers(*scene);
  EXPECT_NE(std::find(risen.begin(), risen.end(), "magic_particle_Combo"), risen.end());
  EXPECT_EQ(score->counter()->value(), 5 + 10);

  ASSERT_EQ(QuickFinds(*scene, 1), 1);
  EXPECT_TRUE(User::GetFirstRewardGivenStatus("KitchenLocation"));
  ComboRewardEffectContainer* hops =
      *reward == "pandora_box" ? bar->pandora_reward_effects() : bar->reward_effects();
  EXPECT_EQ(hops->item_holder()->Entities().size(), 1u);
  EXPECT_FALSE(User::GetComboReward("KitchenLocation")->Empty());
  Frames(1000);
  EXPECT_FALSE(bar->IsFirstRewardShown());
  EXPECT_EQ(score->counter()->shown(), 5 + 10 + 15);
}

TEST_P(SceneComboTest, APauseHoldsTheChainTimerWithTheRestOfItsTick) {
  HiddenBaseScreen* scene = Play();
  ASSERT_EQ(QuickFinds(*scene, 1), 1);
  ComboProgressPanel* bar = scene->GetComboProgressPanel();
  ASSERT_TRUE(bar->ComboTimer().IsRunning());
  scene->onPauseBtnClick();
  Frames(64);
  ASSERT_TRUE(bar->ComboTimer().IsPaused());
  const double left = scene->Visit().GetComboSystem()->combo_time_left;
  const double rest = bar->ComboTimer().Remaining();
  Frames(10000);
  EXPECT_EQ(scene->Visit().GetComboSystem()->combo_time_left, left);
  EXPECT_EQ(bar->ComboTimer().Remaining(), rest);
  scene->onPauseBtnClick();
  Frames(2000);
  EXPECT_FALSE(bar->ComboTimer().IsPaused());
  EXPECT_LT(scene->Visit().GetComboSystem()->combo_time_left, left);
}

TEST_P(SceneComboTest, TheActivePaletteSlowsTheChainUntilItEnds) {
  HiddenBaseScreen* scene = Play();
  ASSERT_EQ(QuickFinds(*scene, 1), 1);
  ComboProgressPanel* bar = scene->GetComboProgressPanel();
  User::AddItem(std::string(GameBonusId::PALETTE), 1);
  Bonus* palette = scene->GetBottomPanel()->GetBonusManager().FindBonus(GameBonusId::PALETTE);
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(palette->Activate());
  Frames(200);
  // The balance's delay of 1.5 for the palette.
  EXPECT_NEAR(bar->getTimerCycleValue(), ComboProgressPanel::ComboPanelUpdateTime * 1.5, 1e-9);
  palette->Finish(true);
  Frames(100);
  EXPECT_NEAR(bar->getTimerCycleValue(), ComboProgressPanel::ComboPanelUpdateTime, 1e-9);
}

TEST_P(SceneComboTest, ARestartedVisitShowsAndDrainsItsSavedChain) {
  HiddenBaseScreen* scene = Play();
  ASSERT_EQ(QuickFinds(*scene, 2), 2);
  Frames(500);
  const double left = scene->Visit().GetComboSystem()->combo_time_left;
  ASSERT_GT(left, 0);
  RestartAfterLeaving(
      [&](HiddenBaseScreen* resumed) {
        ASSERT_NE(resumed, nullptr);
        const ComboSystem* combo = resumed->Visit().GetComboSystem();
        EXPECT_EQ(combo->combo_level, 2);
        EXPECT_EQ(combo->combo_value, 5 + 10);
        EXPECT_LE(combo->combo_time_left, left);
        EXPECT_GT(combo->combo_time_left, 0);
        ComboProgressPanel* bar = resumed->GetComboProgressPanel();
        EXPECT_EQ(bar->LevelBarValue(), 200);
        EXPECT_EQ(bar->TimerBarValue(), combo->combo_time_left);
        EXPECT_TRUE(bar->fuse()->IsRunning());
        EXPECT_EQ(resumed->GetComboPointsPanel()->counter()->value(), 15);
        // The chain drains while the scene runs, and holds while the scene is held.
        EXPECT_EQ(bar->ComboTimer().IsPaused(), resumed->IsHeld());
        const double resumed_left = combo->combo_time_left;
        Frames(160);
        if (resumed->IsHeld())
          EXPECT_EQ(combo->combo_time_left, resumed_left);
        else
          EXPECT_LT(combo->combo_time_left, resumed_left);
      },
      GetParam());
}

TEST_P(SceneComboTest, TheEarlyTutorialKeepsThePanelsOutOfSight) {
  StartGame(GetParam());
  // A new player's game: the tutorial runs its first stage.
  ASSERT_TRUE(User::isHideCombo());
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(scene->GetComboProgressPanel()->IsVisible());
  EXPECT_FALSE(scene->GetComboPointsPanel()->IsVisible());
  ASSERT_GE(QuickFinds(*scene, 1), 1);
  EXPECT_TRUE(RisenNumbers(*scene).empty());
  EXPECT_EQ(scene->GetComboPointsPanel()->counter()->value(), 5);
}

INSTANTIATE_TEST_SUITE_P(Devices, SceneComboTest, ::testing::Values(kTablet43, kPhone),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                           return NameOf(info.param.name);
                         });

}  // namespace
}  // namespace qm::testing
