// The town map's HUD.
#include "game/ui/selectors/town_map_hud.h"

#include <memory>

#include "game/kit/base/script_base_dialog.h"
#include "game/ui/dialogs/khvl_notification_dialogs.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "game/ui/selectors/selector_bottom_panel.h"
#include "game/ui/shop/energy_ui_container.h"

namespace qm {

void TownMapHud::startEnergyFillEffect() {
  if (energy_) energy_->startEnergyFillEffect();
}

void TownMapHud::QueueInventorySection(std::string_view section, int place) {
  InventoryDialog* inventory = InventoryDialog::CreateInstance(&map_);
  inventory->openSection(section);
  std::shared_ptr<ScriptBaseDialog> held =
      std::dynamic_pointer_cast<ScriptBaseDialog>(inventory->shared_from_this());
  if (held) map_.GetDialogQueue().Insert(held, place);
}

void TownMapHud::ProcessKHVLNotifications(bool tutorial_just_finished) {
  KHVLNotifications::Process(&map_, tutorial_just_finished);
}

ControlPlace TownMapHud::BottomBarPlace(std::string_view name) {
  ControlPlace::Required(bar_, "The town map", "sel_bottom_pnl");
  return bar_->PlaceOf(name);
}

void TownMapHud::EnableNotebook(bool enabled) {
  if (bar_) bar_->EnableNotebook(enabled);
}

}  // namespace qm
