// Log lines, memory figures, value dumps and call stacks.
#include "game/common/utils/utils_log.h"

#include <fmt/format.h>

#include <set>

#include "core/safe_format.h"
#include "engine/diagnostics.h"
#include "engine/html_log.h"

namespace qm::Utils {
namespace {

// Turns values into text and writes it to the engine log. JoinLogValues and TableText only build
// text, which EngineLogValues and LogTable then write in the plain style. For nested tables
// AppendTable calls itself with a deeper indent, sharing one output and one set of tables already
// met.
std::string Identity(const Table* t) {
  return fmt::format("table: {}", static_cast<const void*>(t));
}

void AppendTable(const Table& table, const std::string& indent, std::set<const Table*>& seen,
                 std::string& out) {
  table.ForEach([&](const Value& key, const Value& value) {
    out += indent + ValueText(key);
    // The insert below both records the child and tells whether it is new, so a table held under
    // two keys is expanded once even without a cycle.
    const Table* child = value.TablePtr();
    if (!child) {
      out += " = " + ValueText(value) + "\n";
    } else if (!seen.insert(child).second) {
      out += " = " + Identity(child) + "\n";
    } else {
      out += ":\n";
      AppendTable(*child, indent + "    ", seen, out);
    }
  });
}

}  // namespace

std::string JoinLogValues(const std::vector<Value>& values) {
  // Trailing nils are dropped: {1, nil, 3, nil} gives "1, nil, 3", and a list of nils gives an
  // empty text.
  std::size_t count = values.size();
  while (count > 0 && values[count - 1].IsNil()) --count;
  std::string line;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) line += ", ";
    line += ValueText(values[i]);
  }
  return line;
}

void EngineLogValues(const std::vector<Value>& values) {
  engine::WriteLog(JoinLogValues(values), engine::LogStyle::Plain);
}

double MemoryUsageKb() {
  return engine::HeapBytesInUse() / 1024.0;
}

void LogMemoryUsage(std::optional<std::string_view> message) {
  engine::WriteLog(SafeFormat("[memory] %.2f KB %s", MemoryUsageKb(), message.value_or("")));
}

std::string TableText(const Value& value) {
  const Table* root = value.TablePtr();
  if (!root) return ValueText(value) + "\n";
  // The root counts as met from the start, so an entry pointing back to it prints its identity
  // instead of expanding it again.
  std::set<const Table*> seen{root};
  std::string out;
  AppendTable(*root, "", seen, out);
  return out;
}

void LogTable(const Value& value) {
  engine::WriteLog(TableText(value), engine::LogStyle::Plain);
}

void PrintStack() {
  engine::WriteLog("stack traceback:\n" + engine::CallStackText(), engine::LogStyle::Plain);
}

}  // namespace qm::Utils
