// The debug pop-up: how long its lines stay, where they stand and the background behind them.
#include "game/kit/base/debug_popup.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/stage.h"
#include "support/test_run.h"

namespace qm {
namespace {

class DebugPopupTest : public testing::RunTest {
 protected:
  void SetUp() override {
    engine::SetGameFolder(QM_SOURCE_DIR);
    popup_ = MakeDebugPopup();
    engine::Stage().Attach(popup_);
  }
  // Lets whole seconds pass.
  static void Seconds(int n) {
    for (int i = 0; i < n; ++i) engine::Frame(1000);
  }
  std::size_t Count() const { return popup_->Messages().size(); }

  std::shared_ptr<DebugPopup> popup_;
};

TEST_F(DebugPopupTest, ALineShownForNSecondsGoesAtTheTickAfterTheNth) {
  struct Case {
    double seconds;
    int ticks_kept;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.seconds);
    popup_->Show("line", c.seconds);
    Seconds(c.ticks_kept);
    EXPECT_EQ(Count(), 1u);
    Seconds(1);
    EXPECT_EQ(Count(), 0u);
  }
}

TEST_F(DebugPopupTest, EveryShowRestartsTheWaitForAllLines) {
  popup_->Show("first");  // one second: goes at the second tick
  engine::Frame(1000);
  engine::Frame(900);
  popup_->Show("second", 0);
  engine::Frame(900);  // the old schedule would have ticked and dropped "first" by now
  EXPECT_EQ(Count(), 2u);
  engine::Frame(200);  // the first tick after the restart drops both
  EXPECT_EQ(Count(), 0u);
}

TEST_F(DebugPopupTest, LinesAreLaidOutFromTheLayoutWithTheBackgroundBehindThem) {
  EXPECT_FALSE(popup_->Background()->IsVisible());
  popup_->Show("a", 5);
  popup_->Show(std::string(400, 'w'), 5);  // wraps onto several lines
  popup_->Show("c", 5);
  const auto& m = popup_->Messages();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].label->id(), "debug_popup1_lbl");
  EXPECT_EQ(m[2].label->id(), "debug_popup3_lbl");
  EXPECT_EQ(m[0].label->font(), "console_white_30_fnt");
  // A row is the layout's 30 high, or 1.15 times its wrapped text when that is taller.
  // A line keeps the first line's margin of 10 on both sides of the 1024 wide screen.
  auto row = [](const engine::Label* l) {
    const double text = l->MeasureWrapped(1004).y;
    return text > 30 ? 1.15 * text : 30.0;
  };
  ASSERT_GT(m[1].label->MeasureWrapped(1004).y, 2 * m[0].label->MeasureWrapped(1004).y);
  EXPECT_EQ(m[0].label->position(), (engine::Point{10, 10}));
  EXPECT_EQ(m[0].label->width(), 1004);
  double y = 10;
  for (const auto& message : m) {
    EXPECT_DOUBLE_EQ(message.label->y(), y);
    EXPECT_DOUBLE_EQ(message.label->height(), row(message.label));
    y += row(message.label);
  }
  const engine::FilledRect* back = popup_->Background();
  EXPECT_TRUE(back->IsVisible());
  EXPECT_EQ(back->id(), "debug_background");
  EXPECT_EQ(back->color(), 0xDF000000u);
  EXPECT_TRUE(back->IsMouseTransparent());
  EXPECT_EQ(back->position(), (engine::Point{0, 0}));
  EXPECT_DOUBLE_EQ(back->height(), y);
  EXPECT_EQ(popup_->z(), 32000);

  Seconds(7);
  EXPECT_EQ(Count(), 0u);
  EXPECT_FALSE(popup_->Background()->IsVisible());
}

TEST_F(DebugPopupTest, PhonesUseThePhoneLayout) {
  engine::DeviceProfile phone;
  phone.device_class = engine::kSmartphoneClass;
  phone.real_width = 480;
  phone.real_height = 320;
  engine::SetDevice(phone);
  auto small = MakeDebugPopup();
  EXPECT_EQ(small->RowPosition().x, 5);
  EXPECT_EQ(small->RowHeight(), 20);
  EXPECT_EQ(small->RowWidth(), 480);
}

}  // namespace
}  // namespace qm
