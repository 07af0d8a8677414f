// What the shop's cells and effects take from their layouts, on a tablet and on a phone: where the
// main shop cell puts its slots (two columns, rows without end), the price badge's icon by price
// kind and its amount font by size key, and the buy effect's look in each variant; and, on the
// four devices, every shop built of cells keeps each cell's parts on the cell's own plate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/common/utils/strings.h"
#include "game/kit/base/device_cases.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/item_small_shop_dialog.h"
#include "game/ui/shop/shop_fixture.h"
#include "game/ui/shop/shop_main_dialog.h"
#include "game/ui/shop/shop_main_item_object.h"
#include "game/ui/shop/tool_shop_item_object.h"

namespace qm::testing {
namespace {

struct Slot {
  int index;
  double x;
  double y;
};

struct PlacementCase {
  DeviceCase device;
  std::vector<Slot> main_cell;  // from a container at (100, 50)
};
void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << c.device.name;
}

const PlacementCase kPlacementCases[] = {
    {kTablet43, {{1, 100, 60}, {2, 398, 60}, {3, 100, 276}, {4, 398, 276}, {7, 100, 708}}},
    {kPhone, {{1, 100, 54}, {2, 263, 54}, {3, 100, 169}, {4, 263, 169}, {7, 100, 399}}},
};

class ShopPlacementTest : public ShopTest, public ::testing::WithParamInterface<PlacementCase> {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    UseDevice(GetParam().device);
    container_ = engine::Make<engine::Widget>("cells");
    container_->SetRect(100, 50, 600, 600);
    shop_screen_->Attach(container_);
  }
  std::shared_ptr<engine::Widget> container_;
};

TEST_P(ShopPlacementTest, TheMainShopCellPlacesItsSlotsInTwoColumns) {
  for (const Slot& slot : GetParam().main_cell) {
    auto cell = ShopItemObject::Make<ShopMainItemObject>(slot.index, container_.get(),
                                                         "cell_" + std::to_string(slot.index));
    EXPECT_EQ(cell->origin().x, slot.x) << "slot " << slot.index;
    EXPECT_EQ(cell->origin().y, slot.y) << "slot " << slot.index;
  }
}

TEST_P(ShopPlacementTest, TheBadgeShowsThePriceKindAndTheCellsFont) {
  auto cell = ShopItemObject::Make<ShopMainItemObject>(1, container_.get(), "cell");
  cell->Initialize("energy_item_lighter");
  EXPECT_EQ(cell->item_price_obj()->icon()->sprite(), ItemPriceObject::kStampIcon);
  EXPECT_EQ(cell->item_price_obj()->value_lbl()->text(), "3");
  cell->Initialize("energy_item_match");
  EXPECT_EQ(cell->item_price_obj()->icon()->sprite(), ItemPriceObject::kCoinIcon);
  EXPECT_EQ(cell->item_price_obj()->value_lbl()->text(), "120");
  const bool phone = GetParam().device.device_class == std::string(engine::kSmartphoneClass);
  EXPECT_EQ(cell->item_price_obj()->value_lbl()->font(),
            phone ? std::string("all_black_normal_055_fnt") : GetString("loc_item_value_05_fnt"));
}

INSTANTIATE_TEST_SUITE_P(Devices, ShopPlacementTest, ::testing::ValuesIn(kPlacementCases),
                         ByDeviceName());

// The shops built of cells (the main shop and the two tool shops), opened on each device: a
// shown cell's name, text and buy button lie across its plate, not across a neighbour's, however
// far the dialog moved to the middle of a wide screen after its cells were built.
class ShopCellsOnDevicesTest : public ShopTest, public ::testing::WithParamInterface<DeviceCase> {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    UseDevice(GetParam());
  }
  static void ExpectOnItsPlate(const ShopItemObject& cell, const std::string& shop) {
    if (!cell.holder()->IsVisible()) return;
    const engine::Rect plate = cell.item_back_img()->rect();
    for (const engine::Widget* part : std::vector<const engine::Widget*>{
             cell.item_name_lbl(), cell.item_info_lbl(), cell.item_buy_btn()}) {
      if (!part->IsVisible()) continue;
      EXPECT_GE(part->x(), plate.x - 1) << shop << " " << cell.name() << "." << part->id();
      EXPECT_LE(part->rect().Right(), plate.Right() + 1)
          << shop << " " << cell.name() << "." << part->id();
    }
  }

  // Opens the tool shop as the support mode does, checks its cells and closes it.
  template <class Shop>
  void CheckToolShop(const std::string& shop) {
    Shop::SupportOpenInstance(*shop_screen_);
    Settle();
    Shop* dialog = Shop::GetInstance(shop_screen_);
    ASSERT_NE(dialog, nullptr) << shop;
    for (const auto& cell : dialog->cells()) ExpectOnItsPlate(*cell, shop);
    dialog->Close();
    Settle();
  }
};

TEST_P(ShopCellsOnDevicesTest, EveryCellsPartsLieOnItsOwnPlate) {
  CheckToolShop<ItemSmallShopDialog>("the item small shop");
  CheckToolShop<ToolSmallShopDialog>("the collection tool shop");
  shop_->OpenMainShopDialog(std::nullopt);
  Settle();
  ShopMainDialog* main = shop_->shop_main_dlg();
  ASSERT_NE(main, nullptr);
  for (const auto& cell : main->cells()) ExpectOnItsPlate(*cell, "the main shop");
}

INSTANTIATE_TEST_SUITE_P(Devices, ShopCellsOnDevicesTest,
                         ::testing::Values(kTablet43, kTablet169, kPhone, kNotchedPhone),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                           return NameOf(info.param.name);
                         });

// A scene price stands in for the price away from the town map, and stamps win over coins.
TEST_F(ShopTest, TheBadgeReadsTheScenePriceAwayFromTheMap) {
  auto badge = ItemPriceObject::Make();
  badge->Initialize("energy_item_box_of_matches");
  EXPECT_EQ(badge->price_type(), "money");
  EXPECT_EQ(badge->item_price(), 330);
  ShopScreen* scene = LoadShopScreen("PlatformLocation");
  ASSERT_NE(scene, nullptr);
  badge->Initialize("energy_item_box_of_matches");
  EXPECT_EQ(badge->price_type(), "premium");
  EXPECT_EQ(badge->item_price(), 2);
  EXPECT_EQ(badge->icon()->sprite(), ItemPriceObject::kStampIcon);
}

TEST_F(ShopTest, TheBadgeTakesFontsBySizeKey) {
  auto badge = ItemPriceObject::Make();
  const std::vector<std::pair<Value, std::string>> keys = {
      {Value(45), GetString("loc_item_value_05_fnt")},
      {Value(50), GetString("loc_item_value_06_fnt")},
      {Value(55), GetString("loc_item_value_07_fnt")},
      {Value("iphone"), "all_black_normal_055_fnt"},
  };
  for (const auto& [key, font] : keys) {
    badge->SetValueFontSize(key);
    EXPECT_EQ(badge->value_lbl()->font(), font);
  }
}

struct EffectCase {
  const char* name;
  DeviceCase device;
  BuyItemEffectContainer::Variant variant;
  double offset;
  double scales[4];
  double anchor;
  std::optional<double> hint_anchor;
  double particle_offset;
  double particle_scale;
};
void PrintTo(const EffectCase& c, std::ostream* os) {
  *os << c.name;
}

const EffectCase kEffectCases[] = {
    {"plain_tablet",
     kTablet43,
     BuyItemEffectContainer::Variant::Plain,
     47,
     {1.6, 1.2, 1.0, 1.0},
     47,
     47,
     48,
     1},
    {"plain_phone",
     kPhone,
     BuyItemEffectContainer::Variant::Plain,
     13,
     {0.8, 0.7, 0.6, 0.5},
     30,
     60,
     30,
     0.65},
    {"shop_item_tablet",
     kTablet43,
     BuyItemEffectContainer::Variant::ShopItem,
     47,
     {1.6, 1.2, 1.0, 1.0},
     47,
     std::nullopt,
     48,
     1},
    {"shop_item_phone",
     kPhone,
     BuyItemEffectContainer::Variant::ShopItem,
     17,
     {1.0, 0.9, 0.8, 0.7},
     30,
     std::nullopt,
     30,
     0.65},
    {"bonus_tablet",
     kTablet43,
     BuyItemEffectContainer::Variant::Bonus,
     75,
     {1.6, 1.2, 1.0, 1.0},
     47,
     75,
     48,
     1},
    {"bonus_phone",
     kPhone,
     BuyItemEffectContainer::Variant::Bonus,
     25,
     {0.8, 0.7, 0.6, 0.5},
     24,
     45,
     30,
     0.65},
};

class BuyEffectLookTest : public ShopTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(BuyEffectLookTest, TheVariantsLookAsTheirLayoutsSay) {
  const EffectCase& c = GetParam();
  UseDevice(c.device);
  auto effects = BuyItemEffectContainer::Make(c.variant);
  shop_screen_->Attach(effects);
  const BuyItemEffectContainer::Look& look = effects->look();
  EXPECT_EQ(look.offset, (engine::Point{c.offset, c.offset}));
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(look.scales[i], c.scales[i]) << "frame " << i + 1;
  EXPECT_EQ(look.anchor, (engine::Point{c.anchor, c.anchor}));
  EXPECT_EQ(look.hint_anchor.has_value(), c.hint_anchor.has_value());
  if (c.hint_anchor) {
    EXPECT_EQ(look.hint_anchor->x, *c.hint_anchor);
  }
  EXPECT_EQ(look.particle_offset, (engine::Point{c.particle_offset, c.particle_offset}));
  EXPECT_DOUBLE_EQ(look.particle_scale, c.particle_scale);
  // The picture pops up at the cell picture plus the offset and scales about the anchor.
  effects->AddEffectForBuyItem(std::string("energy_item_match"), {200, 300}, true);
  engine::Entity* entity = effects->ItemEntity("energy_item_match");
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->pos(), (engine::Point{200 + c.offset, 300 + c.offset}));
  EXPECT_EQ(effects->buy_effect()->position(),
            (engine::Point{200 + c.particle_offset, 300 + c.particle_offset}));
}

INSTANTIATE_TEST_SUITE_P(Variants, BuyEffectLookTest, ::testing::ValuesIn(kEffectCases),
                         [](const ::testing::TestParamInfo<EffectCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm::testing
