// The location jump's entries into the game: a scene entered at once as a support visit in a mode
// of the forced scene modes, and a mini-game opened for the tester. Neither takes an entry cost nor
// asks a lock; both fade as the house dialog's cards do. The opening of a location at its first
// level serves the map control too.
#pragma once

#include <string>

namespace qm::SupportJump {

// A location at mastery level 0 (or never played) is made playable as a bought one would be: level
// 1, bought, and its house's findable items refilled for it; a location with a level is left as it
// is. True when it changed the location. No notice is shown.
bool OpenAtFirstLevel(const std::string& location_id);
// The same for a mini-game alone; any other location is left as it is.
bool OpenPuzzleAtFirstLevel(const std::string& location_id);

// The location tap: the save's support-visit flag on, the forced scene modes' override on with the
// entry `mode_index` (1 to 6) for the scene that starts next, a mini-game at level 0 opened at
// level 1 and bought, then the fade to the location.
void EnterLocation(const std::string& location_id, int mode_index);

// The mini-game cell's tap: the mini-game opened at level 1 when it was at 0, then the fade.
void EnterPuzzle(const std::string& puzzle_id);

}  // namespace qm::SupportJump
