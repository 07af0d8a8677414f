// What the town map asks, through links, of the modules around it: the HUD panels. A call
// through an empty link gets its stand-in's answer (nothing, or a value-initialised result) and
// is logged once per run.
#pragma once

#include <string>

#include "core/value.h"
#include "game/common/base/link.h"

namespace qm::engine {
class Screen;
class Widget;
}  // namespace qm::engine

namespace qm::TownMapLinks {

using Screen = engine::Screen;

struct Links {
  // ---- the HUD panels ----
  // Builds the coins and event item panels into the top container, before the energy and
  // experience panels.
  Link<void(Screen* map, engine::Widget* top_panel)> CreateHudPanels{"SelectorHud::Create"};
  Link<void(Screen* map)> InitializeHudPanels{"SelectorHud::Initialize"};
  Link<void(Screen* map)> HudFocusGain{"SelectorHud::FocusGain"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::TownMapLinks
