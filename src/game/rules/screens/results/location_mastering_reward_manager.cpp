// The cyclic reward of a location's final mastery level.
#include "game/rules/screens/results/location_mastering_reward_manager.h"

#include <cstdint>
#include <vector>

#include "core/error.h"
#include "game/data/balance/balance_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_session.h"

namespace qm::LocationMasteringRewardManager {

namespace {

// Finds the entry of a location's reward list that is next in turn, either to look at it or to
// hand it out. Both routes take the list from the balance and the last position from the save,
// wrap the position, then read the entry. Handing out first checks that the increment is due, and
// stores the new position before reading. That check works on the saved mastery, so the call has
// to come before the mastery is raised.
std::string CurrentLocation() {
  std::optional<std::string> id = User::GetCurrentScreenId();
  Assert(id.has_value() && !id->empty());
  return *id;
}

// The 1-based position that comes next, or nothing for an empty list.
std::optional<std::size_t> NextPosition(std::string_view location_id, std::size_t length) {
  if (length == 0) return std::nullopt;
  const int64_t last = User::GetLastMasteringRewardIndex(location_id);
  const int64_t next = last + 1;
  // With 3 entries, a stored 3 gives 4, which is past the end, so the cycle restarts at 1. The
  // same test covers a list that is now shorter than the stored position, and a negative stored
  // value.
  if (next < 1 || next > static_cast<int64_t>(length)) return 1;
  return static_cast<std::size_t>(next);
}

MasteringReward EntryAt(const Balance::Ref& list, std::size_t position) {
  const Balance::Ref entry = list.Get(Value(static_cast<double>(position)));
  MasteringReward reward;
  // A missing id or quantity becomes empty or 0, which GetItemRewardFor treats as a blank turn.
  reward.item_id = entry.Get(Value("item_id")).String().value_or("");
  reward.item_quantity = entry.Get(Value("item_quantity")).Number().value_or(0);
  return reward;
}

bool IsDue(std::string_view location_id, double increment) {
  if (!User::CheckMasteringLevelWillChange(location_id, increment)) return false;
  const int64_t level = User::GetMasteringLvlValue(location_id).value_or(0);
  return level >= Balance::GetFinalMasteringLevel(location_id);
}

}  // namespace

std::optional<MasteringReward> PeekNextMasteringRewardFor(std::string_view location_id) {
  const Balance::Ref list = Balance::GetCompleteMasteringRewardList(location_id);
  std::optional<std::size_t> position = NextPosition(location_id, list.Length());
  if (!position) return std::nullopt;
  return EntryAt(list, *position);
}

std::optional<MasteringReward> PeekNextMasteringReward() {
  return PeekNextMasteringRewardFor(CurrentLocation());
}

std::optional<MasteringReward> GetItemRewardFor(std::string_view location_id,
                                                std::optional<double> sub_mastering_increment) {
  Assert(sub_mastering_increment.has_value());
  if (!IsDue(location_id, *sub_mastering_increment)) return std::nullopt;
  const Balance::Ref list = Balance::GetCompleteMasteringRewardList(location_id);
  std::optional<std::size_t> position = NextPosition(location_id, list.Length());
  if (!position) return std::nullopt;
  // Stored before the blank check below, so a blank entry uses up its turn. Stored after it, the
  // cycle would stop at the first blank for good.
  User::SetLastMasteringRewardIndex(location_id, static_cast<int64_t>(*position));
  MasteringReward reward = EntryAt(list, *position);
  if (reward.item_id.empty() || !(reward.item_quantity > 0)) return std::nullopt;
  return reward;
}

std::optional<MasteringReward> GetItemReward(std::optional<double> sub_mastering_increment) {
  return GetItemRewardFor(CurrentLocation(), sub_mastering_increment);
}

}  // namespace qm::LocationMasteringRewardManager
