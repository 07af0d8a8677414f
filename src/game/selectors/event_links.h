// What the seasonal events ask of modules that are not built yet: the quest registry (the event a
// quest belongs to), the collections dialog and the adviser. Each member is filled by its module
// when it is built; a call through an empty member does what its comment says and is logged once
// per run.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "game/constants/game_constants.h"

namespace qm::engine {
class Dialog;
class Screen;
}  // namespace qm::engine

namespace qm::EventLinks {

struct Links {
  // QuestsAccess::GetQuestEventType: the quest's `support_type`, AUTUMN for ordinary quests and
  // ids that name no quest. Empty: AUTUMN.
  std::function<SelectorSkins(std::string_view quest_id)> GetQuestEventType;
  // CollectionsDialog::ScrollToCollection(screen, final item, "user"): the collections dialog at
  // the item's collection, second in the queue, pointing at the item. Empty: nothing opens.
  std::function<void(engine::Screen* screen, const std::string& final_item_id)> ScrollToCollection;
  // Adviser::activateAdviceForSpecificQuestType(event). Empty: no advice.
  std::function<void(SelectorSkins event_id)> ActivateAdviceForSpecificQuestType;
  // Adviser::activateAdviceForLocation(location). Empty: no advice.
  std::function<void(const std::string& location_id)> ActivateAdviceForLocation;
  // Adviser::processAction(action, {}, current screen, dialog). Empty: nothing.
  std::function<void(const std::string& action, engine::Dialog* dialog)> AdviserProcessAction;
};

struct State {
  Links links;
  std::set<std::string> reported;
};

Links& Get();

SelectorSkins GetQuestEventType(std::string_view quest_id);
void ScrollToCollection(engine::Screen* screen, const std::string& final_item_id);
void ActivateAdviceForSpecificQuestType(SelectorSkins event_id);
void ActivateAdviceForLocation(const std::string& location_id);
void AdviserProcessAction(const std::string& action, engine::Dialog* dialog);

}  // namespace qm::EventLinks
