// The layer the HTML exports share: swapping a language's string table in and putting back what
// the game had, the export folders in the home, sprite pictures and the pages' HTML forms.
#include <gtest/gtest.h>

#include <ostream>

#include "core/error.h"
#include "game/data/items_data/catalogue_fixture.h"
#include "game/data/items_data/common_items_data.h"
#include "game/top/support/html_export_fixture.h"

namespace qm::testing {
namespace {

// One language for the swap tests, with the text expected after the swap. A language that has no
// table expects the base table's text.
struct SwapCase {
  std::string name;
  std::string locale;
  std::string lamp;  // the lamp's text once the language is in
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const SwapCase& c, std::ostream* os) {
  *os << c.name;
}

// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
std::string LocaleCaseName(const ::testing::TestParamInfo<SwapCase>& info) {
  return info.param.name;
}

const std::vector<SwapCase> kSwapCases = {
    {"German", "de", "Lamp de"},
    {"Russian", "ru", "Lamp ru"},
    {"FrenchHasNoTable", "fr", "Lamp en"},
};

// HtmlExportTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class HtmlExportSwapTest : public HtmlExportTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(HtmlExportSwapTest, ByPrefixesSearchesTheLanguageThenTheBaseAndTheGuardPutsTheGameBack) {
  const TableRef game_table = GetStringTable();
  const auto game_prefixes = engine::ResourceSearchPrefixes();
  {
    // The inner block ends the guard's life before the checks that follow it, as the game is put
    // back in its destructor.
    HtmlExport::RestoreGuard guard;
    HtmlExport::SwapLocaleByPrefixes(GetParam().locale);
    EXPECT_EQ(GetString("items", "lamp_lbl"), GetParam().lamp);
    // The game's four prefixes give way to two: for "de" they are "ipad_de/" and then "ipad/". A
    // file missing from the first is looked for in the second, which is how French comes to read
    // "Lamp en".
    const std::vector<std::string> swapped = {"ipad_" + GetParam().locale + "/", "ipad/"};
    EXPECT_EQ(engine::ResourceSearchPrefixes(), swapped);
    EXPECT_EQ(DofilePrefixes(), swapped);
    EXPECT_EQ(RequirePrefixes(), swapped);
  }
  EXPECT_EQ(GetStringTable(), game_table);
  EXPECT_EQ(GetString("items", "lamp_lbl"), "Lamp en");
  EXPECT_EQ(engine::ResourceSearchPrefixes(), game_prefixes);
  EXPECT_EQ(DofilePrefixes(), game_prefixes);
  EXPECT_EQ(RequirePrefixes(), game_prefixes);
}

TEST_P(HtmlExportSwapTest, ByPathLeavesThePrefixesAndFallsBackToTheBaseTable) {
  const auto game_prefixes = DofilePrefixes();
  // Emptied so that the line looked for at the end can only come from this swap.
  engine::ClearLogRecord();
  {
    HtmlExport::RestoreGuard guard;
    HtmlExport::SwapLocaleByPath(GetParam().locale);
    EXPECT_EQ(GetString("items", "lamp_lbl"), GetParam().lamp);
    EXPECT_EQ(DofilePrefixes(), game_prefixes);
  }
  EXPECT_EQ(GetString("items", "lamp_lbl"), "Lamp en");
  // One check covers both outcomes: the line must be logged for "fr" and must be absent for "de"
  // and "ru".
  EXPECT_EQ(engine::LogContains("No string table for the language '" + GetParam().locale + "'"),
            GetParam().locale == "fr");
}

INSTANTIATE_TEST_SUITE_P(Locales, HtmlExportSwapTest, ::testing::ValuesIn(kSwapCases),
                         LocaleCaseName);

TEST_F(HtmlExportTest, TheGuardPutsTheGameBackWhenTheExportStopsOnAnError) {
  // Added before the guard is made, so that it belongs to the game's state the guard has to bring
  // back.
  AddCatalogueItem("energy", "coffee");
  const auto game_prefixes = RequirePrefixes();
  try {
    HtmlExport::RestoreGuard guard;
    HtmlExport::SwapLocaleByPrefixes("de");
    // Stands in for an export that rebuilds the catalogue in another language: coffee goes and tea
    // comes, and neither change may outlive the guard.
    qm::Run().Get<CommonItemsData::State>().lists.clear();
    AddCatalogueItem("energy", "tea");
    // Unwinding destroys the guard before the handler is entered, so the game is already back when
    // the checks run.
    throw GameError("stopped");
  } catch (const GameError&) {
  }
  EXPECT_EQ(GetString("items", "lamp_lbl"), "Lamp en");
  EXPECT_EQ(RequirePrefixes(), game_prefixes);
  ASSERT_EQ(CommonItemsData::Get("energy").size(), 1u);
  EXPECT_EQ(CommonItemsData::Get("energy")[0].data->RawGet("id").AsString(), "coffee");
  // The lookup by id is checked apart from the record list, since both must return to the game's
  // items.
  EXPECT_NE(CommonItems::Find("coffee"), nullptr);
  EXPECT_EQ(CommonItems::Find("tea"), nullptr);
}

// The files of an export, written as the writer thread writes their batch.
void WriteAll(ExportFiles& files) {
  // TakeBatch leaves the ExportFiles empty for the next round, and the wait lets callers read the
  // files from disk straight away.
  const engine::FileWriteResult written =
      engine::WaitForFileWrites(engine::WriteFilesInBackground(files.TakeBatch()));
  EXPECT_TRUE(written.ok) << written.error;
}

TEST_F(HtmlExportTest, ExportFoldersAreMadeAndEmptiedInTheHome) {
  ExportFiles files;
  HtmlExport::MakeExportFolders(files, "support/export_ci_2_html/", {"html/", "img/"});
  files.Write("support/export_ci_2_html/html/de.html", "<html></html>");
  WriteAll(files);
  EXPECT_TRUE(engine::PathExists(HtmlExport::HomePath("support/export_ci_2_html/img")));
  EXPECT_EQ(HomeFile("support/export_ci_2_html/html/de.html"), "<html></html>");

  // Emptying removes what the folder holds, the html and img folders included, but keeps the
  // folder itself.
  files.EmptyFolder("support/export_ci_2_html/");
  WriteAll(files);
  EXPECT_TRUE(engine::PathExists(HtmlExport::HomePath("support/export_ci_2_html")));
  EXPECT_TRUE(engine::ListFolder(HtmlExport::HomePath("support/export_ci_2_html")).empty());

  // A path that climbs out of the home or is absolute throws and queues nothing, which the empty()
  // check confirms.
  EXPECT_THROW(files.Write("../outside.html", "x"), GameError);
  EXPECT_THROW(HtmlExport::MakeExportFolders(files, "/tmp/elsewhere/", {}), GameError);
  EXPECT_TRUE(files.empty());
}

// The width and height a PNG file's header gives.
std::pair<int, int> PngSize(const std::string& png) {
  // Reads four bytes, highest first: 0, 0, 0, 24 gives 24. Without the unsigned casts a byte from
  // 128 up could turn negative and spoil the higher bits.
  auto number = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  // The size is tested first so that no read passes the end. The width starts at byte 16 and the
  // height at 20, so 24 bytes are enough; a missing file reads as empty and gives {0, 0}.
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  return {number(16), number(20)};
}

TEST_F(HtmlExportTest, ASpriteIsWrittenAsAPngOfItsSizeAndAnUnknownOrUnsafeOneIsLeftOut) {
  ExportFiles files;
  // The last argument is a prefix for the file name, not just a folder: "bedroom_" and "quill_spr"
  // make bedroom_quill_spr.png.
  EXPECT_TRUE(
      HtmlExport::WriteSpritePng(files, "quill_spr", "support/export_si_2_html/img/bedroom_"));
  EXPECT_EQ(files.FileCount(), 1u);
  WriteAll(files);
  EXPECT_EQ(PngSize(HomeFile("support/export_si_2_html/img/bedroom_quill_spr.png")),
            std::make_pair(24, 60));

  engine::ClearLogRecord();
  EXPECT_FALSE(HtmlExport::WriteSpritePng(files, "ghost_spr", "support/export_si_2_html/img/"));
  EXPECT_TRUE(engine::LogContains("ghost_spr"));
  for (const char* unsafe : {"../lamp_spr", "a b", ".hidden", ""})
    EXPECT_FALSE(HtmlExport::WriteSpritePng(files, unsafe, "support/export_si_2_html/img/"))
        << unsafe;
  EXPECT_TRUE(files.empty());
}

// A sprite's picture is drawn once an export however many records show it, a few a step.
TEST_F(HtmlExportTest, PictureStepsHoldEachSpriteOnceInItsFirstOrder) {
  std::vector<std::string> sprites;
  // Gives s0 to s9 twice over, so the second ten are all repeats.
  for (int i = 0; i < 20; ++i) sprites.push_back("s" + std::to_string(i % 10));
  const std::vector<std::vector<std::string>> steps = HtmlExport::PictureSteps(sprites);
  std::vector<std::string> flat;
  for (const auto& step : steps) {
    EXPECT_FALSE(step.empty());
    flat.insert(flat.end(), step.begin(), step.end());
  }
  // The steps are compared joined together, which fixes the order and the single use of each
  // sprite but leaves the size of a step free.
  EXPECT_EQ(flat, std::vector<std::string>(sprites.begin(), sprites.begin() + 10));
  EXPECT_TRUE(HtmlExport::PictureSteps({}).empty());
}

TEST_F(HtmlExportTest, TextsAndAttributesReadBackUnchangedThroughAnHtmlParser) {
  for (const std::string text : {"plain", "Quill & <b>ink</b>", "a \"quoted\" 'one'", "x > y"}) {
    // The src value is given no quotes here, so HtmlAttribute has to supply them; otherwise a text
    // with spaces would be cut at the first one.
    const HtmlPage page = ParseHtml("<html><body><table><tr><td>" + HtmlExport::HtmlText(text) +
                                    "</td><td><img src=" + HtmlExport::HtmlAttribute(text) +
                                    "></td></tr></table></body></html>");
    ASSERT_EQ(page.Rows().size(), 1u) << text;
    EXPECT_EQ(page.Rows()[0][0], text);
    EXPECT_EQ(page.ImageSources(), std::vector<std::string>{text});
    // The markup inside the text must come back as characters and never as an element of the page.
    EXPECT_TRUE(page.document.FindAll("b").empty()) << text;
  }
}

}  // namespace
}  // namespace qm::testing
