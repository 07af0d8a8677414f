// Save access by key and collection lock states.
#include "game/profile/user/utils_save_access.h"

#include <string>
#include <vector>

#include "core/error.h"
#include "game/data/balance/balance_collections.h"
#include "game/data/items_data/common_items.h"
#include "game/data/utils/utils_downloads.h"
#include "game/profile/kithaven/kithaven_friend.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_statistics.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm::Utils {
namespace {

// The initialisers follow the field order of PlayerAccess. The last five fields share one type, so
// two swapped entries would still compile and read the wrong figure. The lambdas capture nothing
// and therefore convert to plain function pointers; they wrap `User` results into the optional
// double the fields require.
constexpr PlayerAccess kUserAccess{
    &User::GetUserLevel,
    &User::getUserName,
    [] { return std::optional<double>(User::getExperienceValue()); },
    [] { return std::optional<double>(static_cast<double>(User::GetReputationLevel())); },
    [] { return std::optional<double>(User::GetValueEnergy()); },
    [] { return std::optional<double>(User::GetStrengthValue()); },
    [] { return std::optional<double>(User::GetNumberOfCompiledCollections()); }};
// These functions already have the exact signatures of the fields, so their addresses are used
// without wrappers.
constexpr PlayerAccess kFriendAccess{&KithavenFriend::GetUserLevel,
                                     &KithavenFriend::getUserName,
                                     &KithavenFriend::getExperienceValue,
                                     &KithavenFriend::GetReputationLevel,
                                     &KithavenFriend::GetValueEnergy,
                                     &KithavenFriend::GetStrengthValue,
                                     &KithavenFriend::GetNumberOfCompiledCollections};

// Being noreturn, it can end the two lookups below without a return value after it.
[[noreturn]] void NoSuchAccess() {
  throw GameAssertion(std::string(LogMessages::NO_SUCH_SAVE_ACCESS));
}

}  // namespace

// Entries that are not pack ids are left out.
std::vector<std::string> GetCollectionPacks(std::string_view collection_id) {
  std::vector<std::string> packs;
  Balance::Ref stored = Balance::GetCollectionDownloadPackId(collection_id);
  // An artifact stores a list of packs, other collections a single id. When neither yields text
  // the result is empty, and GetCollectionLockState then has no download to wait for.
  if (CommonItems::IsArtifact(collection_id)) {
    for (const Balance::Ref& pack : stored.List())
      if (auto id = pack.String()) packs.push_back(*id);
  } else if (auto id = stored.String()) {
    packs.push_back(*id);
  }
  return packs;
}

const PlayerAccess& GetSaveDataAccess(std::string_view key) {
  if (key == SaveAccessKey::USER) return kUserAccess;
  if (key == SaveAccessKey::FRIEND) return kFriendAccess;
  NoSuchAccess();
}

const TableRef& GetSaveDataTable(std::string_view key) {
  if (key == SaveAccessKey::USER) return UserSaves::Data();
  if (key == SaveAccessKey::FRIEND) return FriendSaves::Data();
  NoSuchAccess();
}

// The level is tested before the downloads, so a collection above the player's level reports LEVEL
// even if its packs have failed. With unlock level 5, level 4 is locked and level 5 goes on to the
// packs.
ObjectLockState GetCollectionLockState(std::string_view collection_id,
                                       std::string_view access_key) {
  const PlayerAccess& player = GetSaveDataAccess(access_key);
  const std::optional<int64_t> level = player.GetUserLevel();
  if (!level || *level < Balance::GetCollectionUnLockLevel(collection_id))
    return ObjectLockState::LEVEL;
  if (!IsDLCAvailable()) return ObjectLockState::OPEN;
  services::DownloadManager& downloads = services::Downloads();
  for (const std::string& pack : GetCollectionPacks(collection_id)) {
    // Only a completed pack lets the loop go on. With packs completed, paused, failed in that
    // order, the answer is PAUSED and the third pack is not looked at.
    if (downloads.IsCompleted(pack)) continue;
    if (downloads.IsFailed(pack)) return ObjectLockState::ERROR;
    if (downloads.IsPaused(pack)) return ObjectLockState::PAUSED;
    return ObjectLockState::LOADING;
  }
  return ObjectLockState::OPEN;
}

}  // namespace qm::Utils
