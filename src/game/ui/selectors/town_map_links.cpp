// The town map's links of the current run.
#include "game/ui/selectors/town_map_links.h"

#include "core/run.h"

namespace qm::TownMapLinks {

Links& Get() {
  return Run().Get<Links>();
}

}  // namespace qm::TownMapLinks
