// What the game asks of the town map's amulet panel and its notices (`amulet_pnl` of the screen's
// `amulets_cnt`, its `amulets` map from amulet id to the amulet item shown): the remaining active
// time of the item for an id, putting an amulet on the panel, and the bank-action notice of the
// bank amulet. The links stand until the amulets module is built; their stand-ins know no panel.
#pragma once

#include <optional>
#include <string_view>

#include "core/value.h"
#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::AmuletPanelLinks {

struct Links {
  // The amulet item's GetActionTime (whole seconds left) for the id on the screen's panel; none
  // when the screen has no panel or the panel no item for the id.
  Link<std::optional<double>(engine::Screen* screen, std::string_view amulet_id)> GetActionTime{
      "AmuletPanel::GetActionTime"};
  // The screen's AssignAmulet: puts the amulet into its panel through the panel's assign
  // callback; true when the panel took it. The stand-in places nothing.
  Link<bool(engine::Screen* screen, std::string_view amulet_id)> AssignAmulet{
      "AmuletPanel::AssignAmulet"};
  // The screen's RemoveAmulet: takes the amulet off its panel (nothing when it is not there).
  Link<void(engine::Screen* screen, std::string_view amulet_id)> RemoveAmulet{
      "AmuletPanel::RemoveAmulet"};
};

// The links of the current run.
Links& GetLinks();

// The remaining active seconds of the amulet on the screen's panel, or none (also for no screen).
std::optional<double> GetActionTime(engine::Screen* screen, std::string_view amulet_id);
// Puts the amulet on the screen's panel; false when it was not placed (also for no screen).
bool AssignAmulet(engine::Screen* screen, std::string_view amulet_id);
// Takes the amulet off the screen's panel; nothing for no screen.
void RemoveAmulet(engine::Screen* screen, std::string_view amulet_id);
// Opens the bank-action notice of an amulet on the screen, from a description with `amulet_id`,
// `title`, `info_text` and `timer_template`; nothing for no screen.
void OpenBankActionDialog(engine::Screen* screen, const TableRef& notice);

}  // namespace qm::AmuletPanelLinks
