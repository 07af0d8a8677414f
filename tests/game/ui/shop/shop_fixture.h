// The shipped catalogue with a new player's save on a screen that stands for the town map and
// records what the shop asks of the screen: the items dropped onto it and the shortfalls of coins
// and stamps. The screen holds the shop container and the shared buy effect layer, as the map does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/screen_loader.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/data/items_data/common_shop_data.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/rules/items_data/catalogue_screen_fixture.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/shop_container.h"

namespace qm::testing {

class ShopScreen : public PlayScreen,
                   public ItemInSceneTarget,
                   public NotEnoughMoneyHook,
                   public NotEnoughPremiumMoneyHook {
 public:
  explicit ShopScreen(std::string id) : PlayScreen(std::move(id), nullptr) {}
  void AddItemInScene(double, double, double, double, const TableRef& items) override {
    drops.push_back(items);
  }
  void onNotEnoughMoney(double lack) override { money_lacks.push_back(lack); }
  void onNotEnoughPremiumMoney(double lack) override { stamps_lacks.push_back(lack); }
  void ProcessOffer(const std::string& offer_id) override { offers.push_back(offer_id); }

  std::vector<TableRef> drops;
  std::vector<double> money_lacks;
  std::vector<double> stamps_lacks;
  std::vector<std::string> offers;
};

class ShopTest : public CatalogueScreenTest {
 protected:
  // Lists the shop record as a tutorial item of a freshly assigned quest whose task is not done,
  // so that buying it is the tutorial's free grant.
  static void MakeTutorialGrant(const std::string& shop_id) {
    const std::string quest = "shop_tutorial_quest";
    SetBalance({"tutorial_items"},
               Value(Table::Map(
                   {{shop_id, Table::Map({{"quest_id", quest}, {"quest_task_id", "find"}})}})));
    User::InitializeQuestData(quest);
  }
  void SetUp() override {
    CatalogueScreenTest::SetUp();
    CommonShopData::Initialize();
    shop_screen_ = LoadShopScreen();
    ASSERT_NE(shop_screen_, nullptr);
    std::shared_ptr<ShopContainer> shop = ShopContainer::Make();
    shop_screen_->Attach(shop);
    shop_screen_->SetField(ShopContainer::kId, shop);
    shop_ = shop.get();
    std::shared_ptr<BuyItemEffectContainer> effects = BuyItemEffectContainer::Make();
    shop_screen_->Attach(effects);
    shop_screen_->SetField(BuyItemEffectContainer::kId, effects);
    effects_ = effects.get();
  }

  ShopScreen* LoadShopScreen(const std::string& id = "SelectorScreen") {
    engine::LoadRequest request;
    request.screen_id = id;
    request.create = [id] { return engine::MakeScreen<ShopScreen>(id); };
    engine::LoadScreen(std::move(request));
    for (int i = 0; i < 200 && (engine::IsLoading() || !engine::CurrentScreen() ||
                                engine::CurrentScreen()->GetId() != id ||
                                !engine::CurrentScreen()->IsFadeInCompleted());
         ++i)
      engine::Frame(16);
    return dynamic_cast<ShopScreen*>(engine::CurrentScreen());
  }

  // Empties the purse, then gives the coins and stamps.
  static void SetPurse(double coins, double stamps) {
    User::withdrawMoney(User::GetMoneyValue());
    User::withdrawPremiumMoney(User::GetPremiumValue());
    User::addMoney(coins);
    User::addPremiumMoney(stamps);
  }
  bool Reported(const std::string& text) const {
    for (const std::string& event : analytics_->EventTexts())
      if (event == text) return true;
    return false;
  }
  static double Booked(const std::string& resource, const char* field) {
    return User::GetCommonResourceInfo(resource)->Get(field).AsNumber();
  }

  ShopScreen* shop_screen_ = nullptr;
  ShopContainer* shop_ = nullptr;
  BuyItemEffectContainer* effects_ = nullptr;
};

}  // namespace qm::testing
