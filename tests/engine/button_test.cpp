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
  button->AddListener(kEventTouchDown, [this](const Event&) { button->Delete(); });
  TapAt(150, 120);
  Frame(16);
  EXPECT_EQ(log, std::vector<std::string>{"down"});
  EXPECT_TRUE(Stage().children().empty());
}

TEST_F(ButtonTest, CaptionIsPlacedWithItsOffsetAndAlignment) {
  button->SetText("OK");
  button->SetFont("btn_20_fnt");
  EXPECT_EQ(button->CaptionRect(), (Rect{190, 118.5, 20, 23}));
  button->SetCaptionOffset(0, -5);
  button->SetAlignment("LEFT|TOP");
  EXPECT_EQ(button->CaptionRect(), (Rect{100, 95, 20, 23}));
}

}  // namespace
}  // namespace qm::engine
