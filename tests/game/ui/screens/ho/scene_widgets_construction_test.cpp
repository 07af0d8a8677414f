// The widgets of a scene that are built from a layout can only be made through their factories,
// which run the build step: none of them can be made empty (`engine::Make<HOBottomPanel>(scene)`
// does not compile).
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/geometry.h"
#include "game/ui/screens/combo/combo_points_panel.h"
#include "game/ui/screens/combo/combo_progress_panel.h"
#include "game/ui/screens/combo/combo_reward_effect_container.h"
#include "game/ui/screens/ho/bonus_button_container.h"
#include "game/ui/screens/ho/disable_ui_dialog.h"
#include "game/ui/screens/ho/ho_bonuses_panel.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/ho/ho_bottom_panel_back_container.h"
#include "game/ui/screens/ho/ho_diff_mode_container.h"
#include "game/ui/screens/ho/ho_double_entity_container.h"
#include "game/ui/screens/ho/ho_search_item_diff_panel.h"
#include "game/ui/screens/ho/ho_search_item_image_panel.h"
#include "game/ui/screens/ho/ho_search_item_text_panel.h"
#include "game/ui/screens/ho/ho_search_mode_container.h"
#include "game/ui/screens/ho/ho_timer_panel.h"
#include "game/ui/screens/ho/ho_top_entity_container.h"

namespace qm {
namespace {

// Checks at compile time, with no test body to run, that code outside these widget classes cannot
// construct them directly. The traits look from an unrelated context, so a private or protected
// constructor counts as absent, and one that becomes public stops the build here. Each class must
// be complete at this point, which is why its own header is included.
static_assert(!std::is_default_constructible_v<DisableUiDialog>);
static_assert(!std::is_default_constructible_v<HOTimerPanel>);
static_assert(!std::is_default_constructible_v<HOBottomPanelBackContainer>);
static_assert(!std::is_default_constructible_v<HOSearchItemTextPanel>);
static_assert(!std::is_default_constructible_v<HOSearchItemImagePanel>);
static_assert(!std::is_default_constructible_v<ComboPointsPanel>);
// From here the traits name constructor arguments, and each assertion speaks only for the list it
// names: when a widget's build parameters change, its list has to change too, or it no longer
// tests the real call.
static_assert(!std::is_constructible_v<HOSearchItemDiffPanel, HOBottomPanel*>);
static_assert(!std::is_constructible_v<HOBottomPanel, HOScene*>);
static_assert(!std::is_constructible_v<HOBonusesPanel, BonusManager*, HOScene*>);
// Arguments count as rvalues of the types named, so a constructor taking the string by value or by
// const reference would match equally.
static_assert(
    !std::is_constructible_v<BonusButtonContainer, HOBonusesPanel*, std::string, engine::Rect>);
static_assert(!std::is_constructible_v<HOSearchModeContainer, HOScene*, engine::Point>);
static_assert(!std::is_constructible_v<HODiffModeContainer, HOScene*, engine::Point>);
static_assert(!std::is_constructible_v<HOTopEntityContainer, HOScene*, HOModeContainer*>);
static_assert(!std::is_constructible_v<HODoubleEntityContainer, HOScene*, HOModeContainer*>);
// Only types are compared, so no combo system or panel has to exist.
static_assert(!std::is_constructible_v<ComboProgressPanel, std::string, ComboSystem*>);
static_assert(!std::is_constructible_v<ComboRewardEffectContainer, std::string, ComboProgressPanel*,
                                       engine::Point>);

}  // namespace
}  // namespace qm
