// The level-up dialog on a playing screen over the shipped balance: each showing pays the coins
// and stamps of its own level, refills energy, closes and writes the save; the confirmation runs
// once however many of its ways arrive; the layout variant follows the tutorial, the locations
// and the social features; the silent path pays by the balance's switch.
#include "game/ui/progress/experience_level_up_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/text_files.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/data/balance/balance_access.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/managers/quest_manager.h"
#include "game/ui/progress/level_up_unlocked_locations_object.h"
#include "game/ui/selectors/level_cap_reached_dialog.h"
#include "game/ui/social/social_web_object.h"

namespace qm::testing {
namespace {

// A playing screen that, as the town map, shows the drops it is asked to show: here it notes them.
// The map as the level-up sees it: the rewards dropped on it and the quests it is given.
class LevelUpDropScreen : public PlayScreen, public ItemInSceneTarget, public QuestHost {
 public:
  LevelUpDropScreen(std::string id, BaseJournal* journal, std::vector<std::string>* steps)
      : PlayScreen(std::move(id), journal), steps_(steps) {
    QuestManager::ShowColumn(*this);
  }
  ~LevelUpDropScreen() override {
    if (HasRun()) QuestManager::DropColumn(*this);
  }
  void AddItemInScene(double, double coins, double stamps, double, const TableRef&) override {
    steps_->push_back("drop " + std::to_string(int(coins)) + " " + std::to_string(int(stamps)));
  }
  QuestNotices& GetQuestNotices() override { return notices_; }
  bool HasQuestCell(std::string_view) const override { return false; }
  void AssignQuest(const std::string& quest_id) override { steps_->push_back("quest " + quest_id); }
  bool AssignToQuestPanel(const std::string&) override { return false; }
  void InstantCompleteQuest(const std::string&) override {}
  void DropQuestReward(double energy, double coins, double stamps, double experience,
                       const TableRef& items) override {
    AddItemInScene(energy, coins, stamps, experience, items);
  }

 private:
  std::vector<std::string>* steps_;
  QuestNotices notices_;
};

// One quest of the registry starts at each of the levels 2, 3 and 5.
void RegisterLevelQuests() {
  TableRef balance = DeepCopy(Balance::Data().PlainTable());
  TableRef settings = Table::New();
  TableRef records = Table::New();
  for (int level : {2, 3, 5}) {
    const std::string id = "level_" + std::to_string(level);
    settings->Set(id, Table::Map({{"start_by_level_up", level}, {"tasks", Table::New()}}));
    records->Set(id, Table::Map({{"Tasks", Table::List({Value(Table::Map({{"id", "t"}}))})}}));
  }
  balance->Set("quests_settings", settings);
  Balance::Publish(Balance::Ref(Value(balance)));
  QuestManager::InitializeFrom({{"quests.tbl", Table::Map({{"story_line_quests", records}})}},
                               nullptr);
}

class LevelUpDialogTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    for (const char* file :
         {"assets/data/scripts/dialogs/desc/experience_level_up_dialog_desc.tbl",
          "assets/data/scripts/desc/level_up_unlocked_locations_desc.tbl",
          "assets/data/scripts/screens/dialog_back_effect_desc.tbl",
          "assets/data/scripts/dialogs/desc/selector_level_cap_reached_dialog_desc.tbl",
          "assets/data/scripts/desc/social_web_desc.tbl",
          "assets/data/scripts/system/string-table.tbl"})
      CopySourceFile(file);
    PublishShippedBalance();
    if (HasFatalFailure()) return;
    User::setTutorialActive(false);
    RegisterLevelQuests();
    screen = LoadPlayScreen<LevelUpDropScreen>("SelectorScreen", &journal, &steps);
    ASSERT_NE(screen, nullptr);
  }
  ExperienceLevelUpDialog* Show(int64_t level) {
    User::SetUserLevel(level);
    ExperienceLevelUpDialog* dialog = ExperienceLevelUpDialog::OpenInstance(screen);
    for (int i = 0; i < 60; ++i) engine::Frame(16);
    return dialog;
  }
  static void Frames(int n = 60) {
    for (int i = 0; i < n; ++i) engine::Frame(16);
  }

  BaseJournal journal;
  std::vector<std::string> steps;
  PlayScreen* screen = nullptr;
};

TEST_F(LevelUpDialogTest, TheConfirmationRunsOnceWhicheverWaysArrive) {
  ExperienceLevelUpDialog* dialog = Show(2);
  ASSERT_TRUE(dialog->IsOpened());
  const double coins = User::GetMoneyValue();
  const double stamps = User::GetPremiumValue();
  dialog->onOkBtnClick();     // OK
  dialog->onOkBtnClick();     // the round close button in the same frame
  Tap(dialog->cancel_btn());  // and later taps while it closes
  Frames();
  dialog->onOkBtnClick();  // the back key on a closed dialog
  EXPECT_EQ(User::GetMoneyValue(), coins + 300);
  EXPECT_EQ(User::GetPremiumValue(), stamps + 2);
  EXPECT_EQ(steps, (std::vector<std::string>{"drop 300 2", "quest level_2"}));
  EXPECT_TRUE(dialog->IsClosed());
}

TEST_F(LevelUpDialogTest, EachQueuedShowingPaysItsOwnLevelAndTheEnergyFollowsTheLiveLevel) {
  User::SetValueEnergy(10);
  User::SetUserLevel(3);
  ExperienceLevelUpDialog* dialog = ExperienceLevelUpDialog::CreateInstance(screen);
  dialog->SetExperienceLevel(2);
  dialog->SetExperienceLevel(3);
  dialog->Open();
  Frames();
  EXPECT_EQ(dialog->level_value_lbl()->text(), "2");
  EXPECT_EQ(dialog->money_reward_lbl()->text(), "+300");
  dialog->onOkBtnClick();
  EXPECT_EQ(User::GetValueEnergy(), User::GetMaxValueEnergy()) << "refilled to the live cap";
  Frames();
  dialog->Open();
  Frames();
  EXPECT_EQ(dialog->level_value_lbl()->text(), "3");
  EXPECT_EQ(dialog->money_reward_lbl()->text(), "+350");
  dialog->onOkBtnClick();
  Frames();
  EXPECT_EQ(steps, (std::vector<std::string>{"drop 300 2", "quest level_2", "drop 350 2",
                                             "quest level_3"}));
  EXPECT_TRUE(dialog->WaitingLevels().empty());
}

TEST_F(LevelUpDialogTest, TheVariantFollowsTheTutorialTheLocationsAndTheSocialFeatures) {
  User::setTutorialActive(true);
  ExperienceLevelUpDialog* dialog = Show(2);
  EXPECT_EQ(dialog->getDialogType(), ExperienceLevelUpDialog::Variant::NoSocialWebAndNoScrollbar);
  EXPECT_FALSE(dialog->unlocked_locations_cnt()->IsVisible());
  EXPECT_FALSE(dialog->social_web()->IsVisible());
  dialog->onOkBtnClick();
  Frames();
  EXPECT_EQ(steps, (std::vector<std::string>{"drop 300 2", "quest level_2"}))
      << "no post during the tutorial";
}

TEST_F(LevelUpDialogTest, TheSilentLevelUpPaysByTheBalancesSwitch) {
  const double coins = User::GetMoneyValue();
  User::SetUserLevel(5);
  ExperienceLevelUpDialog::RunAutoLevelUpSteps(screen, 5);
  EXPECT_EQ(User::GetMoneyValue(), coins + 450);
  EXPECT_EQ(steps, (std::vector<std::string>{"drop 450 5", "quest level_5"}));
  EXPECT_EQ(LevelCapReachedDialog::GetInstance(screen), nullptr);
  ExperienceLevelUpDialog::LevelCapDialogOpenIfNeeded(screen, 50);
  EXPECT_NE(LevelCapReachedDialog::GetInstance(screen), nullptr) << "the level cap's notice";
}

}  // namespace
}  // namespace qm::testing
