// The part of the scene's picture that the locations stand their things in comes clear of the
// panels and inside the safe area by a pan at the scene's start scale, on every device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"
#include "scene_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// The reach that tools/art/surfaces.py keeps every thing's box in (picture points).
constexpr double kReachLeft = 12, kReachTop = 16, kReachRight = 1012, kReachBottom = 606;

struct ReachCase {
  DeviceCase device;
};
void PrintTo(const ReachCase& c, std::ostream* os) {
  *os << c.device.name;
}

class SceneReachTest : public SceneTest, public ::testing::WithParamInterface<ReachCase> {
 protected:
  // Whether a pan of the zoom view to its limits or between them shows the picture's point (in
  // the holder of the things, `offset` from the picture) where a player's tap reaches the
  // picture: inside the view and the device's safe area, under no panel.
  static bool ReachedByAPan(HiddenBaseScreen& scene, engine::Point point, engine::Point offset,
                            const DeviceCase& d) {
    engine::ZoomView* zoom = scene.GetModeContainer()->zoom_container();
    const engine::Rect limits = zoom->PanLimits();
    // The device's safe area in the stage's units.
    const double k = engine::StageSize().x / d.width;
    const engine::Rect safe{d.safe_left * k, 0, (d.width - d.safe_left - d.safe_right) * k,
                            (d.height - d.safe_bottom) * k};
    for (double x : {limits.x, limits.x + limits.w / 2, limits.Right()}) {
      for (double y : {limits.y, limits.y + limits.h / 2, limits.Bottom()}) {
        zoom->MoveToPointInTime({x, y}, zoom->view_state().scale, 0);
        const engine::Point p = scene.GetModeContainer()->GetPointLocalToScreen(
            {point.x + offset.x, point.y + offset.y}, 1);
        if (!zoom->rect().Contains(p.x, p.y) || !safe.Contains(p.x, p.y)) continue;
        const engine::Widget* hit = engine::HitTestStage(p.x, p.y);
        if (hit && (hit == zoom || zoom->IsAncestorOf(hit))) return true;
      }
    }
    return false;
  }
};

TEST_P(SceneReachTest, EveryCornerAndEdgeOfTheReachComesIntoViewByAPan) {
  const DeviceCase& device = GetParam().device;
  StartGame(device);
  HiddenBaseScreen* scene = Enter("PlatformLocation");
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->GetModeContainer()->zoom_container(), nullptr);
  // Where the holder of the things puts the picture's origin (the wide picture's offset).
  const std::vector<Piece*> pieces = FindablePieces(*scene);
  ASSERT_FALSE(pieces.empty());
  const engine::Point at = scene->Sprites().Of(*pieces.front()).pos();
  const engine::Point offset{at.x - pieces.front()->GetDefPosition().x,
                             at.y - pieces.front()->GetDefPosition().y};
  const double mid_x = (kReachLeft + kReachRight) / 2, mid_y = (kReachTop + kReachBottom) / 2;
  for (const engine::Point point :
       {engine::Point{kReachLeft, kReachTop}, engine::Point{kReachRight, kReachTop},
        engine::Point{kReachLeft, kReachBottom}, engine::Point{kReachRight, kReachBottom},
        engine::Point{mid_x, kReachTop}, engine::Point{mid_x, kReachBottom},
        engine::Point{kReachLeft, mid_y}, engine::Point{kReachRight, mid_y}})
    EXPECT_TRUE(ReachedByAPan(*scene, point, offset, device)) << point.x << "," << point.y;
}

INSTANTIATE_TEST_SUITE_P(Devices, SceneReachTest,
                         ::testing::Values(ReachCase{kTablet43}, ReachCase{kTablet169},
                                           ReachCase{kPhone}, ReachCase{kNotchedPhone}),
                         [](const auto& info) { return NameOf(info.param.device.name); });

}  // namespace
}  // namespace qm::testing
