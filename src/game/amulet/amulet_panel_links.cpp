// The link to the bank-action notice of the bank amulet.
#include "game/amulet/amulet_panel_links.h"

#include "core/run.h"

namespace qm::AmuletPanelLinks {

Links& GetLinks() {
  return Run().Get<Links>();
}

void OpenBankActionDialog(engine::Screen* screen, const TableRef& notice) {
  if (screen) GetLinks().OpenBankActionDialog(screen, notice);
}

}  // namespace qm::AmuletPanelLinks
