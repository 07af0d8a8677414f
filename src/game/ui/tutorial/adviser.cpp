// The adviser's engine: the static advices, the processing of actions, the showing and hiding of
// hints and the click hooks on every button.
#include "game/ui/tutorial/adviser.h"

#include <algorithm>
#include <utility>

#include "core/run.h"
#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/field_path.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "engine/zoom_view.h"
#include "game/data/balance/balance_quests.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/dialogs/pointer_object.h"

namespace qm::Adviser {

// The control a part's place holds, for the pointer beside it and the tap on it.
struct PlaceReader {
  static engine::Widget* Control(const ControlPlace& place) { return place.control(); }
};

State& GetState() {
  return Run().Get<State>();
}

void ShowTownMap(const engine::Screen& screen, const TownMap& map) {
  State& s = GetState();
  s.town_map_screen = &screen;
  s.town_map = map;
}

void DropTownMap(const engine::Screen& screen) {
  State& s = GetState();
  if (s.town_map_screen != &screen) return;
  s.town_map_screen = nullptr;
  s.town_map = {};
}

const TownMap* TownMapOf(const engine::Screen* screen) {
  const State& s = GetState();
  return screen && screen == s.town_map_screen ? &s.town_map : nullptr;
}

engine::Point Settings(std::string_view name) {
  if (name == "location_open_offset_left") return {-30, 0};
  if (name == "location_open_offset_right") return {30, 0};
  if (name == "location_closed_offset_left") return {-10, 0};
  if (name == "location_closed_offset_right") return {10, 0};
  return {0, 0};
}

void StopHousePointer(const ActionContext& context, const Hint&) {
  // The adviser's fallback for a hint raised outside every screen.
  engine::Screen* screen = context.screen ? context.screen : engine::CurrentScreen();
  if (screen == nullptr) return;
  if (auto* pointer = screen->GetField<PointerObject>("house_sellect_ani")) pointer->StopAni();
}

Condition TaskCompleted(std::string quest_id, std::string task_id) {
  return [quest_id = std::move(quest_id), task_id = std::move(task_id)](const ActionContext&,
                                                                        const Hint&) {
    return User::IsQuestTaskCompleted(quest_id, task_id);
  };
}

ControlPlaces BottomBarButton(std::string name) {
  return [name = std::move(name)](const TownMap& map) {
    std::vector<ControlPlace> places;
    if (map.hud) places.push_back(map.hud->BottomBarPlace(name));
    return places;
  };
}

Hint BottomBarHint(std::string start_action, std::string name) {
  Hint hint;
  hint.start_action = std::move(start_action);
  hint.control_ids = {name};
  hint.places = BottomBarButton(std::move(name));
  hint.direction = "down";
  return hint;
}

namespace {

void ProcessContext(const ActionContext& context);

// ---- the static advices

bool TaskOpen(const Hint& hint) {
  return !User::IsQuestTaskCompleted(hint.quest_id, hint.task_id);
}

bool OpenedForQuest(const ActionContext& context, const Hint& hint) {
  if (context.action != Action_QuestInfoDialogOpened || !context.params) return false;
  const Value quest = context.params->Get("quest_id");
  return quest.IsString() && quest.AsString() == hint.quest_id;
}

Hint QuestRowHint(std::string quest_id, std::string task_id, std::string control,
                  std::string direction) {
  Hint hint;
  hint.quest_id = std::move(quest_id);
  hint.task_id = std::move(task_id);
  hint.control_ids = {std::move(control)};
  hint.direction = std::move(direction);
  hint.start_condition = [](const ActionContext& context, const Hint& self) {
    return OpenedForQuest(context, self) && TaskOpen(self);
  };
  return hint;
}

// A later hint of a static advice: shown on `action` while the task is open.
Hint TaskStepHint(const Hint& first, std::string action, std::string control,
                  std::string direction) {
  Hint hint;
  hint.quest_id = first.quest_id;
  hint.task_id = first.task_id;
  hint.control_ids = {std::move(control)};
  hint.direction = std::move(direction);
  hint.start_condition = [action = std::move(action)](const ActionContext& context,
                                                      const Hint& self) {
    return context.action == action && TaskOpen(self);
  };
  return hint;
}

// A step of a task's advice that points at the bottom bar's button `name`.
Hint BottomBarStep(const Hint& first, std::string action, std::string name) {
  Hint hint = TaskStepHint(first, std::move(action), name, "down");
  hint.places = BottomBarButton(std::move(name));
  return hint;
}

Advice OneRowAdvice(const std::string& quest_id, const std::string& task_id,
                    const std::string& control, std::string direction, bool stops_pointer) {
  Advice advice;
  advice.finish_condition = TaskCompleted(quest_id, task_id);
  Hint hint = QuestRowHint(quest_id, task_id, control, std::move(direction));
  if (stops_pointer) hint.on_finish = StopHousePointer;
  advice.hints.push_back(std::move(hint));
  return advice;
}

// The direction of the first static advice: the tutorial's own hint over the coins unlock.
std::string MoneyUnlockDirection() {
  const Value hint =
      Tutorial::getHintDialogSettingsByName(Value(Tutorial::Stage_LocationMoneyUnlock), 2);
  const Value direction = hint.IsTable() ? hint.TablePtr()->Get("direction") : Value();
  return direction.IsString() ? direction.AsString() : "left";
}

std::vector<Advice> BuildAdvices() {
  constexpr const char* kFirstRow = "task_01_cnt.task_position_button";
  constexpr const char* kSecondRow = "task_02_cnt.task_position_button";
  std::vector<Advice> list;
  {
    const std::string quest = "StoryLineQuest_ResearchMagicShopLocationInMode";
    Advice advice = OneRowAdvice(quest, "ResearchMagicShopLocationInMode_task_1", kFirstRow,
                                 MoneyUnlockDirection(), true);
    Condition opened = advice.hints[0].start_condition;
    advice.hints[0].start_condition = [opened](const ActionContext& context, const Hint& self) {
      return opened(context, self) && !Balance::DoShowQuestTutorial(self.quest_id);
    };
    list.push_back(std::move(advice));
  }
  list.push_back(OneRowAdvice("SmallStoryQuest_CompleteCollectionPassenger",
                              "CompleteCollectionPassenger", kFirstRow, "left", true));
  list.push_back(
      OneRowAdvice("StoryLineQuest_BuyAndUseMatches", "BuyMatches", kFirstRow, "left", false));
  list.push_back(
      OneRowAdvice("StoryLineQuest_BuyAndUseMatches", "UseMatches", kSecondRow, "left", false));
  list.push_back(
      OneRowAdvice("StoryLineQuest_BuyAndUseAmulet", "BuyAmulet", kFirstRow, "left", false));
  list.push_back(
      OneRowAdvice("StoryLineQuest_BuyAndUseAmulet", "UseAmulet", kSecondRow, "left", false));
  {
    Advice advice =
        OneRowAdvice("StoryLineQuest_PostScreenshot", "PostScreenshot", "ok_btn", "left", false);
    const Hint first = advice.hints[0];
    advice.hints.push_back(BottomBarStep(first, Action_QuestInfoDialogClosed, "screenshot_btn"));
    advice.hints.push_back(
        TaskStepHint(first, Action_ScreenshotDialogOpened, "facebook_btn", "down"));
    list.push_back(std::move(advice));
  }
  {
    Advice advice = OneRowAdvice("SmallStoryQuest_ResearchPoliceLocation",
                                 "ResearchSunparlourLocation", kFirstRow, "left", true);
    Condition opened = advice.hints[0].start_condition;
    advice.hints[0].start_condition = [opened](const ActionContext& context, const Hint& self) {
      return opened(context, self) &&
             User::GetLocationState("PoliceLocation") == LocationLockState::ITEMS;
    };
    advice.finish_condition = [](const ActionContext&, const Hint&) {
      return User::GetLocationState("PoliceLocation") == LocationLockState::OPEN;
    };
    list.push_back(std::move(advice));
  }
  {
    Advice advice = OneRowAdvice("StoryLineQuest_ChangeTheUserName", "ChangeTheUserName_task_1",
                                 kFirstRow, "left", false);
    const Hint first = advice.hints[0];
    advice.hints.push_back(BottomBarStep(first, Action_QuestInfoDialogClosed, "friends_btn"));
    list.push_back(std::move(advice));
  }
  return list;
}

// ---- finding controls

// Whether the widget, as one step of a path, reports itself open.
bool ReportsOpen(const engine::Widget& widget) {
  if (widget.IsDeleted() || !widget.IsVisible()) return false;
  if (const auto* dialog = dynamic_cast<const engine::Dialog*>(&widget)) return dialog->IsOpen();
  return true;
}

// The path a hint points at (its first path, or the one its function gives).
std::string HintPath(const Hint& hint) {
  if (hint.control_fn) return hint.control_fn();
  return hint.control_ids.empty() ? std::string() : hint.control_ids.front();
}

FoundControl getHintControl(std::string_view path, engine::Screen* screen,
                            engine::Widget* active_dialog) {
  if (active_dialog != nullptr) {
    FoundControl found = getControl(active_dialog, path);
    if (found.control != nullptr) return found;
  }
  return getControl(screen, path);
}

// A control a part gave, open when every widget up to the active dialog or the screen is.
FoundControl FoundAt(const ControlPlace& place, const ActionContext& context) {
  engine::Widget* control = PlaceReader::Control(place);
  if (control == nullptr) return {};
  bool visible = true;
  for (engine::Widget* up = control;
       up != nullptr && up != context.active_dialog && up != context.screen; up = up->parent())
    visible = visible && ReportsOpen(*up);
  return {control, visible, place};
}

// The hint's controls, the first pointed at (none when it is not found): from the places its
// parts give, else by its paths.
std::vector<FoundControl> HintControls(const ActionContext& context, const Hint& hint) {
  std::vector<FoundControl> found;
  if (hint.places) {
    const TownMap* map = TownMapOf(context.screen);
    for (const ControlPlace& place : map ? hint.places(*map) : std::vector<ControlPlace>())
      found.push_back(FoundAt(place, context));
    if (found.empty()) found.emplace_back();
    return found;
  }
  found.push_back(getHintControl(HintPath(hint), context.screen, context.active_dialog));
  for (std::size_t i = 1; !hint.control_fn && i < hint.control_ids.size(); ++i)
    found.push_back(getHintControl(hint.control_ids[i], context.screen, context.active_dialog));
  return found;
}

// What the log calls the hint's control: its path, or what its places stand for.
std::string HintName(const Hint& hint) {
  if (!hint.places) return HintPath(hint);
  if (hint.location_id.empty() && hint.house_id.empty()) return HintPath(hint);
  return "of " + (hint.location_id.empty() ? hint.house_id : hint.location_id);
}

HintBubble* BubbleOf(engine::Screen* screen) {
  if (screen == nullptr) return nullptr;
  return dynamic_cast<HintBubble*>(screen->GetField("adviser_hint_dlg"));
}

void hideHint() {
  State& state = GetState();
  // The hint bubble lies on whichever screen shows it.
  engine::Screen* screen = engine::CurrentScreen();
  if (HintBubble* bubble = BubbleOf(screen); bubble && state.is_hint_active) {
    bubble->Close();
    // Back onto the screen, so the pointer outlives the dialog it pointed into.
    engine::Widget* widget = screen->GetField("adviser_hint_dlg");
    if (widget->parent() != screen && !widget->IsDeleted())
      screen->Attach(widget->shared_from_this());
  }
  state.is_hint_active = false;
  state.cur_control.clear();
}

const Hint& CurrentHint() {
  State& state = GetState();
  return state.cur_advice->hints[*state.cur_hint - 1];
}

// Attaches the bubble's widget to the container `levels` above the control: fixed-size inside a
// zoom view, so the pointer keeps its size while the map zooms.
void AttachBubble(engine::Screen& screen, engine::Widget& control, int levels) {
  engine::Widget* container = &control;
  for (int i = 0; i < std::max(levels, 1) && container->parent() != nullptr; ++i)
    container = container->parent();
  engine::Widget* bubble = screen.GetField("adviser_hint_dlg");
  if (bubble == nullptr || bubble == container || bubble->IsAncestorOf(container)) return;
  engine::WidgetRef ref = bubble->shared_from_this();
  // The zoom view's content holds its layers; a container inside it joins them as it is.
  if (auto* zoom = dynamic_cast<engine::ZoomView*>(container)) {
    zoom->AttachWidgetEx(ref, true, false);
    return;
  }
  for (engine::Widget* up = container; up != nullptr; up = up->parent()) {
    if (auto* zoom = dynamic_cast<engine::ZoomView*>(up)) {
      if (up != container && container == zoom->content()) {
        zoom->AttachWidgetEx(ref, true, false);
        return;
      }
      break;
    }
  }
  container->Attach(std::move(ref));
}

// Shows the hint; false when the advice ended instead.
bool showHint(const ActionContext& context, const Hint& hint) {
  State& state = GetState();
  if (hint.on_show) {
    const Advice* before = state.cur_advice ? &*state.cur_advice : nullptr;
    hint.on_show(context, hint);
    if (!state.cur_advice || &*state.cur_advice != before) return false;
  }
  const std::vector<FoundControl> controls = HintControls(context, hint);
  const FoundControl& found = controls.front();
  if (found.control == nullptr) {
    engine::WriteLog("adviser : control '" + HintName(hint) + "' not found");
    finishAdvice();
    return false;
  }
  if (!found.visible) {
    finishAdvice();
    return false;
  }
  HintBubble* bubble = BubbleOf(context.screen);
  if (bubble == nullptr) {
    finishAdvice();
    return false;
  }
  AttachBubble(*context.screen, *found.control, hint.attach_up_level);
  bubble->Open(hint, *found.control);
  state.is_hint_active = true;
  state.cur_control.clear();
  for (const FoundControl& control : controls)
    if (control.control != nullptr) state.cur_control.push_back(control.place);
  state.cur_active_dialog = context.active_dialog;
  return true;
}

// Shows the current hint, which is a copy's own: a show hook may replace the advice.
bool ShowCurrentHint(const ActionContext& context) {
  const Hint hint = CurrentHint();
  return showHint(context, hint);
}

bool IsIgnoredClick(const ActionContext& context, const Hint& hint, const engine::Widget& button) {
  for (const ControlPlace& place : PauseDialog::ResumePlaces())
    if (PlaceReader::Control(place) == &button) return true;
  const TownMap* map = hint.ignore_places ? TownMapOf(context.screen) : nullptr;
  for (const ControlPlace& place : map ? hint.ignore_places(*map) : std::vector<ControlPlace>())
    if (PlaceReader::Control(place) == &button) return true;
  return false;
}

// Idle: the static advices whose first hint starts on this action; the first that shows becomes
// current, the later ones are remembered as possible.
void TryStaticAdvices(const ActionContext& context) {
  State& state = GetState();
  const std::vector<Advice>& list = advices();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Hint& first = list[i].hints.front();
    if (!first.start_condition || !first.start_condition(context, first)) continue;
    if (!state.cur_advice) {
      state.possible_advices.clear();
      activateAdvice(list[i]);
      ShowCurrentHint(context);
    } else {
      state.possible_advices.push_back({i, HintControls(context, first).front().control});
    }
  }
}

// The hint at the cursor is done: hide it, move on and run (or defer) its finish hook.
void FinishShownHint(const ActionContext& context, const Hint& done) {
  State& state = GetState();
  hideHint();
  *state.cur_hint += 1;
  if (done.on_finish) {
    if (state.is_pre_click) {
      state.post_action = std::string(context.action);
      state.post_action_params = context.params;
      state.post_hint_desc = done;
      state.post_screen = context.screen;
      state.post_active_dialog = context.active_dialog;
    } else {
      done.on_finish(context, done);
    }
  }
  if (state.cur_advice && *state.cur_hint > state.cur_advice->hints.size()) finishAdvice();
}

void ProcessShown(const ActionContext& context) {
  State& state = GetState();
  bool done = false;
  if (context.action == Action_ButtonClicked) {
    engine::Widget* clicked = context.control;
    for (const ControlPlace& place : state.cur_control)
      done = done || PlaceReader::Control(place) == clicked;
    if (!done && *state.cur_hint == 1 && !state.possible_advices.empty()) {
      for (const PossibleAdvice& possible : state.possible_advices) {
        if (possible.control == nullptr || possible.control != clicked) continue;
        state.cur_advice = advices()[possible.advice_index];
        done = true;
        break;
      }
      if (done) state.possible_advices.clear();
    }
  } else {
    state.possible_advices.clear();
  }
  if (!done) {
    finishAdvice();
    return;
  }
  const Hint finished = CurrentHint();
  FinishShownHint(context, finished);
}

void OnPreClick(engine::Button& button) {
  State& state = GetState();
  state.is_pre_click = true;
  engine::Widget* dialog = state.cur_active_dialog ? state.cur_active_dialog : button.parent();
  const TableRef params = Table::New();
  // The screen that holds the button; one on the stage outside every screen falls to the current.
  engine::Screen* screen = engine::ScreenOf(&button);
  // The adviser's fallback for a button outside every screen.
  ProcessContext(
      {Action_ButtonClicked, params, screen ? screen : engine::CurrentScreen(), dialog, &button});
}

void OnPostClick(engine::Button&) {
  State& state = GetState();
  state.is_pre_click = false;
  if (!state.post_hint_desc) return;
  const Hint hint = std::move(*state.post_hint_desc);
  const std::string action = state.post_action.value_or("");
  const TableRef params = state.post_action_params;
  const ActionContext context{action, params, state.post_screen, state.post_active_dialog};
  state.post_action.reset();
  state.post_action_params.reset();
  state.post_hint_desc.reset();
  state.post_screen = nullptr;
  state.post_active_dialog = nullptr;
  if (hint.on_finish) hint.on_finish(context, hint);
}

}  // namespace

const std::vector<Advice>& advices() {
  State& state = GetState();
  if (!state.advices) state.advices = BuildAdvices();
  return *state.advices;
}

FoundControl getControl(engine::Widget* container, std::string_view path) {
  if (container == nullptr || path.empty()) return {};
  engine::Widget* control = engine::ResolveFieldPath(container, path);
  if (control == nullptr) return {};
  bool visible = true;
  for (engine::Widget* up = control; up != nullptr && up != container; up = up->parent())
    visible = visible && ReportsOpen(*up);
  return {control, visible, ControlPlace::Of(control)};
}

std::vector<engine::Widget*> PointedControls() {
  std::vector<engine::Widget*> controls;
  for (const ControlPlace& place : GetState().cur_control)
    if (engine::Widget* control = PlaceReader::Control(place)) controls.push_back(control);
  return controls;
}

bool IsIdle() {
  return !GetState().cur_advice;
}

void activateAdvice(Advice advice) {
  State& state = GetState();
  if (state.cur_advice) hideHint();
  state.cur_advice = std::move(advice);
  state.cur_hint = 1;
  state.is_hint_active = false;
}

void finishAdvice() {
  State& state = GetState();
  hideHint();
  state.cur_advice.reset();
  state.cur_active_dialog = nullptr;
  state.cur_hint.reset();
}

void processAction(std::string_view action, const TableRef& params, engine::Screen* screen,
                   engine::Widget* active_dialog) {
  if (action.empty()) return;
  const TableRef args = params ? params : Table::New();
  // The adviser's fallback for an action raised outside every screen.
  ProcessContext({action, args, screen ? screen : engine::CurrentScreen(), active_dialog});
}

namespace {

void ProcessContext(const ActionContext& context) {
  const std::string_view action = context.action;
  State& state = GetState();
  if (!state.cur_advice) {
    TryStaticAdvices(context);
    return;
  }
  const Hint hint = CurrentHint();
  if (action == Action_ButtonClicked) {
    const engine::Widget* clicked = context.control;
    if (clicked != nullptr && IsIgnoredClick(context, hint, *clicked)) return;
  }
  if (state.cur_advice->finish_condition && state.cur_advice->finish_condition(context, hint)) {
    finishAdvice();
    return;
  }
  if (state.is_hint_active) {
    ProcessShown(context);
    return;
  }
  if ((hint.start_condition && hint.start_condition(context, hint)) ||
      (!hint.start_action.empty() && hint.start_action == action)) {
    showHint(context, hint);
    return;
  }
  finishAdvice();
}

}  // namespace

void Initialize() {
  engine::SetButtonClickHooks({OnPreClick, OnPostClick});
}

}  // namespace qm::Adviser
