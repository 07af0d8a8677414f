// The town map's HUD (`MapHud`): the energy bar's fill, the inventory turned to a section and put
// into the dialog queue, the friends service's notifications, and the bottom bar's buttons for a
// hint that lights them, and the diary button for the support mode (`HudTester`). The map makes it
// on its screen and hands it the HUD's widgets as it builds them.
#pragma once

#include <string_view>

#include "game/kit/base/script_base_screen.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class EnergyUIContainer;
class SelectorBottomPanel;

class TownMapHud final : public MapHud, public HudTester {
 public:
  explicit TownMapHud(ScriptBaseScreen& map) : map_(map) {}
  void SetEnergyBar(EnergyUIContainer* energy) { energy_ = energy; }
  void SetBottomBar(SelectorBottomPanel* bar) { bar_ = bar; }

  void startEnergyFillEffect() override;
  void QueueInventorySection(std::string_view section, int place) override;
  void ProcessKHVLNotifications(bool tutorial_just_finished) override;
  ControlPlace BottomBarPlace(std::string_view name) override;
  void EnableNotebook(bool enabled) override;

 private:
  ScriptBaseScreen& map_;
  EnergyUIContainer* energy_ = nullptr;
  SelectorBottomPanel* bar_ = nullptr;
};

}  // namespace qm
