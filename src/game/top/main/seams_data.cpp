// The seams of the data floor, filled with the modules above it: the item records get the rules'
// operations (using an item, an amulet's taps and start, a friend's name), the achievement groups
// the profile's statistics, and a purchase's record the pending deal data of the offers.
#include "game/top/main/seams.h"

#include <string_view>

#include "core/run.h"
#include "game/data/balance/balance_store.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items_data.h"
#include "game/profile/user/user_achievement_conditions.h"
#include "game/rules/items_data/amulet_item_use.h"
#include "game/rules/items_data/complect_item_use.h"
#include "game/rules/items_data/energy_item_use.h"
#include "game/rules/items_data/special_item_friend.h"
#include "game/rules/managers/offers_manager.h"

namespace qm::Seams {

namespace {

struct DataSeamsState {
  bool connected = false;
};

}  // namespace

void ConnectData() {
  DataSeamsState& state = Run().Get<DataSeamsState>();
  if (state.connected) return;
  state.connected = true;
  CommonItemsData::SetKindOperations("energy", EnergyItems::GiveUse);
  CommonItemsData::SetKindOperations("strength", StrengthItems::GiveUse);
  CommonItemsData::SetKindOperations("special", SpecialItems::GiveFriendName);
  CommonItemsData::SetKindOperations("amulets", AmuletItems::GiveOperations);
  CommonItemsData::SetKindOperations("complect", ComplectItemsFunctions::GiveUse);
  Run().Get<CommonAchievementsData::Conditions>().table = User::AchievementConditions();
  Run().Get<Balance::DealData>().stored = [](std::string_view offer_type) {
    return offersManager::getStoredData(offer_type);
  };
}

}  // namespace qm::Seams
