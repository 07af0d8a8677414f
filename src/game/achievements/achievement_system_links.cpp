// The achievement system's links of the current run.
#include "game/achievements/achievement_system_links.h"

#include "core/run.h"

namespace qm::AchievementSystemLinks {

Links& Get() {
  return Run().Get<Links>();
}

void NotifyAchievement(const std::string& group, bool gained) {
  Links& links = Get();
  links.onAchievementCounterIncreased(group);
  if (gained) links.onAchievementGained(group);
}

}  // namespace qm::AchievementSystemLinks
