// What the result, time-up and leave dialogs ask of the visit.
#include "game/screens/ho/hidden_base_screen.h"

#include "game/screens/ho/ho_alarm.h"
#include "game/screens/ho/ho_scene_links.h"

namespace qm {

namespace {

Value Records(const TableRef& list) {
  return list ? Value(list) : Value(Table::New());
}

}  // namespace

Value HiddenBaseScreen::CatPieces() const {
  return Records(definition_ ? definition_->cats : nullptr);
}

Value HiddenBaseScreen::StampPieces() const {
  return Records(definition_ ? definition_->stamps : nullptr);
}

int HiddenBaseScreen::FoundSequenceItems() const {
  int found = 0;
  for (const auto& item : GetSearchItems())
    if (item->GetState() == SearchItemState::Deleted && item->in_sequence) ++found;
  return found;
}

void HiddenBaseScreen::StopSceneClock() {
  if (timer_) timer_->Stop();
}

void HiddenBaseScreen::ResumeAfterTimeRanOut() {
  if (timer_) {
    timer_->Stop();
    timer_->Run(1000);
    timer_->Pause();
  }
  if (ho_alarm_) ho_alarm_->Stop();
  PauseComboTimer(true);
  updateEntireTimer();
  onEntireTimeElapsedSaveData(false);
}

AddTimeEffectContainer* HiddenBaseScreen::TimeEffect() {
  if (!add_time_effect_cnt_) {
    std::shared_ptr<AddTimeEffectContainer> effect = AddTimeEffectContainer::Make();
    effect->SetZ(150);
    add_time_effect_cnt_ = Attach(effect);
    SetField("add_time_effect_cnt", effect);
  }
  return add_time_effect_cnt_;
}

void HiddenBaseScreen::ResetComboValue() {
  if (combo_system_) {
    combo_system_->resetComboValue();
    combo_system_->Serialize();
  }
}

void HiddenBaseScreen::ResetComboSystem() {
  if (!combo_system_) return;
  combo_system_->combo_level = 0;
  combo_system_->combo_time_left = 0;
  combo_system_->Serialize();
}

void HiddenBaseScreen::PauseComboTimer(bool paused) {
  HOSceneLinks::Get().ComboPauseTimer(this, paused);
}

}  // namespace qm
