// The records behind the paid offers: the chest offer (a time-limited bank action whose packs
// bring chests; pushed by the offers service, or taken from the balance), the device gifts already
// issued, the bank booster test, the bank action that drops a philosophical crystal at level
// steps, the day the welcome offer was last shown and the opened chests whose contents wait for
// the town map.
#pragma once

#include <optional>
#include <string_view>

#include "core/value.h"

namespace qm::User {

// The chest offer: a new deep copy of the balance's `chest_offer` while the balance's
// `use_balance_chest_offer` switch is on, else the stored `chest_offer`; nullptr when none.
TableRef GetChestOffer();
bool IsChestOfferReady();

// What SetChestOfferData did with a received offer.
enum class ChestOfferUpdate {
  Stored,     // valid: converted and stored in place of any earlier offer
  Invalid,    // a grade, an item or an item id was not acceptable: nothing stored
  Malformed,  // `chests` / `buttons` missing or not lists, an `items` or an item entry not a record
};
// Validates a decoded offer (lower-case grades and ids) on a deep copy: every chest's `id` must be
// "bronze", "silver" or "gold" (stored as the grade's package item id) and have at least one item
// entry with fields, each with an `id` the item catalogue knows and a `quantity`; every bank
// button's `chest` must be a grade (stored as its package item id). Entries without fields stay in
// the stored `items` as received. An earlier offer stays unless this one is stored. The offer must
// be given ("\n\nnil value passed.").
ChestOfferUpdate SetChestOfferData(const Value& data);
// What SetChestOfferData would do with the offer, nothing stored (a nil offer is Malformed).
ChestOfferUpdate CheckChestOfferData(const Value& data);

// The offer's parts (nil / nothing when no offer is ready).
Value GetChestOfferType();
std::optional<bool> GetChestOfferUserConverted();
TableRef GetChestOfferEndDate();
TableRef GetChestOfferChests();
TableRef GetChestOfferBankButtonsData();
std::optional<double> GetChestOfferMinUserLevel();
std::optional<double> GetChestOfferMaxUserLevel();
// The `items` of the first chest with that package item id (an empty list when none); the
// `quantity` of the first bank button bringing it (0 when none); the first bank button of the
// index whose type is "stamps" (premium) or "coins". The first argument is asserted.
TableRef GetChestOfferChestItems(std::string_view chest_id);
double GetChestOfferChestQuantity(std::string_view chest_id);
TableRef GetChestOfferBankButtonData(std::optional<double> index, bool is_premium = false);

// Device gifts issued (`issued_gifts`, revision → true); the map is made at profile start-up.
void InitIssuedGiftsTable();
bool IsGiftIssued(const Value& revision);
void SetGiftIssued(const Value& revision);

// The amulet's balance record has a `booster` / `subscriber` value. An amulet the balance does not
// hold is neither.
bool IsActionBooster(std::string_view amulet_id);
bool IsActionSubscriber(std::string_view amulet_id);
// An amulet of the filtered panel view is a booster; the value while it is, else 0.
bool IsBankBoosted();
double GetBankBoosterValue(double value);

// Appends {id, quantity 1} to the loot list.
void AddActionItemIntoLoot(const TableRef& found_item_table, std::string_view item_id);
// `amulets.user_level` of the amulet (map made when absent; nothing for an amulet without one).
void SetActionLastUseLevel(std::string_view amulet_id, double level);
std::optional<double> GetActionLastUseLevel(std::string_view amulet_id);
// The bank action at the end of a scene's found-item generation: while "amulet_bank" is not in the
// panel view, at the balance's start level (first time) or every level step after the last start,
// stores the level as its last start, clears its marketing flags and adds one philosophical
// crystal to the loot. True when it fired. A balance without a record or start level for the
// amulet fires nothing.
bool CheckBankActionCondition(const TableRef& found_item_table);

// `promo_offer_show_date`: the date record the welcome offer stored when it was last shown.
void SetDateShowPromoOffer(const TableRef& date);
TableRef GetDateShowPromoOffer();

// `chest_offer_packages`, a stack: push (list made when absent), pop the last (nullptr when empty),
// the last without removing it.
void PushUnpackedChestOffer(const TableRef& record);
TableRef PopUnpackedChestOffer();
TableRef TopUnpackedChestOffer();

}  // namespace qm::User
