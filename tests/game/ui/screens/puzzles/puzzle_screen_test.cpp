// The card-pairs screen with its dialogs, as the rules of the mini-game screen run them: a solved
// game completes and pays once however its completion is asked for or closed, and a saved solve
// comes back to its completion without a solve of the kind's own; holding and resuming under the
// pause change the game once; a board that completes when the limit is reached gets no offer of
// more; the extra item under the pause resumes first; a skip that can change nothing takes no
// item; the exit confirmation resumes only on cancel; the out-of-moves dialog drops only its own
// subscriptions; and the bonus shop closed with the limit reached fails the game.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/input.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_pending_award.h"
#include "game/profile/user/user_puzzles.h"
#include "game/profile/user/user_session.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/screens/puzzles/puzzle_complete_dialog.h"
#include "game/ui/screens/puzzles/puzzle_failed_dialog.h"
#include "game/ui/screens/puzzles/puzzle_moves_top_panel.h"
#include "game/ui/screens/puzzles/puzzle_screen_fixture.h"
#include "game/ui/screens/puzzles/pzl_buy_and_use_bonus_dialog.h"
#include "game/ui/screens/puzzles/pzl_buy_bonus_dialog.h"
#include "game/ui/screens/puzzles/pzl_exit_confirm_dialog.h"

namespace qm::testing {
namespace {

// ---- the completion

TEST_F(PuzzleScreenTest, ASolvedGameCompletesOnceHoweverItIsAsked) {
  CardPuzzleScreen* screen = Enter(kCards);
  ASSERT_NE(screen, nullptr);
  ClearPairs(*screen);
  TapCard(*screen, LastCard(*screen), 3000);
  PuzzleCompleteDialog* dialog = PuzzleCompleteDialog::GetInstance(screen);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpen());
  screen->onSolve();
  screen->CheckSolve();
  screen->SupportInstantSolve();
  engine::Pump(3000);
  EXPECT_LE(Queued(*screen, dialog), 1);
  EXPECT_TRUE(dialog->IsOpened());
}

TEST_F(PuzzleScreenTest, TheCompletionPaysOnceWhateverClosesIt) {
  CardPuzzleScreen* screen = Enter(kCards);
  ASSERT_NE(screen, nullptr);
  const double sub_level = User::GetMasteringSubLevel(kCards);
  screen->SupportInstantSolve();
  engine::Pump(3000);
  PuzzleCompleteDialog* dialog = PuzzleCompleteDialog::GetInstance(screen);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->IsOpened());
  dialog->onOkBtnClick();
  screen->processBackPressed();
  dialog->onOkBtnClick();
  engine::Frame(16);
  EXPECT_EQ(User::GetMasteringSubLevel(kCards), sub_level + 1) << "one sub-level";
  EXPECT_TRUE(User::IsHasAward());
  EXPECT_TRUE(screen->Game().IsSettled());
  EXPECT_FALSE(User::GetCurrentScreenId().has_value());
}

TEST_F(PuzzleScreenTest, ASavedSolveReopensItsCompletionWithoutTheKindsRoute) {
  CardPuzzleScreen* screen = Enter(kCards);
  ASSERT_NE(screen, nullptr);
  // A solve saved while the skip's route still had cards to turn.
  screen->Game().MarkSolved();
  screen->Cards().SetSkipped(true);
  screen->Serialize();
  const TableRef saved = DeepCopy(UserSaves::Data()->Get("current_screen").AsTable());
  User::SetCurrentScreen(saved);
  CardPuzzleScreen* again = Enter(kCards);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, screen);
  EXPECT_TRUE(again->Game().solved());
  EXPECT_EQ(again->Cards().Found(), 0) << "no card turned by the route";
  engine::Pump(1000);
  PuzzleCompleteDialog* dialog = PuzzleCompleteDialog::GetInstance(again);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(Queued(*again, dialog), 1);
}

// ---- holding and the pause

TEST_F(PuzzleScreenTest, TheTwoCloseNoticesOfThePauseResumeTheGameOnce) {
  CardPuzzleScreen* screen = Enter(kRunes);
  ASSERT_NE(screen, nullptr);
  // A time game fades in running; the pause dialog opened by its button.
  ASSERT_FALSE(screen->IsPauseOpen());
  screen->onPauseBtnClick();
  engine::Pump(300);
  ASSERT_TRUE(screen->IsPauseOpen());
  EXPECT_TRUE(screen->Game().IsHeld());
  EXPECT_TRUE(screen->GetTopPanel()->game_timer()->IsPaused());
  screen->onPauseBtnClick();  // resume: the dialog's own notice, then its close event
  engine::Pump(300);
  EXPECT_FALSE(screen->IsPauseOpen());
  EXPECT_FALSE(screen->Game().IsHeld());
  EXPECT_TRUE(screen->GetTopPanel()->game_timer()->IsRunning());
  EXPECT_TRUE(screen->Game().IsQuantumClockRunning());
  const double left = *screen->GetGameTime();
  engine::Pump(2016);
  // One countdown, a second a second (two armed ones would take four).
  EXPECT_LE(*screen->GetGameTime(), left - 2);
  EXPECT_GE(*screen->GetGameTime(), left - 3);
}

TEST_F(PuzzleScreenTest, AnHourglassUsedUnderThePauseResumesTheGameFirst) {
  CardPuzzleScreen* screen = Enter(kRunes);
  ASSERT_NE(screen, nullptr);
  Give(std::string(GameBonusId::HOURGLASS), 1);
  screen->StartPause();
  ASSERT_TRUE(screen->IsPauseOpen());
  const double left = *screen->GetGameTime();
  screen->onUseHintBtnClick();
  engine::Pump(400);
  EXPECT_FALSE(screen->IsPauseOpen());
  EXPECT_FALSE(screen->Game().IsHeld());
  EXPECT_EQ(Held(std::string(GameBonusId::HOURGLASS)), 0);
  EXPECT_NEAR(*screen->GetGameTime(), left + 30, 1);
}

// ---- the limit and the skip

TEST_F(PuzzleScreenTest, TheLimitReachedByACompletingBoardOffersNothing) {
  CardPuzzleScreen* screen = Enter(kRunes);
  ASSERT_NE(screen, nullptr);
  ClearPairs(*screen);
  // The last card turns while the last second runs out.
  screen->SetGameTime(1);
  const std::optional<engine::Point> at = screen->TapPoint(LastCard(*screen));
  ASSERT_TRUE(at);
  Tap(at->x, at->y);
  ASSERT_TRUE(screen->IsCompleting());
  engine::Pump(1100);
  EXPECT_EQ(screen->GetGameTime(), 0);
  EXPECT_FALSE(PzlBuyAndUseBonusDialog::IsInstanceOpen(screen));
  engine::Pump(4000);
  PuzzleCompleteDialog* dialog = PuzzleCompleteDialog::GetInstance(screen);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_FALSE(screen->Game().failed());
}

TEST_F(PuzzleScreenTest, ASkipThatCanChangeNothingTakesNoItem) {
  CardPuzzleScreen* screen = Enter(kCards);
  ASSERT_NE(screen, nullptr);
  Give(PuzzleScreen::SkipHintId, 2);
  const double skips = Held(PuzzleScreen::SkipHintId);
  screen->onSkipBtnClick();
  EXPECT_EQ(Held(PuzzleScreen::SkipHintId), skips - 1);
  EXPECT_TRUE(screen->IsUILocked()) << "the peek";
  screen->onSkipBtnClick();
  EXPECT_EQ(Held(PuzzleScreen::SkipHintId), skips - 1) << "a second peek over the first";
  engine::Pump(3000);
  EXPECT_FALSE(screen->IsUILocked());
  EXPECT_EQ(screen->Cards().Found(), 0) << "the peek takes nothing";
}

TEST_F(PuzzleScreenTest, NoMovesLeftOffersAPawnAndClosingUnusedFails) {
  CardPuzzleScreen* screen = Enter(kCards);
  ASSERT_NE(screen, nullptr);
  screen->decreasePuzzleNumberOfMoves(screen->Game().MovesLeft());
  engine::Pump(600);
  PzlBuyAndUseBonusDialog* offer = PzlBuyAndUseBonusDialog::GetInstance(screen);
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(offer->IsOpened());
  EXPECT_TRUE(screen->Game().IsHeld());
  offer->Close();
  engine::Pump(600);
  EXPECT_TRUE(screen->Game().failed());
  PuzzleFailedDialog* failed = PuzzleFailedDialog::GetInstance(screen);
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(failed->IsOpen());
}

TEST_F(PuzzleScreenTest, TheOfferDialogDropsOnlyItsOwnSubscriptions) {
  CardPuzzleScreen* screen = Enter(kCards);
  ASSERT_NE(screen, nullptr);
  int other = 0;
  KalvoOfferManager::onOfferTimeout().Add(&other, [&other](const std::string&, bool) { ++other; });
  Give(std::string(GameBonusId::PAWN), 1);
  screen->decreasePuzzleNumberOfMoves(screen->Game().MovesLeft());
  engine::Pump(600);
  PzlBuyAndUseBonusDialog* offer = PzlBuyAndUseBonusDialog::GetInstance(screen);
  ASSERT_NE(offer, nullptr);
  offer->OnCancelBtnClick();
  EXPECT_TRUE(offer->IsWaitingForOffer());
  offer->OnBuyOrUseBtnClick();  // the held pawn
  engine::Pump(600);
  EXPECT_FALSE(offer->IsOpen());
  EXPECT_FALSE(screen->Game().failed());
  EXPECT_FALSE(screen->Game().IsHeld());
  KalvoOfferManager::onOfferTimeout()("minigame_fail_moves", false);
  EXPECT_EQ(other, 1) << "the other subscriber still listens";
  KalvoOfferManager::onOfferTimeout().Remove(&other);
}

// ---- the exit and the shop

TEST_F(PuzzleScreenTest, TheExitConfirmationResumesTheGameOnlyOnCancel) {
  CardPuzzleScreen* screen = Enter(kRunes);
  ASSERT_NE(screen, nullptr);
  screen->onBackBtnClick();
  engine::Pump(600);
  PzlExitConfirmDialog* confirm = PzlExitConfirmDialog::GetInstance(screen);
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(screen->Game().IsHeld());
  confirm->onCancelBtnClick();
  engine::Pump(600);
  EXPECT_FALSE(screen->Game().IsHeld());
  EXPECT_FALSE(screen->Game().failed());
  screen->onBackBtnClick();
  engine::Pump(600);
  confirm->onOkBtnClick();
  engine::Pump(600);
  EXPECT_TRUE(screen->Game().IsHeld()) << "a confirmed leave does not go on";
  EXPECT_TRUE(screen->Game().failed());
  PuzzleFailedDialog* failed = PuzzleFailedDialog::GetInstance(screen);
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(failed->IsOpen());
}

TEST_F(PuzzleScreenTest, TheShopClosedByItsButtonWithTheTimeUpFailsTheGame) {
  CardPuzzleScreen* screen = Enter(kRunes);
  ASSERT_NE(screen, nullptr);
  screen->OpenBuyMovesDialog();
  engine::Pump(600);
  PzlBuyBonusDialog* shop = PzlBuyBonusDialog::GetInstance(screen);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->IsOpened());
  screen->SetGameTime(0);
  shop->closeDialog();
  engine::Pump(600);
  EXPECT_TRUE(screen->Game().failed());
}

TEST_F(PuzzleScreenTest, TheShopSetAsideForTheBankLetsTheGameGoOn) {
  CardPuzzleScreen* screen = Enter(kRunes);
  ASSERT_NE(screen, nullptr);
  screen->OpenBuyMovesDialog();
  engine::Pump(600);
  PzlBuyBonusDialog* shop = PzlBuyBonusDialog::GetInstance(screen);
  ASSERT_NE(shop, nullptr);
  screen->SetGameTime(0);
  shop->SetInQueueValue(true);
  shop->Close();
  engine::Pump(600);
  EXPECT_FALSE(screen->Game().failed());
  EXPECT_TRUE(shop->IsClosed());
}

}  // namespace
}  // namespace qm::testing
