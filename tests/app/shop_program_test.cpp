// The shop on the quillmarsh program as a tester plays it: the main shop from the town map's
// bottom bar, one purchase for coins and one for stamps (each currency withdrawn once, the item
// added, the statistics and the spending record), a section paged down and a shortfall that hands
// the exact missing stamps to the map's not-enough dialog; then the energy small shop from the
// energy panel, its fourth cell following the held item the list does not offer, which it uses;
// and the strength small shop opened by `open`, where an item is bought and used.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

// The transcript's lines from the first that holds `from` on.
std::string After(const std::string& out, const std::string& from) {
  const std::size_t at = out.find(from);
  return at == std::string::npos ? std::string() : out.substr(at);
}

TEST(ShopProgramTest, TheMainShopTheEnergyShopAndTheStrengthShop) {
  const std::string script =
      "wait 4000\n"
      "tap sel_bottom_pnl.main_shop_btn\nwait 1500\n"
      // Energy: a match for 120 coins, a lighter for 3 stamps.
      "tap shop_main_dlg.shop_item_object_1.item_buy_btn\nwait 600\n"
      "tap shop_main_dlg.shop_item_object_3.item_buy_btn\nwait 600\n"
      "expect save statistics.items_bought 2\n"
      "expect save statistics.purchases_made 2\n"
      "expect save statistics.money_spent 120\n"
      "expect save statistics.stamps_spent 3\n"
      "expect save items.energy.energy_item_lighter.quantity 1\n"
      // Amulets, one page down: the fourth costs 18 stamps of the 12 held.
      "tap shop_main_dlg.amulets_shop_btn\nwait 500\n"
      "drag 600 500 600 150 400\nwait 800\n"
      "expect show offset=0,216 page=0,1\n"
      "tap shop_main_dlg.shop_item_object_4.item_buy_btn\nwait 1500\n"
      "expect dialog premium_money_replenish_dlg\n"
      "expect show You need 6 more stamps\n"
      "expect save statistics.items_bought 2\n"
      "tap premium_money_replenish_dlg.close_btn\nwait 1000\n"
      // Energy again, back on its first page: the piezo lighter for 5 stamps.
      "tap shop_main_dlg.energy_shop_btn\nwait 500\n"
      "tap shop_main_dlg.shop_item_object_4.item_buy_btn\nwait 600\n"
      "tap shop_main_dlg.close_btn\nwait 1000\n"
      // The first items bought and the first purchases made are congratulated once the shop
      // has closed.
      "expect dialog achievement_info_dlg\n"
      "tap achievement_info_dlg.ok_btn\nwait 1000\n"
      "tap achievement_info_dlg.ok_btn\nwait 1000\n"
      // The energy small shop: the lighter held, which the list does not offer, takes the
      // fourth cell and is used there; the cell goes back to the list's fourth row.
      "tap energy_cnt.buy_btn\nwait 1000\n"
      "expect dialog small_shop_dlg\n"
      "expect show text=\"Piezo Lighter\" font=shop_item_lbl_fnt "
      "path=small_shop_dlg.small_shop_object_4.item_name_lbl\n"
      "tap small_shop_dlg.small_shop_object_4.item_buy_btn\nwait 1000\n"
      "expect show value=120/80\n"
      "expect show text=\"Torch\" font=shop_item_lbl_fnt "
      "path=small_shop_dlg.small_shop_object_4.item_name_lbl\n"
      "tap small_shop_dlg.close_btn\nwait 1000\n"
      // The strength small shop: an expander bought for 3 stamps, then used.
      "open strength_small_shop_dialog\nwait 1000\n"
      "tap strength_small_shop_dialog.small_shop_object_1.item_buy_btn\nwait 1000\n"
      "expect save items.strength.strength_item_expander.quantity 1\n"
      "tap strength_small_shop_dialog.small_shop_object_1.item_buy_btn\nwait 1000\n"
      "expect save items.strength.strength_item_expander.quantity 0\n"
      "quit\n";
  TempDir dir;
  testing::ProgramRun run =
      testing::PlayQuillmarsh({"--home", dir.File("home"), "--log-echo", "off"}, script);
  const std::string& out = run.out;
  ASSERT_EQ(run.exit_code, 0) << out << run.err;
  EXPECT_EQ(out.find("expect failed"), std::string::npos) << out;

  // Each purchase withdraws its currency once.
  EXPECT_NE(
      out.find("money 1500 -> 1380 (spent_buy_item)\nitem energy_item_match 2 -> 3 (purchase)"),
      std::string::npos)
      << out;
  EXPECT_NE(
      out.find("stamps 15 -> 12 (spent_buy_item)\nitem energy_item_lighter 0 -> 1 (purchase)"),
      std::string::npos)
      << out;
  // The shortfall changes nothing: the next stamps spent are the lighter's 5 of the 12.
  const std::string shortfall = After(out, "> tap shop_main_dlg.amulets_shop_btn");
  EXPECT_EQ(shortfall.find("stamps 12 -> "), shortfall.find("stamps 12 -> 7 (spent_buy_item)"))
      << shortfall;
  EXPECT_NE(out.find("energy 80 -> 120 (earned_energy_item_piezo_lighter)"), std::string::npos)
      << out;
  EXPECT_NE(out.find("stamps 7 -> 4 (spent_buy_item)\nitem strength_item_expander 0 -> 1"),
            std::string::npos)
      << out;
  // Its use adds strength, told with its reason beside the item it took.
  const std::regex used(
      R"(\nstrength \d+ -> \d+ \(food_used\)\n(.*\n)?item strength_item_expander 1 -> 0)");
  EXPECT_TRUE(std::regex_search(out, used)) << out;
}

}  // namespace
}  // namespace qm::app
