// Objects built in two steps can only be made through their factories, which run the second step:
// none can be made half-built (`engine::Make<PointerObject>(false)` does not compile).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>

#include "engine/dialog.h"
#include "engine/loading_dialog.h"
#include "engine/screen.h"
#include "game/kit/base/debug_popup.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/support/fps_container.h"
#include "game/ui/collections/collection_compile_reward.h"
#include "game/ui/dialogs/base_info_dialog.h"
#include "game/ui/dialogs/complex_title_container.h"
#include "game/ui/dialogs/connection_error_dialog.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/dynamic_complex_frame.h"
#include "game/ui/dialogs/dynamic_complex_title.h"
#include "game/ui/dialogs/exit_game_dialog.h"
#include "game/ui/dialogs/khvl_notification_dialogs.h"
#include "game/ui/dialogs/message_dialog.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/dialogs/update_notify_dialog.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "game/ui/inventory/inventory_item_object.h"
#include "game/ui/loading/loading_facebook_screen.h"
#include "game/ui/loading/loading_screen.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/screens/credits_dialog.h"
#include "game/ui/screens/credits_exit_confirm_dialog.h"
#include "game/ui/screens/credits_screen.h"
#include "game/ui/screens/dialog_back_effect.h"
#include "game/ui/screens/facebook_login_screen.h"
#include "game/ui/screens/item_control.h"
#include "game/ui/screens/items_scroll_container.h"
#include "game/ui/screens/pointer_object.h"
#include "game/ui/screens/pointing_finger.h"
#include "game/ui/screens/scrolling_controls.h"
#include "game/ui/screens/splash_screen.h"
#include "game/ui/selectors/dynamic_skin_object.h"
#include "game/ui/selectors/event_item_panel.h"
#include "game/ui/selectors/event_main_dialog.h"
#include "game/ui/selectors/event_task_container.h"
#include "game/ui/selectors/exchange_dlg_item_container.h"
#include "game/ui/selectors/selector_bottom_panel.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/selectors/zq_panel.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/shop/shop_main_item_object.h"
#include "game/ui/shop/shop_section_icon.h"
#include "game/ui/system/sys_menu_dialog.h"
#include "game/ui/system/sys_menu_options_dialog.h"
#include "support/test_run.h"

namespace qm {
namespace {

// True only if no type in the list can be built from one std::string by outside code. The trait
// judges access from an unrelated context, so a private or protected constructor counts as not
// constructible, and so does a constructor that does not exist. A changed parameter list therefore
// needs the same change in the checks below. An empty list gives true, and each type must be
// complete, which is why its header is included.
template <class... T>
constexpr bool kNoneConstructibleFromId = (!std::is_constructible_v<T, std::string> && ...);

// One public constructor taking an id, in any class of this list, makes the whole fold false and
// stops the build.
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
// The classes that take something other than one id are checked one by one, each with its own
// argument types.
static_assert(!std::is_default_constructible_v<PauseDialog>);
// The case from the file's opening example: a bare bool must not be enough to make the object.
static_assert(!std::is_constructible_v<PointerObject, bool>);
static_assert(!std::is_constructible_v<LoadingFacebookScreen, std::optional<std::string>>);
// Both tables are named because the trait tests one exact argument count; with a single TableRef
// it would say nothing about a constructor that takes two.
static_assert(!std::is_constructible_v<CreditsDialog, TableRef, TableRef>);

// The widgets with a build step of their own come only from their Make.
static_assert(kNoneConstructibleFromId<ShopSectionIcon, DownloadContentObject>);
// These are checked without arguments, so a default constructor made public in any of the five
// fails the assertion.
static_assert(!std::is_default_constructible_v<MoneyUIContainer> &&
              !std::is_default_constructible_v<EventItemPanel> &&
              !std::is_default_constructible_v<ItemPriceObject> &&
              !std::is_default_constructible_v<CollectionRewardView> &&
              !std::is_default_constructible_v<CollectionCompileReward>);
// The argument is the pointer type itself, as the trait looks for a constructor callable with
// exactly this kind of value or one it converts to.
static_assert(!std::is_constructible_v<SelectorBottomPanel, ScriptBaseScreen*>);
static_assert(!std::is_constructible_v<ZqPanel, SelectorBottomPanel*>);
static_assert(!std::is_constructible_v<SelectorHouseMedal, std::string_view>);
static_assert(!std::is_constructible_v<CountBadge, std::string, double>);
static_assert(!std::is_constructible_v<DynamicSkinObject, std::string, TableRef>);
static_assert(!std::is_constructible_v<ExchangeDlgItemContainer, std::string, TableRef,
                                       ExchangeDlgItemContainer::ResultCallback>);
// The dialog is passed as an lvalue reference on purpose. Without the & the trait would offer a
// temporary, which cannot bind to a non-const reference, and the check would hold even with a
// public constructor.
static_assert(
    !std::is_constructible_v<EventTaskContainer, EventMainDialog&, TableRef, SelectorSkins>);
static_assert(!std::is_constructible_v<ScrollingControls, ScrollingControls::ScrollTarget>);
static_assert(!std::is_constructible_v<ShopMainItemObject, int, engine::Widget*, std::string>);
// Takes one argument more than the shop item above, the owning list's dialog pointer, so the two
// checks cannot share a helper with a fixed argument list.
static_assert(!std::is_constructible_v<InventoryItemObject, int, engine::Widget*, std::string,
                                       InventoryDialog*>);

using TwoStepTest = testing::RunTest;

// The assertions above only show that the direct way is closed. This test shows at run time that
// the way left open ends with a built object, for the two base classes themselves.
TEST_F(TwoStepTest, TheFactoriesRunTheBuildStep) {
  EXPECT_TRUE(engine::MakeDialog<engine::Dialog>("plain_dlg")->IsBuilt());
  EXPECT_TRUE(engine::MakeScreen<engine::Screen>("Plain")->IsBuilt());
}

}  // namespace
}  // namespace qm
