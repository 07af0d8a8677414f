// The bare screens of registry rows that have no class of their own (the friend's town, the
// mini-games and the support screens): a screen with the row's id and type, a playing screen
// (ScriptBaseScreen) for the playing rows and the engine's plain screen for the others. The back
// key leads from a playing one home to the town map.
#pragma once

#include <string>

#include "engine/screen.h"

namespace qm::StandInScreen {

// A bare screen of that id and type. Its description in the text view reads "stand-in".
engine::ScreenRef Make(const std::string& screen_id, const std::string& type, bool playing);

// Whether the screen is one of these stand-ins.
bool IsStandIn(const engine::Screen* screen);

}  // namespace qm::StandInScreen
