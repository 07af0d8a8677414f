// The seasonal event manager.
#include "game/rules/selectors/actions/event_manager.h"

#include <optional>
#include <string>

#include "core/error.h"
#include "core/run.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/data/balance/balance_events.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_events.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/rules/managers/quest_host.h"
#include "game/rules/managers/quests_access.h"

namespace qm::EventManager {

namespace {

// The analytics cause of an event's starting drop items; the events without a start cause of
// their own count them as starting items.
std::string StartCause(SelectorSkins event_id) {
  if (auto cause = FindKeyedId(KalvoLogCause::EventStart, event_id)) return std::string(*cause);
  return std::string(KalvoLogCause::INITIAL);
}

bool IsImplementedEvent(const Value& type) {
  // Nil and other values that are not integers belong to no event, so callers can pass a support
  // type unchecked.
  if (!type.IsInteger()) return false;
  const int number = static_cast<int>(type.AsInt());
  for (SelectorSkins event : Balance::GetEventsList())
    if (EnumNumber(event) == number) return true;
  return false;
}

std::optional<SelectorSkins> ImplementedEvent(SelectorSkins type) {
  // Goes through the same list test as raw values, so quests and collections agree on which events
  // count.
  return IsImplementedEvent(Value(EnumNumber(type))) ? std::optional<SelectorSkins>(type)
                                                     : std::nullopt;
}

// Opens one of the event dialogs, when it is filled.
void Open(Dialogs::Open Dialogs::*dialog, engine::Screen* screen, SelectorSkins event_id) {
  // The member pointer lets one function serve all three dialogs; an unfilled one makes the call
  // do nothing.
  if (const Dialogs::Open& open = Run().Get<State>().dialogs.*dialog) open(screen, event_id);
}

// The coming-dialog step (5 of ManageEvent).
void ManageComingDialog(engine::Screen* screen, SelectorSkins event_id) {
  if (!screen) return;
  if (User::CheckEventStartCondition(event_id) && !User::IsEventActive(event_id))
    Open(&Dialogs::open_coming, screen, event_id);
}

}  // namespace

std::string_view EventName(SelectorSkins event_id) {
  return FindKeyedId(KalvoLogCause::Event, event_id).value_or("");
}

void Initialize(engine::Screen& map) {
  for (SelectorSkins event_id : Balance::GetEventsList()) ManageEvent(map, event_id);
}

void ManageEvent(engine::Screen& map, SelectorSkins event_id) {
  engine::Screen* screen = &map;
  // Both flags are taken before the task records are set up, so the amulet step judges the event
  // as it was on arrival.
  const bool was_active = User::IsEventActive(event_id);
  const bool amulet_missing = !User::IsEventAmuletActive(event_id);
  User::InitializeEventTasks(event_id, 3);

  const bool startable = User::CheckEventStartCondition(event_id);
  if (startable && was_active && amulet_missing) {
    if (std::optional<std::string> amulet = Balance::GetEventAmuletId(event_id)) {
      AmuletManager::AssignAmulet(*amulet);
      User::SetEventAmuletGiven(event_id);
      // An event without an analytics name still gets its amulet; just the log entry is left out.
      if (!EventName(event_id).empty()) KalvoLogActionDialog(EventName(event_id), "first_run");
    }
  }

  // Asks for the amulet state again instead of using amulet_missing, which dates from before the
  // assignment above. Nothing here notes that the quests were given, so AssignQuest is called on
  // every arrival while both conditions hold and a column is shown.
  if (User::IsEventAmuletActive(event_id) && User::IsEventActive(event_id)) {
    if (QuestHost* column = QuestManager::ShownColumn()) {
      const Balance::Ref quests = Balance::GetEventStartQuestsId(event_id);
      for (const Balance::Ref& quest : quests.List())
        if (quest.IsString()) column->AssignQuest(quest.AsString());
    }
  }

  // The coming dialog needs an inactive event and the main dialog an active one, so with an
  // unchanged state at most one of them opens per event.
  ManageComingDialog(screen, event_id);
  if (screen && User::IsEventActive(event_id)) Open(&Dialogs::open_main, screen, event_id);
}

void OnLevelUpManageEvents(engine::Screen* screen) {
  for (SelectorSkins event_id : Balance::GetEventsList()) ManageComingDialog(screen, event_id);
}

// Makes no test of its own for an active event: the handler is called for each listed event and
// has to tell them apart.
void ManageEventItemsExchange(engine::Screen& map) {
  for (SelectorSkins event_id : Balance::GetEventsList())
    Open(&Dialogs::open_exchange_if_active, &map, event_id);
}

void ManageEventInitialDropItemsValue() {
  for (SelectorSkins event_id : Balance::GetEventsList()) {
    if (!User::IsEventActive(event_id) || !User::CheckEventStartCondition(event_id) ||
        User::IsEventInitialDropItemGiven(event_id))
      continue;
    const double quantity = Balance::GetEventDropItemStartQuantity(event_id).value_or(0);
    // A missing or zero quantity adds no item, yet the event is still marked below. A start
    // quantity added to the balance later therefore does not reach a player already marked.
    if (quantity != 0)
      User::AddItem(Balance::GetEventDropItemId(event_id), quantity, StartCause(event_id));
    User::SetEventInitialDropItemGiven(event_id);
  }
}

void OnQuestComplete(std::string_view quest_id) {
  Assert(!quest_id.empty(), "");
  std::optional<SelectorSkins> event_id =
      ImplementedEvent(QuestsAccess::GetQuestEventType(quest_id));
  if (!event_id) return;
  // Counted before the dialog opens, so the dialog can already show the new number. It is also
  // counted when no town is on screen and nothing opens.
  User::IncreaseEventQuestsCompletedValue(*event_id);
  OnEventTaskCountChanged(*event_id);
}

void OnCollectionCompiled(std::string_view collection_id) {
  Assert(!collection_id.empty());
  const Value type = CollectionsItemsBase::GetCollectionSupportType(collection_id);
  // This test has to precede the cast below, which needs an integer that names a listed event.
  if (!IsImplementedEvent(type)) return;
  // No counter is raised here, unlike for quests: GetNumberEventCollectionsCompleted works the
  // number out from the compiled list whenever it is asked.
  OnEventTaskCountChanged(static_cast<SelectorSkins>(type.AsInt()));
}

void OnEventTaskCountChanged(SelectorSkins event_id) {
  // A quest or collection notice reaches whichever screen shows; only the town opens the dialog.
  engine::Screen* screen = engine::CurrentScreen();
  // Covers the case of no current screen as well, so notices may arrive at any time.
  if (!screen || screen->GetType() != ScreenType::ADVENTURE) return;
  if (User::IsEventActive(event_id)) Open(&Dialogs::open_main, screen, event_id);
}

int64_t GetNumberEventCollectionsCompleted(SelectorSkins event_id) {
  const TableRef compiled = User::GetCompleteCollectionList();
  const Value wanted(EnumNumber(event_id));
  int64_t count = 0;
  for (const auto& [collection_id, done] : compiled->Entries()) {
    // Entries not marked done, or whose key is not a string, are passed over. With A and B done
    // and C not, and just A and C belonging to the event, the count is 1.
    if (!IsTrue(done) || !collection_id.IsString()) continue;
    if (CollectionsItemsBase::GetCollectionSupportType(collection_id.AsString()) == wanted) ++count;
  }
  return count;
}

}  // namespace qm::EventManager
