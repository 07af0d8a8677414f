// What dialogs ask of a screen's amulet panel (`amulet_pnl` of the screen's `amulets_cnt`, its
// `amulets` map from amulet id to the amulet item shown): the remaining active time of the item for
// an id, and putting an amulet on the panel. The amulets module fills the members once it is
// built; until then the defaults below stand (see each member).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace qm::engine {
class Screen;
}

namespace qm::AmuletPanelLinks {

struct Links {
  // The amulet item's GetActionTime (whole seconds left) for the id on the screen's panel; none
  // when the screen has no panel or the panel no item for the id. Default: none.
  std::function<std::optional<double>(engine::Screen* screen, std::string_view amulet_id)>
      GetActionTime;
  // The screen's AssignAmulet: puts the amulet into its panel through the panel's assign
  // callback. Default: nothing.
  std::function<void(engine::Screen* screen, std::string_view amulet_id)> AssignAmulet;
};

struct State {
  Links links;
};

// The links of the current run; empty members answer with their defaults.
Links& GetLinks();

// The remaining active seconds of the amulet on the screen's panel, or none (also for no screen).
std::optional<double> GetActionTime(engine::Screen* screen, std::string_view amulet_id);
// Puts the amulet on the screen's panel; nothing for no screen.
void AssignAmulet(engine::Screen* screen, std::string_view amulet_id);

}  // namespace qm::AmuletPanelLinks
