// The edge strips of the desktop store builds' scenes: fitted along the screen's edges on every
// device, the pointer resting on one scrolls the picture towards its edge, the corners scroll
// nothing, closing them stops the scrolling; only the Mac and Windows store builds have them, a
// night scene keeps them closed and a difference scene scrolls its left picture.
#include "game/ui/screens/scrolling_controls.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

using engine::ScrollDirection;

// Tests of the strips alone read directions_, filled by the callback given to MakeStrips. Tests in
// a scene use the scene's own strips and read the scroll direction of its zoom views instead.
class ScrollingControlsTest : public SceneTest {
 protected:
  // Strips over a recorder of the directions they set.
  std::shared_ptr<ScrollingControls> MakeStrips() {
    // The callback holds a plain pointer to the fixture and appends every call, repeated
    // directions included, so the tests can check the order as well as the last value.
    auto strips = ScrollingControls::Make([this](ScrollDirection d) { directions_.push_back(d); });
    engine::CurrentScreen()->Attach(strips);
    strips->SetZ(1000);
    return strips;
  }
  // The pointer only moves, without a press. The frame after it lets the engine act on the new
  // position before the test looks at the result.
  static void HoverAt(double x, double y) {
    engine::MoveTo(x, y);
    engine::Frame(kFrameMs);
  }
  std::vector<ScrollDirection> directions_;
};

struct FitCase {
  const DeviceCase* device;
  engine::Rect up, down, left, right;
};
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.device->name;
}

// The strips leave the four corner squares free. At 1024 by 768 they are 10 thick: across, 10 +
// 1004 + 10 = 1024, and down, 10 + 748 + 10 = 768. The phone's are 4 thick, with 4 + 472 + 4 = 480
// across.
const FitCase kFits[] = {
    {&kTablet43, {10, 0, 1004, 10}, {10, 758, 1004, 10}, {0, 10, 10, 748}, {1014, 10, 10, 748}},
    {&kTablet169, {10, 0, 1346, 10}, {10, 758, 1346, 10}, {0, 10, 10, 748}, {1356, 10, 10, 748}},
    {&kPhone, {4, 0, 472, 4}, {4, 316, 472, 4}, {0, 4, 4, 312}, {476, 4, 4, 312}},
};

class ScrollingControlsFitTest : public ScrollingControlsTest,
                                 public ::testing::WithParamInterface<FitCase> {};

// Each side is checked on its own, so one failure doesn't hide the others, and the label tells
// which strip it belongs to.
void ExpectRect(const engine::Rect& got, const engine::Rect& want, const char* what) {
  EXPECT_DOUBLE_EQ(got.x, want.x) << what;
  EXPECT_DOUBLE_EQ(got.y, want.y) << what;
  EXPECT_DOUBLE_EQ(got.w, want.w) << what;
  EXPECT_DOUBLE_EQ(got.h, want.h) << what;
}

TEST_P(ScrollingControlsFitTest, TheStripsFrameTheScreenWithoutOverlapping) {
  StartGame(*GetParam().device);
  // Needs the game started first, because MakeStrips attaches to the current screen.
  auto strips = MakeStrips();
  ExpectRect(strips->up_btn()->rect(), GetParam().up, "up");
  ExpectRect(strips->down_btn()->rect(), GetParam().down, "down");
  ExpectRect(strips->left_btn()->rect(), GetParam().left, "left");
  ExpectRect(strips->right_btn()->rect(), GetParam().right, "right");
}

INSTANTIATE_TEST_SUITE_P(Devices, ScrollingControlsFitTest, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return NameOf(info.param.device->name); });

TEST_F(ScrollingControlsTest, ThePointerOnAStripScrollsTowardsItsEdgeAndTheCornersScrollNothing) {
  StartGame();
  auto strips = MakeStrips();
  HoverAt(512, 5);
  HoverAt(512, 300);
  HoverAt(1019, 300);
  // From the top strip through the corner into the left one.
  HoverAt(300, 5);
  // The top strip begins at x = 10 and the left one at y = 10, so (5, 5) belongs to neither.
  HoverAt(5, 5);
  HoverAt(5, 300);
  HoverAt(512, 763);
  // Seven moves give nine calls. Leaving a strip always reports None before the next strip reports
  // its direction, even when the pointer jumps straight from one to another, as from the right
  // strip to the top one.
  EXPECT_EQ(directions_, (std::vector<ScrollDirection>{
                             ScrollDirection::Up, ScrollDirection::None, ScrollDirection::Right,
                             ScrollDirection::None, ScrollDirection::Up, ScrollDirection::None,
                             ScrollDirection::Left, ScrollDirection::None, ScrollDirection::Down}));
}

TEST_F(ScrollingControlsTest, ClosingTheStripsUnderThePointerStopsTheScrolling) {
  StartGame();
  auto strips = MakeStrips();
  HoverAt(1019, 300);
  ASSERT_EQ(directions_.back(), ScrollDirection::Right);
  // The pointer hasn't moved and no frame runs before the check, so closing has to send None
  // itself; otherwise the picture would go on scrolling.
  strips->Hide(true);
  EXPECT_EQ(directions_.back(), ScrollDirection::None);
  HoverAt(1019, 400);
  EXPECT_EQ(directions_.back(), ScrollDirection::None);
  // Unloaded, the strips reach no target.
  const std::size_t seen = directions_.size();
  strips->Unload();
  strips->Hide(false);
  HoverAt(5, 300);
  // The count is compared, not the last direction: that is None already, so one more None would go
  // unnoticed.
  EXPECT_EQ(directions_.size(), seen);
}

// ---- in a scene

struct StoreCase {
  const char* store;
  bool strips;
};
void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << c.store;
}

const StoreCase kStores[] = {
    {"mac", true}, {"winrt", true}, {"apple", false}, {"google", false}, {"amazon", false},
};

class SceneScrollingStoreTest : public ScrollingControlsTest,
                                public ::testing::WithParamInterface<StoreCase> {};

TEST_P(SceneScrollingStoreTest, OnlyTheDesktopStoreBuildsHaveTheStrips) {
  StartGame(kTablet43, GetParam().store);
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  ScrollingControls* strips = scene->GetScrollingControls();
  EXPECT_EQ(strips != nullptr, GetParam().strips);
  // Called before the null check on purpose, so that every store goes through it.
  scene->HideScrollingControls(true);  // nothing on the other builds
  if (!strips) return;
  EXPECT_EQ(strips->z(), HiddenBaseScreen::DialogsOrder().at("scrolling_controls"));
  // Opens the strips again after the call above closed them; closed ones would not react to the
  // pointer.
  scene->HideScrollingControls(false);
  HoverAt(512, 763);
  EXPECT_EQ(scene->GetModeContainer()->zoom_container()->scroll_direction(), ScrollDirection::Down);
  HoverAt(512, 300);
  EXPECT_EQ(scene->GetModeContainer()->zoom_container()->scroll_direction(), ScrollDirection::None);
}

INSTANTIATE_TEST_SUITE_P(Stores, SceneScrollingStoreTest, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return NameOf(info.param.store); });

// The strips exist here but are not visible, and the point that scrolls right on open strips
// leaves the direction at None.
TEST_F(ScrollingControlsTest, ANightSceneKeepsItsStripsClosed) {
  StartGame(kTablet43, "mac");
  HiddenBaseScreen* scene = Enter("KitchenLocation", Night());
  ASSERT_NE(scene->GetScrollingControls(), nullptr);
  EXPECT_FALSE(scene->GetScrollingControls()->IsVisible());
  HoverAt(1019, 300);
  EXPECT_EQ(scene->GetModeContainer()->zoom_container()->scroll_direction(), ScrollDirection::None);
}

TEST_F(ScrollingControlsTest, ADifferenceSceneScrollsItsLeftPicture) {
  StartGame(kTablet43, "mac");
  HiddenBaseScreen* scene = Enter("KitchenLocation", Differences());
  // The views come in order, the left picture first. The size is asserted before indexing, and the
  // second view is checked to stay still.
  const std::vector<engine::ZoomView*> pictures = scene->GetZoomContainer();
  ASSERT_EQ(pictures.size(), 2u);
  HoverAt(512, 763);
  EXPECT_EQ(pictures[0]->scroll_direction(), ScrollDirection::Down);
  EXPECT_EQ(pictures[1]->scroll_direction(), ScrollDirection::None);
}

}  // namespace
}  // namespace qm::testing
