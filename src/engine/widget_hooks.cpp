// The answers the resource and particle parts give the widgets.
#include "engine/widget_hooks.h"

#include "core/run.h"

namespace qm::engine {

namespace {
// Holds the registered providers and the particle backend in one struct fetched through Run(), so
// setters and getters meet in the same object. A query made before registration returns nullopt,
// because calling an empty std::function would throw.
struct HookState {
  std::function<std::optional<Point>(const std::string&)> sprite_size;
  std::function<std::optional<AnimationInfo>(const std::string&)> animation_info;
  std::shared_ptr<ParticleBackend> particles;
};
HookState& State() {
  return Run().Get<HookState>();
}
}  // namespace

void SetSpriteSizeProvider(std::function<std::optional<Point>(const std::string&)> provider) {
  State().sprite_size = std::move(provider);
}

std::optional<Point> SpriteSize(const std::string& sprite_id) {
  auto& f = State().sprite_size;
  if (!f) return std::nullopt;
  return f(sprite_id);
}

void SetAnimationInfoProvider(
    std::function<std::optional<AnimationInfo>(const std::string&)> provider) {
  State().animation_info = std::move(provider);
}

std::optional<AnimationInfo> FindAnimationInfo(const std::string& animation_id) {
  auto& f = State().animation_info;
  if (!f) return std::nullopt;
  return f(animation_id);
}

void SetParticleBackend(std::shared_ptr<ParticleBackend> backend) {
  State().particles = std::move(backend);
}

// The pointer is borrowed: the state's shared_ptr keeps the backend, and a later
// SetParticleBackend may destroy it, so fetch it anew instead of storing it.
ParticleBackend* GetParticleBackend() {
  return State().particles.get();
}

}  // namespace qm::engine
