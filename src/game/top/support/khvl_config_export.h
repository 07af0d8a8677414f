// The friends-service configuration export ("KHVL Items" of the export strip): the gift list
// "gifts.nut", the help-request list "help_requests.nut" and one strings file a language, in the
// Squirrel text the friends service's library reads, written afresh into
// "support/khv_config_init/result/" of the home, with the sprite command file that prepares the
// pictures of every listed item. Collection items of the running version (no event collections)
// are gifts and help requests; tools are gifts from their unlock level on and help requests.
// Every quoted value is escaped (backslash, double quote, line ends). The export swaps each
// language's texts in and leaves the game's texts, search prefixes and catalogues as they were,
// also when it stops on an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/top/support/export_queue.h"

namespace qm::KhvlConfigExport {

inline constexpr const char* kResultFolder = "support/khv_config_init/result/";
// The shipped configuration whose strings files give each strings file its head.
inline constexpr const char* kShippedConfigFolder = "assets/downloadable/khv_config/config/";
// The setting of the promotional content host the pictures' addresses begin with.
inline constexpr const char* kHostSection = "game";
inline constexpr const char* kHostKey = "khv_promo_host";

// A listed item: its id and the texture file name of its sprite.
struct Item {
  std::string id;
  std::string file_name;
};
// The texts of one item in one language; a condition for tools only.
struct ItemTexts {
  std::string name;
  std::string desc;
  std::optional<std::string> condition;
};
// One language's texts: the items' in list order, and the other texts by key.
struct LocaleTexts {
  std::vector<std::pair<std::string, ItemTexts>> items;
  std::vector<std::pair<std::string, std::string>> other;
};

// The languages in the order their strings files are gathered: "en", then the catalogue's.
std::vector<std::string> Locales();
// The suffix of a language's strings file ("" for "en", "_pt" for "br", "_pt_PT" for "pt",
// "_zh_TW" for "zh_tw", else "_" and the code).
std::string LocaleSuffix(std::string_view locale);
// "strings" + suffix + ".nut".
std::string StringsFileName(std::string_view locale);
// An item name without tabs, vertical tabs, line feeds and double quotes.
std::string CleanName(std::string_view name);
// The picture's web address: host, the folder's path on it, the file name.
std::string BitmapAddress(std::string_view host, std::string_view folder,
                          std::string_view file_name);

// The list entries of one item; `bitmap` is its address.
std::string CollectionGiftEntry(std::string_view id, std::string_view bitmap);
std::string ToolGiftEntry(std::string_view id, std::string_view bitmap);
std::string CollectionHelpRequestEntry(std::string_view id, std::string_view bitmap);
std::string ToolHelpRequestEntry(std::string_view id, std::string_view bitmap);
// The whole lists around their entries (each entry ending as the list wants it).
std::string GiftsText(const std::vector<std::string>& entries);
std::string HelpRequestsText(const std::vector<std::string>& entries);
// Tool gift entries with their levels: an entry already taken keeps its first level; the rest in
// rising order of level, equal levels in the order taken.
std::vector<std::string> ToolGiftsByLevel(const std::vector<std::pair<std::string, double>>& gifts);

// The head of a strings file from the shipped file's text: its lines up to and including the
// first one holding "// AUTOSET" (all of them when none does); none shipped: a bare table start.
std::string StringsHead(const std::optional<std::string>& shipped);
// The whole strings file.
std::string StringsText(std::string_view head, const LocaleTexts& texts);

// The other texts' keys and their ids in the string table's section "other".
struct OtherText {
  const char* key;
  const char* text_id;
};
extern const OtherText kOtherTexts[19];

// The texts of the language whose string table is loaded now (the collection catalogue read under
// it): the listed collection items, the tools of the tool file, the other texts.
void GetCollectionItemTextData(LocaleTexts& texts);
void GetToolItemTextData(LocaleTexts& texts);
void GetOtherTextData(LocaleTexts& texts);
// A language's strings file, among the export's files.
void WriteItemTextData(ExportFiles& files, std::string_view locale, const LocaleTexts& texts);

// The whole export, "KHVL Items": the collection items' entries, each language's strings file (a
// step each) and the lists with the tools' entries; starting it.
ExportQueue::Export ConfigExport();
void Run();

}  // namespace qm::KhvlConfigExport
