// The town map's small notices: the not-available notice's modes and the values its texts take,
// the house notice's store page, the location card's texts, the level-cap congratulation's place
// in the queue and the Twitter notice closing on focus loss.
#include <gtest/gtest.h>

#include <string>

#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/link_opener.h"
#include "game/common/constants/store_info.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_experience.h"
#include "game/rules/selectors/actions/event_fixture.h"
#include "game/ui/selectors/level_cap_reached_dialog.h"
#include "game/ui/selectors/location_info_dialog.h"
#include "game/ui/selectors/selector_house_not_available_dialog.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "game/ui/social/twitter_login_dialog.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

using Mode = SelectorNotAvailableDialog::Mode;

// One row of the mode table. The name labels the case in test names and failure output, and the
// other fields hold the mode to open and the exact texts it must show.
struct ModeCase {
  const char* name;
  Mode mode;
  const char* title;
  const char* info;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ModeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one EventTest already has.
class NotAvailableModeTest : public EventTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(NotAvailableModeTest, EachModeShowsItsTitleAndText) {
  const ModeCase& c = GetParam();
  SelectorNotAvailableDialog* dialog = SelectorNotAvailableDialog::OpenInstance(screen_, c.mode);
  Settle();
  // Fatal, so the labels are not read from a dialog that failed to open.
  ASSERT_TRUE(dialog->IsOpened());
  EXPECT_EQ(dialog->title_lbl()->text(), c.title);
  EXPECT_EQ(dialog->info_lbl()->text(), c.info);
  EXPECT_EQ(dialog->close_btn(), nullptr) << "no cancel button";
  // The count is exact: a sound played twice fails just as a missing one does.
  EXPECT_EQ(Sounds("int_dialog_open_snd"), 1);
  Tap(dialog->ok_btn());
  Settle();
  EXPECT_FALSE(dialog->IsOpened());
  EXPECT_EQ(Sounds("notebook_pages_snd"), 1);
}

// The diary row sets no level, so it relies on the fixture's player starting below level 3. From
// level 3 on the same mode shows the text about finishing quests.
INSTANTIATE_TEST_SUITE_P(
    Modes, NotAvailableModeTest,
    ::testing::Values(
        ModeCase{"plain", Mode::Default, "Not available yet",
                 "Friends are not available right now. Please try again later."},
        // The diary's quest follows the station master's, which starts at level 3.
        ModeCase{"diary", Mode::Notebook, "Not available yet",
                 "The diary opens after a quest that starts at level 3."},
        ModeCase{"wheel", Mode::WheelOfFortune, "Not available yet",
                 "The wheel of fortune opens at level 7."},
        ModeCase{"not_a_friend", Mode::NotFriend, "Friends",
                 "This player is not your friend yet. Wait until your invitation is accepted."},
        ModeCase{"no_strength", Mode::NoStrength, "Friends",
                 "You do not have enough strength for this."}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return NameOf(info.param.name); });

// The player level to set before the notice opens, and the text expected for it.
struct DiaryLockCase {
  const char* name;
  int64_t level;
  const char* info;
};
void PrintTo(const DiaryLockCase& c, std::ostream* os) {
  *os << c.name;
}

class DiaryLockTest : public EventTest, public ::testing::WithParamInterface<DiaryLockCase> {};

// The diary opens after the station master's quest, which starts at level 3: before that level
// the notice names it, from it on the quest the diary waits for.
TEST_P(DiaryLockTest, TheNoticeTellsWhatTheDiaryWaitsFor) {
  // The level comes before OpenInstance, so that the notice opens for a player who already has it.
  User::SetUserLevel(GetParam().level);
  SelectorNotAvailableDialog* dialog =
      SelectorNotAvailableDialog::OpenInstance(screen_, Mode::Notebook);
  Settle();
  EXPECT_EQ(dialog->info_lbl()->text(), GetParam().info);
}

// The rows sit on both sides of the boundary. Level 2 is the last one that gets the level text,
// while 3 already shares its text with 6, so the comparison is "below 3" and not "up to 3".
INSTANTIATE_TEST_SUITE_P(
    Levels, DiaryLockTest,
    ::testing::Values(
        DiaryLockCase{"below_the_quests_level", 2,
                      "The diary opens after a quest that starts at level 3."},
        DiaryLockCase{"at_the_quests_level", 3,
                      "The diary opens after a quest: finish the quests in your list."},
        DiaryLockCase{"past_it", 6,
                      "The diary opens after a quest: finish the quests in your list."}),
    [](const ::testing::TestParamInfo<DiaryLockCase>& info) { return NameOf(info.param.name); });

// A diary quest that starts by level alone names its level.
TEST_F(EventTest, ADiaryQuestStartedByLevelNamesTheLevel) {
  // The edit goes into a deep copy, which leaves the table returned by RequireUnit as it was.
  TableRef balance = DeepCopy(RequireUnit("assets/downloadable/balance", {"balance"}));
  // The pointer leads into the copy, so the RawSet below changes the balance that is then
  // published.
  Table* quest =
      RawGetPath(balance, {"quests_settings", "SmallStoryQuest_OpenNotebook"}).TablePtr();
  ASSERT_NE(quest, nullptr);
  quest->RawSet(Value("start_by_level_up"), Value(5));
  Balance::Publish(Balance::Ref(Value(balance)));
  // Level 6 is already past the 5 set above, yet the notice still names level 5. With the unedited
  // quest, a player of level 6 is told to finish the quests in the list instead.
  User::SetUserLevel(6);
  SelectorNotAvailableDialog* dialog =
      SelectorNotAvailableDialog::OpenInstance(screen_, Mode::Notebook);
  Settle();
  EXPECT_EQ(dialog->info_lbl()->text(), "The diary opens at level 5.");
}

// A balance without the diary's quest leaves the diary at its default level, and the log says so.
TEST_F(EventTest, TheDiaryWithoutItsQuestInTheBalanceIsLogged) {
  TableRef balance = DeepCopy(RequireUnit("assets/downloadable/balance", {"balance"}));
  Table* quests = RawGetPath(balance, {"quests_settings"}).TablePtr();
  ASSERT_NE(quests, nullptr);
  // Storing an empty Value removes the quest's entry, while the rest of quests_settings stays in
  // place.
  quests->RawSet(Value("SmallStoryQuest_OpenNotebook"), Value());
  Balance::Publish(Balance::Ref(Value(balance)));
  // The returned dialog is not needed, because this test looks only at the log.
  SelectorNotAvailableDialog::OpenInstance(screen_, Mode::Notebook);
  Settle();
  EXPECT_TRUE(
      engine::LogContains("[SelectorNotAvailableDialog] There is no balance settings for "
                          "SmallStoryQuest_OpenNotebook: the diary opens at level 3"));
}

// The notice is opened in another mode first, so the second opening has to replace the title
// "Friends" and not merely show a fresh default.
TEST_F(EventTest, TheNotAvailableNoticeWithoutAModeIsThePlainOneAndATapBesideClosesIt) {
  SelectorNotAvailableDialog::OpenInstance(screen_, Mode::NotFriend);
  Settle();
  // This pointer is also read after the second OpenInstance, so the test counts on the screen
  // reusing one instance of the dialog.
  SelectorNotAvailableDialog* dialog = SelectorNotAvailableDialog::GetInstance(screen_);
  Tap(10, 10);
  Settle();
  EXPECT_FALSE(dialog->IsOpened());
  SelectorNotAvailableDialog::OpenInstance(screen_, Mode::Default);
  Settle();
  EXPECT_EQ(dialog->mode(), Mode::Default);
  EXPECT_EQ(dialog->title_lbl()->text(), "Not available yet");
}

TEST_F(EventTest, OneTapOnTheHouseNoticeClosesItAndOpensTheStorePage) {
  StoreInfo::InstallDefault();
  // Links are counted from this baseline, so entries already in the list do not affect the result.
  const std::size_t links = engine::OpenedLinks().size();
  SelectorHouseNotAvailableDialog* dialog = SelectorHouseNotAvailableDialog::OpenInstance(screen_);
  Settle();
  EXPECT_EQ(dialog->title_lbl()->text(), "Coming soon");
  EXPECT_EQ(dialog->ok_btn()->text(), "Rate it");
  Tap(dialog->ok_btn());
  Settle();
  EXPECT_FALSE(dialog->IsOpened());
  // Exactly one more link: the same tap both closed the notice and opened the page.
  EXPECT_EQ(engine::OpenedLinks().size(), links + 1);

  // The round close button only closes it.
  SelectorHouseNotAvailableDialog::OpenInstance(screen_);
  Settle();
  Tap(dialog->close_round_btn());
  Settle();
  EXPECT_FALSE(dialog->IsOpened());
  // Still one above the baseline, and that one came from the OK button earlier.
  EXPECT_EQ(engine::OpenedLinks().size(), links + 1);
}

TEST_F(EventTest, TheLocationCardTellsWhereASceneLiesAndWhatAMiniGameAsks) {
  LocationInfoDialog* dialog = LocationInfoDialog::OpenInstance(screen_, "PorchLocation");
  Settle();
  ASSERT_TRUE(dialog->IsOpened());
  EXPECT_EQ(dialog->title_lbl()->text(), "Porch");
  EXPECT_EQ(dialog->info_lbl()->text(), "Porch lies in Bakerson St. 18.");
  // Unlike the not-available notice, the card opens without the dialog sound. Its OK button gives
  // only the click sound, and closing adds none.
  EXPECT_EQ(Sounds("int_dialog_open_snd"), 0);
  Tap(dialog->ok_btn());
  Settle();
  EXPECT_EQ(Sounds("all_button_click_snd"), 1);
  EXPECT_EQ(Sounds("int_dialog_close_snd"), 0);

  // A puzzle id goes through the same call as a scene id, but the card then shows the game's
  // instructions instead of an address.
  LocationInfoDialog::OpenInstance(screen_, "JigsawMirrorPuzzle");
  Settle();
  EXPECT_EQ(dialog->info_lbl()->text(),
            "Drag the pieces of the broken mirror to their places before the time runs out. A "
            "piece dropped close to its place snaps in; any other flies back.");
  Tap(10, 10);  // beside it: closed without a sound
  Settle();
  EXPECT_FALSE(dialog->IsOpened());
  // The count covers the whole test: the 1 is the earlier tap on OK, and the tap beside the card
  // added nothing.
  EXPECT_EQ(Sounds("all_button_click_snd"), 1);
}

TEST_F(EventTest, TheLocationCardOpensAtOnceOverAQueuedDialog) {
  LevelCapReachedDialog* cap = LevelCapReachedDialog::OpenInstance(screen_);  // queued, shown
  Settle();
  // If the congratulation were not open here, the card would have nothing to open over and the
  // checks below would prove little.
  ASSERT_TRUE(cap->IsOpened());
  LocationInfoDialog* info = LocationInfoDialog::OpenInstance(screen_, "PorchLocation");
  Settle();
  EXPECT_TRUE(info->IsOpened()) << "outside the queue";
  EXPECT_TRUE(cap->IsOpened());
  // The card answers false here, while the queued congratulation answers true in the next test.
  EXPECT_FALSE(info->DoSerialize());
}

TEST_F(EventTest, TheLevelCapCongratulationWaitsForTheDialogShownBeforeIt) {
  auto* first =
      SelectorNotAvailableDialog::OpenInstance(screen_, Mode::Default);  // at once, not queued
  Settle();
  LevelCapReachedDialog* cap = LevelCapReachedDialog::OpenInstance(screen_);
  Settle();
  // The first notice was opened outside the queue, so it does not hold the congratulation back and
  // both are open together.
  EXPECT_TRUE(first->IsOpened());
  EXPECT_TRUE(cap->IsOpened());  // nothing waited in the queue
  EXPECT_TRUE(cap->DoSerialize());
  EXPECT_EQ(cap->title_lbl()->text(), "Congratulations!");
  EXPECT_EQ(cap->info_lbl()->text(), "You have reached the highest level of Quill Marsh!");
  // Focus loss leaves the congratulation open, in contrast to the Twitter notice in the next test.
  screen_->FocusLost();
  Settle();
  EXPECT_TRUE(cap->IsOpened());
}

TEST_F(EventTest, TheTwitterNoticeClosesAtOnceWhenTheGameLosesFocus) {
  TwitterLoginDialog* dialog = TwitterLoginDialog::OpenInstance(screen_);
  Settle();
  ASSERT_TRUE(dialog->IsOpened());
  // The button exists but is hidden. The not-available notice differs: its close_btn() is null.
  EXPECT_FALSE(dialog->close_btn()->IsVisible());
  // Focus is lost through the engine here, not by calling the screen's own handler as in the test
  // above.
  engine::LoseFocus();
  Settle();
  EXPECT_FALSE(dialog->IsOpened());
  // Closing an instance that is not open changes nothing.
  TwitterLoginDialog::CloseInstance(screen_);
  EXPECT_FALSE(dialog->IsOpened());
}

}  // namespace
}  // namespace qm::testing
