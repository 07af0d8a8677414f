// Paired zoom views: the two pictures of a difference scene kept in step under the player's
// gestures, each keeping its own zooms asked by the game.
#include "engine/paired_zoom_view.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// The tablet's difference view: two 512 x 768 pictures of 1024 x 768 art.
class PairedZoomViewTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    auto l = Make<ZoomView>("zoom_container");
    auto r = Make<ZoomView>("right_zoom_container");
    for (auto& v : {l, r}) {
      v->SetContentSize(1024, 768);
      v->SetScaleRange(0, 0.45);
      v->SetClipping(true);
    }
    l->SetRect(0, 0, 512, 768);
    // The right picture starts at 513, so in the gestures below x = 400 falls on the left picture
    // and x = 800 on the right one.
    r->SetRect(513, 0, 512, 768);
    pair = Stage().Attach(Make<PairedZoomView>("double_zoom_container", l, r));
    pair->Attach(r);
    pair->Attach(l);
    // The shared pointers l and r end with SetUp; the raw ones stay usable because the attached
    // widgets live on under the pair.
    left = l.get();
    right = r.get();
  }
  PairedZoomView* pair = nullptr;
  ZoomView* left = nullptr;
  ZoomView* right = nullptr;
};

TEST_F(PairedZoomViewTest, ADragOrAPinchOfEitherPictureMovesBoth) {
  // Dragging 200 to the left moves the centre from 256, half the view's width, to 456.
  Drag({400, 300}, {200, 300}, 160);
  Pump(176);
  EXPECT_NEAR(left->CentrePoint().x, 456, 1e-9);
  EXPECT_EQ(right->view_state().centre, left->view_state().centre);
  Pinch({800, 400}, 2 / 0.9, 160);
  Pump(176);
  // 0.45 is the upper end of the range set in SetUp, reached here by a pinch on the right picture.
  EXPECT_DOUBLE_EQ(right->scale(), 0.45);
  EXPECT_DOUBLE_EQ(left->scale(), 0.45);
  EXPECT_EQ(left->view_state().centre, right->view_state().centre);
}

TEST_F(PairedZoomViewTest, AContinuousScrollOfTheLeftPictureMovesTheRightOne) {
  left->SetScrollDirection(ScrollDirection::Right);
  Pump(160);
  EXPECT_NEAR(left->Origin().x, 48, 1e-9);
  EXPECT_NEAR(right->Origin().x, 48, 1e-9);
}

TEST_F(PairedZoomViewTest, ZoomsAskedByTheGameStayWithThePictureAsked) {
  left->ZoomToPointInTime({300, 400}, 0.3, 0.5);
  // Even unenlarged, a view 512 wide centred on 700 spans 444 to 956, inside the 1024 wide art, so
  // the edges do not shift the centre.
  right->ZoomToPoint({700, 400}, 0.1);
  Pump(512);
  EXPECT_DOUBLE_EQ(left->scale(), 0.3);
  EXPECT_DOUBLE_EQ(right->scale(), 0.1);
  EXPECT_NEAR(right->CentrePoint().x, 700, 1e-9);
}

TEST_F(PairedZoomViewTest, SwitchesReachBothPictures) {
  pair->EnableScrolling(false);
  pair->EnableZoom(false);
  EXPECT_FALSE(left->scrolling_enabled());
  EXPECT_FALSE(right->zoom_enabled());
  // The same drag moves both pictures in the first test.
  Drag({400, 300}, {200, 300}, 160);
  Pump(176);
  EXPECT_EQ(left->Origin().x, 0);
}

}  // namespace
}  // namespace qm::engine
