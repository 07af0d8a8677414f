// The location jump's entries into the game.
#include "game/top/support/support_location_jump.h"

#include "core/error.h"
#include "engine/html_log.h"
#include "game/common/support/support_values.h"
#include "game/data/items_data/locations.h"
#include "game/kit/managers/screen_manager.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_support.h"
#include "game/rules/items/found_item_generator.h"

namespace qm::SupportJump {

// Opens locations in the player's profile for a tester and fades to them. OpenAtFirstLevel does
// the opening and acts only at mastery level 0, so a repeated call returns false and neither buys
// nor refills again. OpenPuzzleAtFirstLevel narrows it to mini-games, and both entry functions
// call that before the fade.
bool OpenAtFirstLevel(const std::string& location_id) {
  Assert(!location_id.empty(), "\n\nnil value passed.");
  if (User::GetLocationMasteringLevel(location_id) != 0) return false;
  User::SetLocationMasteringLevel(location_id, 1);
  User::SetLocationPurchase(location_id);
  FoundItemGenerator::AddFoundItemInHouse(location_id);
  engine::WriteLog("[support] " + location_id + " opened at mastery level 1, bought");
  return true;
}

bool OpenPuzzleAtFirstLevel(const std::string& location_id) {
  Assert(!location_id.empty(), "\n\nnil value passed.");
  return Locations::IsPuzzle(location_id) && OpenAtFirstLevel(location_id);
}

void EnterLocation(const std::string& location_id, int mode_index) {
  Assert(!location_id.empty(), "\n\nnil value passed.");
  if (!User::IsSupportEnabled()) User::EnableSupport(true);
  // A reference to the shared state, so the choice outlasts this call; it is set before the fade
  // starts the scene.
  Support::HOModesState& modes = Support::HOModes();
  modes.override = true;
  modes.ho_mode_index = mode_index;
  OpenPuzzleAtFirstLevel(location_id);
  ScreenManager::Fade(location_id);
}

void EnterPuzzle(const std::string& puzzle_id) {
  OpenPuzzleAtFirstLevel(puzzle_id);
  ScreenManager::Fade(puzzle_id);
}

}  // namespace qm::SupportJump
