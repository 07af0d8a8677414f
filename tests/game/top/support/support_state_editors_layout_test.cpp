// The achievement editor, the daily award tools, the notebook strip, the offer test strip, the
// collection autoplay dialog and the checkpoint list on the town map of a tablet, a wide tablet, a
// phone and a wide phone: what the layout check finds (texts that do not fit or overlap, widgets
// off the screen, controls under others) in each, the close button at the screen's right edge,
// and the back key closing each as its close button does.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/stage.h"
#include "game/kit/support/tester_view_of.h"
#include "game/layout_check/layout_check.h"
#include "game/profile/user/user_tutorial.h"
#include "game/top/support/support_container.h"
#include "game/ui/screens/ho/scene_fixture.h"

namespace qm::testing {
namespace {

// The overlay's ids of the tools, each the field it keeps the tool in.
const std::string_view kEditorTools[] = {
    SupportTool::Achievements, SupportTool::DailyAward, SupportTool::Notebook,
    SupportTool::Offers,       SupportTool::Autoplay,   SupportTool::CheckPoints,
};

class SupportEditorsLayoutTest : public SceneTest,
                                 public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SupportEditorsLayoutTest, EachToolLaysOutCleanlyAndTheBackKeyClosesItAsItsCloseButton) {
  StartGame(GetParam());
  // A player past the tutorial, whose back key closes what is on top.
  User::setTutorialActive(std::optional<bool>(false));
  engine::Screen* map = engine::CurrentScreen();
  ASSERT_NE(map, nullptr);
  SupportContainer* overlay = map->GetField<SupportContainer>(SupportContainer::kId);
  if (!overlay) {
    std::shared_ptr<SupportContainer> made = SupportContainer::Make(ViewOf(map));
    overlay = made.get();
    map->Attach(made);
    map->SetField(SupportContainer::kId, made);
  }
  for (const std::string_view tool : kEditorTools) {
    for (const char* way : {"close button", "back key"}) {
      SCOPED_TRACE(std::string(tool) + ", " + way);
      overlay->OpenTool(tool);
      Frames(500);
      engine::Dialog* dialog = overlay->Tool(tool);
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(dialog->IsOpened());
      EXPECT_EQ(LayoutCheck::CheckOnStage(*dialog), std::vector<std::string>{});
      engine::Widget* close = dialog->GetField("close_btn");
      ASSERT_NE(close, nullptr);
      const engine::Rect screen = LayoutCheck::StageLayers().front().screen;
      EXPECT_NEAR(close->rect().x + close->rect().w, screen.x + screen.w, 1);
      const engine::Point centre{close->rect().x + close->rect().w / 2,
                                 close->rect().y + close->rect().h / 2};
      engine::Widget* hit = engine::Stage().HitTest(centre.x, centre.y, 0);
      if (std::string(way) == "back key")
        engine::PressKey(engine::Key::Back);
      else
        Tap(close);
      Frames(500);
      EXPECT_TRUE(dialog->IsClosed()) << (hit ? hit->id() : "nothing") << " at the close button";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportEditorsLayoutTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone, kWidePhone),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace qm::testing
