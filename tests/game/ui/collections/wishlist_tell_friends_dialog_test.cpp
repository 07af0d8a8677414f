// The dialog that tells friends about the wishlist: the message names the wishlist's items up to
// the post limit, OK, the close button and the back key post once and then close, a tutorial
// hides the posting block and posts nothing; and the strip's button that leads to it.
#include "game/ui/collections/wishlist_tell_friends_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "game/bridges/social/recording_social.h"
#include "game/data/balance/balance_access.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/profile/user/user_wishlist.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/wishlist_container.h"
#include "game/ui/collections/wishlist_notices.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "game/ui/social/social_web_object.h"

namespace qm::testing {
namespace {

// The order counts, because the expected messages name the items from the front. Three items let a
// limit of 2 cut the list and a limit of 5 run past its end.
const std::vector<std::string> kWished = {"collection_home_return_camera",
                                          "collection_home_return_compass",
                                          "collection_home_return_letter"};

// An item without a name falls back to its id, so the expected message can still be built.
std::string Name(const std::string& id) {
  return CommonItems::GetItemName(id).value_or(id);
}

class WishlistTellFriendsDialogTest : public MapTest {
 protected:
  // A visible posting block needs both switches set here: no tutorial running and social posting
  // on. The test that hides the block flips them afterwards, once per case.
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    User::setTutorialActive(false);
    User::setSocialWeb(true);
    facebook_ = InstallTickedFacebook();
    // Each post is recorded as its picture id, a colon and its text, so one string shows both
    // which picture went out and what was said. The hook writes into this fixture's own list.
    facebook_->on_post = [this](const services::SocialPost& post) {
      posts_.push_back(ReadFeedEntry(post.text).picture_id + ": " + post.text);
    };
  }
  // Replaces the whole stored wishlist instead of adding to it, so cases don't build on each
  // other. No ids at all stores an empty table, not a missing value.
  static void Wish(const std::vector<std::string>& ids) {
    TableRef list = Table::New();
    for (const std::string& id : ids) list->Append(Value(id));
    User::GetKithavenSection()->Set("wishlist", list);
  }
  // Plays 600 frames so that the opening is over before a test reads or taps anything. The
  // instance is looked up afterwards and may be null, hence the assertion at every call.
  WishlistTellFriendsDialog* Open() {
    WishlistTellFriendsDialog::OpenInstance(map_);
    Frames(600);
    return WishlistTellFriendsDialog::GetInstance(map_);
  }
  SelectorScreen* map_ = nullptr;
  // Grows through the whole test, so a test that counts posts per case has to clear it first.
  std::vector<std::string> posts_;
  std::shared_ptr<RecordingSocial> facebook_;
};

TEST_F(WishlistTellFriendsDialogTest, TheMessageNamesTheItemsUpToThePostLimit) {
  struct Case {
    const char* name;
    Value limit;
    std::string names;
  };
  // With no limit in the balance one name is expected, not the whole list. A limit of 2 gives two
  // names joined by a comma, and 5 gives all three, with nothing added for the two places left
  // over.
  const Case cases[] = {
      {"no limit in the balance", Value(), Name(kWished[0])},
      {"a limit of two", Value(2), Name(kWished[0]) + ", " + Name(kWished[1])},
      {"a limit past the list", Value(5),
       Name(kWished[0]) + ", " + Name(kWished[1]) + ", " + Name(kWished[2])},
  };
  Wish(kWished);
  for (const Case& c : cases) {
    // The limit must be in the loaded balance before the dialog opens, since the message is read
    // right after the opening. An empty Value stands for a balance without the entry.
    Balance::StoreInLoadedData({"kithaven", "wishlist_facebook_post_limit"}, c.limit);
    WishlistTellFriendsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr) << c.name;
    ASSERT_TRUE(dialog->IsOpened()) << c.name;
    const std::string expected =
        "I am compiling collections in Quill Marsh and I am looking for: " + c.names +
        ". Can you help me?";
    EXPECT_EQ(dialog->social_info_msg(), expected) << c.name;
    EXPECT_EQ(dialog->info_lbl()->text(), expected) << c.name;
    // Closing at the end of each round makes the next round a real opening, with its message
    // composed under the new limit.
    dialog->onOkBtnClick();
    Frames(600);
    EXPECT_TRUE(dialog->IsClosed()) << c.name;
  }
  // An empty list gives an empty string whatever the limit, with no stray separator.
  EXPECT_EQ(WishlistTellFriendsDialog::CreateListOfItemsInWishlist({}, 3), "");
}

TEST_F(WishlistTellFriendsDialogTest, EveryWayOutPostsOnceThenCloses) {
  Wish(kWished);
  struct Case {
    const char* name;
    void (*leave)(WishlistTellFriendsDialog&);
  };
  // Each is tapped twice, as an impatient player does.
  const Case cases[] = {
      {"OK",
       [](WishlistTellFriendsDialog& d) {
         // The second call comes before any frame has played, while the dialog is still on its way
         // out. It must not send a second post.
         d.onOkBtnClick();
         d.onOkBtnClick();
       }},
      {"the close button",
       [](WishlistTellFriendsDialog& d) {
         d.OnCloseBtnClick();
         d.OnCloseBtnClick();
       }},
      {"the back key", [](WishlistTellFriendsDialog&) { engine::PressKey(engine::Key::Back); }},
  };
  for (const Case& c : cases) {
    // Without this the second case would find two posts, its own and the one left by the first
    // case.
    posts_.clear();
    WishlistTellFriendsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr) << c.name;
    // A visible block is the precondition for posting, so a missing post further down can't be put
    // down to a hidden block.
    EXPECT_TRUE(dialog->social_web()->IsVisible()) << c.name;
    c.leave(*dialog);
    Frames(600);
    EXPECT_TRUE(dialog->IsClosed()) << c.name;
    ASSERT_EQ(posts_.size(), 1u) << c.name;
    // Searching backwards from position 0 can match nowhere but at the start, so this checks the
    // prefix: the post carries the wishlist picture.
    EXPECT_EQ(posts_.front().rfind("wishlist: ", 0), 0u) << c.name;
    EXPECT_NE(posts_.front().find("I am compiling collections in Quill Marsh"), std::string::npos)
        << c.name;
  }
}

TEST_F(WishlistTellFriendsDialogTest, ATutorialOrSocialPostingOffHidesTheBlockAndPostsNothing) {
  Wish(kWished);
  struct Case {
    const char* name;
    bool tutorial;
    bool social;
  };
  // Each case leaves one reason for hiding the block: in the first social posting is on and the
  // tutorial alone hides it, in the second no tutorial runs and the social switch alone does.
  const Case cases[] = {{"a tutorial runs", true, true}, {"social posting off", false, false}};
  for (const Case& c : cases) {
    User::setTutorialActive(c.tutorial);
    User::setSocialWeb(c.social);
    WishlistTellFriendsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_FALSE(dialog->social_web()->IsVisible()) << c.name;
    dialog->OnCloseBtnClick();
    Frames(600);
    EXPECT_TRUE(dialog->IsClosed()) << c.name;
  }
  // The list isn't cleared between the cases, so one check at the end covers both closings.
  EXPECT_TRUE(posts_.empty());
}

TEST_F(WishlistTellFriendsDialogTest, TheStripsButtonLeadsByTheListAndTheSwitch) {
  struct Case {
    const char* name;
    std::vector<std::string> wished;
    bool switch_on;
    bool tell_friends, empty_notice, not_available;
  };
  // The last case keeps the items wished, which shows that the switch decides before the list
  // does: the player gets the not-available dialog even with something to tell.
  const Case cases[] = {
      {"items wished", kWished, true, true, false, false},
      {"an empty list", {}, true, false, true, false},
      {"the switch off", kWished, false, false, false, true},
  };
  for (const Case& c : cases) {
    Wish(c.wished);
    Balance::StoreInLoadedData({"kithaven", "wishlist_enable"}, c.switch_on);
    CollectionsDialog::OpenInstance(map_);
    Frames(600);
    CollectionsDialog* collections = CollectionsDialog::GetInstance(map_);
    ASSERT_NE(collections, nullptr) << c.name;
    WishlistContainer* strip = collections->wishlist();
    ASSERT_NE(strip, nullptr) << c.name;
    ASSERT_NE(strip->tell_friends_btn(), nullptr) << c.name;
    // The button stays visible in all three cases, even with the switch off. What changes is where
    // a click leads.
    EXPECT_TRUE(strip->tell_friends_btn()->IsVisible()) << c.name;
    strip->onTellFriendsClick();
    Frames(600);
    // A dialog that was not opened may have no instance, so null counts as not open. All three
    // dialogs are checked in every case, which also catches two opening at once.
    auto open = [&](engine::Dialog* d) { return d != nullptr && d->IsOpened(); };
    EXPECT_EQ(open(WishlistTellFriendsDialog::GetInstance(map_)), c.tell_friends) << c.name;
    EXPECT_EQ(open(EmptyWishlistInfoDialog::GetInstance(map_)), c.empty_notice) << c.name;
    EXPECT_EQ(open(SelectorNotAvailableDialog::GetInstance(map_)), c.not_available) << c.name;
    // Clears the collections dialog and whatever the click opened. A dialog left over would
    // otherwise count as open in the next case.
    for (engine::Dialog* d : map_->OpenDialogs()) d->Close();
    Frames(600);
  }
}

}  // namespace
}  // namespace qm::testing
