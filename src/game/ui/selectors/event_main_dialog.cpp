// The event main dialog.
#include "game/ui/selectors/event_main_dialog.h"
#include "game/ui/tutorial/adviser_builders.h"

#include "core/error.h"
#include "core/number_text.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_events.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/totem_items.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_totems.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/rules/selectors/actions/event_manager.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/collections/item_info_dialog.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/season_button.h"

namespace qm {

namespace {

using HouseMastering::LocationRankName;

using LayoutFields::TableOrEmpty;

// Played when the dialog opens by itself; an opening in MANUAL mode leaves it out.
constexpr const char* kOpenSound = "sel_achievement_receive_snd";
constexpr const char* kCloseSound = "int_dialog_close_snd";
constexpr const char* kConfirmSound = "notebook_pages_snd";
constexpr const char* kClickSound = "all_button_click_snd";
// Reported to the adviser from OnClosed, once the base class has done its own part of the closing.
constexpr const char* kDialogClosedAction = "Action_MainEventDialogClosed";

// An event that is not listed has no layout, so LayoutOf returns nothing for it.
constexpr KeyedId<SelectorSkins, std::string_view> kLayouts[] = {
    {SelectorSkins::WINTER_2014, "assets/data/scripts/dialogs/desc/winter_event_main_dialog_desc"},
    {SelectorSkins::SPRING, "assets/data/scripts/dialogs/desc/spring_event_main_dialog_desc"},
    {SelectorSkins::SUMMER, "assets/data/scripts/dialogs/desc/summer_event_main_dialog_desc"},
    {SelectorSkins::CIRCUS, "assets/data/scripts/dialogs/desc/circus_event_main_dialog_desc"},
    {SelectorSkins::HARVEST, "assets/data/scripts/dialogs/desc/harvest_event_main_dialog_desc"},
    {SelectorSkins::HALLOWEEN, "assets/data/scripts/dialogs/desc/halloween_event_main_dialog_desc"},
    {SelectorSkins::WINTER, "assets/data/scripts/dialogs/desc/winter_event_main_dialog_desc"},
    {SelectorSkins::FESTIVAL, "assets/data/scripts/dialogs/desc/festival_event_main_dialog_desc"},
};

// The flags live in the run's store and not in the dialog, so they outlast the instance of one
// screen. That is how OpenInstance knows on a new screen that the dialog was already shown.
EventMainDialog::State& S() {
  return Run().Get<EventMainDialog::State>();
}

std::string Count(double value) {
  return FormatNumber14(value);
}

// For display only: an amount missing from the balance reads as 0 in the progress text, while
// Reaches treats the same gap as a task that cannot be completed.
double Needed(std::optional<double> value) {
  return value.value_or(0);
}

// The needed amount of a task; a task whose amount the balance does not give cannot complete.
bool Reaches(double have, std::optional<double> needed) {
  // Reaching the amount exactly is enough: with 5 needed, 5 completes the task and 4 does not.
  return needed && have >= *needed;
}

void DropOnMap(engine::Screen* screen, const std::string& item_id) {
  // The cast gives null for a missing screen and for one that cannot take items into its scene; in
  // both cases nothing is dropped.
  if (auto* map = dynamic_cast<ItemInSceneTarget*>(screen))
    map->AddItemInScene(0, 0, 0, 0,
                        Table::List({Value(Table::Map({{"id", item_id}, {"quantity", 1}}))}));
}

bool FindAllowed(SelectorSkins event_id) {
  // A tutorial skip that was never set counts as not skipped.
  return User::IsEventNewSceneTutorialFinished(event_id) || User::isTutorialSkip().value_or(false);
}

}  // namespace

std::string_view EventMainDialog::ModeText(Modes mode) {
  switch (mode) {
    case Modes::MANUAL:
      return "manual";
    case Modes::AUTO:
      return "auto";
    case Modes::GAME_START:
      return "game_start";
  }
  // Reached only by a value outside the enumeration, which is then reported as manual.
  return "manual";
}

EventMainDialog::EventMainDialog(std::string id) : EventDialogBase(std::move(id)) {
  SetDoSerialize(false);
}

std::optional<std::string_view> EventMainDialog::LayoutOf(SelectorSkins event_id) {
  return FindKeyedId(kLayouts, event_id);
}

std::optional<std::string_view> EventMainDialog::LayoutUnit(SelectorSkins event_id) const {
  return LayoutOf(event_id);
}

bool EventMainDialog::IsDialogShown() {
  return S().dialog_shown;
}

void EventMainDialog::SetDialogShown(bool value) {
  S().dialog_shown = value;
}

bool EventMainDialog::IsInQueue() {
  return S().in_queue;
}

// Finds or prepares the screen's dialog for the event. One already built for it is returned as it
// stands. One that waits or shows for another event is left untouched and the result is null, as
// it is when building fails, so callers have to check for null.
EventMainDialog* EventMainDialog::InstanceFor(engine::Screen* screen, SelectorSkins event_id) {
  EventMainDialog* dialog = CreateInstance(screen);
  if (dialog->event_id() == event_id) return dialog;
  if (dialog->event_id() && dialog->IsWaitingOrShown()) return nullptr;
  // Forced completions belong to the event they were set for; kept, they would make the next
  // event's tasks count as complete.
  dialog->overrides_ = {};
  return dialog->BuildFor(event_id) ? dialog : nullptr;
}

void EventMainDialog::OpenInstance(engine::Screen* screen, SelectorSkins event_id) {
  Assert(screen != nullptr);
  // Tested before InstanceFor so that no dialog is made or rebuilt for an event whose amulet is
  // not active.
  if (!User::IsEventAmuletActive(event_id)) return;
  EventMainDialog* dialog = InstanceFor(screen, event_id);
  if (!dialog) return;
  // The first opening happens whatever the progress; later ones need a reward to hand out. For
  // example, the first call queues GAME_START, a later one with task 2 complete and unpaid queues
  // AUTO, and one with nothing to pay queues nothing. The flag is set in OnOpening, so a dialog
  // that is only waiting does not count as shown.
  if (!S().dialog_shown) {
    dialog->Queue(Modes::GAME_START);
  } else if (dialog->AnyRewardWaiting()) {
    dialog->Queue(Modes::AUTO);
  }
}

void EventMainDialog::OpenInstanceManually(engine::Screen* screen, SelectorSkins event_id) {
  Assert(screen != nullptr);
  EventMainDialog* dialog = InstanceFor(screen, event_id);
  if (!dialog) return;
  // Stricter than OpenInstance, which asks only for the amulet: here the event itself must be
  // active too. Waiting rewards play no part, since the player asked for the dialog.
  if (User::IsEventAmuletActive(event_id) && User::IsEventActive(event_id))
    dialog->Queue(Modes::MANUAL);
}

void EventMainDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstanceManually(&screen, SelectorSkins::WINTER);
}

void EventMainDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  // The current event's tasks; a skin whose event has no tasks shows the winter one's.
  const SelectorSkins event_id = User::GetCurrentEventId().value_or(SelectorSkins::WINTER);
  EventMainDialog* dialog = InstanceFor(&screen, event_id);
  if (!dialog) dialog = InstanceFor(&screen, SelectorSkins::WINTER);
  // Queued without the amulet and activity tests of the other openings, so the dialog can be shown
  // outside a running event.
  if (dialog) dialog->Queue(Modes::MANUAL);
}

void EventMainDialog::SupportOpenInstanceCompleteEventTask(
    engine::Screen* screen, SelectorSkins event_id, const std::array<bool, kTaskCount>& completed) {
  Assert(screen != nullptr);
  EventMainDialog* dialog = InstanceFor(screen, event_id);
  if (!dialog || !User::IsEventAmuletActive(event_id)) return;
  // Entry 0 stands for task 1. A true entry forces the task to count as complete, and a false one
  // changes nothing. IsTaskComplete consults these overrides for payment too, so confirming the
  // dialog pays a forced task like an earned one.
  for (int i = 0; i < kTaskCount; ++i)
    if (completed[i]) dialog->overrides_[i] = [] { return true; };
  dialog->Queue(Modes::MANUAL);
}

void EventMainDialog::Queue(Modes mode) {
  // Set before the early return below, so a request for a dialog that is already waiting still
  // decides the mode OnOpening will read, though it does not queue the dialog twice.
  mode_ = mode;
  // The flag stands only while the dialog really waits or shows: a queue emptied without closing
  // it (the screen went away) leaves the dialog free to queue again.
  if (S().in_queue && !IsWaitingOrShown()) S().in_queue = false;
  if (S().in_queue) return;
  // Raised before Open and lowered in OnClosing, so requests made in between do not call Open
  // again.
  S().in_queue = true;
  Open();
}

EventTaskContainer* EventMainDialog::task(int index) const {
  // Tasks are numbered from 1 to kTaskCount everywhere in the dialog, while the arrays start at 0;
  // task 3 is element 2.
  Assert(index >= 1 && index <= kTaskCount, "assertion failed!");
  return tasks_[static_cast<std::size_t>(index - 1)];
}

// Needs a dialog already built for an event, because event_id() is dereferenced. The answer is
// worked out from the current progress on each call, so it can change between opening and
// confirming.
bool EventMainDialog::IsTaskComplete(int task) const {
  Assert(task >= 1 && task <= kTaskCount, "assertion failed!");
  // A forced result replaces the real progress completely; the balance and the profile are not
  // consulted.
  if (const auto& override_fn = overrides_[static_cast<std::size_t>(task - 1)])
    return override_fn();
  const SelectorSkins event = *event_id();
  switch (task) {
    case 1:
      return Reaches(static_cast<double>(EventManager::GetNumberEventCollectionsCompleted(event)),
                     Balance::GetEventCompleteCollectionsValue(event));
    case 2:
      return Reaches(User::GetEventQuestsCompletedValue(event),
                     Balance::GetEventCompleteQuestsValue(event));
    // Task 3, the mastering level of the event's scene. An event without a scene cannot complete
    // it.
    default: {
      const std::optional<std::string> scene = Balance::GetEventLocationId(event);
      return scene && Reaches(static_cast<double>(User::GetLocationMasteringLevel(*scene)),
                              Balance::GetEventLocationTaskEndCondition(event));
    }
  }
}

bool EventMainDialog::AnyRewardWaiting() const {
  // Complete but not yet paid is the condition; a task that was paid earlier does not bring the
  // dialog up again.
  for (int task = 1; task <= kTaskCount; ++task)
    if (IsTaskComplete(task) && !User::IsEventTaskRewardGiven(*event_id(), task)) return true;
  return false;
}

void EventMainDialog::SetupTask(int task, EventTaskContainer& row) {
  // Filled in by the switch below and then copied into the row's find callback, so that callback
  // has to be set after the switch.
  std::function<void(SelectorSkins)> find;
  row.SetInfoCallback([this, task](SelectorSkins event_id) {
    // The screen is asked for at the tap, not while the row is built. Without a screen or an info
    // id for the reward the tap does nothing.
    engine::Screen* screen = GetScreen();
    const std::optional<std::string> item = Balance::GetEventRewardInfoId(event_id, task);
    if (!screen || !item || item->empty()) return;
    if (task == 3)
      ItemInfoDialog::OpenInstance(screen, *item);
    else
      ItemInfoDialog::OpenInstanceSpecial(screen, *item, true);
  });
  switch (task) {
    case 1:
      row.SetProgressCallback([](SelectorSkins event_id) {
        return SafeFormat(
            "%s / %s",
            Count(static_cast<double>(EventManager::GetNumberEventCollectionsCompleted(event_id))),
            Count(Needed(Balance::GetEventCompleteCollectionsValue(event_id))));
      });
      // Looks through the collections in data order and leads to the first one of the event that
      // the player has not completed.
      find = [this](SelectorSkins event_id) {
        const TableRef collections = CollectionsItemsBase::CollectionsDataBase();
        const Value wanted(EnumNumber(event_id));
        for (const Value& record : collections->ListPart()) {
          Table* data = record.TablePtr();
          // The record names its event by number, so the event id is wrapped as a number once
          // above and compared as a value.
          if (!data || data->Get("support_type") != wanted) continue;
          const Value id = data->Get("id");
          // A record without a text id or with a finished collection is passed over, and the
          // search goes on with the next one.
          if (!id.IsString() || User::getCompleteCollection(id.AsString())) continue;
          const Value final_item = RawGetPath(record.AsTable(), {"final_item", "id"});
          if (final_item.IsString())
            CollectionsDialog::ScrollToCollection(GetScreen(), final_item.AsString());
          // The search ends at the first unfinished collection, so one tap scrolls to one place at
          // most.
          return;
        }
      };
      break;
    case 2:
      row.SetProgressCallback([](SelectorSkins event_id) {
        return SafeFormat("%s / %s", Count(User::GetEventQuestsCompletedValue(event_id)),
                          Count(Needed(Balance::GetEventCompleteQuestsValue(event_id))));
      });
      find = [](SelectorSkins event_id) { Adviser::activateAdviceForSpecificQuestType(event_id); };
      break;
    default:
      row.SetDescriptionCallback([](SelectorSkins event_id) {
        const std::optional<std::string> scene = Balance::GetEventLocationId(event_id);
        // Two lines of text, the rank to reach and the scene's name. The name stays empty for an
        // event without a scene.
        return std::vector<std::string>{
            LocationRankName(Needed(Balance::GetEventLocationTaskEndCondition(event_id))),
            scene ? CommonLocations::GetLocationName(*scene) : std::string()};
      });
      row.SetProgressCallback([](SelectorSkins event_id) {
        const std::optional<std::string> scene = Balance::GetEventLocationId(event_id);
        // Without a scene the level counts as 0, so the row still shows the rank name for 0 next
        // to the needed one.
        const double level =
            scene ? static_cast<double>(User::GetLocationMasteringLevel(*scene)) : 0;
        return SafeFormat(
            "%s / %s", LocationRankName(level),
            LocationRankName(Needed(Balance::GetEventLocationTaskEndCondition(event_id))));
      });
      find = [](SelectorSkins event_id) {
        if (std::optional<std::string> scene = Balance::GetEventLocationId(event_id))
          Adviser::activateAdviceForLocation(*scene);
      };
      break;
  }
  // Every find button closes the dialog, paying nothing, and leads on only past the event's scene
  // tutorial.
  row.SetFindCallback([find](EventMainDialog& dialog, SelectorSkins event_id) {
    engine::PlaySound(kClickSound);
    dialog.Close();
    if (FindAllowed(event_id)) find(event_id);
  });
}

void EventMainDialog::BuildWidgets(const TableRef& desc) {
  const SelectorSkins event = *event_id();
  TableRef parts = TableOrEmpty(desc, "background");
  // Attached before the other widgets so that it lies beneath them.
  auto back = DynamicComplexBackground::Make("winter_event_back", parts);
  back->EnableOffset(false);
  back->SetType(1);
  Attach(back);
  back->Update();
  SetField(back->id(), back);

  AddTextLabel("title_lbl", TableOrEmpty(desc, "title_lbl"));
  AddTextLabel("info_lbl", TableOrEmpty(desc, "info_lbl"));

  const TableRef rows = TableOrEmpty(desc, "tasks");
  // The rows are read by the indexes 1 to kTaskCount, so a layout with fewer entries is stopped
  // here, before a row is built from a missing table.
  Assert(rows->Length() >= kTaskCount);
  for (int task = 1; task <= kTaskCount; ++task) {
    auto row = EventTaskContainer::Make(*this, LayoutFields::TableAt(rows, task), event);
    // The callbacks go in while the row is still new, and OnOpening later calls Update on it, so
    // each row has its texts and actions before it is first filled.
    SetupTask(task, *row);
    tasks_[static_cast<std::size_t>(task - 1)] = Attach(row);
    SetField(row->id(), row);
  }

  AddTextLabel("bottom_info_lbl", TableOrEmpty(desc, "bottom_info_lbl"));
  AddCountdown(TableOrEmpty(desc, "message_time_lbl"));

  const TableRef close_entry = TableOrEmpty(desc, "close_btn");
  engine::Button* close =
      GUICreator::AddButton(this, "close_btn", close_entry,
                            [this](engine::Widget*, const engine::Event&) { onOkBtnClick(); });
  SeasonButton::ApplySettings(close, close_entry);
  SetField("close_btn", close->shared_from_this());

  for (const char* id : {"left_angle_decor_img", "right_angle_decor_img"}) {
    // The corner pictures are optional: a layout without an entry gets no widget, whereas the
    // parts above are made even from an empty table.
    if (const TableRef entry = LayoutFields::TableAt(desc, id)) {
      engine::Image* image = GUICreator::AddImage(this, id, entry);
      SetField(id, image->shared_from_this());
    }
  }

  AddEventButton(this, "ok_btn", TableOrEmpty(desc, "ok_btn"), [this] { onOkBtnClick(); });

  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// Refreshes what may have changed since the widgets were built: the time left and the state of
// each task. mode_ must be set by then, which Queue does before it calls Open.
void EventMainDialog::OnOpening() {
  EventDialogBase::OnOpening();
  // From here on OpenInstance brings the dialog up only for a waiting reward.
  S().dialog_shown = true;
  if (mode_ != Modes::MANUAL) engine::PlaySound(kOpenSound);
  UpdateTimerLabel();
  StartCountdownIfActive();
  const SelectorSkins event = *event_id();
  for (int task = 1; task <= kTaskCount; ++task) {
    const bool complete = IsTaskComplete(task);
    // The effect marks rewards that are new to the player. In AUTO mode, with task 1 paid, task 2
    // complete but unpaid and task 3 incomplete, the rows get (true, false), (true, true) and
    // (false, false). In the other modes no row gets the effect.
    const bool effect = mode_ == Modes::AUTO && !User::IsEventTaskRewardGiven(event, task);
    if (EventTaskContainer* row = this->task(task)) row->Update(complete, complete && effect);
  }
}

void EventMainDialog::OnClosing() {
  EventDialogBase::OnClosing();
  engine::PlaySound(kCloseSound);
  // Lowered as the closing starts, whichever way the dialog is left, so that a later request can
  // queue it again.
  S().in_queue = false;
  StopCountdown();
}

void EventMainDialog::OnClosed() {
  EventDialogBase::OnClosed();
  Adviser::processAction(kDialogClosedAction, Table::New(), nullptr, this);
}

// Pays one task's reward and tells whether that worked. The kind of reward is read from the prefix
// of its id. On false the caller does not mark the task as paid, so a later confirmation tries
// again; every path that fails must therefore return false.
bool EventMainDialog::PayReward(int task) {
  const SelectorSkins event = *event_id();
  const std::optional<std::string> reward = Balance::GetEventRewardId(event, task);
  if (!reward || reward->empty()) return false;
  const std::string& id = *reward;
  const auto starts = [&id](std::string_view prefix) { return id.rfind(prefix, 0) == 0; };
  if (starts("complect_") || starts("amulet_")) {
    // An event missing from the cause table is still paid; the item is then added without a cause.
    const std::optional<std::string_view> cause = FindKeyedId(KalvoLogCause::EventReward, event);
    // A refused item ends the payment before anything is dropped on the map, and the reward stays
    // open.
    if (!User::AddItem(id, 1,
                       cause ? std::optional<std::string>(std::string(*cause)) : std::nullopt))
      return false;
    DropOnMap(GetScreen(), id);
    return true;
  }
  if (starts("totem_")) {
    const std::vector<std::string>& totems = TotemItems::Ids();
    // The id is checked against the registry before the profile is touched, so an unknown totem is
    // logged and neither set up nor allowed.
    if (std::find(totems.begin(), totems.end(), id) == totems.end()) {
      engine::LogError("[events] the reward totem '" + id + "' is not in the totem registry");
      return false;
    }
    User::InitTotem(id);
    User::AllowTotemCreation(id);
    // The map's totems are set up again only after the new one is allowed. On a screen without
    // them the totem is still granted in the profile.
    if (MapTotems* totems = MapSliceOf<MapTotems>(*this)) totems->InitializeTotems();
    return true;
  }
  if (starts("special_")) {
    const Balance::Ref avatar = Balance::GetEventAvatarZqId(event);
    // The avatar has to be unlocked first. If the event names none or the service does not unlock
    // it, nothing is dropped and the reward is kept for another confirmation.
    if (!avatar.IsString() || !Kithaven::UnlockAvatar(avatar.AsString())) {
      engine::LogWarning("[events] the friends service did not unlock the avatar of event " +
                         std::to_string(EnumNumber(event)) + "; the reward stays to be paid");
      return false;
    }
    DropOnMap(GetScreen(), id);
    return true;
  }
  // An id with none of the prefixes above is logged and never counts as paid, which also keeps the
  // event from being finished below.
  engine::LogError("[events] the reward '" + id + "' is of no kind the event dialog pays");
  return false;
}

void EventMainDialog::onOkBtnClick() {
  const engine::ViewState state = GetViewState();
  // Rewards are paid only by a dialog that is opening or open, so a second tap during the closing
  // neither pays nor plays the sound again.
  if (state != engine::ViewState::Opening && state != engine::ViewState::Opened) return;
  engine::PlaySound(kConfirmSound);
  Close();
  const SelectorSkins event = *event_id();
  bool all_given = true;
  for (int task = 1; task <= kTaskCount; ++task) {
    // The order of the tests matters: PayReward has effects and so comes last, reached only for a
    // task that is complete and not yet paid.
    if (IsTaskComplete(task) && !User::IsEventTaskRewardGiven(event, task) && PayReward(task)) {
      // Recorded right after each successful payment, so a failure in a later task does not cause
      // this one to be paid twice.
      User::SetEventTaskRewardGiven(event, task);
      KalvLogCEGetEventTaskAward(event, task);
    }
    // Asks the profile again, which counts rewards from earlier confirmations too. With tasks 1
    // and 2 paid before and task 3 paid now, the result is true; one incomplete or failed task
    // makes it false.
    all_given = all_given && User::IsEventTaskRewardGiven(event, task);
  }
  if (!all_given) return;
  // Reached once all the rewards are given, when the event's amulet has served its purpose. An
  // event without an amulet id skips the removal but is still logged as finished.
  if (std::optional<std::string> amulet = Balance::GetEventAmuletId(event);
      amulet && !amulet->empty())
    AmuletManager::RemoveAmulet(*amulet);
  KalvoLogCEEventFinish(event);
}

}  // namespace qm
