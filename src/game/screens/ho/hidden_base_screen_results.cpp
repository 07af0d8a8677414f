// What the result, time-up and leave dialogs ask of the visit.
#include "game/screens/ho/hidden_base_screen.h"

#include "game/screens/ho/ho_alarm.h"
#include "game/screens/ho/ho_mode_container.h"

namespace qm {

namespace {

// Gives the dialogs the visit's cats, stamps and found count, and lets them stop the scene clock
// or set it going again. A missing list becomes an empty table, so callers always receive a table.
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

// The timer is started and at once paused, which leaves it armed. When the time-up dialog closes,
// onDialogClose finds it paused and resumes it; a merely stopped timer would not pass that test.
void HiddenBaseScreen::ResumeAfterTimeRanOut() {
  if (timer_) {
    timer_->Stop();
    timer_->Run(1000);
    timer_->Pause();
  }
  if (ho_alarm_) ho_alarm_->Stop();
  PauseComboTimer(true);
  // The ice waits with the clock until the time-up dialog has closed.
  if (ho_search_mode_cnt_) ho_search_mode_cnt_->PauseIceMode(true);
  updateEntireTimer();
  onEntireTimeElapsedSaveData(false);
}

// Made on first use and kept, so later calls return the same container.
AddTimeEffectContainer* HiddenBaseScreen::TimeEffect() {
  if (!add_time_effect_cnt_) {
    std::shared_ptr<AddTimeEffectContainer> effect = AddTimeEffectContainer::Make();
    effect->SetZ(150);
    add_time_effect_cnt_ = Attach(effect);
    SetField("add_time_effect_cnt", effect);
  }
  return add_time_effect_cnt_;
}

}  // namespace qm
