// Particle entities.
#include "engine/particle_entity.h"

namespace qm::engine {

// Plays an effect at the entity's position, telling the library through Play when Load succeeds
// and when Stop or deletion ends it.
ParticleEntity::ParticleEntity(std::string id) : Entity(std::move(id)) {
  SetMouseTransparent(true);
}

ParticlePlay ParticleEntity::Play() const {
  return {effect_, id(), pos(), scale().x, scale().y, loop_};
}

bool ParticleEntity::Load(std::string effect, bool loop) {
  // Stopping first reports the old effect under its own name. It also means that a failed load
  // still ends what was playing.
  Stop();
  ParticleBackend* lib = GetParticleBackend();
  if (effect.empty() || (lib && !lib->HasEffect(effect))) {
    effect_.clear();
    return false;
  }
  effect_ = std::move(effect);
  loop_ = loop;
  playing_ = true;
  if (lib) lib->Started(Play());
  return true;
}

void ParticleEntity::Stop() {
  if (!playing_) return;
  // Clearing the flag makes a second Stop, such as the one on deletion, send nothing.
  playing_ = false;
  if (ParticleBackend* lib = GetParticleBackend()) lib->Stopped(Play());
}

void ParticleEntity::OnDeleted() {
  Stop();
}

std::string ParticleEntity::Describe() const {
  return "effect=" + (effect_.empty() ? std::string("none") : effect_) + (loop_ ? " loop" : "") +
         (playing_ ? " playing" : "") + " " + Entity::Describe();
}

}  // namespace qm::engine
