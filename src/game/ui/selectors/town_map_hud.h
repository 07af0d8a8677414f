// The town map's HUD (`MapHud`): the energy bar's fill, the inventory turned to a section and put
// into the dialog queue, the friends service's notifications and button, the event item panel's
// shift, the bottom bar's buttons and the event panel's controls for a hint that lights them, and
// the diary badge of the bottom bar (`UnreadNotebookPagesHost`) and its diary button for the
// support mode (`HudTester`). The map makes it on its screen and hands it the HUD's widgets as it
// builds them.
#pragma once

#include <string_view>

#include "game/kit/base/script_base_screen.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/notebook/notebook_dialog.h"

namespace qm {

class EnergyUIContainer;
class EventItemPanel;
class SelectorBottomPanel;
class ZqPanel;

class TownMapHud final : public MapHud, public UnreadNotebookPagesHost, public HudTester {
 public:
  // The event item panel's field on the map: the first step of its controls' paths.
  static constexpr std::string_view kEventPanelField = "event_item_panel";

  explicit TownMapHud(ScriptBaseScreen& map) : map_(map) {}
  void SetEnergyBar(EnergyUIContainer* energy) { energy_ = energy; }
  void SetBottomBar(SelectorBottomPanel* bar) { bar_ = bar; }
  void SetZqPanel(ZqPanel* zq) { zq_ = zq; }
  void SetEventPanel(EventItemPanel* panel) { event_panel_ = panel; }

  void startEnergyFillEffect() override;
  void QueueInventorySection(std::string_view section, int place) override;
  void ProcessKHVLNotifications(bool tutorial_just_finished) override;
  ControlPlace BottomBarPlace(std::string_view name) override;
  // The diary badge follows a read page, a level-up or an assigned quest.
  void UpdateUnreadNotebookPages() override;
  // The friends service's overlay while the friends are available (with the tab the service
  // asked for), else the notice of what they are.
  void onFriendsButtonClick() override;
  engine::Point EventPanelShift() const override;
  ControlPlace EventPanelPlace(std::string_view path) override;
  void EnableNotebook(bool enabled) override;

 private:
  ScriptBaseScreen& map_;
  EnergyUIContainer* energy_ = nullptr;
  SelectorBottomPanel* bar_ = nullptr;
  ZqPanel* zq_ = nullptr;
  EventItemPanel* event_panel_ = nullptr;
};

}  // namespace qm
