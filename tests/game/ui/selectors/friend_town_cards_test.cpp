// A friend's town on a tablet and a phone: the help cards of its three panels (the visit actions,
// the reputation and the strength), each opened by a tap on its control, centred on the screen
// with its own texts, read whole under the layout check and closed by its OK or the back key; for
// a player who is no friend the first two answer with the not-a-friend notice. And the town's
// screenshot button behind its content gate, the refill of a level-up dropped there as strength,
// and the support entry that lands the reputation points on the next level's threshold.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/run.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/field_path.h"
#include "engine/input.h"
#include "engine/stage.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/downloads/dlc_table.h"
#include "game/kit/base/device_cases.h"
#include "game/layout_check/layout_check.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/kithaven/friend_saves.h"
#include "game/store/user_saves.h"
#include "game/ui/achievements/achievements_dialog.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/selectors/friend_selector_award_container.h"
#include "game/ui/selectors/friend_selector_bottom_panel.h"
#include "game/ui/selectors/friend_selector_screen.h"
#include "game/ui/selectors/friend_selector_top_panel.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/reputation_level_up_dialog.h"
#include "game/ui/selectors/reputation_panel.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "game/ui/selectors/selector_photo.h"
#include "game/ui/selectors/visit_friends_reward.h"
#include "game/ui/shop/strength_panel.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"
#include "game/ui/tutorial/tutorial_hint_inner_dialog.h"
#include "services/local_downloads.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// A friends service to which "ann-1" is an actual friend and every other id a stranger.
class AnnsFriends : public services::LocalFriends {
 public:
  AnnsFriends() : LocalFriends({}) {}
  services::FriendData GetFriendData(const std::string& id) const override {
    services::FriendData data;
    data.name = id == "ann-1" ? "Ann" : "Stranger";
    data.type = id == "ann-1" ? services::FriendType::Actual : services::FriendType::Unknown;
    return data;
  }
};

// One help card and the control that opens it.
struct HelpCard {
  const char* name;
  const char* control;  // the path of its button from the town
  const char* text_id;
};
const HelpCard kHelpCards[] = {
    {"actions", "friend_selector_bottom_panel.avatar_actions_hint_btn",
     "tutorial_visit_friend_action_points_panel_info_lbl"},
    {"reputation", "friend_selector_top_panel.reputation_panel.hint_btn",
     "tutorial_visit_friend_reputation_panel_info_lbl"},
    {"strength", "friend_selector_top_panel.strength_panel.hint_btn",
     "tutorial_visit_friend_strength_panel_info_lbl"},
};

class FriendTownCardsTest : public MapTest, public ::testing::WithParamInterface<DeviceCase> {
 protected:
  void SetUp() override {
    const DeviceCase& d = GetParam();
    map_ = StartOnMap(Device(d.device_class, d.width, d.height));
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    User::setTutorialActive(false);
    services::Install(std::make_shared<AnnsFriends>());
    FriendSaves::SetData(DeepCopy(UserSaves::Data()));
  }
  // The town of the player, faded in as the friends service's visit leaves it.
  FriendSelectorScreen* Visit(const std::string& player) {
    qm::Run().Get<Kithaven::VisitActionsState>().visit.id = player;
    auto* town =
        dynamic_cast<FriendSelectorScreen*>(FadeTo(std::string(LocationsId::FriendSelectorScreen)));
    // The daily visit reward comes first on a friend's first visit of the day.
    Frames(1500);
    if (town)
      if (VisitFriendsRewardDialog* reward = VisitFriendsRewardDialog::GetInstance(town))
        reward->Close();
    Frames(1000);
    return town;
  }
  // Taps the centre of the widget at the path.
  static bool Tap(engine::Screen& screen, const std::string& path) {
    engine::Widget* w = engine::ResolveFieldPath(screen, path);
    if (!w) return false;
    const engine::Rect r = w->rect();
    engine::TapAt(r.x + r.w / 2, r.y + r.h / 2);
    Frames(600);
    return true;
  }
  // What the layout check finds in the open help card, its box included.
  static std::vector<std::string> Findings(const TutorialHintDialog& card) {
    std::vector<std::string> found;
    for (const LayoutCheck::Layer& layer : LayoutCheck::StageLayers())
      if (layer.root == &card || layer.root == card.inner_dialog())
        for (const std::string& f : LayoutCheck::CheckLayer(layer)) found.push_back(f);
    return found;
  }
  // The strength drops the town's award layer holds, waiting or fallen.
  static std::size_t StrengthDrops(const FriendSelectorScreen& town) {
    std::size_t n = 0;
    for (const auto* list :
         {&town.award_container()->waiting(), &town.award_container()->dropped()})
      for (const SelectorAwardContainer::Record& r : *list) n += r.type == "strength";
    return n;
  }
  SelectorScreen* map_ = nullptr;
};

TEST_P(FriendTownCardsTest, EachHelpCardOpensCentredWithItsTextsAndCloses) {
  FriendSelectorScreen* town = Visit("ann-1");
  ASSERT_NE(town, nullptr);
  const UI::ScreenSize screen = UI::GetScreenSize();
  for (const HelpCard& c : kHelpCards) {
    for (const char* close : {"ok", "back key"}) {
      SCOPED_TRACE(std::string(c.name) + ", closed by " + close);
      ASSERT_TRUE(Tap(*town, c.control)) << "no control " << c.control;
      TutorialHintDialog* card = TutorialHintDialog::GetInstance(town);
      ASSERT_NE(card, nullptr);
      ASSERT_TRUE(card->IsDialogOpened());
      EXPECT_EQ(card->control(), nullptr);
      const engine::Point at = LayoutFields::PairAt(card->settings_table(), "offset");
      EXPECT_EQ(at.x, screen.width / 2);
      EXPECT_EQ(at.y, screen.height / 2);
      EXPECT_EQ(card->settings_table()->Get("text").String(), GetString("tutorial", c.text_id));
      for (const std::string& f : Findings(*card)) ADD_FAILURE() << f;
      if (std::string(close) == "ok")
        card->OnCancelBtnClick();
      else
        town->processBackPressed();
      Frames(800);
      EXPECT_FALSE(card->IsDialogOpened());
      EXPECT_EQ(engine::CurrentScreen(), town) << "the back key closes the card, it does not leave";
    }
  }
}

TEST_P(FriendTownCardsTest, ForAStrangerTheActionsAndReputationCardsSayNotAFriend) {
  FriendSelectorScreen* town = Visit("bob-2");
  ASSERT_NE(town, nullptr);
  ASSERT_FALSE(town->is_friend());
  for (const HelpCard& c : kHelpCards) {
    if (std::string(c.name) == "strength") continue;  // the panel stands only for a friend
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Tap(*town, c.control));
    TutorialHintDialog* card = TutorialHintDialog::GetInstance(town);
    EXPECT_FALSE(card && card->IsDialogOpened());
    SelectorNotAvailableDialog* notice = SelectorNotAvailableDialog::GetInstance(town);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsOpened());
    notice->Close();
    Frames(800);
  }
}

TEST_P(FriendTownCardsTest, TheScreenshotOpensThePhotoOnlyWithItsPackHere) {
  FriendSelectorScreen* town = Visit("ann-1");
  ASSERT_NE(town, nullptr);
  // Content packs on, the photo's pack missing: the pack is asked for, over the town's panels.
  auto downloads = std::make_shared<services::LocalDownloads>("");
  services::Install(downloads);
  Dlc::Set(Table::Map(
      {{"downloads", Table::Map({{std::string(DownloadPackId::CommonInterface), Table::New()}})}}));
  engine::DeviceProfile profile = engine::Device();
  profile.downloads_enabled = true;
  engine::SetDevice(profile);
  ASSERT_TRUE(Tap(*town, "friend_selector_bottom_panel.screenshot_btn"));
  engine::Dialog* asked = DownloadNeedContentDownloadDialog::GetInstance(town);
  if (!asked || !asked->IsOpened()) asked = DownloadContentDialog::GetInstance(town);
  ASSERT_NE(asked, nullptr);
  EXPECT_TRUE(asked->IsOpened());
  EXPECT_GT(asked->z(), town->bottom_panel()->z()) << "over the town's panels";
  EXPECT_EQ(SelectorPhotoPreviewDialog::GetInstance(town), nullptr);
  asked->Close();
  Frames(800);
  // Content packs off: the photo.
  profile.downloads_enabled = false;
  engine::SetDevice(profile);
  ASSERT_TRUE(Tap(*town, "friend_selector_bottom_panel.screenshot_btn"));
  Frames(1000);
  SelectorPhotoPreviewDialog* preview = SelectorPhotoPreviewDialog::GetInstance(town);
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->IsOpened());
  EXPECT_NE(preview->screenshot(), nullptr);
}

TEST_P(FriendTownCardsTest, ALevelUpRefillDropsItsStrengthOnTheTown) {
  FriendSelectorScreen* town = Visit("ann-1");
  ASSERT_NE(town, nullptr);
  struct Case {
    const char* name;
    double strength;  // before the refill; the cap stays the town's
    bool drops;
  };
  const double cap = User::GetMaxStrengthValue();
  for (const Case& c : {Case{"below the cap", cap - 7, true}, Case{"at the cap", cap, false}}) {
    SCOPED_TRACE(c.name);
    User::SetStrengthValue(c.strength);
    const std::size_t before = StrengthDrops(*town);
    const double gained = User::UpgradeStrengthOnLevelUp(town);
    EXPECT_EQ(gained, c.drops ? 7 : 0);
    EXPECT_EQ(StrengthDrops(*town), before + (c.drops ? 1 : 0));
    Frames(600);
  }
}

TEST_P(FriendTownCardsTest, TheSupportEntryLandsThePointsOnTheNextThreshold) {
  FriendSelectorScreen* town = Visit("ann-1");
  ASSERT_NE(town, nullptr);
  const double step = Balance::GetLevelUpNecessaryReputation(2);
  ASSERT_GT(step, 0);
  struct Case {
    const char* name;
    double gain;  // points earned first, one level at most
  };
  // From level 1: 2.5 steps raise level 2 only, so the points stand half a step above level 3's
  // threshold; then half a step more at level 3 stands half a step below level 4's.
  for (const Case& c : {Case{"above the threshold", 2.5 * step}, Case{"below it", step / 2}}) {
    SCOPED_TRACE(c.name);
    User::AddReputationExperience(c.gain);
    Frames(1000);
    if (ReputationLevelUpDialog* shown = ReputationLevelUpDialog::GetInstance(town)) {
      shown->onOkBtnClick();
      Frames(1000);
    }
    const int64_t level = User::GetReputationLevel();
    ReputationLevelUpDialog::SupportOpenInstance(*town);
    EXPECT_EQ(User::GetReputationLevel(), level + 1);
    EXPECT_EQ(User::GetReputationExperience(), Balance::GetLevelUpNecessaryReputation(level + 1));
    Frames(1000);
    ReputationLevelUpDialog* dialog = ReputationLevelUpDialog::GetInstance(town);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsOpened()) << "the town's level notice opens it";
    dialog->onOkBtnClick();
    Frames(1000);
  }
}

// The bar declares the friend's trophy room and collections but shows no button for them; when
// either event is raised the view opens over a still picture of the town, and the live town comes
// back when it closes, by its close button or the back key.
TEST_P(FriendTownCardsTest, TheFriendsTrophyRoomAndCollectionsStandOverAStillPictureOfTheTown) {
  FriendSelectorScreen* town = Visit("ann-1");
  ASSERT_NE(town, nullptr);
  for (const char* button : {"achievements_btn", "collections_btn"})
    EXPECT_EQ(
        engine::ResolveFieldPath(*town, std::string("friend_selector_bottom_panel.") + button),
        nullptr)
        << button;
  struct Case {
    const char* name;
    std::string_view dialog_id;
    bool by_back_key;
  };
  const Case cases[] = {
      {"trophy room, close button", AchievementsDialog::kDialogId, false},
      {"trophy room, back key", AchievementsDialog::kDialogId, true},
      {"collections, close button", CollectionsDialog::kDialogId, false},
      {"collections, back key", CollectionsDialog::kDialogId, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(town->static_back()->IsVisible());
    if (c.dialog_id == AchievementsDialog::kDialogId)
      town->bottom_panel()->onAchievementsButtonClick();
    else
      town->bottom_panel()->onCollectionsClick();
    Frames(1000);
    engine::Dialog* view = c.dialog_id == AchievementsDialog::kDialogId
                               ? static_cast<engine::Dialog*>(AchievementsDialog::GetInstance(town))
                               : static_cast<engine::Dialog*>(CollectionsDialog::GetInstance(town));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsOpened());
    EXPECT_TRUE(town->static_back()->IsVisible());
    EXPECT_GT(view->z(), town->static_back()->z());
    if (c.by_back_key)
      engine::PressKey(engine::Key::Back);
    else
      ASSERT_TRUE(Tap(*town, std::string(c.dialog_id) + ".close_btn"));
    Frames(1000);
    EXPECT_FALSE(view->IsOpened());
    EXPECT_FALSE(town->static_back()->IsVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, FriendTownCardsTest, ::testing::Values(kTablet43, kPhone),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                           return NameOf(info.param.name);
                         });

}  // namespace
}  // namespace qm::testing
