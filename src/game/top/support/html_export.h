// What the per-locale HTML exports of the support mode share: the export languages, swapping a
// language's string table in (by the search prefixes, or by the table's own path), the guard that
// puts back what the running game had before an export began, the export folders in the home, the
// sprite pictures written as PNG files, and the HTML text and attribute forms of the pages.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/run.h"
#include "game/top/support/export_queue.h"

namespace qm::HtmlExport {

using LocaleList = std::array<std::string_view, 11>;
// The languages of the search-item and quest pages, in the order the pages are written.
inline constexpr LocaleList kSceneLocales = {"ru", "de", "es", "fr", "it",   "ja",
                                             "ko", "br", "pt", "zh", "zh_tw"};
// The languages of the item, collection and artifact pages, in order.
inline constexpr LocaleList kCatalogueLocales = {"de", "ru", "es", "fr", "it",   "ja",
                                                 "ko", "br", "pt", "zh", "zh_tw"};

// The base resource folder, and a language's own folder ("ipad_de/").
inline constexpr const char* kBaseFolder = "ipad/";
std::string LocaleFolder(std::string_view locale);

// The string table's file, as the loader names it and below a language's folder.
std::string StringTableFile();
std::string LocaleStringTableFile(std::string_view locale);

// Loads the string table through the file loader with the prefixes set now (the first prefix
// whose folder holds the table wins, else the base table) and makes it the game's table.
void LoadStringTable();
// Swaps a language in by the search prefixes: the resource lookup, the file loader and the unit
// lookup all search the language's folder and then the base folder, and the string table is
// loaded through the loader, so a language without a table of its own gets the base table.
void SwapLocaleByPrefixes(std::string_view locale);
// Swaps a language's string table in by its own path; the prefixes stay. A language folder that
// holds no table gets the base folder's (or the installation's base) table, with a log line.
void SwapLocaleByPath(std::string_view locale);

// Puts back, when it goes (an error that stops the export included), what the game had when it
// was made: the string table, the resource, file and unit search prefixes, the scene definitions
// read so far, the item records and their registry, the collections, the artifacts and the quest
// registry. An export that touches another module's state adds it with Keep.
class RestoreGuard {
 public:
  RestoreGuard();
  ~RestoreGuard();
  RestoreGuard(const RestoreGuard&) = delete;
  RestoreGuard& operator=(const RestoreGuard&) = delete;

  // Keeps the module state T as it is now and puts it back when the guard goes. The export works
  // on a copy, so what the game holds of the state (an entry found in a registry) stays where it
  // is and is valid again afterwards.
  template <class T>
  void Keep() {
    T& live = Run().Get<T>();
    auto saved = std::make_shared<T>(std::move(live));
    live = *saved;
    restores_.emplace_back([saved] { Run().Get<T>() = std::move(*saved); });
  }

 private:
  std::vector<std::function<void()>> restores_;  // put back newest first
};

// The path of a file of an export in the home ("support/export_ci_2_html/html/de.html").
std::string HomePath(std::string_view relative);
// The export's folder in the home and the given folders inside it ("html/", "img/"), made among
// the export's files. Raises a GameError for a path that is not one inside the home.
void MakeExportFolders(ExportFiles& files, std::string_view root,
                       std::initializer_list<std::string_view> inside);

// Whether a sprite id can stand in a file name as it is: letters, digits, "_", "-" and ".", not
// beginning with a dot.
bool IsFileNameSafe(std::string_view sprite_id);
// The sprite drawn now as the picture view draws it (its picture, or its box and id, at its
// size), among the export's files as the PNG file prefix + sprite id + ".png" (relative to the
// home), encoded on the writer thread. False, with a log line, for a sprite that no resource list
// knows or an id that cannot stand in a file name.
bool WriteSpritePng(ExportFiles& files, std::string_view sprite_id, std::string_view prefix);
// The sprites of a list each once, in their first order, in steps of a few pictures each (a
// picture takes a fraction of a millisecond to draw), for an export's step list.
std::vector<std::vector<std::string>> PictureSteps(const std::vector<std::string>& sprites);

// A text for a page: its HTML special characters escaped, line breaks as <br/>.
std::string HtmlText(std::string_view text);
// An attribute value for a page, escaped and in double quotes.
std::string HtmlAttribute(std::string_view value);

}  // namespace qm::HtmlExport
