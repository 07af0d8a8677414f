// Location records and the lock decision.
#include "game/profile/user/user_locations.h"

#include "core/error.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/support/support_scene_switches.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_puzzles.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/profile/user/user_seams.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm::User {

namespace {

// Stores the flags of each location and derives its lock state from them, the balance, the
// registry and the download state. Reads go through ReadRecord and leave a missing record missing,
// while writes go through LocationRecordIn with `create` and make it. The lock state is never
// stored: GetLocationState works it out on each call, so a changed flag, user level or finished
// download counts at once. LocationUnlockCheck acts on that answer and should follow whatever
// change may have opened the location.
const TableRef& Save() {
  return UserSaves::Data();
}

// The location's record for a read: nil when missing (the player's `ho_scenes` creates it on
// reading; a friend's copy does not).
TableRef ReadRecord(const TableRef& save, std::string_view location_id) {
  return LocationRecordIn(save, location_id, false);
}

// A missing record and a missing field both read as false, so callers cannot tell a location
// without a record from one whose flag is off.
bool RecordFlag(std::string_view location_id, const char* field) {
  TableRef record = ReadRecord(Save(), location_id);
  return record && UserRecords::Flag(*record, field);
}

void SetRecordField(std::string_view location_id, const char* field, Value value) {
  LocationRecordIn(Save(), location_id, true)->Set(field, std::move(value));
}

// OPEN, or DOWNLOAD while the location's content is missing.
LocationLockState OpenUnlessMissing(std::string_view location_id) {
  return IsContentMissing(location_id) ? LocationLockState::DOWNLOAD : LocationLockState::OPEN;
}

}  // namespace

TableRef LocationRecordIn(const TableRef& save, std::string_view location_id, bool create) {
  Assert(save != nullptr);
  Assert(!location_id.empty());
  const Value key(location_id);
  TableRef scenes = create ? UserRecords::Ensure(save, "ho_scenes", "")
                           : UserRecords::Child(save, "ho_scenes", "");
  // Only the read form can end here: with `create` the `ho_scenes` table has just been ensured.
  if (!scenes) return nullptr;
  TableRef record = UserRecords::Child(scenes, key, "ho_scenes");
  if (!record && create) record = UserRecords::Ensure(scenes, key, "ho_scenes");
  return record;
}

TableRef GetLocationData(std::string_view location_id) {
  return GetLocationDataIn(Save(), location_id);
}

TableRef GetLocationDataIn(const TableRef& save, std::string_view location_id) {
  return LocationRecordIn(save, location_id, true);
}

bool IsLocationInitialized(std::string_view location_id) {
  return GetLocationData(location_id) != nullptr;
}

void SetLocationPurchase(std::string_view location_id) {
  SetLocationPurchaseIn(Save(), location_id);
}

// GetLocationState tests this flag before level, items and coins, so setting it lifts those three
// locks together. A hidden or unreleased location still reads UPDATE.
void SetLocationPurchaseIn(const TableRef& save, std::string_view location_id) {
  LocationRecordIn(save, location_id, true)->Set("purchased", true);
}

bool IsLocationPurchased(std::string_view location_id) {
  return RecordFlag(location_id, "purchased");
}

// GetLocationState does not read this flag; setting it does not open the location by itself.
void setLocationReadyForUnlock(std::string_view location_id, bool value) {
  SetRecordField(location_id, "is_ready_for_unlock", value);
}

bool isLocationReadyForUnlock(std::string_view location_id) {
  return RecordFlag(location_id, "is_ready_for_unlock");
}

void SetNewLocationDialogShown(std::string_view location_id) {
  SetRecordField(location_id, "new_location_dlg_shown", true);
}

bool IsNewLocationDialogShown(std::string_view location_id) {
  return RecordFlag(location_id, "new_location_dlg_shown");
}

void SetLocationBoost(std::string_view location_id, bool value) {
  SetRecordField(location_id, "boost", value);
}

bool IsLocationBoosted(std::string_view location_id) {
  return RecordFlag(location_id, "boost");
}

std::optional<bool> GetLocationHidden(std::string_view location_id) {
  return GetLocationHiddenIn(Save(), location_id);
}

std::optional<bool> GetLocationHiddenIn(const TableRef& save, std::string_view location_id) {
  TableRef record = ReadRecord(save, location_id);
  if (!record) return std::nullopt;
  return UserRecords::OptionalFlag(*record, "hidden");
}

void SetLocationHidden(std::string_view location_id, const Value& value) {
  SetLocationHiddenIn(Save(), location_id, value);
}

void SetLocationHiddenIn(const TableRef& save, std::string_view location_id, const Value& value) {
  Assert(!location_id.empty());
  // The type is checked before the record is fetched, because LocationRecordIn would create one
  // for the write.
  Assert(value.IsBool(), "Invalid type");
  LocationRecordIn(save, location_id, true)->Set("hidden", value);
}

void InitializeLocationHidden(std::string_view location_id) {
  Assert(!location_id.empty());
  // A stored value wins, false included, so a later change of the balance does not reach a
  // location that already has its flag.
  if (GetLocationHidden(location_id).has_value()) return;
  SetLocationHidden(location_id, Balance::IsLocationHidden(location_id));
}

bool IsLocationDownloadLocked(std::string_view location_id) {
  return IsContentMissing(location_id) && services::Downloads().IsQueried(std::string(location_id));
}

// The order of the tests is the rule: each one assumes that those above did not apply. A location
// with unlock level 5 and a coin price of 100 reads LEVEL for a player at level 3, COINS at level
// 5, and OPEN at either level once `purchased` is set.
LocationLockState GetLocationState(std::string_view location_id) {
  Assert(!location_id.empty());
  if (IsLocationDownloadLocked(location_id)) return LocationLockState::DOWNLOAD;
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id);
  // The house test asserts that it is given a house.
  if (!Locations::IsHouseEnabled(house ? std::string_view(house->house_id) : std::string_view()) &&
      !Support::AllHousesEnabled())
    return LocationLockState::UPDATE;
  if (!Locations::IsLocationEnabled(location_id)) return LocationLockState::UPDATE;
  // The player's record, read once for its two flags (`hidden`, `purchased`).
  const TableRef record = ReadRecord(Save(), location_id);
  // An absent `hidden` does not equal true, so a location that InitializeLocationHidden has not
  // yet handled counts as visible here.
  if (record && UserRecords::OptionalFlag(*record, "hidden") == true)
    return LocationLockState::UPDATE;
  // Mini-games keep their unlock in the puzzle status, so this test must come before the level and
  // price rules, which would lock an unlocked one again.
  if (Locations::IsPuzzle(location_id) && getPuzzleStatus(location_id).unlocked.value_or(false))
    return OpenUnlessMissing(location_id);
  if (record && UserRecords::Flag(*record, "purchased")) return OpenUnlessMissing(location_id);
  // A player without a stored level counts as level 1, so an unlock level of 2 or more gives
  // LEVEL.
  if (Balance::getLocationUnlockLevel(location_id) > GetUserLevel().value_or(1))
    return LocationLockState::LEVEL;
  if (Balance::GetLocationLockItemId(location_id)) return LocationLockState::ITEMS;
  if (std::optional<double> coins = Balance::GetHOUnlockPrice(location_id).money;
      coins && *coins > 0)
    return LocationLockState::COINS;
  return LocationLockState::OPEN;
}

void LocationUnlockCheck(std::string_view location_id, bool is_level_up) {
  if (GetLocationState(location_id) != LocationLockState::OPEN) return;
  const std::string location(location_id);
  // Only a stored 0 goes on to the first unlock. An absent level also differs from 0 in this
  // comparison, so a location that InitializeLocationMastering has not set up takes this branch
  // and gets no level.
  if (GetLocationMasteringLevelUnsafe(location_id) != 0) {
    Tell(GetSeams().location_open, location);
    return;
  }
  // The level is stored before the reports and the `location_open` call, so whatever they trigger
  // already reads the location as playable.
  SetLocationMasteringLevel(location_id, EnumNumber(HOMastering::Paper));
  SendReport(Reports::LocationMastering{location});
  SendReport(Reports::LocationMasteringDuringEvent{location});
  Tell(GetSeams().location_open, location);
  if (is_level_up) return;
  GetDelegates().onLocationOpened(location);
}

std::string GetLocationIcon(std::string_view location_id) {
  Assert(!location_id.empty());
  // The registry is asked only when the location is not download-locked; a location without a
  // sprite there gives an empty string.
  if (!IsLocationDownloadLocked(location_id))
    return CommonLocations::GetLocationIcon(location_id).value_or(std::string());
  return Locations::IsPuzzle(location_id) ? "default_puzzle_icon_spr" : "default_location_icon_spr";
}

}  // namespace qm::User
