// What the town map asks, through links, of the modules around it: the bottom bar's dialogs, the
// HUD, adviser, achievement, notebook, friends and totem modules. A call through an empty link
// gets its stand-in's answer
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

struct Links {
  // ---- the map's info dialogs, bottom bar and services button ----
  // What the bottom bar's buttons open.
  Link<void(Screen* map)> AchievementsDialogOpen{"AchievementsDialog::OpenForUserInstance"};
  Link<void(Screen* map)> NotebookDialogOpen{"NotebookDialog::OpenInstance"};

  // ---- the HUD panels and amulets ----
  // Builds the coins and event item panels into the top container, before the energy and
  // experience panels.
  Link<void(Screen* map, engine::Widget* top_panel)> CreateHudPanels{"SelectorHud::Create"};
  Link<void(Screen* map)> InitializeHudPanels{"SelectorHud::Initialize"};
  Link<void(Screen* map)> HudFocusGain{"SelectorHud::FocusGain"};

  // ---- the adviser ----

  // ---- the map's notices of the arrival ----
  // AchievementInfoDialog::OpenInstance for a group (all groups for none).
  Link<void(Screen* map, const std::optional<std::string>& group)> AchievementInfoDialogOpen{
      "AchievementInfoDialog::OpenInstance"};
  // AchievementSystem.onAchievementGained: the map's subscription, dropped on fade-out.
  Link<void(Screen* map)> SubscribeAchievementNotices{"AchievementSystem::onAchievementGained"};
  Link<void(Screen* map)> UnsubscribeAchievementNotices{"AchievementSystem::onAchievementGained"};

  // ---- totems ----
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
