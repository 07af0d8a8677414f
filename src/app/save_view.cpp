// The runner's view of the live save.
#include "app/save_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>

#include "app/script.h"
#include "core/data_text.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/save_text.h"
#include "engine/tree_dump.h"
#include "game/store/user_saves.h"

namespace qm::app {

namespace {

// A value that is not a table as the save writes it.
std::string ScalarText(const Value& value) {
  if (auto text = value.String()) return engine::DumpText(*text);
  if (auto number = value.Number()) return FormatNumber14(*number);
  // Callers turn tables away first, so what is neither text nor number ends here and prints as one
  // of the two words.
  return IsTrue(value) ? "true" : "false";
}

std::string Lowered(std::string_view text) {
  std::string out(text);
  // The cast matters: `std::tolower` is undefined for a negative `char`, which a byte of UTF-8
  // text can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The key as a path segment: a text as it is, a number in decimal.
std::string KeyText(const Value& key) {
  if (auto text = key.String()) return *text;
  if (auto number = key.Number()) return FormatNumber14(*number);
  return IsTrue(key) ? "true" : "false";
}

// Appends to `found` in the order `ForEach` gives; `word` must already be lower case. The match is
// on the whole path, so a word found in a table's key brings in the values beneath it: "quest"
// finds "quests.2.done", and a word such as "quests.2" can span segments.
void CollectHolding(const Table& table, const std::string& path, const std::string& word,
                    std::set<const Table*>& walked, std::vector<std::string>& found) {
  // Also ends the recursion when a table contains itself; a shared table is listed under the path
  // that reached it first.
  if (!walked.insert(&table).second) return;
  table.ForEach([&](const Value& key, const Value& value) {
    const std::string at = (path.empty() ? "" : path + ".") + KeyText(key);
    if (const Table* child = value.TablePtr()) {
      CollectHolding(*child, at, word, walked, found);
    } else if (Lowered(at).find(word) != std::string::npos) {
      found.push_back(at + " = " + ScalarText(value));
    }
  });
}

// Whether path `a` comes before `b`: segment by segment, numbers by their value ("quests.2"
// before "quests.10"), other segments as texts, a number before a text.
bool PathBefore(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    const std::string_view sa = a.substr(0, a.find('.'));
    const std::string_view sb = b.substr(0, b.find('.'));
    const std::optional<double> na = ParseDecimal(sa);
    const std::optional<double> nb = ParseDecimal(sb);
    if (na && nb && *na != *nb) return *na < *nb;
    // Exactly one of the two is a number here, and that one goes first.
    if (na.has_value() != nb.has_value()) return na.has_value();
    if (!na && sa != sb) return sa < sb;
    // The last segment has no dot after it, so the extra 1 would run past the end; `remove_prefix`
    // beyond the size is undefined.
    a.remove_prefix(std::min(a.size(), sa.size() + 1));
    b.remove_prefix(std::min(b.size(), sb.size() + 1));
  }
  // A path that is the start of another goes first, and equal paths give false, which the sort
  // requires of its comparison.
  return a.empty() && !b.empty();
}

}  // namespace

std::vector<std::string> SavePathsHolding(const TableRef& root, std::string_view word) {
  std::vector<std::string> found;
  std::set<const Table*> walked;
  // An empty word would be found in every path, so it gives an empty list instead.
  if (root && !word.empty()) CollectHolding(*root, "", Lowered(word), walked, found);
  std::stable_sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    // Only the part before " = " is compared, so the values do not affect the order.
    return PathBefore(std::string_view(a).substr(0, a.find(" = ")),
                      std::string_view(b).substr(0, b.find(" = ")));
  });
  return found;
}

TableRef LiveSave() {
  const TableRef& data = UserSaves::Data();
  // A data table whose "created" is missing or false counts as no save yet.
  if (!data || !Truthy(data->RawGet("created"))) return nullptr;
  return data;
}

std::optional<Value> SaveSection(const TableRef& root, std::string_view path, std::string& error) {
  Value current(root);
  std::string walked;
  std::size_t at = 0;
  while (true) {
    std::size_t dot = path.find('.', at);
    std::string key(path.substr(at, dot == std::string_view::npos ? dot : dot - at));
    if (!current.IsTable()) {
      error = "'" + walked + "' is not a table";
      return std::nullopt;
    }
    const TableRef& table = current.AsTable();
    // The text key is tried before the number, so where a table has both "2" and 2 the text key
    // wins.
    Value next = table->RawGet(Value(key));
    if (next.IsNil()) {
      if (auto n = ParseDecimal(key)) next = table->RawGet(Value(*n));
    }
    if (next.IsNil()) {
      error = "no '" + key + "'" + (walked.empty() ? "" : " in '" + walked + "'");
      return std::nullopt;
    }
    // Extended only after the step succeeded, so an error names the part that resolved: "quests.x"
    // gives "no 'x' in 'quests'".
    walked += (walked.empty() ? "" : ".") + key;
    current = next;
    if (dot == std::string_view::npos) return current;
    at = dot + 1;
  }
}

std::string SectionText(const std::string& path, const Value& value) {
  if (value.IsTable()) {
    // Without a dot `rfind` gives `npos`, and adding 1 wraps to 0, which takes the whole path.
    std::string name = path.substr(path.rfind('.') + 1);
    try {
      return WriteDataText(value.AsTable(), IsDataName(name) ? name : "");
    } catch (const GameError&) {
      return WriteSaveText(value.AsTable());
    }
  }
  return path + " = " + ScalarText(value);
}

bool ValueIs(const std::optional<Value>& value, std::string_view expected, std::string& seen) {
  if (!value) {
    seen = "nil";
    return expected == "nil";
  }
  // A table equals no expected text.
  if (value->IsTable()) {
    // The table's keys, so that the path can be taken one step further.
    constexpr std::size_t kMostKeys = 12;
    std::vector<std::string> keys;
    value->AsTable()->ForEach(
        [&keys](const Value& key, const Value&) { keys.push_back(KeyText(key)); });
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::string& a, const std::string& b) { return PathBefore(a, b); });
    seen = keys.empty() ? "an empty table" : "a table with the keys ";
    for (std::size_t i = 0; i < keys.size() && i < kMostKeys; ++i)
      seen += (i ? ", " : "") + keys[i];
    // With 15 keys the first 12 are listed, then " and 3 more".
    if (keys.size() > kMostKeys)
      seen += " and " + std::to_string(keys.size() - kMostKeys) + " more";
    return false;
  }
  seen = ScalarText(*value);
  if (auto number = value->Number()) {
    const std::optional<double> wanted = ParseDecimal(expected);
    // Compared exactly as numbers, not through the printed text; an expectation that is no decimal
    // fails.
    return wanted && *wanted == *number;
  }
  if (auto text = value->String(); text && *text == expected) return true;
  // Covers a text given in its printed form, and `true` or `false`.
  return seen == expected;
}

}  // namespace qm::app
