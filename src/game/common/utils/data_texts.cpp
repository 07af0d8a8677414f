// Resolving the texts that data files name.
#include "game/common/utils/data_texts.h"

#include <vector>

#include "core/run.h"
#include "engine/html_log.h"
#include "game/common/utils/strings.h"

namespace qm {

namespace {

// The string table's section at a dotted path; nullptr when a step is missing.
const Table* SectionAt(std::string_view path) {
  const TableRef& root = GetStringTable();
  const Table* table = root.get();
  while (table && !path.empty()) {
    const std::size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    table = table->RawGet(Value(step)).TablePtr();
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return table;
}

}  // namespace

std::optional<TextRef> AsTextRef(const Value& value) {
  const Table* table = value.TablePtr();
  // A reference holds `lbl` and perhaps `section`, and nothing else.
  if (!table || table->Length() != 0 || table->Size() == 0 || table->Size() > 2)
    return std::nullopt;
  TextRef ref;
  bool valid = true;
  table->ForEachKeyed([&](const Value& key, const Value& field) {
    if (!valid) return;
    if (!key.IsString() || !field.IsString() || field.AsString().empty()) {
      valid = false;
    } else if (key.AsString() == "lbl") {
      ref.lbl = field.AsString();
    } else if (key.AsString() == "section") {
      ref.section = field.AsString();
    } else {
      valid = false;
    }
  });
  if (!valid || ref.lbl.empty()) return std::nullopt;
  return ref;
}

std::optional<std::string> FindText(const TextRef& ref) {
  const Table* section = SectionAt(ref.section);
  if (!section) return std::nullopt;
  return section->RawGet(Value(ref.lbl)).String();
}

namespace {

// The string table's text for the reference, or the id itself, logged once, when it has none.
std::string TextOrId(TextRef& ref) {
  if (std::optional<std::string> text = FindText(ref)) return std::move(*text);
  const std::string key = ref.section.empty() ? ref.lbl : ref.section + "." + ref.lbl;
  if (Run().Get<StringTableState>().logged_ids.insert(key).second)
    engine::LogWarning("[string_table] no text for id '" + key + "'");
  return std::move(ref.lbl);
}

}  // namespace

std::optional<std::string> DataText(const Value& value) {
  if (value.IsString()) return value.AsString();
  std::optional<TextRef> ref = AsTextRef(value);
  if (!ref) return std::nullopt;
  return TextOrId(*ref);
}

void ResolveTextFields(const TableRef& record) {
  if (!record) return;
  std::vector<std::pair<Value, std::string>> texts;
  record->ForEachKeyed([&](const Value& key, const Value& field) {
    if (std::optional<TextRef> ref = AsTextRef(field)) texts.emplace_back(key, TextOrId(*ref));
  });
  for (auto& [key, text] : texts) record->RawSet(key, Value(std::move(text)));
}

}  // namespace qm
