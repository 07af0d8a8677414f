// The town map's house mastery data of the run and its lookups.
#include "game/data/items_data/house_mastering_data.h"

#include <algorithm>

#include "core/error.h"
#include "core/run.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"

namespace qm::HouseMastering {

namespace {

// Accepts a null table and returns null for a missing field or one that is not a table. The
// lookups below can therefore be nested without a test at each step: an unknown house, level or
// item simply ends as null.
TableRef TableField(const TableRef& t, const Value& key) {
  if (!t) return nullptr;
  Value v = t->RawGet(key);
  return v.IsTable() ? v.AsTable() : nullptr;
}

// `LocationRanks`: the rank names of the location mastery levels 0 to 8.
constexpr std::string_view kLocationRanks[] = {
    "house_rank_1_lbl", "house_rank_2_lbl", "house_rank_4_lbl",
    "house_rank_5_lbl", "house_rank_6_lbl", "house_rank_7_lbl",
    "house_rank_8_lbl", "house_rank_9_lbl", "house_rank_11_lbl",
};

TableRef HouseRecord(std::string_view house_id) {
  return TableField(Data().Effects, Value(std::string(house_id)));
}

// Levels are looked up by a numeric key, so level 3 reads the entry 3 of `mastering_level`, not
// the text "3".
TableRef LevelRecord(std::string_view house_id, int level) {
  return TableField(TableField(HouseRecord(house_id), "mastering_level"),
                    Value(static_cast<double>(level)));
}

TableRef CollectionRecord(std::string_view house_id, std::string_view item_id) {
  // An empty item id means no record here, whereas an empty house id is stopped by the assertions
  // of the public functions.
  if (item_id.empty()) return nullptr;
  return TableField(TableField(HouseRecord(house_id), "collection"), Value(std::string(item_id)));
}

// A null record or one without effects gives an empty list, so a caller cannot tell the two apart.
// Entries that are not strings are skipped.
std::vector<std::string> EffectIds(const TableRef& record) {
  std::vector<std::string> ids;
  TableRef list = TableField(record, "effects");
  if (!list) return ids;
  for (const Value& v : list->ListPart())
    if (v.IsString()) ids.push_back(v.AsString());
  return ids;
}

std::vector<engine::Point> Fireworks(const TableRef& record) {
  std::vector<engine::Point> points;
  if (TableRef list = TableField(record, "fireworks")) {
    for (const Value& v : list->ListPart()) {
      if (!v.IsTable()) continue;
      const Table& p = *v.TablePtr();
      // A missing coordinate counts as 0: the entry {120} becomes the point (120, 0).
      points.push_back({p.RawGet(1).Number().value_or(0), p.RawGet(2).Number().value_or(0)});
    }
  }
  // Guarantees at least one point, also for an unknown house or level, so callers may use the
  // first point without a test.
  if (points.empty()) points.push_back(kDefaultFireworkPos);
  return points;
}

std::optional<std::string> Info(const TableRef& record) {
  if (!record) return std::nullopt;
  return record->RawGet("info").String();
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

State& Data() {
  return Run().Get<State>();
}

void SetData(const TableRef& data, const std::string& file) {
  // `fail` throws and does not return, which is why the lines after each test may use the value
  // without testing it again.
  auto fail = [&file](const std::string& what) { throw GameError(file + ": " + what); };
  if (!data) fail("no house mastery table");
  Value files = data->RawGet("EffectsFiles");
  Value effect = data->RawGet("Effect");
  Value effects = data->RawGet("Effects");
  if (!files.IsTable()) fail("EffectsFiles: expected a table of house id to particle file");
  if (!effect.IsTable()) fail("Effect: expected the list of effect parts");
  if (!effects.IsTable()) fail("Effects: expected a table of house id to its record");
  // The particle files are collected in a local list first, because a bad entry may still throw
  // halfway through.
  std::vector<std::pair<std::string, std::string>> list;
  for (const auto& [house, path] : files.TablePtr()->Entries()) {
    if (!house.IsString() || !path.IsString())
      fail("EffectsFiles: expected a particle file for each house id");
    list.emplace_back(house.AsString(), path.AsString());
  }
  for (const Value& part : effect.TablePtr()->ListPart())
    if (!part.IsTable() || !part.TablePtr()->RawGet("id").IsString())
      fail("Effect: every part needs an id");
  // The run's data is touched only from here on, after all the checks have passed. A table that is
  // refused leaves the earlier data as it was.
  State& s = Data();
  s.EffectsFiles = std::move(list);
  s.Effect = effect.AsTable();
  s.Effects = effects.AsTable();
}

void Load() {
  const std::string unit(kUnit);
  SetData(RequireUnit(unit), unit + kUnitFileExtension);
}

Value GetEffectPartsData(std::string_view effect_id) {
  const TableRef& list = Data().Effect;
  if (!list) return {};
  for (const Value& part : list->ListPart()) {
    // The first part with the id wins if several share it; nil is returned when none matches or no
    // data has been set.
    if (!part.IsTable()) continue;
    Value id = part.TablePtr()->RawGet("id");
    if (id.IsString() && id.AsString() == effect_id) return part;
  }
  return {};
}

std::vector<std::string> AllHouses() {
  std::vector<std::string> houses;
  if (const TableRef& effects = Data().Effects)
    for (const auto& [house, record] : effects->Entries())
      if (house.IsString() && record.IsTable()) houses.push_back(house.AsString());
  return houses;
}

std::vector<std::string> AllMasteringEffectsInHouse(std::string_view house_id,
                                                    int mastering_level) {
  // Only an empty house id is an error; an unknown house or level gives an empty list.
  Assert(!house_id.empty());
  return EffectIds(LevelRecord(house_id, mastering_level));
}

std::vector<engine::Point> GetHouseMasteringFireworksPosition(std::string_view house_id,
                                                              int mastering_level) {
  Assert(!house_id.empty());
  return Fireworks(LevelRecord(house_id, mastering_level));
}

std::optional<std::string> GetHouseMasteringInfo(std::string_view house_id, int mastering_level) {
  Assert(!house_id.empty());
  return Info(LevelRecord(house_id, mastering_level));
}

std::vector<std::string> AllCollectionItemsInHouse(std::string_view house_id) {
  Assert(!house_id.empty());
  std::vector<std::string> keys;
  if (TableRef collection = TableField(HouseRecord(house_id), "collection"))
    for (const auto& [key, record] : collection->Entries())
      if (key.IsString()) keys.push_back(key.AsString());
  return keys;
}

std::vector<std::string> GetHouseCollectionEffects(std::string_view house_id,
                                                   std::string_view collection_item_id) {
  Assert(!house_id.empty());
  return EffectIds(CollectionRecord(house_id, collection_item_id));
}

std::vector<engine::Point> GetHouseCollectionFireworksPosition(
    std::string_view house_id, std::string_view collection_item_id) {
  Assert(!house_id.empty());
  return Fireworks(CollectionRecord(house_id, collection_item_id));
}

std::optional<std::string> GetHouseCollectionEffectInfo(std::string_view house_id,
                                                        std::string_view collection_item_id) {
  Assert(!house_id.empty());
  return Info(CollectionRecord(house_id, collection_item_id));
}

std::optional<std::string> GetHouseIdBasedOnCollectionItem(std::string_view collection_item_id) {
  Assert(!collection_item_id.empty());
  // Searches house by house and stops at the first whose `collection` has a record for the item.
  // Should two houses list the same item, the order of AllHouses decides.
  for (const std::string& house : AllHouses())
    if (CollectionRecord(house, collection_item_id)) return house;
  return std::nullopt;
}

namespace {

// Appends the effect ids of level `from` that level `other` lacks, in the order of `from`.
void AppendLevelDifference(std::string_view house_id, int from, int other,
                           std::vector<std::string>& effects) {
  // With level 2 holding {a, b} and level 3 holding {b, c}, going from 3 against 2 appends c, and
  // from 2 against 3 appends a.
  const std::vector<std::string> other_ids = AllMasteringEffectsInHouse(house_id, other);
  for (const std::string& id : AllMasteringEffectsInHouse(house_id, from))
    if (!Contains(other_ids, id)) effects.push_back(id);
}

}  // namespace

void GetAddEffects(std::string_view house_id, int mastering_level,
                   std::vector<std::string>& effects) {
  Assert(!house_id.empty());
  // Level 0 has no level below it to compare with. Level 1 is compared with level 0, and if that
  // has no record, all the effects of level 1 count as new.
  if (mastering_level <= 0) return;
  AppendLevelDifference(house_id, mastering_level, mastering_level - 1, effects);
}

void GetRemoveEffects(std::string_view house_id, int mastering_level,
                      std::vector<std::string>& effects) {
  Assert(!house_id.empty());
  if (mastering_level <= 0) return;
  // The same comparison as in GetAddEffects with the levels swapped: what the level below has and
  // this level lacks. The ids are appended, so what the caller already has in `effects` stays.
  AppendLevelDifference(house_id, mastering_level - 1, mastering_level, effects);
}

void AddCollectionCompileEffects(std::string_view collection_item_id,
                                 std::vector<std::string>& effects) {
  Assert(!collection_item_id.empty());
  std::optional<std::string> house = GetHouseIdBasedOnCollectionItem(collection_item_id);
  // An item that belongs to no house leaves `effects` unchanged.
  if (!house) return;
  for (const std::string& id : GetHouseCollectionEffects(*house, collection_item_id))
    effects.push_back(id);
}

std::string LocationRankName(double level) {
  const auto last = static_cast<double>(std::size(kLocationRanks) - 1);
  // The level is clamped to the table and its fraction is then cut off by the cast. With nine
  // names `last` is 8: a level of -1 reads entry 0, 2.7 reads entry 2 and 12 reads entry 8.
  const double clamped = level < 0 ? 0 : (level > last ? last : level);
  return GetString("other", kLocationRanks[static_cast<std::size_t>(clamped)]);
}

}  // namespace qm::HouseMastering
