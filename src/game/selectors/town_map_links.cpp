// The town map's link of the current run.
#include "game/selectors/town_map_links.h"

#include "core/run.h"

namespace qm::TownMapLinks {

Links& Get() {
  return Run().Get<Links>();
}

void RunArrival(engine::Screen& map) {
  Get().RunArrival(map);
}

}  // namespace qm::TownMapLinks
