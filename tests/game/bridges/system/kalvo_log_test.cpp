// The analytics facade: every function against the local analytics log, in one table of cases
// (call -> every entry it records), then the bookkeeping rules that span several calls.
#include "game/bridges/system/kalvo_log.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <locale>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/locations.h"
#include "game/profile/user/kalvo_log_records.h"
#include "game/profile/user/user_profile.h"
#include "game/profile/user/user_resources.h"
#include "game/store/user_saves.h"
#include "services/local_analytics.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm {
namespace {

using Texts = std::vector<std::string>;

// The current screen of a case, kept alive by the run.
struct CaseScreen {
  // The engine is handed a plain pointer to the current screen, so something must own the screen
  // for as long as the case uses it.
  std::shared_ptr<engine::Screen> screen;
};

void ShowScreen(const std::string& id, const std::string& type) {
  auto screen = engine::MakeScreen<engine::Screen>(id);
  screen->SetType(type);
  engine::SetCurrentScreen(screen.get());
  // Moving the pointer leaves the screen at the same address. The new screen is already current
  // when an earlier one held here is released.
  Run().Get<CaseScreen>().screen = std::move(screen);
}

// Gives the live save, not a copy, so that a case can change a value between two calls of the
// facade.
Table& Save() {
  return *UserSaves::Data();
}
// The key must hold a table: the pointer is used without a check.
Table& Section(const char* key) {
  return *Save().Get(key).TablePtr();
}

// A player of level 7 with 250 coins, 30 stamps, 40 energy, 20 strength and 500 experience, who
// has spent 4.5 dollars, plays the gas station at bronze (quantum 4, grind 9), the porch at level
// 0 and the circus scene at wood, with stamps-received counters 5 1 2 3 4 0 6 (changed) and
// coins-received counters 10 0 20 0 0 30 0 (not changed), 89 seconds of play and one marketing
// action done.
void MakePlayer() {
  // The savegame failure events carry this version as their first value.
  Balance::SetRunningGameVersion("1.10.37");
  // The save must have its sections before the lines below reach into them through Section.
  UserSaves::Prepare();
  UserSaves::InitDelegates();
  Table& save = Save();
  // The reports use other names than the save: money is sent as 'gold' and premium_money as
  // 'stamps'.
  save.Set("money", 250);
  save.Set("premium_money", 30);
  Section("energy").Set("value", 40);
  Section("strength").Set("value", 20);
  Section("experience").Set("value", 500);
  Section("experience").Set("level", 7);
  // The spent sum is sent with two decimals, as 4.50.
  save.Set("spent_dollars", 4.5);
  // A player who has already converted gets no fail event for amulet_bank;
  // ActionFailBankAfterConversion relies on this.
  save.Set("user_converted", true);
  // The length of the first session is sent in whole minutes, rounded: 89 seconds are 1.48 minutes
  // and give 1, while 90 seconds give 2.
  save.Set("game_play_time", 89);
  // A marketing action listed as done sends no fail event, which ActionFailWhenDone checks with
  // this amulet.
  Section("amulets").Set("marketing_done", Table::Map({{"amulet_item_dove", true}}));
  // The mastering level picks the word in the events: 3 is bronze and 2 is wood. Level 0 has no
  // word, so the mastering event is not sent and the mission end says 'nil'.
  Table& scenes = Section("ho_scenes");
  scenes.Set("GasStationLocation", Table::Map({{"mastering_level", 3}}));
  scenes.Set("PorchLocation", Table::Map({{"mastering_level", 0}}));
  scenes.Set("CircusLocation", Table::Map({{"mastering_level", 2}}));
  Table& stats = Section("statistics");
  // Only the gas station has play counters. The porch has none and is reported with the defaults,
  // quantum 1 and grind 0.
  stats.Set(
      "locations",
      Table::Map({{"GasStationLocation", Table::Map({{"game_quantum", 4}, {"game_grind", 9}})}}));
  // Both arrays follow the order of kReceivedSources and need a value for each of its entries,
  // because the loop runs to the size of that list.
  const double stamps[] = {5, 1, 2, 3, 4, 0, 6};
  const double coins[] = {10, 0, 20, 0, 0, 30, 0};
  for (std::size_t i = 0; i < KalvoLogRecords::kReceivedSources.size(); ++i) {
    stats.Set(std::string("stamps_received_") + KalvoLogRecords::kReceivedSources[i], stamps[i]);
    stats.Set(std::string("coins_received_") + KalvoLogRecords::kReceivedSources[i], coins[i]);
  }
  // The flags decide whether a received event goes out at all. With one set and the other clear,
  // the cases cover both sides without further setup.
  stats.Set("stamps_received_data_changed", true);
  stats.Set("coins_received_data_changed", false);

  // The town the reports name: the gas station and the porch in their houses, a mini-game in the
  // cemetery; the circus event runs at its own location; a stamp pack costs 0.99 dollars.
  testing::PlaceLocation("GasStationLocation", "gas_station");
  // The scene name in the reports is the house, an underscore and the location:
  // bakerson_str_18_PorchLocation.
  testing::PlaceLocation("PorchLocation", "bakerson_str_18");
  // The puzzle type separates this location from a hidden object scene when strength is spent at a
  // friend's.
  testing::PlaceLocation("StonePuzzle", "cemetry",
                         Table::Map({{"id", "StonePuzzle"}, {"loc_type", "puzzle"}}));
  // The balance text below uses SelectorSkins.CIRCUS as a key, so the constants are set up before
  // it is read.
  Constants::Initialize();
  // Prices are in dollars but are reported in cents: 0.99 is sent as 99, and a purchase id that is
  // not listed here as 0.
  DataReadResult balance = ReadDataText(R"(balance = {
    event_settings = { [SelectorSkins.CIRCUS] = { location_id = "CircusLocation" } },
    purchases = { premium_money = { { id = "com.qm.stamps_pack_1", value = 10, price = 0.99 } } },
  })",
                                        "balance.tbl", {"balance", false});
  // A balance that cannot be read ends MakePlayer here, before anything is published.
  ASSERT_TRUE(balance) << balance.error;
  Balance::Publish(Balance::Ref(Value(balance.table)));
  StoreInfo::Install(
      Table::Map({{"id", "apple"},
                  {"url", "https://store.example/quillmarsh"},
                  {"bundle_id", Table::Map({{"tablet", "com.example.qm"}})},
                  {"purchases", Table::Map({{"com.qm.stamps_pack_1", "com.qm.stamps_pack_1"}})}}),
      "kalvo test store");
  User::InstallBalanceHooks();
  // Makes the circus the current event. Together with the location_id in the balance, this is what
  // lets CircusLocation count as the event's scene.
  save.Set("selector_skin", EnumNumber(SelectorSkins::CIRCUS));
}

class KalvoLogTest : public testing::RunTest {
 protected:
  void SetUp() override {
    engine::SetGameFolder(testing::InstallShippedFiles(home_.path() / "game"));
    // The log is installed before the player is made. Cases that expect no entries therefore also
    // show that the setup itself records nothing.
    services::Install(analytics_);
    MakePlayer();
  }
  // Every entry recorded so far: report and mode lines as the log writes them, event texts as sent.
  Texts Recorded() const {
    // Returns a copy taken at this moment; calls made later do not change it.
    Texts texts;
    for (const auto& entry : analytics_->entries()) texts.push_back(entry.text);
    return texts;
  }
  // Shared with the service registry and kept here, so the case reads the same log that the facade
  // writes to.
  std::shared_ptr<services::LocalAnalytics> analytics_ =
      std::make_shared<services::LocalAnalytics>("");
};

struct EventCase {
  const char* name;
  // Runs after SetUp. The list of cases is built before any player exists, so whatever touches the
  // save belongs inside this call.
  std::function<void()> call;
  // The complete record of the call, in order; an empty list claims that the call sends nothing.
  Texts expected;
};

void PrintTo(const EventCase& c, std::ostream* os) {
  *os << c.name;
}

// A constant at namespace scope, so the lambdas below can use it without capturing it.
const std::string kGas = "gas_station_GasStationLocation";

// The two quote cases at the end expect each apostrophe as the bytes E2 80 99, the curved closing
// quotation mark, so that a value cannot close its own quotes. Their literals are split after an
// escape where a letter such as B or f follows, because it would be read as another hex digit.
std::vector<EventCase> Cases() {
  return {
      // Typed reports.
      {"Version", [] { KalvoLogVersion("1.10.37"); }, {"version('1.10.37')"}},
      {"Achivement",
       [] { KalvoLogAchivement("ach_collector_3"); },
       {"achievement('ach_collector_3')"}},
      {"QuestReceive",
       [] { KalvoLogQuestReceive("Circus_quest_12"); },
       {"quest_received('Circus_quest_12')"}},
      {"QuestComplete",
       [] { KalvoLogQuestComplete("StoryLineQuest_1"); },
       {"quest_completed('StoryLineQuest_1')"}},
      {"MissionStart",
       [] { KalvoLogMissionStart(kGas); },
       {"mission_start('gas_station_GasStationLocation')"}},
      {"MissionEnd",
       [] { KalvoLogMissionEnd(kGas, false, "time_limit"); },
       {"mission_end('gas_station_GasStationLocation', false, 'time_limit')"}},
      {"IncLevelFlushesFirst",
       [] {
         // The four numbers are counters in the order in which the report shows them, spent first
         // and earned second. The 250 in front of them is the balance from the save, which booking
         // does not change.
         User::AddCommonResourceInfo("gold", 0, 50, 0, 0);
         // The new level flushes the booked resources first, so what was earned on the old level
         // is reported before the level line.
         KalvoLogIncLevel(8);
       },
       {"resource_balance('gold', 250, 0, 50, 0, 0)", "level(8, true)"}},
      {"SocialAction",
       [] { KalvoLogSocialAction("facebook", "facebook_login"); },
       {"social_action('facebook', 'facebook_login')"}},
      {"ResourceChangeWhenBooked",
       [] {
         // Only a resource with a booking is reported. The next case makes the same call without
         // one and expects nothing.
         User::AddCommonResourceInfo("stamps", 2, 0, 5, 0);
         KalvoLogResourceChange("stamps", 30);
       },
       {"resource_balance('stamps', 30, 2, 0, 5, 0)"}},
      {"ResourceChangeUnbookedSendsNothing", [] { KalvoLogResourceChange("stamps", 30); }, {}},
      {"CommonResourceChangeInOrder",
       [] {
         // The resources are booked in the reverse of the order expected below: the flush has a
         // fixed order of gold, stamps, energy and strength, whatever came first.
         User::AddCommonResourceInfo("strength", 3, 0, 0, 0);
         User::AddCommonResourceInfo("energy", 0, 0, 0, 1);
         User::AddCommonResourceInfo("stamps", 0, 0, 7, 0);
         User::AddCommonResourceInfo("gold", 9, 0, 0, 0);
         KalvoLogCommonResourceChange();
       },
       {"resource_balance('gold', 250, 9, 0, 0, 0)", "resource_balance('stamps', 30, 0, 0, 7, 0)",
        "resource_balance('energy', 40, 0, 0, 0, 1)",
        "resource_balance('strength', 20, 3, 0, 0, 0)"}},
      {"GameQuantumBegin",
       [] { KalvoLogGameQuantumBegin("GasStationLocation"); },
       {"game_quantum_begin('gas_station_GasStationLocation', 4, 9)"}},
      {"GameQuantumBeginFreshLocation",
       [] { KalvoLogGameQuantumBegin("PorchLocation"); },
       {"game_quantum_begin('bakerson_str_18_PorchLocation', 1, 0)"}},
      {"GameQuantumBeginWithoutLocation", [] { KalvoLogGameQuantumBegin(std::nullopt); }, {}},
      {"GameQuantumEnd",
       [] { KalvoLogGameQuantumEnd("GasStationLocation", true, 95.5); },
       {"game_quantum_end('gas_station_GasStationLocation', 4, 9, true, 95.5)"}},
      {"GameQuantumEndWithoutDuration",
       [] { KalvoLogGameQuantumEnd("GasStationLocation", false, std::nullopt); },
       {"game_quantum_end('gas_station_GasStationLocation', 4, 9, false, 0)"}},
      {"GameQuantumEndWithoutLocation", [] { KalvoLogGameQuantumEnd(std::nullopt, true, 3); }, {}},
      {"DownloadPrompt",
       [] { KalvoLogDownloadPrompt("AmbiensPack01", 1048576); },
       {"download_prompt('AmbiensPack01', 1048576)"}},
      {"DownloadConfirm",
       [] { KalvoLogDownloadConfirm("SoundTrack", 2.5e7); },
       {"download_confirm('SoundTrack', 25000000)"}},
      {"ItemConsumeInScene",
       [] {
         // On a hidden object screen the screen's id is taken as the location, so the report
         // carries its scene name and its quantum, 4.
         ShowScreen("GasStationLocation", "hidden");
         KalvoLogItemConsume("hint_magnifier", 1);
       },
       {"item_consumed('hint_magnifier', 1, 'gas_station_GasStationLocation', 4)"}},
      {"ItemConsumeOnTheMap",
       [] {
         // Any item used outside a scene still has to be reported. The map gives an empty scene
         // and quantum 0, the same as having no screen at all.
         ShowScreen("SelectorScreen", "adventure");
         KalvoLogItemConsume("energy_item_box_of_matches", 2);
       },
       {"item_consumed('energy_item_box_of_matches', 2, '', 0)"}},
      {"ItemConsumeWithoutScreen",
       [] { KalvoLogItemConsume("hint_magnifier", 1); },
       {"item_consumed('hint_magnifier', 1, '', 0)"}},
      {"AddItemGifted",
       [] { KalvoLogAddItem("amulet_item_dove", 1, "gifted"); },
       {"item_gift('amulet_item_dove', 1)"}},
      {"AddItemConversionEarns",
       [] { KalvoLogAddItem("amulet_item_dove", 2, "conversion"); },
       {"item_earned('amulet_item_dove', 2)"}},
      {"AddItemConvertionIsSilent",
       [] { KalvoLogAddItem("amulet_item_dove", 2, "convertion"); },
       {}},
      {"AddItemSupportIsSilent", [] { KalvoLogAddItem("amulet_item_dove", 2, "support"); }, {}},
      {"AddItemPurchaseIsSilent", [] { KalvoLogAddItem("amulet_item_dove", 2, "purchase"); }, {}},
      {"AddItemWithoutCause",
       [] { KalvoLogAddItem("amulet_item_dove", 3); },
       {"item_earned('amulet_item_dove', 3)"}},
      {"AddItemOnPurchaseRealMoney",
       [] { KalvoLogAddItemOnPurchase("amulet_bank", 1, true, "", 0, "com.qm.stamps_pack_1"); },
       {"item_bought_for_money('amulet_bank', 1, 99)"}},
      {"AddItemOnPurchaseWithoutPrice",
       [] { KalvoLogAddItemOnPurchase("amulet_bank", 1, true, "", 0, "com.qm.unknown"); },
       {"item_bought_for_money('amulet_bank', 1, 0)"}},
      {"AddItemOnPurchaseForStamps",
       [] { KalvoLogAddItemOnPurchase("hint_magnifier", 5, false, "stamps", 12, "unused"); },
       {"item_bought_for_resource('hint_magnifier', 5, 'stamps', 12)"}},
      {"ItemBuyForMoney",
       [] { KalvoLogItemBuyForMoney("hint_magnifier", 2, 4.5); },
       {"item_bought_for_money('hint_magnifier', 2, 450)"}},
      {"ItemBuyForResource",
       [] { KalvoLogItemBuyForResource("hint_magnifier", 1, "gold", 150); },
       {"item_bought_for_resource('hint_magnifier', 1, 'gold', 150)"}},
      {"SetModeTickId", [] { KalvoSetModeTickId(KalvoLogCause::MODE_TICK::MAP); }, {"mode('map')"}},
      {"BuyAttemptAndSuccessSendNothing",
       [] {
         // These two stay silent on purpose in this table: the purchase events come from the CE
         // functions in the cases that follow.
         KalvoLogBuyAttempt("com.qm.stamps_pack_1", true);
         KalvoLogBuySuccess("com.qm.stamps_pack_1", true);
       },
       {}},

      // Custom events.
      {"CEBuyAttempt",
       [] { KalvoLogCEBuyAttempt("com.qm.stamps_pack_1", true); },
       {"ce_buy_attempt('com.qm.stamps_pack_1', true)"}},
      {"CEBuySuccess",
       [] { KalvoLogCEBuySuccess("shop_hint_magnifier", false); },
       {"ce_buy_success('shop_hint_magnifier', false)"}},
      {"CENotEnoughEnergy",
       [] { KalvoLogCENotEnoughEnergy("GasStationLocation"); },
       {"ce_not_enough_energy('gas_station_GasStationLocation')"}},
      {"CENotEnoughItems",
       [] { KalvoLogCENotEnoughItems("GasStationLocation", "Match"); },
       {"ce_not_enough_items('gas_station_GasStationLocation', 'Match')"}},
      {"CeResourceChangeNegative",
       [] { KalvoLogCeResourceChange("gold", -5, 245, "spent_buy_item"); },
       {"ce_resource_change('gold', -5, 245, 'spent_buy_item')"}},
      {"CeResourceChangeFraction",
       [] { KalvoLogCeResourceChange("energy", 0.25, 40.25, "food_used"); },
       {"ce_resource_change('energy', 0.25, 40.25, 'food_used')"}},
      {"CeResourceChangeZero", [] { KalvoLogCeResourceChange("gold", 0, 250, "x"); }, {}},
      {"CeResourceChangeNone",
       [] { KalvoLogCeResourceChange("gold", std::nullopt, 250, "x"); },
       {}},
      {"SpentDollars", [] { KalvoLogSpentDollars(); }, {"ce_spent_dollars(4.50)"}},
      {"CeConverted",
       [] { KalvoLogCeConverted("com.qm.stamps_pack_1"); },
       {"ce_converted(7, 'com.qm.stamps_pack_1')"}},
      {"SavegameLoadFailure",
       [] { KalvoLogSavegameLoadFailure(true, "CRC check failed"); },
       {"savegame_load_failed('1.10.37', true, 'CRC check failed')"}},
      {"SavegameLoadFailureUnknown",
       [] { KalvoLogSavegameLoadFailure(false, std::nullopt); },
       {"savegame_load_failed('1.10.37', false, 'UNKNOWN')"}},
      {"SavegameUpgradeFailure",
       [] { KalvoLogSavegameUpgradeFailure(false, "1.5.0"); },
       {"savegame_upgrade_failed('1.10.37', false, '1.5.0')"}},
      {"SavegameUpgradeFailureUnknown",
       [] { KalvoLogSavegameUpgradeFailure(true, std::string()); },
       {"savegame_upgrade_failed('1.10.37', true, 'UNKNOWN')"}},
      {"CollectionComplete",
       [] { KalvoLogCollectionComplete("collection_clocks"); },
       {"ce_collection_complete('collection_clocks')"}},
      {"ArtifactComplete",
       [] { KalvoLogArtifactComplete("artifact_lantern"); },
       {"ce_artifact_complete('artifact_lantern')"}},
      {"ActionStart",
       [] { KalvoLogActionStart("amulet_bank"); },
       {"ce_action_start('amulet_bank', 7)"}},
      {"ActionFail",
       [] { KalvoLogActionFail("amulet_halloween"); },
       {"ce_action_fail('amulet_halloween')"}},
      {"ActionFailBankAfterConversion", [] { KalvoLogActionFail("amulet_bank"); }, {}},
      {"ActionFailWhenDone", [] { KalvoLogActionFail("amulet_item_dove"); }, {}},
      {"ActionCompleteWithPurchase",
       [] { KalvoLogActionComplete("amulet_bank", "com.qm.stamps_pack_1"); },
       {"ce_action_complete('amulet_bank', 7, 'com.qm.stamps_pack_1')"}},
      {"ActionCompleteWithoutPurchase",
       [] { KalvoLogActionComplete("amulet_bank"); },
       {"ce_action_complete('amulet_bank', 7)"}},
      {"LocationMastering",
       [] { KalvoLogLocationMastering("GasStationLocation"); },
       {"ce_ho_scene_mastering_complete('gas_station_GasStationLocation', 'bronze', 1)"}},
      {"LocationMasteringCounter",
       [] { KalvoLogLocationMastering("GasStationLocation", 3); },
       {"ce_ho_scene_mastering_complete('gas_station_GasStationLocation', 'bronze', 3)"}},
      {"LocationMasteringLevel0", [] { KalvoLogLocationMastering("PorchLocation"); }, {}},
      {"TutorialStageComplete",
       [] { KalvoLogTutorialStageComplete("tutorial_stage_3"); },
       {"tutorial_stage_3()"}},
      {"TutorialStageEmpty",
       [] {
         // The stage name itself becomes the name of the event, as in tutorial_stage_3(), so
         // without a name there is nothing to send. Empty and absent are treated alike.
         KalvoLogTutorialStageComplete(std::string());
         KalvoLogTutorialStageComplete(std::nullopt);
       },
       {}},
      {"CoinsSpent",
       [] { KalvoLogCoinsSpent(150, "hint_magnifier", 3); },
       {"ce_coins_spent(150, 'hint_magnifier: 3')"}},
      {"PremiumSpentThenStampSpent",
       [] { KalvoLogPremiumSpent(12, "amulet_item_dove", 2); },
       {"ce_premium_spent(12, 'amulet_item_dove: 2')",
        "ce_stamp_spent('amulet_item_dove', 12, 'amulet_item_dove: 12')"}},
      {"StampSpent",
       [] { KalvoLogStampSpent(4, "hint_magnifier"); },
       {"ce_stamp_spent('hint_magnifier', 4, 'hint_magnifier: 4')"}},
      {"HintSpent",
       [] { KalvoLogHintSpent("hint", "GasStationLocation", "bronze", "Text_Day"); },
       {"ce_spent_hint('hint', 'gas_station_GasStationLocation', 'bronze', 'Text_Day', "
        "'hint: gas_station_GasStationLocation: bronze: Text_Day')"}},
      {"FirstPurchaseAfterConversion",
       [] { KalvoLogFirstPurchaseAfterConversion("com.qm.stamps_pack_1"); },
       {"ce_first_purchase_after_conversion('com.qm.stamps_pack_1', 7, "
        "'com.qm.stamps_pack_1: 7')"}},
      {"CEMissionEndWithCounts",
       [] {
         // The time left is sent as a band, 55.7 as 50-60, and the result also appears joined with
         // its reason as 'true: win'. The found counts are added at the end only when they are
         // given; the next case ends with the mastering word.
         KalvoLogCEMissionEnd("GasStationLocation", true, "win", "Text_Day", 55.7,
                              KalvoFoundCounts{12, 3});
       },
       {"ce_mission_end('gas_station_GasStationLocation', 'true', 'win', 'true: win', "
        "'Text_Day', 50-60, 'bronze', 12, 3)"}},
      {"CEMissionEndWithoutMastering",
       [] { KalvoLogCEMissionEnd("PorchLocation", false, "exit", "Image_Night", 301); },
       {"ce_mission_end('bakerson_str_18_PorchLocation', 'false', 'exit', 'false: exit', "
        "'Image_Night', , 'nil')"}},
      {"CELocationUnlock",
       [] { KalvoLogCELocationUnlock("police", "PoliceLocation", "stamps", 25); },
       {"ce_unlock_scene('police_PoliceLocation', 'stamps', 25, "
        "'police_PoliceLocation: stamps: 25')"}},
      {"GetItem",
       [] { KalvoLogGetItem("hint_magnifier", 2, "quest_complete"); },
       {"ce_get_item('hint_magnifier', 2, 'quest_complete')"}},
      {"GetItemWithoutCause",
       [] { KalvoLogGetItem("hint_magnifier", 2); },
       {"ce_get_item('hint_magnifier', 2, 'nil')"}},
      {"RemoveItem",
       [] { KalvoLogRemoveItem("key_item_lens", 1, "collection_compile"); },
       {"ce_remove_item('key_item_lens', 1, 'collection_compile')"}},
      {"RemoveItemWithoutCause",
       [] { KalvoLogRemoveItem("key_item_lens", 1); },
       {"ce_remove_item('key_item_lens', 1, 'nil')"}},
      {"ActionDialog",
       [] { KalvoLogActionDialog("circus_event", "first_run"); },
       {"ce_action_dialog('circus_event', 'first_run')"}},
      {"ParcelInfo",
       [] { KalvoLogParcelInfo("complect_parcel"); },
       {"ce_parcel_info('complect_parcel')"}},
      {"ParcelExchange",
       [] { KalvoLogParcelExchange("complect_parcel"); },
       {"ce_parcel_exchange('complect_parcel')"}},
      {"EarnedSweets",
       [] { KalvoLogEarnedSweets("Offer", "special_sweets", 4); },
       {"ce_sweets_earned('Offer', 'special_sweets: 4')"}},
      {"ItemsParcelHolds",
       [] { KalvoLogItemsParcelHolds("amulet_halloween", 2); },
       {"ce_earned_from_action_parcel('amulet_halloween: 2')"}},
      {"EnergyItemUsed",
       [] { KalvoLogEnergyItemUsed("energy_item_coffee"); },
       {"ce_use_energy('energy_item_coffee')"}},
      {"BuyEnergy",
       [] { KalvoLogBuyEnergy("energy_item_coffee"); },
       {"ce_buy_energy('energy_item_coffee')"}},
      {"UseHint",
       [] { KalvoLogUseHint("hint_magnifier", "Text_Day"); },
       {"ce_use_hint('hint_magnifier', 'Text_Day')"}},
      {"BuyHint", [] { KalvoLogBuyHint("hint_magnifier"); }, {"ce_buy_hint('hint_magnifier')"}},
      {"UseAmulet",
       [] { KalvoLogUseAmulet("amulet_item_dove"); },
       {"ce_use_amulet('amulet_item_dove')"}},
      {"BuyAmulet",
       [] { KalvoLogBuyAmulet("amulet_item_dove"); },
       {"ce_buy_amulet('amulet_item_dove')"}},
      {"DropTalisman",
       [] { KalvoLogDropTalisman("amulet_halloween"); },
       {"ce_drop_action_talisman('amulet_halloween')"}},
      {"UseHalloweenTalisman",
       [] { KalvoLogUseHalloweenTalisman("amulet_sweet_basket", "inventory"); },
       {"ce_use_action_talisman('amulet_sweet_basket', 'inventory')"}},
      {"UseHalloweenTalismanOtherItem",
       [] { KalvoLogUseHalloweenTalisman("amulet_halloween", "inventory"); },
       {}},
      {"SpecialDealShow",
       [] { KalvoLogSpecialDealShow("on_the_city_map_enter"); },
       {"ce_specialdeal_show('on_the_city_map_enter')"}},
      {"SpecialDealAcceptDropsFraction",
       [] { KalvoLogSpecialDealAccept("appOpen", "stamps_deal", 99.9); },
       {"ce_specialdeal_accept('appOpen', 'stamps_deal', 99)"}},
      {"RealDealAccept",
       [] { KalvoLogRealDealAccept("appOpen", "com.qm.stamps_pack_1"); },
       {"ce_specialdeal_accept('appOpen', 'real_deal', 'com.qm.stamps_pack_1')"}},
      {"SpecialDealCancel",
       [] { KalvoLogSpecialDealCancel("minigame_fail"); },
       {"ce_specialdeal_cancel('minigame_fail')"}},
      {"CEGetStampsOnceWhileChanged",
       [] {
         // The first call sends the seven counters in the order of kReceivedSources and clears the
         // changed flag, so the second finds nothing new.
         KalvoLogCEGetStamps();
         KalvoLogCEGetStamps();
       },
       {"ce_get_stamps(5, 1, 2, 3, 4, 0, 6)"}},
      {"CEGetCoinsUnchanged", [] { KalvoLogCEGetCoins(); }, {}},
      {"CEGetCoinsChanged",
       [] {
         // The player starts with this flag clear. Setting it is enough to release the counters
         // once, though their values are the same as before.
         KalvoLogRecords::SetReceivedCoinsDataChanged(true);
         KalvoLogCEGetCoins();
         KalvoLogCEGetCoins();
       },
       {"ce_get_coins(10, 0, 20, 0, 0, 30, 0)"}},
      {"FirstSessionDuration89sOnce",
       [] {
         // The first call stores the session length in the save, and the second sees it there and
         // sends nothing.
         KalvoLogFirstSessionDuration();
         KalvoLogFirstSessionDuration();
       },
       {"ce_duration_first_session(1)"}},
      {"FirstSessionDuration90s",
       [] {
         // One second more than the player's 89 reaches 1.5 minutes, which rounds up to 2.
         Save().Set("game_play_time", 90);
         KalvoLogFirstSessionDuration();
       },
       {"ce_duration_first_session(2)"}},
      {"CEEventStart",
       [] { KalvoLogCEEventStart(SelectorSkins::CIRCUS); },
       {"ce_circus_event_start()"}},
      {"CEEventStartWithoutWord",
       [] {
         // These skins have no word for the event's name, so the call sends nothing instead of an
         // event with a gap in its name.
         KalvoLogCEEventStart(SelectorSkins::AUTUMN);
         KalvoLogCEEventStart(SelectorSkins::HALLOWEEN_2014);
         KalvoLogCEEventStart(SelectorSkins::EASTER);
       },
       {}},
      {"CEEventFinish",
       [] { KalvoLogCEEventFinish(SelectorSkins::FESTIVAL); },
       {"ce_festival_event_finish()"}},
      {"CEEventFinishWithoutWord", [] { KalvoLogCEEventFinish(SelectorSkins::SPRING); }, {}},
      {"GetEventTaskAward",
       [] {
         // Numbers 1 to 3 are accepted, but the number alone does not decide the award: 1 gives an
         // avatar for the circus and a parcel for the winter.
         KalvLogCEGetEventTaskAward(SelectorSkins::CIRCUS, 1);
         KalvLogCEGetEventTaskAward(SelectorSkins::SUMMER, 2);
         KalvLogCEGetEventTaskAward(SelectorSkins::HARVEST, 3);
         KalvLogCEGetEventTaskAward(SelectorSkins::WINTER, 1);
       },
       {"ce_get_avatar_circus()", "ce_get_parcel_summer()", "ce_get_avatar_harvest()",
        "ce_get_parcel_winter()"}},
      {"GetEventTaskAwardOutOfRange",
       [] {
         // 0 and 4 lie just outside the accepted range. The last call has a valid number, but its
         // skin has no word.
         KalvLogCEGetEventTaskAward(SelectorSkins::CIRCUS, 0);
         KalvLogCEGetEventTaskAward(SelectorSkins::CIRCUS, 4);
         KalvLogCEGetEventTaskAward(SelectorSkins::WINTER_2014, 1);
       },
       {}},
      {"ReachMasteringDuringEvent",
       [] { KalvoLogCEReachLocationMasteringLevelDuringEvent("CircusLocation"); },
       {"ce_mastering_level_reach_circus_wood()"}},
      {"ReachMasteringElsewhere",
       [] { KalvoLogCEReachLocationMasteringLevelDuringEvent("GasStationLocation"); },
       {}},
      {"ReachMasteringWithoutEvent",
       [] {
         // Changing the skin leaves the location and its mastering as they were, so only the
         // missing event can silence the call.
         Save().Set("selector_skin", EnumNumber(SelectorSkins::AUTUMN));
         KalvoLogCEReachLocationMasteringLevelDuringEvent("CircusLocation");
       },
       {}},

      // Booking.
      {"StartingResourcesGoOutWithTheFlush",
       [] {
         // The hook supplies the amounts in place of real starting values. The first three come
         // out as gold, stamps and energy in the last counter; the fourth, 50, gets no line.
         UserSaves::Environment().starting_resources = [] {
           return UserSaves::StartingResources{100, 12, 80, 50};
         };
         // This call only books. Without the flush after it, nothing would be recorded.
         KalvoLogStartingResources();
         KalvoLogCommonResourceChange();
       },
       {"resource_balance('gold', 250, 0, 0, 0, 100)",
        "resource_balance('stamps', 30, 0, 0, 0, 12)",
        "resource_balance('energy', 40, 0, 0, 0, 80)"}},
      {"TotemAwardOfCoins",
       [] {
         // The event goes out at once with the balance after the award, 250 + 50 = 300, and the
         // amount is booked as earned. The flush still shows 250, because the facade does not pay
         // the award into the save. The arguments are coins, stamps, experience and energy, as the
         // next case shows.
         KalvoLogGaveResourcesTotemAward(50, 0, 0, 0);
         KalvoLogCommonResourceChange();
       },
       {"ce_resource_change('gold', 50, 300, 'totem_award')",
        "resource_balance('gold', 250, 0, 50, 0, 0)"}},
      {"TotemAwardOfEverything",
       [] { KalvoLogGaveResourcesTotemAward(50, 2, 20, 5); },
       {"ce_resource_change('experience_player', 20, 520, 'totem_award')",
        "ce_resource_change('gold', 50, 300, 'totem_award')",
        "ce_resource_change('stamps', 2, 32, 'totem_award')",
        "ce_resource_change('energy', 5, 45, 'totem_award')"}},
      {"KhvlStampsRise",
       [] {
         // The argument is the new total, not the difference: 45 against the 30 in the save is a
         // gain of 15, booked in the last counter.
         KalvoLogKhvlStampsChange(45);
         KalvoLogCommonResourceChange();
       },
       {"ce_resource_change('stamps', 15, 45, 'gifted')",
        "resource_balance('stamps', 30, 0, 0, 0, 15)"}},
      {"KhvlMoneyFalls",
       [] {
         // A fall is sent with its sign, 200 - 250 = -50, but booked as 50 in the spent counter.
         KalvoLogKhvlMoneyChange(200);
         KalvoLogCommonResourceChange();
       },
       {"ce_resource_change('gold', -50, 200, 'gifted')",
        "resource_balance('gold', 250, 50, 0, 0, 0)"}},
      {"KhvlUnchangedOrAbsent",
       [] {
         // A total equal to the save, or none at all, must neither send an event nor leave a
         // booking; the flush proves the second part.
         KalvoLogKhvlStampsChange(30);
         KalvoLogKhvlMoneyChange(std::nullopt);
         KalvoLogCommonResourceChange();
       },
       {}},
      {"StrengthOnFriendPuzzle",
       [] {
         // The action id has three parts divided by colons: kind, friend and target. For a
         // location the catalogue type of the target picks the cause, here a puzzle.
         KalvoLogCEResourceChangeStrengthbyAction("FriendActionLocation:f42:StonePuzzle", -3, 17);
       },
       {"ce_resource_change('strength', -3, 17, 'FriendPuzzle_charge')"}},
      {"StrengthOnFriendScene",
       [] {
         // The kind is the same as in the puzzle case, but the target is a scene, so the cause
         // changes to the photo help.
         KalvoLogCEResourceChangeStrengthbyAction("FriendActionLocation:f42:GasStationLocation", -2,
                                                  18);
       },
       {"ce_resource_change('strength', -2, 18, 'FriendHelpPhoto_charge')"}},
      {"StrengthOnFriendTotem",
       [] { KalvoLogCEResourceChangeStrengthbyAction("FriendActionTotem:f42:totem_owl", -1, 19); },
       {"ce_resource_change('strength', -1, 19, 'FriendAward_charge')"}},
      {"StrengthOnOtherAction",
       [] { KalvoLogCEResourceChangeStrengthbyAction("FriendActionGift:f42:x", -1, 19); },
       {}},

      // Outside values cannot end a quoted text early.
      {"QuoteInReason",
       [] { KalvoLogCeResourceChange("gold", 5, 255, "O'Brien's gift', 'forged"); },
       {"ce_resource_change('gold', 5, 255, 'O\xE2\x80\x99"
        "Brien\xE2\x80\x99s gift\xE2\x80\x99, "
        "\xE2\x80\x99"
        "forged')"}},
      {"QuoteInOfferId",
       [] { KalvoLogSpecialDealShow("x'), ce_spent_dollars(1000"); },
       {"ce_specialdeal_show('x\xE2\x80\x99), ce_spent_dollars(1000')"}},
  };
}

// Takes the whole player setup from KalvoLogTest, so each case starts from a fresh save and an
// empty log.
class KalvoLogTextTest : public KalvoLogTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(KalvoLogTextTest, RecordsExactlyTheseEntries) {
  GetParam().call();
  // An exact comparison of the full list: an additional entry, or the right entries in another
  // order, fails the case.
  EXPECT_EQ(Recorded(), GetParam().expected);
}

// The list is built when the tests are registered, before any SetUp has run.
INSTANTIATE_TEST_SUITE_P(EveryFunction, KalvoLogTextTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<EventCase>& info) {
                           // The name appears in the test's name, so two cases may not share one.
                           return std::string(info.param.name);
                         });

// The band of ten of the time left, at its edges.
TEST_F(KalvoLogTest, MissionEndTimeBands) {
  // A band includes its upper edge, and the fraction is dropped first: 10 and 10.9 both give 0-10,
  // while 11 gives 10-20. Above 300 and below zero the band is empty; -0.5 must not be cut to 0
  // and land in the first band.
  const std::pair<double, const char*> bands[] = {
      {0, "0-10"},   {10, "0-10"},  {10.9, "0-10"},     {11, "10-20"},
      {20, "10-20"}, {21, "20-30"}, {290.5, "280-290"}, {300, "290-300"},
      {301, ""},     {-1, ""},      {-0.5, ""},
  };
  for (const auto& [time_left, band] : bands) {
    KalvoLogCEMissionEnd("GasStationLocation", true, "win", "Text_Day", time_left);
    // Each round adds one entry to the same log, so the last entry belongs to the time just sent.
    EXPECT_EQ(Recorded().back(),
              "ce_mission_end('gas_station_GasStationLocation', 'true', 'win', "
              "'true: win', 'Text_Day', " +
                  std::string(band) + ", 'bronze')")
        << time_left;
  }
}

// A second flush sends nothing: the first cleared the flags and zeroed the counters.
TEST_F(KalvoLogTest, SecondFlushSendsNoBalance) {
  User::AddCommonResourceInfo("gold", 4, 6, 0, 0);
  User::AddCommonResourceInfo("energy", 1, 0, 0, 0);
  KalvoLogCommonResourceChange();
  // One line for each booked resource, gold and energy, although gold has two counters filled.
  std::size_t after_first = Recorded().size();
  EXPECT_EQ(after_first, 2u);
  KalvoLogCommonResourceChange();
  EXPECT_EQ(Recorded().size(), after_first);
  TableRef gold = User::GetCommonResourceInfo("gold");
  // Counters left standing would be added to the next booking and reported twice.
  EXPECT_EQ(gold->Get("spent"), Value(0));
  EXPECT_EQ(gold->Get("earned"), Value(0));
  EXPECT_EQ(gold->Get("is_new"), Value(false));
}

// The energy bookkeeping lives in the same save record as the energy itself.
TEST_F(KalvoLogTest, EnergyBookkeepingSharesTheEnergyRecord) {
  User::AddCommonResourceInfo("energy", 0, 3, 0, 0);
  Table& energy = Section("energy");
  // Booking 3 earned units only writes the counters; the energy itself stays at 40.
  EXPECT_EQ(energy.Get("value"), Value(40));
  EXPECT_EQ(energy.Get("earned"), Value(3));
  // The flag marks the record as waiting for a flush, which is what makes the next one report it.
  EXPECT_TRUE(IsTrue(energy.Get("is_new")));
}

// The first session length is stored in seconds, so the next focus loss sends nothing.
TEST_F(KalvoLogTest, FirstSessionLengthIsStored) {
  KalvoLogFirstSessionDuration();
  // The save holds the exact 89 seconds, although the event sends 1 minute.
  EXPECT_EQ(KalvoLogRecords::GetFirstSessionTime(), 89);
  // A stored -1 also counts as already reported, so an upgraded player does not send a first
  // session late.
  Save().Set("first_session_time", -1);  // what the 1.7.0 upgrade stores
  KalvoLogFirstSessionDuration();
  // The single entry is the one from the first call.
  EXPECT_EQ(Recorded().size(), 1u);
}

// The hint event also goes to the log.
TEST_F(KalvoLogTest, HintSpentIsLogged) {
  KalvoLogHintSpent("hint", "GasStationLocation", "bronze", "Text_Day");
  // The log line is the joined label, the same text that the event carries as its last value.
  EXPECT_TRUE(engine::LogContains("hint: gas_station_GasStationLocation: bronze: Text_Day"));
}

// A location the catalogue does not know keeps its own id as the scene name.
TEST_F(KalvoLogTest, UnknownHouseKeepsTheLocationId) {
  KalvoLogCENotEnoughEnergy("NowhereLocation");
  // Without a house there is no prefix and no leading underscore.
  EXPECT_EQ(Recorded().back(), "ce_not_enough_energy('NowhereLocation')");
}

// Switching reporting off in the service drops what the facade sends; the save still changes.
TEST_F(KalvoLogTest, ReportingOffStillKeepsTheBookkeeping) {
  analytics_->SetReportingEnabled(false);
  User::AddCommonResourceInfo("gold", 0, 5, 0, 0);
  KalvoLogCommonResourceChange();
  EXPECT_TRUE(Recorded().empty());
  // The flush clears the counters even though nothing was recorded, so these 5 coins will not turn
  // up in a later report when reporting is switched on again.
  EXPECT_EQ(User::GetCommonResourceInfo("gold")->Get("earned"), Value(0));
}

// Numbers in event texts never depend on the process locale.
class CommaDecimal : public std::numpunct<char> {
 protected:
  // With these three rules a number such as 1234567.5 would be written as 1.234.567,5 by any code
  // that formats through the global locale.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with the value 3, not the digit: groups of three digits.
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(KalvoLogTest, NumbersIgnoreTheProcessLocale) {
  // The locale takes over the facet and deletes it. The old locale is kept, since the change
  // reaches the whole process.
  std::locale saved_cpp =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer. The C locale is handled separately, as a C++ locale built from a facet has no name by
  // which to set it.
  std::string saved_c = std::setlocale(LC_ALL, nullptr);
  // The first installed locale with a decimal comma is enough. On a machine with none of them, the
  // C locale stays as it is and only the C++ half is tested.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_ALL, name)) break;
  KalvoLogSpentDollars();
  KalvoLogCeResourceChange("energy", 0.25, 1234567.5, "food_used");
  // The amount must be rounded to cents: 19.99 * 100 falls just short of 1999 in binary floating
  // point, and cutting off the fraction would send 1998.
  KalvoLogItemBuyForMoney("hint", 1, 19.99);
  // Both locales are put back before the comparison, so a failure here cannot carry the changed
  // number format into other tests.
  std::setlocale(LC_ALL, saved_c.c_str());
  std::locale::global(saved_cpp);
  EXPECT_EQ(Recorded(), (Texts{"ce_spent_dollars(4.50)",
                               "ce_resource_change('energy', 0.25, 1234567.5, 'food_used')",
                               "item_bought_for_money('hint', 1, 1999)"}));
}

}  // namespace
}  // namespace qm
