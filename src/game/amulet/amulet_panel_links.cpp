// The links to the screen's amulet panel, with their defaults.
#include "game/amulet/amulet_panel_links.h"

#include "core/run.h"

namespace qm::AmuletPanelLinks {

Links& GetLinks() {
  return Run().Get<State>().links;
}

std::optional<double> GetActionTime(engine::Screen* screen, std::string_view amulet_id) {
  const Links& links = GetLinks();
  if (!screen || !links.GetActionTime) return std::nullopt;
  return links.GetActionTime(screen, amulet_id);
}

void AssignAmulet(engine::Screen* screen, std::string_view amulet_id) {
  const Links& links = GetLinks();
  if (screen && links.AssignAmulet) links.AssignAmulet(screen, amulet_id);
}

}  // namespace qm::AmuletPanelLinks
