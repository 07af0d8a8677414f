// The keyword and snippet dump of the game's global names.
#include "game/top/support/npp_export.h"

#include "core/id_tables.h"
#include "core/number_text.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/top/support/html_export.h"
#include "game/top/support/support_game_constants_to_json.h"

namespace qm {

namespace {

// The reserved words of the logic modules' language, in alphabetical order.
constexpr std::string_view kReservedWords[] = {
    "and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
    "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
    "repeat",   "return", "then", "true", "until",  "while"};

std::string KeyWordLine(std::string_view name) {
  return "\t\t<KeyWord name=\"" + std::string(name) + "\" />\n";
}

// Names such as Lua's "__index" belong to metatables and are kept out of both the keywords and the
// snippets.
bool Reserved(std::string_view name) {
  return name.starts_with("__");
}

}  // namespace

// Assigns the text instead of appending and clears the set of seen keywords, so one object can
// make several files. It must run before the first write_item, whose lines it would otherwise
// discard.
void NppExport::start() {
  text_ = "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\n<NotepadPlus>\n";
  text_ += "\t<AutoComplete language=\"" + std::string(kLanguage) + "\">\n";
  text_ +=
      "\t\t<Environment ignoreCase=\"no\" startFunc=\"(\" stopFunc=\")\" paramSeparator=\",\" />\n";
  for (std::string_view word : kReservedWords) text_ += KeyWordLine(word);
  exported_snippets.clear();
}

void NppExport::write_item(std::string_view table, std::string_view separator,
                           std::string_view member, std::string_view kind) {
  // "User", ".", "Add" of kind "func" gives "User.Add", while "Quest", ":", "start" of kind
  // "method" gives just "start". Methods of the same name in several classes therefore share one
  // keyword line.
  const std::string keyword =
      kind == "method" ? std::string(member)
                       : std::string(table) + std::string(separator) + std::string(member);
  if (!exported_snippets.insert(keyword).second) return;
  text_ += KeyWordLine(keyword);
}

std::string NppExport::finish() {
  text_ += "\t</AutoComplete>\t\t\n</NotepadPlus>";
  // Moves the text out, so `start` is needed before the object is used again.
  return std::move(text_);
}

// The separator is ignored: a method's file is named with a dot as well,
// "Quest.start.sublime-snippet", since Windows file names can't hold a colon.
std::string SublimeExport::SnippetName(std::string_view table, std::string_view /*separator*/,
                                       std::string_view member) {
  return std::string(table) + "." + std::string(member) + ".sublime-snippet";
}

// "User", "Add", "func" gives the content "User.Add(${0:})" with the trigger "User.Add". A method
// "start" of "Quest" is typed and triggered without its class, so the description "Quest:" tells
// where it belongs. Any other kind inserts the dotted name alone. In Sublime Text, ${0:} marks
// where the cursor ends up, here between the brackets.
std::string SublimeExport::SnippetText(std::string_view table, std::string_view member,
                                       std::string_view kind) {
  const std::string dotted = std::string(table) + "." + std::string(member);
  std::string content = dotted;
  std::string trigger = dotted;
  std::string description(kind);
  if (kind == "func") content += "(${0:})";
  if (kind == "method") {
    content = std::string(member) + "(${0:})";
    trigger = std::string(member);
    description = std::string(table) + ":";
  }
  return "<snippet>\n    <content><![CDATA[" + content + "]]></content>\n\t    <tabTrigger>" +
         trigger + "</tabTrigger>\n\t    <scope>" + SupportGameConstantsToJson::kScope +
         "</scope>\n\t    <description>" + description + "</description>\n</snippet>";
}

std::vector<NppFile> NppExportFiles(const std::vector<NppGlobal>& globals) {
  // The first slot is held for the keyword file, whose text is complete only after the walk.
  std::vector<NppFile> files(1);
  NppExport keywords;
  keywords.start();
  const auto item = [&](const std::string& table, std::string_view separator,
                        const std::string& member, std::string_view kind) {
    files.push_back({SublimeExport::SnippetName(table, separator, member),
                     SublimeExport::SnippetText(table, member, kind)});
    keywords.write_item(table, separator, member, kind);
  };
  for (const NppGlobal& global : globals) {
    std::set<std::string, std::less<>> constants;
    for (const NppGlobal::Member& member : global.members) {
      // Reserved names are recorded too, before the filter. A method named like a member is
      // skipped below, because both would get the same snippet file name.
      constants.insert(member.name);
      if (!Reserved(member.name))
        item(global.name, ".", member.name, member.function ? "func" : "enum");
    }
    for (const std::string& method : global.methods)
      if (!Reserved(method) && !constants.contains(method))
        item(global.name, ":", method, "method");
  }
  files.front() = {NppExport::kFileName, keywords.finish()};
  return files;
}

std::vector<NppGlobal> NppRegisteredGlobals() {
  std::vector<NppGlobal> globals;
  for (const auto& [name, table] : Run().Get<IdTables::State>().tables) {
    NppGlobal& global = globals.emplace_back();
    global.name = name;
    for (const auto& [key, value] : table->Entries()) {
      // String and number keys become member names; keys of other types are passed over. `false`
      // marks the member as a value, which NppExportFiles exports as "enum".
      if (key.IsString())
        global.members.push_back({key.AsString(), false});
      else if (key.IsNumber())
        global.members.push_back({FormatNumber14(key.AsNumber()), false});
    }
  }
  // These tables are known by the names of their operations only, so each member is marked as a
  // function and gets call brackets in its snippet.
  for (std::string_view table : SupportGameConstantsToJson::functions_table_list) {
    NppGlobal& global = globals.emplace_back();
    global.name = std::string(table);
    for (const std::string& name : SupportGameConstantsToJson::FunctionTableMembers(table))
      global.members.push_back({name, true});
  }
  return globals;
}

int RunNppExport() {
  int written = 0;
  for (const NppFile& file : NppExportFiles(NppRegisteredGlobals())) {
    // Created anew each time: removed, then written whole (unsynced: a developer's scratch files).
    const std::string path = HtmlExport::HomePath(std::string(kNppExportFolder) + file.name);
    std::string error;
    // AppendFile adds to whatever the file holds, so without the removal a second run would leave
    // the text in it twice.
    engine::RemoveFile(path);
    if (engine::AppendFile(path, file.text, &error))
      ++written;
    else
      engine::LogError("Couldn't write " + path + ": " + error);
  }
  return written;
}

}  // namespace qm
