// "Close Selector" on the town map of a game: the still picture stands in for the live map, every
// part it stands for is hidden under it and nothing is logged as an error; a second tap brings
// the live map back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/html_log.h"
#include "engine/zoom_view.h"
#include "game/kit/support/tester_view_of.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_ho_modes_dialog.h"
#include "game/ui/amulet/amulet_panel.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/selectors/selector_screen.h"

namespace qm::testing {
namespace {

class SupportStillMapTest : public SceneTest {
 protected:
  void SetUp() override {
    StartGame(kTablet43);
    map_ = dynamic_cast<SelectorScreen*>(engine::CurrentScreen());
    ASSERT_NE(map_, nullptr);
    overlay_ = SupportContainer::Make(ViewOf(map_));
    map_->Attach(overlay_);
    editor_ = SupportHoModesDialog::Make(*overlay_);
    overlay_->Keep(SupportHoModesDialog::kDialogId, editor_);
  }
  // Opens the editor when it is closed and taps its "Close Selector".
  void PressCloseSelector() {
    if (!editor_->IsOpen()) editor_->Open();
    Frames(400);
    engine::Button* button = editor_->Button("close_selector_btn");
    ASSERT_NE(button, nullptr);
    Tap(button);
    Frames(400);
  }
  // The map's parts the picture stands for, through the map's own accessors.
  std::vector<std::pair<std::string, engine::Widget*>> Parts() const {
    return {{"background", map_->background_container()},
            {"zoom view", map_->GetZoomContainer()},
            {"bottom bar", map_->sel_bottom_pnl()},
            {"quest column", map_->quests_cnt()},
            {"amulet panel", map_->amulets_cnt()}};
  }

  SelectorScreen* map_ = nullptr;
  std::shared_ptr<SupportContainer> overlay_;
  std::shared_ptr<SupportHoModesDialog> editor_;
};

TEST_F(SupportStillMapTest, ThePictureHidesEveryPartItStandsForAndASecondTapBringsThemBack) {
  for (const auto& [name, part] : Parts()) {
    ASSERT_NE(part, nullptr) << name;
    ASSERT_TRUE(part->IsVisible()) << name;
  }
  engine::ClearLogRecord();
  PressCloseSelector();
  EXPECT_FALSE(engine::LogContains("[ERROR]"));
  ASSERT_TRUE(SupportHoModesDialog::IsSelectorClosed(map_));
  for (const auto& [name, part] : Parts()) EXPECT_FALSE(part->IsVisible()) << name;

  PressCloseSelector();
  EXPECT_FALSE(SupportHoModesDialog::IsSelectorClosed(map_));
  for (const auto& [name, part] : Parts()) EXPECT_TRUE(part->IsVisible()) << name;
}

}  // namespace
}  // namespace qm::testing
