// The friends-service configuration export over a small catalogue: what it lists and leaves out
// (event and newer collections, final items), the order of gifts and help requests, the strings
// files of every language with their shipped heads and escaped texts read back, the command file,
// and the running game's texts, search prefixes and catalogue as they were afterwards, also when a
// language's table stops the export.
#include "game/top/support/khvl_config_export.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "engine/settings_file.h"
#include "game/data/balance/balance_access.h"
#include "game/top/support/export_run.h"
#include "game/top/support/html_export_fixture.h"
#include "game/top/support/scrape_command_file.h"

namespace qm::testing {
namespace {

namespace Khvl = KhvlConfigExport;

// A language's table: the fixture's texts plus the configuration's, a quote and a backslash in
// the German ones.
std::string KhvlStringTable(const std::string& mark) {
  std::string text = FixtureStringTable(mark);
  text.erase(text.rfind('}'));
  const std::string odd = mark == "de" ? " \\\"mit\\\" C:\\\\pfad" : "";
  text += "  other = { khvl_game_name = \"Quill Marsh " + mark + odd +
          "\", khvl_level_request = \"From level %d " + mark +
          "\", reward_type_premium = \"stamps " + mark + "\" },\n";
  return text;
}

class KhvlConfigExportTest : public HtmlExportTest {
 protected:
  void SetUp() override {
    HtmlExportTest::SetUp();
    InstallGameFile(HtmlExport::StringTableFile(), KhvlStringTable("en") + "}\n");
    InstallGameFile(HtmlExport::LocaleStringTableFile("de"), KhvlStringTable("de") + "}\n");
    InstallGameFile(HtmlExport::LocaleStringTableFile("ru"), KhvlStringTable("ru") + "}\n");
    HtmlExport::LoadStringTable();
    InstallGameFile("assets/data/scripts/items_data/other_items.tbl",
                    "other_items = { { id = \"ink\", sprite = \"quill_spr\", item_name = "
                    "{ lbl = \"quill_lbl\", section = \"items\" } } }\n");
    // Collection 2 is an event's, 3 counts for an event, 5 is newer than the game.
    std::string collections = FixtureCollections();
    collections = std::regex_replace(collections, std::regex("id = \"c2\","),
                                     "id = \"c2\", support_type = \"harvest\",");
    collections = std::regex_replace(collections, std::regex("id = \"c3\","),
                                     "id = \"c3\", event_type = \"harvest\",");
    InstallGameFile("assets/data/scripts/items_data/collections_data.tbl", collections);
    InstallGameFile("assets/data/scripts/items_data/tool_items.tbl",
                    "tool_items = {\n"
                    "  { id = \"tool_item_rope\", sprite = \"lamp_spr\", item_name = { lbl = "
                    "\"lamp_lbl\", section = \"items\" } },\n"
                    "  { id = \"tool_item_hook\", sprite = \"quill_spr\", item_name = { lbl = "
                    "\"quill_lbl\", section = \"items\" } },\n"
                    "  { id = \"tool_item_wire\", sprite = \"shells_spr\", item_name = { lbl = "
                    "\"lamp_lbl\", section = \"items\" } },\n"
                    "}\n");
    CommonItemsData::Build();
    CommonItems::Initialize();
    CollectionsItemsBase::Load();
    // The wire has no unlock level: level 0.
    const DataReadResult balance = ReadDataText(
        "balance = { shop_items = { other = { { id = \"tool_item_rope\", khvl_unlock_level = 8 "
        "}, { id = \"tool_item_hook\", khvl_unlock_level = 2 } } } }",
        "balance.tbl", DataReadOptions{"balance"});
    ASSERT_TRUE(balance) << balance.error;
    Balance::Publish(Balance::Ref(Value(balance.table)));
    engine::Settings().Set(Khvl::kHostSection, Khvl::kHostKey, "https://promo.example");
    InstallGameFile(std::string(Khvl::kShippedConfigFolder) + "strings_de.nut",
                    "::CONFIG_STRINGS <-\n{\n  // AUTOSET\n  stale = \"gone\"\n}");
  }

  std::string Result(const std::string& name) {
    return HomeFile(std::string(Khvl::kResultFolder) + name);
  }
  // The values of the field in a list, in order.
  static std::vector<std::string> Names(const std::string& list) {
    std::vector<std::string> names;
    const std::regex name("\t\tname = \"([^\"]*)\"");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), name);
         it != std::sregex_iterator(); ++it)
      names.push_back((*it)[1]);
    return names;
  }
  // The text of a key of a strings file, its escapes read back; none when it is missing.
  static std::optional<std::string> Text(const std::string& file, const std::string& key) {
    const std::string start = "\n  " + key + " = \"";
    std::size_t at = file.find(start);
    if (at == std::string::npos) return std::nullopt;
    std::string text;
    for (at += start.size(); at < file.size() && file[at] != '"'; ++at) {
      if (file[at] == '\\') ++at;
      text += file[at] == 'n' && file[at - 1] == '\\' ? '\n' : file[at];
    }
    return text;
  }

  // What the running game shows and looks up, to compare before and after an export.
  static std::vector<std::string> GameState() {
    std::vector<std::string> state = {
        GetString("items", "lamp_lbl"), GetString("other", "khvl_game_name"),
        CollectionsItemsBase::GetCollectionName("c1_i1").value_or("-")};
    for (const std::string& prefix : engine::ResourceSearchPrefixes()) state.push_back(prefix);
    for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get("other"))
      state.push_back(record.data->RawGet(Value("item_name")).String().value_or("-"));
    return state;
  }
};

TEST_F(KhvlConfigExportTest, ListsTheGameVersionsItemsInTheirOrderAndLeavesTheGameAsItWas) {
  const std::vector<std::string> before = GameState();
  EXPECT_EQ(before[0], "Lamp en");
  Khvl::Run();
  EXPECT_TRUE(FinishExports([&] { EXPECT_EQ(GameState(), before); }).errors.empty());
  EXPECT_EQ(GameState(), before);

  const std::vector<std::string> collection_items = {"c1_i1", "c1_i2", "c1_i3", "c1_i4", "c1_i5",
                                                     "c4_i1", "c4_i2", "c4_i3", "c4_i4", "c4_i5"};
  std::vector<std::string> gifts = collection_items;
  for (const char* tool : {"tool_item_wire", "tool_item_hook", "tool_item_rope"})
    gifts.push_back(tool);
  std::vector<std::string> help_requests = collection_items;
  for (const char* tool : {"tool_item_rope", "tool_item_hook", "tool_item_wire"})
    help_requests.push_back(tool);
  const std::string gifts_file = Result("gifts.nut");
  const std::string help_file = Result("help_requests.nut");
  EXPECT_EQ(Names(gifts_file), gifts);
  EXPECT_EQ(Names(help_file), help_requests);
  EXPECT_NE(gifts_file.find("\t\tname = \"c1_i1\"\n\t\tbitmap = \"https://promo.example/"
                            "QuillMarshKV/khvl/config/help_requests/quill.png\"\n"),
            std::string::npos)
      << gifts_file;
  EXPECT_NE(gifts_file.find("\t\tname = \"tool_item_rope\"\n\t\tbitmap = \"https://promo.example/"
                            "QuillMarshKV/khvl/config/gifts/lamp.png\"\n"),
            std::string::npos);
  EXPECT_TRUE(engine::PathExists(HtmlExport::HomePath(std::string(Khvl::kResultFolder) + "gifts")));
  EXPECT_TRUE(
      engine::PathExists(HtmlExport::HomePath(std::string(Khvl::kResultFolder) + "help_requests")));

  // The texts of each language; a language without a table gets the base texts.
  const struct {
    const char* file;
    const char* game_name;
    const char* item;
    const char* condition;
  } languages[] = {
      {"strings.nut", "Quill Marsh en", "Item 1.1 en", "From level 8 en"},
      {"strings_de.nut", "Quill Marsh de \"mit\" C:\\pfad", "Item 1.1 de", "From level 8 de"},
      {"strings_ru.nut", "Quill Marsh ru", "Item 1.1 ru", "From level 8 ru"},
      {"strings_pt_PT.nut", "Quill Marsh en", "Item 1.1 en", "From level 8 en"},
      {"strings_zh_TW.nut", "Quill Marsh en", "Item 1.1 en", "From level 8 en"},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(l.file);
    const std::string file = Result(l.file);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(Text(file, "game_name"), l.game_name);
    EXPECT_EQ(Text(file, "c1_i1_title"), l.item);
    EXPECT_EQ(Text(file, "tool_item_rope_condition"), l.condition);
    EXPECT_EQ(Text(file, "tool_item_wire_condition").value_or("").rfind("From level 0", 0), 0u);
    EXPECT_EQ(Text(file, "c2_i1_title"), std::nullopt);
    EXPECT_TRUE(file.ends_with("\"\n\n}"));
  }
  EXPECT_EQ(
      Result("strings_de.nut").rfind("::CONFIG_STRINGS <-\n{\n  // AUTOSET\n  stat_level = ", 0),
      0u);
  EXPECT_EQ(Result("strings_de.nut").find("stale"), std::string::npos);
  for (const char* never : {"c2_", "c3_", "c5_", "_final"}) {
    EXPECT_EQ(gifts_file.find(never), std::string::npos) << never;
    EXPECT_EQ(help_file.find(never), std::string::npos) << never;
    EXPECT_EQ(Result("strings.nut").find(never), std::string::npos) << never;
  }

  // One delay line, then five lines a picture: the collection items', then the tools'.
  const std::string script = HomeFile(ScrapeCommandFile::kPath);
  EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 1 + 5 * 13);
  EXPECT_LT(script.find("result\\help_requests\\quill.png"), script.find("result\\gifts\\"));
}

TEST_F(KhvlConfigExportTest, ALanguageTableThatStopsTheExportLeavesTheGameAsItWas) {
  const std::vector<std::string> before = GameState();
  InstallGameFile(HtmlExport::LocaleStringTableFile("ru"), "g_string_table = { broken");
  Khvl::Run();
  EXPECT_EQ(FinishExports().errors.size(), 1u);
  EXPECT_FALSE(engine::PathExists(HtmlExport::HomePath(Khvl::kResultFolder)));
  EXPECT_EQ(GameState(), before);
}

TEST_F(KhvlConfigExportTest, AResultFolderThatCannotBeMadeStopsTheExportWithALogLine) {
  // A file where the export's folder should be.
  std::string error;
  ASSERT_TRUE(engine::WriteFile(HtmlExport::HomePath("support/khv_config_init"), "x", &error));
  engine::ClearLogRecord();
  const std::vector<std::string> before = GameState();
  Khvl::Run();
  FinishExports();
  EXPECT_TRUE(
      engine::LogContains("KHVL Items: the files could not be written: cannot remove the "
                          "folder " +
                          HtmlExport::HomePath(Khvl::kResultFolder)
                              .substr(0, HtmlExport::HomePath(Khvl::kResultFolder).size() - 1)));
  EXPECT_EQ(GameState(), before);
}

}  // namespace
}  // namespace qm::testing
