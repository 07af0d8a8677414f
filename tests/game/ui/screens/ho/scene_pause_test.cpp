// Holding a scene: the dialogs that hold it (counted, so the clock resumes only when the last one
// has closed), the pause button, the device's back key, focus lost and regained, the aperture of
// a dark picture kept through holds, and the end of a visit that runs once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/text_files.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_saves.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/replenish_money_dialog.h"
#include "game/ui/screens/ho/disable_ui_dialog.h"
#include "game/ui/screens/ho/ho_bonus_buy_dialog.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/screens/results/ho_complete_dialog.h"
#include "game/ui/screens/results/ho_exit_confirm_dialog.h"
#include "game/ui/screens/results/ho_time_up_dialog.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// Long enough for any dialog's open or close transform.
constexpr double kSettleMs = 700;

class ScenePauseTest : public SceneTest {
 protected:
  // A player past the tutorial (a new game starts inside it, where the back key and the focus
  // loss leave the scene alone).
  HiddenBaseScreen* Play(std::optional<SceneLook> look = Day()) {
    StartGame();
    User::setTutorialActive(false);
    HiddenBaseScreen* scene = Enter("KitchenLocation", look);
    EXPECT_NE(scene, nullptr);
    return scene;
  }
  static PauseDialog* Pause(HiddenBaseScreen& scene) {
    return dynamic_cast<PauseDialog*>(scene.GetPauseDialog());
  }
  static void Back() {
    engine::PressKey(engine::Key::Back);
    Frames(kSettleMs);
  }
  // Whether the clock drains over a second of game time.
  static bool ClockRuns(HiddenBaseScreen& scene) {
    const double before = scene.Visit().getScreenSearchTime();
    Frames(1000);
    return scene.Visit().getScreenSearchTime() < before - 0.5;
  }
};

// ---- holding dialogs are counted

enum class Step {
  PauseButton,  // the bottom panel's pause button
  BuyBonus,     // a bonus button asks to buy charges
  CloseBonus,   // the purchase dialog's cancel
  ExitButton,   // the bottom panel's exit button
  CancelExit,   // the confirmation's cancel
  BuyTime,      // the timer panel's buy-time button
  CloseTimeUp,  // the time-up dialog's cancel (its manual form closes)
};

struct HoldStep {
  Step step;
  bool held_after;
};

struct HoldCase {
  const char* name;
  std::vector<HoldStep> steps;
};
void PrintTo(const HoldCase& c, std::ostream* os) {
  *os << c.name;
}

const HoldCase kHoldCases[] = {
    {"pause_toggles", {{Step::PauseButton, true}, {Step::PauseButton, false}}},
    {"purchase_over_the_pause_outlives_it",
     {{Step::PauseButton, true},
      {Step::BuyBonus, true},
      {Step::PauseButton, true},
      {Step::CloseBonus, false}}},
    {"purchase_then_leave_confirmation",
     {{Step::BuyBonus, true},
      {Step::ExitButton, true},
      {Step::CloseBonus, true},
      {Step::CancelExit, false}}},
    {"time_up_counted_once_however_it_announces_itself",
     {{Step::BuyTime, true}, {Step::CloseTimeUp, false}}},
    {"time_up_then_purchase_closed_in_opening_order",
     {{Step::BuyTime, true},
      {Step::BuyBonus, true},
      {Step::CloseTimeUp, true},
      {Step::CloseBonus, false}}},
    {"exit_button_ends_the_pause_and_asks",
     {{Step::PauseButton, true}, {Step::ExitButton, true}, {Step::CancelExit, false}}},
};

class SceneHoldTest : public ScenePauseTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(SceneHoldTest, TheClockResumesOnlyWhenTheLastHoldingDialogCloses) {
  HiddenBaseScreen* scene = Play();
  ASSERT_TRUE(ClockRuns(*scene));
  for (const HoldStep& s : GetParam().steps) {
    switch (s.step) {
      case Step::PauseButton:
        scene->onPauseBtnClick();
        break;
      case Step::BuyBonus:
        scene->onNeedBonusPurchase(std::string(GameBonusId::PALETTE));
        break;
      case Step::CloseBonus:
        HOBonusBuyDialog::GetInstance(scene)->onCancelBtnClick();
        break;
      case Step::ExitButton:
        scene->onBackButtonClick();
        break;
      case Step::CancelExit:
        HOExitConfirmDialog::GetInstance(scene)->onCancelBtnClick();
        break;
      case Step::BuyTime:
        scene->onBuyTimeBtnClick();
        break;
      case Step::CloseTimeUp:
        HOTimeUpDialog::GetInstance(scene)->onCancelBtnClick();
        break;
    }
    Frames(kSettleMs);
    EXPECT_EQ(scene->IsHeld(), s.held_after) << "after step " << static_cast<int>(s.step);
    EXPECT_EQ(ClockRuns(*scene), !s.held_after) << "after step " << static_cast<int>(s.step);
  }
  EXPECT_EQ(scene->HoldCount(), 0u);
  EXPECT_FALSE(scene->IsPictureHidden());
  EXPECT_FALSE(scene->IsLockScreen());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SceneHoldTest, ::testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return NameOf(info.param.name); });

TEST_F(ScenePauseTest, TheClockGoesOnFromWhereThePauseStoppedIt) {
  HiddenBaseScreen* scene = Play();
  Frames(1000);
  scene->onPauseBtnClick();
  Frames(kSettleMs);
  const double paused_at = scene->Visit().getScreenSearchTime();
  Frames(5000);
  EXPECT_DOUBLE_EQ(scene->Visit().getScreenSearchTime(), paused_at);
  EXPECT_TRUE(Pause(*scene)->IsPauseDialogOpened());
  EXPECT_TRUE(scene->IsPictureHidden());
  scene->onPauseBtnClick();
  Frames(1000);
  EXPECT_FALSE(Pause(*scene)->IsOpen());
  EXPECT_NEAR(scene->Visit().getScreenSearchTime(), paused_at - 1, 0.11);
}

TEST_F(ScenePauseTest, APurchaseAskedForTwiceOpensOneDialogHeldOnce) {
  HiddenBaseScreen* scene = Play();
  scene->onNeedBonusPurchase(std::string(GameBonusId::PALETTE));
  Frames(kSettleMs);
  scene->onNeedBonusPurchase(std::string(GameBonusId::DAY));
  Frames(kSettleMs);
  EXPECT_EQ(scene->HoldCount(), 1u);
  EXPECT_EQ(HOBonusBuyDialog::GetInstance(scene)->bonus_name(), std::string(GameBonusId::PALETTE));
  HOBonusBuyDialog::GetInstance(scene)->onCancelBtnClick();
  Frames(kSettleMs);
  EXPECT_FALSE(scene->IsHeld());
  EXPECT_THROW(scene->onNeedBonusPurchase(std::nullopt), GameAssertion);
}

TEST_F(ScenePauseTest, ADialogThatNeverHeldTheSceneResumesNothing) {
  HiddenBaseScreen* scene = Play();
  scene->onPauseBtnClick();
  Frames(kSettleMs);
  // A tester opens the purchase dialog over the pause, bypassing the scene; its closing is no
  // release of the pause's hold.
  HOBonusBuyDialog::SupportOpenInstance(*scene);
  Frames(kSettleMs);
  HOBonusBuyDialog::GetInstance(scene)->onCancelBtnClick();
  Frames(kSettleMs);
  EXPECT_TRUE(scene->IsHeld());
  EXPECT_TRUE(Pause(*scene)->IsPauseDialogOpened());
}

// ---- the pause button

struct IdleCase {
  const char* name;
  bool tutorial_flag;
  bool all_found;
};
void PrintTo(const IdleCase& c, std::ostream* os) {
  *os << c.name;
}

const IdleCase kIdleCases[] = {
    {"scene_tutorial", true, false},
    {"every_item_found", false, true},
};

class ScenePauseIdleTest : public ScenePauseTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(ScenePauseIdleTest, ThePauseButtonDoesNothingAndMakesNoSound) {
  HiddenBaseScreen* scene = Play();
  if (GetParam().tutorial_flag) scene->Visit().EnableTutorial(true);
  if (GetParam().all_found)
    for (const auto& item : scene->Visit().GetSearchItems())
      item->StoreState(SearchItemState::Deleted);
  engine::ClearAudioRecord();
  scene->onPauseBtnClick();
  Frames(kSettleMs);
  EXPECT_FALSE(Pause(*scene)->IsOpen());
  EXPECT_FALSE(Played("all_button_click_snd"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenePauseIdleTest, ::testing::ValuesIn(kIdleCases),
                         [](const auto& info) { return NameOf(info.param.name); });

// ---- the back key

TEST_F(ScenePauseTest, TheBackKeyTogglesThePauseWhenNoDialogIsOpen) {
  HiddenBaseScreen* scene = Play();
  Back();
  EXPECT_TRUE(Pause(*scene)->IsPauseDialogOpened());
  EXPECT_TRUE(scene->IsHeld());
  Back();
  EXPECT_FALSE(Pause(*scene)->IsOpen());
  EXPECT_FALSE(scene->IsHeld());
}

TEST_F(ScenePauseTest, TheBackKeyClosesTheDialogOnTopAndTheVisitGoesOn) {
  HiddenBaseScreen* scene = Play();
  scene->onBackButtonClick();
  Frames(kSettleMs);
  ASSERT_FALSE(HOExitConfirmDialog::GetInstance(scene)->IsClosed());
  Back();
  EXPECT_TRUE(HOExitConfirmDialog::GetInstance(scene)->IsClosed());
  EXPECT_FALSE(HOExitConfirmDialog::IsHOExitConfirmed(scene));
  EXPECT_FALSE(scene->IsHeld());
  EXPECT_FALSE(Pause(*scene)->IsOpen());
}

TEST_F(ScenePauseTest, TheBackKeyClosesTheResultOnlyWhenItIsNotLocked) {
  HiddenBaseScreen* scene = Play();
  scene->onBackButtonClick();
  Frames(kSettleMs);
  HOExitConfirmDialog::GetInstance(scene)->onOkBtnClick();
  Frames(3000);
  HOCompleteDialog* result = HOCompleteDialog::GetInstance(scene);
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(result->IsOpened());
  result->EnableUILock(true);
  Back();
  EXPECT_TRUE(result->IsOpened());
  result->EnableUILock(false);
  engine::PressKey(engine::Key::Back);
  engine::Frame(kFrameMs);
  engine::Frame(kFrameMs);
  EXPECT_FALSE(result->IsOpened());
}

struct TutorialBackCase {
  const char* name;
  std::optional<bool> back_button_close;  // of the leave confirmation; none: no dialog open
  bool closes;
};
void PrintTo(const TutorialBackCase& c, std::ostream* os) {
  *os << c.name;
}

const TutorialBackCase kTutorialBackCases[] = {
    {"no_dialog_no_pause", std::nullopt, false},
    {"dialog_silent_on_the_back_key", false, false},
    {"dialog_allowing_the_back_key", true, true},
};

class SceneTutorialBackTest : public ScenePauseTest,
                              public ::testing::WithParamInterface<TutorialBackCase> {};

TEST_P(SceneTutorialBackTest, DuringATutorialStageOnlyADialogThatAllowsItCloses) {
  HiddenBaseScreen* scene = Play();
  const TutorialBackCase& c = GetParam();
  if (c.back_button_close.has_value()) {
    scene->onBackButtonClick();
    Frames(kSettleMs);
    HOExitConfirmDialog::GetInstance(scene)->SetBackButtonClose(*c.back_button_close);
  }
  User::setTutorialActive(true);
  Back();
  EXPECT_FALSE(Pause(*scene)->IsOpen());
  if (c.back_button_close.has_value()) {
    EXPECT_EQ(HOExitConfirmDialog::GetInstance(scene)->IsClosed(), c.closes);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneTutorialBackTest, ::testing::ValuesIn(kTutorialBackCases),
                         [](const auto& info) { return NameOf(info.param.name); });

// ---- focus

enum class Before { Nothing, LeaveConfirmation, Console, Tutorial, Pause, AllFound };

struct FocusCase {
  const char* name;
  Before before;
  bool pauses_at_once;
};
void PrintTo(const FocusCase& c, std::ostream* os) {
  *os << c.name;
}

const FocusCase kFocusCases[] = {
    {"nothing_open", Before::Nothing, true},
    {"queued_dialog_on_top", Before::LeaveConfirmation, false},
    {"support_console_open", Before::Console, false},
    {"tutorial_stage", Before::Tutorial, false},
    {"pause_open_already", Before::Pause, false},
    {"every_item_found", Before::AllFound, false},
};

class SceneFocusTest : public ScenePauseTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(SceneFocusTest, FocusLostPausesAtOnceOnlyWhenNothingElseIsUpAndAlwaysSaves) {
  HiddenBaseScreen* scene = Play();
  const FocusCase& c = GetParam();
  switch (c.before) {
    case Before::Nothing:
      break;
    case Before::LeaveConfirmation:
      scene->onBackButtonClick();
      break;
    case Before::Console:
      scene->SetConsoleOpened(true);
      break;
    case Before::Tutorial:
      User::setTutorialActive(true);
      break;
    case Before::Pause:
      scene->onPauseBtnClick();
      break;
    case Before::AllFound:
      for (const auto& item : scene->Visit().GetSearchItems())
        item->StoreState(SearchItemState::Deleted);
      break;
  }
  Frames(kSettleMs);
  Frames(1000);
  engine::LoseFocus();
  engine::Frame(kFrameMs);
  EXPECT_EQ(Pause(*scene)->IsPauseDialogInstantOpened(), c.pauses_at_once);
  EXPECT_EQ(scene->IsPaused(), c.pauses_at_once);
  // The visit is saved either way, with the time it has left.
  ASSERT_TRUE(UserSaves::FinishSaving());
  SaveReadResult file = engine::ReadSaveFile(
      engine::ResolveFilePathIn(engine::FolderKind::User, UserSaves::UserFileName));
  ASSERT_TRUE(file) << file.error;
  const Value saved = file.root->Get("current_screen").TablePtr()->Get("search_time");
  ASSERT_TRUE(saved.IsNumber());
  EXPECT_NEAR(saved.AsNumber(), scene->Visit().getScreenSearchTime(), 1e-9);
  if (!c.pauses_at_once) return;
  // Paused at once: no time passes, the picture is dark and the list closed.
  EXPECT_TRUE(scene->IsPictureHidden());
  const double at = scene->Visit().getScreenSearchTime();
  Frames(3000);
  EXPECT_DOUBLE_EQ(scene->Visit().getScreenSearchTime(), at);
  engine::GainFocus();
  engine::Frame(kFrameMs);
  EXPECT_FALSE(scene->IsLockScreen());
  EXPECT_TRUE(Pause(*scene)->IsOpen());
  // The pause button resumes: the picture comes back at once and the clock runs.
  scene->onPauseBtnClick();
  Frames(kSettleMs);
  EXPECT_FALSE(scene->IsPaused());
  EXPECT_FALSE(scene->IsPictureHidden());
  EXPECT_TRUE(ClockRuns(*scene));
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneFocusTest, ::testing::ValuesIn(kFocusCases),
                         [](const auto& info) { return NameOf(info.param.name); });

TEST_F(ScenePauseTest, FocusLostClosesTheMisclickOverlayAtOnce) {
  HiddenBaseScreen* scene = Play();
  for (int i = 0; i < 4; ++i) TapAt({8, 600});
  ASSERT_TRUE(scene->GetDisableUiDialog()->IsOpen());
  engine::LoseFocus();
  engine::Frame(kFrameMs);
  EXPECT_FALSE(scene->GetDisableUiDialog()->IsOpen());
  EXPECT_TRUE(Pause(*scene)->IsPauseDialogInstantOpened());
}

// ---- the end of a visit runs once

TEST_F(ScenePauseTest, AFocusGainWithTheResultOpenShowsThePictureButEndsNothingTwice) {
  HiddenBaseScreen* scene = Play();
  scene->onPauseBtnClick();
  Frames(kSettleMs);
  for (const auto& item : scene->Visit().GetSearchItems())
    item->StoreState(SearchItemState::Deleted);
  // The pause's closing finds every item found: the visit completes.
  Pause(*scene)->onResumeButtonClick();
  engine::Frame(kFrameMs);
  HOCompleteDialog* result = HOCompleteDialog::GetInstance(scene);
  ASSERT_NE(result, nullptr);
  int openings = 0;
  result->AddListener(engine::kEventDialogOpening,
                      [&openings](const engine::Event&) { ++openings; });
  // Still opening: the result counts as open for the focus gain, which may come several times.
  ASSERT_TRUE(HOCompleteDialog::IsInstanceOpened(scene));
  scene->startPauseTransform(true, false);
  const double premium = User::GetPremiumValue();
  engine::GainFocus();
  engine::Frame(kFrameMs);
  engine::GainFocus();
  engine::Frame(kFrameMs);
  EXPECT_FALSE(scene->IsPictureHidden());
  EXPECT_EQ(openings, 0);
  EXPECT_EQ(User::GetPremiumValue(), premium);
  Frames(3000);
  EXPECT_TRUE(result->IsOpened());
  EXPECT_EQ(openings, 0);
  // The result's closing notice restarts no clock of the ended visit.
  const double left = scene->Visit().getScreenSearchTime();
  scene->onDialogCloseBy(*result, true);
  Frames(2000);
  EXPECT_DOUBLE_EQ(scene->Visit().getScreenSearchTime(), left);
  EXPECT_FALSE(scene->GetTimer()->IsRunning());
}

// ---- money

TEST_F(ScenePauseTest, AShortWithdrawalOpensTheReplenishDialogWithTheLackingAmount) {
  HiddenBaseScreen* scene = Play();
  // The scene has no bank until its first shortfall.
  EXPECT_EQ(MoneyDialogContainer::Of(scene), nullptr);
  EXPECT_EQ(scene->GetMonetizationDialog(), nullptr);
  EXPECT_FALSE(User::withdrawMoney(User::GetMoneyValue() + 5));
  MoneyDialogContainer* money = MoneyDialogContainer::Of(scene);
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->z(), scene->GetDialogOrder(MoneyDialogContainer::kId));
  EXPECT_FALSE(money->money_replenish_dlg()->IsClosed());
  EXPECT_EQ(money->money_replenish_dlg()->amount(), 5);
  EXPECT_FALSE(User::withdrawPremiumMoney(User::GetPremiumValue() + 2));
  EXPECT_EQ(MoneyDialogContainer::Of(scene), money);
  EXPECT_FALSE(money->premium_money_replenish_dlg()->IsClosed());
  EXPECT_EQ(money->premium_money_replenish_dlg()->amount(), 2);
  // The visit keeps its requests, in order.
  const std::vector<HOVisit::MoneyRequest>& kept = scene->Visit().GetMoneyRequests();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_FALSE(kept[0].premium);
  EXPECT_EQ(kept[0].lack, 5);
  EXPECT_TRUE(kept[1].premium);
  EXPECT_EQ(kept[1].lack, 2);
}

// ---- the dialogs that go to the bank and come back

struct BankRoadCase {
  const char* name;
  // Opens the holding dialog over the scene.
  std::function<void(HiddenBaseScreen&)> open;
  std::function<ScriptBaseDialog*(HiddenBaseScreen&)> dialog;
  // Closes it as its cancel does.
  std::function<void(HiddenBaseScreen&)> close;
};
void PrintTo(const BankRoadCase& c, std::ostream* os) {
  *os << c.name;
}

const BankRoadCase kBankRoads[] = {
    {"bonus_purchase",
     [](HiddenBaseScreen& s) { s.onNeedBonusPurchase(std::string(GameBonusId::PALETTE)); },
     [](HiddenBaseScreen& s) -> ScriptBaseDialog* { return HOBonusBuyDialog::GetInstance(&s); },
     [](HiddenBaseScreen& s) { HOBonusBuyDialog::GetInstance(&s)->onCancelBtnClick(); }},
    {"time_up", [](HiddenBaseScreen& s) { s.onBuyTimeBtnClick(); },
     [](HiddenBaseScreen& s) -> ScriptBaseDialog* { return HOTimeUpDialog::GetInstance(&s); },
     [](HiddenBaseScreen& s) { HOTimeUpDialog::GetInstance(&s)->onCancelBtnClick(); }},
};

class SceneBankRoadTest : public ScenePauseTest,
                          public ::testing::WithParamInterface<BankRoadCase> {};

// Short of stamps, the player goes to the bank from the replenish dialog; the dialog that was
// open closes, and when the bank closes it opens again and holds the scene again, until its own
// cancel lets the clock run on.
TEST_P(SceneBankRoadTest, TheDialogBackFromTheBankHoldsTheSceneAgain) {
  const BankRoadCase& c = GetParam();
  HiddenBaseScreen* scene = Play();
  ASSERT_TRUE(ClockRuns(*scene));
  c.open(*scene);
  Frames(kSettleMs);
  ScriptBaseDialog* dialog = c.dialog(*scene);
  ASSERT_TRUE(dialog && dialog->IsOpened());
  EXPECT_FALSE(ClockRuns(*scene));
  EXPECT_FALSE(User::withdrawPremiumMoney(User::GetPremiumValue() + 40));
  Frames(kSettleMs);
  MoneyDialogContainer* money = MoneyDialogContainer::Of(scene);
  ASSERT_NE(money, nullptr);
  ASSERT_TRUE(money->premium_money_replenish_dlg()->IsOpened());
  // The scene stays held at every frame from the Bank button to the bank.
  const double left = scene->Visit().getScreenSearchTime();
  money->premium_money_replenish_dlg()->onBankButtonClick();
  for (double ms = 0; ms < kSettleMs; ms += kFrameMs) {
    engine::Frame(kFrameMs);
    ASSERT_TRUE(scene->IsHeld()) << "released " << ms << " ms after the Bank button";
  }
  EXPECT_DOUBLE_EQ(scene->Visit().getScreenSearchTime(), left);
  ASSERT_NE(money->monetization_dlg(), nullptr);
  ASSERT_TRUE(money->monetization_dlg()->IsOpened());
  EXPECT_TRUE(dialog->IsClosed()) << "the bank takes the dialog's place";
  EXPECT_FALSE(ClockRuns(*scene));
  money->monetization_dlg()->onCancelBtnClick();
  Frames(kSettleMs);
  ASSERT_TRUE(dialog->IsOpened()) << "the dialog is back after the bank";
  EXPECT_TRUE(scene->IsHeld());
  EXPECT_FALSE(ClockRuns(*scene));
  EXPECT_FALSE(ClockRuns(*scene));
  c.close(*scene);
  Frames(kSettleMs);
  EXPECT_TRUE(ClockRuns(*scene));
  EXPECT_EQ(scene->HoldCount(), 0u);
  EXPECT_FALSE(scene->IsPictureHidden());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SceneBankRoadTest, ::testing::ValuesIn(kBankRoads),
                         [](const auto& info) { return NameOf(info.param.name); });

// ---- the dark picture keeps its aperture

void ExpectSameAperture(const engine::Edges& a, const engine::Edges& b) {
  EXPECT_DOUBLE_EQ(a.left, b.left);
  EXPECT_DOUBLE_EQ(a.top, b.top);
  EXPECT_DOUBLE_EQ(a.right, b.right);
  EXPECT_DOUBLE_EQ(a.bottom, b.bottom);
}

TEST_F(ScenePauseTest, ANightPictureHiddenTwiceGetsItsApertureBack) {
  HiddenBaseScreen* scene = Play(Night());
  HOModeContainer* view = scene->GetModeContainer();
  Frames(1000);
  const engine::Edges lit = view->GetFadedContainerAperture();
  scene->startPauseTransform(true, false);
  scene->startPauseTransform(true, true);
  scene->startPauseTransform(false, false);
  ExpectSameAperture(view->GetFadedContainerAperture(), lit);
  // The buy-time button holds the scene, and so does the dialog it opens.
  scene->onBuyTimeBtnClick();
  Frames(kSettleMs);
  HOTimeUpDialog::GetInstance(scene)->onCancelBtnClick();
  Frames(kSettleMs);
  EXPECT_FALSE(scene->IsHeld());
  ExpectSameAperture(view->GetFadedContainerAperture(), lit);
}

}  // namespace
}  // namespace qm::testing
