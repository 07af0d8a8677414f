// The seams of the profile floor, filled with the modules above it: the analytics reports, the
// content downloads, the quest engine, the achievements, the found items, the friends service and
// the purchases' deals.
#include <string>
#include <type_traits>

#include "core/run.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/bridges/money/purchase_payload.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/bridges/system/purchase_restore.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/user/user_seams.h"
#include "game/rules/achievements/achievement_system.h"
#include "game/rules/items/found_item_generator.h"
#include "game/rules/managers/offers_manager.h"
#include "game/rules/managers/quest_manager.h"
#include "game/top/main/seams.h"

namespace qm::Seams {

namespace {

// Kept in the run's state and not in a static, so a new run starts with false and fills its seams
// again.
struct ProfileState {
  bool connected = false;
};

// The analytics service's report for each of the profile's reports.
void SendToAnalytics(const User::Report& report) {
  namespace R = User::Reports;
  // The branch is chosen at compile time from the type of the report held, so a report costs no
  // lookup by name. A ResourceChange, for example, ends in KalvoLogCeResourceChange with its four
  // fields in the order that call takes them.
  std::visit(
      [](const auto& r) {
        using T = std::decay_t<decltype(r)>;
        // The chain must stay `if constexpr`: the reports have different fields, and with a plain
        // `if` each branch would have to compile for every report type. The last `else` depends on
        // T, so it stops the build only when a report type has no branch above; a new report
        // therefore needs its call added here.
        if constexpr (std::is_same_v<T, R::ResourceChange>)
          KalvoLogCeResourceChange(r.resource_id, r.change, r.result, r.reason);
        else if constexpr (std::is_same_v<T, R::IncLevel>)
          KalvoLogIncLevel(r.level);
        else if constexpr (std::is_same_v<T, R::GetItem>)
          KalvoLogGetItem(r.item_id, r.quantity, r.cause);
        else if constexpr (std::is_same_v<T, R::AddItem>)
          KalvoLogAddItem(r.item_id, r.quantity, r.cause);
        else if constexpr (std::is_same_v<T, R::RemoveItem>)
          KalvoLogRemoveItem(r.item_id, r.quantity, r.cause);
        else if constexpr (std::is_same_v<T, R::ItemConsume>)
          KalvoLogItemConsume(r.item_id, r.quantity);
        else if constexpr (std::is_same_v<T, R::LocationMastering>)
          KalvoLogLocationMastering(r.location_id);
        else if constexpr (std::is_same_v<T, R::LocationMasteringDuringEvent>)
          KalvoLogCEReachLocationMasteringLevelDuringEvent(r.location_id);
        else if constexpr (std::is_same_v<T, R::CoinsSpent>)
          KalvoLogCoinsSpent(r.amount, r.item_id, r.quantity);
        else if constexpr (std::is_same_v<T, R::PremiumSpent>)
          KalvoLogPremiumSpent(r.amount, r.item_id, r.quantity);
        else if constexpr (std::is_same_v<T, R::FirstPurchaseAfterConversion>)
          KalvoLogFirstPurchaseAfterConversion(r.item_id);
        else if constexpr (std::is_same_v<T, R::SocialAction>)
          KalvoLogSocialAction(r.network_id, r.action_id);
        else if constexpr (std::is_same_v<T, R::RealDealAccept>)
          KalvoLogRealDealAccept(r.offer_id, r.purchase_id);
        else if constexpr (std::is_same_v<T, R::BuySuccess>)
          KalvoLogBuySuccess(r.product_id, r.real_money);
        else if constexpr (std::is_same_v<T, R::SpentDollars>)
          KalvoLogSpentDollars();
        else if constexpr (std::is_same_v<T, R::ActionComplete>)
          KalvoLogActionComplete(r.action_id);
        else if constexpr (std::is_same_v<T, R::Converted>)
          KalvoLogCeConverted(r.purchase_id);
        else
          static_assert(!sizeof(T), "a report without its analytics call");
      },
      report);
}

// Fills the quest part of the profile's seams in place, hence the reference. Functions whose
// signature already fits are assigned directly; the lambdas adapt the rest.
void ConnectQuests(User::QuestSeams& quests) {
  quests.allowed = QuestManager::IsQuestAllowed;
  quests.item_adding = [](const std::string& item_id, const std::string& kind) {
    // Only these two kinds count here, and an item of another kind passes without effect. The
    // counting by quantity is separate, in `item_added`, which isn't told the kind.
    if (kind == ItemType::ARTIFACT)
      QuestManager::IncreaseTaskCounterByCollectArtifact(item_id);
    else if (kind == ItemType::COLLECTION_FINAL)
      QuestManager::IncreaseTaskCounterByCollectCollection(item_id);
  };
  // The count is handed on as it comes, so adding 3 of an item is one call with 3, not three
  // calls.
  quests.item_added = [](const std::string& item_id, double count) {
    QuestManager::IncreaseTaskCounterByAddItem(item_id, count);
  };
  quests.item_used = [](const std::string& item_id) {
    QuestManager::IncreaseTaskCounterByItemUse(item_id);
  };
  quests.experience_gained = QuestManager::GainExperienceIncreaseTaskCounter;
  quests.scene_money_spent = QuestManager::ExpendMoneyIncreaseTaskCounter;
}

// The service is given ids only, never the new amounts.
void ConnectFriendsService(User::FriendsServiceSeams& friends) {
  // One change of an item refreshes three separate counts under the same id: as a resource, as a
  // gift and in help requests. Dropping one of the calls would leave that count unrefreshed by
  // this seam.
  friends.item_counts_changed = [](const std::string& item_id) {
    Kithaven::SetResourceItemCount(item_id);
    Kithaven::SetGiftItemCount(item_id);
    Kithaven::SetHelpRequestItemCount(item_id);
  };
  // A resource touches the first of the three counts alone; gifts and help requests are left as
  // they are.
  friends.resource_count_changed = [](const std::string& resource_id) {
    Kithaven::SetResourceItemCount(resource_id);
  };
  friends.wishlist_changed = Kithaven::SetWishlistItems;
}

void ConnectPurchases(User::PurchaseSeams& purchases) {
  // A product the balance doesn't know gives no info and is answered with false; the check has to
  // stand before the access to `kind`. The kind is compared exactly, case included.
  purchases.is_real_deal_product = [](const std::string& product_id) {
    const auto product = PurchaseRestore::BalanceProductInfo(product_id);
    return product && product->kind == "real_deal";
  };
  // The profile hands the payload over as text, while the offers take it in the form
  // `PurchasePayload::Read` makes of it, so it is parsed here on the way.
  purchases.restore_real_deal = [](const std::string& product_id, const std::string& payload) {
    return offersManager::restoreRealDeal(product_id, PurchasePayload::Read(payload));
  };
  purchases.consume_stamps_deal = offersManager::consumeStampsDeal;
  purchases.consume_gold_deal = offersManager::consumeGoldDeal;
  purchases.consume_real_deal = offersManager::consumeRealDeal;
  // `onPurchase()` returns the handler and the second pair of parentheses runs it. Both happen
  // when a deal is granted, so the handler is the one in place at that moment, not the one at
  // connection time.
  purchases.real_deal_granted = [] { KalvoOfferManager::onPurchase()(); };
  purchases.join_chest_part = PurchasePayload::JoinChestPart;
  purchases.keep_with_friends_service = Kithaven::Purchase;
}

}  // namespace

// Only the first call in a run fills the seams. A later one returns at the flag, so a seam that
// was replaced in the meantime keeps its replacement.
void ConnectProfile() {
  ProfileState& state = Run().Get<ProfileState>();
  if (state.connected) return;
  state.connected = true;
  // Must stay a reference: the assignments below and the two helpers write through it into the
  // profile's own seams.
  User::ProfileSeams& seams = User::GetSeams();
  seams.report = SendToAnalytics;
  seams.downloads.content_missing = DownloadTriggers::IsContentMissing;
  seams.downloads.pack_downloaded = DownloadTriggers::IsPackDownloaded;
  ConnectQuests(seams.quests);
  // `gained` is passed through unchanged, so the achievements are notified with false as well as
  // with true.
  seams.statistic_increased = [](const std::string& group, bool gained) {
    AchievementSystem::NotifyAchievement(group, gained);
  };
  seams.location_open = [](const std::string& location_id) {
    FoundItemGenerator::AddFoundItemInHouse(location_id);
  };
  ConnectFriendsService(seams.friends_service);
  ConnectPurchases(seams.purchases);
}

}  // namespace qm::Seams
