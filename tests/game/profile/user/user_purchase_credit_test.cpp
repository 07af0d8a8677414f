// The store's purchase callback: what each product kind credits with and without the bank, the
// order of crediting, recording, keeping and saving, a purchase credited once whatever the store
// repeats (and whatever the restore did), and the booking of each outcome.
#include "game/profile/user/user_purchase_credit.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/html_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/bridges/system/purchase_restore.h"
#include "game/profile/user/user_fixture.h"

namespace qm {
namespace {

using Strings = std::vector<std::string>;

// Drives User::OnPurchase, the store's purchase callback, and checks the balances, bookings,
// events and save file it leaves. Each test puts up a screen with or without the bank, because
// that decides whether the bank dialog or the profile itself credits the goods. The doubles write
// every call into one shared journal, so order can be compared as well as content. Repeats are
// told apart by checksum, or by the store's record where the checksum is 0. This chest text is
// what the bank double returns when a test wants it placed in the purchase payload.
constexpr const char* kChest =
    "chest_offer = { item_id = \"complect_item_chest_1_package\", quantity = 1, },";

// Stands in for the bank's dialog. The stamp and coin handlers journal the call and credit the
// profile, so balances stay meaningful on a bank screen; the promotion handler journals alone, so
// a promotion through this double leaves the balances as they were.
class BankDialog : public BankPurchaseDialog {
 public:
  explicit BankDialog(testing::NoticeJournal* calls) : calls_(calls) {}
  void onPremiumPurchaseBtnClick(double stamps, double price) override {
    calls_->push_back("bank stamps " + FormatNumber14(stamps) + " " + FormatNumber14(price));
    User::addPremiumMoney(stamps);
  }
  void onMoneyPurchaseBtnClick(double coins, double price) override {
    calls_->push_back("bank coins " + FormatNumber14(coins) + " " + FormatNumber14(price));
    User::addMoney(coins);
  }
  void onPromotionPurchaseBtnClick(double stamps, double coins, double price) override {
    calls_->push_back("bank promo " + FormatNumber14(stamps) + " " + FormatNumber14(coins) + " " +
                      FormatNumber14(price));
  }
  std::string GiveChestOfferReward(const std::string& product_id) override {
    calls_->push_back("chest " + product_id);
    return chest;
  }
  // Empty unless a test fills it, which means no chest offer comes with the pack.
  std::string chest;

 private:
  // Borrowed from the fixture, which has to outlive the dialog.
  testing::NoticeJournal* calls_;
};

// A screen with the bank's dialog container.
class BankScreen : public testing::HookedScreen, public BankContainerHook {
 public:
  BankScreen(std::string id, testing::NoticeJournal* calls)
      : HookedScreen(std::move(id), calls), bank(calls) {}
  BankPurchaseDialog* GetMonetizationDialog() override { return &bank; }
  // Held by value and public, so a test can set the chest text through bank_ while the screen
  // hands out a pointer to the same object.
  BankDialog bank;
};

// The town map: the bank and the promo-code dialog.
class MapScreen : public BankScreen, public RedeemedPromoCodeHook {
 public:
  MapScreen(std::string id, testing::NoticeJournal* calls)
      : BankScreen(std::move(id), calls), calls_(calls) {}
  void ProcessRedeemedPromoCode(const std::string& code) override {
    calls_->push_back("promo code dialog " + code);
  }

 private:
  testing::NoticeJournal* calls_;
};

// Starts each test with zero coins and stamps and watches the moment the purchase is passed to the
// friends service. That hook runs in the middle of OnPurchase, which is how the tests see what was
// already recorded and what was already on disk at that point.
class PurchaseTest : public testing::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    User::SetMoney(0);
    User::SetPremiumMoney(0);
    SignInToFriendsService();
    friends_->on_purchase = [this](const std::string& payload) {
      // "product|checksum|info" (no checksum field for 0): the checksum is already recorded, the
      // save not yet written.
      const std::size_t bar = payload.find('|');
      // Parsing stops at the first character that is not part of a number: "stamppack_1|77|return
      // ..." gives 77, while "stamppack_1|return ..." gives 0 and counts as having no checksum.
      const double crc = std::strtod(payload.c_str() + bar + 1, nullptr);
      recorded_before_keep_ = crc == 0 || User::HasPurchaseCRC(crc);
      saved_before_keep_ = SaveWritten();
    };
    // Cleared last, so that notices raised by the setup itself do not show up in the exact journal
    // comparisons.
    calls_.clear();
  }
  bool SaveWritten() const { return engine::FileExists(home_.File("user/data/user.tbl")); }
  // Makes a bank screen current, with the promo-code dialog or without it. The type "adventure" is
  // set before the screen becomes current.
  void OnBankScreen(bool promo_dialog = true) {
    std::shared_ptr<BankScreen> screen;
    if (promo_dialog)
      screen = engine::MakeScreen<MapScreen>("SelectorScreen", &calls_);
    else
      screen = engine::MakeScreen<BankScreen>("SelectorScreen", &calls_);
    screen->SetType("adventure");
    // A plain pointer into the screen that screen_ keeps alive; the next call replaces both
    // together.
    bank_ = screen.get();
    screen_ = screen;
    engine::SetCurrentScreen(screen_.get());
  }
  // Counts the events that contain the fragment; an event that holds it twice still counts once.
  int Count(const std::string& fragment) const {
    int n = 0;
    for (const std::string& e : Events())
      if (e.find(fragment) != std::string::npos) ++n;
    return n;
  }
  BankScreen* bank_ = nullptr;
  bool recorded_before_keep_ = false;
  // Both flags start at the value a test would reject, so a purchase that never reaches the
  // friends service fails the check instead of passing unnoticed.
  bool saved_before_keep_ = true;
};

TEST_F(PurchaseTest, OnlyACompletedPurchaseCreditsAnything) {
  OnScreen("SelectorScreen");
  for (const char* state : {"FAILED", "CANCELED", "RESTORED"}) {
    SCOPED_TRACE(state);
    // The callback answers true for these states too: the result says the product was recognised,
    // not that anything was credited.
    EXPECT_TRUE(User::OnPurchase("goldpack_1", 5, state, "return { money = 1000 }"));
    EXPECT_TRUE(engine::LogContains(std::string("Purchased: goldpack_1 ") + state));
  }
  EXPECT_EQ(User::GetMoneyValue(), 0);
  EXPECT_EQ(User::GetCommonSpentDollars(), 0);
  EXPECT_EQ(Save({"gold"}), Value());
  EXPECT_FALSE(SaveWritten());
  EXPECT_TRUE(calls_.empty());
}

TEST_F(PurchaseTest, AnUnknownProductCreditsNothing) {
  OnScreen("SelectorScreen");
  EXPECT_FALSE(User::OnPurchase("nopack", 5, "PURCHASED", "return { money = 1000000 }"));
  EXPECT_TRUE(engine::LogContains("[purchase] Info not found : nopack"));
  EXPECT_EQ(User::GetMoneyValue(), 0);
  EXPECT_FALSE(SaveWritten());
  // The checksum must stay unrecorded, or a later delivery with checksum 5 would be taken for one
  // already credited.
  EXPECT_FALSE(User::HasPurchaseCRC(5));
}

TEST_F(PurchaseTest, AStampPackWithoutTheBank) {
  OnScreen("farm_barn", "hidden");
  EXPECT_TRUE(User::OnPurchase("stamppack_1", 77, "PURCHASED", "return { premium_money = 50 }"));
  EXPECT_EQ(User::GetPremiumValue(), 50);
  // The exact order matters: the balance changes first, and the purchase is handed to the friends
  // service after it.
  EXPECT_EQ(calls_, (Strings{"event add_premium 50", "SetResourceItemCount stamps 50",
                             "Kithaven::Purchase stamppack_1|77|return { premium_money = 50 }"}));
  EXPECT_TRUE(DealEmptied("stamps_deal")) << "the pack completes the pending stamps deal";
  EXPECT_TRUE(recorded_before_keep_);
  // The save is written after the hand-over, while the checksum was already recorded in memory
  // before it.
  EXPECT_FALSE(saved_before_keep_);
  EXPECT_TRUE(SaveWritten());
  EXPECT_EQ(Save({"bank_promotion_mode"}), Value(false));
  // Booked: purchased stamps, the money spent, the conversion.
  EXPECT_EQ(Save({"stamps", "purchased"}), Value(50));
  EXPECT_TRUE(HasEvent("ce_resource_change('stamps', 50, 50, 'bought_money')"));
  // The price belongs to the product; neither the callback's arguments nor its payload carry 1.99.
  EXPECT_DOUBLE_EQ(User::GetCommonSpentDollars(), 1.99);
  EXPECT_TRUE(HasEvent("ce_spent_dollars(1.99)"));
  EXPECT_TRUE(User::GetUserConverted());
}

TEST_F(PurchaseTest, APurchaseTheStoreRepeatsIsCreditedOnce) {
  OnScreen("farm_barn", "hidden");
  ASSERT_TRUE(User::OnPurchase("goldpack_1", 5, "PURCHASED", "return { money = 1000 }"));
  // The repeat also returns true, although it credits nothing, so the balance, the booking and the
  // money spent all stay at one pack.
  ASSERT_TRUE(User::OnPurchase("goldpack_1", 5, "PURCHASED", "return { money = 1000 }"));
  EXPECT_EQ(User::GetMoneyValue(), 1000);
  EXPECT_EQ(Save({"gold", "purchased"}), Value(1000));
  EXPECT_DOUBLE_EQ(User::GetCommonSpentDollars(), 0.99);
  EXPECT_EQ(Count("ce_converted("), 1);
  EXPECT_TRUE(engine::LogContains("[purchase] goldpack_1 is already credited"));
  // A later purchase of the same pack has its own checksum.
  ASSERT_TRUE(User::OnPurchase("goldpack_1", 6, "PURCHASED", "return { money = 1000 }"));
  // Checksum 6 is new, so the pack pays again, 1000 + 1000 = 2000, but the player is already
  // converted and no second conversion is sent.
  EXPECT_EQ(User::GetMoneyValue(), 2000);
  EXPECT_EQ(Count("ce_converted("), 1);
}

TEST_F(PurchaseTest, APurchaseWithoutChecksumIsToldApartByItsStoreRecord) {
  OnScreen("farm_barn", "hidden");
  // With checksum 0 the purchase is identified by product and store time, here "stamppack_1|500",
  // so the store record has to exist before the callback runs.
  store_->Add("stamppack_1", 500, "return { premium_money = 50 }", 0);
  ASSERT_TRUE(User::OnPurchase("stamppack_1", 0, "PURCHASED", "return { premium_money = 50 }"));
  EXPECT_EQ(Save({"restored_purchases", 1}), Value("stamppack_1|500"));
  ASSERT_TRUE(User::OnPurchase("stamppack_1", 0, "PURCHASED", "return { premium_money = 50 }"));
  // The restore meets the same store record and must recognise the key the callback left, keeping
  // the balance at 50.
  UserSaves::RestoreInAppPurchases();
  EXPECT_EQ(User::GetPremiumValue(), 50);
  // A second purchase of the pack is a new store record.
  store_->Add("stamppack_1", 900, "return { premium_money = 50 }", 0);
  // Of the two records, 500 is already used, so this delivery takes 900 and is credited as a new
  // purchase.
  ASSERT_TRUE(User::OnPurchase("stamppack_1", 0, "PURCHASED", "return { premium_money = 50 }"));
  EXPECT_EQ(User::GetPremiumValue(), 100);
  EXPECT_EQ(Save({"restored_purchases", 2}), Value("stamppack_1|900"));
}

// The store lists another product's purchase too, newer or older than the pack's own (the time
// of the coin pack's record): a purchase without a checksum keeps to its own product's records,
// so the store's repeat of the callback is credited once, and the other product's record stays
// its own.
class UncheckedPurchaseTest : public PurchaseTest, public ::testing::WithParamInterface<double> {};

TEST_P(UncheckedPurchaseTest, APurchaseWithoutChecksumKeepsToItsOwnProductsStoreRecords) {
  OnScreen("farm_barn", "hidden");
  store_->Add("stamppack_1", 500, "return { premium_money = 50 }", 0);
  // The coin record lies at 700 or 300, on either side of the stamp pack's 500; picking simply the
  // newest or the oldest record would go wrong in one of the two runs.
  store_->Add("goldpack_1", GetParam(), "return { money = 1000 }", 0);
  for (int delivery = 0; delivery < 2; ++delivery)
    ASSERT_TRUE(User::OnPurchase("stamppack_1", 0, "PURCHASED", "return { premium_money = 50 }"));
  EXPECT_EQ(User::GetPremiumValue(), 50);
  EXPECT_EQ(User::GetMoneyValue(), 0);
  EXPECT_EQ(Save({"restored_purchases", 1}), Value("stamppack_1|500"));
  // A second entry would mean that the repeated delivery had claimed the coin pack's record.
  EXPECT_TRUE(Save({"restored_purchases", 2}).IsNil());
}

INSTANTIATE_TEST_SUITE_P(OtherRecords, UncheckedPurchaseTest, ::testing::Values(700.0, 300.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           // Names the runs by comparing with the stamp pack's time: 700 > 500
                           // gives CoinPackNewer, 300 gives CoinPackOlder.
                           return info.param > 500 ? std::string("CoinPackNewer")
                                                   : std::string("CoinPackOlder");
                         });

TEST_F(PurchaseTest, ThePurchaseRestoreAndTheCallbackCreditOnce) {
  OnScreen("farm_barn", "hidden");
  // The restore at load credited a purchase whose callback the store delivers only now ...
  store_->Add("goldpack_1", 500, "return { money = 1000 }", 41);
  UserSaves::RestoreInAppPurchases();
  // The restore has credited checksum 41 already, so the late callback adds nothing and the coins
  // stay at 1000.
  ASSERT_TRUE(User::OnPurchase("goldpack_1", 41, "PURCHASED", "return { money = 1000 }"));
  EXPECT_EQ(User::GetMoneyValue(), 1000);
  // ... and a purchase the callback credited is not restored again.
  store_->Add("stamppack_1", 600, "return { premium_money = 50 }", 42);
  ASSERT_TRUE(User::OnPurchase("stamppack_1", 42, "PURCHASED", "return { premium_money = 50 }"));
  UserSaves::RestoreInAppPurchases();
  EXPECT_EQ(User::GetPremiumValue(), 50);
}

TEST_F(PurchaseTest, ACoinPackWithAChestOfferThroughTheBank) {
  OnBankScreen();
  bank_->bank.chest = kChest;
  ASSERT_TRUE(User::OnPurchase("goldpack_1", 9, "PURCHASED",
                               "return { money = 1000, premium_money = nil }"));
  EXPECT_EQ(Calls("bank"), (Strings{"bank coins 1000 0.99"}));
  EXPECT_EQ(Calls("chest"), (Strings{"chest goldpack_1"}));
  EXPECT_TRUE(DealEmptied("gold_deal"));
  // The chest text is inserted right after the opening brace of the payload, ahead of the existing
  // fields, which is why it has to end with a comma.
  EXPECT_EQ(Calls("Kithaven"),
            (Strings{"Kithaven::Purchase goldpack_1|9|return {" + std::string(kChest) +
                     " money = 1000, premium_money = nil }"}));
  EXPECT_TRUE(engine::LogContains(std::string("[purchase] chest offer payload info injection - '") +
                                  kChest + "'."));
  EXPECT_EQ(User::GetMoneyValue(), 1000);
}

TEST_F(PurchaseTest, PromotionalOfferCreditsBaseValuesAndBooksBoostedOnes) {
  OnScreen("farm_barn", "hidden");
  PutAmuletOnPanel("amulet_booster");
  ASSERT_TRUE(User::OnPurchase("promo", 3, "PURCHASED", "return { money = 5500 }"));
  // The player gets the base 5000 coins and 50 stamps, while the bookings below hold the boosted
  // 5500 and 55, a tenth more. The payload's 5500 is not what gets credited.
  EXPECT_EQ(User::GetMoneyValue(), 5000);
  EXPECT_EQ(User::GetPremiumValue(), 50);
  EXPECT_EQ(Save({"gold", "purchased"}), Value(5500));
  EXPECT_EQ(Save({"stamps", "purchased"}), Value(55));
}

TEST_F(PurchaseTest, PromotionalOfferThroughTheBank) {
  OnBankScreen();
  PutAmuletOnPanel("amulet_booster");
  ASSERT_TRUE(User::OnPurchase("promo", 3, "PURCHASED", "return {}"));
  // Through the bank the dialog receives the boosted amounts, stamps before coins, and then the
  // price.
  EXPECT_EQ(Calls("bank"), (Strings{"bank promo 55 5500 9.99"}));
}

struct PromoCodeCase {
  const char* name;
  int screen;  // 0 a scene without the bank, 1 the bank with the promo dialog, 2 the bank alone
  Strings dialog;
  // What GetPromoCode answers after the purchase; nullopt would mean that no code is waiting.
  std::optional<std::string> kept;
};

TEST_F(PurchaseTest, ABoughtPromoCodeIsShownOrKept) {
  const PromoCodeCase cases[] = {
      {"no bank: kept for the map", 0, {}, "code_1"},
      {"the map shows it, kept until its dialog pays it",
       1,
       {"promo code dialog code_1"},
       "code_1"},
      {"a bank without the dialog keeps it", 2, {}, "code_1"},
  };
  double crc = 100;
  for (const PromoCodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the code the previous case kept, so that a leftover cannot satisfy this one.
    User::removeRedeemedPromoCode("code_1");
    calls_.clear();
    if (c.screen == 0)
      OnScreen("farm_barn", "hidden");
    else
      OnBankScreen(c.screen == 1);
    // The checksum rises with each case, 101, 102, 103; with a repeated one the later cases would
    // count as already credited.
    ASSERT_TRUE(User::OnPurchase("code_1", ++crc, "PURCHASED", "return {}"));
    Strings dialog;
    // Picks out the dialog's entries, since the journal also holds other notices of the same
    // purchase.
    for (const std::string& call : calls_)
      if (call.find("promo code") != std::string::npos) dialog.push_back(call);
    EXPECT_EQ(dialog, c.dialog);
    EXPECT_EQ(User::GetPromoCode(), c.kept);
    EXPECT_EQ(User::GetPremiumValue(), 0);  // the dialog pays the code's stamps, not the store
  }
}

TEST_F(PurchaseTest, ARealMoneyDeal) {
  OnScreen("SelectorScreen");
  // The pending deal is tied to the purchase by its product id, deal_1; the item and quantity
  // granted come from this record, as the payload is empty.
  KeepOffer("real_deal", Table::Map({{"offer_id", "offer_7"},
                                     {"product_id", "deal_1"},
                                     {"item_id", "resource_energy"},
                                     {"quantity", 20}}));
  // Read before the purchase because the fixture's starting energy need not be zero.
  const double energy = User::GetValueEnergy();
  int fired = 0;
  KalvoOfferManager::onPurchase().Add(this, [&] { ++fired; });
  ASSERT_TRUE(User::OnPurchase("deal_1", 11, "PURCHASED", "return {}"));
  EXPECT_EQ(User::GetValueEnergy(), energy + 20) << "the deal is granted";
  // Emptying the deal is what keeps a later purchase from granting it a second time.
  EXPECT_TRUE(DealEmptied("real_deal")) << "and granted once";
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(Save({"bank_promotion_mode"}), Value(false));
  EXPECT_TRUE(HasEvent("ce_specialdeal_accept('offer_7', 'real_deal', 'deal_1')"));
  EXPECT_EQ(Save({"energy", "purchased"}), Value(20));
  EXPECT_TRUE(HasEvent("'bought_energy')"));
  EXPECT_DOUBLE_EQ(User::GetCommonSpentDollars(), 4.99);
}

TEST_F(PurchaseTest, TheConversionIsReportedOnce) {
  OnScreen("farm_barn", "hidden");
  PutAmuletOnPanel("amulet_bank");
  ASSERT_TRUE(User::OnPurchase("goldpack_1", 1, "PURCHASED", "return {}"));
  ASSERT_TRUE(User::OnPurchase("stamppack_1", 2, "PURCHASED", "return {}"));
  EXPECT_EQ(Count("ce_converted("), 1);
  // Two packs with different checksums are both credited, yet the bank amulet's completion is tied
  // to the conversion and is reported once as well.
  EXPECT_EQ(Count("ce_action_complete('amulet_bank'"), 1);
}

TEST_F(PurchaseTest, TheStoreCallbackIsConnectedAndItsFailuresLogged) {
  OnScreen("farm_barn", "hidden");
  User::InitInAppStore();
  EXPECT_EQ(store_->starts, 1);
  ASSERT_TRUE(store_->callback);
  // Calls the connected function the way the store would. The empty payload still yields 50
  // stamps, so the amount comes from the product.
  store_->callback("stamppack_1", 12, "PURCHASED", "return {}");
  EXPECT_EQ(User::GetPremiumValue(), 50);
  // A failure inside the callback ends there: logged, and the purchase stays for the restore.
  User::GetDelegates().onChangeMoney.Add(this, [](const std::string&, const Value&, const Value&) {
    // Thrown by a listener while the coins are being credited, which is before the checksum is
    // recorded.
    throw GameError("[offers] the coins cannot be shown");
  });
  // Drops the entries of the first delivery, so the failure line found below belongs to the
  // second.
  engine::ClearLogRecord();
  store_->callback("goldpack_1", 13, "PURCHASED", "return {}");
  EXPECT_TRUE(engine::LogContains("[purchase] goldpack_1 PURCHASED failed"));
  // With checksum 13 unrecorded, the restore does not take this purchase for one already credited.
  EXPECT_FALSE(User::HasPurchaseCRC(13));
}

}  // namespace
}  // namespace qm
