// The check of the sprites a layer shows against the art: on a small tree, what it finds (a
// sprite a widget draws, a button's look, a hidden widget's sprite, each without a picture) and
// what it lets pass), an image that draws an animation's strip as one picture; the super user's
// overlays on the town map and in a scene, with their menus, on a tablet and a phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/stage.h"
#include "engine/widget_hooks.h"
#include "game/data/units/startup_values.h"
#include "game/kit/base/device_cases.h"
#include "game/kit/managers/screen_manager.h"
#include "game/layout_check/shown_sprites_check.h"
#include "game/profile/user/user_tutorial.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_ho_container.h"
#include "game/top/support/support_ho_dialog.h"
#include "game/top/support/support_main_dialog.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "services/local_downloads.h"
#include "services/services.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using engine::Rect;

class ShownSpritesTest : public RunTest {
 protected:
  ShownSpritesTest() {
    art_.Write("art/tree_spr.png", "a picture");
    art_.Write("art/btn_up_spr.png", "a picture");
  }
  std::vector<std::string> Check() {
    return LayoutCheck::CheckShownSprites({root_.get(), "layer", Rect{0, 0, 400, 300}, {}},
                                          art_.File("art"));
  }
  qm::testing::TempDir art_;
  std::shared_ptr<engine::Widget> root_ = engine::Make<engine::Widget>("root");
};

TEST_F(ShownSpritesTest, ASpriteWithoutAPictureIsFoundWhereverItShows) {
  root_->Attach(engine::Make<engine::Image>("tree", "tree_spr"));
  root_->Attach(engine::Make<engine::Image>("empty", "nill_spr"));
  EXPECT_TRUE(Check().empty());
  // A name joined from a stem and a suffix, as the code makes it.
  const std::string stem = "bush";
  auto tiles = engine::Make<engine::Image>("bush", stem + "_spr");
  tiles->SetFillMode(engine::FillMode::Tiled);
  root_->Attach(tiles);
  auto button = engine::Make<engine::Button>("btn");
  button->SetSprites("btn_up_spr", "btn_over_spr", "btn_up_spr", "nill_spr", "btn_up_spr");
  root_->Attach(button);
  auto hidden = engine::Make<engine::Image>("later", "later_spr");
  hidden->Hide();
  root_->Attach(hidden);
  const std::vector<std::string> findings = Check();
  ASSERT_EQ(findings.size(), 3u);
  EXPECT_EQ(findings[0],
            "layer: root.bush: shows the sprite bush_spr, which has no picture (no "
            "resource list names it)");
  EXPECT_NE(findings[1].find("root.btn: shows the sprite btn_over_spr"), std::string::npos);
  EXPECT_NE(findings[2].find("root.later: shows the sprite later_spr"), std::string::npos);
}

// An image whose sprite is an animation's strip plays it a frame at a time; one that shows the
// strip as a still picture squeezes all its frames into its rectangle (a throbber's twelve).
TEST_F(ShownSpritesTest, AnImageDrawingAnAnimationsStripWholeIsFound) {
  art_.Write("art/spinner_anim.png", "a picture");
  engine::SetAnimationInfoProvider(
      [](const std::string& id) -> std::optional<engine::AnimationInfo> {
        if (id == "spinner_anim") return engine::AnimationInfo{12, 1000};
        return std::nullopt;
      });
  auto turning = engine::Make<engine::Image>("turning", "spinner_anim");
  turning->SetAnimation("spinner_anim");
  root_->Attach(turning);
  EXPECT_TRUE(Check().empty());
  root_->Attach(engine::Make<engine::Image>("still", "spinner_anim"));
  EXPECT_EQ(Check(), (std::vector<std::string>{
                         "layer: root.still: draws the animation spinner_anim whole, its 12 "
                         "frames side by side, in place of one frame at a time"}));
}

// The super user's overlays and their menus, on the town map and in a scene.
class SupportOverlaySpritesTest : public SceneTest,
                                  public ::testing::WithParamInterface<DeviceCase> {
 protected:
  std::vector<std::string> CheckStage() {
    std::vector<std::string> findings;
    for (const LayoutCheck::Layer& layer : LayoutCheck::StageLayers())
      for (std::string& f : LayoutCheck::CheckShownSprites(layer, QM_ART_DIR))
        findings.push_back(std::move(f));
    return findings;
  }
};

TEST_P(SupportOverlaySpritesTest, EveryButtonOfTheOverlaysAndTheirMenusHasItsPicture) {
  StartGame(GetParam());
  SetSupportEnabled(true);
  User::SetTutorialCompleted(true);
  auto* downloads = dynamic_cast<services::LocalDownloads*>(&services::Downloads());
  ASSERT_NE(downloads, nullptr);
  downloads->SetState("Support", services::DownloadState::Completed);
  // The town map again, now with the super user's overlay and its menu.
  ScreenManager::Fade(std::string(ScreenManager::kTownMap));
  engine::Screen* map = Settle();
  ASSERT_NE(map, nullptr);
  auto* overlay = map->GetField<SupportContainer>("support_cnt");
  ASSERT_NE(overlay, nullptr);
  SupportMainDialog::OpenInstance(*overlay);
  Frames(1300);
  std::vector<std::string> findings = CheckStage();
  // A scene, with its overlay (the support button and the one that collects the things) and its
  // menu.
  HiddenBaseScreen* scene = Enter("AmusementParkLocation");
  ASSERT_NE(scene, nullptr);
  auto* scene_overlay = scene->GetField<SupportHOContainer>("support_ho_cnt");
  ASSERT_NE(scene_overlay, nullptr);
  ASSERT_NE(scene_overlay->collect_items_btn(), nullptr);
  EXPECT_TRUE(scene_overlay->collect_items_btn()->IsVisible());
  for (std::string& f : CheckStage()) findings.push_back(std::move(f));
  scene_overlay->onSupportButtonClick();
  Frames(400);
  ASSERT_NE(SupportHODialog::GetInstance(*scene_overlay), nullptr);
  for (std::string& f : CheckStage()) findings.push_back(std::move(f));
  for (const std::string& finding : findings) ADD_FAILURE() << finding;
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportOverlaySpritesTest, ::testing::Values(kTablet43, kPhone),
                         ByName());

}  // namespace
}  // namespace qm::testing
