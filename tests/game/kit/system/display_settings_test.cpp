// The shared display constants and the value-carrying event.
#include "game/kit/system/display_settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/device.h"
#include "engine/widget.h"
#include "game/bridges/system/game_events.h"
#include "support/test_run.h"

namespace qm {
namespace {

using engine::Point;
using engine::Rect;

// Checks the display values that dialogs share and the event type that carries a value. The
// fixture's tests first set a device through UseScreen and then read Settings back.
// Settings::Initialize has to run after UseScreen, because it fixes the anchors at the centre the
// screen has at that moment, while the rectangle and centre queries keep following the engine's
// display. The remaining tests need no device of their own: they compare colours and event names,
// and dispatch a value to a listener on a widget.
class DisplaySettingsTest : public testing::RunTest {
 protected:
  void UseScreen(double w, double h) {
    engine::DeviceProfile profile;
    profile.real_width = w;
    profile.real_height = h;
    engine::SetDevice(profile);
  }
};

TEST_F(DisplaySettingsTest, AnchorsAreTheCentreOfTheScreenAtSetUp) {
  struct Case {
    double w;
    double h;
    Point centre;
  };
  for (const Case& c : std::vector<Case>{
           {1024, 768, {512, 384}}, {1366, 768, {683, 384}}, {480, 320, {240, 160}}}) {
    // A new run for each screen keeps the anchors of one size from being carried over to the next.
    qm::testing::TestRun run;
    UseScreen(c.w, c.h);
    Settings::Initialize();
    EXPECT_EQ(Settings::GetScreenCenter(), c.centre);
    EXPECT_EQ(Settings::GetScreenRect(), (Rect{0, 0, c.w, c.h}));
    for (const auto* pair :
         {&Settings::InterfaceTransform(), &Settings::InterfaceTransformNotScale()}) {
      EXPECT_EQ(pair->Open.Anchor, c.centre) << c.w;
      EXPECT_EQ(pair->Close.Anchor, c.centre) << c.w;
    }
  }
}

TEST_F(DisplaySettingsTest, StandardDialogFadeWithoutScaling) {
  UseScreen(1024, 768);
  EXPECT_TRUE(Settings::InterfaceTransform().Open.Transform.empty());
  EXPECT_TRUE(Settings::InterfaceTransform().Close.Transform.empty());
  const auto& fade = Settings::InterfaceTransformNotScale();
  struct Expect {
    const std::vector<engine::KeyFrame>* frames;
    double alpha_start;
    double alpha_end;
  };
  for (const Expect& e :
       {Expect{&fade.Open.Transform, 0, 1}, Expect{&fade.Close.Transform, 1, 0}}) {
    // This must be a fatal check: with fewer than two frames the indexing below would read past
    // the end of the vector.
    ASSERT_EQ(e.frames->size(), 2u);
    EXPECT_EQ((*e.frames)[0].time_ms, 0);
    EXPECT_EQ((*e.frames)[1].time_ms, 300);
    EXPECT_EQ((*e.frames)[0].alpha, e.alpha_start);
    EXPECT_EQ((*e.frames)[1].alpha, e.alpha_end);
    for (const auto& f : *e.frames) {
      EXPECT_EQ(f.x, 0);
      EXPECT_EQ(f.y, 0);
      EXPECT_EQ(f.scale_x, 1);
      EXPECT_EQ(f.scale_y, 1);
      EXPECT_EQ(f.angle, 0);
    }
  }
}

TEST_F(DisplaySettingsTest, RectFollowsTheEngineWhileAnchorsKeepTheirCentre) {
  UseScreen(1024, 768);
  Settings::Initialize();
  // Only the engine's logical width changes and Initialize is not called again: the centre becomes
  // 1366 / 2 = 683, while the anchor keeps 1024 / 2 = 512.
  engine::Display().logical_width = 1366;
  EXPECT_EQ(Settings::GetScreenRect(), (Rect{0, 0, 1366, 768}));
  EXPECT_EQ(Settings::GetScreenCenter(), (Point{683, 384}));
  EXPECT_EQ(Settings::InterfaceTransformNotScale().Open.Anchor, (Point{512, 384}));
}

TEST(DisplayColours, BlackAtTheirOpacity) {
  EXPECT_EQ(Settings::ShadingColor, 0xAA000000u);
  // The top byte is the opacity: 0xAA is 170 of 255, about two thirds, and 0xE0 below is 224,
  // about 88 percent.
  EXPECT_EQ(Settings::ShadingColor >> 24, 170u);
  EXPECT_EQ(Settings::HOShadingColor, 0xE0000000u);
  EXPECT_EQ(Settings::HOShadingColor >> 24, 224u);
}

TEST(SharedEvents, NamesAndEventValue) {
  EXPECT_STREQ(USER_BUY_EVENT, "USER_BUY_EVENT");
  EXPECT_STREQ(USER_BUY_ENERGY_EVENT, "USER_BUY_ENERGY_EVENT");
  qm::testing::TestRun run;
  engine::Widget panel("bank_dlg");
  std::vector<Value> received;
  panel.AddListener("STORE_BUY_PREMIUM_MONEY",
                    [&](const engine::Event& e) { received.push_back(e.value); });
  EventValue with_value("STORE_BUY_PREMIUM_MONEY", &panel, "premium_purchase_02_btn");
  EXPECT_EQ(with_value.GetValue(), Value("premium_purchase_02_btn"));
  EXPECT_EQ(with_value.target, &panel);
  panel.Dispatch(with_value);
  EventValue without("STORE_BUY_PROMO", &panel);
  // An event made without a value holds nil. It is not dispatched, so the listener's list ends
  // with the single premium purchase.
  EXPECT_TRUE(without.GetValue().IsNil());
  EXPECT_EQ(received, std::vector<Value>{Value("premium_purchase_02_btn")});
}

}  // namespace
}  // namespace qm
