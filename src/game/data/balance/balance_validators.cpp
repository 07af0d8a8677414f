// Registration of the general getters' checks of a downloaded balance copy.
#include "game/data/balance/balance_validators.h"

#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/balance/balance_store.h"
#include "game/data/balance/balance_switches.h"

namespace qm::Balance {

// Runs the seven groups' registration functions one after another and keeps no state of its own.
// The friend-visit checks are not part of this call: RegisterVisitValidators adds those.
void RegisterGeneralValidators() {
  RegisterSceneValidators();
  RegisterLocationValidators();
  RegisterEconomyValidators();
  RegisterStoreValidators();
  RegisterDropValidators();
  RegisterSwitchValidators();
  RegisterEventValidators();
}

}  // namespace qm::Balance
