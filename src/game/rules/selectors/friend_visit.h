// The rules of a visit to a friend's town, apart from its widgets: which visit actions are
// accepted and what each one pays, the action points left, the record of every change the visit
// makes to the player's values, and the way home, where the visit's new actions go to the friends
// service and its answer makes the gains final or undoes them. The friend's town screen builds its
// widgets around one visit and forwards taps and the service's answer to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm {

class FriendVisit {
 public:
  // What became of a visit action, in the order the refusals are tested.
  enum class Verdict {
    Accepted,
    NotFriend,         // the visited player is no friend: nothing happens
    Leaving,           // the visit's actions are on their way to the service: no taps count
    AlreadyDone,       // done on this friend before, in this visit or an earlier one
    NoActionPoints,    // exactly none left: the player is told
    OverActionPoints,  // fewer than none (the service's list was longer): nothing is shown
    NoStrength,        // short of the action's cost: the profile raised onNotEnoughStrength
  };
  // What an accepted action paid into the save, for the drop on the town.
  struct Payment {
    double coins = 0;
    double experience = 0;
    double reputation = 0;
    std::vector<std::string> pieces;  // collection pieces, one of each
  };
  // What became of a press of Home.
  enum class Departure {
    Completed,  // nothing to send: the visit ended at once
    Sent,       // the new actions went to the service; its answer ends the visit
    Ignored,    // the visit is ending already
  };
  // How the visit tells its screen what to show.
  struct Notices {
    // An accepted action's payment, to be dropped on the town.
    std::function<void(const Payment&)> paid;
    // The action points left after every attempt by a friend.
    std::function<void(int64_t)> points_left;
    // No action point left (exactly none).
    std::function<void()> no_action_points;
    // The visit has ended: gains kept (true) or undone (false); the game goes home.
    std::function<void(bool kept)> ended;
  };

  // A visit of the player `friend_id`, an actual friend or not (read once, when the town is built).
  FriendVisit(std::string friend_id, bool is_friend);

  void SetNotices(Notices notices) { notices_ = std::move(notices); }
  // The actions the service knows as done by the player on this friend (friend only).
  void Begin(std::vector<std::string> known_actions);

  // Tries the visit action (type and key joined by a colon) and pays it when accepted.
  Verdict AddVisitAction(const std::string& action);
  // Action points of the player's reputation level minus the actions known as done; may be
  // negative.
  int64_t GetActionPointsLeft() const;
  bool IsActionDone(const std::string& action) const;
  // Every action known as done on this friend, then the visit's own.
  const std::vector<std::string>& actions() const { return actions_; }
  // The actions accepted in this visit, in order.
  const std::vector<std::string>& new_actions() const { return new_actions_; }
  const std::string& friend_id() const { return friend_id_; }
  bool is_friend() const { return is_friend_; }

  // Records a change of the player's values on the save's visit events stack (a payment outside
  // the visit records none: User::PayOutsideVisit).
  void RecordEvent(std::string_view event_id, const std::vector<Value>& args);
  // Makes a payment that is no part of the visit: kept whatever the service answers.
  void PayOutsideVisit(const std::function<void()>& pay);

  // Home: with no new action the visit ends at once as after a confirmed send; a friend's new
  // actions are sent; a second press while the first is on its way does nothing.
  Departure GoHome();
  // The service's answer to the send: the first one ends the visit; any other is ignored.
  void OnSent(bool success);
  // From Home until the visit has ended.
  bool IsLeaving() const { return leaving_; }
  bool HasEnded() const { return ended_; }

  // The collection piece an accepted action draws for a player of the level: a whole number
  // 0..100 at most the chance, then a collection that this game version has and the level has
  // unlocked, then one of its pieces; none otherwise.
  static std::vector<std::string> DrawPieces(int64_t player_level);

 private:
  Payment Pay(const std::string& action);
  void End(bool success);

  std::string friend_id_;
  bool is_friend_;
  std::vector<std::string> actions_;
  std::vector<std::string> new_actions_;
  Notices notices_;
  bool leaving_ = false;
  bool ended_ = false;
};

}  // namespace qm
