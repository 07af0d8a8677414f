// The night layer: the aperture kept within its track area and pass, set at once and gliding,
// darkening and lightening, and the aperture following the pointer through a zoom view.
#include "engine/night_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/entity_holder.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "engine/widget_hooks.h"
#include "engine/zoom_view.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// The tablet search view's night layer: track area 1024 x 670, a 400 x 400 aperture.
class NightLayerTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    night = Stage().Attach(Make<NightLayer>("faded_container"));
    night->SetRect(0, 0, 1366, 864);
    night->SetTrackRect({0, 0, 1024, 670});
    night->SetOffRectAllow(0.3);
    night->SetFadeTime(0.4);
    night->SetAperture({0, 0, 400, 400});
    night->AddListener(kEventApertureChanged, [this](const Event& e) {
      Table& t = *e.value.TablePtr();
      changes.push_back({t.RawGet("x").AsNumber(), t.RawGet("y").AsNumber(),
                         t.RawGet("w").AsNumber(), t.RawGet("h").AsNumber()});
    });
  }
  NightLayer* night = nullptr;
  std::vector<Rect> changes;
};

TEST_F(NightLayerTest, TheApertureKeepsWithinTheTrackAreaAndItsPass) {
  struct Case {
    const char* name;
    double allow;
    Rect asked;
    Rect kept;
  } cases[] = {
      {"Inside", 0.3, {312, 184, 400, 400}, {312, 184, 400, 400}},
      {"PastTheLeftByLessThanThePass", 0.3, {-100, 100, 400, 400}, {-100, 100, 400, 400}},
      {"FarPastTheTopLeft", 0.3, {-1000, -1000, 400, 400}, {-120, -120, 400, 400}},
      {"FarPastTheBottomRight", 0.3, {5000, 5000, 400, 400}, {744, 390, 400, 400}},
      {"AWholeSizePastWithTheTutorialPass", 1.0, {-1000, -1000, 400, 400}, {-400, -400, 400, 400}},
      {"TooTallForItsRoomStandsCentred", 0, {0, 0, 400, 900}, {0, -115, 400, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    night->SetOffRectAllow(c.allow);
    night->SetAperture(c.asked);
    EXPECT_EQ(night->aperture(), c.kept);
  }
  // Without a track area nothing bounds it.
  night->SetTrackRect({});
  night->SetAperture({-1000, -1000, 400, 400});
  EXPECT_EQ(night->aperture(), (Rect{-1000, -1000, 400, 400}));
}

TEST_F(NightLayerTest, TheTutorialShiftSwitchesBetweenTheTwoPassesAndBack) {
  night->SetTutorialOffRectAllow(1.0);
  const Rect far{-1000, -1000, 400, 400};
  night->EnableTutorialShift(true);
  EXPECT_DOUBLE_EQ(night->off_rect_allow(), 1.0);
  night->SetAperture(far);
  EXPECT_EQ(night->aperture(), (Rect{-400, -400, 400, 400}));
  night->EnableTutorialShift(false);
  EXPECT_DOUBLE_EQ(night->off_rect_allow(), 0.3);
  night->SetAperture(far);
  EXPECT_EQ(night->aperture(), (Rect{-120, -120, 400, 400}));
  // A pass set while the other is chosen waits for its turn.
  night->SetTutorialOffRectAllow(0.5);
  EXPECT_DOUBLE_EQ(night->off_rect_allow(), 0.3);
  night->EnableTutorialShift(true);
  EXPECT_DOUBLE_EQ(night->off_rect_allow(), 0.5);
}

TEST_F(NightLayerTest, CentringKeepsTheSizeAndTheEdgesReadBack) {
  night->CentreApertureOn({512, 384});
  EXPECT_EQ(night->aperture(), (Rect{312, 184, 400, 400}));
  const Edges e = night->ApertureEdges();
  EXPECT_EQ(e.left, 312);
  EXPECT_EQ(e.top, 184);
  EXPECT_EQ(e.right, 712);
  EXPECT_EQ(e.bottom, 584);
}

TEST_F(NightLayerTest, AGlideMovesAndResizesEvenlyAndReportsEveryStep) {
  night->SetAperture({100, 100, 400, 400});
  changes.clear();
  // The lamp's widening: 1.6 times around the same centre, over 0.6 s.
  night->SetApertureAnim(0.6, {-20, -20, 640, 640});
  Pump(304);  // 19 frames
  EXPECT_TRUE(night->IsApertureMoving());
  const double f = 304.0 / 600;
  EXPECT_NEAR(night->aperture().w, 400 + 240 * f, 1e-9);
  EXPECT_NEAR(night->aperture().Center().x, 300, 1e-9);
  EXPECT_EQ(changes.size(), 19u);
  Pump(304);
  EXPECT_FALSE(night->IsApertureMoving());
  EXPECT_EQ(night->aperture(), (Rect{-20, -20, 640, 640}));
  // Setting it at once ends a glide where it is asked.
  night->SetApertureAnim(0.4, {300, 100, 640, 640});
  Pump(96);
  night->SetAperture({0, 0, 400, 400});
  Pump(400);
  EXPECT_EQ(night->aperture(), (Rect{0, 0, 400, 400}));
  // An unchanged rectangle reports nothing; a broken one is refused.
  changes.clear();
  night->SetAperture({0, 0, 400, 400});
  night->SetAperture({std::nan(""), 0, 400, 400});
  EXPECT_TRUE(changes.empty());
}

TEST_F(NightLayerTest, DarkensAndLightensAtOnceOrOverTheFadeTime) {
  std::vector<std::string> ends;
  for (const char* type : {kEventFadeInCompleted, kEventFadeOutCompleted})
    night->AddListener(type, [&ends](const Event& e) { ends.push_back(e.type); });
  EXPECT_EQ(night->alpha(), 0);  // starts light
  night->FadeIn();
  Pump(208);
  EXPECT_NEAR(night->alpha(), 0.52, 1e-9);
  Pump(208);
  EXPECT_EQ(night->alpha(), 1);
  night->FadeOut(0);
  EXPECT_EQ(night->alpha(), 0);
  EXPECT_EQ(ends, (std::vector<std::string>{kEventFadeInCompleted, kEventFadeOutCompleted}));
  // A fade holds while the layer is frozen.
  night->FadeIn();
  night->SetFrozen(true);
  Pump(1000);
  EXPECT_EQ(night->alpha(), 0);
}

// A night layer over a zoom view's picture, with a piece in an entity holder beneath.
class NightZoomTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    SetSpriteSizeProvider([](const std::string& id) -> std::optional<Point> {
      if (id == "bonus_magic_ball_spr") return Point{190, 256};
      return std::nullopt;
    });
    view = Stage().Attach(Make<ZoomView>("zoom"));
    view->SetRect(0, 0, 1024, 655);
    holder = view->AttachWidget(Make<EntityHolder>("holder"));
    holder->SetRect(0, 0, 1024, 768);
    auto* piece = holder->AddEntity(Make<Entity>("piece"));
    piece->SetBaseSize(40, 40);
    piece->SetPos(500, 300);
    holder->AddListener(kEventEntityClick, [this](const Event& e) {
      clicks.push_back(e.source ? e.source->id() : "none");
    });
    auto layer = Make<NightLayer>("faded_container");
    layer->SetRect(0, 0, 1366, 864);
    layer->SetTrackRect({0, 0, 1024, 670});
    layer->SetOffRectAllow(0.3);
    layer->SetAperture({320, 120, 400, 400});  // centre 520, 320
    night = layer.get();
    view->JoinNightLayer(layer);
    view->SetScaleRange(0, 0.45);
  }
  ZoomView* view = nullptr;
  EntityHolder* holder = nullptr;
  NightLayer* night = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(NightZoomTest, TheLayerTakesNoTapsSoThePieceUnderTheApertureIsFound) {
  EXPECT_EQ(night->parent(), view->content());
  TapAt(520, 320);
  Frame(16);
  EXPECT_EQ(clicks, std::vector<std::string>{"piece"});
}

TEST_F(NightZoomTest, WithTrackingOnADragThatLandsOnTheApertureMovesItInsteadOfThePicture) {
  view->ZoomToPoint({512, 384}, 0.45);
  const Point origin = view->Origin();
  night->SetMouseTracking(true);
  const Point grab = view->ContentToScreen({560, 320});  // 40 right of the centre
  Drag(grab, {grab.x + 145, grab.y + 72.5}, 160);
  Pump(176);
  EXPECT_EQ(view->Origin(), origin);
  // The aperture follows the finger by 100, 50 content units, keeping where it was grabbed.
  EXPECT_NEAR(night->aperture().Center().x, 620, 1e-9);
  EXPECT_NEAR(night->aperture().Center().y, 370, 1e-9);
  // A drag that starts off the aperture pans the picture and leaves the aperture.
  const Rect kept = night->aperture();
  const Point off = view->ContentToScreen({900, 600});
  Drag(off, {off.x - 145, off.y}, 160);
  Pump(176);
  EXPECT_NEAR(view->Origin().x, origin.x + 100, 1e-9);
  EXPECT_EQ(night->aperture(), kept);
}

TEST_F(NightZoomTest, TheHitSpriteDecidesWhereATouchGrabsTheAperture) {
  night->SetMouseTracking(true);
  night->SetAperture({470, 270, 100, 100});  // centre 520, 320
  // 120 below the centre: outside the small aperture, inside the ball's 190 x 256 sprite.
  EXPECT_FALSE(night->ApertureTakesTouch({520, 440}));
  night->SetApertureHitSprite("bonus_magic_ball_spr");
  EXPECT_TRUE(night->ApertureTakesTouch({520, 440}));
  EXPECT_EQ(night->ApertureHitRect(), (Rect{425, 192, 190, 256}));
  night->SetApertureHitSprite("");
  EXPECT_FALSE(night->ApertureTakesTouch({520, 440}));
}

TEST_F(NightZoomTest, TheHoveringPointerMovesTheApertureOnlyWhileTrackingIsOn) {
  MoveTo(200, 200);
  Frame(16);
  EXPECT_EQ(night->aperture().Center(), (Point{520, 320}));
  night->SetMouseTracking(true);
  MoveTo(200, 200);
  Frame(16);
  EXPECT_EQ(night->aperture().Center(), (Point{200, 200}));
}

TEST_F(NightZoomTest, TwoViewsShareOneLayer) {
  auto right = Stage().Attach(Make<ZoomView>("right"));
  right->SetRect(513, 0, 512, 768);
  right->SetContentSize(1024, 768);
  right->JoinNightLayer(std::static_pointer_cast<NightLayer>(night->weak_from_this().lock()));
  EXPECT_EQ(night->parent(), view->content());  // it stays in the first view
  EXPECT_EQ(right->night_layer(), night);
  night->SetMouseTracking(true);
  MoveTo(613, 100);  // 100, 100 of the right picture
  Frame(16);
  EXPECT_EQ(night->aperture().Center(), (Point{100, 100}));
}

}  // namespace
}  // namespace qm::engine
