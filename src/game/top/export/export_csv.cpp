// The string-table and balance dumps.
#include "game/top/export/export_csv.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/number_text.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "core/text_escape.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_access.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/units/unit_lookup.h"

namespace qm::ExportCsv {

namespace {

// Turns the string table and the balance into tab-separated text and hands the files to a
// background writer. A string-table read walks the table and adds its texts to rows held in the
// run's state, so repeated reads build up language columns before the save renders them. The
// balance takes a shorter path: one call flattens it into rows of its own and renders them,
// leaving that state untouched. Both share the key-path, escaping and writing steps.
bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Whether the first occurrence of `mark` is the text's last four characters.
bool FirstIsAtEnd(std::string_view text, std::string_view mark) {
  const std::size_t at = text.find(mark);
  return at != std::string_view::npos && at + mark.size() == text.size();
}

// Matched anywhere in a key, and before the kinds below, so "lbl_quest_collection" counts as a
// quest text and not as a collection.
constexpr std::string_view kQuestMarks[] = {
    "lbl_quest_",           "lbl_smallquest_",     "lbl_dailyquest_",
    "lbl_SmallStoryQuest_", "lbl_StoryLineQuest_", "quest_tell_friends_btn_lbl",
    "quest_subscribe_lbl",  "quest_location_lbl",  "quest_like_lbl",
    "quest_feedback_lbl",   "quest_google_btn_lbl"};

// The kinds tested after the font and quest rules, in order: a key containing the mark.
constexpr std::pair<std::string_view, std::string_view> kContainedKinds[] = {
    {"tutorial_", "tutorial"},
    {"find_a_pair_hint_lbl", "tutorial"},
    {"achievement", "achievements"},
    {"artifacts", "artifacts"}};
// Kept apart from the list above because the exact key "items" is tested between the two. Order
// decides here as well: "collection_notification" goes to "collections".
constexpr std::pair<std::string_view, std::string_view> kLaterKinds[] = {
    {"collection", "collections"},
    {"search_item", "search_items"},
    {"notification", "notification"}};

Rows& KindRows(State& s, const std::string& kind) {
  return s.items_per_type[kind];
}

// Reading at level 1 and then at level 2 gives {path, "", first, second}. A path first met at
// level 2 gives {path, "", "", second}, so the second text stands in the fourth column either way.
void AddText(const std::string& kind, const std::string& path, const std::string& text, int level) {
  State& s = Get();
  Rows& rows = KindRows(s, kind);
  auto& index = s.row_index[kind];
  // The stored position stays valid because rows are only ever appended; removing or sorting them
  // would send later texts to the wrong row.
  if (auto found = index.find(path); found != index.end()) {
    rows[found->second].push_back(text);
    return;
  }
  Row row{path, ""};
  if (level != 1) row.emplace_back();
  row.push_back(text);
  // The size is taken before the push, so it is the position the new row is about to get.
  index.emplace(path, rows.size());
  rows.push_back(std::move(row));
}

// `AddNewItem` of the string table.
void AddStringItem(const std::string& kind, const std::string& path, const Value& value,
                   int level) {
  // Creates the kind even when no text ends up in it, so its file is still written, for example
  // when all its texts move to the font kind.
  KindRows(Get(), kind);
  if (value.IsString()) {
    // The path is tested again at every depth: under a key "shop", the text at "shop.title_fnt"
    // goes to the font rows while its siblings keep the kind of "shop". Values that are neither
    // text nor table are dropped.
    AddText(EndsWithFontMark(path) ? kFont : kind, path, value.AsString(), level);
  } else if (value.IsTable()) {
    for (const auto& [key, child] : value.AsTable()->Entries())
      AddStringItem(kind, ChildPath(path, key), child, level);
  }
}

// One row as one line: every field escaped, tabs between them, a line feed at its end; `replaced`
// counts the bytes that were not UTF-8.
void AppendLine(std::string& out, const Row& fields, std::size_t& replaced) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += '\t';
    // Counted afresh for each field, then added to the file's total.
    std::size_t bad = 0;
    out += Escape(fields[i], &bad);
    replaced += bad;
  }
  out += '\n';
}

// The readers of the dumps take UTF-8 text only: a file whose texts held other bytes says so.
void LogReplaced(const std::string& file, std::size_t replaced) {
  if (replaced == 0) return;
  engine::LogWarning("[export_csv] " + file + ": bytes that are not UTF-8 written as U+FFFD (" +
                     std::to_string(replaced) + ")");
}

// `AddNewItem` of the balance.
void AddBalanceItem(Rows& rows, const std::string& path, const Value& value) {
  if (!value.IsTable()) {
    rows.push_back({path, ValueText(value)});
    return;
  }
  const TableRef& table = value.AsTable();
  // An empty table has no children to write a row for, so it gets a row of its own and stays
  // visible in the dump.
  if (table->Empty()) {
    rows.push_back({path, "{}"});
    return;
  }
  for (const auto& [key, child] : table->Entries())
    AddBalanceItem(rows, ChildPath(path, key), child);
}

std::string FileName(const std::string& name) {
  return name + ".csv";
}

}  // namespace

State& Get() {
  return Run().Get<State>();
}

bool EndsWithFontMark(std::string_view path) {
  return FirstIsAtEnd(path, "_fnt") || FirstIsAtEnd(path, "_shd");
}

std::string StringKind(const std::string& key, const Value& value) {
  // The value counts too: a key without any mark is a font when its text ends in "_fnt".
  if (Contains(key, "_fnt") || FirstIsAtEnd(key, "_shd") ||
      (value.IsString() && FirstIsAtEnd(value.AsString(), "_fnt")))
    return kFont;
  for (std::string_view mark : kQuestMarks)
    if (Contains(key, mark)) return "quests";
  for (const auto& [mark, kind] : kContainedKinds)
    if (Contains(key, mark)) return std::string(kind);
  if (key == "items") return "items";
  for (const auto& [mark, kind] : kLaterKinds)
    if (Contains(key, mark)) return std::string(kind);
  return kOther;
}

std::string Escape(std::string_view raw, std::size_t* replaced) {
  const std::string text = WellFormedUtf8(raw, replaced);
  std::string out;
  out.reserve(text.size());
  // Going byte by byte cannot split a character, since the bytes of a multi-byte UTF-8 character
  // are never equal to these ASCII ones. Escaping the backslash itself keeps a typed "\n" distinct
  // from a real line feed.
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\0':
        out += "\\0";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string ChildPath(const std::string& parent, const Value& key) {
  std::string name;
  // Integers are tested first, so the general number format only sees the rest. A key of any other
  // type leaves the name empty and the path ends in ".".
  if (key.IsInteger()) {
    name = FormatInteger(key.AsNumber());
  } else if (key.IsNumber()) {
    name = FormatNumber14(key.AsNumber());
  } else if (key.IsBool()) {
    name = key.AsBool() ? "true" : "false";
  } else if (key.IsString()) {
    name = key.AsString();
  }
  return parent + "." + name;
}

void AddStringTable(const TableRef& table, int level) {
  if (!table) return;
  for (const auto& [key, value] : table->Entries()) {
    // Only top-level keys must be text, since the kind is judged from them; nested keys may be
    // numbers.
    if (!key.IsString()) continue;
    const std::string& name = key.AsString();
    AddStringItem(StringKind(name, value), name, value, level);
  }
}

void MakeExportStringTable(int level) {
  DataReadOptions options;
  options.root_name = "g_string_table";
  AddStringTable(DoFile(std::string(kStringTableUnit) + kUnitFileExtension, options), level);
}

Files StringTableFiles() {
  Files files;
  for (const auto& [kind, rows] : Get().items_per_type) {
    std::string out;
    std::size_t replaced = 0;
    const bool font = kind == kFont;
    for (const Row& row : rows) {
      // A copy, so blanking cells leaves the collected rows whole for later reads and saves.
      Row fields = row;
      // A font that a later language keeps is left blank there.
      if (font)
        for (std::size_t column = 3; column < fields.size(); ++column)
          if (row[column] == row[2]) fields[column].clear();
      AppendLine(out, fields, replaced);
    }
    LogReplaced(FileName(kind), replaced);
    files.emplace(FileName(kind), std::move(out));
  }
  return files;
}

std::vector<std::string> SaveExportStringTable() {
  return WriteFiles(StringTableFiles());
}

Files BalanceFiles(const TableRef& balance) {
  std::map<std::string, Rows> sections;
  // Creates each section up front, so a missing balance or section still yields its file.
  for (std::string_view section : kBalanceSections) sections[std::string(section)];
  sections[kOther];
  if (balance) {
    for (const auto& [key, value] : balance->Entries()) {
      // With an empty parent the path starts with a dot, which is cut off: ".award" becomes
      // "award".
      const std::string name = ChildPath("", key).substr(1);
      const bool own = std::find(std::begin(kBalanceSections), std::end(kBalanceSections), name) !=
                       std::end(kBalanceSections);
      AddBalanceItem(sections[own ? name : kOther], name, value);
    }
  }
  Files files;
  for (const auto& [section, rows] : sections) {
    std::string out;
    std::size_t replaced = 0;
    for (const Row& row : rows) AppendLine(out, row, replaced);
    LogReplaced(FileName(section), replaced);
    files.emplace(FileName(section), std::move(out));
  }
  return files;
}

std::vector<std::string> ExportBalanceTable() {
  if (Balance::Data().IsNil()) Balance::LoadLayer();
  return WriteFiles(BalanceFiles(Balance::Data().PlainTable()));
}

std::vector<std::string> WriteFiles(const Files& files) {
  std::vector<engine::FileWrite> writes;
  std::vector<std::string> written;
  for (const auto& [name, content] : files) {
    const std::string path = std::string(kExportFolder) + name;
    engine::FileWrite write;
    write.path = engine::ResolveFilePathIn(engine::FolderKind::User, path);
    // The write gets its own copy of the content, because it may run after the caller's files are
    // gone.
    write.bytes = std::make_shared<const std::string>(content);
    writes.push_back(std::move(write));
    written.push_back(path);
  }
  if (writes.empty()) return written;
  engine::WhenFileWritesDone(engine::WriteFilesInBackground(std::move(writes)), 0,
                             [](const engine::FileWriteResult& result) {
                               if (!result.ok)
                                 engine::WriteLog(
                                     "[export_csv] a dump was not written: " + result.error,
                                     engine::LogStyle::Red);
                             });
  // Answered without waiting for the writes, so a listed path does not prove that its file was
  // written.
  return written;
}

}  // namespace qm::ExportCsv
