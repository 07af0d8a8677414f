// The amulet manager: when the game itself puts an amulet on the town map's panel (by the player's
// level, by a date window of the balance, for a chest offer), the rule of one amulet per kind that
// every placement passes, the balance's kill list of marketing actions and the deals overlay's
// deals relayed to the map's panel; what a working amulet adds to rewards and costs is
// amulet_bonuses.h.
//
// The manager's state is the seam through which it opens the chest offer dialog and the panel of
// the town map that stands; otherwise it reads the catalogue, the balance and the save, and writes
// only the complete flags of the amulets it assigns and, through Assign, the amulet's panel record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/profile/amulet/amulet_bonuses.h"

namespace qm::engine {
class Screen;
}

namespace qm {
class AmuletHost;
}

namespace qm::AmuletManager {

struct State {
  // Opens the chest offer dialog on the screen (none: no screen), once per run; filled at
  // start-up by the dialog. Empty, nothing opens.
  std::function<void(engine::Screen* screen)> open_chest_offer_dialog;
  // The amulet panel of the town map that stands (set through ShowPanel and DropPanel).
  AmuletHost* shown_panel = nullptr;
};

// ---- the map's panel ----

// The town map hands its amulet panel in from its build to its unload; a later one takes the
// place of an earlier one, and dropping a panel that is no longer shown does nothing.
void ShowPanel(AmuletHost& panel);
void DropPanel(const AmuletHost& panel);
// The panel shown now, or none (no map stands: a scene, a mini-game, a friend's town).
AmuletHost* ShownPanel();

// Every placement's one road: the shown panel's AssignAmulet (the panel asks Assign); false,
// placing nothing, while no panel is shown.
bool AssignAmulet(std::string_view amulet_id);
// The shown panel plays the amulet's removal when it has a cell there; nothing without a panel.
void RemoveAmulet(std::string_view amulet_id);

// ---- placement ----

// One amulet per kind: false, changing nothing, when a panel amulet shares a kind with it;
// otherwise creates its panel record (reporting the start of a marketing amulet) and answers true.
bool Assign(std::string_view amulet_id);
// True when no panel amulet shares a kind with the amulet.
bool IsNotAssigned(std::string_view amulet_id);

// The catalogue's level amulets (not custom, a start level, no start date) due at the player's
// level, in catalogue order: each is marked complete, placed on the shown panel and, when
// the panel took it and its record has one, given its start (a refused amulet starts nothing). A
// skinned amulet needs the balance's map skin and must not be killed; an amulet without a skin is
// placed even when the kill list names it.
void AssignByLevelUp();
// The catalogue's date-window amulets (not custom, the corrected time inside the balance's
// window, the level reached when the balance names one): marked complete and placed.
void AssignByDate();
// The chest-offer amulet placed while the offer suits the player (level range, both ends in; the
// conversion condition; an end more than a second away), then the chest offer dialog opened once
// per run on the screen given while the amulet is on the panel.
void AssignChestOffer(engine::Screen* screen);

// True when an entry of the balance's kill list names the amulet and its date (local time) has
// come on the device clock. An empty id is an assertion.
bool IsAmuletMustDie(std::string_view amulet_id);

// The deals overlay service's added and removed deals, handed to the shown panel.
void AddZqOverlay(const std::string& deal_id);
void RemoveZqOverlay(const std::string& deal_id);

}  // namespace qm::AmuletManager
