// A chained animation player: one animated image that plays the named steps of a model of the
// chained animation table one after another, with pauses and sounds between them.
#pragma once
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/image.h"
#include "engine/widget.h"
#include "game/kit/animation/common_animation.h"

namespace qm {

class ComplexAnimation : public engine::Widget {
 public:
  // From a part record with `id`, `animation_ex` (a model key) and `rect` {x, y, w, h}; starts
  // playing at once. An unknown model is a GameError naming it.
  explicit ComplexAnimation(const Value& part);

  void AttachControl(engine::Widget& container);
  // The step of that name (assertion "Not found data for animation <name>" when missing).
  const CommonAnimation::Step& GetAnimDataByName(std::string_view name) const;
  // Starts a step now, or after `pause_ms` milliseconds when above 0.
  void StartAnimation(const std::string& name, double pause_ms = 0);
  void StopOnFinishSequence() { stop_on_finish_ = true; }
  void Stop();
  void Resume();

  void OnFinishSequence(const engine::Event& event);
  void OnPauseTimerElapsed(engine::Timer& timer);

  const std::string& current_name() const { return current_; }
  const std::string& waiting_name() const { return waiting_; }
  bool stop_on_finish() const { return stop_on_finish_; }
  engine::Image& image() const { return *image_; }
  engine::Timer& pause_timer() const { return *pause_timer_; }

 private:
  void HandleFinish();

  CommonAnimation::Model model_;
  std::string current_;
  std::string waiting_;
  engine::Image* image_ = nullptr;
  engine::Timer* pause_timer_ = nullptr;
  bool stop_on_finish_ = false;
};

// Reads a {x, y, w, h} list of a part record (missing entries are 0).
engine::Rect PartRect(const Value& rect);

}  // namespace qm
