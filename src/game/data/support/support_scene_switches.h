// The support mode's switches over locations and scene modes: the all-houses switch of the lock
// decision and the scene-mode override (`HOModes`): a list of forced (regime, mode list) pairs,
// the position of the forced pair (0 = no override) and the search-time override.
#pragma once

#include <vector>

#include "game/data/balance/balance_player_state.h"

namespace qm::Support {

using HORegimeAndMode = Balance::PlayerState::HORegimeAndMode;

struct HOModesState {
  int current_ho_mode_index = 0;  // 0: no override; else a position in `pairs`, from 1
  bool override = false;          // the search time is fixed while on
  double ho_default_search_time_day = 1500;
  std::vector<HORegimeAndMode> pairs;
};

struct SceneSwitchesState {
  bool all_houses_enabled = false;  // `AllHousesEnabled`
  HOModesState ho_modes;
};

// `AllHousesEnabled`: every house counts as released for the lock decision; false at start.
bool AllHousesEnabled();
void SetAllHousesEnabled(bool enabled);

// `HOModes`, the support mode's scene-mode settings.
HOModesState& HOModes();

// The forced pair at `current_ho_mode_index`; fails with "Wrong function usage" while that index
// is 0 or names no pair.
HORegimeAndMode GetHOOverrideRegimeAndMode();

}  // namespace qm::Support
