// The callables the quest data names: the actions of task buttons, the counts a task credits when
// its quest's cell is made, and the player's values that score tasks follow. The data holds only
// their names; each is registered here by the module that provides it before the quest data
// loads, so a name that nothing registered is found at load and nothing in the data is ever run.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/selectors/town_map_slices.h"

namespace qm::engine {
class Screen;
}

namespace qm::QuestCallables {

// A task button's action, handed the screen whose dialog shows the button and the slices of the
// town map when that screen is the map (none elsewhere).
using Action = std::function<void(engine::Screen&, const QuestTaskMap&)>;
// A count or nothing.
using Condition = std::function<std::optional<double>()>;
using Score = std::function<double()>;

struct State {
  std::map<std::string, Action, std::less<>> actions;
  std::map<std::string, Condition, std::less<>> conditions;
  std::map<std::string, Score, std::less<>> scores;
};

// A name registered again replaces the callable before it.
void RegisterAction(std::string name, Action action);
void RegisterCondition(std::string name, Condition condition);
void RegisterScore(std::string name, Score score);

bool HasAction(std::string_view name);
bool HasCondition(std::string_view name);
bool HasScore(std::string_view name);

// Runs the action on the screen; a name nothing registered is logged and runs nothing.
void RunAction(std::string_view name, engine::Screen& screen, const QuestTaskMap& map);
// The condition's count, nothing for an unregistered name.
std::optional<double> RunCondition(std::string_view name);
// The score callable of the name; an empty function for an unregistered name.
Score GetScore(std::string_view name);

// The player's values and counts that the profile gives: "coins", "stamps", "level", "energy",
// "friends" (the friends service's count) as scores, and "user_name_set" (1 once the player has a
// name of their own) as a condition.
void RegisterProfileCallables();

}  // namespace qm::QuestCallables
