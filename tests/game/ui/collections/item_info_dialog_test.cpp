// The item info dialog on the town map and in a scene: its one button by the screen, the item and
// the way it was opened, the contents of each opening, and where each button leads.
#include "game/ui/collections/item_info_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/screen.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/common_items.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/collections_view.h"
#include "game/ui/dialogs/message_dialog.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/shop/shop_container.h"
#include "game/ui/shop/shop_main_dialog.h"
#include "game/ui/tutorial/adviser.h"

namespace qm::testing {
namespace {

constexpr const char* kInfoCamera = "collection_home_return_camera";
constexpr const char* kInfoGnome = "collection_home_return_gnome_final";
constexpr const char* kRope = "tool_item_rope";
constexpr const char* kChristmasPackage = "complect_item_christmas_package";

class ItemInfoDialogTest : public MapTest {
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
  ItemInfoDialog* Dialog() const { return ItemInfoDialog::GetInstance(map_); }
  // Closes the dialog and plays its closing.
  void CloseIt() {
    if (Dialog()) Dialog()->Close();
    Frames(500);
  }
  // Opens or closes the map's collections dialog and plays the change.
  void SetCollectionsOpen(bool open) {
    if (open)
      CollectionsDialog::OpenInstance(map_);
    else
      CollectionsDialog::CloseInstance(map_);
    Frames(600);
  }
  SelectorScreen* map_ = nullptr;
};

TEST_F(ItemInfoDialogTest, TheOneButtonFollowsTheItemTheScreenAndTheOpening) {
  using B = ItemInfoDialog::Button;
  struct Case {
    const char* name;
    const char* item;
    bool collections_open;
    bool only_ok;
    B button;
  };
  const Case cases[] = {
      {"a collection part, collections closed", kInfoCamera, false, false, B::GotoCollection},
      {"a collection part from the collections dialog", kInfoCamera, true, false, B::ShowLocation},
      {"a final item", kInfoGnome, false, false, B::Ok},
      {"a package", "complect_item_paper_package", false, false, B::Ok},
      {"a collection part, OK alone asked", kInfoCamera, false, true, B::Ok},
      // The request is spent: the next plain opening chooses by the rules again.
      {"a collection part after OK alone", kInfoCamera, false, false, B::GotoCollection},
  };
  for (const Case& c : cases) {
    SetCollectionsOpen(c.collections_open);
    if (c.only_ok)
      ItemInfoDialog::OpenInstanceOnlyButtonOk(map_, c.item);
    else
      ItemInfoDialog::OpenInstance(map_, c.item);
    ASSERT_NE(Dialog(), nullptr) << c.name;
    EXPECT_EQ(Dialog()->shown_button(), c.button) << c.name;
    EXPECT_EQ(Dialog()->goto_collection_btn()->IsVisible(), c.button == B::GotoCollection)
        << c.name;
    EXPECT_EQ(Dialog()->show_location_btn()->IsVisible(), c.button == B::ShowLocation) << c.name;
    EXPECT_EQ(Dialog()->ok_btn()->IsVisible(), c.button == B::Ok) << c.name;
    CloseIt();
  }
}

TEST_F(ItemInfoDialogTest, EachOpeningFillsPictureNameAndText) {
  ItemInfoDialog::OpenInstance(map_, kInfoCamera);
  EXPECT_EQ(Dialog()->item_img()->sprite(), "collection_home_return_camera_spr");
  EXPECT_EQ(Dialog()->item_name_lbl()->text(), "Old Camera");
  EXPECT_EQ(Dialog()->item_info_lbl()->text(), CommonItems::GetItemDescription(kInfoCamera));
  EXPECT_TRUE(Dialog()->is_collection_item());
  CloseIt();

  // The house-upgrade explanation replaces whatever showed before and offers OK alone.
  ItemInfoDialog::OpenInstanceMastering(map_);
  EXPECT_EQ(Dialog()->item_img()->sprite(), "house_upgrade_icon_spr");
  EXPECT_EQ(Dialog()->item_name_lbl()->text(), "House upgrade");
  EXPECT_FALSE(Dialog()->item_id().has_value());
  EXPECT_EQ(Dialog()->shown_button(), ItemInfoDialog::Button::Ok);
  CloseIt();

  // A package opened with the special flag shows its special text, then plainly its plain text.
  ItemInfoDialog::OpenInstanceSpecial(map_, kChristmasPackage, true);
  const std::string special = Dialog()->item_info_lbl()->text();
  EXPECT_EQ(special, CommonItems::GetSpecialItemDescription(kChristmasPackage));
  CloseIt();
  EXPECT_FALSE(Dialog()->GetSpecialInfoValue());
  ItemInfoDialog::OpenInstance(map_, kChristmasPackage);
  EXPECT_EQ(Dialog()->item_info_lbl()->text(), CommonItems::GetItemDescription(kChristmasPackage));
  EXPECT_NE(Dialog()->item_info_lbl()->text(), special);
}

TEST_F(ItemInfoDialogTest, CloseInstanceClosesOnlyTheItemShown) {
  ItemInfoDialog::OpenInstance(map_, kInfoCamera);
  ItemInfoDialog::CloseInstance(map_, kInfoGnome);
  EXPECT_TRUE(Dialog()->IsOpen());
  ItemInfoDialog::CloseInstance(map_, kInfoCamera);
  Frames(500);
  EXPECT_TRUE(Dialog()->IsClosed());
}

TEST_F(ItemInfoDialogTest, GoToCollectionClosesWhatCoversTheMapAndOpensTheCollection) {
  ShopContainer* shop = ShopContainer::Of(map_);
  ASSERT_NE(shop, nullptr) << "the map keeps a shop panel";
  shop->OpenMainShopDialog();
  Frames(500);
  ASSERT_TRUE(shop->createMainShopDialog()->IsOpen());
  ItemInfoDialog::OpenInstance(map_, kInfoCamera);
  Dialog()->GotoCollectionBtnClick();
  EXPECT_EQ(Advised(), "no advice");
  Frames(600);
  EXPECT_TRUE(Dialog()->IsClosed());
  EXPECT_FALSE(shop->createMainShopDialog()->IsOpen()) << "the main shop closed";
  ASSERT_TRUE(CollectionsDialog::IsInstanceOpen(map_));
  EXPECT_NE(CollectionsDialog::GetInstance(map_)->collections_view()->GetRowView(
                "collection_home_return"),
            nullptr);
}

TEST_F(ItemInfoDialogTest, ShowLocationGivesTheHintOrTheInfoMessage) {
  // The rope is found in the houses of the locations it locks.
  SetCollectionsOpen(true);
  const Balance::ItemLocations where = Balance::getItemLocations(kRope);
  ASSERT_FALSE(where.houses.empty()) << "the rope is found in some house";
  ItemInfoDialog::OpenInstance(map_, kRope);
  Dialog()->onShowLocationBtnClick();
  EXPECT_EQ(Advised(), std::string("advice ") + kRope + " at " + where.houses.front());
  Frames(600);
  EXPECT_FALSE(CollectionsDialog::IsInstanceOpen(map_));

  // An item no house lists: the info message, and the collections dialog stays.
  Adviser::finishAdvice();
  ItemInfoDialog::OpenInstance(map_, kInfoGnome);
  Dialog()->onShowLocationBtnClick();
  EXPECT_EQ(Advised(), "no advice");
  EXPECT_TRUE(MessageDialog::IsInstanceOpen(map_) ||
              (MessageDialog::GetInstance(map_) && MessageDialog::GetInstance(map_)->IsOpen()));
}

TEST_F(ItemInfoDialogTest, InAScenePartOfACollectionShowsOk) {
  ScreenManager::Fade("CreditsScreen");
  Frames(3000);
  engine::Screen* screen = engine::CurrentScreen();
  ASSERT_NE(screen, nullptr);
  ItemInfoDialog::OpenInstance(screen, kInfoCamera);
  EXPECT_EQ(ItemInfoDialog::GetInstance(screen)->shown_button(), ItemInfoDialog::Button::Ok);
}

TEST_F(ItemInfoDialogTest, MissingArgumentsAreTheNilValueAssertion) {
  EXPECT_THROW(ItemInfoDialog::OpenInstance(nullptr, kInfoCamera), GameAssertion);
  EXPECT_THROW(ItemInfoDialog::OpenInstance(map_, ""), GameAssertion);
  EXPECT_THROW(ItemInfoDialog::OpenInstanceHouse(map_, kInfoCamera, ""), GameAssertion);
}

}  // namespace
}  // namespace qm::testing
