// Locations and houses: the three fallback rules on `location_state`, entry costs by mastery, the
// energy amulet, mastery levels, awards and the level cap, hidden flags, newly unlocked locations
// and where an item is found.
#include "game/data/balance/balance_locations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/balance/balance_getters_fixture.h"

namespace qm::testing {
namespace {

// Feeds one balance text through the location and house getters and compares the answers for
// locations whose records leave out different things. The fixture publishes the text before each
// test and places the locations in houses; the fake player supplies mastery, hidden flags and the
// amulet panel. Some getters choose a whole record, the location's own or the `[DefaultValue]`
// one, and read the field only there; others fall back field by field. An empty record such as
// `Bare` therefore behaves differently from a location without a record, such as `Unknown`. Some
// tests change the published tables through `data_` and call the getters again without
// republishing.
const char* const kLocations = R"(
  location_state = {
    [DefaultValue] = {
      level = 3,
      money_price = 500,
      premium_money_price = 10,
      items = { id = "complex_item_key", quantity = 2 },
      location_transition = 10,
      location_transition_add = 1,
      location_transition_add_enabled = true,
      location_mastering_exp = { 2, 3, 4 },
      location_mastering_reward = { { item_id = "a", item_quantity = 1 } },
      location_complete_award_money = 60,
      location_complete_award_exp = 25,
      location_complete_friend_award_exp = { 5, 6, 7 },
      location_complete_friend_award_money = { 20, 25, 30 },
      location_complete_friend_award_energy = { 1, 1, 2 },
      location_complete_friend_award_items = { { id = "energy_item_match", quantity = 1 } },
      need_to_show_location_unlocked_dialog = true,
      hidden = false,
      download_pack_id = "DefaultPack",
    },
    Own = {
      level = 5,
      money_price = 0,
      location_transition = { 6, 7, 8 },
      location_transition_add = { 2, 3 },
      items_add = { id = "key_item_x" },
      location_mastering_exp = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 },
      location_complete_award_money = { 40, 50 },
      location_complete_award_exp = { 15, 20 },
      location_complete_friend_award_money = { 2, 3 },
      need_to_show_location_unlocked_dialog = false,
      hidden = true,
    },
    Coins = { level = 4, money_price = 1200, premium_money_price = 7 },
    Bare = { },
    NoLevel = { money_price = 300 },
    Other = { level = 5 },
    Purchased = { level = 5 },
    Hidden = { level = 5 },
    InHiddenHouse = { level = 5 },
    Disabled = { level = 5 },
  },
  house_state = { [DefaultValue] = { hidden = false }, marquee = { hidden = true }, blank = {} },
  items_in_house = {
    scene = {
      Own = { { "tool_a" }, { "tool_b", "tool_a" }, {} },
      Other = { {}, { "tool_a" } },
      InHiddenHouse = { { "tool_a" } },
    },
  },
  location_exp_max_value = 100,
  location_pb_settings = { reroll = 10, fill_time = 0.02 },
  house_pb_settings = { reroll = 20, fill_time = 0.5 },
  totem_pb_settings = { reroll = 30, fill_time = 0.05 },
  delta_user_level_premium_unlock = 3,
  new_location_unlock_game_verstion = "1.2.0",
)";

class LocationsTest : public GettersTest {
 protected:
  // The base step initialises the constants and installs the fake player, so it runs before the
  // text is read.
  void SetUp() override {
    GettersTest::SetUp();
    Publish(kLocations);
    // `Unknown` is left out here as well as in the text, so it stands for an id without a balance
    // record.
    for (const char* id :
         {"Own", "Coins", "Bare", "NoLevel", "Other", "Purchased", "Hidden", "Disabled"})
      PlaceLocation(id, "police");
    // `marquee` is hidden in `house_state`, but the fake player answers from its own set, so a
    // test that needs the player to see it hidden inserts it there too.
    PlaceLocation("InHiddenHouse", "marquee");
  }
};

TEST_F(LocationsTest, RecordRuleTakesAFieldFromTheChosenRecordOnly) {
  // An empty optional expects the getter to report absence. This keeps a missing price apart from
  // a price of 0: `Own` has `money_price = 0` and must return 0, while its missing stamp price
  // must not become the 10 of the default record.
  struct Case {
    const char* location;
    int64_t level;
    std::optional<double> stamps, coins;
    std::optional<std::string> lock_item;
    bool hidden;
  } cases[] = {
      {"Unknown", 3, 10, 500, "complex_item_key", false},  // no record: everything from "Default"
      {"Own", 5, std::nullopt, 0, std::nullopt, true},     // its record lacks stamps and items
      {"Coins", 4, 7, 1200, std::nullopt, false},
      {"NoLevel", 1, std::nullopt, 300, std::nullopt, false},  // a record without level: 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    EXPECT_EQ(Balance::getLocationUnlockLevel(c.location), c.level);
    const auto price = Balance::GetHOUnlockPrice(c.location);
    EXPECT_EQ(price.premium_money, c.stamps);
    EXPECT_EQ(price.money, c.coins);
    EXPECT_EQ(Balance::GetLocationLockItemId(c.location), c.lock_item);
    EXPECT_EQ(Balance::IsLocationHidden(c.location), c.hidden);
  }
  EXPECT_EQ(Balance::GetLocationLockItemQuantity("Unknown"), 2);
  EXPECT_EQ(Balance::GetLocationDownloadPackId("Unknown"), "DefaultPack");
  // `Own` has a record without a pack id, so the default record's pack is not used.
  EXPECT_EQ(Balance::GetLocationDownloadPackId("Own"), std::nullopt);
}

// Unlike `GetHOUnlockPrice`, which returns 0 for `Own` and the default 500 for `Unknown`, this
// getter reports both as absent.
TEST_F(LocationsTest, AdditionalUnlockCostIsTheOwnNonZeroPrice) {
  EXPECT_EQ(Balance::GetLocationUnlockAdditionalCost("Coins"), 1200);
  EXPECT_EQ(Balance::GetLocationUnlockAdditionalCost("Own"), std::nullopt);      // 0
  EXPECT_EQ(Balance::GetLocationUnlockAdditionalCost("Unknown"), std::nullopt);  // not "Default"
}

// Levels 0 and 1 both read entry 1; from there level n reads entry n. With energy `{ 6, 7, 8 }`
// and items `{ 2, 3 }`, level 3 still finds energy 8 but no third item entry, so the two costs can
// fall back at different levels.
TEST_F(LocationsTest, EntryCostByMasteryLevel) {
  struct Case {
    const char* location;
    std::optional<int64_t> mastery;
    double energy;
    std::optional<double> items;
  } cases[] = {
      {"Own", 0, 6, 2},             // level 0 reads entry 1
      {"Own", std::nullopt, 6, 2},  // no record reads entry 1 too
      {"Own", 3, 8, 1},             // past the items list: the "Default" number
      {"Own", 4, 10, 1},            // past the energy list: the "Default" number
      {"Bare", 2, 10, 1},           // a record without lists: "Default" at every level
      {"Unknown", 5, 10, 1},
  };
  for (const auto& c : cases) {
    // Rows share a location, so the level left by the previous row is erased first; otherwise the
    // row without mastery would quietly be tested with level 0.
    player_->mastery.erase(c.location);
    if (c.mastery) player_->mastery[c.location] = *c.mastery;
    EXPECT_EQ(Balance::getHOTransitionCost(c.location), c.energy) << c.location;
    EXPECT_EQ(Balance::getHOAdditionalCost(c.location), c.items) << c.location;
  }
}

TEST_F(LocationsTest, EnergyCostTakesOffTheEnergyAmulet) {
  player_->mastery["Bare"] = 1;
  // Gives `Bare` a list of its own in the table already published. At mastery 1 its single entry
  // replaces the default cost of 10.
  data_->RawGet("location_state")
      .AsTable()
      ->RawGet("Bare")
      .AsTable()
      ->RawSet("location_transition", Table::List({7}));
  EXPECT_EQ(Balance::getHOEnergyCost("Bare"), 7);
  // The fake grants a profit only when an amulet of a requested kind is on the panel and the
  // percentage is not 0, so both are set.
  player_->panel["amulet_decrease_energy_cost"] = "amulet_item_oil_lamp_small";
  player_->energy_profit_percent = 30;
  EXPECT_EQ(Balance::getHOEnergyCost("Bare"), 4);  // 7 - ceil(2.1)
  EXPECT_EQ(Balance::getHOTransitionCost("Bare"), 7);
}

TEST_F(LocationsTest, EntryCostWithoutAnyValueNamesTheLocation) {
  // The text's `[DefaultValue]` is stored under the key "Default". Setting the field to nil
  // removes the last fallback, and level 5 is past the three entries of `Own`, so no cost is left
  // to return.
  data_->RawGet("location_state")
      .AsTable()
      ->RawGet("Default")
      .AsTable()
      ->RawSet("location_transition", Value());
  player_->mastery["Own"] = 5;
  ExpectAssertion([] { Balance::getHOTransitionCost("Own"); }, "invalid location id: Own  5");
  ExpectAssertion([] { Balance::getHOTransitionCost(""); }, "assertion failed!");
}

// The flag follows the whole-record rule: `Own` has additional costs listed but no flag, so the
// answer is false although the default flag is true.
TEST_F(LocationsTest, AdditionalCostSwitchAndItem) {
  EXPECT_FALSE(Balance::DoUseHOAdditionalCost("Own"));     // the record lacks the flag
  EXPECT_TRUE(Balance::DoUseHOAdditionalCost("Unknown"));  // no record: the "Default" flag
  EXPECT_EQ(Balance::GetHOAdditionalCostItem("Own"), "key_item_x");
  EXPECT_EQ(Balance::GetHOAdditionalCostItem("Unknown"), std::nullopt);
}

// The final level is the number of experience entries, capped at 8. `Bare` uses the default `{ 2,
// 3, 4 }`, so level 2 reads 3, and level 7 is lowered to 3 and reads 4. Level 0 of `Own` is raised
// to entry 1.
TEST_F(LocationsTest, MasteryLevels) {
  EXPECT_EQ(Balance::GetFinalMasteringLevel("Own"), 8);  // 10 entries, at most 8
  EXPECT_EQ(Balance::GetFinalMasteringLevel("Bare"), 3);
  EXPECT_EQ(Balance::GetNumberOfMasteringSubLevels("Own", 9), 8);  // lowered to level 8
  EXPECT_EQ(Balance::GetNumberOfMasteringSubLevels("Own", 0), 1);
  EXPECT_EQ(Balance::GetNumberOfMasteringSubLevels("Bare", 2), 3);
  EXPECT_EQ(Balance::GetNumberOfMasteringSubLevels("Bare", 7), 4);
  EXPECT_EQ(Balance::GetCompleteMasteringRewardList("Own").Length(), 1u);
}

TEST_F(LocationsTest, CompletionAwardsAndTheLevelCap) {
  const auto own = Balance::GetLocationAward("Own", 2);
  EXPECT_EQ(own.experience, 20);
  EXPECT_EQ(own.money, 50);
  const auto past = Balance::GetLocationAward("Own", 3);  // past the lists: "Default"
  EXPECT_EQ(past.experience, 25);
  EXPECT_EQ(past.money, 60);
  // `GetLocationAward` lifts level 0 to 1 and reads 40; the money getter called directly below
  // does not, finds no entry 0 and returns the default 60.
  const auto raised = Balance::GetLocationAward("Own", 0);  // raised to 1
  EXPECT_EQ(raised.money, 40);
  // Mini-game results pass their level as it is.
  EXPECT_EQ(Balance::GetLocationCompleteMoneyAward("Own", 0), 60);
  // The level cap turns experience into 0, not into an absent value, and leaves the money alone.
  player_->cap_reached = true;
  const auto capped = Balance::GetLocationAward("Own", 2);
  EXPECT_EQ(capped.experience, 0);
  EXPECT_EQ(capped.money, 50);
  ExpectAssertion([] { Balance::GetLocationAward("", 1); }, "\n\nnil value passed.");
}

// The fallback picks a list, not an entry. `Own` has money for levels 1 and 2 only, so level 3
// gives no money even though the default list has 30 there. Level 0 reads the first entry.
TEST_F(LocationsTest, FriendAwardTakesEachFieldFromTheRecordElseDefault) {
  const auto award = Balance::GetLocationBonusAwardByFriend("Own", 2);
  EXPECT_EQ(award.money, 3);       // the location's own list
  EXPECT_EQ(award.experience, 6);  // "Default"'s list
  EXPECT_EQ(award.energy, 1);
  EXPECT_EQ(award.items.Length(), 1u);
  EXPECT_EQ(Balance::GetLocationBonusAwardByFriend("Own", 3).money, std::nullopt);
  EXPECT_EQ(Balance::GetLocationBonusAwardByFriend("Own", 0).money, 2);
}

// Falling back whenever the own value is false would turn the explicit false of `Own` into the
// default true; only a missing flag, as in `Bare`, may fall back.
TEST_F(LocationsTest, UnlockedDialogFlagCountsAnOwnFalse) {
  EXPECT_FALSE(Balance::IsNeedToShowLocationUnlockedDialog("Own"));
  EXPECT_TRUE(Balance::IsNeedToShowLocationUnlockedDialog("Bare"));
  EXPECT_EQ(Balance::GetNewLocationUnlockDialogGameVersion(), "1.2.0");
}

TEST_F(LocationsTest, Houses) {
  EXPECT_EQ(Balance::IsHouseHidden("marquee"), true);
  EXPECT_EQ(Balance::IsHouseHidden("police"), false);        // "Default"
  EXPECT_EQ(Balance::IsHouseHidden("blank"), std::nullopt);  // a record without the flag
  ExpectAssertion([] { Balance::GetHouseData(""); }, "assertion failed!");
}

// The three settings records carry different reroll values, so a getter reading the wrong record
// shows up.
TEST_F(LocationsTest, ProgressBars) {
  EXPECT_EQ(Balance::GetLocationMaximumProgressBarValue(), 100);
  EXPECT_EQ(Balance::GetLocationProgressBarSettings().Get(Value("reroll")).AsNumber(), 10);
  EXPECT_EQ(Balance::GetHouseProgressBarSettings().Get(Value("fill_time")).AsNumber(), 0.5);
  EXPECT_EQ(Balance::GetTotemProgressBarRerollValue(), 30);
  EXPECT_EQ(Balance::GetTotemProgressBarFillTime(), 0.05);
  EXPECT_EQ(Balance::GetDeltaUserLevelPremiumUnlock(), 3);
}

// Six records have level 5, and four of them are dropped for one reason each: purchased, hidden
// for the player, in a hidden house, or disabled by its registry record. `Own` stays in the list
// although its balance record says `hidden = true`.
TEST_F(LocationsTest, NewLevelUnlocksOnlyWhatThePlayerCanSee) {
  player_->purchased_locations.insert("Purchased");
  player_->hidden_locations.insert("Hidden");
  player_->hidden_houses.insert("marquee");
  // Places the location again with an `update_ver`, the one thing that sets it apart from `Other`,
  // which is listed.
  PlaceLocation("Disabled", "police", Table::Map({{"id", "Disabled"}, {"update_ver", "99.0"}}));
  auto list = Balance::getUnlockedLocationsList(5);
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<std::string>{"Other", "Own"}));
  // `getLocationUnlockLevel` answers 1 for `NoLevel`, but that substitute does not count as a
  // level at which something unlocks.
  EXPECT_TRUE(Balance::getUnlockedLocationsList(1).empty());  // "NoLevel" has no own level
  ExpectAssertion([] { Balance::getUnlockedLocationsList(std::nullopt); }, "assertion failed!");
}

TEST_F(LocationsTest, WhereAnItemIsFound) {
  // Moves `Other` out of `police`, so that the result has to group locations under two visible
  // houses.
  PlaceLocation("Other", "shop");
  player_->hidden_houses.insert("marquee");
  const auto found = Balance::getItemLocations("tool_a");
  // Two lists of "Own" hold it: its house comes twice; the hidden house never.
  std::vector<std::string> houses = found.houses;
  std::sort(houses.begin(), houses.end());
  EXPECT_EQ(houses, (std::vector<std::string>{"police", "police", "shop"}));
  EXPECT_EQ(found.locations.at("police"), (std::vector<std::string>{"Own", "Own"}));
  EXPECT_EQ(found.locations.at("shop"), (std::vector<std::string>{"Other"}));
  EXPECT_TRUE(Balance::getItemLocations("tool_z").houses.empty());
  // The lists are joined in order and duplicates are kept; the table getter below still counts the
  // empty third list.
  EXPECT_EQ(Balance::AllItemsForLocation("Own"),
            (std::vector<std::string>{"tool_a", "tool_b", "tool_a"}));
  EXPECT_EQ(Balance::GetItemsTableForLocation("Own").Length(), 3u);
  EXPECT_TRUE(Balance::AllItemsForLocation("Unknown").empty());
}

}  // namespace
}  // namespace qm::testing
