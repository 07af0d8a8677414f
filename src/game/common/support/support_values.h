// The support mode's default values that the rest of the game reads: the cursor switch, the event
// it forces, the daily-reward buy switch, the create-all-totems switch, the list of game versions
// its version switches walk with the version under test, and the collections' debug switches.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/value.h"

namespace qm::Support {

// The game versions of the support mode's version switch, in order.
inline constexpr std::array<std::string_view, 12> GameVersionsList = {
    "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10", "3.0"};

// The position of "1.7" in GameVersionsList, where the version under test starts.
inline constexpr int kDefaultGameVersionIndex = 8;

struct State {
  bool cursor = false;                    // `Cursor`: show the pointer wording of texts
  TableRef event_enabled = Table::New();  // `EventEnabled`
  bool daily_reward_buy_allowed = false;  // `DailyRewardBuyAllowed`
  bool create_all_totems = false;         // `create_all_totems`: every totem may be created
  // `CurrentGameVersionIndex`: from 1; none when the game's own version is not in the list.
  std::optional<int> current_game_version_index = kDefaultGameVersionIndex;
  bool collection_version_override = false;  // `CollectionVersionOverride`
  bool collection_loc_debug = false;         // `CollectionLocDebug`
  bool allow_collection_debug_mode = false;  // `AllowCollectionDebugMode`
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

// `CurrentGameVersionIndex`: the version under test, a position in GameVersionsList from 1.
std::optional<int> CurrentGameVersionIndex();
void SetCurrentGameVersionIndex(std::optional<int> index);
// The version under test: the entry at CurrentGameVersionIndex; none without a position.
std::optional<std::string_view> getGameVersion();

// `CollectionVersionOverride`: set by the version switches, never cleared during the run.
bool CollectionVersionOverride();
void SetCollectionVersionOverride(bool on);
// `CollectionLocDebug` and `AllowCollectionDebugMode`, switched from the support menu.
bool CollectionLocDebug();
void SetCollectionLocDebug(bool on);
bool AllowCollectionDebugMode();
void SetAllowCollectionDebugMode(bool on);

}  // namespace qm::Support
