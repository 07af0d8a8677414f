// The rising numbers of a find in a hidden-object scene: the combo chain's next level and the
// points the find earns, started on the scene's particle layer from the combo's layout.
#pragma once

#include "engine/geometry.h"

namespace qm {

class ComboSystem;
class MagicParticleLayer;

namespace ComboParticles {

inline constexpr const char* kLayoutUnit = "assets/data/scripts/screens/desc/combo_system_desc";

// The numbers of a find at a screen point, on the layer, before the find is counted: the chain's
// next level and the points it earns (gold at the last levels); nothing while no chain runs or
// the combo is hidden.
void Start(const ComboSystem& combo, MagicParticleLayer* layer, engine::Point center);

}  // namespace ComboParticles
}  // namespace qm
