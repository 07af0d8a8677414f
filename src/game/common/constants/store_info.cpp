// The store variant of the run: reading and checking the variant records, the choice by the
// platform's store id and the look-ups by purchase and achievement key.
#include "game/common/constants/store_info.h"

#include <array>
#include <utility>

#include "core/data_text.h"
#include "core/error.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/text_files.h"
#include "game/common/constants/game_constants.h"

namespace qm::StoreInfo {

namespace {

// Turns a store record into a typed Variant and keeps the record, the variant and the source name
// together in the run's State. Load reads the record from a data file and Install takes one
// already read; both pass it through Check before they touch the state, so a GameError leaves the
// previous store in place. The look-ups go through Current, which raises a GameAssertion until a
// variant is there, so one of the installing calls has to come first. UpdateStoreInfo chooses the
// unit from the platform's store id.
struct UnitOfStore {
  std::string_view store_id;
  std::string_view unit;
};

// The variants start-up may choose, in the order the platform's store id is compared with them.
constexpr std::array<UnitOfStore, 5> kChoices = {{
    {Store::GOOGLE, kGoogleUnit},
    {Store::NOOK, kNookUnit},
    {Store::AMAZON, kAmazonUnit},
    {Store::MAC, kMacUnit},
    {Store::WIN, kWinUnit},
}};

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
  throw GameError(source + ": store variant: " + what);
}

// A missing field reads as nil and fails like one of the wrong type; an empty text passes.
std::string Text(const TableRef& record, std::string_view field, const std::string& source) {
  Value value = record->RawGet(Value(field));
  if (!value.IsString()) Fail(source, "'" + std::string(field) + "' must be a text");
  return value.AsString();
}

// Only nil counts as absent: a number or a table in the field is an error and is not dropped
// silently.
std::optional<std::string> OptionalText(const TableRef& record, std::string_view field,
                                        const std::string& source) {
  Value value = record->RawGet(Value(field));
  if (value.IsNil()) return std::nullopt;
  if (!value.IsString()) Fail(source, "'" + std::string(field) + "' must be a text when present");
  return value.AsString();
}

// A table of texts by text key (the purchases and the achievements).
std::map<std::string, std::string, std::less<>> TextMap(const Value& value, std::string_view field,
                                                        const std::string& source) {
  // Nil fails here too, so a caller with an optional table has to test for nil first, as Check
  // does for the achievements.
  if (!value.IsTable()) Fail(source, "'" + std::string(field) + "' must be a table");
  std::map<std::string, std::string, std::less<>> result;
  for (const auto& [key, id] : value.AsTable()->Entries()) {
    if (!key.IsString() || !id.IsString()) {
      Fail(source, "'" + std::string(field) + "' must map text keys to text ids");
    }
    result.emplace(key.AsString(), id.AsString());
  }
  return result;
}

// Check rejects a record whose id is not listed here, so a new store needs its id here as well as
// a row in kChoices.
bool IsStoreId(std::string_view id) {
  return id == Store::APPLE || id == Store::GOOGLE || id == Store::AMAZON || id == Store::MAC ||
         id == Store::NOOK || id == Store::WIN;
}

State& CurrentState() {
  return Run().Get<State>();
}

}  // namespace

// The unit "assets/data/scripts/store" becomes "assets/data/scripts/store.tbl", looked up in the
// game folder.
std::string ResolveInGameFolder(const std::string& unit) {
  return engine::ResolveFilePathIn(engine::FolderKind::Game, unit + ".tbl");
}

// Apple has no row in kChoices: its id runs through the loop without a match and reaches the
// fallback just as an unknown id does.
std::string_view VariantUnit(std::optional<std::string_view> platform_store_id) {
  if (platform_store_id) {
    for (const UnitOfStore& choice : kChoices)
      if (*platform_store_id == choice.store_id) return choice.unit;
  }
  return kAppleUnit;
}

// The reverse of VariantUnit, used by Load to compare the record's id with its unit. Apple needs
// its own test because kChoices lacks it.
std::optional<std::string_view> VariantStoreId(std::string_view unit) {
  if (unit == kAppleUnit) return Store::APPLE;
  for (const UnitOfStore& choice : kChoices)
    if (unit == choice.unit) return choice.store_id;
  return std::nullopt;
}

// Stops at the first broken rule by throwing, and fills only a local Variant, so the run's state
// is untouched whatever the outcome.
Variant Check(const TableRef& record, const std::string& source) {
  if (!record) Fail(source, "no record");
  Variant variant;
  variant.id = Text(record, "id", source);
  if (!IsStoreId(variant.id)) Fail(source, "'" + variant.id + "' is not a store id");
  variant.url = Text(record, "url", source);
  variant.store_url = OptionalText(record, "store_url", source);

  Value bundle = record->RawGet(Value("bundle_id"));
  if (!bundle.IsTable()) Fail(source, "'bundle_id' must be a table");
  variant.tablet_bundle_id = Text(bundle.AsTable(), "tablet", source);
  variant.smartphone_bundle_id = OptionalText(bundle.AsTable(), "smartphone", source);

  variant.purchases = TextMap(record->RawGet(Value("purchases")), "purchases", source);
  // A product id names one purchase, so that a bought product maps back to its key.
  std::map<std::string_view, std::string_view> keys_of_products;
  for (const auto& [key, id] : variant.purchases) {
    // The views point into variant.purchases, which must not change while this map is in use. If
    // two keys both carry the id "p1", the second emplace inserts nothing and the record is
    // refused.
    if (!keys_of_products.emplace(id, key).second) {
      Fail(source, "the product id '" + id + "' is given to two purchases");
    }
  }
  Value achievements = record->RawGet(Value("achievements"));
  // An absent table leaves the optional unset, while an empty one gives an empty map, for which
  // HasAchievements is still true.
  if (!achievements.IsNil()) variant.achievements = TextMap(achievements, "achievements", source);

  Value interval = record->RawGet(Value("price_retrieve_interval"));
  if (!interval.IsNil()) {
    // 0 and negative numbers are refused; having no interval is expressed by leaving the field
    // out.
    if (!interval.IsInteger() || interval.AsNumber() <= 0) {
      Fail(source, "'price_retrieve_interval' must be a whole number of milliseconds above 0");
    }
    variant.price_retrieve_interval = interval.AsInt();
  }
  return variant;
}

// No unit is known here, so any id that IsStoreId accepts will do; the match of id and unit is
// made only in Load.
void Install(const TableRef& record, const std::string& source) {
  Variant variant = Check(record, source);
  State& state = CurrentState();
  state.record = record;
  state.variant = std::move(variant);
  state.source = source;
}

void Load(std::string_view unit, const UnitResolver& resolve) {
  // The records name their store by the ids of `Store`.
  Constants::Initialize();
  std::string path = resolve(std::string(unit));
  DataReadOptions options;
  options.root_name = "StoreInfo";
  TableRef record = engine::LoadDataFile(path, options);
  Variant variant = Check(record, path);
  // A record with the id Store::WIN in the file of kGoogleUnit passes Check but fails here. A unit
  // outside the six has no expected id and skips the comparison.
  if (auto expected = VariantStoreId(unit); expected && variant.id != *expected) {
    Fail(path,
         "id '" + variant.id + "' is not the id of this store, '" + std::string(*expected) + "'");
  }
  // The state is written only after reading and both checks have succeeded. The path is moved
  // last, since the errors above still need it.
  State& state = CurrentState();
  state.record = std::move(record);
  state.variant = std::move(variant);
  state.source = std::move(path);
}

void InstallDefault(const UnitResolver& resolve) {
  Load(kAppleUnit, resolve);
}

void UpdateStoreInfo(std::optional<std::string_view> platform_store_id,
                     const UnitResolver& resolve) {
  std::string_view unit = VariantUnit(platform_store_id);
  if (unit == kAppleUnit) {
    // IsInstalled has to be asked first, because Id raises an assertion when there is no variant.
    // An Apple record that is already current is kept without reading the file again.
    if (!IsInstalled() || Id() != Store::APPLE) InstallDefault(resolve);
    return;
  }
  Load(unit, resolve);
}

bool IsInstalled() {
  return CurrentState().variant.has_value();
}

// The reference leads into the run's state, so a later Load or Install changes what it shows; copy
// whatever has to outlast that.
const Variant& Current() {
  State& state = CurrentState();
  if (!state.variant) throw GameAssertion("no store variant is installed");
  return *state.variant;
}

TableRef Get() {
  // Called only for its assertion; without it a null record could be returned before anything is
  // installed.
  Current();
  return CurrentState().record;
}

const std::string& Id() {
  return Current().id;
}

const std::string& Url() {
  return Current().url;
}

std::optional<std::string> StoreUrl() {
  return Current().store_url;
}

const std::string& BundleId(bool smartphone) {
  const Variant& variant = Current();
  if (smartphone && variant.smartphone_bundle_id) return *variant.smartphone_bundle_id;
  return variant.tablet_bundle_id;
}

std::optional<std::string> ProductId(std::string_view purchase_key) {
  const auto& purchases = Current().purchases;
  // The map's std::less<> comparator lets find take the string_view directly, without building a
  // std::string.
  auto it = purchases.find(purchase_key);
  if (it == purchases.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> PurchaseKey(std::string_view product_id) {
  // The map is ordered by purchase key, so the search by product id walks the entries. Check has
  // ruled out duplicate ids, so the first match is the only one.
  for (const auto& [key, id] : Current().purchases)
    if (id == product_id) return key;
  return std::nullopt;
}

std::optional<std::string> AchievementId(std::string_view achievement_key) {
  const Variant& variant = Current();
  // A store without the table and a table without the key give the same empty result;
  // HasAchievements tells them apart.
  if (!variant.achievements) return std::nullopt;
  auto it = variant.achievements->find(achievement_key);
  if (it == variant.achievements->end()) return std::nullopt;
  return it->second;
}

bool HasAchievements() {
  return Current().achievements.has_value();
}

std::optional<int64_t> PriceRetrieveInterval() {
  return Current().price_retrieve_interval;
}

}  // namespace qm::StoreInfo
