// Collection, artifact and bank-button values: item availability and price with the Default
// row's fallbacks (never mixed), compile rewards and their places, tool lists, and the bank's
// highlighted buttons and label offsets by layout.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_collections.h"
#include "game/data/balance/features_fixture.h"

namespace qm::testing {
namespace {

// The `Default` row supplies what a collection leaves out. `col_a` has the awkward cases: empty
// slots among its tools and reward items, a tool listed twice, and a reward of 0 coins. `col_b`
// has a reward but no tools, and `artifact_01` shares the same table of collections.
const char* const kCollections = R"(
  collections = {
    [DefaultValue] = {
      items = { price = { premium_money = 3 }, available_in_shop = true },
      collection_compile_reward = { money = 500, premium_money = 7 },
    },
    give_amulet = true,
    col_a = {
      items = {
        col_a_1 = { disabled = true, available_in_shop = false, price = { money = 100 } },
        col_a_2 = { available_in_shop = true },
      },
      collection_compile_tools = {
        { item_id = "tool_x", quantity = 2 }, {}, { item_id = "tool_y", quantity = 1 },
        { item_id = "tool_x", quantity = 9 },
      },
      collection_compile_reward = {
        items = { {}, { item_id = "hint_item_hint", quantity = 2 }, {} },
        money = 0,
        mastering_reward = true,
      },
    },
    col_b = { collection_compile_reward = { money = 300 } },
    artifact_01 = {
      collection_compile_reward = {
        items = { { item_id = "complect_item_paper_package", quantity = 1 } },
        premium_money = 4,
        mastering_reward = true,
      },
    },
  },
  show_bank_action_icons = true,
  bank_promo_offer_offset = {
    ["1024x768"] = { promo_money_lbl = -18, promo_premium_lbl = -16, money_purchase_01_btn = -14 },
    ["480x320"] = { promo_money_lbl = -9 },
  },
  purchases = {
    money = { { id = "goldpack_1", value = 2000, price = 1.99 } },
    premium_money = { { id = "stampspack_1", value = 20, price = 1.99 } },
    promotional_buttons_to_higlight = { money_purchase_03_btn = true, premium_purchase_01_btn = false },
  },
)";

// The data names the collections' values, but which item belongs to which collection comes from
// the item base, so the fixture has to fill both.
class CollectionTest : public FeatureTest {
 public:
  void SetUp() override {
    FeatureTest::SetUp();
    Publish(kCollections);
    // `col_a_3` is registered here but has no record in the data, which gives the tests an item
    // that is known and yet has no values of its own.
    for (const char* item : {"col_a_1", "col_a_2", "col_a_3"}) AddCollectionItem(item, "col_a");
    AddCollectionItem("col_a_final", "col_a", true);
    AddCollectionItem("col_b_final", "col_b", true);
    // Its collection has no entry in the data, so lookups by this item find the item but not its
    // collection.
    AddCollectionItem("stray_final", "col_none", true);
    AddArtifactFinalItem("artifact_01_final", "artifact_01");
  }
};

// Only a record with `disabled` set hides an item from the game. Items without a record, without a
// collection entry or without any registration count as available, and so does an empty id.
TEST_F(CollectionTest, AvailabilityOfItems) {
  const struct {
    const char* item;
    bool in_game;
  } cases[] = {
      {"col_a_1", false},    {"col_a_2", true}, {"col_a_3", true}, {"not_a_collection_item", true},
      {"stray_final", true}, {"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Balance::IsCollectionItemAvailableInGame(c.item), c.in_game);
  }
  // An item's own false does not hide it while the Default row offers every item.
  EXPECT_TRUE(Balance::IsCollectionItemAvailabeInShop("col_a_1"));
  // With the Default row set to false, each item's own flag decides: `col_a_1` has false,
  // `col_a_2` has true, and `col_a_3` has no record and is therefore not offered.
  Balance::StoreInLoadedData({"collections", "Default", "items", "available_in_shop"}, false);
  EXPECT_FALSE(Balance::IsCollectionItemAvailabeInShop("col_a_1"));
  EXPECT_TRUE(Balance::IsCollectionItemAvailabeInShop("col_a_2"));
  EXPECT_FALSE(Balance::IsCollectionItemAvailabeInShop("col_a_3"));
}

// An own price replaces the default as a whole. For `col_a_1` the 100 coins stand alone and the
// stamps are absent, not the default 3, so a player is never charged in both currencies.
TEST_F(CollectionTest, AnItemsPriceIsItsOwnOrTheDefaultWholeNeverMixed) {
  const struct {
    const char* item;
    std::optional<double> stamps, coins;
    const char* type;
  } cases[] = {
      {"col_a_1", std::nullopt, 100, "money"},  // own coins; the default stamps are not added
      {"col_a_2", 3, std::nullopt, "premium"},  // a record without price takes the default
      {"col_a_3", 3, std::nullopt, "premium"},  // no record at all
      {"unknown", 3, std::nullopt, "premium"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Balance::getCollectionItemPremiumMoney(c.item), c.stamps);
    EXPECT_EQ(Balance::getCollectionItemMoney(c.item), c.coins);
    const Balance::ItemPrice price = Balance::getCollectionItemPrice(c.item);
    // Each case has exactly one of the two currencies, and the combined price has to give that
    // one's amount together with its matching type.
    EXPECT_EQ(price.amount, c.stamps ? c.stamps : c.coins);
    EXPECT_EQ(price.type, c.type);
  }
}

TEST_F(CollectionTest, BuyingAnItemChargesItsPriceOnce) {
  player_->coins = 150;
  player_->stamps = 2;
  EXPECT_TRUE(Balance::withdrawCollectionItemPrice("col_a_1"));
  // 150 coins less the price of 100.
  EXPECT_EQ(player_->coins, 50);
  EXPECT_FALSE(Balance::withdrawCollectionItemPrice("col_a_2"));  // 3 stamps, 2 held
  EXPECT_EQ(player_->stamps, 2);
  // The refused purchase is recorded too, as the player is asked for the charge and turns it down.
  // Two entries for two purchases show that neither was asked for twice.
  ASSERT_EQ(player_->charges.size(), 2u);
  EXPECT_EQ(player_->charges[0].currency, "money");
  EXPECT_EQ(player_->charges[0].id, "col_a_1");
  EXPECT_EQ(player_->charges[0].quantity, 1);
  EXPECT_EQ(player_->charges[1].currency, "premium");
  EXPECT_EQ(player_->charges[1].amount, 3);
}

// Unlike an item's price, a reward is filled up one currency at a time: `col_b_final` keeps its
// own 300 coins and takes the default 7 stamps, while the artifact keeps its 4 stamps and takes
// the default 500 coins. Coins and stamps together take one place, so `col_a_final` needs 3: one
// item, the money and the mastery reward. `col_b_final` has only the money and needs 1.
TEST_F(CollectionTest, CompileRewardsAndTheirPlaces) {
  const struct {
    const char* final_item;
    std::size_t items;
    std::optional<double> coins, stamps;
    bool mastering;
    int64_t places;
  } cases[] = {
      // Coins 0 count as none; the stamps come from the Default reward.
      {"col_a_final", 1, std::nullopt, 7, true, 3},
      {"col_b_final", 0, 300, 7, false, 1},
      {"artifact_01_final", 1, 500, 4, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.final_item);
    const Balance::CompileReward reward = Balance::getFinalItemCompileReward(c.final_item);
    // Empty slots are dropped: `col_a` lists three reward items, of which one is filled.
    EXPECT_EQ(reward.items.size(), c.items);
    EXPECT_EQ(reward.money, c.coins);
    EXPECT_EQ(reward.premium_money, c.stamps);
    EXPECT_EQ(reward.mastering_reward, c.mastering);
    EXPECT_EQ(Balance::getCollectionCompileRewardsQuantity(c.final_item), c.places);
  }
  // The filled entry is the second slot in the data but the first in the result, so positions in
  // the result do not match those in the data.
  EXPECT_EQ(
      Balance::getFinalItemCompileReward("col_a_final").items[0].Get(Value("item_id")).String(),
      "hint_item_hint");
  // The mastery reward shows until the collection (or artifact) has been compiled once.
  feature_player_->compiled = {"col_a", "artifact_01"};
  EXPECT_EQ(Balance::getCollectionCompileRewardsQuantity("col_a_final"), 2);
  EXPECT_EQ(Balance::getCollectionCompileRewardsQuantity("artifact_01_final"), 2);
}

// The lookup has two steps, each with its own message: from the final item to its collection in
// the item base, then from the collection to its entry in the data. The second message names the
// collection and not the item.
TEST_F(CollectionTest, CompileRewardErrors) {
  const struct {
    const char* final_item;
    const char* message;
  } cases[] = {
      {"nothing_final", "there is no nothing_final in CollectionsItemsBase"},
      {"stray_final", "there is no col_none in balance"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.final_item);
    try {
      Balance::getFinalItemCompileReward(c.final_item);
      ADD_FAILURE() << "no error";
    } catch (const GameAssertion& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Of the four slots one is empty, so three tools are left in their stored order. The second
// `tool_x` stays in the list, but the quantity is that of the first match: 2, and neither 9 nor
// the sum of 11.
TEST_F(CollectionTest, ToolListsSkipEmptySlots) {
  const std::vector<Balance::Ref> tools = Balance::getCollectionToolList("col_a");
  ASSERT_EQ(tools.size(), 3u);
  EXPECT_EQ(tools[0].Get(Value("item_id")).String(), "tool_x");
  EXPECT_EQ(tools[1].Get(Value("item_id")).String(), "tool_y");
  EXPECT_EQ(Balance::getCollectionToolQuantity("col_a", "tool_x"), 2);
  EXPECT_EQ(Balance::getCollectionToolQuantity("col_a", "tool_y"), 1);
  // A tool the collection does not list gives 0 and no error.
  EXPECT_EQ(Balance::getCollectionToolQuantity("col_a", "tool_z"), 0);
  // A collection that exists without tools and a collection that has no entry are told apart by
  // the message.
  const struct {
    const char* collection;
    const char* message;
  } errors[] = {
      {"col_b", "there is no tools for col_b in balance"},
      {"col_none", "there is no col_none in balance"},
  };
  for (const auto& c : errors) {
    SCOPED_TRACE(c.collection);
    try {
      Balance::getCollectionToolList(c.collection);
      ADD_FAILURE() << "no error";
    } catch (const GameAssertion& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(CollectionTest, ACollectionWithoutEntryOpensAtLevelOne) {
  EXPECT_EQ(Balance::GetCollectionUnLockLevel("col_none"), 1);
  // `col_a` has an entry but no `unlock_level`, so it falls back to 1 just like a collection with
  // no entry.
  EXPECT_EQ(Balance::GetCollectionUnLockLevel("col_a"), 1);
  Balance::StoreInLoadedData({"collections", "col_a", "unlock_level"}, 6);
  EXPECT_EQ(Balance::GetCollectionUnLockLevel("col_a"), 6);
  EXPECT_TRUE(Balance::GetCollectionDownloadPackId("col_none").IsNil());
}

TEST_F(CollectionTest, TheGiveAmuletFlagIsFalseWhenAbsent) {
  EXPECT_TRUE(Balance::DoGiveAmuletWithArtifact());
  // Storing nil removes the flag, which leaves the data as if it had never been set.
  Balance::StoreInLoadedData({"collections", "give_amulet"}, Value());
  EXPECT_FALSE(Balance::DoGiveAmuletWithArtifact());
}

// A button is highlighted only when it is listed with true: a listed false and an unlisted button
// both give false.
TEST_F(CollectionTest, TheBanksLookByLayout) {
  EXPECT_TRUE(Balance::DoHighlightBankButton("money_purchase_03_btn"));
  EXPECT_FALSE(Balance::DoHighlightBankButton("premium_purchase_01_btn"));
  EXPECT_FALSE(Balance::DoHighlightBankButton("money_purchase_01_btn"));
  EXPECT_TRUE(Balance::DoShowBankIcons());

  // The layout in use picks the record, here `1024x768`. A label missing from that record has the
  // offset 0.
  EXPECT_EQ(Balance::GetPromoButtonMoneyLblOffset(), -18);
  EXPECT_EQ(Balance::GetPromoButtonPremiumLblOffset(), -16);
  EXPECT_EQ(Balance::GetBankButtonLblOffset("money_purchase_01_btn"), -14);
  EXPECT_EQ(Balance::GetBankButtonLblOffset("money_purchase_02_btn"), 0);
  // The phone reads `480x320`, which lists only the coins label. The stamps label gives 0 there
  // and does not borrow -16 from the other layout.
  UsePhone(true);
  EXPECT_EQ(Balance::GetPromoButtonMoneyLblOffset(), -9);
  EXPECT_EQ(Balance::GetPromoButtonPremiumLblOffset(), 0);
  // Every layout in use must have its record.
  Balance::StoreInLoadedData({"bank_promo_offer_offset", "480x320"}, Value());
  // A missing layout record throws, where a missing label within a record just gives 0. The phone
  // layout is still in use at this point, so the removed record is the one being read.
  EXPECT_THROW(Balance::GetPromoButtonMoneyLblOffset(), GameError);
}

TEST_F(CollectionTest, TheOldPromoPricesAreThoseOfTheFirstPacks) {
  // Set ahead of InstallDefault, which is called here without a unit of its own.
  engine::SetGameFolder(QM_SOURCE_DIR);
  StoreInfo::InstallDefault();
  EXPECT_EQ(Balance::GetOldPromoMoneyId(), StoreInfo::ProductId("goldpack_1"));
  EXPECT_EQ(Balance::GetOldPromoPremiumId(), StoreInfo::ProductId("stampspack_1"));
  // Two empty optionals would compare equal, so this makes sure that the checks above compared
  // real ids.
  EXPECT_TRUE(Balance::GetOldPromoMoneyId().has_value());
}

TEST_F(CollectionTest, ADownloadedCopyNeedsTheDefaultsAndEveryLayout) {
  Balance::RegisterCollectionValidators();
  // Reads the data at the time of the call, so it sees whatever was published last.
  auto validate = [] { return Balance::Validate(Balance::Data()); };
  Publish(std::string("revision = 1,\n") + kCollections);
  // The unchanged data has to pass first; otherwise the refusals below could have a cause other
  // than the break under test.
  EXPECT_EQ(validate(), std::nullopt);
  // Each entry names a path and the value put there, where nil removes what was stored. An item
  // may do without a price, as `col_a_2` does in the accepted data, but a price table that is
  // present and empty is refused.
  const std::vector<DataBreak> breaks = {
      {"no default price", {"collections", "Default", "items", "price"}, Value()},
      {"a price with no amount",
       {"collections", "col_a", "items", "col_a_1", "price"},
       Value(Table::New())},
      {"a tool without quantity",
       {"collections", "col_a", "collection_compile_tools", 1},
       Value(Table::Map({{"item_id", "tool_x"}}))},
      {"a phone layout missing", {"bank_promo_offer_offset", "480x320"}, Value()},
      {"an offset that is no number",
       {"bank_promo_offer_offset", "1024x768", "promo_money_lbl"},
       Value("left")},
  };
  // The function publishes the intact data again, so one break need not be judged together with
  // another.
  ExpectEveryBreakRefused(breaks,
                          [] { return Publish(std::string("revision = 1,\n") + kCollections); });
}

}  // namespace
}  // namespace qm::testing
