// The chained animation player: steps, pauses, sounds and the stop-on-finish switch.
#include "game/kit/animation/complex_animation.h"

#include "core/error.h"
#include "engine/audio.h"
#include "engine/events.h"

namespace qm {

engine::Rect PartRect(const Value& rect) {
  auto at = [&](int i) {
    const Value v = GetPath(rect, {Value(i)});
    return v.IsNumber() ? v.AsNumber() : 0.0;
  };
  return engine::Rect{at(1), at(2), at(3), at(4)};
}

ComplexAnimation::ComplexAnimation(const Value& part) : engine::Widget("complex_animation_cnt") {
  const Value key = GetPath(part, {Value("animation_ex")});
  if (!key.IsString()) throw GameError("complex animation: part without animation_ex");
  const CommonAnimation::Model* model = CommonAnimation::Find(key.AsString());
  if (!model) throw GameError("complex animation: unknown model '" + key.AsString() + "'");
  model_ = *model;
  current_ = model_.initial_name;
  const Value id = GetPath(part, {Value("id")});
  auto image = engine::Make<engine::Image>(id.IsString() ? id.AsString() : std::string());
  image->SetRect(PartRect(GetPath(part, {Value("rect")})));
  image->SetAnimation(GetAnimDataByName(current_).animation_alias);
  image->SetMouseTransparent(true);
  image_ = Attach(image);
  image_->AddListener(engine::kEventAnimationFinished, this, &ComplexAnimation::OnFinishSequence);
  pause_timer_ = &AddTimer("timer_pause");
  pause_timer_->SetHandler(this, &ComplexAnimation::OnPauseTimerElapsed);
  image_->SetFrame(0);
  image_->Play();
}

void ComplexAnimation::AttachControl(engine::Widget& container) {
  container.Attach(shared_from_this());
}

const CommonAnimation::Step& ComplexAnimation::GetAnimDataByName(std::string_view name) const {
  auto it = model_.sequences.find(name);
  Assert(it != model_.sequences.end(), "Not found data for animation " + std::string(name));
  return it->second;
}

void ComplexAnimation::StartAnimation(const std::string& name, double pause_ms) {
  const CommonAnimation::Step& step = GetAnimDataByName(name);
  if (pause_ms > 0) {
    waiting_ = name;
    pause_timer_->Run(pause_ms);
    return;
  }
  image_->Stop();
  image_->SetAnimation(step.animation_alias);
  image_->Play();
  current_ = name;
}

void ComplexAnimation::OnPauseTimerElapsed(engine::Timer&) {
  const std::string name = waiting_;
  waiting_.clear();
  StartAnimation(name);
}

void ComplexAnimation::HandleFinish() {
  const CommonAnimation::Step& step = GetAnimDataByName(current_);
  if (step.effect) engine::PlaySound(*step.effect);
  if (step.next_anim) StartAnimation(*step.next_anim, step.delay.value_or(0));
}

void ComplexAnimation::OnFinishSequence(const engine::Event&) {
  if (stop_on_finish_) {
    image_->Stop();
    return;
  }
  HandleFinish();
}

void ComplexAnimation::Stop() {
  stop_on_finish_ = false;
  image_->Stop();
}

void ComplexAnimation::Resume() {
  if (stop_on_finish_) {
    stop_on_finish_ = false;
    HandleFinish();
  } else if (!image_->IsPlaying()) {
    image_->Play();
  }
}

}  // namespace qm
