// Location card data from the registry.
#include "game/items_data/common_locations.h"

#include "game/items_data/locations.h"

namespace qm::CommonLocations {

std::string GetLocationIcon(std::string_view location_id) {
  Value sprite = GetPath(Locations::GetLocationRecord(location_id), {"sprite_icon"});
  return sprite.IsString() ? sprite.AsString() : std::string();
}

}  // namespace qm::CommonLocations
