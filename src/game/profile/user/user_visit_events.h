// The friend-visit event stack and the visit statistics of the player profile. In a friend's town
// every change of the player's own values is recorded as an event {id, args} on the saved list
// `visit_friend_events_stack` (oldest first), so that a visit whose actions never reach the friends
// service can be undone, newest first. The friend counters of a visit are gathered in memory and
// written to the saved statistics only after a delivered visit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::User {

// The visit statistics in memory: empty when the game starts, reset once applied.
struct VisitState {
  std::vector<std::string> visited_friends;  // no duplicates
  double actions_on_friends = 0;
  double strength_spent = 0;
  // Payments under way that are no part of a visit (PayOutsideVisit).
  int outside_visit = 0;
};

// Passes the event on to the current screen's PushEventToStack when there is a current screen and
// it has one (only a friend's town records).
void PushEventToStack(std::string_view kind, const std::vector<Value>& args);
// Runs the payment with no event recorded: what it pays stays whatever becomes of the visit (the
// social posting rewards).
void PayOutsideVisit(const std::function<void()>& pay);

// Undoes and removes every recorded event, newest first. An undo writes the saved value directly
// (only the change hooks of `money`, `premium_money`, `energy` and `experience` send their
// notices); nothing is clamped at 0. An entry whose kind has no undo, or whose arguments are not
// what its kind records, is dropped with a log line.
void RevertFriendEvents();
// The saved list itself (made empty there when the save holds no list).
TableRef GetVisitFriendEventsStack();
// Replaces the saved list by a new empty list.
void ClearVisitFriendEventsStack();

// The visit counters. A missing argument is an assertion ("\n\nnil value passed.").
void IncreaseAchievementVisitedNewFriend(std::string_view friend_id);
void IncreaseAchievementActionsOnFriend(std::optional<double> value);
void IncreaseAchievementStrengthSpent(std::optional<double> value);
// The counters in memory.
const VisitState& GetVisitStatistics();
// Moves the visit counters into `statistics` (visited_new_friend, actions_on_friend,
// strength_spent) with their achievement notices, then resets them.
void ApplyStatisticsVisitFriend();
// The saved statistics: ids in `statistics.visited_new_friend`, `statistics.actions_on_friend`,
// `statistics.strength_spent` (0 when absent).
double GetNumberOfVisitedNewFriend();
double GetNumberOfActionsOnFriend();
double GetStrengthSpent();

}  // namespace qm::User
