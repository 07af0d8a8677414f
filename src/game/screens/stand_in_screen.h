// STAND-IN: the screens of subsystems not built yet (the town map, the friend's town, the scenes,
// the mini-games and the support screens). A registry row whose
// class has not been defined builds one of these: a bare screen with the row's id and type, a
// playing screen (ScriptBaseScreen) for the playing rows and the engine's plain screen for the
// others. Each goes when the real class of its row lands; this file goes with the last of them.
#pragma once

#include <string>

#include "engine/screen.h"

namespace qm::StandInScreen {

// A bare screen of that id and type. Its description in the text view reads "stand-in".
engine::ScreenRef Make(const std::string& screen_id, const std::string& type, bool playing);

// Whether the screen is one of these stand-ins.
bool IsStandIn(const engine::Screen* screen);

}  // namespace qm::StandInScreen
