// The announcement of a completed collection after a batch of received items on the town map:
// which batches it announces, once per collection and each with its own item, and where OK leads.
#include "game/ui/collections/collection_complete_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/items_data/collections_items_base.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_items.h"
#include "game/ui/collections/collection_compile_reward.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/collections_view.h"
#include "game/ui/selectors/map_fixture.h"

namespace qm::testing {
namespace {

class CollectionCompleteDialogTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    Frames(1000);
  }
  static std::vector<std::string> Items(const char* collection) {
    std::vector<std::string> ids;
    TableRef items = CollectionsItemsBase::GetCollectionData(collection)->RawGet("items").AsTable();
    for (std::size_t i = 1; i <= items->Length(); ++i)
      ids.push_back(items->RawGet(static_cast<double>(i)).AsTable()->RawGet("id").AsString());
    return ids;
  }
  // The player holds one of every item of the collection but those named.
  static void HoldAllBut(const char* collection, const std::vector<std::string>& missing) {
    for (const std::string& id : Items(collection)) {
      User::RemoveItem(id, User::GetItemQuantity(id));
      if (std::find(missing.begin(), missing.end(), id) == missing.end()) User::AddItem(id, 1);
    }
  }
  // A batch of received items dropped on the map as a reward drops them.
  void Receive(const std::vector<User::FoundItem>& batch) {
    User::ShownDrops()->AddCertainObjects(0, 0, 0, batch, 0, "gift");
  }
  CollectionCompleteDialog* Dialog() const { return CollectionCompleteDialog::GetInstance(map_); }
  // The items the announcements show, one after the other, each closed in turn.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (int round = 0; round < 5; ++round) {
      Frames(800);
      CollectionCompleteDialog* dialog = Dialog();
      if (!dialog || !dialog->IsOpened()) break;
      shown.push_back(dialog->item_id().value_or("?"));
      dialog->OnCancelBtnClick();
    }
    Frames(800);
    return shown;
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

TEST_F(CollectionCompleteDialogTest, ABatchAnnouncesEachCollectionItCompletesOnce) {
  const std::vector<std::string> home = Items("collection_home_return");
  const std::vector<std::string> passenger = Items("collection_passenger");
  struct Case {
    const char* name;
    std::vector<std::string> home_missing;
    std::vector<std::string> passenger_missing;
    std::vector<User::FoundItem> batch;
    bool collections_open;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"the last missing item", {home[0]}, {passenger[0]}, {{home[0], 1}}, false, {home[0]}},
      {"two missing items of one collection",
       {home[0], home[1]},
       {passenger[0]},
       {{home[0], 1}, {home[1], 1}},
       false,
       {home[0]}},
      {"two collections in one batch",
       {home[0]},
       {passenger[2]},
       {{home[0], 1}, {passenger[2], 1}},
       false,
       {home[0], passenger[2]}},
      {"the last missing item twice", {home[0]}, {passenger[0]}, {{home[0], 2}}, false, {home[0]}},
      {"the last missing item in two entries",
       {home[0]},
       {passenger[0]},
       {{home[0], 1}, {home[0], 1}},
       false,
       {home[0]}},
      {"a second copy of a complete collection's item",
       {},
       {passenger[0]},
       {{home[0], 1}},
       false,
       {}},
      {"a batch that leaves the collection incomplete",
       {home[0], home[1]},
       {passenger[0]},
       {{home[0], 1}},
       false,
       {}},
      {"while the collections dialog is open", {home[0]}, {passenger[0]}, {{home[0], 1}}, true, {}},
  };
  for (const Case& c : cases) {
    HoldAllBut("collection_home_return", c.home_missing);
    HoldAllBut("collection_passenger", c.passenger_missing);
    SetCollectionsOpen(c.collections_open);
    Receive(c.batch);
    EXPECT_EQ(Shown(), c.shown) << c.name;
    SetCollectionsOpen(false);
    // Nothing of a batch is remembered for the next one.
    EXPECT_FALSE(User::getCollectionCompleteDialogStatus("collection_home_return")) << c.name;
  }
}

TEST_F(CollectionCompleteDialogTest, TheAnnouncementShowsTheFinalItemAndItsRewards) {
  HoldAllBut("collection_home_return", {"collection_home_return_camera"});
  Receive({{"collection_home_return_camera", 1}});
  Frames(800);
  ASSERT_NE(Dialog(), nullptr);
  ASSERT_TRUE(Dialog()->IsOpened());
  EXPECT_EQ(Dialog()->item_img()->sprite(), "collection_home_return_gnome_final_spr");
  EXPECT_EQ(Dialog()->item_name_lbl()->text(), "Garden Gnome");
  EXPECT_NE(Dialog()->info_lbl()->text().find("Home Return"), std::string::npos);
  // Two reward items and the coins; the tutorial's collection upgrades no house.
  EXPECT_EQ(Dialog()->compile_reward()->OpenCellCount(), 3);

  // OK opens the collections dialog at the item.
  Dialog()->onOkBtnClick();
  Frames(800);
  ASSERT_TRUE(CollectionsDialog::IsInstanceOpen(map_));
  EXPECT_NE(CollectionsDialog::GetInstance(map_)->collections_view()->GetRowView(
                "collection_home_return"),
            nullptr);
}

}  // namespace
}  // namespace qm::testing
