// What the tutorial's bonus hints know of the scene's bonus panel: the bonuses that are
// introduced, in the order in which the first due one is chosen, and those whose cells stand on
// the second page of the phone's strip, to which the panel turns before a hint points there.
#pragma once

#include <array>
#include <string_view>

#include "game/common/constants/game_constants.h"

namespace qm::Tutorial {

inline constexpr std::array<std::string_view, 6> BonusHints = {
    GameBonusId::DAY,  GameBonusId::PHOTO,   GameBonusId::MAGIC_BALL,
    GameBonusId::LAMP, GameBonusId::PALETTE, GameBonusId::SUN};

inline constexpr std::array<std::string_view, 4> BonusHintSmartphoneSecondPage = {
    GameBonusId::DAY, GameBonusId::LAMP, GameBonusId::MAGIC_BALL, GameBonusId::SUN};

}  // namespace qm::Tutorial
