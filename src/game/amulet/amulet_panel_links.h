// What dialogs ask of a screen's amulet panel (`amulet_pnl` of the screen's `amulets_cnt`, its
// `amulets` map from amulet id to the amulet item shown): the remaining active time of the item for
// an id, and putting an amulet on the panel. The links stand until the amulets module is built;
// their stand-ins know no panel.
#pragma once

#include <optional>
#include <string_view>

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
  // The screen's AssignAmulet: puts the amulet into its panel through the panel's assign callback.
  Link<void(engine::Screen* screen, std::string_view amulet_id)> AssignAmulet{
      "AmuletPanel::AssignAmulet"};
};

// The links of the current run.
Links& GetLinks();

// The remaining active seconds of the amulet on the screen's panel, or none (also for no screen).
std::optional<double> GetActionTime(engine::Screen* screen, std::string_view amulet_id);
// Puts the amulet on the screen's panel; nothing for no screen.
void AssignAmulet(engine::Screen* screen, std::string_view amulet_id);

}  // namespace qm::AmuletPanelLinks
