// The player profile's start-up: `Initialize` brings a freshly loaded or created save up to the
// current content (records for every house, location, item, achievement ... that the save lacks)
// after every replacement of the live save, and puts the profile's answers in place for the
// balance (the player state its getters read, the tutorial-time shift of starting resources).
// Every step only adds what is missing, so running it again changes nothing further.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/data/balance/balance_player_state.h"
#include "game/data/balance/balance_proxy.h"

namespace qm::User {

// In this order: collection items, statistics, achievements, mini-games, catalogue items, the
// store's purchase callback, houses and their locations, the game-update notice, the forbidden
// quests, the notebook, totems, the wishlist, the issued gifts, the current map skin.
void Initialize();
// For each house of the town in list order: its visibility records, then its locations.
void InitializeHouses();
// For each location of the house (required) in its list order: the location record, its hidden
// flag, its mastery and its scene mode.
void InitializeLocations(std::optional<std::string_view> house_id);

// Installs the profile as the balance's player state (and the feature getters' player state) and
// user-data hooks for the current run (Initialize does it first).
void InstallBalanceHooks();

// The profile's answers to the balance.
std::shared_ptr<Balance::PlayerState> MakeBalancePlayerState();
std::shared_ptr<Balance::UserDataHooks> MakeBalanceUserDataHooks();

}  // namespace qm::User
