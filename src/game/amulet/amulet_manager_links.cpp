// The amulet manager's links of the current run.
#include "game/amulet/amulet_manager_links.h"

#include "core/run.h"

namespace qm::AmuletManagerLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::AmuletManagerLinks
