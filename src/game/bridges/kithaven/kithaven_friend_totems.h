// The visited friend's totems, read from the friend's save. The friend's records are outside
// input: a record that is missing, a level that is not a whole number from 0 to 3, or a field of
// the wrong kind makes the totem count as inactive, at level 0, never shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qm::KithavenFriend {

bool isTotemActive(std::string_view totem_id);
// 0 for an inactive totem.
int64_t GetTotemMasteringLevel(std::string_view totem_id);
// The announcement flag of the level's `dialog` entry; nothing when absent or not a boolean.
std::optional<bool> IsTotemDialogShown(std::string_view totem_id, int64_t mastering_lvl);

}  // namespace qm::KithavenFriend
