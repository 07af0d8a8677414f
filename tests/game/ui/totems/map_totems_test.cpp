// The totems on the town map: a house raised to a totem level announces it through the map's
// queue and the totem appears once the queue has emptied; a tap while it charges opens the info
// dialog, which counts down and closes when the totem is due; the clock fills it and a tap pays
// its award onto the map once; the level dialog's list walks its totems in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/common/constants/game_constants.h"
#include "game/data/items_data/locations.h"
#include "game/data/items_data/totem_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/totems/totem_info_dialog.h"
#include "game/ui/totems/totem_receive_dialog.h"
#include "game/ui/totems/totems_container.h"

namespace qm::testing {
namespace {

const std::string kStation(TotemItemId::RailwayStation);
const std::string kPolice(TotemItemId::Police);

class MapTotemsTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    ASSERT_NE(map_->totems_cnt(), nullptr);
    User::setTutorialActive(false);
    User::SetTotemTutorialFinished();
  }
  // Raises every location of the totem's house to the level, so the house's badge is that level.
  static void RaiseHouseOf(const std::string& totem, int64_t level) {
    for (const std::string& location :
         Locations::GetHouseLocationsList(TotemItemsFunc::GetTotemHouseId(totem))) {
      User::SetLocationPurchase(location);
      User::SetLocationMasteringLevel(location, level);
    }
  }
  static bool WaitOpen(engine::Dialog* dialog) {
    for (int i = 0; i < 200 && !dialog->IsOpened(); ++i) engine::Frame(16);
    return dialog->IsOpened();
  }
  static double Now() { return std::floor(engine::DeviceTime()); }
  SelectorScreen* map_ = nullptr;
};

TEST_F(MapTotemsTest, AFreshTownAnnouncesNoTotem) {
  map_->InitializeTotems();
  Frames(600);
  EXPECT_FALSE(map_->Totems()->IsAnyTotemExist());
  EXPECT_EQ(TotemReceiveDialog::GetInstance(map_), nullptr);
}

TEST_F(MapTotemsTest, ANewBronzeTotemIsAnnouncedAndAppearsOnceTheQueueIsEmpty) {
  RaiseHouseOf(kStation, 2);
  map_->InitializeTotems();
  TotemReceiveDialog* dialog = TotemReceiveDialog::GetInstance(map_);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(WaitOpen(dialog));
  EXPECT_EQ(dialog->totem_id(), kStation);
  Totem* totem = map_->totems_cnt()->Find(kStation);
  ASSERT_NE(totem, nullptr);
  EXPECT_FALSE(totem->IsVisible());
  dialog->onOkBtnClick();
  Frames(600);
  EXPECT_TRUE(totem->IsVisible());
  Frames(1100);
  EXPECT_EQ(map_->GetTotemControl(kStation)->sprite(), TotemItemsFunc::GetTotemSprite(kStation, 1));
  // The announcement was made once.
  map_->InitializeTotems();
  Frames(600);
  EXPECT_FALSE(dialog->IsOpened());
}

TEST_F(MapTotemsTest, TwoTotemsRaisedInOnePassAreAnnouncedOneAfterTheOther) {
  RaiseHouseOf(kStation, 2);
  RaiseHouseOf(kPolice, 2);
  map_->InitializeTotems();
  TotemReceiveDialog* dialog = TotemReceiveDialog::GetInstance(map_);
  ASSERT_NE(dialog, nullptr);
  std::vector<std::string> shown;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(WaitOpen(dialog));
    shown.push_back(dialog->totem_id());
    dialog->onOkBtnClick();
    Frames(600);
  }
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> expected{kStation, kPolice};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(dialog->IsOpened());
}

TEST_F(MapTotemsTest, TheInfoDialogCountsDownAndTheFullTotemPaysOnce) {
  RaiseHouseOf(kStation, 4);  // Silver: shown at once
  map_->InitializeTotems();
  if (TotemReceiveDialog* dialog = TotemReceiveDialog::GetInstance(map_)) {
    ASSERT_TRUE(WaitOpen(dialog));
    dialog->onOkBtnClick();
    Frames(600);
  }
  ASSERT_TRUE(map_->Totems()->IsAnyTotemExist());
  const double due = *User::getTotemRespawnTime(kStation);
  engine::SetDeviceTime(due - 2);
  map_->Totems()->OnTotemClick(kStation);
  TotemInfoDialog* info = TotemInfoDialog::GetInstance(map_);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(WaitOpen(info));
  EXPECT_EQ(info->GetTotemRespawnTime(), 2);
  const std::string two_seconds = info->award_timer()->timer_lbl()->text();
  engine::SetDeviceTime(due - 1);
  Frames(1000);
  EXPECT_NE(info->award_timer()->timer_lbl()->text(), two_seconds);
  engine::SetDeviceTime(due);
  Frames(1600);
  EXPECT_FALSE(info->IsOpened());
  EXPECT_TRUE(User::isTotemFull(kStation));
  const double coins = User::GetMoneyValue();
  map_->Totems()->OnTotemClick(kStation);
  Frames(600);
  EXPECT_GT(User::GetMoneyValue(), coins);
  EXPECT_FALSE(User::isTotemFull(kStation));
  const double paid = User::GetMoneyValue();
  map_->Totems()->OnTotemClick(kStation);  // charging again: the info dialog, no second award
  Frames(600);
  EXPECT_EQ(User::GetMoneyValue(), paid);
  EXPECT_TRUE(info->IsOpened());
}

TEST_F(MapTotemsTest, AFriendsBoostShowsItsMarkAndPaysItsAwardOnceWithTheNextCollection) {
  RaiseHouseOf(kStation, 4);  // Silver: 400 coins, and the default boost of 100
  User::InitTotem(kStation);
  User::SetTotemBoost(kStation, true);
  map_->InitializeTotems();
  Totem* totem = map_->totems_cnt()->Find(kStation);
  ASSERT_NE(totem, nullptr);
  EXPECT_TRUE(totem->check_mark()->IsVisible());
  map_->Totems()->SetTotemFull(kStation);
  double coins = User::GetMoneyValue();
  map_->Totems()->OnTotemClick(kStation);
  EXPECT_EQ(User::GetMoneyValue() - coins, 500);
  EXPECT_FALSE(User::IsTotemBoosted(kStation));
  EXPECT_FALSE(totem->check_mark()->IsVisible());
  map_->Totems()->SetTotemFull(kStation);
  coins = User::GetMoneyValue();
  map_->Totems()->OnTotemClick(kStation);
  EXPECT_EQ(User::GetMoneyValue() - coins, 400);
}

TEST_F(MapTotemsTest, TheLevelDialogsListKeepsItsOrderThroughTheRestoreCheck) {
  TotemReceiveDialog* dialog = TotemReceiveDialog::CreateInstance(map_);
  for (const std::string& id : {kStation, std::string("totem_unknown"), kPolice})
    dialog->PushStartVariable(Value(TotemReceiveDialog::kStartVariableKey), Value(id));
  std::vector<bool> valid;
  for (int i = 0; i < 3; ++i) valid.push_back(dialog->StartVariableCorrect());
  EXPECT_EQ(valid, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(dialog->TopStartVariable(Value(TotemReceiveDialog::kStartVariableKey)).String(),
            std::optional<std::string>(kStation));
}

TEST_F(MapTotemsTest, TheAwardPanelShowsTheKindsPictureOrTheItemsOwn) {
  TotemInfoDialog::ShowcaseOpenInstance(*map_);
  TotemInfoDialog* info = TotemInfoDialog::GetInstance(map_);
  ASSERT_NE(info, nullptr);
  const TotemAwardTimerContainer& panel = *info->award_timer();
  struct Case {
    const char* type;
    Value id;
    const char* back;
    bool question;
    bool item;
  };
  const Case cases[] = {
      {"money", Value("money"), "totem_award_money_spent_spr", false, false},
      {"other", Value(), "totem_award_tools_spr", true, false},
      {"other", Value(Table::List({Value(std::string(HintItemId::Hint))})), "totem_award_tools_spr",
       true, false},
      {"hints", Value(std::string(HintItemId::Hint)), "totem_award_back_spr", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const TotemAwardTimerContainer::AwardLook look = panel.LookOf(c.type, c.id, "award_img");
    EXPECT_EQ(look.back_sprite, c.back);
    EXPECT_EQ(look.question, c.question);
    EXPECT_EQ(look.item_sprite.has_value(), c.item);
  }
  // The boost's table has no question marks.
  EXPECT_FALSE(panel.LookOf("other", Value(), "boost_img").question);
}

struct BarCase {
  const char* name;
  TotemSkillLevelContainer::Values values;
  double reroll;
  TotemSkillLevelContainer::BarFill fill;
};

void PrintTo(const BarCase& c, std::ostream* os) {
  *os << c.name;
}

class TotemBarFillTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(TotemBarFillTest, TheBarReplaysTheLastShareOfTheProgress) {
  const BarCase& c = GetParam();
  const TotemSkillLevelContainer::BarFill fill =
      TotemSkillLevelContainer::BarFillOf(c.values, c.reroll);
  EXPECT_EQ(fill.range, c.fill.range);
  EXPECT_EQ(fill.start, c.fill.start);
  EXPECT_EQ(fill.end, c.fill.end);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, TotemBarFillTest,
    ::testing::Values(
        BarCase{"TenOfTwentyReplaysThree", {1, 2, false, 10, 20, 50}, 25, {20, 7, 10}},
        BarCase{"NothingYet", {1, 2, false, 0, 20, 0}, 25, {20, 0, 0}},
        BarCase{"ReplayLongerThanTheProgress", {1, 2, false, 1, 20, 5}, 150, {20, 0, 1}},
        BarCase{"AtTheLastLevel", {6, 6, true, 0, 0, 100}, 25, {100, 100, 100}}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::testing
