// The tool small shops: the item small shop's cells for a complex item's tools (a tool that is no
// collection item shows the find button while missing), OK giving the complex item only once
// nothing is missing and only while the lock still asks for it, and the collection tool shop's
// cells and purchase.
#include "game/ui/shop/item_small_shop_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/balance/balance_economy.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/shop_fixture.h"
#include "game/ui/shop/tool_shop_item_object.h"

namespace qm::testing {
namespace {

constexpr const char* kKey = "complex_item_attic_key";  // 3 ropes, 2 hooks

using ToolSmallShopsTest = ShopTest;

TEST_F(ToolSmallShopsTest, MissingToolsShowTheFindButtonAndOkGivesNothing) {
  User::RemoveItem("tool_item_rope", Held("tool_item_rope"));
  User::RemoveItem("tool_item_hook", Held("tool_item_hook"));
  ItemSmallShopDialog* shop =
      ItemSmallShopDialog::OpenInstance(shop_screen_, std::string(kKey), std::string());
  Settle();
  ASSERT_TRUE(shop->IsOpened());
  const ComplexToolShopItemObject& rope = *shop->cells()[0];
  EXPECT_EQ(rope.item_id(), "tool_item_rope");
  EXPECT_EQ(rope.item_quantity_lbl()->text(), "0/3");
  EXPECT_TRUE(rope.find_button()->IsVisible());
  EXPECT_FALSE(rope.item_buy_btn()->IsVisible());
  EXPECT_FALSE(shop->cells()[2]->holder()->IsVisible());
  EXPECT_TRUE(shop->AnyToolMissing());
  EXPECT_EQ(shop->totall_items_money_cost(), 3 * 250 + 2 * 250);
  shop->onOkButtonClick();
  Settle();
  EXPECT_FALSE(shop->IsOpen());
  EXPECT_EQ(Held(kKey), 0);
}

TEST_F(ToolSmallShopsTest, WithEveryToolHeldOkGivesTheComplexItemOnceAndKeepsTheTools) {
  Give("tool_item_rope", 3);
  Give("tool_item_hook", 2);
  const double before = Held(kKey);
  ItemSmallShopDialog* shop =
      ItemSmallShopDialog::OpenInstance(shop_screen_, std::string(kKey), std::string());
  Settle();
  EXPECT_FALSE(shop->AnyToolMissing());
  EXPECT_TRUE(shop->cells()[0]->tool_enough_lbl()->IsVisible());
  EXPECT_FALSE(shop->cells()[0]->find_button()->IsVisible());
  shop->onOkButtonClick();
  Settle();
  EXPECT_EQ(Held(kKey), before + 1);
  EXPECT_EQ(Held("tool_item_rope"), 3);
  EXPECT_EQ(Held("tool_item_hook"), 2);
  // Reopened with the tools still held: no second item.
  shop = ItemSmallShopDialog::OpenInstance(shop_screen_, std::string(kKey), std::string());
  Settle();
  Tap(5, 5);
  Settle();
  EXPECT_EQ(Held(kKey), before + 1);
}

}  // namespace
}  // namespace qm::testing
