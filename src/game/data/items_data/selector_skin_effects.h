// The map skins' particle effects (`SelectorSkinManager`): per map skin the file of its map effect
// and of its collection effect; a skin may have none. The map skin data may fill them for the run.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/common/constants/game_constants.h"

namespace qm::SelectorSkinManager {

struct State {
  std::map<SelectorSkins, std::string> MainSelectorSkinsEffects;
  std::map<SelectorSkins, std::string> MainCollectionSkinsEffects;
};

State& Data();

}  // namespace qm::SelectorSkinManager
