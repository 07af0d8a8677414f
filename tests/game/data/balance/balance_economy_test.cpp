// The economy: starting values and their messages, experience levels and the cap, charging a
// price, shop prices on and off the town map, extra-time packs, the release filter of the shop
// lists, shop records, complex-item tools, package contents, sweets and device gifts.
#include "game/data/balance/balance_economy.h"

#include <gtest/gtest.h>

#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/data/balance/balance_getters_fixture.h"

namespace qm::testing {
namespace {

// The balance text that SetUp publishes for each test here. Several gaps in it carry test cases:
// level 3 has no money or premium_money, hint_5 has no initial_quantity, tool_a stands twice in
// "other" with different fields, "future" holds a single record of an item not yet released, and
// "empty" has no records. Changing a number or filling a gap moves the expected values in the
// tests below.
const char* const kEconomy = R"(
  starting_money = 1500,
  starting_premium_money = 15,
  starting_energy = 80,
  gain_energy = 2,
  experience_levels = {
    { necessary_exp = 0, money = 0, premium_money = 0 },
    { necessary_exp = 80, money = 300, premium_money = 2 },
    { necessary_exp = 212 },
  },
  level_cap = 3,
  give_reward_on_auto_levelup = true,
  energy_system = { recover_time = 180 },
  energy_items = { energy_item_match = { energy = 5 } },
  purchases = {
    time = {
      { price = { premium_money = 2 }, value = 60 },
      { price = { money = 900 }, value = 30 },
      { price = { money = 700, premium_money = 3 }, value = 90 },
    },
  },
  shop_items = {
    energy = {
      { id = "energy_a", item_id = "energy_a", quantity = 1, initial_quantity = 2,
        price = { money = 300 }, scene_price = { premium_money = 5 } },
      { id = "energy_new", item_id = "energy_new", quantity = 1, price = { money = 1 } },
    },
    hints = {
      { id = "hint_5", item_id = "hint_5", info_item_id = "hint", quantity = 1,
        price = { money = 100, premium_money = 4 } },
    },
    future = {
      { id = "future_a", item_id = "energy_new", quantity = 1, price = { money = 1 } },
    },
    empty = {},
    other = {
      { id = "tool_a", item_id = "tool_a", quantity = 1, khvl_unlock_level = 4 },
      { id = "tool_a", item_id = "tool_a", quantity = 1 },
      { id = "tool_b", item_id = "tool_b", quantity = 1 },
    },
  },
  small_shop_items = {
    { id = "energy_new", item_id = "energy_new", quantity = 1 },
    { id = "energy_a", item_id = "energy_a", quantity = 1 },
  },
  bonus_shop_items = { hint = { "hint", "hint_5" } },
  complex_compile_tools = {
    complex_a = { { item_id = "tool_a", quantity = 3 }, { item_id = "tool_b", quantity = 2 },
                  { item_id = "tool_a", quantity = 9 } },
  },
  complect_items = {
    complect_a = { { id = "energy_a", type = "energy", quantity = 2 }, {},
                   { type = "hints", quantity = 1, drop_group = 1 } },
  },
  event_settings = {
    [SelectorSkins.HALLOWEEN_2014] = {
      complects = { { id = "complect_a", price = 20, price_id = "sweet_1" } },
    },
  },
  gifts = {
    { rev = 1, id = { "dev_a", "dev_b" }, gift_desc = { amount = 50, resource_type = "money" } },
    { rev = 2, id = { "dev_c" }, gift_desc = { amount = 5, resource_type = "premium_money" } },
    { rev = 3, id = { "dev_a" }, gift_desc = { amount = 7, resource_type = "premium_money" } },
  },
  chest_offer = { type = "chest_offer" },
  collections = {
    [DefaultValue] = { items = { price = { money = 250 } } },
    coll = { items = { coll_b = { price = { premium_money = 3, money = 100 } } } },
  },
  use_balance_chest_offer = false,
)";

// Adds nothing to the engine's screen. The inherited constructors let MakeScreen build one from an
// id, and the price tests depend on that id alone.
class TestScreen : public engine::Screen {
 public:
  using engine::Screen::Screen;
};

class EconomyTest : public GettersTest {
 protected:
  // The order matters. The base SetUp comes first because links_ and data_ are used right after
  // it, and Publish must run before the loop, which reads shop_items back out of data_.
  void SetUp() override {
    GettersTest::SetUp();
    Publish(kEconomy);
    links_->AddItem("energy_a");
    // The version decides whether the shop lists show this item: it is held back while the game
    // runs as 1.5.0 and listed once it runs as 9.0.0.
    links_->AddItem("energy_new", {{"update_ver", "9.0"}});
    links_->AddItem("hint_5");
    links_->AddItem("hint");
    links_->AddItem("tool_a");
    links_->AddItem("tool_b");
    // The shop registry holds the shop records by id.
    for (const auto& [section, list] : data_->RawGet("shop_items").AsTable()->Entries())
      for (const Value& record : list.AsTable()->ListPart())
        AddShopRecord(record.AsTable(), section.AsString());
  }
  // Makes a screen with this id the current one. The engine is handed a plain pointer, so screen_
  // has to keep the object alive for as long as it is current.
  void OnScreen(const char* id) {
    screen_ = engine::MakeScreen<TestScreen>(id);
    engine::SetCurrentScreen(screen_.get());
  }
  // Clears the engine's pointer while screen_ still exists. The fixture's members are destroyed
  // after TearDown, and the next test would otherwise start with a pointer to a dead screen.
  void TearDown() override { engine::SetCurrentScreen(nullptr); }
  std::shared_ptr<TestScreen> screen_;
};

TEST_F(EconomyTest, StartingValuesAndTheirMessages) {
  EXPECT_EQ(Balance::GetStartingMoney(), 1500);
  EXPECT_EQ(Balance::GetStartingPremiumMoney(), 15);
  EXPECT_EQ(Balance::GetStartingEnergyValue(), 80);
  EXPECT_EQ(Balance::getLevelUpEnergyGained(), 2);
  // Storing an empty Value takes the entry out of the table the getters read, so the next calls
  // meet a missing value without a second Publish.
  data_->RawSet("starting_energy", Value());
  data_->RawSet("gain_energy", Value());
  ExpectAssertion([] { Balance::GetStartingEnergyValue(); }, "starting_energy does not exist");
  ExpectAssertion([] { Balance::getLevelUpEnergyGained(); }, "level up gain_energy does not exist");
}

TEST_F(EconomyTest, ExperienceLevels) {
  // Levels count from 1, so level 2 is the second record: 80 experience, 300 coins and 2 premium.
  EXPECT_EQ(Balance::getLevelUpNecessaryExp(2), 80);
  EXPECT_EQ(Balance::getLevelUpMoneyGained(2), 300);
  EXPECT_EQ(Balance::getLevelUpPremiumGained(2), 2);
  EXPECT_EQ(Balance::getUserLevelExp(3), 212);
  EXPECT_TRUE(Balance::GetLevelUpData(4).IsNil());  // past the last level
  EXPECT_EQ(Balance::getUserLevelExp(4), std::nullopt);
  EXPECT_EQ(Balance::getLevelingTable().Length(), 3u);
  // A level past the table is handled in three ways: GetLevelUpData gives nil, getUserLevelExp
  // gives an empty optional, and this getter asserts.
  ExpectAssertion([] { Balance::getLevelUpNecessaryExp(4); },
                  "level up necessary_exp does not exist");
  // Level 3 does exist, but its record holds only necessary_exp = 212. The assertion is therefore
  // about the missing field, not a missing level.
  ExpectAssertion([] { Balance::getLevelUpMoneyGained(3); }, "level up money does not exist");
  ExpectAssertion([] { Balance::getLevelUpPremiumGained(3); },
                  "level up premium_money does not exist");
  EXPECT_EQ(Balance::getLevelCap(), 3);
  EXPECT_EQ(Balance::getLevelCapExperienceValue(150), 150);
  // Whether the cap is reached comes from the player's state. The same 150 passes through
  // unchanged before the flag is set and becomes 0 after it.
  player_->cap_reached = true;
  EXPECT_EQ(Balance::getLevelCapExperienceValue(150), 0);
}

TEST_F(EconomyTest, EnergyValues) {
  EXPECT_EQ(Balance::GetRecoverTime(), 180);
  EXPECT_EQ(Balance::getItemEnergy("energy_item_match"), 5);
  ExpectAssertion([] { Balance::getItemEnergy("energy_x"); },
                  "\nenergy value does not exist for energy_x");
  EXPECT_TRUE(Balance::DoGiveRewardOnAutoLevelUp());
}

TEST_F(EconomyTest, WithdrawPriceChargesStampsFirstAndTheWholeAmount) {
  player_->coins = 1000;
  player_->stamps = 10;
  // Both prices are given, yet only stamps are taken: 10 - 4 leaves 6 and the coins stay at 1000.
  // The last argument is a count for the charge record and does not multiply the price.
  EXPECT_TRUE(Balance::withdrawPrice(4, 300, "x", 3));
  // With no stamp price the coins are charged, 1000 - 300 = 700. Had the count of 2 multiplied the
  // price, 400 would be left.
  EXPECT_TRUE(Balance::withdrawPrice(std::nullopt, 300, "y", 2));
  // An item without any price still succeeds and still leaves a record, as a charge of 0 coins.
  EXPECT_TRUE(Balance::withdrawPrice(std::nullopt, std::nullopt, "free", 1));
  // Only 6 stamps are left at this point, so a price of 11 fails. The list of charges below has no
  // entry for it.
  EXPECT_FALSE(Balance::withdrawPrice(11, std::nullopt, "z", 1));  // refused, nothing taken
  EXPECT_EQ(player_->charges,
            (std::vector<std::string>{"stamps 4 x x3", "coins 300 y x2", "coins 0 free x1"}));
  EXPECT_EQ(player_->stamps, 6);
  EXPECT_EQ(player_->coins, 700);
}

TEST_F(EconomyTest, ScenePriceAppliesOffTheTownMap) {
  // One row is a screen and the two prices expected there. A null screen stands for no current
  // screen at all.
  struct Case {
    const char* screen;
    std::optional<double> stamps, coins;
  } cases[] = {
      {"SelectorScreen", std::nullopt, 300},
      {"PlatformLocation", 5, std::nullopt},
      {nullptr, 5, std::nullopt},
  };
  // energy_a costs 300 coins on the map and 5 stamps elsewhere. The scene price replaces the whole
  // price record instead of adding to it, so the coin price is empty wherever the stamp price
  // applies. Having no current screen counts as being off the map.
  for (const auto& c : cases) {
    if (c.screen)
      OnScreen(c.screen);
    else
      engine::SetCurrentScreen(nullptr);
    EXPECT_EQ(Balance::getItemPremiumMoney("energy_a"), c.stamps);
    EXPECT_EQ(Balance::getItemMoney("energy_a"), c.coins);
    // A record with only `price` costs the same everywhere.
    EXPECT_EQ(Balance::getItemMoney("energy_new"), 1);
  }
  EXPECT_EQ(Balance::getItemMoney("unknown"), std::nullopt);
}

TEST_F(EconomyTest, DisplayedPrice) {
  OnScreen("SelectorScreen");
  // hint_5 is priced at both 100 coins and 4 stamps. A displayed price has room for one amount,
  // and the stamps win.
  auto both = Balance::getItemPrice("hint_5");
  EXPECT_EQ(both.amount, 4);
  EXPECT_EQ(both.type, "premium");
  // An item with no price still reports a type, so a caller has to test the amount to learn
  // whether there is a price.
  auto none = Balance::getItemPrice("tool_a");
  EXPECT_EQ(none.amount, std::nullopt);
  EXPECT_EQ(none.type, "money");
  // coll_b has its own price record, with 3 stamps winning over 100 coins. coll_a has none in its
  // collection and falls back to the 250 coins under DefaultValue.
  for (const char* id : {"coll_a", "coll_b"}) AddCollectionItem(id, "coll");
  EXPECT_EQ(Balance::getItemPrice("coll_a").amount, 250);  // the default price record
  EXPECT_EQ(Balance::getItemPrice("coll_a").type, "money");
  EXPECT_EQ(Balance::getItemPrice("coll_b").amount, 3);
  EXPECT_EQ(Balance::getItemPrice("coll_b").type, "premium");
}

TEST_F(EconomyTest, WithdrawItemPriceChargesTheCurrentPrice) {
  OnScreen("SelectorScreen");
  player_->coins = 500;
  // The 300 coins are the price of the whole purchase. Charged per piece it would come to 600,
  // more than the 500 the player holds.
  EXPECT_TRUE(Balance::withdrawItemPrice("energy_a", 2));
  EXPECT_EQ(player_->charges, (std::vector<std::string>{"coins 300 energy_a x2"}));
}

TEST_F(EconomyTest, TimePacks) {
  // Packs count from 1. The result is a bare number that does not tell the currency: 2 is stamps
  // for the first pack, while 900 is coins for the second.
  EXPECT_EQ(Balance::getTimePrice(1), 2);
  EXPECT_EQ(Balance::getTimePrice(2), 900);
  EXPECT_EQ(Balance::getTimePrice(3), 3);  // stamps win
  EXPECT_EQ(Balance::getTimeValue(2), 30);
  // Exactly enough for one first pack, so the first withdrawal succeeds and the second finds no
  // stamps left.
  player_->stamps = 2;
  auto paid = Balance::withdrawTimePrice(1);
  EXPECT_TRUE(paid.charged);
  EXPECT_EQ(paid.coins, 0);
  EXPECT_EQ(paid.stamps, 2);
  // A refused withdrawal still reports the price, here 2 stamps. Callers must look at charged, not
  // at the amounts, to know whether anything was paid.
  auto refused = Balance::withdrawTimePrice(1);
  EXPECT_FALSE(refused.charged);
  EXPECT_EQ(refused.stamps, 2);
  // The charge is booked under an id that ends in the pack number, and the refused second attempt
  // adds no entry.
  EXPECT_EQ(player_->charges, (std::vector<std::string>{"stamps 2 scene_time_1 x1"}));
}

TEST_F(EconomyTest, ShopListsKeepReleasedItemsInOrder) {
  Balance::SetRunningGameVersion("1.5.0");
  auto energy = Balance::getItemsShopList("energy");
  ASSERT_EQ(energy.size(), 1u);
  EXPECT_EQ(energy[0].Get(Value("id")).AsString(), "energy_a");
  // The check on the future section sits inside a loop and would pass unseen if that section were
  // left out, so the flag proves that it was visited.
  bool saw_future = false;
  for (const auto& [section, list] : Balance::getFullShopList()) {
    EXPECT_NE(section, "empty");  // a section without records is left out
    if (section == "future") {
      saw_future = true;
      EXPECT_TRUE(list.empty());  // every record unreleased: an empty list, still listed
    }
  }
  EXPECT_TRUE(saw_future);
  // energy_new stands first in this list and is held back at version 1.5.0, which leaves energy_a
  // alone.
  auto small = Balance::getFullSmallShopList();
  ASSERT_EQ(small.size(), 1u);
  // An item whose version equals the running one counts as released. The list is filtered again on
  // each call, so the new version shows without another Publish.
  Balance::SetRunningGameVersion("9.0.0");
  EXPECT_EQ(Balance::getFullSmallShopList().size(), 2u);
  // A record naming an item the catalogue lacks (a newer download) is not for sale; the item
  // registry logs the id.
  const std::size_t listed = Balance::getItemsShopList("other").size();
  RemoveCatalogueItem("tool_b");
  EXPECT_EQ(Balance::getItemsShopList("other").size(), listed - 1);
  EXPECT_TRUE(engine::LogContains("unknown item 'tool_b'"));
}

TEST_F(EconomyTest, ShopRecords) {
  EXPECT_EQ(Balance::FindItemShopContainer("hint_5"), "hints");
  EXPECT_EQ(Balance::FindItemShopContainer("nothing"), std::nullopt);
  EXPECT_EQ(Balance::getBonusShopList("hint").Length(), 2u);
  EXPECT_EQ(Balance::getItemInitialQuantity("energy_a"), 2);
  // The initial quantity is lenient: a record without the field and an id without a record both
  // give 0. The buy quantity below asserts in both of those cases.
  EXPECT_EQ(Balance::getItemInitialQuantity("hint_5"), 0);
  EXPECT_EQ(Balance::getItemInitialQuantity("missing"), 0);
  EXPECT_EQ(Balance::getItemBuyQuantity("energy_a"), 1);
  AddCollectionItem("coll_a", "coll");
  EXPECT_EQ(Balance::getItemBuyQuantity("coll_a"), 1);  // no shop record needed
  ExpectAssertion([] { Balance::getItemBuyQuantity("missing"); },
                  "there in no missing in the CommonShopData");
  // The record exists but has no quantity, which gives a different message from the one for an id
  // with no record.
  AddShopRecord(Table::Map({{"id", "no_quantity"}, {"item_id", "tool_a"}}));
  ExpectAssertion([] { Balance::getItemBuyQuantity("no_quantity"); },
                  "there in no quantity for no_quantity in the CommonShopData");
  EXPECT_EQ(Balance::getInfoItemId("hint_5"), "hint");
  ExpectAssertion([] { Balance::getInfoItemId("missing"); },
                  "there in no missing in the CommonShopData");
}

TEST_F(EconomyTest, ItemIdOfAShopId) {
  EXPECT_EQ(Balance::getItemId("tool_a"), "tool_a");  // a catalogue item: no shop lookup
  // Added to the catalogue without a shop record, so the id can only come back through the
  // catalogue check.
  links_->AddItem("catalogue_only");
  EXPECT_EQ(Balance::getItemId("catalogue_only"), "catalogue_only");
  // "pack" is not a catalogue item, so its id is resolved through the shop record to the item_id
  // there.
  AddShopRecord(Table::Map({{"id", "pack"}, {"item_id", "energy_a"}, {"quantity", 3}}));
  EXPECT_EQ(Balance::getItemId("pack"), "energy_a");
  ExpectAssertion([] { Balance::getItemId(""); }, "Wrong item's shop id");
  ExpectAssertion([] { Balance::getItemId("missing"); },
                  "there in no missing in the CommonShopData");
}

TEST_F(EconomyTest, FriendsToolUnlockLevelIsTheLastRecordThatHasIt) {
  // The second tool_a record has no khvl_unlock_level and does not wipe out the 4 found in the
  // first. tool_b has no such field in any record and gives 0.
  EXPECT_EQ(Balance::getKHVLToolUnlockLevel("tool_a"), 4);
  EXPECT_EQ(Balance::getKHVLToolUnlockLevel("tool_b"), 0);
  ExpectAssertion([] { Balance::getKHVLToolUnlockLevel(""); }, "assertion failed!");
}

TEST_F(EconomyTest, ComplexItemTools) {
  // The tool list keeps the repeated tool_a, hence 3 records. The quantity below is not summed
  // over the repeats: it is 3, not 3 + 9 = 12.
  EXPECT_EQ(Balance::getToolListForComplexItem("complex_a").Length(), 3u);
  EXPECT_EQ(Balance::getComplexItemsToolQuantity("complex_a", "tool_a"), 3);  // the first record
  EXPECT_EQ(Balance::getComplexItemsToolQuantity("complex_a", "tool_b"), 2);
  ExpectAssertion([] { Balance::getComplexItemsToolQuantity("complex_a", "tool_z"); },
                  "assertion failed!");
}

TEST_F(EconomyTest, PackageContentsSkipEmptyEntriesAndFallBackToTheChestOffer) {
  // complect_a lists three entries, and the empty one in the middle is dropped.
  EXPECT_EQ(Balance::getComplectItemInfo("complect_a").size(), 2u);
  // No package has this id and no chest offer is ready yet, so the result is an empty list and not
  // an assertion.
  EXPECT_TRUE(Balance::getComplectItemInfo("complect_chest").empty());
  player_->chest_offer_ready = true;
  // The chest's own list ends in an empty entry, which is skipped just as in a balance package,
  // leaving one.
  player_->chest_items["complect_chest"] = Value(
      Table::List({Value(Table::Map({{"id", "energy_a"}, {"quantity", 1}})), Value(Table::New())}));
  auto chest = Balance::getComplectItemInfo("complect_chest");
  ASSERT_EQ(chest.size(), 1u);
  EXPECT_EQ(chest[0].Get(Value("id")).AsString(), "energy_a");
  ExpectAssertion([] { Balance::getComplectItemInfo(""); }, "assertion failed!");
}

TEST_F(EconomyTest, SweetsAreWhatHalloweenPackagesCost) {
  // The sweet is recognised by the price_id of a Halloween package. The id of the package itself
  // does not count.
  EXPECT_TRUE(Balance::IsCandyItem("sweet_1"));
  EXPECT_FALSE(Balance::IsCandyItem("complect_a"));
  EXPECT_FALSE(Balance::IsCandyItem(""));
}

TEST_F(EconomyTest, GiftsAndChestOffer) {
  // dev_a is named by the gifts with rev 1 and rev 3, and both are returned in the order of the
  // list.
  auto revisions = Balance::GetGiftsRevisions("dev_a");
  EXPECT_EQ(revisions, (std::vector<Value>{Value(1), Value(3)}));
  EXPECT_TRUE(Balance::GetGiftsRevisions("dev_z").empty());
  // The description is looked up by its rev value, and an unknown rev gives nil without asserting.
  EXPECT_EQ(Balance::getGiftDesc(Value(2)).Get(Value("amount")).AsNumber(), 5);
  EXPECT_TRUE(Balance::getGiftDesc(Value(9)).IsNil());
  EXPECT_EQ(Balance::GetChestOfferData().Get(Value("type")).AsString(), "chest_offer");
  EXPECT_FALSE(Balance::ShouldUseBalanceChestOffer());
}

}  // namespace
}  // namespace qm::testing
