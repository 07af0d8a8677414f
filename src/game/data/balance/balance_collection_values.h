// The balance of collections and artifacts with the bank's buttons. Every getter reads the
// published data at the moment of the call; lists and records are shared with it unless a getter
// says it makes a new one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_economy.h"

namespace qm::Balance {

// Collections and artifacts (`collections`, keyed by collection or artifact id, with the row
// `Default` and the flag `give_amulet`). `GetCollectionUnLockLevel` and
// `GetCollectionDownloadPackId` are in balance_collections.h.

// False only for a collection item whose record has `disabled` set.
bool IsCollectionItemAvailableInGame(std::string_view item_id);
// The item's own `available_in_shop` when it is set, else `Default` -> `items` ->
// `available_in_shop`.
bool IsCollectionItemAvailabeInShop(std::string_view item_id);
// The item's own price record when it has one, else the default price record, whole.
std::optional<double> getCollectionItemPremiumMoney(std::string_view item_id);
std::optional<double> getCollectionItemMoney(std::string_view item_id);
// (stamps, "premium") when the price record has stamps, else (coins, "money").
ItemPrice getCollectionItemPrice(std::string_view item_id);
// Charges one item through withdrawPrice; its success.
bool withdrawCollectionItemPrice(std::string_view item_id);

struct CompileReward {
  std::vector<Ref> items;               // the non-empty item records, in order
  std::optional<double> money;          // absent for 0
  std::optional<double> premium_money;  // absent for 0
  bool mastering_reward = false;
  std::string collection_id;  // the collection (or artifact) the reward belongs to
};
// The reward of compiling the collection or artifact whose final item this is. Assertions:
// "there is no <id> in CollectionsItemsBase" for an id neither registry knows as a final item,
// "there is no <collection id> in balance" without a compile reward.
CompileReward getFinalItemCompileReward(std::string_view final_item_id);
// Reward places to show: the items, one for coins or stamps, one for the mastery reward until the
// collection (or artifact) has been compiled once.
int64_t getCollectionCompileRewardsQuantity(std::string_view final_item_id);
// A new list of the non-empty tool records, in order. Assertions: "there is no <id> in balance",
// "there is no tools for <id> in balance".
std::vector<Ref> getCollectionToolList(std::string_view collection_id);
// Whether the set has a `collection_compile_tools` entry (getCollectionToolList then answers).
bool HasCollectionToolList(std::string_view collection_id);
// `quantity` of the first tool record of that item, else 0.
double getCollectionToolQuantity(std::string_view collection_id, std::string_view tool_id);
bool DoGiveAmuletWithArtifact();

// The bank's look.
bool DoHighlightBankButton(std::string_view button_id);
bool DoShowBankIcons();
// Offsets of the running layout ("1024x768" or "480x320"); 0 when the layout's record lacks the
// label. A layout without a record in `bank_promo_offer_offset` is a data error.
double GetPromoButtonMoneyLblOffset();
double GetPromoButtonPremiumLblOffset();
double GetBankButtonLblOffset(std::string_view button_id);
// The store product ids of the first coin and stamp packs.
std::optional<std::string> GetOldPromoMoneyId();
std::optional<std::string> GetOldPromoPremiumId();

// The checks a downloaded balance copy passes for the getters above.
void RegisterCollectionValidators();

}  // namespace qm::Balance
