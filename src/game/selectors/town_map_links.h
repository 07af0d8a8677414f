// What the town map asks, through links, of the modules around it: the bottom bar's dialogs, the
// amulet, HUD, tutorial, achievement, notebook, daily award, totem, shop, bank and collection
// modules. A call through an empty link gets its stand-in's answer
// (nothing, or a value-initialised result) and is logged once per run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "game/base/link.h"

namespace qm::engine {
class Screen;
class Widget;
}  // namespace qm::engine

namespace qm::TownMapLinks {

using Screen = engine::Screen;

// The map's tutorial stages when there are none: nothing holds a scene award back, so the map
// pours it at its fade-in, as it does once the tutorial's first stage has run or it was skipped.
void NoTutorialStages(Screen* map);

struct Links {
  // ---- the map's info dialogs, bottom bar and services button ----
  // What the bottom bar's buttons open.
  Link<void(Screen* map)> NotebookDialogOpen{"NotebookDialog::OpenInstance"};

  // ---- the HUD panels and amulets ----
  // Builds the coins and event item panels into the top container, before the energy and
  // experience panels.
  Link<void(Screen* map, engine::Widget* top_panel)> CreateHudPanels{"SelectorHud::Create"};
  Link<void(Screen* map)> InitializeHudPanels{"SelectorHud::Initialize"};
  Link<void(Screen* map)> HudFocusGain{"SelectorHud::FocusGain"};
  Link<void(Screen* map)> AmuletsInitialize{"AmuletContainer::Initialize"};
  Link<void(Screen* map)> AmuletsSerialize{"AmuletContainer::Serialize"};
  Link<void(Screen* map)> AmuletsFocusGain{"AmuletContainer::FocusGain"};
  Link<void(Screen* map)> AmuletsArrival{"AmuletManager::AssignByLevelUp"};

  // ---- the tutorial ----
  Link<void(Screen* map)> AttachTutorialStages{"TutorialStages", NoTutorialStages};
  Link<void(Screen* map)> OpenSkipTutorialDialog{"SkipTutorialDialog::OpenInstance"};
  // Adviser::processAction with empty parameters on the current screen.
  Link<void(const std::string& action)> AdviserProcessAction{"Adviser::processAction"};

  // ---- the map's notices of the arrival ----
  Link<void(Screen* map)> DailyAwardInitialize{"DailyAwardManager::Initialize"};

  // ---- totems, the wheel ----
  // The map's totems built again (after a totem became buildable).
  Link<void(Screen* map)> TotemsInitialize{"SelectorTotems::Initialize"};
  // A friend's town's totems, built from the friend's save on the town's totems layer (below the
  // houses) with their buttons on the layer above the houses; a totem's tap is the visit action
  // "FriendActionTotem:<totem id>" of the town (FriendSelectorScreen::AddVisitAction).
  Link<void(Screen* town, engine::Widget* totems, engine::Widget* buttons)> FriendTotemsInitialize{
      "FriendTotemsContainer::Init"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::TownMapLinks
