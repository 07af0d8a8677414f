// The progress popup of a collection on the town map: the items given while it is closed (each
// once), its slots' counts before and after an item lands, its closing after 2500 ms that lets
// the map's collection items be tapped again, and its tap leading to the collection.
#include "game/ui/collections/collection_info_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/profile/user/user_items.h"
#include "game/rules/selectors/town_map_model.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/collections_view.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_award_container.h"

namespace qm::testing {
namespace {

constexpr const char* kSlotCamera = "collection_home_return_camera";    // slot 1
constexpr const char* kSlotCompass = "collection_home_return_compass";  // slot 2

class CollectionInfoDialogTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    for (const char* id : {kSlotCamera, kSlotCompass})
      User::RemoveItem(id, User::GetItemQuantity(id));
  }
  CollectionInfoDialog* Popup() const { return CollectionInfoDialog::GetInstance(map_); }
  SelectorScreen* map_ = nullptr;
};

TEST_F(CollectionInfoDialogTest, NothingGivenOpensNothingAndHoldsNoTapsBack) {
  TownMapModel::SetAwardSweepActive(true);
  CollectionInfoDialog::OpenInstance(map_);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(Popup()->IsClosed());
  EXPECT_FALSE(TownMapModel::AwardSweepActive());
  // A landing on a screen without the popup does nothing.
  EXPECT_NO_THROW(CollectionInfoDialog::StartAnimation(map_, kSlotCamera));
}

TEST_F(CollectionInfoDialogTest, SlotsShowTheCountsBeforeAndAfterTheItemsLand) {
  // Two copies of the camera arrive: listed once, its slot first shows one less.
  User::AddItem(kSlotCamera, 2);
  User::AddItem(kSlotCompass, 1);
  CollectionInfoDialog::SetItemId(map_, kSlotCamera);
  CollectionInfoDialog::SetItemId(map_, kSlotCamera);
  CollectionInfoDialog::SetItemId(map_, kSlotCompass);
  EXPECT_EQ(Popup()->given_items(), (std::vector<std::string>{kSlotCamera, kSlotCompass}));
  TownMapModel::SetAwardSweepActive(true);
  CollectionInfoDialog::OpenInstance(map_);
  Frames(300);
  ASSERT_TRUE(Popup()->IsOpened());
  EXPECT_EQ(Popup()->collection_name()->text(), "Home Return");
  EXPECT_NE(Popup()->slot(1).quantity_lbl->text().find('1'), std::string::npos);
  EXPECT_EQ(Popup()->slot(1).item_img->alpha(), 1);
  EXPECT_NE(Popup()->slot(2).quantity_lbl->text().find('0'), std::string::npos);
  EXPECT_EQ(Popup()->slot(2).item_img->alpha(), 0.2);

  CollectionInfoDialog::StartAnimation(map_, kSlotCompass);
  EXPECT_NE(Popup()->slot(2).quantity_lbl->text().find('1'), std::string::npos);
  EXPECT_EQ(Popup()->slot(2).item_img->alpha(), 1);

  // It slides away by itself; then the map's collection items can be tapped again.
  EXPECT_TRUE(TownMapModel::AwardSweepActive());
  Frames(2800);
  EXPECT_TRUE(Popup()->IsClosed());
  EXPECT_FALSE(TownMapModel::AwardSweepActive());
  EXPECT_TRUE(Popup()->given_items().empty());
}

TEST_F(CollectionInfoDialogTest, LeavingTheMapLetsItsCollectionItemsBeTappedAgain) {
  User::AddItem(kSlotCamera, 1);
  CollectionInfoDialog::SetItemId(map_, kSlotCamera);
  TownMapModel::SetAwardSweepActive(true);
  CollectionInfoDialog::OpenInstance(map_);
  ASSERT_NE(ReturnFrom("CreditsScreen"), nullptr);
  EXPECT_FALSE(TownMapModel::AwardSweepActive());
}

TEST_F(CollectionInfoDialogTest, ATapOpensTheCollectionsAtItsPage) {
  User::AddItem(kSlotCamera, 1);
  CollectionInfoDialog::SetItemId(map_, kSlotCamera);
  CollectionInfoDialog::OpenInstance(map_);
  Frames(300);
  Popup()->onGoBtnClick();
  Frames(600);
  EXPECT_TRUE(Popup()->IsClosed());
  ASSERT_TRUE(CollectionsDialog::IsInstanceOpen(map_));
  CollectionsDialog* collections = CollectionsDialog::GetInstance(map_);
  EXPECT_EQ(collections->current_tab(), CollectionsDialog::Tabs::Collections);
  EXPECT_EQ(collections->collections_view()->model().page(), 0) << "the first set's page";
}

}  // namespace
}  // namespace qm::testing
