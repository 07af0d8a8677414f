// The checks a downloaded balance copy passes for the general getters, registered at start-up.
#pragma once

namespace qm::Balance {

// Registers the checks of the scene, location, economy, store, drop, switch and event balance.
void RegisterGeneralValidators();

}  // namespace qm::Balance
