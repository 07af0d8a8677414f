// What the location cards show of a location's registry record (`CommonLocations`).
#pragma once

#include <string>
#include <string_view>

namespace qm::CommonLocations {

// The `sprite_icon` of the location's registry record; an empty sprite id for an id the registry
// does not know or a record without one.
std::string GetLocationIcon(std::string_view location_id);

}  // namespace qm::CommonLocations
