// The scene-mode explanations the tutorial shows the first time a visit plays a mode
// (`Modes` of `TutorialHoModeDialog`): each names the regime it needs (only "Image" does) and its
// one-mode list (empty for "Image"). Whether each was shown is a tutorial record of the profile.
#pragma once

#include <string_view>

#include "game/common/constants/game_constants.h"

namespace qm::TutorialHoModes {

struct ModeEntry {
  std::string_view id;
  int regime;  // an `HORegime` number; 0 when the entry names none
  int mode;    // the one `HOMode` of its list; 0 for an empty list
};

inline constexpr ModeEntry Modes[] = {
    {"Night", 0, EnumNumber(HOMode::Night)}, {"Image", EnumNumber(HORegime::Image), 0},
    {"Ice", 0, EnumNumber(HOMode::Ice)},     {"Mirror", 0, EnumNumber(HOMode::Mirror)},
    {"Diff", 0, EnumNumber(HOMode::Diff)},
};

}  // namespace qm::TutorialHoModes
