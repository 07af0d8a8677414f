// The quest column shown now: handed in while its screen stands, with its notices subscribed to
// the quest engine's.
#include "core/run.h"
#include "game/rules/managers/quest_host.h"

namespace qm::QuestManager {

Delegates& GetDelegates() {
  return Run().Get<Delegates>();
}

void ShowColumn(QuestHost& host) {
  Delegates& d = GetDelegates();
  if (d.shown) DropColumn(*d.shown);
  d.shown = &host;
  d.onQuestUpdated.Add(
      &host, [&host](const std::string& id) { host.GetQuestNotices().onQuestUpdateCallback(id); });
  d.onQuestCompleted.Add(&host, [&host](const std::string& id) {
    host.GetQuestNotices().onQuestCompletedCallback(id);
  });
}

void DropColumn(const QuestHost& host) {
  Delegates& d = GetDelegates();
  d.onQuestUpdated.Remove(&host);
  d.onQuestCompleted.Remove(&host);
  if (d.shown == &host) d.shown = nullptr;
}

QuestHost* ShownColumn() {
  return GetDelegates().shown;
}

}  // namespace qm::QuestManager
