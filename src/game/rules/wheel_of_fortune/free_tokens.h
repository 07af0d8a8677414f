// The free-token period of the wheel, which the token badge on the map's bottom panel runs: a
// period starts whenever the player is short of a spin and none runs, and pays the balance's
// tokens once when it has ended. A period that ended while no badge was built (the game stopped,
// a scene played) pays once when the badge is built; then a new one starts if still short.
// Without the wheel in the balance (switched off, no token, no period length) nothing runs.
#pragma once

namespace qm::FreeTokens {

// Starts a period of the balance's length now, into the save, when the player holds fewer tokens
// than a spin costs and none runs.
void ApplyStartRule();
// The badge's second: a running period whose time is up stops, is saved empty and pays.
void Tick();
// The badge is built: the ended period pays, then the start rule.
void OnBadgeBuilt();

}  // namespace qm::FreeTokens
