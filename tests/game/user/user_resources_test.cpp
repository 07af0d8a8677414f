// Coins and stamps: payments and their shortfalls reaching the screen, rewards, the friends
// service's balances, and the resource bookkeeping records with their notices.
#include "game/profile/user/user_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/user/user_fixture.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// Drives the profile's currency, reward and bookkeeping functions against a save prepared by the
// shared fixture, and compares what they leave behind. A test seeds balances, calls the profile,
// then reads the save, the outgoing calls kept in calls_ and the coin notices kept in notices_.
// Seeding can itself leave entries, so the records are cleared just before the step under test
// where that matters. The current screen is part of the input, since a shortfall is handed to that
// screen's hook and is only logged when there is none.
class ResourcesTest : public testing::ProfileTest {
 protected:
  // The base set-up runs first, so the subscription is made on the profile it has prepared. The
  // handler stays connected for the whole test and therefore also hears balances being seeded.
  void SetUp() override {
    ProfileTest::SetUp();
    User::GetDelegates().onChangeMoney.Add(
        this, [this](const std::string& key, const Value& old, const Value& now) {
          notices_.push_back(key + " " + Text(old) + " -> " + Text(now));
        });
  }
  // A value that is no number is given by its type name, so a newly created record reads "gold nil
  // -> table" and its contents need not be spelled out.
  static std::string Text(const Value& v) {
    return v.IsNumber() ? FormatNumber14(v.AsNumber()) : v.TypeName();
  }
  Strings notices_;
};

// One payment from a known balance. The expected calls are compared as a whole list, so an extra,
// missing or reordered call fails the case, and an empty list demands silence.
struct PaymentCase {
  const char* name;
  bool stamps;
  double held;
  // Without a value no amount is passed at all; the payment then goes through exactly like one of
  // 0.
  std::optional<double> amount;
  const char* screen;  // "" no screen; "Plain" a screen without hooks
  const char* type;
  bool paid;
  // For a refused payment this equals the amount held, as nothing may be taken in part.
  double left;
  Strings calls;  // every call out, in order
};

// The lifetime statistic of what was spent in the currency.
double Spent(bool stamps) {
  // Each currency has its own running total. The payment table runs all its cases on one save, so
  // the totals carry over and only a difference around one payment means anything.
  return stamps ? User::GetPremiumMoneySpentValue() : User::GetMoneySpentValue();
}

TEST_F(ResourcesTest, PaymentsAndShortfalls) {
  // Two amounts travel outwards: the event carries what was paid and SetResourceItemCount what is
  // left, so 20 out of 50 gives "remove_money 20" and "gold 30". On a shortfall the hook receives
  // only the missing part: 51 asked of 50 gives "onNotEnoughMoney 1". A payment of 0 still makes
  // the full round of calls.
  const PaymentCase cases[] = {
      {"exact coins on the map",
       false,
       50,
       50,
       "SelectorScreen",
       "adventure",
       true,
       0,
       {"event remove_money 50", "counter money_spent", "gained money_spent",
        "SetResourceItemCount gold 0"}},
      {"one coin more",
       false,
       50,
       51,
       "SelectorScreen",
       "adventure",
       false,
       50,
       {"onNotEnoughMoney 1"}},
      {"zero coins",
       false,
       50,
       0,
       "SelectorScreen",
       "adventure",
       true,
       50,
       {"event remove_money 0", "counter money_spent", "gained money_spent",
        "SetResourceItemCount gold 50"}},
      {"no amount is zero",
       false,
       50,
       std::nullopt,
       "SelectorScreen",
       "adventure",
       true,
       50,
       {"event remove_money 0", "counter money_spent", "gained money_spent",
        "SetResourceItemCount gold 50"}},
      {"coins in a scene",
       false,
       50,
       20,
       "farm_barn",
       "hidden",
       true,
       30,
       {"event remove_money 20", "counter money_spent", "gained money_spent",
        "SetResourceItemCount gold 30"}},
      {"coins in a friend's town",
       false,
       50,
       20,
       "FriendSelectorScreen",
       "adventure",
       true,
       30,
       {"event remove_money 20", "counter money_spent", "gained money_spent",
        "SetResourceItemCount gold 30"}},
      {"short on a screen without the hook", false, 5, 10, "Plain", "adventure", false, 5, {}},
      {"short without a screen", false, 5, 10, "", "", false, 5, {}},
      {"exact stamps on the map",
       true,
       12,
       12,
       "SelectorScreen",
       "adventure",
       true,
       0,
       {"event remove_premium 12", "counter stamps_spent", "gained stamps_spent",
        "SetResourceItemCount stamps 0"}},
      {"one stamp more",
       true,
       12,
       13,
       "SelectorScreen",
       "adventure",
       false,
       12,
       {"onNotEnoughPremiumMoney 1"}},
  };
  for (const PaymentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before the screen and balance are set, not after: the exact comparison below thus
    // also proves that seeding a balance sends nothing out.
    calls_.clear();
    // Two cases in a row expect nearly the same log line, so lines of an earlier case must not
    // answer for this one.
    engine::ClearLogRecord();
    // The last argument of OnScreen decides whether the screen has the shortfall hooks; "Plain" is
    // the one screen here without them.
    if (std::string(c.screen).empty())
      NoScreen();
    else
      OnScreen(c.screen, c.type, std::string(c.screen) != "Plain");
    if (c.stamps)
      User::SetPremiumMoney(c.held);
    else
      User::SetMoney(c.held);
    const double spent_before = Spent(c.stamps);
    const bool paid = c.stamps ? User::withdrawPremiumMoney(c.amount, "item_a", 1)
                               : User::withdrawMoney(c.amount, "item_a", 1);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(c.stamps ? User::GetPremiumValue() : User::GetMoneyValue(), c.left);
    // Paid 20 from 50 leaves 30, so the statistic must grow by 50 - 30 = 20; a refused payment
    // must leave it where it was.
    EXPECT_EQ(Spent(c.stamps) - spent_before, paid ? c.held - c.left : 0);
    EXPECT_EQ(calls_, c.calls);
    // A refusal without any call means that no hook took the shortfall, and the log is then the
    // only trace. Both such cases pay in coins, so the coin hook's name is enough. With no screen
    // at all the log gives its id as 'nil'.
    if (!c.paid && c.calls.empty()) {
      const std::string id = std::string(c.screen).empty() ? "nil" : c.screen;
      EXPECT_TRUE(engine::LogContains("screen '" + id + "' does not have onNotEnoughMoney"));
    }
  }
}

// The refused 1000 leaves no third notice: 100 + 25 = 125, 125 - 40 = 85, and there it stays.
TEST_F(ResourcesTest, AChangeOfCoinsIsNoticedWithOldAndNewAmounts) {
  OnScreen("SelectorScreen");
  User::SetMoney(100);
  notices_.clear();
  User::addMoney(25);
  ASSERT_TRUE(User::withdrawMoney(40, "item_a", 1));
  EXPECT_FALSE(User::withdrawMoney(1000, "item_a", 1));
  EXPECT_EQ(notices_, (Strings{"money 100 -> 125", "money 125 -> 85"}));
}

// The item names "before", "nothing", "first", "second" and "third" serve as markers, so a report
// can be traced to the payment that caused it.
TEST_F(ResourcesTest, SpendReportsAndTheFirstPurchaseAfterConversion) {
  OnScreen("SelectorScreen");
  User::SetMoney(1000);
  User::SetPremiumMoney(1000);
  ASSERT_TRUE(User::withdrawMoney(10, "before", 1));
  // A payment of 0 succeeds but is not reported as spending, which is why its item name must not
  // turn up.
  ASSERT_TRUE(User::withdrawMoney(0, "nothing", 1));
  EXPECT_TRUE(HasEvent("ce_coins_spent(10"));
  EXPECT_FALSE(HasEvent("nothing"));
  EXPECT_FALSE(HasEvent("ce_first_purchase_after_conversion"));

  // The earlier coin payment does not count as the first purchase, because it came before the
  // conversion.
  User::SetUserConverted();
  ASSERT_TRUE(User::withdrawMoney(10, "first", 1));
  // Coins and stamps share one first purchase: after the coins paid for "first", neither this nor
  // a further coin payment may report it again.
  ASSERT_TRUE(User::withdrawPremiumMoney(5, "second", 1));
  ASSERT_TRUE(User::withdrawMoney(10, "third", 1));
  int reports = 0;
  for (const std::string& e : Events())
    if (e.find("ce_first_purchase_after_conversion") != std::string::npos) {
      ++reports;
      EXPECT_NE(e.find("first"), std::string::npos) << e;
    }
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(HasEvent("ce_premium_spent(5"));
  EXPECT_TRUE(User::IsUserMadeFirstPurchaseAfterConversion());
}

// The count sent out is the new total, not the amount added: 100 + 20 = 120 coins and 10 + 3 = 13
// stamps. Coins also raise a collected statistic, while stamps send only the event and the count.
TEST_F(ResourcesTest, AddingCoinsAndStamps) {
  OnScreen("SelectorScreen");
  User::SetMoney(100);
  User::SetPremiumMoney(10);
  calls_.clear();
  User::addMoney(20);
  User::addPremiumMoney(3);
  EXPECT_EQ(calls_, (Strings{"event add_money 20", "counter gold_collected",
                             "gained gold_collected", "SetResourceItemCount gold 120",
                             "event add_premium 3", "SetResourceItemCount stamps 13"}));
  // Callers book their own movements: nothing is booked here.
  EXPECT_EQ(Save({"gold"}), Value());
  EXPECT_TRUE(Events().empty());
}

// An addition stops at the largest amount the save keeps exactly; the visit event carries what
// was added, a full purse adds nothing, and an amount kept above it (an older save) stays.
TEST_F(ResourcesTest, AnAdditionStopsAtTheLargestAmountKept) {
  OnScreen("SelectorScreen");
  const double max = User::kMaxCurrencyAmount;
  // With max - 1 held and 3 added, only 1 fits, so the event says 1. With max - 40 held and 50
  // added it says 40.
  struct Case {
    const char* name;
    bool stamps;
    double held;
    double add;
    double after;
    const char* event;  // the visit event with the amount added
    // True where some of the addition had to be dropped. Reaching the maximum exactly is not
    // logged, nor is a negative addition.
    bool held_logged;
  } cases[] = {
      {"coins one below", false, max - 1, 1, max, "event add_money 1", false},
      {"coins two past", false, max - 1, 3, max, "event add_money 1", true},
      {"coins full", false, max, 5, max, "event add_money 0", true},
      {"coins kept above", false, max + 1000, 5, max + 1000, "event add_money 0", true},
      {"stamps past", true, max - 40, 50, max, "event add_premium 40", true},
      {"a withdrawal added", false, max, -7, max - 7, "event add_money -7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ClearLogRecord();
    // Setting a balance does not apply the limit; otherwise the case holding max + 1000 could not
    // be seeded.
    c.stamps ? User::SetPremiumMoney(c.held) : User::SetMoney(c.held);
    calls_.clear();
    c.stamps ? User::addPremiumMoney(c.add) : User::addMoney(c.add);
    EXPECT_EQ(c.stamps ? User::GetPremiumValue() : User::GetMoneyValue(), c.after);
    ASSERT_FALSE(calls_.empty());
    // Only the first call is compared, which is the visit event; the calls after it are left to
    // the tests above.
    EXPECT_EQ(calls_.front(), c.event);
    EXPECT_EQ(engine::LogContains("held at the largest amount kept"), c.held_logged);
  }
}

// Setting replaces a balance instead of adding to it. A missing, NaN or infinite amount is passed
// over: coins stay at the 70 set just before, and stamps at the 12 the fixture starts with.
TEST_F(ResourcesTest, BalancesFromTheFriendsService) {
  OnScreen("SelectorScreen");
  calls_.clear();
  User::SetMoney(70);
  User::SetPremiumMoney(std::nullopt);
  User::SetMoney(std::numeric_limits<double>::quiet_NaN());
  User::SetPremiumMoney(std::numeric_limits<double>::infinity());
  EXPECT_EQ(User::GetMoneyValue(), 70);
  EXPECT_EQ(User::GetPremiumValue(), 12);
  EXPECT_TRUE(engine::LogContains("Money value changed: , 70"));
  EXPECT_TRUE(engine::LogContains("[user] SetPremiumMoney: the amount is not a number"));
  EXPECT_TRUE(calls_.empty());  // no event, nothing sent back
}

TEST_F(ResourcesTest, RewardsAreCreditedEnergyExperienceCoinsStamps) {
  OnScreen("SelectorScreen");
  User::SetValueEnergy(10);
  User::SetMoney(0);
  calls_.clear();
  // Amounts of 0 are skipped altogether: only the energy event appears, with no events for adding
  // 0 coins or stamps.
  User::AddResourcesInUserSave(5, 0, 0, 0, "ho_scene");
  EXPECT_EQ(User::GetValueEnergy(), 15);
  EXPECT_EQ(calls_, (Strings{"event add_energy 5"}));

  calls_.clear();
  // The amounts go in as energy, coins, stamps, experience. A missing amount is skipped like 0,
  // and experience is credited before the coins.
  User::AddResourcesInUserSave(std::nullopt, 30, 2, 120, "ho_scene");
  EXPECT_EQ(Calls("event"), (Strings{"event add_experience 120", "event add_experience_level 1",
                                     "event add_money 30", "event add_premium 2"}));
  const Strings all = calls_;
  // A call that was not made gets the position past the end. If the level-up call were missing,
  // the comparison below would therefore fail rather than pass by accident.
  auto at = [&](const std::string& s) {
    return std::find(all.begin(), all.end(), s) - all.begin();
  };
  EXPECT_LT(at("onUserExperienceLevelUp 2"), at("event add_money 30"));
}

// A reward is credited under its cause: the cause's start is told before the first amount
// changes and its end after the last, each with what the save holds then.
TEST_F(ResourcesTest, ARewardIsCreditedUnderItsCause) {
  OnScreen("SelectorScreen");
  User::SetValueEnergy(10);
  User::SetMoney(100);
  User::SetPremiumMoney(12);
  Strings told;
  // The handler reads the save at the moment it is told, so crediting any amount before the start
  // or after the end would show in the recorded text.
  User::GetDelegates().onChangeCause.Add(this, [&told](const std::string& cause, bool begins) {
    told.push_back(std::string(begins ? "begins " : "ends ") + cause + " energy " +
                   FormatNumber14(User::GetValueEnergy()) + " money " +
                   FormatNumber14(User::GetMoneyValue()) + " stamps " +
                   FormatNumber14(User::GetPremiumValue()) + " experience " +
                   FormatNumber14(User::getExperienceValue()));
  });
  User::AddResourcesInUserSave(5, 30, 2, 7, "ho_scene");
  EXPECT_EQ(told, (Strings{"begins ho_scene energy 10 money 100 stamps 12 experience 0",
                           "ends ho_scene energy 15 money 130 stamps 14 experience 7"}));
  // The handler holds a reference to the local list, so it has to be disconnected before the list
  // goes out of scope.
  User::GetDelegates().onChangeCause.Remove(this);
}

TEST_F(ResourcesTest, AnAmountThatIsNoNumberChangesNothing) {
  OnScreen("SelectorScreen");
  // Every ordering comparison with NaN is false, so a check such as "held is less than asked"
  // alone would let a NaN payment through. It has to be refused explicitly, unlike a missing
  // amount, which pays as 0.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  User::SetMoney(10);
  User::SetPremiumMoney(10);
  calls_.clear();
  User::addMoney(nan);
  User::addPremiumMoney(std::numeric_limits<double>::infinity());
  EXPECT_FALSE(User::withdrawMoney(nan, "item_a", 1));
  EXPECT_FALSE(User::withdrawPremiumMoney(nan, "item_a", 1));
  User::addEnergy(nan);
  EXPECT_FALSE(User::withdrawEnergy(nan));
  User::addStrength(nan);
  EXPECT_FALSE(User::TryDecreaseStrength(nan));
  User::addExperience(nan);
  User::AddReputationExperience(nan);
  EXPECT_EQ(User::GetMoneyValue(), 10);
  EXPECT_EQ(User::GetPremiumValue(), 10);
  // Energy 80 and strength 50 are the fixture's starting values, as this test sets neither.
  EXPECT_EQ(User::GetValueEnergy(), 80);
  EXPECT_EQ(User::GetStrengthValue(), 50);
  EXPECT_EQ(User::getExperienceValue(), 0);
  EXPECT_EQ(User::GetReputationExperience(), 0);
  // The refused withdrawals do not count as shortfalls either: the screen has the hook, yet it is
  // not called.
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(engine::LogContains("[user] withdrawMoney: the amount is not a number"));
}

// The four amounts stand in the order in which AddCommonResourceInfo takes them. The new mark
// follows a positive amount: a spend of 10 or a gift of 3 sets it, while a refund of -10 or all
// zeros leaves it off.
struct BookingCase {
  const char* name;
  double spent, earned, purchased, gifted;
  double spent_after;
  bool is_new;
};

TEST_F(ResourcesTest, BookkeepingRecords) {
  const BookingCase cases[] = {
      {"a spend", 10, 0, 0, 0, 10, true},
      {"a refund", -10, 0, 0, 0, -10, false},
      {"nothing", 0, 0, 0, 0, 0, false},
      {"a gift", 0, 0, 0, 3, 0, true},
  };
  for (const BookingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Dropping the record gives each case a fresh one. Otherwise the amounts would add up and the
    // mark set by the spend would still be there for the refund.
    UserSaves::Data()->Set("gold", Value());
    User::AddCommonResourceInfo("gold", c.spent, c.earned, c.purchased, c.gifted);
    TableRef info = User::GetCommonResourceInfo("gold");
    EXPECT_EQ(info->Get("spent"), Value(c.spent_after));
    EXPECT_EQ(info->Get("gifted"), Value(c.gifted));
    EXPECT_EQ(info->Get("is_new"), Value(c.is_new));
  }
  // The record is still that of the last case, a gift of 3 marked as new; a reset returns the
  // amounts to 0 but not the mark.
  User::ResetCommonResourceInfo("gold");
  TableRef info = User::GetCommonResourceInfo("gold");
  EXPECT_EQ(info->Get("gifted"), Value(0));
  EXPECT_EQ(info->Get("is_new"), Value(true));  // kept
  User::SetNewFlagCommonResourceInfo("gold", false);
  // Read through the table fetched before the flag was changed, so the record handed out is the
  // save's own table and not a copy.
  EXPECT_EQ(info->Get("is_new"), Value(false));
}

// Gold has a record of its own, created as one table with one notice. The records of energy and
// strength are fields beside their current value, so each added energy field is told under its own
// key and the value must survive.
TEST_F(ResourcesTest, BookkeepingRecordsLiveWhereTheirResourceIs) {
  Strings energy_notices;
  User::GetDelegates().onChangeEnergy.Add(
      this,
      [&](const std::string& key, const Value&, const Value&) { energy_notices.push_back(key); });
  notices_.clear();
  User::GetCommonResourceInfo("gold");
  EXPECT_EQ(notices_, (Strings{"gold nil -> table"}));
  User::GetCommonResourceInfo("energy");
  EXPECT_EQ(energy_notices, (Strings{"energy.spent", "energy.earned", "energy.purchased",
                                     "energy.gifted", "energy.is_new"}));
  EXPECT_EQ(Save({"energy", "value"}), Value(80));
  User::GetCommonResourceInfo("strength");
  EXPECT_EQ(Save({"strength", "spent"}), Value(0));
  EXPECT_EQ(Save({"strength", "value"}), Value(50));
}

TEST_F(ResourcesTest, MissingArgumentsChangeNothing) {
  // One missing amount rejects the whole call before anything is written: not even an empty gold
  // record is left, although the spend of 1 was given.
  EXPECT_THROW(User::AddCommonResourceInfo("gold", 1, std::nullopt, 0, 0), GameAssertion);
  EXPECT_EQ(Save({"gold"}), Value());
  EXPECT_THROW(User::GetCommonResourceInfo(""), GameAssertion);
  EXPECT_THROW(User::SetNewFlagCommonResourceInfo("gold", std::nullopt), GameAssertion);
  EXPECT_THROW(User::AddCommonSpentDollars(std::nullopt), GameAssertion);
  EXPECT_EQ(User::GetCommonSpentDollars(), 0);
}

TEST_F(ResourcesTest, PurchaseRecords) {
  // Asking uses up the answer: the first call is told yes, and those after it no.
  EXPECT_TRUE(User::isFirstLogSpentDollars());
  EXPECT_FALSE(User::isFirstLogSpentDollars());
  EXPECT_FALSE(User::isFirstLogSpentDollars());

  // A text of digits is stored as a number. "12abc" and true are dropped without taking a place in
  // the list, so position 3 stays empty.
  User::addPurchaseCRC(Value("123"));
  User::addPurchaseCRC(Value(77));
  User::addPurchaseCRC(Value("12abc"));
  User::addPurchaseCRC(Value(true));
  EXPECT_EQ(Save({"purchases_crc", 1}), Value(123));
  EXPECT_EQ(Save({"purchases_crc", 2}), Value(77));
  EXPECT_EQ(Save({"purchases_crc", 3}), Value());
  EXPECT_TRUE(User::HasPurchaseCRC(123));
  // Shows that "12abc" was not cut down to its leading digits.
  EXPECT_FALSE(User::HasPurchaseCRC(12));

  User::AddCommonSpentDollars(0.99);
  User::AddCommonSpentDollars(1.01);
  EXPECT_DOUBLE_EQ(User::GetCommonSpentDollars(), 2.0);

  EXPECT_EQ(User::GetPromoCode(), std::nullopt);
  User::addRedeemedPromoCode("code_1");
  EXPECT_EQ(User::GetPromoCode(), "code_1");
  // A code that is not waiting removes nothing, so code_1 can still be removed right after.
  EXPECT_FALSE(User::removeRedeemedPromoCode("code_2"));
  EXPECT_TRUE(User::removeRedeemedPromoCode("code_1"));
  EXPECT_EQ(User::GetPromoCode(), std::nullopt);
  EXPECT_FALSE(User::removeRedeemedPromoCode("code_1"));
}

// Codes redeemed while none can be shown all wait, in the order they came, the same code as often
// as it came; an older save's single code is the first of them.
TEST_F(ResourcesTest, EveryRedeemedPromoCodeWaits) {
  // The single code of an older save sits under its own key. The first addition moves it to the
  // head of the list and clears that key, so it is not offered twice.
  UserSaves::Data()->Set("promo_code", Value("old_code"));
  User::addRedeemedPromoCode("code_1");
  User::addRedeemedPromoCode("code_2");
  User::addRedeemedPromoCode("code_1");
  EXPECT_EQ(Save({"promo_code"}), Value());
  std::vector<std::string> shown;
  while (std::optional<std::string> code = User::GetPromoCode()) {
    shown.push_back(*code);
    // Stops the test if a removal fails, since the loop would otherwise be given the same code
    // forever. Each removal takes one occurrence only: code_1 comes up again at the end.
    ASSERT_TRUE(User::removeRedeemedPromoCode(*code));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"old_code", "code_1", "code_2", "code_1"}));
  EXPECT_EQ(Save({"redeemed_promo_codes"}), Value());

  // An older save read as it stands, and a damaged entry skipped.
  UserSaves::Data()->Set("promo_code", Value("old_code"));
  // Nothing has been added since, so the old key is read directly, without being moved first.
  EXPECT_EQ(User::GetPromoCode(), "old_code");
  UserSaves::Data()->Set("promo_code", Value());
  // The entry 7 is not a text, so reading passes over it to code_3. The old key was cleared above
  // because its code would have come first.
  UserSaves::Data()->Set("redeemed_promo_codes", Value(Table::List({Value(7), Value("code_3")})));
  EXPECT_EQ(User::GetPromoCode(), "code_3");
}

}  // namespace
}  // namespace qm
