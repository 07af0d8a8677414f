// Rolling number labels: the format, the roll over time and the instant set.
#include "engine/rolling_number_label.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/stage.h"
#include "support/test_run.h"

namespace qm::engine {
namespace {

// The combo points counter: "%5d", rolling for 1 s.
class RollingNumberLabelTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    label = Stage().Attach(Make<RollingNumberLabel>("combo_value_lbl"));
    label->SetFormat("%5d");
    label->SetRollTime(1);
  }
  RollingNumberLabel* label = nullptr;
};

TEST_F(RollingNumberLabelTest, RollsToTheNewValueOverItsTimeShowingWholeNumbers) {
  EXPECT_EQ(label->text(), "    0");
  label->SetValue(1234.7);
  EXPECT_TRUE(label->IsRolling());
  struct Step {
    double ms;
    const char* text;
  } steps[] = {{240, "  296"}, {256, "  612"}, {512, " 1234"}};
  for (const Step& s : steps) {
    Pump(s.ms);
    EXPECT_EQ(label->text(), s.text);
  }
  EXPECT_FALSE(label->IsRolling());
  EXPECT_DOUBLE_EQ(label->shown(), 1234.7);
}

TEST_F(RollingNumberLabelTest, TheResultDialogRunsTheCounterDownToZeroInOneSecond) {
  label->SetValueInstant(1234);
  EXPECT_EQ(label->text(), " 1234");
  label->SetValue(0);
  Pump(496);
  EXPECT_EQ(label->text(), "  621");  // 1234 x (1 - 0.496), rounded toward zero
  Pump(512);
  EXPECT_EQ(label->text(), "    0");
}

TEST_F(RollingNumberLabelTest, ANewValueRollsOnFromWhereTheCounterStands) {
  label->SetValue(1000);
  Pump(496);
  label->SetValue(0);  // from 496
  EXPECT_DOUBLE_EQ(label->shown(), 496);
  Pump(496);
  EXPECT_EQ(label->text(), "  249");  // 496 x (1 - 0.496)
  // Without a roll time, and for a frozen counter at once.
  label->SetRollTime(0);
  label->SetValue(77);
  EXPECT_EQ(label->text(), "   77");
  label->SetRollTime(1);
  label->SetFrozen(true);
  label->SetValue(200);
  Pump(2000);
  EXPECT_EQ(label->text(), "   77");
}

}  // namespace
}  // namespace qm::engine
