// Objects built in two steps can only be made through their factories, which run the second step:
// none can be made half-built (`engine::Make<PointerObject>(false)` does not compile).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>

#include "engine/dialog.h"
#include "engine/loading_dialog.h"
#include "engine/screen.h"
#include "game/base/debug_popup.h"
#include "game/base/script_base_dialog.h"
#include "game/base/script_base_screen.h"
#include "game/dialogs/base_info_dialog.h"
#include "game/dialogs/complex_title_container.h"
#include "game/dialogs/connection_error_dialog.h"
#include "game/dialogs/dynamic_complex_background.h"
#include "game/dialogs/dynamic_complex_frame.h"
#include "game/dialogs/dynamic_complex_title.h"
#include "game/dialogs/exit_game_dialog.h"
#include "game/dialogs/khvl_notification_dialogs.h"
#include "game/dialogs/message_dialog.h"
#include "game/dialogs/pause_dialog.h"
#include "game/dialogs/update_notify_dialog.h"
#include "game/downloads/download_dialogs.h"
#include "game/loading/loading_facebook_screen.h"
#include "game/loading/loading_screen.h"
#include "game/screens/credits_dialog.h"
#include "game/screens/credits_exit_confirm_dialog.h"
#include "game/screens/credits_screen.h"
#include "game/screens/dialog_back_effect.h"
#include "game/screens/facebook_login_screen.h"
#include "game/screens/item_control.h"
#include "game/screens/items_scroll_container.h"
#include "game/screens/pointer_object.h"
#include "game/screens/pointing_finger.h"
#include "game/screens/splash_screen.h"
#include "game/support/fps_container.h"
#include "game/system/sys_menu_dialog.h"
#include "game/system/sys_menu_options_dialog.h"
#include "support/test_run.h"

namespace qm {
namespace {

template <class... T>
constexpr bool kNoneConstructibleFromId = (!std::is_constructible_v<T, std::string> && ...);

static_assert(
    kNoneConstructibleFromId<
        engine::Dialog, engine::Screen, engine::LoadingDialog, ScriptBaseDialog, ScriptBaseScreen,
        BaseInfoDialog, ConnectionErrorDialog, ExitGameDialog, MessageDialog, SysMenuDialog,
        SysMenuOptionsDialog, CreditsExitConfirmDialog, FingerObject, CreditsScreen, SplashScreen,
        FacebookLoginScreen, LoadingScreen, DebugPopup, DialogBackEffect, ComplexTitleContainer,
        DynamicComplexTitle, DynamicComplexFrame, DynamicComplexBackground, FPSContainer,
        ItemsScrollContainer, ItemControl, UpdateNotifyDialog, DownloadContentDialog,
        DownloadNeedContentDownloadDialog, DownloadNoSpaceDialog, DownloadLowSpeedDialog,
        KHVLNoRegistrationDialog, KHVLRegistrationDialog, KHVLCloudDataRegistrationDialog,
        KHVLNoInternetNotificationDialog, KHVLSyncIngameDataDialog>);
static_assert(!std::is_default_constructible_v<PauseDialog>);
static_assert(!std::is_constructible_v<PointerObject, bool>);
static_assert(!std::is_constructible_v<LoadingFacebookScreen, std::optional<std::string>>);
static_assert(!std::is_constructible_v<CreditsDialog, TableRef, TableRef>);

using TwoStepTest = testing::RunTest;

TEST_F(TwoStepTest, TheFactoriesRunTheBuildStep) {
  EXPECT_TRUE(engine::MakeDialog<engine::Dialog>("plain_dlg")->IsBuilt());
  EXPECT_TRUE(engine::MakeScreen<engine::Screen>("Plain")->IsBuilt());
}

}  // namespace
}  // namespace qm
