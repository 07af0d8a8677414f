// Store purchases: product ids through the store variant, what a product pays with and without a
// bank booster, the promotional offer, real deals and promo codes, and the list of every product
// id with its failure on a purchase the store lacks.
#include "game/data/balance/balance_store.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/common/constants/store_info.h"
#include "game/data/balance/balance_getters_fixture.h"
#include "game/top/main/seams.h"

namespace qm::testing {
namespace {

// The tests rely on the repeats in this text: goldpack_1 stands under money and again under
// promo_codes, and promo_code_001 has two records, with values 30 and 40. goldpack_2 must stay
// without a bonus, because one test expects its bonus getter to throw.
const char* const kStore = R"(
  purchases = {
    money = {
      { id = "goldpack_1", value = 1000, bonus = 200, price = 1.99 },
      { id = "goldpack_2", value = 3000, price = 4.99 },
    },
    premium_money = {
      { id = "stampspack_1", value = 20, bonus = 2, price = 1.99 },
    },
    promotional_offer = {
      id = "starterpack",
      value = { money = 5000, premium_money = 50 },
      bonus = { premium_money = 10 },
      price = 4.99,
    },
    real_deal = {
      { id = "mega_deal", price = 4.99 },
      { id = "super_deal", price = 9.99 },
    },
    promo_codes = {
      { id = "promo_code_001", value = 30, bonus = 5, price = 0 },
      { id = "goldpack_1", value = 99, price = 0 },
      { id = "promo_code_001", value = 40, price = 0 },
    },
    time = { { price = { premium_money = 2 }, value = 60 } },
  },
  bank_promo_offer_welcome_screen_start_level = 5,
)";

// The balance text holds short keys, and the store unit turns them into these full product ids.
// goldpack_1 becomes the id ending in goldpack1, while promo_code_001 becomes the one ending in
// promocode.stampspack2, so an id can't be derived from its key by spelling alone.
constexpr const char* kGold1 = "com.zqe.quillmarshkv.goldpack1";
constexpr const char* kGold2 = "com.zqe.quillmarshkv.goldpack2";
constexpr const char* kStamps1 = "com.zqe.quillmarshkv.stampspack1";
constexpr const char* kStarter = "com.zqe.quillmarshkv.starterpack";
constexpr const char* kMega = "com.zqe.quillmarshkv.onetimeoffer.mega_deal";
constexpr const char* kPromo = "com.zqe.quillmarshkv.promocode.stampspack2";

class StoreTest : public GettersTest {
 protected:
  // The base SetUp runs first, since the tests build on its player_ and data_. The default store
  // unit is in place before any test asks for a product id.
  void SetUp() override {
    GettersTest::SetUp();
    Seams::ConnectData();
    StoreInfo::InstallDefault(ShippedUnit);
    Publish(kStore);
  }
};

TEST_F(StoreTest, PacksPayTheirBonusOnlyWithABankBooster) {
  // Without the booster goldpack_1 pays its plain value of 1000 and the bonus getter gives 0. With
  // it the bonus is added, 1000 + 200 = 1200, and the getter gives the 200 alone.
  struct Case {
    bool booster;
    double coins;
    double bonus;
  } cases[] = {{false, 1000, 0}, {true, 1200, 200}};
  for (const auto& c : cases) {
    player_->booster = c.booster;
    auto info = Balance::getPurchaseInfo(kGold1);
    EXPECT_EQ(info.kind, "money");
    EXPECT_EQ(info.amount.AsNumber(), c.coins);
    EXPECT_EQ(info.price.AsNumber(), 1.99);
    // The info record repeats the amount under the name of its kind, so both places must carry the
    // same total.
    EXPECT_EQ(Balance::Ref(info.info).Get(Value("money")).AsNumber(), c.coins);
    EXPECT_EQ(Balance::getMoneyBonusValue(1), c.bonus);
  }
  // A pack without bonus still resolves; its bonus getter requires one.
  EXPECT_EQ(Balance::getPurchaseInfo(kGold2).amount.AsNumber(), 3000);
  // The booster is still on from the last pass of the loop, so the missing bonus really is looked
  // up here. Indexes count from 1, and 2 is goldpack_2.
  EXPECT_THROW(Balance::getMoneyBonusValue(2), GameAssertion);
}

TEST_F(StoreTest, StampPacksCarryTheStoredStampsDeal) {
  // The offer kept under stamps_deal comes back inside the purchase record as offer_stored_data.
  // The amount stays 20, not 22, because this test leaves the booster off.
  KeepOffer("stamps_deal", Table::Map({{"offer_id", "deal_7"}}));
  auto info = Balance::getPurchaseInfo(kStamps1);
  EXPECT_EQ(info.kind, "premium_money");
  EXPECT_EQ(info.amount.AsNumber(), 20);
  const Balance::Ref record(info.info);
  EXPECT_EQ(record.Get(Value("premium_money")).AsNumber(), 20);
  EXPECT_EQ(record.Path({"offer_stored_data", "offer_id"}).AsString(), "deal_7");
}

TEST_F(StoreTest, PromotionalOffer) {
  player_->booster = true;
  auto info = Balance::getPurchaseInfo(kStarter);
  EXPECT_EQ(info.kind, "promo");
  EXPECT_EQ(info.amount.Get(Value("premium_money")).AsNumber(), 50);  // the record itself
  const Balance::Ref record(info.info);
  EXPECT_EQ(record.Get(Value("money")).AsNumber(), 5000);
  // The record adds the bonus for the boosted player, 50 + 10 = 60, while the amount checked above
  // stays at the plain 50. Coins have no bonus entry, so they stay at 5000.
  EXPECT_EQ(record.Get(Value("premium_money")).AsNumber(), 60);
  // The promotional getters return the value and the bonus as a pair and don't add them up; a
  // caller that wants the total must do so itself.
  EXPECT_EQ(Balance::getPromotionalMoneyValue(), std::make_pair(5000.0, 0.0));
  EXPECT_EQ(Balance::getPromotionalPremiumValue(), std::make_pair(50.0, 10.0));
  player_->booster = false;
  EXPECT_EQ(Balance::getPromotionalPremiumValue(), std::make_pair(50.0, 0.0));
  EXPECT_EQ(Balance::getPromotionalPurchaseId(), kStarter);
  EXPECT_EQ(Balance::getPromotionalPrice(), 4.99);
  // An offer without coins gives 0 and 0 even when its bonus names coins.
  auto offer = data_->RawGet("purchases").AsTable()->RawGet("promotional_offer").AsTable();
  // Setting a nil value removes the key. The edit goes into the published table itself, so the
  // getter sees it without another Publish.
  offer->RawGet("value").AsTable()->RawSet("money", Value());
  // With the booster on, this 100 would show up as the second number if the getter read the bonus
  // without first checking for a coin value.
  offer->RawGet("bonus").AsTable()->RawSet("money", 100);
  player_->booster = true;
  EXPECT_EQ(Balance::getPromotionalMoneyValue(), std::make_pair(0.0, 0.0));
}

TEST_F(StoreTest, RealDealsNeedTheStoredOfferOfTheSameProduct) {
  // A real deal resolves only while a stored offer names the same product. With no offer, or one
  // for another product, the kind stays empty even though the balance lists mega_deal.
  EXPECT_FALSE(Balance::getPurchaseInfo(kMega).kind.has_value());
  KeepOffer("real_deal", Table::Map({{"product_id", "another"}, {"item_id", "x"}}));
  EXPECT_FALSE(Balance::getPurchaseInfo(kMega).kind.has_value());
  // The stored product_id is compared with the full store id, so the short key mega_deal would not
  // be the right thing to store here.
  KeepOffer("real_deal", Table::Map({{"product_id", kMega}, {"item_id", "energy_item_torch"}}));
  auto info = Balance::getPurchaseInfo(kMega);
  EXPECT_EQ(info.kind, "real_deal");
  // The balance record of a real deal has no value, which gives an amount of 0. The price comes
  // from the balance and the item from the stored offer.
  EXPECT_EQ(info.amount.AsNumber(), 0);
  EXPECT_EQ(info.price.AsNumber(), 4.99);
  EXPECT_EQ(Balance::Ref(info.info).Get(Value("item_id")).AsString(), "energy_item_torch");
}

TEST_F(StoreTest, PromoCodes) {
  player_->booster = true;
  auto info = Balance::getPurchaseInfo(kPromo);
  EXPECT_EQ(info.kind, "promo_code");
  // The purchase uses the first promo_code_001 record, 30 + 5 = 35 with the booster. The reward
  // getter below takes the last one and gives 40, so the two lookups are not interchangeable.
  EXPECT_EQ(info.amount.AsNumber(), 35);
  EXPECT_EQ(Balance::Ref(info.info).Get(Value("promo_code")).AsString(), "promo_code_001");
  // A product used by a coin pack and a promo code resolves as the coin pack.
  EXPECT_EQ(Balance::getPurchaseInfo(kGold1).kind, "money");
  // The reward value takes a purchase key, and the later record wins.
  EXPECT_EQ(Balance::GetPromoCodeRewardValue("promo_code_001"), 40);
  // A full product id is not a purchase key, so this lookup finds nothing and returns an empty
  // optional instead of asserting.
  EXPECT_EQ(Balance::GetPromoCodeRewardValue(kPromo), std::nullopt);
}

TEST_F(StoreTest, UnknownProductGivesNothing) {
  // An unknown id is an ordinary result, not an assertion. Callers have to test kind before they
  // read the other fields, which are all nil.
  auto info = Balance::getPurchaseInfo("com.other.product");
  EXPECT_FALSE(info.kind.has_value());
  EXPECT_TRUE(info.amount.IsNil());
  EXPECT_TRUE(info.price.IsNil());
  EXPECT_TRUE(info.info.IsNil());
}

TEST_F(StoreTest, PackGetters) {
  EXPECT_EQ(Balance::getMoneyPurchaseId(2), kGold2);
  // An index past the end gives an empty optional, but a missing index is treated as a caller's
  // error and asserts.
  EXPECT_EQ(Balance::getMoneyPurchaseId(9), std::nullopt);
  ExpectAssertion([] { Balance::getMoneyPurchaseId(std::nullopt); }, "wrong index, index = nil");
  EXPECT_EQ(Balance::getPremiumPurchaseId(1), kStamps1);
  EXPECT_EQ(Balance::getMoneyPurchaseValue(1), 1000);
  EXPECT_EQ(Balance::getPremiumPurchaseValue(1), 20);
  EXPECT_EQ(Balance::getMoneyPurchasePrice(2), 4.99);
  EXPECT_EQ(Balance::getPremiumPurchasePrice(1), 1.99);
  player_->booster = true;
  EXPECT_EQ(Balance::getPremiumBonusValue(1), 2);
  EXPECT_EQ(Balance::getMoneyPurchaseData().Length(), 2u);
  EXPECT_EQ(Balance::getPremiumPurchaseData().Length(), 1u);
  EXPECT_EQ(Balance::GetPromoOfferWelcomeStartLevel(), 5);
}

TEST_F(StoreTest, PurchaseIdListNamesEveryProduct) {
  auto ids = Balance::GetPurchasesIdList();
  // Both lists are sorted, so the order of the ids is not checked, but their number is: 2 coin
  // packs, 1 stamp pack, 1 offer, 2 deals and 3 promo records make 9. Repeated ids are kept, and
  // the deals are listed although no offer is stored.
  std::sort(ids.begin(), ids.end());
  std::vector<std::string> expected = {
      kGold1, kGold2, kStamps1, kStarter, kMega, "com.zqe.quillmarshkv.onetimeoffer.super_deal",
      kPromo, kGold1, kPromo};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ids, expected);
}

TEST_F(StoreTest, PurchaseIdListFailsOnAKeyTheStoreLacks) {
  // This replaces the default unit from SetUp with one that has no entry for promo_code_001, so
  // building the list stops with an assertion that names the unit and the key.
  StoreInfo::Load(StoreInfo::kNookUnit, ShippedUnit);
  ExpectAssertion([] { Balance::GetPurchasesIdList(); },
                  "\n\n" + ShippedUnit(std::string(StoreInfo::kNookUnit)) +
                      " does not contain data for purchase ID 'promo_code_001'.");
  // This call collects the keys where the list builder asserts. It reports a key once per record,
  // hence twice for the two promo_code_001 records, and the exact match shows that the unit knows
  // the other keys.
  const auto missing = Balance::MissingPurchaseKeys(Balance::Data());
  EXPECT_EQ(missing, (std::vector<std::string>{"promo_code_001", "promo_code_001"}));
}

}  // namespace
}  // namespace qm::testing
