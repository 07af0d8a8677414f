// The buy effect: the picture's fade and scale over its four key frames, the burst's sound and
// particles (on the town map only), one reused effect object per item, the particle effect by
// caller, the missing item refused, and the label jolt that never leaves a label displaced.
#include "game/ui/shop/buy_item_effect_container.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "game/ui/shop/shop_fixture.h"

namespace qm::testing {
namespace {

constexpr const char* kMatch = "energy_item_match";

using BuyEffectTest = ShopTest;

TEST_F(BuyEffectTest, ThePicturePopsUpWithItsBurstAndGoesAgain) {
  engine::ClearAudioRecord();
  effects_->AddEffectForBuyItem(std::string(kMatch), {100, 100}, true);
  engine::Entity* entity = effects_->ItemEntity(kMatch);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->parent(), effects_->item_holder());
  EXPECT_EQ(effects_->buy_effect()->effect(), BuyItemEffectContainer::kShopBurst);
  engine::Pump(160);
  EXPECT_EQ(Sounds(BuyItemEffectContainer::kBurstSound), 0);
  EXPECT_GT(entity->visual().scale_x, 1.2);
  engine::Pump(160);
  EXPECT_EQ(Sounds(BuyItemEffectContainer::kBurstSound), 1);
  EXPECT_TRUE(effects_->buy_effect()->IsRunning());
  engine::Pump(200);
  EXPECT_EQ(entity->parent(), nullptr);
  // The same item again reuses its object; another item gets its own.
  effects_->AddEffectForBuyItem(std::string(kMatch), {100, 100});
  EXPECT_EQ(effects_->ItemEntity(kMatch), entity);
  EXPECT_EQ(effects_->buy_effect()->effect(), BuyItemEffectContainer::kDialogBurst);
  effects_->AddEffectForHintItem(std::string("hint_item_lamp"), {100, 100});
  EXPECT_TRUE(effects_->hint_mode());
  EXPECT_EQ(effects_->effect_object_count(), 2u);
}

TEST_F(BuyEffectTest, AwayFromTheMapOnlyTheSoundPlays) {
  ShopScreen* scene = LoadShopScreen("PlatformLocation");
  ASSERT_NE(scene, nullptr);
  auto effects = BuyItemEffectContainer::Make(BuyItemEffectContainer::Variant::Bonus);
  scene->Attach(effects);
  engine::ClearAudioRecord();
  effects->AddEffectForHintItem(std::string("hint_item_lamp"), {100, 100});
  engine::Pump(500);
  EXPECT_EQ(Sounds(BuyItemEffectContainer::kBurstSound), 1);
  EXPECT_FALSE(effects->buy_effect()->IsRunning());
}

TEST_F(BuyEffectTest, AMissingItemIsRefused) {
  EXPECT_THROW(effects_->AddEffectForBuyItem(std::nullopt, {0, 0}), GameAssertion);
  EXPECT_THROW(effects_->AddEffectForBuyItem(std::string(), {0, 0}), GameAssertion);
}

TEST_F(BuyEffectTest, RepeatedJoltsLeaveTheLabelWhereItWas) {
  auto label = engine::Make<engine::Label>("count");
  label->SetRect(50, 60, 40, 20);
  shop_screen_->Attach(label);
  for (int i = 0; i < 3; ++i) {
    BuyItemEffectContainer::StartLabelEffect(label.get());
    engine::Pump(48);
  }
  EXPECT_EQ(effects_->jolting_label_count(), 1u);
  engine::Pump(300);
  EXPECT_EQ(effects_->jolting_label_count(), 0u);
  EXPECT_EQ(label->position(), (engine::Point{50, 60}));
  EXPECT_TRUE(label->visual().Identity());
}

}  // namespace
}  // namespace qm::testing
