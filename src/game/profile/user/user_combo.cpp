// Combo records of the locations, the box reward type and the running scene's points.
#include "game/profile/user/user_combo.h"

#include "core/error.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_session.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Stores combo progress in three places of differing scope: the location's own record, the visit
// record of the running scene, and a `combo_system` record for the whole game. Location functions
// fetch their record by id on each call and write straight into it, so nothing is cached between
// calls.
TableRef Record(std::string_view location_id) {
  return GetLocationData(location_id);
}

// Names the record's place in the save for the helpers that take a path; a location "attic" gives
// "ho_scenes.attic".
std::string RecordPath(std::string_view location_id) {
  return "ho_scenes." + std::string(location_id);
}

// Nothing becomes nil, so setting a field with it clears any earlier text.
Value Text(std::optional<std::string_view> text) {
  return text ? Value(*text) : Value();
}

}  // namespace

void SetComboRewardType(std::string_view location_id, std::optional<std::string_view> reward_type) {
  Record(location_id)->Set("combo_reward_type", Text(reward_type));
}

std::optional<std::string> GetComboRewardType(std::string_view location_id) {
  return Record(location_id)->Get("combo_reward_type").String();
}

void AddComboReward(std::string_view location_id, std::string_view reward_type, double value) {
  Assert(!reward_type.empty());
  // This is the map held in the save, not a copy, so the final Set is enough to store the sum. An
  // entry of 20 plus 5 becomes 25, and a type without an entry starts from 0.
  TableRef rewards = GetComboReward(location_id);
  const double sum =
      UserRecords::Number(*rewards, Value(reward_type), RecordPath(location_id)).value_or(0);
  rewards->Set(Value(reward_type), sum + value);
}

TableRef GetComboReward(std::string_view location_id) {
  return UserRecords::Ensure(Record(location_id), "totall_combo_rewards", RecordPath(location_id));
}

void RemoveComboReward(std::string_view location_id) {
  // Puts a new map in place instead of emptying the old one. A reference taken earlier from
  // GetComboReward keeps the old rewards, and additions to it no longer reach the save.
  Record(location_id)->Set("totall_combo_rewards", Table::New());
}

void SetFirstRewardGivenStatus(std::string_view location_id, bool value) {
  Record(location_id)->Set("first_reward_given", value);
}
bool GetFirstRewardGivenStatus(std::string_view location_id) {
  return IsTrue(Record(location_id)->Get("first_reward_given"));
}
void SetFinalRewardUnlockedStatus(std::string_view location_id, bool value) {
  Record(location_id)->Set("final_reward_unlocked", value);
}
bool GetFinalRewardUnlockedStatus(std::string_view location_id) {
  return IsTrue(Record(location_id)->Get("final_reward_unlocked"));
}

void SetComboProbabilityData(std::string_view location_id, const TableRef& data) {
  Record(location_id)->Set("probability_data", data ? Value(data) : Value());
}
TableRef GetComboProbabilityData(std::string_view location_id) {
  // Does not create the list, so nullptr still tells that no state has been stored.
  return UserRecords::Child(Record(location_id), "probability_data", RecordPath(location_id));
}
void SetComboRewardDrops(std::string_view location_id, double value) {
  Record(location_id)->Set("number_of_drops", value);
}
std::optional<double> GetComboRewardDrops(std::string_view location_id) {
  return UserRecords::Number(*Record(location_id), "number_of_drops", RecordPath(location_id));
}

void setComboStatus(std::string_view location_id, bool value) {
  Record(location_id)->Set("is_combo_started", value);
}
bool isComboStarted(std::string_view location_id) {
  return UserRecords::Flag(*Record(location_id), "is_combo_started");
}

void setPandoraRewardType(std::optional<std::string_view> reward_type) {
  UserRecords::Ensure(UserSaves::Data(), "combo_system", "")
      ->Set("next_pandora_box_reward", Text(reward_type));
}
std::optional<std::string> getPandoraRewardType() {
  // Reading leaves a missing `combo_system` missing; only the setter creates it.
  TableRef combo = UserRecords::Child(UserSaves::Data(), "combo_system", "");
  return combo ? combo->Get("next_pandora_box_reward").String() : std::nullopt;
}

void SetCurrentComboValue(double value) {
  EnsureVisitRecord()->Set("combo_value", value);
}
std::optional<double> GetCurrentComboValue() {
  return UserRecords::Number(*EnsureVisitRecord(), "combo_value", kVisitRecordKey);
}
void IncreaseComboValue(std::optional<double> value) {
  // With 3 stored, adding 2 gives 5. Called without a value it still writes, so absent points
  // become a stored 0.
  SetCurrentComboValue(GetCurrentComboValue().value_or(0) + value.value_or(0));
}

}  // namespace qm::User
