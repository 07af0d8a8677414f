// The offers manager: each offer type as the offers service hands it over, its pending data, and
// the offers that fail before anything is paid or granted.
#include "game/rules/managers/offers_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "engine/link_opener.h"
#include "game/bridges/system/purchase_restore.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_fixture.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "services/json.h"
#include "services/local_offers.h"
#include "services/services.h"

namespace qm {
namespace {

// Feeds offers to the manager as JSON text and checks what was paid, granted, claimed, stored and
// logged. Offer decodes the text and passes it to the manager, Kept reads a field of the record
// stored for a type, and Failed looks for that type's failure line in the log. The expected sums
// rest on the 100 stamps given in SetUp. A deal that cannot finish at once stays stored until the
// test passes its record to the matching consume function, as the game does once payment has come.
class OffersManagerTest : public testing::ProfileTest {
 protected:
  void SetUp() override {
    // The base set-up runs before the lines that use its home_ folder and change the user's
    // stamps.
    ProfileTest::SetUp();
    offers_ = std::make_shared<services::LocalOffers>(home_.path() / "offers");
    // The manager reaches this same object through the services, so the claims it makes can be
    // read back from offers_.
    services::Install(offers_);
    // The packs below name this item, so it must be in the catalogue; no_such_item is left out of
    // it and serves as the unknown id.
    testing::AddCatalogueItem("energy", "energy_item_drink");
    // A fixed start for the sums: 100 less a price of 30 leaves 70, and 100 with 7 restored stamps
    // makes 107.
    User::SetPremiumMoney(100);
  }
  // Hands the offer over as the offers service's bridge does: read case-blind.
  bool Offer(const std::string& offer_id, const std::string& json,
             const std::string& category = "Regular") {
    // A decoding error is recorded as a test failure but does not end the helper, so process still
    // runs with whatever value came back.
    services::json::DecodeResult decoded = services::json::TryDecode(json, "offer");
    EXPECT_TRUE(decoded.error.empty()) << decoded.error;
    // The manager gets both the lower-cased table and the untouched text. A "Type" of "Gift" is
    // thus handled as 'gift', while a link keeps the capitals of its address.
    return offersManager::process(offer_id, offersManager::LowerCasedOffer(decoded.value), json,
                                  category);
  }
  // Gives nil when no record is stored for the type as well as when the record lacks the field, so
  // a nil check holds whichever way a finished deal was cleared.
  static Value Kept(const std::string& type, const char* field) {
    Value kept = offersManager::getStoredData(type);
    return kept.IsTable() ? kept.AsTable()->Get(field) : Value();
  }
  // The type must be spelled in lower case, as the manager logs it, even when the offer's JSON
  // wrote it with capitals.
  static bool Failed(const std::string& type) {
    return engine::LogContains("[offer] process offer with type '" + type + "' failed.");
  }

  std::shared_ptr<services::LocalOffers> offers_;
};

TEST_F(OffersManagerTest, AGiftIsGrantedAtOnceAndClaimed) {
  const double coins = User::GetMoneyValue();
  // Items and quantities pair up by position: 100 goes with the coins and 2 with the drinks.
  EXPECT_TRUE(Offer("appOpen",
                    R"({"Type": "Gift", "Gift": {"Item": ["Resource_Coins", "energy_item_drink"],
                        "Qty": [100, 2]}})"));
  EXPECT_EQ(User::GetMoneyValue(), coins + 100);
  EXPECT_EQ(offers_->claims(), std::vector<std::string>{"appOpen"});
  // The gift's record is still there after the grant, unlike that of a stamps deal, which is
  // dropped on completion.
  EXPECT_EQ(Kept("gift", "offer_id"), Value("appOpen"));
  EXPECT_TRUE(engine::LogContains("[offer] process offer with type 'gift' success."));
}

// A screen that shows the grants hears of each through the manager's notices, the items with it;
// once it has gone the grant waits among the delayed rewards for the next screen that shows them.
TEST_F(OffersManagerTest, AGiftReachesTheScreenThatListensElseWaitsAmongTheDelayedRewards) {
  struct Shown {
    double coins = 0;
    std::vector<std::string> items;
    int drops = 0;
  } shown;
  // Only the address of this variable matters: it is the key under which both callbacks are added
  // and later removed.
  const int screen = 0;
  offersManager::Delegates& notices = offersManager::GetDelegates();
  // The first argument carries the coins and the list carries the items; the unnamed arguments are
  // not checked. The callback writes into the local shown, so it must not be called after this
  // test has ended.
  notices.onGrantShown.Add(
      &screen, [&shown](double coins, double, double, const std::vector<User::FoundItem>& items,
                        double, const std::string&) {
        shown.coins += coins;
        for (const User::FoundItem& item : items) shown.items.push_back(item.item_id);
      });
  notices.onGrantsDrop.Add(&screen, [&shown] { ++shown.drops; });
  const std::string gift =
      R"({"type": "gift", "gift": {"item": ["resource_coins", "energy_item_drink"], "qty": [100, 2]}})";
  ASSERT_TRUE(Offer("appOpen", gift));
  EXPECT_EQ(shown.coins, 100);
  // The list has one entry for the drinks although two were given, and the coins are not in it
  // because they came as their own argument.
  EXPECT_EQ(shown.items, std::vector<std::string>{"energy_item_drink"});
  EXPECT_EQ(shown.drops, 1) << "a pack of two drops once";
  // Nothing may wait here: the screen has already shown the item, and a delayed copy would show it
  // a second time.
  EXPECT_FALSE(User::TakeDelayedItem("energy_item_drink"));

  notices.onGrantShown.Remove(&screen);
  notices.onGrantsDrop.Remove(&screen);
  // The same gift with nobody listening. The coins seen stay at 100 and the drops at 1, and only
  // this second gift's 2 drinks are waiting, not 4.
  ASSERT_TRUE(Offer("appOpen", gift));
  EXPECT_EQ(shown.coins, 100);
  EXPECT_EQ(shown.drops, 1);
  EXPECT_EQ(User::TakeDelayedItem("energy_item_drink"), 2);
}

// One offer that must fail: name becomes the test's suffix, type is the lower-case type looked for
// in the failure line, and json is the offer itself.
struct BadOffer {
  const char* name;
  const char* type;
  const char* json;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadOffer; a failing case is then printed by its name.
void PrintTo(const BadOffer& c, std::ostream* os) {
  *os << c.name;
}

class OffersManagerBadTest : public OffersManagerTest,
                             public ::testing::WithParamInterface<BadOffer> {};

TEST_P(OffersManagerBadTest, FailsBeforeAnythingIsPaidOrGranted) {
  const BadOffer& c = GetParam();
  const double coins = User::GetMoneyValue();
  const double stamps = User::GetPremiumValue();
  // The result is not looked at; the case is judged by the log line, both balances, the claims and
  // the opened links.
  Offer("on_the_city_map_enter", c.json);
  EXPECT_TRUE(Failed(c.type));
  EXPECT_EQ(User::GetMoneyValue(), coins);
  EXPECT_EQ(User::GetPremiumValue(), stamps);
  EXPECT_TRUE(offers_->claims().empty());
  EXPECT_TRUE(engine::OpenedLinks().empty());
}

// In the packs with an unknown item the valid coins stand first, so a manager that granted entry
// by entry would pay them before meeting the bad id, and the balance check would catch it. The
// names become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Offers, OffersManagerBadTest,
    ::testing::Values(
        BadOffer{
            "GiftListsOfTwoLengths", "gift",
            R"({"type": "gift", "gift": {"item": ["resource_coins", "energy_item_drink"], "qty": [1]}})"},
        BadOffer{
            "GiftOfAnUnknownItem", "gift",
            R"({"type": "gift", "gift": {"item": ["resource_coins", "no_such_item"], "qty": [1, 1]}})"},
        BadOffer{"GiftWithoutItems", "gift", R"({"type": "gift", "gift": {}})"},
        BadOffer{"GiftOfAFraction", "gift",
                 R"({"type": "gift", "gift": {"item": "resource_coins", "qty": 2.5}})"},
        BadOffer{"GiftOfNothing", "gift",
                 R"({"type": "gift", "gift": {"item": "resource_coins", "qty": 0}})"},
        BadOffer{
            "StampsDealAtANegativePrice", "stamps_deal",
            R"({"type": "stamps_deal", "stamps_deal": {"item": "resource_coins", "qty": 10, "price": -5}})"},
        BadOffer{
            "GoldDealSellingCoins", "gold_deal",
            R"({"type": "gold_deal", "gold_deal": {"item": "resource_coins", "qty": 10, "price": 5}})"},
        BadOffer{"LinkToAProgram", "go_to_link",
                 R"({"type": "go_to_link", "go_to_link": {"link": "file:///bin/sh", "price": 5}})"},
        BadOffer{
            "LinkAtAFractionalPrice", "go_to_link",
            R"({"type": "go_to_link", "go_to_link": {"link": "https://qm.example", "price": 0.5}})"},
        BadOffer{"TypeWithoutItsDeal", "gift", R"({"type": "gift"})"},
        BadOffer{
            "RealDealOfAnUnknownItem", "real_deal",
            R"({"type": "real_deal", "real_deal": {"item": "no_such_item", "qty": 1, "price": "deal_1"}})"},
        BadOffer{
            "RealDealForAProductAPayloadCannotHold", "real_deal",
            R"({"type": "real_deal", "real_deal": {"item": "resource_coins", "qty": 1, "price": "deal 1\""}})"}),
    [](const ::testing::TestParamInfo<BadOffer>& info) { return std::string(info.param.name); });

// The same offer comes twice, but the link opens once, the stamps grow by 5 and not by 10, and
// there is one claim.
TEST_F(OffersManagerTest, ALinkOfferOpensItsAddressAndPaysOnce) {
  const double stamps = User::GetPremiumValue();
  const std::string json =
      R"({"type": "go_to_link", "go_to_link": {"link": "https://Qm.Example/News", "price": 5}})";
  Offer("appOpen", json);
  Offer("appOpen", json);
  EXPECT_EQ(engine::OpenedLinks(), std::vector<std::string>{"https://Qm.Example/News"});
  EXPECT_EQ(User::GetPremiumValue(), stamps + 5);
  EXPECT_EQ(offers_->claims(), std::vector<std::string>{"appOpen"});
}

TEST_F(OffersManagerTest, AStampsDealIsPaidAtOnceOrWaitsForAStampPack) {
  // Paid at once: 100 stamps buy 2000 coins for 30.
  const double coins = User::GetMoneyValue();
  Offer(
      "appOpen",
      R"({"type": "stamps_deal", "stamps_deal": {"item": "resource_coins", "qty": 2000, "price": 30}})");
  // 100 less the price of 30.
  EXPECT_EQ(User::GetPremiumValue(), 70);
  EXPECT_EQ(User::GetMoneyValue(), coins + 2000);
  EXPECT_TRUE(Kept("stamps_deal", "price").IsNil());
  // Too dear: it waits, and completes once a pack brought the stamps.
  Offer(
      "appOpen",
      R"({"type": "stamps_deal", "stamps_deal": {"item": "resource_coins", "qty": 500, "price": 90}})");
  // 70 stamps do not cover a price of 90, so nothing is taken and the deal is stored with its
  // price.
  EXPECT_EQ(User::GetPremiumValue(), 70);
  EXPECT_EQ(Kept("stamps_deal", "price"), Value(90));
  User::addPremiumMoney(50);
  // The test completes the deal itself from the stored record: 70 and 50 make 120, less 90 leaves
  // 30, and the 500 coins join the earlier 2000.
  offersManager::consumeStampsDeal(offersManager::getStoredData("stamps_deal"));
  EXPECT_EQ(User::GetPremiumValue(), 30);
  EXPECT_EQ(User::GetMoneyValue(), coins + 2500);
  EXPECT_TRUE(Kept("stamps_deal", "price").IsNil()) << "the completed deal is dropped";
}

TEST_F(OffersManagerTest, APackDealOfAnUnknownItemIsPaidBackInFull) {
  const double stamps = User::GetPremiumValue();
  Offer(
      "appOpen",
      R"({"type": "stamps_deal", "stamps_deal": {"item": ["resource_coins", "no_such_item"], "qty": [10, 1], "price": 20}})");
  EXPECT_TRUE(Failed("stamps_deal"));
  // The balance is compared once the offer has ended, so this checks the net result: a failed pack
  // costs no stamps.
  EXPECT_EQ(User::GetPremiumValue(), stamps);
}

TEST_F(OffersManagerTest, ARealDealBecomesAStorePurchaseAndIsGrantedOnceConfirmed) {
  Offer(
      "appOpen",
      R"({"type": "real_deal", "real_deal": {"item": "resource_energy", "qty": 20, "price": "deal_1"}})",
      "GameItems_AppOpen");
  // Ends the test on an empty list, which the next check would otherwise index.
  ASSERT_EQ(store_->purchases.size(), 1u);
  // The record joins the product, the purchase type made from the category, and the payload text
  // from which a lost purchase can be restored.
  EXPECT_EQ(store_->purchases[0],
            "deal_1 Offer_GameItems_AppOpen return { offer_id = appOpen, item_id = "
            "\"resource_energy\", quantity = 20 }");
  EXPECT_EQ(Kept("real_deal", "product_id"), Value("deal_1"));
  // Read after the offer and before the confirmation, so the 20 energy must come from
  // consumeRealDeal.
  const double energy = User::GetValueEnergy();
  offersManager::consumeRealDeal(offersManager::getStoredData("real_deal"));
  EXPECT_EQ(User::GetValueEnergy(), energy + 20);
  EXPECT_TRUE(Kept("real_deal", "product_id").IsNil()) << "granted once";
}

TEST_F(OffersManagerTest, ARestoredPayloadGrantsItsDealAndOnlyADeal) {
  const double coins = User::GetMoneyValue();
  // One payload may hold several items: here 300 coins and 7 stamps, each granted in its own
  // resource.
  EXPECT_TRUE(offersManager::restoreRealDeal(
      "deal_1", PurchaseRestore::ParsePurchaseInfo(
                    "return { offer_id = x, {item_id = \"resource_coins\", quantity = 300},"
                    "{item_id = \"resource_stamps\", quantity = 7},}")));
  EXPECT_EQ(User::GetMoneyValue(), coins + 300);
  EXPECT_EQ(User::GetPremiumValue(), 107);
  // This payload lists no items, so it is refused and its money of 100 is not added to the coins;
  // a null payload is refused as well.
  EXPECT_FALSE(offersManager::restoreRealDeal(
      "goldpack_1",
      PurchaseRestore::ParsePurchaseInfo("return { money = 100, premium_money = nil }")));
  EXPECT_FALSE(offersManager::restoreRealDeal("goldpack_1", nullptr));
  EXPECT_EQ(User::GetMoneyValue(), coins + 300);
}

// The outcome line of an offer: red bold either way, but only a failure is reported as an error
// (the runner's strict mode ends a session on an error line).
TEST_F(OffersManagerTest, OnlyAFailedOfferIsLoggedAsAnError) {
  struct Case {
    const char* type;
    const char* json;
    bool success;
  };
  const Case cases[] = {
      {"stamps_deal",
       R"({"type": "stamps_deal", "stamps_deal": {"item": "resource_coins", "qty": 20, "price": 3}})",
       true},
      {"gift", R"({"type": "gift", "gift": {"item": "resource_coins", "qty": 5}})", true},
      {"stamps_deal",
       R"({"type": "stamps_deal", "stamps_deal": {"item": ["resource_coins", "no_such_item"],
           "qty": [10, 1], "price": 4}})",
       false},
  };
  for (const Case& c : cases) {
    // Two cases share the type stamps_deal, so without clearing, an earlier line could be taken
    // for this case's outcome.
    engine::ClearLogRecord();
    Offer("appOpen", c.json);
    const std::string line = std::string("[offer] process offer with type '") + c.type + "' " +
                             (c.success ? "success." : "failed.");
    const engine::LogLine* found = nullptr;
    for (const engine::LogLine& l : engine::LogRecord())
      if (l.text == line) found = &l;
    // Must be fatal, because found is dereferenced right after it.
    ASSERT_NE(found, nullptr) << line;
    EXPECT_EQ(found->style, engine::LogStyle::RedBold) << line;
    EXPECT_EQ(found->level, c.success ? engine::LogLevel::Info : engine::LogLevel::Error) << line;
  }
}

// Only known prefixes are rewritten: BankOffers_ turns into Offer_Bank_ and the trailing Old goes,
// while GameItems_ gains Offer_ in front. Other names, such as the lower-case gameitems, come back
// unchanged.
TEST_F(OffersManagerTest, CategoriesMapToPurchaseTypes) {
  EXPECT_EQ(offersManager::PurchaseTypeOf("Regular"), "Regular");
  EXPECT_EQ(offersManager::PurchaseTypeOf("BankOffers_ChestDealOld"), "Offer_Bank_ChestDeal");
  EXPECT_EQ(offersManager::PurchaseTypeOf("GameItems_LevelUp"), "Offer_GameItems_LevelUp");
  EXPECT_EQ(offersManager::PurchaseTypeOf("gameitems"), "gameitems");
}

TEST_F(OffersManagerTest, AnOfferWithoutATypeDoesNothing) {
  std::string error;
  EXPECT_FALSE(offersManager::process("appOpen", Value(Table::New()), "{}", "Regular", &error));
  EXPECT_EQ(error, "\nCan't find offer handler");
  EXPECT_FALSE(offersManager::process("appOpen", Value(), "", "Regular", &error));
  // The string still held the first message before this call, so process replaces the error text
  // and does not append to it.
  EXPECT_EQ(error, "\nNill value passed\n");
  // With no type to name, neither call writes an outcome line, not even a failure.
  EXPECT_FALSE(engine::LogContains("[offer] process offer"));
}

}  // namespace
}  // namespace qm
