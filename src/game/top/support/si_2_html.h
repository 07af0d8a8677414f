// The search-item export: for a hidden-object scene, one HTML page per export language listing
// every thing to find with its text id, its name in the running game, its name in that language
// and its picture, written below the home's export folder "support/export_si_2_html/". The scene
// support menu exports the scene on screen; every scene of the town can be exported at once.
//
// The scene-script table ("assets/data/scripts/support/support_si_html_loc") names, for each
// scene id, the data file of its definition below "assets/data/scripts/locations/". A thing's
// text id is "search_item.<loc_id>.<position>" unless its `name` in that file is a string-table
// reference, whose section and id then make it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/top/support/html_export.h"

namespace qm {
class HiddenBaseScreen;
}

namespace qm::Si2Html {

inline constexpr const char* path = "support/export_si_2_html/";
inline constexpr const HtmlExport::LocaleList& locales = HtmlExport::kSceneLocales;
inline constexpr const char* kSceneScriptTable = "assets/data/scripts/support/support_si_html_loc";

// One thing to find, for the length of one export.
struct SearchItemRecord {
  std::string name;  // in the running game, as the scene's definition held it at the start
  std::string sprite;
  std::string img_path;  // "../img/" + loc_id + "_" + sprite + ".png"
  std::string str_id;
  int str_index = 0;                                      // its place in the scene's list, from 1
  std::map<std::string, std::string, std::less<>> names;  // by language code
};
// The records by search-item id.
using Records = std::map<std::string, SearchItemRecord, std::less<>>;

// Starts the export ("Search items to HTML", a language's page a step) of the scene on screen
// with its pictures. A scene without a short id is refused with a log line before anything is
// written.
void GenerateSiHtml(HiddenBaseScreen* scene);
void GenerateMainTable(HiddenBaseScreen& scene);
// Starts the export of every scene of the town that is not a mini-game and not locked for the
// support mode, from its definition, without pictures; of one scene.
void GenerateAllSiHtml();
void GenerateLocMainTable(const std::string& scene_id);

// The scene's data file name in the scene-script table (read once a run); nothing when the table
// does not name the scene.
std::optional<std::string> SceneScript(std::string_view scene_id);
// The text id of each search item whose `name` in the scene's data file is a string-table
// reference, by search-item id.
std::map<std::string, std::string, std::less<>> TextIdsOfScript(const std::string& script);

// The page of one language.
std::string PageOf(const Records& records, std::string_view loc_id, std::string_view locale);
void CreateHtmlForLocation(ExportFiles& files, const Records& records, std::string_view loc_id,
                           std::string_view locale);

}  // namespace qm::Si2Html
