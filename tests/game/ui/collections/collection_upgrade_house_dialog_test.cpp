// The house-upgrade dialog after a first compile: its layout by the social mode, OK that takes the
// map to the house without posting, and the close button that posts first.
#include "game/ui/collections/collection_upgrade_house_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bridges/social/recording_social.h"
#include "game/common/utils/layout_fields.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/collections/collection_compile_reward.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/social/social_web_object.h"

namespace qm::testing {
namespace {

constexpr const char* kGnome = "collection_home_return_gnome_final";

class CollectionUpgradeHouseDialogTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    // The tutorial is switched off because it suppresses the social mode even when posting is
    // enabled, as the third layout case shows.
    User::setTutorialActive(false);
    facebook_ = InstallTickedFacebook();
    // Each entry reads "<picture id>: <text>", with the picture id parsed from the post's own
    // text. The handler writes to the fixture's member, so posts from several openings add up
    // until a test clears them.
    facebook_->on_post = [this](const services::SocialPost& post) {
      posts_.push_back(ReadFeedEntry(post.text).picture_id + ": " + post.text);
    };
  }
  CollectionUpgradeHouseDialog* Open() {
    CollectionUpgradeHouseDialog::OpenInstance(map_, kGnome);
    Frames(600);
    return CollectionUpgradeHouseDialog::GetInstance(map_);
  }
  SelectorScreen* map_ = nullptr;
  std::vector<std::string> posts_;
  std::shared_ptr<RecordingSocial> facebook_;
};

TEST_F(CollectionUpgradeHouseDialogTest, TheSocialModeMovesTheDialogAndShowsTheBlock) {
  struct Case {
    const char* name;
    bool social;
    bool tutorial;
    bool expected;
  };
  // The mode needs posting on and the tutorial off: true with true gives false, as does false with
  // false.
  const Case cases[] = {{"social posting off", false, false, false},
                        {"social posting on", true, false, true},
                        {"social posting on, tutorial running", true, true, false}};
  for (const Case& c : cases) {
    // Both flags are set before the opening, so the dialog is laid out for this round's case.
    User::setSocialWeb(c.social);
    User::setTutorialActive(c.tutorial);
    CollectionUpgradeHouseDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr) << c.name;
    ASSERT_TRUE(dialog->IsOpened()) << c.name;
    EXPECT_EQ(dialog->IsSocialEnabled(), c.expected) << c.name;
    EXPECT_EQ(dialog->social_web()->IsVisible(), c.expected) << c.name;
    EXPECT_NE(dialog->info_lbl()->text().find("Home Return"), std::string::npos) << c.name;
    EXPECT_GT(dialog->compile_reward()->OpenCellCount(), 0) << c.name;
    dialog->onOkBtnClick();
    Frames(600);
    EXPECT_TRUE(dialog->IsClosed()) << c.name;
  }
  // posts_ is not cleared between rounds, so this one check covers OK in all three cases,
  // including the one with the social block shown.
  EXPECT_TRUE(posts_.empty()) << "OK never posts";
}

TEST_F(CollectionUpgradeHouseDialogTest, TheCloseButtonPostsOnceAndOnlyInTheSocialMode) {
  User::setSocialWeb(true);
  CollectionUpgradeHouseDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  dialog->OnCloseBtnClick();
  // No frame is played between the two taps, so the second arrives while the first close is still
  // under way and must not post again.
  dialog->OnCloseBtnClick();
  Frames(600);
  ASSERT_EQ(posts_.size(), 1u);
  // rfind with position 0 can match only at the start, so the result is 0 when the entry begins
  // with the gnome's id and npos otherwise.
  EXPECT_EQ(posts_.front().rfind(std::string(kGnome) + ": ", 0), 0u);
  EXPECT_TRUE(dialog->IsClosed());

  User::setSocialWeb(false);
  // The earlier post is dropped so that the empty list below speaks for this close alone.
  posts_.clear();
  Open()->OnCloseBtnClick();
  Frames(600);
  EXPECT_TRUE(posts_.empty());
}

TEST_F(CollectionUpgradeHouseDialogTest, AnItemNeitherRegistryKnowsOpensNothing) {
  CollectionUpgradeHouseDialog::OpenInstance(map_, "no_such_final_item");
  Frames(600);
  CollectionUpgradeHouseDialog* dialog = CollectionUpgradeHouseDialog::GetInstance(map_);
  // The instance may be absent or present but closed; either means nothing was opened. A null
  // screen, by contrast, is an assertion.
  EXPECT_TRUE(dialog == nullptr || dialog->IsClosed());
  EXPECT_THROW(CollectionUpgradeHouseDialog::OpenInstance(nullptr, kGnome), GameAssertion);
}

}  // namespace
}  // namespace qm::testing
