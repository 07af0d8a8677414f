// The house and location registry.
#include "game/items_data/locations.h"

#include <unordered_set>

#include "core/error.h"
#include "core/run.h"
#include "game/utils/utils_version.h"

namespace qm::Locations {

namespace {

State& S() {
  return Run().Get<State>();
}

[[noreturn]] void DataError(const std::string& what) {
  throw GameError("[locations] " + what);
}

TableRef TableAt(const TableRef& parent, const char* key, const std::string& where) {
  Value v = parent->RawGet(key);
  if (!v.IsTable()) DataError(where + " needs the table '" + key + "'");
  return v.AsTable();
}

// The record's content version (`update_ver`) passes the version test.
bool Released(const Value& record) {
  Value ver = GetPath(record, {"update_ver"});
  if (!ver.IsString()) return Utils::IsProperVersion(std::nullopt);
  return Utils::IsProperVersion(std::string_view(ver.AsString()));
}

}  // namespace

void SetRegistry(const TableRef& data) {
  Assert(data != nullptr);
  State built;
  TableRef order = TableAt(data, "HousesListId", "the registry");
  TableRef houses = TableAt(data, "Houses", "the registry");
  TableRef lists = TableAt(data, "LocationsInHouse", "the registry");
  std::size_t position = 0;
  for (const Value& id : order->ListPart()) {
    ++position;
    if (!id.IsString() || id.AsString().empty())
      DataError("entry " + std::to_string(position) + " of HousesListId is not a house id");
    const std::string& house = id.AsString();
    if (built.house_data.count(house)) DataError("house '" + house + "' is listed twice");
    Value record = houses->RawGet(house);
    if (!record.IsTable()) DataError("house '" + house + "' has no record in Houses");
    Value list = lists->RawGet(house);
    if (!list.IsTable()) DataError("house '" + house + "' has no list in LocationsInHouse");
    std::size_t at = 0;
    for (const Value& location : list.AsTable()->ListPart()) {
      ++at;
      Value loc_id = GetPath(location, {"id"});
      if (!loc_id.IsString() || loc_id.AsString().empty())
        DataError("location " + std::to_string(at) + " of house '" + house + "' has no id");
      auto [it, fresh] = built.house_of.emplace(loc_id.AsString(), std::make_pair(house, at));
      if (!fresh)
        DataError("location '" + loc_id.AsString() + "' belongs to both '" + it->second.first +
                  "' and '" + house + "'");
    }
    built.houses.push_back(house);
    built.house_data.emplace(house, record.AsTable());
    built.locations.emplace(house, list.AsTable());
  }
  S() = std::move(built);
}

void ClearRegistry() {
  S() = State{};
}

const std::vector<std::string>& HousesListId() {
  return S().houses;
}

TableRef getLocationsDataInHouse(std::string_view house_id) {
  const State& s = S();
  auto it = s.locations.find(std::string(house_id));
  return it == s.locations.end() ? nullptr : it->second;
}

std::vector<std::string> AllLocationsInHouse(std::string_view house_id) {
  std::vector<std::string> out;
  if (TableRef list = getLocationsDataInHouse(house_id))
    for (const Value& record : list->ListPart()) out.push_back(GetPath(record, {"id"}).AsString());
  return out;
}

std::vector<std::string> GetHouseLocationsList(std::string_view house_id) {
  return AllLocationsInHouse(house_id);
}

std::size_t getNumberOfLocationsInHouse(std::string_view house_id) {
  TableRef list = getLocationsDataInHouse(house_id);
  return list ? list->Length() : 0;
}

std::size_t GetMaximumHouseMasteringLevel(std::string_view house_id) {
  return getNumberOfLocationsInHouse(house_id);
}

std::optional<HouseOfLocation> GetHouseId(std::string_view location_id) {
  const State& s = S();
  auto it = s.house_of.find(std::string(location_id));
  if (it == s.house_of.end()) return std::nullopt;
  return HouseOfLocation{it->second.first, it->second.second};
}

Value GetLocationRecord(std::string_view location_id) {
  std::optional<HouseOfLocation> house = GetHouseId(location_id);
  if (!house) return Value();
  return getLocationsDataInHouse(house->house_id)->RawGet(static_cast<double>(house->position));
}

bool IsHouseEnabled(std::string_view house_id) {
  Assert(!house_id.empty(), "\n\n given house_id is nil");
  const State& s = S();
  auto it = s.house_data.find(std::string(house_id));
  Assert(it != s.house_data.end(), "\n\nNo such house in Locations.Houses");
  return Released(Value(it->second));
}

bool IsLocationEnabled(std::string_view location_id) {
  return Released(GetLocationRecord(location_id));
}

bool IsPuzzle(std::string_view location_id) {
  Value type = GetPath(GetLocationRecord(location_id), {"loc_type"});
  return type.IsString() && type.AsString() == "puzzle";
}

}  // namespace qm::Locations
