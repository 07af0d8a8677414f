// Reads of the visited friend's save.
#include "game/profile/kithaven/kithaven_friend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/locations.h"
#include "game/data/support/support_scene_switches.h"
#include "game/data/version/in_game_version.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/user_data_access.h"
#include "game/store/user_saves.h"

namespace qm::KithavenFriend {

namespace {

// Keeps a friend's save as one table in `FriendSaves` and answers questions about it, combining
// its records with this game's own location, achievement and balance data. `LoadSaveFile` puts a
// new table in place, `PatchSaveFile` brings it up to the game's version, and `InitializeHouses`
// then fills in what houses and locations lack. That order matters, because the mastery upgrade
// done during initialisation depends on `update_mastering`, which is cleared at its end. Most
// getters go through helpers that treat a missing or wrongly typed record as absent, while the
// `Ensure` helpers create it.
constexpr int64_t kGoldPlus = 8;
// `getHouseMasteringLevel` counts a location from this level on, while 8 is the most that a single
// location can add in `MedalsValue`.
constexpr int64_t kGold = 5;

// `LoadSaveFile` replaces this table, so a record fetched before a load does not belong to the
// save that is read after it.
const TableRef& Copy() {
  return FriendSaves::Data();
}

TableRef Child(const TableRef& table, std::string_view key) {
  // Passing null through lets callers nest lookups, as in `Child(Child(Copy(), "puzzle"), id)`,
  // and test just the final result.
  if (!table) return nullptr;
  Value v = table->Get(Value(key));
  return v.IsTable() ? v.AsTable() : nullptr;
}

// The friend's records of `ho_scenes`: reading one never creates it.
TableRef Scene(std::string_view location_id) {
  return Child(Child(Copy(), "ho_scenes"), location_id);
}

TableRef EnsureChild(const TableRef& table, std::string_view key) {
  // A value of another kind under the key counts as missing and is overwritten by the new table.
  // Unlike `Child`, this needs a non-null `table`.
  if (TableRef child = Child(table, key)) return child;
  TableRef made = Table::New();
  table->Set(Value(key), made);
  // Callers write through the returned table, so it has to be the one stored in the parent; with a
  // detached table their changes would never reach the save.
  return made;
}

TableRef EnsureScene(std::string_view location_id) {
  return EnsureChild(EnsureChild(Copy(), "ho_scenes"), location_id);
}

std::optional<double> NumberAt(const TableRef& table, std::string_view key) {
  if (!table) return std::nullopt;
  return table->Get(Value(key)).Number();
}

std::vector<std::string> HouseLocations(std::string_view house_id) {
  return Locations::AllLocationsInHouse(house_id);
}

int64_t MedalsValue(std::string_view house_id) {
  int64_t m = 0;
  for (const std::string& id : HouseLocations(house_id)) {
    const int64_t level = GetLocationMasteringLevel(id);
    // Levels of 5, 10 and 0 add 5 + 8 + 0 = 13. Without the cap, one location above the top could
    // make up for others that are still low.
    if (level > 0) m += std::min(level, kGoldPlus);
  }
  return m;
}

// ---- the totems, read defensively
TableRef ChildTable(const TableRef& table, const Value& key) {
  // The key is a `Value` rather than text because the `dialog` entries of a totem are looked up by
  // a numeric level.
  if (!table) return nullptr;
  const Value v = table->Get(key);
  return v.IsTable() ? v.AsTable() : nullptr;
}

TableRef Record(std::string_view totem_id) {
  // Follows `totems`, `items` and then the totem's id; if any step is absent or not a table, the
  // result is null.
  return ChildTable(ChildTable(ChildTable(FriendSaves::Data(), Value("totems")), Value("items")),
                    Value(std::string(totem_id)));
}

// The record's level when the record is a well-formed active totem.
std::optional<int64_t> ActiveLevel(std::string_view totem_id) {
  const TableRef record = Record(totem_id);
  if (!record || record->RawGet("active") != Value(true)) return std::nullopt;
  const Value level = record->RawGet("mastering_lvl");
  if (!level.IsNumber()) return std::nullopt;
  const double n = level.AsNumber();
  // The range test is written in the negated form so that NaN, which fails every ordered
  // comparison, is refused too. A level of 2.5 passes the range but not the `floor` test, so the
  // cast below never loses a fraction.
  if (!(n >= 0 && n <= 3) || std::floor(n) != n) return std::nullopt;
  return static_cast<int64_t>(n);
}

}  // namespace

// ---------------------------------------------------------------- loading

std::pair<bool, std::string> LoadSaveFile(const std::optional<std::string>& save_path) {
  Assert(save_path.has_value());
  // An empty table goes in before the load is tried, so after a failure the getters see no records
  // instead of those of the friend visited before.
  FriendSaves::SetData(Table::New());
  UserDataAccess::LoadedCopy copy = UserDataAccess::LoadCopy(*save_path);
  if (!copy) {
    // `loaded` and `path` are written on failure as well, so the copy itself tells how the load
    // ended; the path that was asked for then appears only in the returned message.
    Copy()->Set("loaded", false);
    Copy()->Set("path", "");
    return {false,
            "Failed to load kithaven friend save data file \"" + *save_path + "\":\n" + copy.error};
  }
  FriendSaves::SetData(copy.tree);
  copy.tree->Set("loaded", true);
  copy.tree->Set("path", *save_path);
  return {true, {}};
}

void PatchSaveFile() {
  const std::string copy_text = Copy()->Get("version").String().value_or("");
  engine::WriteLog("[kithaven] friend save file version: " + copy_text);
  auto game = InGameVersion::Create(UserSaves::GameVersion());
  // Without a readable game version there is no upper limit for the patches, so none is run.
  if (!game) return;
  // A copy with no version leaves `from` null, which removes the lower limit: every initialise
  // step up to the game's version is then run.
  auto from = copy_text.empty() ? nullptr : InGameVersion::Create(copy_text);
  struct Step {
    std::shared_ptr<const InGameVersion> version;
    UserSaves::PatchOperation initialize;
  };
  std::vector<Step> steps;
  for (auto& [text, handler] : UserSaves::GetUserDataPatchHandlers(SaveAccessKey::FRIEND)) {
    auto version = InGameVersion::Create(text);
    // Patches up to the highest handler that is not above the game's own version.
    if (!version || *version > *game || !handler.initialize) continue;
    // The copy's own version is excluded and the game's is included. For a copy at 1.5 in a game
    // at 1.8, handlers for 1.4, 1.5, 1.6, 1.8 and 1.9 leave 1.6 and 1.8 to run.
    if (from && *version <= *from) continue;
    steps.push_back({version, handler.initialize});
  }
  // The steps run from the oldest to the newest, since a later patch may build on records an
  // earlier one made. Parsed versions are compared, not their texts, which would put "1.10" before
  // "1.9".
  std::sort(steps.begin(), steps.end(),
            [](const Step& a, const Step& b) { return *a.version < *b.version; });
  for (const Step& step : steps) {
    // A patch that throws is logged and the following ones still run; whatever it changed before
    // throwing stays in the copy.
    try {
      step.initialize(*step.version);
    } catch (const std::exception& e) {
      engine::WriteLog(
          "[kithaven] friend save patch " + step.version->ToString() + " failed: " + e.what(),
          engine::LogStyle::Red);
    }
  }
}

void InitializeHouses() {
  for (const std::string& house : Locations::HousesListId()) {
    InitilaizeHouseVisibility(house);
    UpdateHouseVisibility(house);
    InitializeLocations(house);
  }
  // Cleared only after the last house. While the flag is true, `UpgradeMasteringSystem` adds three
  // levels to each open location, so clearing it inside the loop would leave out the later houses,
  // and leaving it set would raise the levels again on the next run.
  Copy()->Set("update_mastering", false);
}

// ---------------------------------------------------------------- getters

std::optional<std::string> getUserName() {
  return Copy()->Get("user_name").String();
}
std::optional<int64_t> GetUserLevel() {
  return User::GetUserLevelIn(Copy());
}
std::optional<double> getExperienceValue() {
  return NumberAt(Child(Copy(), "experience"), "value");
}
std::optional<double> GetReputationLevel() {
  return NumberAt(Child(Copy(), "reputation"), "level");
}
std::optional<double> GetValueEnergy() {
  return NumberAt(Child(Copy(), "energy"), "value");
}
std::optional<double> GetStrengthValue() {
  return NumberAt(Child(Copy(), "strength"), "value");
}
std::optional<double> GetNumberOfCompiledCollections() {
  return NumberAt(Child(Copy(), "statistics"), "collections_compiled");
}

bool IsHouseHidden(std::string_view house_id) {
  TableRef record = Child(Child(Copy(), "house_visibility"), house_id);
  // A house without a record, or with anything but true under `hidden`, counts as shown.
  return record && record->Get("hidden") == Value(true);
}

TableRef GetHouseSearchItems(std::string_view house_id) {
  TableRef list = GetHouseItemsForObtain(house_id);
  // Callers get a table in either case, but the empty one is not attached to the copy, so
  // additions to it are not kept. `GetHouseItemsForObtain` returns null instead and lets the
  // caller tell the cases apart.
  return list ? list : Table::New();
}

TableRef GetHouseData(std::string_view house_id) {
  return Child(Child(Copy(), "house_data"), house_id);
}

TableRef GetHouseItemsForObtain(std::string_view house_id) {
  return Child(GetHouseData(house_id), "item_for_obtain");
}

TableRef GetLocationData(std::string_view location_id) {
  return Scene(location_id);
}

std::optional<bool> GetLocationHidden(std::string_view location_id) {
  TableRef record = Scene(location_id);
  if (!record) return std::nullopt;
  const Value hidden = record->Get("hidden");
  if (!hidden.IsBool()) return std::nullopt;
  return hidden.AsBool();
}

std::optional<int64_t> GetMasteringLvlValue(std::string_view location_id) {
  auto level = NumberAt(Scene(location_id), "mastering_level");
  if (!level) return std::nullopt;
  // The cast drops a fraction, so a saved 4.7 reads as 4.
  return static_cast<int64_t>(*level);
}

int64_t GetLocationMasteringLevel(std::string_view location_id) {
  // A result of 0 means either a saved level of 0 or no usable level at all;
  // `GetMasteringLvlValue` keeps the two apart.
  return GetMasteringLvlValue(location_id).value_or(0);
}

double GetMasteringSubLevel(std::string_view location_id) {
  return NumberAt(Scene(location_id), "mastering_sub_level").value_or(0);
}

double GetLastMasteringRewardIndex(std::string_view location_id) {
  return NumberAt(Scene(location_id), "last_mastering_reward_index").value_or(0);
}

bool IsLocationUnlockedAndVisited(std::string_view location_id) {
  TableRef list = Child(Child(Copy(), "statistics"), "locations_unlocked_and_visited");
  if (!list) return false;
  for (const Value& v : list->ListPart())
    if (v.IsString() && v.AsString() == location_id) return true;
  return false;
}

std::string getHOModeIconSprite(std::string_view) {
  return {};
}

bool IsEventAmuletActive(std::string_view) {
  return false;
}

bool IsLocationBoosted(std::string_view location_id) {
  TableRef scene = Scene(location_id);
  return scene && scene->Get("boost") == Value(true);
}

double GetItemQuantity(std::string_view item_id) {
  return User::GetItemQuantityIn(Copy(), item_id);
}

bool isTutorialCompleted() {
  return Copy()->Get("tutorial_is_completed") == Value(true);
}

std::optional<bool> DoMasteringSystemUpgrade() {
  // There are three outcomes here, so callers have to compare with an optional holding true;
  // testing only whether a value is present would take a stored false for a pending upgrade.
  const Value flag = Copy()->Get("update_mastering");
  if (!flag.IsBool()) return std::nullopt;
  return flag.AsBool();
}

std::optional<bool> isAchievementCompleted(std::string_view achievement_id) {
  TableRef record = EnsureChild(EnsureChild(Copy(), "achievements"), achievement_id);
  const Value completed = record->Get("completed");
  if (!completed.IsBool()) return std::nullopt;
  return completed.AsBool();
}

int64_t checkAchievementCompletion(int64_t index) {
  const int64_t levels = CommonAchievements::GetNumberOfAchievementLevels(index);
  if (levels <= 0) return 1;
  for (int64_t level = 1; level <= levels; ++level) {
    const std::optional<std::string> id = CommonAchievements::GetAchievementId(index, level);
    // A level without an id counts as not completed and ends the search. In a group of three with
    // the first two done the answer is 3, and it is also 3 when all are done, so the number alone
    // does not show that the group is finished.
    if (!id || isAchievementCompleted(*id) != std::optional<bool>(true)) return level;
  }
  return levels;
}

TableRef GetScreenQueue(std::string_view) {
  return nullptr;
}

bool IsHasAward() {
  TableRef award = Child(Copy(), "location_awards");
  if (!award) return false;
  std::optional<std::string> id = award->Get("location_id").String();
  return id && !id->empty();
}

LocationLockState GetLocationState(std::string_view location_id) {
  // The checks below run from the strongest reason to the weakest and the first that applies wins.
  // The level, item and price checks all require a record, so a location without one can only come
  // out as `UPDATE` or `OPEN`.
  TableRef record = Scene(location_id);
  auto house = Locations::GetHouseId(location_id);
  if (house && !Locations::IsHouseEnabled(house->house_id) && !Support::AllHousesEnabled())
    return LocationLockState::UPDATE;
  if (record && !Locations::IsLocationEnabled(location_id)) return LocationLockState::UPDATE;
  if (Locations::IsPuzzle(location_id)) {
    TableRef puzzle = Child(Child(Copy(), "puzzle"), location_id);
    if (puzzle && Truthy(puzzle->Get("unlocked"))) return LocationLockState::OPEN;
  }
  // Tested before the level, the items and the price, so a location the friend has bought stays
  // open even when its unlock level is above the friend's.
  if (record && Truthy(record->Get("purchased"))) return LocationLockState::OPEN;
  // An unknown friend level counts as 0, so any unlock level above 0 locks the location.
  if (record && Balance::getLocationUnlockLevel(location_id) > GetUserLevel().value_or(0))
    return LocationLockState::LEVEL;
  if (record && Balance::GetLocationLockItemId(location_id)) return LocationLockState::ITEMS;
  if (record && Balance::GetHOUnlockPrice(location_id).money.value_or(0) > 0)
    return LocationLockState::COINS;
  return LocationLockState::OPEN;
}

int64_t GetHouseBadgeMasteringLevel(std::string_view house_id) {
  const auto n = static_cast<int64_t>(Locations::getNumberOfLocationsInHouse(house_id));
  // The badge is the average capped level, rounded down: levels of 8, 8, 5 and 0 in a house of
  // four give 21 / 4 = 5. The test on `n` avoids a division by zero.
  return n > 0 ? MedalsValue(house_id) / n : 0;
}

bool IsProgressBarReachedLimit(std::string_view house_id) {
  return GetHouseBadgeMasteringLevel(house_id) >= kGoldPlus;
}

double CalculateProgressBarValue(std::string_view house_id) {
  const auto n = static_cast<int64_t>(Locations::getNumberOfLocationsInHouse(house_id));
  if (n <= 0) return 0;
  double best = 0;
  for (const std::string& id : HouseLocations(house_id)) {
    const int64_t level = GetLocationMasteringLevel(id);
    if (level == 0) continue;
    const double sub_levels = Balance::GetNumberOfMasteringSubLevels(id, level).value_or(0);
    // Only the location that is furthest through its current level counts, not the sum of them
    // all; a level without sub-levels is passed over, as it cannot be divided by.
    if (sub_levels > 0) best = std::max(best, GetMasteringSubLevel(id) / sub_levels);
  }
  // The remainder is the number of medals gained since the last whole badge level, and `best` adds
  // the part of the next medal. With 21 medals in four locations and a best of 0.5 this is 25 * (1
  // + 0.5) = 37.5.
  return (100.0 / static_cast<double>(n)) * (static_cast<double>(MedalsValue(house_id) % n) + best);
}

int64_t getHouseMasteringLevel(std::string_view house_id) {
  int64_t count = 0;
  // Puzzles are left out here although `MedalsValue` includes them, so the two results cannot be
  // derived from each other.
  for (const std::string& id : HouseLocations(house_id))
    if (!Locations::IsPuzzle(id) && GetLocationMasteringLevel(id) >= kGold) ++count;
  return count;
}

bool IsHouseFullyUpgraded(std::string_view house_id) {
  // One location fewer than the house has is enough: in a house of six, five at level 5 or above.
  // The count is made signed before 1 is taken off, so a house with no locations gives -1 and not
  // a huge unsigned number.
  return getHouseMasteringLevel(house_id) >=
         static_cast<int64_t>(Locations::getNumberOfLocationsInHouse(house_id)) - 1;
}

bool CheckIfAllLocationsLocked(std::string_view house_id) {
  // Puzzles are looked at as well, and a house without locations answers true.
  for (const std::string& id : HouseLocations(house_id))
    if (GetLocationMasteringLevel(id) > 0) return false;
  return true;
}

double CalculateLocationExp(std::string_view location_id) {
  const int64_t level = GetLocationMasteringLevel(location_id);
  if (level == 0) return 0;
  const double sub_levels = Balance::GetNumberOfMasteringSubLevels(location_id, level).value_or(0);
  if (sub_levels <= 0) return 0;
  // With a bar maximum of 100, three sub-levels and one of them reached, this is 33.3 rounded up
  // to 34, so any progress at all shows on the bar.
  return std::ceil(Balance::GetLocationMaximumProgressBarValue() / sub_levels *
                   GetMasteringSubLevel(location_id));
}

// ---------------------------------------------------------------- totems
bool isTotemActive(std::string_view totem_id) {
  return ActiveLevel(totem_id).has_value();
}

int64_t GetTotemMasteringLevel(std::string_view totem_id) {
  return ActiveLevel(totem_id).value_or(0);
}

std::optional<bool> IsTotemDialogShown(std::string_view totem_id, int64_t mastering_lvl) {
  // An inactive or malformed totem gives nothing even if its `dialog` entry exists, in keeping
  // with the level of 0 that `GetTotemMasteringLevel` reports for it.
  if (!ActiveLevel(totem_id)) return std::nullopt;
  const TableRef entry = ChildTable(ChildTable(Record(totem_id), Value("dialog")),
                                    Value(static_cast<double>(mastering_lvl)));
  if (!entry) return std::nullopt;
  const Value shown = entry->RawGet("shown");
  if (!shown.IsBool()) return std::nullopt;
  return shown.AsBool();
}

// ---------------------------------------------------------------- initialisation

void InitilaizeHouseVisibility(std::string_view house_id) {
  // Makes only the record and leaves `hidden` unset; `UpdateHouseVisibility`, which runs next,
  // fills it in.
  EnsureChild(EnsureChild(Copy(), "house_visibility"), house_id);
}

void UpdateHouseVisibility(std::string_view house_id) {
  TableRef record = EnsureChild(EnsureChild(Copy(), "house_visibility"), house_id);
  // A house once shown stays shown.
  if (record->Get("hidden") == Value(false)) return;
  // A hidden house is looked up in the balance again on each run, so it can become shown, but the
  // return above keeps it from ever going back.
  record->Set("hidden", Balance::IsHouseHidden(house_id).value_or(false));
}

void InitializeLocations(std::string_view house_id) {
  for (const std::string& id : HouseLocations(house_id)) {
    TableRef record = EnsureScene(id);
    // Only a missing or non-boolean flag is filled from the balance; a flag the friend's save
    // already holds is kept.
    if (!GetLocationHidden(id)) record->Set("hidden", Balance::IsLocationHidden(id));
    InitializeLocationMastering(id);
    if (record->Get("ho_mode_index").IsNil()) record->Set("ho_mode_index", 1.0);
  }
}

void InitializeLocationMastering(std::string_view location_id) {
  // The record has to exist before `GetLocationState` is asked below: without one, its level, item
  // and price checks are skipped and a locked location could pass as open and start at level 1.
  TableRef record = EnsureScene(location_id);
  if (record->Get("mastering_level").IsNil()) {
    const bool open = GetLocationState(location_id) == LocationLockState::OPEN;
    record->Set("mastering_level", open ? 1.0 : 0.0);
    record->Set("mastering_sub_level", 0.0);
    // A level written just now must not go on to `UpgradeMasteringSystem`, which would add three
    // more to it while the upgrade is pending.
    return;
  }
  UpgradeMasteringSystem(location_id);
}

void UpgradeMasteringSystem(std::string_view location_id) {
  if (DoMasteringSystemUpgrade() != std::optional<bool>(true)) return;
  if (Locations::IsPuzzle(location_id)) return;
  if (GetLocationState(location_id) != LocationLockState::OPEN) return;
  TableRef record = EnsureScene(location_id);
  // A level of 2 becomes 5, while the sub-level stays as it was. Nothing in the location's record
  // marks the step as done; only the `update_mastering` flag cleared by `InitializeHouses`
  // prevents a repeat.
  record->Set("mastering_level", static_cast<double>(GetLocationMasteringLevel(location_id) + 3));
}

void ItemInitialize(std::string_view kind, std::string_view item_id) {
  // The access key is what points the shared routine at the friend's save instead of the player's
  // own.
  User::ItemInitialize(kind, item_id, SaveAccessKey::FRIEND);
}

}  // namespace qm::KithavenFriend
