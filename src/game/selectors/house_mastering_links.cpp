// The house mastery links of the current run.
#include "game/selectors/house_mastering_links.h"

#include "core/run.h"

namespace qm::HouseMasteringLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::HouseMasteringLinks
