// A particle entity: an entity that plays a particle effect at its position, for the particle
// layers kept in entity holders. It starts when its effect loads.
#pragma once

#include <string>

#include "engine/entity.h"
#include "engine/widget_hooks.h"

namespace qm::engine {

class ParticleEntity : public Entity {
 public:
  explicit ParticleEntity(std::string id = "");
  const char* Kind() const override { return "particle_entity"; }

  // Loads and starts the effect; false when the library cannot load it (nothing plays then).
  bool Load(std::string effect, bool loop = false);
  const std::string& effect() const { return effect_; }
  bool looping() const { return loop_; }
  bool IsPlaying() const { return playing_; }
  void Stop();

  std::string Describe() const override;

 protected:
  void OnDeleted() override;

 private:
  ParticlePlay Play() const;
  std::string effect_;
  bool loop_ = false;
  bool playing_ = false;
};

}  // namespace qm::engine
