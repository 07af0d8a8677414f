// Packages: their description and their content draw.
#include "game/data/items_data/complect_items.h"

#include <functional>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/bounded_draw.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"

namespace qm::ComplectItemsFunctions {

namespace {

using Balance::Ref;

// The phrase of each kind of part in a description (section `items`), and its form for a
// quantity of one ("1 hint"); coins and stamps, both of kind "money", are told apart by the part's
// id.
struct Phrase {
  std::string_view kind;
  const char* text;
  const char* one;
};
constexpr Phrase kPhrases[] = {
    {"coins", "complect_item_coins_package_lbl", "complect_item_coins_package_one_lbl"},
    {"stamps", "complect_item_stamps_package_lbl", "complect_item_stamps_package_one_lbl"},
    {"energy", "complect_item_energy_package_lbl", "complect_item_energy_package_one_lbl"},
    {"tools", "complect_item_tools_package_lbl", "complect_item_tools_package_one_lbl"},
    {"hints", "complect_item_hints_package_lbl", "complect_item_hints_package_one_lbl"},
    {"amulets", "complect_item_amulets_package_lbl", "complect_item_amulets_package_one_lbl"},
    {"keys", "complect_item_keys_package_lbl", "complect_item_keys_package_one_lbl"},
    {"other", "complect_item_other_package_lbl", "complect_item_other_package_one_lbl"},
    {"collections", "complect_item_collection_package_lbl",
     "complect_item_collection_package_one_lbl"},
};

// The placeholder shown in view mode for a random part of a kind.
struct Placeholder {
  std::string_view kind;
  std::string_view item;
};
constexpr Placeholder kPlaceholders[] = {
    {"collections", SpecialItemId::ChestOfferCollections},
    {"amulets", SpecialItemId::ChestOfferAmulets},
    {"other", SpecialItemId::ChestOfferOther},
    {"energy", SpecialItemId::ChestOfferEnergy},
    {"hints", SpecialItemId::ChestOfferHints},
    {"tools", SpecialItemId::ChestOfferOther},
    {"keys", SpecialItemId::ChestOfferOther},
};

// Returns a pointer into the constant table, so it stays valid. The null result is how
// GetComplectInfoString recognises a kind it has to leave out.
const Phrase* PhraseOf(std::string_view kind) {
  for (const Phrase& phrase : kPhrases)
    if (phrase.kind == kind) return &phrase;
  return nullptr;
}

// A kind without a row gives nothing, and Append then drops the part from the preview.
std::optional<std::string> PlaceholderOf(std::string_view kind) {
  for (const Placeholder& placeholder : kPlaceholders)
    if (placeholder.kind == kind) return std::string(placeholder.item);
  return std::nullopt;
}

// One part of a package, as the balance writes it.
struct Part {
  std::string type;
  std::optional<std::string> id;
  double quantity = 0;
  std::optional<double> drop_group;  // none for an absent or false group
};

// Missing fields do not fail: the type becomes the empty text and the quantity 0. A missing id is
// kept apart from an empty one, because GenerateComplectContent takes a part with no id, other
// than money, as a random one.
Part ReadPart(const Ref& entry) {
  Part part;
  part.type = entry.Get(Value("type")).String().value_or(std::string());
  part.id = entry.Get(Value("id")).String();
  part.quantity = entry.Get(Value("quantity")).Number().value_or(0);
  part.drop_group = entry.Get(Value("drop_group")).Number();
  return part;
}

std::vector<Part> Parts(std::string_view package_id) {
  std::vector<Part> parts;
  for (const Ref& entry : Balance::getComplectItemInfo(package_id))
    parts.push_back(ReadPart(entry));
  return parts;
}

// The kind a part is described under: "coins" or "stamps" for the two currencies.
std::string DescribedKind(const Part& part) {
  // A money part without an id gives the empty kind, which has no phrase and so is not described.
  if (part.type == "money") return part.id.value_or(std::string());
  return part.type;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  for (const std::string& entry : list)
    if (entry == id) return true;
  return false;
}

// One collection item for a random "collections" part: a collection uniformly (any collection,
// the event collections too), failing when its version is not released, then one of its items.
std::optional<std::string> DrawCollectionItem(const Part& part, std::vector<std::string>& drawn) {
  // The candidates are prepared in two forms for BoundedDraw: the flat list of all acceptable ids,
  // and a function that makes one random try and may fail. Both have to apply the same conditions,
  // so a new condition belongs in both.
  const TableRef database = CollectionsItemsBase::CollectionsDataBase();
  auto acceptable_item = [&](const std::string& id) {
    // `drawn` holds the ids that earlier random parts of the same package gave, which keeps two
    // random parts from giving the same item. Ids of fixed parts are not in it.
    return !Contains(drawn, id) && IsItemInProperDropGroup(id, part.drop_group);
  };
  auto released = [](const Table* collection) {
    // A collection without `update_ver` counts as version 1.0. The null test comes first because
    // list entries that are not tables arrive here as null.
    return collection &&
           Balance::IsProperVersion(collection->RawGet("update_ver").String().value_or("1.0"));
  };
  std::vector<std::string> acceptable;
  for (const Value& collection : database->ListPart()) {
    if (!released(collection.TablePtr())) continue;
    if (const Table* items = collection.TablePtr()->RawGet("items").TablePtr())
      for (const Value& item : items->ListPart())
        if (auto id = item.TablePtr() ? item.TablePtr()->RawGet("id").String() : std::nullopt)
          if (acceptable_item(*id)) acceptable.push_back(*id);
  }
  const int64_t count = static_cast<int64_t>(database->Length());
  return BoundedDraw<std::string>(
      "a package's collection item", acceptable, [&]() -> std::optional<std::string> {
        // The collection is picked first and the item second, so in one try items of small
        // collections are likelier. With 20 collections, an item of a 5-item collection has a
        // chance of 1/20 * 1/5 = 1/100, one of a 10-item collection 1/200.
        const Table* collection = database->RawGet(Random::NextInt(1, count)).TablePtr();
        // An unreleased collection makes the try fail instead of being filtered out beforehand, so
        // `count` covers all collections, released or not.
        if (!released(collection)) return std::nullopt;
        const Table* items = collection->RawGet("items").TablePtr();
        // An empty collection has to fail here, since there would be no valid range from 1 to its
        // length to draw from.
        if (!items || items->Length() == 0) return std::nullopt;
        const Value item = items->RawGet(Random::NextInt(1, static_cast<int64_t>(items->Length())));
        std::optional<std::string> id =
            item.TablePtr() ? item.TablePtr()->RawGet("id").String() : std::nullopt;
        return id && acceptable_item(*id) ? id : std::nullopt;
      });
}

// One item of the shop section named by the part's kind: a tool, an amulet or an energy item.
std::optional<std::string> DrawShopItem(const Part& part, std::vector<std::string>& drawn) {
  const std::vector<Ref> rows = Balance::getItemsShopList(part.type);
  // The section may also list goods that are not tools, amulets or energy items; these are
  // refused. The id is tested first because the other tests dereference it.
  auto accepted = [&](const std::optional<std::string>& id) {
    return id &&
           (CommonItems::IsTool(*id) || CommonItems::IsAmulet(*id) || CommonItems::IsEnergy(*id)) &&
           !Contains(drawn, *id) && IsItemInProperDropGroup(*id, part.drop_group);
  };
  // Filtered with the same test as the random try below, so that both agree on what may be given.
  std::vector<std::string> acceptable;
  for (const Ref& row : rows)
    if (auto id = row.Get(Value("item_id")).String(); accepted(id)) acceptable.push_back(*id);
  return BoundedDraw<std::string>(
      "a package's " + part.type + " item", acceptable, [&]() -> std::optional<std::string> {
        // The draw counts from 1 while the vector counts from 0, hence the `pick - 1` below: with
        // 4 rows, a pick of 4 reads rows[3].
        const auto pick = Random::NextInt(1, static_cast<int64_t>(rows.size()));
        std::optional<std::string> id =
            rows[static_cast<std::size_t>(pick - 1)].Get(Value("item_id")).String();
        return accepted(id) ? id : std::nullopt;
      });
}

void Append(Content& content, std::optional<std::string> id, double quantity) {
  // A missing id is dropped without an error. This is how a random part with nothing acceptable,
  // or a kind without a placeholder, ends up giving nothing.
  if (id) content.found_items.push_back({std::move(*id), quantity});
}

}  // namespace

TableRef ContentRecord(std::string_view package_id, const Content& content, bool with_amounts,
                       ChestOfferMode mode) {
  TableRef record = Table::Map({{"complect_id", Value(package_id)},
                                {"found_items", FoundItemsTable(content.found_items)},
                                {"mode", EnumNumber(mode)}});
  // Without amounts the two fields are absent from the record; with them they are written even
  // when they are 0.
  if (with_amounts) {
    record->RawSet(Value("coins"), content.coins);
    record->RawSet(Value("stamps"), content.stamps);
  }
  return record;
}

TableRef FoundItemsTable(const std::vector<Entry>& entries) {
  TableRef list = Table::New();
  for (const Entry& entry : entries)
    list->Append(Table::Map({{"id", Value(entry.id)}, {"quantity", entry.quantity}}));
  return list;
}

std::string GetComplectInfoString(std::string_view package_id) {
  // The kinds in the order of their first part, each with its summed quantity.
  std::vector<std::pair<std::string, double>> kinds;
  for (const Part& part : Parts(package_id)) {
    const std::string kind = DescribedKind(part);
    // Kinds without a phrase are skipped before counting, so they do not use up one of the two
    // phrases the description has room for.
    if (!PhraseOf(kind)) continue;
    // A linear search over a vector keeps the kinds in the order of their first part. Parts of 100
    // coins, 1 hint and 50 coins become coins 150 and hints 1, in that order.
    auto it = kinds.begin();
    while (it != kinds.end() && it->first != kind) ++it;
    if (it == kinds.end())
      kinds.emplace_back(kind, part.quantity);
    else
      it->second += part.quantity;
  }
  std::vector<std::string> phrases;
  for (const auto& [kind, quantity] : kinds) {
    const Phrase* phrase = PhraseOf(kind);
    // The form for one is chosen by the summed quantity: two hint parts of 1 each add up to 2 and
    // take the general form.
    phrases.push_back(
        SafeFormat(GetString("items", quantity == 1 ? phrase->one : phrase->text), quantity));
  }
  if (phrases.size() == 1)
    return SafeFormat(GetString("items", "complect_item_single_lbl"), phrases[0]);
  if (phrases.size() == 2)
    return SafeFormat(GetString("items", "complect_item_double_lbl"), phrases[0], phrases[1]);
  return std::string();
}

Content GenerateComplectContent(std::string_view package_id, bool view) {
  Assert(!package_id.empty());
  Content content;
  // Shared by all parts of this one call and empty at its start, so two openings of the same
  // package may give the same items.
  std::vector<std::string> drawn;  // the ids drawn at random for this package
  // Passes the id through and remembers it for the parts that follow. The draw itself runs before
  // this call, so it sees only the ids of earlier parts.
  auto keep_drawn = [&](std::optional<std::string> id) {
    if (id) drawn.push_back(*id);
    return id;
  };
  for (const Part& part : Parts(package_id)) {
    // Money has to be tested before the fixed-id branch: its parts carry an id too, and would
    // otherwise be listed as ordinary items.
    if (part.type == "money") {
      // Money with an id other than the two currencies keeps its own id in the preview.
      std::optional<std::string> shown = part.id;
      if (part.id == ItemType::COINS) {
        content.coins = part.quantity;
        shown = std::string(SpecialItemId::ChestOfferCoins);
      } else if (part.id == ItemType::STAMPS) {
        content.stamps = part.quantity;
        shown = std::string(SpecialItemId::ChestOfferStamps);
      }
      // Outside view mode money shows up only in `coins` and `stamps`; in view mode the
      // placeholder is listed as well. A part of 500 coins sets `coins` to 500 and, in view mode,
      // also adds {ChestOfferCoins, 500}.
      if (view) Append(content, shown, part.quantity);
    } else if (part.id) {
      // A fixed part is listed the same way in both modes.
      Append(content, part.id, part.quantity);
    } else if (view) {
      // This branch has to stay ahead of the two draws below, as it is what keeps view mode free
      // of random numbers.
      Append(content, PlaceholderOf(part.type), part.quantity);
    } else if (part.type == ItemType::COLLECTIONS) {
      Append(content, keep_drawn(DrawCollectionItem(part, drawn)), part.quantity);
    } else {
      // Kinds other than collections are drawn from the shop section that bears the name of the
      // part's type.
      Append(content, keep_drawn(DrawShopItem(part, drawn)), part.quantity);
    }
  }
  return content;
}

bool IsItemInProperDropGroup(std::string_view item_id, std::optional<double> drop_group) {
  if (!drop_group) return true;
  const std::optional<std::string> kind = CommonItems::GetItemType(item_id);
  int64_t group = 0;
  // Energy items and amulets are looked up together with their kind; the other items need only the
  // id.
  if (kind == ItemType::ENERGY || kind == ItemType::AMULETS)
    group = Balance::getItemGroupFromDropValueTable(item_id, *kind);
  else
    group = Balance::GetItemGroup(item_id);
  // The balance gives the group as a double, so the integer is widened for the comparison: 2
  // matches 2.0, while a group of 2.5 matches no item.
  return static_cast<double>(group) == *drop_group;
}

TableRef GetChestOfferViewContent(std::string_view package_id) {
  Assert(!package_id.empty());
  // The amounts are left out because in view mode the coins and stamps are already among the found
  // items as placeholders.
  return ContentRecord(package_id, GenerateComplectContent(package_id, true), false,
                       ChestOfferMode::VIEW_ONLY);
}

void Decorate(CommonItemsData::ItemRecord& record) {
  // The text is made anew at each request, so it follows the parts the balance holds at that
  // moment.
  record.ops.item_info = [](const std::string& id) { return GetComplectInfoString(id); };
}

}  // namespace qm::ComplectItemsFunctions
