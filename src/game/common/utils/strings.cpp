// Reading texts out of the registered string table.
#include "game/common/utils/strings.h"

#include <optional>
#include <utility>

#include "core/run.h"
#include "engine/html_log.h"

namespace qm {
namespace {

StringTableState& S() {
  return Run().Get<StringTableState>();
}

std::string Missing(std::string_view section, std::string_view id) {
  std::string key =
      section.empty() ? std::string(id) : std::string(section) + "." + std::string(id);
  if (S().logged_ids.insert(key).second)
    engine::LogWarning("[string_table] no text for id '" + key + "'");
  return std::string(id);
}

// The text under id in table, when it is one.
std::optional<std::string> TextIn(const TableRef& table, std::string_view id) {
  if (!table) return std::nullopt;
  return table->RawGet(Value(id)).String();
}

// The section's table, when the string table has one.
TableRef Section(std::string_view section) {
  if (!S().table) return nullptr;
  Value v = S().table->RawGet(Value(section));
  return v.IsTable() ? v.AsTable() : nullptr;
}

}  // namespace

void SetStringTable(TableRef table) {
  S().table = std::move(table);
}

const TableRef& GetStringTable() {
  return S().table;
}

std::string GetString(std::string_view id) {
  if (auto text = TextIn(S().table, id)) return *text;
  return Missing({}, id);
}

std::string GetString(std::string_view section, std::string_view id) {
  if (auto text = TextIn(Section(section), id)) return *text;
  return Missing(section, id);
}

std::string GetLayoutString(std::string_view id) {
  if (auto text = TextIn(S().table, id)) return *text;
  if (auto text = TextIn(Section("other"), id)) return *text;
  return Missing({}, id);
}

}  // namespace qm
