// The particle layer: a container in which one-shot particle effects (finds, rewards, bonuses)
// are started at a position and scale.
#pragma once
#include <optional>
#include <string>

#include "engine/entity_holder.h"
#include "engine/widget.h"

namespace qm {

class MagicParticleLayer : public engine::Widget {
 public:
  explicit MagicParticleLayer(std::string id = "magic_particle_layer");

  // Starts one effect, played once; assertion "\n\nnil value passed." without an effect id.
  void startParticle(const std::optional<std::string>& effect, double x, double y,
                     std::optional<double> scale = std::nullopt);
  // Detaches and drops the entity holder; starting effects afterwards is an assertion.
  void Unload();
  engine::EntityHolder* holder() const { return holder_.get(); }

 private:
  std::shared_ptr<engine::EntityHolder> holder_;
};

}  // namespace qm
