// Finds, completion and the misclick penalty of a scene.
#include <algorithm>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_support.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/achievements/achievement_notify_dialog.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/screens/ho/disable_ui_dialog.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_alarm.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/screens/ho/ho_search_item_panel.h"
#include "game/ui/screens/ho/ho_timer_panel.h"
#include "game/ui/screens/ho/tutorial_ho_stages.h"
#include "game/ui/screens/results/ho_complete_dialog.h"

namespace qm {

// ---- finds

void HiddenBaseScreen::OnPieceClickedStartParticle(std::optional<engine::Point> center,
                                                   bool photo_click) {
  // Callers must pass a center: an empty optional stops here, even for a photo click that would
  // draw nothing.
  Assert(center.has_value());
  const bool diff = visit_->IsDiffMode();
  const char* effect = visit_->PieceClickedEffectId(diff);
  if (photo_click) return;
  StartViewParticle(effect, *center, 1);
  // In diff mode the same center is used in both views, so the effect plays at matching spots of
  // the two pictures.
  if (diff) StartViewParticle(effect, *center, 2);
}

// Handles a tap on a searched piece: the found count, the combo, the item panel's transform, the
// particles and the tutorial follow in that order. The piece must carry a search id, since the
// visit decides by that id whether the click counts.
void HiddenBaseScreen::onPieceClicked(Piece* piece, bool photo_click) {
  Assert(piece != nullptr && !piece->GetSearchId().empty());
  // A refused click ends here with no count, no points and no tutorial action.
  if (!visit_->ShouldProcessClick(piece->GetSearchId())) return;
  // Counted before the test for the first find below, which reads the count back from the same
  // bottom panel.
  IncreaseProgressbarCount(1);
  const engine::Point center = piece->GetCenter();
  const engine::Point on_screen = ho_search_mode_cnt_->GetPointLocalToScreen(center, 1);
  if (!photo_click) {
    StartComboParticles(on_screen);
    if (visit_->IsDiffMode())
      StartComboParticles(ho_search_mode_cnt_->GetPointLocalToScreen(center, 2));
  }
  visit_->GetComboSystem()->AddPoints();
  if (si_panel_) si_panel_->StartTransformFound(this, &sprites_->Of(*piece), photo_click);
  OnPieceClickedStartParticle(center, photo_click);
  if (getNumberOfCollectedItems() == 1 && tutorial_stage_ && !Tutorial::MapStagesHeld())
    tutorial_stage_->StartBonusHintTutorial(false);
  Tutorial::processAction("Action_HOPieceClick", this);
}

// Plays a found cat out on the spot. Every frame uses the same point p, so the cat does not
// travel: it holds until 1.0, puffs at 1.01 and is scaled to 0 at 1.21. It gives combo points but
// leaves the progress bar's count alone.
void HiddenBaseScreen::onCatClicked(ScenePiece* piece) {
  Assert(piece != nullptr);
  auto* cat = dynamic_cast<CatPiece*>(piece);
  Assert(cat != nullptr);
  CatSprite* sprite = &sprites_->Of(*cat);
  const engine::Point offset = ho_search_mode_cnt_->GetTopEntityContainerOffset();
  const engine::Point data = cat->GetDefPosition();
  // The default position is relative to the top entity container, so its offset is added: (100,
  // 50) with an offset of (20, 10) gives (120, 60).
  const engine::Point p{data.x + offset.x, data.y + offset.y};
  // The puff runs later from a frame, when the sprite may be gone. The weak pointer is tested
  // before the raw one is used, and it does not prolong the sprite's life.
  std::weak_ptr<engine::Widget> alive = sprite->weak_from_this();
  std::vector<FoundFrame> frames = {
      {p, {1, 1}, 0, 1, 1.0, nullptr},
      {p,
       {1, 1},
       0,
       1,
       1.01,
       [alive, sprite] {
         if (alive.expired()) return;
         engine::PlaySound("cat_puff_snd");
         sprite->StartParticleCompleteEffect();
       }},
      {p, {1, 1}, 0, 0, 1.2, nullptr},
      {p, {0, 0}, 0, 0, 1.21, nullptr},
  };
  StartComboParticles(ho_search_mode_cnt_->GetPointLocalToScreen(cat->GetCenter(), 1));
  visit_->GetComboSystem()->AddPoints();
  sprite->SetFoundTransform({0, 0}, std::move(frames));
  cat->SetState(PieceState::Moving);
  engine::PlaySound("cat2loc_snd");
  visit_->MarkCatFound(*cat);
}

// Pulses a found stamp twice and shrinks it to nothing. The frames are in screen coordinates, so
// the sprite leaves its control for the item panel and is placed at the same point s.
void HiddenBaseScreen::onStampClicked(ScenePiece* piece) {
  Assert(piece != nullptr);
  auto* stamp = dynamic_cast<StampPiece*>(piece);
  Assert(stamp != nullptr);
  StampSprite* sprite = &sprites_->Of(*stamp);
  const engine::Point s = ho_search_mode_cnt_->GetPointLocalToScreen(stamp->GetCenter(), 1);
  const TableRef effect = LayoutFields::TableOrEmpty(desc_t_, "stamp_effect");
  const double d = stamp->GetDefScale() * LayoutFields::NumberAt(effect, "def_scale", 1);
  // With a stamp scale of 0.5, def_scale 1 and start_scale 1.2, d is 0.5 and u is 0.6, so the
  // scales run 0.5, 0.6, 0.5, 0.6, 0.5, 0. With start_scale at its fallback of 1, u equals d and
  // only the final shrink is seen.
  const double u = d * LayoutFields::NumberAt(effect, "start_scale", 1);
  const double angle = stamp->GetDefFullSpriteRotation();
  std::vector<FoundFrame> frames;
  const double times[] = {0, 0.2, 0.4, 0.6, 0.8, 1.0};
  const double scales[] = {d, u, d, u, d, 0};
  for (int i = 0; i < 6; ++i)
    frames.push_back({s, {scales[i], scales[i]}, angle, i == 5 ? 0.0 : 1.0, times[i], nullptr});
  StartComboParticles(s);
  visit_->GetComboSystem()->AddPoints();
  sprite->SetFoundTransform(sprite->GetFullSpriteCenter(), std::move(frames));
  sprite->DetachFromControl();
  if (si_panel_) si_panel_->AttachPiece(sprite);
  sprite->SetPos(s.x, s.y);
  stamp->SetState(PieceState::Moving);
  engine::PlaySound("search_click_snd");
  visit_->MarkStampFound(*stamp);
}

void HiddenBaseScreen::onEntityClick(const engine::Event& event, bool photo_click) {
  ho_search_mode_cnt_->onEntityClick(event, photo_click);
}

void HiddenBaseScreen::OnPieceStateChanged(ScenePiece* /*piece*/) {
  if (!visit_->isLastPieceMoving() || visit_->AnyInactiveSI()) return;
  // The last item is on its way: nothing more can be tapped, bought or paused.
  Enable(false);
  // The search time must not run out while the last item is still flying.
  timer_->Stop();
  ho_bottom_panel_->LockAllBonuses();
  ho_timer_panel_->BuyTimeEnable(false);
}

// Completion is tested on every change of state, not only on deletion. While the touch lock is
// open nothing ends here; Release makes the same test once the last holder has closed.
void HiddenBaseScreen::OnSearchItemStateChanged(SearchItem* search_item) {
  if (search_item->GetState() == SearchItemState::Deleted) engine::PlaySound("item_crossed_snd");
  if (visit_->isCompleted() && !IsLockScreen()) processCompleted();
}

// ---- the ends of a visit

void HiddenBaseScreen::OpenCompleteDialog(int outcome) {
  // The outcome arrives as an int and is cast back to Outcome. A value outside the three cases
  // opens no dialog, yet the bonuses are locked all the same.
  ho_bottom_panel_->LockAllBonuses();
  switch (static_cast<Outcome>(outcome)) {
    case Outcome::Success:
      HOCompleteDialog::OpenInstance(this);
      break;
    case Outcome::TimeUp:
      HOCompleteDialog::OpenInstanceOnTimeUp(this);
      break;
    case Outcome::Left:
      HOCompleteDialog::OpenInstanceManually(this);
      break;
  }
}

void HiddenBaseScreen::processCompleted() {
  // The three endings share this gate, so the first to pass settles the visit. Later calls, such
  // as those from FocusGain or Release, return before anything is finished or opened again.
  if (!visit_->EndVisitOnce("completed")) return;
  // Support mode leaves for the town map before the visit is marked completed, so no bonuses are
  // finished and no result dialog opens.
  if (User::IsSupportEnabled()) {
    KalvoSetModeTickId(KalvoLogCause::MODE_TICK::SCENE_EXIT);
    ScreenManager::Fade(ScreenManager::kTownMap);
    Enable(false);
    return;
  }
  visit_->MarkCompleted();
  ho_bottom_panel_->FinishBonuses(true);
  // This tutorial stage settles its own award and fades to the map in place of the result dialog.
  if (Tutorial::isStageActive(Tutorial::Stage_WaitForAllItemFound)) {
    KalvoLogTutorialStageComplete(std::string("ce_tutorial_tap_on_third_item_tap"));
    visit_->SettleTutorialStage(Tutorial::getStageSettingsItem("level_complete_award"));
    ScreenManager::Fade(ScreenManager::kTownMap);
    Enable(false);
    return;
  }
  // A pause still open is resumed first, so that the result dialog does not open over it.
  if (auto* pause = dynamic_cast<PauseDialog*>(GetPauseDialog());
      pause && (pause->IsPauseDialogOpened() || pause->IsPauseDialogInstantOpened()))
    pause->onResumeButtonClick();
  OpenCompleteDialog(static_cast<int>(Outcome::Success));
  // The fast-run level this visit completes is counted when the scene fades out and is
  // congratulated on the town map; the toasts name the levels completed by now.
  AchievementNotifyDialog::OpenInstance(this);
}

void HiddenBaseScreen::processFailed() {
  if (!visit_->EndVisitOnce("failed")) return;
  ho_bottom_panel_->FinishBonuses(false);
  OpenCompleteDialog(static_cast<int>(Outcome::TimeUp));
}

// Reached from Release after a confirmed exit, whether or not other dialogs still hold the scene.
void HiddenBaseScreen::processManuallyFailed() {
  if (!visit_->EndVisitOnce("left")) return;
  ho_bottom_panel_->FinishBonuses(false);
  OpenCompleteDialog(static_cast<int>(Outcome::Left));
}

// ---- the found count

void HiddenBaseScreen::IncreaseProgressbarCount(int value) {
  ho_bottom_panel_->IncreaseProgressbarCount(value);
}

int HiddenBaseScreen::getNumberOfCollectedItems() const {
  // Reads as 0 until the bottom panel exists.
  return ho_bottom_panel_ ? ho_bottom_panel_->getNumberOfCollectedItems() : 0;
}

void HiddenBaseScreen::CountCollectedItems() {
  int found = visit_->CountFound();
  // In this tutorial stage the bar is set to 0 whatever has been found.
  if (Tutorial::getActiveStage() == Tutorial::Stage_SecondHOCombo) found = 0;
  ho_bottom_panel_->SetProgressbarCount(std::max(0, found));
}

// ---- misclicks

void HiddenBaseScreen::updateWrongClicks() {
  // The game time is passed in seconds, so 12000 ms becomes 12.
  if (visit_->CountMiss(engine::GameTimeMs() / 1000)) StartPenalty();
}

void HiddenBaseScreen::StartPenalty() {
  const std::optional<double> step = visit_->StartPenalty();
  if (!step) return;
  // The alarm repeats on a timer of its own, so pausing the clock would not silence it. It can
  // start again at the first clock tick after the penalty.
  timer_->Pause();
  ho_alarm_->Stop();
  ho_timer_panel_->StopTimeEndEffect();
  wrong_timer_->Run(*step);
  engine::PlaySound("loc_wrong_click_snd");
  disable_ui_dlg_->Open();
}

// Each step returns the length of the next one; an empty result ends the penalty, reopens the
// interface and resumes the clock.
void HiddenBaseScreen::onWrongClickTimeElapsed() {
  const std::optional<double> step = visit_->StepPenalty();
  if (!step) {
    disable_ui_dlg_->Close();
    timer_->Resume();
    return;
  }
  // The clock is paused and does not refresh the display, so each step does. The call also adds
  // its 0.05 s to the play time.
  updateEntireTimer();
  wrong_timer_->Run(*step);
}

}  // namespace qm
