// The hint overlay's placement of its text box, pointer, lit spot and button for each direction
// and lit-size rule, its callback timings and its data errors.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "core/data_text.h"
#include "core/error.h"
#include "game/ui/tutorial/tutorial_hint_placement.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

using Tutorial::CallbackTiming;
using Tutorial::HintRect;

TableRef PlacementRecord(const std::string& fields) {
  DataReadResult read = ReadDataText("return {" + fields + "}", "hint.tbl");
  EXPECT_TRUE(read) << read.error;
  return read ? read.table : Table::New();
}

// A 200 by 100 box, a pointer 30 wide and 40 high; the control at (300, 200), 80 by 60.
constexpr double kBoxW = 200, kBoxH = 100;
const Tutorial::PointerSize kPointer{30, 40};
const HintRect kControl{300, 200, 80, 60};

struct PlaceCase {
  std::string name;
  std::string record;
  bool with_control;
  HintRect box;
  std::optional<HintRect> pointer;
  HintRect aperture;
  HintRect button;
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class HintPlacementTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HintPlacementTest, PlacesTheBoxPointerSpotAndButton) {
  const PlaceCase& c = GetParam();
  TableRef record = PlacementRecord(c.record);
  const Tutorial::HintPlacement p = Tutorial::PlaceHint(
      *record, c.with_control ? std::optional<HintRect>(kControl) : std::nullopt, kBoxW, kBoxH,
      kPointer);
  EXPECT_EQ(p.box, c.box);
  EXPECT_EQ(p.pointer_target, c.pointer);
  EXPECT_EQ(p.aperture, c.aperture);
  EXPECT_EQ(p.button, c.button);
}

// Radius 25 at the control's position (300, 200) plus offset (10, 20): centre (310, 220), lit 50.
// The control's own rect: centre (340, 230), lit 80 by 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintPlacementTest,
    ::testing::Values(
        PlaceCase{"RadiusDown",
                  "radius = 25, offset = { 10, 20 }, direction = \"down\"",
                  true,
                  {210, 55, 200, 100},
                  HintRect{285, 195, 50, 50},
                  {285, 195, 50, 50},
                  {285, 195, 50, 50}},
        PlaceCase{"RadiusUp",
                  "radius = 25, offset = { 10, 20 }, direction = \"up\"",
                  true,
                  {210, 285, 200, 100},
                  HintRect{285, 195, 50, 50},
                  {285, 195, 50, 50},
                  {285, 195, 50, 50}},
        PlaceCase{"RadiusRight",
                  "radius = 25, offset = { 10, 20 }, direction = \"right\"",
                  true,
                  {55, 170, 200, 100},
                  HintRect{285, 195, 50, 50},
                  {285, 195, 50, 50},
                  {285, 195, 50, 50}},
        PlaceCase{"RadiusLeft",
                  "radius = 25, offset = { 10, 20 }, direction = \"left\"",
                  true,
                  {365, 170, 200, 100},
                  HintRect{285, 195, 50, 50},
                  {285, 195, 50, 50},
                  {285, 195, 50, 50}},
        PlaceCase{"RadiusCenterLeavesThePointer",
                  "radius = 25, offset = { 10, 20 }, direction = \"center\"",
                  true,
                  {210, 170, 200, 100},
                  std::nullopt,
                  {285, 195, 50, 50},
                  {285, 195, 50, 50}},
        PlaceCase{"ControlRectDown",
                  "rect = \"control\", direction = \"down\"",
                  true,
                  {240, 60, 200, 100},
                  HintRect{300, 200, 80, 60},
                  {300, 200, 80, 60},
                  {300, 200, 80, 60}},
        PlaceCase{"GivenRectLeftWithOffsets",
                  "rect = { 100, 100, 40, 20 }, direction = \"left\", cnt_offset = { 5, 6 }, "
                  "pointer_offset = { 1, 2 }, btn_size = { 10, 12 }",
                  true,
                  {175, 66, 200, 100},
                  HintRect{101, 102, 40, 20},
                  {100, 100, 40, 20},
                  {115, 104, 10, 12}},
        PlaceCase{"NoControlGivesTheSpotInOffset",
                  "radius = 10, offset = { 512, 300 }, direction = \"up\"",
                  false,
                  {412, 350, 200, 100},
                  HintRect{502, 290, 20, 20},
                  {502, 290, 20, 20},
                  {502, 290, 20, 20}}),
    ByName());

struct PlacementTimingCase {
  std::string name;
  std::string record;
  CallbackTiming timing;
};
void PrintTo(const PlacementTimingCase& c, std::ostream* os) {
  *os << c.name;
}

class HintCallbackTimingTest : public ::testing::TestWithParam<PlacementTimingCase> {};

TEST_P(HintCallbackTimingTest, FollowsDoActionAfterClose) {
  EXPECT_EQ(Tutorial::CallbackTimingOf(*PlacementRecord(GetParam().record)), GetParam().timing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintCallbackTimingTest,
    ::testing::Values(
        PlacementTimingCase{"True", "do_action_after_close = true", CallbackTiming::AfterClose},
        PlacementTimingCase{"False", "do_action_after_close = false", CallbackTiming::OnTap},
        PlacementTimingCase{"Missing", "", CallbackTiming::Never},
        PlacementTimingCase{"NotABoolean", "do_action_after_close = 1", CallbackTiming::Never}),
    ByName());

// A screen of 480 by 320 with a notch's 40 points cut off its left: the box stays inside, turning
// to the spot's other side where its own side runs out. A spot of radius 10 at its offset; the box
// 200 by 100 and the pointer 30 by 40 as above.
const HintRect kFit{40, 0, 440, 320};

struct FitCase {
  std::string name;
  std::string record;
  Tutorial::HintDirection direction;  // the way the pointer points once placed
  HintRect box;
};
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

class HintFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(HintFitTest, TheBoxStaysOnTheScreen) {
  const FitCase& c = GetParam();
  const Tutorial::HintPlacement p = Tutorial::PlaceHint(
      *PlacementRecord("radius = 10, " + c.record), std::nullopt, kBoxW, kBoxH, kPointer, kFit);
  EXPECT_EQ(p.direction, c.direction);
  EXPECT_EQ(p.box, c.box);
  // The pointer points at the spot whichever way it turned.
  ASSERT_TRUE(p.pointer_target.has_value());
  EXPECT_EQ(p.pointer_target->x + p.pointer_target->w / 2, p.centre_x);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintFitTest,
    ::testing::Values(
        // Above a spot at y 200: 200 - 100 - 10 - 40 = 50, inside.
        FitCase{"FitsWhereItStands",
                "offset = { 240, 200 }, direction = \"down\"",
                Tutorial::HintDirection::Down,
                {140, 50, 200, 100}},
        // Above a spot at y 149 the box would start at -1: it goes below, at 149 + 10 + 40.
        FitCase{"PastTheTopGoesBelow",
                "offset = { 240, 149 }, direction = \"down\"",
                Tutorial::HintDirection::Up,
                {140, 199, 200, 100}},
        // Exactly at the edge it stays: 150 - 150 = 0.
        FitCase{"AtTheTopEdgeStays",
                "offset = { 240, 150 }, direction = \"down\"",
                Tutorial::HintDirection::Down,
                {140, 0, 200, 100}},
        // Below a spot at y 171 the box would end at 321: it goes above, at 171 - 150.
        FitCase{"PastTheBottomGoesAbove",
                "offset = { 240, 171 }, direction = \"up\"",
                Tutorial::HintDirection::Down,
                {140, 21, 200, 100}},
        // Left of a spot at x 200 the box would start at -40, in the notch: it goes right.
        FitCase{"IntoTheNotchGoesRight",
                "offset = { 200, 160 }, direction = \"right\"",
                Tutorial::HintDirection::Left,
                {240, 110, 200, 100}},
        // Left of a spot at x 270 the box would start at 30, and right of it end at 510: it keeps
        // its side and is moved in to the notch's edge.
        FitCase{"NeitherSideHoldsIt",
                "offset = { 270, 160 }, direction = \"right\"",
                Tutorial::HintDirection::Right,
                {40, 110, 200, 100}},
        // Centred over a spot at x 100 the box would start at 0: moved in to the notch's edge.
        FitCase{"PastASideIsMovedIn",
                "offset = { 100, 200 }, direction = \"down\"",
                Tutorial::HintDirection::Down,
                {40, 50, 200, 100}},
        // Over a spot in the top left corner: below it, and moved in from the notch.
        FitCase{"PastTheTopAndASide",
                "offset = { 60, 100 }, direction = \"down\"",
                Tutorial::HintDirection::Up,
                {40, 150, 200, 100}},
        // The box's own shift counts: one point down keeps it at the top edge.
        FitCase{"ItsShiftCountsAtTheEdge",
                "offset = { 240, 149 }, direction = \"down\", cnt_offset = { 0, 1 }",
                Tutorial::HintDirection::Down,
                {140, 0, 200, 100}}),
    ByName());

TEST(HintPlacementLayersTest, TheLayersFollowShowFadeAndFadeSprite) {
  const auto place = [](const std::string& fields) {
    return Tutorial::PlaceHint(
        *PlacementRecord("radius = 5, offset = { 0, 0 }, direction = \"up\", " + fields),
        std::nullopt, kBoxW, kBoxH, kPointer);
  };
  EXPECT_TRUE(place("").show_dark);
  EXPECT_FALSE(place("").sprite.has_value());
  EXPECT_FALSE(place("show_fade = false").show_dark);
  EXPECT_FALSE(place("show_fade = false, fade_spr = \"x_spr\"").sprite.has_value());
  EXPECT_EQ(place("fade_spr = \"x_spr\"").sprite, std::optional<std::string>("x_spr"));
  EXPECT_FALSE(place("fade_spr = \"x_spr\"").show_dark);
  EXPECT_FALSE(place("title = \"t\", hint_text = \"h\"").show_text) << "no text, no box";
  EXPECT_FALSE(place("text = \"t\", show_text = false").show_text);
  EXPECT_TRUE(place("text = \"t\"").show_text);
  EXPECT_FALSE(place("disable_pointer = true").show_pointer);
}

TEST(HintPlacementErrorsTest, ABadRecordStopsWithTheGamesMessage) {
  const auto message = [](const std::string& fields, bool control) {
    try {
      Tutorial::PlaceHint(*PlacementRecord(fields),
                          control ? std::optional<HintRect>(kControl) : std::nullopt, kBoxW, kBoxH,
                          kPointer);
    } catch (const GameError& error) {
      return std::string(error.what());
    }
    return std::string("(placed)");
  };
  EXPECT_EQ(message("direction = \"up\"", true), "radius or rect must be set");
  EXPECT_EQ(message("rect = \"control\", direction = \"up\"", false), "control must be set");
  EXPECT_EQ(message("rect = \"button\", direction = \"up\"", true),
            "rect must be \"control\" or {x, y, w, h}");
  EXPECT_EQ(message("radius = 5, direction = \"sideways\"", true),
            "direction must be: up,down,left, right. The real value is 'sideways'");
}

}  // namespace
}  // namespace qm::testing
