// The quest export: one HTML page per export language describing the quests, all of them or those
// of the version under test, in the order of their support index: id, index, the giver's picture
// and name, and the start and completion texts in the running game's language and in the page's.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/managers/quest_records.h"
#include "game/top/support/html_export.h"

namespace qm::Quests2Html {

// `path`: the export's root in the home.
inline constexpr const char* path = "support/export_quests_2_html/";
// `spr_path`: where the pages look for the giver pictures; the export writes none there.
inline constexpr const char* spr_path = "support/export_quests_2_html/img/";
// `locales`: one page each, written in this order.
inline constexpr HtmlExport::LocaleList locales = HtmlExport::kSceneLocales;
// `locale_code_default`: the code the running game's own texts are kept under.
inline constexpr const char* locale_code_default = "en";

// A quest's start and completion texts under one language.
struct QuestDetails {
  std::optional<std::string> details;
  std::optional<std::string> complete_details;
};

struct State {
  std::string locale_code = locale_code_default;  // `locale_code`
  bool do_version_check = false;                  // `do_version_check`
  // `details`: locale code to quest id to the quest's texts.
  std::map<std::string, std::map<std::string, QuestDetails>, std::less<>> details;
  std::vector<std::string> quests;  // `quests`: the ids to write, in order
  std::string version;              // the version the version export writes
};
State& Get();

// ---- the quests to write

// A quest as the selection sees it.
struct QuestEntry {
  std::string id;
  bool story_line = true;  // a main-plot quest; else a small chain
  std::optional<int64_t> support_index;
  std::optional<std::string> update_ver;
};
// The ids by support index from 1 to the highest, main-plot quests of an index before the small
// chains of it, each kind in the order given; only quests whose version (`update_ver`, else "1.0")
// passes are taken, and a quest without an index never is.
std::vector<std::string> SelectQuests(const std::vector<QuestEntry>& entries,
                                      const std::function<bool(std::string_view)>& passes);
// Every quest of the registry, main-plot quests first, each kind by id.
std::vector<QuestEntry> RegistryQuests();
// `PrepareQuests`: the quests the running game's version allows.
void PrepareQuests();
// `PrepareQuestsVersion`: the quests whose version is that very text.
void PrepareQuestsVersion(std::string_view version);

// ---- the texts of a language

// `GetQuestLocaleDetails`: the texts of every quest of the registry, kept under `locale_code`.
void GetQuestLocaleDetails();
// `SetStringTable`: the language `locale_code` swapped in and the quest data read again (an
// export step's guard puts the game's own back).
void SetStringTable();

// ---- the page

// The opening lines (`html_start`) of a language's page and the closing lines (`html_end`).
std::string HtmlStart(std::string_view locale_code);
std::string HtmlEnd();

// One quest's block as the page shows it.
struct QuestBlock {
  std::string id;
  std::optional<int64_t> support_index;
  std::optional<std::string> giver_sprite;  // none: the picture cell stays empty
  std::string giver_name;
  QuestDetails base;       // under "en"
  QuestDetails locale;     // under the page's language
  std::string img_folder;  // "../img/" or "../../img/"
};
// The block's four table rows; texts are escaped, attributes quoted.
std::string QuestBlockText(const QuestBlock& block);
// `CreateQuestTable`: the block of a registered quest, its giver read from the registry now.
std::string CreateQuestTable(const std::string& quest_id, const QuestRecord& record);
// The whole page of `locale_code` for the quests of `quests`.
std::string LocalePage();

// ---- the files

// The page folder, relative to the home: "html" below the root, or below the
// version's folder.
std::string PageFolder();
// `CreateFolders`: the page folder (the version's folder for the version export) emptied with
// everything in it, among the export's files.
void CreateFolders(ExportFiles& files);
// `CreateLocaleQuestFile`: the page of `locale_code`, under the language and quest data now
// loaded.
void CreateLocaleQuestFile(ExportFiles& files);

// ---- the two exports

// `CreateFullHtml`: starts the export "Quests to HTML" of every quest the game version allows.
ExportQueue::Export FullHtml();
void CreateFullHtml();
// `CreateHtmlByVersion`: starts the export "Quests to HTML ver." of the quests of the version
// chosen in the support menu, into that version's folder; without a chosen version nothing is
// written.
ExportQueue::Export HtmlByVersion(const std::string& version);
void CreateHtmlByVersion();

}  // namespace qm::Quests2Html
