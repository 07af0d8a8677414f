// The chest offer on the town map: the packs that carry a chest, a pack bought with its chest
// unpacked into an award granted once, the announcement with its countdown and chests, and a
// chest's contents previewed without a grant.
#include <gtest/gtest.h>

#include <string>

#include "core/data_text.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_store.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_items.h"
#include "game/ui/achievements/achievement_info_dialog.h"
#include "game/ui/money/bank_fixture.h"
#include "game/ui/money/bank_money_button.h"
#include "game/ui/money/chest_offer_dialog.h"
#include "game/ui/money/chest_offer_item_info_dialog.h"
#include "game/ui/money/chest_offer_object.h"

namespace qm::testing {
namespace {

// Two chests; coin pack 3 brings one bronze chest, stamp pack 2 two silver ones; the gold chest
// of the third record is brought by no pack of the first two.
constexpr const char* kOffer = R"(return {
  type = "chest_deal", user_level_range = { 1, 100 },
  end_date = { year = 2026, month = 1, day = 1, hour = 0, min = 1, sec = 30 },
  chests = {
    { id = "bronze", items = { { id = "energy_item_torch", quantity = 2 }, { id = "hint_item_hint_5", quantity = 1 } } },
    { id = "silver", items = { { id = "energy_item_gas_torch", quantity = 1 } } },
  },
  buttons = {
    { index = 3, type = "coins", chest = "bronze", quantity = 1 },
    { index = 2, type = "stamps", chest = "silver", quantity = 2 },
  },
})";

// Each test here starts from the same state: the store running, the offer of kOffer stored in the
// profile and the offer's amulet on the map's panel.
class ChestOfferBankTest : public BankTest {
 protected:
  // Returns null when the store does not start, so every test asserts the map before using it. The
  // checks inside are EXPECT because a fatal gtest assertion needs a void function; a failed one
  // is reported and the setup still runs on.
  SelectorScreen* StartWithOffer() {
    SelectorScreen* map = StartWithStore();
    if (!map) return nullptr;
    DataReadResult read = ReadDataText(kOffer, "offer.tbl");
    EXPECT_TRUE(read) << read.error;
    EXPECT_EQ(User::SetChestOfferData(Value(read.table)), User::ChestOfferUpdate::Stored);
    // The amulet's record is written straight into the save. The tables "amulets" and "in_panel"
    // must already exist, since nothing here creates them.
    TableRef record = Table::Map({{"index", -1}, {"state", -1}, {"real_time_timer", Table::New()}});
    UserSaves::Data()
        ->Get("amulets")
        .AsTable()
        ->Get("in_panel")
        .AsTable()
        ->Set(std::string(AmuletItemId::ChestOffer), record);
    return map;
  }
  // Finds a pack by its field name in the bank, so a wrong id shows only at run time.
  static BankMoneyButton* Pack(CommonMonetizationDialog& bank, const char* id) {
    return bank.GetField<BankMoneyButton>(id);
  }
};

TEST_F(ChestOfferBankTest, ThePacksOfTheOffersRecordsCarryTheirChests) {
  SelectorScreen* map = StartWithOffer();
  ASSERT_NE(map, nullptr);
  CommonMonetizationDialog* bank = OpenBankFromPanel(*map);
  ASSERT_NE(bank, nullptr);
  // What a pack should look like: whether it carries a chest at all, and whether the number of
  // chests is written on it.
  struct Expected {
    const char* pack;
    bool shown;
    bool count;
  };
  // A record has to match both the index and the currency. Coin pack 3 and stamp pack 2 match
  // theirs; stamp pack 3 and coin pack 2 share only the index with a record and must stay bare.
  for (const Expected& e : {Expected{"money_purchase_03_btn", true, false},
                            Expected{"premium_purchase_03_btn", false, false},
                            Expected{"premium_purchase_02_btn", true, true},
                            Expected{"money_purchase_02_btn", false, false}}) {
    SCOPED_TRACE(e.pack);
    BankMoneyButton* pack = Pack(*bank, e.pack);
    ASSERT_NE(pack, nullptr);
    ChestOfferObject* chest = pack->chest_offer_obj();
    EXPECT_EQ(chest->IsVisible(), e.shown);
    EXPECT_EQ(chest->HasChest(""), e.shown);
    if (!e.shown) continue;
    // The count appears only for more than one chest: the single bronze chest hides it, the two
    // silver ones show it, and the larger back goes with it.
    EXPECT_EQ(chest->quantity_lbl()->IsVisible(), e.count);
    EXPECT_EQ(chest->chest_back_img()->sprite(),
              e.count ? "chest_offer_big_back_spr" : "chest_offer_back_spr");
  }
  EXPECT_EQ(Pack(*bank, "premium_purchase_02_btn")->chest_offer_obj()->quantity_lbl()->text(),
            "x2");
}

TEST_F(ChestOfferBankTest, APackBoughtWithItsChestGrantsTheChestOnceAfterItsContentsShow) {
  SelectorScreen* map = StartWithOffer();
  ASSERT_NE(map, nullptr);
  CommonMonetizationDialog* bank = OpenBankFromPanel(*map);
  ASSERT_NE(bank, nullptr);
  // Taken before the purchase, so the later checks compare differences and do not depend on the
  // stock the profile starts with.
  const double torches = User::GetItemQuantity("energy_item_torch");
  Tap(Pack(*bank, "money_purchase_03_btn")->button());
  EXPECT_EQ(local_->purchase_types(), std::vector<std::string>{"Offer_Bank_ChestDeal"});
  Frames(2000);
  EXPECT_TRUE(engine::LogContains("[purchase] chest offer payload info injection"));
  // The first purchase's achievement is congratulated first; the contents wait behind it.
  AchievementInfoDialog* congratulation = AchievementInfoDialog::GetInstance(map);
  ASSERT_NE(congratulation, nullptr);
  ASSERT_TRUE(congratulation->IsOpened());
  congratulation->onOkBtnClick();
  Frames(1500);
  ChestOfferItemInfoDialog* contents = ChestOfferItemInfoDialog::GetInstance(map);
  ASSERT_NE(contents, nullptr);
  EXPECT_FALSE(contents->IsClosed());
  EXPECT_FALSE(contents->view_only());
  EXPECT_TRUE(contents->items_found_lbl()->IsVisible());
  // With no record left to unpack, the dialog holds the only pending award, and its OK is what
  // pays it.
  EXPECT_EQ(User::TopUnpackedChestOffer(), nullptr) << "the record moved into the dialog's list";
  EXPECT_EQ(User::GetItemQuantity("energy_item_torch"), torches) << "nothing before the OK";
  Tap(contents->ok_btn());
  Frames(800);
  EXPECT_TRUE(contents->IsClosed());
  // One bronze chest holding two torches: 1 x 2 = 2.
  EXPECT_EQ(User::GetItemQuantity("energy_item_torch"), torches + 2);
  // A second OK or another arrival grants nothing more.
  contents->onOkButtonClick();
  // The arrival gives a new map, so the dialog pointers taken from the earlier one are not used
  // past this point.
  map = ReturnFrom("RailwayStationLocation");
  Frames(1000);
  EXPECT_EQ(User::GetItemQuantity("energy_item_torch"), torches + 2);
}

// A chest with more items than the strip shows pages on and back with its buttons.
TEST_F(ChestOfferBankTest, TheContentsPageOnAndBackWithTheirButtons) {
  SelectorScreen* map = StartWithOffer();
  ASSERT_NE(map, nullptr);
  TableRef items = Table::New();
  for (const char* id : {"energy_item_torch", "hint_item_hint_5", "energy_item_gas_torch",
                         "energy_item_match", "energy_item_box_of_matches", "energy_item_lighter"})
    items->Append(Table::Map({{"id", id}, {"quantity", 1}}));
  // Opened directly with a handmade record, so paging is tested without a purchase.
  ChestOfferItemInfoDialog::OpenInstance(
      map, Table::Map({{"complect_id", "complect_item_paper_package"}, {"found_items", items}}),
      true);
  Frames(600);
  ChestOfferItemInfoDialog* contents = ChestOfferItemInfoDialog::GetInstance(map);
  ASSERT_NE(contents, nullptr);
  ASSERT_FALSE(contents->IsClosed());
  // The paging checks below need more items than one page holds, so the count is settled first.
  ASSERT_EQ(contents->items_count(), 6);
  EXPECT_FALSE(contents->left_btn()->IsEnabled());
  EXPECT_TRUE(contents->right_btn()->IsEnabled());
  Tap(contents->right_btn());
  Frames(800);
  // Pages count from zero: one tap goes from page 0 to page 1.
  EXPECT_EQ(contents->strip()->scrollable_cnt()->PageX(), 1);
  EXPECT_TRUE(contents->left_btn()->IsEnabled()) << "past the first page the way back is open";
  Tap(contents->left_btn());
  Frames(800);
  EXPECT_EQ(contents->strip()->scrollable_cnt()->PageX(), 0);
  EXPECT_FALSE(contents->left_btn()->IsEnabled());
}

TEST_F(ChestOfferBankTest, TheAnnouncementCountsDownShowsItsChestsAndLeadsToTheBank) {
  SelectorScreen* map = StartWithOffer();
  ASSERT_NE(map, nullptr);
  ChestOfferDialog::OpenInstance(map, true);
  Frames(600);
  ChestOfferDialog* offer = ChestOfferDialog::GetInstance(map);
  ASSERT_NE(offer, nullptr);
  ASSERT_FALSE(offer->IsClosed());
  // Slots are numbered from 1 in the order of the offer's chests: bronze is 1, silver is 2.
  ASSERT_NE(offer->chest_btn(1), nullptr);
  ASSERT_NE(offer->chest_btn(2), nullptr);
  EXPECT_EQ(offer->chest_btn(3), nullptr) << "two chests, two slots";
  // Unlike the bank's pack, the announcement writes the count even for a single chest.
  EXPECT_EQ(offer->quantity_lbl(1)->text(), "x1");
  EXPECT_EQ(offer->quantity_lbl(2)->text(), "x2");
  // Must hold before the text is compared: a label still empty here and filled later would pass
  // for a running countdown.
  EXPECT_FALSE(offer->timer_lbl()->text().empty());
  const std::string before = offer->timer_lbl()->text();
  Frames(2000);
  EXPECT_NE(offer->timer_lbl()->text(), before) << "refreshed once a second";

  // A chest previews its contents above it and grants nothing.
  const double torches = User::GetItemQuantity("energy_item_torch");
  // The bronze chest is the one with torches, so a preview that granted by mistake would raise the
  // count by two.
  Tap(offer->chest_btn(1));
  Frames(600);
  ChestOfferItemInfoDialog* contents = ChestOfferItemInfoDialog::GetInstance(map);
  ASSERT_NE(contents, nullptr);
  EXPECT_FALSE(contents->IsClosed());
  EXPECT_TRUE(contents->view_only());
  EXPECT_FALSE(contents->items_found_lbl()->IsVisible());
  // The announcement stays open beneath the preview; its bank button is tapped later.
  EXPECT_FALSE(offer->IsClosed());
  // The same button grants after a purchase; in a view-only showing it must leave the items as
  // they were.
  Tap(contents->ok_btn());
  Frames(600);
  EXPECT_EQ(User::GetItemQuantity("energy_item_torch"), torches);

  // The bank button closes it and opens the bank on the same screen.
  Tap(offer->ok_btn());
  Frames(800);
  EXPECT_TRUE(offer->IsClosed());
  CommonMonetizationDialog* bank = MoneyDialogContainer::Of(map)->monetization_dlg();
  ASSERT_NE(bank, nullptr);
  EXPECT_TRUE(bank->IsOpen());
  // The bank is closed first, so the two openings below start alike and differ only in their flag.
  bank->onCancelBtnClick();
  Frames(600);
  // Shown once a run by the automatic opening, every time by the amulet's tap.
  ChestOfferDialog::OpenInstance(map, true);
  Frames(600);
  EXPECT_TRUE(offer->IsClosed());
  // The same dialog object opens again, so the pointer taken at the start still serves.
  ChestOfferDialog::OpenInstance(map, false);
  Frames(600);
  EXPECT_FALSE(offer->IsClosed());
}

}  // namespace
}  // namespace qm::testing
