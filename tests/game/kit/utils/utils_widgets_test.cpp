// The tap catcher behind dialogs, the closing fade and the rectangle helpers.
#include "game/kit/utils/utils_widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "support/test_run.h"

namespace qm {
namespace {

using engine::Rect;

// Each test starts with one open dialog on the stage. The shared pointer keeps it alive after it
// closes or is detached, so a test can tap it shut and still ask for its state.
class TapCatcherTest : public testing::RunTest {
 protected:
  void SetUp() override {
    dialog_ = engine::MakeDialog<engine::Dialog>("info_dlg");
    engine::Stage().Attach(dialog_);
    dialog_->Open();
  }
  void TearDown() override { dialog_->Detach(); }
  void Tap(double x, double y) {
    engine::TapAt(x, y);
    engine::Frame(16);
  }
  std::shared_ptr<engine::Dialog> dialog_;
};

// The key is matched by type and by exact text: the number 1 does not stand for true here, and
// "TOUCH" differs from "touch" by case alone and makes nothing.
TEST_F(TapCatcherTest, OnlyTrueAndTouchMakeACatcher) {
  const std::vector<std::pair<Value, bool>> keys = {
      {Value(true), true}, {Value("touch"), true},  {Value(false), false},
      {Value(), false},    {Value("TOUCH"), false}, {Value(1), false},
  };
  // A fresh dialog for every key, so FindChild cannot come upon the catcher made for an earlier
  // one.
  for (const auto& [key, made] : keys) {
    auto dialog = engine::MakeDialog<engine::Dialog>("d");
    engine::Button* button = Utils::UIdisabled(*dialog, key);
    EXPECT_EQ(button != nullptr, made) << key.TypeName();
    EXPECT_EQ(dialog->FindChild(Utils::kUIDisabledButtonId) != nullptr, made);
  }
}

TEST_F(TapCatcherTest, CoversTheScreenOnceTheDialogIsCentred) {
  struct Case {
    double width;
    double height;
    Rect rect;
  };
  // The dialog is 1024 wide, so on a 1366 screen its left edge stands (1366 - 1024) / 2 = 171 in.
  // The catcher starts at -171 to make up for that, and its width of 1366 + 171 = 1537 puts its
  // right edge at 1366.
  const std::vector<Case> cases = {
      {1024, 768, {0, 0, 1024, 768}},
      {1366, 768, {-171, 0, 1537, 768}},  // a wide tablet: centred by 171
  };
  for (const auto& c : cases) {
    qm::testing::TestRun run;
    engine::DeviceProfile profile;
    profile.real_width = c.width;
    profile.real_height = c.height;
    // The device has to be set before the catcher is built: the rect is read straight after
    // UIdisabled, with no frame in between to correct it.
    engine::SetDevice(profile);
    auto dialog = engine::MakeDialog<engine::Dialog>("d");
    engine::Button* button = Utils::UIdisabled(*dialog, "touch");
    EXPECT_EQ(button->rect(), c.rect) << c.width;
    EXPECT_EQ(button->id(), "UI_disable_btn");
    EXPECT_EQ(button->sprites().up, "nill_spr");
  }
}

// Without a handler the tap closes the dialog. With one, the handler gets the dialog instead and
// closing is left to it, which is why the second dialog is still open at the end.
TEST_F(TapCatcherTest, TouchClosesOrCallsTheHandler) {
  Utils::UIdisabled(*dialog_, "touch");
  Tap(5, 5);
  EXPECT_TRUE(dialog_->IsClosed());

  auto other = engine::MakeDialog<engine::Dialog>("other_dlg");
  engine::Stage().Attach(other);
  other->Open();
  // Comparing the whole list of pointers checks two things at once: the handler ran exactly once,
  // and it was given this dialog.
  std::vector<engine::Dialog*> handled;
  Utils::UIdisabled(*other, "touch", [&](engine::Dialog& d) { handled.push_back(&d); });
  Tap(5, 5);
  EXPECT_EQ(handled, std::vector<engine::Dialog*>{other.get()});
  EXPECT_TRUE(other->IsOpen());
  // TearDown only knows dialog_, so this dialog is taken off by hand. Its handler holds a
  // reference to the local list and must not be reached by a tap after the test ends.
  other->Detach();
}

TEST_F(TapCatcherTest, TrueOnlySwallowsTheTapAndLiesBeneathTheDialogsWidgets) {
  // With the dialog not modal, it is the catcher that has to keep the tap away from the button
  // below.
  dialog_->SetModal(false);
  auto below = std::make_shared<engine::Button>("below_btn");
  below->SetRect(0, 0, 100, 100);
  int below_clicks = 0;
  below->OnClick([&](const engine::Event&) { ++below_clicks; });
  engine::Stage().Attach(below);
  // The button joined the stage after the dialog, so the dialog is raised to lie in front of it.
  dialog_->SetZ(10);

  Utils::UIdisabled(*dialog_, true);
  auto ok = std::make_shared<engine::Button>("ok_btn");
  ok->SetRect(50, 50, 20, 20);
  int ok_clicks = 0;
  ok->OnClick([&](const engine::Event&) { ++ok_clicks; });
  dialog_->Attach(ok);

  // (5, 5) lies in below_btn, which spans 0 to 100, but outside ok_btn, which spans 50 to 70. (55,
  // 55) lies in both, and there the dialog's own button must win over the catcher.
  Tap(5, 5);
  EXPECT_EQ(below_clicks, 0);
  EXPECT_TRUE(dialog_->IsOpen());
  Tap(55, 55);
  EXPECT_EQ(ok_clicks, 1);
  below->Detach();
}

TEST_F(TapCatcherTest, CloseAlphaTransformFadesThenCloses) {
  Utils::AttachCloseAlphaTransform(dialog_.get());
  engine::Pump(500, 10);
  // The alpha is all but gone here while the dialog still counts as open: closing is a step of its
  // own after the fade.
  EXPECT_NEAR(dialog_->visual().alpha, 0.01, 1e-6);
  EXPECT_TRUE(dialog_->IsOpen());
  engine::Pump(1010, 10);
  EXPECT_TRUE(dialog_->IsClosed());

  // A plain widget has no open state to end, so for it the same transform finishes by hiding it.
  auto lock = std::make_shared<engine::Widget>("lock_img");
  engine::Stage().Attach(lock);
  Utils::AttachCloseAlphaTransform(lock.get());
  engine::Pump(1520, 10);
  EXPECT_FALSE(lock->IsVisible());
  lock->Detach();

  // The exact message matters here, so the exception is caught by hand; FAIL covers the case where
  // the call returns without throwing.
  try {
    Utils::AttachCloseAlphaTransform(nullptr);
    FAIL();
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), "\n\nnil value passed.");
  }
}

// The odd sizes show how the centre is rounded: 10 + 101 / 2 is 60.5 and gives 60, and 20 + 51 / 2
// is 45.5 and gives 45. The right and bottom edges are position plus size, 10 + 101 = 111 and 20 +
// 51 = 71.
TEST(RectHelpers, RectInfo) {
  qm::testing::TestRun run;
  engine::Widget w("w");
  w.SetRect(10, 20, 101, 51);
  const Utils::RectInfo info = Utils::GetRectInfo(&w);
  EXPECT_EQ(info.left, 10);
  EXPECT_EQ(info.right, 111);
  EXPECT_EQ(info.top, 20);
  EXPECT_EQ(info.bottom, 71);
  EXPECT_EQ(info.width, 101);
  EXPECT_EQ(info.height, 51);
  EXPECT_EQ(info.centerx, 60);
  EXPECT_EQ(info.centery, 45);
  EXPECT_THROW(Utils::GetRectInfo(nullptr), GameAssertion);
}

TEST(RectHelpers, PointInRectIncludesTheEdges) {
  const Rect r{10, 20, 30, 40};
  const std::vector<std::pair<engine::Point, bool>> cases = {
      {{10, 20}, true},    {{40, 60}, true},  {{25, 40}, true},    {{9.9, 30}, false},
      {{40.1, 30}, false}, {{20, 19}, false}, {{20, 60.5}, false},
  };
  for (const auto& [p, inside] : cases)
    EXPECT_EQ(Utils::IsPointInRect(p, r), inside) << p.x << "," << p.y;
}

// An object is shrunk until its longer side fits and is then centred, but is never enlarged.
// 200x100 in a 100x100 rect is halved to 100x50 and set (100 - 50) / 2 = 25 down. 150x60 in 200x40
// stays as it is, since 150 fits in 200, and so starts at (40 - 60) / 2 = -10.
TEST(RectHelpers, PlaceObjectInRect) {
  struct Case {
    double w;
    double h;
    Rect rect;
    Rect placed;
  };
  const std::vector<Case> cases = {
      {200, 100, {0, 0, 100, 100}, {0, 25, 100, 50}}, {50, 80, {0, 0, 100, 40}, {37.5, 0, 25, 40}},
      {150, 60, {0, 0, 200, 40}, {25, -10, 150, 60}},  // only the longer side is tested
      {100, 100, {10, 10, 50, 80}, {10, 25, 50, 50}}, {20, 10, {5, 5, 40, 40}, {15, 20, 20, 10}},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::PlaceObjectInRect(c.w, c.h, c.rect), c.placed);
  // A rect given as a list comes back as a list. Positions count from one, so entry 2 is the y of
  // the first case above, 25.
  TableRef list = Utils::PlaceObjectInRect(200, 100, Value(Table::List({0, 0, 100, 100})));
  EXPECT_EQ(list->Length(), 4u);
  EXPECT_EQ(list->Get(2), Value(25));
  EXPECT_THROW(Utils::PlaceObjectInRect(1, 1, Value(Table::List({0, 0, 100}))), GameAssertion);
  EXPECT_THROW(Utils::PlaceObjectInRect(1, 1, Value()), GameAssertion);
}

}  // namespace
}  // namespace qm
