// Gifts, help requests and counts of the friends service.
#include "game/bridges/kithaven/kithaven_counts.h"

#include <algorithm>

#include "core/error.h"
#include "core/number_text.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/utils/utils_version.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/profile/user/user_search_items.h"
#include "game/profile/user/user_statistics.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm::Kithaven {

namespace {

// Turns what the friends service reports about gifts, help requests and counts into changes of the
// player's save, and pushes the game's own amounts back to the service. Accepted gifts and
// confirmed requests are first looked up in AvailableGift and otherwise given as items; the reward
// is booked first and then handed to ShowOrQueue. Visuals that the current screen cannot show wait
// in CountsState until TakeQueuedGiftVisuals collects them. In the other direction the SetAll
// functions walk the item lists and call the single-item setters, which read the current amounts
// from the profile.
void Log(const std::string& text, engine::LogStyle style = engine::LogStyle::Plain) {
  engine::WriteLog("[kithaven] " + text, style);
}

using CommonItems::IsKeyItem;
using CommonItems::IsTool;

bool IsCollectionItem(std::string_view id) {
  return CollectionsItemsBase::isCollectionItem(id);
}

// Items of the catalogue's "other" list (other items, tools and key items) of this game version.
std::vector<std::string> CurrentOtherItems() {
  std::vector<std::string> out;
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get(ItemType::OTHER)) {
    const std::string id = record.data->RawGet("id").AsString();
    // Keeps items that do not belong to this game version out of everything pushed to the service
    // through this list.
    if (Utils::IsProperVersion(CommonItems::GetItemUpdateVersion(id))) out.push_back(id);
  }
  return out;
}

// The collection items and final items, in id order.
std::vector<std::string> CurrentCollectionItems() {
  std::vector<std::string> out;
  for (const auto& [item, entry] : Run().Get<CollectionsItemsBase::State>().item_data)
    out.push_back(item);
  std::sort(out.begin(), out.end());
  return out;
}

// The received-coins and received-stamps statistics take a table of amounts by source; this builds
// one with the friends service as its only source.
TableRef KithavenAmounts(double amount) {
  return Table::Map({{"kithaven", amount}});
}

// Shows the reward falling onto the current screen when it can, else keeps it for the map.
void ShowOrQueue(const GiftVisual& visual) {
  // A capability hook of whichever screen shows when the service's gift arrives.
  if (auto* target = dynamic_cast<ItemInSceneTarget*>(engine::CurrentScreen())) {
    // Each id becomes its own entry of quantity 1, so an id listed twice is shown as two entries.
    TableRef items = Table::New();
    for (const std::string& id : visual.items)
      items->Append(Table::Map({{"id", id}, {"quantity", 1.0}}));
    target->AddItemInScene(visual.energy, visual.money, visual.premium_money, visual.experience,
                           items);
    return;
  }
  Run().Get<CountsState>().queued_visuals.push_back(visual);
}

// The save first: the reward is the player's whatever screen shows it, or none.
void GiveSpecial(const GiftAmounts& gift, bool book_energy) {
  User::AddResourcesInUserSave(gift.energy, gift.money, gift.premium_money, gift.experience,
                               KalvoLogCause::GIFT);
  for (const std::string& item : gift.found_items)
    User::AddItem(item, 1, std::string(KalvoLogCause::GIFT));
  User::AddReceivedCoinsValue(KithavenAmounts(gift.money));
  User::AddReceivedStampsValue(KithavenAmounts(gift.premium_money));
  if (book_energy) LogEnergy(gift.energy);
  ShowOrQueue(
      GiftVisual{gift.energy, gift.money, gift.premium_money, gift.experience, gift.found_items});
}

// `mirror` picks which of the two adders books the item. An accepted tool comes with false, other
// accepted items and all confirmed help requests with true. The visual is the same for both.
void GiveItem(const std::string& item_id, bool mirror) {
  if (mirror)
    User::AddItem(item_id, 1, std::string(KalvoLogCause::GIFT));
  else
    User::AddItemWithoutKHVL(item_id, 1, std::string(KalvoLogCause::GIFT));
  ShowOrQueue(GiftVisual{0, 0, 0, 0, {item_id}});
}

// Runs a reward step; its error text, empty when it went well.
std::string Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

void ReportFailure(const std::string& line) {
  engine::WriteLog(line, engine::LogStyle::RedBold);
  ShowDebugMessage(line, 10);
}

// The id comes from the service, so it must be known as a catalogue item or a collection item
// before it may reach the profile. LogText keeps an overlong id from flooding the log.
bool CheckedItemId(const std::string& item_id) {
  if (CommonItems::GetItemType(item_id) || IsCollectionItem(item_id)) return true;
  Log("'" + LogText(item_id) + "' is no item of this game; nothing given", engine::LogStyle::Red);
  return false;
}

}  // namespace

// These ids stand for resources rather than an item. Any other id gives nothing, which tells the
// handlers to treat it as an item id.
std::optional<GiftAmounts> AvailableGift(std::string_view gift_id) {
  if (gift_id == "energy_03") return GiftAmounts{0, 0, 0, {}, 3};
  if (gift_id == "invest_01") return GiftAmounts{0, 1, 0, {}, 0};
  return std::nullopt;
}

std::vector<GiftVisual> TakeQueuedGiftVisuals() {
  std::vector<GiftVisual> out;
  // The swap empties the queue while handing it over, so a visual is returned once and the caller
  // owns the list.
  out.swap(Run().Get<CountsState>().queued_visuals);
  return out;
}

void OnGiftAccepted(const std::string& gift_id) {
  if (gift_id.empty()) return;
  Log("gift accepted: " + LogText(gift_id));
  std::string error;
  if (auto special = AvailableGift(gift_id)) {
    error = Guarded([&] { GiveSpecial(*special, true); });
    if (error.empty()) return;
  }
  if (!CheckedItemId(gift_id)) return;
  // Tools pass false for `mirror`, so they go through AddItemWithoutKHVL; everything else goes
  // through AddItem.
  error = Guarded([&] { GiveItem(gift_id, !IsTool(gift_id)); });
  if (!error.empty())
    ReportFailure("Error occured while trying to accept gift '" + LogText(gift_id) + "'. Error: '" +
                  error + "'.");
}

void OnHelpRequestConfirmed(const std::string& friend_id, const std::string& item_id) {
  if (friend_id.empty() || item_id.empty()) return;
  // The friend's id is used only for this line and the empty check above; the reward does not
  // depend on who confirmed.
  Log("Help request confirmed for item '" + LogText(item_id) + "' from your friend " +
      LogText(GetFriendName(friend_id)));
  std::string error;
  if (auto special = AvailableGift(item_id)) {
    error = Guarded([&] { GiveSpecial(*special, false); });
    if (error.empty()) return;
  }
  if (!CheckedItemId(item_id)) return;
  error = Guarded([&] { GiveItem(item_id, true); });
  if (!error.empty())
    ReportFailure("Error occurred while trying to confirm help request '" + LogText(item_id) +
                  "'. Error: '" + error + "'.");
}

// The quantity is the new total, not a change: 4 sets the item to 4 whatever the player held, and
// -2 is raised to 0. Ids that are not collection items are ignored.
void OnGiftCountChangedCallback(const std::string& item_id, double quantity) {
  if (IsCollectionItem(item_id))
    User::SetCollectionItemQuantity(item_id, std::max(0.0, quantity),
                                    std::string(KalvoLogCause::KHVL_GIFT));
}

void OnChangeHelpRequestItemCount(const std::string& item_id, double count) {
  if (IsCollectionItem(item_id))
    User::SetCollectionItemQuantity(item_id, std::max(0.0, count),
                                    std::string(KalvoLogCause::KHVL_GIFT));
  // Written for any id, including one that changed nothing because it is no collection item.
  Log("on change help request item count. item ID: '" + item_id +
      "', count: " + FormatNumber14(count));
}

// `amount` is the new total held by the service. The two currencies and the key items follow it;
// any other id falls through without effect.
void OnResourceCountChangedCallback(const std::string& item_id, double amount) {
  amount = std::max(0.0, amount);
  if (item_id == User::GetPremiumName()) {
    // Runs while the profile still holds the old value, since the setter comes after it; the money
    // branch keeps the same order.
    KalvoLogKhvlStampsChange(amount);
    User::SetPremiumMoney(amount);
  } else if (item_id == User::GetMoneyName()) {
    KalvoLogKhvlMoneyChange(amount);
    User::SetMoney(amount);
  } else if (IsKeyItem(item_id)) {
    // AddItem takes a change, so the total is turned into one: a reported 5 against 3 held adds 2,
    // and 5 against 7 held adds -2.
    User::AddItem(item_id, amount - User::GetItemQuantity(item_id),
                  std::string(KalvoLogCause::GIFT));
  }
}

// Only the number of gifts sent is kept; recipient and gift play no part.
void OnGiftSentCallback(const std::string& /*recipient_id*/, const std::string& /*gift_id*/) {
  User::IncreaseGiftSentCount();
}

void OnHelpRequestSentCallback(const std::string& /*item_id*/) {
  User::IncreaseHelpRequestSentCount();
}

void OnShowAdviserCallback(const std::string& item_id) {
  if (item_id.empty()) return;
  User::QuestItemLocations found = User::GetQuestItemLocations(item_id);
  std::vector<std::string> houses = found.houses;
  // The houses of the player's quest items come first; the balance is asked only when they give
  // none. The notice appears when both are empty.
  if (houses.empty()) {
    Balance::ItemLocations places = Balance::getItemLocations(item_id);
    houses = places.houses;
  }
  if (!houses.empty()) {
    Log("the adviser points at '" + item_id + "' in " + houses.front());
    return;
  }
  ShowNotice(Notice::ItemNowhere);
}

void OnGoToBankCallback() {
  Log("the service asks for the bank");
}

void LogEnergy(std::optional<double> energy) {
  // A gift without energy leaves no record, so invented zero changes do not enter the statistics.
  if (!energy || *energy == 0) return;
  User::AddCommonResourceInfo("energy", 0, 0, 0, *energy);
  // GiveSpecial adds the resources before calling this, so the energy value read here is the one
  // after the gift.
  KalvoLogCeResourceChange("energy", *energy, User::GetValueEnergy(), std::string("energy_03"));
}

// Sends the profile's current amount for the premium currency, the money or a key item. Any other
// id sends nothing, while an empty one fails the assertion.
void SetResourceItemCount(std::string_view id) {
  Assert(!id.empty());
  const std::string key(id);
  services::FriendsService& service = services::Friends();
  if (key == User::GetPremiumName())
    service.SetResourceItemCount(key, User::GetPremiumValue());
  else if (key == User::GetMoneyName())
    service.SetResourceItemCount(key, User::GetMoneyValue());
  else if (IsKeyItem(key))
    service.SetResourceItemCount(key, User::GetItemQuantity(key));
}

void SetGiftItemCount(std::string_view item_id, bool tool) {
  Assert(!item_id.empty());
  const std::string id(item_id);
  services::FriendsService& service = services::Friends();
  if (tool) {
    // A player without a level counts as level 0, which leaves locked each tool with an unlock
    // level above 0.
    const double level = static_cast<double>(User::GetUserLevel().value_or(0));
    // For tools the service gets a lock state instead of a count. A tool with unlock level 5 is
    // locked at level 4 and open from level 5 on.
    service.SetGiftItemLocked(id, Balance::getKHVLToolUnlockLevel(id) > level);
  } else {
    service.SetConsumableGiftItemCount(id, User::GetItemQuantity(id));
  }
}

void SetHelpRequestItemCount(std::string_view item_id) {
  Assert(!item_id.empty());
  services::Friends().SetHelpRequestItemCount(std::string(item_id), User::GetItemQuantity(item_id));
}

void SetAllResourceItemCount() {
  SetResourceItemCount(User::GetPremiumName());
  SetResourceItemCount(User::GetMoneyName());
  SetAllToolResourceItemCount();
}

// Walks the key items, not the items IsTool accepts: those are covered by SetAllToolGiftItemCount
// and SetAllHelpRequestItemCount.
void SetAllToolResourceItemCount() {
  for (const std::string& id : CurrentOtherItems())
    if (IsKeyItem(id)) SetResourceItemCount(id);
}

void SetAllGiftItemCount() {
  for (const std::string& id : CurrentCollectionItems()) SetGiftItemCount(id, false);
  SetAllToolGiftItemCount();
}

void SetAllToolGiftItemCount() {
  for (const std::string& id : CurrentOtherItems())
    if (IsTool(id)) SetGiftItemCount(id, true);
}

// Covers collection items and tools; key items are left out here and reach the service as
// resources instead.
void SetAllHelpRequestItemCount() {
  for (const std::string& id : CurrentCollectionItems()) SetHelpRequestItemCount(id);
  for (const std::string& id : CurrentOtherItems())
    if (IsTool(id)) SetHelpRequestItemCount(id);
}

void SetWishlistItems(const std::vector<std::string>& item_ids) {
  // The service's answer is only logged, so a refused list does not reach the caller.
  const bool answer = services::Friends().SetWishlistItems(item_ids);
  Log(std::string("Set wishlist items: ") + (answer ? "true" : "false"));
}

bool ShowHelpRequestDialog(const std::string& item_id) {
  Assert(!item_id.empty());
  // The order matters: the screen first puts its state into the save, then the save is written,
  // and only then does the dialog open. Saving earlier would miss what the screen still held. A
  // screen without the hook is skipped and the save is written all the same.
  if (auto* screen = User::CurrentScreenHook<SerializeScreenHook>()) screen->Serialize();
  UserSaves::SaveData();
  return services::Friends().ShowHelpRequestDialog(item_id);
}

bool UnlockAvatar(const std::string& avatar_id) {
  return services::Friends().UnlockAvatar(avatar_id);
}

}  // namespace qm::Kithaven
