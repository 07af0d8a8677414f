// The item export: one HTML page per export language listing every item record of the catalogue by
// kind, with its picture, written below the home's export folder "support/export_ci_2_html/".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/top/support/html_export.h"

namespace qm::Ci2Html {

inline constexpr const char* path = "support/export_ci_2_html/";
inline constexpr const HtmlExport::LocaleList& locales = HtmlExport::kCatalogueLocales;

// One item record of the catalogue, for the length of one export.
struct ItemRecord {
  std::string type_name;  // the kind's key
  std::string id;
  std::string name;                                       // in the running game
  std::string img_path;                                   // "../img/" + sprite + ".png"
  std::map<std::string, std::string, std::less<>> names;  // by language code
};
// The records in catalogue order (kind by kind), found by item id.
struct Records {
  std::vector<ItemRecord> items;
  std::unordered_map<std::string, std::size_t> index;
};

// The export "Other Items to HTML": the pictures, then the eleven pages, each under its
// language's texts and catalogue, the game's own put back after each step.
ExportQueue::Export AllCiHtml();
// Starts it.
void GenerateAllCiHtml();
// Stores every record's name under the language whose catalogue is built now.
void addLocale2MainTable(Records& records, std::string_view locale);
// The page of one language, and its file.
std::string PageOf(const Records& records, std::string_view locale);
void CreateHtmlForLocation(ExportFiles& files, const Records& records, std::string_view locale);

}  // namespace qm::Ci2Html
