// The particle layer: its entity holder and the effects started in it.
#include "game/ui/dialogs/particle_layer.h"

#include "core/error.h"
#include "engine/particle_entity.h"

namespace qm {

// The holder is one unit in size and lets the mouse through, so the layer's effects take no taps
// from the widgets below.
MagicParticleLayer::MagicParticleLayer(std::string id) : engine::Widget(std::move(id)) {
  holder_ = engine::Make<engine::EntityHolder>("magic_particle_holder");
  holder_->SetRect(0, 0, 1, 1);
  holder_->SetMouseTransparent(true);
  Attach(holder_);
}

void MagicParticleLayer::startParticle(const std::optional<std::string>& effect, double x, double y,
                                       std::optional<double> scale) {
  Assert(effect.has_value() && !effect->empty());
  Assert(holder_ != nullptr, "particle layer used after Unload");
  auto entity = engine::Make<engine::ParticleEntity>("magic_particle_" + *effect);
  entity->SetPos(x, y);
  // Without a scale the entity keeps its own.
  if (scale) entity->SetScale(*scale);
  entity->Load(*effect);
  holder_->AddEntity(entity);
}

// Detached first, then released; the empty pointer is what startParticle asserts on, and it makes
// a second call do nothing.
void MagicParticleLayer::Unload() {
  if (!holder_) return;
  holder_->Detach();
  holder_.reset();
}

}  // namespace qm
