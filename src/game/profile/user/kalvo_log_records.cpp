// The analytics and offer records of the save, read and written as the player profile does.
#include "game/profile/user/kalvo_log_records.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_statistics.h"
#include "game/store/user_saves.h"

namespace qm::KalvoLogRecords {

namespace {

// Gives logging and offer code one set of functions over the save, most of which forward directly
// to `User`. Where the profile hands back loose values they are converted first: received amounts
// become fixed arrays of numbers, and change flags become plain booleans. The mastery level is the
// exception, read straight from the save's `ho_scenes` section through `Root` and turned into its
// log text by `GetMasteringLvlId`.
double NumberOr(const Value& v, double fallback) {
  return v.Number().value_or(fallback);
}

Value Root(const char* key) {
  // The save is looked up on every call, so no table is held here between calls.
  return UserSaves::Data()->Get(key);
}

// The seven counters of a received-amount record, 0 where absent.
ReceivedCounters Counters(const TableRef& record) {
  ReceivedCounters counters{};
  // Slot i belongs to source i, so the order of `kReceivedSources` fixes the meaning of each
  // position in the result.
  for (std::size_t i = 0; i < kReceivedSources.size(); ++i)
    counters[i] = NumberOr(record->Get(kReceivedSources[i]), 0);
  return counters;
}

}  // namespace

// The profile's own records: these go to the profile's functions.
void ResetCommonResourceInfo(std::string_view resource_id) {
  User::ResetCommonResourceInfo(resource_id);
}

void SetNewFlagCommonResourceInfo(std::string_view resource_id, bool flag) {
  User::SetNewFlagCommonResourceInfo(resource_id, flag);
}

double GetMoneyValue() {
  return User::GetMoneyValue();
}
double GetValueEnergy() {
  return User::GetValueEnergy();
}
double GetStrengthValue() {
  return User::GetStrengthValue();
}
double getExperienceValue() {
  return User::getExperienceValue();
}

ReceivedCounters GetReceivedStampsTable() {
  // The result is an array of numbers returned by value; changing it does not touch the save.
  return Counters(User::GetReceivedStampsTable());
}
ReceivedCounters GetReceivedCoinsTable() {
  return Counters(User::GetReceivedCoinsTable());
}
bool ReceivedStampsDataChanged() {
  // `Truthy` reduces the stored value to a boolean, so a flag never written reads as false.
  return Truthy(User::ReceivedStampsDataChanged());
}
bool ReceivedCoinsDataChanged() {
  return Truthy(User::ReceivedCoinsDataChanged());
}
void SetReceivedStampsDataChanged(bool flag) {
  User::SetReceivedStampsDataChanged(flag);
}
void SetReceivedCoinsDataChanged(bool flag) {
  User::SetReceivedCoinsDataChanged(flag);
}

double GetCommonSpentDollars() {
  return User::GetCommonSpentDollars();
}

bool GetUserConverted() {
  return User::GetUserConverted();
}

bool GetMarketingAmuletDone(std::string_view action_id) {
  return User::GetMarketingAmuletDone(action_id);
}

std::optional<double> GetFirstSessionTime() {
  // Empty and a stored time are different answers, so callers must test before using the number.
  return User::GetFirstSessionTime();
}

void SetFirstSessionTime(double seconds) {
  User::SetFirstSessionTime(seconds);
}

double getGamePlayTime() {
  return User::getGamePlayTime();
}

double GetLocationGameQuantum(std::string_view location_id) {
  return User::GetLocationGameQuantum(location_id);
}

double GetLocationGameGrind(std::string_view location_id) {
  return User::GetLocationGameGrind(location_id);
}

int GetLocationMasteringLevel(std::string_view location_id) {
  // An empty id is a caller's mistake, whereas an unknown location is normal and yields level 0.
  Assert(!location_id.empty());
  Table* scenes = Root("ho_scenes").TablePtr();
  if (!scenes) return 0;
  Table* record = scenes->RawGet(Value(location_id)).TablePtr();
  if (!record) return 0;
  Value level = record->Get("mastering_level");
  // Text, a missing level, NaN or infinity all count as level 0.
  if (!level.IsNumber() || !std::isfinite(level.AsNumber())) return 0;
  // Clamping comes before the cast because converting a double outside the range of int is
  // undefined. A stored 5000 gives 1000, -7 gives -1, and 2.9 is cut to 2.
  return static_cast<int>(std::clamp(level.AsNumber(), -1.0, 1000.0));
}

std::optional<std::string> GetMasteringLvlId(std::string_view location_id) {
  // Levels above `GoldPlus` share its text, so the log shows no level beyond it.
  int level = std::min(GetLocationMasteringLevel(location_id), EnumNumber(HOMastering::GoldPlus));
  std::optional<std::string_view> name = FindKeyedId(MasteringLogTexts, level);
  // A level without a text gives no id rather than an invented one.
  if (!name) return std::nullopt;
  return std::string(*name);
}

TableRef getKalvoOffers() {
  // The 1.1.0 save change clears these offers through `User::clearKalvoOffersIn`.
  return User::getKalvoOffers();
}

void setKalvoOffer(std::string_view placement, bool flag) {
  User::setKalvoOffer(placement, flag);
}

}  // namespace qm::KalvoLogRecords
