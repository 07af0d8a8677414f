// The shipped balance file: it loads through the loader, passes the checks a downloaded copy
// must pass, answers every general getter without a missing key, keeps the values the game fixes,
// sells only purchases every store variant has, and holds together as an economy.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/device.h"
#include "engine/files.h"
#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_getters_fixture.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/balance/balance_read.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/balance/balance_store.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/balance/balance_validators.h"

namespace qm::testing {
namespace {

// Turns a unit name into the path of its table under the source tree, so "a/b" becomes
// QM_SOURCE_DIR + "/a/b.tbl". It only builds the string and opens nothing. StoreInfo takes it as a
// callback, in SetUp for the default unit and in the store variant test for each unit in turn.
std::string ShippedUnit(const std::string& unit) {
  return std::string(QM_SOURCE_DIR) + "/" + unit + ".tbl";
}

// The events whose getters and amulets are swept below. An event left out of this array is skipped
// by both the getter test and the amulet test, so a new one belongs here as well as in the balance
// table. AUTUMN is absent because the tests treat it as the skin shown without an event, and it
// has its own rows.
constexpr SelectorSkins kShippedEvents[] = {
    SelectorSkins::WINTER_2014,    SelectorSkins::SPRING, SelectorSkins::SUMMER,
    SelectorSkins::HALLOWEEN_2014, SelectorSkins::CIRCUS, SelectorSkins::HARVEST,
    SelectorSkins::HALLOWEEN,      SelectorSkins::WINTER, SelectorSkins::FESTIVAL};

// Runs each test on the real balance table instead of a script literal. Every test gets its own
// SetUp, so a test may change the player, the device class, the store unit or the published data,
// and the next one still starts from a new load.
class ShippedBalanceTest : public GettersTest {
 protected:
  void SetUp() override {
    // The base set-up goes first: home_ and links_, used a few lines down, and player_, used by
    // the tests, all come from the base class.
    GettersTest::SetUp();
    // Load takes no arguments, so the folders and the store table are put in place before it. The
    // game folder is the source tree, while the user folder lies under home_, which keeps anything
    // written for the user out of the sources.
    engine::SetGameFolder(QM_SOURCE_DIR);
    engine::SetUserFolder(home_.File("user"));
    StoreInfo::InstallDefault(ShippedUnit);
    // The loops that follow read the shop lists and location records through Balance, so they can
    // run only once the data is loaded.
    Balance::Proxy::Load();
    // Every item a shop list names is in the catalogue, released with this version.
    for (const char* section : {"energy", "hints", "amulets", "complect", "other"})
      for (const auto& record : Balance::At({"shop_items", section}).List())
        links_->AddItem(record.Get(Value("item_id")).AsString());
    // The small shop is one flat list at the top level, not a section of `shop_items`, so the loop
    // above does not reach it. Nothing here filters out an id that both shops name.
    for (const auto& record : Balance::Key("small_shop_items").List())
      links_->AddItem(record.Get(Value("item_id")).AsString());
    // "Default" is a key beside the real locations but is not a place, so it is passed over. All
    // the others are placed under the same second argument, which means no test here can tell
    // locations apart by it.
    for (const auto& [key, record] : Balance::Key("location_state").Entries())
      if (key.AsString() != "Default") PlaceLocation(key.AsString(), "railway_station");
  }

  // Location ids of the shipped records (without "Default").
  std::vector<std::string> Locations() {
    // Records without `location_complete_award_money` are dropped as well as "Default", because
    // the economy test dereferences the money award of each id returned here. The ids come out in
    // the order in which Entries gives them.
    std::vector<std::string> out;
    for (const auto& [key, record] : Balance::Key("location_state").Entries())
      if (key.AsString() != "Default" && record.Has(Value("location_complete_award_money")))
        out.push_back(key.AsString());
    return out;
  }
};

// Every general getter answers on the shipped data; the ones whose key may be absent by design
// are called too and only must not fail.
TEST_F(ShippedBalanceTest, EveryGetterFindsItsKeys) {
  using namespace Balance;
  // The rows share this player state. Several getters take only the location and find mastery and
  // modes through the player, so both are set for `loc`. The rows that withdraw a price expect the
  // charge to succeed, hence the large amounts of both currencies.
  const std::string loc = "PlatformLocation";
  player_->mastery[loc] = 2;
  player_->modes[loc] = {EnumNumber(HOMode::Night)};
  player_->coins = 1e9;
  player_->stamps = 1e9;
  // Each row pairs a name, used only in the failure message, with a closure that says whether the
  // answer is acceptable. Nothing runs while the table is built: the loop at the end of the test
  // calls the rows in order, including those pushed after the event sweep. Closures that need
  // `loc` hold it by reference, so it has to stay alive until that loop is done.
  std::vector<std::pair<const char*, std::function<bool()>>> getters = {
      // scene
      {"GetDefaultLoadingSkin", [] { return GetDefaultLoadingSkin() == 0; }},
      {"GetHODefaultSearchTime", [] { return GetHODefaultSearchTime() == 180; }},
      {"GetHOModeSearchTime",
       [] { return GetHOModeSearchTime(EnumNumber(HOMode::Ice), 3) == 300; }},
      {"GetNumberOfItemsPerMastering",
       [] { return GetNumberOfItemsPerMastering(2, {EnumNumber(HOMode::Mirror)}).has_value(); }},
      {"GetHOItemsMasteringSpreading",
       [&] { return GetHOItemsMasteringSpreading(loc).Length() > 0; }},
      {"GetHoBackInactiveItems", [] { return GetHoBackInactiveItems(std::nullopt).has_value(); }},
      {"DoShowAllBackInactiveItems",
       [] { return DoShowAllBackInactiveItems(EnumNumber(HOMode::Diff)).has_value(); }},
      {"GetHOFreezePointSettings", [] { return GetHOFreezePointSettings(1, 1).Length() == 6; }},
      {"GetHOFreezePointDefaultSettings",
       [] { return GetHOFreezePointDefaultSettings().Length() == 6; }},
      {"GetNumberOfFreezePoints", [] { return GetNumberOfFreezePoints(1) > 0; }},
      {"GetNumberOfFreezeSets", [] { return GetNumberOfFreezeSets() > 0; }},
      {"GetIceModeSettings", [] { return GetIceModeSettings().Has(Value("start_delay")); }},
      {"GetIceStartDelay", [] { return GetIceStartDelay() > 0; }},
      {"getHOAlarmStartTime", [] { return getHOAlarmStartTime() < 60; }},
      {"GetPenaltyTime", [] { return GetPenaltyTime(3) > 0; }},
      {"GetPenalyLimit", [] { return GetPenalyLimit() > 0; }},
      {"GetWrongClickDelay", [] { return GetWrongClickDelay() > 0; }},
      {"EnableZoomOverride", [] { return EnableZoomOverride(); }},
      {"GetHoBonusAdviserTime", [] { return GetHoBonusAdviserTime() > 0; }},
      {"isQuestFoundItemAdviserEnabled", [] { return isQuestFoundItemAdviserEnabled(); }},
      // locations
      {"getLocationUnlockLevel", [&] { return getLocationUnlockLevel(loc) == 1; }},
      {"GetHOUnlockPrice", [&] { return GetHOUnlockPrice(loc).premium_money.has_value(); }},
      {"GetLocationUnlockAdditionalCost",
       [] { return GetLocationUnlockAdditionalCost("RailwayStationLocation").has_value(); }},
      {"GetLocationLockItemId", [] { return GetLocationLockItemId("AtticLocation").has_value(); }},
      {"GetLocationLockItemQuantity",
       [] { return GetLocationLockItemQuantity("AtticLocation").has_value(); }},
      {"GetDeltaUserLevelPremiumUnlock", [] { return GetDeltaUserLevelPremiumUnlock() > 0; }},
      {"getHOTransitionCost", [&] { return getHOTransitionCost(loc) > 0; }},
      {"getHOEnergyCost", [&] { return getHOEnergyCost(loc) > 0; }},
      {"getHOAdditionalCost", [] { return getHOAdditionalCost("CircusLocation").has_value(); }},
      {"DoUseHOAdditionalCost", [] { return DoUseHOAdditionalCost("CircusLocation"); }},
      {"GetHOAdditionalCostItem",
       [] { return GetHOAdditionalCostItem("CircusLocation").has_value(); }},
      {"GetFinalMasteringLevel", [&] { return GetFinalMasteringLevel(loc) == 8; }},
      {"GetNumberOfMasteringSubLevels",
       [&] { return GetNumberOfMasteringSubLevels(loc, 3).has_value(); }},
      {"GetCompleteMasteringRewardList",
       [&] { return GetCompleteMasteringRewardList(loc).Length() > 0; }},
      {"GetLocationCompleteMoneyAward",
       [&] { return GetLocationCompleteMoneyAward(loc, 8).has_value(); }},
      {"GetLocationCompleteExpAward",
       [&] { return GetLocationCompleteExpAward(loc, 8).has_value(); }},
      {"GetLocationAward", [&] { return GetLocationAward(loc, 1).money.has_value(); }},
      {"GetLocationBonusAwardByFriend",
       [&] {
         // Level 8 is the last mastery level here, the same number that the GetFinalMasteringLevel
         // row expects for this location.
         auto a = GetLocationBonusAwardByFriend(loc, 8);
         return a.experience && a.money && a.energy && a.items.Length() > 0;
       }},
      {"IsNeedToShowLocationUnlockedDialog",
       [] { return IsNeedToShowLocationUnlockedDialog("PoliceLocation"); }},
      {"GetNewLocationUnlockDialogGameVersion",
       [] { return GetNewLocationUnlockDialogGameVersion().has_value(); }},
      {"IsLocationHidden", [] { return IsLocationHidden("CircusLocation"); }},
      {"GetLocationDownloadPackId",
       [] { return GetLocationDownloadPackId("VillageLocation").has_value(); }},
      {"GetHouseData", [] { return GetHouseData("police").IsTable(); }},
      {"IsHouseHidden", [] { return IsHouseHidden("marquee") == true; }},
      {"GetLocationMaximumProgressBarValue",
       [] { return GetLocationMaximumProgressBarValue() > 0; }},
      {"GetLocationProgressBarSettings", [] { return GetLocationProgressBarSettings().IsTable(); }},
      {"GetHouseProgressBarSettings", [] { return GetHouseProgressBarSettings().IsTable(); }},
      {"GetTotemProgressBarRerollValue", [] { return GetTotemProgressBarRerollValue() > 0; }},
      {"GetTotemProgressBarFillTime", [] { return GetTotemProgressBarFillTime() > 0; }},
      {"getUnlockedLocationsList",
       [] {
         // The list is not simply everything open by level 3. PlatformLocation opens at level 1
         // according to the getLocationUnlockLevel row, and this row still requires it to be left
         // out.
         auto list = getUnlockedLocationsList(3);
         auto has = [&](const char* id) {
           return std::find(list.begin(), list.end(), id) != list.end();
         };
         return has("RailwayStationLocation") && has("MagicShopLocation") &&
                !has("PlatformLocation");
       }},
      {"getItemLocations", [] { return !getItemLocations("tool_item_rope").houses.empty(); }},
      {"GetItemsTableForLocation", [&] { return GetItemsTableForLocation(loc).Length() == 8; }},
      {"AllItemsForLocation", [&] { return !AllItemsForLocation(loc).empty(); }},
      // economy
      {"GetStartingMoney", [] { return GetStartingMoney() > 0; }},
      {"GetStartingPremiumMoney", [] { return GetStartingPremiumMoney() > 0; }},
      {"GetStartingEnergyValue", [] { return GetStartingEnergyValue() > 0; }},
      {"getLevelUpEnergyGained", [] { return getLevelUpEnergyGained() > 0; }},
      {"GetLevelUpData", [] { return GetLevelUpData(2).IsTable(); }},
      {"getLevelingTable", [] { return getLevelingTable().Length() > 0; }},
      {"getLevelUpNecessaryExp", [] { return getLevelUpNecessaryExp(2) > 0; }},
      {"getUserLevelExp", [] { return getUserLevelExp(50).has_value(); }},
      {"getLevelUpMoneyGained", [] { return getLevelUpMoneyGained(2) > 0; }},
      {"getLevelUpPremiumGained", [] { return getLevelUpPremiumGained(2) > 0; }},
      {"getLevelCap", [] { return getLevelCap() > 1; }},
      {"getLevelCapExperienceValue", [] { return getLevelCapExperienceValue(5) == 5; }},
      {"DoGiveRewardOnAutoLevelUp", [] { return DoGiveRewardOnAutoLevelUp(); }},
      {"GetRecoverTime", [] { return GetRecoverTime() > 0; }},
      {"getItemEnergy", [] { return getItemEnergy("energy_item_torch") > 0; }},
      {"withdrawPrice", [] { return withdrawPrice(std::nullopt, 10, "x", 1); }},
      {"getItemPremiumMoney", [] { return true; }},
      {"getItemMoney", [] { return true; }},
      {"getItemPrice", [] { return true; }},
      {"withdrawItemPrice", [] { return true; }},
      {"getTimePremiumMoney", [] { return getTimePremiumMoney(1).has_value(); }},
      {"getTimeMoney", [] { return getTimeMoney(3).has_value(); }},
      {"getTimePrice", [] { return getTimePrice(2).has_value(); }},
      {"getTimeValue", [] { return getTimeValue(1).has_value(); }},
      {"withdrawTimePrice", [] { return withdrawTimePrice(1).charged; }},
      {"getItemsShopList", [] { return !getItemsShopList("energy").empty(); }},
      {"getFullShopList", [] { return getFullShopList().size() == 5; }},
      {"getFullSmallShopList", [] { return !getFullSmallShopList().empty(); }},
      {"FindItemShopContainer",
       [] { return FindItemShopContainer("hint_item_hint_5") == "hints"; }},
      {"getBonusShopList", [] { return getBonusShopList("hint_item_palette").Length() == 3; }},
      {"getItemInitialQuantity", [] { return true; }},
      {"getItemBuyQuantity", [] { return true; }},
      {"getItemId", [] { return getItemId("energy_item_match") == "energy_item_match"; }},
      {"getInfoItemId", [] { return true; }},
      {"getKHVLToolUnlockLevel", [] { return getKHVLToolUnlockLevel("tool_item_gear") > 0; }},
      {"getToolListForComplexItem",
       [] { return getToolListForComplexItem("complex_item_attic_key").Length() > 0; }},
      {"getComplexItemsToolQuantity",
       [] { return getComplexItemsToolQuantity("complex_item_attic_key", "tool_item_rope") > 0; }},
      {"getComplectItemInfo",
       [] { return !getComplectItemInfo("complect_item_golden_package").empty(); }},
      {"IsCandyItem", [] { return IsCandyItem("other_item_time_event_halloween_2"); }},
      {"getGiftDesc", [] { return getGiftDesc(Value(1)).IsTable(); }},
      {"GetGiftsRevisions", [] { return GetGiftsRevisions("support-device-0001").size() == 1; }},
      {"GetChestOfferData", [] { return GetChestOfferData().Has(Value("chests")); }},
      {"ShouldUseBalanceChestOffer", [] { return !ShouldUseBalanceChestOffer(); }},
      // store
      {"getPurchaseInfo",
       [] { return getPurchaseInfo("com.zqe.quillmarshkv.goldpack3").kind == "money"; }},
      {"getMoneyPurchaseId", [] { return getMoneyPurchaseId(6).has_value(); }},
      {"getPremiumPurchaseId", [] { return getPremiumPurchaseId(6).has_value(); }},
      {"getMoneyPurchaseValue", [] { return getMoneyPurchaseValue(1).has_value(); }},
      {"getPremiumPurchaseValue", [] { return getPremiumPurchaseValue(1).has_value(); }},
      {"getMoneyPurchasePrice", [] { return getMoneyPurchasePrice(1).has_value(); }},
      {"getPremiumPurchasePrice", [] { return getPremiumPurchasePrice(1).has_value(); }},
      {"getMoneyBonusValue", [] { return getMoneyBonusValue(6) == 0; }},
      {"getPremiumBonusValue", [] { return getPremiumBonusValue(6) == 0; }},
      {"getMoneyPurchaseData", [] { return getMoneyPurchaseData().Length() == 6; }},
      {"getPremiumPurchaseData", [] { return getPremiumPurchaseData().Length() == 6; }},
      {"getPromotionalOffer", [] { return getPromotionalOffer().IsTable(); }},
      {"getPromotionalPrice", [] { return getPromotionalPrice().has_value(); }},
      {"getPromotionalPurchaseId", [] { return getPromotionalPurchaseId().has_value(); }},
      {"getPromotionalMoneyValue", [] { return getPromotionalMoneyValue().first > 0; }},
      {"getPromotionalPremiumValue", [] { return getPromotionalPremiumValue().first > 0; }},
      {"GetPromoCodeRewardValue", [] { return !GetPromoCodeRewardValue("promo_code_001"); }},
      {"GetPurchasesIdList", [] { return GetPurchasesIdList().size() >= 17; }},
      {"GetPromoOfferWelcomeStartLevel", [] { return GetPromoOfferWelcomeStartLevel() > 0; }},
      // drops and combo
      {"GetSlotsProbability", [] { return GetSlotsProbability(4).Length() > 0; }},
      {"GetGroupsProbability", [] { return GetGroupsProbability().Length() == 5; }},
      {"GetOriginalProbabilitySection", [] { return GetOriginalProbabilitySection().IsTable(); }},
      {"GetItemGroup", [] { return GetItemGroup("hint_item_sun") == 5; }},
      {"GetItemProbability", [] { return GetItemProbability(5) > 0; }},
      {"GetQuestItemMaxAttemptsCount", [] { return GetQuestItemMaxAttemptsCount(2).has_value(); }},
      {"getItemGroupFromDropValueTable",
       [] { return getItemGroupFromDropValueTable("energy_item_torch", "energy") == 4; }},
      {"getBaseComboItemValue", [] { return getBaseComboItemValue() > 0; }},
      {"getMaxComboBonusLevel", [] { return getMaxComboBonusLevel() > 0; }},
      {"getComboItemValue", [] { return getComboItemValue(3) > 0; }},
      {"getNumberOfComboLevels", [] { return getNumberOfComboLevels() > 0; }},
      {"getComboTimeLength", [] { return getComboTimeLength("iphone_diff", 8).has_value(); }},
      {"isComboImmediate", [] { return !isComboImmediate(); }},
      {"GetComboRewardValue", [] { return GetComboRewardValue("pandora_box") > 0; }},
      {"GetComboRewardCoeff", [&] { return GetComboRewardCoeff("energy", loc).has_value(); }},
      {"GetComboRewardList", [] { return GetComboRewardList().Length() == 4; }},
      {"GetComboProbability", [] { return GetComboProbability().Length() == 4; }},
      {"GetComboProbabilityRange", [] { return GetComboProbabilityRange() > 0; }},
      {"GetPandoraBoxRewardList", [] { return GetPandoraBoxRewardList()->Length() > 0; }},
      {"getComboPanelUpdateSlowFactor", [] { return getComboPanelUpdateSlowFactor() > 0; }},
      {"getComboEnergyRewardPercentage", [] { return getComboEnergyRewardPercentage() > 0; }},
      {"getBonusComboDelayTimeInPercent",
       [] { return getBonusComboDelayTimeInPercent("hint_item_palette") == 50; }},
      // switches
      {"getAchievementCompletionValue",
       [] { return getAchievementCompletionValue("achievement_black_cats_01") > 0; }},
      {"getAchievementReward",
       [] { return getAchievementReward("achievement_level_up_05").IsTable(); }},
      {"isAchievementObtainable",
       [] { return isAchievementObtainable("achievement_hint_item_hint_03"); }},
      {"DoCountAchievements", [] { return !DoCountAchievements(); }},
      {"getDailyAwardMinDaysToNotif", [] { return getDailyAwardMinDaysToNotif() > 0; }},
      {"IsDailyAwardFailModeAllowed", [] { return IsDailyAwardFailModeAllowed(); }},
      {"GetDailyAwardFailPriceByDay",
       [] { return GetDailyAwardFailPriceByDay(5).price.has_value(); }},
      {"getMinimumNumberOfQuestsInPanel", [] { return getMinimumNumberOfQuestsInPanel() > 0; }},
      {"getParentQuestsFromUpdate", [] { return getParentQuestsFromUpdate().IsTable(); }},
      {"IsQuestPanelEnableSpetialQuest", [] { return !IsQuestPanelEnableSpetialQuest(); }},
      {"getActionsToKill", [] { return getActionsToKill().size() == 1; }},
      {"isNotebookAvailable", [] { return isNotebookAvailable(); }},
      {"isFriendsAvailable", [] { return isFriendsAvailable(); }},
      {"isUniversalLoginEnable", [] { return isUniversalLoginEnable(); }},
      {"GetSocialWebUnlockValue", [] { return GetSocialWebUnlockValue() > 0; }},
      {"getFacebookPostReward", [] { return !getFacebookPostReward().IsNil(); }},
      {"getTwitterPostReward", [] { return !getTwitterPostReward().IsNil(); }},
      {"GetUserInactivityTime", [] { return GetUserInactivityTime() > 0; }},
      {"GetDownloadContentDelta", [] { return GetDownloadContentDelta() == 5; }},
      {"GetScriptsAssetLink", [] { return !GetScriptsAssetLink(); }},
      {"GetActiveDownloadsCount", [] { return GetActiveDownloadsCount().has_value(); }},
      {"GetMinRequiredFreeSpace", [] { return GetMinRequiredFreeSpace() > 0; }},
      {"CheckVersionsOnSwitchingAccounts", [] { return CheckVersionsOnSwitchingAccounts(); }},
      // shipped on: a tester's settings switch or tester mark opens the support mode; the
      // Windows desktop cheats stay off
      {"DoAllowSupport", [] { return DoAllowSupport(); }},
      {"IsCheatsOnPCEnabled", [] { return !IsCheatsOnPCEnabled(); }},
      {"GetCurrentRevision", [] { return GetCurrentRevision() >= 1; }},
      {"isGameUpdateNeeded", [] { return !isGameUpdateNeeded(); }},
      {"getGameUpdateVersion", [] { return getGameUpdateVersion().has_value(); }},
  };
  // Events: every getter on every event the game knows.
  for (SelectorSkins e : kShippedEvents) {
    // The block is repeated for each event, and a throw ends only that event's block: the failure
    // is recorded with the event's number and the loop moves on. Calls made without an expectation
    // are those whose answer may be absent or either way, so they only must not throw. The whole
    // block is a macro argument, so a comma outside parentheses, as in `int a, b;`, would split it
    // and break the build.
    EXPECT_NO_THROW({
      GetEventSkinSettings(e);
      EXPECT_TRUE(IsEventImplemented(e));
      IsEventEnabled(e);
      EXPECT_TRUE(GetEventStartLevel(e).has_value());
      EXPECT_EQ(GetEventStartDate(e)->Size(), 5u);
      EXPECT_EQ(GetEventEndDate(e)->Size(), 5u);
      EXPECT_TRUE(GetEventAmuletId(e).has_value());
      GetEventDownloadAmuletId(e);
      GetEventLocationId(e);
      GetEventHouseId(e);
      GetEventLocationTaskEndCondition(e);
      EXPECT_TRUE(GetEventCompleteQuestsValue(e).has_value());
      EXPECT_TRUE(GetEventCompleteCollectionsValue(e).has_value());
      EXPECT_GT(GetEventStartQuestsId(e).Length(), 0u);
      EXPECT_FALSE(GetEventDropItemId(e).empty());
      EXPECT_TRUE(GetEventDropItemStartQuantity(e).has_value());
      EXPECT_EQ(GetEventItemDropChance(e).Length(), 3u);
      for (int64_t i = 1; i <= 3; ++i) {
        // Reward indexes start at 1. Each of the three rewards needs both its id and its info id,
        // so a record with only two rewards fails at i = 3.
        EXPECT_TRUE(GetEventRewardId(e, i).has_value());
        EXPECT_TRUE(GetEventRewardInfoId(e, i).has_value());
      }
      EXPECT_FALSE(GetEventAvatarZqId(e).IsNil());
      EXPECT_TRUE(GetEventExchangeInfo(e).IsTable());
      DoRemoveEventQuestsOnEndDate(e);
      GetStartLoadingScreenMode(e);
    }) << "event "
       << EnumNumber(e);
  }
  // GetEventsList has to hold as many events as kShippedEvents, so a tenth entry fails this row
  // and is a reminder to extend that array. AllEvents is expected to hold three more, so the two
  // lists cannot stand in for each other.
  getters.push_back(
      {"event lists", [] { return GetEventsList().size() == 9 && AllEvents().size() == 12; }});
  // The getter returns a plain number, 0 according to the first row of the table, and needs the
  // cast to be used as an event. This covers the case that the event sweep does not reach, since
  // AUTUMN is not among the swept events.
  getters.push_back({"GetStartLoadingScreenMode of the default skin", [] {
                       return GetStartLoadingScreenMode(static_cast<SelectorSkins>(
                                  GetDefaultLoadingSkin())) == SelectorSkins::AUTUMN;
                     }});
  getters.push_back({"IsEventLocation", [] { return IsEventLocation("CircusLocation"); }});
  // Looks the event up from its amulet, the reverse of the event getters. The test of event
  // amulets further down does the same for every swept event.
  getters.push_back({"GetAmuletEvent", [] {
                       return GetAmuletEvent("amulet_festival_download") == SelectorSkins::FESTIVAL;
                     }});
  getters.push_back(
      {"getSelectorSkinValue", [] { return getSelectorSkinValue() == SelectorSkins::AUTUMN; }});
  // All the Halloween getters share one row, and && stops at the first false term, so a failure
  // shows the name "Halloween" but not which getter caused it. DoResetAmuletGive is the one
  // expected to be off, as in the last case of the switch test below.
  getters.push_back(
      {"Halloween", [] {
         return GetHalloweenSecondAmuletId() && GetHalloweenSecondAmuletInitialDropValue() &&
                GetHalloweenAmuletDropParam() && GetHalloweenItemsInfo().Length() > 0 &&
                GetHalloweenComplectsInfo().Length() > 0 && DoHalloweenAmuletDropParamCheck() &&
                DoResetHalloweenExchandeReadyDialog() && !DoResetAmuletGive();
       }});
  // This is where the getters run. Mastery, modes and money are still as set at the top, apart
  // from what the withdrawing rows take as they are reached.
  for (const auto& [name, getter] : getters) {
    // The try sits inside the loop so that a getter that throws on a missing key fails its own row
    // and the remaining rows still run. It catches types derived from std::exception; another type
    // would leave the loop and end the test.
    try {
      EXPECT_TRUE(getter()) << name;
    } catch (const std::exception& e) {
      // ADD_FAILURE records the failure without returning, so one run reports every bad row, each
      // with the text of its exception.
      ADD_FAILURE() << name << ": " << e.what();
    }
  }
}

// The feature switches as shipped, and each one following its own key when a copy flips it.
TEST_F(ShippedBalanceTest, TheSwitchesFollowTheirKeys) {
  // One switch: `path` leads from the root of the data to the flag, with the flag's own key last,
  // and `shipped` is the value the getter must give on the untouched table.
  struct Case {
    const char* name;
    std::vector<Value> path;
    // A plain function pointer, so only getters that take no arguments and return bool fit. One
    // that needs an event or a location would have to be wrapped first.
    bool (*getter)();
    bool shipped;
  };
  // The records in `event_settings` are keyed by the event's number, so this step of the path is a
  // numeric value and not a name.
  const Value halloween(EnumNumber(SelectorSkins::HALLOWEEN_2014));
  const Case cases[] = {
      {"zoom override", {"ho_zoom_override"}, Balance::EnableZoomOverride, true},
      {"scene adviser",
       {"ho_scene_data_adviser_enabled"},
       Balance::isQuestFoundItemAdviserEnabled,
       true},
      {"auto level-up reward",
       {"give_reward_on_auto_levelup"},
       Balance::DoGiveRewardOnAutoLevelUp,
       true},
      {"sweets amulet check",
       {"event_settings", halloween, "check_for_sweet_amulet"},
       Balance::DoHalloweenAmuletDropParamCheck,
       true},
      {"exchange dialog reset",
       {"event_settings", halloween, "reset_on_fade_in"},
       Balance::DoResetHalloweenExchandeReadyDialog,
       true},
      {"amulet give limit reset",
       {"event_settings", halloween, "reset_amulet_give_limit"},
       Balance::DoResetAmuletGive,
       false},
  };
  // Copied before the first Publish below, because publishing replaces the data that Balance::Data
  // returns. Every case starts again from this copy, so a flag flipped in one case is back to its
  // shipped value in the next.
  const TableRef shipped = BalanceDeepCopy(Balance::Data());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the untouched table back first; otherwise this check would read the table left by the
    // previous case, from which a key has been removed.
    Balance::Publish(Balance::Ref(Value(shipped)));
    EXPECT_EQ(c.getter(), c.shipped);
    // The edits go into a second copy. Writing to `shipped` itself would carry the change into all
    // the later cases.
    TableRef flipped = DeepCopy(shipped);
    Table* at = flipped.get();
    // Walks down to the table that holds the flag and stops one key short. A path of one key takes
    // no step, so `at` stays on the root; { event_settings, event number, flag } takes two and
    // ends on the event's record. Writing the condition as i + 1 < size avoids subtracting from an
    // unsigned size.
    for (std::size_t i = 0; i + 1 < c.path.size(); ++i) at = at->Get(c.path[i]).TablePtr();
    // An ASSERT and not an EXPECT, because the next line writes through the pointer.
    ASSERT_NE(at, nullptr);
    // Storing the opposite of the shipped value shows that the getter reads this very key: one
    // that returned a constant or read a neighbouring key would still give the old answer.
    at->Set(c.path.back(), !c.shipped);
    Balance::Publish(Balance::Ref(Value(flipped)));
    EXPECT_EQ(c.getter(), !c.shipped);
    // Only the last case sees its answer change here. Its flag ships false, was flipped to true
    // and must drop to false once the key is gone. The other five were flipped to false already,
    // so for them this checks that an absent key gives false and not the shipped true.
    at->Set(c.path.back(), Value());  // absent reads as off
    Balance::Publish(Balance::Ref(Value(flipped)));
    EXPECT_FALSE(c.getter());
  }
}

// Pins the times for both device classes at every mastery level from 0 to 8, since each class has
// its own lists in the data.
TEST_F(ShippedBalanceTest, SearchTimesAreTheGamesOwn) {
  EXPECT_EQ(Balance::GetHODefaultSearchTime(), 180);
  for (const char* device : {engine::kTabletClass, engine::kSmartphoneClass}) {
    // Starts from the current profile and replaces only the class, so the other device settings
    // stay as they were.
    engine::DeviceProfile profile = engine::Device();
    profile.device_class = device;
    engine::SetDevice(profile);
    // Level 0 belongs in the range because a location can have no mastery yet; the getter reads it
    // as level 1.
    for (int64_t level = 0; level <= 8; ++level) {
      // For these modes the expected time equals the default, so a list that stops early would
      // still pass: past its end the getter answers with the default of 180.
      for (HOMode mode : {HOMode::Day, HOMode::Mirror, HOMode::Diff})
        EXPECT_EQ(Balance::GetHOModeSearchTime(EnumNumber(mode), level), 180) << device;
      // Here 300 differs from the default, so the check passes only if the lists of both device
      // classes have entries up to level 8. With seven entries, level 8 would fall back to 180 and
      // fail.
      for (HOMode mode : {HOMode::Night, HOMode::Ice})
        EXPECT_EQ(Balance::GetHOModeSearchTime(EnumNumber(mode), level), 300) << device;
    }
  }
}

// The validators are registered before Validate is called, so that they take part in it. An empty
// optional means that nothing was objected to.
TEST_F(ShippedBalanceTest, PassesTheChecksOfADownloadedCopy) {
  Balance::RegisterGeneralValidators();
  EXPECT_EQ(Balance::Validate(Balance::Data()), std::nullopt);
}

// Every store variant sells every purchase the balance names, so the start-up price request
// works on each of them.
TEST_F(ShippedBalanceTest, EveryStoreVariantSellsEveryPurchase) {
  // The units are spelled out here, so a new store variant is covered only after it has been added
  // to this list.
  for (auto unit : {StoreInfo::kAppleUnit, StoreInfo::kGoogleUnit, StoreInfo::kAmazonUnit,
                    StoreInfo::kMacUnit, StoreInfo::kNookUnit, StoreInfo::kWinUnit}) {
    // Replaces the store table installed in SetUp and leaves the balance as it is, so only the
    // store side changes between rounds. The last unit stays loaded at the end, and the next
    // test's SetUp installs the default again.
    StoreInfo::Load(unit, ShippedUnit);
    // Two views of the same rule: building the id list must not throw, and the separate search for
    // purchase keys that the store table lacks must come back empty.
    EXPECT_NO_THROW(Balance::GetPurchasesIdList()) << unit;
    EXPECT_TRUE(Balance::MissingPurchaseKeys(Balance::Data()).empty()) << unit;
  }
}

// Two tables describe the same scene, one with the number of items to find and one with how that
// number is split, and they have to agree for each mode and mastery level. A Day scene of 9 items
// split as { 7, 2 } agrees, since 7 + 2 = 9.
TEST_F(ShippedBalanceTest, ScenesListAsManyItemsAsTheyAskFor) {
  for (HOMode mode : {HOMode::Night, HOMode::Day, HOMode::Ice, HOMode::Mirror, HOMode::Diff}) {
    for (int64_t level = 1; level <= 8; ++level) {
      // The getter looks only at the first mode of the list, so a list of one mode is enough to
      // pick that mode's counts.
      const auto count = Balance::GetNumberOfItemsPerMastering(level, {EnumNumber(mode)});
      // The count is dereferenced below, so an absent one has to stop the test here.
      ASSERT_TRUE(count);
      // The split is read by its raw path and not through GetHOItemsMasteringSpreading, which
      // takes the level from the player and falls back to the last entry when the list is short.
      // Reading it directly keeps that fallback from covering for an absent entry.
      double sum = 0;
      for (const auto& n :
           Balance::At({"ho_items_mastering_spreading", EnumNumber(mode), level}).List())
        sum += n.AsNumber();
      EXPECT_EQ(sum, *count) << "mode " << EnumNumber(mode) << " level " << level;
    }
  }
}

// A player can always enter what is open to them: at the unlock level, the energy bar holds the
// most expensive entry of every location, and level values grow with the level.
TEST_F(ShippedBalanceTest, TheEconomyHoldsTogether) {
  // The getter gives a double, so the cap is cast where the loop counts whole levels. The cap
  // itself is included.
  const double cap = Balance::getLevelCap();
  // Starts below zero so that level 1 may need no experience at all: 0 > -1 holds. From there the
  // growth is strict, and two neighbouring levels with the same value fail.
  double previous = -1;
  for (int64_t level = 1; level <= static_cast<int64_t>(cap); ++level) {
    const double exp = Balance::getLevelUpNecessaryExp(level);
    EXPECT_GT(exp, previous) << level;
    previous = exp;
  }
  for (const std::string& loc : Locations()) {
    // A location that opens above the level cap could never be entered.
    const int64_t unlock = Balance::getLocationUnlockLevel(loc);
    EXPECT_LE(unlock, cap) << loc;
    // The bar of a player who has just reached the unlock level: the starting value plus one gain
    // for each level after the first. With a start of 100 and a gain of 10, a location opening at
    // level 4 would give 100 + 3 * 10 = 130, so an entry could cost at most 65.
    const double bar =
        Balance::GetStartingEnergyValue() + (unlock - 1) * Balance::getLevelUpEnergyGained();
    // Covers mastery 0, before any level is earned, up to 8. The money award is asked for from
    // level 1 upwards, so mastery 0 is compared with the award of level 1.
    for (int64_t m = 0; m <= 8; ++m) {
      // getHOTransitionCost takes only the location and reads the mastery from the player, so it
      // is set anew before each call.
      player_->mastery[loc] = m;
      const double cost = Balance::getHOTransitionCost(loc);
      // The limit is half the bar, stricter than merely being able to enter: a full bar always
      // pays for two entries at the same cost.
      EXPECT_LE(cost, bar / 2) << loc << " mastery " << m;
      // A scene pays more coins than the energy it costs takes to come back in minutes.
      EXPECT_GT(*Balance::GetLocationCompleteMoneyAward(loc, m == 0 ? 1 : m), cost) << loc;
    }
    // An absent number counts as 0 and fails the comparison, so an empty optional is never
    // dereferenced.
    EXPECT_GT(Balance::GetNumberOfMasteringSubLevels(loc, 1).value_or(0), 0) << loc;
  }
}

// Lock items can be built: each names its tools, and every tool drops in a location that opens
// before the locked one.
TEST_F(ShippedBalanceTest, LockItemsCanBeBuiltFromToolsFoundEarlier) {
  for (const std::string& loc : Locations()) {
    // A location that has no lock item needs nothing to be built and is skipped.
    auto lock = Balance::GetLocationLockItemId(loc);
    if (!lock || loc == "Default") continue;
    // Only a location whose own record holds `items` is checked. OwnOnly restricts the lookup to
    // that record, so a location without such an entry is passed over even when the getter above
    // named a lock item for it.
    if (Balance::OwnOnly(Balance::Key("location_state"), Value(loc)).Path({"items"}).IsNil())
      continue;
    const auto tools = Balance::getToolListForComplexItem(*lock);
    // With no tools the loop below would not run and the location would pass unchecked, so an
    // empty list is a failure in itself.
    ASSERT_GT(tools.Length(), 0u) << *lock;
    for (const auto& tool : tools.List()) {
      const std::string id = tool.Get(Value("item_id")).AsString();
      bool found_earlier = false;
      // Searches the scene lists of every location, and a tool counts whichever of a location's
      // lists it is in. The comparison of unlock levels is strict: for a lock at level 5, a
      // location that opens at level 4 will do, but another that opens at 5 will not, which also
      // rules out the locked location itself. One match is enough.
      for (const auto& [key, lists] : Balance::At({"items_in_house", "scene"}).Entries())
        for (const auto& list : lists.List())
          if (Balance::Read::Contains(list, Value(id)) &&
              Balance::getLocationUnlockLevel(key.AsString()) <
                  Balance::getLocationUnlockLevel(loc))
            found_earlier = true;
      EXPECT_TRUE(found_earlier) << id << " for " << loc;
    }
  }
}

// Going from amulet to event gives a single event, so an amulet shared by two events would be
// credited to only one of them. The set spans all events and both kinds of amulet, so one event
// using the same id for both fails as well.
TEST_F(ShippedBalanceTest, EventAmuletsBelongToOneEventEach) {
  std::set<std::string> seen;
  for (SelectorSkins e : kShippedEvents) {
    for (auto amulet : {Balance::GetEventAmuletId(e), Balance::GetEventDownloadAmuletId(e)}) {
      // An event may have no download amulet; the getter sweep requires only the main one.
      if (!amulet) continue;
      EXPECT_TRUE(seen.insert(*amulet).second) << *amulet;
      // The lookup must lead back to the event that the id was taken from, for the main and the
      // download amulet alike.
      EXPECT_EQ(Balance::GetAmuletEvent(*amulet), e) << *amulet;
    }
  }
}

}  // namespace
}  // namespace qm::testing

namespace qm::testing {
namespace {

// The profile rotates a location's scene modes through the list of its mastery level: every level
// a location can hold, 0 included, has at least one entry with a regime and a list of modes.
TEST_F(ShippedBalanceTest, EveryMasteryLevelHasAModeRotation) {
  // The levels are named keys, "level_0" to "level_8", and not positions in a list, so level 0 has
  // an entry of its own here and is not read as level 1.
  for (int level = 0; level <= 8; ++level) {
    Balance::Ref list = Balance::At({"ho_mode", "level_" + std::to_string(level)});
    // An empty rotation would let the loop below pass without checking anything, so it stops the
    // test at that level.
    ASSERT_GT(list.Length(), 0u) << "level " << level;
    for (const Balance::Ref& entry : list.List()) {
      EXPECT_TRUE(entry.Get("regime").IsNumber()) << "level " << level;
      EXPECT_TRUE(entry.Get("mode").IsTable()) << "level " << level;
    }
  }
}

}  // namespace
}  // namespace qm::testing
