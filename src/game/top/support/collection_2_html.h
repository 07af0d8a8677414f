// The collection and artifact exports: one HTML page per export language listing every collection
// (artifact) with its items (parts) and final item, and the version list of the items they
// brought, below the home's export folders "support/export_collection_2_html/" and
// "support/export_artifact_2_html/". A collection or artifact that a newer game version brings
// is left out of the pages but stands in the version list.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/top/support/html_export.h"

namespace qm::SetsHtml {

// One item of a collection or artifact, for the length of one export.
struct ItemEntry {
  std::string id;
  std::optional<std::string> name;  // in the running game; none when the record has none
  std::string img_path;             // "../img/" + sprite + ".png"
  std::map<std::string, std::string, std::less<>> names;  // by language code
};
// One collection or artifact.
struct SetRecord {
  std::string id;
  std::string name;
  std::vector<ItemEntry> items;
  ItemEntry final_item;
  std::map<std::string, std::string, std::less<>> names;
};
// The records by the set's place in its catalogue, from 1.
using Records = std::map<int64_t, SetRecord>;

// The record of the set with the id; nullptr when none.
SetRecord* getItemDataById(std::string_view id, Records& records);
// The version list of a catalogue: version -> the ids of the items (parts) and then the final
// item of each set it brought, in catalogue order; a set without `update_ver` counts as "1.0".
TableRef VersionList(const TableRef& sets);

// The version list's file below an export's folder.
inline constexpr const char* kVersionListFile = "script/collection_items.tbl";

}  // namespace qm::SetsHtml

namespace qm::Collection2Html {

inline constexpr const char* path = "support/export_collection_2_html/";
inline constexpr const HtmlExport::LocaleList& locales = HtmlExport::kCatalogueLocales;

struct State {
  TableRef version_list;  // the last run's
};

// The export "Collection to HTML": the pictures, the pages (each language a step under its own
// texts and catalogue, the game's put back after it), then the version list.
ExportQueue::Export Pages();
// Start it; the pages alone; the version list alone.
void Init();
void GenerateAllCiHtml();
void CreateCollectionVersionList();
void addLocale2MainTable(SetsHtml::Records& records, std::string_view locale);
std::string PageOf(const SetsHtml::Records& records, std::string_view locale);
void CreateHtmlForLocation(ExportFiles& files, const SetsHtml::Records& records,
                           std::string_view locale);
TableRef version_list();

}  // namespace qm::Collection2Html

namespace qm::Artifact2Html {

inline constexpr const char* path = "support/export_artifact_2_html/";
inline constexpr const HtmlExport::LocaleList& locales = HtmlExport::kCatalogueLocales;

struct State {
  TableRef version_list;
};

// The export "Artifact to HTML", as the collections' is made; start it, the pages alone, the
// version list alone.
ExportQueue::Export Pages();
void Init();
void GenerateAllCiHtml();
void CreateCollectionVersionList();
void addLocale2MainTable(SetsHtml::Records& records, std::string_view locale);
std::string PageOf(const SetsHtml::Records& records, std::string_view locale);
void CreateHtmlForLocation(ExportFiles& files, const SetsHtml::Records& records,
                           std::string_view locale);
// The final item of the first collection whose final item has the id; nullptr when none.
TableRef GetCollectionItem(std::string_view item_id);
TableRef version_list();

}  // namespace qm::Artifact2Html
