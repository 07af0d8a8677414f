// The town map's offers that pay or sell once: the welcome starter pack at most once a calendar
// day with its struck old price, the device gift once per revision, the promo code once per
// redemption, also when several come while a scene is played.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/engine.h"
#include "game/common/constants/store_info.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_store.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/money/bank_fixture.h"
#include "game/ui/money/give_gift_dialog.h"
#include "game/ui/money/promo_code_dialog.h"
#include "game/ui/money/welcome_promo_offer_dialog.h"
#include "services/local_store.h"

namespace qm::testing {
namespace {

// One row of the old-price table; an empty `old` means the two texts can't be added, so no
// crossed-out price is expected.
struct OldPriceCase {
  const char* name;
  const char* coins;
  const char* stamps;
  std::optional<std::string> old;
};

// GoogleTest finds this overload by argument lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const OldPriceCase& c, std::ostream* os) {
  *os << c.name;
}

class OldPriceTest : public ::testing::TestWithParam<OldPriceCase> {};

TEST_P(OldPriceTest, SumsTheFirstPacksInTheCoinPricesForm) {
  const OldPriceCase& c = GetParam();
  EXPECT_EQ(WelcomePromoOfferDialog::OldPriceOf(c.coins, c.stamps), c.old);
}

// The coin price sets the form of the sum. "2,99 €" and "9,99 €" give "12,98 €" with a comma, but
// "5 €" has no decimal mark to copy, so adding "9,99 €" gives "14.99 €" with a point. Thousands
// separators are read but not written back: "$1,299.99" plus "$9.99" is "$1309.98". One text
// without a number, on either side, leaves no sum.
INSTANTIATE_TEST_SUITE_P(
    Prices, OldPriceTest,
    ::testing::Values(
        OldPriceCase{"Dollars", "$4.99", "$9.99", "$14.98"},
        OldPriceCase{"EurosWithADecimalComma", "2,99 €", "9,99 €", "12,98 €"},
        OldPriceCase{"AOneDigitCoinPrice", "5 €", "9,99 €", "14.99 €"},
        OldPriceCase{"AOneDigitStampPrice", "$4.99", "$9", "$13.99"},
        OldPriceCase{"ThousandsSeparatedByCommas", "$1,299.99", "$9.99", "$1309.98"},
        OldPriceCase{"ThousandsSeparatedByPoints", "1.299,99 €", "9,99 €", "1309,98 €"},
        OldPriceCase{"ACoinPriceWithoutANumber", "unavailable", "$9.99", std::nullopt},
        OldPriceCase{"AStampPriceWithoutANumber", "$4.99", "-", std::nullopt}),
    [](const ::testing::TestParamInfo<OldPriceCase>& info) {
      // The name becomes part of the test's name, where GoogleTest takes no spaces or punctuation
      // and no duplicates; a new row needs a unique name of plain letters and digits.
      return std::string(info.param.name);
    });

// The saving the welcome offer names is the one its two shown prices make, rounded to a whole per
// cent; prices without a number, or a price that saves nothing, name none.
struct SavingCase {
  const char* name;
  const char* old_price;
  const char* price;
  // Empty when no saving may be named, which is a different result from 0 per cent.
  std::optional<int> percent;
};

void PrintTo(const SavingCase& c, std::ostream* os) {
  *os << c.name;
}

class SavingPercentTest : public ::testing::TestWithParam<SavingCase> {};

TEST_P(SavingPercentTest, IsTheShareThePriceTakesOffTheOldPrice) {
  const SavingCase& c = GetParam();
  EXPECT_EQ(WelcomePromoOfferDialog::SavingPercentOf(c.old_price, c.price), c.percent);
}

// The share is taken of the old price: (3.98 - 2.99) / 3.98 is 24.9%, shown as 25. "HalfUp" sits
// exactly on the edge, 1.02 / 4.00 = 25.5%, and must become 26. Equal prices give no value, not 0,
// and a dearer price gives no negative one.
INSTANTIATE_TEST_SUITE_P(
    Prices, SavingPercentTest,
    ::testing::Values(SavingCase{"TheFirstPacksAgainstTheStarterPack", "$3.98", "$2.99", 25},
                      SavingCase{"HalfUp", "$4.00", "$2.98", 26},
                      SavingCase{"EurosWithADecimalComma", "12,98 €", "2,99 €", 77},
                      SavingCase{"TheSamePrice", "$2.99", "$2.99", std::nullopt},
                      SavingCase{"ADearerPrice", "$2.99", "$3.98", std::nullopt},
                      SavingCase{"APriceWithoutANumber", "$3.98", "unavailable", std::nullopt},
                      SavingCase{"AnOldPriceWithoutANumber", "-", "$2.99", std::nullopt}),
    [](const ::testing::TestParamInfo<SavingCase>& info) { return std::string(info.param.name); });

// Every store variant's listing makes the welcome offer's crossed-out old price (the first coin
// pack and the first stamp pack together) more than the starter pack's own price.
class WelcomeOldPriceTest : public BankTest,
                            public ::testing::WithParamInterface<std::string_view> {};

TEST_P(WelcomeOldPriceTest, TheOldPriceIsAboveTheStarterPacksPrice) {
  ASSERT_NE(StartWithStore(), nullptr);  // the shipped balance
  // The callback turns a unit's name into the path of its table in the source tree. The product
  // ids are read after this load, so that the listing under test is in place by then.
  StoreInfo::Load(GetParam(), [](const std::string& unit) {
    return std::string(QM_SOURCE_DIR) + "/" + unit + ".tbl";
  });
  const std::optional<std::string> coins = Balance::GetOldPromoMoneyId();
  const std::optional<std::string> stamps = Balance::GetOldPromoPremiumId();
  const std::optional<std::string> starter = Balance::getPromotionalPurchaseId();
  // All three are dereferenced below, so a missing id has to end the test here.
  ASSERT_TRUE(coins && stamps && starter);
  // A second store, apart from the installed `local_`, with its own purchases file in the test's
  // home. The test starts it and asks it for just the three prices it compares.
  auto store = std::make_shared<services::LocalStore>(
      std::string(QM_SOURCE_DIR) + "/services/store/catalogue.json", home_.path() / "p.json");
  store->Start();
  store->RetrievePrices({*coins, *stamps, *starter});
  // Prices arrive while frames run. The wait ends as soon as all three are there and gives up
  // after ten frames, 160 ms; the assertion after the loop then reports the missing prices.
  for (int i = 0; i < 10 && !store->ArePricesRetrieved({*coins, *stamps, *starter}); ++i)
    engine::Frame(16);
  ASSERT_TRUE(store->ArePricesRetrieved({*coins, *stamps, *starter}));
  const std::optional<std::string> old =
      WelcomePromoOfferDialog::OldPriceOf(*store->PriceText(*coins), *store->PriceText(*stamps));
  ASSERT_TRUE(old.has_value());
  const std::string price = *store->PriceText(*starter);
  // Skips a leading currency sign and lets `stod` stop at whatever follows the number, so "$2.99"
  // gives 2.99. A text without digits gives 0, since `stod` would throw on it.
  auto number = [](const std::string& text) {
    const std::size_t at = text.find_first_of("0123456789");
    return at == std::string::npos ? 0.0 : std::stod(text.substr(at));
  };
  // Strictly greater, because an old price equal to the pack's own would show no saving.
  EXPECT_GT(number(*old), number(price)) << "old " << *old << ", price " << price;
}

INSTANTIATE_TEST_SUITE_P(Stores, WelcomeOldPriceTest,
                         ::testing::Values(StoreInfo::kAppleUnit, StoreInfo::kGoogleUnit,
                                           StoreInfo::kAmazonUnit, StoreInfo::kMacUnit,
                                           StoreInfo::kNookUnit, StoreInfo::kWinUnit),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                           // Keeps what follows the last slash, as a slash can't stand in a test
                           // name. Without a slash `rfind` gives `npos`, and adding 1 wraps to 0,
                           // so the whole text is kept.
                           const std::size_t slash = info.param.rfind('/');
                           return std::string(info.param.substr(slash + 1));
                         });

class BankOffersTest : public BankTest {
 protected:
  // The map after the tutorial, as the player arrives on it from a scene.
  SelectorScreen* ArriveAfterTheTutorial() {
    // The tutorial state has to be set before the return trip, because the arrival on the map is
    // what reads it. Callers go on with the returned map, not with the pointer they held before.
    User::setTutorialActive(false);
    User::SetTutorialCompleted(true);
    User::SetTutorialSkip(true);  // no stage starts in the scene on the way
    return ReturnFrom("RailwayStationLocation");
  }
  static WelcomePromoOfferDialog* Welcome(SelectorScreen& map) {
    return WelcomePromoOfferDialog::GetInstance(&map);
  }
  // A dialog that was never made and one that was closed both count as not open, so a false result
  // doesn't tell them apart.
  static bool WelcomeOpen(SelectorScreen& map) {
    WelcomePromoOfferDialog* d = Welcome(map);
    return d && !d->IsClosed();
  }
  // A date record `days` before today on the corrected clock.
  static TableRef DaysAgo(double days) {
    // Takes whole 24-hour spans of 86400 seconds off the time before it is turned into a calendar
    // date, so month and year ends need no care: 3 days are 259200 seconds.
    return Utils::DateTable(engine::LocalCalendar(Utils::GetCorrectOsTime() - days * 86400));
  }
};

TEST_F(BankOffersTest, TheWelcomeOfferShowsOnceADayAndBuysTheStarterPackOnce) {
  SelectorScreen* map = StartWithStore();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(WelcomeOpen(*map)) << "below the start level";
  // No date is recorded as long as the offer has not been shown; the showing itself writes it, as
  // checked after the next arrival.
  EXPECT_EQ(User::GetDateShowPromoOffer(), nullptr);
  User::SetUserLevel(static_cast<int64_t>(Balance::GetPromoOfferWelcomeStartLevel()));
  map = ArriveAfterTheTutorial();
  ASSERT_NE(map, nullptr);
  Frames(1000);
  ASSERT_TRUE(WelcomeOpen(*map));
  ASSERT_NE(User::GetDateShowPromoOffer(), nullptr);
  WelcomePromoOfferDialog* offer = Welcome(*map);
  EXPECT_TRUE(offer->red_cross()->IsVisible());
  EXPECT_TRUE(offer->old_price_lbl()->IsVisible());
  EXPECT_EQ(
      offer->old_price_lbl()->text(),
      *WelcomePromoOfferDialog::OldPriceOf(*local_->PriceText(*Balance::GetOldPromoMoneyId()),
                                           *local_->PriceText(*Balance::GetOldPromoPremiumId())));
  // $1.99 and $1.99 crossed out over $2.99.
  EXPECT_EQ(offer->info_lbl()->text(), "Save 25% with the starter pack!");
  // Closed without buying, so that on the next arrival only the recorded date can hold the offer
  // back.
  offer->onCloseButtonClick();
  Frames(600);
  // The same day: nothing; a later day: once more.
  map = ReturnFrom("RailwayStationLocation");
  Frames(1000);
  EXPECT_FALSE(WelcomeOpen(*map));
  // The record is moved into the past instead of the clock being moved forward, which leaves
  // everything else that reads the time alone.
  User::SetDateShowPromoOffer(DaysAgo(1));
  map = ReturnFrom("RailwayStationLocation");
  Frames(1000);
  ASSERT_TRUE(WelcomeOpen(*map));
  // Bought from the offer: the pack once, and the offer never again.
  const double coins = User::GetMoneyValue();
  const double stamps = User::GetPremiumValue();
  // Both getters return a pair of base amount and bonus. The starter pack credits the two
  // together, unlike the promo code further down, whose bonus is left out.
  const auto [pack_coins, coin_bonus] = Balance::getPromotionalMoneyValue();
  const auto [pack_stamps, stamp_bonus] = Balance::getPromotionalPremiumValue();
  ASSERT_TRUE(Welcome(*map)->ok_btn()->IsEnabled());
  Welcome(*map)->onBuyButtonClick();
  // Read before any frame runs: the click alone has sent exactly one request. The credit is
  // checked only after the frames that bring the store's answer.
  EXPECT_EQ(local_->purchase_types(), std::vector<std::string>{"Regular"});
  Frames(1500);
  EXPECT_EQ(User::GetMoneyValue(), coins + pack_coins + coin_bonus);
  EXPECT_EQ(User::GetPremiumValue(), stamps + pack_stamps + stamp_bonus);
  EXPECT_FALSE(User::isBankPromotionMode());
  // With a date three days old the once-a-day rule no longer blocks the offer, so its absence
  // comes from the purchase.
  User::SetDateShowPromoOffer(DaysAgo(3));
  map = ReturnFrom("RailwayStationLocation");
  Frames(1000);
  EXPECT_FALSE(WelcomeOpen(*map));
}

TEST_F(BankOffersTest, ADeviceGiftIsPaidOncePerRevision) {
  engine::DeviceProfile device = Device("tablet", 1024, 768);
  // The id must be in the profile before the start, which hands the profile to `Prepare`.
  device.unique_device_id = GiveGiftDialog::kSupportDeviceId;
  SelectorScreen* map = StartWithStore(0, device);
  ASSERT_NE(map, nullptr);
  map = ArriveAfterTheTutorial();
  ASSERT_NE(map, nullptr);
  Frames(1000);
  GiveGiftDialog* gift = GiveGiftDialog::GetInstance(map);
  ASSERT_NE(gift, nullptr) << "the map's arrival shows the gift";
  EXPECT_FALSE(gift->IsClosed());
  // Revision 1 is marked as issued while the dialog is still open, before the OK button is
  // pressed.
  EXPECT_TRUE(User::IsGiftIssued(Value(1)));
  EXPECT_EQ(gift->amount_lbl()->text(), "50");
  // Read after the gift was marked as issued. The same balance at the end shows that neither the
  // OK button nor the second arrival adds stamps.
  const double stamps = User::GetPremiumValue();
  gift->onOkButtonClick();
  Frames(600);
  EXPECT_TRUE(gift->IsClosed());
  map = ReturnFrom("RailwayStationLocation");
  Frames(1000);
  // The new map may have no gift dialog at all or a closed one; both mean that nothing was offered
  // again.
  EXPECT_TRUE(GiveGiftDialog::GetInstance(map) == nullptr ||
              GiveGiftDialog::GetInstance(map)->IsClosed());
  EXPECT_EQ(User::GetPremiumValue(), stamps);
  EXPECT_FALSE(GiveGiftDialog::FindGift());
}

TEST_F(BankOffersTest, APromoCodeIsPaidOnceOnTheMapOrKeptUntilTheMapShowsIt) {
  SelectorScreen* map = StartWithStore();
  ASSERT_NE(map, nullptr);
  // A code of 200 stamps with a bonus, which the code's payout leaves out.
  Balance::Data()
      .PlainTable()
      ->RawGet("purchases")
      .AsTable()
      ->RawSet("promo_codes",
               Table::List({Value(Table::Map({{"id", Value(PromoCodeDialog::kSupportCode)},
                                              {"value", 200},
                                              {"bonus", 20},
                                              {"price", 0}}))}));
  const std::optional<std::string> product = StoreInfo::ProductId(PromoCodeDialog::kSupportCode);
  ASSERT_TRUE(product);
  const double value = *Balance::GetPromoCodeRewardValue(PromoCodeDialog::kSupportCode);
  EXPECT_EQ(value, 200);
  double stamps = User::GetPremiumValue();
  // Reports the purchase straight to the profile, with no request through the store.
  ASSERT_TRUE(User::OnPurchase(*product, 0, "PURCHASED", ""));
  Frames(600);
  PromoCodeDialog* dialog = PromoCodeDialog::GetInstance(map);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->IsClosed());
  // The payout comes with the dialog's showing: 200 stamps, not 220. The check after the OK button
  // proves that pressing it pays nothing more.
  EXPECT_EQ(User::GetPremiumValue(), stamps + value) << "the value, without the bonus";
  EXPECT_FALSE(User::GetPromoCode());
  dialog->onOkButtonClick();
  Frames(600);
  EXPECT_EQ(User::GetPremiumValue(), stamps + value);

  // Two redeemed in a scene: both kept in the save, each paid once back on the map, one dialog
  // after the other.
  stamps = User::GetPremiumValue();
  ScreenManager::Fade(std::string("RailwayStationLocation"));
  // Waits up to 2000 frames of 16 ms, 32 seconds, for the scene. The null check has to stand
  // before `GetId`, as there may be no current screen during the change.
  for (int i = 0; i < 2000 && (engine::IsLoading() || !engine::CurrentScreen() ||
                               engine::CurrentScreen()->GetId() != "RailwayStationLocation");
       ++i)
    engine::Frame(16);
  // Two reports with equal arguments count as two redemptions and must not be merged into one.
  ASSERT_TRUE(User::OnPurchase(*product, 0, "PURCHASED", ""));
  ASSERT_TRUE(User::OnPurchase(*product, 0, "PURCHASED", ""));
  // Shows one code although two are waiting; the balance stays as it was, since nothing is paid
  // away from the map.
  EXPECT_EQ(User::GetPromoCode(), std::optional<std::string>(PromoCodeDialog::kSupportCode));
  EXPECT_EQ(User::GetPremiumValue(), stamps);
  ScreenManager::Fade(std::string("SelectorScreen"));
  map = Settle();
  ASSERT_NE(map, nullptr);
  Frames(1000);
  // Only 200 of the 400 stamps are paid while the first dialog stands open; the second code waits
  // for its OK button.
  EXPECT_EQ(User::GetPremiumValue(), stamps + value) << "the first code";
  dialog = PromoCodeDialog::GetInstance(map);
  ASSERT_NE(dialog, nullptr);
  dialog->onOkButtonClick();
  Frames(1000);
  // The same dialog object serves both codes: it closes and opens again, so the pointer taken for
  // the first is used for the second.
  EXPECT_FALSE(dialog->IsClosed()) << "the second code's dialog";
  EXPECT_EQ(User::GetPremiumValue(), stamps + 2 * value);
  // The record is empty once the second code is paid, before its dialog is confirmed.
  EXPECT_FALSE(User::GetPromoCode());
  dialog->onOkButtonClick();
  Frames(1000);
  EXPECT_TRUE(dialog->IsClosed());
  // One more arrival proves that no paid code was left in the record to be paid again.
  map = ReturnFrom("RailwayStationLocation");
  Frames(1000);
  EXPECT_EQ(User::GetPremiumValue(), stamps + 2 * value);
}

}  // namespace
}  // namespace qm::testing
