// Finds, completion and the misclick penalty of a scene.
#include <algorithm>

#include "core/error.h"
#include "core/number_text.h"
#include "core/run.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/balance/balance_drops.h"
#include "game/balance/balance_scene.h"
#include "game/dialogs/pause_dialog.h"
#include "game/items_data/locations.h"
#include "game/items/visit_save.h"
#include "game/managers/screen_manager.h"
#include "game/screens/ho/disable_ui_dialog.h"
#include "game/screens/ho/hidden_base_screen.h"
#include "game/screens/ho/ho_alarm.h"
#include "game/screens/ho/ho_bottom_panel.h"
#include "game/screens/ho/ho_mode_container.h"
#include "game/screens/ho/ho_scene_links.h"
#include "game/screens/ho/ho_search_item_panel.h"
#include "game/screens/ho/ho_timer_panel.h"
#include "game/screens/results/ho_complete_dialog.h"
#include "game/system/kalvo_log.h"
#include "game/tutorial/tutorial_stage_ids.h"
#include "game/tutorial/tutorial_stage_state.h"
#include "game/user/user_locations.h"
#include "game/user/user_mastery.h"
#include "game/user/user_pending_award.h"
#include "game/user/user_pieces.h"
#include "game/user/user_scene_regime.h"
#include "game/user/user_session.h"
#include "game/user/user_statistics.h"
#include "game/user/user_support.h"
#include "game/utils/layout_fields.h"

namespace qm {

namespace {

// Turns taps on the scene into finds, counts misses and brings the visit to its end. A find adds
// combo points and starts its animation; later state changes of the pieces and search items decide
// when input closes and when the visit is complete. The ends by completion, time-up and leaving
// all pass through EndVisitOnce, so the first one wins. Misses gather in state kept by the run,
// and enough of them in a short time start a penalty, which pauses the scene timer and drains
// search_time_ by steps of its own timer.
std::string MissionIdOf(const std::string& location_id) {
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id);
  return (house ? house->house_id : std::string()) + "_" + location_id;
}

}  // namespace

// ---- finds

bool HiddenBaseScreen::ShouldProcessClick(const std::string& id) const {
  // Without a tutorial list every piece counts. With one, only the listed ids do, so an empty list
  // refuses every tap.
  Assert(!id.empty());
  if (!tutorial_search_items_) return true;
  return std::find(tutorial_search_items_->begin(), tutorial_search_items_->end(), id) !=
         tutorial_search_items_->end();
}

// With no current scene the combo is taken as not final, and the plain effect for the mode is
// returned.
const char* HiddenBaseScreen::GetPieceClickedEffectId(bool diff_mode) {
  HiddenBaseScreen* scene = Current();
  const bool final = scene ? scene->IsFinalCombo() : false;
  if (final) return diff_mode ? Piece::ParticleDiffFinalCombo : Piece::ParticleFinalCombo;
  return diff_mode ? Piece::ParticleDiff : Piece::Particle;
}

// The center is required even for a photo click, although such a click then starts no particle. In
// the two-picture mode the effect plays at the same local point in both pictures.
void HiddenBaseScreen::OnPieceClickedStartParticle(std::optional<engine::Point> center,
                                                   bool photo_click) {
  Assert(center.has_value());
  const char* effect = GetPieceClickedEffectId(ho_mode_diff_);
  if (photo_click) return;
  StartViewParticle(effect, *center, 1);
  if (ho_mode_diff_) StartViewParticle(effect, *center, 2);
}

// A tap the tutorial refuses leaves no trace: no count, points or animation. A photo click counts
// and scores like a tap but skips the particles.
void HiddenBaseScreen::onPieceClicked(Piece* piece, bool photo_click) {
  Assert(piece != nullptr && !piece->GetSearchId().empty());
  if (!ShouldProcessClick(piece->GetSearchId())) return;
  // Raised before the test for the first find below, which reads the count back from the same
  // bottom panel.
  IncreaseProgressbarCount(1);
  const engine::Point center = piece->GetCenter();
  const engine::Point on_screen = ho_search_mode_cnt_->GetPointLocalToScreen(center, 1);
  if (!photo_click) {
    StartComboParticles(on_screen);
    if (ho_mode_diff_) StartComboParticles(ho_search_mode_cnt_->GetPointLocalToScreen(center, 2));
  }
  // The points go in before the click particle is chosen, so IsFinalCombo is asked with this find
  // already scored.
  combo_system_->AddPoints();
  if (si_panel_) si_panel_->StartTransformFound(this, piece, photo_click);
  OnPieceClickedStartParticle(center, photo_click);
  if (getNumberOfCollectedItems() == 1) HOSceneLinks::Get().StartBonusHintTutorial(this, false);
  HOSceneLinks::Get().processAction("Action_HOPieceClick", this);
}

// A cat scores in the combo but is no search item, so neither the found count nor the item panel
// is touched here. It stays at its place up to 1.0, puffs at 1.01, has its fourth frame value at 0
// by 1.2 and shrinks to nothing at 1.21.
void HiddenBaseScreen::onCatClicked(ScenePiece* piece) {
  Assert(piece != nullptr);
  auto* cat = dynamic_cast<CatPiece*>(piece);
  Assert(cat != nullptr);
  const engine::Point offset = ho_search_mode_cnt_->GetTopEntityContainerOffset();
  const engine::Point data = cat->GetDefPosition();
  const engine::Point p{data.x + offset.x, data.y + offset.y};
  // The frame callback runs after this method has returned and holds a plain pointer to the cat.
  // The weak pointer lets it see that the cat has been destroyed in the meantime and do nothing.
  std::weak_ptr<engine::Widget> alive = cat->weak_from_this();
  std::vector<FoundFrame> frames = {
      {p, {1, 1}, 0, 1, 1.0, nullptr},
      {p, {1, 1}, 0, 1, 1.01,
       [alive, cat] {
         if (alive.expired()) return;
         engine::PlaySound("cat_puff_snd");
         cat->StartParticleCompleteEffect();
       }},
      {p, {1, 1}, 0, 0, 1.2, nullptr},
      {p, {0, 0}, 0, 0, 1.21, nullptr},
  };
  StartComboParticles(ho_search_mode_cnt_->GetPointLocalToScreen(cat->GetCenter(), 1));
  combo_system_->AddPoints();
  cat->SetFoundTransform({0, 0}, std::move(frames));
  cat->SetState(PieceState::Moving);
  engine::PlaySound("cat2loc_snd");
  User::CatPieceInitialize(GetId(), Value(cat->id()));
  User::CatPieceSetFound(GetId(), Value(cat->id()));
}

// The stamp pulses twice and then shrinks to nothing. With a default scale of 0.5, def_scale 1 and
// start_scale 1.2, d is 0.5 and u is 0.6, so the frames run 0.5, 0.6, 0.5, 0.6, 0.5, 0 at steps of
// 0.2.
void HiddenBaseScreen::onStampClicked(ScenePiece* piece) {
  Assert(piece != nullptr);
  auto* stamp = dynamic_cast<StampPiece*>(piece);
  Assert(stamp != nullptr);
  // Converted while the stamp still belongs to the picture. The frames and the position set after
  // the move to the panel both use this screen point.
  const engine::Point s = ho_search_mode_cnt_->GetPointLocalToScreen(stamp->GetCenter(), 1);
  const TableRef effect = LayoutFields::TableOrEmpty(desc_t_, "stamp_effect");
  const double d = stamp->GetDefScale() * LayoutFields::NumberAt(effect, "def_scale", 1);
  const double u = d * LayoutFields::NumberAt(effect, "start_scale", 1);
  const double angle = stamp->GetDefFullSpriteRotation();
  std::vector<FoundFrame> frames;
  const double times[] = {0, 0.2, 0.4, 0.6, 0.8, 1.0};
  const double scales[] = {d, u, d, u, d, 0};
  for (int i = 0; i < 6; ++i)
    frames.push_back({s, {scales[i], scales[i]}, angle, i == 5 ? 0.0 : 1.0, times[i], nullptr});
  StartComboParticles(s);
  combo_system_->AddPoints();
  stamp->SetFoundTransform(stamp->GetFullSpriteCenter(), std::move(frames));
  // The stamp leaves its old parent before the panel takes it, and is placed again afterwards
  // because its coordinates now mean the screen and not the picture.
  stamp->DetachFromControl();
  if (si_panel_) si_panel_->AttachPiece(stamp);
  stamp->SetPos(s.x, s.y);
  stamp->SetState(PieceState::Moving);
  engine::PlaySound("search_click_snd");
  User::StampPieceInitialize(GetId(), Value(stamp->id()));
  User::StampPieceSetFound(GetId(), Value(stamp->id()));
}

void HiddenBaseScreen::onEntityClick(const engine::Event& event, bool photo_click) {
  ho_search_mode_cnt_->onEntityClick(event, photo_click);
}

// Closes input once no piece is Active, at least one is Moving and no item of the sequence is
// still waiting as Inactive. The visit itself ends later, when the last item becomes Deleted and
// onSearchStateChanged runs.
void HiddenBaseScreen::onPieceStateChanged(ScenePiece* /*piece*/) {
  if (!isLastPieceMoving() || AnyInactiveSI()) return;
  // The last item is on its way: nothing more can be tapped, bought or paused.
  Enable(false);
  timer_->Stop();
  ho_bottom_panel_->LockAllBonuses();
  ho_timer_panel_->BuyTimeEnable(false);
}

void HiddenBaseScreen::onSearchStateChanged(SearchItem* search_item) {
  if (search_item->GetState() == SearchItemState::Deleted) engine::PlaySound("item_crossed_snd");
  // Under the touch lock the completion is put off. onDialogClose and FocusGain test isCompleted
  // again, and EndVisitOnce absorbs a repeat.
  if (isCompleted() && !IsLockScreen()) processCompleted();
}

// ---- tests

bool HiddenBaseScreen::isCompleted() const {
  if (!search_items_ || !visit_built_) return false;
  for (const auto& item : *search_items_)
    if (item->present && item->in_sequence && item->GetState() != SearchItemState::Deleted)
      return false;
  return true;
}

bool HiddenBaseScreen::isCanceled() const {
  return User::GetHOCancelStatus(GetId());
}

bool HiddenBaseScreen::AnyInactiveSI() const {
  if (!search_items_) return false;
  for (const auto& item : *search_items_)
    if (item->in_sequence && item->GetState() == SearchItemState::Inactive) return true;
  return false;
}

// One Active piece makes the answer false, however many are moving. Two Moving pieces with none
// Active give true, and a scene where nothing moves gives false.
bool HiddenBaseScreen::isLastPieceMoving() const {
  if (!search_items_) return false;
  bool moving = false;
  for (const auto& item : *search_items_) {
    for (const auto& [id, piece] : item->GetPieces()) {
      if (piece->GetState() == PieceState::Active) return false;
      if (piece->GetState() == PieceState::Moving) moving = true;
    }
  }
  return moving;
}

// ---- the ends of a visit

void HiddenBaseScreen::OpenCompleteDialog(int outcome) {
  ho_bottom_panel_->LockAllBonuses();
  switch (static_cast<HOSceneLinks::Outcome>(outcome)) {
    case HOSceneLinks::Outcome::Success:
      HOCompleteDialog::OpenInstance(this);
      break;
    case HOSceneLinks::Outcome::TimeUp:
      HOCompleteDialog::OpenInstanceOnTimeUp(this);
      break;
    case HOSceneLinks::Outcome::Left:
      HOCompleteDialog::OpenInstanceManually(this);
      break;
  }
}

// Each way of ending must ask here before it does anything else. If time runs out after a
// completion, the second call gets false and leaves only a log line, so awards and dialogs are not
// repeated.
bool HiddenBaseScreen::EndVisitOnce(const char* how) {
  if (visit_ended_) {
    engine::WriteLog(std::string("[ho_screen] ") + GetId() + ": the visit has ended already (" +
                     how + " again)");
    return false;
  }
  visit_ended_ = true;
  return true;
}

// Has three ways out: the support mode returns to the map with nothing recorded, the tutorial
// stage grants its own award and returns to the map, and an ordinary visit opens the result
// dialog.
void HiddenBaseScreen::processCompleted() {
  if (!EndVisitOnce("completed")) return;
  if (User::IsSupportEnabled()) {
    KalvoSetModeTickId(KalvoLogCause::MODE_TICK::SCENE_EXIT);
    ScreenManager::Fade(ScreenManager::kTownMap);
    Enable(false);
    return;
  }
  completed_ = true;
  engine::WriteLog("[ho_screen] " + GetId() + ": every item found",
                   engine::LogStyle::GreenBold);
  User::GetLocationData(GetId())->Set("search_time", search_time_);
  ho_bottom_panel_->FinishBonuses(true);
  HOSceneLinks::Links& links = HOSceneLinks::Get();
  // In this stage no result dialog opens, so the award, the combo reset and the end-of-mission
  // logs that belong to the ending are done here.
  if (links.isStageActive(Tutorial::Stage_WaitForAllItemFound)) {
    KalvoLogTutorialStageComplete(std::string("ce_tutorial_tap_on_third_item_tap"));
    const Value award = links.getStageSettingsItem("level_complete_award");
    User::SceneAward stage_award;
    if (const Table* a = award.TablePtr()) {
      stage_award.money = a->RawGet("money").Number();
      stage_award.exp = a->RawGet("exp").Number();
    }
    // Premium money is zero whatever the stage settings hold.
    stage_award.premium_money = 0;
    User::SetAward(GetId(), ho_regime_, std::vector<int>{}, User::GetMasteringLvlValue(GetId()),
                   stage_award);
    combo_system_->resetComboValue();
    User::SetMaximumComboAchievedValue(0);
    KalvoLogMissionEnd(MissionIdOf(GetId()), true, "win");
    KalvoSetModeTickId(KalvoLogCause::MODE_TICK::SCENE_EXIT);
    // The timer is stopped before its elapsed time is read for the log, and the location's counter
    // moves on after that entry.
    StopGameQuantumTimer();
    KalvoLogGameQuantumEnd(GetId(), true, GetGameQuantumElapsedTime());
    User::IncreaseLocationGameQuantum(GetId());
    ScreenManager::Fade(ScreenManager::kTownMap);
    Enable(false);
    return;
  }
  // An open pause is resumed first, so the result dialog does not share the screen with it.
  if (auto* pause = dynamic_cast<PauseDialog*>(GetPauseDialog());
      pause && (pause->IsPauseDialogOpened() || pause->IsPauseDialogInstantOpened()))
    pause->onResumeButtonClick();
  OpenCompleteDialog(static_cast<int>(HOSceneLinks::Outcome::Success));
  if (std::optional<std::string> achievement = links.CheckElapsedTime(play_time_, GetId()))
    links.OpenAchievementNotify(this, {*achievement});
}

// Reached when time has run out, and from FocusGain when the visit is marked as cancelled.
void HiddenBaseScreen::processFailed() {
  if (!EndVisitOnce("failed")) return;
  ho_bottom_panel_->FinishBonuses(false);
  OpenCompleteDialog(static_cast<int>(HOSceneLinks::Outcome::TimeUp));
}

// Reached from onDialogClose once the player has confirmed the exit.
void HiddenBaseScreen::processManuallyFailed() {
  if (!EndVisitOnce("left")) return;
  ho_bottom_panel_->FinishBonuses(false);
  OpenCompleteDialog(static_cast<int>(HOSceneLinks::Outcome::Left));
}

// ---- the found count

void HiddenBaseScreen::IncreaseProgressbarCount(int value) {
  ho_bottom_panel_->IncreaseProgressbarCount(value);
}

int HiddenBaseScreen::getNumberOfCollectedItems() const {
  return ho_bottom_panel_ ? ho_bottom_panel_->getNumberOfCollectedItems() : 0;
}

// Works the count out anew from the item states instead of adding to it: 10 items with 4 still to
// find show 6. The second combo tutorial stage shows 0 whatever has been found, and the result is
// never negative.
void HiddenBaseScreen::CountCollectedItems() {
  int left = 0;
  for (const auto& item : GetSearchItems())
    if (item->present && item->in_sequence && item->GetState() != SearchItemState::Deleted) ++left;
  int found = GetNumberOfSearchItems() - left;
  if (Tutorial::getActiveStage() == Tutorial::Stage_SecondHOCombo) found = 0;
  ho_bottom_panel_->SetProgressbarCount(std::max(0, found));
}

// ---- misclicks

WrongClickState& HiddenBaseScreen::WrongClick() {
  return Run().Get<WrongClickState>();
}

void HiddenBaseScreen::ClearWrongClicksData() {
  WrongClickState& w = WrongClick();
  w.Time = 0;
  w.Count = 0;
}

// The window opens at the first miss and does not slide. With a limit of 3 and a period of 2
// seconds, misses at 10, 10.8 and 11.5 span 1.5 and start a penalty; misses at 10, 11 and 13 span
// 3 and do not. Either way the third miss clears the data and the next one opens a new window.
void HiddenBaseScreen::updateWrongClicks() {
  WrongClickState& w = WrongClick();
  const double now = engine::GameTimeMs() / 1000;
  // Zero marks a window that has not opened yet, which is what ClearWrongClicksData restores.
  if (w.Time == 0) w.Time = now;
  ++w.Count;
  if (WrongClickLimit > 0 && w.Count == WrongClickLimit) {
    if (now - w.Time <= WrongClickPeriod) StartPenalty();
    ClearWrongClicksData();
  }
}

bool HiddenBaseScreen::IsPenaltyRunning() const {
  return penalty_running_;
}

void HiddenBaseScreen::StartPenalty() {
  const int64_t count = User::GetNumberOfMisclicks() + 1;
  const double penalty = Balance::GetPenaltyTime(count);
  // Written as a negated comparison so that a NaN is refused along with zero and negative times.
  // It also keeps the division below away from zero. The raised count is not stored in this case.
  if (!(penalty > 0)) {
    // The balance sets no penalty for this run of misses: it costs nothing.
    engine::LogWarning("[ho_screen] the penalty time is " + FormatNumber14(penalty) +
                       "; no misclick penalty");
    return;
  }
  timer_->Pause();
  ho_alarm_->Stop();
  ho_timer_panel_->StopTimeEndEffect();
  start_penalty_time_ = search_time_;
  penalty_running_ = true;
  // Must be stored before the timer fires, since onWrongClickTimeElapsed looks the penalty up
  // again by this number.
  User::SetNumberOfMisclicks(count);
  wrong_timer_->Run(Balance::GetWrongClickDelay() / penalty * 1000);
  engine::PlaySound("loc_wrong_click_snd");
  disable_ui_dlg_->Open();
  User::IncreaseLocationPenaltyGained(GetId());
  User::IncreaseMisclicksValue(1);
}

// Takes one unit of search_time_ per firing. With a delay of 2 and a penalty of 10 the interval is
// 200 ms: ten firings take a remaining time of 100 down to 90, and the eleventh sees the
// difference of 10 and gives the scene back. Running out of search time ends the penalty early.
void HiddenBaseScreen::onWrongClickTimeElapsed() {
  const double penalty = Balance::GetPenaltyTime(User::GetNumberOfMisclicks());
  if (!(penalty > 0) || start_penalty_time_ - search_time_ >= penalty || search_time_ <= 0) {
    penalty_running_ = false;
    disable_ui_dlg_->Close();
    timer_->Resume();
    StartGameQuantumTimer();
    return;
  }
  StopGameQuantumTimer();
  search_time_ -= 1;
  updateEntireTimer();
  wrong_timer_->Run(Balance::GetWrongClickDelay() / penalty * 1000);
}

}  // namespace qm
