// What the result, time-up and leave dialogs ask of the visit.
#include "game/ui/screens/ho/hidden_base_screen.h"

#include "game/ui/screens/ho/ho_alarm.h"
#include "game/ui/screens/ho/ho_mode_container.h"

namespace qm {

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
  // The ice waits with the clock until the time-up dialog has closed.
  if (ho_search_mode_cnt_) ho_search_mode_cnt_->PauseIceMode(true);
  updateEntireTimer();
  visit_->StoreSearchTime(false);
}

AddTimeEffectContainer* HiddenBaseScreen::TimeEffect() {
  if (!add_time_effect_cnt_) {
    std::shared_ptr<AddTimeEffectContainer> effect = AddTimeEffectContainer::Make(this);
    effect->SetZ(150);
    add_time_effect_cnt_ = Attach(effect);
    SetField("add_time_effect_cnt", effect);
  }
  return add_time_effect_cnt_;
}

}  // namespace qm
