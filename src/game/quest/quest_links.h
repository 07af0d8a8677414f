// What the quests ask of modules that are being built apart: the tutorial's actions and custom
// quest stages, the social posts of a completed quest, the adviser's guidance to a quest task, a location, the diary, the friends service or the
// collections. An empty link logs once and does nothing, so a task whose way leads there opens nothing and its quest does not advance.
#pragma once

#include <string>

#include "game/base/link.h"

namespace qm::engine {
class Screen;
}

namespace qm::QuestLinks {

struct Links {
  // Adviser::activateAdviceForQuest(quest id, task index): the hint for the task, to show with
  // the next matching action.
  Link<void(const std::string& quest_id, int task_index)> activateAdviceForQuest{
      "Adviser::activateAdviceForQuest"};
};

// The links of the current run.
Links& Get();

}  // namespace qm::QuestLinks
