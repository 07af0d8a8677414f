// What the widgets ask of the resource and particle parts of the engine: sprite sizes, animation
// lengths and the particle effects library. Those parts register the answers; until they do, no
// sprite has a size, an animation plays once for a second and every particle effect loads.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace qm::engine {

struct AnimationInfo {
  int frames = 1;
  double duration_ms = 1000;  // one play
};

// Size of a sprite by id (none when the sprite is unknown).
void SetSpriteSizeProvider(std::function<std::optional<Point>(const std::string&)> provider);
std::optional<Point> SpriteSize(const std::string& sprite_id);

// Frame count and length of an animation by id (none when unknown).
void SetAnimationInfoProvider(
    std::function<std::optional<AnimationInfo>(const std::string&)> provider);
std::optional<AnimationInfo> FindAnimationInfo(const std::string& animation_id);

// The particle effects library as the emitters see it.
struct ParticlePlay {
  std::string effect;
  std::string widget_id;  // the emitter's or the particle entity's id
  Point pos;
  double scale_x = 1;
  double scale_y = 1;
  bool loop = false;
};
class ParticleBackend {
 public:
  virtual ~ParticleBackend() = default;
  // Whether the effect can be loaded.
  virtual bool HasEffect(const std::string& effect) = 0;
  virtual void Started(const ParticlePlay& play) = 0;
  virtual void Stopped(const ParticlePlay& play) = 0;
};
// The library to tell (none: every effect loads and nothing is recorded).
void SetParticleBackend(std::shared_ptr<ParticleBackend> backend);
ParticleBackend* GetParticleBackend();

}  // namespace qm::engine
