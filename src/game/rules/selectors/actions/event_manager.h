// The seasonal events of the town map (`EventManager`): which step of each event is due when the
// map is entered, a level is gained, a quest is completed or a collection is compiled. An event is
// announced (the event-is-coming dialog) while it may start and is not the map skin; once it is
// the skin it gets its starting drop items, its amulet and start quests, and its main dialog with
// the three tasks; the items left over from earlier events are exchanged once.
//
// The manager keeps no state of its own: the tunables are the balance's event settings, the
// player's event state is in the save (through User). Events are visited in the balance table's
// own order and those marked not implemented are skipped. The event dialogs it opens are reached
// through `State::dialogs`, filled at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"

namespace qm::engine {
class Screen;
}

namespace qm::EventManager {

// The event dialogs the manager opens on a screen (never none); an empty one opens nothing.
struct Dialogs {
  using Open = std::function<void(engine::Screen* screen, SelectorSkins event_id)>;
  Open open_coming;              // the event-is-coming dialog
  Open open_main;                // the main dialog with the three tasks
  Open open_exchange_if_active;  // the leftover items exchange, while the event is the skin
};

struct State {
  Dialogs dialogs;
};

// ManageEvent for every implemented event (the map's arrival outside the tutorial).
void Initialize(engine::Screen& map);
// One event's arrival steps: its three task records, its amulet while it runs and misses it, its
// start quests (given through the column of the screen that shows one, QuestManager::ShownColumn;
// none while no screen does), then the event-is-coming dialog (startable, not the skin) or the main
// dialog (the skin).
void ManageEvent(engine::Screen& map, SelectorSkins event_id);
// The event-is-coming step for every implemented event (after a level-up, on the level-up
// dialog's screen).
void OnLevelUpManageEvents(engine::Screen* screen);
// Offers the leftover items exchange of every implemented event that is the skin, on the map.
void ManageEventItemsExchange(engine::Screen& map);
// Hands out, once, the starting drop items of every implemented event that is the skin and may
// start.
void ManageEventInitialDropItemsValue();
// An event quest counts for its event; the main dialog then shows the progress.
void OnQuestComplete(std::string_view quest_id);
// An event collection was compiled; the main dialog then shows the progress.
void OnCollectionCompiled(std::string_view collection_id);
// Opens the event's main dialog when the current screen is a town ("adventure") and the event is
// the skin.
void OnEventTaskCountChanged(SelectorSkins event_id);
// The compiled collections that belong to the event.
int64_t GetNumberEventCollectionsCompleted(SelectorSkins event_id);

// The analytics name of the event ("circus_event"), empty for an event without one.
std::string_view EventName(SelectorSkins event_id);

}  // namespace qm::EventManager
