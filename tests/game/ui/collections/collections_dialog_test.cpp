// The collections dialog on the town map: its rows over the catalogue with their filters and
// titles, the compile from a row's tool bar (once, and never during its effect), the ready
// badges, the lock cover's states by level, the wishlist from an item's toggle, and the way in
// from the map and from an item.
#include "game/ui/collections/collections_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/field_path.h"
#include "engine/resources.h"
#include "game/data/items_data/common_items.h"
#include "game/kit/utils/badge_counter.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_wishlist.h"
#include "game/rules/collections/collection_save_reader.h"
#include "game/ui/collections/collection_final_item_view.h"
#include "game/ui/collections/collection_item_view.h"
#include "game/ui/collections/collection_lock_container.h"
#include "game/ui/collections/collection_row.h"
#include "game/ui/collections/collection_tool_bar_view.h"
#include "game/ui/collections/collections_view.h"
#include "game/ui/collections/wishlist_container.h"
#include "game/ui/collections/wishlist_notices.h"
#include "game/ui/dialogs/pointer_object.h"
#include "game/ui/dialogs/wishlist_button.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/shop/item_small_shop_dialog.h"
#include "game/ui/shop/tool_shop_item_object.h"

namespace qm::testing {
namespace {

constexpr const char* kDialogHomeReturn = "collection_home_return";
// The final item a compile of the set awards; the compile test counts it to tell how many compiles
// went through.
constexpr const char* kDialogGnome = "collection_home_return_gnome_final";
// The full set: one of each of the five makes the collection ready. Tests take index 0, the
// camera, as the sample whose count or wishlist toggle they check.
const std::vector<std::string> kHomeItems = {
    "collection_home_return_camera", "collection_home_return_compass",
    "collection_home_return_pocket_watch", "collection_home_return_letter",
    "collection_home_return_suitcase"};

class CollectionsDialogTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
  }
  // Plays 600 ms after the request so that the opening has run before a test touches the rows. The
  // result can be null, so callers assert it first.
  CollectionsDialog* Open() {
    CollectionsDialog::OpenInstance(map_);
    Frames(600);
    return CollectionsDialog::GetInstance(map_);
  }
  // Sets an exact count whatever the save held before: the old quantity is removed in full, then
  // `count` is added. With 0 the item is simply gone. It works for tools as well as collection
  // items.
  static void Hold(const std::vector<std::string>& items, double count) {
    for (const std::string& id : items) {
      User::RemoveItem(id, User::GetItemQuantity(id));
      if (count > 0) User::AddItem(id, count);
    }
  }
  // The titles of the rows that show, top first.
  static std::vector<std::string> Titles(const CollectionsView& view) {
    std::vector<std::string> titles;
    // The row objects outnumber the entries when a filter leaves few sets, and the spare ones are
    // hidden, so they are skipped. An empty list therefore gives an empty vector.
    for (CollectionRow* row : view.rows())
      if (row->IsVisible()) titles.push_back(row->title_lbl()->text());
    return titles;
  }
  SelectorScreen* map_ = nullptr;
};

TEST_F(CollectionsDialogTest, TheMapsButtonOpensTheListAtItsFirstRows) {
  CollectionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(CollectionsDialog::IsInstanceOpen(map_));
  EXPECT_EQ(dialog->current_tab(), CollectionsDialog::Tabs::Collections);
  const CollectionsView& list = *dialog->collections_view();
  // The model counts ten sets while the view keeps just four row objects, so a row belongs to
  // whatever set it currently shows and not to one set for good.
  EXPECT_EQ(list.model().ItemCount(), 10);
  ASSERT_EQ(list.rows().size(), 4u) << "two rows in view on a tablet, and two more";
  EXPECT_EQ(Titles(list).front(), "1. Home Return");
  // The path the adviser follows to the third item's ask-friends button.
  EXPECT_NE(engine::ResolveFieldPath(*dialog, CollectionsDialog::GetAskFriendButtonPath()),
            nullptr);
  dialog->OnCloseBtnClick();
  Frames(600);
  EXPECT_FALSE(CollectionsDialog::IsInstanceOpen(map_));
}

// The artifacts' list loads the sprites of the sets its rows show in the background while the
// dialog stands, and drops those marks when it closes.
TEST_F(CollectionsDialogTest,
       TheShownArtifactsLoadTheirSpritesInTheBackgroundWhileTheDialogStands) {
  CollectionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // RecordAt counts from 1, so this is the set in the top row when the dialog opens.
  const TableRef first = dialog->artifacts_view()->model().RecordAt(1);
  ASSERT_NE(first, nullptr);
  // The names are gathered while the dialog stands and kept here, so the same sprites can be asked
  // about again after it has closed.
  std::vector<std::string> sprites;
  for (const TableRef& item : CollectionSaveReader::Items(first))
    if (std::optional<std::string> sprite =
            CommonItems::GetItemSprite(item->RawGet("id").AsString()))
      sprites.push_back(*sprite);
  // Items without a sprite are left out above; without this check an empty list would let both
  // loops below pass without testing anything.
  ASSERT_FALSE(sprites.empty());
  for (const std::string& sprite : sprites)
    EXPECT_TRUE(engine::IsSpriteBackgroundLoad(sprite)) << sprite;
  dialog->OnCloseBtnClick();
  Frames(600);
  for (const std::string& sprite : sprites)
    EXPECT_FALSE(engine::IsSpriteBackgroundLoad(sprite)) << sprite;
}

TEST_F(CollectionsDialogTest, FiltersNumberTheirRowsInTheirOwnOrder) {
  // One of each item makes Home Return ready but compiles nothing, so it is counted under both the
  // ready and the not compiled filter.
  Hold(kHomeItems, 1);
  CollectionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  struct Case {
    const char* name;
    CollectionSortFilter filter;
    int count;
    std::string first;
  };
  // Numbers in the titles start again from 1 in each filtered list. The counts fit together: no
  // set is compiled, so 0 under compiled and 10 under not compiled make up the 10 under all.
  const Case cases[] = {
      {"ready: the one set with all five", CollectionSortFilter::READY, 1, "1. Home Return"},
      {"compiled: none yet", CollectionSortFilter::COMPLETED, 0, ""},
      {"not compiled: all", CollectionSortFilter::NOT_FINISHED, 10, "1. Home Return"},
      {"all", CollectionSortFilter::ALL, 10, "1. Home Return"},
  };
  for (const Case& c : cases) {
    // The list is read straight after the switch with no frames played, so the filter has to take
    // effect within this call.
    dialog->sort_panel()->SetFilter(c.filter);
    const CollectionsView& list = *dialog->collections_view();
    EXPECT_EQ(list.model().ItemCount(), c.count) << c.name;
    const std::vector<std::string> titles = Titles(list);
    // An empty list is compared as an empty title, since front() on an empty vector is undefined.
    EXPECT_EQ(titles.empty() ? std::string() : titles.front(), c.first) << c.name;
    // The panel's buttons are looked up by the filter's value plus one.
    EXPECT_FALSE(dialog->sort_panel()->button(static_cast<std::size_t>(c.filter) + 1)->IsEnabled())
        << c.name << ": the current filter's switch is disabled";
  }
}

TEST_F(CollectionsDialogTest, ACompileTakesTheSetOnceAndTheEffectHoldsTheNext) {
  // Two of each item and two ropes leave enough for a second compile after the first. When the
  // second tap then changes nothing, the running effect must be the reason and not a lack of
  // items.
  Hold(kHomeItems, 2);
  Hold({"tool_item_rope"}, 2);
  CollectionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  CollectionRow* row = dialog->collections_view()->GetRowView(kDialogHomeReturn);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->tool_bar(), nullptr);
  EXPECT_EQ(row->tool_bar()->state(), CollectionCompile::State::Ready);
  // The award is checked as a difference, so a gnome already in the save does no harm.
  const double gnomes = User::GetItemQuantity(kDialogGnome);

  row->tool_bar()->OnCompileCollectionBtnClick();
  // The compile is settled at the tap, before any frame: the gnome is added, and the camera and
  // the rope each go from 2 to 1. The animation that follows only shows the result.
  EXPECT_EQ(User::GetItemQuantity(kDialogGnome), gnomes + 1);
  EXPECT_EQ(User::GetItemQuantity(kHomeItems[0]), 1);
  EXPECT_EQ(User::GetItemQuantity("tool_item_rope"), 1);
  EXPECT_TRUE(User::getCompleteCollection(kDialogHomeReturn));
  EXPECT_TRUE(row->final_item()->in_effect());
  EXPECT_FALSE(dialog->input_enabled()) << "no input while the door opens";

  // A second tap during the effect compiles nothing, though the set could compile again.
  row->tool_bar()->OnCompileCollectionBtnClick();
  // The counts stay where the first tap left them: one gnome more than at the start and one camera
  // still held.
  EXPECT_EQ(User::GetItemQuantity(kDialogGnome), gnomes + 1);
  EXPECT_EQ(User::GetItemQuantity(kHomeItems[0]), 1);

  // The margin of 200 ms past the animation's length lets the effect end and hand input back to
  // the dialog.
  Frames(CollectionFinalItemView::ANIMATION_DURATION + 200);
  EXPECT_FALSE(row->final_item()->in_effect());
  EXPECT_TRUE(dialog->input_enabled());
  EXPECT_FALSE(row->final_item()->locked_door_img()->IsVisible());
}

TEST_F(CollectionsDialogTest, TheBadgesFollowTheReadyCountsAtTheNotice) {
  CollectionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  BadgeCounter* badge = dialog->collections_counter();
  // Starting with no items fixes the ready count at 0 for the first notice, whatever the save
  // held.
  Hold(kHomeItems, 0);
  User::GetDelegates().OnCollectionReadyQuantityChanged(Value());
  EXPECT_FALSE(badge->back_img()->IsVisible()) << "0 hides the badge";
  Hold(kHomeItems, 1);
  EXPECT_FALSE(badge->back_img()->IsVisible()) << "an item alone changes nothing before the notice";
  // The notice is raised by hand with an empty value, so the badge has to work out the count
  // itself: five items, one of each, make one ready set and the text "1".
  User::GetDelegates().OnCollectionReadyQuantityChanged(Value());
  EXPECT_TRUE(badge->back_img()->IsVisible());
  EXPECT_EQ(badge->message_lbl()->text(), "1");
  // The badge on the tab that is not selected is the dark one, so switching to the artifacts swaps
  // the two.
  EXPECT_TRUE(dialog->artifacts_counter()->dark());
  dialog->onTabClick(CollectionsDialog::Tabs::Artifacts);
  EXPECT_TRUE(badge->dark());
  EXPECT_FALSE(dialog->artifacts_counter()->dark());
}

TEST_F(CollectionsDialogTest, ASetAboveThePlayersLevelIsCoveredUntilTheLevelIsReached) {
  // The level is lowered before the opening, so the covers take their first state from level 1.
  User::SetUserLevel(1);
  CollectionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The second row, the passenger, opens at level 3.
  CollectionLockContainer* cover = dialog->collections_view()->locks()[1];
  // The state is optional until the cover has been given a set, so it is checked before being
  // dereferenced.
  ASSERT_TRUE(cover->lock_state().has_value());
  EXPECT_EQ(*cover->lock_state(), ObjectLockState::LEVEL);
  EXPECT_TRUE(cover->IsVisible());
  EXPECT_FALSE(cover->info_btn()->IsEnabled());
  // The disabled button still serves as a label: its text names the level that opens the set.
  EXPECT_NE(cover->info_btn()->text().find('3'), std::string::npos) << cover->info_btn()->text();
  EXPECT_FALSE(dialog->collections_view()->locks()[0]->IsVisible()) << "the first set is open";

  // The level rises while the dialog is open and nothing tells the cover. It finds out at its next
  // poll, so the test waits one poll interval and 100 ms more.
  User::SetUserLevel(3);
  Frames(CollectionLockContainer::kPollMs + 100);
  EXPECT_EQ(*cover->lock_state(), ObjectLockState::OPEN);
  EXPECT_FALSE(cover->IsVisible());
}

TEST_F(CollectionsDialogTest, AnItemsToggleAddsToTheWishlistAndRemovesAfterTheConfirmation) {
  // The wishlist is emptied first, so that the camera lands in slot 1 and the whole-list
  // comparison holds.
  for (const std::string& id : User::GetWishlist()) User::RemoveItemFromWishlist(id);
  CollectionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  CollectionRow* row = dialog->collections_view()->GetRowView(kDialogHomeReturn);
  ASSERT_NE(row, nullptr);
  CollectionItemView* camera = row->GetItemView(kHomeItems[0]);
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(camera->wishlist_btn(), nullptr);
  ASSERT_TRUE(camera->wishlist_btn()->IsVisible());

  // The click is sent to the inner button itself. The saved wishlist, the dialog's slot and the
  // toggle must agree right after it, with no frames played.
  camera->wishlist_btn()->add_btn()->Dispatch(engine::kEventClick);
  EXPECT_EQ(User::GetWishlist(), std::vector<std::string>{kHomeItems[0]});
  EXPECT_EQ(dialog->wishlist()->slot(1)->item_id(), kHomeItems[0]);
  EXPECT_TRUE(camera->wishlist_btn()->remove_btn()->IsVisible());

  // Removing is a two-step affair: this click just brings up the confirmation, and the frames let
  // it open.
  camera->wishlist_btn()->remove_btn()->Dispatch(engine::kEventClick);
  Frames(600);
  DeleteItemFromWishlistDialog* confirm = DeleteItemFromWishlistDialog::GetInstance(map_);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(User::GetWishlist().size(), 1u) << "nothing leaves before the confirmation";
  confirm->onOkButtonClick();
  Frames(600);
  EXPECT_TRUE(User::GetWishlist().empty());
  // After the confirmation the slot is empty again and the toggle is back to its add side.
  EXPECT_FALSE(dialog->wishlist()->slot(1)->item_id().has_value());
  EXPECT_TRUE(camera->wishlist_btn()->add_btn()->IsVisible());
}

TEST_F(CollectionsDialogTest, ScrollingToAnItemTurnsTheListToItsCollection) {
  CollectionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The dialog is left closed on the other tab, so the scroll below has to open it, change the tab
  // and turn the page. The pointer is used again afterwards, which relies on the same dialog
  // object being reopened.
  dialog->onTabClick(CollectionsDialog::Tabs::Artifacts);
  dialog->OnCloseBtnClick();
  Frames(600);
  // The argument is an item's id, not a collection's; the set it belongs to is looked up from it.
  CollectionsDialog::ScrollToCollection(map_, "collection_detective_pipe");
  Frames(600);
  EXPECT_EQ(dialog->current_tab(), CollectionsDialog::Tabs::Collections);
  // page() counts from 0, unlike RecordAt, so the third set is page 2.
  EXPECT_EQ(dialog->collections_view()->model().page(), 2) << "the detective is the third set";
  // Below its unlock level the row lies hidden under its cover, and nothing is pointed at.
  EXPECT_EQ(dialog->collections_view()->GetRowView("collection_detective"), nullptr);
  EXPECT_FALSE(dialog->pointer()->IsActive());
  dialog->OnCloseBtnClick();
  Frames(600);
  // Level 6 is enough to open the detective. It is set while the dialog is closed, so the second
  // scroll is a fresh opening with the row in view and the pointer on it.
  User::SetUserLevel(6);
  CollectionsDialog::ScrollToCollection(map_, "collection_detective_pipe");
  Frames(600);
  EXPECT_NE(dialog->collections_view()->GetRowView("collection_detective"), nullptr);
  EXPECT_TRUE(dialog->pointer()->IsActive());
}

TEST_F(CollectionsDialogTest, TheToolShopOpensFromTheToolBarAndRefreshesItAfterAPurchase) {
  CollectionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  CollectionToolBarView* bar = dialog->collections_view()->rows().front()->tool_bar();
  ASSERT_NE(bar, nullptr);
  // With no ropes held and the bar updated, the label starts from a known count, so adding one
  // rope must change it.
  User::RemoveItem("tool_item_rope", User::GetItemQuantity("tool_item_rope"));
  dialog->Update(true);
  bar->onBuyToolsClick();
  Frames(600);
  ToolSmallShopDialog* shop = ToolSmallShopDialog::GetInstance(map_);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->IsOpened()) << "the buy-tools button opens the set's tool shop";
  const std::string before = bar->tool_view(1)->tool_quantity_lbl()->text();
  // Adding the tool behind the shop's back leaves the label as it was; the bar does not follow the
  // inventory by itself.
  User::AddItem("tool_item_rope", 1);
  EXPECT_EQ(bar->tool_view(1)->tool_quantity_lbl()->text(), before);
  // The flag stands in for a real purchase in the shop. OK passes the refresh on to the tool bar
  // and clears the flag, so this purchase is not counted again at a later close.
  shop->SetPurchaseMade(true);
  shop->onOkButtonClick();
  Frames(600);
  const std::string after = bar->tool_view(1)->tool_quantity_lbl()->text();
  EXPECT_NE(after, before) << "OK after a purchase refreshes the tools";
  EXPECT_FALSE(shop->purchase_made());
}

TEST_F(CollectionsDialogTest,
       AToolShopCellAddsItsToolToTheWishlistAndRemovesItAfterTheConfirmation) {
  CollectionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  dialog->collections_view()->rows().front()->tool_bar()->onBuyToolsClick();
  Frames(600);
  ToolSmallShopDialog* shop = ToolSmallShopDialog::GetInstance(map_);
  ASSERT_TRUE(shop != nullptr && shop->IsOpened());
  // A cell holds a tool only if the shop lists one, so the count is checked before the first cell
  // is read.
  ASSERT_GE(shop->listed_count(), 1);
  // The reference is kept across the add and the removal, so the shop must refresh its cells in
  // place and not rebuild them.
  const ToolShopItemObject& rope = *shop->cells().front();
  ASSERT_NE(rope.wishlist_btn(), nullptr);
  ASSERT_TRUE(rope.wishlist_btn()->IsVisible());
  EXPECT_TRUE(rope.wishlist_btn()->add_btn()->IsVisible());
  rope.wishlist_btn()->add_btn()->Dispatch(engine::kEventClick);
  EXPECT_EQ(User::GetWishlist(), std::vector<std::string>{"tool_item_rope"});
  EXPECT_TRUE(rope.wishlist_btn()->remove_btn()->IsVisible()) << "the shop's cells refresh";
  // The collections dialog behind the shop shows the same wishlist, so its first slot has to
  // follow a change made in the shop's cell.
  EXPECT_EQ(dialog->wishlist()->slot(1)->item_id(), std::optional<std::string>("tool_item_rope"));
  rope.wishlist_btn()->remove_btn()->Dispatch(engine::kEventClick);
  Frames(600);
  DeleteItemFromWishlistDialog* confirm = DeleteItemFromWishlistDialog::GetInstance(map_);
  ASSERT_TRUE(confirm != nullptr && confirm->IsOpened());
  EXPECT_EQ(User::GetWishlist().size(), 1u) << "nothing leaves before the confirmation";
  // The shop's cells share the confirmation dialog with the collection items, and here too the
  // removal happens at its OK.
  confirm->onOkButtonClick();
  Frames(600);
  EXPECT_TRUE(User::GetWishlist().empty());
  EXPECT_TRUE(rope.wishlist_btn()->add_btn()->IsVisible());
}

}  // namespace
}  // namespace qm::testing
