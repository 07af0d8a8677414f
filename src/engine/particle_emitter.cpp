// Particle emitter widgets.
#include "engine/particle_emitter.h"

#include "engine/tree_dump.h"

namespace qm::engine {

// Holds an effect's id, scale and running flag, and sends the particle library a snapshot of them,
// made by Play, at each start and stop. Deletion goes through Stop, so a running effect is
// reported as stopped.
ParticleEmitter::ParticleEmitter(std::string id) : Widget(std::move(id)) {
  SetMouseTransparent(true);
}

bool ParticleEmitter::SetEffect(std::string effect, bool loop) {
  // With no library installed, any name is accepted unchecked.
  if (ParticleBackend* lib = GetParticleBackend(); lib && !lib->HasEffect(effect)) {
    if (running_) Stop();
    effect_.clear();
    return false;
  }
  bool was_running = running_;
  // The stop must come before effect_ changes, because Stopped is told the name held at that
  // moment and the library finds the playing effect by it.
  if (was_running) Stop();
  effect_ = std::move(effect);
  loop_ = loop;
  if (was_running) Start();
  return true;
}

void ParticleEmitter::SetScale(double sx, double sy) {
  scale_ = {sx, sy};
}

ParticlePlay ParticleEmitter::Play() const {
  return {effect_, id(), position(), scale_.x, scale_.y, loop_};
}

void ParticleEmitter::Start() {
  if (effect_.empty() || IsDeleted()) return;
  running_ = true;
  if (ParticleBackend* lib = GetParticleBackend()) lib->Started(Play());
}

void ParticleEmitter::Stop() {
  if (!running_) return;
  running_ = false;
  if (ParticleBackend* lib = GetParticleBackend()) lib->Stopped(Play());
}

void ParticleEmitter::OnDeleted() {
  Stop();
}

std::string ParticleEmitter::Describe() const {
  std::string out = "effect=" + (effect_.empty() ? std::string("none") : effect_);
  if (scale_.x != 1 || scale_.y != 1)
    out += " scale=" + DumpNumber(scale_.x) + "x" + DumpNumber(scale_.y);
  if (loop_) out += " loop";
  out += running_ ? " running" : " stopped";
  return out;
}

}  // namespace qm::engine
