// The totem catalogue and the award draw of a charged totem.
#include "game/data/items_data/totem_items.h"

#include <functional>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/bounded_draw.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/special_items.h"
#include "game/data/units/unit_lookup.h"

namespace qm::TotemItems {

namespace {

State& S() {
  return Run().Get<State>();
}

[[noreturn]] void DataError(const std::string& what) {
  throw GameError("[totems] " + std::string(kUnit) + ": " + what);
}

TableRef ReadModule(std::string_view unit) {
  // A module that is not shipped is tolerated: the caller gets nullptr, which the two-table Load
  // turns into an empty table.
  if (!FindUnit(unit)) {
    engine::LogWarning("[totems] no data '" + std::string(unit) + "' is shipped");
    return nullptr;
  }
  return RequireUnitCopy(unit);
}

}  // namespace

void Load() {
  // A non-null `records` marks the catalogue as loaded. The two-table overload sets it even when
  // the module is missing, so later calls return here without reading or warning again. That
  // overload has no such guard and replaces whatever is installed.
  if (S().records) return;
  Load(ReadModule(kUnit), ReadModule(kDescUnit));
}

void Load(const TableRef& records, const TableRef& desc) {
  // The new state is built aside and installed only by the move at the end, so a DataError halfway
  // through leaves the previous catalogue as it was.
  State loaded;
  loaded.records = Table::New();
  loaded.desc = desc ? desc : Table::New();
  if (records) {
    for (const auto& [key, value] : records->KeyedEntries()) {
      const Table* record = value.TablePtr();
      // A value that is not a table gets a nil id, which cannot equal a string key. The check
      // below therefore rejects it too, and the AsTable call after it only meets tables.
      const Value id = record ? record->RawGet("id") : Value();
      if (!key.IsString() || id != key)
        DataError("the record under '" + (key.IsString() ? key.AsString() : std::string("?")) +
                  "' has not its key as its id");
      // The text fields are resolved in the record itself, before it is registered, so readers
      // such as GetTotemItemName can take `item_name` as a finished string.
      ResolveTextFields(value.AsTable());
      loaded.records->RawSet(key, value);
      // Filled in step with `records`, so each id that Ids() lists is one that Find can answer.
      loaded.ids.push_back(key.AsString());
    }
  }
  S() = std::move(loaded);
}

const std::vector<std::string>& Ids() {
  return S().ids;
}

TableRef Find(std::string_view totem_id) {
  const State& state = Run().Get<State>();
  // Before Load has run `records` is null, and a lookup then answers nullptr just as for an
  // unknown id.
  if (!state.records || totem_id.empty()) return nullptr;
  const Value record = state.records->RawGet(Value(totem_id));
  return record.IsTable() ? record.AsTable() : nullptr;
}

}  // namespace qm::TotemItems

namespace qm::TotemItemsFunc {

namespace {

using Balance::Ref;

// The record of a registered totem; anything else is an assertion.
TableRef Need(std::string_view totem_id) {
  // The accessors rely on this check and use the returned record without testing it for null. Code
  // that may hold an unregistered id goes through IsValidTotem instead.
  Assert(!totem_id.empty());
  TableRef record = TotemItems::Find(totem_id);
  Assert(record != nullptr, "\n\nunknown totem '" + std::string(totem_id) + "'");
  return record;
}

std::optional<std::string> TextOf(const TableRef& record, const char* field) {
  return record->RawGet(field).String();
}

TableRef Placement(std::string_view totem_id, std::string_view device_class) {
  Need(totem_id);
  Assert(!device_class.empty());
  // Only the smartphone class has its own key; any other non-empty class reads the tablet
  // placement.
  const std::string key = device_class == engine::kSmartphoneClass
                              ? std::string(engine::kSmartphoneClass)
                              : std::string(engine::kTabletClass);
  const Value by_device = Run().Get<TotemItems::State>().desc
                              ? Run().Get<TotemItems::State>().desc->RawGet(Value(key))
                              : Value();
  // A gap at either level, no table for the device class or no entry for the totem, gives nullptr
  // rather than an assertion.
  const Table* table = by_device.TablePtr();
  const Value entry = table ? table->RawGet(Value(totem_id)) : Value();
  return entry.IsTable() ? entry.AsTable() : nullptr;
}

TableRef PlacementField(std::string_view totem_id, std::string_view device_class,
                        const char* field) {
  TableRef placement = Placement(totem_id, device_class);
  const Value value = placement ? placement->RawGet(field) : Value();
  return value.IsTable() ? value.AsTable() : nullptr;
}

// ---- the award draw

// One collection item of a released collection: a collection uniformly, again while its version
// is not released, then one of its items (never its final item) uniformly.
std::optional<std::string> DrawCollectionItem() {
  const TableRef database = CollectionsItemsBase::CollectionsDataBase();
  // These are the ids a try of the draw below can return, gathered with the same version test. A
  // change to what counts as released has to be made in both places.
  std::vector<std::string> acceptable;
  for (const Value& collection : database->ListPart()) {
    const Table* record = collection.TablePtr();
    if (!record || !Balance::IsProperVersion(record->RawGet("update_ver").String())) continue;
    if (const Table* items = record->RawGet("items").TablePtr())
      for (const Value& item : items->ListPart())
        if (const Table* entry = item.TablePtr())
          if (auto id = entry->RawGet("id").String()) acceptable.push_back(*id);
  }
  const int64_t count = static_cast<int64_t>(database->Length());
  return BoundedDraw<std::string>(
      "a totem's collection item", acceptable, [&]() -> std::optional<std::string> {
        // The collection is picked before the item, so items are not equally likely overall. With
        // two released collections of 2 and 4 items, an item of the first has a chance of 1/2 *
        // 1/2 = 1/4 and one of the second 1/2 * 1/4 = 1/8.
        const Table* collection = database->RawGet(Random::NextInt(1, count)).TablePtr();
        if (!collection || !Balance::IsProperVersion(collection->RawGet("update_ver").String()))
          return std::nullopt;
        const Table* items = collection->RawGet("items").TablePtr();
        if (!items || items->Length() == 0) return std::nullopt;
        const Value item = items->RawGet(Random::NextInt(1, static_cast<int64_t>(items->Length())));
        return item.TablePtr() ? item.TablePtr()->RawGet("id").String() : std::nullopt;
      });
}

// A tool of the award's group (any tool without a group) or a hint pack, from the shop section
// named by the award type.
std::optional<std::string> DrawToolOrHint(const std::string& section,
                                          std::optional<int64_t> group) {
  const std::vector<Ref> rows = Balance::getItemsShopList(section);
  // The group restricts tools only. With group 2, a tool of group 3 is refused, while a hint pack
  // passes whatever its group; without a group every tool passes.
  auto accepted = [&](const std::optional<std::string>& id) {
    if (!id) return false;
    if (CommonItems::IsHint(*id)) return true;
    return CommonItems::IsTool(*id) && (!group || Balance::GetItemGroup(*id) == *group);
  };
  std::vector<std::string> acceptable;
  // The same predicate filters this list and each try below, so the two agree on what may be
  // drawn. A row that repeats an item is kept, both here and in the draw, and so adds to that
  // item's chance.
  for (const Ref& row : rows)
    if (auto id = row.Get(Value("item_id")).String(); accepted(id)) acceptable.push_back(*id);
  return BoundedDraw<std::string>(
      "a totem's " + section + " item", acceptable, [&]() -> std::optional<std::string> {
        // The draw counts from 1 and the vector from 0, hence the shift below: with 5 rows, picks
        // 1 to 5 read indices 0 to 4.
        const auto pick = Random::NextInt(1, static_cast<int64_t>(rows.size()));
        std::optional<std::string> id =
            rows[static_cast<std::size_t>(pick - 1)].Get(Value("item_id")).String();
        return accepted(id) ? id : std::nullopt;
      });
}

// One id of a list of ids, uniformly; nothing (logged) for an empty list.
std::optional<std::string> DrawFromList(const Ref& ids) {
  std::vector<std::string> acceptable;
  // Entries that are not strings are skipped, and an id listed twice keeps its double chance.
  for (const Ref& id : ids.List())
    if (auto text = id.String()) acceptable.push_back(*text);
  // Tested before the draw, since an empty list has no index to pick.
  if (acceptable.empty()) {
    engine::LogWarning("[totems] an award lists no item to draw from");
    return std::nullopt;
  }
  return acceptable[DrawIndex(acceptable.size())];
}

// One drop group of a list, uniformly; a single group as it is; none for anything else.
std::optional<int64_t> DrawGroup(const Ref& groups) {
  // A single number is returned without using a random draw.
  if (auto single = groups.Int()) return single;
  std::vector<int64_t> list;
  for (const Ref& group : groups.List())
    if (auto number = group.Int()) list.push_back(*number);
  // No group means no restriction: DrawToolOrHint then accepts any tool.
  if (list.empty()) return std::nullopt;
  return list[DrawIndex(list.size())];
}

void AddItem(Award& award, std::optional<std::string> item, double quantity) {
  // A draw that found nothing adds nothing. Entries are not merged, so the same item drawn twice
  // appears twice, each with its own quantity.
  if (item) award.given_items.push_back({std::move(*item), quantity});
}

// One award entry of a type, by the first rule that matches.
void AddAward(Award& award, const std::string& type, const Ref& id, double quantity,
              std::optional<int64_t> group) {
  // The order of the branches matters. A "money" award counts as currency only when its id is
  // "money" or "premium"; with any other string id it falls through to the plain item rule further
  // down.
  if (type == "exp") {
    award.experience += quantity;
  } else if (type == "money" && id.String() == "money") {
    award.money += quantity;
  } else if (type == "money" && id.String() == "premium") {
    award.premium_money += quantity;
  } else if (type == "energy") {
    award.energy += quantity;
  } else if (type == "collections") {
    // A collections award names one item, lists several to choose from, or leaves the choice to
    // the general collection draw. An empty list takes that last way, unlike the other types,
    // where an empty list gives nothing.
    if (auto one = id.String()) {
      AddItem(award, one, quantity);
    } else if (id.IsTable() && id.Length() > 0) {
      AddItem(award, DrawFromList(id), quantity);
    } else {
      AddItem(award, DrawCollectionItem(), quantity);
    }
  } else if (auto one = id.String()) {
    AddItem(award, one, quantity);
  } else if (id.IsTable()) {
    AddItem(award, DrawFromList(id), quantity);
  } else {
    // Without an id or a list, the award type itself serves as the name of the shop section to
    // draw from. This is the only branch that uses the group.
    AddItem(award, DrawToolOrHint(type, group), quantity);
  }
}

}  // namespace

TableRef IsValidTotem(std::optional<std::string_view> totem_id) {
  if (!totem_id || totem_id->empty()) return nullptr;
  return TotemItems::Find(*totem_id);
}

std::string GetTotemSprite(std::string_view totem_id, int64_t grade) {
  const TableRef record = Need(totem_id);
  const Table* sprites = record->RawGet("sprites").TablePtr();
  if (!sprites) return std::string();
  // A grade without a picture falls back to picture 1, and a list without that one gives the empty
  // text. With three pictures, grade 4 shows the first.
  if (auto sprite = sprites->RawGet(grade).String()) return *sprite;
  return sprites->RawGet(1).String().value_or(std::string());
}

TableRef GetTotemRect(std::string_view totem_id, std::string_view device_class) {
  return PlacementField(totem_id, device_class, "rect");
}

TableRef GetTotemEffectsDesc(std::string_view totem_id, std::string_view device_class) {
  return PlacementField(totem_id, device_class, "effects");
}

std::string GetTotemHouseId(std::string_view totem_id) {
  return TextOf(Need(totem_id), "house_id").value_or(std::string());
}

std::string GetTotemItemName(std::string_view totem_id) {
  return TextOf(Need(totem_id), "item_name").value_or(std::string());
}

bool IsTotemInstantlyUpgraded(std::string_view totem_id) {
  return Truthy(Need(totem_id)->RawGet("instantly_upgraded"));
}

std::optional<std::string> GetTotemUpdateVersion(std::string_view totem_id) {
  return TextOf(Need(totem_id), "update_ver");
}

TableRef RequireTotem(std::string_view totem_id) {
  return Need(totem_id);
}

std::string GetTotemInfoAtGrade(std::string_view totem_id, int64_t grade) {
  const TableRef record = Need(totem_id);
  std::string what;
  if (TextOf(record, "info") == "award_item") {
    const std::optional<std::string> item = Balance::GetTotemAwardId(totem_id, grade).String();
    // The item's id stands in when it has no name; the text is empty when the award id is not a
    // single string, for instance a list.
    what = item ? CommonItems::GetItemName(*item).value_or(*item) : std::string();
  } else {
    const std::string type = Balance::GetTotemAwardType(totem_id, grade).value_or(std::string());
    what =
        SpecialItems::AwardText(type, Balance::GetTotemAwardQuantity(totem_id, grade).value_or(0))
            .value_or(type);
  }
  return SafeFormat(GetString("items", "totem_description_big_lbl"), GetTotemItemName(totem_id),
                    what);
}

Award DrawTotemAward(std::string_view totem_id, int64_t grade, bool boosted) {
  // Called for its assertion alone, so an unknown totem stops here before any balance data is read
  // or random number drawn.
  Need(totem_id);
  Award award;
  const Ref entries = Balance::GetTotemAward(totem_id, grade);
  const std::string type = Balance::GetTotemAwardType(totem_id, grade).value_or(std::string());
  // Drawn once, ahead of the loop, so all entries of the base award share one group: with groups 2
  // and 5, either every entry draws from 2 or every entry draws from 5.
  const std::optional<int64_t> group = DrawGroup(Balance::GetTotemDropGroups(totem_id, grade));
  // The entries share the award's type and differ in id and quantity. Currency amounts add up, so
  // two "exp" entries of 10 and 5 give 15 experience.
  for (const Ref& entry : entries.List())
    AddAward(award, type, entry.Get(Value("id")), entry.Get(Value("quantity")).Number().value_or(0),
             group);
  if (boosted) {
    // The boost is a single entry with its own type, id and quantity, and its group is drawn
    // separately from the base one. It goes into the same Award: currencies are summed with the
    // base award, and an item follows the base items.
    AddAward(award, Balance::GetTotemBoostAwardType(totem_id, grade).value_or(std::string()),
             Balance::GetTotemBoostAwardId(totem_id, grade),
             Balance::GetTotemBoostAwardQuantity(totem_id, grade).value_or(0),
             DrawGroup(Balance::GetTotemBoostDropGroup(totem_id, grade)));
  }
  return award;
}

}  // namespace qm::TotemItemsFunc
