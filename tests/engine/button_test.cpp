// Button states, sprites and clicks.
#include "engine/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// Drives buttons with simulated pointer input and checks their state, sprite and listener calls.
// ButtonTest works on one button covering x 100 to 300 and y 100 to 160, while HoverTest frames
// the screen with four thin strips. Listeners append to log in the order they run, so one
// comparison checks both which events came and their order. Input is followed by a Frame before
// the results are read.
class ButtonTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    button = Stage().Attach(Make<Button>("ok_btn"));
    button->SetRect(100, 100, 200, 60);
    button->SetSprites("ok_up_spr", "ok_over_spr", "ok_down_spr", "ok_disabled_spr", "ok_hit_spr");
    button->AddListener(kEventTouchDown, [this](const Event&) { log.push_back("down"); });
    button->OnClick([this](const Event&) { log.push_back("click"); });
  }
  Button* button = nullptr;
  std::vector<std::string> log;
};

TEST_F(ButtonTest, NewButtonHasTheEmptySprites) {
  // This button is never attached to the stage, so the values come from construction alone.
  Button b;
  EXPECT_EQ(b.sprites().up, "nill_spr");
  EXPECT_EQ(b.sprites().hit, "nill_spr");
  EXPECT_EQ(b.text(), "");
  EXPECT_EQ(b.state(), ButtonState::Up);
}

TEST_F(ButtonTest, PressShowsDownAndAReleaseInsideClicks) {
  PressAt(150, 120);
  Frame(16);
  EXPECT_EQ(button->state(), ButtonState::Down);
  EXPECT_EQ(button->CurrentSprite(), "ok_down_spr");
  // The release is 10 units away from the press on both axes but still inside the button, which is
  // enough for a click.
  ReleaseAt(160, 130);
  Frame(16);
  EXPECT_EQ(button->state(), ButtonState::Up);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "click"}));
}

TEST_F(ButtonTest, AReleaseOutsideDoesNotClick) {
  PressAt(150, 120);
  MoveTo(500, 500);
  ReleaseAt(500, 500);
  Frame(16);
  EXPECT_EQ(log, std::vector<std::string>{"down"});
  EXPECT_EQ(button->state(), ButtonState::Up);
}

TEST_F(ButtonTest, ADisabledButtonSwallowsTapsSilently) {
  auto* below = Stage().Attach(Make<Button>("below"));
  below->SetRect(100, 100, 200, 60);
  // This button covers the same area one level lower, so a tap let through by the disabled button
  // would log "below".
  below->SetZ(-1);
  below->OnClick([this](const Event&) { log.push_back("below"); });
  button->Disable();
  EXPECT_EQ(button->CurrentSprite(), "ok_disabled_spr");
  TapAt(150, 120);
  Frame(16);
  EXPECT_TRUE(log.empty());
  button->Enable();
  TapAt(150, 120);
  Frame(16);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "click"}));
}

TEST_F(ButtonTest, AButtonDeletedByItsPressGetsNoClick) {
  // The press is logged and the button deleted within the same tap, so the release finds nothing
  // left to click.
  button->AddListener(kEventTouchDown, [this](const Event&) { button->Delete(); });
  TapAt(150, 120);
  Frame(16);
  EXPECT_EQ(log, std::vector<std::string>{"down"});
  EXPECT_TRUE(Stage().children().empty());
}

TEST_F(ButtonTest, CaptionIsPlacedWithItsOffsetAndAlignment) {
  button->SetText("OK");
  button->SetFont("btn_20_fnt");
  // The 20 by 23 caption is centred in the 200 by 60 button: x is 100 + (200 - 20) / 2 = 190 and y
  // is 100 + (60 - 23) / 2 = 118.5. With LEFT|TOP it starts at the corner, and the offset of -5
  // moves y from 100 to 95.
  EXPECT_EQ(button->CaptionRect(), (Rect{190, 118.5, 20, 23}));
  button->SetCaptionOffset(0, -5);
  button->SetAlignment("LEFT|TOP");
  EXPECT_EQ(button->CaptionRect(), (Rect{100, 95, 20, 23}));
}

// The edge strips of a desktop scene: four buttons framing the screen, corners left free.
class HoverTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    struct Strip {
      const char* id;
      Rect rect;
    } strips[] = {{"up_btn", {10, 0, 1346, 10}},
                  {"down_btn", {10, 758, 1346, 10}},
                  {"left_btn", {0, 10, 10, 748}},
                  {"right_btn", {1356, 10, 10, 748}}};
    SetStageSize(1366, 768);
    for (const Strip& s : strips) {
      auto* b = Stage().Attach(Make<Button>(s.id));
      b->SetRect(s.rect);
      std::string id = s.id;
      // The id is captured by value because the listener runs long after this loop's locals are
      // gone.
      b->AddListener(kEventHoverEnter, [this, id](const Event&) { log.push_back("enter " + id); });
      b->AddListener(kEventHoverLeave, [this, id](const Event&) { log.push_back("leave " + id); });
    }
  }
  void Hover(double x, double y) {
    MoveTo(x, y);
    Frame(16);
  }
  std::vector<std::string> log;
};

TEST_F(HoverTest, ThePointerComingAndGoingIsReportedOnceEach) {
  Hover(500, 5);
  Hover(600, 5);  // still on the strip
  // At (5, 5) the point is left of up_btn, which starts at x 10, and above left_btn, which starts
  // at y 10, so a leave is logged with no enter.
  Hover(5, 5);    // the corner belongs to no strip
  Hover(5, 300);
  Hover(500, 300);
  EXPECT_EQ(log, (std::vector<std::string>{"enter up_btn", "leave up_btn", "enter left_btn",
                                           "leave left_btn"}));
}

TEST_F(HoverTest, AHoveredButtonShowsItsOverSprite) {
  auto* strip = static_cast<Button*>(Stage().FindChild("up_btn"));
  strip->SetSprites("up_spr", "over_spr", "down_spr", "disabled_spr", "hit_spr");
  Hover(500, 5);
  EXPECT_EQ(strip->CurrentSprite(), "over_spr");
  Hover(500, 300);
  EXPECT_EQ(strip->CurrentSprite(), "up_spr");
}

TEST_F(HoverTest, ADisabledButtonReportsNoHoverAndATouchDoesNotHover) {
  static_cast<Button*>(Stage().FindChild("left_btn"))->Disable();
  Hover(5, 300);
  Hover(500, 300);
  EXPECT_TRUE(log.empty());
  // A finger drawn across a strip drags; it does not hover.
  DragFromTo({500, 300}, {500, 5}, 4);
  Frame(16);
  // up_btn is still enabled, so the log stays empty because of the drag and not because of
  // Disable.
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace qm::engine
