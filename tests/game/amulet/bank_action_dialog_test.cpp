// The bank action notice on the town map: its texts and their defaults, the time left taken every
// second from the amulet's cell and frozen for good once the cell has left the panel, another
// amulet's cell after a second opening, OK opening the bank, and both buttons' sound.
#include "game/amulet/bank_action_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/audio.h"
#include "game/amulet/amulet_panel_links.h"
#include "game/money/common_monetization_dialog.h"
#include "game/money/money_dialog_container.h"
#include "game/selectors/map_fixture.h"
#include "game/user/user_tutorial.h"
#include "game/utils/strings.h"
#include "game/utils/utils_time.h"

namespace qm::testing {
namespace {

// Runs the notice on a started town map while the fixture plays the amulet panel: cells_ maps an
// amulet id to its seconds, and the GetActionTime link reads from it. A test changes cells_, runs
// frames and then reads the labels; the seconds in a cell change only when a test writes them.
class BankActionDialogTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    // A fatal failure here makes gtest skip the test body, so the tests use map_ without checking
    // it again.
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    User::setTutorialActive(false);
    Frames(1000);
    // The amulet panel's cells: the seconds each has left, gone when erased.
    AmuletPanelLinks::GetLinks().GetActionTime =
        [this](engine::Screen*, std::string_view id) -> std::optional<double> {
      // A missing cell gives no value rather than 0, which keeps a cell that has left distinct
      // from one whose time has run out.
      auto cell = cells_.find(std::string(id));
      if (cell == cells_.end()) return std::nullopt;
      return cell->second;
    };
  }
  BankActionDialog* Open(const TableRef& data) {
    BankActionDialog* notice = BankActionDialog::OpenInstance(map_, data);
    Frames(800);
    EXPECT_TRUE(notice->IsOpened());
    return notice;
  }
  // The first line must match the timer_template the first test passes; the time goes through the
  // game's own formatter, so only the layout is pinned here.
  static std::string Line(double seconds) {
    return "The bonus ends in:\n" + Utils::GetActionTimeInStringValue(seconds);
  }
  // Searches the whole record, so clear it before the click under test or an earlier sound would
  // satisfy the check.
  static bool Played(const char* sound) {
    const auto& record = engine::AudioRecord();
    return std::find(record.begin(), record.end(), "sound " + std::string(sound)) != record.end();
  }

  SelectorScreen* map_ = nullptr;
  std::map<std::string, double> cells_;
};

TEST_F(BankActionDialogTest, TheTimeLeftFollowsTheCellAndFreezesWhenItLeaves) {
  cells_["amulet_bank"] = 3600;
  BankActionDialog* notice = Open(Table::Map({{"amulet_id", "amulet_bank"},
                                              {"title", "Bank Bonus"},
                                              {"info_text", "More coins"},
                                              {"timer_template", "The bonus ends in:"}}));
  EXPECT_EQ(notice->title_lbl()->text(), "Bank Bonus");
  EXPECT_EQ(notice->info_lbl()->text(), "More coins");
  EXPECT_EQ(notice->time_lbl()->text(), Line(3600)) << "updated at the opening";
  cells_["amulet_bank"] = 3599;
  Frames(1000);
  EXPECT_EQ(notice->time_lbl()->text(), Line(3599)) << "and every second";
  cells_.erase("amulet_bank");
  // An update has to run while the cell is absent; put back at once, its absence would go unseen.
  Frames(1000);
  // The cell returns with 100 seconds to prove the freeze: a notice that merely skipped absent
  // cells would now show 100, not 3599.
  cells_["amulet_bank"] = 100;
  Frames(3000);
  EXPECT_EQ(notice->time_lbl()->text(), Line(3599)) << "frozen for good once the cell left";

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
  cells_["amulet_bank"] = 600;
  cells_["amulet_other"] = 42;
  BankActionDialog* notice = Open(Table::Map({{"amulet_id", "amulet_bank"}}));
  EXPECT_EQ(notice->title_lbl()->text(), "");
  EXPECT_EQ(notice->info_lbl()->text(), "");
  EXPECT_EQ(notice->time_lbl()->text(), GetString("winter_amulet_dlg_time_lbl") + "\n" +
                                            Utils::GetActionTimeInStringValue(600));
  engine::ClearAudioRecord();
  notice->onCloseButtonClick();
  Frames(800);
  EXPECT_TRUE(Played("notebook_pages_snd"));
  EXPECT_FALSE(notice->IsOpened());

  // The result is dropped on purpose: the checks below read the first pointer, so they also need
  // the second opening to reuse that instance.
  Open(Table::Map({{"amulet_id", "amulet_other"}, {"timer_template", "Left:"}}));
  EXPECT_EQ(notice->amulet_id(), std::optional<std::string>("amulet_other"));
  EXPECT_EQ(notice->time_lbl()->text(), "Left:\n" + Utils::GetActionTimeInStringValue(42));
  // A title alone is not enough: opening without an amulet_id raises the assertion.
  EXPECT_THROW(BankActionDialog::OpenInstance(map_, Table::Map({{"title", "x"}})), GameAssertion);
}

}  // namespace
}  // namespace qm::testing
