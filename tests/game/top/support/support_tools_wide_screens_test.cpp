// The support tools of the town map on a tablet, a wide tablet, a phone and a notched phone, each
// opened as its control opens it: its background covers the whole width of the screen as on the
// tablet, its close button stands inside the safe area with nothing over it, and the layout check
// finds nothing in it (every control's middle on the screen and inside the safe area, none under
// another). The placement rules themselves are pinned on their own below.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/stage.h"
#include "game/kit/support/tester_view_of.h"
#include "game/layout_check/layout_check.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_main_dialog.h"
#include "game/ui/screens/ho/scene_fixture.h"

namespace qm::testing {
namespace {

struct WideTool {
  const char* name;
  // The tool's close button (the resource editor's is its round cancel button).
  const char* close;
  std::function<void(SupportContainer&)> open;
};

// The opening of a tool by its id, as the support menu's buttons open it.
std::function<void(SupportContainer&)> Opens(std::string_view id) {
  return [id](SupportContainer& overlay) { overlay.OpenTool(id); };
}

void OpenBuilt(engine::Dialog* dialog) {
  ASSERT_NE(dialog, nullptr);
  dialog->Open();
}

const WideTool kWideTools[] = {
    {"main menu", "close_btn", [](SupportContainer& o) { SupportMainDialog::OpenInstance(o); }},
    {"resource editor", "cancel_btn", Opens(SupportTool::Bank)},
    {"map modes", "close_btn", Opens(SupportTool::SelectorModes)},
    {"scene modes", "close_btn", Opens(SupportTool::HoModes)},
    {"achievements", "close_btn", Opens(SupportTool::Achievements)},
    {"service test panel", "close_btn", Opens(SupportTool::Facebook)},
    {"daily award strip", "close_btn", Opens(SupportTool::DailyAward)},
    {"notebook strip", "close_btn", Opens(SupportTool::Notebook)},
    {"offers strip", "close_btn", Opens(SupportTool::Offers)},
    {"checkpoint list", "close_btn", Opens(SupportTool::CheckPoints)},
    {"quest hub", "close_btn", Opens(SupportTool::BaseQuest)},
    {"quest versions", "close_btn", Opens(SupportTool::QuestVersionView)},
    {"zoom settings", "close_btn", Opens(SupportTool::ZoomSettings)},
    {"collections", "close_btn",
     [](SupportContainer& o) { OpenBuilt(o.CreateTool(SupportTool::Collections)); }},
    {"artifacts", "close_btn",
     [](SupportContainer& o) { OpenBuilt(o.CreateTool(SupportTool::Artifacts)); }},
};

bool Inside(engine::Point p, const engine::Rect& r) {
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

engine::Point Middle(const engine::Rect& r) {
  return {r.x + r.w / 2, r.y + r.h / 2};
}

class SupportToolsWideScreensTest : public SceneTest,
                                    public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SupportToolsWideScreensTest, EachToolCoversTheScreenAndKeepsItsCloseButtonClear) {
  StartGame(GetParam());
  engine::Screen* map = engine::CurrentScreen();
  ASSERT_NE(map, nullptr);
  SupportContainer* overlay = map->GetField<SupportContainer>(SupportContainer::kId);
  if (!overlay) {
    std::shared_ptr<SupportContainer> made = SupportContainer::Make(ViewOf(map));
    overlay = made.get();
    map->Attach(made);
    map->SetField(SupportContainer::kId, made);
  }
  const LayoutCheck::Layer stage = LayoutCheck::StageLayers().front();
  for (const WideTool& tool : kWideTools) {
    SCOPED_TRACE(tool.name);
    std::set<const engine::Dialog*> before;
    for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) before.insert(d);
    tool.open(*overlay);
    Frames(600);
    engine::Dialog* dialog = nullptr;
    for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage()))
      if (!before.count(d)) dialog = d;
    ASSERT_NE(dialog, nullptr) << "it opened";
    EXPECT_EQ(LayoutCheck::CheckOnStage(*dialog), std::vector<std::string>{});

    engine::Widget* back = dialog->GetField("back_img");
    ASSERT_NE(back, nullptr);
    EXPECT_LE(back->rect().x, stage.screen.x + 1);
    EXPECT_GE(back->rect().x + back->rect().w, stage.screen.x + stage.screen.w - 1);

    engine::Widget* close = dialog->GetField(tool.close);
    ASSERT_NE(close, nullptr);
    const engine::Point middle = Middle(close->rect());
    EXPECT_TRUE(Inside(middle, stage.safe)) << middle.x << "," << middle.y;
    const engine::Widget* hit = engine::Stage().HitTest(middle.x, middle.y, 0);
    EXPECT_EQ(hit, close) << (hit ? hit->id() : "nothing") << " at the close button's middle";
    dialog->Close();
    Frames(600);
    for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage()))
      if (!before.count(d)) d->Close();
    Frames(600);
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportToolsWideScreensTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone, kNotchedPhone),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                           return NameOf(info.param.name);
                         });

// The rules on each device, for a layout drawn on its class's design screen (1024 or 480 wide):
// a background over the whole design width reaches both edges of the screen, a control of the
// middle keeps the middle, and a control at the design screen's right or left edge keeps its
// distance from that edge of the safe area.
class SupportLayoutRulesTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(SupportLayoutRulesTest, BackgroundsMiddlesAndEdgesOnEachDevice) {
  TestRun run;
  UseDevice(GetParam());
  struct {
    engine::Rect screen;
    engine::Rect safe;
  } stage;
  const engine::DisplaySettings& display = engine::Display();
  stage.screen = {0, 0, display.logical_width, display.logical_height};
  stage.safe = {display.safe_area.x, display.safe_area.y, display.safe_area.w, display.safe_area.h};
  const double design = engine::IsSmartphone() ? 480 : 1024;
  const engine::Rect back = SupportLayout::Backdrop({0, 40, design, 100});
  EXPECT_DOUBLE_EQ(back.x, 0);
  EXPECT_NEAR(back.w, stage.screen.w, 1e-9);
  EXPECT_DOUBLE_EQ(back.y, 40);
  EXPECT_DOUBLE_EQ(back.h, 100);
  const engine::Rect middle = SupportLayout::Centred(engine::Rect{design / 2 - 50, 10, 100, 20});
  EXPECT_NEAR(middle.x + middle.w / 2, stage.screen.w / 2, 1e-9);
  // 6 from the right edge, 4 from the left, as drawn.
  const engine::Rect right = SupportLayout::AtRightEdge(engine::Rect{design - 36, 2, 30, 30});
  EXPECT_NEAR(right.x + right.w, stage.safe.x + stage.safe.w - 6, 1e-9);
  const engine::Rect left = SupportLayout::AtLeftEdge(engine::Rect{4, 2, 30, 30});
  EXPECT_NEAR(left.x, stage.safe.x + 4, 1e-9);
  EXPECT_NEAR(SupportLayout::LeftEdge(), stage.safe.x, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportLayoutRulesTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone, kNotchedPhone),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                           return NameOf(info.param.name);
                         });

}  // namespace
}  // namespace qm::testing
