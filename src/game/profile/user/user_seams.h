// What the player profile asks of the floors above it and tells them: the analytics service its
// reports, the content downloads what is present, the quest engine its gate and the counts it
// follows, the achievements a grown statistic, the found items an open location, the friends
// service the counts it mirrors, and the offers, the purchase restore and the friends service a
// purchase's deals and receipt. The entry fills these at start-up (Seams::ConnectProfile); a seam
// left empty does nothing, or answers as the profile does alone: all content is present and every
// quest may be given. Seams are plain calls, so a call through one may lead back into the profile
// and through the same seam again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "game/profile/user/user_reports.h"

namespace qm::User {

struct DownloadSeams {
  // Whether a location's downloadable content is still missing.
  std::function<bool(std::string_view location_id)> content_missing;
  // Whether a content pack is downloaded (none: there is no pack to wait for).
  std::function<bool(std::optional<std::string_view> pack_id)> pack_downloaded;
};

// What the quest engine counts its tasks after.
struct QuestSeams {
  // Whether a quest may be in the column now.
  std::function<bool(std::string_view quest_id)> allowed;
  // An item is about to be added (its count has not grown yet).
  std::function<void(const std::string& item_id, const std::string& kind)> item_adding;
  // An item was added.
  std::function<void(const std::string& item_id, double count)> item_added;
  // An item was used (taken from the player's items).
  std::function<void(const std::string& item_id)> item_used;
  std::function<void()> experience_gained;
  // Coins spent while a scene shows.
  std::function<void()> scene_money_spent;
};

// The counts the friends service mirrors.
struct FriendsServiceSeams {
  // An item's resource, gift and help-request counts.
  std::function<void(const std::string& item_id)> item_counts_changed;
  // The held count of a resource ("gold", "stamps").
  std::function<void(const std::string& resource_id)> resource_count_changed;
  std::function<void(const std::vector<std::string>& item_ids)> wishlist_changed;
};

// A purchase's dealings with the offers, the purchase restore and the friends service.
struct PurchaseSeams {
  // Whether the balance's product record (matched through the store's product ids) is a real-money
  // deal.
  std::function<bool(const std::string& product_id)> is_real_deal_product;
  // Grants the real-money deal the payload text names; false when it names none.
  std::function<bool(const std::string& product_id, const std::string& payload)> restore_real_deal;
  // Completes the pending deal of a bought stamp pack, coin pack or real-money deal.
  std::function<void(const Value& deal_info)> consume_stamps_deal;
  std::function<void(const Value& deal_info)> consume_gold_deal;
  std::function<void(const Value& purchase_info)> consume_real_deal;
  // A real-money deal bought from an offer was granted.
  std::function<void()> real_deal_granted;
  // The payload with the chest part joined in.
  std::function<std::string(const std::string& payload, const std::string& chest_part)>
      join_chest_part;
  // Keeps the purchase ("product|checksum|info") with the friends service.
  std::function<void(const std::string& product_id, double checksum, const std::string& info)>
      keep_with_friends_service;
};

struct ProfileSeams {
  // The analytics service: every report of the profile.
  std::function<void(const Report& report)> report;
  DownloadSeams downloads;
  QuestSeams quests;
  // A statistic the achievements follow grew: its achievement group, and whether a completed
  // level is announced.
  std::function<void(const std::string& group, bool gained)> statistic_increased;
  // A location is open: the found items of its house are due.
  std::function<void(const std::string& location_id)> location_open;
  FriendsServiceSeams friends_service;
  PurchaseSeams purchases;
};

// The seams of the current run.
ProfileSeams& GetSeams();

// Calls a seam that tells something, when it is connected.
template <class... Params, class... Args>
void Tell(const std::function<void(Params...)>& seam, Args&&... args) {
  if (seam) seam(std::forward<Args>(args)...);
}

// The seams' answers, as the profile asks them.
bool IsContentMissing(std::string_view location_id);
bool IsPackDownloaded(std::optional<std::string_view> pack_id);
bool IsQuestAllowed(std::string_view quest_id);

}  // namespace qm::User
