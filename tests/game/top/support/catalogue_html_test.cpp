// The item, collection and artifact exports: one page per export language, read back with an HTML
// parser, the version lists, and the game's texts and catalogues as they were afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/save_text.h"
#include "game/top/support/ci_2_html.h"
#include "game/top/support/collection_2_html.h"
#include "game/top/support/export_run.h"
#include "game/top/support/html_export_fixture.h"

namespace qm::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Runs the item, collection and artifact exports over the fixture's catalogue and compares the
// parsed pages with literal rows. The export tests take a Held snapshot first, queue the export,
// and let FinishExports step the frames, comparing the snapshot again between steps and at the
// end. Pages are read from the home folder only after FinishExports returns, since the export's
// files are written at its end. The markup test skips the queue and calls PageOf on records it
// builds itself, so it needs no files.
class CatalogueHtmlTest : public HtmlExportTest {
 protected:
  void SetUp() override {
    HtmlExportTest::SetUp();
    InstallCatalogue();
  }

  HtmlPage Page(const std::string& root, const std::string& locale) const {
    return ParseHtml(HomeFile(root + "html/" + locale + ".html"));
  }

  // What the game holds that an export must leave as it was.
  struct Held {
    TableRef strings, collections, artifacts;
    // Compared by address, so a catalogue rebuilt elsewhere fails even when its entries are equal.
    const CommonItems::Entry* coffee;
    std::size_t energy;
    std::vector<std::string> prefixes;
  };
  static Held Hold() {
    return {GetStringTable(),
            CollectionsItemsBase::CollectionsDataBase(),
            ArtifactsItemsBase::ArtifactsDataBase(),
            CommonItems::Find("coffee"),
            CommonItemsData::Get("energy").size(),
            DofilePrefixes()};
  }
  static void ExpectHeld(const Held& held) {
    EXPECT_EQ(GetStringTable(), held.strings);
    // Literal texts are checked beside the held tables, because a handle to a table that was
    // changed in place would still equal itself.
    EXPECT_EQ(GetString("items", "lamp_lbl"), "Lamp en");
    EXPECT_EQ(CollectionsItemsBase::CollectionsDataBase(), held.collections);
    EXPECT_EQ(ArtifactsItemsBase::ArtifactsDataBase(), held.artifacts);
    EXPECT_EQ(CommonItems::Find("coffee"), held.coffee);
    EXPECT_EQ(CommonItemsData::Get("energy").size(), held.energy);
    EXPECT_EQ(CollectionsItemsBase::GetCollectionName("c1_i1"), "Set 1 en");
    EXPECT_EQ(DofilePrefixes(), held.prefixes);
    // The engine's search prefixes are compared with the list taken from DofilePrefixes, so the
    // two have to agree as well as be restored.
    EXPECT_EQ(engine::ResourceSearchPrefixes(), held.prefixes);
  }
};

struct LocaleCase {
  std::string locale;
  // The ending of the translated names on that locale's page: "Lamp " with the mark "de" gives
  // "Lamp de".
  std::string mark;
};
// The zh_tw page is expected to show the English texts in its translated column too, so its mark
// is "en".
const std::vector<LocaleCase> kPages = {{"de", "de"}, {"ru", "ru"}, {"zh_tw", "en"}};

TEST_F(CatalogueHtmlTest, TheItemPagesListEveryKindWithItsRecordsAndNames) {
  const Held held = Hold();
  Ci2Html::GenerateAllCiHtml();
  // Between its steps the game has its own texts and catalogue.
  EXPECT_TRUE(FinishExports([&] { ExpectHeld(held); }).errors.empty());
  for (const LocaleCase& c : kPages) {
    SCOPED_TRACE(c.locale);
    const HtmlPage page = Page(Ci2Html::path, c.locale);
    EXPECT_EQ(page.document.FindAll("h1")[0]->Text(), "(" + c.locale + ")");
    // A row of one cell is a kind's heading; a record's row is its id, English name, translated
    // name and a picture cell without text. The quill's name holds markup, and it must come back
    // as literal text, not as a bold element.
    EXPECT_EQ(page.Rows(), (Rows{{"other"},
                                 {"ink", "Quill & <b>en</b>", "Quill & <b>" + c.mark + "</b>", ""},
                                 {"energy"},
                                 {"coffee", "Lamp en", "Lamp " + c.mark, ""}}));
    // The paths are relative to the html folder, so "../img/" leads to the img folder beside it,
    // where the copied picture is looked for below.
    EXPECT_EQ(page.ImageSources(),
              (std::vector<std::string>{"../img/quill_spr.png", "../img/lamp_spr.png"}));
  }
  // Counts every entry of the folder, so a changed set of export languages or a stray file there
  // breaks this number. Only three of the pages are opened above.
  EXPECT_EQ(engine::ListFolder(HtmlExport::HomePath(std::string(Ci2Html::path) + "html")).size(),
            11u);
  EXPECT_TRUE(HomeHas(std::string(Ci2Html::path) + "img/lamp_spr.png"));
  // The page is one line.
  EXPECT_EQ(HomeFile(std::string(Ci2Html::path) + "html/de.html").find('\n'), std::string::npos);
  ExpectHeld(held);
}

TEST_F(CatalogueHtmlTest, TheCollectionPagesListTheCollectionsOfTheRunningVersionWithTheirItems) {
  const Held held = Hold();
  Collection2Html::Init();
  EXPECT_TRUE(FinishExports([&] { ExpectHeld(held); }).errors.empty());
  for (const LocaleCase& c : kPages) {
    SCOPED_TRACE(c.locale);
    const HtmlPage page = Page(Collection2Html::path, c.locale);
    const Rows rows = page.Rows();
    // Each collection: its number, its names, "Items", five items, "Final item", the final item.
    ASSERT_EQ(rows.size(), 4u * 10u);
    for (int n = 1; n <= 4; ++n) {
      // Ten rows a collection: for n = 3 the block starts at row 20, its names are in row 21, its
      // first item in row 23 and its final item in row 29.
      const std::size_t at = (n - 1) * 10u;
      const std::string s = std::to_string(n);
      EXPECT_EQ(rows[at], (std::vector<std::string>{"Collection # " + s}));
      EXPECT_EQ(rows[at + 1],
                (std::vector<std::string>{"c" + s, "Set " + s + " en", "Set " + s + " " + c.mark}));
      EXPECT_EQ(rows[at + 3], (std::vector<std::string>{"c" + s + "_i1", "Item " + s + ".1 en",
                                                        "Item " + s + ".1 " + c.mark, ""}));
      EXPECT_EQ(rows[at + 9], (std::vector<std::string>{"c" + s + "_final", "Final " + s + " en",
                                                        "Final " + s + " " + c.mark, ""}));
    }
    EXPECT_EQ(page.ImageSources().front(), "../img/quill_spr.png");
  }
  ExpectHeld(held);

  // The version list holds every collection, the newer one included, by its version.
  const SaveReadResult list = ReadSaveText(
      HomeFile(std::string(Collection2Html::path) + SetsHtml::kVersionListFile), "list");
  // Must stop the test here, because the lambda below reads list.root.
  ASSERT_TRUE(list) << list.error;
  // A version without a group gives an empty list, so the comparison reports the difference
  // instead of failing on a missing table.
  auto ids = [&](const char* version) {
    std::vector<std::string> out;
    const Value group = list.root->RawGet(Value(version));
    if (group.IsTable())
      for (const Value& id : group.AsTable()->ListPart()) out.push_back(id.AsString());
    return out;
  };
  // Six ids a set in page order, the final item last: {5} gives c5_i1 to c5_i5 and then c5_final.
  // The comparison is of order too.
  auto set_ids = [](std::initializer_list<int> sets) {
    std::vector<std::string> out;
    for (int n : sets) {
      for (int i = 1; i <= 5; ++i)
        out.push_back("c" + std::to_string(n) + "_i" + std::to_string(i));
      out.push_back("c" + std::to_string(n) + "_final");
    }
    return out;
  };
  EXPECT_EQ(ids("1.0"), set_ids({1, 2, 3, 4}));
  EXPECT_EQ(ids("99.0"), set_ids({5}));
}

TEST_F(CatalogueHtmlTest, TheArtifactPagesNameEachPartByItsCollectionsFinalItem) {
  const Held held = Hold();
  Artifact2Html::Init();
  EXPECT_TRUE(FinishExports([&] { ExpectHeld(held); }).errors.empty());
  for (const LocaleCase& c : kPages) {
    SCOPED_TRACE(c.locale);
    const Rows rows = Page(Artifact2Html::path, c.locale).Rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], std::vector<std::string>{"Artifact"});
    EXPECT_EQ(rows[1], (std::vector<std::string>{"artifact_a1", "Relic en", "Relic " + c.mark}));
    EXPECT_EQ(rows[3],
              (std::vector<std::string>{"c1_final", "Final 1 en", "Final 1 " + c.mark, ""}));
    // Rows 3 to 7 are the five parts. Collection 5 is listed under version 99.0 and has no place
    // on the collection pages, yet its final item is still named here.
    EXPECT_EQ(rows[7],
              (std::vector<std::string>{"c5_final", "Final 5 en", "Final 5 " + c.mark, ""}));
    EXPECT_EQ(rows[9], (std::vector<std::string>{"a1_final", "Relic whole en",
                                                 "Relic whole " + c.mark, ""}));
  }
  ExpectHeld(held);
  const Value group = Artifact2Html::version_list()->RawGet(Value("1.0"));
  ASSERT_TRUE(group.IsTable());
  // Five parts and the artifact's own final item.
  EXPECT_EQ(group.AsTable()->Length(), 6u);
  EXPECT_TRUE(HomeHas(std::string(Artifact2Html::path) + SetsHtml::kVersionListFile));
}

// The elements of a page, counted by tag.
void CountTags(const HtmlNode& node, std::map<std::string, int>& counts) {
  // Nodes without a tag add nothing themselves, but their children are still visited. Counts add
  // up in the caller's map, which has to start empty.
  if (!node.tag.empty()) ++counts[node.tag];
  for (const HtmlNode& child : node.children) CountTags(child, counts);
}

// Every text a collection or artifact page writes (an id, a name, a translated name, an item's,
// a picture's path) comes back as that text, whatever markup it holds, and the page keeps the
// elements it has with plain texts: the same page made with a mark for each text, and then with
// each mark's text holding markup, reads back the same but for the texts.
TEST_F(CatalogueHtmlTest, EveryTextOfTheCollectionAndArtifactPagesStaysText) {
  const std::string locale = "de";
  // The closing Q keeps mark 1 from being found inside mark 10: "QMT1Q" is no part of "QMT10Q".
  auto mark = [](int n) { return "QMT" + std::to_string(n) + "Q"; };
  auto hostile = [](int n) {
    return "<b>x" + std::to_string(n) + "</b> & <script>alert(" + std::to_string(n) +
           ")</script> \"q\" 'a' <!-- <td>";
  };
  // The records with text n for each field, from `text`.
  auto records = [&](const std::function<std::string(int)>& text) {
    // Starts again at each call, so the plain and the hostile records give the same field the same
    // number. Three texts of the set and four for each of three entries make 15.
    int n = 0;
    auto entry = [&] {
      SetsHtml::ItemEntry e;
      e.id = text(++n);
      e.name = text(++n);
      e.img_path = "../img/" + text(++n) + ".png";
      e.names[locale] = text(++n);
      return e;
    };
    SetsHtml::Records out;
    SetsHtml::SetRecord& set = out[1];
    set.id = text(++n);
    set.name = text(++n);
    set.names[locale] = text(++n);
    // A braced list is evaluated left to right, so the first item takes texts 4 to 7 and the
    // second 8 to 11.
    set.items = {entry(), entry()};
    set.final_item = entry();
    return out;
  };
  // Within this test the name hides the fixture's Page method.
  struct Page {
    const char* name;
    std::string (*of)(const SetsHtml::Records&, std::string_view);
  };
  for (const Page& p :
       {Page{"collection", Collection2Html::PageOf}, Page{"artifact", Artifact2Html::PageOf}}) {
    SCOPED_TRACE(p.name);
    const HtmlPage plain = ParseHtml(p.of(records(mark), locale));
    const HtmlPage marked = ParseHtml(p.of(records(hostile), locale));
    auto unmark = [&](std::string text) {
      // The limit has to stay at or above the number of texts the records use. The inner loop ends
      // because the hostile text holds no mark of its own.
      for (int n = 1; n <= 20; ++n)
        for (std::size_t at; (at = text.find(mark(n))) != std::string::npos;)
          text.replace(at, mark(n).size(), hostile(n));
      return text;
    };
    Rows expected = plain.Rows();
    // Two pages without rows would compare equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    for (auto& row : expected)
      for (std::string& cell : row) cell = unmark(cell);
    EXPECT_EQ(marked.Rows(), expected);
    std::vector<std::string> sources = plain.ImageSources();
    for (std::string& source : sources) source = unmark(source);
    EXPECT_EQ(marked.ImageSources(), sources);
    // Markup that became elements shows up as extra tags, even where the text of the rows happens
    // to match.
    std::map<std::string, int> plain_tags, marked_tags;
    CountTags(plain.document, plain_tags);
    CountTags(marked.document, marked_tags);
    EXPECT_EQ(marked_tags, plain_tags);
  }
}

TEST_F(CatalogueHtmlTest, ACollectionItemWithoutANameStopsTheExportWithNothingWritten) {
  InstallGameFile("assets/data/scripts/items_data/collections_data.tbl", [] {
    std::string text = FixtureCollections();
    const std::string named = "item_name = { lbl = \"i3\", section = \"collections.c2\" }";
    // If the fixture no longer holds this text, find gives npos and replace throws, so the test
    // cannot go on with an unbroken catalogue.
    text.replace(text.find(named), named.size(), "other = 1");
    return text;
  }());
  CollectionsItemsBase::Load();
  // Taken after the reload, so that the tables held are those of the altered catalogue. Only c2_i3
  // lost its name, and the texts ExpectHeld looks up are still there.
  const Held held = Hold();
  engine::ClearLogRecord();
  Collection2Html::Init();
  // The whole list is compared: the export ends at its first failure and does not report the same
  // item again for each language.
  EXPECT_EQ(FinishExports().errors, std::vector<std::string>{"c2_i3 not found item name"});
  EXPECT_TRUE(engine::LogContains("Collection to HTML: stopped; nothing of it was written."));
  // Nothing of the stopped export is written, the pages before the failing one neither.
  EXPECT_FALSE(HomeHas(std::string(Collection2Html::path) + SetsHtml::kVersionListFile));
  EXPECT_FALSE(HomeHas(std::string(Collection2Html::path) + "html/de.html"));
  ExpectHeld(held);
}

}  // namespace
}  // namespace qm::testing
