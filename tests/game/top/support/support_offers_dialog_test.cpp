// The offer test strip on the town map of a game: each test offer handed to the offers manager as
// a pushed one (the real deal bought through the local store and credited once, with the product
// of the build's own store variant; the stamps and gold deals paid, or kept for later when the
// player is short; the gift; the link with its address as written), the chest offer of the support
// data file stored, a file that is missing or no chest offer refused with nothing changed, the
// chest offer dialogs' support openings, the placements asked of the offers service, and which
// buttons close the strip.
#include "game/top/support/support_offers_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/link_opener.h"
#include "game/kit/support/support_chest_offer.h"
#include "game/kit/support/tester_view_of.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/rules/managers/offers_manager.h"
#include "game/top/support/support_container.h"
#include "game/ui/money/chest_offer_dialog.h"
#include "game/ui/money/chest_offer_item_info_dialog.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "services/json.h"
#include "services/local_offers.h"
#include "services/local_store.h"
#include "services/services.h"

namespace qm::testing {
namespace {

class SupportOffersTest : public SceneTest {
 protected:
  void Start(const char* store_id = "apple") {
    StartGame(kTablet43, store_id);
    map_ = engine::CurrentScreen();
    ASSERT_NE(map_, nullptr);
    ASSERT_EQ(map_->GetId(), "SelectorScreen");
    overlay_ = map_->GetField<SupportContainer>(SupportContainer::kId);
    if (!overlay_) {
      std::shared_ptr<SupportContainer> made = SupportContainer::Make(ViewOf(map_));
      overlay_ = made.get();
      map_->Attach(made);
      map_->SetField(SupportContainer::kId, made);
    }
  }
  SupportOffersDialog* Open() {
    overlay_->OpenTool(SupportTool::Offers);
    Frames(400);
    return static_cast<SupportOffersDialog*>(overlay_->Tool(SupportOffersDialog::kDialogId));
  }
  static void Press(SupportOffersDialog* strip, const char* id) {
    engine::Button* button = strip->Button(id);
    ASSERT_NE(button, nullptr) << id;
    button->Dispatch(engine::kEventClick);
  }
  static services::LocalStore& Store() {
    return dynamic_cast<services::LocalStore&>(services::Store());
  }
  static std::vector<std::string> Bought() {
    std::vector<std::string> ids;
    for (const services::StorePurchaseRecord& r : Store().PastPurchases())
      ids.push_back(r.product_id);
    return ids;
  }

  engine::Screen* map_ = nullptr;
  SupportContainer* overlay_ = nullptr;
};

TEST_F(SupportOffersTest, TheDealButtonsCloseTheStripTheChestAndPlacementButtonsLeaveItOpen) {
  Start();
  SupportOffersDialog* strip = Open();
  ASSERT_NE(strip, nullptr);
  for (const SupportOffersDialog::TestOffer& offer : SupportOffersDialog::TestOffers()) {
    SCOPED_TRACE(offer.button);
    if (!strip->IsOpen()) strip = Open();
    ASSERT_TRUE(strip->IsOpened());
    EXPECT_EQ(strip->Button(offer.button)->text(), offer.text);
    Press(strip, offer.button.c_str());
    EXPECT_FALSE(strip->IsOpened());
    Frames(400);
    EXPECT_TRUE(strip->IsClosed());
  }
  strip = Open();
  Press(strip, "chest_offer_btn");
  EXPECT_TRUE(strip->IsOpened());
  for (const SupportOffersDialog::Placement& placement : SupportOffersDialog::Placements()) {
    SCOPED_TRACE(placement.id);
    EXPECT_EQ(strip->Button(placement.entry)->text(), placement.id);
    Press(strip, placement.entry);
    EXPECT_TRUE(strip->IsOpened());
  }
  // The same strip every time on this map.
  EXPECT_EQ(Open(), strip);
}

struct StoreVariant {
  const char* store;
  const char* product;
};
void PrintTo(const StoreVariant& v, std::ostream* os) {
  *os << v.store;
}

class SupportRealDealTest : public SupportOffersTest,
                            public ::testing::WithParamInterface<StoreVariant> {};

TEST_P(SupportRealDealTest, IsBoughtThroughTheStoreOfTheBuildsOwnVariantAndCreditedOnce) {
  Start(GetParam().store);
  const double balls = User::GetItemQuantity("hint_item_magic_ball");
  const double coins = User::GetMoneyValue();
  Press(Open(), "real_deal_btn");
  Frames(3000);
  EXPECT_EQ(Bought(), std::vector<std::string>{GetParam().product});
  EXPECT_EQ(User::GetItemQuantity("hint_item_magic_ball"), balls + 15);
  EXPECT_EQ(User::GetMoneyValue(), coins + 10000);
  // Nothing more comes later.
  Frames(5000);
  EXPECT_EQ(User::GetItemQuantity("hint_item_magic_ball"), balls + 15);
  EXPECT_EQ(User::GetMoneyValue(), coins + 10000);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SupportRealDealTest,
    ::testing::Values(StoreVariant{"apple", "com.zqe.quillmarshkv.onetimeoffer.special_deal"},
                      StoreVariant{"google",
                                   "com.zqe.quillmarshkv.android.onetimeoffer.special_deal"}),
    [](const ::testing::TestParamInfo<StoreVariant>& info) {
      return std::string(info.param.store);
    });

TEST_F(SupportOffersTest, TheCurrencyDealsPayWhenThePlayerCanAndWaitWhenShort) {
  Start();
  // Short: 1500 coins and 15 stamps at the start; nothing is taken and the deals wait.
  const double coins = User::GetMoneyValue();
  const double stamps = User::GetPremiumValue();
  ASSERT_LT(stamps, 100);
  ASSERT_LT(coins, 10000);
  Press(Open(), "stamps_deal_btn");
  Frames(1000);
  Press(Open(), "gold_deal_btn");
  Frames(1000);
  EXPECT_EQ(User::GetMoneyValue(), coins);
  EXPECT_EQ(User::GetPremiumValue(), stamps);
  EXPECT_TRUE(offersManager::getStoredData("stamps_deal").AsTable()->RawGet("price") == Value(100));
  EXPECT_TRUE(offersManager::getStoredData("gold_deal").AsTable()->RawGet("price") == Value(10000));

  // Enough: each pays its price and gives its two entries.
  User::SetPremiumMoney(150);
  User::SetMoney(20000);
  const double pliers = User::GetItemQuantity("tool_item_pliers");
  const double oil = User::GetItemQuantity("tool_item_oil_can");
  Press(Open(), "stamps_deal_btn");
  Frames(3000);
  EXPECT_EQ(User::GetPremiumValue(), 50);
  EXPECT_EQ(User::GetMoneyValue(), 120000);
  Press(Open(), "gold_deal_btn");
  Frames(3000);
  EXPECT_EQ(User::GetMoneyValue(), 110000);
  EXPECT_EQ(User::GetItemQuantity("tool_item_pliers"), pliers + 200);
  EXPECT_EQ(User::GetItemQuantity("tool_item_oil_can"), oil + 100);
}

TEST_F(SupportOffersTest, TheGiftIsClaimedAndTheLinkKeepsItsCapitalsAndPaysOnce) {
  Start();
  auto& offers = dynamic_cast<services::LocalOffers&>(services::Offers());
  const double magnifiers = User::GetItemQuantity("tool_item_magnifier");
  const double oil = User::GetItemQuantity("tool_item_oil_can");
  Press(Open(), "gift_btn");
  Frames(3000);
  EXPECT_EQ(User::GetItemQuantity("tool_item_magnifier"), magnifiers + 3);
  EXPECT_EQ(User::GetItemQuantity("tool_item_oil_can"), oil + 3);
  EXPECT_NE(
      std::find(offers.claims().begin(), offers.claims().end(), SupportOffersDialog::kPlacement),
      offers.claims().end());

  const double stamps = User::GetPremiumValue();
  Press(Open(), "go_to_link_btn");
  Frames(3000);
  ASSERT_FALSE(engine::OpenedLinks().empty());
  EXPECT_EQ(engine::OpenedLinks().back(), "https://www.zqe.example/QuillMarsh/Offers.html");
  EXPECT_EQ(User::GetPremiumValue(), stamps + 5);
  Press(Open(), "go_to_link_btn");
  Frames(3000);
  EXPECT_EQ(User::GetPremiumValue(), stamps + 5);
}

TEST_F(SupportOffersTest, TheChestOfferOfTheDataFileIsStoredAndItsDialogsOpenFromIt) {
  Start();
  EXPECT_TRUE(SupportOffersDialog::OnChestOfferBtnClick());
  ASSERT_TRUE(SupportChestOffer::IsStored());
  const TableRef chests = User::GetChestOfferChests();
  ASSERT_EQ(chests->Length(), 3u);
  // Twice: the same offer again.
  EXPECT_TRUE(SupportOffersDialog::OnChestOfferBtnClick());
  EXPECT_EQ(User::GetChestOfferChests()->Length(), 3u);
  Frames(2000);
  ChestOfferDialog::SupportOpenInstance(*map_);
  Frames(1500);
  EXPECT_TRUE(ChestOfferDialog::IsInstanceOpen(map_));
}

// What a refused feed leaves: the save's chest offer as it was, and a line in the log.
TEST_F(SupportOffersTest, AMissingOrInvalidChestOfferFileChangesNothing) {
  Start();
  ASSERT_TRUE(SupportChestOffer::Feed());
  const std::string before = services::json::Encode(Value(User::GetChestOffer()));
  struct Bad {
    const char* name;
    std::string text;
  };
  const Bad bad[] = {
      {"not JSON", "{\"type\": \"chest_deal\", "},
      {"another type", R"({"type": "gift", "gift": {"item": ["tool_item_rope"], "qty": [1]}})"},
      {"a fourth grade",
       R"({"type": "chest_deal", "chests": [{"id": "platinum", "items": [{"id": "energy_item_torch", "quantity": 1}]}], "buttons": []})"},
      {"an unknown item",
       R"({"type": "chest_deal", "chests": [{"id": "gold", "items": [{"id": "tool_item_scissors", "quantity": 1}]}], "buttons": []})"},
      {"no buttons",
       R"({"type": "chest_deal", "chests": [{"id": "gold", "items": [{"id": "energy_item_torch", "quantity": 1}]}]})"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    EXPECT_FALSE(SupportChestOffer::Problem(b.text).empty());
    EXPECT_FALSE(SupportChestOffer::FeedText(b.text));
    EXPECT_EQ(services::json::Encode(Value(User::GetChestOffer())), before);
  }
  EXPECT_FALSE(SupportChestOffer::Feed("assets/data/scripts/support/no_such_chest_offer"));
  EXPECT_EQ(services::json::Encode(Value(User::GetChestOffer())), before);
}

}  // namespace
}  // namespace qm::testing
