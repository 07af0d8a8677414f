// Zoom views: the scene layouts' limits on tablets and phones, the mapping of content points, zooms
// over time, pinches, drags, continuous scrolls, the mirror, fixed-size content and the layers.
#include "engine/zoom_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/entity_holder.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "engine/zoom_scale.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// The zoom entries of the scene views as the layouts and the wide-screen fitting leave them, and
// of the town map.
struct LayoutCase {
  const char* name;
  Rect stage;  // the logical screen (its width and height)
  Rect area;
  Point content;  // 0: the picture's extent, 1024 x 768 here
  double min_scale, max_scale, start_scale;
  // At the start scale: the content shown and the pan limits of the origin.
  Rect shown;
  Rect limits;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

const LayoutCase kLayouts[] = {
    // 4:3 tablet, search view: the picture at its own size, 113 px of it below the area.
    {"TabletSearch",
     {0, 0, 1024, 768},
     {0, 0, 1024, 655},
     {0, 0},
     0,
     0.45,
     0,
     {0, 0, 1024, 655},
     {0, 0, 0, 113}},
    // Phone, search view: the wide canvas fits the width at -1.85 and stands centred.
    {"PhoneSearch",
     {0, 0, 480, 320},
     {0, 0, 480, 320},
     {1366, 864},
     -1.85,
     0.4625,
     -1.85,
     {-1, -24, 1368, 912},
     {-1, -24, 0, 0}},
    // 16:9 tablet, search view after fitting the width: the canvas fills the screen exactly.
    {"WideTabletSearch",
     {0, 0, 1366, 768},
     {0, -48, 1366, 768},
     {1366, 768},
     0,
     0.3,
     0,
     {0, 0, 1366, 768},
     {0, 0, 0, 0}},
    // 4:3 tablet, the left picture of a difference view: half the art across, pannable sideways.
    {"TabletDifferenceLeft",
     {0, 0, 1024, 768},
     {0, 0, 512, 768},
     {1024, 768},
     0,
     0.45,
     0,
     {0, 0, 512, 768},
     {0, 0, 512, 0}},
    // Phone, the right picture of a difference view: pannable sideways, centred up and down.
    {"PhoneDifferenceRight",
     {0, 0, 480, 320},
     {241, 0, 240, 320},
     {1366, 640},
     -1.85,
     0.4625,
     -1.85,
     {0, -136, 684, 912},
     {0, -136, 682, 0}},
    // The town map on a 16:9 tablet: zoomed in far enough (x1.35) to fill the width.
    {"MapWideTablet",
     {0, 0, 1366, 768},
     {0, 0, 1366, 768},
     {1024, 768},
     0.35,
     0.75,
     0.35,
     {12.15, 99.56, 1011.85, 568.89},
     {0, 0, 12.15, 199.11}},
    // The town map on a phone, zoomed out to x0.65.
    {"MapPhone",
     {0, 0, 480, 320},
     {0, 0, 480, 320},
     {1024, 768},
     -0.55,
     0.45,
     -0.55,
     {0, 0, 744, 496},
     {0, 0, 280, 272}},
};

class ZoomLayoutTest : public qm::testing::RunTest,
                       public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override {
    const LayoutCase& c = GetParam();
    SetStageSize(c.stage.w, c.stage.h);
    view = Stage().Attach(Make<ZoomView>("zoom_container"));
    view->SetRect(c.area);
    auto picture = Make<Widget>("background");
    picture->SetRect(0, 0, 1024, 768);
    view->AttachWidget(picture);
    view->SetScaleRange(c.min_scale, c.max_scale);
    view->SetScale(c.start_scale);
    view->SetContentSize(c.content.x, c.content.y);
  }
  ZoomView* view = nullptr;
};

void ExpectRect(const Rect& got, const Rect& want, double tolerance = 0.5) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.w, want.w, tolerance);
  EXPECT_NEAR(got.h, want.h, tolerance);
}

TEST_P(ZoomLayoutTest, TheStartScaleShowsTheContentWithinItsLimits) {
  const LayoutCase& c = GetParam();
  EXPECT_DOUBLE_EQ(view->scale(), c.start_scale);
  ExpectRect(view->VisibleContent(), c.shown);
  ExpectRect(view->PanLimits(), c.limits);
  // However far the game asks to pan, the content keeps within the limits.
  for (Point far : {Point{-5000, -5000}, Point{5000, 5000}}) {
    view->ZoomToPoint(far, view->scale());
    const Rect l = view->PanLimits();
    EXPECT_GE(view->Origin().x, l.x - 1e-9);
    EXPECT_LE(view->Origin().x, l.Right() + 1e-9);
    EXPECT_GE(view->Origin().y, l.y - 1e-9);
    EXPECT_LE(view->Origin().y, l.Bottom() + 1e-9);
  }
}

TEST_P(ZoomLayoutTest, ScalesKeepWithinTheRange) {
  const LayoutCase& c = GetParam();
  struct Ask {
    double scale, kept;
  } asks[] = {{c.max_scale + 1, c.max_scale},
              {c.min_scale - 1, c.min_scale},
              {(c.min_scale + c.max_scale) / 2, (c.min_scale + c.max_scale) / 2}};
  for (const Ask& a : asks) {
    SCOPED_TRACE(a.scale);
    view->ZoomToPoint({512, 384}, a.scale);
    EXPECT_DOUBLE_EQ(view->scale(), a.kept);
    EXPECT_DOUBLE_EQ(view->ScaleRatio(), l2r(a.kept));
  }
  // At the largest scale the area shows the content enlarged by the real factor.
  view->ZoomToPoint({512, 384}, c.max_scale);
  EXPECT_NEAR(view->VisibleContent().w, c.area.w / l2r(c.max_scale), 1e-9);
}

TEST_P(ZoomLayoutTest, ContentAndScreenPointsConvertBothWays) {
  const LayoutCase& c = GetParam();
  for (double scale : {c.min_scale, c.max_scale}) {
    view->ZoomToPoint({600, 400}, scale);
    for (Point p : {Point{0, 0}, Point{600, 400}, Point{1023, 767}}) {
      Point s = view->ContentToScreen(p);
      Point back = view->ScreenToContent(s);
      EXPECT_NEAR(back.x, p.x, 1e-9);
      EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    // One content unit spans the real factor on the screen.
    Point a = view->ContentToScreen({100, 100});
    Point b = view->ContentToScreen({101, 100});
    EXPECT_NEAR(b.x - a.x, l2r(scale), 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ZoomLayoutTest, ::testing::ValuesIn(kLayouts),
                         qm::testing::ByName());

// The panels that cover a view's top and bottom edges (the town map's counters and bottom bar):
// the pan draws the picture's top edge down to just below the top ones and its bottom edge up to
// just above the bottom ones, and a picture shorter than the band between them stands centred in
// it. Without panels the limits are the picture's own edges.
struct InsetCase {
  const char* name;
  double scale;         // the view's scale over a 1024 x 768 picture in a 1024 x 768 view
  double top, bottom;   // the panels' cover, in screen pixels
  double first_row_at;  // where the picture's top row shows, panned up as far as it goes
  double last_row_at;   // where its bottom edge shows, panned down as far as it goes
};
void PrintTo(const InsetCase& c, std::ostream* os) {
  *os << c.name;
}

class ZoomInsetTest : public qm::testing::RunTest,
                      public ::testing::WithParamInterface<InsetCase> {};

TEST_P(ZoomInsetTest, ThePictureEdgesComeClearOfThePanels) {
  const InsetCase& c = GetParam();
  SetStageSize(1024, 768);
  ZoomView* view = Stage().Attach(Make<ZoomView>("zoom_container"));
  view->SetRect({0, 0, 1024, 768});
  view->SetContentSize(1024, 768);
  view->SetScaleRange(-1, 1);
  view->SetPanInsets(c.top, c.bottom);
  view->ZoomToPoint({512, -5000}, c.scale);
  EXPECT_NEAR(view->ContentToScreen({512, 0}).y, c.first_row_at, 1e-9);
  view->ZoomToPoint({512, 5000}, c.scale);
  EXPECT_NEAR(view->ContentToScreen({512, 768}).y, c.last_row_at, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomInsetTest,
    ::testing::Values(InsetCase{"NoPanels", 0.3, 0, 0, 0, 768},
                      InsetCase{"PanelsTopAndBottom", 0.3, 62, 90, 62, 678},
                      InsetCase{"PanelsAtTheTopOnly", 0.3, 62, 0, 62, 768},
                      // 768 rows at x0.5 are 384 pixels, shorter than the 616 between the panels.
                      InsetCase{"PictureShorterThanTheBand", -1, 62, 90, 62 + 116, 62 + 116 + 384}),
    qm::testing::ByName());

// A 1024 x 655 view over a 1024 x 768 picture holding one tappable entity.
class ZoomViewTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    view = Stage().Attach(Make<ZoomView>("zoom"));
    view->SetRect(0, 0, 1024, 655);
    auto picture = Make<Widget>("picture");
    picture->SetRect(0, 0, 1024, 768);
    view->AttachWidget(picture);
    holder = view->AttachWidget(Make<EntityHolder>("holder"));
    holder->SetRect(0, 0, 1024, 768);
    piece = holder->AddEntity(Make<Entity>("piece"));
    piece->SetBaseSize(40, 40);
    piece->SetPos(500, 380);  // 500..540, 380..420
    holder->AddListener(kEventEntityClick, [this](const Event& e) {
      clicks.push_back(e.source ? e.source->id() : "none");
      click_pos.push_back(e.pos);
    });
    view->SetScaleRange(0, 0.45);
    for (const char* type : {kEventZoomIn, kEventZoomOut, kEventZoomAnimComplete, kEventViewMoved})
      view->AddListener(type, [this](const Event& e) { events.push_back(e.type); });
  }
  void Tap(Point screen) {
    TapAt(screen.x, screen.y);
    Frame(16);
  }
  ZoomView* view = nullptr;
  EntityHolder* holder = nullptr;
  Entity* piece = nullptr;
  std::vector<std::string> clicks;
  std::vector<Point> click_pos;
  std::vector<std::string> events;
};

TEST_F(ZoomViewTest, ATapReachesTheEntityAtItsPlaceInThePicture) {
  view->ZoomToPoint({520, 400}, 0.45);
  const Point on_screen = view->ContentToScreen({520, 400});
  EXPECT_NEAR(on_screen.x, 512, 1e-9);
  EXPECT_NEAR(on_screen.y, 327.5, 1e-9);
  Tap(on_screen);
  ASSERT_EQ(clicks, std::vector<std::string>{"piece"});
  // The holder hears the tap in the picture's coordinates.
  EXPECT_NEAR(click_pos[0].x, 520, 1e-9);
  EXPECT_NEAR(click_pos[0].y, 400, 1e-9);
  // Beside the piece: the holder reports a tap on nothing.
  Tap(view->ContentToScreen({450, 330}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"piece", "none"}));
  EXPECT_NEAR(StageToWidgetPoint(*holder, on_screen).x, 520, 1e-9);
  EXPECT_NEAR(WidgetToStagePoint(*holder, {520, 400}).y, 327.5, 1e-9);
}

TEST_F(ZoomViewTest, AZoomOverATimeMovesEvenlyAndReportsItsEnd) {
  view->ZoomToPoint({512, 327.5}, 0);
  view->ZoomToPointInTime({600, 450}, 0.4, 0.5);
  EXPECT_TRUE(view->IsZoomAnimating());
  Pump(256);
  EXPECT_NEAR(view->scale(), 0.2048, 1e-9);  // 256 of 500 ms
  Pump(256);
  EXPECT_FALSE(view->IsZoomAnimating());
  EXPECT_DOUBLE_EQ(view->scale(), 0.4);
  EXPECT_NEAR(view->CentrePoint().x, 600, 1e-9);
  EXPECT_NEAR(view->CentrePoint().y, 450, 1e-9);
  EXPECT_EQ(events, std::vector<std::string>{kEventZoomAnimComplete});
  // A time of 0 zooms at once and reports nothing.
  events.clear();
  view->ZoomToPointInTime({300, 300}, 0, 0);
  EXPECT_DOUBLE_EQ(view->scale(), 0);
  EXPECT_TRUE(events.empty());
}

// A move brings the point to the area's top-left corner, evenly over its time, stopping at the
// pan limits where the point lies too close to the content's far edge.
TEST_F(ZoomViewTest, AMoveBringsThePointToTheTopLeftCornerWithinThePanLimits) {
  view->ZoomToPoint({512, 327.5}, 0.4);
  view->MoveToPointInTime({200, 100}, 0, 0.4);
  EXPECT_TRUE(view->IsZoomAnimating());
  Pump(400);
  EXPECT_FALSE(view->IsZoomAnimating());
  EXPECT_DOUBLE_EQ(view->scale(), 0);
  EXPECT_NEAR(view->Origin().x, 0, 1e-9);  // 1024 wide at scale 0: no room to pan across
  EXPECT_NEAR(view->Origin().y, 100, 1e-9);
  EXPECT_EQ(events, std::vector<std::string>{kEventZoomAnimComplete});
  // At a larger scale the point comes to the corner itself.
  view->MoveToPointInTime({200, 100}, 0.45, 0);
  EXPECT_NEAR(view->Origin().x, 200, 1e-9);
  EXPECT_NEAR(view->Origin().y, 100, 1e-9);
  const Point corner = view->ContentToScreen({200, 100});
  EXPECT_NEAR(corner.x, 0, 1e-9);
  EXPECT_NEAR(corner.y, 0, 1e-9);
  // The content's far corner: the limits stop the move short.
  view->MoveToPointInTime({1000, 760}, 0.45, 0);
  EXPECT_NEAR(view->Origin().x, 1024 - 1024 / 1.45, 1e-9);
  EXPECT_NEAR(view->Origin().y, 768 - 655 / 1.45, 1e-9);
}

// Where a zoom that runs will show a point: the place it takes once the zoom has ended, also one
// the pan limits stop short of; with no zoom running, where it shows now.
TEST_F(ZoomViewTest, APointAtRestIsWhereTheRunningZoomWillShowIt) {
  view->ZoomToPoint({512, 327.5}, 0);
  EXPECT_EQ(view->FromContentPointAtRest(*holder, {520, 400}), view->ContentToScreen({520, 400}));
  for (const Point target : {Point{600, 450}, Point{1000, 760}}) {
    view->ZoomToPoint({512, 327.5}, 0);
    view->ZoomToPointInTime(target, 0.4, 0.5);
    Pump(100);
    const Point at_rest = WidgetToStagePointAtRest(*holder, {520, 400});
    EXPECT_NE(at_rest, view->ContentToScreen({520, 400})) << "mid-zoom the point shows elsewhere";
    Pump(500);
    ASSERT_FALSE(view->IsZoomAnimating());
    const Point ended = view->ContentToScreen({520, 400});
    EXPECT_NEAR(at_rest.x, ended.x, 1e-9) << target.x;
    EXPECT_NEAR(at_rest.y, ended.y, 1e-9) << target.y;
  }
}

TEST_F(ZoomViewTest, AZoomOverATimeHoldsWhileFrozen) {
  view->ZoomToPointInTime({800, 600}, 0.4, 0.5);
  Pump(160);
  const double held = view->scale();
  view->SetFrozen(true);
  Pump(1000);
  EXPECT_DOUBLE_EQ(view->scale(), held);
  view->SetFrozen(false);
  Pump(400);
  EXPECT_DOUBLE_EQ(view->scale(), 0.4);
}

TEST_F(ZoomViewTest, APinchZoomsAboutItsCentreAndReportsItsWay) {
  struct Case {
    const char* name;
    double start, factor;
    double scale;        // afterwards
    const char* report;  // nullptr: none
  } cases[] = {
      // Ten pinch speeds (0.7) per doubling beyond the 0.9 band: 1.25 is one doubling of 1/0.9.
      {"Widens", 0, 2 / 0.9, 0.45, kEventZoomIn},
      {"WidensALittle", 0, 1 / 0.9 * 1.1, 0.7 * std::log2(1.1), kEventZoomIn},
      {"Narrows", 0.45, 0.9 / 2, 0, kEventZoomOut},
      {"WithinTheBand", 0.2, 1.05, 0.2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    view->ZoomToPoint({600, 400}, c.start);
    const Point centre{400, 300};
    const Point under = view->ScreenToContent(centre);
    Pinch(centre, c.factor, 200);
    Pump(240);
    EXPECT_NEAR(view->scale(), c.scale, 1e-9);
    if (c.report) {
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.back(), c.report);
      // Away from the limits the content point under the fingers stays under them.
      if (c.scale > 0 && c.scale < 0.45) {
        EXPECT_NEAR(view->ContentToScreen(under).x, centre.x, 1e-6);
        EXPECT_NEAR(view->ContentToScreen(under).y, centre.y, 1e-6);
      }
    } else {
      EXPECT_TRUE(events.empty());
    }
  }
}

TEST_F(ZoomViewTest, NoPinchZoomsWhileZoomingIsOff) {
  view->EnableZoom(false);
  Pinch({400, 300}, 3, 100);
  Pump(160);
  EXPECT_DOUBLE_EQ(view->scale(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(ZoomViewTest, ADragPansBeyondTheTouchThresholdAndStaysATapWithin) {
  view->ZoomToPoint({512, 384}, 0.45);
  const Point start = view->ContentToScreen({520, 400});
  const Point origin = view->Origin();
  // 20 px: within the 40 px threshold, so still a tap on the piece.
  Drag(start, {start.x - 20, start.y}, 100);
  Pump(160);
  EXPECT_EQ(clicks, std::vector<std::string>{"piece"});
  EXPECT_EQ(view->Origin(), origin);
  // 145 px to the left: the picture follows the finger by 145 / 1.45 content units.
  Drag(start, {start.x - 145, start.y}, 100);
  Pump(160);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_NEAR(view->Origin().x, origin.x + 100, 1e-9);
  EXPECT_EQ(events.back(), kEventViewMoved);
  // With scrolling off the picture stays.
  view->EnableScrolling(false);
  Drag(start, {start.x + 145, start.y}, 100);
  Pump(160);
  EXPECT_NEAR(view->Origin().x, origin.x + 100, 1e-9);
}

TEST_F(ZoomViewTest, AScrollDirectionScrollsAtTheMoveSpeedUpToTheEdge) {
  view->ZoomToPoint({512, 384}, 0);  // origin 0, 56.5 of limits 0 .. 113 vertically
  view->SetScrollDirection(ScrollDirection::Down);
  Pump(160);  // 300 px a second at factor 1: 48 px
  EXPECT_NEAR(view->Origin().y, 56.5 + 48, 1e-9);
  Pump(1000);
  EXPECT_DOUBLE_EQ(view->Origin().y, 113);
  view->SetScrollDirection(ScrollDirection::Left);  // already at the left edge
  events.clear();
  Pump(160);
  EXPECT_DOUBLE_EQ(view->Origin().x, 0);
  EXPECT_TRUE(events.empty());
  view->SetScrollDirection(ScrollDirection::Up);
  Pump(160);
  EXPECT_NEAR(view->Origin().y, 113 - 48, 1e-9);
  EXPECT_EQ(events.back(), kEventViewMoved);
  view->SetScrollDirection(ScrollDirection::None);
  Pump(160);
  EXPECT_NEAR(view->Origin().y, 113 - 48, 1e-9);
}

TEST_F(ZoomViewTest, TheMirroredPictureMirrorsLeftAndRight) {
  view->ZoomToPoint({520, 400}, 0.45);
  view->SetFlipVertical(true);
  // The same point stays centred; the piece shows mirrored about the picture's middle.
  EXPECT_NEAR(view->CentrePoint().x, 520, 1e-9);
  const Point left = view->ContentToScreen({500, 400});
  const Point right = view->ContentToScreen({540, 400});
  EXPECT_GT(left.x, right.x);
  Tap(view->ContentToScreen({510, 400}));
  EXPECT_EQ(clicks, std::vector<std::string>{"piece"});
  EXPECT_NEAR(click_pos[0].x, 510, 1e-9);
}

TEST_F(ZoomViewTest, FixedSizeContentKeepsItsSizeAndFollowsThePicture) {
  auto flash = Make<Widget>("flash");
  flash->SetRect(100, 100, 200, 100);  // centre 200, 150
  flash->AddListener(kEventClick, [this](const Event& e) { click_pos.push_back(e.pos); });
  view->AttachWidgetEx(flash, /*fixed_size=*/true, /*under_night=*/false);
  view->ZoomToPoint({200, 150}, 0.45);
  const Point centre = view->ContentToScreen({200, 150});
  EXPECT_TRUE(view->IsFixedSize(*flash));
  // 99 px to the right of its centre is still on it at every scale; 101 px is not.
  Tap({centre.x + 99, centre.y});
  ASSERT_EQ(click_pos.size(), 1u);
  EXPECT_NEAR(click_pos[0].x, 299, 1e-9);
  EXPECT_EQ(HitTestStage(centre.x + 101, centre.y), holder);
  EXPECT_NEAR(WidgetToStagePoint(*flash, {299, 150}).x, centre.x + 99, 1e-9);
}

TEST_F(ZoomViewTest, ContentAboveTheNightLayerTakesTapsFirst) {
  auto ball = Make<Widget>("ball");
  ball->SetRect(490, 370, 60, 60);
  ball->AddListener(kEventClick, [this](const Event&) { clicks.push_back("ball"); });
  view->AttachWidgetEx(ball, false, false);
  Tap(view->ContentToScreen({520, 400}));
  EXPECT_EQ(clicks, std::vector<std::string>{"ball"});
}

TEST_F(ZoomViewTest, MovingTheViewLeavesItsContentInPlace) {
  auto frame = Stage().Attach(Make<Widget>("frame"));
  frame->Attach(view->Detach());
  frame->Move(30, 20);
  EXPECT_DOUBLE_EQ(view->x(), 30);
  EXPECT_DOUBLE_EQ(piece->pos().x, 500);
  EXPECT_DOUBLE_EQ(holder->rect().y, 0);
  EXPECT_NEAR(view->ContentToScreen({0, 0}).x, 30, 1e-9);
}

TEST_F(ZoomViewTest, ADoubleTapZoomsInAndThenOutWhenSwitchedOn) {
  view->SetDoubleTap(true);
  const Point at{300, 300};
  Tap(at);
  Tap(at);
  EXPECT_EQ(events, (std::vector<std::string>{kEventZoomIn, kEventViewMoved}));
  Pump(400);
  EXPECT_DOUBLE_EQ(view->scale(), 0.45);
  Tap(at);
  Pump(400);  // too late to pair with the next one
  Tap(at);
  EXPECT_DOUBLE_EQ(view->scale(), 0.45);
  Tap(at);
  Pump(400);
  EXPECT_DOUBLE_EQ(view->scale(), 0);
}

}  // namespace
}  // namespace qm::engine
