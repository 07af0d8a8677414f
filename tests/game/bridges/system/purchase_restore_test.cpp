// Purchase restore: each store purchase credited once, info texts read as data only, amounts kept
// by the friends service held to the product's balance record.
#include "game/bridges/system/purchase_restore.h"
#include "game/data/items_data/catalogue_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "game/data/balance/balance_access.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/store/save_fixture.h"
#include "game/store/user_saves.h"

namespace qm {
namespace {

using PurchaseRestore::Outcome;
using PurchaseRestore::Source;

// Drives purchase restore end to end against a small published balance and a fresh save, with two
// recorders standing in for the item and chest credits. Purchases arrive by three ways: added to
// store_ and picked up by RestoreInAppPurchases, handed over as product and text to
// RestoreInAppPurchase, or kept with a checksum through RestoreKeptPurchase. Coins and stamps are
// read back from the save, items from items_. Both start at nothing, so an expected number is the
// credit itself. The parser test at the end needs none of this and runs without the fixture.
class PurchaseRestoreTest : public testing::SaveStoreTest {
 protected:
  void SetUp() override {
    SaveStoreTest::SetUp();
    // Product ids equal purchase keys while no store variant is installed.
    Balance::Publish(Balance::Ref(Value(Table::Map(
        {{"purchases",
          Table::Map({
              {"money",
               Table::List({Table::Map({{"id", "goldpack_1"}, {"value", 1000}, {"bonus", 200}})})},
              {"premium_money", Table::List({Table::Map({{"id", "stamppack_1"}, {"value", 50}})})},
              {"promotional_offer",
               Table::Map({{"id", "promo"},
                           {"value", Table::Map({{"money", 5000}, {"premium_money", 50}})},
                           {"bonus", Table::Map({{"premium_money", 10}})}})},
              {"real_deal", Table::List({Table::Map({{"id", "deal_1"}})})},
          })}}))));
    UserSaves::CreateNewUserData();
    // The amount is reset under its raw key "__money", while Coins() reads it as "money". Zeroing
    // both currencies keeps whatever a new save starts with out of the expected totals.
    UserSaves::Data()->RawSet("__money", 0);
    UserSaves::Data()->RawSet("__premium_money", 0);
    auto& credit = PurchaseRestore::Environment();
    // Writes a credit as "id xN cause", so 2 of item "a" for "purchase" becomes "a x2 purchase".
    // The cast to int drops any fraction, so a fractional quantity would not show here.
    credit.add_item = [this](const std::string& id, double q, const std::string& cause) {
      items_.push_back(id + " x" + std::to_string(static_cast<int>(q)) + " " + cause);
    };
    // Chests get the "chest " prefix, which lets a test tell a chest credited unpacked from the
    // same id going through add_item.
    credit.add_unpacked_chest = [this](const std::string& id, double q) {
      items_.push_back("chest " + id + " x" + std::to_string(static_cast<int>(q)));
    };
  }
  static Value Coins() { return UserSaves::Data()->Get("money"); }
  static Value Stamps() { return UserSaves::Data()->Get("premium_money"); }
  // Credits in the order they were made. Tests that run a table of cases must clear it before each
  // case, or the earlier credits show up in the comparison.
  std::vector<std::string> items_;
};

TEST_F(PurchaseRestoreTest, TwoRestoresCreditAPurchaseOnce) {
  // The arguments are the product, the purchase time, the info text and the checksum. A purchase
  // is open to this home unless open=false is passed. The 1200 here is the pack with its bonus,
  // 1000 + 200.
  store_->Add("goldpack_1", 500, "return { money = 1200, premium_money = nil, }", 77);
  UserSaves::RestoreInAppPurchases();
  UserSaves::RestoreInAppPurchases();
  EXPECT_EQ(Coins(), Value(1200));
  EXPECT_EQ(Stamps(), Value(0));
  // The checksum in the save's purchases_crc list is what stops the second restore. Lists count
  // from 1, so this is the first entry.
  EXPECT_EQ(GetPath(UserSaves::Data(), {"purchases_crc", 1}), Value(77));
  EXPECT_TRUE(engine::LogContains("[purchases] need to restore"));
}

// Checksum 0 stands for no checksum and is not put into purchases_crc, so crediting once has to
// hold here without that list.
TEST_F(PurchaseRestoreTest, APurchaseWithoutChecksumIsCreditedOnce) {
  store_->Add("stamppack_1", 500, "return { premium_money = 50 }", 0);
  UserSaves::RestoreInAppPurchases();
  UserSaves::RestoreInAppPurchases();
  EXPECT_EQ(Stamps(), Value(50));
}

// The save's time says nothing of what it credited: a purchase older than the save whose answer
// was lost is credited, one the save lists is not, whatever the times.
TEST_F(PurchaseRestoreTest, WhatTheSaveHasNotCreditedIsCreditedWhateverItsTime) {
  // Falls between the purchase times below: 100, 200 and 300 are older than the save, 5000 is
  // newer. A restore that compared times would drop the purchases at 200 and 300.
  UserSaves::Data()->Set("save_time", 1000);
  User::addPurchaseCRC(1);
  store_->Add("goldpack_1", 100, "return { money = 1000 }", 1);         // credited before the save
  store_->Add("goldpack_1", 200, "return { money = 1100 }", 2);         // its answer lost
  store_->Add("goldpack_1", 5000, "return { money = 1200 }", 3);        // after the save
  store_->Add("stamppack_1", 300, "return { premium_money = 50 }", 0);  // no checksum
  UserSaves::RestoreInAppPurchases();
  UserSaves::RestoreInAppPurchases();
  // Checksum 1 was listed beforehand, so its 1000 is missing from the sum: 1100 + 1200 = 2300.
  EXPECT_EQ(Coins(), Value(1100 + 1200));
  EXPECT_EQ(Stamps(), Value(50));
  // The entry made by hand comes first, then 2 and 3 as they were credited. The stamp pack without
  // a checksum leaves no entry.
  EXPECT_EQ(UserSaves::Data()->Get("purchases_crc").TablePtr()->ListPart(),
            (std::vector<Value>{1, 2, 3}));
}

// Only what the store holds open to this home is credited: a purchase it finished, or one another
// home on the store account took, was credited there. What is credited the store finishes, once a
// save holding it is on the disk.
TEST_F(PurchaseRestoreTest, OnlyPurchasesOpenToThisHomeAreCreditedAndThenFinished) {
  store_->Add("goldpack_1", 100, "return { money = 1000 }", 1, /*open=*/false);  // finished
  store_->Add("goldpack_1", 200, "return { money = 1100 }", 2);
  store_->Add("goldpack_1", 300, "return { money = 1200 }", 3, /*open=*/false);  // another home's
  store_->Add("stamppack_1", 400, "return { premium_money = 50 }", 0);
  // The result is the number of purchases credited by this call: the two open ones of the four.
  EXPECT_EQ(UserSaves::RestoreInAppPurchases(), 2);
  EXPECT_EQ(Coins(), Value(1100));
  EXPECT_EQ(Stamps(), Value(50));
  // Until a save is written the credit exists in memory only. Were the store told to finish now
  // and the game then closed, the purchase would be gone from the store and from the save.
  EXPECT_TRUE(store_->finished.empty()) << "finished before a save holds them";
  UserSaves::Data()->Set("created", true);
  ASSERT_TRUE(UserSaves::SaveData());
  // The finished list is checked only after the saving has been completed, since finishing a
  // purchase depends on the save being on the disk.
  UserSaves::FinishSaving();
  // Each entry is the product and its checksum. The two closed purchases are absent: restore
  // neither credits nor finishes them.
  EXPECT_EQ(store_->finished, (std::vector<std::string>{"goldpack_1 2", "stamppack_1 0"}));
  EXPECT_EQ(UserSaves::RestoreInAppPurchases(), 0);
}

TEST_F(PurchaseRestoreTest, ARestoredItemGoesIntoThePlayersItems) {
  // Without the test's recorders the restore credits through the profile itself.
  qm::Run().Get<PurchaseRestore::State>() = {};
  testing::AddCatalogueItem("energy", "energy_item_drink");
  UserSaves::RestoreInAppPurchase(
      std::string("deal_1"),
      std::string("return { item_id = \"energy_item_drink\", quantity = 2 }"));
  EXPECT_EQ(User::GetItemQuantity("energy_item_drink"), 2);
}

// A purchase kept by the friends service and what restoring it credits.
struct CreditCase {
  const char* name;
  const char* product;
  const char* info;
  double coins;
  double stamps;
  std::vector<std::string> items;
};

TEST_F(PurchaseRestoreTest, WhatAnInfoTextCredits) {
  // A usable amount in the text is credited as named. Where the text gives none, the product's
  // "value" is credited without its "bonus": goldpack_1 gives 1000, not 1200, and promo gives 50
  // stamps, not 60. In the escapes row \65 is a decimal character code and reads as "A".
  const std::vector<CreditCase> cases = {
      {"coin pack without stamps",
       "goldpack_1",
       "return { money = 500, premium_money = nil }",
       500,
       0,
       {}},
      {"chest offer first",
       "stamppack_1",
       "return { chest_offer = { item_id = \"complect_item_chest_2_package\", quantity = 1, },"
       " premium_money = 50, }",
       0,
       50,
       {"chest complect_item_chest_2_package x1"}},
      {"bare names and nil read as absent: the balance's amounts",
       "goldpack_1",
       "return { money = execute, premium_money = nil, item_id = io }",
       1000,
       0,
       {}},
      {"a record that names no amount: the balance's amounts",
       "goldpack_1",
       "return { }",
       1000,
       0,
       {}},
      {"unreadable text: the balance's amounts",
       "goldpack_1",
       "money = 500; os.exit()",
       1000,
       0,
       {}},
      {"promotional offer by the balance", "promo", "", 5000, 50, {}},
      {"unknown product, no text", "nothing_1", "", 0, 0, {}},
      {"escapes in strings",
       "deal_1",
       "return { item_id = \"a\\\"b\\\\c\\65\", quantity = 2 }",
       0,
       0,
       {"a\"b\\cA x2 purchase"}},
      {"negative amounts are no amounts: the balance's",
       "goldpack_1",
       "return { money = -500 }",
       1000,
       0,
       {}},
  };
  for (const CreditCase& c : cases) {
    SCOPED_TRACE(c.name);
    UserSaves::Data()->RawSet("__money", 0);
    UserSaves::Data()->RawSet("__premium_money", 0);
    items_.clear();
    // Goes past the store and carries no checksum, so rows that name the same product do not block
    // one another.
    UserSaves::RestoreInAppPurchase(std::string(c.product), std::string(c.info));
    EXPECT_EQ(Coins(), Value(c.coins));
    EXPECT_EQ(Stamps(), Value(c.stamps));
    EXPECT_EQ(items_, c.items);
  }
}

// A store record names what the game wrote, but the record lies on the device: what it names is
// held to what the product gives at most, with a log line; what the product cannot give is left
// out. The most of goldpack_1 is 1200 coins (1000 and a bonus of 200), of stamppack_1 50 stamps,
// of the promotional offer 5000 coins and 60 stamps.
TEST_F(PurchaseRestoreTest, StoreRecordsAreHeldToWhatTheProductGivesAtMost) {
  // Two outcomes must be kept apart. A finite amount above the most is cut down to it, so 2200 and
  // 1e308 both give 1200. An amount that is negative or too large for a double counts as absent,
  // so -5 and 1e999 give the pack's plain 1000.
  const std::vector<CreditCase> cases = {
      {"above the pack", "goldpack_1", "return { money = 2200 }", 1200, 0, {}},
      {"at the pack's most", "goldpack_1", "return { money = 1200 }", 1200, 0, {}},
      {"below it, as the pack gave without a booster",
       "goldpack_1",
       "return { money = 1000 }",
       1000,
       0,
       {}},
      {"huge", "goldpack_1", "return { money = 1e308 }", 1200, 0, {}},
      {"beyond a double: no amount, the pack's own",
       "goldpack_1",
       "return { money = 1e999 }",
       1000,
       0,
       {}},
      {"negative: no amount, the pack's own", "goldpack_1", "return { money = -5 }", 1000, 0, {}},
      {"stamps from a coin pack",
       "goldpack_1",
       "return { money = 1000, premium_money = 9e9 }",
       1000,
       0,
       {}},
      {"only stamps from a coin pack: the pack's own",
       "goldpack_1",
       "return { premium_money = 500 }",
       1000,
       0,
       {}},
      {"huge stamps", "stamppack_1", "return { premium_money = 1e308 }", 0, 50, {}},
      {"the promotional offer",
       "promo",
       "return { money = 1e9, premium_money = 1e9 }",
       5000,
       60,
       {}},
      {"an item from a coin pack",
       "goldpack_1",
       "return { money = 1000, item_id = \"hint_item_lamp\", quantity = 99 }",
       1000,
       0,
       {}},
      {"a resource deal from a coin pack: the pack's own",
       "goldpack_1",
       "return { offer_id = x-1, item_id = \"resource_coins\", quantity = 1e308 }",
       1000,
       0,
       {}},
      {"a chest that is no chest offer",
       "stamppack_1",
       "return { chest_offer = { item_id = \"hint_item_lamp\", quantity = 5 }, premium_money = 50 "
       "}",
       0,
       50,
       {}},
      {"an unknown product: kept for a build that knows it",
       "nothing_1",
       "return { money = 1000 }",
       0,
       0,
       {}},
  };
  // Each row needs a checksum of its own. With a shared one, the second row would be taken for a
  // purchase already credited and give nothing. The same number also serves as the purchase time.
  double checksum = 100;
  for (const CreditCase& c : cases) {
    SCOPED_TRACE(c.name);
    UserSaves::Data()->RawSet("__money", 0);
    UserSaves::Data()->RawSet("__premium_money", 0);
    items_.clear();
    store_->Add(c.product, checksum, c.info, checksum);
    UserSaves::RestoreInAppPurchases();
    EXPECT_EQ(Coins(), Value(c.coins));
    EXPECT_EQ(Stamps(), Value(c.stamps));
    EXPECT_EQ(items_, c.items);
    // A purchase is listed only if it credited something. The unknown product gives 0 + 0 and must
    // stay unlisted, or a later build that knows it could no longer credit it.
    EXPECT_EQ(User::HasPurchaseCRC(checksum), c.coins + c.stamps > 0);
    ++checksum;
  }
  // The first row above also names 2200 coins for goldpack_1 and so logs the same text. Without
  // clearing the record, the check below could pass on that older line.
  engine::ClearLogRecord();
  // Checksum 1 is outside the rows' range, which starts at 100, so this counts as a new purchase.
  store_->Add("goldpack_1", 1, "return { money = 2200 }", 1);
  UserSaves::RestoreInAppPurchases();
  EXPECT_TRUE(engine::LogContains(
      "[purchases] purchase info of 'goldpack_1' names 2200 coins, above the product's 1200; 1200 "
      "are credited"));
}

// A deal that pays in coins is credited by the restore_real_deal hook itself. Its false result
// means there is no item left to add, not that the deal failed: the second restore must not call
// the hook again, and nothing may reach add_item.
TEST_F(PurchaseRestoreTest, ARestoredResourceDealIsCreditedOnceByTheDealRestore) {
  int deal_calls = 0;
  PurchaseRestore::Environment().restore_real_deal = [&](const std::string& product,
                                                         const TableRef& record) {
    ++deal_calls;
    EXPECT_EQ(product, "deal_1");
    EXPECT_EQ(record->RawGet("quantity"), Value(10000));
    UserSaves::Data()->Set("money", 10000);  // the deal restore grants the coins itself
    return false;                            // resources are no item
  };
  store_->Add("deal_1", 500,
              "return { offer_id = \"o1\", item_id = \"resource_coins\", quantity = 10000 }", 9);
  UserSaves::RestoreInAppPurchases();
  UserSaves::RestoreInAppPurchases();
  EXPECT_EQ(deal_calls, 1);
  EXPECT_EQ(Coins(), Value(10000));
  EXPECT_TRUE(items_.empty());
}

TEST_F(PurchaseRestoreTest, APurchaseThatNeedsACreditNotReadyIsKeptForLater) {
  // An empty hook means the profile cannot take items yet.
  PurchaseRestore::Environment().add_item = nullptr;
  store_->Add("deal_1", 500, "return { item_id = \"hint_item_lamp\", quantity = 3 }", 5);
  UserSaves::RestoreInAppPurchases();
  // Nothing may be listed while the item could not be given. A checksum recorded here would make
  // the later restore skip the purchase, and the player would lose the 3 lamps.
  EXPECT_TRUE(UserSaves::Data()->Get("purchases_crc").TablePtr()->Empty());
  std::vector<std::string> got;
  PurchaseRestore::Environment().add_item = [&](const std::string& id, double q,
                                                const std::string&) {
    got.push_back(id + " x" + std::to_string(static_cast<int>(q)));
  };
  // The same purchase is found again with the hook in place, is credited, and only now gets its
  // checksum listed.
  UserSaves::RestoreInAppPurchases();
  EXPECT_EQ(got, std::vector<std::string>{"hint_item_lamp x3"});
  EXPECT_EQ(GetPath(UserSaves::Data(), {"purchases_crc", 1}), Value(5));
}

TEST_F(PurchaseRestoreTest, KeptPurchasesAreHeldToTheProduct) {
  // The friends service is held more strictly than the store. An amount above the product's most
  // is not cut to 1200 but dropped for the plain 1000, as with 999999. Up to the most it is kept,
  // so 1200 stays 1200.
  const std::vector<CreditCase> cases = {
      {"within the boosted pack", "goldpack_1", "return { money = 1200 }", 1200, 0, {}},
      {"more coins than the pack gives", "goldpack_1", "return { money = 999999 }", 1000, 0, {}},
      {"stamps from a coin pack", "goldpack_1", "return { premium_money = 500 }", 1000, 0, {}},
      {"an item from a coin pack",
       "goldpack_1",
       "return { money = 1000, item_id = \"hint_item_lamp\", quantity = 99 }",
       1000,
       0,
       {}},
      {"a chest that is no chest offer",
       "stamppack_1",
       "return { chest_offer = { item_id = \"hint_item_lamp\", quantity = 5 }, premium_money = 50 "
       "}",
       0,
       50,
       {}},
      {"a sound chest offer",
       "stamppack_1",
       "return { chest_offer = { item_id = \"complect_item_chest_1_package\", quantity = 1 }, "
       "premium_money = 50 }",
       0,
       50,
       {"chest complect_item_chest_1_package x1"}},
      {"an unknown product", "nothing_1", "return { money = 1000 }", 0, 0, {}},
  };
  for (const CreditCase& c : cases) {
    SCOPED_TRACE(c.name);
    UserSaves::Data()->RawSet("__money", 0);
    UserSaves::Data()->RawSet("__premium_money", 0);
    items_.clear();
    // The source argument selects the stricter rule; the text and product are passed as in the
    // direct restores above.
    UserSaves::RestoreInAppPurchase(std::string(c.product), std::string(c.info),
                                    Source::FriendsService);
    EXPECT_EQ(Coins(), Value(c.coins));
    EXPECT_EQ(Stamps(), Value(c.stamps));
    EXPECT_EQ(items_, c.items);
  }
}

// Store and friends service share one list of credited checksums. Number 42, credited through the
// store, is refused when it comes back as a kept purchase, while 43 is new and adds its 1000 once.
TEST_F(PurchaseRestoreTest, AKeptPurchaseAlreadyCreditedIsSkipped) {
  store_->Add("goldpack_1", 500, "return { money = 1000 }", 42);
  UserSaves::RestoreInAppPurchases();
  EXPECT_EQ(UserSaves::RestoreKeptPurchase("goldpack_1", 42, "return { money = 1000 }"),
            Outcome::NothingCredited);
  EXPECT_EQ(Coins(), Value(1000));
  EXPECT_EQ(UserSaves::RestoreKeptPurchase("goldpack_1", 43, "return { money = 1000 }"),
            Outcome::Credited);
  EXPECT_EQ(UserSaves::RestoreKeptPurchase("goldpack_1", 43, "return { money = 1000 }"),
            Outcome::NothingCredited);
  EXPECT_EQ(Coins(), Value(2000));
}

// Without a checksum a kept purchase is recognised by its contents. The same product with the same
// text is refused the second time, while the text naming 900 counts as a new purchase: 1000 + 900
// = 1900.
TEST_F(PurchaseRestoreTest, AKeptPurchaseWithoutChecksumIsCreditedOnce) {
  EXPECT_EQ(UserSaves::RestoreKeptPurchase("goldpack_1", 0, "return { money = 1000 }"),
            Outcome::Credited);
  EXPECT_EQ(UserSaves::RestoreKeptPurchase("goldpack_1", 0, "return { money = 1000 }"),
            Outcome::NothingCredited);
  EXPECT_EQ(Coins(), Value(1000));
  // Another info text is another purchase.
  EXPECT_EQ(UserSaves::RestoreKeptPurchase("goldpack_1", 0, "return { money = 900 }"),
            Outcome::Credited);
  EXPECT_EQ(Coins(), Value(1900));
}

TEST_F(PurchaseRestoreTest, CreditedChecksumsAreNumbers) {
  // Removes the list, so the first accepted checksum has to create it again.
  UserSaves::Data()->Set("purchases_crc", Value());
  User::addPurchaseCRC("4242");  // decimal text is accepted
  User::addPurchaseCRC("abc");
  User::addPurchaseCRC(true);
  User::addPurchaseCRC(7);
  Value list = UserSaves::Data()->Get("purchases_crc");
  ASSERT_TRUE(list.IsTable());
  // "4242" is stored as a number, which lets a later lookup by number find it. Text that is no
  // number and booleans leave no entry.
  EXPECT_EQ(list.TablePtr()->ListPart(), (std::vector<Value>{4242, 7}));
  EXPECT_TRUE(User::HasPurchaseCRC(4242));
  // 0 must not be found, since it marks a purchase that has no checksum.
  EXPECT_FALSE(User::HasPurchaseCRC(0));
}

// Only a missing argument is an error. An empty info text is valid input and falls back to the
// balance, as the promotional offer shows.
TEST_F(PurchaseRestoreTest, RestoreNeedsBothArguments) {
  EXPECT_THROW(UserSaves::RestoreInAppPurchase(std::nullopt, std::string("")), GameAssertion);
  EXPECT_THROW(UserSaves::RestoreInAppPurchase(std::string("goldpack_1"), std::nullopt),
               GameAssertion);
}

TEST(PurchaseInfoParse, FormsOfTheText) {
  struct Case {
    const char* text;
    bool parses;
  };
  // Accepted is one "return" followed by one table of plain values, with list entries, nested
  // tables and a trailing comma allowed. Refused are text after the table, bracketed keys,
  // functions, a missing comma and unknown escapes. "\256" fails because a character code has to
  // fit in one byte, 255 at most.
  for (const Case& c :
       {Case{"return { money = 500, premium_money = nil, }", true},
        Case{"return {offer_id=\"x\",{item_id=\"a\",quantity=1},{item_id=\"b\","
             "quantity=2}}",
             true},
        Case{"  return\n{ }  \n", true},
        Case{"return { money = 1e3, x = -0.5, ok = true, no = false }", true},
        Case{"return { money = 500 } extra", false}, Case{"{ money = 500 }", false},
        Case{"return { money = 500", false}, Case{"return { [1] = 2 }", false},
        Case{"return { s = \"\\q\" }", false}, Case{"return { s = \"\\256\" }", false},
        Case{"return { f = function() end }", false}, Case{"return { a = 1 b = 2 }", false},
        Case{"", false}}) {
    SCOPED_TRACE(c.text);
    std::string error;
    TableRef record = PurchaseRestore::ParsePurchaseInfo(c.text, &error);
    EXPECT_EQ(record != nullptr, c.parses) << error;
  }
  TableRef pack = PurchaseRestore::ParsePurchaseInfo(
      "return {offer_id=\"x\",{item_id=\"a\",quantity=1},{item_id=\"b\",quantity=2}}");
  ASSERT_TRUE(pack);
  // Only the two unnamed tables count towards the length; offer_id is a named field beside them.
  EXPECT_EQ(pack->Length(), 2u);
  EXPECT_EQ(GetPath(pack, {2, "item_id"}), Value("b"));
  // Forty tables inside one another. The parser has to refuse such depth with a null result, so
  // that text from outside cannot exhaust the stack.
  std::string deep = "return " + std::string(40, '{') + std::string(40, '}');
  EXPECT_EQ(PurchaseRestore::ParsePurchaseInfo(deep), nullptr);  // too deep, never a crash
  std::string error;
  EXPECT_EQ(PurchaseRestore::ParsePurchaseInfo("return {\n money = 5,\n gold = }", &error),
            nullptr);
  EXPECT_EQ(error, "purchase info:3: value expected, found '}'");  // the line, not an offset
}

}  // namespace
}  // namespace qm
