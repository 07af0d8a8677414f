// Chest offers, device gifts, the bank booster and bank action, the welcome offer date and the
// stack of opened chests.
#include "game/profile/user/user_chest_offers.h"

#include <string>
#include <utility>

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_events.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Keeps the records behind paid offers in the save and works out when the bank action pays out. A
// received offer is deep-copied, checked for structure, has its chest grades turned into package
// ids, and only then replaces the stored one. The offer's readers go through GetChestOffer, which
// picks the balance's offer or the stored one, so they treat both sources alike. Gift marks,
// amulet levels, the promo date and the stack of opened chests sit directly in the save tree,
// where readers accept a missing record and writers create what they need.
constexpr const char* kBankAmulet = "amulet_bank";
constexpr const char* kPlainAssert = "assertion failed!";

const TableRef& Save() {
  return UserSaves::Data();
}

// The package item id of a chest grade; nothing for any other value.
std::optional<std::string> PackageOf(const Value& grade) {
  if (!grade.IsString()) return std::nullopt;
  std::optional<std::string_view> package = FindKeyedId(ChestOfferId, grade.AsString());
  if (!package) return std::nullopt;
  return std::string(*package);
}

// The list part of a collection field; nullptr when the field is not a table.
Table* ListOf(Table& record, const char* field) {
  // The pointer does not own the list. It stays usable because the record itself still holds that
  // table.
  return record.Get(field).TablePtr();
}

// The structural checks whose failure is the call's failure.
bool WellFormed(Table& offer) {
  // Has to pass before ConvertChests and ConvertButtons run, since they dereference the lists and
  // their entries without testing them again.
  Table* chests = ListOf(offer, "chests");
  Table* buttons = ListOf(offer, "buttons");
  if (!chests || !buttons) return false;
  for (const Value& chest : chests->ListPart()) {
    Table* record = chest.TablePtr();
    if (!record) return false;
    Value items = record->Get("items");
    // A chest without `items` is well formed, so it ends as Invalid in ConvertChests, where no
    // usable item is found. A chest whose `items` is a number fails here and ends as Malformed.
    if (items.IsNil()) continue;
    if (!items.IsTable()) return false;
    for (const Value& item : items.TablePtr()->ListPart())
      if (!item.IsTable()) return false;
  }
  for (const Value& button : buttons->ListPart())
    if (!button.IsTable()) return false;
  return true;
}

bool ItemAcceptable(Table& item) {
  Value id = item.Get("id");
  // The emptiness test comes first, so the catalogue is asked only about real ids. The quantity
  // merely has to be present.
  if (!id.IsString() || id.AsString().empty() || item.Get("quantity").IsNil()) return false;
  return CommonItems::CheckItemValid(id.AsString());
}

// Converts the chests' grades and checks their items; false at the first unacceptable chest.
bool ConvertChests(Table& offer) {
  // Rewrites ids in place. A failure at the second chest leaves the first already converted, which
  // does no harm because the caller then drops the whole working copy.
  for (const Value& chest : ListOf(offer, "chests")->ListPart()) {
    Table& record = *chest.TablePtr();
    std::optional<std::string> package = PackageOf(record.Get("id"));
    if (!package) return false;
    record.Set("id", *package);
    // Tracks whether the chest holds at least one entry with fields. A list of one empty entry and
    // one good item passes, while an empty list, or one with only empty entries, fails the offer.
    bool any = false;
    if (Table* items = record.Get("items").TablePtr()) {
      for (const Value& item : items->ListPart()) {
        Table& entry = *item.TablePtr();
        if (entry.Empty()) continue;  // kept as received, skipped by readers
        any = true;
        if (!ItemAcceptable(entry)) return false;
      }
    }
    if (!any) return false;
  }
  return true;
}

// Looks only at each button's `chest`; index, type and quantity stay as received. An empty button
// list passes, unlike a chest with an empty item list.
bool ConvertButtons(Table& offer) {
  for (const Value& button : ListOf(offer, "buttons")->ListPart()) {
    Table& record = *button.TablePtr();
    std::optional<std::string> package = PackageOf(record.Get("chest"));
    if (!package) return false;
    record.Set("chest", *package);
  }
  return true;
}

// Fetches the offer afresh on each call. With the balance's offer in use the result belongs to a
// temporary copy, so edits to it are lost; otherwise a returned table is the one in the save.
Value OfferField(const char* field) {
  TableRef offer = GetChestOffer();
  return offer ? offer->Get(field) : Value();
}

TableRef OfferList(const char* field) {
  Value v = OfferField(field);
  return v.IsTable() ? v.AsTable() : nullptr;
}

// List positions count from 1: for a range of {5, 20}, position 1 gives 5 as the minimum and
// position 2 gives 20 as the maximum. A missing range or bound gives nothing, which callers must
// tell apart from 0.
std::optional<double> LevelBound(int position) {
  TableRef range = OfferList("user_level_range");
  return range ? range->Get(position).Number() : std::nullopt;
}

// The records of a list field of the offer, in order.
std::vector<Value> Entries(const char* field) {
  // Copies the elements out, because the list may belong to a temporary copy of the balance's
  // offer that ends with this function.
  TableRef list = OfferList(field);
  return list ? list->ListPart() : std::vector<Value>();
}

bool BalanceHasAmulet(std::string_view amulet_id) {
  return Balance::IsEventAmulet(amulet_id) || Balance::Key("amulets").Has(Value(amulet_id));
}

// The last argument is the path of the parent record: empty at the root of the save, "amulets" one
// level down.
TableRef UserLevels() {
  TableRef amulets = UserRecords::Ensure(Save(), "amulets", "");
  return UserRecords::Ensure(amulets, "user_level", "amulets");
}

// Only pushing passes true; looking at or popping the stack must not add an empty list to the
// save.
TableRef Packages(bool create) {
  return create ? UserRecords::Ensure(Save(), "chest_offer_packages", "")
                : UserRecords::Child(Save(), "chest_offer_packages", "");
}

}  // namespace

TableRef GetChestOffer() {
  // The balance's offer wins even when one is stored. Storing an offer while the switch is on
  // succeeds, but the getters do not show it until the switch is off.
  if (Balance::ShouldUseBalanceChestOffer()) return BalanceDeepCopy(Balance::GetChestOfferData());
  return UserRecords::Child(Save(), "chest_offer", "");
}

bool IsChestOfferReady() {
  return GetChestOffer() != nullptr;
}

namespace {

// The offer as it would be stored, and the verdict; the offer only when the verdict is Stored.
std::pair<ChestOfferUpdate, TableRef> ConvertedChestOffer(const Value& data) {
  if (!data.IsTable()) return {ChestOfferUpdate::Malformed, nullptr};
  // Copying first protects the caller's data. Without it, checking an offer would overwrite its
  // grades with package ids, and storing the same table afterwards would no longer start from
  // grades.
  TableRef offer = DeepCopy(data.AsTable());
  if (!WellFormed(*offer)) return {ChestOfferUpdate::Malformed, nullptr};
  if (!ConvertChests(*offer) || !ConvertButtons(*offer))
    return {ChestOfferUpdate::Invalid, nullptr};
  return {ChestOfferUpdate::Stored, offer};
}

}  // namespace

ChestOfferUpdate SetChestOfferData(const Value& data) {
  Assert(!data.IsNil());
  auto [verdict, offer] = ConvertedChestOffer(data);
  if (verdict == ChestOfferUpdate::Stored) Save()->Set("chest_offer", offer);
  return verdict;
}

ChestOfferUpdate CheckChestOfferData(const Value& data) {
  return ConvertedChestOffer(data).first;
}

Value GetChestOfferType() {
  return OfferField("type");
}
std::optional<bool> GetChestOfferUserConverted() {
  return OfferField("user_converted").Bool();
}
TableRef GetChestOfferEndDate() {
  return OfferList("end_date");
}
TableRef GetChestOfferChests() {
  return OfferList("chests");
}
TableRef GetChestOfferBankButtonsData() {
  return OfferList("buttons");
}
std::optional<double> GetChestOfferMinUserLevel() {
  return LevelBound(1);
}
std::optional<double> GetChestOfferMaxUserLevel() {
  return LevelBound(2);
}

TableRef GetChestOfferChestItems(std::string_view chest_id) {
  Assert(!chest_id.empty());
  for (const Value& chest : Entries("chests")) {
    Table* record = chest.TablePtr();
    // Compares with the package item id, not with a grade such as "gold". The first match ends the
    // search, even if that chest has no item list.
    if (!record || record->Get("id") != Value(chest_id)) continue;
    Value items = record->Get("items");
    return items.IsTable() ? items.AsTable() : Table::New();
  }
  return Table::New();
}

double GetChestOfferChestQuantity(std::string_view chest_id) {
  Assert(!chest_id.empty());
  for (const Value& button : Entries("buttons")) {
    Table* record = button.TablePtr();
    if (record && record->Get("chest") == Value(chest_id))
      return record->Get("quantity").Number().value_or(0);
  }
  return 0;
}

TableRef GetChestOfferBankButtonData(std::optional<double> index, bool is_premium) {
  Assert(index.has_value());
  const Value type = is_premium ? Value(ItemType::STAMPS) : Value(ItemType::COINS);
  for (const Value& button : Entries("buttons")) {
    Table* record = button.TablePtr();
    if (record && record->Get("index") == Value(*index) && record->Get("type") == type)
      return button.AsTable();
  }
  return nullptr;
}

void InitIssuedGiftsTable() {
  UserRecords::Ensure(Save(), "issued_gifts", "");
}

bool IsGiftIssued(const Value& revision) {
  Assert(!revision.IsNil());
  TableRef gifts = UserRecords::Child(Save(), "issued_gifts", "");
  // Any stored value counts as issued, not just true.
  return gifts && !gifts->Get(revision).IsNil();
}

void SetGiftIssued(const Value& revision) {
  Assert(!revision.IsNil());
  UserRecords::Ensure(Save(), "issued_gifts", "")->Set(revision, true);
}

bool IsActionBooster(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), kPlainAssert);
  return BalanceHasAmulet(amulet_id) && !Balance::GetAmuletBoostValue(amulet_id).IsNil();
}

bool IsActionSubscriber(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), kPlainAssert);
  return BalanceHasAmulet(amulet_id) && !Balance::GetAmuletSubscriberValue(amulet_id).IsNil();
}

bool IsBankBoosted() {
  // Only the keys matter here, as they are the amulet ids; one booster is enough and an empty
  // panel gives false.
  for (const auto& [key, record] : GetAmuletInPanelBasedOnGameVersion()->KeyedEntries())
    if (IsActionBooster(key.AsString())) return true;
  return false;
}

double GetBankBoosterValue(double value) {
  return IsBankBoosted() ? value : 0;
}

void AddActionItemIntoLoot(const TableRef& found_item_table, std::string_view item_id) {
  Assert(found_item_table != nullptr, kPlainAssert);
  Assert(!item_id.empty(), kPlainAssert);
  // Adds a separate entry even if the loot already lists the same id; quantities are not merged.
  found_item_table->Append(Table::Map({{"id", Value(item_id)}, {"quantity", 1}}));
}

void SetActionLastUseLevel(std::string_view amulet_id, double level) {
  Assert(!amulet_id.empty(), kPlainAssert);
  UserLevels()->Set(Value(amulet_id), level);
}

std::optional<double> GetActionLastUseLevel(std::string_view amulet_id) {
  Assert(!amulet_id.empty(), kPlainAssert);
  return UserLevels()->Get(Value(amulet_id)).Number();
}

// Tests run first and the three writes come last, so a call that returns false changes neither the
// flags nor the loot.
bool CheckBankActionCondition(const TableRef& found_item_table) {
  Assert(found_item_table != nullptr, kPlainAssert);
  if (IsAmuletInPanel(kBankAmulet) || !BalanceHasAmulet(kBankAmulet)) return false;
  const std::optional<double> start = Balance::GetAmuletStartLevel(kBankAmulet);
  if (!start) return false;
  const double level = static_cast<double>(GetUserLevel().value_or(1));
  const double step = Balance::GetAmuletLevelDividerValue(kBankAmulet, GetUserConverted());
  const std::optional<double> last = GetActionLastUseLevel(kBankAmulet);
  // With start 10 and step 5, the first firing needs level 10 or more. If that happens at 12, then
  // 12 is stored and the next comes at 17, not 15, as steps count from the last firing. The start
  // level still applies later: if it is raised to 20, level 18 does not fire.
  const bool fires = last ? (level > *start && level - *last >= step) : level >= *start;
  if (!fires) return false;
  // Without this write the next call at the same level would still see the old firing level and
  // could pay again.
  SetActionLastUseLevel(kBankAmulet, level);
  ClearMarketingAmuletComplete(kBankAmulet);
  AddActionItemIntoLoot(found_item_table, OtherItemId::PhilosophicalCrystal);
  return true;
}

void SetDateShowPromoOffer(const TableRef& date) {
  // A null date stores nil, which clears the field.
  Save()->Set("promo_offer_show_date", date ? Value(date) : Value());
}

TableRef GetDateShowPromoOffer() {
  return UserRecords::Child(Save(), "promo_offer_show_date", "");
}

void PushUnpackedChestOffer(const TableRef& record) {
  Assert(record != nullptr, kPlainAssert);
  Packages(true)->Append(record);
}

TableRef PopUnpackedChestOffer() {
  TableRef stack = Packages(false);
  // The length test keeps the removal from running on an empty list. The top of the stack is the
  // last element, at position Length.
  if (!stack || stack->Length() == 0) return nullptr;
  Value last = stack->RemoveAt(stack->Length());
  return last.IsTable() ? last.AsTable() : nullptr;
}

TableRef TopUnpackedChestOffer() {
  TableRef stack = Packages(false);
  if (!stack || stack->Length() == 0) return nullptr;
  const Value& last = stack->ListPart().back();
  return last.IsTable() ? last.AsTable() : nullptr;
}

}  // namespace qm::User
