// The profile's links to its neighbours, with their defaults.
#include "game/user/user_profile_links.h"

#include "core/run.h"
#include "game/system/kalvo_log.h"
#include "game/user/user_saves.h"

namespace qm::User {

namespace {

// Tests the member for emptiness, so a function installed earlier is kept and the fallback is
// dropped.
template <class F, class D>
void Fill(F& member, D fallback) {
  if (!member) member = std::move(fallback);
}

}  // namespace

// The first call fills the empty members; later calls return at the ready flag. A module may
// install its function before that call, where Fill skips it, or after it, where an assignment
// through the returned reference replaces the default. A member emptied later is not filled again,
// and calling an empty std::function throws.
ProfileLinks& Links() {
  ProfileLinksState& state = Run().Get<ProfileLinksState>();
  if (state.ready) return state.links;
  ProfileLinks& l = state.links;
  Fill(l.IncreaseTaskCounterByAddItem, [](const std::string&, double) {});
  Fill(l.IncreaseTaskCounterByItemUse, [](const std::string&) {});
  Fill(l.IncreaseTaskCounterByCollectCollection, [](const std::string&) {});
  Fill(l.IncreaseTaskCounterByCollectArtifact, [](const std::string&) {});
  Fill(l.addItemManagement, [](const std::string&, double) {});
  Fill(l.removeItemManager, [](const std::string&, double) {});
  Fill(l.onAchievementCounterIncreased, [](const std::string&) {});
  Fill(l.onAchievementGained, [](const std::string&) {});
  Fill(l.GetCurrentEventId, [] { return KalvoLog::GetEnvironment().current_event(); });
  // Evaluated at each call, so the count follows the save; a result that is no number gives 0
  // instead of an error.
  Fill(l.GetNumberOfCompletedQuests, [] {
    return GetPath(Value(UserSaves::Data()), {"statistics", "quest_completed"})
        .Number()
        .value_or(0);
  });
  Fill(l.IsScreenRegistered, [](const std::string&) { return false; });
  Fill(l.GetHouseIdBasedOnCollectionItem,
       [](const std::string&) { return std::optional<std::string>(); });
  Fill(l.GetHouseCollectionEffects, [](const std::string&, const std::string&) { return Value(); });
  Fill(l.OpenCollectionUpgradeHouseDialog, [](engine::Screen*, const std::string&) {});
  Fill(l.OpenCollectionCompiledNotifyDialog, [](engine::Screen*, const std::string&) {});
  state.ready = true;
  return l;
}

void NotifyAchievement(const std::string& group) {
  ProfileLinks& links = Links();
  links.onAchievementCounterIncreased(group);
  links.onAchievementGained(group);
}

}  // namespace qm::User
