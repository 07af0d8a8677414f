// The scene's widgets in the picture view: a zoom view's content drawn through its scale, pan and
// mirror, fixed-size content at its own size, clipping, the night layer's dark with its clear
// aperture (also in a second view joined to it, and round as a lamp's light) and the ice over its
// iced cells.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "engine/engine.h"
#include "engine/filled_rect.h"
#include "engine/ice_layer.h"
#include "engine/night_layer.h"
#include "engine/picture.h"
#include "engine/picture_view.h"
#include "engine/zoom_view.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

constexpr Color kSceneRed = MakeColor(255, 0, 0);
constexpr Color kSceneBlue = MakeColor(0, 0, 255);

bool Near(Color got, Color want) {
  auto off = [](int a, int b) { return std::abs(a - b) <= 3; };
  return off(RedOf(got), RedOf(want)) && off(GreenOf(got), GreenOf(want)) &&
         off(BlueOf(got), BlueOf(want)) && off(AlphaOf(got), AlphaOf(want));
}

#define EXPECT_PIXEL(picture, x, y, want)                                                          \
  EXPECT_TRUE(Near((picture).Pixel(x, y), want)) << "pixel (" << (x) << "," << (y) << ") is "      \
                                                 << fmt::format("0x{:08X}", (picture).Pixel(x, y)) \
                                                 << ", not " << fmt::format("0x{:08X}", want)

// A 100 x 100 view over a 100 x 100 picture at x2, showing its top-left quarter.
class ScenePictureTest : public qm::testing::RunTest {
 protected:
  ScenePictureTest() {
    root_->SetRect(0, 0, 100, 100);
    view = root_->Attach(Make<ZoomView>("zoom"));
    view->SetRect(0, 0, 100, 100);
    view->SetContentSize(100, 100);
    view->SetScaleRange(0, 1);
    view->ZoomToPoint({25, 25}, 1);
  }
  FilledRect* Box(Color color, const Rect& r, bool fixed = false, bool under = true) {
    auto box = Make<FilledRect>("box", color);
    box->SetRect(r);
    return view->AttachWidgetEx(box, fixed, under);
  }
  // A night layer over the whole picture at the colour of the scenes' night, dark at once, with
  // its aperture there, joined to the view.
  std::shared_ptr<NightLayer> JoinNight(const Rect& aperture) {
    view->ZoomToPoint({50, 50}, 0);  // factor 1
    auto night = Make<NightLayer>("faded_container");
    night->SetRect(0, 0, 100, 100);
    night->SetColor(MakeColor(0, 0, 0, 240));
    night->SetAperture(aperture);
    night->FadeIn(0);
    view->JoinNightLayer(night);
    return night;
  }
  Picture Draw() const {
    Picture p(100, 100);
    DrawTree(*root_, p, Rect{0, 0, 100, 100});
    return p;
  }
  WidgetRef root_ = Make<Widget>("root");
  ZoomView* view = nullptr;
};

TEST_F(ScenePictureTest, TheContentIsDrawnThroughTheScaleAndThePan) {
  Box(kSceneRed, {10, 10, 10, 10});  // on the screen 20..40
  Picture p = Draw();
  EXPECT_PIXEL(p, 30, 30, kSceneRed);
  EXPECT_PIXEL(p, 21, 39, kSceneRed);
  EXPECT_PIXEL(p, 15, 15, 0u);
  EXPECT_PIXEL(p, 41, 41, 0u);
  // Panned by 10 content units to the right, it shows 20 px further left.
  view->ZoomToPoint({35, 25}, 1);
  Picture panned = Draw();
  EXPECT_PIXEL(panned, 10, 30, kSceneRed);
  EXPECT_PIXEL(panned, 30, 30, 0u);
}

TEST_F(ScenePictureTest, TheMirroredPictureIsDrawnMirrored) {
  Box(kSceneRed, {10, 10, 10, 10});
  view->SetFlipVertical(true);  // content x 10..20 shows at 60..80
  Picture p = Draw();
  EXPECT_PIXEL(p, 70, 30, kSceneRed);
  EXPECT_PIXEL(p, 30, 30, 0u);
}

TEST_F(ScenePictureTest, AFixedSizeWidgetKeepsItsSizeAroundItsPlace) {
  Box(kSceneBlue, {40, 40, 10, 10}, /*fixed=*/true);  // its centre 45, 45 shows at 90, 90
  Picture p = Draw();
  EXPECT_PIXEL(p, 86, 86, kSceneBlue);
  EXPECT_PIXEL(p, 94, 94, kSceneBlue);
  EXPECT_PIXEL(p, 82, 82, 0u);  // a scaled box would reach out to 80
  EXPECT_PIXEL(p, 97, 97, 0u);
}

TEST_F(ScenePictureTest, WithClippingNothingShowsOutsideTheArea) {
  view->SetSize(50, 50);
  Box(kSceneRed, {30, 10, 10, 10});  // at 60..80 across, outside the 50 px area
  EXPECT_PIXEL(Draw(), 70, 30, kSceneRed);
  view->SetClipping(true);
  EXPECT_PIXEL(Draw(), 70, 30, 0u);
}

TEST_F(ScenePictureTest, TheNightIsDarkAroundAClearApertureInEveryJoinedView) {
  auto night = JoinNight({40, 40, 20, 20});
  Box(kSceneRed, {45, 45, 10, 10});
  Picture p = Draw();
  EXPECT_PIXEL(p, 10, 10, MakeColor(0, 0, 0, 240));
  EXPECT_PIXEL(p, 50, 50, kSceneRed);  // the piece shows through the aperture
  EXPECT_PIXEL(p, 50, 30, MakeColor(0, 0, 0, 240));
  // Half dark: half the colour's opacity.
  night->SetAlpha(0.5);
  EXPECT_PIXEL(Draw(), 10, 10, MakeColor(0, 0, 0, 120));

  // A second view joined to the same layer draws the same dark through its own stand-in.
  auto other = Make<ZoomView>("right");
  other->SetRect(0, 0, 100, 100);
  other->SetContentSize(100, 100);
  other->JoinNightLayer(night);
  night->SetAlpha(1);
  Picture q(100, 100);
  DrawTree(*other, q, Rect{0, 0, 100, 100});
  EXPECT_PIXEL(q, 10, 10, MakeColor(0, 0, 0, 240));
  EXPECT_PIXEL(q, 50, 50, 0u);
}

TEST_F(ScenePictureTest, ARoundApertureLightsTheEllipseInItsBoxWithASoftEdge) {
  auto night = JoinNight({20, 20, 60, 60});
  Box(kSceneRed, {0, 0, 100, 100});
  // A square aperture is clear to its corners.
  Picture square = Draw();
  EXPECT_PIXEL(square, 22, 22, kSceneRed);
  EXPECT_PIXEL(square, 50, 50, kSceneRed);
  night->SetApertureRound(true);
  Picture round = Draw();
  EXPECT_PIXEL(round, 50, 50, kSceneRed);            // the middle is lit
  EXPECT_PIXEL(round, 35, 50, kSceneRed);            // inside the soft edge
  EXPECT_PIXEL(round, 22, 22, MakeColor(16, 0, 0));  // the box's corner lies in the dark
  EXPECT_PIXEL(round, 10, 10, MakeColor(16, 0, 0));
  // The edge comes in evenly: darker outwards, neither clear nor full.
  const int inner = RedOf(round.Pixel(24, 50));
  const int outer = RedOf(round.Pixel(21, 50));
  EXPECT_GT(inner, outer);
  EXPECT_LT(inner, 240);
  EXPECT_GT(outer, 16);
}

TEST_F(ScenePictureTest, IceIsDrawnOverTheCellsThatHoldIce) {
  view->ZoomToPoint({50, 50}, 0);
  auto ice = Make<IceLayer>("ice");
  ice->SetRect(0, 0, 100, 100);
  ice->SetCellSize(10);
  ice->SetIceSprite("ho_ice_02_spr");
  IceLayer* layer = ice.get();
  view->JoinIceLayer(ice);
  layer->Freeze(25, 25, 0, 1, 0, 0);  // the cell 20..30
  Frame(16);
  Picture p = Draw();
  EXPECT_NE(AlphaOf(p.Pixel(25, 25)), 0);
  EXPECT_EQ(AlphaOf(p.Pixel(35, 25)), 0);
  EXPECT_EQ(AlphaOf(p.Pixel(15, 25)), 0);
}

}  // namespace
}  // namespace qm::engine
