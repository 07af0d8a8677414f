// Gifts, help requests and the counts the friends service shows: the handlers of an accepted gift,
// a confirmed help request, counts the service changed and gifts or requests the player sent, and
// the pushes of the player's resource, gift and help-request counts and wishlist to the service.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::Kithaven {

// What a special gift gives: coins, stamps, experience, found items and energy.
struct GiftAmounts {
  double money = 0;
  double premium_money = 0;
  double experience = 0;
  std::vector<std::string> found_items;
  double energy = 0;
};
// The special gifts "energy_03" and "invest_01"; nothing for any other id (an item id).
std::optional<GiftAmounts> AvailableGift(std::string_view gift_id);

// A reward credited to the save while no screen could show it: what the town map drops when it
// next shows (TakeQueuedGiftVisuals).
struct GiftVisual {
  double energy = 0;
  double money = 0;
  double premium_money = 0;
  double experience = 0;
  std::vector<std::string> items;
};
struct CountsState {
  std::vector<GiftVisual> queued_visuals;
};
std::vector<GiftVisual> TakeQueuedGiftVisuals();

// ---- handlers of the service
void OnGiftAccepted(const std::string& gift_id);
void OnHelpRequestConfirmed(const std::string& friend_id, const std::string& item_id);
void OnGiftCountChangedCallback(const std::string& item_id, double quantity);
void OnChangeHelpRequestItemCount(const std::string& item_id, double count);
// Counts from the service below 0 are taken as 0.
void OnResourceCountChangedCallback(const std::string& item_id, double amount);
void OnGiftSentCallback(const std::string& recipient_id, const std::string& gift_id);
void OnHelpRequestSentCallback(const std::string& item_id);
void OnShowAdviserCallback(const std::string& item_id);
void OnGoToBankCallback();

// Books and reports energy received as a gift.
void LogEnergy(std::optional<double> energy);

// ---- pushes to the service
// "stamps", "gold" or a key item: its held count; nothing for other ids. An empty id asserts.
void SetResourceItemCount(std::string_view id);
// With `tool`: whether the tool is still locked at the player's level; else the held quantity.
void SetGiftItemCount(std::string_view item_id, bool tool = false);
void SetHelpRequestItemCount(std::string_view item_id);
void SetAllResourceItemCount();
void SetAllToolResourceItemCount();
void SetAllGiftItemCount();
void SetAllToolGiftItemCount();
void SetAllHelpRequestItemCount();
void SetWishlistItems(const std::vector<std::string>& item_ids);
// Stores the screen's state, writes the save, then asks the service; its answer.
bool ShowHelpRequestDialog(const std::string& item_id);
bool UnlockAvatar(const std::string& avatar_id);

}  // namespace qm::Kithaven
