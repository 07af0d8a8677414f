// Chest offers (validation, source, readers), device gifts, the bank booster and bank action, and
// the stack of opened chests.
#include "game/profile/user/user_chest_offers.h"

#include <functional>

#include "core/save_text.h"
#include "game/profile/user/feature_fixture.h"
#include "game/profile/user/user_amulets.h"

namespace qm::testing::feature {
namespace {

// Exercises how a received chest offer is checked, translated and stored, and the smaller records
// that live beside it. The offer text below is parsed anew for each use; a test may spoil one
// field, hands the table to SetChestOfferData and then reads the stored copy through User or from
// the save. An offer is stored whole or refused whole, and a refusal leaves the earlier one in
// place. The later tests cover gifts, the bank booster, the bank action that adds a crystal to
// loot, and the stack of opened chests.
constexpr const char* kOffer = R"(return {
  type = "chest_deal", user_converted = false, user_level_range = { 3, 20 },
  end_date = { year = 2026, month = 3, day = 20, hour = 12, min = 0 },
  chests = {
    { id = "bronze", items = { { id = "hint_item_hint", quantity = 2 }, {} } },
    { id = "gold", items = { { id = "energy_item_drink", quantity = 1 } } },
  },
  buttons = {
    { index = 1, type = "coins", chest = "silver", quantity = 1 },
    { index = 2, type = "stamps", chest = "gold", quantity = 3 },
    { index = 2, type = "coins", chest = "bronze", quantity = 2 },
  },
})";

// Parses the text at every call, so each caller owns its table and can change it freely. Its list
// order is deliberate: gold is the second chest but the third grade, and silver appears only on a
// button.
TableRef Offer() {
  DataReadResult read = ReadDataText(kOffer, "offer.tbl");
  EXPECT_TRUE(read) << read.error;
  return read.table;
}

// Counts from 1 like the offer's own keys, so n = 2 is the gold chest; n must lie between 1 and
// the number of chests. The result refers into the offer, so setting a field changes the offer
// itself.
Table& Chest(const TableRef& offer, std::size_t n) {
  return *offer->Get("chests").AsTable()->ListPart()[n - 1].AsTable();
}

class ChestOfferTest : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // The offer checks look items up in the catalogue, so both items of the sample offer must be
    // registered or the unchanged offer would be refused.
    Register("hints", "hint_item_hint");
    Register("energy", "energy_item_drink");
    RegisterAmulet("amulet_bank", {"marketing_bank"});
    RegisterAmulet("amulet_booster", {"marketing_bank"});
    RegisterAmulet("amulet_plain", {"amulet_money_award"});
  }
  static Value Stored(std::initializer_list<Value> path) {
    Value v = Value(Save()->Get("chest_offer"));
    // A step into something that is not a table yields an empty value, and so do all steps after
    // it. A wrong path thus fails the comparison instead of breaking the test.
    for (const Value& key : path) v = v.IsTable() ? v.TablePtr()->Get(key) : Value();
    return v;
  }
};

TEST_F(ChestOfferTest, AValidOfferIsStoredWithPackageIds) {
  EXPECT_FALSE(User::IsChestOfferReady());
  EXPECT_EQ(User::SetChestOfferData(Value(Offer())), User::ChestOfferUpdate::Stored);
  EXPECT_TRUE(User::IsChestOfferReady());
  EXPECT_EQ(Stored({"chests", 1, "id"}), Value("complect_item_chest_1_package"));
  // The package number follows the grade and not the place in the list: bronze is 1, silver 2 and
  // gold 3, so the second chest becomes package 3.
  EXPECT_EQ(Stored({"chests", 2, "id"}), Value("complect_item_chest_3_package"));
  // A button may name a grade that has no chest in the offer; silver is translated all the same.
  EXPECT_EQ(Stored({"buttons", 1, "chest"}), Value("complect_item_chest_2_package"));
  EXPECT_EQ(Stored({"buttons", 2, "chest"}), Value("complect_item_chest_3_package"));
  // Entries without fields are kept as received.
  EXPECT_EQ(Stored({"chests", 1, "items"}).AsTable()->Length(), 2u);
  // The offer is read by its plain name through Get, while the raw key in the save carries the
  // prefix.
  EXPECT_TRUE(Save()->RawGet("__chest_offer").IsTable());
}

// A received offer against the checks; every refused one leaves the earlier offer in place.
struct OfferCase {
  const char* name;
  // Changes one aspect of an otherwise valid offer, so the expected result can be traced to that
  // change alone.
  std::function<void(const TableRef&)> change;
  User::ChestOfferUpdate result;
};
void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << c.name;
}

class OfferValidationTest : public ChestOfferTest,
                            public ::testing::WithParamInterface<OfferCase> {};

// An offer with another type is stored first. The type read at the end then tells which of the two
// is in the save: "chest_deal" after success, "earlier" after a refusal.
TEST_P(OfferValidationTest, StoresOnlyWhatPassesTheChecks) {
  const OfferCase& c = GetParam();
  TableRef earlier = Offer();
  earlier->Set("type", "earlier");
  ASSERT_EQ(User::SetChestOfferData(Value(earlier)), User::ChestOfferUpdate::Stored);
  TableRef offer = Offer();
  c.change(offer);
  // Kept as text, since the table is shared and a second reference would show the same changes.
  // The stored ids are translated, so this proves that the translation works on a copy.
  const std::string received = WriteSaveText(offer);
  EXPECT_EQ(User::SetChestOfferData(Value(offer)), c.result);
  EXPECT_EQ(User::GetChestOfferType(),
            Value(c.result == User::ChestOfferUpdate::Stored ? "chest_deal" : "earlier"));
  EXPECT_EQ(WriteSaveText(offer), received);  // the received offer itself is not changed
}

using U = User::ChestOfferUpdate;

// Malformed stands for a wrong shape, such as a text where a list belongs or no chest list at all.
// Invalid stands for a readable offer with unacceptable content. The border is fine: a chest
// without items is Invalid, while a chest whose items are a text is Malformed.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfferValidationTest,
    ::testing::Values(
        OfferCase{"Valid", [](const TableRef&) {}, U::Stored},
        OfferCase{"EmptyListsPass",
                  [](const TableRef& o) {
                    // With no chests and no buttons there is nothing to fail a check, so the offer
                    // is stored. Leaving the chest list out altogether is Malformed.
                    o->Set("chests", Table::New());
                    o->Set("buttons", Table::New());
                  },
                  U::Stored},
        OfferCase{"UnknownGrade", [](const TableRef& o) { Chest(o, 2).Set("id", "platinum"); },
                  U::Invalid},
        OfferCase{"MissingGrade", [](const TableRef& o) { Chest(o, 2).Set("id", Value()); },
                  U::Invalid},
        OfferCase{"GradeInUpperCase", [](const TableRef& o) { Chest(o, 1).Set("id", "Bronze"); },
                  U::Invalid},
        OfferCase{"OnlyEmptyItems",
                  [](const TableRef& o) {
                    // Empty entries are tolerated beside a filled one, as in the bronze chest, but
                    // a chest needs at least one filled entry.
                    Chest(o, 2).Set("items", Table::List({Table::New(), Table::New()}));
                  },
                  U::Invalid},
        OfferCase{"NoItems", [](const TableRef& o) { Chest(o, 2).Set("items", Value()); },
                  U::Invalid},
        OfferCase{"UnknownItem",
                  [](const TableRef& o) {
                    // The quantity is fine here, so the unknown id alone causes the refusal.
                    Chest(o, 2).Set(
                        "items",
                        Table::List({Table::Map({{"id", "item_nobody_knows"}, {"quantity", 1}})}));
                  },
                  U::Invalid},
        OfferCase{
            "ItemWithoutQuantity",
            [](const TableRef& o) {
              Chest(o, 2).Set("items", Table::List({Table::Map({{"id", "energy_item_drink"}})}));
            },
            U::Invalid},
        OfferCase{
            "ItemIdNotAText",
            [](const TableRef& o) {
              // An id of the wrong type counts as bad content, not as a bad shape, because the
              // entry itself is still a record.
              Chest(o, 2).Set("items", Table::List({Table::Map({{"id", 7}, {"quantity", 1}})}));
            },
            U::Invalid},
        OfferCase{"ButtonGrade",
                  [](const TableRef& o) {
                    // The last button is the one spoiled, which shows that the check does not stop
                    // at the first entries.
                    GetPath(Value(o), {"buttons", 3}).TablePtr()->Set("chest", "diamond");
                  },
                  U::Invalid},
        OfferCase{"NoChests", [](const TableRef& o) { o->Set("chests", Value()); }, U::Malformed},
        OfferCase{"ButtonsNotAList", [](const TableRef& o) { o->Set("buttons", "all"); },
                  U::Malformed},
        OfferCase{"ItemsNotAList", [](const TableRef& o) { Chest(o, 1).Set("items", "hint"); },
                  U::Malformed},
        OfferCase{"ItemEntryNotARecord",
                  [](const TableRef& o) { Chest(o, 1).Set("items", Table::List({5})); },
                  U::Malformed},
        OfferCase{"ChestNotARecord",
                  [](const TableRef& o) { o->Set("chests", Table::List({"bronze"})); },
                  U::Malformed}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST_F(ChestOfferTest, AnOfferThatIsNotARecordIsRefusedAndNothingIsNoOffer) {
  EXPECT_EQ(User::SetChestOfferData(Value("chest_deal")), User::ChestOfferUpdate::Malformed);
  // No value at all is a caller's mistake and raises an assertion; any other value that is not a
  // record is reported by the result. Neither leaves an offer behind.
  EXPECT_THROW(User::SetChestOfferData(Value()), GameAssertion);
  EXPECT_FALSE(User::IsChestOfferReady());
}

TEST_F(ChestOfferTest, ReadersFindChestsAndButtons) {
  User::SetChestOfferData(Value(Offer()));
  // Stored offers hold package ids, so the readers are asked with those and not with the grades of
  // the received text.
  const std::string bronze(ComplectItemId::ChestPackage1);
  const std::string silver(ComplectItemId::ChestPackage2);
  const std::string gold(ComplectItemId::ChestPackage3);
  EXPECT_EQ(User::GetChestOfferChestItems(bronze)->Length(), 2u);
  // No chest in the offer is silver, and the reader answers with an empty table instead of null.
  EXPECT_TRUE(User::GetChestOfferChestItems(silver)->Empty());
  // The quantity comes from the buttons: the gold button sells 3, although the item inside the
  // gold chest has quantity 1. An id on no button gives 0.
  EXPECT_EQ(User::GetChestOfferChestQuantity(gold), 3);
  EXPECT_EQ(User::GetChestOfferChestQuantity(silver), 1);
  EXPECT_EQ(User::GetChestOfferChestQuantity("complect_item_other"), 0);
  // Index 2 has a stamps and a coins button: coins unless premium is asked for.
  EXPECT_EQ(User::GetChestOfferBankButtonData(2)->Get("type"), Value("coins"));
  EXPECT_EQ(User::GetChestOfferBankButtonData(2, true)->Get("type"), Value("stamps"));
  // Index 1 has only a coins button, so asking for the premium one finds nothing and does not fall
  // back to coins.
  EXPECT_EQ(User::GetChestOfferBankButtonData(1, true), nullptr);
  EXPECT_THROW(User::GetChestOfferBankButtonData(std::nullopt), GameAssertion);
  EXPECT_EQ(User::GetChestOfferMinUserLevel(), std::optional<double>(3));
  EXPECT_EQ(User::GetChestOfferMaxUserLevel(), std::optional<double>(20));
  EXPECT_EQ(User::GetChestOfferUserConverted(), std::optional<bool>(false));
  EXPECT_EQ(User::GetChestOfferEndDate()->Get("day"), Value(20));
}

TEST_F(ChestOfferTest, TheBalancesOfferIsAFreshCopyAtEveryRead) {
  PublishBalance(R"(
    use_balance_chest_offer = true,
    chest_offer = { type = "balance", chests = { { id = "complect_item_chest_2_package",
                                                   items = { { id = "x", quantity = 1 } } } },
                    buttons = {} },
  )");
  // Nothing was passed to SetChestOfferData, so the offer can only come from the balance, where
  // the chest already has its package id.
  ASSERT_TRUE(User::IsChestOfferReady());
  TableRef items = User::GetChestOfferChestItems(ComplectItemId::ChestPackage2);
  // Removes the only item from the copy just read. The next read still finds one, so callers may
  // change what they get without harming the balance.
  items->Set(1, Value());
  EXPECT_EQ(User::GetChestOfferChestItems(ComplectItemId::ChestPackage2)->Length(), 1u);
  EXPECT_EQ(User::GetChestOfferType(), Value("balance"));
}

TEST_F(ChestOfferTest, AGiftRevisionIsIssuedOnce) {
  User::InitIssuedGiftsTable();
  EXPECT_FALSE(User::IsGiftIssued(3));
  User::SetGiftIssued(3);
  EXPECT_TRUE(User::IsGiftIssued(3));
  // Revisions are marked one by one; issuing 3 says nothing about 4.
  EXPECT_FALSE(User::IsGiftIssued(4));
}

TEST_F(ChestOfferTest, TheBankIsBoostedWhileABoosterIsShown) {
  EXPECT_TRUE(User::IsActionBooster("amulet_booster"));
  EXPECT_FALSE(User::IsActionBooster("amulet_plain"));
  EXPECT_FALSE(User::IsActionBooster("amulet_nowhere"));  // not in the balance
  EXPECT_FALSE(User::IsActionSubscriber("amulet_booster"));
  // A plain amulet goes on the panel first to show that it gives no boost. Only with the booster
  // beside it does the value passed in, 50, come back instead of 0.
  User::AmuletInitialize("amulet_plain");
  EXPECT_EQ(User::GetBankBoosterValue(50), 0);
  User::AmuletInitialize("amulet_booster");
  EXPECT_EQ(User::GetBankBoosterValue(50), 50);
}

// The bank action (start level 5; level step 3, or 2 for a player who paid).
struct BankCase {
  const char* name;
  // Empty when the action has not started before; the start level then decides instead of the
  // step.
  std::optional<double> last_start;
  int64_t level;
  bool converted;
  bool in_panel;
  bool fires;
};
void PrintTo(const BankCase& c, std::ostream* os) {
  *os << c.name;
}

class BankActionTest : public ChestOfferTest, public ::testing::WithParamInterface<BankCase> {};

TEST_P(BankActionTest, DropsACrystalAtItsLevelSteps) {
  const BankCase& c = GetParam();
  SetLevel(c.level);
  if (c.last_start) User::SetActionLastUseLevel("amulet_bank", *c.last_start);
  if (c.converted) User::SetUserConverted();
  if (c.in_panel) User::AmuletInitialize("amulet_bank");
  // Set before the check so that its removal can be seen: a start clears the mark, while a check
  // that does not fire must leave it.
  User::SetMarketingAmuletDone("amulet_bank");
  // Read back from the save and not taken from the case, so a check that does not fire is compared
  // with what was really stored.
  const std::optional<double> last_before = User::GetActionLastUseLevel("amulet_bank");
  TableRef loot = Table::List({Table::Map({{"id", "hint_item_hint"}, {"quantity", 2}})});
  EXPECT_EQ(User::CheckBankActionCondition(loot), c.fires);
  if (c.fires) {
    // The crystal is appended after the loot already there. The test stops here if it is missing,
    // since the next lines read the second entry.
    ASSERT_EQ(loot->Length(), 2u);
    EXPECT_EQ(GetPath(Value(loot), {2, "id"}), Value(OtherItemId::PhilosophicalCrystal));
    EXPECT_EQ(GetPath(Value(loot), {2, "quantity"}), Value(1));
    // The current level becomes the new last start, and the next step is counted from it.
    EXPECT_EQ(User::GetActionLastUseLevel("amulet_bank"),
              std::optional<double>(static_cast<double>(c.level)));
    EXPECT_FALSE(User::GetMarketingAmuletComplete("amulet_bank"));
    EXPECT_FALSE(User::GetMarketingAmuletDone("amulet_bank"));
  } else {
    EXPECT_EQ(loot->Length(), 1u);
    EXPECT_EQ(User::GetActionLastUseLevel("amulet_bank"), last_before);
    EXPECT_TRUE(User::GetMarketingAmuletDone("amulet_bank"));
  }
}

// After a start at level 10 the next one comes at 10 + 3 = 13, or at 10 + 2 = 12 for a payer. A
// start at 2 would reach its step at 5, yet the start level itself fires only for a first start.
// An amulet already on the panel blocks the action at any level, with or without an earlier start.
INSTANTIATE_TEST_SUITE_P(
    Cases, BankActionTest,
    ::testing::Values(BankCase{"FirstAtTheStartLevel", std::nullopt, 5, false, false, true},
                      BankCase{"FirstBelowTheStartLevel", std::nullopt, 4, false, false, false},
                      BankCase{"AStepAfterTheLastStart", 10, 13, false, false, true},
                      BankCase{"LessThanAStep", 10, 12, false, false, false},
                      BankCase{"TheShorterStepOfAPayer", 10, 12, true, false, true},
                      BankCase{"AtTheStartLevelAgain", 2, 5, false, false, false},
                      BankCase{"WhileOnThePanel", std::nullopt, 20, false, true, false},
                      BankCase{"WhileOnThePanelAfterSteps", 5, 20, false, true, false}),
    [](const ::testing::TestParamInfo<BankCase>& info) { return info.param.name; });

TEST_F(ChestOfferTest, OpenedChestsWaitOnAStack) {
  EXPECT_EQ(User::PopUnpackedChestOffer(), nullptr);
  TableRef a = Table::Map({{"complect_id", "a"}});
  TableRef b = Table::Map({{"complect_id", "b"}});
  User::PushUnpackedChestOffer(a);
  User::PushUnpackedChestOffer(b);
  // Looking at the top leaves the entry in place, so the next pop returns the same one. The last
  // chest pushed comes out first, and an empty stack gives null.
  EXPECT_EQ(User::TopUnpackedChestOffer(), b);
  EXPECT_EQ(User::PopUnpackedChestOffer(), b);
  EXPECT_EQ(User::PopUnpackedChestOffer(), a);
  EXPECT_EQ(User::PopUnpackedChestOffer(), nullptr);
}

TEST_F(ChestOfferTest, TheWelcomeOfferDate) {
  // Null means that no date has been stored yet, so callers must test for it before reading the
  // fields.
  EXPECT_EQ(User::GetDateShowPromoOffer(), nullptr);
  TableRef date = Table::Map({{"year", 2026}, {"month", 3}, {"day", 10}});
  User::SetDateShowPromoOffer(date);
  EXPECT_EQ(User::GetDateShowPromoOffer(), date);
}

}  // namespace
}  // namespace qm::testing::feature
