// The bank action notice on the town map: its texts and their defaults, the time left taken every
// second from the amulet's cell on the map's panel and frozen for good once the cell has left it,
// another amulet's cell after a second opening, OK opening the bank, and both buttons' sound.
#include "game/ui/amulet/bank_action_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_time.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/ui/amulet/amulet_panel.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/selectors/map_fixture.h"

namespace qm::testing {
namespace {

constexpr const char* kBank = "amulet_bank";

class BankActionDialogTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    User::setTutorialActive(false);
    Frames(1000);
  }
  // Opens the notice; `at_opening` gets its time label as the opening wrote it, in that frame.
  BankActionDialog* Open(const TableRef& data, std::string* at_opening = nullptr,
                         double* left_at_opening = nullptr) {
    BankActionDialog* notice = BankActionDialog::OpenInstance(map_, data);
    if (at_opening) *at_opening = notice->time_lbl()->text();
    if (left_at_opening) *left_at_opening = Left(data->RawGet("amulet_id").AsString());
    Frames(800);
    EXPECT_TRUE(notice->IsOpened());
    return notice;
  }
  // Plays frames until the notice's countdown next rewrites its label (within a second and a
  // frame), so that the label and the cell's time left are read in the same frame.
  static void NextCountdownTick(BankActionDialog* notice) {
    const std::string before = notice->time_lbl()->text();
    for (int frame = 0; frame < 64 && notice->time_lbl()->text() == before; ++frame)
      engine::Frame(16);
  }
  // The seconds the amulet's cell on the map's panel has left.
  double Left(const std::string& id) {
    std::optional<double> left = map_->amulets_cnt()->GetAmuletActionTime(id);
    EXPECT_TRUE(left.has_value()) << id << " has no cell";
    return left.value_or(-1);
  }
  static std::string Line(double seconds) {
    return "The bonus ends in:\n" + Utils::GetActionTimeInStringValue(seconds);
  }
  static bool Played(const char* sound) {
    const auto& record = engine::AudioRecord();
    return std::find(record.begin(), record.end(), "sound " + std::string(sound)) != record.end();
  }

  SelectorScreen* map_ = nullptr;
};

TEST_F(BankActionDialogTest, TheTimeLeftFollowsTheCellAndFreezesWhenItLeaves) {
  ASSERT_TRUE(AmuletManager::AssignAmulet(kBank));
  Frames(200);
  std::string at_opening;
  double left_at_opening = 0;
  BankActionDialog* notice = Open(Table::Map({{"amulet_id", kBank},
                                              {"title", "Bank Bonus"},
                                              {"info_text", "More coins"},
                                              {"timer_template", "The bonus ends in:"}}),
                                  &at_opening, &left_at_opening);
  EXPECT_EQ(notice->title_lbl()->text(), "Bank Bonus");
  EXPECT_EQ(notice->info_lbl()->text(), "More coins");
  EXPECT_EQ(at_opening, Line(left_at_opening)) << "updated at the opening";
  NextCountdownTick(notice);
  EXPECT_EQ(notice->time_lbl()->text(), Line(Left(kBank))) << "and every second";
  NextCountdownTick(notice);
  EXPECT_EQ(notice->time_lbl()->text(), Line(Left(kBank))) << "and the second after";

  AmuletManager::RemoveAmulet(kBank);
  Frames(6000);  // the removal's delay, effect and fade
  ASSERT_EQ(map_->amulets_cnt()->GetAmuletActionTime(kBank), std::nullopt)
      << "the cell left the panel";
  const std::string last = notice->time_lbl()->text();
  ASSERT_TRUE(AmuletManager::AssignAmulet(kBank));
  Frames(3000);
  EXPECT_EQ(notice->time_lbl()->text(), last) << "frozen for good once the cell left";

  engine::ClearAudioRecord();
  notice->onOkButtonClick();
  Frames(1500);
  EXPECT_TRUE(Played("notebook_pages_snd"));
  EXPECT_FALSE(notice->IsOpened());
  MoneyDialogContainer* money = MoneyDialogContainer::Of(map_);
  ASSERT_NE(money, nullptr);
  ASSERT_NE(money->monetization_dlg(), nullptr);
  EXPECT_TRUE(money->monetization_dlg()->IsOpened()) << "OK opens the bank";
}

TEST_F(BankActionDialogTest, DefaultsAndASecondAmulet) {
  const std::string other(AmuletItemId::ExpBoostSmall);
  ASSERT_TRUE(AmuletManager::AssignAmulet(kBank));
  ASSERT_TRUE(AmuletManager::AssignAmulet(other));
  Frames(200);
  std::string at_opening;
  double left_at_opening = 0;
  BankActionDialog* notice =
      Open(Table::Map({{"amulet_id", kBank}}), &at_opening, &left_at_opening);
  EXPECT_EQ(notice->title_lbl()->text(), "");
  EXPECT_EQ(notice->info_lbl()->text(), "");
  EXPECT_EQ(at_opening, GetString("winter_amulet_dlg_time_lbl") + "\n" +
                            Utils::GetActionTimeInStringValue(left_at_opening));
  engine::ClearAudioRecord();
  notice->onCloseButtonClick();
  Frames(800);
  EXPECT_TRUE(Played("notebook_pages_snd"));
  EXPECT_FALSE(notice->IsOpened());

  Open(Table::Map({{"amulet_id", other}, {"timer_template", "Left:"}}), &at_opening,
       &left_at_opening);
  EXPECT_EQ(notice->amulet_id(), std::optional<std::string>(other));
  EXPECT_EQ(at_opening, "Left:\n" + Utils::GetActionTimeInStringValue(left_at_opening));
  EXPECT_THROW(BankActionDialog::OpenInstance(map_, Table::Map({{"title", "x"}})), GameAssertion);
}

}  // namespace
}  // namespace qm::testing
