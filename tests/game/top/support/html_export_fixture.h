// A small installation for the HTML exports: a base string table and the tables of two export
// languages (German and Russian; every other language has none), a resource list of the sprites
// the fixture data names, and a home for the export folders.
#pragma once

#include <string>

#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/data/units/unit_lookup.h"
#include "game/top/support/html_export.h"
#include "support/html_parse.h"
#include "support/test_run.h"

namespace qm::testing {

// The string table of a language: the same ids in every table, each text marked by its language.
inline std::string FixtureStringTable(const std::string& mark) {
  std::string text = "g_string_table = {\n  ok_lbl = \"OK " + mark + "\",\n";
  text += "  items = { lamp_lbl = \"Lamp " + mark + "\", quill_lbl = \"Quill & <b>" + mark +
          "</b>\" },\n";
  text += "  search_item = { bedroom = { lamp = \"Lamp " + mark + "\", quill = \"Quill & <i>" +
          mark + "</i>\" } },\n";
  text += "  collections = {\n";
  for (int c = 1; c <= 5; ++c) {
    const std::string n = std::to_string(c);
    text += "    c" + n + " = { name = \"Set " + n + " " + mark + "\", final = \"Final " + n + " " +
            mark + "\"";
    for (int i = 1; i <= 5; ++i)
      text += ", i" + std::to_string(i) + " = \"Item " + n + "." + std::to_string(i) + " " + mark +
              "\"";
    text += " },\n";
  }
  text += "  },\n  artifacts = { a1 = { name = \"Relic " + mark + "\", final = \"Relic whole " +
          mark + "\" } },\n}\n";
  return text;
}

// Five collections of five items (the fifth brought by a newer game version, the second naming
// its version "1.0") and one artifact made of their five final items.
inline std::string FixtureCollections() {
  std::string text = "collections = {\n";
  for (int c = 1; c <= 5; ++c) {
    const std::string n = std::to_string(c), section = "collections.c" + n;
    text += "  { id = \"c" + n + "\", name = { lbl = \"name\", section = \"" + section + "\" },";
    if (c == 2) text += " update_ver = \"1.0\",";
    if (c == 5) text += " update_ver = \"99.0\",";
    text += "\n    final_item = { id = \"c" + n + "_final\", sprite = \"shells_spr\", " +
            "item_name = { lbl = \"final\", section = \"" + section + "\" } },\n    items = {\n";
    for (int i = 1; i <= 5; ++i) {
      const std::string k = std::to_string(i);
      text += "      { id = \"c" + n + "_i" + k +
              "\", sprite = \"quill_spr\", item_name = { lbl = \"i" + k + "\", section = \"" +
              section + "\" } },\n";
    }
    text += "    },\n  },\n";
  }
  return text + "}\n";
}

inline std::string FixtureArtifacts() {
  std::string text =
      "artifacts = {\n  { id = \"artifact_a1\", name = { lbl = \"name\", section = "
      "\"artifacts.a1\" },\n    final_item = { id = \"a1_final\", sprite = \"lamp_spr\", "
      "item_name = { lbl = \"final\", section = \"artifacts.a1\" } },\n    items = {\n";
  for (int c = 1; c <= 5; ++c) text += "      { id = \"c" + std::to_string(c) + "_final\" },\n";
  return text + "    },\n  },\n}\n";
}

class HtmlExportTest : public RunTest {
 protected:
  void SetUp() override {
    engine::SetGameFolder(home_.File("game"));
    engine::SetUserFolder(home_.File("home"));
    InstallGameFile(HtmlExport::StringTableFile(), FixtureStringTable("en"));
    InstallGameFile(HtmlExport::LocaleStringTableFile("de"), FixtureStringTable("de"));
    InstallGameFile(HtmlExport::LocaleStringTableFile("ru"), FixtureStringTable("ru"));
    InstallGameFile("static.res", R"(resources = {
  sprites = {
    lamp_spr = { w = 40, h = 30 },
    quill_spr = { w = 24, h = 60 },
    shells_spr = { w = 50, h = 50 },
  },
})");
    ASSERT_TRUE(engine::InitStaticResources("static.res"));
    // The game as a tablet in Japanese set it up at start.
    const std::vector<std::string> game_prefixes = {"xlarge_ja/", "xlarge/", "ipad_ja/", "ipad/"};
    engine::SetResourceSearchPrefixes(game_prefixes);
    setupDofile(game_prefixes);
    setupRequire(game_prefixes);
    HtmlExport::LoadStringTable();
  }

  // The item records, collections and artifacts of the fixture, read as the game reads them.
  void InstallCatalogue() {
    InstallGameFile("assets/data/scripts/items_data/energy_items.tbl",
                    "energy_items = { { id = \"coffee\", sprite = \"lamp_spr\", item_name = "
                    "{ lbl = \"lamp_lbl\", section = \"items\" } } }\n");
    InstallGameFile("assets/data/scripts/items_data/other_items.tbl",
                    "other_items = { { id = \"ink\", sprite = \"quill_spr\", item_name = "
                    "{ lbl = \"quill_lbl\", section = \"items\" } } }\n");
    InstallGameFile("assets/data/scripts/items_data/collections_data.tbl", FixtureCollections());
    InstallGameFile("assets/data/scripts/items_data/artifacts_data.tbl", FixtureArtifacts());
    CommonItemsData::Build();
    CommonItems::Initialize();
    CollectionsItemsBase::Load();
    ArtifactsItemsBase::Load();
  }

  // Writes a file of the installation through the file layer, so that data read before is read
  // again.
  void InstallGameFile(const std::string& relative, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(engine::WriteFile(home_.File("game/" + relative), bytes, &error)) << error;
  }

  // A file of the home, read whole; empty when missing.
  std::string HomeFile(const std::string& relative) const {
    return TempDir::Read(home_.File("home/" + relative));
  }
  bool HomeHas(const std::string& relative) const {
    return engine::FileExists(home_.File("home/" + relative));
  }
};

}  // namespace qm::testing
