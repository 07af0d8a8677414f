// Registration of the general getters' checks of a downloaded balance copy.
#include "game/balance/balance_validators.h"

#include "game/balance/balance_drops.h"
#include "game/balance/balance_economy.h"
#include "game/balance/balance_events.h"
#include "game/balance/balance_locations.h"
#include "game/balance/balance_scene.h"
#include "game/balance/balance_store.h"
#include "game/balance/balance_switches.h"

namespace qm::Balance {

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
