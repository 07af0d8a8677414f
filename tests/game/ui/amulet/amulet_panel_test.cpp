// The amulet strip of the town map with the daily award: an amulet enters at the top with its
// time, counts down, leaves at its end with its record, and a sixth cell brings the page buttons;
// a restart removes an ended amulet before any cell is built; the daily award pays its day once
// whichever way the dialog closes, a part on the fifth day and the dove amulet on day 25.
#include <gtest/gtest.h>

#include <string>

#include "engine/clock.h"
#include "engine/input.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_daily_award.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/ui/amulet/amulet_info_dialog.h"
#include "game/ui/amulet/amulet_panel.h"
#include "game/ui/daily_award/daily_award_dialog.h"
#include "game/ui/daily_award/daily_award_dialog_creation.h"
#include "game/ui/daily_award/daily_award_info_dialog.h"
#include "game/ui/selectors/map_fixture.h"

namespace qm::testing {
namespace {

// Fixture on the town map with the tutorial off. `Frames` here takes milliseconds of game time,
// not a number of frames, so the waits below can be read directly against the countdowns in
// seconds.
class AmuletPanelTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr);
    User::setTutorialActive(std::optional<bool>(false));
    Frames(500);
  }
  AmuletPanel& Panel() { return *map_->amulets_cnt()->amulet_pnl(); }

  SelectorScreen* map_ = nullptr;
};

TEST_F(AmuletPanelTest, AnAmuletCountsDownAndLeavesWithItsRecordAtItsEnd) {
  const std::string id(AmuletItemId::ExpBoostSmall);  // an hour
  ASSERT_TRUE(AmuletManager::AssignAmulet(id));
  // The big boost is of the same kind as the small one already running, so it has to be refused
  // and not replace or extend it.
  EXPECT_FALSE(AmuletManager::AssignAmulet(std::string(AmuletItemId::ExpBoostBig)))
      << "one per kind";
  Frames(200);
  AmuletItem* cell = Panel().GetCell(id);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetIndex(), 0);
  // Only 200 ms have passed, less than one tick, so the full hour still stands. After five more
  // seconds it is 3600 - 5 = 3595.
  EXPECT_EQ(cell->GetActionTime(), 3600);
  Frames(5000);
  EXPECT_EQ(cell->GetActionTime(), 3595);
  // The container must give the same remaining time as the cell; an empty optional would fail the
  // comparison too.
  EXPECT_EQ(map_->amulets_cnt()->GetAmuletActionTime(id), std::optional<double>(3595));

  // The player moves the clock past the end: the next tick removes the amulet.
  engine::SetDeviceTime(engine::DeviceTime() + 3600);
  Frames(5200);  // the removal's delay, effect and fade
  EXPECT_EQ(Panel().GetCell(id), nullptr);
  // The cell and the saved record are checked apart, since a record left behind would bring the
  // amulet back at the next start.
  EXPECT_FALSE(User::IsAmuletInPanel(id));
  EXPECT_EQ(Panel().amulets_count(), 0);
  EXPECT_TRUE(Panel().TakesTaps()) << "the panel never stalls after a removal";
}

TEST_F(AmuletPanelTest, ASixthCellBringsThePageButtons) {
  int placed = 0;
  // Six different kinds, because a second amulet of one kind is refused and would leave the strip
  // a cell short.
  for (std::string_view amulet :
       {AmuletItemId::CoinsBoostSmall, AmuletItemId::ExpBoostSmall, AmuletItemId::EnergySaveSmall,
        AmuletItemId::DropBoostSmall, AmuletItemId::DropChanceBoostSmall,
        AmuletItemId::ComboExtendSmall}) {
    // Counts only accepted amulets, so the check at five looks at a strip that really holds five,
    // and the final count shows that none was refused.
    if (AmuletManager::AssignAmulet(std::string(amulet))) ++placed;
    Frames(100);
    if (placed == 5) {
      EXPECT_FALSE(Panel().amulets_next_btn()->IsShown()) << "five fit a tablet's strip";
    }
  }
  ASSERT_EQ(placed, 6);
  EXPECT_TRUE(Panel().amulets_next_btn()->IsShown());
  EXPECT_TRUE(Panel().amulets_previous_btn()->IsShown());
  EXPECT_FALSE(Panel().amulets_previous_btn()->IsEnabled()) << "on page 0";
  EXPECT_TRUE(Panel().amulets_next_btn()->IsEnabled());
}

TEST_F(AmuletPanelTest, ARestartRemovesAnEndedAmuletBeforeBuildingItsCell) {
  const std::string ended(AmuletItemId::ExpBoostSmall);
  const std::string running(AmuletItemId::CoinsBoostBig);
  ASSERT_TRUE(AmuletManager::AssignAmulet(ended));
  ASSERT_TRUE(AmuletManager::AssignAmulet(running));
  Frames(200);
  // Writes the running amulets out before the clock jumps, as leaving the game would.
  map_->Serialize();
  // Two hours pass while the game is away.
  engine::SetDeviceTime(engine::DeviceTime() + 7200);
  // Called directly to stand for the restart, with no frame run since the jump. The ended amulet
  // can therefore be gone only through this call, not through the tick that removes amulets during
  // play.
  map_->amulets_cnt()->Initialize();
  EXPECT_FALSE(User::IsAmuletInPanel(ended));
  EXPECT_TRUE(User::IsAmuletInPanel(running));
  ASSERT_NE(Panel().GetCell(running), nullptr);
  // The big boost lasts three hours, 10800 s; two hours away leave 3600 s. The small one had 3600
  // s and ended an hour before the return.
  EXPECT_EQ(Panel().GetCell(running)->GetActionTime(), 10800 - 7200);
}

TEST_F(AmuletPanelTest, TheActiveAmuletDialogCountsWithItsCellAndClosesAtTheEnd) {
  const std::string id(AmuletItemId::ExpBoostSmall);
  // Opened first on purpose: the dialog has to pick up its amulet once the cell appears.
  AmuletInfoDialog::OpenInstance(map_, id);  // before the cell exists
  ASSERT_TRUE(AmuletManager::AssignAmulet(id));
  Frames(2600);
  AmuletInfoDialog* dialog = AmuletInfoDialog::GetInstance(map_);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpened());
  // After about 2.6 s the time is near 00:59:57. Leaving off the last digit accepts 00:59:50 to
  // 00:59:59, so the test does not hang on the exact tick.
  EXPECT_NE(dialog->message_time_lbl()->text().find("00:59:5"), std::string::npos)
      << "[" << dialog->message_time_lbl()->text() << "]";
  engine::SetDeviceTime(engine::DeviceTime() + 3600);
  Frames(2500);
  EXPECT_TRUE(dialog->IsClosed());
}

// ---------------------------------------------------------------- the daily award

class DailyAwardTest : public AmuletPanelTest {
 protected:
  // Brings the counter to the wanted day by starting again at day 1 and stepping it `day - 1`
  // times, so `Award(3, ...)` makes two steps. The fail mode is set before `Open`, so the dialog
  // opens in the state under test.
  DailyAwardDialog* Award(int day, bool fail_mode) {
    User::DailyAwardRestartDaysPlayed();
    for (int i = 1; i < day; ++i) User::DailyAwardUpdateDaysPlayedCounter();
    DailyAwardDialog* dialog = DailyAwardManager::createDailyAwardDialog(map_);
    dialog->SetFailModeValue(fail_mode);
    dialog->Open();
    Frames(1500);
    return dialog;
  }
};

TEST_F(DailyAwardTest, EachWayOfClosingPaysTheDayOnce) {
  DailyAwardDialog* dialog = Award(3, false);  // row 3: 200 coins
  ASSERT_TRUE(dialog->IsOpened());
  const double coins = User::GetMoneyValue();
  // Every way out is tried in a row with no frame between, so the later ones arrive while the
  // dialog is still closing. The money may grow by 200 only once, and the day may go from 3 to 4
  // but not further.
  dialog->onOkBtnClick();
  dialog->OnCancelBtnClick(true);
  dialog->OnCancelBtnClick(false);
  engine::LoseFocus();
  Frames(1500);
  engine::GainFocus();
  Frames(100);
  EXPECT_EQ(User::GetMoneyValue(), coins + 200);
  EXPECT_EQ(User::DailyAwardGetDaysPlayed(), 4);
}

TEST_F(DailyAwardTest, TheFifthDayPaysThePartAndDay25TheDoveAmulet) {
  // Each part takes five days, so day 10 is the fifth day of part 2 and pays that part.
  DailyAwardDialog* dialog = Award(10, false);
  dialog->onOkBtnClick();
  Frames(1500);
  EXPECT_EQ(User::GetItemQuantity("other_items_daily_amulet_part_2"), 1);
  EXPECT_EQ(User::DailyAwardGetDaysPlayed(), 11);

  // Supplies what the first four parts lack and skips one already held, so there is one of each.
  // The fifth is left out because day 25 itself has to pay it.
  for (int part = 1; part <= 4; ++part)
    if (User::GetItemQuantity(DailyAwardDialog::Amulet[part - 1].item) == 0)
      User::AddItem(DailyAwardDialog::Amulet[part - 1].item, 1, "test");
  dialog = Award(25, false);
  EXPECT_EQ(dialog->amulet_image()->alpha(), 1);
  // The fifth part is still faint, as it has not been paid yet, while the whole amulet is already
  // shown in full.
  EXPECT_EQ(dialog->part_image(5)->alpha(), 0.3);
  dialog->onOkBtnClick();
  Frames(2500);
  // The five parts are exchanged for the amulet: one amulet is added, every part goes back to 0,
  // and the day counter starts over at 1.
  EXPECT_EQ(User::GetItemQuantity(DailyAwardDialog::amulet_id), 1);
  for (const DailyAwardDialog::AmuletPart& piece : DailyAwardDialog::Amulet)
    EXPECT_EQ(User::GetItemQuantity(piece.item), 0) << piece.item;
  EXPECT_EQ(User::DailyAwardGetDaysPlayed(), 1);
  DailyAwardInfoDialog* dove = DailyAwardInfoDialog::GetInstance(map_);
  ASSERT_NE(dove, nullptr);
  EXPECT_TRUE(dove->IsOpened());
  dove->OnLeftButtonClick();  // use it now
  Frames(1500);
  // Using the amulet moves it from the player's items to the panel, so it must be in one place and
  // not in both.
  EXPECT_TRUE(User::IsAmuletInPanel(DailyAwardDialog::amulet_id));
  EXPECT_EQ(User::GetItemQuantity(DailyAwardDialog::amulet_id), 0);
}

TEST_F(DailyAwardTest, FailModeRestoresForThePriceOrGoesBackToThePartsFirstDay) {
  User::SetMoney(1000);
  // With five days to a part, day 7 is 5 + 2: the second day of part 2. Restoring costs 400 of the
  // 1000 coins and leaves 600.
  DailyAwardDialog* dialog = Award(7, true);  // part 2, day 2: 400 coins to restore
  ASSERT_TRUE(dialog->GetFailModeValue());
  EXPECT_TRUE(dialog->cancel_btn()->IsShown());
  dialog->onOkBtnClick();
  EXPECT_EQ(User::GetMoneyValue(), 600);
  EXPECT_FALSE(dialog->GetFailModeValue());
  EXPECT_TRUE(dialog->IsOpened()) << "the player closes it to take the day";
  const double stamps = User::GetPremiumValue();
  // The same button now has its usual meaning. The first press only bought the day back; this one
  // pays it and moves the counter from 7 to 8.
  dialog->onOkBtnClick();
  Frames(1500);
  EXPECT_EQ(User::GetPremiumValue(), stamps + 1) << "row 2 paid";
  EXPECT_EQ(User::DailyAwardGetDaysPlayed(), 8);

  const double coins = User::GetMoneyValue();
  dialog = Award(8, true);
  dialog->ResetDailyAward();
  Frames(1500);
  // Day 8 belongs to part 2, which runs from day 6 to day 10, so giving up goes back to 6 and
  // keeps the parts before it.
  EXPECT_EQ(User::DailyAwardGetDaysPlayed(), 6);
  EXPECT_EQ(User::GetMoneyValue(), coins) << "nothing paid";

  dialog = Award(16, true);  // a part's first day: nothing to restore
  // Day 16 is 3 * 5 + 1, the first day of part 4. Going back would lead to the same day, so the
  // requested fail mode does not hold.
  EXPECT_FALSE(dialog->GetFailModeValue());
}

TEST_F(DailyAwardTest, OneDecisionPerCalendarDay) {
  User::SetDailyAwardDate(User::DailyAwardToday());
  DailyAwardManager::Initialize(*map_);
  // This pointer is used again after the date changes, so the dialog that opens then must be the
  // same one the map has now.
  DailyAwardDialog* dialog = DailyAwardManager::createDailyAwardDialog(map_);
  EXPECT_TRUE(dialog->IsClosed()) << "the same day queues nothing";
  // One full day of 86400 s, enough to change the calendar date at whatever hour the test runs.
  engine::SetDeviceTime(engine::DeviceTime() + 86400);
  DailyAwardManager::Initialize(*map_);
  // The second call on the same new day must find the decision already made; the count below would
  // be 2 if it queued the dialog again.
  DailyAwardManager::Initialize(*map_);
  Frames(1500);
  EXPECT_TRUE(dialog->IsOpened());
  int queued = 0;
  for (const DialogPtr& d : map_->GetDialogQueue().Items())
    if (d && d->id() == DailyAwardDialog::kDialogId) ++queued;
  EXPECT_EQ(queued, 1);
}

}  // namespace
}  // namespace qm::testing
