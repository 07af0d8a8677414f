// The balance of the friends service. Every getter reads the published data at the moment of the
// call; lists and records are shared with it unless a getter says it makes a new one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/data/balance/balance_access.h"

namespace qm::Balance {

// The friends service (`kithaven`). A stage id is one of kCloudSaveStages; an empty stage id is an
// assertion, a stage without a record in `cloud_save_check` a data error.

inline constexpr const char* kCloudSaveStages[] = {"experience",           "quests_completed",
                                                   "locations_completed",  "time_spent",
                                                   "collection_completed", "energy_spent"};

bool CloudSaveCheckEnabled(std::string_view stage_id);
std::optional<double> GetCloudSaveDiffValue(std::string_view stage_id);
std::optional<double> GetClousSaveCheckCost(std::string_view stage_id);
std::optional<double> GetCloudSaveMinimumTotallCost();
bool IsWishlistEnable();
// Wishlist items the post to friends names; 1 when absent.
double GetWishlistFacebookPostLimit();

// The checks a downloaded balance copy passes for the getters above.
void RegisterKithavenValidators();

}  // namespace qm::Balance
