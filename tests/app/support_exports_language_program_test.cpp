// The exports of a tester's home whose game runs in a language with a folder of its own: an
// installation with a German string table (a copy of the shipped one with a few texts in German)
// played with --lang de through scripts/scenarios/support_exports.qms. Each language's strings
// file for the friends service and each language's column of the item and collection pages holds
// that language's texts: the German ones for German, the base texts for English and for every
// language without a table, never the game's German in their place.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "program_run.h"
#include "support/test_run.h"

namespace qm::app {
namespace support_exports_language_program {

using qm::testing::TempDir;

// The shipped texts that the test's German table gives in German.
const std::pair<const char*, const char*> kGerman[] = {
    {"camera = \"Old Camera\"", "camera = \"Alte Kamera\""},
    {"energy_item_match_lbl = \"Match\"", "energy_item_match_lbl = \"Streichholz\""},
    {"khvl_template_tool_item_info_lbl = \"A tool to compile collections with. Send it to a "
     "friend!\"",
     "khvl_template_tool_item_info_lbl = \"Ein Werkzeug zum Sammeln. Schick es einem Freund!\""},
};

// An installation of the shipped assets with a German string table in its German folder.
std::string GermanInstallation(const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path game = dir.File("game");
  fs::create_directories(game);
  for (const char* folder : {"assets", "ipad"})
    fs::copy(fs::path(QM_SOURCE_DIR) / folder, game / folder, fs::copy_options::recursive);
  const std::string table = "assets/data/scripts/system/string-table.tbl";
  std::string text = TempDir::Read(std::string(QM_SOURCE_DIR) + "/" + table);
  for (const auto& [english, german] : kGerman) {
    const std::size_t at = text.find(english);
    EXPECT_NE(at, std::string::npos) << english;
    if (at != std::string::npos) text.replace(at, std::string(english).size(), german);
  }
  dir.Write("game/ipad_de/" + table, text);
  return game.string();
}

TEST(SupportExportsLanguageProgramTest, EachLanguageExportsItsOwnTextsWhateverTheGamesLanguage) {
  TempDir dir;
  const std::string scenario = "scripts/scenarios/support_exports.qms";
  const std::optional<std::vector<std::string>> options = testing::DocumentedOptions(scenario);
  ASSERT_TRUE(options) << scenario << " is on no road of " << testing::kRoadsGuide;
  std::vector<std::string> command = {
      QM_PROGRAM,         "--home", dir.File("home"), "--game-folder", GermanInstallation(dir),
      "--lang",           "de",     "--log-echo",     "off",           "--service",
      dir.File("service")};
  command.insert(command.end(), options->begin(), options->end());
  command.insert(command.end(), {"--script", std::string(QM_SOURCE_DIR) + "/" + scenario});
  const testing::ProgramRun run = testing::RunCommand(dir, command, "", {}, dir.path().string());
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(" lang de "), std::string::npos) << "the game runs in German";
  EXPECT_EQ(run.out.find("the game has no texts in de"), std::string::npos) << run.out;

  const std::string support = dir.File("home") + "/support/";
  // A page holds the language's texts; a strings file holds nothing else (the pages show the
  // game's own texts beside them).
  struct Page {
    std::string file;
    const char* english;
    const char* german;  // none on a page
  };
  const std::string strings = support + "khv_config_init/result/strings";
  const std::string items = support + "export_ci_2_html/html/";
  const std::string collections = support + "export_collection_2_html/html/";
  const char* const tool_en = "A tool to compile collections with.";
  const char* const tool_de = "Ein Werkzeug zum Sammeln.";
  // German where the language is German, the base texts elsewhere.
  for (const Page& page : {Page{strings + ".nut", tool_en, tool_de},
                           Page{strings + ".nut", "Old Camera", "Alte Kamera"},
                           Page{strings + "_ru.nut", tool_en, tool_de},
                           Page{strings + "_ja.nut", "Old Camera", "Alte Kamera"},
                           Page{items + "ru.html", "<td>Match</td>", nullptr},
                           Page{items + "fr.html", "<td>Match</td>", nullptr},
                           Page{collections + "ru.html", "<td>Old Camera</td>", nullptr},
                           Page{collections + "zh_tw.html", "<td>Old Camera</td>", nullptr}}) {
    SCOPED_TRACE(page.file);
    const std::string text = TempDir::Read(page.file);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find(page.english), std::string::npos);
    if (page.german) {
      EXPECT_EQ(text.find(page.german), std::string::npos);
    }
  }
  for (const std::string& file :
       {strings + "_de.nut", items + "de.html", collections + "de.html"}) {
    SCOPED_TRACE(file);
    const std::string text = TempDir::Read(file);
    EXPECT_TRUE(text.find("Alte Kamera") != std::string::npos ||
                text.find("Streichholz") != std::string::npos);
    EXPECT_EQ(text.find("Old Camera"), std::string::npos);
    EXPECT_EQ(text.find("<td>Match</td>"), std::string::npos);
  }
}

}  // namespace support_exports_language_program
}  // namespace qm::app
