// The registered callables of the quest data.
#include "game/rules/managers/quest_callables.h"

#include <utility>

#include "core/run.h"
#include "engine/html_log.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/common/utils/strings.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_session.h"

namespace qm::QuestCallables {

namespace {

State& S() {
  return Run().Get<State>();
}

// The maps are declared with `std::less<>`, so `find` takes the `string_view` as it is; with the
// default comparator this would not compile.
template <class Map>
bool Holds(const Map& map, std::string_view name) {
  return map.find(name) != map.end();
}

}  // namespace

// The callable should not be empty: its name would still count as registered, and running it would
// throw `std::bad_function_call`.
void RegisterAction(std::string name, Action action) {
  S().actions[std::move(name)] = std::move(action);
}

void RegisterCondition(std::string name, Condition condition) {
  S().conditions[std::move(name)] = std::move(condition);
}

void RegisterScore(std::string name, Score score) {
  S().scores[std::move(name)] = std::move(score);
}

bool HasAction(std::string_view name) {
  return Holds(S().actions, name);
}

bool HasCondition(std::string_view name) {
  return Holds(S().conditions, name);
}

bool HasScore(std::string_view name) {
  return Holds(S().scores, name);
}

void RunAction(std::string_view name, engine::Screen& screen, const QuestTaskMap& map) {
  auto it = S().actions.find(name);
  if (it == S().actions.end()) {
    engine::LogError("[quest] no task action '" + std::string(name) + "' is registered");
    return;
  }
  // The action may register others; it runs from its own copy.
  const Action action = it->second;
  action(screen, map);
}

// Nothing comes back both for an unregistered name and for a condition that itself returns
// nothing; `HasCondition` tells the two apart.
std::optional<double> RunCondition(std::string_view name) {
  auto it = S().conditions.find(name);
  if (it == S().conditions.end()) return std::nullopt;
  // Copied for the same reason as an action: registering this name again during the call would
  // replace the function being run.
  const Condition condition = it->second;
  return condition();
}

// Callers get a copy, so a later registration under the name does not change a score already
// handed out. Test it before calling, as it may be empty.
Score GetScore(std::string_view name) {
  auto it = S().scores.find(name);
  return it == S().scores.end() ? Score() : it->second;
}

// The lambdas read the profile when called, not here, so a score follows the player's current
// value.
void RegisterProfileCallables() {
  RegisterScore("coins", [] { return User::GetMoneyValue(); });
  RegisterScore("stamps", [] { return User::GetPremiumValue(); });
  RegisterScore("energy", [] { return User::GetValueEnergy(); });
  // A player without a level counts as level 1.
  RegisterScore("level", [] { return static_cast<double>(User::GetUserLevel().value_or(1)); });
  RegisterScore("friends", [] { return static_cast<double>(Kithaven::GetFriendCount()); });
  RegisterCondition("user_name_set", []() -> std::optional<double> {
    const std::optional<std::string> name = User::getUserName();
    // A missing name, an empty one or the default label's text gives 0, which is still a count,
    // not nothing.
    return name && !name->empty() && *name != GetString("new_user_name_lbl") ? 1 : 0;
  });
}

}  // namespace qm::QuestCallables
