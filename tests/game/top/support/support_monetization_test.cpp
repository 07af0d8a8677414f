// The resource editor on the town map of a game: each of its 24 buttons against the player's
// strength, energy, coins and stamps, as a table of worked values; the bookkeeping and the reports
// that the profile's own calls bring; the hold at the largest amount the profile keeps; and the
// dialog staying open until its close button or the back key closes it.
#include "game/top/support/support_monetization_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "engine/button.h"
#include "engine/input.h"
#include "engine/label.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_statistics.h"
#include "game/store/user_saves.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "services/local_analytics.h"
#include "services/services.h"

namespace qm::testing {
namespace {

// The four resources as the save holds them.
struct Held {
  double strength;
  double energy;
  double money;
  double premium;
  // Compares all four figures, so a row that expects one resource to change also fails if another
  // one moved.
  bool operator==(const Held&) const = default;
};
// GoogleTest finds this by name in the type's namespace and uses it to show a failed comparison as
// readable figures.
void PrintTo(const Held& h, std::ostream* os) {
  *os << "{strength " << h.strength << ", energy " << h.energy << ", money " << h.money
      << ", premium " << h.premium << "}";
}
Held Now() {
  // The values fill Held by position, so their order must match its fields.
  return {User::GetStrengthValue(), User::GetValueEnergy(), User::GetMoneyValue(),
          User::GetPremiumValue()};
}

// Every test starts on the town map with the editor attached and open. Press goes through a real
// tap on the button, while some tests call the click handler directly; both reach the same dialog
// and the same profile.
class SupportMonetizationTest : public SceneTest {
 protected:
  void SetUp() override {
    StartGame();
    ASSERT_NE(engine::CurrentScreen(), nullptr);
    // Stops the test at once if the game came up on some other screen.
    ASSERT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
    editor_ = SupportMonetizationDialog::Make();
    engine::CurrentScreen()->Attach(editor_);
    editor_->Open();
    Frames(400);
  }
  // A start of the four resources, each its own figure.
  static void Hold(const Held& h) {
    User::SetStrengthValue(h.strength);
    User::SetValueEnergy(h.energy);
    User::SetMoney(h.money);
    User::SetPremiumMoney(h.premium);
  }
  void Press(const std::string& id) {
    engine::Widget* button = editor_->GetField(id);
    ASSERT_NE(button, nullptr) << id;
    Tap(button);
  }
  // Null when the analytics service in use is not the local one.
  static services::LocalAnalytics* Analytics() {
    return dynamic_cast<services::LocalAnalytics*>(&services::Analytics());
  }
  // The recorded events that contain the fragment, in the order they were recorded. With no local
  // analytics the list is empty, so a test that expects no events should first assert that
  // Analytics() is not null.
  static std::vector<std::string> EventsLike(const std::string& fragment) {
    std::vector<std::string> out;
    if (services::LocalAnalytics* a = Analytics())
      for (const std::string& e : a->EventTexts())
        if (e.find(fragment) != std::string::npos) out.push_back(e);
    return out;
  }

  std::shared_ptr<SupportMonetizationDialog> editor_;
};

TEST_F(SupportMonetizationTest, EachButtonSetsOrChangesItsResourceAsItsRowSays) {
  const double strength_cap = User::GetMaxStrengthValue();
  const double energy_cap = User::GetMaxValueEnergy();
  // With a whole cap above 3 the quarter row gives at least 1 (0.25 * 4), so it can't be confused
  // with the deduct row's 0.
  ASSERT_GT(strength_cap, 3);
  ASSERT_GT(energy_cap, 3);
  // Four different figures, so a button that changes the wrong resource shows up in the
  // comparison.
  const Held start{13, 17, 1234, 56};
  struct Case {
    const char* id;
    Held after;
  };
  // Each of these four helpers takes the expected figure of one resource and keeps the start
  // figures of the other three.
  auto s = [&](double v) { return Held{v, start.energy, start.money, start.premium}; };
  auto e = [&](double v) { return Held{start.strength, v, start.money, start.premium}; };
  auto m = [&](double v) { return Held{start.strength, start.energy, v, start.premium}; };
  auto p = [&](double v) { return Held{start.strength, start.energy, start.money, v}; };
  // Strength and energy rows set a value, whatever stood before; their max rows go to 999999999,
  // beyond the cap. Coin and stamp rows add to what is held, so 1234 becomes 1734 and 56 becomes
  // 81 with the 25 row. All four deduct rows end at 0.
  const Case cases[] = {
      {"strength_purchase_01_btn", s(std::floor(0.25 * strength_cap))},
      {"strength_purchase_02_btn", s(std::floor(0.50 * strength_cap))},
      {"strength_purchase_03_btn", s(std::floor(0.75 * strength_cap))},
      {"strength_purchase_04_btn", s(strength_cap)},
      {"strength_purchase_max_btn", s(999999999)},
      {"strength_deduct_01_btn", s(0)},
      {"energy_purchase_01_btn", e(std::floor(0.25 * energy_cap))},
      {"energy_purchase_02_btn", e(std::floor(0.50 * energy_cap))},
      {"energy_purchase_03_btn", e(std::floor(0.75 * energy_cap))},
      {"energy_purchase_04_btn", e(energy_cap)},
      {"energy_purchase_max_btn", e(999999999)},
      {"energy_deduct_01_btn", e(0)},
      {"money_purchase_01_btn", m(1234 + 500)},
      {"money_purchase_02_btn", m(1234 + 1000)},
      {"money_purchase_03_btn", m(1234 + 2000)},
      {"money_purchase_04_btn", m(1234 + 5000)},
      {"money_purchase_max_btn", m(1234 + 999999999)},
      {"money_deduct_01_btn", m(0)},
      {"premium_purchase_01_btn", p(56 + 1)},
      {"premium_purchase_02_btn", p(56 + 25)},
      {"premium_purchase_03_btn", p(56 + 50)},
      {"premium_purchase_04_btn", p(56 + 100)},
      {"premium_purchase_max_btn", p(56 + 999999999)},
      {"premium_deduct_01_btn", p(0)},
  };
  // Ties the table to the dialog's own rows: a row added there without a case here fails the test.
  ASSERT_EQ(std::size(cases), SupportMonetizationDialog::Rows().size());
  // (each button's own handler: the achievements that the amounts earn show over the editor
  // between the presses; the runner's scenario taps them all)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Set again for each row, because the coin and stamp rows add up: without it the second coin
    // row would start from 1734.
    Hold(start);
    editor_->onResourceBtnClick(c.id);
    EXPECT_EQ(Now(), c.after);
    // The editor stays open for the next change.
    EXPECT_TRUE(editor_->IsOpen());
    // Each button shows its row's text.
    EXPECT_EQ(editor_->GetField<engine::Button>(c.id)->text(),
              SupportMonetizationDialog::FindRow(c.id)->text);
  }
}

// Checks the arithmetic alone, with the cap passed in, so it does not depend on the player's caps.
// A quarter of 30 is 7.5 and gives 7, three quarters give 22.5 and 22; for 31 they are 7.75 and 7,
// 23.25 and 23. The max and deduct rows ignore the cap.
TEST_F(SupportMonetizationTest, ThePercentageRowsFloorTheirShareOfTheCap) {
  const struct {
    const char* id;
    double cap;
    double value;
  } cases[] = {
      {"strength_purchase_01_btn", 30, 7},        {"strength_purchase_02_btn", 30, 15},
      {"strength_purchase_03_btn", 30, 22},       {"strength_purchase_04_btn", 30, 30},
      {"energy_purchase_01_btn", 31, 7},          {"energy_purchase_03_btn", 31, 23},
      {"energy_purchase_max_btn", 31, 999999999}, {"energy_deduct_01_btn", 31, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const SupportMonetizationDialog::Row* row = SupportMonetizationDialog::FindRow(c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(SupportMonetizationDialog::SetValue(*row, c.cap), c.value);
  }
  // An id that belongs to no row finds null.
  EXPECT_EQ(SupportMonetizationDialog::FindRow("bank_btn"), nullptr);
}

TEST_F(SupportMonetizationTest, StrengthChangesAreReportedAsSupportAndAnUnchangedOneIsNot) {
  // Needed because EventsLike returns an empty list without local analytics, which would let the
  // energy check at the end pass for nothing.
  ASSERT_NE(Analytics(), nullptr);
  const double cap = User::GetMaxStrengthValue();
  User::SetStrengthValue(4);
  Press("strength_purchase_04_btn");
  // Pressed a second time on purpose: strength is already at the cap, so this press changes
  // nothing and must leave no event.
  Press("strength_purchase_04_btn");
  Press("strength_deduct_01_btn");
  // Written with the same formatter as the expected events. With a cap of 30, the two events would
  // read 26 and 30 for the rise from 4, then -30 and 0 for the deduction.
  const std::string capped = FormatNumber14(cap);
  EXPECT_EQ(
      EventsLike("ce_resource_change('strength'"),
      (std::vector<std::string>{"ce_resource_change('strength', " + FormatNumber14(cap - 4) + ", " +
                                    capped + ", 'support')",
                                "ce_resource_change('strength', -" + capped + ", 0, 'support')"}));
  // Energy is set without a report.
  Press("energy_purchase_max_btn");
  EXPECT_TRUE(EventsLike("ce_resource_change('energy'").empty());
}

TEST_F(SupportMonetizationTest, SpendingAllBooksItAsSpentAndSpendingNothingReportsNothing) {
  User::SetMoney(700);
  User::SetPremiumMoney(0);
  // The spent total is compared by its growth, so whatever the new game has already booked does
  // not matter.
  const double spent_before = User::GetMoneySpentValue();
  Press("money_deduct_01_btn");
  EXPECT_EQ(User::GetMoneyValue(), 0);
  EXPECT_EQ(User::GetMoneySpentValue(), spent_before + 700);
  EXPECT_EQ(editor_->note(), "Coins: 700 -> 0");
  // Stamps start at 0 here, so the deduction has nothing to take; the note still appears and shows
  // 0 on both sides.
  Press("premium_deduct_01_btn");
  EXPECT_EQ(User::GetPremiumValue(), 0);
  EXPECT_EQ(editor_->note(), "Stamps: 0 -> 0");
  // No store purchase is ever asked for.
  for (const std::string& e : Analytics()->EventTexts())
    EXPECT_EQ(e.find("buy"), std::string::npos) << e;
}

TEST_F(SupportMonetizationTest, CoinsPressedPastTheLargestAmountKeptAreHeldThereAndTheNoteSaysSo) {
  // Five presses short of the largest amount the save keeps (the friends service's balance).
  const double start = User::kMaxCurrencyAmount - 5 * 999999999.0 - 1;
  User::SetMoney(start);
  int presses = 0;
  // Each press adds 999999999 until the next would pass it.
  while (User::GetMoneyValue() + 999999999 <= User::kMaxCurrencyAmount) {
    editor_->onResourceBtnClick("money_purchase_max_btn");
    ++presses;
    ASSERT_EQ(User::GetMoneyValue(), start + presses * 999999999.0);
    // Ends the loop if the amount ever behaves differently, so a failure can't turn into an
    // endless run.
    ASSERT_LE(presses, 5);
  }
  EXPECT_EQ(presses, 5);
  // The note describes the last press only, so it runs from the amount after four presses to the
  // amount after five.
  EXPECT_EQ(editor_->note(), "Coins: " + FormatNumber14(start + 4 * 999999999.0) + " -> " +
                                 FormatNumber14(start + 5 * 999999999.0));
  // The sixth press would pass the limit by far, yet only 1 fits: the amount stops exactly at the
  // limit and the note changes its wording.
  editor_->onResourceBtnClick("money_purchase_max_btn");
  EXPECT_EQ(User::GetMoneyValue(), User::kMaxCurrencyAmount);
  EXPECT_EQ(editor_->note(), "Coins held at 99999999999999, the largest amount kept");
  // Already at the limit, even the smallest coin row adds nothing, and the amount neither grows
  // nor wraps.
  editor_->onResourceBtnClick("money_purchase_01_btn");
  EXPECT_EQ(User::GetMoneyValue(), User::kMaxCurrencyAmount);
  // The save keeps the held amount exactly.
  EXPECT_EQ(UserSaves::Data()->Get("money").Number(), User::kMaxCurrencyAmount);
  // Spending still works from the held amount.
  editor_->onResourceBtnClick("money_deduct_01_btn");
  EXPECT_EQ(User::GetMoneyValue(), 0);
  // Stamps are held the same way.
  User::SetPremiumMoney(User::kMaxCurrencyAmount - 10);
  editor_->onResourceBtnClick("premium_purchase_03_btn");
  EXPECT_EQ(User::GetPremiumValue(), User::kMaxCurrencyAmount);
  EXPECT_EQ(editor_->note(), "Stamps held at 99999999999999, the largest amount kept");
}

TEST_F(SupportMonetizationTest, TheCloseButtonTheBackButtonAndTheBackKeyCloseIt) {
  const struct {
    const char* how;
    // The dialog is passed in as an argument, so the lambdas capture nothing and the table needs
    // no access to the fixture.
    std::function<void(SupportMonetizationDialog&)> close;
  } closes[] = {
      {"close button", [](SupportMonetizationDialog& d) { Tap(d.GetField("cancel_btn")); }},
      {"back button", [](SupportMonetizationDialog& d) { Tap(d.GetField("back_btn")); }},
      {"back key", [](SupportMonetizationDialog&) { engine::PressKey(engine::Key::Back); }},
  };
  for (const auto& c : closes) {
    SCOPED_TRACE(c.how);
    // SetUp leaves the editor open for the first pass; the later ones find it closed by the pass
    // before.
    if (!editor_->IsOpen()) editor_->Open();
    Frames(400);
    ASSERT_TRUE(editor_->IsOpened());
    c.close(*editor_);
    Frames(400);
    EXPECT_TRUE(editor_->IsClosed());
  }
}

}  // namespace
}  // namespace qm::testing
