// The town map's link and its empty default.
#include "game/selectors/town_map_links.h"

#include "core/run.h"
#include "engine/html_log.h"

namespace qm::TownMapLinks {

Links& Get() {
  return Run().Get<State>().links;
}

void RunArrival(engine::Screen& map) {
  State& s = Run().Get<State>();
  if (s.links.RunArrival) {
    s.links.RunArrival(map);
    return;
  }
  if (s.empty_logged) return;
  s.empty_logged = true;
  engine::LogWarning("[town map] no town map module to run the map's arrival checks");
}

}  // namespace qm::TownMapLinks
