// What the quest engine asks of a quest column (the town map's): the notices through which quest
// events reach the column, whether a quest has a cell in it, the ways a quest is given there and
// where a paid reward drops. The screen that shows the column hands the column in while it stands
// (`ShowColumn` when it is built, `DropColumn` when it goes); while no screen shows a column (a
// scene, a mini-game, a friend's town, a screen still loading) the engine's notices reach nobody
// and the paths that assign or complete quests do nothing: the column checks every quest when it
// is built.
#pragma once

#include <string>
#include <string_view>

#include "core/delegate.h"
#include "core/value.h"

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
  // steps after it (the diary button, the zoom quest), which follow the column's notice.
  virtual void AssignQuest(const std::string& quest_id) = 0;
  // The column's Assign alone (the follow-ups of a completed quest): true when it was assigned.
  virtual bool AssignToQuestPanel(const std::string& quest_id) = 0;
  // Pays and removes the quest without its complete dialog (the balance's instant completion).
  virtual void InstantCompleteQuest(const std::string& quest_id) = 0;
  // A paid reward dropped onto the screen that shows the column (`items`: the found items, or
  // nullptr); nothing where the screen shows no drops.
  virtual void DropQuestReward(double energy, double coins, double stamps, double experience,
                               const TableRef& items) = 0;
};

namespace QuestManager {

// What the engine tells the screen that shows the column: a quest advanced (or a completed quest
// was checked again), a quest was completed. `ShowColumn` subscribes the screen's column to them.
struct Delegates {
  Delegate<std::string> onQuestUpdated;
  Delegate<std::string> onQuestCompleted;
  // The column shown now (set through ShowColumn and DropColumn).
  QuestHost* shown = nullptr;
};

Delegates& GetDelegates();

// The screen that shows a column hands the column in for as long as it stands; a later one takes
// the place of an earlier one, and dropping a column no longer shown does nothing.
void ShowColumn(QuestHost& host);
void DropColumn(const QuestHost& host);
// The column shown now, or none.
QuestHost* ShownColumn();

}  // namespace QuestManager

}  // namespace qm
