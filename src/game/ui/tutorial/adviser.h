// The adviser: on the town map it points, one control at a time, at what the player should press
// next to get on with a quest task or a feature. It keeps at most one advice current, fed only by
// actions that dialogs send and by every button click; nothing of it is saved.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm::engine {
class Button;
class Screen;
class Widget;
}  // namespace qm::engine

namespace qm::Adviser {

// ---- actions
inline constexpr const char* Action_ButtonClicked = "ButtonClicked";
inline constexpr const char* Action_QuestInfoDialogOpen = "QuestInfoDialogOpen";
inline constexpr const char* Action_QuestInfoDialogOpened = "QuestInfoDialogOpened";
inline constexpr const char* Action_QuestInfoDialogClosed = "QuestInfoDialogClosed";
inline constexpr const char* Action_QuestCheckModeDialogClosed =
    "Action_QuestCheckModeDialogClosed";
inline constexpr const char* Action_UserInactivityAdviserStarted =
    "Action_UserInactivityAdviserStarted";
inline constexpr const char* Action_LocationDialogOpened = "LocationDialogOpened";
inline constexpr const char* Action_LocationDialogScrollingStarted =
    "Action_LocationDialogScrollingStarted";
inline constexpr const char* Action_LocationOpen = "Action_LocationOpen";
inline constexpr const char* Action_LocationUnlockDialogItemClosed =
    "Action_LocationUnlockDialogItemClosed";
inline constexpr const char* Action_MainShopDialogOpened = "Action_MainShopDialogOpened";
inline constexpr const char* Action_ItemSmallShopDialogOpened = "Action_ItemSmallShopDialogOpened";
inline constexpr const char* Action_ItemSmallShopDialogItemBought =
    "Action_ItemSmallShopDialogItemBought";
inline constexpr const char* Action_ItemSmallShopDialogClosed = "Action_ItemSmallShopDialogClosed";
inline constexpr const char* Action_InventoryDialogOpened = "Action_InventoryDialogOpened";
inline constexpr const char* Action_CollectionsDialogOpened = "CollectionsDialogOpened";
inline constexpr const char* Action_CollectionsDialogClosed = "Action_CollectionsDialogClosed";
inline constexpr const char* Action_CollectionScrollingBegan = "Action_CollectionScrollingBegan";
inline constexpr const char* Action_ScreenshotDialogOpened = "Action_ScreenshotDialogOpened";
inline constexpr const char* Action_ScreenshotDialogClosed = "Action_ScreenshotDialogClosed";
inline constexpr const char* Action_MainEventDialogClosed = "Action_MainEventDialogClosed";
inline constexpr const char* Action_NotEnoughItemsDialogClosed =
    "Action_NotEnoughItemsDialogClosed";
inline constexpr const char* Action_ZqDialogClosed = "Action_ZqDialogClosed";

struct Hint;

// The town map's slices the adviser's pointers use: the quest column's, the zoom's, the houses'
// and the HUD's, which say where their controls are.
struct TownMap {
  MapQuestColumn* quests = nullptr;
  MapZoom* zoom = nullptr;
  MapHouses* houses = nullptr;
  MapHud* hud = nullptr;
};
// The places of a hint's controls, asked of the town map's parts that own them.
using ControlPlaces = std::function<std::vector<ControlPlace>(const TownMap& map)>;
// The place of the bottom bar's button `name`, as the HUD gives it.
ControlPlaces BottomBarButton(std::string name);

// What one action brings: its name and parameters, the screen and the active dialog (where the
// hint's control is looked up first).
struct ActionContext {
  std::string_view action;
  const TableRef& params;
  engine::Screen* screen = nullptr;
  engine::Widget* active_dialog = nullptr;
  engine::Widget* control = nullptr;  // the clicked button, for Action_ButtonClicked
};

using Condition = std::function<bool(const ActionContext& context, const Hint& hint)>;
using Hook = std::function<void(const ActionContext& context, const Hint& hint)>;

// One control to press.
struct Hint {
  Condition start_condition;
  std::string start_action;
  Hook on_show;    // prepares the view before the control is looked up
  Hook on_finish;  // runs once the control is pressed (after the click's own listeners)
  // Dotted paths: the first is pointed at, every one counts as the right control.
  std::vector<std::string> control_ids;
  // A path chosen when the hint is shown; used instead of `control_ids` when set.
  std::function<std::string()> control_fn;
  // The places of the controls, asked of the town map's parts that own them when the hint is
  // shown (none off the map); used instead of the paths when set, the first pointed at.
  ControlPlaces places;
  std::string direction = "left";  // "up", "down", "left" or "right"
  engine::Point offset;            // added to the control's centre
  int attach_up_level = 1;         // container levels above the control the pointer joins
  // The controls whose taps leave the hint standing (the house dialog's page buttons beside a
  // card), asked of the town map's parts at the tap (none off the map).
  ControlPlaces ignore_places;
  // Data of the builders, read by the hint's own hooks and conditions.
  std::string quest_id;
  std::string task_id;
  std::string house_id;
  std::string location_id;
  std::optional<int> location_idx;
  std::string collection_id;
  std::string item_id;
};

// A hint that points down at the bottom bar's button `name`, found where the HUD says it is,
// shown once `start_action` comes.
Hint BottomBarHint(std::string start_action, std::string name);

struct Advice {
  Condition finish_condition;  // asked on every action while the advice is current
  std::vector<Hint> hints;
  TableRef data;
};

// The pointer the town map shows beside a hint's control (the screen field `adviser_hint_dlg`).
class HintBubble {
 public:
  virtual ~HintBubble() = default;
  virtual void Open(const Hint& hint, engine::Widget& control) = 0;
  virtual void Close() = 0;
};

// A static advice that started on the same action as the current one, with its first control.
struct PossibleAdvice {
  std::size_t advice_index = 0;
  engine::Widget* control = nullptr;
};

struct State {
  std::optional<Advice> cur_advice;
  std::optional<std::size_t> cur_hint;  // from 1
  bool is_hint_active = false;
  // The places of the shown hint's controls; a tap counts only on one that is still there.
  std::vector<ControlPlace> cur_control;
  engine::Widget* cur_active_dialog = nullptr;
  std::vector<PossibleAdvice> possible_advices;
  bool is_pre_click = false;
  // The finish hook deferred to the end of a click.
  std::optional<std::string> post_action;
  TableRef post_action_params;
  std::optional<Hint> post_hint_desc;
  engine::Screen* post_screen = nullptr;
  engine::Widget* post_active_dialog = nullptr;
  // The static advices, built on first use.
  std::optional<std::vector<Advice>> advices;
  // The town map that stands, and its slices (ShowTownMap).
  const engine::Screen* town_map_screen = nullptr;
  TownMap town_map;
};

State& GetState();

// The town map hands in its slices for as long as it stands; dropping a map that no longer
// stands does nothing.
void ShowTownMap(const engine::Screen& screen, const TownMap& map);
void DropTownMap(const engine::Screen& screen);
// The slices of the town map when the screen is that map; none for another screen.
const TownMap* TownMapOf(const engine::Screen* screen);

// A finish hook: stops the map's house-selection pointer.
void StopHousePointer(const ActionContext& context, const Hint& hint);
// A finish condition: the quest task is completed.
Condition TaskCompleted(std::string quest_id, std::string task_id);

// Pointer offsets over the house dialog's location cards.
engine::Point Settings(std::string_view name);

// Feeds one action; the screen defaults to the current one.
void processAction(std::string_view action, const TableRef& params = {},
                   engine::Screen* screen = nullptr, engine::Widget* active_dialog = nullptr);
// Installs the click hooks on every button of the run.
void Initialize();
// Ends the current advice at once.
void finishAdvice();
// Makes the advice current; it waits for its first hint's start.
void activateAdvice(Advice advice);
bool IsIdle();

// The static advices, in the order they are tried.
const std::vector<Advice>& advices();

// The control at the dotted path below the container, with whether every widget on the way is
// open; none when a step finds nothing.
struct FoundControl {
  engine::Widget* control = nullptr;
  bool visible = false;
  ControlPlace place;
};
FoundControl getControl(engine::Widget* container, std::string_view path);
// The controls the shown hint points at that are still there.
std::vector<engine::Widget*> PointedControls();

}  // namespace qm::Adviser
