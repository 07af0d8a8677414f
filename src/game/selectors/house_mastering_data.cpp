// The town map's mastery effect data of the run.
#include "game/selectors/house_mastering_data.h"

#include "core/run.h"

namespace qm::HouseMastering {

State& Data() {
  return Run().Get<State>();
}

}  // namespace qm::HouseMastering
