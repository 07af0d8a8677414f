// What the seasonal events ask through links: the adviser. Each link is connected by its module at start-up.
#pragma once

#include <string>
#include <string_view>

#include "game/base/link.h"
#include "game/constants/game_constants.h"

namespace qm::engine {
class Dialog;
class Screen;
}  // namespace qm::engine

namespace qm::EventLinks {

struct Links {
  // Adviser::activateAdviceForSpecificQuestType(event).
  Link<void(SelectorSkins event_id)> ActivateAdviceForSpecificQuestType{
      "Adviser::activateAdviceForSpecificQuestType"};
};

// The links of the current run.
Links& Get();

void ActivateAdviceForSpecificQuestType(SelectorSkins event_id);

}  // namespace qm::EventLinks
