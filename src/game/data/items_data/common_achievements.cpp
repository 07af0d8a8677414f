// The achievement data and its index of the current run.
#include "game/data/items_data/common_achievements.h"

#include "core/error.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/data_texts.h"
#include "game/data/units/unit_lookup.h"
#include "game/data/utils/utils_downloads.h"

namespace qm {

namespace {

// Loads and checks the list of achievement groups, indexes their levels by id, and serves
// conditions and texts from both. The table of conditions must be filled before loading, because a
// group whose condition is not in it is refused. Initialize must follow the load, as it builds the
// level index from the loaded list. Questions by group number read the list directly, while those
// by level id depend on the index.
constexpr const char* kNoMessage = "assertion failed!";
constexpr const char* kDefaultIcon = "achievement_icon_default_spr";

using CommonAchievementsData::Condition;
using CommonAchievementsData::Conditions;

// The condition a group names, among those start-up gave.
const Condition* FindCondition(const Value& name) {
  // A missing or non-string name finds nothing, which makes CheckGroup refuse a group that names
  // no condition.
  if (!name.IsString()) return nullptr;
  for (const Condition& condition : Run().Get<Conditions>().table)
    if (name.AsString() == condition.name) return &condition;
  return nullptr;
}

}  // namespace

namespace CommonAchievementsData {

namespace {

[[noreturn]] void DataError(const std::string& what) {
  throw GameError("[achievements] " + std::string(kUnit) + ": " + what);
}

// The position, counted from 1, identifies a group only while it has no usable id; later messages
// name the id instead.
void CheckGroup(const Value& group, std::size_t position) {
  const Table* record = group.TablePtr();
  // A group that is not a table yields a nil id and so fails the next test. DataError does not
  // return, so past that test `record` is known to be non-null.
  const Value id = record ? record->RawGet("id") : Value();
  if (!id.IsString() || id.AsString().empty())
    DataError("group " + std::to_string(position) + " has no id");
  if (!FindCondition(record->RawGet("condition")))
    DataError("group '" + id.AsString() + "' has no condition the profile can read");
  for (const Value& level : record->ListPart()) {
    const Value level_id = GetPath(level, {"id"});
    if (!level_id.IsString() || level_id.AsString().empty())
      DataError("group '" + id.AsString() + "' has a level without an id");
  }
}

}  // namespace

void Load() {
  // The first load wins: once a list is set, further calls do nothing. The overload taking a list
  // has no such test and replaces the current one.
  if (Run().Get<State>().achievements) return;
  if (!FindUnit(kUnit)) {
    engine::LogWarning("[achievements] '" + std::string(kUnit) + "' is not shipped");
    // An empty list is still stored, so the early return above applies from then on and the
    // warning is not repeated.
    Load(Table::New());
    return;
  }
  // A copy is taken because the overload resolves text fields in the tables it is given.
  Load(RequireUnitCopy(kUnit));
}

void Load(const TableRef& achievements) {
  Assert(achievements != nullptr);
  std::size_t position = 0;
  for (const Value& group : achievements->ListPart()) {
    CheckGroup(group, ++position);
    ResolveTextFields(group.AsTable());
  }
  // `common_info` is a named field beside the list of groups, so the loop above does not reach it.
  if (Value info = achievements->RawGet("common_info"); info.IsTable())
    ResolveTextFields(info.AsTable());
  // Stored only after every group has passed. A refused group throws before this, leaving the
  // earlier list in force, though groups ahead of it in the new list have already had their texts
  // resolved.
  Run().Get<State>().achievements = achievements;
}

TableRef Achievements() {
  State& state = Run().Get<State>();
  // Before loading, each call gives a new empty table that is not stored, so writes to it are lost
  // and a later Load is not blocked.
  if (!state.achievements) return Table::New();
  return state.achievements;
}

std::vector<std::string> ConditionNames() {
  std::vector<std::string> names;
  for (const Condition& condition : Run().Get<Conditions>().table)
    names.emplace_back(condition.name);
  return names;
}

}  // namespace CommonAchievementsData

namespace CommonAchievements {

namespace {

const Entry* FindLevel(std::string_view level_id) {
  const State& state = Run().Get<State>();
  auto it = state.achievements_data.find(std::string(level_id));
  return it == state.achievements_data.end() ? nullptr : &it->second;
}

// Gives nothing both for an unknown group and for a field that is absent or not a string.
std::optional<std::string> GroupText(int64_t group, const char* field) {
  TableRef record = GetAchievementData(group);
  return record ? record->RawGet(field).String() : std::nullopt;
}

}  // namespace

// Builds the level index from the list loaded at this moment and does not clear it first. Loading
// another list later leaves the old entries, and running this again on the same list asserts.
void Initialize() {
  State& state = Run().Get<State>();
  int64_t index = 0;
  for (const Value& group : CommonAchievementsData::Achievements()->ListPart()) {
    ++index;
    const std::string name = group.AsTable()->RawGet("id").AsString();
    int64_t sub_index = 0;
    for (const Value& level : group.AsTable()->ListPart()) {
      // Both numbers count from 1: the second level of the third group is stored with index 3 and
      // sub-index 2.
      ++sub_index;
      const std::string id = GetPath(level, {"id"}).AsString();
      // One map holds the levels of all groups, so an id must be unique across the whole list, not
      // just within its group.
      Assert(state.achievements_data.count(id) == 0,
             "\n\nThe item with such id already exists: " + id);
      state.achievements_data.emplace(id, Entry{level.AsTable(), index, sub_index, name});
    }
  }
}

int64_t GetNumberOfAchievements() {
  return static_cast<int64_t>(CommonAchievementsData::Achievements()->Length());
}

int64_t GetNumberOfAchievementLevels(int64_t group) {
  TableRef record = GetAchievementData(group);
  // The levels are the list part of the group's record, so its length is their count; an unknown
  // group has 0.
  return record ? static_cast<int64_t>(record->Length()) : 0;
}

// Groups are numbered from 1. A number outside the list finds no table and gives nullptr, which
// the group lookups here turn into an empty result or 0.
TableRef GetAchievementData(int64_t group) {
  Value record = CommonAchievementsData::Achievements()->RawGet(group);
  return record.IsTable() ? record.AsTable() : nullptr;
}

std::optional<std::string> GetAchievementGroupId(int64_t group) {
  return GroupText(group, "id");
}

std::optional<std::string> GetAchievementId(int64_t group, int64_t level) {
  TableRef record = GetAchievementData(group);
  return record ? GetPath(record->RawGet(level), {"id"}).String() : std::nullopt;
}

// Accepts a missing or empty id as simply not valid, where the index lookups below assert on an
// empty one.
bool IsValidAchievement(std::optional<std::string_view> level_id) {
  return level_id && !level_id->empty() && FindLevel(*level_id) != nullptr;
}

std::optional<int64_t> GetAchievementIndex(std::string_view level_id) {
  Assert(!level_id.empty(), kNoMessage);
  const Entry* entry = FindLevel(level_id);
  if (!entry) return std::nullopt;
  return entry->index;
}

std::optional<int64_t> GetAchievementSubIndex(std::string_view level_id) {
  Assert(!level_id.empty(), kNoMessage);
  const Entry* entry = FindLevel(level_id);
  if (!entry) return std::nullopt;
  return entry->sub_index;
}

std::optional<double> GetAchievementCondition(std::optional<int64_t> group,
                                              std::optional<std::string_view> level_id) {
  Assert(group.has_value() || (level_id && !level_id->empty()), kNoMessage);
  // The group takes precedence when both arguments are given. The level id is used only without
  // it, and the assertion above guarantees that it is then present. An unknown level leaves the
  // group empty and ends in no value.
  if (!group) group = GetAchievementIndex(*level_id);
  TableRef record = group ? GetAchievementData(*group) : nullptr;
  const Condition* condition = record ? FindCondition(record->RawGet("condition")) : nullptr;
  if (!condition) return std::nullopt;
  // Read anew at each call; nothing is cached here.
  return condition->read();
}

std::optional<std::string> GetAchievementSprite(int64_t group) {
  if (Utils::IsDLCPackMissing(DownloadPackId::AchievementIcons)) {
    // The default icon stands in only for groups that exist, so an unknown group gives nothing
    // whether or not the pack is there.
    if (!GetAchievementData(group)) return std::nullopt;
    return std::string(kDefaultIcon);
  }
  return GroupText(group, "sprite");
}

std::optional<std::string> GetAchievementTitle(int64_t group) {
  return GroupText(group, "title");
}

std::optional<std::string> GetAchievementDescription(int64_t group) {
  return GroupText(group, "desc");
}

std::optional<std::string> GetAchievementNotification(int64_t group) {
  return GroupText(group, "notify_desc");
}

namespace {

// A count text of the group: its form for a count of one where the group has it and the count is
// 1, else its own; formatted with the count.
std::optional<std::string> CountText(int64_t group, const char* field, const char* one_field,
                                     double count) {
  std::optional<std::string> text;
  // The comparison is exact: 1 picks the singular form, while 0, 1.5 and 2 use the general one. A
  // group without the singular form falls back to the general text even for 1.
  if (count == 1) text = GroupText(group, one_field);
  if (!text) text = GroupText(group, field);
  if (!text) return std::nullopt;
  return SafeFormat(*text, count);
}

}  // namespace

// Gives an empty string, not an empty optional, when the group or its text is missing.
std::string DescribeAchievementTarget(int64_t group, double target) {
  return CountText(group, "desc", "desc_one", target).value_or("");
}

std::string DescribeAchievementCompletion(int64_t group, double target) {
  // Both notification forms are tried before the description. With a target of 1 and only
  // `notify_desc` present, that text is used and `desc_one` is not consulted.
  if (std::optional<std::string> toast = CountText(group, "notify_desc", "notify_desc_one", target))
    return *toast;
  return DescribeAchievementTarget(group, target);
}

std::optional<std::string> GetAchievementLogId(int64_t group) {
  return GroupText(group, "log_id");
}

std::optional<std::string> GetAchievementCompleteLabel() {
  return GetPath(Value(CommonAchievementsData::Achievements()), {"common_info", "complete_lbl"})
      .String();
}

std::vector<std::string> AchievementLevelIds() {
  std::vector<std::string> ids;
  // The ids come in the order of the index's map, which need not be the order of the list, and
  // there are none before Initialize.
  for (const auto& [id, entry] : Run().Get<State>().achievements_data) ids.push_back(id);
  return ids;
}

}  // namespace CommonAchievements

}  // namespace qm
