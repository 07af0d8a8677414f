// The house and location registry.
#include "game/data/items_data/locations.h"

#include <cmath>
#include <unordered_set>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/utils_language.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/houses.h"
#include "game/data/units/unit_lookup.h"
#include "game/data/utils/utils_version.h"

namespace qm::Locations {

namespace {

constexpr const char* kNoHouseId = "\n\n given house_id is nil";
constexpr const char* kNoSuchHouse = "There is no such house";
// GetHouseAdviserOffset borrows this house's offset when the asked house has none.
constexpr const char* kAdviserDefaultHouse = "railway_station";

// The registry belongs to the current run, so references taken from it must not outlive that run's
// state.
State& S() {
  return Run().Get<State>();
}

[[noreturn]] void DataError(const std::string& what) {
  throw GameError("[locations] " + what);
}

// `where` names the parent in the error; a missing key and a value of another type fail alike.
TableRef TableAt(const TableRef& parent, const char* key, const std::string& where) {
  Value v = parent->RawGet(key);
  if (!v.IsTable()) DataError(where + " needs the table '" + key + "'");
  return v.AsTable();
}

// The record's field, or nil when the record is not a table.
Value FieldOf(const Value& record, const char* field) {
  // A nil record gives a nil field, which lets Released and IsPuzzleRecord take the result of a
  // failed lookup.
  Table* table = record.TablePtr();
  return table ? table->Get(field) : Value();
}

// The record's content version (`update_ver`) passes the version test.
bool Released(const Value& record) {
  Value ver = FieldOf(record, "update_ver");
  // A record without a string version, and a nil record too, is judged by what the version test
  // answers for no version.
  if (!ver.IsString()) return Utils::IsProperVersion(std::nullopt);
  return Utils::IsProperVersion(std::string_view(ver.AsString()));
}

bool IsPuzzleRecord(const Value& record) {
  Value type = FieldOf(record, "loc_type");
  return type.IsString() && type.AsString() == "puzzle";
}

// Checks one house's list: one to six records with ids, at most one mini-game, no id seen before.
void CheckHouseList(const std::string& house, const TableRef& list,
                    std::unordered_set<std::string>& seen) {
  const std::size_t count = list->Length();
  if (count == 0 || count > kMaxLocationsInHouse)
    DataError("house '" + house + "' holds " + std::to_string(count) +
              " locations; a house holds one to six");
  std::size_t puzzles = 0;
  std::size_t at = 0;
  for (const Value& location : list->ListPart()) {
    ++at;
    Value id = GetPath(location, {"id"});
    if (!id.IsString() || id.AsString().empty())
      DataError("location " + std::to_string(at) + " of house '" + house + "' has no id");
    // `seen` is shared by the whole SetRegistry pass, so a location id must be unique across the
    // town, not just within its house. insert reports false in `second` when the id was already
    // there.
    if (!seen.insert(id.AsString()).second)
      DataError("location '" + id.AsString() + "' is listed twice (again in '" + house + "')");
    if (IsPuzzleRecord(location)) ++puzzles;
  }
  if (puzzles > 1) DataError("house '" + house + "' holds more than one mini-game");
}

// The point in a {x, y} pair.
std::optional<engine::Point> PointOf(const Value& pair) {
  // Reads places 1 and 2 and ignores further entries; if either is not a number there is no point
  // at all, never half of one.
  const Table* t = pair.TablePtr();
  if (!t) return std::nullopt;
  std::optional<double> x = t->RawGet(1).Number(), y = t->RawGet(2).Number();
  if (!x || !y) return std::nullopt;
  return engine::Point{*x, *y};
}

// The house's record; a missing house fails the assertion with the message.
TableRef NeedHouse(std::string_view house_id, const char* message) {
  TableRef house = GetHouseData(house_id);
  Assert(house != nullptr, message);
  return house;
}

// With sprites at "unlock", 0, 1 and 2, level -1 takes "unlock", level 2 takes the entry at 2, and
// level 7 finds nothing and falls back to the entry at 0.
std::string StatusSprite(const char* size, double level) {
  const State& s = S();
  const Table* sprites = s.status_sprites ? s.status_sprites->RawGet(size).TablePtr() : nullptr;
  if (!sprites) return std::string();
  // A level that is no number at all finds no sprite, as a level above the last one does.
  Value key = level < 0 ? Value("unlock") : Value(std::isnan(level) ? -1.0 : level);
  Value sprite = sprites->RawGet(key);
  // The entry at 0 also stands in for a missing "unlock" sprite; if it is absent as well, the
  // result is an empty string.
  if (!sprite.IsString()) sprite = sprites->RawGet(0);
  return sprite.String().value_or(std::string());
}

}  // namespace

std::optional<std::string> Load() {
  // Only GameError is turned into a returned message; other exceptions pass through to the caller.
  try {
    TableRef registry = RequireUnitCopy(kUnit);
    // The prepared houses and the location lists are put into the registry table because
    // SetRegistry looks for all its parts there.
    registry->RawSet(Value("Houses"), Value(Houses::Load()));
    TableRef lists = RequireUnitCopy(kLocationsInHouseUnit);
    // Entries of the wrong type are passed over here; SetRegistry reports them for the houses it
    // lists, with the house's name.
    for (const auto& [house, list] : lists->KeyedEntries())
      if (const Table* records = list.TablePtr())
        for (const Value& record : records->ListPart())
          if (record.IsTable()) ResolveTextFields(record.AsTable());
    registry->RawSet(Value("LocationsInHouse"), Value(lists));
    // SetRegistry swaps its result in as its last step, so when anything here throws a GameError
    // the run keeps the registry it had.
    SetRegistry(registry);
    return std::nullopt;
  } catch (const GameError& e) {
    engine::LogError(std::string("[locations] the town could not be loaded: ") + e.what());
    return std::string(e.what());
  }
}

void SetRegistry(const TableRef& data) {
  Assert(data != nullptr);
  // Everything is gathered in this local state, and a DataError on the way leaves the run's state
  // untouched.
  State built;
  TableRef order = TableAt(data, "HousesListId", "the registry");
  TableRef houses = TableAt(data, "Houses", "the registry");
  TableRef lists = TableAt(data, "LocationsInHouse", "the registry");
  std::unordered_set<std::string> seen;
  std::size_t position = 0;
  // The order of HousesListId becomes the order of `houses`. Each listed house needs both a record
  // in Houses and a list in LocationsInHouse, while a location list of an unlisted house is not
  // taken in.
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
    CheckHouseList(house, list.AsTable(), seen);
    built.houses.push_back(house);
    built.locations.emplace(house, list.AsTable());
    // Ids are kept in list order, so ids[0] is the location that GetLocationIdByIndex returns for
    // index 1. CheckHouseList has already made sure that each id is a non-empty string.
    std::vector<std::string>& ids = built.location_ids[house];
    for (const Value& location : list.AsTable()->ListPart())
      ids.push_back(GetPath(location, {"id"}).AsString());
  }
  // Every house of the table answers the house lookups, listed on the map or not.
  for (const auto& [id, record] : houses->KeyedEntries())
    if (id.IsString() && record.IsTable())
      built.house_data.emplace(id.AsString(), record.AsTable());
  // Sprites are optional: without this table StatusSprite returns an empty string and the registry
  // still loads.
  if (Value sprites = data->RawGet("status_sprites"); sprites.IsTable())
    built.status_sprites = sprites.AsTable();
  // Replaces the whole state at once, so nothing of an earlier registry remains. References such
  // as the one from HousesListId must not be kept across this.
  S() = std::move(built);
}

void ClearRegistry() {
  // Afterwards the house lookups find nothing, and those that assert on a missing house will fail.
  S() = State{};
}

// Returns a reference into the run's state, not a copy; take it anew after SetRegistry or
// ClearRegistry.
const std::vector<std::string>& HousesListId() {
  return S().houses;
}

// Gives the registry's own list table, so a change made through it is seen by the other lookups.
// An unknown or unlisted house gives nullptr.
TableRef getLocationsDataInHouse(std::string_view house_id) {
  const State& s = S();
  auto it = s.locations.find(std::string(house_id));
  return it == s.locations.end() ? nullptr : it->second;
}

std::vector<std::string> GetHouseLocationsList(std::string_view house_id) {
  Assert(!house_id.empty());
  const State& s = S();
  auto it = s.location_ids.find(std::string(house_id));
  // The caller gets its own copy of the ids, empty for a house without a list.
  return it == s.location_ids.end() ? std::vector<std::string>() : it->second;
}

std::vector<std::string> AllLocationsInHouse(std::string_view house_id) {
  return GetHouseLocationsList(house_id);
}

std::size_t getNumberOfLocationsInHouse(std::string_view house_id) {
  TableRef list = getLocationsDataInHouse(house_id);
  return list ? list->Length() : 0;
}

// One mastering level per location, a mini-game included: a house with four locations tops out at
// level 4.
std::size_t GetMaximumHouseMasteringLevel(std::string_view house_id) {
  return getNumberOfLocationsInHouse(house_id);
}

std::optional<std::string> GetLocationIdByIndex(std::string_view house_id, std::size_t index) {
  Assert(!house_id.empty());
  Assert(index > 0);
  TableRef list = getLocationsDataInHouse(house_id);
  // Indexes run from 1: in a house of three locations 1 to 3 give an id and 4 gives none, while 0
  // fails the assertion above.
  if (!list || index > list->Length()) return std::nullopt;
  return GetPath(list->RawGet(static_cast<double>(index)), {"id"}).String();
}

// Returning the first match is enough, because CheckHouseList refuses a house with more than one
// mini-game.
std::optional<std::string> getPuzzleId(std::string_view house_id) {
  Assert(!house_id.empty());
  if (TableRef list = getLocationsDataInHouse(house_id))
    for (const Value& record : list->ListPart())
      if (IsPuzzleRecord(record)) return GetPath(record, {"id"}).String();
  return std::nullopt;
}

std::optional<HouseOfLocation> GetHouseId(std::string_view location_id) {
  Assert(!location_id.empty());
  // Answered from the CommonLocations entries rather than from this registry's lists, so the
  // result depends on what is registered there.
  const CommonLocations::Entry* entry = CommonLocations::Find(location_id);
  if (!entry) return std::nullopt;
  return HouseOfLocation{entry->house_id, entry->index};
}

std::optional<std::size_t> GetLocationIndex(std::string_view location_id) {
  Assert(!location_id.empty());
  const CommonLocations::Entry* entry = CommonLocations::Find(location_id);
  if (!entry) return std::nullopt;
  return entry->index;
}

// An unknown location gives nil, which the callers below pass on without a test of their own.
Value GetLocationRecord(std::string_view location_id) {
  const CommonLocations::Entry* entry = CommonLocations::Find(location_id);
  return entry ? Value(entry->data) : Value();
}

bool IsValidLocation(std::optional<std::string_view> location_id) {
  // The tests run left to right: the optional must hold a value before it is read, and an empty id
  // never reaches Find.
  return location_id && !location_id->empty() && CommonLocations::Find(*location_id) != nullptr;
}

bool IsPuzzle(std::string_view location_id) {
  Assert(!location_id.empty());
  // An unknown location has a nil record, so the answer is false rather than an error.
  return IsPuzzleRecord(GetLocationRecord(location_id));
}

bool IsLocationEnabled(std::string_view location_id) {
  Assert(!location_id.empty());
  // An unknown location is treated like a record without a version, unlike IsHouseEnabled, which
  // asserts that the house exists.
  return Released(GetLocationRecord(location_id));
}

std::string GetLocationStatusSprite(double level) {
  return StatusSprite("small", level);
}

std::string GetLocationBigStatusSprite(double level) {
  return StatusSprite("big", level);
}

// A house counts as valid when it has a record in Houses, even if HousesListId does not name it;
// such a house has no location list.
bool IsValidHouse(std::optional<std::string_view> house_id) {
  return house_id && !house_id->empty() && GetHouseData(*house_id) != nullptr;
}

TableRef GetHouseData(std::string_view house_id) {
  const State& s = S();
  auto it = s.house_data.find(std::string(house_id));
  return it == s.house_data.end() ? nullptr : it->second;
}

bool IsHouseEnabled(std::string_view house_id) {
  Assert(!house_id.empty(), kNoHouseId);
  // NeedHouse asserts before the version is looked at, so a mistyped house id does not pass for an
  // unreleased house.
  return Released(Value(NeedHouse(house_id, "\n\nNo such house in Locations.Houses")));
}

std::optional<engine::Rect> GetHouseRect(std::string_view house_id) {
  Assert(!house_id.empty(), kNoHouseId);
  TableRef house = GetHouseData(house_id);
  const Table* rect = house ? house->RawGet("rect").TablePtr() : nullptr;
  if (!rect) return std::nullopt;
  engine::Rect out;
  // The pointers follow the order of the list, x, y, w, h, so place i + 1 fills fields[i]. One
  // missing number discards the whole rectangle.
  double* fields[] = {&out.x, &out.y, &out.w, &out.h};
  for (int i = 0; i < 4; ++i) {
    std::optional<double> n = rect->RawGet(i + 1).Number();
    if (!n) return std::nullopt;
    *fields[i] = *n;
  }
  return out;
}

engine::Point GetHouseZoomPos(std::string_view house_id) {
  Assert(!house_id.empty(), kNoHouseId);
  TableRef house = GetHouseData(house_id);
  if (!house) FailAssertion("House data not found: " + std::string(house_id));
  // A record without a usable `zoom_pos` gives a default Point. Houses::Prepare sets the field for
  // records whose `rect` is valid.
  return PointOf(house->RawGet("zoom_pos")).value_or(engine::Point{});
}

std::string GetHouseName(std::string_view house_id) {
  Assert(!house_id.empty());
  // A missing house fails the assertion, but a missing `text` only gives an empty name.
  return NeedHouse(house_id, kNoSuchHouse)->RawGet("text").String().value_or(std::string());
}

std::string GetHouseIcon(std::string_view house_id) {
  Assert(!house_id.empty());
  return NeedHouse(house_id, kNoSuchHouse)->RawGet("icon").String().value_or(std::string());
}

std::optional<std::string> GetHouseNameFont(std::string_view house_id) {
  Assert(!house_id.empty());
  TableRef house = NeedHouse(house_id, kNoSuchHouse);
  // The override wins only when it holds a string for the current language; otherwise the record's
  // `font` is used, and without that there is no font.
  if (const Table* fonts = house->RawGet("font_override").TablePtr())
    if (auto font = fonts->RawGet(Value(Utils::GetCurrentLanguage())).String()) return font;
  return house->RawGet("font").String();
}

std::optional<engine::Point> GetHouseTextOffset(std::string_view house_id) {
  Assert(!house_id.empty());
  // None means that the record gives no valid pair, which a caller can tell apart from an offset
  // of {0, 0}.
  return PointOf(NeedHouse(house_id, kNoSuchHouse)->RawGet("text_offset"));
}

std::string GetHouseAdviserDirection(std::string_view house_id) {
  TableRef house = GetHouseData(house_id);
  std::optional<std::string> direction =
      house ? house->RawGet("adviser_direction").String() : std::nullopt;
  // Both an unknown house and a record without a direction end up here; unlike the name and icon
  // lookups, this one does not assert.
  return direction.value_or("left");
}

engine::Point GetHouseAdviserOffset(std::string_view house_id) {
  TableRef house = GetHouseData(house_id);
  // Three steps: the house's own offset, then the default house's, then a default Point. An
  // unknown house or a malformed pair simply moves on to the next step.
  if (house)
    if (auto offset = PointOf(house->RawGet("adviser_offset"))) return *offset;
  TableRef fallback = GetHouseData(kAdviserDefaultHouse);
  if (fallback)
    if (auto offset = PointOf(fallback->RawGet("adviser_offset"))) return *offset;
  return engine::Point{};
}

}  // namespace qm::Locations
