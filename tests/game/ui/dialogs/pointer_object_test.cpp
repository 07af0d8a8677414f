// The pointer arrow: placement beside its target on each device class and direction, captions,
// the skin's art, following a moved target, and the limited replays on the virtual clock.
#include "game/ui/dialogs/pointer_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/resources.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/screens/screens_fixture.h"
#include "game/kit/utils/ui.h"

namespace qm::testing {
namespace {

using engine::Point;
using engine::Rect;

// One play of every arrow animation in the test resource list.
constexpr double kPlayMs = 500;

// Gives the pointer tests a bare root container and a resource list in which each animation lasts
// exactly kPlayMs, so one engine::Frame(kPlayMs) is one play and the tests can count in whole
// plays.
class PointerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The list is written before it is loaded by name. A fatal failure in SetUp makes gtest skip
    // the test body, so no test runs without its animations.
    WriteGameFile("pointer_test.res", PointerResources());
    ASSERT_EQ(engine::SetScreenResourceLists({"pointer_test.res"}), 1);
  }

  // Make ties the pointer to root_, so deleting root_ deletes the pointer too, even while a test
  // still holds this reference.
  std::shared_ptr<PointerObject> NewPointer(bool looped = false) {
    return PointerObject::Make(root_.get(), looped);
  }

  // Frames of one play each until the arrow goes inactive; the number of plays it took (a
  // bound keeps a broken limit from running forever).
  static int PlaysUntilHidden(PointerObject& pointer, int bound = 40) {
    // Expects a pointer at the start of a play; in mid-play each frame would end one play and run
    // on into the next. An inactive pointer gives 0, and a looped one runs into the bound and
    // gives 40.
    int plays = 0;
    while (pointer.IsActive() && plays < bound) {
      engine::Frame(kPlayMs);
      ++plays;
    }
    return plays;
  }

  // The size given here is not the one the tests expect: a left arrow with a caption is 384 × 70
  // and the phone's is 60 × 33. Those sizes don't come from this list.
  static std::string PointerResources() {
    std::string text = "resources = {\n  animations = {\n";
    // Only the hand art is listed, which is enough for the tests that start the arrow. The tests
    // for other skins compare animation names without playing them, so a new test that plays
    // another skin needs its ids here as well.
    for (const char* id : {"left_pointer_hand_ani", "right_pointer_hand_ani",
                           "down_pointer_hand_progress_ani", "up_pointer_hand_progress_ani",
                           "left_pointer_hand_progress_ani", "left_pointer_hand_new_goal_ani"})
      text += std::string("    ") + id + " = { w = 128, h = 70, frames = 10, duration = 500 },\n";
    return text + "  },\n}\n";
  }

  // Built with the fixture object, before SetUp runs, and new for each test. Pointers receive it
  // as a raw pointer, so it has to outlive their use.
  std::shared_ptr<engine::Widget> root_ = engine::Make<engine::Widget>("root");
};

// ---- geometry ----

struct GeometryCase {
  const char* name;
  DeviceCase device;
  Rect target;
  const char* direction;
  const char* caption;
  // Expected rectangle in the same coordinates as the target, not relative to the holder, although
  // the image is the holder's child.
  Rect image;
  // Centre of the target, whatever the direction or caption. On the phone the expected x is
  // rounded down, 40 + 21 / 2 = 50.5 giving 50, while y keeps its half, 100 + 31 / 2 = 115.5.
  Point anchor;
  const char* animation;
};
// gtest finds this overload by the argument's type and prints the case name in failure messages
// instead of the struct's bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds the parameter to an existing fixture; TestWithParam would bring in a
// second ::testing::Test base beside the one from PointerTest.
class PointerGeometryTest : public PointerTest,
                            public ::testing::WithParamInterface<GeometryCase> {};

// The arrow points at the target from the opposite side, with a gap of 5, and is centred on the
// other axis, rounded down. TabletDown: x = 100 + (50 - 70) / 2 = 90 and y = 200 - 128 - 5 = 67.
// TabletLeft stands to the right: x = 100 + 50 + 5 = 155 and y = 200 + (40 - 70) / 2 = 185.
// PhoneRight: x = 40 - 60 - 5 = -25, so a place off the screen is not corrected.
TEST_P(PointerGeometryTest, ImageBesideTheTargetAndHolderOnItsCentre) {
  const GeometryCase& c = GetParam();
  UseDevice(c.device);
  std::shared_ptr<PointerObject> pointer = NewPointer();
  // The target stands where a centred widget of the 1024-wide layout does.
  const Rect target = UI::MakeRectWithAlignment(
      Value(Table::List({c.target.x, c.target.y, c.target.w, c.target.h})));
  pointer->Initialize(target, c.direction, c.caption);
  EXPECT_EQ(pointer->image()->rect(), c.image);
  EXPECT_EQ(pointer->holder()->rect(), (Rect{c.anchor.x, c.anchor.y, 2, 2}));
  EXPECT_EQ(pointer->CalculatePosition(), (Point{c.image.x, c.image.y}));
  EXPECT_EQ(pointer->CalculateAnchor(), c.anchor);
  EXPECT_EQ(pointer->image()->animation(), c.animation);
  // The call names only a direction, so the caption comes from the last Initialize: left with
  // "update" gives 384 instead of 128, while down with the same caption stays at 70.
  EXPECT_DOUBLE_EQ(pointer->GetWidth(c.direction), c.image.w);
  EXPECT_DOUBLE_EQ(pointer->GetHeight(c.direction), c.image.h);
  // Nothing plays before StartAni.
  EXPECT_FALSE(pointer->image()->IsVisible());
  EXPECT_FALSE(pointer->image()->IsPlaying());
  EXPECT_FALSE(pointer->IsActive());
}

constexpr const char* kLeft = "left_pointer_hand_ani";
constexpr const char* kRight = "right_pointer_hand_ani";
constexpr const char* kDown = "down_pointer_hand_progress_ani";
constexpr const char* kUp = "up_pointer_hand_progress_ani";
constexpr const char* kLeftUpdate = "left_pointer_hand_progress_ani";
constexpr const char* kLeftNew = "left_pointer_hand_new_goal_ani";

// Tablets: target 100, 200, 50 × 40 of the 1024-wide layout (171 further right on the wide
// screen). Phone: an odd 21 × 31 target, so the rounding shows.
INSTANTIATE_TEST_SUITE_P(
    Devices, PointerGeometryTest,
    ::testing::Values(
        GeometryCase{"TabletDown",
                     kTablet43,
                     {100, 200, 50, 40},
                     "down",
                     "",
                     {90, 67, 70, 128},
                     {125, 220},
                     kDown},
        GeometryCase{"TabletUp",
                     kTablet43,
                     {100, 200, 50, 40},
                     "up",
                     "",
                     {90, 245, 70, 128},
                     {125, 220},
                     kUp},
        GeometryCase{"TabletLeft",
                     kTablet43,
                     {100, 200, 50, 40},
                     "left",
                     "",
                     {155, 185, 128, 70},
                     {125, 220},
                     kLeft},
        GeometryCase{"TabletRight",
                     kTablet43,
                     {100, 200, 50, 40},
                     "right",
                     "",
                     {-33, 185, 128, 70},
                     {125, 220},
                     kRight},
        GeometryCase{"TabletLeftUpdate",
                     kTablet43,
                     {100, 200, 50, 40},
                     "left",
                     "update",
                     {155, 185, 384, 70},
                     {125, 220},
                     kLeftUpdate},
        GeometryCase{"TabletDownUpdate",
                     kTablet43,
                     {100, 200, 50, 40},
                     "down",
                     "update",
                     {90, 67, 70, 128},
                     {125, 220},
                     kDown},
        GeometryCase{"TabletRightNew",
                     kTablet43,
                     {100, 200, 50, 40},
                     "right",
                     "new",
                     {-33, 185, 128, 70},
                     {125, 220},
                     kRight},
        GeometryCase{"WideDown",
                     kTablet169,
                     {100, 200, 50, 40},
                     "down",
                     "",
                     {261, 67, 70, 128},
                     {296, 220},
                     kDown},
        GeometryCase{"WideUp",
                     kTablet169,
                     {100, 200, 50, 40},
                     "up",
                     "",
                     {261, 245, 70, 128},
                     {296, 220},
                     kUp},
        GeometryCase{"WideLeft",
                     kTablet169,
                     {100, 200, 50, 40},
                     "left",
                     "",
                     {326, 185, 128, 70},
                     {296, 220},
                     kLeft},
        GeometryCase{"WideRight",
                     kTablet169,
                     {100, 200, 50, 40},
                     "right",
                     "",
                     {138, 185, 128, 70},
                     {296, 220},
                     kRight},
        GeometryCase{"WideLeftNew",
                     kTablet169,
                     {100, 200, 50, 40},
                     "left",
                     "new",
                     {326, 185, 384, 70},
                     {296, 220},
                     kLeftNew},
        GeometryCase{"WideUpNew",
                     kTablet169,
                     {100, 200, 50, 40},
                     "up",
                     "new",
                     {261, 245, 70, 128},
                     {296, 220},
                     kUp},
        GeometryCase{"PhoneDown",
                     kPhone,
                     {40, 100, 21, 31},
                     "down",
                     "",
                     {34, 35, 33, 60},
                     {50, 115.5},
                     kDown},
        GeometryCase{
            "PhoneUp", kPhone, {40, 100, 21, 31}, "up", "", {34, 136, 33, 60}, {50, 115.5}, kUp},
        GeometryCase{"PhoneLeft",
                     kPhone,
                     {40, 100, 21, 31},
                     "left",
                     "",
                     {66, 99, 60, 33},
                     {50, 115.5},
                     kLeft},
        GeometryCase{"PhoneRight",
                     kPhone,
                     {40, 100, 21, 31},
                     "right",
                     "",
                     {-25, 99, 60, 33},
                     {50, 115.5},
                     kRight},
        GeometryCase{"PhoneLeftUpdate",
                     kPhone,
                     {40, 100, 21, 31},
                     "left",
                     "update",
                     {66, 99, 180, 33},
                     {50, 115.5},
                     kLeftUpdate},
        GeometryCase{"PhoneUpUpdate",
                     kPhone,
                     {40, 100, 21, 31},
                     "up",
                     "update",
                     {34, 136, 33, 60},
                     {50, 115.5},
                     kUp},
        // A caption in another case is no caption.
        GeometryCase{"TabletLeftOtherCaption",
                     kTablet43,
                     {100, 200, 50, 40},
                     "left",
                     "UPDATE",
                     {155, 185, 128, 70},
                     {125, 220},
                     kLeft},
        // No such direction: no size, no place, no animation.
        GeometryCase{"TabletUnknownDirection",
                     kTablet43,
                     {100, 200, 50, 40},
                     "middle",
                     "",
                     {0, 0, 0, 0},
                     {125, 220},
                     ""}),
    ByName());

// State of a pointer that has no target yet. The holder hangs in the container and the image in
// the holder, yet GetField on the pointer finds the image directly.
TEST_F(PointerTest, BuiltHiddenAndInactiveAsAHolderWithTheTapTransparentImage) {
  std::shared_ptr<PointerObject> pointer = NewPointer();
  ASSERT_EQ(root_->children().size(), 1u);
  EXPECT_EQ(root_->children()[0].get(), pointer->holder());
  EXPECT_EQ(pointer->holder()->id(), "pointer_object_pointer_cnt");
  EXPECT_EQ(pointer->holder()->z(), 100);
  engine::Image* image = pointer->image();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->id(), "pointer_ani");
  EXPECT_EQ(image->parent(), pointer->holder());
  EXPECT_EQ(pointer->GetField("pointer_ani"), image);
  // A tap on the arrow has to pass through it, which matters most where the arrow overlaps its
  // target, as it does with a negative gap.
  EXPECT_TRUE(image->IsMouseTransparent());
  EXPECT_FALSE(image->IsVisible());
  EXPECT_FALSE(pointer->IsActive());
  EXPECT_FALSE(pointer->target().has_value());
  EXPECT_EQ(pointer->direction(), "left");
  EXPECT_DOUBLE_EQ(pointer->pos_delta(), 5);
  EXPECT_EQ(pointer->GetAniPlayTime(), 3);
  EXPECT_EQ(pointer->GetTimePlayed(), 0);
  EXPECT_FALSE(pointer->looped());
  // Without a target there is nothing to measure from, so the result is the origin and not an
  // error.
  EXPECT_EQ(pointer->CalculatePosition(), (Point{0, 0}));
}

// A custom attach function replaces the plain attach, so the holder can go into another layer. It
// receives the container given to Make and has to attach the holder itself.
TEST_F(PointerTest, AttachMethodTakesTheHolderInsteadOfThePlainAttach) {
  auto zoom_layer = engine::Make<engine::Widget>("zoom_fixed_layer");
  // The layer is a child of root_, so the count of 1 below shows that the holder was not attached
  // to root_ as well.
  root_->Attach(zoom_layer);
  std::vector<std::string> calls;
  auto pointer = PointerObject::Make(root_.get(), true,
                                     [&](engine::Widget* container, engine::WidgetRef holder) {
                                       calls.push_back(container->id() + " <- " + holder->id());
                                       zoom_layer->Attach(std::move(holder));
                                     });
  EXPECT_EQ(calls, std::vector<std::string>{"root <- pointer_object_pointer_cnt"});
  EXPECT_EQ(pointer->parent(), zoom_layer.get());
  EXPECT_EQ(root_->children().size(), 1u);
  EXPECT_TRUE(pointer->looped());
}

TEST_F(PointerTest, ABrokenLayoutIsAClearErrorAndAttachesNothing) {
  // In turn: no pointer_obj entry; a pointer_obj without pos_delta and with empty size tables; a
  // pos_delta with a size for left alone, the other directions and the caption sizes being absent.
  const std::vector<std::string> bodies = {
      "pointer_obj_desc = { [\"1024x768\"] = { } }",
      "pointer_obj_desc = { [\"1024x768\"] = { pointer_obj = { size = {}, size_with_text = {} } } "
      "}",
      "pointer_obj_desc = { [\"1024x768\"] = { pointer_obj = { pos_delta = 5, size = { left = "
      "{ 1, 2 } }, size_with_text = {} } } }",
  };
  for (const std::string& body : bodies) {
    WriteGameFile("assets/data/scripts/screens/pointer_obj_desc.tbl", body);
    EXPECT_THROW(NewPointer(), GameError) << body;
    EXPECT_TRUE(root_->children().empty()) << body;
  }
  // The last broken layout is still in place here, so the check for a null container has to win
  // over the layout error.
  EXPECT_THROW(PointerObject::Make(nullptr), GameAssertion);
}

// ---- moving and the gap ----

TEST_F(PointerTest, MoveToCarriesTheImageAndKeepsItsSize) {
  // MoveTo replaces only the target. Direction, size and gap stay, and the animation runs on, so
  // an owner can follow a moving target without a restart. The caption doesn't widen this arrow
  // because it points down.
  std::shared_ptr<PointerObject> pointer = NewPointer();
  pointer->Initialize({100, 200, 50, 40}, PointerObject::down, PointerObject::kCaptionUpdate);
  pointer->StartAni();
  pointer->MoveTo({301, 400, 10, 10});
  // floor(301 + (10 - 70) / 2) = 271; 400 - 128 - 5 = 267.
  EXPECT_EQ(pointer->image()->rect(), (Rect{271, 267, 70, 128}));
  EXPECT_EQ(pointer->holder()->rect(), (Rect{306, 405, 1, 1}));
  EXPECT_TRUE(pointer->IsActive());
  EXPECT_TRUE(pointer->image()->IsPlaying());
}

TEST_F(PointerTest, GapBeforeInitializeIsOnlyKeptAndAfterItMovesTheArrow) {
  std::shared_ptr<PointerObject> pointer = NewPointer();
  // Without a target the gap is just stored and the image keeps its empty rectangle. The next
  // Initialize uses it: 100 + 50 - 20 = 130.
  pointer->SetPosDelta(-20);
  EXPECT_EQ(pointer->image()->rect(), (Rect{0, 0, 0, 0}));
  EXPECT_FALSE(pointer->target().has_value());
  pointer->Initialize({100, 200, 50, 40}, PointerObject::left);
  // Overlaps the target by 20.
  EXPECT_EQ(pointer->image()->rect(), (Rect{130, 185, 128, 70}));
  // With a target set, a new gap takes effect at once and only along the arrow's axis: x = 100 +
  // 50 + 10 = 160, while y stays 185.
  pointer->SetPosDelta(10);
  EXPECT_EQ(pointer->image()->rect(), (Rect{160, 185, 128, 70}));
  EXPECT_EQ(pointer->holder()->rect(), (Rect{125, 220, 1, 1}));
}

// A move of the container reaches both rectangles without a new Initialize: the image goes from
// 90, 245 to 100, 240 and the holder's corner from 125, 220 to 135, 215.
TEST_F(PointerTest, MovingTheOwnersContainerMovesTheWholeArrow) {
  std::shared_ptr<PointerObject> pointer = NewPointer();
  pointer->Initialize({100, 200, 50, 40}, PointerObject::up);
  root_->Move(10, -5);
  EXPECT_EQ(pointer->image()->rect(), (Rect{100, 240, 70, 128}));
  EXPECT_EQ(pointer->holder()->rect(), (Rect{135, 215, 2, 2}));
}

// ---- the play limit on the virtual clock ----

struct LimitCase {
  const char* name;
  bool looped;
  std::vector<int> limits;  // SetAniPlayTime calls in order; -1 is SetDefaultPlayTime
  int plays;                // plays until hidden (the bound when it never hides)
};
void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}

class PointerLimitTest : public PointerTest, public ::testing::WithParamInterface<LimitCase> {};

// The limits are set before Initialize and StartAni, so the cases also show that neither call puts
// the limit back to its default.
TEST_P(PointerLimitTest, PlaysUntilTheLimitThenHides) {
  const LimitCase& c = GetParam();
  std::shared_ptr<PointerObject> pointer = NewPointer(c.looped);
  for (int limit : c.limits) {
    // A negative value is this test's own marker and is not passed to SetAniPlayTime. The order of
    // the list counts: {6, -1} raises the limit to 6 and then drops it back to 3.
    if (limit < 0)
      pointer->SetDefaultPlayTime();
    else
      pointer->SetAniPlayTime(limit);
  }
  pointer->Initialize({100, 200, 50, 40}, PointerObject::left);
  pointer->StartAni();
  EXPECT_TRUE(pointer->IsActive());
  EXPECT_TRUE(pointer->image()->IsVisible());
  // The looped case expects 40, which is the default bound of PlaysUntilHidden and not a limit of
  // the pointer; change one and the other must follow.
  EXPECT_EQ(PlaysUntilHidden(*pointer), c.plays);
  // A looped arrow is still playing here and keeps its count at 0. It must be stopped by hand
  // before the checks after this block, which hold for both kinds.
  if (c.looped) {
    EXPECT_TRUE(pointer->IsActive());
    EXPECT_TRUE(pointer->image()->IsPlaying());
    EXPECT_EQ(pointer->GetTimePlayed(), 0);
    pointer->StopAni();
  }
  EXPECT_FALSE(pointer->IsActive());
  EXPECT_FALSE(pointer->image()->IsVisible());
  EXPECT_FALSE(pointer->image()->IsPlaying());
  EXPECT_EQ(pointer->GetTimePlayed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Limits, PointerLimitTest,
                         ::testing::Values(LimitCase{"Default", false, {}, 3},
                                           LimitCase{"QuestPanelRaise", false, {6}, 6},
                                           LimitCase{"Once", false, {1}, 1},
                                           LimitCase{"BackToDefault", false, {6, -1}, 3},
                                           LimitCase{"LoopedIgnoresTheLimit", true, {1}, 40}),
                         ByName());

// Follows the count at the default limit of 3: 0 at 499 ms, 1 at 500 ms, 2 at 1000 ms, and 0 again
// at 1500 ms, when the arrow hides.
TEST_F(PointerTest, EachPlayCountsAndTheArrowPlaysAgainBelowTheLimit) {
  std::shared_ptr<PointerObject> pointer = NewPointer();
  pointer->Initialize({100, 200, 50, 40}, PointerObject::right);
  pointer->StartAni();
  engine::Frame(kPlayMs - 1);
  EXPECT_EQ(pointer->GetTimePlayed(), 0);
  engine::Frame(1);
  EXPECT_EQ(pointer->GetTimePlayed(), 1);
  EXPECT_TRUE(pointer->image()->IsPlaying());
  // The next play begins within the same engine frame that ended the last one, so the image is
  // back on its first picture with no pause between plays.
  EXPECT_EQ(pointer->image()->frame(), 0);
  engine::Frame(kPlayMs);
  EXPECT_EQ(pointer->GetTimePlayed(), 2);
  engine::Frame(kPlayMs);
  // The count never reads 3 from outside, because reaching the limit stops the arrow and clears
  // the count within one frame.
  EXPECT_EQ(pointer->GetTimePlayed(), 0);
  EXPECT_FALSE(pointer->IsActive());
  // The next start gives three plays again.
  pointer->StartAni();
  EXPECT_EQ(PlaysUntilHidden(*pointer), 3);
}

// StopAni from outside differs from reaching the limit: it hides the arrow but keeps the count.
// Time spent stopped adds nothing, and a new target doesn't give used plays back, so 3 - 2 = 1
// play is left after the second StartAni.
TEST_F(PointerTest, CountSurvivesAnOutsideStopAndInitialize) {
  std::shared_ptr<PointerObject> pointer = NewPointer();
  pointer->Initialize({100, 200, 50, 40}, PointerObject::left);
  pointer->StartAni();
  engine::Frame(kPlayMs);
  engine::Frame(kPlayMs);
  pointer->StopAni();
  EXPECT_EQ(pointer->GetTimePlayed(), 2);
  EXPECT_FALSE(pointer->image()->IsVisible());
  engine::Frame(kPlayMs * 4);
  EXPECT_EQ(pointer->GetTimePlayed(), 2);
  pointer->Initialize({0, 0, 10, 10}, PointerObject::down);
  pointer->StartAni();
  EXPECT_EQ(PlaysUntilHidden(*pointer), 1);

  // The limit was just reached, so the count starts from 0. One play and a reset are followed by
  // three more plays, four in a row, because the reset clears the count and leaves the animation
  // running.
  pointer->StartAni();
  engine::Frame(kPlayMs);
  pointer->ResetTimePlayed();
  EXPECT_EQ(PlaysUntilHidden(*pointer), 3);
}

// The local shared_ptr keeps the object in memory after its container is deleted, so its state can
// still be read. The frames that follow run with the arrow's play cut off in the middle.
TEST_F(PointerTest, DeletedWithItsContainerWhilePlaying) {
  std::shared_ptr<PointerObject> pointer = NewPointer();
  pointer->Initialize({100, 200, 50, 40}, PointerObject::left);
  pointer->StartAni();
  root_->Delete();
  engine::Frame(kPlayMs * 3);
  EXPECT_EQ(pointer->GetTimePlayed(), 0);
  EXPECT_TRUE(pointer->IsDeleted());
}

// ---- skins ----

struct SkinCase {
  const char* name;
  SelectorSkins skin;
  const char* left;
  const char* down;
  const char* update_left;
  const char* new_left;
};
void PrintTo(const SkinCase& c, std::ostream* os) {
  *os << c.name;
}

class PointerSkinTest : public PointerTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(PointerSkinTest, TheSkinAtConstructionChoosesTheArt) {
  const SkinCase& c = GetParam();
  // The skin must be set before the pointer is built, since that is when the pointer reads it.
  SetSkin(c.skin);
  std::shared_ptr<PointerObject> pointer = NewPointer();
  const std::vector<std::pair<const char*, const char*>> shown = {
      {"", c.left}, {"update", c.update_left}, {"new", c.new_left}};
  // One pointer goes through all three captions, so each Initialize has to replace the art chosen
  // by the one before.
  for (const auto& [caption, animation] : shown) {
    pointer->Initialize({0, 0, 10, 10}, PointerObject::left, caption);
    EXPECT_EQ(pointer->image()->animation(), animation) << caption;
  }
  pointer->Initialize({0, 0, 10, 10}, PointerObject::down, "new");
  EXPECT_EQ(pointer->image()->animation(), c.down);
}

// Several skins share art: three fall back to autumn, the two Halloween skins use one set, and
// Festival uses that of Circus. The harvest names follow no single pattern, with harvest before
// progress for down and after it for left, so they are written out and can't be built from a
// prefix.
INSTANTIATE_TEST_SUITE_P(
    Skins, PointerSkinTest,
    ::testing::Values(
        SkinCase{"Autumn", SelectorSkins::AUTUMN, kLeft, kDown, kLeftUpdate, kLeftNew},
        SkinCase{"EasterFallsBackToAutumn", SelectorSkins::EASTER, kLeft, kDown, kLeftUpdate,
                 kLeftNew},
        SkinCase{"Winter2014FallsBackToAutumn", SelectorSkins::WINTER_2014, kLeft, kDown,
                 kLeftUpdate, kLeftNew},
        SkinCase{"ValentineFallsBackToAutumn", SelectorSkins::VALENTINE, kLeft, kDown, kLeftUpdate,
                 kLeftNew},
        SkinCase{"Halloween2014", SelectorSkins::HALLOWEEN_2014, "left_pointer_bone_ani",
                 "down_pointer_bone_progress_ani", "left_pointer_bone_progress_ani",
                 "left_pointer_bone_new_goal_ani"},
        SkinCase{"Halloween", SelectorSkins::HALLOWEEN, "left_pointer_bone_ani",
                 "down_pointer_bone_progress_ani", "left_pointer_bone_progress_ani",
                 "left_pointer_bone_new_goal_ani"},
        SkinCase{"Winter", SelectorSkins::WINTER, "left_pointer_santa_ani",
                 "down_pointer_santa_progress_ani", "left_pointer_santa_progress_ani",
                 "left_pointer_santa_new_goal_ani"},
        SkinCase{"Spring", SelectorSkins::SPRING, "left_pointer_spring_ani",
                 "down_pointer_spring_progress_ani", "left_pointer_spring_progress_ani",
                 "left_pointer_spring_new_goal_ani"},
        SkinCase{"Circus", SelectorSkins::CIRCUS, "left_pointer_circus_ani",
                 "down_pointer_circus_progress_ani", "left_pointer_circus_progress_ani",
                 "left_pointer_circus_new_goal_ani"},
        SkinCase{"Festival", SelectorSkins::FESTIVAL, "left_pointer_circus_ani",
                 "down_pointer_circus_progress_ani", "left_pointer_circus_progress_ani",
                 "left_pointer_circus_new_goal_ani"},
        SkinCase{"Summer", SelectorSkins::SUMMER, "left_pointer_summer_ani",
                 "down_pointer_summer_progress_ani", "left_pointer_summer_progress_ani",
                 "left_pointer_summer_new_goal_ani"},
        SkinCase{"Harvest", SelectorSkins::HARVEST, "left_pointer_hand_harvest_ani",
                 "down_pointer_hand_harvest_progress_ani", "left_pointer_hand_progress_harvest_ani",
                 "left_pointer_hand_new_goal_harvest_ani"}),
    ByName());

// Changing the skin takes two steps for a living pointer: SetAnimationForCurrentSkin to read the
// new skin, then Initialize to show it. Initialize alone keeps the art of the skin read at
// construction.
TEST_F(PointerTest, TheSkinStaysUntilTheOwnerReadsItAgain) {
  std::shared_ptr<PointerObject> pointer = NewPointer();
  SetSkin(SelectorSkins::WINTER);
  pointer->Initialize({0, 0, 10, 10}, PointerObject::right);
  EXPECT_EQ(pointer->image()->animation(), kRight);
  pointer->SetAnimationForCurrentSkin();
  // Reading the skin again changes only the stored choice, so the picture on the image stays until
  // the next Initialize.
  EXPECT_EQ(pointer->image()->animation(), kRight);
  pointer->Initialize({0, 0, 10, 10}, PointerObject::right);
  EXPECT_EQ(pointer->image()->animation(), "right_pointer_santa_ani");
}

}  // namespace
}  // namespace qm::testing
