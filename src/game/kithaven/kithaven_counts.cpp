// The holdings the friends service mirrors.
#include "game/kithaven/kithaven_counts.h"

#include <string>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "game/balance/balance_economy.h"
#include "game/system/kalvo_log_records.h"
#include "game/user/user_experience.h"
#include "game/user/user_items.h"
#include "game/user/user_resources.h"
#include "services/services.h"

namespace qm::Kithaven {

namespace {

// Passes on what the player holds: resource counts go straight to the friends service, while gift
// counts, help-request counts and the wishlist are kept in the run's MirrorState, which Sent
// exposes for reading. The count setters look up the quantity or level themselves, so call them
// after the holding has changed.
MirrorState& Mirror() {
  return Run().Get<MirrorState>();
}

}  // namespace

const MirrorState& Sent() {
  return Mirror();
}

void SetResourceItemCount(std::string_view id) {
  Assert(!id.empty());
  const std::string key(id);
  if (key == "stamps") {
    services::Friends().SetResourceItemCount(key, User::GetPremiumValue());
  } else if (key == KalvoLogRecords::kMoneyName) {
    services::Friends().SetResourceItemCount(key, KalvoLogRecords::GetMoneyValue());
  } else if (key.starts_with("key_item_")) {
    services::Friends().SetResourceItemCount(key, User::GetItemQuantity(key));
  }
}

void SetGiftItemCount(std::string_view item_id, bool tool) {
  Assert(!item_id.empty());
  const std::string id(item_id);
  if (!tool) {
    Mirror().gift_counts[id] = User::GetItemQuantity(id);
    return;
  }
  // A player without a level counts as level 0. For a tool unlocked at level 5, level 4 stores
  // true (locked) and level 5 stores false.
  const double level = static_cast<double>(User::GetUserLevel().value_or(0));
  Mirror().tool_locked[id] = level < Balance::getKHVLToolUnlockLevel(id);
}

void SetHelpRequestItemCount(std::string_view item_id) {
  Assert(!item_id.empty());
  Mirror().help_request_counts[std::string(item_id)] = User::GetItemQuantity(item_id);
}

void SetWishlistItems(const std::vector<std::string>& item_ids) {
  MirrorState& state = Mirror();
  // The new list replaces the former one whole; an empty list clears it and still counts as a
  // send.
  state.wishlist = item_ids;
  ++state.wishlist_sends;
  engine::WriteLog("[kithaven] Set wishlist items: true");
}

}  // namespace qm::Kithaven
