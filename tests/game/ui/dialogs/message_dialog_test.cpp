// The message box of amulets already at work and of plain notices: the once-a-second count of the
// amulet's time and the close at its end, the plain notice, switching between the two on one
// screen, its taps, its build order and its place on each device class.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "game/common/utils/strings.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/ui_steps.h"
#include "game/rules/amulet/amulet_host_recorder.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/message_dialog.h"

namespace qm::testing {
namespace {

using Modes = MessageDialog::Modes;

// The fixture plays the amulet panel itself. `ends_` maps an amulet id to its end on the device
// clock, and the `action_time` hook turns that into whole seconds left, so advancing engine frames
// is enough to move the count.
class MessageDialogTest : public BaseTest {
 protected:
  void SetUp() override { Start(kTablet43); }

  // Kept apart from SetUp so that a derived fixture can run the same preparation on another
  // device.
  void Start(const DeviceCase& d) {
    StartOn(d);
    CopySourceFile(std::string(MessageDialog::kLayoutUnit) + ".tbl");
    // The strings are fixed here so that the expected texts don't depend on the game's own table.
    // The longest time used in these tests is one hour, so the small format applies to each
    // expected time text; the full stop after the time is in none of these strings, the box adds
    // it.
    SetStringTable(Table::Map({
        {"timer_small_time_format", "%02d:%02d:%02d"},
        {"timer_big_time_format", "%dd %02d:%02d"},
        {"message_dialog_title_lbl", "Notice"},
        {MessageDialog::kInfoText, "Nobody knows"},
        {MessageDialog::kInfoFont, "info_fnt"},
        {MessageDialog::kAmuletText, "Already working"},
        {MessageDialog::kAmuletFont, "amulet_fnt"},
        {MessageDialog::kAmuletTimeText, "Left: "},
    }));
    // The amulet panel: an amulet runs until its end on the device clock; one without an end is
    // not on the panel.
    screen_ = LoadPlayScreen<AmuletHostPlayScreen>("SelectorScreen", &journal_);
    // A failed ASSERT leaves only this function, but it does so before the hook is set on a null
    // screen.
    ASSERT_NE(screen_, nullptr);
    screen_->action_time = [this](std::string_view id) -> std::optional<double> {
      // Counted before the lookup, so asking for an amulet that is not on the panel counts as a
      // read too.
      ++time_reads_;
      auto it = ends_.find(std::string(id));
      if (it == ends_.end()) return std::nullopt;
      // Rounding hides the fractions that short frames leave: with the end at 190 and the clock at
      // 100.4, the 89.6 seconds left are reported as 90.
      return std::round(it->second - engine::DeviceTime());
    };
  }

  // Stores an absolute end, not a duration, and replaces an earlier one for the same id. Zero
  // gives an amulet that ends right now, a negative value one that has already ended.
  void AmuletRunsFor(const std::string& id, double seconds) {
    ends_[id] = engine::DeviceTime() + seconds;
  }

  // The end has to be on the panel before the opening, because the box reads the time left while
  // it opens and closes again if there is none.
  MessageDialog* OpenAmulet(double seconds) {
    AmuletRunsFor(kAmulet, seconds);
    return MessageDialog::OpenInstance(screen_, Modes::Amulet, kAmulet);
  }

  // Long enough for an opening or closing to run to its end. Checks made before it see the state
  // right after a call, checks made after it see the final one.
  static void Settle() { engine::Pump(500); }
  static long Clicks() { return Sounds(MessageDialog::kClickSound); }
  // The box may have no timer at all, which counts as not armed.
  static bool TimerArmed(MessageDialog* d) { return d->timer() && d->timer()->IsArmed(); }

  static constexpr const char* kAmulet = "amulet_item_oil_lamp_big";

  AmuletHostPlayScreen* screen_ = nullptr;
  BaseJournal journal_;
  std::map<std::string, double> ends_;
  // Tests compare this count before and after a stretch of time to tell whether the refresh is
  // still running.
  int time_reads_ = 0;
};

TEST_F(MessageDialogTest, TheAmuletTimeCountsDownEverySecondAndTheBoxClosesAtZero) {
  MessageDialog* box = OpenAmulet(90);
  EXPECT_EQ(box->title_lbl()->text(), "Notice");
  EXPECT_EQ(box->message_lbl()->text(), "Already working");
  EXPECT_EQ(box->message_lbl()->font(), "amulet_fnt");
  EXPECT_TRUE(box->message_green_lbl()->IsVisible());
  // There has been no frame since the opening, so the first time text is set by the opening
  // itself: 90 seconds are 1 minute 30.
  EXPECT_EQ(box->message_green_lbl()->text(), "Left: 00:01:30.");
  EXPECT_TRUE(TimerArmed(box));

  engine::Frame(1000);
  EXPECT_TRUE(box->IsOpened());
  EXPECT_EQ(box->message_green_lbl()->text(), "Left: 00:01:29.");

  // 88 more frames of one second each: 89 - 88 leaves 1, the last value at which the box stays
  // open.
  engine::Pump(88000, 1000);
  EXPECT_TRUE(box->IsOpened());
  EXPECT_EQ(box->message_green_lbl()->text(), "Left: 00:00:01.");

  // The last tick writes the zero first and then starts the close. IsOpened is false at once,
  // while IsClosed has to wait for the closing to finish.
  engine::Frame(1000);
  EXPECT_EQ(box->message_green_lbl()->text(), "Left: 00:00:00.");
  EXPECT_FALSE(box->IsOpened());
  EXPECT_FALSE(TimerArmed(box));
  Settle();
  EXPECT_TRUE(box->IsClosed());
  EXPECT_EQ(Clicks(), 0);  // it closed by itself
}

TEST_F(MessageDialogTest, TheRefreshKeepsAboutOneSecondOnShortFrames) {
  MessageDialog* box = OpenAmulet(600);
  // The opening has already read the time, so only reads after this point are counted as
  // refreshes.
  const int before = time_reads_;
  engine::Pump(10000);
  // Over ten seconds of short frames each period can end a little late, and the tenth refresh may
  // then fall just outside the stretch. One refresh per frame would go far over the upper bound.
  EXPECT_GE(time_reads_ - before, 9);
  EXPECT_LE(time_reads_ - before, 10);
  // A new period starts on the frame after the last one ended, so the line may lag by a frame.
  const std::string text = box->message_green_lbl()->text();
  // 600 - 10 is 590 seconds, or 9:50; 9:51 is the same count one refresh behind.
  EXPECT_TRUE(text == "Left: 00:09:50." || text == "Left: 00:09:51.") << text;
}

TEST_F(MessageDialogTest, AnAmuletWithNoTimeLeftClosesTheBoxDuringItsOpening) {
  struct Case {
    const char* name;
    std::optional<double> seconds;  // none: the panel holds no such amulet
    // When false, the opening gets no id although the amulet has 90 seconds left, so the missing
    // id alone must close the box.
    bool give_id;
  };
  const Case cases[] = {
      {"no time left", 0.0, true},
      {"past its end", -5.0, true},
      {"not on the panel", std::nullopt, true},
      {"no amulet named", 90.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the case that is not on the panel would still find the end set by the case
    // before it.
    ends_.clear();
    if (c.seconds) AmuletRunsFor(kAmulet, *c.seconds);
    const std::optional<std::string> id =
        c.give_id ? std::optional<std::string>(kAmulet) : std::nullopt;
    MessageDialog* box = MessageDialog::OpenInstance(screen_, Modes::Amulet, id);
    // Checked before any frame runs: the close has to begin inside OpenInstance, and the timer
    // must not be left armed behind it.
    EXPECT_FALSE(box->IsOpened());
    EXPECT_FALSE(TimerArmed(box));
    Settle();
    EXPECT_TRUE(box->IsClosed());
    EXPECT_FALSE(TimerArmed(box));
  }
}

TEST_F(MessageDialogTest, TheInfoModeHasNoTimeLineAndClosesOnlyByATap) {
  struct Case {
    const char* name;
    const char* widget;  // none: a tap outside the controls
  };
  const Case cases[] = {
      {"the OK button", "ok_btn"},
      {"the close button", "close_btn"},
      {"a tap outside", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageDialog* box = MessageDialog::OpenInstance(screen_, Modes::Info);
    Settle();
    EXPECT_EQ(box->message_lbl()->text(), "Nobody knows");
    EXPECT_EQ(box->message_lbl()->font(), "info_fnt");
    EXPECT_FALSE(box->message_green_lbl()->IsVisible());
    EXPECT_FALSE(TimerArmed(box));
    // Five seconds would be several refreshes if a count were running; the box has to stay open
    // and never ask for a time.
    engine::Pump(5000);
    ASSERT_TRUE(box->IsOpened());
    // The counter is not reset between the passes, so zero holds for all the openings so far.
    EXPECT_EQ(time_reads_, 0);
    // Drops the sounds of the opening and of earlier passes, so that the count below is this tap's
    // alone.
    engine::ClearAudioRecord();
    if (c.widget) {
      Tap(box->GetField(c.widget));
    } else {
      // The corner lies well outside the paper, whose left edge is at x 287 on this tablet.
      Tap(10, 10);
    }
    Settle();
    EXPECT_TRUE(box->IsClosed());
    EXPECT_EQ(Clicks(), 1);
  }
}

TEST_F(MessageDialogTest, AnInfoOpeningAfterAnAmuletOneShowsNoTimeLine) {
  MessageDialog* box = OpenAmulet(90);
  Settle();
  Tap(box->close_btn());
  Settle();
  ASSERT_TRUE(box->IsClosed());
  EXPECT_EQ(MessageDialog::OpenInstance(screen_, Modes::Info), box);  // the same instance
  Settle();
  EXPECT_EQ(box->mode(), Modes::Info);
  // The id of the first opening must not survive on the reused instance.
  EXPECT_EQ(box->amulet_id(), std::nullopt);
  EXPECT_EQ(box->message_lbl()->text(), "Nobody knows");
  EXPECT_FALSE(box->message_green_lbl()->IsVisible());
  EXPECT_FALSE(TimerArmed(box));
  engine::Pump(5000, 1000);
  EXPECT_TRUE(box->IsOpened());
}

TEST_F(MessageDialogTest, AnInfoOpeningWhileTheAmuletCountRunsStopsIt) {
  MessageDialog* box = OpenAmulet(90);
  Settle();
  // Opened again without closing first, so the switch itself has to stop the timer and hide the
  // time line.
  MessageDialog::OpenInstance(screen_, Modes::Info);
  EXPECT_EQ(box->message_lbl()->text(), "Nobody knows");
  EXPECT_FALSE(box->message_green_lbl()->IsVisible());
  EXPECT_FALSE(TimerArmed(box));
  engine::Pump(5000, 1000);
  EXPECT_TRUE(box->IsOpened());
  // And back: the count starts again for the new amulet.
  AmuletRunsFor("amulet_item_cornucopia_big", 30);
  MessageDialog::OpenInstance(screen_, Modes::Amulet, "amulet_item_cornucopia_big");
  EXPECT_TRUE(box->message_green_lbl()->IsVisible());
  // The first amulet still has over 80 seconds left here, so 30 can only come from the new id.
  EXPECT_EQ(box->message_green_lbl()->text(), "Left: 00:00:30.");
  EXPECT_TRUE(TimerArmed(box));
}

TEST_F(MessageDialogTest, ClosingWhileTheCountRunsStopsTheRefresh) {
  MessageDialog* box = OpenAmulet(90);
  engine::Frame(1000);
  ASSERT_EQ(box->message_green_lbl()->text(), "Left: 00:01:29.");
  Tap(box->close_btn());
  // Checked before the closing has finished: the timer stops when the close begins, not when it
  // ends.
  EXPECT_FALSE(TimerArmed(box));
  const int reads = time_reads_;
  engine::Pump(5000, 1000);
  EXPECT_TRUE(box->IsClosed());
  // Neither the closing nor the five seconds after it may read the time, so the text below also
  // stays at its last value.
  EXPECT_EQ(time_reads_, reads);
  EXPECT_EQ(box->message_green_lbl()->text(), "Left: 00:01:29.");
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(MessageDialogTest, ItOpensAtOnceOverAQueuedDialogAndIsNeverSaved) {
  DialogA* queued = DialogA::OpenInstance(screen_);
  Settle();
  // The queued dialog must really be showing, otherwise the box would have nothing to open over.
  ASSERT_TRUE(queued->IsOpened());
  MessageDialog* box = MessageDialog::OpenInstance(screen_, Modes::Info);
  Settle();
  EXPECT_TRUE(box->IsOpened());
  EXPECT_TRUE(queued->IsOpened());
  EXPECT_FALSE(box->DoSerialize());
  EXPECT_FALSE(box->QueueProcess());
  // The queue still holds the first dialog only: the box is shown without entering it.
  EXPECT_EQ(QueueIds(screen_), (std::vector<std::string>{"a_dlg"}));
  EXPECT_EQ(screen_->GetField(DialogId::MessageDialog), box);
  EXPECT_TRUE(box->IsShaded());
}

TEST_F(MessageDialogTest, ItIsBuiltInItsOrderWithTheSeasonSkinBelowTheCloseButton) {
  // The skin has to be in the save before the box is built, since its decorations are one of the
  // children built below the close button.
  UserSaves::Data()->Set("selector_skin", EnumNumber(SelectorSkins::WINTER));
  MessageDialog* box = MessageDialog::OpenInstance(screen_, Modes::Info);
  EXPECT_EQ(ChildIds(*box),
            (std::vector<std::string>{"UI_disable_btn", "back_img", "dividing_line", "title_lbl",
                                      "message_lbl", "message_green_lbl", "ok_btn", "skin_cnt",
                                      "close_btn"}));
  // The back is the item-info template's with its title plate and without the item box.
  EXPECT_NE(box->back_img()->FindChild("dialog_title"), nullptr);
  EXPECT_EQ(box->back_img()->FindChild("item_img_back"), nullptr);
  EXPECT_EQ(box->ok_btn()->sprites().up, "medium_green_btn_up_spr");
}

TEST_F(MessageDialogTest, OpeningWithoutAScreenIsRefused) {
  // Caught by hand because the message is checked as well as the type. FAIL leaves the test if
  // nothing was thrown, and an exception of another type passes the handler and fails the test.
  try {
    MessageDialog::OpenInstance(nullptr, Modes::Info);
    FAIL() << "no assertion";
  } catch (const GameAssertion& e) {
    EXPECT_STREQ(e.what(), kNilValuePassed);
  }
}

TEST_F(MessageDialogTest, TheSupportOpeningPutsTheBigWisdomAmuletOnThePanel) {
  // Plays the panel accepting an amulet: whatever id it is given gets one hour, which the box then
  // shows as 01:00:00.
  screen_->assign = [&](const std::string& id) {
    AmuletRunsFor(id, 3600);
    return true;
  };
  MessageDialog::SupportOpenInstance(*screen_);
  // The support opening is not used for its result here; the box is fetched from the screen
  // afterwards.
  MessageDialog* box = MessageDialog::GetInstance(screen_);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(screen_->assigned, (std::vector<std::string>{"amulet_item_eye_wisdom_big"}));
  EXPECT_EQ(box->mode(), Modes::Amulet);
  EXPECT_EQ(box->amulet_id(), "amulet_item_eye_wisdom_big");
  EXPECT_EQ(box->message_green_lbl()->text(), "Left: 01:00:00.");
  Settle();
  EXPECT_TRUE(box->IsOpened());
}

TEST_F(MessageDialogTest, WithoutAnAmuletPanelTheSupportOpeningClosesAgain) {
  // With the hook empty the screen has no times to give. The box is still created, but finds no
  // time left and closes.
  screen_->action_time = nullptr;
  MessageDialog::SupportOpenInstance(*screen_);
  MessageDialog* box = MessageDialog::GetInstance(screen_);
  ASSERT_NE(box, nullptr);
  Settle();
  EXPECT_TRUE(box->IsClosed());
  EXPECT_FALSE(TimerArmed(box));
}

// ---------------------------------------------------------------- place on each device class

struct Placement {
  DeviceCase device;
  // Added to each x below: on the wide tablet the paper is expected at 287 + 171 = 458, on a 4:3
  // screen at its layout x.
  double offset;   // the wide-screen shift of the whole dialog
  double back_x;   // the paper back's layout x
  double title_x;  // the title's layout x
  double close_x;  // the close button's layout x
};
// GoogleTest finds this by its name and argument types and uses it to print the parameter in
// failure messages.
void PrintTo(const Placement& c, std::ostream* os) {
  *os << c.device.name;
}

class MessageDialogPlacementTest : public MessageDialogTest,
                                   public ::testing::WithParamInterface<Placement> {
 protected:
  // Replaces the base SetUp, so the device comes from the parameter and the fixed tablet is never
  // started.
  void SetUp() override { Start(GetParam().device); }
};

TEST_P(MessageDialogPlacementTest, TheDialogAndItsBackShiftTogetherByTheCentreOffset) {
  const Placement& p = GetParam();
  MessageDialog* box = OpenAmulet(90);
  Settle();
  // The paper is a child of the back widget and has to be looked up there; it shows whether the
  // shift also reaches nested parts.
  engine::Widget* paper = box->back_img()->FindChild("back_img");
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(paper->rect().x, p.back_x + p.offset);
  EXPECT_EQ(box->title_lbl()->rect().x, p.title_x + p.offset);
  EXPECT_EQ(box->close_btn()->rect().x, p.close_x + p.offset);
  // The tap catcher still covers the screen from its left edge.
  engine::Widget* catcher = box->FindChild("UI_disable_btn");
  ASSERT_NE(catcher, nullptr);
  // If the catcher moved with the dialog, a strip as wide as the offset would take no taps on the
  // left.
  EXPECT_EQ(catcher->rect().x, 0);
  EXPECT_GE(catcher->rect().x + catcher->rect().w, p.device.width);
}

// The wide devices repeat the layout x values of their class and differ only in the offset, so a
// wrong shift can't be hidden by a different layout.
INSTANTIATE_TEST_SUITE_P(Devices, MessageDialogPlacementTest,
                         ::testing::Values(Placement{kTablet43, 0, 287, 304, 700},
                                           Placement{kTablet169, 171, 287, 304, 700},
                                           Placement{kPhone, 0, 100, 110, 360},
                                           Placement{kWidePhone, 44, 100, 110, 360}),
                         ByDeviceName());

}  // namespace
}  // namespace qm::testing
