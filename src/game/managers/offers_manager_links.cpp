// The offers manager's links of the current run.
#include "game/managers/offers_manager_links.h"

#include "core/run.h"

namespace qm::OffersManagerLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::OffersManagerLinks
