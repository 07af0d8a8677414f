// The daily award tools and the notebook strip. The award tools against a recorder of the award's
// showing (the streak, the fail mode and the date they leave, the buy-back switch and its label)
// and on the town map of a game (the award dialog in normal and fail mode, no second one while
// one waits); the notebook's version walk as a table of cases, its switch with the balance's
// notebook on and off, and on the town map with its diary button following.
#include "game/kit/support/tester_view_of.h"
#include "game/top/support/support_daily_award_dlg.h"
#include "game/top/support/support_notebook_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/run.h"
#include "core/save_text.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "game/common/support/support_values.h"
#include "game/data/balance/balance_switches.h"
#include "game/profile/user/user_daily_award.h"
#include "game/profile/user/user_notebook.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/store/user_saves.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_fixture.h"
#include "game/top/support/support_main_dialog.h"
#include "game/ui/daily_award/daily_award_dialog.h"
#include "game/ui/daily_award/daily_award_dialog_creation.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "game/ui/selectors/selector_bottom_panel.h"
#include "game/ui/selectors/selector_screen.h"

namespace qm::testing {
namespace {

// ---- the daily award tools against a recorder of the award's showing

class DailyAwardToolsTest : public SceneTest {
 protected:
  // The fatal checks return from SetUp early, and gtest then skips the test body, so the tests may
  // use map_ without a null check of their own.
  void SetUp() override {
    // The map makes no award decision of its own at its arrival.
    DailyAwardManager::HoldMapChecks(true);
    // The hold above has to come first, because the map arrives during this call.
    StartGame();
    map_ = engine::CurrentScreen();
    ASSERT_NE(map_, nullptr);
    ASSERT_EQ(map_->GetId(), "SelectorScreen");
    overlay_ = map_->GetField<SupportContainer>(SupportContainer::kId);
    // An overlay the map already carries is used as it is. A new one goes into the same field that
    // was just read, so a later lookup by kId finds it too. The local shared pointer ends with
    // this block, so overlay_ relies on the map to keep the object alive.
    if (!overlay_) {
      std::shared_ptr<SupportContainer> made = SupportContainer::Make(ViewOf(map_));
      overlay_ = made.get();
      map_->Attach(made);
      map_->SetField(SupportContainer::kId, made);
    }
    // The recorder opens no dialog; it notes the mode of each showing, in order, in shown_. A test
    // that needs the real dialog puts DailyAwardManager::ShowAward back.
    qm::Run().Get<DailyAwardManager::State>().show_award = [this](engine::Screen&, bool fail_mode) {
      shown_.push_back(fail_mode);
    };
  }
  SupportContainer* Overlay() { return overlay_; }
  // The shipped balance with its support switch on and the fail mode as given.
  static void PublishFailMode(bool allowed) {
    // Reading the shipped file from the source tree keeps its other values as they are; the two
    // keys are set on the table before it is published.
    DataReadResult read =
        engine::ReadDataFile(std::string(QM_SOURCE_DIR) + "/assets/downloadable/balance.tbl",
                             DataReadOptions{"balance", true});
    ASSERT_TRUE(read) << read.error;
    read.table->Set("allow_support", true);
    read.table->Set("daily_awards_fail_mode_allowed", allowed);
    Balance::Publish(Balance::Ref(Value(read.table)));
    User::InstallBalanceHooks();
  }
  // The menu is opened before the tool so that the tests can see whether a press closes both. The
  // frames pumped after each step let one opening run before the next begins.
  SupportDailyAwardDlg* Open() {
    SupportMainDialog::OpenInstance(*Overlay());
    engine::Pump(300, 16);
    Overlay()->OpenTool(SupportTool::DailyAward);
    engine::Pump(300, 16);
    // The unchecked cast rests on the lookup by this dialog's own id.
    return static_cast<SupportDailyAwardDlg*>(Overlay()->Tool(SupportDailyAwardDlg::kDialogId));
  }
  // The click is dispatched straight to the button and not as a touch on the screen, so it does
  // not test whether the button can be reached there.
  static void Press(SupportDailyAwardDlg* strip, const char* id) {
    engine::Button* button = strip->Button(id);
    ASSERT_NE(button, nullptr) << id;
    button->Dispatch(engine::kEventClick);
  }
  // A menu that does not exist counts as closed, so a false result covers both cases.
  bool MenuOpen() {
    const SupportMainDialog* menu = SupportMainDialog::GetInstance(*Overlay());
    return menu && menu->IsOpened();
  }

  engine::Screen* map_ = nullptr;
  SupportContainer* overlay_ = nullptr;
  std::vector<bool> shown_;
};

TEST_F(DailyAwardToolsTest, GiveShowsTheAwardInNormalModeClosesStripAndMenuAndStoresToday) {
  SupportDailyAwardDlg* strip = Open();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(MenuOpen());
  EXPECT_EQ(strip->Button("daily_award_btn")->text(), "Give daily award");
  EXPECT_EQ(strip->Button("daily_award_fail_btn")->text(), "Fail daily award");
  Press(strip, "daily_award_btn");
  engine::Pump(300, 16);
  // Comparing the whole list checks the count as well: a second showing would give two entries and
  // fail.
  EXPECT_EQ(shown_, std::vector<bool>{false});
  EXPECT_TRUE(strip->IsClosed());
  EXPECT_FALSE(MenuOpen());
  EXPECT_EQ(User::DailyAwardCheckDate(Value(User::DailyAwardToday())),
            User::DailyAwardDay::SameDay);
}

TEST_F(DailyAwardToolsTest, FailFollowsTheBuyBackSwitchWhereTheBalanceRefusesTheFailMode) {
  // With the balance refusing the fail mode, a showing in fail mode can come only from the
  // buy-back switch.
  PublishFailMode(false);
  struct Case {
    bool buy_back;
    const char* label;
    int day_before;
    int day_after;
    bool fail_mode;
  };
  // Day 8 lies in the second part, whose first day is 6.
  for (const Case& c :
       {Case{true, "Buy enabled", 8, 8, true}, Case{false, "Buy disabled", 8, 6, false}}) {
    SCOPED_TRACE(c.label);
    shown_.clear();
    SupportDailyAwardDlg* strip = Open();
    // The switch keeps its state between the two cases, so it is pressed only where it differs:
    // off to on in the first case, on to off in the second.
    if (Support::DailyRewardBuyAllowed() != c.buy_back) Press(strip, "daily_award_mode_btn");
    EXPECT_EQ(strip->Button("daily_award_mode_btn")->text(), c.label);
    // The balance's answer follows the switch, although the published value stays false.
    EXPECT_EQ(Balance::IsDailyAwardFailModeAllowed(), c.buy_back);
    // The switch leaves the strip and the menu open.
    EXPECT_TRUE(strip->IsOpen());
    EXPECT_TRUE(MenuOpen());
    // The loop stops only on the exact day, so a new case needs a day the counter reaches. In the
    // second case it runs zero times, as the first one leaves the streak at 8.
    while (User::DailyAwardGetDaysPlayed() != c.day_before)
      User::DailyAwardUpdateDaysPlayedCounter();
    Press(strip, "daily_award_fail_btn");
    engine::Pump(300, 16);
    EXPECT_EQ(shown_, std::vector<bool>{c.fail_mode});
    // With buy-back on, the streak stays at 8 and the award shows in fail mode; with it off, the
    // streak drops to 6, the first day of its part, and the award shows in normal mode.
    EXPECT_EQ(User::DailyAwardGetDaysPlayed(), c.day_after);
    EXPECT_FALSE(MenuOpen());
  }
}

TEST_F(DailyAwardToolsTest, TheBuyBackSwitchIsOffAtEveryStart) {
  EXPECT_FALSE(Support::DailyRewardBuyAllowed());
  // The label is read without a strip, so the switch is known to be off before one is opened.
  EXPECT_EQ(SupportDailyAwardDlg::ModeText(), "Buy disabled");
  SupportDailyAwardDlg* strip = Open();
  Press(strip, "daily_award_mode_btn");
  EXPECT_EQ(strip->Button("daily_award_mode_btn")->text(), "Buy enabled");
  Press(strip, "daily_award_mode_btn");
  EXPECT_EQ(strip->Button("daily_award_mode_btn")->text(), "Buy disabled");
}

TEST_F(DailyAwardToolsTest, OnTheRealDialogASecondGiveOpensNoSecondDialogButMovesTheDate) {
  // The real showing replaces the recorder here, so shown_ stays empty and the dialog is looked up
  // on the map instead.
  qm::Run().Get<DailyAwardManager::State>().show_award = DailyAwardManager::ShowAward;
  SupportDailyAwardDlg* strip = Open();
  Press(strip, "daily_award_btn");
  Frames(1500);
  DailyAwardDialog* award = map_->GetField<DailyAwardDialog>(DailyAwardDialog::kDialogId);
  ASSERT_NE(award, nullptr);
  EXPECT_TRUE(award->IsOpen());
  EXPECT_FALSE(award->GetFailModeValue());
  // The first press has already stored today. Setting an old date makes the second press's own
  // storing visible; without it the last check would pass even if that press did nothing.
  User::SetDailyAwardDate(Table::Map({{"year", 2025}, {"month", 6}, {"day", 1}}));
  Press(Open(), "daily_award_btn");
  Frames(1500);
  // The same pointer as before means the waiting dialog was neither replaced nor made again.
  EXPECT_EQ(map_->GetField<DailyAwardDialog>(DailyAwardDialog::kDialogId), award);
  EXPECT_TRUE(award->IsOpen());
  EXPECT_EQ(User::DailyAwardCheckDate(Value(User::DailyAwardToday())),
            User::DailyAwardDay::SameDay);
}

// Off the town map the tools say where the award is given and change nothing.
class DailyAwardOffTheMapTest : public SupportTest {};

TEST_F(DailyAwardOffTheMapTest, GiveAndFailOnlySayThatTheAwardIsGivenOnTheTownMap) {
  std::vector<bool> shown;
  qm::Run().Get<DailyAwardManager::State>().show_award = [&shown](engine::Screen&, bool fail_mode) {
    shown.push_back(fail_mode);
  };
  // The tool is opened straight from the overlay, without the menu.
  Overlay()->OpenTool(SupportTool::DailyAward);
  engine::Pump(300, 16);
  auto* strip =
      static_cast<SupportDailyAwardDlg*>(Overlay()->Tool(SupportDailyAwardDlg::kDialogId));
  ASSERT_NE(strip, nullptr);
  const Value date = User::GetDailyAwardDate();
  for (const char* id : {"daily_award_btn", "daily_award_fail_btn"}) {
    SCOPED_TRACE(id);
    strip->Button(id)->Dispatch(engine::kEventClick);
    EXPECT_EQ(strip->notice(), "Daily award: the award is given on the town map only");
    EXPECT_TRUE(strip->IsOpen());
  }
  EXPECT_TRUE(shown.empty());
  // This compares whether a date is stored, not which one: a press that stored today where there
  // was none would turn nil into a value.
  EXPECT_EQ(User::GetDailyAwardDate().IsNil(), date.IsNil());
}

// ---- the notebook strip

TEST(SupportNotebookVersionsTest, TheSelectorWalksAllContentThenEachVersionInTurn) {
  auto pages = [](std::vector<std::string> versions) {
    std::vector<Notebook::Page> out;
    for (std::string& v : versions) {
      Notebook::Page page;
      page.update_ver = std::move(v);
      out.push_back(page);
    }
    return out;
  };
  struct Case {
    const char* name;
    std::vector<Notebook::Page> pages;
    std::vector<std::string> versions;
    std::vector<std::string> taps;  // the text after each tap
  };
  // Versions keep the order of their first appearance and are not sorted, and a page with an empty
  // version counts as 1.0. Index 0 is all content and index n is the nth version, so with three
  // versions five taps give 1, 2, 3, 0, 1; with none the index stays 0.
  const Case cases[] = {
      {"none", {}, {}, {"All content", "All content"}},
      {"all 1.0", pages({"1.0", "1.0"}), {"1.0"}, {"Ver: 1.0", "All content", "Ver: 1.0"}},
      {"without a version", pages({""}), {"1.0"}, {"Ver: 1.0", "All content"}},
      {"three, one twice",
       pages({"1.2", "1.0", "1.2", "3.0"}),
       {"1.2", "1.0", "3.0"},
       {"Ver: 1.2", "Ver: 1.0", "Ver: 3.0", "All content", "Ver: 1.2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> versions = SupportNotebookDialog::VersionsOf(c.pages);
    EXPECT_EQ(versions, c.versions);
    EXPECT_EQ(SupportNotebookDialog::VersionText(0, versions), "All content");
    int index = 0;
    for (const std::string& text : c.taps) {
      index = SupportNotebookDialog::NextVersionIndex(index, versions.size());
      EXPECT_EQ(SupportNotebookDialog::VersionText(index, versions), text);
    }
  }
}

class NotebookStripTest : public SupportTest {
 protected:
  static void PublishNotebook(bool on) {
    DataReadResult read =
        engine::ReadDataFile(std::string(QM_SOURCE_DIR) + "/assets/downloadable/balance.tbl",
                             DataReadOptions{"balance", true});
    ASSERT_TRUE(read) << read.error;
    read.table->Set("allow_support", true);
    read.table->Set("notebook_available", on);
    Balance::Publish(Balance::Ref(Value(read.table)));
    User::InstallBalanceHooks();
  }
  SupportNotebookDialog* Open() {
    Overlay()->OpenTool(SupportTool::Notebook);
    engine::Pump(300, 16);
    return static_cast<SupportNotebookDialog*>(Overlay()->Tool(SupportNotebookDialog::kDialogId));
  }
  static void Press(SupportNotebookDialog* strip, const char* id) {
    engine::Button* button = strip->Button(id);
    ASSERT_NE(button, nullptr) << id;
    button->Dispatch(engine::kEventClick);
  }
  // Reads the flag from the save itself, because the button's text can differ from it when the
  // balance turns the notebook off.
  static Value Stored() {
    return UserSaves::Data()->Get("notebook").AsTable()->Get("dialog_available");
  }
};

TEST_F(NotebookStripTest,
       TheSwitchAlternatesWithTheBalancesNotebookOnAndAlwaysStoresTrueWithItOff) {
  for (bool balance_on : {true, false}) {
    SCOPED_TRACE(balance_on ? "balance on" : "balance off");
    PublishNotebook(balance_on);
    // Both passes start from the same stored flag, whatever the save or the pass before left.
    User::SwitchNotebookAvailable(false);
    SupportNotebookDialog* strip = Open();
    EXPECT_EQ(strip->Button("notebook_on_btn")->text(), "Notebook Off");
    Press(strip, "notebook_on_btn");
    EXPECT_EQ(Stored(), Value(true));
    EXPECT_EQ(strip->Button("notebook_on_btn")->text(),
              balance_on ? "Notebook On" : "Notebook Off");
    Press(strip, "notebook_on_btn");
    // With the balance on, the two presses store true, then false. With it off, the text stays at
    // Notebook Off and both presses store true.
    EXPECT_EQ(Stored(), Value(!balance_on));
    EXPECT_EQ(strip->Button("notebook_on_btn")->text(), "Notebook Off");
    strip->InstantClose();
  }
}

TEST_F(NotebookStripTest, UnlockChangesNothingAndTheVersionSurvivesAReopening) {
  SupportNotebookDialog* strip = Open();
  // The whole save is compared as text, so a change to any value written there would show, not
  // just one to the notebook.
  const std::string save = WriteSaveText(UserSaves::Data());
  Press(strip, "notebook_unlock_all_btn");
  EXPECT_EQ(WriteSaveText(UserSaves::Data()), save);
  EXPECT_EQ(strip->Button("notebook_unlock_all_btn")->text(), "Unlock content");
  EXPECT_EQ(strip->Button("select_version_btn")->text(), "All content");
  Press(strip, "select_version_btn");
  // The next line takes the first version, which needs a list that is not empty. One press from
  // all content lands on that version.
  ASSERT_FALSE(strip->versions().empty());
  const std::string chosen = "Ver: " + strip->versions().front();
  EXPECT_EQ(strip->Button("select_version_btn")->text(), chosen);
  Press(strip, "close_btn");
  engine::Pump(400, 16);
  EXPECT_TRUE(strip->IsClosed());
  // Reopening gives back the same strip object, and the chosen version is still on its button.
  EXPECT_EQ(Open(), strip);
  EXPECT_EQ(strip->Button("select_version_btn")->text(), chosen);
}

}  // namespace
}  // namespace qm::testing
