// The editors' completion exports: the completion files read back by a JSON parser with every
// registered name in them, the form's edges (an empty table, the last object's comma), and the
// keyword and snippet dump (reserved names, methods shared by two classes, nested tables).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/id_tables.h"
#include "engine/files.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_operation_names.h"
#include "game/profile/user/user_operation_names.h"
#include "game/top/support/export_run.h"
#include "game/top/support/npp_export.h"
#include "game/top/support/support_game_constants_to_json.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

namespace Json = SupportGameConstantsToJson;

// Runs the completion and snippet exports against a temporary user folder, and their text builders
// against small tables made by hand. SetUp points the engine at the "user" folder inside home_ and
// initializes the constants, so ReadCompletions looks where the export has written. The tests of
// written files take their expected counts from the live registries and so follow new names
// without an edit. The tests of the form call the builders directly, write no file and can compare
// exact text.
class CompletionExportTest : public RunTest {
 protected:
  void SetUp() override {
    engine::SetUserFolder(home_.File("user"));
    Constants::Initialize();
  }
  // The completions of a written file, parsed: (trigger, contents) pairs in order.
  std::vector<std::pair<std::string, std::string>> ReadCompletions(const char* relative) {
    // A malformed file makes parse throw, and a missing key makes at throw, so a broken export
    // fails the test instead of giving a short list.
    const nlohmann::json file =
        nlohmann::json::parse(TempDir::Read(home_.File("user/") + relative));
    EXPECT_EQ(file.at("scope"), Json::kScope);
    std::vector<std::pair<std::string, std::string>> out;
    for (const nlohmann::json& c : file.at("completions"))
      out.emplace_back(c.at("trigger").get<std::string>(), c.at("contents").get<std::string>());
    return out;
  }
};

TEST_F(CompletionExportTest, BothFilesParseAndListEveryRegisteredName) {
  Json::CreateJson();
  // Asked before the files are read back, so that an export error is reported ahead of the parse
  // failure it would cause.
  EXPECT_TRUE(FinishExports().errors.empty());
  const auto constants = ReadCompletions(Json::constants_path);
  std::size_t expected = 0;
  for (std::string_view table : Json::constants_table_list) {
    const TableRef registered = IdTables::FindIdTable(table);
    ASSERT_NE(registered, nullptr) << table;
    // An empty table would add 0 to both sides of the count below and go unnoticed there, so it is
    // ruled out here.
    ASSERT_FALSE(registered->Entries().empty()) << table;
    expected += registered->Entries().size();
  }
  EXPECT_EQ(constants.size(), expected);
  // The trigger joins table and name with a dash, the inserted contents with a dot.
  EXPECT_NE(std::find(constants.begin(), constants.end(),
                      std::pair<std::string, std::string>{"HousesId-RailwayStation",
                                                          "HousesId.RailwayStation"}),
            constants.end());
  // The tables in the list's order: the first of the file is a house, the last an amulet type.
  EXPECT_EQ(constants.front().first.rfind("HousesId-", 0), 0u);
  // A search backwards from position 0 can match only at the start, so a result of 0 means "begins
  // with".
  EXPECT_EQ(constants.back().first.rfind("AmuletType-", 0), 0u);

  const auto functions = ReadCompletions(Json::functions_path);
  // Both operation lists share one file, so its length is the sum of the two.
  EXPECT_EQ(functions.size(), User::OperationNames().size() + Balance::OperationNames().size());
  for (const char* name : {"User.GetItemQuantity", "Balance.getKHVLToolUnlockLevel"})
    EXPECT_NE(std::find_if(functions.begin(), functions.end(),
                           [&](const auto& c) { return c.second == name; }),
              functions.end())
        << name;
}

TEST_F(CompletionExportTest, TheFormKeepsEmptyTablesAsOneLineAndDropsOnlyTheLastComma) {
  // Three tables traced: A gives two objects, Empty gives just its blank line, and B gives the
  // last object, the one without a comma. The name "__y" stays, unlike in the keyword dump, which
  // leaves such names out.
  const std::string text = Json::CompletionText({{"A", {"x", "__y"}}, {"Empty", {}}, {"B", {"7"}}});
  EXPECT_EQ(text,
            "{\n"
            "    \"scope\": \"source.lua\",\n"
            "    \"completions\":\n"
            "    [\n"
            "\n"
            "        { \"trigger\": \"A-x\", \"contents\": \"A.x\" },\n"
            "        { \"trigger\": \"A-__y\", \"contents\": \"A.__y\" },\n"
            "\n"
            "\n"
            "        { \"trigger\": \"B-7\", \"contents\": \"B.7\" }\n"
            "\n"
            "    ]\n"
            "}\n");
  EXPECT_TRUE(nlohmann::json::accept(text));
  // With no object at all there is no comma to take away, and the empty list must still be valid
  // JSON.
  EXPECT_TRUE(nlohmann::json::accept(Json::CompletionText({{"Empty", {}}})));

  // Just the comma behind the last closing brace goes: the one after { a } stays while { b }
  // follows, and a comma with no brace before it is left alone. The text after the removed comma
  // is kept, as " x" shows.
  const struct {
    const char* text;
    const char* without;
  } commas[] = {
      {"{ a },\n{ b },\n\n", "{ a },\n{ b }\n\n"},
      {"no objects, here", "no objects, here"},
      {"{ a }, x", "{ a } x"},
  };
  for (const auto& c : commas) EXPECT_EQ(Json::RemoveLastComa(c.text), c.without) << c.text;
}

TEST_F(CompletionExportTest, TheDumpSkipsReservedNamesAndWritesSharedMethodsOnce) {
  // Each global has a name, its fields with a flag that marks functions, and its methods. "Top" is
  // both a field and a method of Widget, and "Show" is a method of two classes; these are the
  // duplicates the dump has to settle.
  const std::vector<NppGlobal> globals = {
      {"Mode", {{"Day", false}, {"__hidden", false}, {"Nested", false}}, {}},
      {"Api", {{"Run", true}}, {}},
      {"Widget", {{"Top", false}}, {"Show", "__gc", "Top"}},
      {"Button", {}, {"Show"}},
  };
  const std::vector<NppFile> files = NppExportFiles(globals);
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.front().name, "lua.xml");
  const std::string& keywords = files.front().text;
  EXPECT_EQ(keywords.rfind("<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\n<NotepadPlus>\n"
                           "\t<AutoComplete language=\"lua\">\n"
                           "\t\t<Environment ignoreCase=\"no\" startFunc=\"(\" stopFunc=\")\" "
                           "paramSeparator=\",\" />\n"
                           "\t\t<KeyWord name=\"and\" />\n",
                           0),
            0u);
  // Fields are written with their table's name, methods bare. So Show stands once for Widget and
  // Button together, and Widget's method Top adds nothing to the field Widget.Top.
  const std::string tail =
      "\t\t<KeyWord name=\"while\" />\n"
      "\t\t<KeyWord name=\"Mode.Day\" />\n"
      "\t\t<KeyWord name=\"Mode.Nested\" />\n"
      "\t\t<KeyWord name=\"Api.Run\" />\n"
      "\t\t<KeyWord name=\"Widget.Top\" />\n"
      "\t\t<KeyWord name=\"Show\" />\n"
      "\t</AutoComplete>\t\t\n</NotepadPlus>";
  EXPECT_TRUE(keywords.ends_with(tail)) << keywords;

  std::vector<std::string> snippets;
  // Entry 0 is the keyword file, so the snippets start at 1. Their names carry the class, which is
  // why Show has two snippets here but one keyword above.
  for (std::size_t i = 1; i < files.size(); ++i) snippets.push_back(files[i].name);
  EXPECT_EQ(snippets, (std::vector<std::string>{
                          "Mode.Day.sublime-snippet", "Mode.Nested.sublime-snippet",
                          "Api.Run.sublime-snippet", "Widget.Top.sublime-snippet",
                          "Widget.Show.sublime-snippet", "Button.Show.sublime-snippet"}));
  // The file numbers index the whole export, so 6 is Button.Show. Functions and methods get a pair
  // of brackets with a cursor stop, plain values do not; a method's description is its class name
  // with a colon.
  const struct {
    std::size_t file;
    const char* content;
    const char* trigger;
    const char* description;
  } cases[] = {
      {1, "Mode.Day", "Mode.Day", "enum"},
      {3, "Api.Run(${0:})", "Api.Run", "func"},
      {6, "Show(${0:})", "Show", "Button:"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(files[c.file].text, std::string("<snippet>\n    <content><![CDATA[") + c.content +
                                      "]]></content>\n\t    <tabTrigger>" + c.trigger +
                                      "</tabTrigger>\n\t    <scope>source.lua</scope>\n\t    "
                                      "<description>" +
                                      c.description + "</description>\n</snippet>");
}

TEST_F(CompletionExportTest, TheDumpWritesItsFilesIntoTheExportFolder) {
  const int written = RunNppExport();
  EXPECT_EQ(written, static_cast<int>(NppExportFiles(NppRegisteredGlobals()).size()));
  // The folder constant is joined to file names without a separator, so it has to end with one.
  const std::string folder = home_.File("user/") + kNppExportFolder;
  // One file of each origin: the keyword list, a constant and a registered operation.
  EXPECT_TRUE(engine::FileExists(folder + "lua.xml"));
  EXPECT_TRUE(engine::FileExists(folder + "HousesId.RailwayStation.sublime-snippet"));
  EXPECT_TRUE(engine::FileExists(folder + "User.GetItemQuantity.sublime-snippet"));
  // A second run rewrites the same files.
  EXPECT_EQ(RunNppExport(), written);
}

}  // namespace
}  // namespace qm::testing
