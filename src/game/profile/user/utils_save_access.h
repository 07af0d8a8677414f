// Whose save a shared view reads (the player's own or a visited friend's, chosen by a
// `SaveAccessKey`) and the lock state of a collection for that player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"

namespace qm::Utils {

// The player API behind an access key: `User` for "user", `KithavenFriend` for "friend".
// Each reader gives nothing when the save holds no such figure.
struct PlayerAccess {
  std::optional<int64_t> (*GetUserLevel)();
  std::optional<std::string> (*getUserName)();
  std::optional<double> (*getExperienceValue)();
  std::optional<double> (*GetReputationLevel)();
  std::optional<double> (*GetValueEnergy)();
  std::optional<double> (*GetStrengthValue)();
  std::optional<double> (*GetNumberOfCompiledCollections)();
};

// The player API and the save table for the key; any other key fails the assertion
// `NO_SUCH_SAVE_ACCESS` ("Save access tbl for such key does not exist").
const PlayerAccess& GetSaveDataAccess(std::string_view key);
const TableRef& GetSaveDataTable(std::string_view key);

// `LEVEL` while the player of the access key is below the collection's unlock level (or has no
// readable level); otherwise, when content downloads are available, the state of the first of the
// collection's packs that is not downloaded (`ERROR` failed, `PAUSED` paused, `LOADING` else);
// `OPEN` when every pack is there.
// The collection's content packs in order: the list of an artifact, one pack or none for a
// collection.
std::vector<std::string> GetCollectionPacks(std::string_view collection_id);

ObjectLockState GetCollectionLockState(std::string_view collection_id,
                                       std::string_view access_key = SaveAccessKey::USER);

}  // namespace qm::Utils
