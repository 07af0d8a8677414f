// The bonus purchase cell: its row on a tablet and a phone, what it shows for a pack (the pack
// size also when it is 1, the slot's text line), one purchase per tap on a scene and on a
// mini-game with the spending record, nothing on any other screen, and a shortfall that buys
// nothing and only clicks.
#include "game/ui/shop/shop_bonus_item_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_economy.h"
#include "game/kit/base/device_cases.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_statistics.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/shop_fixture.h"

namespace qm::testing {
namespace {

constexpr const char* kLamp = "hint_item_lamp";

// The dialog around the cells: its bonus, its effect layer and how often it recounted the bonus.
class BonusDialogStandIn : public BonusShopDialog {
 public:
  explicit BonusDialogStandIn(BuyItemEffectContainer* effects) : effects_(effects) {}
  const std::string& bonus_name() const override { return bonus_; }
  bool IsShopOpen() const override { return true; }
  void UpdateBonusQuantity() override { ++recounts; }
  BuyItemEffectContainer* buy_item_effect_cnt() const override { return effects_; }

  int recounts = 0;

 private:
  std::string bonus_ = kLamp;
  BuyItemEffectContainer* effects_;
};

class BonusCellTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    container_ = engine::Make<engine::Widget>("bonus_items_cnt");
    container_->SetRect(100, 50, 700, 300);
    shop_screen_->Attach(container_);
    std::shared_ptr<BuyItemEffectContainer> effects =
        BuyItemEffectContainer::Make(BuyItemEffectContainer::Variant::Bonus);
    bonus_effects_ = shop_screen_->Attach(effects);
    dialog_ = std::make_unique<BonusDialogStandIn>(bonus_effects_);
  }
  std::unique_ptr<ShopBonusItemObject> Cell(int index, const std::string& shop_id) {
    std::unique_ptr<ShopBonusItemObject> cell =
        ShopBonusItemObject::Make(dialog_.get(), index, container_.get());
    cell->Initialize(shop_id);
    return cell;
  }

  std::shared_ptr<engine::Widget> container_;
  BuyItemEffectContainer* bonus_effects_ = nullptr;
  std::unique_ptr<BonusDialogStandIn> dialog_;
};

struct RowCase {
  DeviceCase device;
  double pitch;  // the distance between two cells of the row
  double top;    // the row's top below the container's
};

const RowCase kRowCases[] = {{kTablet43, 228, 16}, {kPhone, 120, 7}};
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.device.name;
}

class BonusCellRowTest : public BonusCellTest, public ::testing::WithParamInterface<RowCase> {
 protected:
  void SetUp() override {
    BonusCellTest::SetUp();
    UseDevice(GetParam().device);
  }
};

TEST_P(BonusCellRowTest, TheThreeCellsStandInOneRow) {
  const RowCase& c = GetParam();
  std::vector<std::unique_ptr<ShopBonusItemObject>> cells;
  for (int slot = 1; slot <= 3; ++slot) {
    cells.push_back(Cell(slot, kLamp));
    EXPECT_EQ(cells.back()->origin().x, 100 + (slot - 1) * c.pitch) << "slot " << slot;
    EXPECT_EQ(cells.back()->origin().y, 50 + c.top) << "slot " << slot;
  }
  // The text lines share one height whatever the row's.
  EXPECT_EQ(cells[0]->bonus_item_info_lbl()->rect().y, cells[2]->bonus_item_info_lbl()->rect().y);
  // The badge holds its icon and the amount beside it; the amount takes the font of key 55.
  ItemPriceObject* badge = cells[0]->item_price_obj();
  EXPECT_EQ(badge->value_lbl()->rect().x, badge->icon()->rect().x + badge->icon()->rect().w);
  EXPECT_EQ(badge->value_lbl()->font(), GetString("loc_item_value_07_fnt"));
}

INSTANTIATE_TEST_SUITE_P(Devices, BonusCellRowTest, ::testing::ValuesIn(kRowCases), ByDeviceName());

TEST_F(BonusCellTest, ACellShowsThePackSizeAndItsSlotsLine) {
  struct Case {
    int slot;
    const char* shop_id;
    std::string quantity;
    std::string line;
  };
  const Case cases[] = {
      {1, "hint_item_lamp", SafeFormat(GetString("item_quantity_lbl"), 1),
       GetString("bonus_item_info_1_lbl")},
      {2, "hint_item_lamp_5", SafeFormat(GetString("item_quantity_lbl"), 5),
       SafeFormat(GetString("bonus_item_info_5_lbl"), 5)},
      {3, "hint_item_lamp_10", SafeFormat(GetString("item_quantity_lbl"), 10),
       SafeFormat(GetString("bonus_item_info_10_lbl"), 10)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ShopBonusItemObject> cell = Cell(c.slot, c.shop_id);
    EXPECT_EQ(cell->item_quantity_lbl()->text(), c.quantity) << c.shop_id;
    EXPECT_EQ(cell->bonus_item_info_lbl()->text(), c.line) << c.shop_id;
    EXPECT_EQ(cell->item_id(), c.shop_id);
    EXPECT_FALSE(cell->item_img()->sprite().empty());
  }
}

struct ScreenCase {
  const char* name;
  const char* type;
  bool buys;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

class BonusCellScreenTest : public BonusCellTest,
                            public ::testing::WithParamInterface<ScreenCase> {};

// One purchase per tap on a scene and on a mini-game: the stamps withdrawn once, the pack added to
// the bonus once, the statistics, the spending record, the callback with the slot and the sound;
// taps while the effect plays buy nothing more. On any other screen a tap buys nothing.
TEST_P(BonusCellScreenTest, ATapBuysOncePerPurchaseWhereTheScreenSells) {
  const ScreenCase& c = GetParam();
  shop_screen_->SetType(c.type);
  SetPurse(0, 100);
  std::unique_ptr<ShopBonusItemObject> cell = Cell(3, "hint_item_lamp_10");
  std::vector<int> bought;
  cell->onBuyItemCallback.Add(this, [&bought](int slot) { bought.push_back(slot); });
  const double held = User::GetItemQuantity(kLamp);
  const double price = Balance::getItemPremiumMoney("hint_item_lamp_10").value_or(0);
  const double purchases = User::GetPurchasesMadeValue();
  engine::ClearAudioRecord();
  cell->onBuyItemBtnClick();
  cell->onBuyItemBtnClick();
  const int n = c.buys ? 1 : 0;
  EXPECT_EQ(User::GetPremiumValue(), 100 - n * price);
  EXPECT_EQ(User::GetItemQuantity(kLamp), held + n * 10);
  EXPECT_EQ(User::GetPurchasesMadeValue(), purchases + n);
  EXPECT_EQ(bought, std::vector<int>(static_cast<size_t>(n), 3));
  EXPECT_EQ(dialog_->recounts, n);
  EXPECT_EQ(Sounds(ShopBonusItemObject::kBuySound), n);
  if (c.buys) {
    EXPECT_DOUBLE_EQ(Booked("stamps", "spent"), price);
    EXPECT_EQ(Booked("gold", "spent"), 0);
    EXPECT_TRUE(bonus_effects_->hint_mode());
    engine::Pump(BuyItemEffectContainer::kFrameMs[3] + 100);
    cell->onBuyItemBtnClick();
    EXPECT_EQ(User::GetPremiumValue(), 100 - 2 * price);
  }
}

const ScreenCase kScreenCases[] = {
    {"scene", "hidden", true}, {"mini_game", "puzzle", true}, {"town_map", "adventure", false}};

INSTANTIATE_TEST_SUITE_P(Screens, BonusCellScreenTest, ::testing::ValuesIn(kScreenCases),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(BonusCellTest, AShortfallBuysNothingAndClicks) {
  shop_screen_->SetType(std::string(ScreenType::HIDDEN));
  SetPurse(0, 0);
  std::unique_ptr<ShopBonusItemObject> cell = Cell(2, "hint_item_lamp_5");
  const double held = User::GetItemQuantity(kLamp);
  engine::ClearAudioRecord();
  cell->onBuyItemBtnClick();
  EXPECT_EQ(User::GetItemQuantity(kLamp), held);
  EXPECT_EQ(dialog_->recounts, 0);
  ASSERT_EQ(shop_screen_->stamps_lacks.size(), 1u);
  EXPECT_EQ(shop_screen_->stamps_lacks[0],
            Balance::getItemPremiumMoney("hint_item_lamp_5").value_or(0));
  EXPECT_EQ(Sounds(ShopBonusItemObject::kClickSound), 1);
  EXPECT_EQ(Sounds(ShopBonusItemObject::kBuySound), 0);
}

}  // namespace
}  // namespace qm::testing
