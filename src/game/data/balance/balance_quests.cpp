// Quest and tutorial values of the balance: each quest's rewards, time limit, start conditions,
// follow-ups and store limits, the condition, amount, target and price of each task (falling back
// to the save for a quest a balance update removed), and the tutorial's values.
#include "game/data/balance/balance_quests.h"

#include <string>

#include "game/data/balance/balance_data_check.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_features.h"

namespace qm::Balance {

namespace {

// Message for the getters that assert a quest id themselves. GetQuestSettings and getQuestData
// also refuse an empty id, but with a plain check that carries no text, so the caller's own check
// has to run first for this message to appear.
constexpr const char* kNoQuestId = "no quest id specified";

Ref Quests() {
  return Key("quests_settings");
}

// Two different failures are possible here: a quest without a record stops in GetQuestSettings,
// while a record without an `awards` table raises a data error that points at the record and names
// the quest.
Ref Awards(std::string_view quest_id) {
  const Ref settings = GetQuestSettings(quest_id);
  const Ref awards = settings.Get(Value("awards"));
  if (!awards.IsTable())
    DataErrorAt(settings, Value("awards"), "quest '" + std::string(quest_id) + "' has no awards");
  return awards;
}

// An award field that holds no number comes back as nothing, not as 0, so callers can tell "not
// set" from "zero". GetQuestReward is the place where missing numbers turn into 0.
std::optional<double> AwardNumber(std::string_view quest_id, const char* field) {
  return Awards(quest_id).Get(Value(field)).Number();
}

// The task record inside the quest record (the quest must have a record).
Ref BalanceTask(std::string_view quest_id, std::string_view task_id) {
  // This lookup reads the balance only and never the save, so a quest that an update removed
  // asserts here. A quest that exists but lacks the task gives a nil record, which callers must be
  // ready for.
  const Ref quest = GetQuestSettings(quest_id);
  CheckPlain(!task_id.empty());
  return quest.Path({"tasks", Value(task_id)});
}

// The task's `condition` -> `argument`; the task record found by the save rule must hold both.
Ref Argument(std::string_view quest_id, std::string_view task_id) {
  // Going through GetQuestTaskSettings gives every getter built on this helper the fallback to the
  // save. The price is strictness: a task without a condition or an argument asserts, and only the
  // field read from the argument may be missing.
  const Ref condition = GetQuestTaskSettings(quest_id, task_id).Get(Value("condition"));
  CheckPlain(!condition.IsNil());
  const Ref argument = condition.Get(Value("argument"));
  CheckPlain(!argument.IsNil());
  return argument;
}

std::optional<double> QuestNumber(std::string_view quest_id, const char* field) {
  Check(!quest_id.empty(), kNoQuestId);
  return GetQuestSettings(quest_id).Get(Value(field)).Number();
}

}  // namespace

// The lenient lookup: a quest without a record gives nil. Use it where a missing quest is an
// acceptable answer, as getQuestStoreId does, and GetQuestSettings where the record must exist.
Ref getQuestData(std::string_view quest_id) {
  CheckPlain(!quest_id.empty());
  return Quests().Get(Value(quest_id));
}

Ref GetQuestSettings(std::string_view quest_id) {
  CheckPlain(!quest_id.empty());
  const Ref record = Quests().Get(Value(quest_id));
  Check(!record.IsNil(), "There is no balance settings for " + std::string(quest_id));
  return record;
}

// This is the experience as the data holds it. GetQuestReward passes the same field through
// getLevelCapExperienceValue, so the two can differ for one quest.
std::optional<double> getQuestExpAward(std::string_view quest_id) {
  return AwardNumber(quest_id, "experience");
}

std::optional<double> getQuestEnergyAward(std::string_view quest_id) {
  return AwardNumber(quest_id, "energy");
}

std::optional<double> getQuestMoneyAward(std::string_view quest_id) {
  return AwardNumber(quest_id, "money");
}

std::optional<double> getQuestPremiumAward(std::string_view quest_id) {
  return AwardNumber(quest_id, "premium");
}

std::optional<std::string> GetQuestRewardItemId(std::string_view quest_id) {
  return Awards(quest_id).Get(Value("item_id")).String();
}

std::optional<double> GetQuestRewardItemQuantity(std::string_view quest_id) {
  return AwardNumber(quest_id, "item_quantity");
}

// Gathers all award fields from one lookup of the `awards` table. Missing numbers become 0 here,
// unlike in the single-field getters, so the record can be used without testing each amount.
RewardRecord GetQuestReward(std::string_view quest_id) {
  const Ref awards = Awards(quest_id);
  auto number = [&](const char* field) { return awards.Get(Value(field)).Number().value_or(0); };
  RewardRecord reward;
  reward.money = number("money");
  reward.premium = number("premium");
  // Two defaults apply in turn: a missing field enters the level cap rule as 0, and an empty
  // answer from that rule becomes 0 as well.
  reward.experience = getLevelCapExperienceValue(number("experience")).value_or(0);
  reward.energy = number("energy");
  // The id has no default, so a quest without an item reward is recognised by its missing id; its
  // quantity then reads 0 unless the data sets one.
  reward.item.id = awards.Get(Value("item_id")).String();
  reward.item.quantity = number("item_quantity");
  return reward;
}

bool GetQuestInstantCompleteValue(std::string_view quest_id) {
  return GetQuestSettings(quest_id).Get(Value("instant_complete")).Truthy();
}

// Tells only whether the `time_limit` flag is set. The duration is a separate field, read by
// GetQuestActionTime, and nothing here ties the two together.
bool IsQuestHasTimeLimit(std::string_view quest_id) {
  return GetQuestSettings(quest_id).Get(Value("time_limit")).Truthy();
}

std::optional<double> GetQuestActionTime(std::string_view quest_id) {
  return GetQuestSettings(quest_id).Get(Value("action_time")).Number();
}

// Reads `start_by_level_up`, the field getQuestMinMaxLevels also scans. GetQuestStartLevel reads
// the separate `start_level`, so the two getters are not interchangeable.
std::optional<double> getQuestStartingLevel(std::string_view quest_id) {
  return QuestNumber(quest_id, "start_by_level_up");
}

std::optional<double> GetQuestStartLevel(std::string_view quest_id) {
  return QuestNumber(quest_id, "start_level");
}

std::optional<double> GetQuestStartingEnergy(std::string_view quest_id) {
  return QuestNumber(quest_id, "start_energy");
}

std::vector<std::string> GetNextAvailableQuests(std::string_view quest_id) {
  Check(!quest_id.empty(), kNoQuestId);
  std::vector<std::string> out;
  for (const Ref& next : GetQuestSettings(quest_id).Get(Value("start_quest_by_complete_it")).List())
    if (auto id = next.String()) out.push_back(*id);
  return out;
}

// The reverse of GetNextAvailableQuests, found by scanning the follow-up lists of the quests until
// one matches. If quest "a" lists "b" and "c", asking for "c" gives "a". The asked quest needs no
// record of its own, and the cost grows with the whole quest table.
std::optional<std::string> GetQuestStartedAfter(std::string_view quest_id) {
  Check(!quest_id.empty(), kNoQuestId);
  for (const auto& [id, record] : Quests().Entries()) {
    // A key that is not a text could not be returned as a quest id, so its record is passed over.
    if (!id.String()) continue;
    // Both sides are compared as optionals: a follow-up entry that is no text yields an empty one,
    // which never equals the filled one built from `quest_id`.
    for (const Ref& next : record.Get(Value("start_quest_by_complete_it")).List())
      if (next.String() == std::optional<std::string>(std::string(quest_id))) return id.String();
  }
  return std::nullopt;
}

Ref getQuestStoreId(std::string_view quest_id) {
  return getQuestData(quest_id).Get(Value("store_id"));
}

// Quests without the field are skipped. Levels 7, none, 3 and 12 give (7, 7), then no change, then
// (3, 7), and finally (3, 12).
LevelRange getQuestMinMaxLevels() {
  LevelRange range;
  bool found = false;
  for (const auto& [id, record] : Quests().Entries()) {
    auto level = record.Get(Value("start_by_level_up")).Number();
    if (!level) continue;
    // The first level found seeds both ends. Without this, `lowest` would start at its default 0
    // and no positive level could ever replace it.
    if (!found) {
      range = {*level, *level};
      found = true;
      continue;
    }
    if (*level < range.lowest) range.lowest = *level;
    if (*level > range.highest) range.highest = *level;
  }
  return range;
}

// Gives nothing when the key holds no text. The "quests" validator below also requires the id to
// name a record in `quests_settings`.
std::optional<std::string> GetFirstQuestId() {
  return Key("first_quest_id").String();
}

// --- tasks

Ref GetQuestTaskBalanceSettings(std::string_view quest_id, std::string_view task_id) {
  return BalanceTask(quest_id, task_id);
}

// The save rule: the balance record wins whenever it exists, and the saved one is used only in its
// absence. One whole record is returned; fields of the two are never merged, so a field missing
// from the balance record is not looked up in the save.
Ref GetQuestTaskSettings(std::string_view quest_id, std::string_view task_id) {
  CheckPlain(!quest_id.empty() && !task_id.empty());
  // The path starts at the whole quest table on purpose. GetQuestSettings would assert for a quest
  // that is gone from the balance, and the saved task would never be reached.
  const Ref own = Quests().Path({Value(quest_id), "tasks", Value(task_id)});
  if (!own.IsNil()) return own;
  const Ref saved(FeaturePlayer().GetSavedQuestTask(quest_id, task_id));
  Check(!saved.IsNil(), "Quest " + std::string(quest_id) + " task settings not found");
  return saved;
}

// Reads the balance task alone, so it asserts for a quest that is left only in the save, where
// GetQuestTaskAmount and the other save-rule getters still answer.
std::optional<std::string> GetQuestTaskType(std::string_view quest_id, std::string_view task_id) {
  return BalanceTask(quest_id, task_id).Path({"condition", "type"}).String();
}

std::optional<std::string> GetQuestTaskBalanceLocations(std::string_view quest_id,
                                                        std::string_view task_id) {
  return BalanceTask(quest_id, task_id).Get(Value("ho_scene_data")).String();
}

// Stricter than its neighbours: the task and its argument must both exist in the balance, and the
// save is not consulted. Only `quests_type` itself may be missing, which gives nil.
Ref GetQuestSearchType(std::string_view quest_id, std::string_view task_id) {
  const Ref task = BalanceTask(quest_id, task_id);
  CheckPlain(!task.IsNil());
  const Ref argument = task.Path({"condition", "argument"});
  CheckPlain(!argument.IsNil());
  return argument.Get(Value("quests_type"));
}

// A missing quest asserts, but a missing task simply means no autocompletion. The quest is fetched
// with the lenient lookup, so the check on the next line is what stops a nil record.
bool isTaskAutocompleteAllowed(std::string_view quest_id, std::string_view task_id) {
  const Ref quest = getQuestData(quest_id);
  CheckPlain(!quest.IsNil() && !task_id.empty());
  const Ref task = quest.Path({"tasks", Value(task_id)});
  if (task.IsNil()) return false;
  return task.Path({"condition", "argument", "autocomplete"}).Truthy();
}

std::optional<double> GetQuestTaskAmount(std::string_view quest_id, std::string_view task_id) {
  return GetQuestTaskSettings(quest_id, task_id).Get(Value("amount")).Number();
}

std::optional<std::string> GetQuestTaskBalanceObjectId(std::string_view quest_id,
                                                       std::string_view task_id) {
  return GetQuestTaskSettings(quest_id, task_id).Get(Value("select_object_id")).String();
}

// This and the following condition getters share the rule of Argument: a missing condition or
// argument asserts, while a missing field, or one of another type, gives nothing.
std::optional<std::string> GetQuestTaskConditionItemId(std::string_view quest_id,
                                                       std::string_view task_id) {
  return Argument(quest_id, task_id).Get(Value("item_id")).String();
}

std::optional<std::string> GetQuestTaskConditionCollectionId(std::string_view quest_id,
                                                             std::string_view task_id) {
  return Argument(quest_id, task_id).Get(Value("collection_id")).String();
}

std::optional<std::string> GetQuestTaskConditionLocationId(std::string_view quest_id,
                                                           std::string_view task_id) {
  return Argument(quest_id, task_id).Get(Value("ho_scene_id")).String();
}

std::optional<int64_t> GetQuestTaskConditionHORegime(std::string_view quest_id,
                                                     std::string_view task_id) {
  return Argument(quest_id, task_id).Get(Value("ho_regime")).Int();
}

Ref GetQuestTaskConditionHOMode(std::string_view quest_id, std::string_view task_id) {
  return Argument(quest_id, task_id).Get(Value("ho_mode"));
}

std::optional<double> GetQuestTaskMaxAttemptCount(std::string_view quest_id,
                                                  std::string_view task_id) {
  return Argument(quest_id, task_id).Get(Value("max_attempts_count")).Number();
}

// Since this goes through Argument, a task without an argument asserts here.
// IsQuestTaskWithdrawItem answers false in the same situation.
bool ShouldSearchQuestTaskItem(std::string_view quest_id, std::string_view task_id) {
  return Argument(quest_id, task_id).Get(Value("obligatory_to_search")).Truthy();
}

bool ShouldAddQuestTaskItemToHouse(std::string_view quest_id, std::string_view task_id) {
  return Argument(quest_id, task_id).Get(Value("item_not_add_in_house")).Truthy();
}

// The adviser is shown by default: an absent `show_adviser` counts as true and only a stored false
// value hides it. Testing Truthy alone would hide it for each task that leaves the field out.
bool IsShowQuestTaskAdviser(std::string_view quest_id, std::string_view task_id) {
  Check(!quest_id.empty(), kNoQuestId);
  const Ref show = GetQuestTaskSettings(quest_id, task_id).Get(Value("show_adviser"));
  return show.IsNil() || show.Truthy();
}

bool IsBuyQuestTaskEnabled(std::string_view quest_id, std::string_view task_id) {
  return GetQuestTaskSettings(quest_id, task_id).Get(Value("buy_task")).Truthy();
}

// Walks the path directly instead of calling Argument, so a task that has no condition or no
// argument reads as false and does not assert. The save fallback still applies.
bool IsQuestTaskWithdrawItem(std::string_view quest_id, std::string_view task_id) {
  return GetQuestTaskSettings(quest_id, task_id)
      .Path({"condition", "argument", "withdraw_item"})
      .Truthy();
}

// Returns the stored table, or nil for a task without a price, which the validator accepts.
// Callers have to handle nil.
Ref GetQuestTaskPrice(std::string_view quest_id, std::string_view task_id) {
  return GetQuestTaskSettings(quest_id, task_id).Get(Value("price"));
}

// --- the tutorial

Ref GetTutorialFirstHoAward() {
  return At({"award", "tutorial", "first_ho_complete"});
}

// Uses IsTrue where the other flags of this file use Truthy. The same table also holds
// `start_version` beside the entries keyed by quest id, so that word cannot serve as a quest id.
bool DoShowQuestTutorial(std::string_view quest_id) {
  CheckPlain(!quest_id.empty());
  return At({"quest_tutorials", Value(quest_id)}).IsTrue();
}

std::optional<std::string> GetGameVersionWhenQuestTutorialStart() {
  return At({"quest_tutorials", "start_version"}).String();
}

// An empty id is answered with false, so callers may ask about an item they do not have.
// GetTutorialItemInfo asserts on the same input.
bool IsTutorialItem(std::string_view item_id) {
  return !item_id.empty() && !At({"tutorial_items", Value(item_id)}).IsNil();
}

Ref GetTutorialItemInfo(std::string_view item_id) {
  CheckPlain(!item_id.empty());
  return At({"tutorial_items", Value(item_id)});
}

std::optional<double> GetChangeNameTutorialLevel() {
  return Key("change_user_name_tutorial_level").Number();
}

std::optional<double> GetWheelOfFortuneTutorialLevel() {
  return At({"wheel_of_fortune", "tutorial_start_level"}).Number();
}

namespace {

// Amount, condition and price may each be absent, but must have the right type when present. The
// dotted `name` grows with the depth, so a failure reads like
// "quests_settings.q1.tasks.t1.condition.type".
void CheckTask(DataCheck& check, const Ref& task, const std::string& name) {
  if (!check.Table(task, name)) return;
  check.OptionalNumber(task.Get(Value("amount")), name + ".amount");
  if (const Ref condition = task.Get(Value("condition")); !condition.IsNil()) {
    if (!check.Table(condition, name + ".condition")) return;
    // Once a condition exists its type is required, while the argument stays optional, because not
    // every task is read through Argument.
    check.Text(condition.Get(Value("type")), name + ".condition.type");
    if (const Ref argument = condition.Get(Value("argument")); !argument.IsNil())
      check.Table(argument, name + ".condition.argument");
  }
  if (const Ref price = task.Get(Value("price")); !price.IsNil())
    check.Table(price, name + ".price");
}

}  // namespace

// The checks read from the `root` they are handed and not through Key or At, since the getters
// look at the published data and the copy being checked is not published yet.
void RegisterQuestValidators() {
  AddValidator("quests", [](const Ref& root) -> std::optional<std::string> {
    DataCheck check;
    const Ref quests = root.Get(Value("quests_settings"));
    if (!check.Table(quests, "quests_settings")) return check.Result();
    for (const auto& [id, record] : quests.Entries()) {
      // An id that is no text cannot be joined to the path, so "?" stands in its place.
      const std::string name = "quests_settings." + (id.IsString() ? id.AsString() : "?");
      if (!check.Table(record, name)) break;
      check.Table(record.Get(Value("awards")), name + ".awards");
      for (const char* field : {"action_time", "start_by_level_up", "start_level", "start_energy"})
        check.OptionalNumber(record.Get(Value(field)), name + "." + field);
      if (const Ref tasks = record.Get(Value("tasks")); !tasks.IsNil()) {
        if (check.Table(tasks, name + ".tasks"))
          for (const auto& [task_id, task] : tasks.Entries())
            CheckTask(check, task,
                      name + ".tasks." + (task_id.IsString() ? task_id.AsString() : "?"));
      }
      // The scan ends at the first quest with a failure, so the outcome does not list the problems
      // of later quests.
      if (!check.ok()) break;
    }
    const Ref first = root.Get(Value("first_quest_id"));
    // The order matters: the id is looked up only after it is known to be a text. A well-formed id
    // that matches no quest still fails, as a new game could not resolve its first quest.
    if (check.Text(first, "first_quest_id") && quests.Get(first.Raw()).IsNil())
      check.Fail("first_quest_id names no quest of quests_settings");
    check.Table(root.Path({"award", "tutorial", "first_ho_complete"}),
                "award.tutorial.first_ho_complete");
    check.Table(root.Get(Value("quest_tutorials")), "quest_tutorials");
    const Ref items = root.Get(Value("tutorial_items"));
    if (check.Table(items, "tutorial_items")) {
      for (const auto& [id, entry] : items.Entries()) {
        const std::string name = "tutorial_items." + (id.IsString() ? id.AsString() : "?");
        if (!check.Table(entry, name)) break;
        check.Text(entry.Get(Value("quest_id")), name + ".quest_id");
        check.Text(entry.Get(Value("quest_task_id")), name + ".quest_task_id");
      }
    }
    // Required here, unlike the OptionalNumber fields of a quest, although the getter itself
    // returns an optional.
    check.Number(root.Get(Value("change_user_name_tutorial_level")),
                 "change_user_name_tutorial_level");
    return check.Result();
  });
}

}  // namespace qm::Balance
