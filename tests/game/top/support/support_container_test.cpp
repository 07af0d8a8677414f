// The super user's overlay of a screen: which overlay each kind of screen takes and when, SUP and
// DEV shown for the super user alone, SUP's road to the menu through the "Support" content pack,
// DEV's two delayed flips of the developer mode, and every tool built once per overlay, kept in its
// field and reused, and built anew on a new overlay.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/error.h"
#include "engine/developer_mode.h"
#include "engine/engine.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/data/downloads/dlc_table.h"
#include "game/kit/base/debug_popup.h"
#include "game/kit/support/tester_view_of.h"
#include "game/profile/user/user_delegates.h"
#include "game/top/support/support_facebook_dialog.h"
#include "game/top/support/support_fixture.h"
#include "game/top/support/support_main_dialog.h"
#include "game/top/support/support_overlay.h"
#include "game/top/support/support_pzl_container.h"
#include "game/top/support/support_pzl_dialog.h"
#include "game/ui/downloads/download_dialogs.h"
#include "services/local_downloads.h"

namespace qm::testing {
namespace {

// Drives the support overlay as a super user would, on the playing screen that the base fixture
// loads with support allowed. Support::Create chooses an overlay by the screen's type and stores
// it in a screen field, and the tests reach it again through Overlay(). Delays and dialogs move on
// only when a test pumps the engine, so the order of taps, pumps and checks is part of what is
// tested. The tests that need the content pack use a derived fixture, which adds the pack's data
// and a local download service.
class SupportContainerTest : public SupportTest {};

TEST_F(SupportContainerTest, EachKindOfScreenTakesItsOwnOverlayOnce) {
  struct Case {
    const char* type;
    const char* field;
    const char* absent[2];
  };
  // A screen without a type is treated like an adventure screen. The absent fields make sure that
  // no second overlay is built beside the right one.
  const Case cases[] = {
      {"adventure", "support_cnt", {"support_ho_cnt", "support_pzl_cnt"}},
      {"", "support_cnt", {"support_ho_cnt", "support_pzl_cnt"}},
      {"hidden", "support_ho_cnt", {"support_cnt", "support_pzl_cnt"}},
      {"puzzle", "support_pzl_cnt", {"support_cnt", "support_ho_cnt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("type '") + c.type + "'");
    auto screen = engine::MakeScreen<engine::Screen>("TypedScreen");
    // The type has to be set before Create, which picks the overlay by it.
    screen->SetType(c.type);
    Support::Create(ViewOf(screen.get()));
    engine::Widget* overlay = screen->GetField(c.field);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parent(), screen.get());
    for (const char* absent : c.absent) EXPECT_EQ(screen->GetField(absent), nullptr) << absent;
    // A repeated Create must change nothing: the field keeps its pointer, and the count of
    // children shows that the overlay was not attached a second time.
    Support::Create(ViewOf(screen.get()));
    EXPECT_EQ(screen->GetField(c.field), overlay);
    std::size_t attached = 0;
    for (const auto& child : screen->children()) attached += child.get() == overlay;
    EXPECT_EQ(attached, 1u);
  }
}

TEST_F(SupportContainerTest, APlayerWhoIsNoSuperUserGetsNoOverlay) {
  SetSupportEnabled(false);
  auto screen = engine::MakeScreen<engine::Screen>("TypedScreen");
  screen->SetType("adventure");
  Support::Create(ViewOf(screen.get()));
  EXPECT_FALSE(Support::HasOverlay(screen.get()));
  // Support allowed by a settings switch counts only while the balance allows support.
  SetSupportEnabled(true);
  // The tester's switch is on again here, so the balance alone keeps the overlay away.
  PublishBalance(false);
  Support::Create(ViewOf(screen.get()));
  EXPECT_FALSE(Support::HasOverlay(screen.get()));
}

TEST_F(SupportContainerTest, DestroyTakesTheGeneralAndSceneOverlaysAndLeavesTheMiniGameOne) {
  SupportContainer* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->scene(), screen_);
  Support::Destroy(screen_);
  // The overlay has to leave both places, the field and the screen's children; a leftover in
  // either would still be found by name.
  EXPECT_EQ(screen_->GetField("support_cnt"), nullptr);
  EXPECT_EQ(screen_->FindChild("support_cnt"), nullptr);

  auto puzzle = engine::MakeScreen<engine::Screen>("Puzzle");
  puzzle->SetType("puzzle");
  Support::Create(ViewOf(puzzle.get()));
  EXPECT_NE(puzzle->GetField<SupportPzlContainer>("support_pzl_cnt"), nullptr);
  Support::Destroy(puzzle.get());
  EXPECT_NE(puzzle->GetField("support_pzl_cnt"), nullptr);
}

TEST_F(SupportContainerTest, SupAndDevAreShownForTheSuperUserAlone) {
  SupportContainer* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->z(), 100);
  EXPECT_TRUE(overlay->support_btn()->IsVisible());
  EXPECT_TRUE(overlay->devmode_btn()->IsVisible());
  EXPECT_EQ(overlay->support_btn()->text(), "SUP");
  EXPECT_EQ(overlay->devmode_btn()->text(), "DEV");

  // Losing the rights hides the buttons of an overlay that already exists. CheckSuperUser has to
  // be called for that, since the test changes the setting without any notice.
  SetSupportEnabled(false);
  Support::CheckSuperUser(screen_);
  EXPECT_FALSE(overlay->support_btn()->IsVisible());
  EXPECT_FALSE(overlay->devmode_btn()->IsVisible());
  SetSupportEnabled(true);
  Support::CheckSuperUser(screen_);
  EXPECT_TRUE(overlay->support_btn()->IsVisible());
}

TEST_F(SupportContainerTest, TheLoginNoticeGivesAScreenItsOverlayAndTheLogoutTakesIt) {
  // The fixture's screen already has an overlay, so it is removed first; otherwise the login
  // notice would have nothing to build.
  Support::Destroy(screen_);
  SetSupportEnabled(false);
  User::GetDelegates().onSuperUserLogin();
  // The notice alone is not enough: with support switched off it builds no overlay.
  EXPECT_EQ(Overlay(), nullptr);
  SetSupportEnabled(true);
  User::GetDelegates().onSuperUserLogin();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Overlay()->support_btn()->IsVisible());
  // Support is still enabled at this point, so it is the logout notice itself that removes the
  // overlay.
  User::GetDelegates().onSuperUserLogout();
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(SupportContainerTest, TwoDevTapsTenSecondsApartFlipFifteenSecondsAfterTheSecondAndBack) {
  SupportContainer* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  // Opened beforehand so that its closing by the first flip can be seen below.
  engine::OpenDeveloperConsole();
  overlay->onDevModeBtnClick();
  engine::Pump(10000, 100);
  overlay->onDevModeBtnClick();
  // The second tap starts the wait again and leaves two flips to come, not four.
  EXPECT_EQ(overlay->devmode_countdown(), 2);
  // Counted from the first tap, this stops at 24.9 s. Had the first tap kept its own timer, the
  // mode would have flipped at 15 s; it must wait until 10 + 15 = 25 s.
  engine::Pump(14900, 100);
  EXPECT_FALSE(engine::IsDeveloperMode());
  engine::Pump(200, 100);
  EXPECT_TRUE(engine::IsDeveloperMode());
  EXPECT_TRUE(engine::IsSystemCursorShown());
  EXPECT_FALSE(engine::IsDeveloperConsoleOpen());
  EXPECT_EQ(overlay->devmode_countdown(), 1);
  // The second flip is due 15 s after the first, at 40 s. The pumps stop at 39.9 s and then at
  // 40.1 s, one on each side of it.
  engine::Pump(14800, 100);
  EXPECT_TRUE(engine::IsDeveloperMode());
  engine::Pump(200, 100);
  EXPECT_FALSE(engine::IsDeveloperMode());
  EXPECT_FALSE(engine::IsSystemCursorShown());
  EXPECT_EQ(overlay->devmode_countdown(), 0);
  // Twice the delay passes with the countdown at 0, which shows that no further flip is waiting.
  engine::Pump(30000, 100);
  EXPECT_FALSE(engine::IsDeveloperMode());
}

TEST_F(SupportContainerTest, DevWhileTheModeIsOnSwitchesItOffFirstAndLeavesTheConsole) {
  SupportContainer* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  // A flip reverses the current mode, so starting with it on turns the order round: off after 15
  // s, on again after 30 s. One tap is enough for both.
  engine::SetDeveloperMode(true);
  engine::OpenDeveloperConsole();
  overlay->onDevModeBtnClick();
  engine::Pump(15100, 100);
  EXPECT_FALSE(engine::IsDeveloperMode());
  EXPECT_FALSE(engine::IsSystemCursorShown());
  // Switching the mode off leaves the console as it was; it is switching on that closes it, as the
  // last check shows.
  EXPECT_TRUE(engine::IsDeveloperConsoleOpen());
  engine::Pump(15000, 100);
  EXPECT_TRUE(engine::IsDeveloperMode());
  EXPECT_FALSE(engine::IsDeveloperConsoleOpen());
}

// ---- the tools

// A tool the overlay builds, and whether the way it is reached opens it.
struct ToolCase {
  // The tool's id, which serves as the argument of CreateTool and OpenTool and as the key for
  // looking the tool up.
  const char* field;
  // True takes the way through OpenTool and expects an open dialog; false takes CreateTool, which
  // builds the dialog and leaves it closed.
  bool opens;
};

const ToolCase kToolCases[] = {
    {"support_scrape_info_dlg", false},
    {"support_check_points_dlg", true},
    {"support_autoplay_dlg", false},
};

// Takes the same way for the first and the repeated request, so that reuse is tested on the path
// the case names.
void Reach(SupportContainer& overlay, const ToolCase& c) {
  if (c.opens)
    overlay.OpenTool(c.field);
  else
    overlay.CreateTool(c.field);
}

TEST_F(SupportContainerTest, EveryToolIsBuiltOnceIntoItsFieldAndReusedTillANewOverlay) {
  for (const ToolCase& c : kToolCases) {
    SCOPED_TRACE(c.field);
    SupportContainer* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    Reach(*overlay, c);
    engine::Dialog* tool = overlay->Tool(c.field);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->parent(), overlay);
    EXPECT_EQ(tool->IsOpen(), c.opens);
    Reach(*overlay, c);
    // The same pointer after the second request proves reuse; a rebuilt tool would have replaced
    // it in the field.
    EXPECT_EQ(overlay->Tool(c.field), tool);

    // A new overlay of the screen starts every tool afresh.
    Support::Destroy(screen_);
    Support::Create(ViewOf(screen_));
    // The overlay is fetched again because the local pointer still names the one that Destroy took
    // off the screen.
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->Tool(c.field), nullptr);
    Reach(*Overlay(), c);
    EXPECT_NE(Overlay()->Tool(c.field), nullptr);
    // Leaves the next case an overlay without any tool from this one.
    Support::Destroy(screen_);
    Support::Create(ViewOf(screen_));
  }
}

TEST_F(SupportContainerTest, AnIdOfNoToolIsAnErrorThatNamesItAndBuildsNothing) {
  ASSERT_NE(Overlay(), nullptr);
  // Both ways in must refuse the id, so the lookup of tools may not differ between creating and
  // opening.
  for (const bool opens : {false, true}) {
    SCOPED_TRACE(opens ? "open" : "create");
    try {
      Reach(*Overlay(), {"support_no_such_dlg", opens});
      // Reached only if nothing was thrown; without it, a silently ignored id would pass.
      ADD_FAILURE() << "an unknown tool was reached";
    } catch (const GameError& error) {
      EXPECT_EQ(std::string(error.what()), "the support overlay has no tool support_no_such_dlg");
    }
    EXPECT_EQ(Overlay()->Tool("support_no_such_dlg"), nullptr);
  }
}

TEST_F(SupportContainerTest, TheServiceTestPanelOpensItselfOnTheOverlay) {
  Overlay()->OpenTool(SupportTool::Facebook);
  // Gives the panel some frames to open before its state is read.
  engine::Pump(300, 16);
  auto* panel = Overlay()->GetField<SupportFacebookDialog>(SupportFacebookDialog::kOwnerField);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsOpen());
  panel->InstantClose();
  // The same panel opens again on this overlay.
  Overlay()->OpenTool(SupportTool::Facebook);
  // Closing leaves the panel in its field, so the next request finds it there.
  EXPECT_EQ(Overlay()->GetField<SupportFacebookDialog>(SupportFacebookDialog::kOwnerField), panel);
}

// ---- SUP and the content pack

class SupportPackTest : public SupportContainerTest {
 protected:
  // The base set-up comes first, as it provides the home folder and the screen. The settings file
  // and the pack table are then put in place before the triggers are loaded.
  void SetUp() override {
    SupportContainerTest::SetUp();
    CopySourceFile("assets/data/scripts/dialogs/desc/base_info_dialog_desc.tbl");
    CopySourceFile("assets/data/scripts/dialogs/desc/khvl_notification_dialog_desc.tbl");
    for (const char* unit : kDownloadDialogsLayouts) CopySourceFile(std::string(unit) + ".tbl");
    services::Install(downloads_);
    home_.Write("game/assets/build-pack-settings.json", R"({"1": {"Support": {"support": {}}}})");
    Dlc::Set(Table::Map(
        {{"downloads", Table::Map({{"support", Table::Map({{"sd_t", "support.tzar"}})}})}}));
    DownloadTriggers::LoadData(true);
  }
  // The fixture keeps its own reference to the installed service, so that a test can move the pack
  // to Completed and ask whether it was queried.
  std::shared_ptr<services::LocalDownloads> downloads_ =
      std::make_shared<services::LocalDownloads>("");
};

TEST_F(SupportPackTest, SupOpensTheMenuOnceThePackIsCompleteAndTheProgressBeforeThat) {
  SupportContainer* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  overlay->onSupportBtnClick();
  EXPECT_EQ(SupportMainDialog::GetInstance(*overlay), nullptr);
  // The dialog may open at once or within half a second. The frames are pumped only if the first
  // question fails, and the comma then asks again.
  EXPECT_TRUE(DownloadContentDialog::IsInstanceOpen(screen_) ||
              (engine::Pump(500, 16), DownloadContentDialog::IsInstanceOpen(screen_)));
  EXPECT_TRUE(downloads_->IsQueried("Support"));
  // The progress dialog is closed and given a second to go, so that the next tap starts from a
  // clear screen.
  DownloadContentDialog::CloseInstance(screen_);
  engine::Pump(1000, 16);

  downloads_->SetState("Support", services::DownloadState::Completed);
  overlay->onSupportBtnClick();
  SupportMainDialog* menu = SupportMainDialog::GetInstance(*overlay);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsOpen());
}

TEST_F(SupportPackTest, TheMiniGameOverlayWaitsForThePackAsSupDoesAndItsMenuNeedsAMiniGame) {
  // Built by hand, because Create would choose by the screen's type; this puts the mini-game
  // overlay on a playing screen that has no mini-game.
  std::shared_ptr<SupportPzlContainer> overlay = SupportPzlContainer::Make(ViewOf(screen_));
  screen_->Attach(overlay);
  EXPECT_TRUE(overlay->support_btn()->IsVisible());
  overlay->onSupportButtonClick();
  EXPECT_EQ(overlay->menu(), nullptr) << "no menu before the pack";
  EXPECT_TRUE(DownloadContentDialog::IsInstanceOpen(screen_) ||
              (engine::Pump(500, 16), DownloadContentDialog::IsInstanceOpen(screen_)));
  DownloadContentDialog::CloseInstance(screen_);
  engine::Pump(1000, 16);

  downloads_->SetState("Support", services::DownloadState::Completed);
  overlay->onSupportButtonClick();
  SupportPzlDialog* menu = overlay->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsOpen());
  engine::Pump(300, 16);
  // On a screen that is no mini-game the buttons close the menu, do nothing and say so.
  menu->OnCompletePuzzleButtonClick();
  // The menu needs frames to finish closing, so its state is read after the pump.
  engine::Pump(300, 16);
  EXPECT_TRUE(menu->IsClosed());
  ASSERT_NE(screen_->GetDebugPopup(), nullptr);
  // Guards the back() below, which must not be called on an empty list.
  ASSERT_FALSE(screen_->GetDebugPopup()->Messages().empty());
  EXPECT_EQ(screen_->GetDebugPopup()->Messages().back().label->text(), SupportPzlDialog::kNoPuzzle);
  overlay->OpenSupportPzlDialog();
  EXPECT_EQ(overlay->menu(), menu) << "one menu for the screen's life";
}

TEST_F(SupportContainerTest, TheMiniGameOverlayShowsNoButtonToAPlayerWhoIsNoSuperUser) {
  SetSupportEnabled(false);
  // Make does not refuse a player without rights: it builds the overlay with its button hidden. A
  // null screen, in contrast, is an assertion failure.
  EXPECT_FALSE(SupportPzlContainer::Make(ViewOf(screen_))->support_btn()->IsVisible());
  EXPECT_THROW(SupportPzlContainer::Make(ViewOf(nullptr)), GameAssertion);
}

TEST_F(SupportPackTest, WithoutContentPacksSupOpensTheMenuAtOnce) {
  // Replacing the pack table after the set-up is enough, without loading the triggers again. With
  // no pack listed, SUP skips the progress dialog, and the download service is not asked.
  Dlc::Set(Table::New());
  Overlay()->onSupportBtnClick();
  ASSERT_NE(SupportMainDialog::GetInstance(*Overlay()), nullptr);
  EXPECT_TRUE(SupportMainDialog::GetInstance(*Overlay())->IsOpen());
  EXPECT_FALSE(downloads_->IsQueried("Support"));
}

}  // namespace
}  // namespace qm::testing
