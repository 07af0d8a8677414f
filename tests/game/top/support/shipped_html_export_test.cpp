// The HTML exports over the shipped game: every page of every export reads in an HTML parser and
// lists the whole catalogue, every picture a page names is written, and the running game has its
// texts, search prefixes and catalogues afterwards as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/files.h"
#include "engine/resources.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/data/units/unit_lookup.h"
#include "game/data/utils/utils_version.h"
#include "game/top/support/ci_2_html.h"
#include "game/top/support/collection_2_html.h"
#include "game/top/support/export_run.h"
#include "game/top/support/si_2_html.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "support/html_parse.h"

namespace qm::testing {
namespace {

class ShippedHtmlExportTest : public SceneTest {
 protected:
  HtmlPage Page(const std::string& relative) const {
    return ParseHtml(TempDir::Read(HtmlExport::HomePath(relative)));
  }
  // Every picture the page names is in the export's "img/" folder.
  void ExpectPictures(const HtmlPage& page, const std::string& root) const {
    for (const std::string& source : page.ImageSources()) {
      ASSERT_EQ(source.rfind("../img/", 0), 0u) << source;
      EXPECT_TRUE(engine::FileExists(HtmlExport::HomePath(root + source.substr(3)))) << source;
    }
  }
  static std::size_t Offered(const TableRef& sets) {
    std::size_t offered = 0;
    for (const Value& set : sets->ListPart()) {
      const Value version = set.AsTable()->RawGet("update_ver");
      const std::optional<std::string> text = version.String();
      if (Utils::IsProperVersion(text ? std::optional<std::string_view>(*text) : std::nullopt))
        ++offered;
    }
    return offered;
  }
};

TEST_F(ShippedHtmlExportTest, EveryPageReadsAndTheGameIsAsItWasAfterEveryExport) {
  StartGame();
  const TableRef strings = GetStringTable();
  const TableRef collections = CollectionsItemsBase::CollectionsDataBase();
  const std::vector<std::string> prefixes = engine::ResourceSearchPrefixes();
  const std::vector<std::string> units = RequirePrefixes();
  const std::string first = CommonItemsData::Get("energy").at(0).data->RawGet("id").AsString();
  const CommonItems::Entry* entry = CommonItems::Find(first);

  Ci2Html::GenerateAllCiHtml();
  Collection2Html::Init();
  Artifact2Html::Init();
  Si2Html::GenerateAllSiHtml();
  // The game draws its frames with its own texts and search prefixes while they run.
  const ExportRun run = FinishExports([&] {
    EXPECT_EQ(GetStringTable(), strings);
    EXPECT_EQ(engine::ResourceSearchPrefixes(), prefixes);
  });
  EXPECT_TRUE(run.errors.empty());

  EXPECT_EQ(GetStringTable(), strings);
  EXPECT_EQ(CollectionsItemsBase::CollectionsDataBase(), collections);
  EXPECT_EQ(engine::ResourceSearchPrefixes(), prefixes);
  EXPECT_EQ(RequirePrefixes(), units);
  EXPECT_EQ(CommonItems::Find(first), entry);

  std::set<std::string> ids;
  std::size_t kinds = 0;
  for (const std::string& kind : CommonItemsData::Kinds()) {
    if (!CommonItemsData::Get(kind).empty()) ++kinds;
    for (const auto& record : CommonItemsData::Get(kind))
      ids.insert(record.data->RawGet("id").AsString());
  }
  const std::size_t sets = Offered(collections);
  const std::size_t artifacts = Offered(ArtifactsItemsBase::ArtifactsDataBase());
  ASSERT_GT(sets, 0u);
  ASSERT_GT(artifacts, 0u);
  for (std::string_view code : HtmlExport::kCatalogueLocales) {
    const std::string locale(code);
    SCOPED_TRACE(locale);
    const HtmlPage items = Page(std::string(Ci2Html::path) + "html/" + locale + ".html");
    EXPECT_EQ(items.Rows().size(), ids.size() + kinds);
    ExpectPictures(items, Ci2Html::path);
    const HtmlPage sets_page =
        Page(std::string(Collection2Html::path) + "html/" + locale + ".html");
    EXPECT_EQ(sets_page.Rows().size(), 10 * sets);
    ExpectPictures(sets_page, Collection2Html::path);
    const HtmlPage artifacts_page =
        Page(std::string(Artifact2Html::path) + "html/" + locale + ".html");
    EXPECT_EQ(artifacts_page.Rows().size(), 10 * artifacts);
    ExpectPictures(artifacts_page, Artifact2Html::path);
  }
  // Every scene of the town, a page per language, a row per thing to find.
  const std::string scenes = HtmlExport::HomePath(std::string(Si2Html::path) + "html");
  const std::vector<std::string> pages = engine::ListFolder(scenes);
  EXPECT_EQ(pages.size() % 11, 0u);
  EXPECT_GT(pages.size(), 11u * 20u);
  for (const std::string& page : pages) {
    const HtmlPage read = Page(std::string(Si2Html::path) + "html/" + page);
    EXPECT_FALSE(read.Rows().empty()) << page;
  }
}

}  // namespace
}  // namespace qm::testing
