// The quest export: which quests are written and in what order, the block and page lines, and the
// two exports over a small installation with its own languages: the pages under every language,
// the page folder replaced, and the running game's texts, prefixes and quest registry left as they
// were, also when a language's data stops the export.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/value.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/units/unit_lookup.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/top/support/export_run.h"
#include "game/top/support/quests_2_html.h"
#include "game/top/support/support_fixture.h"
#include "support/html_parse.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

using Quests2Html::QuestEntry;

// ---------------------------------------------------------------- the quests to write

TEST(Quests2HtmlSelection, QuestsGoByIndexMainPlotFirstAndOnlyWhenTheirVersionPasses) {
  // The entries stand out of order on purpose, and two of them pass a version test yet are never
  // chosen: the one without an index and the one with index 0. Indexes 1 and 4 are each held by a
  // main plot quest and a small one, to show which goes first.
  const std::vector<QuestEntry> entries = {
      {"SmallStoryQuest_A", false, 1, std::nullopt},
      {"StoryLineQuest_B", true, 2, "1.7.0"},
      {"StoryLineQuest_C", true, 1, "1.1"},
      {"StoryLineQuest_NoIndex", true, std::nullopt, "1.0"},
      {"SmallStoryQuest_D", false, 4, "1.7"},
      {"StoryLineQuest_E", true, 4, "1.7"},
      {"StoryLineQuest_Zero", true, 0, "1.0"},
  };
  struct Case {
    const char* name;
    // The test gets the version as text, so each case decides by itself what passes and no running
    // game version is needed here.
    std::function<bool(std::string_view)> passes;
    std::vector<std::string> ids;
  };
  // With all versions passing, the index orders first and the main plot breaks ties: C and A share
  // index 1, B has 2, E and D share 4. This gives C, A, B, E, D, although A is listed before C and
  // D before E.
  const Case cases[] = {
      {"every version",
       [](std::string_view) { return true; },
       {"StoryLineQuest_C", "SmallStoryQuest_A", "StoryLineQuest_B", "StoryLineQuest_E",
        "SmallStoryQuest_D"}},
      // A quest without a version is a quest of "1.0"; versions compare as texts.
      {"1.0 alone", [](std::string_view v) { return v == "1.0"; }, {"SmallStoryQuest_A"}},
      {"1.7 alone",
       [](std::string_view v) { return v == "1.7"; },
       {"StoryLineQuest_E", "SmallStoryQuest_D"}},
      {"none", [](std::string_view) { return false; }, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Quests2Html::SelectQuests(entries, c.passes), c.ids) << c.name;
}

// ---------------------------------------------------------------- the page lines

TEST(Quests2HtmlPage, TheStartAndEndLinesFrameTheFirstBlockOnTheTablesLine) {
  // The start text ends right behind the table tag without a line feed, so the first block's
  // opening row lands on that same line. The end text closes what the start opened, in reverse
  // order.
  EXPECT_EQ(Quests2Html::HtmlStart("zh_tw"),
            "<html>\n\t<head><meta charset='utf-8' /></head>\n\t<body>\n\t\t<center>\n"
            "\t\t\t<h1> (zh_tw) </h1><br/>\n\t\t\t<table border='1'>");
  EXPECT_EQ(Quests2Html::HtmlEnd(), "\t\t\t</table>\n\t\t</center>\n\t</body>\n</html>\n");
}

TEST(Quests2HtmlPage, ABlockHasFourRowsWithItsTextsEscaped) {
  // Each text of the block holds a character that HTML would read as markup, so the expected rows
  // show the escaping in the picture's address, the giver's name and the quest texts alike.
  Quests2Html::QuestBlock block;
  block.id = "StoryLineQuest_Gate";
  block.support_index = 12;
  block.giver_sprite = "portrait_a&b_spr";
  block.giver_name = "Old \"Tom\"";
  // Both pairs hold the start text first and the complete text second. The locale's complete text
  // is absent here, which must still give an empty cell, or the last row would be one column
  // short.
  block.base = {"Open <the> gate & go", "Done"};
  block.locale = {"Tor 'auf'", std::nullopt};
  block.img_folder = "../../img/";
  // The index, picture and name cells span two rows, so the fourth row holds two cells alone. The
  // base text stands left and the locale's text right: start texts in the third row, complete
  // texts in the fourth.
  EXPECT_EQ(Quests2Html::QuestBlockText(block),
            "\t\t\t\t<tr>\n"
            "\t\t\t\t\t<th colspan = \"2\">Quest id</th>\n"
            "\t\t\t\t\t<td colspan = \"3\" align = \"center\">StoryLineQuest_Gate</td>\n"
            "\t\t\t\t</tr>\n"
            "\t\t\t\t<tr>\n"
            "\t\t\t\t\t<th>Quest index</th>\n"
            "\t\t\t\t\t<th> Giver </th>\n"
            "\t\t\t\t\t<th> Giver name </th>\n"
            "\t\t\t\t\t<th> Description Quest Start </th>\n"
            "\t\t\t\t\t<th> Description Quest Complete </th>\n"
            "\t\t\t\t</tr>\n"
            "\t\t\t\t<tr>\n"
            "\t\t\t\t\t<td rowspan=\"2\" align = \"center\">12</td>\n"
            "\t\t\t\t\t<td rowspan=\"2\"><img src=\"../../img/portrait_a&amp;b_spr.png\" "
            "height=\"45\" width=\"45\"></td>\n"
            "\t\t\t\t\t<td rowspan=\"2\" align = \"center\">Old &quot;Tom&quot;</td>\n"
            "\t\t\t\t\t<td>Open &lt;the&gt; gate &amp; go</td>\n"
            "\t\t\t\t\t<td>Tor &#39;auf&#39;</td>\n"
            "\t\t\t\t</tr>\n"
            "\t\t\t\t<tr>\n"
            "\t\t\t\t\t<td>Done</td>\n"
            "\t\t\t\t\t<td></td>\n"
            "\t\t\t\t</tr>\n");
}

TEST(Quests2HtmlPage, AGiverWithoutASpriteLeavesThePictureCellEmpty) {
  // The sprite is left unset while the picture folder is given: the folder by itself must not lead
  // to an image tag with a broken address.
  Quests2Html::QuestBlock block;
  block.id = "SmallStoryQuest_Cat";
  block.img_folder = "../img/";
  const std::string text = Quests2Html::QuestBlockText(block);
  EXPECT_NE(text.find("\t\t\t\t\t<td rowspan=\"2\"></td>\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("<img"), std::string::npos) << text;
}

// ---------------------------------------------------------------- the exports

constexpr const char* kQuestTemplates = R"(return {
  QuestGiverInfo = {
    Default = { sprite = "portrait_default_spr", label = "giver_default_lbl" },
    old_man = { sprite = "portrait_old_man_spr", label = "giver_old_man_lbl" },
    cat = { label = "giver_cat_lbl" },
  },
})";

// The versions cover the cases of both exports: Gate has none and counts as "1.0", Point has
// "1.7.0", Seven "1.7", and Late's "1.8" is newer than the running 1.7.3. Cat shares index 1 with
// Gate, has no start text, and its giver has no sprite.
constexpr const char* kQuests = R"(return {
  story_line_quests = {
    StoryLineQuest_Gate = { support_index = 1, giver_type = "old_man", details = "gate_details",
      complete_details = "gate_complete", Tasks = { { id = "t" } } },
    StoryLineQuest_Point = { support_index = 2, update_ver = "1.7.0", giver_type = "old_man",
      details = "point_details", Tasks = { { id = "t" } } },
    StoryLineQuest_Seven = { support_index = 3, update_ver = "1.7", giver_type = "old_man",
      details = "seven_details", Tasks = { { id = "t" } } },
    StoryLineQuest_Late = { support_index = 4, update_ver = "1.8", giver_type = "old_man",
      details = "late_details", Tasks = { { id = "t" } } },
  },
  small_story_quests = {
    SmallStoryQuest_Cat = { support_index = 1, update_ver = "1.1", giver_type = "cat",
      complete_details = "cat_complete", Tasks = { { id = "t" } } },
  },
})";

// Each text starts with the tag, so a cell of a page shows which language's table it was read
// from. The gate text holds markup characters and the old man's label quotes, to carry the
// escaping through a whole export.
std::string StringTable(const std::string& tag) {
  return "g_string_table = {\n  quests = {\n"
         "    gate_details = \"" +
         tag +
         ": open the <gate> & go\",\n"
         "    gate_complete = \"" +
         tag +
         ": gate open\",\n"
         "    point_details = \"" +
         tag +
         ": point\",\n"
         "    seven_details = \"" +
         tag +
         ": seven\",\n"
         "    late_details = \"" +
         tag +
         ": late\",\n"
         "    cat_complete = \"" +
         tag +
         ": cat found\",\n"
         "    giver_default_lbl = \"" +
         tag +
         ": someone\",\n"
         "    giver_old_man_lbl = \"" +
         tag +
         ": old \\\"Tom\\\"\",\n"
         "    giver_cat_lbl = \"" +
         tag +
         ": cat\",\n"
         "  },\n}\n";
}

// The game's own prefixes for a wide tablet in English, which the export must give back.
const std::vector<std::string> kGamePrefixes = {"xlarge_en/", "xlarge/", "ipad_en/", "ipad/"};

// A small installation in the test's home: a base string table in English, tables of their own for
// "ru" and "de" alone, and one set of quests. Any other language falls back to the base texts. The
// members below write game files, reach the exported ones and check that the running game is
// unchanged.
class Quests2HtmlExportTest : public RunTest {
 protected:
  // The path is relative to a search prefix: the same path behind "ipad_ru/" is the Russian table,
  // and without a prefix it is the base one.
  static constexpr const char* kStringTable = "assets/data/scripts/system/string-table.tbl";

  void SetUp() override {
    Game("assets/data/scripts/quest/quest_templates.tbl", kQuestTemplates);
    // The quests stand in one table and the others return an empty one, so each table in the
    // manager's list is there to be read and the check of load errors at the end can hold.
    for (const char* table : QuestManager::kQuestTables)
      Game(std::string("assets/data/scripts/quest/") + table + ".tbl",
           table == std::string("quests_1_0") ? kQuests : "return {}");
    Game(kStringTable, StringTable("en"));
    Game(std::string("ipad_ru/") + kStringTable, StringTable("ru"));
    Game(std::string("ipad_de/") + kStringTable, StringTable("de"));
    std::filesystem::create_directories(home_.path() / "user");
    // The folders are set once the files are written and before the first DoFile, which finds the
    // string table by its relative path.
    engine::SetGameFolder((home_.path() / "game").string());
    engine::SetUserFolder((home_.path() / "user").string());
    engine::SwitchToGameFolder();

    TableRef settings = Table::New();
    // The settings name the same task, "t", that each quest lists in its Tasks, so the quest data
    // and the balance agree on it.
    for (const char* id : {"StoryLineQuest_Gate", "StoryLineQuest_Point", "StoryLineQuest_Seven",
                           "StoryLineQuest_Late", "SmallStoryQuest_Cat"})
      settings->Set(id, Table::Map({{"tasks", Table::Map({{"t", Table::Map({{"amount", 1}})}})}}));
    Balance::Publish(Balance::Ref(Value(Table::Map({{"quests_settings", settings}}))));
    // This version separates the quests of the full export: "1.0", "1.1", "1.7" and "1.7.0" are
    // not newer than 1.7.3, but "1.8" is.
    Balance::SetRunningGameVersion(std::string("1.7.3"));

    // The same prefixes go to three separate settings: the resource search, DoFile and require. An
    // export that gave back only one of them would be caught, since ExpectTheGameAsItWas compares
    // each.
    engine::SetResourceSearchPrefixes(kGamePrefixes);
    setupDofile(kGamePrefixes);
    setupRequire(kGamePrefixes);
    DataReadOptions options;
    options.root_name = "g_string_table";
    SetStringTable(DoFile(kStringTable, options));
    QuestManager::Initialize();
    // A failed ASSERT here ends the setup and keeps the test body from running, so no export is
    // judged over quests that did not load.
    ASSERT_TRUE(QuestManager::GetState().load_errors.empty());
    // Taken after the last load, so it is the table that an export must leave in place.
    game_strings_ = GetStringTable();
  }

  void Game(const std::string& relative, const std::string& text) {
    home_.Write("game/" + relative, text);
  }

  // An empty relative path names the export folder itself, which is how a test asks whether
  // anything was written at all.
  std::filesystem::path Export(const std::string& relative) const {
    return home_.path() / "user/support/export_quests_2_html" / relative;
  }

  std::string Page(const std::string& relative) const {
    return TempDir::Read(Export(relative).string());
  }

  // The running game's texts, prefixes and quest lookups as they were before any export.
  void ExpectTheGameAsItWas() const {
    EXPECT_EQ(GetStringTable(), game_strings_);
    EXPECT_EQ(engine::ResourceSearchPrefixes(), kGamePrefixes);
    EXPECT_EQ(DofilePrefixes(), kGamePrefixes);
    EXPECT_EQ(RequirePrefixes(), kGamePrefixes);
    // The record holds the text and not its key "gate_details", so quests left behind in another
    // language would show here even with the right string table back in place.
    const QuestRecord* gate = QuestsAccess::GetQuestData("StoryLineQuest_Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->details, "en: open the <gate> & go");
    EXPECT_EQ(QuestManager::GenerateQuestGiverName("StoryLineQuest_Gate"), "en: old \"Tom\"");
    EXPECT_EQ(QuestManager::GenerateQuestGiverSprite("StoryLineQuest_Gate"),
              "portrait_old_man_spr");
    // All five quests are registered, "1.8" included: the version decides what is exported, not
    // what the game knows.
    EXPECT_EQ(QuestManager::GetState().quests.size(), 5u);
    EXPECT_EQ(GetString("quests", "cat_complete"), "en: cat found");
  }

  TableRef game_strings_;
};

TEST_F(Quests2HtmlExportTest, TheFullExportWritesEveryLanguagesPageAndGivesTheGameBack) {
  // Two leftovers with different fates: the page of an unknown language must go with the replaced
  // page folder, while the picture beside that folder must stay.
  home_.Write("user/support/export_quests_2_html/html/xx.html", "an old page");
  home_.Write("user/support/export_quests_2_html/img/portrait_old_man_spr.png", "picture");

  Quests2Html::CreateFullHtml();
  // Between its steps the game's own texts and quest lookups stand.
  FinishExports([&] { ExpectTheGameAsItWas(); });

  for (std::string_view locale : Quests2Html::locales)
    EXPECT_TRUE(std::filesystem::exists(Export("html/" + std::string(locale) + ".html"))) << locale;
  EXPECT_FALSE(std::filesystem::exists(Export("html/xx.html")));
  EXPECT_TRUE(std::filesystem::exists(Export("img/portrait_old_man_spr.png")));

  // Every page reads back, as a browser reads it, with the texts as the game holds them.
  for (std::string_view locale : Quests2Html::locales) {
    const std::string code(locale);
    const HtmlPage page = ParseHtml(Page("html/" + code + ".html"));
    // The expected tag of the locale's column: "ru" and "de" have tables of their own, and the
    // rest show the base texts tagged "en".
    const std::string mark = code == "ru" || code == "de" ? code : "en";
    const std::vector<std::vector<std::string>> rows = page.Rows();
    ASSERT_EQ(rows.size(), 4u * 4) << code;  // Gate, Cat, Point, Seven
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Quest id", "StoryLineQuest_Gate"})) << code;
    // The third row of the first block: the index, the picture cell, which has no text, the
    // giver's name in the page's language, then the start text in the base language and in the
    // page's.
    EXPECT_EQ(rows[2],
              (std::vector<std::string>{"1", "", mark + ": old \"Tom\"", "en: open the <gate> & go",
                                        mark + ": open the <gate> & go"}))
        << code;
    // Only two cells, as the three before them are covered by the row above through their row
    // span.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"en: gate open", mark + ": gate open"})) << code;
    // The giver without a sprite has an empty picture cell, the quest without a start text empty
    // start cells.
    EXPECT_EQ(rows[6], (std::vector<std::string>{"1", "", mark + ": cat", "", ""})) << code;
    // Three pictures for four quests, since Cat's giver has no sprite. The address goes up one
    // folder because the pages stand in "html", next to "img".
    EXPECT_EQ(page.ImageSources(), (std::vector<std::string>(3, "../img/portrait_old_man_spr.png")))
        << code;
  }

  const std::string ru = Page("html/ru.html");
  // A search bound to position 0 finds the text there or nowhere, so this checks that the page
  // begins with the start lines.
  EXPECT_EQ(ru.rfind(Quests2Html::HtmlStart("ru"), 0), 0u);
  // Main plot before small chain at one index; a quest newer than the game is left out.
  const std::size_t gate = ru.find(">StoryLineQuest_Gate<");
  // The angle brackets around the id match the table cell that holds it alone, not the id as part
  // of a longer text.
  const std::size_t cat = ru.find(">SmallStoryQuest_Cat<");
  const std::size_t point = ru.find(">StoryLineQuest_Point<");
  ASSERT_NE(gate, std::string::npos);
  EXPECT_LT(gate, cat);
  EXPECT_LT(cat, point);
  EXPECT_EQ(ru.find("StoryLineQuest_Late"), std::string::npos);
  // The file's own text is searched here, because the parsed page above has its escapes already
  // read back and could not show that they were written.
  EXPECT_NE(ru.find("<td>en: open the &lt;gate&gt; &amp; go</td>\n"
                    "\t\t\t\t\t<td>ru: open the &lt;gate&gt; &amp; go</td>"),
            std::string::npos);
  EXPECT_NE(ru.find("align = \"center\">ru: old &quot;Tom&quot;</td>"), std::string::npos);
  EXPECT_NE(ru.find("src=\"../img/portrait_old_man_spr.png\""), std::string::npos);
  // A language without its own table shows the base texts in both columns.
  EXPECT_NE(Page("html/es.html").find("<td>en: gate open</td>\n\t\t\t\t\t<td>en: gate open</td>"),
            std::string::npos);

  ExpectTheGameAsItWas();
}

TEST_F(Quests2HtmlExportTest, TheVersionExportReplacesItsVersionFolderAlone) {
  // One leftover inside the version's folder and one page of the full export outside it: the first
  // must go, the second must stay as it is.
  home_.Write("user/support/export_quests_2_html/version_1.7/old.txt", "old");
  home_.Write("user/support/export_quests_2_html/html/ru.html", "the full export's page");

  Quests2Html::CreateHtmlByVersion();  // the chosen version at start: "1.7"
  FinishExports();

  EXPECT_FALSE(std::filesystem::exists(Export("version_1.7/old.txt")));
  EXPECT_EQ(Page("html/ru.html"), "the full export's page");
  for (std::string_view locale : Quests2Html::locales) {
    const HtmlPage page = ParseHtml(Page("version_1.7/html/" + std::string(locale) + ".html"));
    // One block of four rows: a single quest has exactly the version "1.7".
    EXPECT_EQ(page.Rows().size(), 4u) << locale;
    // These pages stand one folder deeper than those of the full export, in "version_1.7/html", so
    // the shared picture folder is two steps up.
    EXPECT_EQ(page.ImageSources(), std::vector<std::string>{"../../img/portrait_old_man_spr.png"})
        << locale;
  }
  const std::string de = Page("version_1.7/html/de.html");
  // Only the quest of "1.7" itself: "1.7.0" is another text.
  EXPECT_NE(de.find(">StoryLineQuest_Seven<"), std::string::npos) << de;
  EXPECT_EQ(de.find("StoryLineQuest_Point"), std::string::npos);
  // Gate has no version and counts as "1.0": this export takes one version alone, not all quests
  // up to it.
  EXPECT_EQ(de.find("StoryLineQuest_Gate"), std::string::npos);
  EXPECT_NE(de.find("src=\"../../img/portrait_old_man_spr.png\""), std::string::npos);
  EXPECT_NE(de.find("<td>de: seven</td>"), std::string::npos);
  ExpectTheGameAsItWas();
}

TEST_F(Quests2HtmlExportTest, WithoutAChosenVersionTheVersionExportWritesNothing) {
  // With no version chosen, the call must not even queue work. The queue is therefore looked at
  // directly after it, with no FinishExports between, and the export folder must not come into
  // being.
  Support::SetCurrentGameVersionIndex(std::nullopt);
  Quests2Html::CreateHtmlByVersion();
  EXPECT_FALSE(ExportQueue::IsBusy());
  EXPECT_FALSE(std::filesystem::exists(Export("")));
  ExpectTheGameAsItWas();
}

TEST_F(Quests2HtmlExportTest, ALanguageWhoseTextsDoNotReadStopsTheExportWithNothingWritten) {
  // The table is cut off in the middle, so reading it fails. French has a file of its own here and
  // does not fall back to the base table, as it does in the other tests.
  Game(std::string("ipad_fr/") + kStringTable, "g_string_table = { quests = ");
  home_.Write("user/support/export_quests_2_html/html/ru.html", "the last export's page");
  Quests2Html::CreateFullHtml();
  const ExportRun run = FinishExports();
  // One error for the whole run, and it names the file that did not read, so a person can find it.
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find("string-table.tbl"), std::string::npos) << run.errors[0];
  // Nothing of the stopped export is written: the last export's pages stand.
  EXPECT_FALSE(std::filesystem::exists(Export("html/es.html")));
  // The old page still stands, so the page folder is not cleared before the languages have been
  // read: a failed export costs nothing of the last good one.
  EXPECT_EQ(Page("html/ru.html"), "the last export's page");
  ExpectTheGameAsItWas();
}

// The export over the shipped quest data and templates, every giver kind included.
class Quests2HtmlShippedTest : public SupportTest {
 protected:
  // The base fixture is set up first, since the string table is copied into its home and read from
  // there before the quests are loaded.
  void SetUp() override {
    SupportTest::SetUp();
    CopySourceFile("assets/data/scripts/system/string-table.tbl");
    DataReadOptions options;
    options.root_name = "g_string_table";
    SetStringTable(DoFile("assets/data/scripts/system/string-table.tbl", options));
    QuestManager::Initialize();
  }
};

TEST_F(Quests2HtmlShippedTest, EveryPageHoldsABlockForEachChosenQuest) {
  // The texts and the number of quests are noted before the export and compared at the end, as the
  // export must leave both alone.
  const TableRef strings = GetStringTable();
  const std::size_t registered = QuestManager::GetState().quests.size();
  Quests2Html::CreateFullHtml();
  EXPECT_TRUE(FinishExports().errors.empty());
  const std::vector<std::string> chosen = Quests2Html::Get().quests;
  // Without this, an export that chose no quests would pass: zero rows would match zero blocks on
  // each page.
  ASSERT_FALSE(chosen.empty());
  for (std::string_view locale : Quests2Html::locales) {
    const std::string file =
        "user/support/export_quests_2_html/html/" + std::string(locale) + ".html";
    const std::vector<std::vector<std::string>> rows =
        ParseHtml(TempDir::Read((home_.path() / file).string())).Rows();
    ASSERT_EQ(rows.size(), 4 * chosen.size()) << locale;
    // A block takes four rows and its id stands in the first, so quest i is found at row 4 * i.
    // This checks the order of the blocks as well as their number.
    for (std::size_t i = 0; i < chosen.size(); ++i)
      EXPECT_EQ(rows[4 * i], (std::vector<std::string>{"Quest id", chosen[i]})) << locale;
  }
  EXPECT_EQ(GetStringTable(), strings);
  EXPECT_EQ(QuestManager::GetState().quests.size(), registered);
}

}  // namespace
}  // namespace qm::testing
