// A particle emitter widget: an effect by id placed at a point with a scale, looping or once.
// It has no rectangle of its own; Start and Stop tell the particle library (`ParticleBackend`).
#pragma once

#include <string>

#include "engine/widget.h"
#include "engine/widget_hooks.h"

namespace qm::engine {

class ParticleEmitter : public Widget {
 public:
  explicit ParticleEmitter(std::string id = "");
  const char* Kind() const override { return "emitter"; }

  // Sets the effect; false (and no effect) when the library cannot load it.
  bool SetEffect(std::string effect, bool loop = false);
  const std::string& effect() const { return effect_; }
  void SetLooping(bool loop) { loop_ = loop; }
  bool looping() const { return loop_; }
  void SetScale(double s) { SetScale(s, s); }
  void SetScale(double sx, double sy);
  Point scale() const { return scale_; }

  void Start();
  void Stop();
  bool IsRunning() const { return running_; }
  // What the library is told about this emitter now.
  ParticlePlay Play() const;

  std::string Describe() const override;

 protected:
  void OnDeleted() override;

 private:
  std::string effect_;
  bool loop_ = false;
  Point scale_{1, 1};
  bool running_ = false;
};

}  // namespace qm::engine
