// The runner's watch over the player's amounts.
#include "app/profile_watch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/script.h"
#include "core/number_text.h"
#include "game/profile/user/user_delegates.h"
#include "services/local_analytics.h"
#include "services/services.h"

namespace qm::app {

namespace {

// The reason an item record's initial quantity is reported with as the record is made.
constexpr const char* kInitialQuantity = "initial";

// The reason of the changes between two looks at two different saves.
constexpr const char* kSaveReplaced = "save replaced";

// How many reported changes of one amount wait for it to change at most (the oldest go first).
constexpr std::size_t kWaitingReasons = 16;

// The save's amounts outside the items: where each lies and its name in the lines.
struct Place {
  const char* section;  // empty: the root
  const char* key;
  const char* name;
};
constexpr Place kPlaces[] = {{"", "__money", "money"},
                             {"", "__premium_money", "stamps"},
                             {"energy", "__value", "energy"},
                             {"strength", "value", "strength"},
                             {"experience", "__value", "experience"},
                             {"experience", "__level", "level"}};

// The analytics' resource ids and the names of the lines.
struct Resource {
  const char* id;
  const char* name;
};
constexpr Resource kResources[] = {{"gold", "money"},
                                   {"stamps", "stamps"},
                                   {"energy", "energy"},
                                   {"strength", "strength"},
                                   {"experience_player", "experience"}};

// The name in the lines of a resource id; none for a resource the lines do not follow.
const char* NameOfResource(std::string_view id) {
  for (const Resource& r : kResources)
    if (id == r.id) return r.name;
  return nullptr;
}

bool SameChange(double a, double b) {
  return std::abs(a - b) <= 1e-9;
}

std::optional<double> NumberAt(const Table& table, const char* key) {
  return table.RawGet(key).Number();
}

// Calls `record` with every item record below the table (a table with a number `quantity`), its
// key and its quantity.
template <class Record>
void WalkItems(const Table& table, const Record& record, int depth) {
  if (depth > 8) return;
  table.ForEach([&](const Value& key, const Value& value) {
    const Table* child = value.TablePtr();
    if (!child || !key.IsString()) return;
    if (std::optional<double> quantity = NumberAt(*child, "quantity")) {
      record(key.AsString(), *child, *quantity);
    } else {
      WalkItems(*child, record, depth + 1);
    }
  });
}

// The arguments of an event text "name('a', 1, 'b')": texts without their quotes.
std::vector<std::string> Arguments(std::string_view text, std::string_view name) {
  std::vector<std::string> args;
  if (text.size() < name.size() + 2 || text.substr(0, name.size()) != name ||
      text[name.size()] != '(' || text.back() != ')')
    return args;
  std::string_view rest = text.substr(name.size() + 1, text.size() - name.size() - 2);
  std::string current;
  bool quoted = false;
  for (char c : rest) {
    if (c == '\'') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      args.push_back(current);
      current.clear();
    } else if (c != ' ' || quoted) {
      current += c;
    }
  }
  args.push_back(current);
  return args;
}

}  // namespace

std::map<std::string, double> ProfileWatch::Amounts(const TableRef& save) {
  std::map<std::string, double> amounts;
  if (!save) return amounts;
  for (const Place& place : kPlaces) {
    const Table* table = save.get();
    if (*place.section) table = save->RawGet(place.section).TablePtr();
    if (!table) continue;
    if (std::optional<double> value = NumberAt(*table, place.key)) amounts[place.name] = *value;
  }
  if (const Table* items = save->RawGet("items").TablePtr()) {
    WalkItems(
        *items,
        [&amounts](const std::string& id, const Table&, double quantity) {
          amounts["item " + id] = quantity;
        },
        0);
  }
  return amounts;
}

bool ProfileWatch::Unchanged(const TableRef& save) {
  walk_.clear();
  walk_.emplace_back(save.get(), 0);
  for (const Place& place : kPlaces) {
    const Table* table = *place.section ? save->RawGet(place.section).TablePtr() : save.get();
    walk_.emplace_back(table, table ? NumberAt(*table, place.key).value_or(-1) : -1);
  }
  if (const Table* items = save->RawGet("items").TablePtr()) {
    WalkItems(
        *items,
        [this](const std::string&, const Table& record, double quantity) {
          walk_.emplace_back(&record, quantity);
        },
        0);
  }
  const bool same = walk_ == seen_;
  std::swap(walk_, seen_);
  return same;
}

std::optional<std::string> ProfileWatch::SavePathOf(std::string_view name) {
  for (const Place& place : kPlaces)
    if (name == place.name)
      return *place.section ? std::string(place.section) + "." + place.key : std::string(place.key);
  return std::nullopt;
}

std::optional<ProfileWatch::Reason> ProfileWatch::ReasonOf(std::string_view event_text) {
  if (std::vector<std::string> a = Arguments(event_text, "ce_resource_change"); a.size() == 4) {
    const char* name = NameOfResource(a[0]);
    std::optional<double> change = ParseNumber(a[1]);
    if (name && change) return Reason{name, *change, a[3]};
    return std::nullopt;
  }
  for (const char* name : {"ce_get_item", "ce_remove_item"}) {
    std::vector<std::string> a = Arguments(event_text, name);
    std::optional<double> quantity = a.size() == 3 ? ParseNumber(a[1]) : std::nullopt;
    if (!quantity) continue;
    const double sign = std::string_view(name) == "ce_get_item" ? 1 : -1;
    return Reason{"item " + a[0], sign * *quantity, a[2]};
  }
  return std::nullopt;
}

void ProfileWatch::Listen(std::function<TableRef()> save) {
  if (auto* analytics = dynamic_cast<services::LocalAnalytics*>(&services::Analytics()))
    analytics->HearEvents([this](std::string_view text) { Hear(text); });
  save_ = std::move(save);
  User::GetDelegates().onChangeCause.Add(this, [this](const std::string& cause, bool begins) {
    HearCause(cause, begins, save_ ? save_() : TableRef());
  });
}

void ProfileWatch::StopListening() {
  if (auto* analytics = dynamic_cast<services::LocalAnalytics*>(&services::Analytics()))
    analytics->HearEvents(nullptr);
  User::GetDelegates().onChangeCause.Remove(this);
  save_ = nullptr;
}

void ProfileWatch::Hear(std::string_view event_text) {
  heard_.emplace_back(event_text);
}

void ProfileWatch::HearCause(std::string_view cause, bool begins, const TableRef& save) {
  if (begins) {
    causes_.emplace_back(std::string(cause), Amounts(save));
    return;
  }
  // The innermost cause of that name ends (the others end with their own operations).
  auto open = std::find_if(causes_.rbegin(), causes_.rend(),
                           [&](const auto& begun) { return begun.first == cause; });
  if (open == causes_.rend()) return;
  std::map<std::string, double> before = std::move(open->second);
  causes_.erase(std::next(open).base());
  std::map<std::string, double> after = Amounts(save);
  for (const auto& [name, value] : after) before.try_emplace(name, 0);
  for (const auto& [name, value] : before) {
    const auto now = after.find(name);
    const double change = (now == after.end() ? 0 : now->second) - value;
    if (change != 0) caused_.push_back(Reason{name, change, std::string(cause)});
  }
}

bool ProfileWatch::ReadReasons() {
  bool read = false;
  std::vector<std::string> heard = std::move(heard_);
  heard_.clear();
  for (const std::string& text : heard) {
    std::optional<Reason> reason = ReasonOf(text);
    if (!reason) continue;
    std::deque<Reason>& waiting = reasons_[reason->name];
    waiting.push_back(std::move(*reason));
    if (waiting.size() > kWaitingReasons) waiting.pop_front();
    read = true;
  }
  return read;
}

std::optional<std::string> ProfileWatch::TakeReason(const std::string& name, double change) {
  auto it = reasons_.find(name);
  if (it == reasons_.end()) return std::nullopt;
  std::deque<Reason>& waiting = it->second;
  for (auto r = waiting.begin(); r != waiting.end(); ++r) {
    if (!SameChange(r->change, change)) continue;
    std::string why = std::move(r->why);
    waiting.erase(r);
    return why;
  }
  for (std::size_t first = 0; first < waiting.size(); ++first) {
    double sum = 0;
    for (std::size_t last = first; last < waiting.size(); ++last) {
      sum += waiting[last].change;
      if (last == first || !SameChange(sum, change)) continue;
      std::vector<std::string> whys;
      for (std::size_t i = first; i <= last; ++i)
        if (std::find(whys.begin(), whys.end(), waiting[i].why) == whys.end())
          whys.push_back(waiting[i].why);
      waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(first),
                    waiting.begin() + static_cast<std::ptrdiff_t>(last) + 1);
      std::string joined;
      for (const std::string& why : whys) joined += (joined.empty() ? "" : ", ") + why;
      return joined;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ProfileWatch::TakeCause(std::vector<Reason>& caused,
                                                   const std::string& name, double change) {
  for (auto c = caused.begin(); c != caused.end(); ++c) {
    if (c->name != name || !SameChange(c->change, change)) continue;
    std::string why = std::move(c->why);
    caused.erase(c);
    return why;
  }
  return std::nullopt;
}

std::vector<std::string> ProfileWatch::Changes(const TableRef& save, bool thorough) {
  std::vector<std::string> lines;
  // An operation with a cause changed something: this look walks the items too.
  const bool reported = ReadReasons() || !caused_.empty();
  // A cause names a change of this look or none.
  std::vector<Reason> caused = std::move(caused_);
  caused_.clear();
  if (!save) return lines;
  std::vector<double> fixed;
  for (const Place& place : kPlaces) {
    const Table* table = *place.section ? save->RawGet(place.section).TablePtr() : save.get();
    fixed.push_back(table ? NumberAt(*table, place.key).value_or(-1) : -1);
  }
  const bool same_root = save.get() == last_root_;
  const bool same_fixed = same_root && fixed == last_fixed_;
  last_root_ = save.get();
  last_fixed_ = std::move(fixed);
  if (!thorough && !reported && same_fixed && last_) return lines;
  if (Unchanged(save) && last_) return lines;
  std::map<std::string, double> now = Amounts(save);
  if (last_) {
    auto line = [&](const std::string& name, double before, double after) {
      if (before == after) return;
      std::optional<std::string> why = TakeReason(name, after - before);
      if (!why) why = TakeCause(caused, name, after - before);
      if (!why && !same_root) why = kSaveReplaced;
      lines.push_back(name + " " + FormatNumber14(before) + " -> " + FormatNumber14(after) +
                      (why ? " (" + *why + ")" : std::string()));
    };
    // The fixed names first, in their order, then the items (a record that went counts as 0).
    for (const Place& place : kPlaces) {
      auto before = last_->find(place.name);
      auto after = now.find(place.name);
      if (before != last_->end() && after != now.end())
        line(place.name, before->second, after->second);
    }
    auto is_item = [](const std::string& name) { return name.rfind("item ", 0) == 0; };
    std::map<std::string, std::pair<double, double>> items;
    for (const auto& [name, value] : *last_)
      if (is_item(name)) items[name].first = value;
    for (const auto& [name, value] : now)
      if (is_item(name)) items[name].second = value;
    for (const auto& [name, values] : items) line(name, values.first, values.second);
  } else {
    // What was reported before the first look is in the amounts it sees: the loading made those
    // changes (a purchase credited at start-up). Each is named, from the amount before them all,
    // and no later change of the same size may take its reason. An item record's initial
    // quantity is how the record begins, no change.
    auto named = [&now](const std::string& name) { return now.count(name) > 0; };
    for (const auto& [name, waiting] : reasons_) {
      if (!named(name)) continue;
      double amount = now[name];
      std::vector<const Reason*> made;
      for (const Reason& r : waiting)
        if (r.why != kInitialQuantity) {
          made.push_back(&r);
          amount -= r.change;
        }
      for (const Reason* r : made) {
        lines.push_back(name + " " + FormatNumber14(amount) + " -> " +
                        FormatNumber14(amount + r->change) + " (" + r->why + ")");
        amount += r->change;
      }
    }
    reasons_.clear();
  }
  last_ = std::move(now);
  return lines;
}

}  // namespace qm::app
