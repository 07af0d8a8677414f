// The scene result dialog on a playing scene over the shipped balance: a success shows the award
// it pays, previews the mastery without writing it, blinks the medal into the raised level and
// stores the pending award at its closing; a time up and a leave pay nothing, show no friend
// bonus and treat a friend's boost by their rule. On every screen the dialog stands centred.
#include "game/ui/screens/results/ho_complete_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/number_text.h"
#include "core/save_text.h"
#include "engine/text_files.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/utils/ui.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user.h"
#include "game/rules/screens/results/result_scene.h"
#include "game/rules/tutorial/tutorial_action_recorder.h"
#include "game/rules/tutorial/tutorial_presenters.h"
#include "game/top/main/absent_modules.h"
#include "game/ui/dialogs/scroll_view_items_container.h"
#include "game/ui/money/current_cash_container.h"
#include "game/ui/screens/combo/combo_points_panel.h"
#include "game/ui/screens/results/ho_exit_confirm_dialog.h"
#include "game/ui/screens/results/ho_time_up_dialog.h"
#include "game/ui/screens/results/location_complete_reward_object.h"
#include "game/ui/screens/results/location_mastering_widgets.h"

namespace qm::testing {
namespace {

using LayoutFields::TableOrEmpty;

// A scene that keeps what the result dialog asks of it.
class FakeScene : public PlayScreen, public ResultScene, public TutorialPresenterHost {
 public:
  FakeScene(std::string id, BaseJournal* journal) : PlayScreen(std::move(id), journal) {}
  // A scene presenter to show the result's tutorial, once a test hands one in.
  TutorialPresenter* tutorial_stage() override { return presenter; }
  // Null until a test sets it, which means that no tutorial leads the result.
  TutorialPresenter* presenter = nullptr;
  // The screen id doubles as the location id, so "Platform" names both the scene and its saved
  // records.
  std::string ResultLocationId() const override { return GetScreenId(); }
  // The award lives in the scene and not in the dialog, so it is still there when the dialog is
  // unloaded and opened again.
  Value FoundItems() const override { return award; }
  void SetFoundItems(Value a) override { award = std::move(a); }
  Value CatPieces() const override { return Value(Table::New()); }
  Value StampPieces() const override { return Value(Table::New()); }
  int FoundSequenceItems() const override { return 6; }
  int NumberOfSearchItems() const override { return 8; }
  int NumberOfCollectedItems() const override { return 6; }
  double SearchTime() const override { return search_time; }
  void SetSearchTime(double s) override { search_time = s; }
  void StopGameQuantumTimer() override {}
  double GameQuantumElapsedTime() override { return 42; }
  void StopSceneClock() override { ++clock_stops; }
  void EnableScene(bool on) override { enabled = on; }
  // Both ways to fail lead to the real result dialog, so a test can follow a confirmed leave
  // through to the result it opens.
  void ProcessFailed() override { HOCompleteDialog::OpenInstanceOnTimeUp(this); }
  void ProcessManuallyFailed() override { HOCompleteDialog::OpenInstanceManually(this); }
  void ResetComboValue() override {
    // Zeroes the points in the save itself, and needs current_screen to be a table there already;
    // Visit provides one before a dialog opens.
    UserSaves::Data()->Get("current_screen").AsTable()->Set("combo_value", 0);
  }
  void ResetComboSystem() override {}
  void ShowComboValueInstant() override {}
  void HideComboPointsPanel() override { points_panel_hidden = true; }
  bool points_panel_hidden = false;
  void PauseComboTimer(bool) override {}
  // Counted, so that the tests can tell a clock that was restarted from one that never stopped.
  void ResumeAfterTimeRanOut() override { ++resumes; }
  void RefreshTimer() override {}
  // There is no flight to show, so bought time can be seen in search_time alone.
  AddTimeEffectContainer* TimeEffect() override { return nullptr; }
  int resumes = 0;

  Value award;
  // Time is left by default; the tests of a clock that ran out set this to 0 themselves.
  double search_time = 75;
  int clock_stops = 0;
  bool enabled = true;
};

class ResultDialogTest : public BaseTest {
 protected:
  // Prepare is kept apart from the base set-up so that the placement tests can start on another
  // device and still run the same preparation.
  void SetUp() override {
    BaseTest::SetUp();
    Prepare();
  }
  // The layouts, the balance and the scene, on the device the engine was put on.
  void Prepare() {
    for (const char* file : {"assets/data/scripts/dialogs/desc/ho_complete_dialog_desc.tbl",
                             "assets/data/scripts/desc/location_mastering_desc.tbl",
                             "assets/data/scripts/desc/location_complete_reward_object_desc.tbl",
                             "assets/data/scripts/screens/dialog_back_effect_desc.tbl",
                             "assets/data/scripts/dialogs/desc/ho_exit_confirm_dialog_desc.tbl",
                             "assets/data/scripts/dialogs/desc/ho_time_up_dialog_desc.tbl",
                             "assets/data/scripts/found_item_container_desc.tbl",
                             "assets/data/scripts/screens/desc/combo_points_panel_desc.tbl"})
      CopySourceFile(file);
    PublishShippedBalance();
    // A fatal assertion in a helper returns from that helper alone, so the failure has to be asked
    // for here before the rest builds on a balance that did not load.
    if (HasFatalFailure()) return;
    StandInsForModulesNotBuilt();
    InstallTown({{"marsh_house", {"Platform", "Cafe"}}});
    // With the tutorial off and skipped the mastery reveal plays by itself; the tutorial test
    // turns the skip off again.
    User::setTutorialActive(false);
    User::SetTutorialSkip(true);
    // The starting point that FillingPaper counts from: level 1, sub-level 1.
    User::SetLocationMasteringLevel("Platform", 1);
    User::SetMasteringSubLevel("Platform", 1);
    scene = LoadPlayScreen<FakeScene>("Platform", &journal);
    ASSERT_NE(scene, nullptr);
  }
  // Comes before each opening, since the dialog works from the saved visit. The end of a visit
  // clears its screen id, so the tests that loop over cases call this again for each one.
  void Visit(double points) {
    User::SetCurrentScreen(Table::Map({{"screen_id", "Platform"}, {"combo_value", points}}));
  }
  // The points that fill Paper from the saved point.
  static double FillingPaper() {
    // The visit starts on sub-level 1, so one point fewer than the number of sub-levels fills the
    // level: 5 sub-levels would take 4 points.
    return Balance::GetNumberOfMasteringSubLevels("Platform", 1).value_or(0) - 1;
  }
  // Runs whole frames of 16 ms and rounds up: 400 gives 25 frames, exactly 400 ms, while 1000
  // gives 63 frames, which is 1008 ms.
  static void Frames(double ms) {
    for (double t = 0; t < ms; t += 16) engine::Frame(16);
  }
  // Reads one field of the award that a closed dialog leaves in the save for the map to pay.
  static Value Pending(const char* key) {
    return RawGetPath(UserSaves::Data(), {"location_awards", key});
  }

  BaseJournal journal;
  FakeScene* scene = nullptr;
};

TEST_F(ResultDialogTest, ASuccessShowsWhatItPaysAndPreviewsTheMasteryUntilItCloses) {
  Visit(FillingPaper());
  // Taken before the opening, so that the check at the end covers both the dialog's run and its
  // closing.
  const double energy = User::GetValueEnergy();
  HOCompleteDialog* dialog = HOCompleteDialog::OpenInstance(scene);
  Frames(400);
  ASSERT_EQ(dialog->GetViewState(), engine::ViewState::Opened);
  // The pay-out starts 900 ms after the opening, so at 400 ms the row still shows the figures it
  // was opened with.
  EXPECT_EQ(dialog->location_complete_reward_object()->exp_reward_lbl()->value(), 25);
  EXPECT_EQ(dialog->location_complete_reward_object()->money_reward_lbl()->value(), 60);
  EXPECT_TRUE(scene->award.IsTable()) << "the found items are drawn at the first opening";
  ASSERT_NE(dialog->scrollable_view_cnt(), nullptr);
  EXPECT_EQ(dialog->scrollable_view_cnt()->item_count(), scene->award.AsTable()->Length());
  // The number in the sprite's name is not the level: 01 goes with level 1 here, and 03 with the
  // raised level 2.
  EXPECT_EQ(dialog->medal_obj()->medal_img()->sprite(), "house_master_level_large_01_spr");
  // Kept as text because the live table changes in place; a second reference to it would follow
  // each write and the comparison below would prove nothing.
  const std::string before = WriteSaveText(UserSaves::Data());

  Frames(5000);  // the spark, the bar, the mastery check, the medal's blink and the overfill
  EXPECT_EQ(dialog->medal_obj()->medal_img()->sprite(), "house_master_level_large_03_spr");
  // The points fill the level exactly, so the bar starts over on the raised level with nothing in
  // it.
  EXPECT_EQ(dialog->progress_bar_obj()->progressbar_lbl()->text(), "0%") << "overfilled";
  EXPECT_EQ(User::GetMasteringLvlValue("Platform"), std::optional<int64_t>(1))
      << "the preview writes no mastery";
  EXPECT_EQ(
      RawGetPath(UserSaves::Data(), {"ho_scenes", "Platform", "ho_mode_index"}),
      RawGetPath(ReadSaveText(before, "before").root, {"ho_scenes", "Platform", "ho_mode_index"}));

  // The closing is what writes: the level goes from 1 to 2 and the pending award appears after
  // this click, though the player has seen the raised medal for some time.
  dialog->onCancelBtnClick();
  Frames(600);
  EXPECT_EQ(User::GetMasteringLvlValue("Platform"), std::optional<int64_t>(2));
  EXPECT_EQ(Pending("location_id"), Value("Platform"));
  EXPECT_EQ(Pending("exp"), Value(25)) << "the award shown, at the level played";
  EXPECT_EQ(Pending("money"), Value(60));
  EXPECT_EQ(Pending("mastering_level"), Value(2));
  EXPECT_EQ(User::GetValueEnergy(), energy) << "the map pays it";
  // The save no longer names a scene, so the visit counts as over even though its award is still
  // to be paid.
  EXPECT_TRUE(RawGetPath(UserSaves::Data(), {"current_screen", "screen_id"}).IsNil());
  EXPECT_GE(scene->clock_stops, 1);
}

// A player in the tutorial who fills the first mastery level: the reveal is the tutorial's to
// start when one leads it, and plays on its own when none does.
TEST_F(ResultDialogTest, TheFirstLevelFilledInTheTutorialRevealsOnItsOwnUnlessATutorialLeads) {
  const std::string paper = "house_master_level_large_01_spr";
  const std::string raised = "house_master_level_large_03_spr";
  User::SetTutorialSkip(false);
  TutorialActionRecorder recorder;
  recorder.Install({Tutorial::Stage_HOComboPointsPanel});
  // A reference to the recorder's own list, so the clear below empties what it has recorded and
  // the second half counts from zero.
  std::vector<std::string>& actions = recorder.actions;
  Visit(FillingPaper());
  HOCompleteDialog* dialog = HOCompleteDialog::OpenInstance(scene);
  // The 400 and 5000 ms of the plain success in one go: long enough for the whole reveal when
  // nothing holds it back.
  Frames(5400);
  EXPECT_EQ(dialog->medal_obj()->medal_img()->sprite(), raised) << "no tutorial leads";
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "Action_HOCompleteMasteringUpdate"), 0);
  dialog->Close();
  Frames(600);

  // Puts the mastery back where Prepare left it, so the same points fill the same level a second
  // time.
  User::SetLocationMasteringLevel("Platform", 1);
  User::SetMasteringSubLevel("Platform", 1);
  // The first run is over and the scene shows the result's tutorial: it leads.
  User::SetTutorialCompleted(true);
  TutorialSceneSteps steps;
  scene->presenter = &steps;
  actions.clear();
  Visit(FillingPaper());
  dialog = HOCompleteDialog::OpenInstance(scene);
  // Read before a frame has run, so this is the progress the dialog opens with.
  const std::string saved = dialog->progress_bar_obj()->progressbar_lbl()->text();
  Frames(5400);
  // The first half of the test finished its reveal in the same 5400 ms, so an unchanged medal
  // means that it is held and not merely late.
  EXPECT_EQ(dialog->medal_obj()->medal_img()->sprite(), paper) << "the reveal waits for it";
  EXPECT_EQ(dialog->progress_bar_obj()->progressbar_lbl()->text(), saved) << "no fill yet";
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "Action_HOCompleteMasteringUpdate"), 1);
  dialog->StartComboValueEffects();  // the tutorial's hint closed
  Frames(3400);
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "Action_HOCompleteMasteringMedalUpdate"), 1);
  EXPECT_EQ(dialog->medal_obj()->medal_img()->sprite(), paper) << "the medal waits for it too";
  // The tutorial gives its go-ahead twice. The first call released the points and the bar, and the
  // recorded medal action then asked for this one, which raises the medal.
  dialog->StartVialEffecAddMasteringLevel();
  Frames(1200);
  EXPECT_EQ(dialog->medal_obj()->medal_img()->sprite(), raised);
}

TEST_F(ResultDialogTest, ItsScoreBoxShowsThePointsAtOnceAndRunsDownAsASuccessPaysThem) {
  for (const bool success : {true, false}) {
    SCOPED_TRACE(success ? "a success" : "a failure");
    // A fraction on purpose: 1.7 points have to appear as 1 in the box.
    Visit(1.7);
    HOCompleteDialog* dialog = success ? HOCompleteDialog::OpenInstance(scene)
                                       : HOCompleteDialog::OpenInstanceOnTimeUp(scene);
    Frames(400);
    ComboPointsPanel* score = dialog->combo_points_panel();
    ASSERT_NE(score, nullptr);
    // A failure has lost its points already when the dialog fills its labels.
    EXPECT_EQ(score->counter()->shown(), success ? 1 : 0);
    // The number is put there at once; a box that counted up to it would still be rolling.
    EXPECT_FALSE(score->counter()->IsRolling());
    Frames(1000);  // the pay-out starts 900 ms after the opening
    // About 1400 ms after the opening the counter's value is already 0, but the number on show may
    // still be running down to it. That is why shown() is checked a second later.
    EXPECT_EQ(score->counter()->value(), 0);
    Frames(1000);
    EXPECT_EQ(score->counter()->shown(), 0);
    // Closes the dialog so that the second case starts with an opening of its own.
    dialog->onCancelBtnClick();
    Frames(600);
  }
}

TEST_F(ResultDialogTest, AReopeningShowsTheSameAwardWithoutASecondDraw) {
  Visit(0);
  HOCompleteDialog* dialog = HOCompleteDialog::OpenInstance(scene);
  Frames(400);
  // The whole award as text, so a change in one item or its place in the list is enough to fail
  // the comparison.
  const std::string drawn = WriteSaveText(scene->award.AsTable());
  // One visit must count as one completion; a second opening that booked it again would raise this
  // number.
  const Value completed =
      RawGetPath(UserSaves::Data(), {"statistics", "locations", "Platform", "completed"});
  // The scene rebuilt after a restart keeps its found items and reopens the dialog.
  User::SetLocationBoost("Platform", true);  // a boost that came later changes nothing shown
  // Takes the dialog away without a press of its button, so the visit is not ended, and the scene
  // keeps the award it was given.
  HOCompleteDialog::Unload(scene);
  Frames(100);
  dialog = HOCompleteDialog::OpenInstance(scene);
  Frames(400);
  EXPECT_EQ(WriteSaveText(scene->award.AsTable()), drawn);
  EXPECT_EQ(RawGetPath(UserSaves::Data(), {"statistics", "locations", "Platform", "completed"}),
            completed);
  // The boost is set by now, yet the row has to repeat the award as it was drawn, without the
  // friend's bonus.
  EXPECT_FALSE(
      dialog->location_complete_reward_object()->amulet_profit_exp_prize_lbl()->IsVisible());
}

TEST_F(ResultDialogTest, FailuresPayNothingAndShowNoFriendBonus) {
  struct Case {
    const char* name;
    bool time_up;
    // Whether the friend's boost is still there once the dialog has closed.
    bool boost_after;
    // How much the saved count of failed locations goes up.
    double failed;
  };
  // A time up uses up the friend's boost and counts as a failed location; a leave keeps the boost
  // and does not count.
  const Case cases[] = {{"time up", true, false, 1}, {"left", false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Visit(1);
    User::SetLocationBoost("Platform", true);
    // Blanked first, so that a location id written by this case would show in the check after the
    // closing.
    UserSaves::Data()->Get("location_awards").AsTable()->Set("location_id", "");
    // Compared by its growth, because the first case has already raised the count when the second
    // one runs.
    const double failed_before =
        RawGetPath(UserSaves::Data(), {"statistics", "locations_failed"}).Number().value_or(0);
    HOCompleteDialog* dialog = c.time_up ? HOCompleteDialog::OpenInstanceOnTimeUp(scene)
                                         : HOCompleteDialog::OpenInstanceManually(scene);
    Frames(400);
    EXPECT_FALSE(
        dialog->location_complete_reward_object()->amulet_profit_exp_prize_lbl()->IsVisible());
    // The money counter is there but stays at 0; a failure has the same row as a success with
    // nothing to pay.
    EXPECT_EQ(dialog->location_complete_reward_object()->money_reward_lbl()->value(), 0);
    EXPECT_EQ(dialog->title_lbl()->text(), GetString("other", "ho_complete_loose_lbl"));
    EXPECT_EQ(dialog->scrollable_view_cnt(), nullptr) << "no strip after a failure";
    EXPECT_FALSE(dialog->scrollbar_arrow_left()->IsEnabled());
    EXPECT_FALSE(dialog->scrollbar_arrow_right()->IsEnabled());
    dialog->onCancelBtnClick();
    Frames(600);
    EXPECT_EQ(Pending("location_id"), Value(""));
    EXPECT_EQ(User::IsLocationBoosted("Platform"), c.boost_after);
    EXPECT_EQ(
        RawGetPath(UserSaves::Data(), {"statistics", "locations_failed"}).Number().value_or(0),
        failed_before + c.failed);
    EXPECT_EQ(User::GetMasteringLvlValue("Platform"), std::optional<int64_t>(1));
  }
}

TEST_F(ResultDialogTest, ConfirmingTheLeaveEndsTheVisitAsLeftAfterTheConfirmationCloses) {
  Visit(3);
  HOExitConfirmDialog* confirm = HOExitConfirmDialog::OpenInstance(scene, false);
  Frames(400);
  ASSERT_TRUE(confirm->IsOpened());
  confirm->onCancelBtnClick();
  Frames(400);
  EXPECT_EQ(HOCompleteDialog::GetInstance(scene), nullptr) << "cancel goes back to the scene";
  EXPECT_TRUE(scene->enabled);

  // The test goes on with the pointer from the first opening, which holds as long as a scene
  // reuses its one confirmation dialog.
  HOExitConfirmDialog::OpenInstance(scene, false);
  Frames(400);
  EXPECT_FALSE(HOExitConfirmDialog::IsHOExitConfirmed(scene)) << "every opening starts unconfirmed";
  confirm->onOkBtnClick();
  // No frame runs between the click and these checks: the visit is ended in the save and the scene
  // disabled at once, while the result waits for the confirmation to close.
  EXPECT_TRUE(HOExitConfirmDialog::IsHOExitConfirmed(scene));
  EXPECT_TRUE(RawGetPath(UserSaves::Data(), {"current_screen", "screen_id"}).IsNil())
      << "a restart now lands on the town map";
  EXPECT_FALSE(scene->enabled);
  // Long enough for the confirmation to close and for the result dialog to be opened after it.
  Frames(800);
  HOCompleteDialog* result = HOCompleteDialog::GetInstance(scene);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->manual_exit());
  EXPECT_FALSE(result->is_complete_successful());
  EXPECT_EQ(User::GetCurrentComboValue(), std::optional<double>(0)) << "a leave adds no mastery";
}

TEST_F(ResultDialogTest, TimeBoughtWhileTimeIsLeftGoesOnAndCancelOnlyCloses) {
  Visit(2);
  User::SetPremiumMoney(1000);
  // The flag tells whether the clock has run out: false here with 75 left, true in the tests that
  // set the time to 0.
  HOTimeUpDialog* dialog = HOTimeUpDialog::OpenInstance(scene, false);
  Frames(400);
  ASSERT_TRUE(dialog->IsOpened());
  dialog->onBuyBtnClick(1);
  // Bought time is added to the 75 that are left and does not replace them. Packs are numbered
  // from 1.
  EXPECT_EQ(scene->search_time, 75 + Balance::getTimeValue(1).value_or(0));
  EXPECT_EQ(scene->resumes, 0) << "the clock was running";
  EXPECT_TRUE(dialog->IsOpened()) << "stays open for more";
  // With time left this button is a plain close; the same button at zero gives the visit up, as a
  // later test shows.
  dialog->onCancelBtnClick();
  Frames(400);
  EXPECT_TRUE(dialog->IsClosed());
  EXPECT_EQ(HOCompleteDialog::GetInstance(scene), nullptr);
}

TEST_F(ResultDialogTest, TimeBoughtAfterTheClockRanOutRestartsItAndTheVisitGoesOn) {
  Visit(2);
  User::SetPremiumMoney(1000);
  // The scene's time and the flag passed at the opening have to agree, so the clock is set to 0
  // before the dialog is told that it ran out.
  scene->search_time = 0;
  HOTimeUpDialog* dialog = HOTimeUpDialog::OpenInstance(scene, true);
  Frames(400);
  dialog->onBuyBtnClick(2);
  EXPECT_EQ(scene->resumes, 1);
  EXPECT_GT(scene->search_time, 0);
  // The dialog was opened for a clock that ran out, but the purchase has changed that: the button
  // must now close it without failing the visit.
  dialog->onCancelBtnClick();
  Frames(400);
  EXPECT_TRUE(dialog->IsClosed());
  EXPECT_EQ(HOCompleteDialog::GetInstance(scene), nullptr) << "not failed";
}

TEST_F(ResultDialogTest, GivingUpAtZeroWaitsForItsOwnOfferOnceAndThenFailsTheVisit) {
  Visit(2);
  scene->search_time = 0;
  HOTimeUpDialog* dialog = HOTimeUpDialog::OpenInstance(scene, true);
  Frames(400);
  dialog->onCancelBtnClick();
  // A second press while the answer is awaited must neither close the dialog nor end the visit.
  dialog->onCancelBtnClick();
  EXPECT_TRUE(dialog->subscribed());
  EXPECT_TRUE(dialog->IsOpened()) << "the last-chance offer is on its way";
  // Calls the manager's timeout by hand. The first argument names the offer, and the dialog has to
  // compare it with its own before it acts.
  KalvoOfferManager::onOfferTimeout()("another_offer", false);
  EXPECT_TRUE(dialog->IsOpened()) << "another offer's answer changes nothing";
  KalvoOfferManager::onOfferTimeout()(HOTimeUpDialog::kLastChanceOffer, false);
  // Covers the closing that the answer sets off, after which the visit is failed.
  Frames(800);
  EXPECT_TRUE(dialog->IsClosed());
  // The subscription ends with the wait; if it stayed, a later timeout of the same offer would
  // reach a dialog that is already closed.
  EXPECT_FALSE(dialog->subscribed());
  EXPECT_TRUE(RawGetPath(UserSaves::Data(), {"current_screen", "screen_id"}).IsNil());
  EXPECT_FALSE(scene->enabled);
}

// Every pack shows its seconds and its price with the icon of its currency (the shipped packs:
// two for stamps, one for coins), under the hourglasses; the purse follows the player's money and
// what a pack costs.
TEST_F(ResultDialogTest, ThePacksShowTheirPriceInItsCurrencyAndThePurseFollowsTheMoney) {
  Visit(2);
  // Two different amounts, so a purse that swapped its labels would be caught.
  User::SetPremiumMoney(40);
  User::SetMoney(2500);
  HOTimeUpDialog* dialog = HOTimeUpDialog::OpenInstance(scene, false);
  Frames(400);
  ASSERT_TRUE(dialog->IsOpened());
  for (int pack = 1; pack <= HOTimeUpDialog::kPacks; ++pack) {
    SCOPED_TRACE(pack);
    // The fields carry a two-digit number, as in premium_ico_01_img for pack 1. The fixed zero in
    // front works for pack numbers up to 9.
    const std::string n = "0" + std::to_string(pack);
    // A pack costs stamps when the balance has a premium price for it, and coins otherwise.
    const bool stamps = Balance::getTimePremiumMoney(pack).has_value();
    const auto* icon = dialog->GetField<engine::Image>("premium_ico_" + n + "_img");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite(),
              stamps ? CurrentCashContainer::kPremiumSprite : CurrentCashContainer::kMoneySprite);
    const auto* price = dialog->GetField<engine::Label>("premium_value_" + n + "_lbl");
    ASSERT_NE(price, nullptr);
    // The fallback is -1 and not 0, so that a pack without a price cannot pass for a free one.
    EXPECT_EQ(price->text(), FormatNumber14(Balance::getTimePrice(pack).value_or(-1)));
    EXPECT_NE(dialog->GetField<engine::Label>("buy_time_offer_" + n + "_lbl"), nullptr);
  }
  EXPECT_TRUE(Balance::getTimePremiumMoney(1).has_value() && Balance::getTimeMoney(3).has_value())
      << "the shipped packs price in both currencies";
  for (const char* id :
       {"buy_time_panel_small_icon", "buy_time_panel_middle_icon", "buy_time_panel_big_icon"})
    EXPECT_NE(dialog->GetField<engine::Image>(id), nullptr) << id;
  CurrentCashContainer* purse = dialog->current_cash_cnt();
  ASSERT_NE(purse, nullptr);
  EXPECT_EQ(purse->premium_value_lbl()->text(), "40");
  EXPECT_EQ(purse->money_value_lbl()->text(), "2500");
  // No frame runs before the label is read, so the purse has to hear of the change itself and not
  // wait for a redraw.
  User::SetMoney(2600);
  EXPECT_EQ(purse->money_value_lbl()->text(), "2600");
  // Pack 1 is priced in stamps, so the premium label falls from 40 by its price.
  dialog->onBuyBtnClick(1);
  EXPECT_EQ(purse->premium_value_lbl()->text(),
            FormatNumber14(40 - Balance::getTimePremiumMoney(1).value_or(0)));
}

TEST_F(ResultDialogTest, TheTimeLeftDropsItsFractions) {
  // 90.6 is cut to 90 whole seconds, one minute and thirty; rounding would have given 01:31.
  EXPECT_EQ(HOTimeUpDialog::TimeLeftText(90.6), "01:30");
  EXPECT_EQ(HOTimeUpDialog::TimeLeftText(0), "00:00");
  // A time below zero shows as zero and not as a negative clock.
  EXPECT_EQ(HOTimeUpDialog::TimeLeftText(-3), "00:00");
}

TEST_F(ResultDialogTest, TheSparkTakesItsTwentyFramesInEightTenthsOfASecond) {
  const std::vector<engine::KeyFrame> frames = HOCompleteDialog::SparkFrames({0, 0}, {200, 100}, 1);
  // Twenty steps and the starting frame make 21.
  ASSERT_EQ(frames.size(), 21u);
  // The times are not spread evenly: 800 / 20 would put frame 1 at 40 ms, but it comes at 160.
  EXPECT_DOUBLE_EQ(frames[1].time_ms, 160);
  EXPECT_DOUBLE_EQ(frames[20].time_ms, 800);
  // Frame 5 of 20 is a quarter of the way, so x is 200 / 4 = 50. A straight line would have y at
  // 25 there; the root puts it at 50, which bends the path.
  EXPECT_DOUBLE_EQ(frames[5].x, 50);
  EXPECT_DOUBLE_EQ(frames[5].y, 50);  // sqrt(1/4) of the way down
}

// ---------------------------------------------------------------- place on each device class

struct Placement {
  DeviceCase device;
  double offset;  // the wide-screen shift of the whole dialog
};
// GoogleTest finds this by the argument's type and prints the device's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const Placement& c, std::ostream* os) {
  *os << c.device.name;
}

class ResultDialogPlacementTest : public ResultDialogTest,
                                  public ::testing::WithParamInterface<Placement> {
 protected:
  // Takes the place of the base set-up and does not call it: the device has to be chosen before
  // Prepare loads the layouts and the scene.
  void SetUp() override {
    StartOn(GetParam().device);
    Prepare();
  }
  // A unit's layout for this device class.
  static TableRef Layout(const char* unit) {
    // The key picks the table of the current device class, so the expected places come from the
    // layout data and not from numbers copied into the test.
    const Value layout = RequireUnit(unit)->Get(UI::GetDescKey());
    EXPECT_TRUE(layout.IsTable()) << unit;
    // After the failed check an empty table lets the test run on and report its other findings
    // instead of breaking on a bad cast.
    return layout.IsTable() ? layout.AsTable() : Table::New();
  }
};

// The result stands centred on a wide screen as a whole, its award row included, and where the
// layout puts it on a screen of the layout's own width; its tutorial lock still covers the whole
// screen. Its score box stands over the scene's own in the corner (one box, not a second one
// beside it), with its burst and its spark's start on it.
TEST_P(ResultDialogPlacementTest, TheWholeDialogStandsCentredOnTheScreen) {
  const Placement& p = GetParam();
  const TableRef layout = Layout(HOCompleteDialog::kLayoutUnit);
  Visit(FillingPaper());
  HOCompleteDialog* dialog = HOCompleteDialog::OpenInstance(scene);
  Frames(400);
  ASSERT_EQ(dialog->GetViewState(), engine::ViewState::Opened);
  const engine::Widget* ok = dialog->GetField("complete_level_ok_btn");
  ASSERT_NE(ok, nullptr);
  // The shift is added once to the layout's x: on the wide tablet the button stands 171 to the
  // right of its place in the table.
  EXPECT_EQ(ok->rect().x,
            LayoutFields::RectAt(TableOrEmpty(layout, "complete_level_ok_btn")).x + p.offset);
  EXPECT_EQ(ok->rect().x + ok->rect().w / 2, p.device.width / 2) << "the OK under the centre";
  const engine::Rect score = dialog->combo_points_panel()->FindChild("combo_panel_back")->rect();
  // A panel made on its own gives the place of the scene's box. The rectangle is copied in the
  // same statement, while the temporary panel still exists.
  const engine::Rect scenes =
      ComboPointsPanel::Make()->FindChild("combo_panel_back")->rect();  // the scene's own box
  EXPECT_EQ(score.x, scenes.x);
  EXPECT_EQ(score.y, scenes.y);
  EXPECT_TRUE(scene->points_panel_hidden) << "one box: the scene's own is out of sight";
  const engine::Rect burst = dialog->GetField("combo_points_effect")->rect();
  // The burst is placed by a point, the middle of the score box, so its x and y are compared with
  // the centre and not with the corner.
  EXPECT_EQ(burst.x, score.x + score.w / 2);
  EXPECT_EQ(burst.y, score.y + score.h / 2);

  // The award row places its parts at each opening, centred with the rest.
  const TableRef awards = TableOrEmpty(Layout(LocationCompleteRewardObject::kLayoutUnit), "awards");
  const TableRef cell = TableOrEmpty(TableOrEmpty(awards, Value(1)), Value(1));
  EXPECT_EQ(dialog->location_complete_reward_object()->exp_reward_lbl()->rect().x,
            LayoutFields::RectAt(cell, "exp_reward_lbl_rect").x + p.offset);

  dialog->EnableUILock(true);
  const engine::Rect lock = dialog->ui_lock()->rect();
  // The lock has to reach both edges of the screen although the dialog is shifted; if it moved
  // along with the rest, a strip on the left would stay open to clicks.
  EXPECT_LE(lock.x, 0);
  EXPECT_GE(lock.x + lock.w, p.device.width);
  EXPECT_LE(lock.y, 0);
  EXPECT_GE(lock.y + lock.h, p.device.height);
  dialog->EnableUILock(false);

  // The spark sets off from the dialog's own score box.
  for (int i = 0; i < 200 && !dialog->combo_moving_entity()->parent(); ++i) Frames(16);
  ASSERT_NE(dialog->combo_moving_entity()->parent(), nullptr);
  const engine::Rect spark = dialog->combo_moving_entity()->rect();
  EXPECT_GE(spark.x, score.x);
  EXPECT_LE(spark.x, score.x + score.w);
}

// The shift is half the width beyond the layout's own: (1366 - 1024) / 2 = 171 on the wide tablet.
// Screens of the layout's width have 0.
INSTANTIATE_TEST_SUITE_P(Devices, ResultDialogPlacementTest,
                         ::testing::Values(Placement{kTablet43, 0}, Placement{kTablet169, 171},
                                           Placement{kPhone, 0}, Placement{kWidePhone, 44}),
                         ByDeviceName());

}  // namespace
}  // namespace qm::testing
