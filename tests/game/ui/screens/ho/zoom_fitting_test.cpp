// The scene views' zoom settings fitted to tablets and phones, plain and wide, and the device
// overrides of the largest scale and the pinch speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/run.h"
#include "engine/files.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_access.h"
#include "game/ui/screens/ho/zoom_override.h"
#include "support/case_names.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// A zoom entry of the layouts (search or difference view, tablet or phone).
TableRef Entry(double min, double max, double scale, double factor, double speed, engine::Rect rect,
               engine::Point content) {
  // The two lists are stored through LayoutFields::ListOf, so the entry holds plain tables. The
  // fitting test reads them back with RectAt and PairAt.
  return Table::Map({{"min_scale", min},
                     {"max_scale", max},
                     {"scale", scale},
                     {"factor_scale", factor},
                     {"zoom_speed", speed},
                     {"rect", LayoutFields::ListOf(rect)},
                     {"content_size", LayoutFields::ListOf(content)}});
}

// The starting scale equals the smallest one, as in the other three entries, so the view opens
// fully zoomed out.
TableRef TabletSearch() {
  return Entry(0, 0.3, 0, 1.5, 0.07, {0, 0, 1024, 655}, {0, 0});
}
TableRef PhoneSearch() {
  return Entry(-1.85, 0, -1.85, 1.25, 0.05, {0, 0, 480, 320}, {1366, 864});
}
// The right picture starts at 513 although the left one is 512 wide. On a 16:9 tablet the fitted
// halves meet at 683 instead, half of 1366.
TableRef TabletDiff(bool right) {
  return Entry(0, 0.3, 0, 1.5, 0.07, {right ? 513.0 : 0.0, 0, 512, 768}, {1024, 768});
}
TableRef PhoneDiff(bool right) {
  return Entry(-1.85, 0, -1.85, 1.25, 0.055, {right ? 241.0 : 0.0, 0, 240, 320}, {1366, 640});
}

// Builds the screen description from its size. Only the width decides whether it counts as wide,
// so 1280 x 960 is wide although its sides are 4:3.
ZoomScreen Screen(double w, double h, bool phone, bool tall = false) {
  ZoomScreen s;
  s.width = w;
  s.height = h;
  s.phone = phone;
  s.widescreen = w > (phone ? 480 : 1024);
  s.tall = tall;
  // Half of the width beyond the base screen: (1366 - 1024) / 2 = 171 on a 16:9 tablet, (568 -
  // 480) / 2 = 44 on a wide phone, and 0 at the base width.
  s.alignment_offset = s.widescreen ? (w - (phone ? 480 : 1024)) / 2 : 0;
  return s;
}

// One screen, the layout entry fitted to it, and the fields expected afterwards.
struct FitCase {
  const char* name;
  ZoomScreen screen;
  // A function rather than a table, so each case gets a fresh entry, built while its test runs and
  // not when the static array is initialised. The fitting changes the entry in place, and a shared
  // table would carry one case's result into the next.
  TableRef (*entry)();
  bool diff;
  bool right;
  // On the base screens the range grows by factor_scale from its lower end: -1.85 + 1.85 * 1.25 =
  // 0.4625 on the phone. For a wide screen with fit factor f, the lower end is f - 1 when the
  // canvas is enlarged (960 / 864 - 1 = 1 / 9) and 1 - 1 / f when it is shrunk (1 - 1366 / 568,
  // about -1.405).
  double min_scale, max_scale, scale, zoom_speed;
  engine::Rect rect;
  engine::Point content;
};
// gtest finds PrintTo by the argument's type, so it has to stay in the same namespace as FitCase.
// It makes a failure show the case's name.
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

// FitCase::entry takes no arguments, so each side of the difference view needs its own function.
TableRef TabletDiffLeft() {
  return TabletDiff(false);
}
TableRef TabletDiffRight() {
  return TabletDiff(true);
}
TableRef PhoneDiffLeft() {
  return PhoneDiff(false);
}

// The worked values: the base screens keep their range and stretch it, a 16:9 tablet fits the
// canvas's width, a screen narrower than the canvas fits its height, and the wide phones.
const FitCase kFits[] = {
    {"4:3 tablet search view",
     Screen(1024, 768, false),
     TabletSearch,
     false,
     false,
     0,
     0.45,
     0,
     0.07,
     {0, 0, 1024, 655},
     {0, 0}},
    {"phone search view",
     Screen(480, 320, true),
     PhoneSearch,
     false,
     false,
     -1.85,
     0.4625,
     -1.85,
     0.05,
     {0, 0, 480, 320},
     {1366, 864}},
    {"16:9 tablet search view",
     Screen(1366, 768, false),
     TabletSearch,
     false,
     false,
     0,
     0.3,
     0,
     0.105,
     {0, -48, 1366, 768},
     {1366, 768}},
    {"16:9 tablet left picture",
     Screen(1366, 768, false),
     TabletDiffLeft,
     true,
     false,
     0,
     0.3,
     0,
     0.105,
     {0, -48, 683, 768},
     {1366, 768}},
    {"16:9 tablet right picture",
     Screen(1366, 768, false),
     TabletDiffRight,
     true,
     true,
     0,
     0.3,
     0,
     0.105,
     {683, -48, 683, 768},
     {1366, 768}},
    // 1280 x 960: the canvas is fitted by its height (f = 960 / 864), its width 1152.
    {"5:4 wide tablet search view",
     Screen(1280, 960, false),
     TabletSearch,
     false,
     false,
     1.0 / 9,
     1.0 / 9 + (1.0 / 3 - 1.0 / 9) * 1.5,
     1.0 / 9,
     0.07 * 0.3 / (2.0 / 9),
     {0, 0, 1280, 960},
     {1152, 864}},
    {"5:4 wide tablet left picture",
     Screen(1280, 960, false),
     TabletDiffLeft,
     true,
     false,
     1.0 / 9,
     1.0 / 9 + (1.0 / 3 - 1.0 / 9) * 1.5,
     1.0 / 9,
     0.07 * 0.3 / (2.0 / 9),
     {-107 * 960.0 / 864 + 64, 0, 640, 960},
     {1152, 864}},
    // A 568 x 320 phone fits the width (f = 568 / 1366); the height 769.6 is raised to 770.
    {"wide phone search view",
     Screen(568, 320, true),
     PhoneSearch,
     false,
     false,
     1 - 1366.0 / 568,
     (1 - 1366.0 / 568) + 1.25,
     1 - 1366.0 / 568,
     0.05,
     {0, -47 * 568.0 / 1366, 568, 320},
     {1366, 770}},
    // A tall phone of a store that has them gets 1.2 times the canvas height, and its pictures
    // 50 more.
    {"tall phone left picture",
     Screen(568, 320, true, true),
     PhoneDiffLeft,
     true,
     false,
     1 - 1366.0 / 568,
     (1 - 1366.0 / 568) + 1.25,
     1 - 1366.0 / 568,
     0.055,
     {0, -22 * 568.0 / 1366, 284, 370},
     {1366, 770 * 1.2 + 50}},
    // A notched 2436 x 1125 phone (692 x 320) shows a band of 632 canvas rows: centred, it would
    // start 116 rows down, inside the picture of the placements, whose top (48 rows down) it
    // keeps at the screen's top instead.
    {"notched wide phone search view",
     Screen(692, 320, true, true),
     PhoneSearch,
     false,
     false,
     1 - 1366.0 / 692,
     (1 - 1366.0 / 692) + 1.25,
     1 - 1366.0 / 692,
     0.05,
     {0, -48 * 692.0 / 1366, 692, 320},
     {1366, 632 * 1.2}},
    {"notched wide phone left picture",
     Screen(692, 320, true, true),
     PhoneDiffLeft,
     true,
     false,
     1 - 1366.0 / 692,
     (1 - 1366.0 / 692) + 1.25,
     1 - 1366.0 / 692,
     0.055,
     {0, -48 * 692.0 / 1366, 346, 370},
     {1366, 632 * 1.2 + 50}},
};

class ZoomFittingTest : public RunTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ZoomFittingTest, FitsTheEntryToTheScreen) {
  const FitCase& c = GetParam();
  TableRef entry = c.entry();
  ZoomFitting::AdjustZoomEntry(entry, c.screen, c.diff, c.right);
  // The expected values are written as quotients and may differ from the fitted ones in the last
  // bits. The content size below gets no such margin.
  constexpr double kClose = 1e-9;
  EXPECT_NEAR(LayoutFields::NumberAt(entry, "min_scale"), c.min_scale, kClose);
  EXPECT_NEAR(LayoutFields::NumberAt(entry, "max_scale"), c.max_scale, kClose);
  EXPECT_NEAR(LayoutFields::NumberAt(entry, "scale"), c.scale, kClose);
  EXPECT_NEAR(LayoutFields::NumberAt(entry, "zoom_speed"), c.zoom_speed, kClose);
  const engine::Rect rect = LayoutFields::RectAt(entry);
  EXPECT_NEAR(rect.x, c.rect.x, kClose);
  EXPECT_NEAR(rect.y, c.rect.y, kClose);
  EXPECT_NEAR(rect.w, c.rect.w, kClose);
  EXPECT_NEAR(rect.h, c.rect.h, kClose);
  EXPECT_EQ(LayoutFields::PairAt(entry, "content_size"), c.content);
}

// gtest accepts only letters, digits and underscores in these names and refuses duplicates, so the
// free text goes through NameOf and must still be distinct afterwards.
INSTANTIATE_TEST_SUITE_P(Screens, ZoomFittingTest, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return NameOf(info.param.name); });

// The expected area is in canvas units, not screen units: a 568 x 320 phone gets 1366 x 770, and a
// tall one 770 * 1.2 = 924 rows.
struct TrackCase {
  const char* name;
  ZoomScreen screen;
  engine::Rect expected;
};
void PrintTo(const TrackCase& c, std::ostream* os) {
  *os << c.name;
}

const TrackCase kTracks[] = {
    {"4:3 tablet keeps the layout's", Screen(1024, 768, false), {0, 0, 1024, 670}},
    {"16:9 tablet fits the width", Screen(1366, 768, false), {0, 0, 1366, 768}},
    {"5:4 wide tablet fits the height", Screen(1280, 960, false), {0, 0, 1152, 864}},
    {"wide phone raises an odd height", Screen(568, 320, true), {0, 0, 1366, 770}},
    {"tall phone gets more height", Screen(568, 320, true, true), {0, 0, 1366, 924}},
};

class NightTrackTest : public RunTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(NightTrackTest, FitsTheTrackArea) {
  // Every case passes the same layout area, and only the 4:3 tablet gets it back unchanged. The
  // night area takes no screen and is the full canvas in all cases.
  EXPECT_EQ(ZoomFitting::TrackRect(GetParam().screen, {0, 0, 1024, 670}), GetParam().expected);
  EXPECT_EQ(ZoomFitting::NightArea(), (engine::Rect{0, 0, 1366, 864}));
}

INSTANTIATE_TEST_SUITE_P(Screens, NightTrackTest, ::testing::ValuesIn(kTracks),
                         [](const auto& info) { return NameOf(info.param.name); });

// ---- overrides

class ZoomOverrideTest : public RunTest {
 protected:
  // Puts in one known row (aspect, stores, largest scale, zoom speed), so the cases don't depend
  // on the shipped data.
  void SetUp() override {
    ZoomOverride::SetRows({{1.60, std::vector<std::string>{"amazon"}, 0.279, 0.076}});
    SetSwitch(true);
  }
  // Publishes a new balance table holding just a revision and the switch, so a test may call it
  // again to change what SetUp chose.
  static void SetSwitch(bool on) {
    auto data = Table::Map({{"revision", 1}, {"ho_zoom_override", on}});
    Balance::Publish(Balance::Ref(Value(data)));
  }
};

struct OverrideCase {
  const char* name;
  double aspect;
  const char* store;
  bool switch_on;
  bool overrides;
};
void PrintTo(const OverrideCase& c, std::ostream* os) {
  *os << c.name;
}

// The row's aspect is 1.60. 1.605 is 0.005 away and matches, while 1.611 is 0.011 away and does
// not. In doubles 1.60 - 1.59 comes out a hair above 0.01, so that case is refused too.
const OverrideCase kOverrides[] = {
    {"amazon at 1.605", 1.605, "amazon", true, true},
    {"amazon at 1.611", 1.611, "amazon", true, false},
    {"amazon at 1.59 exactly off by 0.01", 1.59, "amazon", true, false},
    {"another store", 1.605, "google", true, false},
    {"balance switch off", 1.605, "amazon", false, false},
};

class ZoomOverrideCases : public ZoomOverrideTest,
                          public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(ZoomOverrideCases, ReplacesTheLargestScaleAndSpeedOnItsDevices) {
  const OverrideCase& c = GetParam();
  // SetUp has already turned the switch on; this replaces it with the case's own setting before
  // the match.
  SetSwitch(c.switch_on);
  const ZoomOverride::Row* row = ZoomOverride::Match({c.aspect, c.store});
  EXPECT_EQ(row != nullptr, c.overrides);
  // Match gives null when no row applies, and a failed EXPECT_EQ does not end the test, so the row
  // is read only when there is one.
  if (row) {
    EXPECT_DOUBLE_EQ(row->max_scale, 0.279);
    EXPECT_DOUBLE_EQ(row->zoom_speed, 0.076);
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, ZoomOverrideCases, ::testing::ValuesIn(kOverrides),
                         [](const auto& info) { return NameOf(info.param.name); });

TEST_F(ZoomOverrideTest, TheShippedRowsHoldTheAmazonOverride) {
  // Drops the row SetUp put in; otherwise Rows() would hand back the fixture's row, which has the
  // same aspect and store, and the test would prove nothing about the shipped data. The game
  // folder is set before the first call of Rows().
  qm::Run().Get<ZoomOverride::State>().rows.reset();
  Constants::Initialize();
  engine::SetGameFolder(QM_SOURCE_DIR);
  // An ASSERT, because front() on an empty list is undefined.
  ASSERT_EQ(ZoomOverride::Rows().size(), 1u);
  const ZoomOverride::Row& row = ZoomOverride::Rows().front();
  EXPECT_DOUBLE_EQ(row.aspect, 1.60);
  EXPECT_EQ(row.platforms, (std::vector<std::string>{"amazon"}));
}

}  // namespace
}  // namespace qm::testing
