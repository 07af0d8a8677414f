// The search-item export: one page per export language of a scene's things to find, each with its
// text id, its name in the running game and in the language, and its picture; the game's texts,
// prefixes and scene definition put back afterwards.
#include <gtest/gtest.h>

#include "core/error.h"
#include "game/rules/screens/ho/location_scenes.h"
#include "game/support/export_run.h"
#include "game/support/html_export_fixture.h"
#include "game/top/support/si_2_html.h"

namespace qm::testing {
namespace {

// Three things: two named by string-table references, one by a plain name; the second line of
// the list is commented out and counts for nothing.
constexpr const char* kScene = R"(BedroomLocation = {
  loc_id = "bedroom",
  Data = { background = "lamp_spr" },
  SearchItems = {
    { id = "lamp", name = { lbl = "lamp", section = "search_item.bedroom" }, sprite = "lamp_spr",
      silhouette = "lamp_spr", pieces = { { id = "_1", full_sprite = "lamp_spr",
      cut_sprite = "lamp_spr", position = { 100, 100 }, layer = 2, rotation = 0, scale = 1 } } },
    -- { id = "ink", name = { lbl = "lamp", section = "search_item.bedroom" } },
    { id = "ink", name = "Ink", sprite = "shells_spr",
      silhouette = "shells_spr", pieces = { { id = "_1", full_sprite = "shells_spr",
      cut_sprite = "shells_spr", position = { 500, 100 }, layer = 2, rotation = 0, scale = 1 } } },
    { id = "quill", name = { lbl = "quill", section = "search_item.bedroom" }, sprite = "quill_spr",
      silhouette = "quill_spr", pieces = { { id = "_1", full_sprite = "quill_spr",
      cut_sprite = "quill_spr", position = { 800, 100 }, layer = 2, rotation = 0, scale = 1 } } },
  },
  SearchItemsLevel = { lamp = { ["1"] = 1 }, ink = { ["1"] = 1 }, quill = { ["1"] = 1 } },
}
)";
// The path has no ending because SetUp adds ".tbl" to install the file while the loader takes the
// bare unit name. Its last part, loc_bedroom, has to match the script name in the scene table that
// SetUp writes.
constexpr const char* kSceneUnit = "assets/data/scripts/locations/loc_bedroom";

// Installs the scene's data file and the table that leads from the scene's name to its script,
// then loads the scene, so that an export starts with a definition already held by the game.
class Si2HtmlTest : public HtmlExportTest {
 protected:
  void SetUp() override {
    HtmlExportTest::SetUp();
    InstallGameFile(std::string(kSceneUnit) + ".tbl", kScene);
    InstallGameFile(std::string(Si2Html::kSceneScriptTable) + ".tbl",
                    "support_si_html_loc = { BedroomLocation = \"loc_bedroom\" }\n");
    // Kept so that tests can compare it with what LocationScenes::Find returns after an export. A
    // refused scene ends the test here, with the reason in the message.
    definition_ = LocationScenes::Load("BedroomLocation", kSceneUnit);
    ASSERT_TRUE(definition_->playable()) << definition_->refused;
  }

  // Pages are named by the scene's short id, bedroom, and not by BedroomLocation. Call it after
  // FinishExports, which waits for the file writes.
  HtmlPage Page(const std::string& locale) const {
    return ParseHtml(HomeFile("support/export_si_2_html/html/bedroom_" + locale + ".html"));
  }

  std::shared_ptr<const LocationScenes::Definition> definition_;
};

// The mark is the word expected at the end of a name in the language column: "Lamp de" on the de
// page, but "Lamp en" on the ja page, which is expected to show the English names.
struct PageCase {
  std::string locale;
  std::string mark;  // of the language's names
};

TEST_F(Si2HtmlTest, EachLanguagesPageListsTheThingsInSceneOrderWithTheirTextIdsAndNames) {
  Si2Html::GenerateLocMainTable("BedroomLocation");
  FinishExports();
  for (const PageCase& page_case :
       std::vector<PageCase>{{"ru", "ru"}, {"de", "de"}, {"ja", "en"}}) {
    SCOPED_TRACE(page_case.locale);
    const HtmlPage page = Page(page_case.locale);
    ASSERT_EQ(page.document.FindAll("h1").size(), 1u);
    EXPECT_EQ(page.document.FindAll("h1")[0]->Text(), "bedroom (" + page_case.locale + ")");
    const std::string m = page_case.mark;
    // The columns are text id, name in the running game, name in the page's language, and the
    // picture cell, which has no text. Ink has a plain name, so its id is the short id with its
    // place in the list: 2, where counting the commented-out line would give 3. The quill's tags
    // come back as text, so the page has to escape them.
    EXPECT_EQ(
        page.Rows(),
        (std::vector<std::vector<std::string>>{
            {"search_item.bedroom.lamp", "Lamp en", "Lamp " + m, ""},
            {"search_item.bedroom.2", "Ink", "Ink", ""},
            {"search_item.bedroom.quill", "Quill & <i>en</i>", "Quill & <i>" + m + "</i>", ""}}));
    // A picture's name joins the short id and the sprite, so bedroom and lamp_spr give
    // bedroom_lamp_spr.png. The path is relative to the html folder, hence the step up to img
    // beside it.
    EXPECT_EQ(page.ImageSources(), (std::vector<std::string>{"../img/bedroom_lamp_spr.png",
                                                             "../img/bedroom_shells_spr.png",
                                                             "../img/bedroom_quill_spr.png"}));
  }
  // The all-scenes form writes no pictures.
  EXPECT_FALSE(HomeHas("support/export_si_2_html/img/bedroom_lamp_spr.png"));
}

TEST_F(Si2HtmlTest, ThePagesAreWrittenInTheLanguageOrderOneForEachLanguage) {
  Si2Html::GenerateLocMainTable("BedroomLocation");
  FinishExports();
  std::uint64_t last = 0;
  // Each page's last change must be strictly later than that of the page before it, so writing the
  // pages in another order than the locales list fails, as do two pages sharing one change number.
  for (std::string_view locale : Si2Html::locales) {
    const std::uint64_t change = engine::LastChangeOf(HtmlExport::HomePath(
        "support/export_si_2_html/html/bedroom_" + std::string(locale) + ".html"));
    EXPECT_GT(change, last) << locale;
    last = change;
  }
  // The loop looks only at the pages it expects; the count also catches a stray file left in the
  // folder.
  EXPECT_EQ(engine::ListFolder(HtmlExport::HomePath("support/export_si_2_html/html")).size(), 11u);
}

TEST_F(Si2HtmlTest, APageKeepsTheTemplatesLayout) {
  Si2Html::Records records;
  // The records go in with b first, yet the page must list a, numbered 1, before b, numbered 2.
  // Record a has no German name, so its third cell stays empty, and the ampersand in b's name has
  // to come out escaped. The whole page is compared as text, so blank lines and indentation count
  // too.
  records["b"] = {"B & b", "b_spr", "../img/s_b_spr.png", "search_item.s.2", 2, {{"de", "Be"}}};
  records["a"] = {"A", "a_spr", "../img/s_a_spr.png", "search_item.s.1", 1, {}};
  EXPECT_EQ(Si2Html::PageOf(records, "s", "de"),
            "<html>\n"
            "    <head><meta charset='utf-8' />\n"
            "    <body>\n"
            "        <center>\n"
            "            <h1>s (de)</h1><br />\n"
            "            <table border='1'>\n"
            "\n"
            "                <tr>\n"
            "                    <td>search_item.s.1</td>\n"
            "                    <td>A</td>\n"
            "                    <td></td>\n"
            "                    <td><img src=\"../img/s_a_spr.png\"></td>\n"
            "                </tr>\n"
            "\n"
            "                <tr>\n"
            "                    <td>search_item.s.2</td>\n"
            "                    <td>B &amp; b</td>\n"
            "                    <td>Be</td>\n"
            "                    <td><img src=\"../img/s_b_spr.png\"></td>\n"
            "                </tr>\n"
            "\n"
            "            </table>\n"
            "        </center>\n"
            "    </body>\n"
            "</html>\n");
}

TEST_F(Si2HtmlTest, TheExportLeavesTheGamesTextsPrefixesAndSceneDefinitionAsTheyWere) {
  const TableRef table = GetStringTable();
  const auto prefixes = engine::ResourceSearchPrefixes();
  Si2Html::GenerateLocMainTable("BedroomLocation");
  // The table is checked after every frame, not just at the end: an export that reads another
  // language's texts has to put the game's own table back before the frame is over, or the game
  // would show foreign texts between two steps.
  FinishExports([&] { EXPECT_EQ(GetStringTable(), table); });
  EXPECT_EQ(GetStringTable(), table);
  EXPECT_EQ(GetString("items", "lamp_lbl"), "Lamp en");
  EXPECT_EQ(engine::ResourceSearchPrefixes(), prefixes);
  // The unit loaders keep prefix lists of their own, so each is compared with the engine's list
  // taken before the export. Restoring only one of them would leave later loads looking in another
  // language's folders.
  EXPECT_EQ(DofilePrefixes(), prefixes);
  EXPECT_EQ(RequirePrefixes(), prefixes);
  // The very definition loaded in SetUp has to be the one found, not an equal copy read again
  // during the export.
  EXPECT_EQ(LocationScenes::Find("BedroomLocation"), definition_);
}

TEST_F(Si2HtmlTest, AnExportThatStopsOnAFailedWriteStillPutsTheGameBack) {
  // The German page's name is taken by a folder, so its write fails after the Russian swap.
  ASSERT_TRUE(
      engine::MakeFolder(HtmlExport::HomePath("support/export_si_2_html/html/bedroom_de.html")));
  const auto prefixes = RequirePrefixes();
  engine::ClearLogRecord();
  Si2Html::GenerateLocMainTable("BedroomLocation");
  FinishExports();
  const std::string page = HtmlExport::HomePath("support/export_si_2_html/html/bedroom_de.html");
  EXPECT_TRUE(engine::LogContains(
      "Search items to HTML: the files could not be written: cannot write " + page));
  // The pages go out in the order ru, de, es as far as this test is concerned: the one before the
  // failure stays on the disk, and none is started after it.
  EXPECT_TRUE(HomeHas("support/export_si_2_html/html/bedroom_ru.html"));
  EXPECT_FALSE(HomeHas("support/export_si_2_html/html/bedroom_es.html"));
  EXPECT_EQ(GetString("items", "lamp_lbl"), "Lamp en");
  EXPECT_EQ(RequirePrefixes(), prefixes);
  EXPECT_EQ(LocationScenes::Find("BedroomLocation"), definition_);
}

TEST_F(Si2HtmlTest, ASceneWithoutAShortIdIsRefusedBeforeAnythingIsWritten) {
  std::string without = kScene;
  // The 22 characters are the whole loc_id line with its two leading blanks and its line break, so
  // the rest of the scene stays well formed. The definition loaded in SetUp still has the id; the
  // refusal therefore shows that the export reads the data file anew.
  without.erase(without.find("  loc_id = \"bedroom\",\n"), 22);
  InstallGameFile(std::string(kSceneUnit) + ".tbl", without);
  engine::ClearLogRecord();
  Si2Html::GenerateLocMainTable("BedroomLocation");
  // No frame has run yet, so the refusal has to happen inside the call itself, before any step is
  // queued or folder made.
  EXPECT_FALSE(ExportQueue::IsBusy());
  EXPECT_FALSE(engine::PathExists(HtmlExport::HomePath("support/export_si_2_html")));
  EXPECT_TRUE(engine::LogContains("BedroomLocation has no short id"));
}

TEST_F(Si2HtmlTest, TheTextIdsComeFromTheReferencesOfTheScenesDataFile) {
  const auto ids = Si2Html::TextIdsOfScript("loc_bedroom");
  // Ink has no entry, since its name is plain text and holds no reference. The commented-out line
  // does hold one, so a reader that took comments for data would add ink with
  // search_item.bedroom.lamp.
  EXPECT_EQ(ids,
            (std::map<std::string, std::string, std::less<>>{
                {"lamp", "search_item.bedroom.lamp"}, {"quill", "search_item.bedroom.quill"}}));
  EXPECT_EQ(Si2Html::SceneScript("BedroomLocation"), "loc_bedroom");
  EXPECT_EQ(Si2Html::SceneScript("NoSuchLocation"), std::nullopt);
}

}  // namespace
}  // namespace qm::testing
