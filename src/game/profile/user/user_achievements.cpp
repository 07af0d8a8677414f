// Achievement records: level flags, the info dialog flag and counted fast runs.
#include "game/profile/user/user_achievements.h"

#include <string>

#include "core/error.h"
#include "game/data/items_data/common_achievements.h"
#include "game/profile/user/user_feature_links.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// The level records and `show_info_dlg` share this one table, so a level id must not be spelled
// like that key. Taking the save as a parameter lets the `...In` functions work on another tree,
// where the table is also made when missing.
TableRef Section(const TableRef& save) {
  return UserRecords::Ensure(save, "achievements", "");
}

// The level's record, made empty when missing.
TableRef ReadRecord(const TableRef& save, std::string_view id) {
  Assert(!id.empty());
  return UserRecords::Ensure(Section(save), Value(id), "achievements");
}

// Looks without creating, unlike ReadRecord, so a misspelt id fails here rather than leaving a new
// record in the save. An earlier read changes the outcome: isAchievementGiven on an id without a
// record makes an empty one, and a later SetAchievementGiven on that id then succeeds.
TableRef NeedRecord(std::string_view id) {
  Assert(!id.empty());
  TableRef record = UserRecords::Child(Section(UserSaves::Data()), Value(id), "achievements");
  if (!record)
    throw GameError("[user] the achievement level '" + std::string(id) + "' has no record");
  return record;
}

bool ReadFlag(std::string_view id, const char* field) {
  return UserRecords::Flag(*ReadRecord(UserSaves::Data(), id), field);
}

void SetFlag(std::string_view id, const char* field, bool value) {
  NeedRecord(id)->Set(field, value);
}

TableRef FastRuns() {
  return UserRecords::Ensure(UserSaves::Data(), "achievements_loc", "");
}

}  // namespace

void AchievemtsInitialize() {
  TableRef section = Section(UserSaves::Data());
  for (const std::string& id : CommonAchievements::AchievementLevelIds()) {
    // The test is for nil, not for the four flags: a record that a reader made empty beforehand is
    // kept. Running this again therefore leaves progress alone and adds records just for levels
    // that have none.
    if (id.empty() || !section->Get(id).IsNil()) continue;
    section->Set(
        id,
        Table::Map(
            {{"completed", false}, {"given", false}, {"shown", false}, {"notify_shown", false}}));
  }
}

bool isAchievementCompleted(std::string_view achievement_id) {
  return isAchievementCompletedIn(UserSaves::Data(), achievement_id);
}

bool isAchievementCompletedIn(const TableRef& save, std::string_view achievement_id) {
  Assert(save != nullptr);
  return UserRecords::Flag(*ReadRecord(save, achievement_id), "completed");
}

void setAchievementCompeleted(std::string_view achievement_id, bool value) {
  SetFlag(achievement_id, "completed", value);
}

bool isAchievementGiven(std::string_view achievement_id) {
  return ReadFlag(achievement_id, "given");
}
void SetAchievementGiven(std::string_view achievement_id) {
  SetFlag(achievement_id, "given", true);
}
void SetAchievementNotGiven(std::string_view achievement_id) {
  SetFlag(achievement_id, "given", false);
}

bool isAchievementNotifyShown(std::string_view achievement_id) {
  return ReadFlag(achievement_id, "notify_shown");
}
void SetAchievementNotifyShown(std::string_view achievement_id) {
  SetFlag(achievement_id, "notify_shown", true);
}
void SetAchievementNotifyNotShown(std::string_view achievement_id) {
  SetFlag(achievement_id, "notify_shown", false);
}

// Reads through NeedRecord where the other flag readers use ReadRecord, so a level without a
// record raises a GameError instead of reading as false.
bool isAchievementShown(std::string_view achievement_id) {
  return UserRecords::Flag(*NeedRecord(achievement_id), "shown");
}
void SetAchievementShown(std::string_view achievement_id) {
  SetFlag(achievement_id, "shown", true);
}

void setAchievementInfoDialogStatus(bool value) {
  Section(UserSaves::Data())->Set("show_info_dlg", value);
}

Value getAchievementInfoDialogStatus() {
  return Section(UserSaves::Data())->Get("show_info_dlg");
}

int64_t checkAchievementCompletion(int64_t index) {
  return checkAchievementCompletionIn(UserSaves::Data(), index);
}

// Stops at the first gap, so later levels do not count: with three levels of which 1 and 3 are
// completed it returns 2, with all three completed it returns 3. The completion test goes through
// ReadRecord, so this query can add empty records to the given save, up to the level it stops at.
int64_t checkAchievementCompletionIn(const TableRef& save, int64_t index) {
  const int64_t levels = CommonAchievements::GetNumberOfAchievementLevels(index);
  if (levels <= 0) return 1;
  for (int64_t level = 1; level <= levels; ++level) {
    std::optional<std::string> id = CommonAchievements::GetAchievementId(index, level);
    if (!id || !isAchievementCompletedIn(save, *id)) return level;
  }
  return levels;
}

bool checkAchievementFirstRunOnLocation(std::string_view location_id) {
  Assert(!location_id.empty());
  // Tests for an entry, not for its value: a stored false would also count as a run already made.
  return FastRuns()->Get(Value(location_id)).IsNil();
}

bool setAchievementFirstRunOnLocation(std::string_view location_id) {
  if (!checkAchievementFirstRunOnLocation(location_id)) return false;
  FastRuns()->Set(Value(location_id), true);
  return true;
}

}  // namespace qm::User
