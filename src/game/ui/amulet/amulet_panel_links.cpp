// The bank-action notice of the bank amulet, opened for the catalogue's amulet items.
#include "game/ui/amulet/amulet_panel_links.h"

#include "game/ui/amulet/bank_action_dialog.h"

namespace qm::AmuletPanelLinks {

void OpenBankActionDialog(engine::Screen* screen, const TableRef& notice) {
  if (screen) BankActionDialog::OpenInstance(screen, notice);
}

}  // namespace qm::AmuletPanelLinks
