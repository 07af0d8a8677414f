// The links to the screen's amulet panel.
#include "game/amulet/amulet_panel_links.h"

#include "core/run.h"
#include "game/amulet/bank_action_dialog.h"

namespace qm::AmuletPanelLinks {

Links& GetLinks() {
  return Run().Get<Links>();
}

std::optional<double> GetActionTime(engine::Screen* screen, std::string_view amulet_id) {
  // The null check comes before the link lookup, so whatever implementation is installed receives
  // only a real screen.
  if (!screen) return std::nullopt;
  return GetLinks().GetActionTime(screen, amulet_id);
}

bool AssignAmulet(engine::Screen* screen, std::string_view amulet_id) {
  // Short-circuiting skips the link without a screen, making false mean either no screen or a
  // refused amulet.
  return screen && GetLinks().AssignAmulet(screen, amulet_id);
}

void OpenBankActionDialog(engine::Screen* screen, const TableRef& notice) {
  // Unlike its neighbours, this calls the dialog directly, with no link in between.
  if (screen) BankActionDialog::OpenInstance(screen, notice);
}

void RemoveAmulet(engine::Screen* screen, std::string_view amulet_id) {
  if (screen) GetLinks().RemoveAmulet(screen, amulet_id);
}

}  // namespace qm::AmuletPanelLinks
