// The store variant of the run (`StoreInfo`): the record of the store the game was built for, with
// its store id, links, bundle ids, the store's product id of every purchase key and its
// game-service id of every achievement key. The rest of the game names purchases and achievements
// only by key and looks the ids up here. The six records are data units
// ("assets/data/scripts/store", "..._google", "..._amazon", "..._mac", "..._nook", "..._win");
// the Apple one is current until start-up chooses by the platform's store id.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::StoreInfo {

inline constexpr std::string_view kAppleUnit = "assets/data/scripts/store";
inline constexpr std::string_view kGoogleUnit = "assets/data/scripts/store_google";
inline constexpr std::string_view kAmazonUnit = "assets/data/scripts/store_amazon";
inline constexpr std::string_view kMacUnit = "assets/data/scripts/store_mac";
inline constexpr std::string_view kNookUnit = "assets/data/scripts/store_nook";
inline constexpr std::string_view kWinUnit = "assets/data/scripts/store_win";

// Finds the file of a data unit (a name without extension). Start-up hands in its unit lookup;
// without one the unit is read from the game folder with the data-file extension ".tbl".
using UnitResolver = std::function<std::string(const std::string& unit)>;
std::string ResolveInGameFolder(const std::string& unit);

// A store variant record, checked when it is installed.
struct Variant {
  std::string id;
  std::string url;
  std::optional<std::string> store_url;
  std::string tablet_bundle_id;
  std::optional<std::string> smartphone_bundle_id;
  std::map<std::string, std::string, std::less<>> purchases;  // purchase key -> product id
  // achievement key -> game-service id; absent when the store has no achievement table.
  std::optional<std::map<std::string, std::string, std::less<>>> achievements;
  std::optional<int64_t> price_retrieve_interval;  // milliseconds
};

struct State {
  TableRef record;  // the current record as read; nullptr before one is installed
  std::optional<Variant> variant;
  std::string source;  // the file the current record came from
};

// The unit of the variant that a platform store id selects: the id is compared with `GOOGLE`,
// `NOOK`, `AMAZON`, `MAC` and `WIN` of `Store` in this order and the first match wins; no id,
// "apple" or any other text gives the Apple unit.
std::string_view VariantUnit(std::optional<std::string_view> platform_store_id);
// The store id that the record of a variant unit must carry; nothing for a unit that is not one.
std::optional<std::string_view> VariantStoreId(std::string_view unit);

// Reads the record of a variant unit (its root table `StoreInfo`), checks it and makes it current.
// A file that cannot be read, or a record that is not a sound store variant (or carries the id of
// another store), raises a GameError naming the file, and the current record stays.
void Load(std::string_view unit, const UnitResolver& resolve = ResolveInGameFolder);
// Makes the Apple record current (while the game's first units load).
void InstallDefault(const UnitResolver& resolve = ResolveInGameFolder);
// The store choice of start-up: loads the variant the platform's store id selects; the Apple
// record stays for no id, "apple" or any other text (and is installed when another or none is).
void UpdateStoreInfo(std::optional<std::string_view> platform_store_id,
                     const UnitResolver& resolve = ResolveInGameFolder);
// Checks a record already read and makes it current; `source` names it in errors.
void Install(const TableRef& record, const std::string& source);
// Checks a record without installing it; raises a GameError naming the source.
Variant Check(const TableRef& record, const std::string& source);

// Whether a record is current.
bool IsInstalled();
// The current record as the game reads it, by field. Read only. Before a record is installed
// this and the accessors below raise a GameAssertion.
TableRef Get();
const Variant& Current();

const std::string& Id();
const std::string& Url();
std::optional<std::string> StoreUrl();
// The bundle id for the device class: the phone id on a phone when the record has one (only the
// Apple record does), else the tablet id.
const std::string& BundleId(bool smartphone);
// The store's product id of a purchase key; nothing when the record sells no such purchase.
std::optional<std::string> ProductId(std::string_view purchase_key);
// The purchase key of a product id of this store; nothing for a product the record does not list.
std::optional<std::string> PurchaseKey(std::string_view product_id);
// The game-service id of an achievement key; nothing when the record has no id for it (the Nook
// record has no achievement table at all).
std::optional<std::string> AchievementId(std::string_view achievement_key);
bool HasAchievements();
// The retry interval of the price retrieval in milliseconds (Google and Amazon); nothing otherwise.
std::optional<int64_t> PriceRetrieveInterval();

}  // namespace qm::StoreInfo
