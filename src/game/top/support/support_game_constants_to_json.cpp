// The editor completion files of the game's id tables and of the `User` and `Balance` operations.
#include "game/top/support/support_game_constants_to_json.h"

#include <nlohmann/json.hpp>

#include "core/id_tables.h"
#include "core/number_text.h"
#include "game/data/balance/balance_operation_names.h"
#include "game/profile/user/user_operation_names.h"

namespace qm::SupportGameConstantsToJson {

namespace {

// The library adds the quotes and escapes what JSON requires, so a"b becomes "a\"b". Text that is
// not valid UTF-8 makes it throw.
std::string Quoted(std::string_view text) {
  return nlohmann::json(std::string(text)).dump();
}

// Both files share this path and differ only in the function that lists a table's members.
void WriteCompletions(ExportFiles& files, const char* path,
                      std::span<const std::string_view> tables,
                      std::vector<std::string> (*members)(std::string_view)) {
  std::vector<TableMembers> listed;
  for (std::string_view table : tables) listed.emplace_back(std::string(table), members(table));
  files.Write(path, CompletionText(listed));
}

}  // namespace

std::string CompletionText(const std::vector<TableMembers>& tables) {
  // Only the strings go through the JSON library. The braces and line breaks are written by hand,
  // which gives one completion per line and a blank line after each table.
  std::string text = "{\n    " + Quoted("scope") + ": " + Quoted(kScope) + ",\n    " +
                     Quoted("completions") + ":\n    [\n\n";
  for (const auto& [table, members] : tables) {
    // A member "gold" of the table "ItemType" gives the trigger "ItemType-gold" and the contents
    // "ItemType.gold".
    for (const std::string& member : members)
      text += "        { " + Quoted("trigger") + ": " + Quoted(table + "-" + member) + ", " +
              Quoted("contents") + ": " + Quoted(table + "." + member) + " },\n";
    text += "\n";
  }
  // Each completion was written with a comma after it, and JSON allows none after the last. With
  // no members at all there is no comma to remove and the list stays empty.
  return RemoveLastComa(std::move(text)) + "    ]\n}\n";
}

std::string RemoveLastComa(std::string text) {
  const std::size_t at = text.rfind("},");
  // The match starts at the brace, so the comma is one further: in "{ a }," the match is at 4 and
  // the character at 5 goes.
  if (at != std::string::npos) text.erase(at + 1, 1);
  return text;
}

std::vector<std::string> IdTableMembers(std::string_view table) {
  std::vector<std::string> names;
  const TableRef found = IdTables::FindIdTable(table);
  if (!found) return names;
  for (const auto& [key, value] : found->Entries()) {
    // Keys that are neither strings nor numbers are left out; the number key 3 becomes "3".
    if (key.IsString())
      names.push_back(key.AsString());
    else if (key.IsNumber())
      names.push_back(FormatNumber14(key.AsNumber()));
  }
  return names;
}

std::vector<std::string> FunctionTableMembers(std::string_view table) {
  std::span<const std::string_view> names;
  // Any other name leaves the span empty, so the result is an empty list and not an error.
  if (table == "User") names = User::OperationNames();
  if (table == "Balance") names = Balance::OperationNames();
  return {names.begin(), names.end()};
}

void CreateConstants(ExportFiles& files) {
  WriteCompletions(files, constants_path, constants_table_list, &IdTableMembers);
}

void CreateFunctions(ExportFiles& files) {
  WriteCompletions(files, functions_path, functions_table_list, &FunctionTableMembers);
}

ExportQueue::Export Completions() {
  return {"Save Constants", {[](ExportFiles& files) {
            CreateConstants(files);
            CreateFunctions(files);
          }}};
}

void CreateJson() {
  ExportQueue::Start(Completions());
}

}  // namespace qm::SupportGameConstantsToJson
