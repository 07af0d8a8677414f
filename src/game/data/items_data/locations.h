// The town's static catalogue (`Locations`): which houses the town map shows and in which order
// the game walks them (`HousesListId`), the houses table (`Houses`, houses.h), each house's ordered
// location records (`LocationsInHouse`: its hidden-object locations and at most one mini-game,
// `loc_type` "puzzle"), and the mastery medal sprites (`status_sprites`). `Locations` also answers
// the lookup of a screen row by screen id, from the screen registry.
//
// Shipped data: "assets/data/scripts/locations" (`HousesListId`, `status_sprites`),
// "assets/data/scripts/houses" and "assets/data/scripts/locations_in_house". A location record
// has `id` (a scene id of `LocationsId` or a mini-game id of `PuzzlesId`, also its screen row's
// id), optional `loc_type`, `text` (a data text), `sprites` {`up`, `over`}, `sprite_icon`,
// `name_font`, `name_shd_font`, `font_override` and `font_override_iphone` (language -> font),
// the mini-game texts `skip_info`, `hint_info`, `tutorial_info`, `tutorial_hint`,
// `tutorial_hint_cursor` (and under `variants`, by the name of a variant that plays another
// kind, those of its own), and `support_type`, `update_ver`, `support_lock`.
//
// The lookups by location id answer from the index that CommonLocations::Initialize builds once
// the save has loaded; before that no location is registered.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm::Locations {

inline constexpr std::string_view kUnit = "assets/data/scripts/locations";
inline constexpr std::string_view kLocationsInHouseUnit = "assets/data/scripts/locations_in_house";

// The most locations a house holds (the town map's medal layouts go up to six).
inline constexpr std::size_t kMaxLocationsInHouse = 6;

struct State {
  std::vector<std::string> houses;                       // `HousesListId`
  std::unordered_map<std::string, TableRef> house_data;  // `Houses`: id -> record
  std::unordered_map<std::string, TableRef> locations;   // `LocationsInHouse`: id -> list
  std::unordered_map<std::string, std::vector<std::string>> location_ids;  // the lists' ids
  TableRef status_sprites;  // `small` and `big` by level / "unlock"
};

// Reads the three data modules and installs them (houses prepared for this device). A module that
// is not shipped or not readable, or data that does not hold together, leaves the town without
// houses, logs the error and answers it; nothing on success.
std::optional<std::string> Load();

// Installs the registry from one table: `HousesListId` (the ordered house ids), `Houses` (house
// id -> record), `LocationsInHouse` (house id -> ordered location records) and, optionally,
// `status_sprites`. Every listed house needs its record and a list of one to six records with
// ids, at most one of them a mini-game; no location id is in two lists. Bad data is a GameError
// that names what is wrong, and the previous registry stays.
void SetRegistry(const TableRef& data);
// Empties the registry.
void ClearRegistry();

// ---- houses and their locations

// The town's house ids in map order (shared; a caller that wants another order copies it).
const std::vector<std::string>& HousesListId();
// The house's ordered location records (the registry's own list); nullptr for an unknown house.
TableRef getLocationsDataInHouse(std::string_view house_id);
// The ids of the house's locations, mini-game included, in order, as a new list. An empty id is
// the nil-value assertion; an unknown house has none.
std::vector<std::string> GetHouseLocationsList(std::string_view house_id);
std::vector<std::string> AllLocationsInHouse(std::string_view house_id);
// The number of records in the house's list (0 for an unknown house); also the house's highest
// mastery level, the divisor of its badge.
std::size_t getNumberOfLocationsInHouse(std::string_view house_id);
std::size_t GetMaximumHouseMasteringLevel(std::string_view house_id);
// The id at a position (from 1) of the house's list; nothing out of range or for an unknown house.
std::optional<std::string> GetLocationIdByIndex(std::string_view house_id, std::size_t index);
// The house's mini-game, or nothing.
std::optional<std::string> getPuzzleId(std::string_view house_id);

// ---- locations (registered by CommonLocations::Initialize)

struct HouseOfLocation {
  std::string house_id;
  std::size_t position = 0;  // in the house's list, from 1
};
// The house of a location and its place there; nothing for an id that is not registered.
std::optional<HouseOfLocation> GetHouseId(std::string_view location_id);
std::optional<std::size_t> GetLocationIndex(std::string_view location_id);
// The location's record; nil for an id that is not registered.
Value GetLocationRecord(std::string_view location_id);
// True when an id is given and registered.
bool IsValidLocation(std::optional<std::string_view> location_id);
// The record's `loc_type` is "puzzle".
bool IsPuzzle(std::string_view location_id);
// True when the record's `update_ver` is absent or not newer than the game's version (an id that
// is not registered names no version).
bool IsLocationEnabled(std::string_view location_id);

// The medal of a mastery level: the key is "unlock" below 0, else the level; a key without a
// sprite (above 8, not a whole number) gives the sprite of level 0. `small` on the town map,
// `big` in the house dialog.
std::string GetLocationStatusSprite(double level);
std::string GetLocationBigStatusSprite(double level);

// ---- house records

// True when an id is given and the houses table holds it.
bool IsValidHouse(std::optional<std::string_view> house_id);
// The house's record; nullptr for an unknown house.
TableRef GetHouseData(std::string_view house_id);
// True when the house's `update_ver` is absent or not newer than the game's version. Asserts that
// an id is given ("\n\n given house_id is nil") and that the house exists ("\n\nNo such house in
// Locations.Houses").
bool IsHouseEnabled(std::string_view house_id);
// `rect`; nothing for an unknown house or a record without one. "\n\n given house_id is nil" for
// an empty id.
std::optional<engine::Rect> GetHouseRect(std::string_view house_id);
// `zoom_pos`. "\n\n given house_id is nil" for an empty id, "House data not found: " and the id
// for an unknown house.
engine::Point GetHouseZoomPos(std::string_view house_id);
// `text` and `icon`; "There is no such house" for an unknown house.
std::string GetHouseName(std::string_view house_id);
std::string GetHouseIcon(std::string_view house_id);
// The `font_override` entry for the current language when the record has one, else `font`.
std::optional<std::string> GetHouseNameFont(std::string_view house_id);
// `text_offset`; nothing when the record has none (the town map then uses {0, 16}).
std::optional<engine::Point> GetHouseTextOffset(std::string_view house_id);
// `adviser_direction`, else "left"; `adviser_offset`, else the railway station's.
std::string GetHouseAdviserDirection(std::string_view house_id);
engine::Point GetHouseAdviserOffset(std::string_view house_id);

}  // namespace qm::Locations
