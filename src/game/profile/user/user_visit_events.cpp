// The friend-visit event stack, its undo and the visit statistics.
#include "game/profile/user/user_visit_events.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/user/user_change_cause.h"
#include "game/profile/user/user_item_counts.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/profile/user/user_seams.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

constexpr const char* kStackKey = "visit_friend_events_stack";
// The cause of the changes a visit's undo makes.
constexpr const char* kVisitUndone = "friend_visit_undone";

VisitState& Visit() {
  return Run().Get<VisitState>();
}

void LogDropped(const std::string& why) {
  engine::LogWarning("[user] visit event dropped: " + why);
}

// The save's child table, or nullptr (with nothing created) when absent or of another kind.
Table* Section(const char* key) {
  return UserSaves::Data()->Get(key).TablePtr();
}

// The save's section under the key, made empty there when absent or damaged.
TableRef EnsureSection(const TableRef& parent, const char* key) {
  return UserRecords::Ensure(parent, key, "");
}

// Adds delta to a number of the save written directly; the change hook of the table (if any)
// sends its notice. A value that is not a number is left alone and logged.
void AddToNumber(Table* table, const char* section, const char* key, double delta) {
  if (!table) {
    LogDropped(std::string("the save has no '") + section + "' record");
    return;
  }
  auto old = table->Get(key).Number();
  if (!old) {
    LogDropped(std::string(section) + "." + key + " is not a number");
    return;
  }
  table->Set(key, *old + delta);
}

// The argument at the position as a finite number, or nothing.
std::optional<double> NumberArg(const std::vector<Value>& args, std::size_t pos) {
  if (pos >= args.size()) return std::nullopt;
  auto n = args[pos].Number();
  if (!n || !std::isfinite(*n)) return std::nullopt;
  return n;
}

using Undo = std::function<void(const std::vector<Value>& args)>;

// An undo that adds sign × the first argument to a number of the save.
Undo NumberUndo(const char* section, const char* key, double sign) {
  return [section, key, sign](const std::vector<Value>& args) {
    auto amount = NumberArg(args, 0);
    if (!amount) return LogDropped(std::string("bad amount for ") + section + "." + key);
    Table* table = section[0] ? Section(section) : UserSaves::Data().get();
    AddToNumber(table, section[0] ? section : "root", key, sign * *amount);
  };
}

// The undo of "add_item" takes the added count back; the undo of "remove_item" gives back the count
// removed (its third argument), or the count asked for in entries that lack it.
Undo ItemUndo(bool add_back) {
  return [add_back](const std::vector<Value>& args) {
    auto count = NumberArg(args, 1);
    if (add_back && count) {
      if (auto removed = NumberArg(args, 2)) count = removed;
    }
    if (args.empty() || !args[0].IsString() || args[0].AsString().empty() || !count)
      return LogDropped("bad item arguments");
    const std::string& id = args[0].AsString();
    const bool known = add_back ? increaseItemCount(id, *count) : decreaseItemCount(id, *count);
    if (!known) LogDropped("unknown item '" + id + "'");
  };
}

using UndoTable = std::map<std::string_view, Undo>;

// The undo of every event kind.
UndoTable MakeUndos() {
  using namespace VisitFriendEvent;
  UndoTable undos;
  undos[ADD_REPUTATION_EXP] = NumberUndo("reputation", "value", -1);
  undos[ADD_REPUTATION_LEVEL] = NumberUndo("reputation", "level", -1);
  undos[ADD_STRENGTH] = NumberUndo("strength", "value", -1);
  undos[REMOVE_STRENGTH] = NumberUndo("strength", "value", +1);
  undos[ADD_ITEM] = ItemUndo(false);
  undos[REMOVE_ITEM] = ItemUndo(true);
  undos[ADD_ENERGY] = NumberUndo("energy", "value", -1);
  undos[REMOVE_ENERGY] = NumberUndo("energy", "value", +1);
  undos[ADD_MONEY] = NumberUndo("", "money", -1);
  undos[REMOVE_MONEY] = NumberUndo("", "money", +1);
  undos[ADD_PREMIUM] = NumberUndo("", "premium_money", -1);
  undos[REMOVE_PREMIUM] = NumberUndo("", "premium_money", +1);
  undos[ADD_EXPERIENCE] = NumberUndo("experience", "value", -1);
  undos[ADD_EXPERIENCE_LEVEL] = NumberUndo("experience", "level", -1);
  return undos;
}

void UndoEntry(const UndoTable& undos, const Value& entry) {
  Table* record = entry.TablePtr();
  if (!record) return LogDropped("an entry is not a record");
  Value id = record->RawGet("id");
  if (!id.IsString()) return LogDropped("an entry has no kind");
  auto it = undos.find(id.AsString());
  if (it == undos.end()) return LogDropped("no undo for '" + id.AsString() + "'");
  Value args = record->RawGet("args");
  std::vector<Value> list;
  if (Table* t = args.TablePtr()) list = t->ListPart();
  it->second(list);
}

std::optional<double> StatisticNumber(const char* key) {
  return GetPath(Value(UserSaves::Data()), {"statistics", key}).Number();
}

}  // namespace

void PushEventToStack(std::string_view kind, const std::vector<Value>& args) {
  if (Visit().outside_visit > 0) return;
  // A capability hook of whichever screen shows (the friend's town records its visit).
  auto* screen = dynamic_cast<ProfileHooksScreen*>(engine::CurrentScreen());
  if (screen) screen->PushEventToStack(kind, args);
}

void PayOutsideVisit(const std::function<void()>& pay) {
  struct Scope {
    Scope() { ++Visit().outside_visit; }
    ~Scope() { --Visit().outside_visit; }
  } scope;
  pay();
}

void RevertFriendEvents() {
  const ChangeCause undone(kVisitUndone);
  TableRef stack = GetVisitFriendEventsStack();
  const UndoTable undos = MakeUndos();
  while (stack->Length() > 0) {
    Value entry = stack->RemoveAt(stack->Length());
    UndoEntry(undos, entry);
  }
  // Keyed leftovers of a hand-made list are not events either.
  if (!stack->Empty()) stack->Clear();
}

TableRef GetVisitFriendEventsStack() {
  return EnsureSection(UserSaves::Data(), kStackKey);
}

void ClearVisitFriendEventsStack() {
  UserSaves::Data()->Set(kStackKey, Table::New());
}

void IncreaseAchievementVisitedNewFriend(std::string_view friend_id) {
  Assert(!friend_id.empty());
  std::vector<std::string>& visited = Visit().visited_friends;
  if (std::find(visited.begin(), visited.end(), friend_id) == visited.end())
    visited.emplace_back(friend_id);
}

void IncreaseAchievementActionsOnFriend(std::optional<double> value) {
  Assert(value.has_value());
  Visit().actions_on_friends += *value;
}

void IncreaseAchievementStrengthSpent(std::optional<double> value) {
  Assert(value.has_value());
  Visit().strength_spent += *value;
}

const VisitState& GetVisitStatistics() {
  return Visit();
}

void ApplyStatisticsVisitFriend() {
  VisitState& visit = Visit();
  TableRef statistics = EnsureSection(UserSaves::Data(), "statistics");
  TableRef visited = EnsureSection(statistics, "visited_new_friend");
  for (const std::string& id : visit.visited_friends) {
    const auto& known = visited->ListPart();
    if (std::find(known.begin(), known.end(), Value(id)) != known.end()) continue;
    visited->Append(Value(id));
    Tell(GetSeams().statistic_increased, std::string("visited_new_friend"), true);
  }
  const double actions = statistics->Get("actions_on_friend").Number().value_or(0);
  statistics->Set("actions_on_friend", actions + visit.actions_on_friends);
  Tell(GetSeams().statistic_increased, std::string("actions_on_friend"), true);
  Tell(GetSeams().statistic_increased, std::string("reputation_level_up"), true);
  const double spent = statistics->Get("strength_spent").Number().value_or(0);
  statistics->Set("strength_spent", spent + visit.strength_spent);
  Tell(GetSeams().statistic_increased, std::string("strength_spent"), true);
  visit = VisitState();
}

double GetNumberOfVisitedNewFriend() {
  Value list = GetPath(Value(UserSaves::Data()), {"statistics", "visited_new_friend"});
  return list.IsTable() ? static_cast<double>(list.TablePtr()->Length()) : 0;
}

double GetNumberOfActionsOnFriend() {
  return StatisticNumber("actions_on_friend").value_or(0);
}

double GetStrengthSpent() {
  return StatisticNumber("strength_spent").value_or(0);
}

}  // namespace qm::User
