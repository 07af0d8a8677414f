// The support mode's default values that the rest of the game reads: the cursor switch, the event
// it forces, the daily-reward buy switch, the create-all-totems switch and the list of game
// versions its version switch walks.
#pragma once

#include <array>
#include <string_view>

#include "core/value.h"

namespace qm::Support {

// The game versions of the support mode's version switch, in order.
inline constexpr std::array<std::string_view, 12> GameVersionsList = {
    "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10", "3.0"};

struct State {
  bool cursor = false;                    // `Cursor`: show the pointer wording of texts
  TableRef event_enabled = Table::New();  // `EventEnabled`
  bool daily_reward_buy_allowed = false;  // `DailyRewardBuyAllowed`
  bool create_all_totems = false;         // `create_all_totems`: every totem may be created
};

// `Cursor`, false at start.
bool Cursor();
void SetCursor(bool on);

// `EventEnabled`: event id to true for the event the support mode forces; empty at start. The
// support mode's event buttons replace it with a map of the chosen event alone.
TableRef EventEnabled();
void SetEventEnabled(TableRef events);

// `DailyRewardBuyAllowed`: the daily award's fail mode is allowed whatever the balance says; false
// at start, toggled by the support mode's daily-award dialog.
bool DailyRewardBuyAllowed();
void SetDailyRewardBuyAllowed(bool allowed);

// `create_all_totems`, off at start; the support menu's create-totems button turns it on.
bool CreateAllTotems();
void SetCreateAllTotems(bool on);

}  // namespace qm::Support
