// The layout kit: layout choice per device, wide-screen and safe-area placement, the season skin
// layer and the round close-button template.
#include "game/kit/utils/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "engine/device.h"
#include "engine/image.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/utils/gui_templates.h"
#include "game/kit/utils/widget_builder.h"
#include "game/store/user_saves.h"
#include "support/test_run.h"

namespace qm {
namespace {

using engine::Point;
using engine::Rect;

// A panel built from a layout: it records what the kit hands it and builds its "back_img".
class TestPanel : public engine::Widget, public UI::Buildable {
 public:
  // The id matters beyond lookup: the kit puts it into the text of its build errors, which the
  // failure test compares.
  explicit TestPanel(std::string id) : Widget(std::move(id)) {}

  std::vector<std::string> calls;
  TableRef desc;
  UI::Args args;
  // Returned by ReadsLayoutOnly. It decides whether a frozen layout may be handed over as it is or
  // has to be copied first, so a test must set it before calling Create or CreateEx.
  bool reads_only = false;

 private:
  bool ReadsLayoutOnly() const override { return reads_only; }
  // Both hooks append to calls, so a test can check their order as well as whether a failed build
  // got as far as the second one.
  void CreateUICommon() override { calls.push_back("common"); }
  void CreateUIWithDesc(const TableRef& d, const UI::Args& a) override {
    calls.push_back("desc");
    // Keeps the reference and not a copy, which lets tests ask whether the panel was given the
    // unit's own table or another one.
    desc = d;
    args = a;
    // A layout without a back_img table builds no child here, so layouts for other checks can
    // leave it out.
    if (Value back = d->Get("back_img"); back.IsTable())
      GUICreator::AddImage(this, "back_img", back.AsTable());
  }
};

struct ScreenCase {
  const char* device_class;
  double width;
  double height;
};
constexpr ScreenCase kUiTablet43{engine::kTabletClass, 1024, 768};
// Against the base size of 1024x768 this screen has 342 spare units of width; half of them, 171,
// centre a widget.
constexpr ScreenCase kUiTablet169{engine::kTabletClass, 1366, 768};
constexpr ScreenCase kUiPhone{engine::kSmartphoneClass, 480, 320};
// Against the phone's base width of 480 there are 88 spare units, 44 on each side when centred.
constexpr ScreenCase kUiWidePhone{engine::kSmartphoneClass, 568, 320};

class UITest : public qm::testing::RunTest {
 protected:
  void SetUp() override { Constants::Initialize(); }

  // The device and its logical screen as start-up leaves them; the safe area is the whole screen
  // unless margins are given.
  void UseScreen(const ScreenCase& s, double left = 0, double right = 0, double top = 0,
                 double bottom = 0) {
    engine::DeviceProfile profile;
    profile.device_class = s.device_class;
    profile.real_width = s.width;
    profile.real_height = s.height;
    engine::SetDevice(profile);
    // The safe area is a rectangle and not four margins. For 1366x768 with margins 44, 30, 10 and
    // 21 it becomes {44, 10, 1292, 737}.
    engine::Display().safe_area = {left, top, s.width - left - right, s.height - top - bottom};
  }

  static void UseSkin(SelectorSkins skin) {
    // The skin is stored as its number. The kit reads it while it builds, so a test has to set it
    // before creating the panel or the close button.
    UserSaves::Data()->Set("selector_skin", EnumNumber(skin));
  }

  static TableRef Data(const std::string& text) {
    DataReadResult r = ReadDataText(text, "test_layout.tbl");
    // A fatal ASSERT cannot be used in a function that returns a value. Unreadable text is
    // reported here with the reader's message, and the test then goes on with whatever table the
    // result holds.
    EXPECT_TRUE(r) << r.error;
    return r.table;
  }

  std::shared_ptr<TestPanel> NewPanel() { return engine::Make<TestPanel>("panel"); }
};

// ---- placement on wide screens ----

struct OffsetCase {
  const char* name;
  ScreenCase screen;
  double left, right;  // safe-area margins
  const char* layout;  // data text of the layout
  double expected_x;
};

TEST_F(UITest, AlignmentOffsetOfAWholeWidget) {
  // The spare width is 1366 - 1024 = 342. Centring gives 171, RIGHT gives 342, and a named margin
  // is added on the left or taken off on the right: 342 - 30 = 312, 171 + 44 = 215, 171 + 44 - 30
  // = 185. An alignment this function does not recognise counts as no shift, not as centre.
  const OffsetCase cases[] = {
      {"4:3 tablet is never shifted", kUiTablet43, 0, 0, "return { alignment = 'RIGHT' }", 0},
      {"centred by default", kUiTablet169, 0, 0, "return {}", 171},
      {"right", kUiTablet169, 0, 0, "return { alignment = 'RIGHT' }", 342},
      {"right inside the right margin", kUiTablet169, 0, 30,
       "return { alignment = 'RIGHT', safearea = 'SAFEAREA_RIGHT' }", 312},
      {"left margin and centre", kUiTablet169, 44, 0, "return { safearea = 'SAFEAREA_LEFT' }", 215},
      {"both margins", kUiTablet169, 44, 30, "return { safearea = 'SAFEAREA_LEFT|SAFEAREA_RIGHT' }",
       185},
      {"safe area is case-sensitive", kUiTablet169, 44, 0, "return { safearea = 'safearea_left' }",
       171},
      {"RIGHT|TOP is compared exactly", kUiTablet169, 0, 0, "return { alignment = 'RIGHT|TOP' }",
       0},
      {"lower-case centre is no centre", kUiTablet169, 0, 0, "return { alignment = 'center' }", 0},
      {"LEFT", kUiTablet169, 0, 0, "return { alignment = 'LEFT' }", 0},
      {"margins ignored when not wide", kUiTablet43, 44, 30,
       "return { safearea = 'SAFEAREA_LEFT' }", 0},
      {"wide phone", kUiWidePhone, 0, 0, "return {}", 44},
      {"plain phone", kUiPhone, 0, 0, "return {}", 0},
  };
  for (const OffsetCase& c : cases) {
    // Narrow and wide screens alternate within one run, so the offset has to be worked out from
    // the current screen and cannot rest on the answer that IsWidescreen keeps.
    UseScreen(c.screen, c.left, c.right);
    EXPECT_EQ(UI::GetAlignmentOffset(Data(c.layout)), (Point{c.expected_x, 0})) << c.name;
  }
  UseScreen(kUiTablet169);
  EXPECT_EQ(UI::GetAlignmentOffset(), (Point{171, 0})) << "an absent layout is an empty one";
}

// A nil alignment or safearea, written {} in the table, stands for an argument that was not given.
struct RectCase {
  const char* name;
  ScreenCase screen;
  Value alignment;
  Value safearea;
  Rect expected;  // of the rect {10, 20, 30, 40}
};

TEST_F(UITest, RectWithAlignment) {
  // From x = 10, centring gives 10 + 171 = 181 and RIGHT gives 10 + 342 = 352, or 322 once the
  // right margin of 30 is taken off. The top margin moves y down to 30 and the bottom margin moves
  // it up to 20 - 21 = -1. On the wide phone RIGHT adds 568 - 480 = 88. Width and height stay the
  // same throughout.
  const RectCase cases[] = {
      {"4:3 tablet: unchanged", kUiTablet43, "RIGHT", "SAFEAREA_LEFT", {10, 20, 30, 40}},
      {"centre by default", kUiTablet169, {}, {}, {181, 20, 30, 40}},
      {"RIGHT|TOP shifts right (substring)", kUiTablet169, "RIGHT|TOP", {}, {352, 20, 30, 40}},
      {"lower-case centre", kUiTablet169, "center", {}, {181, 20, 30, 40}},
      {"CENTER|BOTTOM: height stays the base height",
       kUiTablet169,
       "CENTER|BOTTOM",
       {},
       {181, 20, 30, 40}},
      {"LEFT", kUiTablet169, "LEFT", {}, {10, 20, 30, 40}},
      {"NONE", kUiTablet169, "NONE", {}, {10, 20, 30, 40}},
      {"lower-case left margin", kUiTablet169, "LEFT", "safearea_left", {54, 20, 30, 40}},
      {"right margin", kUiTablet169, "RIGHT", "SAFEAREA_RIGHT", {322, 20, 30, 40}},
      {"top margin", kUiTablet169, "LEFT", "SAFEAREA_TOP", {10, 30, 30, 40}},
      {"bottom margin", kUiTablet169, "LEFT", "SAFEAREA_BOTTOM", {10, -1, 30, 40}},
      {"wide phone", kUiWidePhone, "RIGHT", {}, {98, 20, 30, 40}},
  };
  for (const RectCase& c : cases) {
    // Every case gets the same four margins, which shows that a margin counts only when the
    // safearea text names it, and that the 4:3 tablet ignores even a named one.
    UseScreen(c.screen, 44, 30, 10, 21);
    EXPECT_EQ(UI::MakeRectWithAlignment(Table::List({10, 20, 30, 40}), c.alignment, c.safearea),
              c.expected)
        << c.name;
  }
  // A rectangle has to be a table; text that merely looks like coordinates is refused.
  EXPECT_THROW(UI::MakeRectWithAlignment("10, 20"), GameAssertion);
}

TEST_F(UITest, PointWithAlignmentShiftsXOnly) {
  struct Case {
    Value alignment;
    Value safearea;
    Point expected;  // of the point {10, 20}
  };
  // Matching differs from the rectangle version: "center" and "RIGHT|BOTTOM" leave the point alone
  // here, whereas the rectangle is shifted for a lower-case centre and for RIGHT inside a longer
  // text. In the last case x is 10 - 30 = -20, and the named top margin leaves y at 20.
  const Case cases[] = {
      {{}, {}, {181, 20}},
      {"CENTER", {}, {181, 20}},
      {"center", {}, {10, 20}},  // the alignment is compared exactly
      {"RIGHT", {}, {352, 20}},
      {"RIGHT|BOTTOM", {}, {10, 20}},
      {"LEFT", "safearea_left", {54, 20}},  // the safe area is upper-cased
      {"LEFT", "SAFEAREA_RIGHT|SAFEAREA_TOP", {-20, 20}},
  };
  UseScreen(kUiTablet169, 44, 30, 10, 21);
  for (const Case& c : cases)
    EXPECT_EQ(UI::MakePointWithAlignment(Table::List({10, 20}), c.alignment, c.safearea),
              c.expected);
  EXPECT_THROW(UI::MakePointWithAlignment(Value()), GameAssertion);
}

TEST_F(UITest, ScreenQueries) {
  UseScreen(kUiTablet169, 44, 30, 10, 21);
  // The right and bottom margins have to be worked back from the safe rectangle: 1366 - 44 - 1292
  // = 30 and 768 - 10 - 737 = 21.
  UI::SafeAreaMargins m = UI::GetSafeAreaMargins();
  EXPECT_EQ(std::vector<double>({m.left, m.right, m.top, m.bottom}),
            std::vector<double>({44, 30, 10, 21}));
  EXPECT_EQ(UI::GetScreenSize().width, 1366);
  EXPECT_EQ(UI::GetScreenSize().height, 768);
  // The key names the base layout and not the real size, so a 1366x768 tablet still looks up
  // "1024x768", and the 568x320 phone below "480x320".
  EXPECT_EQ(UI::GetDescKey(), "1024x768");
  EXPECT_EQ(UI::GetPlatform(), "tablet");
  UseScreen(kUiWidePhone);
  EXPECT_EQ(UI::GetDescKey(), "480x320");
  EXPECT_EQ(UI::GetPlatform(), "smartphone");
}

TEST_F(UITest, WideScreenAnswerIsKeptForTheRun) {
  UseScreen(kUiTablet169);
  // This first call settles the answer; the 4:3 tablet set afterwards would give false if it were
  // asked first.
  EXPECT_TRUE(UI::IsWidescreen());
  UseScreen(kUiTablet43);
  EXPECT_TRUE(UI::IsWidescreen());
}

TEST_F(UITest, WideScreenAnswerPerDevice) {
  const std::pair<ScreenCase, bool> cases[] = {
      {kUiTablet43, false}, {kUiTablet169, true}, {kUiPhone, false}, {kUiWidePhone, true}};
  for (const auto& [screen, wide] : cases) {
    // Without a new run, the later devices would repeat the answer given for the first one.
    qm::testing::TestRun run;
    UseScreen(screen);
    EXPECT_EQ(UI::IsWidescreen(), wide) << screen.width;
  }
}

// ---- choosing the layout ----

constexpr const char* kPhoneTable = R"(return {
  ["1024x768"] = { back_img = { rect = { 1, 1, 1, 1 } } },
  ["480x320"] = { back_img = { rect = { 2, 2, 2, 2 } }, title_lbl = { text = "phone" } },
  iphone5 = { back_img = { rect = { 5, 5, 5, 5 } } },
})";

TEST_F(UITest, WidePhoneTakesTheIphone5EntriesAndKeepsTheMerge) {
  UseScreen(kUiWidePhone);
  TableRef table = Data(kPhoneTable);
  auto panel = NewPanel();
  UI::Create(panel.get(), table, {7, "seven"});
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"common", "desc"}));
  // This table is not frozen, so the merge is made in place and the panel receives the table's own
  // entry, although reads_only is false.
  EXPECT_EQ(panel->desc, table->Get("480x320").AsTable());
  EXPECT_EQ(panel->args, (UI::Args{7, "seven"}));
  EXPECT_EQ(panel->FindChild("back_img")->rect(), (Rect{5, 5, 5, 5}));
  // The iphone5 entries have no title_lbl, so the phone's own one has to survive: entries are
  // merged one by one and the layout is not replaced as a whole.
  EXPECT_EQ(GetPath(table, {"480x320", "title_lbl", "text"}), Value("phone"));
  // The table keeps the merge.
  EXPECT_EQ(GetPath(table, {"480x320", "back_img", "rect", 1}), Value(5));

  // CreateEx ignores "iphone5" and judges the width against the phone's base width.
  TableRef fresh = Data(kPhoneTable);
  auto other = NewPanel();
  UI::CreateEx(other.get(), fresh);
  EXPECT_EQ(other->FindChild("back_img")->rect(), (Rect{2, 2, 2, 2}));
  // The ratio is 568 / 480, about 1.18. CreateEx writes these four fields into the layout itself,
  // where a builder can read them.
  EXPECT_EQ(other->desc->Get("width_ratio"), Value(568.0 / 480));
  EXPECT_EQ(other->desc->Get("widescreen"), Value(true));
  EXPECT_EQ(other->desc->Get("screen_width"), Value(568));
  EXPECT_EQ(other->desc->Get("screen_height"), Value(320));
}

// A data unit's layout is frozen and shared: a builder that only reads it gets the chosen table
// itself, unless the wide phone's entries are merged, which happens on a copy; other builders
// always get a copy of their own.
TEST_F(UITest, AReadingBuilderSharesTheUnitsLayoutUnlessAMergeChangesIt) {
  struct Case {
    const char* name;
    ScreenCase screen;
    bool reads_only;
    const char* key;  // the unit's entry handed over as it is; none: a copy
    Rect back;
  };
  // Only the reading builder on a screen that needs no merge gets the unit's entry itself. The
  // wide phone's reading builder gets a copy, because the iphone5 entries could not be written
  // into a frozen table.
  const Case cases[] = {
      {"tablet, reading builder", kUiTablet43, true, "1024x768", {1, 1, 1, 1}},
      {"tablet, changing builder", kUiTablet43, false, nullptr, {1, 1, 1, 1}},
      {"phone, reading builder", kUiPhone, true, "480x320", {2, 2, 2, 2}},
      {"wide phone, reading builder", kUiWidePhone, true, nullptr, {5, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    UseScreen(c.screen);
    TableRef unit = Data(kPhoneTable);
    // Freezing has to come before Create, since it is the frozen state that makes the kit copy
    // instead of writing in place.
    FreezeTree(unit);
    auto panel = NewPanel();
    panel->reads_only = c.reads_only;
    UI::Create(panel.get(), unit);
    ASSERT_NE(panel->desc, nullptr);
    if (c.key) {
      EXPECT_EQ(panel->desc, unit->RawGet(c.key).AsTable());
    } else {
      // A copy must come unfrozen, or a builder that changes its layout could not write to it.
      EXPECT_FALSE(panel->desc->IsFrozen());
    }
    EXPECT_EQ(panel->FindChild("back_img")->rect(), c.back);
    // The unit's phone entry still reads 2 even after the wide phone was built with 5, so the
    // merge did not leak into the shared data.
    EXPECT_EQ(GetPath(unit, {"480x320", "back_img", "rect", 1}), Value(2));
  }
}

// CreateEx writes its fields into the layout it hands over: a builder that only reads gets a table
// of its own over the unit's shared entries (the wide screen's entries merged in), a changing
// builder a whole copy; the unit itself is never changed.
TEST_F(UITest, CreateExGivesAReadingBuilderItsOwnTableOverTheUnitsSharedEntries) {
  // The title_lbl entry is not touched by the wide entries, so its identity shows whether the
  // unit's entries were shared or copied.
  constexpr const char* kWideTable = R"(return { ["1024x768"] = {
    back_img = { rect = { 1, 1, 1, 1 } }, title_lbl = { text = "tablet" },
    widescreen_desc = { back_img = { rect = { 9, 9, 9, 9 } } },
  } })";
  struct Case {
    const char* name;
    ScreenCase screen;
    bool reads_only;
    Rect back;
  };
  const Case cases[] = {
      {"tablet, reading builder", kUiTablet43, true, {1, 1, 1, 1}},
      {"wide tablet, reading builder", kUiTablet169, true, {9, 9, 9, 9}},
      {"wide tablet, changing builder", kUiTablet169, false, {9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    UseScreen(c.screen);
    TableRef unit = Data(kWideTable);
    FreezeTree(unit);
    auto panel = NewPanel();
    panel->reads_only = c.reads_only;
    UI::CreateEx(panel.get(), unit);
    ASSERT_NE(panel->desc, nullptr);
    EXPECT_FALSE(panel->desc->IsFrozen());
    // Even a reading builder may not get the unit's entry itself, because CreateEx still has to
    // add the screen fields to the outer table.
    EXPECT_NE(panel->desc, unit->RawGet("1024x768").AsTable());
    EXPECT_EQ(panel->desc->Get("screen_width"), Value(c.screen.width));
    const Value title = panel->desc->RawGet("title_lbl");
    ASSERT_TRUE(title.IsTable());
    // The two sides must agree: a reading builder sees the very same title table as the unit, a
    // changing builder a different one.
    EXPECT_EQ(title.AsTable() == GetPath(unit, {"1024x768", "title_lbl"}).AsTable(), c.reads_only);
    EXPECT_EQ(panel->FindChild("back_img")->rect(), c.back);
    // Neither the added fields nor the wide rectangle may reach the unit, which other panels would
    // otherwise read with this screen's values.
    EXPECT_TRUE(GetPath(unit, {"1024x768", "screen_width"}).IsNil());
    EXPECT_EQ(GetPath(unit, {"1024x768", "back_img", "rect", 1}), Value(1));
  }
}

TEST_F(UITest, PlainPhoneIgnoresIphone5) {
  UseScreen(kUiPhone);
  auto panel = NewPanel();
  // The table does hold iphone5 entries, but 480 is the phone's base width, so the screen is not
  // wide and the plain rectangle of 2s is used.
  UI::Create(panel.get(), Data(kPhoneTable));
  EXPECT_EQ(panel->FindChild("back_img")->rect(), (Rect{2, 2, 2, 2}));
}

TEST_F(UITest, PhoneWithOnlyATabletLayoutUsesIt) {
  UseScreen(kUiWidePhone);
  // With no "480x320" entry, a phone falls back to the tablet layout. The failure test below shows
  // that a tablet does not fall back to a phone layout.
  const char* text = R"(return { ["1024x768"] = { back_img = { rect = { 1, 1, 1, 1 } } } })";
  auto panel = NewPanel();
  UI::Create(panel.get(), Data(text));
  EXPECT_EQ(panel->FindChild("back_img")->rect(), (Rect{1, 1, 1, 1}));
  auto other = NewPanel();
  UI::CreateEx(other.get(), Data(text));
  EXPECT_EQ(other->FindChild("back_img")->rect(), (Rect{1, 1, 1, 1}));
  // The ratio still divides by the phone's base width of 480, not by the 1024 of the layout that
  // was borrowed.
  EXPECT_EQ(other->desc->Get("width_ratio"), Value(568.0 / 480));
  EXPECT_EQ(other->desc->Get("widescreen"), Value(true));
}

TEST_F(UITest, TabletTakesTheTabletLayout) {
  UseScreen(kUiTablet169);
  auto panel = NewPanel();
  UI::Create(panel.get(), Data(kPhoneTable));
  // This tablet is wide too, yet the iphone5 entries are not merged: they belong to the phone
  // class, whatever the shape of the screen.
  EXPECT_EQ(panel->FindChild("back_img")->rect(), (Rect{1, 1, 1, 1}));
}

constexpr const char* kWideTable = R"(return {
  ["1024x768"] = {
    back_img = { rect = { 1, 1, 1, 1 } },
    widescreen_desc = { back_img = { rect = { 9, 9, 9, 9 } } },
  },
})";

TEST_F(UITest, CreateExWritesTheScreenValuesAndMergesWideEntries) {
  struct Case {
    ScreenCase screen;
    bool wide;
    double ratio;
    Rect back;
  };
  // The ratio is the screen width over the base width, 1366 / 1024 or about 1.33. The desktop case
  // has the same size as the wide tablet but gets ratio 1 and no merge, so size alone does not
  // decide it.
  const Case cases[] = {
      {kUiTablet43, false, 1, {1, 1, 1, 1}},
      {kUiTablet169, true, 1366.0 / 1024, {9, 9, 9, 9}},
      {{"desktop", 1366, 768}, false, 1, {1, 1, 1, 1}},  // another class is never wide
  };
  for (const Case& c : cases) {
    // The wide flag goes false, true, false within one run, so CreateEx judges the present screen
    // and does not use the answer kept by IsWidescreen.
    UseScreen(c.screen);
    auto panel = NewPanel();
    UI::CreateEx(panel.get(), Data(kWideTable));
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"common", "desc"}));
    EXPECT_EQ(panel->desc->Get("widescreen"), Value(c.wide)) << c.screen.width;
    EXPECT_EQ(panel->desc->Get("width_ratio"), Value(c.ratio)) << c.screen.width;
    EXPECT_EQ(panel->desc->Get("screen_width"), Value(c.screen.width));
    EXPECT_EQ(panel->FindChild("back_img")->rect(), c.back) << c.screen.width;
  }
}

TEST_F(UITest, CreateDoesNotReadWidescreenDesc) {
  UseScreen(kUiTablet169);
  auto panel = NewPanel();
  UI::Create(panel.get(), Data(kWideTable));
  EXPECT_EQ(panel->FindChild("back_img")->rect(), (Rect{1, 1, 1, 1}));
  // The screen fields come from CreateEx alone; a builder made through Create finds nil and cannot
  // count on them.
  EXPECT_TRUE(panel->desc->Get("width_ratio").IsNil());
}

// E has to be named by the caller. An exception that E does not match passes through and fails the
// test, so each use checks the kind of error along with its text.
template <class E>
std::string MessageOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const E& e) {
    return e.what();
  }
  // If nothing is raised, this text comes back, and the comparison with the expected message fails
  // and shows why.
  return "(nothing raised)";
}

TEST_F(UITest, FailuresStopTheBuildWithTheGameTexts) {
  UseScreen(kUiTablet43);
  auto panel = NewPanel();
  // A bare widget has no build hooks, which leads to the last two failures below even though their
  // layout is good.
  auto plain = engine::Make<engine::Widget>("plain_wgt");
  // Holds only a phone layout, which a tablet cannot use.
  TableRef none = Data(R"(return { ["480x320"] = {} })");
  TableRef good = Data(kWideTable);

  EXPECT_EQ(MessageOf<GameAssertion>([&] { UI::Create(nullptr, good); }),
            "\n\nUnable to create UI - nil value passed.");
  // The missing description is caught before the common hook runs: the calls checked at the end
  // hold one "common" for each of the two builds with the unusable layout and none for this one.
  EXPECT_EQ(MessageOf<GameAssertion>([&] { UI::CreateEx(panel.get(), nullptr); }),
            "\n\nUI description was not specified.");
  EXPECT_EQ(MessageOf<GameError>([&] { UI::Create(panel.get(), none); }),
            "\n\nUI was not created for panel");
  // The same unusable layout is a GameAssertion here but a GameError in Create, so callers cannot
  // treat the two functions alike.
  EXPECT_EQ(MessageOf<GameAssertion>([&] { UI::CreateEx(panel.get(), none); }),
            "\n\nUI description was not found for 1024x768 resolution.");
  EXPECT_EQ(MessageOf<GameError>([&] { UI::Create(plain.get(), good); }),
            "\n\nUI was not created for plain_wgt");
  EXPECT_EQ(MessageOf<GameError>([&] { UI::CreateEx(plain.get(), good); }),
            "\n\nUI was not created for plain_wgt\ncasue we couldn't find function "
            "'__createUIwithDesc'");
  // The common hook ran before each failure of the layout choice, and nothing was built.
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"common", "common"}));
  EXPECT_TRUE(panel->children().empty());
}

// ---- the season skin layer ----

constexpr const char* kSkinTable = R"(return {
  ["1024x768"] = {
    back_img = { rect = { 0, 0, 100, 100 } },
    skin = {
      order = 5,
      [SelectorSkins.WINTER] = { images = {
        { sprite = "snow_a_spr", rect = { 1, 2, 3, 4 } },
        { sprite = "snow_b_spr", rect = { 10, 20, 30, 40 }, align = "RIGHT" },
        { sprite = "snow_c_spr", rect = { 5, 5, 5, 5 } },
      } },
      [SelectorSkins.SPRING] = { free_create = true, images = {
        { sprite = "tulip_spr", rect = { 7, 7, 7, 7 } },
      } },
    },
  },
})";

TEST_F(UITest, SkinLayerPerCurrentSkin) {
  struct Case {
    SelectorSkins skin;
    bool after_create;   // "skin_cnt" present right after Create
    bool needs_free;     // needCreateFreeSkin
    bool after_free;     // present after CreateFreeSkin
    std::size_t images;  // images in the container
  };
  // The free_create flag of SPRING holds its layer back until CreateFreeSkin is called. WINTER has
  // no such flag and is built during Create, after which CreateFreeSkin leaves its three images as
  // they are.
  const Case cases[] = {
      {SelectorSkins::WINTER, true, false, true, 3},
      {SelectorSkins::SPRING, false, true, true, 1},
      {SelectorSkins::AUTUMN, false, false, false, 0},  // no row: no container at all
  };
  UseScreen(kUiTablet43);
  for (const Case& c : cases) {
    UseSkin(c.skin);
    auto panel = NewPanel();
    UI::Create(panel.get(), Data(kSkinTable));
    EXPECT_EQ(panel->GetField("skin_cnt") != nullptr, c.after_create) << EnumNumber(c.skin);
    EXPECT_EQ(UI::needCreateFreeSkin(panel->desc), c.needs_free) << EnumNumber(c.skin);
    UI::CreateFreeSkin(panel.get(), panel->desc);
    engine::Widget* skin = panel->GetField("skin_cnt");
    ASSERT_EQ(skin != nullptr, c.after_free) << EnumNumber(c.skin);
    // A skin without a row ends here; the checks below would follow a null pointer.
    if (!skin) continue;
    EXPECT_EQ(skin->id(), "skin_cnt");
    EXPECT_EQ(skin->parent(), panel.get());
    // The layer's depth is the order value of the skin table, which is shared by all its rows.
    EXPECT_EQ(skin->z(), 5);
    EXPECT_EQ(skin->children().size(), c.images);
  }
}

TEST_F(UITest, SkinImagesAreNumberedInListOrderAndTakeNoTaps) {
  // The wide screen is needed for the align entry to show: 10 + 342 = 352. Images without align
  // keep their own x and are not centred, unlike a rectangle given to MakeRectWithAlignment
  // without an alignment.
  UseScreen(kUiTablet169);
  UseSkin(SelectorSkins::WINTER);
  auto panel = NewPanel();
  UI::CreateEx(panel.get(), Data(kSkinTable));
  engine::Widget* skin = panel->GetField("skin_cnt");
  ASSERT_NE(skin, nullptr);
  // The container is the newest child, above what the builder made.
  EXPECT_EQ(panel->children().back().get(), skin);
  const std::pair<const char*, Rect> expected[] = {
      {"snow_a_spr", {1, 2, 3, 4}},
      {"snow_b_spr", {352, 20, 30, 40}},  // placed with its alignment on the wide screen
      {"snow_c_spr", {5, 5, 5, 5}},
  };
  // Field names count from 1 while the expected array and the children count from 0, hence the i -
  // 1.
  for (int i = 1; i <= 3; ++i) {
    auto* image = skin->GetField<engine::Image>("skin_img_" + std::to_string(i));
    ASSERT_NE(image, nullptr) << i;
    EXPECT_EQ(image->sprite(), expected[i - 1].first);
    EXPECT_EQ(image->rect(), expected[i - 1].second);
    EXPECT_TRUE(image->IsMouseTransparent());
    EXPECT_EQ(skin->children()[i - 1].get(), image);
  }
}

TEST_F(UITest, SkinFunctionsAssertTheirArguments) {
  auto panel = NewPanel();
  EXPECT_THROW(UI::CreateSkin(panel.get(), nullptr), GameAssertion);
  EXPECT_THROW(UI::CreateSkin(nullptr, Table::New()), GameAssertion);
  EXPECT_THROW(UI::needCreateFreeSkin(nullptr), GameAssertion);
  EXPECT_THROW(UI::getSkin(nullptr), GameAssertion);
  // An empty table is a valid layout that has no skin, so the answer is null; only a missing table
  // is an assertion.
  EXPECT_EQ(UI::getSkin(Table::New()), nullptr);
}

// ---- the round close button ----

TEST_F(UITest, RoundCloseButtonPerSkin) {
  // The match is on the exact skin and not on its season: WINTER has the christmas sprites while
  // WINTER_2014 takes the plain ones, though both Halloween skins share one set.
  const std::pair<SelectorSkins, const char*> cases[] = {
      {SelectorSkins::AUTUMN, "close_btn_%s_spr"},
      {SelectorSkins::WINTER_2014, "close_btn_%s_spr"},
      {SelectorSkins::EASTER, "close_btn_%s_spr"},
      {SelectorSkins::VALENTINE, "close_btn_%s_spr"},
      {SelectorSkins::HALLOWEEN_2014, "close_btn_%s_halloween_spr"},
      {SelectorSkins::HALLOWEEN, "close_btn_%s_halloween_spr"},
      {SelectorSkins::WINTER, "close_btn_%s_christmas_spr"},
      {SelectorSkins::SPRING, "spring_close_btn_%s_spr"},
      {SelectorSkins::CIRCUS, "circus_close_btn_%s_spr"},
      {SelectorSkins::SUMMER, "summer_close_btn_%s_spr"},
      {SelectorSkins::HARVEST, "harvest_close_btn_%s_spr"},
      {SelectorSkins::FESTIVAL, "festival_close_btn_%s_spr"},
  };
  // The pattern is taken by value, so replacing "%s" leaves the table's text intact. A pattern
  // without "%s" would make replace throw std::out_of_range.
  auto sprite = [](std::string pattern, const char* state) {
    return pattern.replace(pattern.find("%s"), 2, state);
  };
  for (const auto& [skin, pattern] : cases) {
    // The skin is passed in the parameters and UseSkin is not called, so the given number decides
    // the sprites.
    TableRef desc = GuiTemplates::GetRoundCloseButtonDesc(Table::Map({{"skin", EnumNumber(skin)}}));
    const Table& sprites = *desc->Get("sprites").AsTable();
    std::string up = sprite(pattern, "up");
    // The list has five states; the last two reuse the "up" sprite.
    EXPECT_EQ(sprites.ListPart(),
              (std::vector<Value>{up, sprite(pattern, "over"), sprite(pattern, "down"), up, up}))
        << EnumNumber(skin);
    EXPECT_EQ(desc->Get("rect").AsTable()->ListPart(), (std::vector<Value>{0, 0, 55, 55}));
  }
  // Counts the template's entries, so adding or removing one has to be matched here.
  EXPECT_EQ(GuiTemplates::RoundCloseButton()->Size(), 9u);
}

// Every dialog of a phone has the same small close button, whether its layout gives the size or
// only the place.
TEST_F(UITest, RoundCloseButtonIsSmallOnAPhone) {
  UseScreen(kUiPhone);
  EXPECT_EQ(GuiTemplates::GetRoundCloseButtonDesc()->Get("rect").AsTable()->ListPart(),
            (std::vector<Value>{0, 0, 32, 32}));
  // A rect of two numbers gives only the place, and the size is filled in from the phone's 32x32.
  EXPECT_EQ(GuiTemplates::GetRoundCloseButtonDesc(Table::Map({{"rect", Table::List({358, 40})}}))
                ->Get("rect")
                .AsTable()
                ->ListPart(),
            (std::vector<Value>{358, 40, 32, 32}));
}

TEST_F(UITest, RoundCloseButtonTakesTheCurrentSkinAndTheGivenRectFields) {
  UseSkin(SelectorSkins::CIRCUS);
  TableRef desc =
      GuiTemplates::GetRoundCloseButtonDesc(Table::Map({{"rect", Table::List({762, 250})}}));
  EXPECT_EQ(GetPath(desc, {"sprites", 1}), Value("circus_close_btn_up_spr"));
  // The two given numbers replace x and y, while the missing width and height stay at the
  // template's 55.
  EXPECT_EQ(desc->Get("rect").AsTable()->ListPart(), (std::vector<Value>{762, 250, 55, 55}));
  // Every answer is a fresh copy.
  desc->Get("sprites").AsTable()->Set(1, "changed_spr");
  // Had the template itself been handed out, the name written just above would show up in this
  // second answer.
  EXPECT_EQ(GetPath(GuiTemplates::GetRoundCloseButtonDesc(), {"sprites", 1}),
            Value("circus_close_btn_up_spr"));
  // With all four numbers given, the height is the caller's 4 and not the template's 55.
  EXPECT_EQ(GetPath(GuiTemplates::GetRoundCloseButtonDesc(
                        Table::Map({{"rect", Table::List({1, 2, 3, 4})}})),
                    {"rect", 4}),
            Value(4));
}

}  // namespace
}  // namespace qm
