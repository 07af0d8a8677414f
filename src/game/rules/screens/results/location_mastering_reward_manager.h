// `LocationMasteringRewardManager`: the cycle of items that a location pays each time a visit fills
// its final mastery level once more. The balance gives each location its list (or the "Default"
// one); the save keeps the 1-based position of the entry given last (`last_mastering_reward_index`
// of the location's record). The next entry is the one after it, or the first once the list is
// passed. An entry without an item, or with a quantity of 0 or less, is a blank turn: it takes its
// place in the cycle and pays nothing. Both functions work on the current screen's location.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::LocationMasteringRewardManager {

struct MasteringReward {
  std::string item_id;
  double item_quantity = 0;
};

// The entry that the location gives next, as the list holds it (also a blank one, whose id is
// empty); nothing for an empty list. Writes nothing.
std::optional<MasteringReward> PeekNextMasteringReward();
std::optional<MasteringReward> PeekNextMasteringRewardFor(std::string_view location_id);

// When the increment fills the final level of the saved state (the increment is not 0, the saved
// sub-level is at most the level's count and reaches it with the increment, and the saved level is
// at least the final level): stores the next position and returns its item, or nothing for a blank
// turn. Not due: nothing, and the save is unchanged. The increment is required.
std::optional<MasteringReward> GetItemReward(std::optional<double> sub_mastering_increment);
std::optional<MasteringReward> GetItemRewardFor(std::string_view location_id,
                                                std::optional<double> sub_mastering_increment);

}  // namespace qm::LocationMasteringRewardManager
