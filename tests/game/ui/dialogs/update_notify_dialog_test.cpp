// The soft update notice: the check the town map runs, the notice's texts and its one button, the
// three ways to dismiss it and how that silences it for the run, and the town map's arrival link.
#include "game/ui/dialogs/update_notify_dialog.h"
#include "core/link_policy.h"
#include "core/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/link_opener.h"
#include "engine/screen_loader.h"
#include "game/common/constants/store_info.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_small_records.h"
#include "game/store/user_saves.h"
#include "game/ui/system/game_update_manager.h"

namespace qm::testing {
namespace {

// Runs the real check against a loaded map screen, with the strings, the store record and the
// balance switch fixed by the fixture. A test calls GameUpdateManager::Initialize in place of an
// arrival on the map, lets the dialog settle, then reads it through Notice(). The tests share one
// piece of state with the code under test, the flag kept by User: a dismissal clears it and
// EnableUpdateGameNotification sets it, so a test that wants the notice a second time must arm it
// again first.
constexpr const char* kStorePage = "https://store.example/quillmarsh";

class UpdateNotifyTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    // The layout constant holds the unit's name without its extension, so the extension is added
    // for the copy.
    CopySourceFile(std::string(BaseInfoDialog::kLayoutUnit) + ".tbl");
    SetStringTable(Table::Map({{"update_game_title_lbl", "New version"},
                               {"update_game_btn_lbl", "Update"},
                               {"other", Table::Map({{"game_update_lbl", "Version %s is out"}})}}));
    UseStore("google", kStorePage);
    Switch(true);
    screen_ = LoadPlayScreen("SelectorScreen", &journal_);
    ASSERT_NE(screen_, nullptr);
    // Sounds made while the screen was loading must not count in a test.
    engine::ClearAudioRecord();
  }

  // The balance's switch; the google store has no record of its own, so the apple one counts.
  static void Switch(bool on) {
    // The published version is the one the notice's text must show, although the store installed
    // in SetUp has another id.
    Balance::Publish(Balance::Ref(Value(Table::Map(
        {{"update_game_needed",
          Table::Map({{"apple", Table::Map({{"key", on}, {"version", "1.11.2"}})}})}}))));
  }
  static void UseStore(const char* id, const char* page) {
    StoreInfo::Install(Table::Map({{"id", id},
                                   {"url", page},
                                   {"bundle_id", Table::Map({{"tablet", "com.example.qm"}})},
                                   {"purchases", Table::New()}}),
                       "notice test store");
  }
  // Lets an opening or closing run to its end; IsOpened() is read only after it.
  static void Settle() { engine::Pump(500); }
  // Null until a check has created the notice on this screen. A closed notice is still found here,
  // so after a dismissal the tests ask IsOpened() and do not compare with null.
  UpdateNotifyDialog* Notice() { return UpdateNotifyDialog::GetInstance(screen_); }

  PlayScreen* screen_ = nullptr;
  BaseJournal journal_;
};

TEST_F(UpdateNotifyTest, TheCheckOpensTheNoticeOnlyWhileTheSwitchIsOnAndTheNoticeArmed) {
  Switch(false);
  GameUpdateManager::Initialize(*screen_);
  EXPECT_EQ(Notice(), nullptr);

  Switch(true);
  User::DisableUpdateGameNotification();
  GameUpdateManager::Initialize(*screen_);
  EXPECT_EQ(Notice(), nullptr);

  User::EnableUpdateGameNotification();  // armed again at every load of the save
  GameUpdateManager::Initialize(*screen_);
  Settle();
  ASSERT_NE(Notice(), nullptr);
  EXPECT_TRUE(Notice()->IsOpened());
}

TEST_F(UpdateNotifyTest, TheNoticeNamesTheVersionAndOffersOneButton) {
  GameUpdateManager::Initialize(*screen_);
  Settle();
  UpdateNotifyDialog* notice = Notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->title_lbl()->text(), "New version");
  // The "%s" of the fixture's string is filled with the version from the balance.
  EXPECT_EQ(notice->info_lbl()->text(), "Version 1.11.2 is out");
  EXPECT_EQ(notice->ok_btn()->text(), "Update");
  EXPECT_FALSE(notice->close_btn()->IsVisible());
  EXPECT_EQ(notice->ok_btn()->rect(), (engine::Rect{430, 420, 160, 50}));  // the OK alone
  EXPECT_FALSE(notice->DoSerialize());
  EXPECT_FALSE(notice->CloseOnFocusLost());
}

// The cases run on one screen and one notice, so each arms the notice anew and measures from its
// own starting point.
TEST_F(UpdateNotifyTest, EveryWayOutSilencesTheNoticeForTheRun) {
  struct Case {
    const char* name;
    const char* widget;
    bool opens_the_store;
    long page_sounds;
  };
  const Case cases[] = {
      {"the update button", "ok_btn", true, 0},
      {"the round close button", "close_round_btn", false, 1},
      {"a tap beside the notice", "UI_disable_btn", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    User::EnableUpdateGameNotification();
    // The list of opened links grows across the cases, so each compares with the count it started
    // from: the update button adds one, the other two ways add none.
    const std::size_t links = engine::OpenedLinks().size();
    engine::ClearAudioRecord();
    GameUpdateManager::Initialize(*screen_);
    Settle();
    ASSERT_TRUE(Notice()->IsOpened());
    // This name only selects the branch; the tap goes to a point of the screen and not to a field
    // of the notice.
    if (std::string(c.widget) == "UI_disable_btn")
      Tap(10, 10);  // beside the notice's controls
    else
      Tap(Notice()->GetField(c.widget));
    Settle();
    EXPECT_FALSE(Notice()->IsOpened());
    EXPECT_FALSE(User::isUpdateNotifyDialogShown());
    EXPECT_EQ(engine::OpenedLinks().size(), links + (c.opens_the_store ? 1 : 0));
    if (c.opens_the_store) {
      EXPECT_EQ(engine::OpenedLinks().back(), kStorePage);
    }
    EXPECT_EQ(Sounds(BaseInfoDialog::kPagesSound), c.page_sounds);
    // The next arrival on the map in this run shows nothing.
    GameUpdateManager::Initialize(*screen_);
    Settle();
    EXPECT_FALSE(Notice()->IsOpened());
  }
}

TEST_F(UpdateNotifyTest, TheHiddenCancelStillSilencesTheNotice) {
  GameUpdateManager::Initialize(*screen_);
  Settle();
  // The button is invisible and cannot be tapped, so its handler is called directly.
  Notice()->onCloseButtonClick();
  Settle();
  EXPECT_FALSE(Notice()->IsOpened());
  EXPECT_FALSE(User::isUpdateNotifyDialogShown());
}

TEST_F(UpdateNotifyTest, AnEmptyStorePageOpensNothingAndStillSilences) {
  // Replaces the record from SetUp. The balance has no entry for this id either, and the notice
  // still opens.
  UseStore("nook", "");
  GameUpdateManager::Initialize(*screen_);
  Settle();
  Tap(Notice()->ok_btn());
  Settle();
  // The empty address lands among the refused links, and the flag is cleared all the same:
  // silencing does not depend on the link having opened.
  EXPECT_EQ(engine::RefusedLinks().back(), "");
  EXPECT_FALSE(User::isUpdateNotifyDialogShown());
}

TEST_F(UpdateNotifyTest, OpeningWithoutAScreenIsRefused) {
  EXPECT_THROW(UpdateNotifyDialog::OpenInstance(nullptr), GameAssertion);
}

}  // namespace
}  // namespace qm::testing
