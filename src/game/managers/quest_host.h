// What the quest engine asks of a screen that has a quest container (the town map): the five
// notices through which quest events reach the container, whether a quest has a cell in its
// column, and the ways a quest is given there. The engine finds it on the current screen with
// dynamic_cast; a screen without it (a scene, a mini-game, a friend's town) gets no notices, and
// the paths that assign or complete quests do nothing there.
#pragma once

#include <string>
#include <string_view>

#include "core/delegate.h"

namespace qm {

// The container's notices, each taking a quest id; each is created with the container's own
// handler as its first listener.
struct QuestNotices {
  Delegate<std::string> onQuestItemClickCallback;
  Delegate<std::string> onQuestAssignCallback;
  Delegate<std::string> onQuestRemoveCallback;
  Delegate<std::string> onQuestCompletedCallback;
  Delegate<std::string> onQuestUpdateCallback;
};

class QuestHost {
 public:
  virtual ~QuestHost() = default;

  virtual QuestNotices& GetQuestNotices() = 0;
  // Whether the quest has a cell in the column (a cell taken off the column still counts).
  virtual bool HasQuestCell(std::string_view quest_id) const = 0;
  // The one road by which a quest is given: through the column's Assign, then the screen's own
  // steps after it (the diary button, the zoom quest).
  virtual void AssignQuest(const std::string& quest_id) = 0;
  // The column's Assign alone (the follow-ups of a completed quest): true when it was assigned.
  virtual bool AssignToQuestPanel(const std::string& quest_id) = 0;
  // Pays and removes the quest without its complete dialog (the balance's instant completion).
  virtual void InstantCompleteQuest(const std::string& quest_id) = 0;
};

// The current screen's quest host, or none.
QuestHost* CurrentQuestHost();

}  // namespace qm
