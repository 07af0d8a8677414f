// The balance entries of a house's items to find.
#include "game/items/found_item_generator.h"

#include "core/error.h"
#include "game/balance/balance_locations.h"
#include "game/constants/game_constants.h"
#include "game/items_data/locations.h"
#include "game/user/user_mastery.h"
#include "game/user/user_search_items.h"

namespace qm::FoundItemGenerator {

// Rebuilds a location's balance entries in its house from nothing, so repeated calls do not pile
// them up. The house data is initialized before entries are removed or added.
void AddFoundItemInHouse(std::string_view location_id) {
  Assert(!location_id.empty());
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id);
  if (!house) return;
  User::InitializeHouseData(house->house_id);
  // Removal comes before the puzzle test, so a puzzle location also loses its old entries.
  User::RemoveBalanceTypeItems(house->house_id, location_id, HouseItemType::BALANCE_LOC_TYPE);
  if (Locations::IsPuzzle(location_id)) return;
  const int64_t level = User::GetLocationMasteringLevel(location_id);
  const Balance::Ref lists = Balance::GetItemsTableForLocation(location_id);
  Balance::Ref last;
  for (int64_t at = 1; at <= level; ++at) {
    Balance::Ref list = lists.Get(Value(at));
    // With lists for levels 1 and 3 and a mastery level of 3, the items of list 1 are added twice,
    // then those of list 3. Level 0 adds nothing.
    if (list.IsTable()) last = list;
    for (const Balance::Ref& item : last.List())
      if (std::optional<std::string> id = item.String())
        User::AddItemForObtainInHouseTable(house->house_id, location_id, *id,
                                           HouseItemType::BALANCE_LOC_TYPE);
  }
}

}  // namespace qm::FoundItemGenerator
