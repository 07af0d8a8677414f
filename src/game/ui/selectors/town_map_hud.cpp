// The town map's HUD.
#include "game/ui/selectors/town_map_hud.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/field_path.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/data/balance/balance_switches.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/profile/user/user_social.h"
#include "game/ui/dialogs/khvl_notification_dialogs.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "game/ui/kithaven/friends_dialog.h"
#include "game/ui/selectors/event_item_panel.h"
#include "game/ui/selectors/selector_bottom_panel.h"
#include "game/ui/selectors/selector_zq_dialog.h"
#include "game/ui/selectors/zq_panel.h"
#include "game/ui/shop/energy_ui_container.h"

namespace qm {

void TownMapHud::startEnergyFillEffect() {
  if (energy_) energy_->startEnergyFillEffect();
}

// Gets the inventory dialog, turns it to the section and then inserts it at the given place in the
// map's queue. The queue takes a shared pointer to the base dialog, hence the cast from
// shared_from_this; if the cast gives null, nothing is queued.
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
  // Called for its check of the bar alone, with the result dropped, before bar_ is used on the
  // next line.
  ControlPlace::Required(bar_, "The town map", "sel_bottom_pnl");
  return bar_->PlaceOf(name);
}

void TownMapHud::UpdateUnreadNotebookPages() {
  if (bar_) bar_->UpdateUnreadNotebookPagesLabel();
}

void TownMapHud::onFriendsButtonClick() {
  if (User::isFriendsAvailable() || Balance::isFriendsAvailable()) {
    // The overlay holds the map only when no dialog is open now.
    if (!ScriptBaseDialog::GetTopDialogFromOpenedQueue()) SelectorZqDialog::OpenInstance(&map_);
    std::optional<std::string>& tab = Kithaven::GetState().ActiveTab;
    // The tab is a reference into the shared state, so its value is copied before the reset. The
    // request is used up by this click, and the next one passes an empty string unless a new tab
    // was set.
    const std::string pending = tab.value_or("");
    tab.reset();
    if (zq_) zq_->onKHVButtonClick(pending);
  } else
    FriendsInfoDialog::OpenInstance(&map_);
}

engine::Point TownMapHud::EventPanelShift() const {
  return event_panel_ ? event_panel_->GetOffsetBasedOnScreenSize() : engine::Point{0, 0};
}

ControlPlace TownMapHud::EventPanelPlace(std::string_view path) {
  // The path must start with the panel's field name, followed by nothing or a dot. The bare
  // event_item_panel gives the panel itself, event_item_panel.a.b resolves a.b inside it, and
  // event_item_panel2 gives an empty place.
  if (path.substr(0, kEventPanelField.size()) != kEventPanelField) return {};
  std::string_view name = path.substr(kEventPanelField.size());
  if (!name.empty() && name.front() != '.') return {};
  ControlPlace::Required(event_panel_, "The town map", kEventPanelField);
  if (name.empty()) return ControlPlace::Of(event_panel_);
  name.remove_prefix(1);
  return ControlPlace::Required(engine::ResolveFieldPath(event_panel_, name),
                                "The event item panel", name);
}

void TownMapHud::EnableNotebook(bool enabled) {
  if (bar_) bar_->EnableNotebook(enabled);
}

}  // namespace qm
