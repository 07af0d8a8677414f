// The credits screen: its widgets and the column's layout on each device class, the crawl that
// starts again from the top, taps on lines with and without links, touches that end on another
// page, the save pointed at the town map, the back key and button against the exit confirmation,
// and the confirmation's buttons.
#include "game/ui/screens/credits_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/link_opener.h"
#include "engine/resources.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/screens/screens_fixture.h"
#include "game/kit/screens/stand_in_screen.h"
#include "game/profile/user/user_session.h"
#include "game/store/user_saves.h"
#include "game/ui/screens/credits_dialog.h"
#include "game/ui/screens/credits_exit_confirm_dialog.h"

namespace qm::testing {
namespace {

using engine::Rect;
using engine::ViewState;

// A list that shows every layout rule: a title with lines (one two rows tall), a block of lines
// only, a picture with an offset and no row count, lines with links, a picture with a row count
// and no size of its own (the sprite's size from the resource list, 120 x 90).
constexpr const char* kTestList = R"(CreditsList = {
  { title = { text = "Studio" }, parts = { { text = "Ann" }, { text = "Bob", size = 2 } } },
  { parts = { { text = "Cid" } } },
  { image = { sprite = "credits_logo_spr", image_size = { 100, 70 }, offset = { 10, 4 } } },
  { title = { text = "Links", link = "https://example.com/a" },
    parts = { { text = "Site", link = "https://example.com/b" }, { text = "Plain" } } },
  { image = { sprite = "credits_quill_spr", size = 2 } },
}
)";

// Fixture for the credits tests. A test calls Start to set up the device and its files, then
// OpenCredits to bring up the screen and fill credits_ and scroll_, which Line, AtTop and Show
// rely on. The base SetUp does not run by itself here, so a test that leaves out Start runs
// without the installation.
class CreditsTest : public ScreensTest {
 protected:
  // Each test starts the installation for its device.
  void SetUp() override {}

  // The device is chosen before the base SetUp, and the files are put in place before the
  // registry, the manager and the screen are set up. Tests that loop over cases call this once per
  // pass, each after declaring a new TestRun.
  void Start(const DeviceCase& device, const char* credits_list = kTestList) {
    UseDevice(device);
    ScreensTest::SetUp();
    CopySourceFile("assets/data/scripts/dialogs/desc/credits_exit_confirm_dialog_desc.tbl");
    // A null list writes nothing, which lets a test read the list that the installation already
    // has. Leaving the argument out is different: it writes kTestList.
    if (credits_list) WriteGameFile("assets/data/scripts/screens/credits.tbl", credits_list);
    ScreenRegistry::Initialize();
    ScreenManager::Initialize();
    CreditsScreen::Define();
  }

  // Fades to the credits and waits for the screen. The result is null when the screen that settles
  // is not a CreditsScreen; credits_ and scroll_ are then left as they were, so callers assert the
  // result before using the other helpers.
  CreditsScreen* OpenCredits() {
    ScreenManager::Fade("CreditsScreen");
    auto* screen = dynamic_cast<CreditsScreen*>(Settle());
    if (screen) {
      credits_ = screen->credits_dialog();
      scroll_ = credits_->scroll_view();
    }
    return screen;
  }

  // Finds a text line by its id in the open column. Both an unknown id and a widget that is not a
  // label, such as "image_7", give null.
  engine::Label* Line(const std::string& id) const {
    return dynamic_cast<engine::Label*>(scroll_->content()->FindChild(id));
  }
  // Where a widget of the column lies with the column at the top.
  Rect AtTop(const engine::Widget* w) const {
    // Widget rects move with the scrolling, so the offset is added back. With label_11 scrolled to
    // y 255.33 at an offset of 842.67, the sum is its resting place, 1098.
    Rect r = w->rect();
    r.y += scroll_->Offset().y;
    return r;
  }
  // Stops the crawl and brings the widget to about a third of the view's height.
  void Show(const engine::Widget* w) const {
    // The crawl is stopped first so that the column stays where it is put. For label_12 on the 4:3
    // tablet the offset is 1128 + 2 - 772 / 3 = 872.67, which places the line's top at 255.33 on
    // the screen.
    scroll_->StopScrolling();
    scroll_->ScrollTo(0, AtTop(w).y - scroll_->y() - scroll_->height() / 3);
  }
  // Compares with a small tolerance because some places are fractions: the wide tablet's
  // background, and column places that had the scroll offset taken off and added back.
  static void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-6) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-6) << what;
  }

  // Set by OpenCredits and not owned by the fixture. After a second Start they are stale until
  // OpenCredits succeeds again.
  CreditsDialog* credits_ = nullptr;
  engine::ScrollView* scroll_ = nullptr;
};

// ---- layout ----

struct LayoutCase {
  // One device with its expected geometry, in screen pixels. Except for column, credits_height and
  // pages, the members are widget rects.
  DeviceCase device;
  Rect background;
  Rect text_back;
  Rect decor;
  Rect back_btn;
  Rect scroll;
  // Lines and pictures by id with their place at the top of the column.
  std::vector<std::pair<std::string, Rect>> column;
  // Equals the bottom edge of the last picture with the column at the top: 1218 + 90 = 1308 on the
  // tablets, 600 + 45 = 645 on the phone.
  double credits_height;
  // Content height plus view height in pages of 10 px, rounded down: (1308 + 772) / 10 = 208 on
  // the tablets, (645 + 320) / 10 = 96 on the phone.
  int pages;
  Rect ok_btn;
};

// The number in an id is the row where the widget starts, with rows of 30 px on tablets and 20 px
// on the phone. On the 4:3 tablet row 1 is at 798, so row 11 is at 798 + 10 * 30 = 1098. A
// picture's rows depend on the device, so the "Links" title is label_11 on tablets but label_10 on
// the phone, where the first picture takes one row less.
TEST_F(CreditsTest, EachDeviceLaysOutTheScreenAndTheColumnByRows) {
  // Comes to 171. The column and the confirmation's button shift by it, while the decor and the
  // back button keep their places at the left edge.
  const double s = (1366 - 1024) / 2.0;  // the centre offset of the 16:9 tablet
  const std::vector<LayoutCase> cases = {
      {kTablet43,
       {-1, -1, 1025, 769},
       {90, -2, 520, 772},
       {-3, 646, 83, 128},
       {16, 696, 64, 64},
       {90, -2, 520, 772},
       {{"label_1", {100, 798, 500, 30}},
        {"label_2", {100, 828, 500, 30}},
        {"label_3", {100, 858, 500, 60}},
        {"label_5", {100, 918, 500, 30}},  // lines without a title follow at once
        {"image_7", {310, 982, 100, 70}},  // one empty row before; 70 px take 3 rows
        {"label_11", {100, 1098, 500, 30}},
        {"label_12", {100, 1128, 500, 30}},
        {"label_13", {100, 1158, 500, 30}},
        {"image_15", {290, 1218, 120, 90}}},
       1308,
       208,
       {530, 416, 160, 50}},
      {kTablet169,
       // The sprite (1024 x 768) scaled to the width and centred in height.
       {-1, -1 - (768 * 1366 / 1024.0 + 1 - 768) / 2, 1367, 768 * 1366 / 1024.0 + 1},
       {90 + s, -2, 520, 772},
       {-3, 646, 83, 128},
       {16, 696, 64, 64},
       {90 + s, -2, 520, 772},
       {{"label_1", {100 + s, 798, 500, 30}},
        {"image_7", {310 + s, 982, 100, 70}},
        {"image_15", {290 + s, 1218, 120, 90}}},
       1308,
       208,
       {530 + s, 416, 160, 50}},
      {kPhone,
       {-1, -1, 481, 321},
       {45, 0, 260, 320},
       {0, 261, 40, 60},
       {8, 280, 32, 32},
       {45, 0, 260, 320},
       {{"label_1", {45, 340, 260, 20}},
        {"label_3", {45, 380, 260, 40}},
        {"label_5", {45, 420, 260, 20}},
        // Half size, half offset: 35 px take 2 rows.
        {"image_7", {155, 462, 50, 35}},
        {"label_10", {45, 520, 260, 20}},
        {"label_12", {45, 560, 260, 20}},
        {"image_14", {145, 600, 60, 45}}},
       645,
       96,
       {248, 180, 100, 34}},
  };
  // The same test body runs for each device, so every pass sets up its own installation and opens
  // a new screen.
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.device.name);
    qm::testing::TestRun run;
    Start(c.device);
    CreditsScreen* screen = OpenCredits();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(StandInScreen::IsStandIn(screen));
    EXPECT_EQ(screen->GetId(), "CreditsScreen");
    EXPECT_EQ(screen->GetType(), "credits");
    // The ids are compared as an ordered list, so a widget that is added, dropped or moved among
    // its siblings fails here.
    EXPECT_EQ(ChildIds(*screen),
              (std::vector<std::string>{"background_img", "decor_img", "text_back_container",
                                        "credits_dlg", "back_btn", "text_back_header",
                                        "text_back_footer_left", "text_back_footer_right",
                                        "support_fps_cnt"}));
    // The counter is reached by the field name "fps_cnt", although its id among the children is
    // "support_fps_cnt".
    EXPECT_NE(screen->GetField("fps_cnt"), nullptr);
    ExpectRect(screen->background()->rect(), c.background, "background");
    EXPECT_EQ(screen->GetField("text_back_container")->rect(), c.text_back);
    EXPECT_EQ(screen->GetField("decor_img")->rect(), c.decor);
    EXPECT_EQ(screen->back_btn()->rect(), c.back_btn);
    EXPECT_EQ(scroll_->rect(), c.scroll);
    // The wide tablet and the phone list only some of the widgets; the total checked after the
    // loop covers the number of the rest.
    for (const auto& [id, rect] : c.column) {
      const engine::Widget* w = scroll_->content()->FindChild(id);
      ASSERT_NE(w, nullptr) << id;
      ExpectRect(AtTop(w), rect, id);
    }
    EXPECT_EQ(credits_->credits_height(), c.credits_height);
    EXPECT_EQ(credits_->number_of_pages(), c.pages);
    // Seven lines and two pictures. The empty rows between blocks make no widgets, though they do
    // use up numbers in the ids.
    EXPECT_EQ(credits_->labels().size() + credits_->images().size(), 9u);

    // The confirmation does not exist until it is first asked for, so it has to be opened before
    // its button can be measured.
    screen->onBackBtnClick();
    ASSERT_NE(screen->exit_confirm(), nullptr);
    EXPECT_EQ(screen->exit_confirm()->ok_btn()->rect(), c.ok_btn);
  }
}

// Titles use the larger font with a shadow font, other lines the smaller one without a shadow. A
// link is kept as a tag under the label's id, and a title can carry one just as a part can.
TEST_F(CreditsTest, LinesCarryTheirFontsAndLinks) {
  Start(kTablet43);
  ASSERT_NE(OpenCredits(), nullptr);
  struct Case {
    const char* id;
    const char* text;
    const char* font;
    const char* shadow;
    const char* link;
  };
  const Case cases[] = {
      {"label_1", "Studio", "g_all_white_normal_06_fnt", "g_all_black_normal_06_fnt", ""},
      {"label_2", "Ann", "g_all_white_normal_05_fnt", "", ""},
      {"label_11", "Links", "g_all_white_normal_06_fnt", "g_all_black_normal_06_fnt",
       "https://example.com/a"},
      {"label_12", "Site", "g_all_white_normal_05_fnt", "", "https://example.com/b"},
      {"label_13", "Plain", "g_all_white_normal_05_fnt", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    engine::Label* label = Line(c.id);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->font(), c.font);
    EXPECT_EQ(label->shadow_font(), c.shadow);
    EXPECT_EQ(credits_->GetLabelTag(c.id), c.link);
  }
}

// Covers lists that cannot be used at all and lists with single bad entries. Entries that are not
// tables, the 7 and the "D", are skipped without using up a row, and the lines around them are
// still built.
TEST_F(CreditsTest, AnUnreadableListLeavesAnEmptyColumnAndOddSizesTakeOneRow) {
  struct Case {
    const char* name;
    const char* list;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"not data", "CreditsList = { { title = ", {}},
      {"another root name", "Credits = { { title = { text = \"A\" } } }", {}},
      {"odd sizes",
       "CreditsList = { 7, { title = { text = \"A\", size = \"two\" },"
       " parts = { { text = \"B\", size = -3 }, { text = \"C\", size = 1.5 }, \"D\" } } }",
       {"label_1", "label_2", "label_3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Start(kTablet43, c.list);
    ASSERT_NE(OpenCredits(), nullptr);
    std::vector<std::string> lines;
    for (const engine::Label* label : credits_->labels()) lines.push_back(label->id());
    // Ids count rows, so label_2 and label_3 following directly show that the sizes "two" and -3
    // each took one row.
    EXPECT_EQ(lines, c.lines);
    if (c.lines.empty()) {
      EXPECT_TRUE(engine::LogContains("[credits] the credits list is unreadable"));
      // With no content, 772 / 10 rounds down to 77 pages.
      EXPECT_EQ(credits_->number_of_pages(), 77);  // the view's height alone
    }
    // The crawl runs even when the column has no lines, so an unreadable list still leaves a
    // working screen.
    EXPECT_TRUE(scroll_->IsScrolling());
  }
}

// Checks the list of the installation instead of a test list: it must load without a message from
// the credits, each picture's sprite must have a known size, and each link must be one that the
// link opener accepts.
TEST_F(CreditsTest, TheShippedListBuildsWithKnownPicturesAndOpenableLinks) {
  Start(kTablet43, nullptr);
  ASSERT_NE(OpenCredits(), nullptr);
  EXPECT_FALSE(engine::LogContains("[credits]"));
  EXPECT_FALSE(credits_->labels().empty());
  ASSERT_FALSE(credits_->images().empty());
  for (const engine::Image* image : credits_->images())
    EXPECT_TRUE(engine::FindSpriteSize(image->sprite()).has_value()) << image->sprite();
  EXPECT_TRUE(engine::FindSpriteSize(CreditsScreen::kBackgroundSprite).has_value());
  int links = 0;
  for (const engine::Label* label : credits_->labels()) {
    const std::string link = credits_->GetLabelTag(label->id());
    if (link.empty()) continue;
    ++links;
    EXPECT_TRUE(engine::IsOpenableLink(link)) << link;
  }
  // Without this the loop above would also pass for a list with no links.
  EXPECT_GT(links, 0);
}

// ---- the crawl ----

TEST_F(CreditsTest, TheCrawlStartsAgainFromTheTopOnceTheLastLineHasLeftTheView) {
  Start(kTablet43);
  ASSERT_NE(OpenCredits(), nullptr);
  EXPECT_TRUE(credits_->IsOpened());
  EXPECT_FALSE(credits_->IsModal());
  EXPECT_TRUE(scroll_->IsScrolling());
  // Label_1 rests at 798 and the view ends at 770, so this holds as long as the column has crawled
  // less than 58 px.
  EXPECT_TRUE(credits_->IsSlowScroll());
  // The column starts below the view.
  EXPECT_GT(Line("label_1")->rect().y, scroll_->rect().Bottom() - 30);

  const engine::Image* last = credits_->images().back();
  int highest = 0;
  bool jumped = false;
  // Runs at most 1000 frames of 100 ms, so a crawl that never starts again fails at the assertion
  // below instead of hanging.
  for (int i = 0; i < 1000 && !jumped; ++i) {
    const int before = scroll_->PageY();
    // Read before the frame: once the column has jumped to the top, the last picture is below the
    // view again and its place no longer tells whether it had left.
    const bool last_gone = last->rect().Bottom() <= scroll_->y();
    engine::Frame(100);
    // The crawl only moves forward, so a smaller page number means that it has started again.
    if (scroll_->PageY() < before) {
      jumped = true;
      EXPECT_TRUE(last_gone) << "jumped back while the last picture was in view";
    } else {
      highest = scroll_->PageY();
    }
  }
  ASSERT_TRUE(jumped);
  // 60 pages before the end of the content.
  EXPECT_EQ(highest, credits_->number_of_pages() - 60 - 1);
  EXPECT_LE(scroll_->PageY(), 1);
  EXPECT_GT(Line("label_1")->rect().y, scroll_->rect().Bottom() - 30);
  EXPECT_TRUE(scroll_->IsScrolling());
  EXPECT_TRUE(credits_->IsSlowScroll());
  // Shows that the crawl really moves after the restart and is not merely flagged as scrolling.
  const double offset = scroll_->Offset().y;
  engine::Pump(2000);
  EXPECT_GT(scroll_->Offset().y, offset);
}

TEST_F(CreditsTest, ADragMovesTheColumnAndTheCrawlGoesOnFromThere) {
  Start(kTablet43);
  ASSERT_NE(OpenCredits(), nullptr);
  engine::Pump(1000);
  const double before = scroll_->Offset().y;
  engine::DragFromTo({350, 500}, {350, 300});
  engine::Frame(16);
  EXPECT_FALSE(scroll_->IsDragging());
  // Moving the finger up 200 px raises the offset by as much. The tolerance of 2 leaves room for
  // what the column crawls during the frames of the drag.
  EXPECT_NEAR(scroll_->Offset().y, before + 200, 2);
  // Pages are 10 px and rounded to the nearest one: an offset of 47 gives floor(4.7 + 0.5) = 5.
  EXPECT_EQ(credits_->page_at_touch_start().y, static_cast<int>(std::floor(before / 10 + 0.5)));
  EXPECT_TRUE(scroll_->IsScrolling());
  EXPECT_TRUE(credits_->IsSlowScroll());
  engine::Pump(1000);
  EXPECT_GT(scroll_->Offset().y, before + 200);
  EXPECT_TRUE(engine::OpenedLinks().empty());
}

// ---- taps ----

TEST_F(CreditsTest, ATapOpensTheLinkOfItsLineAndTheCrawlGoesOn) {
  struct Case {
    const char* line;
    std::vector<std::string> links;
  };
  const Case cases[] = {
      {"label_11", {"https://example.com/a"}},
      {"label_12", {"https://example.com/b"}},
      {"label_13", {}},
      {"label_2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    qm::testing::TestRun run;
    Start(kTablet43);
    ASSERT_NE(OpenCredits(), nullptr);
    engine::Label* line = Line(c.line);
    ASSERT_NE(line, nullptr);
    Show(line);
    EXPECT_FALSE(scroll_->IsScrolling());
    Tap(line);
    EXPECT_EQ(engine::OpenedLinks(), c.links);
    EXPECT_TRUE(scroll_->IsScrolling());
    EXPECT_TRUE(credits_->IsSlowScroll());
  }
}

// The column's page is noted when the touch starts and compared when it ends. A line with a link
// is pressed in both cases, so it is the change of page that keeps the link closed.
TEST_F(CreditsTest, ATouchThatEndsOnAnotherPageOpensNoLink) {
  struct Case {
    const char* name;
    bool drag;  // else the finger rests while the column crawls under it
  };
  for (const Case& c : {Case{"held while crawling", false}, Case{"dragged off", true}}) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Start(kTablet43);
    ASSERT_NE(OpenCredits(), nullptr);
    engine::Label* line = Line("label_12");
    ASSERT_NE(line, nullptr);
    Show(line);
    // Show has stopped the crawl, so it is started again towards the last page; otherwise the
    // column would stand still under the resting finger.
    scroll_->ScrollToPage(0, credits_->number_of_pages(), true);  // crawling again
    // A copy taken before the press, so the touch point stays fixed on the screen while the line
    // moves on.
    const Rect r = line->rect();
    const engine::Point at{r.x + r.w / 2, r.y + r.h / 2};
    engine::PressAt(at.x, at.y);
    engine::Frame(16);
    if (c.drag) {
      // 40 px upwards is four pages, more than rounding to the nearest page could hide.
      engine::MoveTo(at.x, at.y - 40);
      engine::ReleaseAt(at.x, at.y - 40);
    } else {
      engine::Pump(1000);
      engine::ReleaseAt(at.x, at.y);
    }
    engine::Frame(16);
    EXPECT_NE(scroll_->PageY(), static_cast<int>(credits_->page_at_touch_start().y));
    EXPECT_TRUE(engine::OpenedLinks().empty());
    EXPECT_TRUE(scroll_->IsScrolling());
  }
}

// ---- the save ----

TEST_F(CreditsTest, ARestartWhileTheCreditsShowOpensTheTownMap) {
  Start(kTablet43);
  // Where the player was before: a scene, and a pending next screen.
  User::SetCurrentScreen(Table::Map({{"screen_id", "PoliceLocation"}, {"combo_value", 3}}));
  User::SetNextScreenId("ParkLocation");
  UserSaves::Data()->Get("settings").TablePtr()->Set("music_volume", 12);
  UserSaves::Data()->Get("settings").TablePtr()->Set("effects_volume", 34);
  UserSaves::SaveData();
  ASSERT_NE(OpenCredits(), nullptr);
  EXPECT_TRUE(engine::LogContains("CreditsScreen fade in"));
  EXPECT_EQ(AudioManager::GetMusicVolume(), 12);
  EXPECT_EQ(AudioManager::GetSoundVolume(), 34);

  // The game starts again from the file written at the fade-in.
  UserSaves::Data()->Set("current_screen", Value());
  ASSERT_TRUE(UserSaves::LoadUserData());
  EXPECT_EQ(User::GetNextScreenId(), std::nullopt);
  EXPECT_EQ(User::GetCurrentScreenId(), "SelectorScreen");
  // Only the screen id is left: the combo_value of the earlier scene is not carried over to the
  // town map.
  EXPECT_EQ(UserSaves::Data()->Get("current_screen").TablePtr()->Size(), 1u);
  EXPECT_EQ(ScreenManager::GetFadingScreenId(), "SelectorScreen");
  Value history = UserSaves::Data()->Get("screen_history");
  ASSERT_TRUE(history.IsTable());
  // New entries go to the end of the history, so the one at index Length is the newest.
  const Value newest = history.TablePtr()->Get(history.TablePtr()->Length());
  ASSERT_TRUE(newest.IsTable());
  EXPECT_EQ(newest.TablePtr()->Get("id").String(), "CreditsScreen");
  EXPECT_EQ(newest.TablePtr()->Get("type").String(), "credits");
}

TEST_F(CreditsTest, LeavingTheApplicationClosesTheWindowWithoutSaving) {
  Start(kTablet43);
  CreditsScreen* screen = OpenCredits();
  ASSERT_NE(screen, nullptr);
  const std::string saved = Bytes("data/user.tbl");
  ASSERT_FALSE(saved.empty());
  // Makes the data in memory differ from the file; if Exit saved, the bytes compared below would
  // change.
  UserSaves::Data()->Set("user_name", "changed");
  screen->Exit();
  EXPECT_TRUE(engine::Display().close_requested);
  EXPECT_EQ(Bytes("data/user.tbl"), saved);
}

// ---- the exit confirmation ----

TEST_F(CreditsTest, TheBackKeyOpensOrClosesTheConfirmationByItsState) {
  struct Step {
    // A key step ignores ms, and a wait step uses only ms. A wait of 500 ms lets a transition
    // finish, while 100 ms stops in the middle of one.
    bool key;  // else wait
    double ms;
  };
  struct Case {
    const char* name;
    std::vector<Step> before;
    ViewState after_key;
    bool is_open_after_key;
    ViewState settled;
  };
  const Step key{true, 0};
  const std::vector<Case> cases = {
      {"closed: opens", {}, ViewState::Opening, false, ViewState::Opened},
      {"opening: asked to open again",
       {key, {false, 100}},
       ViewState::Opening,
       false,
       ViewState::Opened},
      {"open: closes", {key, {false, 500}}, ViewState::Closing, true, ViewState::Closed},
      {"closing: asked to close again",
       {key, {false, 500}, key, {false, 100}},
       ViewState::Closing,
       true,
       ViewState::Closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Start(kTablet43);
    CreditsScreen* screen = OpenCredits();
    ASSERT_NE(screen, nullptr);
    // The confirmation is created by the first request, so a screen that has just opened has none.
    EXPECT_EQ(screen->exit_confirm(), nullptr);
    for (const Step& step : c.before) {
      if (step.key) {
        engine::PressKey(engine::Key::Back);
        engine::Frame(16);
      } else {
        engine::Pump(step.ms);
      }
    }
    engine::PressKey(engine::Key::Back);
    engine::Frame(16);
    CreditsExitConfirmDialog* confirm = screen->exit_confirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetViewState(), c.after_key);
    EXPECT_EQ(confirm->IsOpen(), c.is_open_after_key);
    engine::Pump(500);
    EXPECT_EQ(confirm->GetViewState(), c.settled);
    EXPECT_EQ(confirm->IsOpen(), c.settled == ViewState::Opened);
    // Whatever the key does to the confirmation, it does not leave the credits.
    EXPECT_EQ(engine::CurrentScreen(), screen);
  }
}

// Unlike the back key, the button never closes the confirmation: with the dialog already open, a
// second click leaves it open and makes no new one.
TEST_F(CreditsTest, TheBackButtonOnlyOpensTheConfirmation) {
  Start(kTablet43);
  CreditsScreen* screen = OpenCredits();
  ASSERT_NE(screen, nullptr);
  Tap(screen->back_btn());
  EXPECT_EQ(Sounds("all_button_click_snd"), 1);
  CreditsExitConfirmDialog* confirm = screen->exit_confirm();
  ASSERT_NE(confirm, nullptr);
  engine::Pump(500);
  EXPECT_TRUE(confirm->IsOpen());
  EXPECT_EQ(confirm->GetOrder(), 20);
  EXPECT_TRUE(confirm->IsShaded());
  EXPECT_EQ(Sounds("int_dialog_open_snd"), 1);
  EXPECT_EQ(ScriptBaseDialog::GetTopDialogFromOpenedQueue(), confirm);
  EXPECT_EQ(screen->TopDialog(), confirm);
  // The handler is called directly and plays the click sound itself, which is why the count below
  // reaches 2.
  screen->onBackBtnClick();
  engine::Pump(500);
  EXPECT_TRUE(confirm->IsOpen());
  EXPECT_EQ(screen->exit_confirm(), confirm);  // one instance only
  EXPECT_EQ(Sounds("all_button_click_snd"), 2);
}

TEST_F(CreditsTest, CancelTheCloseButtonAndATapOutsideOnlyCloseTheConfirmation) {
  struct Case {
    const char* name;
    const char* widget;  // none: a tap outside the dialog's controls
    long clicks;
  };
  const Case cases[] = {
      {"cancel", "cancel_btn", 1}, {"close button", "close_btn", 1}, {"outside", nullptr, 0}};
  Start(kTablet43);
  CreditsScreen* screen = OpenCredits();
  ASSERT_NE(screen, nullptr);
  // The cases share one screen, so each pass also shows that the confirmation can be opened again
  // after the close before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen->onBackBtnClick();
    engine::Pump(500);
    CreditsExitConfirmDialog* confirm = screen->exit_confirm();
    ASSERT_TRUE(confirm->IsOpen());
    // Counted after the dialog has opened, because onBackBtnClick adds a click of its own. The
    // checks below compare differences, as the totals grow from case to case.
    const long clicks = Sounds("all_button_click_snd");
    const long closes = Sounds("int_dialog_close_snd");
    if (c.widget) {
      Tap(confirm->GetField(c.widget));
    } else {
      // A tap outside closes the dialog without a click sound, since no button is hit.
      Tap(40, 40);
    }
    EXPECT_EQ(Sounds("all_button_click_snd") - clicks, c.clicks);
    engine::Pump(500);
    EXPECT_FALSE(confirm->IsOpen());
    EXPECT_TRUE(confirm->IsClosed());
    EXPECT_EQ(Sounds("int_dialog_close_snd") - closes, 1);
    EXPECT_EQ(ScriptBaseDialog::GetTopDialogFromOpenedQueue(), nullptr);
    EXPECT_EQ(engine::CurrentScreen(), screen);
  }
}

TEST_F(CreditsTest, OkClosesTheConfirmationAndFadesToTheTownMap) {
  Start(kTablet43);
  CreditsScreen* screen = OpenCredits();
  ASSERT_NE(screen, nullptr);
  screen->onBackBtnClick();
  engine::Pump(500);
  CreditsExitConfirmDialog* confirm = screen->exit_confirm();
  EXPECT_EQ(confirm->warning_lbl()->text(), "menu_leave_warning_lbl");
  EXPECT_EQ(confirm->ok_btn()->text(), "btn_menu_ok");
  EXPECT_EQ(confirm->ok_btn()->sprites().up, "medium_green_btn_up_spr");
  EXPECT_EQ(confirm->cancel_btn()->text(), "ho_exit_cancel");
  EXPECT_EQ(confirm->cancel_btn()->sprites().down, "medium_red_btn_down_spr");
  const long clicks = Sounds("all_button_click_snd");
  Tap(confirm->ok_btn());
  EXPECT_EQ(Sounds("all_button_click_snd") - clicks, 1);
  // Waits for the fade that OK starts and returns the screen that is showing afterwards.
  engine::Screen* map = Settle();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetId(), "SelectorScreen");
}

}  // namespace
}  // namespace qm::testing
