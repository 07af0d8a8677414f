// The support mode's records of the player profile: whether the player is the super user, the
// frame-rate display switch and the flag that the current scene was entered through the support
// mode.
#pragma once

namespace qm::User {

// False whenever the balance does not allow support (`allow_support`); otherwise true when the
// settings file's support switch is on, the friends service marks the signed-in player as a
// tester, or the balance allows cheats and this is the Windows desktop store variant. Depends on
// nothing in the save.
bool isSuperUser();

// `show_fps` (exactly true); the setter stores the negation of the current value, so an absent
// key becomes true.
bool getShowFps();
void setShowFps();

// `support`: the current scene was entered through the support mode (Truthy).
bool IsSupportEnabled();
void EnableSupport(bool enabled);

}  // namespace qm::User
