// The town's registry of houses and their locations (`Locations`): the houses in map order, each
// house's ordered location records (hidden-object locations and its mini-game, `loc_type`
// "puzzle"), and the content version that releases a house or a location. The location data
// module puts the registry in place with SetRegistry; until then the town has no houses.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/value.h"

namespace qm::Locations {

struct State {
  std::vector<std::string> houses;                       // `HousesListId`
  std::unordered_map<std::string, TableRef> house_data;  // `Houses`: id -> record
  std::unordered_map<std::string, TableRef> locations;   // `LocationsInHouse`: id -> list
  // location id -> (house id, position in the house, from 1), built by SetRegistry
  std::unordered_map<std::string, std::pair<std::string, std::size_t>> house_of;
};

// Installs the registry from its data table: `HousesListId` (the ordered house ids), `Houses`
// (house id -> record with an optional `update_ver`) and `LocationsInHouse` (house id -> ordered
// list of location records with `id`, `loc_type` and the optional `update_ver` and
// `sprite_icon`). Every listed house needs its record and its list; a location belongs to one
// house only. Bad data is a GameError that names what is wrong, and the previous registry stays.
void SetRegistry(const TableRef& data);
// Empties the registry.
void ClearRegistry();

// The town's house ids in map order.
const std::vector<std::string>& HousesListId();
// The ids of the house's locations (its mini-game included) in the house's order; empty for a
// house the registry does not know. GetHouseLocationsList is the same list.
std::vector<std::string> AllLocationsInHouse(std::string_view house_id);
std::vector<std::string> GetHouseLocationsList(std::string_view house_id);
// The house's ordered location records (the registry's own list); nullptr for an unknown house.
TableRef getLocationsDataInHouse(std::string_view house_id);
// The length of that list (mini-game included); also the divisor of the house's badge.
std::size_t getNumberOfLocationsInHouse(std::string_view house_id);
std::size_t GetMaximumHouseMasteringLevel(std::string_view house_id);

struct HouseOfLocation {
  std::string house_id;
  std::size_t position = 0;  // in the house's list, from 1
};
// The house of a location and its place there; nothing for an id the registry does not know.
std::optional<HouseOfLocation> GetHouseId(std::string_view location_id);
// The location's registry record; nil for an unknown id.
Value GetLocationRecord(std::string_view location_id);

// True when the house's `update_ver` is absent or not later than the game's version. Asserts that
// an id is given ("\n\n given house_id is nil") and that the house exists ("\n\nNo such house in
// Locations.Houses").
bool IsHouseEnabled(std::string_view house_id);
// The same test on the location's record (an unknown location names no version).
bool IsLocationEnabled(std::string_view location_id);
// The location's record has `loc_type` "puzzle" (a mini-game).
bool IsPuzzle(std::string_view location_id);

}  // namespace qm::Locations
