// The pointing finger (placement, caption, swing and fade on the virtual clock) and the dialog
// back effect (built-in layout, offsets, looping effects).
#include "game/ui/dialogs/pointing_finger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "game/common/constants/game_constants.h"
#include "game/ui/dialogs/dialog_back_effect.h"
#include "support/test_run.h"

namespace qm {
namespace {

using engine::KeyFrame;
using engine::Rect;

struct Device {
  const char* device_class;
  double width;
  double height;
};
constexpr Device kTablet{engine::kTabletClass, 1024, 768};
constexpr Device kFingerPhone{engine::kSmartphoneClass, 480, 320};

class FingerTest : public qm::testing::RunTest {
 protected:
  void SetUp() override {
    engine::SetGameFolder(QM_SOURCE_DIR);
    Constants::Initialize();
  }

  // The safe area covers the whole screen, so no inset enters the expected positions. The layout
  // tests call this before they build their object, because the expected sizes differ by device.
  static void UseDevice(const Device& d) {
    engine::DeviceProfile profile;
    profile.device_class = d.device_class;
    profile.real_width = d.width;
    profile.real_height = d.height;
    engine::SetDevice(profile);
    engine::Display().safe_area = {0, 0, d.width, d.height};
  }

  // After the return, root_ is what keeps the finger alive, so the raw pointer is good only as
  // long as the finger stays attached.
  FingerObject* NewFinger() {
    auto finger = engine::MakeDialog<FingerObject>("change_quest_finger_ani");
    return root_->Attach(finger);
  }

  std::shared_ptr<engine::Widget> root_ = engine::Make<engine::Widget>("root");
};

// ---- placement ----

struct PlaceCase {
  const char* name;
  Device device;
  Rect target;
  double x, y, w, h;
  // In the same coordinates as the finger, not relative to it: on the tablet it starts 110 right
  // and 6 down from the finger's corner.
  Rect caption;
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class FingerPlaceTest : public FingerTest, public ::testing::WithParamInterface<PlaceCase> {};

// The finger starts 5 to the right of the target and is centred on it by the height of the hand.
// TabletOddLowTarget: x = 100 + 50 + 5 = 155 and y = floor(200 + (21 - 60) / 2) = 180. The width
// runs to the caption's right edge, 110 + 281 = 391, but the height is the hand's alone, so the
// caption reaches lower than the finger's own rectangle.
TEST_P(FingerPlaceTest, StandsRightOfTargetCentredVertically) {
  const PlaceCase& c = GetParam();
  UseDevice(c.device);
  FingerObject* finger = NewFinger();
  finger->SetObject(c.target);
  EXPECT_DOUBLE_EQ(finger->x(), c.x);
  EXPECT_DOUBLE_EQ(finger->y(), c.y);
  EXPECT_DOUBLE_EQ(finger->width(), c.w);
  EXPECT_DOUBLE_EQ(finger->height(), c.h);
  auto* hand = finger->GetField<engine::Image>("finger_image");
  auto* text = finger->GetField<engine::Image>("text");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(hand->sprite(), FingerObject::kHandSprite);
  EXPECT_DOUBLE_EQ(hand->x(), c.x);
  EXPECT_DOUBLE_EQ(hand->y(), c.y);
  EXPECT_DOUBLE_EQ(text->x(), c.caption.x);
  EXPECT_DOUBLE_EQ(text->y(), c.caption.y);
  EXPECT_DOUBLE_EQ(text->width(), c.caption.w);
  EXPECT_DOUBLE_EQ(text->height(), c.caption.h);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FingerPlaceTest,
    ::testing::Values(
        // A 21-point target: the finger's top lies 20 points above the target's (rounded down).
        PlaceCase{"TabletOddLowTarget",
                  kTablet,
                  {100, 200, 50, 21},
                  155,
                  180,
                  391,
                  60,
                  {265, 186, 281, 60}},
        PlaceCase{
            "TabletTallTarget", kTablet, {0, 0, 100, 100}, 105, 20, 391, 60, {215, 26, 281, 60}},
        PlaceCase{
            "TabletNegativeHalf", kTablet, {-10, -5, 10, 1}, 5, -35, 391, 60, {115, -29, 281, 60}},
        PlaceCase{"PhoneSameHeight",
                  kFingerPhone,
                  {10, 20, 30, 28},
                  45,
                  20,
                  193,
                  28,
                  {98, 22.5, 140, 30}},
        PlaceCase{
            "PhoneOddTarget", kFingerPhone, {0, 100, 20, 9}, 25, 90, 193, 28, {78, 92.5, 140, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

// The finger is aimed again 300 ms into its swing. Its x is exactly 100 + 10 + 5 = 115, so the
// swing's shift is not part of x but kept apart in visual().dx. IsOpen is already true while the
// swing runs.
TEST_F(FingerTest, ReaimingMovesTheWholeFingerInAnyState) {
  FingerObject* finger = NewFinger();
  finger->SetObject({0, 0, 10, 60});
  finger->StartAni();
  engine::Frame(300);
  finger->SetObject({100, 100, 10, 60});
  EXPECT_DOUBLE_EQ(finger->x(), 115);
  EXPECT_DOUBLE_EQ(finger->y(), 100);
  EXPECT_DOUBLE_EQ(finger->GetField("text")->x(), 115 + 110);
  EXPECT_TRUE(finger->IsOpen());
}

// ---- caption ----

struct CaptionCase {
  const char* name;
  Value mode;
  const char* sprite;
};
void PrintTo(const CaptionCase& c, std::ostream* os) {
  *os << c.name;
}

class FingerCaptionTest : public FingerTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(FingerCaptionTest, KindChoosesTheCaption) {
  const CaptionCase& c = GetParam();
  FingerObject* finger = NewFinger();
  // A first call with another target and a caption leaves something to replace, so the cases
  // without a caption show that the old one is cleared and not merely left unset.
  finger->Initialize({10, 10, 20, 60}, Value("new"));
  finger->Initialize({0, 0, 20, 60}, c.mode);
  EXPECT_EQ(finger->caption_sprite(), c.sprite);
  EXPECT_DOUBLE_EQ(finger->x(), 25);
  ASSERT_NE(finger->target(), nullptr);
  EXPECT_DOUBLE_EQ(finger->target()->w, 20);
}

// The match is exact, so a different letter case, a number or no value at all gives an empty
// sprite name and no error.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FingerCaptionTest,
    ::testing::Values(CaptionCase{"Update", Value("update"), FingerObject::kProgressSprite},
                      CaptionCase{"New", Value("new"), FingerObject::kNewGoalSprite},
                      CaptionCase{"Other", Value("UPDATE"), ""},
                      CaptionCase{"Number", Value(1.0), ""}, CaptionCase{"None", Value(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the swinging transform ----

std::vector<KeyFrame> ShippedFrames() {
  // Seven frames 125 ms apart, from 10 at the start to 0 at 750 ms. The first two are equal, so
  // the finger rests for a moment at its outer point.
  std::vector<KeyFrame> frames;
  const double xs[] = {10, 10, 9, 7, 3, 2, 0};
  for (int i = 0; i < 7; ++i) frames.push_back(KeyFrame{i * 125.0, xs[i]});
  return frames;
}

struct SwingCase {
  const char* name;
  std::vector<KeyFrame> frames;
  int plays;
  std::size_t count;
  double duration_ms;
};
void PrintTo(const SwingCase& c, std::ostream* os) {
  *os << c.name;
}

class FingerSwingTest : public ::testing::TestWithParam<SwingCase> {};

TEST_P(FingerSwingTest, FrameCountAndLength) {
  const SwingCase& c = GetParam();
  auto full = FingerObject::GenerateFullOpenTransformTable(c.frames, c.plays);
  ASSERT_EQ(full.size(), c.count);
  // Calling back() on an empty vector is undefined, and the Empty case does return an empty list.
  if (!full.empty()) {
    EXPECT_DOUBLE_EQ(full.back().time_ms, c.duration_ms);
  }
  // Times must rise strictly, so a turning point shared by two passes may appear only once.
  for (std::size_t i = 1; i < full.size(); ++i) EXPECT_GT(full[i].time_ms, full[i - 1].time_ms);
}

// The list is one pass inwards plus, for each play, a pass out and a pass back in. With seven
// frames that is 7 + 12 × plays: 19 frames for one play, 43 for three. The length is the number of
// steps times 125 ms, so 18 × 125 = 2250 and 42 × 125 = 5250. A single frame has nothing to swing
// between and stays alone.
INSTANTIATE_TEST_SUITE_P(
    Lists, FingerSwingTest,
    ::testing::Values(SwingCase{"ShippedThreePlays", ShippedFrames(), 3, 43, 5250},
                      SwingCase{"ShippedOnePlay", ShippedFrames(), 1, 19, 2250},
                      SwingCase{"OneFrame", {KeyFrame{0, 4}}, 3, 1, 0},
                      SwingCase{"Empty", {}, 3, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FingerSwing, ShippedSwingReachesRestAndOutPoints) {
  auto full = FingerObject::GenerateFullOpenTransformTable(ShippedFrames(), 3);
  for (std::size_t i = 0; i < full.size(); ++i) EXPECT_DOUBLE_EQ(full[i].time_ms, i * 125.0);
  // The inner point returns every 1500 ms, after a pass out and a pass in of 750 ms each.
  for (double t : {750.0, 2250.0, 3750.0, 5250.0}) {
    EXPECT_DOUBLE_EQ(engine::InterpolateKeyFrames(full, t).x, 0) << t;
  }
  // Around each outer point the shift holds at 10 for 125 ms on both sides, because the first two
  // source frames are equal and the pass out mirrors them: 1375, 1500 and 1625 ms all give 10.
  for (double t : {1375.0, 1500.0, 1625.0, 2875.0, 3000.0, 3125.0, 4375.0, 4625.0}) {
    EXPECT_DOUBLE_EQ(engine::InterpolateKeyFrames(full, t).x, 10) << t;
  }
  EXPECT_DOUBLE_EQ(full.front().x, 10);
  EXPECT_DOUBLE_EQ(full.back().x, 0);
}

// ---- lifecycle on the virtual clock ----

TEST_F(FingerTest, BuiltClosedHiddenAndNotModal) {
  FingerObject* finger = NewFinger();
  EXPECT_TRUE(finger->IsClosed());
  EXPECT_FALSE(finger->IsVisible());
  EXPECT_FALSE(finger->IsModal());
  EXPECT_DOUBLE_EQ(finger->OpenDurationMs(), 5250);
  EXPECT_DOUBLE_EQ(finger->CloseDurationMs(), 500);
}

// Opening is the swing and closing is the fade, and the one leads to the other without a call from
// the owner. The fade lasts 500 ms, so alpha is 0.5 after 250 ms, and dx stays at 0 where the
// swing ended.
TEST_F(FingerTest, SwingsThenFadesOutAndCloses) {
  FingerObject* finger = NewFinger();
  finger->Initialize({0, 0, 10, 60}, Value("update"));
  finger->StartAni();
  EXPECT_TRUE(finger->IsVisible());
  for (int i = 0; i < 41; ++i) engine::Frame(125);  // 5125 ms: still swinging
  EXPECT_EQ(finger->GetViewState(), engine::ViewState::Opening);
  EXPECT_DOUBLE_EQ(finger->visual().alpha, 1);
  engine::Frame(125);  // the swing ends and the fade begins
  EXPECT_EQ(finger->GetViewState(), engine::ViewState::Closing);
  engine::Frame(250);
  EXPECT_NEAR(finger->visual().alpha, 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(finger->visual().dx, 0);
  engine::Frame(250);
  EXPECT_TRUE(finger->IsClosed());
  EXPECT_FALSE(finger->IsVisible());
}

TEST_F(FingerTest, StopDuringSwingHidesAtOnceAndRestartSwingsFromStart) {
  FingerObject* finger = NewFinger();
  finger->SetObject({0, 0, 10, 60});
  finger->StartAni();
  engine::Frame(500);
  finger->StopAni();
  EXPECT_TRUE(finger->IsClosed());
  EXPECT_FALSE(finger->IsVisible());
  // More time passes to show that nothing left over from the stopped swing opens the finger again
  // or starts a fade.
  engine::Frame(1000);
  EXPECT_TRUE(finger->IsClosed());

  finger->StartAni();
  engine::Frame(1);
  EXPECT_EQ(finger->GetViewState(), engine::ViewState::Opening);
  // After 1 ms a fresh swing is still at its outer point, 10. Had it gone on from the 500 ms where
  // it was stopped, the shift would be close to 3.
  EXPECT_NEAR(finger->visual().dx, 10, 1e-9);
  finger->StopAni();
  finger->StopAni();  // any state, twice
  EXPECT_TRUE(finger->IsClosed());
}

// The finger is started with no target set. One long frame is enough to end the swing and enter
// the fade, and StopAni then skips the remaining 400 ms.
TEST_F(FingerTest, StopDuringFadeClosesAtOnce) {
  FingerObject* finger = NewFinger();
  finger->StartAni();
  engine::Frame(5250);
  engine::Frame(100);
  ASSERT_EQ(finger->GetViewState(), engine::ViewState::Closing);
  finger->StopAni();
  EXPECT_TRUE(finger->IsClosed());
  EXPECT_FALSE(finger->IsVisible());
}

// ---- the dialog back effect ----

struct BackCase {
  const char* name;
  Device device;
  double x, y, scale;
};
void PrintTo(const BackCase& c, std::ostream* os) {
  *os << c.name;
}

class BackEffectLayoutTest : public FingerTest, public ::testing::WithParamInterface<BackCase> {};

// The emitter is set to loop as soon as it is built but stays idle until Start is called.
TEST_P(BackEffectLayoutTest, BuiltFromTheLayoutAndNotRunning) {
  const BackCase& c = GetParam();
  UseDevice(c.device);
  auto effect = DialogBackEffect::Make("back_effect");
  engine::ParticleEmitter* emitter = effect->emitter();
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->id(), "back_effect");
  EXPECT_DOUBLE_EQ(emitter->x(), c.x);
  EXPECT_DOUBLE_EQ(emitter->y(), c.y);
  EXPECT_DOUBLE_EQ(emitter->scale().x, c.scale);
  EXPECT_DOUBLE_EQ(emitter->scale().y, c.scale);
  EXPECT_TRUE(effect->looping());
  EXPECT_EQ(effect->effect_id(), DialogBackEffect::kDefaultEffect);
  EXPECT_FALSE(emitter->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BackEffectLayoutTest,
                         ::testing::Values(BackCase{"Tablet", kTablet, 512, 384, 1},
                                           BackCase{"Phone", kFingerPhone, 480, 320, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Offsets add up on the last SetPos: x = 100 + 10 + 3 = 113 and y = 50 - 5 + 2 = 47. SetPos drops
// them, so the next offset gives 1 and not 14.
TEST_F(FingerTest, BackEffectOffsetsAddUpAndSetPosResets) {
  auto effect = DialogBackEffect::Make("back_effect");
  effect->SetPos(100, 50);
  effect->AddOffset(10, -5);
  effect->AddOffset(3, 2);
  EXPECT_DOUBLE_EQ(effect->emitter()->x(), 113);
  EXPECT_DOUBLE_EQ(effect->emitter()->y(), 47);
  effect->SetPos(0, 0);
  effect->AddOffset(1, 1);
  EXPECT_DOUBLE_EQ(effect->emitter()->x(), 1);
  EXPECT_DOUBLE_EQ(effect->emitter()->y(), 1);
  effect->SetScale(0.75);
  EXPECT_DOUBLE_EQ(effect->emitter()->scale().x, 0.75);
  EXPECT_DOUBLE_EQ(effect->emitter()->scale().y, 0.75);
}

TEST_F(FingerTest, BackEffectLaterEffectsLoopAndStartStop) {
  auto effect = DialogBackEffect::Make("back_effect");
  effect->SetParticles("level_up_stars");
  EXPECT_EQ(effect->effect_id(), "level_up_stars");
  EXPECT_TRUE(effect->emitter()->looping());
  effect->Start();
  // Start runs the emitter only if it has an effect loaded, so the expected state is taken from
  // the emitter itself and the check holds whether or not the named effect was found.
  EXPECT_EQ(effect->emitter()->IsRunning(), !effect->emitter()->effect().empty());
  effect->Stop();
  EXPECT_FALSE(effect->emitter()->IsRunning());
}

}  // namespace
}  // namespace qm
