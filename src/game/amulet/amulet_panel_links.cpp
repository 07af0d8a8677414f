// The links to the screen's amulet panel.
#include "game/amulet/amulet_panel_links.h"

#include "core/run.h"
#include "game/amulet/amulet_host_screen.h"

namespace qm::AmuletPanelLinks {

Links& GetLinks() {
  return Run().Get<Links>();
}

std::optional<double> GetActionTime(engine::Screen* screen, std::string_view amulet_id) {
  if (!screen) return std::nullopt;
  if (AmuletHostScreen* host = AmuletHostScreen::Of(screen))
    return host->GetAmuletActionTime(amulet_id);
  return GetLinks().GetActionTime(screen, amulet_id);
}

bool AssignAmulet(engine::Screen* screen, std::string_view amulet_id) {
  if (AmuletHostScreen* host = AmuletHostScreen::Of(screen))
    return host->AssignAmulet(std::string(amulet_id));
  return screen && GetLinks().AssignAmulet(screen, amulet_id);
}

void OpenBankActionDialog(engine::Screen* screen, const TableRef& notice) {
  if (screen) GetLinks().OpenBankActionDialog(screen, notice);
}

void RemoveAmulet(engine::Screen* screen, std::string_view amulet_id) {
  if (AmuletHostScreen* host = AmuletHostScreen::Of(screen))
    host->RemoveAmulet(std::string(amulet_id));
  else if (screen)
    GetLinks().RemoveAmulet(screen, amulet_id);
}

}  // namespace qm::AmuletPanelLinks
