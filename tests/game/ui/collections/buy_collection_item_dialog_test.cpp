// The offer of a collection item on the town map: one tap buys once at the price the balance
// gives (stamps when a stamps price is set, else coins), a shortfall buys nothing and asks for the
// missing amount, and the find button hands the search over or says nothing is known.
#include "game/ui/collections/buy_collection_item_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/balance/balance_locations.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_search_items.h"
#include "game/profile/user/user_statistics.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/dialogs/message_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/replenish_money_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/tutorial/adviser.h"

namespace qm::testing {
namespace {

constexpr const char* kCamera = "collection_home_return_camera";    // 400 coins
constexpr const char* kCompass = "collection_home_return_compass";  // the default: 3 stamps

class BuyCollectionItemDialogTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
  }
  // The advice the adviser holds: its item and the house its first hint points at.
  static std::string Advised() {
    const Adviser::State& state = Adviser::GetState();
    if (!state.cur_advice) return "no advice";
    const Adviser::Hint& first = state.cur_advice->hints.front();
    return "advice " + first.item_id + " at " + first.house_id;
  }
  BuyCollectionItemDialog* Open(const char* item) {
    BuyCollectionItemDialog::OpenInstance(map_, item);
    Frames(500);
    return BuyCollectionItemDialog::GetInstance(map_);
  }
  // Notes the not-enough dialog the shortfall opened, with its amount, and closes it.
  void NoteShortfall() {
    MoneyDialogContainer* money = MoneyDialogContainer::Of(map_);
    ASSERT_NE(money, nullptr) << "the town map has no money dialog container";
    auto note = [this](ReplenishMoneyDialogBase* dialog, const char* what) {
      if (dialog == nullptr || !dialog->IsOpen()) return;
      journal_.push_back(std::string(what) + " short by " +
                         std::to_string(static_cast<int>(dialog->amount())));
      dialog->Close();
    };
    note(money->premium_money_replenish_dlg(), "stamps");
    note(money->money_replenish_dlg(), "coins");
    Frames(500);
  }
  SelectorScreen* map_ = nullptr;
  std::vector<std::string> journal_;
};

TEST_F(BuyCollectionItemDialogTest, EachTapBuysOnceAtItsPrice) {
  struct Case {
    const char* name;
    const char* item;
    double coins, stamps;
    double coins_after, stamps_after;
    double bought;
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"stamps price, enough stamps", kCompass, 1000, 10, 1000, 7, 1, {}},
      {"coins price, enough coins", kCamera, 1000, 10, 600, 10, 1, {}},
      {"stamps price, two short", kCompass, 1000, 1, 1000, 1, 0, {"stamps short by 2"}},
      {"coins price, 100 short", kCamera, 300, 10, 300, 10, 0, {"coins short by 100"}},
  };
  for (const Case& c : cases) {
    journal_.clear();
    User::RemoveItem(c.item, User::GetItemQuantity(c.item));
    User::SetMoney(c.coins);
    User::SetPremiumMoney(c.stamps);
    const double bought_before = User::GetItemsBoughtValue();
    BuyCollectionItemDialog* dialog = Open(c.item);
    ASSERT_NE(dialog, nullptr) << c.name;
    dialog->onBuyBtnClick();
    NoteShortfall();
    EXPECT_EQ(User::GetItemQuantity(c.item), c.bought) << c.name;
    EXPECT_EQ(User::GetMoneyValue(), c.coins_after) << c.name;
    EXPECT_EQ(User::GetPremiumValue(), c.stamps_after) << c.name;
    EXPECT_EQ(User::GetItemsBoughtValue(), bought_before + c.bought) << c.name;
    EXPECT_EQ(journal_, c.journal) << c.name;
    EXPECT_TRUE(dialog->IsOpened()) << c.name << ": the offer stays open";
    dialog->OnCloseBtnClick();
    Frames(500);
  }
}

TEST_F(BuyCollectionItemDialogTest, TwoTapsBuyTwoAndTheCountFollows) {
  User::RemoveItem(kCompass, User::GetItemQuantity(kCompass));
  User::SetPremiumMoney(10);
  BuyCollectionItemDialog* dialog = Open(kCompass);
  ASSERT_NE(dialog, nullptr);
  dialog->onBuyBtnClick();
  EXPECT_NE(dialog->item_quantity_lbl()->text().find('1'), std::string::npos);
  dialog->onBuyBtnClick();
  EXPECT_EQ(User::GetItemQuantity(kCompass), 2);
  EXPECT_EQ(User::GetPremiumValue(), 4);
  EXPECT_NE(dialog->item_quantity_lbl()->text().find('2'), std::string::npos);
}

TEST_F(BuyCollectionItemDialogTest, FindHandsTheSearchOverOrSaysNothingIsKnown) {
  // The house whose scenes hold the camera hidden for the player: no place is known, the info
  // message, nothing handed over.
  User::SetHouseHidden("bakerson_str_18", true);
  ASSERT_TRUE(Balance::getItemLocations(kCamera).houses.empty());
  Open(kCamera)->onFindBtnClick();
  EXPECT_EQ(Advised(), "no advice");
  Frames(500);
  EXPECT_TRUE(BuyCollectionItemDialog::GetInstance(map_)->IsClosed());
  EXPECT_TRUE(MessageDialog::GetInstance(map_) != nullptr &&
              MessageDialog::GetInstance(map_)->IsOpen());
  MessageDialog::GetInstance(map_)->Close();
  Frames(500);

  // Placed for a quest, it is found where the quest put it.
  User::AddItemForObtainInHouseTable("railway_station", "PlatformLocation", kCamera, "quest_type");
  Open(kCamera)->onFindBtnClick();
  EXPECT_EQ(Advised(), std::string("advice ") + kCamera + " at railway_station");
  EXPECT_FALSE(CollectionsDialog::IsInstanceOpen(map_));
}

// Every collection item of the shipped balance is found in a scene of its collection's house: the
// find button hands the search over to the adviser there.
TEST_F(BuyCollectionItemDialogTest, FindNamesTheSceneOfTheHouseThatHoldsTheItem) {
  const Balance::ItemLocations places = Balance::getItemLocations(kCamera);
  ASSERT_FALSE(places.houses.empty());
  EXPECT_EQ(places.houses.front(), "bakerson_str_18");
  const std::vector<std::string>& scenes = places.locations.at("bakerson_str_18");
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), "MagicShopLocation"), scenes.end());
  Open(kCamera)->onFindBtnClick();
  EXPECT_EQ(Advised(), std::string("advice ") + kCamera + " at bakerson_str_18");
  Frames(500);
  EXPECT_TRUE(BuyCollectionItemDialog::GetInstance(map_)->IsClosed());
  EXPECT_FALSE(MessageDialog::GetInstance(map_) != nullptr &&
               MessageDialog::GetInstance(map_)->IsOpen());
}

TEST_F(BuyCollectionItemDialogTest, MissingArgumentsAreTheNilValueAssertion) {
  EXPECT_THROW(BuyCollectionItemDialog::OpenInstance(nullptr, kCamera), GameAssertion);
  EXPECT_THROW(BuyCollectionItemDialog::OpenInstance(map_, ""), GameAssertion);
}

}  // namespace
}  // namespace qm::testing
