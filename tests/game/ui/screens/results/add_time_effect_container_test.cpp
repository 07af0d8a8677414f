// The bought-time flight: its key frames on tablets, phones and wide screens, overrides that stay,
// a straight line where the curve has no value, and the screen's hook once per arrival.
#include "game/ui/screens/results/add_time_effect_container.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/screen.h"
#include "engine/stage.h"
#include "game/kit/base/device_cases.h"
#include "support/test_run.h"

namespace qm {
namespace {

// Plays the scene that holds a flight: it takes the target's hook and counts the calls, so a test
// can tell which of two screens was told and how often.
class ClockScreen : public engine::Screen, public AddTimeEffectTarget {
 public:
  explicit ClockScreen(std::string id) : engine::Screen(std::move(id)) {}
  void OnAddTimeEffectMovingCompleted() override { ++arrivals; }
  int arrivals = 0;
};

class AddTimeEffectTest : public testing::RunTest {
 protected:
  // Comes before the effect is made in each test, because both the screen size and the layout
  // table decide the frames. The game folder gets the container's own layout table and no other.
  void Use(const testing::DeviceCase& device) {
    testing::UseDevice(device);
    engine::SetGameFolder(testing::InstallShippedFiles(
        home_.path() / "game", {std::string(AddTimeEffectContainer::kLayoutUnit) + ".tbl"}));
  }
};

TEST_F(AddTimeEffectTest, ATabletFlightBowsLeftOnItsWayToTheClock) {
  Use(testing::kTablet43);
  std::shared_ptr<AddTimeEffectContainer> effect = AddTimeEffectContainer::Make(nullptr);
  const std::vector<engine::KeyFrame> frames =
      effect->GenerateTransformationTable({905, 687}, {913, 6});
  // 500 steps and the frame at time zero; over 1000 ms that is 2 ms a step.
  ASSERT_EQ(frames.size(), 501u);
  EXPECT_EQ(frames.front().x, 905);
  // Frame 250 of 500 is halfway, so y is (687 + 6) / 2 = 346.5. A straight line would have x at
  // 909 here, so 809 is a bow of 100 to the left.
  EXPECT_DOUBLE_EQ(frames[250].y, 346.5);
  EXPECT_NEAR(frames[250].x, 809, 1e-9);
  EXPECT_NEAR(frames.back().x, 913, 1e-9);
  EXPECT_DOUBLE_EQ(frames.back().y, 6);
  EXPECT_DOUBLE_EQ(frames.back().time_ms, 1000);
}

TEST_F(AddTimeEffectTest, APhoneFlightIsHalfAsLongWithAHalfSizeParticle) {
  Use(testing::kPhone);
  std::shared_ptr<AddTimeEffectContainer> effect = AddTimeEffectContainer::Make(nullptr);
  const std::vector<engine::KeyFrame> frames =
      effect->GenerateTransformationTable({431, 287}, {426, 2.5});
  // 250 steps in 500 ms keep the tablet's 2 ms step; the flight is shorter, not coarser.
  ASSERT_EQ(frames.size(), 251u);
  EXPECT_DOUBLE_EQ(frames.back().time_ms, 500);
  EXPECT_DOUBLE_EQ(frames[7].scale_x, 0.5);
}

TEST_F(AddTimeEffectTest, AWideScreenMovesTheEndsAndEqualHeightsFlyStraight) {
  Use(testing::kTablet169);
  std::shared_ptr<AddTimeEffectContainer> effect = AddTimeEffectContainer::Make(nullptr);
  // Half of the width beyond 1024 is added: 342 / 2 = 171, so x 905 becomes 1076.
  EXPECT_EQ(effect->AddOffsetToPosition({905, 687}).x, 905 + (1366 - 1024) / 2.0);
  // With both ends at y 50 there is no height to spread the curve over; a division by that zero
  // would show as an x that is not finite.
  const std::vector<engine::KeyFrame> level =
      effect->GenerateTransformationTable({100, 50}, {300, 50});
  for (const engine::KeyFrame& f : level) {
    EXPECT_TRUE(std::isfinite(f.x));
    EXPECT_DOUBLE_EQ(f.y, 50);
  }
  EXPECT_DOUBLE_EQ(level[250].x, 200);
  // The middle of the next flight is {200, 50}; a deviation of -50 lifts the control point to
  // height 0, level with the start.
  effect->UpdateTransformDescTable(
      Table::Map({{"deviation_from_direct", Table::List({Value(0), Value(-50)})}, {"unknown", 3}}));
  const std::vector<engine::KeyFrame> touching =
      effect->GenerateTransformationTable({100, 0}, {300, 100});  // the control point at height 0
  EXPECT_DOUBLE_EQ(touching[250].x, 200);
  EXPECT_TRUE(effect->transform_desc()->Get("unknown").IsNil());
}

// The screen that holds the flights hears them, whichever screen is current.
TEST_F(AddTimeEffectTest, AnOverrideStaysAndEveryArrivalCallsTheScreen) {
  Use(testing::kTablet43);
  std::shared_ptr<ClockScreen> screen = engine::MakeScreen<ClockScreen>("Scene");
  std::shared_ptr<ClockScreen> other = engine::MakeScreen<ClockScreen>("Other");
  // A hook sent to the current screen by mistake would raise this one's count.
  engine::SetCurrentScreen(other.get());
  auto* effect = screen->Attach(AddTimeEffectContainer::Make(screen.get()));
  effect->FireEffect(Table::Map({{"start_pos", Table::List({Value(100), Value(600)})}}));
  // Passes no overrides, so the start position set by the call before has to survive it.
  effect->FireEffect();
  EXPECT_EQ(effect->transform_desc()->Get("start_pos").AsTable()->Get(1), Value(100));
  EXPECT_EQ(effect->effect_holder()->children().size(), 2u) << "two particles at once";
  // 80 frames of 16 ms are 1280 ms, past the 1000 ms that a tablet flight takes.
  for (int i = 0; i < 80; ++i) engine::Frame(16);
  EXPECT_EQ(screen->arrivals, 2);
  EXPECT_EQ(other->arrivals, 0);
  // The engine was given a plain pointer to a local screen, so it is cleared before that screen
  // goes away.
  engine::SetCurrentScreen(nullptr);
}

}  // namespace
}  // namespace qm
