// Friend-visit values of the balance: strength and its recovery, reputation levels, the action
// points of a visit, the cost and reputation of each visit action, the rewards of helping a friend
// and of the daily visit, the strength quick shop and the strength each strength item restores.
#include "game/data/balance/balance_visits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_data_check.h"
#include "game/data/balance/balance_features.h"
#include "game/data/balance/balance_read.h"

namespace qm::Balance {

namespace {

// Answers each friend-visit question by looking up the published balance at the call and caching
// nothing, so newly published data takes effect at the next call. Required section numbers come
// back as plain doubles, while action values and help rewards come back as optionals that are
// empty when the field holds no number. Visit rewards are built as new records with missing
// amounts set to 0. RegisterVisitValidators adds one validator that tests the same sections in a
// candidate copy, so a change to what a getter reads usually needs a matching change there.
double SectionNumber(const char* section, const char* field) {
  return Read::Number(Read::TopTable(section), Value(field), std::string(section) + "." + field);
}

// The kind's record for the key when listed, else the kind's `Default` record.
Ref ActionRecord(std::string_view action_type, std::optional<std::string_view> key) {
  // The kind must be named and must have a record, but the key may be absent or empty; both cases
  // go straight to `Default`.
  Check(!action_type.empty());
  const Ref kind = Read::TopTable("visit_friend_actions").Get(Value(action_type));
  CheckPlain(!kind.IsNil());
  // A listed key's record is used whole: a field it lacks is not filled in from `Default`, so the
  // getters then return nothing for it.
  if (key && !key->empty())
    if (Ref own = kind.Get(Value(*key)); !own.IsNil()) return own;
  return kind.Get(Value(kDefaultKey));
}

// The row is chosen by level first and the side is looked up inside that row, so both sides of one
// level come from the same row.
RewardRecord VisitReward(int64_t reputation_level, const char* side) {
  const Ref rewards = Read::TopTable("visit_friend_reward");
  const Ref reward = RecordRule(rewards, Value(reputation_level)).Get(Value(side));
  // A row lists only what it gives: with just money = 50, the record has money 50 and 0 for the
  // other four amounts.
  auto number = [&](const char* field) { return reward.Get(Value(field)).Number().value_or(0); };
  RewardRecord out;
  out.money = number("money");
  out.premium = number("premium");
  out.experience = number("experience");
  out.energy = number("energy");
  out.item.id = reward.Get(Value("item_id")).String();
  out.item.quantity = number("item_quantity");
  return out;
}

// Passes an absent number on as an empty optional instead of replacing it with 0, so the caller
// can tell "not set" from "zero".
std::optional<double> HelpReward(const char* field) {
  return Read::TopTable("friend_help_rewards").Get(Value(field)).Number();
}

}  // namespace

double GetStartingStrength() {
  return SectionNumber("strength_system", "starting_strength");
}

double GetLevelUpStrengthGained() {
  return SectionNumber("strength_system", "gain_strength");
}

double GetStrengthRecoverTime() {
  return SectionNumber("strength_system", "recover_time");
}

double GetStrengthActionCost() {
  return SectionNumber("strength_system", "action_cost");
}

// Levels count from 1. With a step of 100, level 1 gives 0, level 2 gives 100 and level 5 gives
// 400; a level below 1 is not clamped and gives a negative total.
double GetLevelUpNecessaryReputation(int64_t reputation_level) {
  return Read::TopNumber("reputation_necessary_exp") * static_cast<double>(reputation_level - 1);
}

// With a start of 3, a step of 5 and a maximum of 10, level 4 gives 3, level 5 gives 4, and level
// 50 comes to 13 and is held to 10.
int64_t GetActionPoints(int64_t reputation_level) {
  const double start = SectionNumber("action_points", "starting_action_points");
  const double step = SectionNumber("action_points", "levels_by_gain_action_point");
  const double most = SectionNumber("action_points", "max_action_points");
  // A step of 0 would divide by zero; such data is refused before it is published.
  if (step <= 0)
    DataErrorAt(Key("action_points"), Value("levels_by_gain_action_point"),
                "'action_points.levels_by_gain_action_point' must be above 0");
  // The division is done in doubles, so a fractional step works: with a step of 2.5, level 5 adds
  // 2 points. Integer division would need the step cut to a whole number first.
  const double points = start + std::floor(static_cast<double>(reputation_level) / step);
  // The maximum also limits a start value that is above it. The cast comes last and drops whatever
  // fraction the start or the maximum carries, so 10.5 becomes 10.
  return static_cast<int64_t>(std::min(points, most));
}

std::optional<double> GetVisitFriendActionCost(std::string_view action_type,
                                               std::optional<std::string_view> key) {
  return ActionRecord(action_type, key).Get(Value("strength_cost")).Number();
}

// Uses the same record choice as the cost getter, so the same kind and key give a cost and a
// reputation from one record.
std::optional<double> GetVisitFriendActionReputation(std::string_view action_type,
                                                     std::optional<std::string_view> key) {
  return ActionRecord(action_type, key).Get(Value("reputation_add")).Number();
}

RewardRecord GetVisitFriendUserReward(int64_t reputation_level) {
  return VisitReward(reputation_level, "user_reward");
}

RewardRecord GetVisitFriendFriendReward(int64_t reputation_level) {
  return VisitReward(reputation_level, "friend_reward");
}

std::optional<double> GetFriendReputationReward() {
  return HelpReward("reputation");
}

std::optional<double> GetFriendCoinsReward() {
  return HelpReward("money");
}

std::optional<double> GetFriendExperienceReward() {
  return HelpReward("experience");
}

std::optional<double> GetFriendItemRewardDropChance() {
  return HelpReward("item_drop_chance");
}

std::optional<double> GetFriendItemRewardDropLevelLimit() {
  return HelpReward("item_drop_level_limit");
}

std::optional<double> GetFriendExperienceRewardLevelLimit() {
  return HelpReward("experience_level_limit");
}

// A downloaded copy is checked for offers that are tables with a text `id`, so code walking this
// list can expect that shape.
Ref GetStrengthSmallShopItems() {
  return Key("small_shop_strength_items");
}

double GetItemStrength(std::string_view item_id) {
  const auto strength = At({"strength_items", Value(item_id), "strength"}).Number();
  // The dereference below relies on this assertion: an item that is not listed, or is listed
  // without a strength, must not get past it.
  Check(strength.has_value(), "\nstrength value does not exist for " + std::string(item_id));
  return *strength;
}

namespace {

// Mirrors VisitReward: the side itself must be a table, but its amounts may be missing because
// VisitReward reads those as 0.
void CheckReward(DataCheck& check, const Ref& reward, const std::string& name) {
  if (!check.Table(reward, name)) return;
  for (const char* field : {"money", "premium", "experience", "energy", "item_quantity"})
    check.OptionalNumber(reward.Get(Value(field)), name + "." + field);
}

}  // namespace

void RegisterVisitValidators() {
  // The lambda looks everything up from the root it is given, not through the Read helpers,
  // because those read the data already published and not the copy being checked.
  AddValidator("friend visits", [](const Ref& root) -> std::optional<std::string> {
    DataCheck check;
    const Ref strength = root.Get(Value("strength_system"));
    if (check.Table(strength, "strength_system"))
      for (const char* field : {"starting_strength", "gain_strength", "action_cost"})
        check.Number(strength.Get(Value(field)), std::string("strength_system.") + field);
    check.Positive(strength.Get(Value("recover_time")), "strength_system.recover_time");
    check.Number(root.Get(Value("reputation_necessary_exp")), "reputation_necessary_exp");
    const Ref points = root.Get(Value("action_points"));
    if (check.Table(points, "action_points")) {
      check.Number(points.Get(Value("starting_action_points")),
                   "action_points.starting_action_points");
      // GetActionPoints divides by this number and raises a data error at 0 or below, so being a
      // number is not enough here.
      check.Positive(points.Get(Value("levels_by_gain_action_point")),
                     "action_points.levels_by_gain_action_point");
      check.Number(points.Get(Value("max_action_points")), "action_points.max_action_points");
    }
    const Ref actions = root.Get(Value("visit_friend_actions"));
    if (check.Table(actions, "visit_friend_actions")) {
      // Both kinds need a `Default` record, since ActionRecord falls back to it for an id that is
      // not listed.
      for (std::string_view kind : {FriendActionType::Totem, FriendActionType::Location}) {
        const std::string name = "visit_friend_actions." + std::string(kind);
        const Ref record = actions.Get(Value(kind));
        if (!check.Table(record, name) ||
            !check.Table(record.Get(Value(kDefaultKey)), name + ".Default"))
          break;
        // The entries include `Default` itself, so its two numbers are checked here along with
        // those of the listed ids.
        for (const auto& [key, action] : record.Entries()) {
          // A key that is not text appears as "?" in the error's name, because only text can be
          // joined to it.
          const std::string action_name = name + "." + (key.IsString() ? key.AsString() : "?");
          if (!check.Table(action, action_name)) break;
          check.Number(action.Get(Value("strength_cost")), action_name + ".strength_cost");
          check.Number(action.Get(Value("reputation_add")), action_name + ".reputation_add");
        }
      }
    }
    const Ref rewards = root.Get(Value("visit_friend_reward"));
    if (check.Table(rewards, "visit_friend_reward")) {
      // The `Default` row is required because it serves the levels that have no row of their own.
      const Ref fallback = rewards.Get(Value(kDefaultKey));
      if (check.Table(fallback, "visit_friend_reward.Default")) {
        CheckReward(check, fallback.Get(Value("user_reward")),
                    "visit_friend_reward.Default.user_reward");
        CheckReward(check, fallback.Get(Value("friend_reward")),
                    "visit_friend_reward.Default.friend_reward");
      }
    }
    const Ref help = root.Get(Value("friend_help_rewards"));
    if (check.Table(help, "friend_help_rewards"))
      for (const char* field : {"reputation", "money", "experience", "item_drop_chance",
                                "item_drop_level_limit", "experience_level_limit"})
        check.Number(help.Get(Value(field)), std::string("friend_help_rewards.") + field);
    const Ref shop = root.Get(Value("small_shop_strength_items"));
    if (check.Table(shop, "small_shop_strength_items"))
      for (const Ref& offer : shop.List())
        if (!check.Table(offer, "small_shop_strength_items entry") ||
            !check.Text(offer.Get(Value("id")), "small_shop_strength_items entry.id"))
          break;
    // GetItemStrength asserts when an item has no strength, so each listed item must carry a
    // number. The walk stops at the first bad entry.
    const Ref items = root.Get(Value("strength_items"));
    if (check.Table(items, "strength_items"))
      for (const auto& [id, entry] : items.Entries())
        if (!check.Table(entry, "strength_items entry") ||
            !check.Number(entry.Get(Value("strength")), "strength_items entry.strength"))
          break;
    return check.Result();
  });
}

}  // namespace qm::Balance
