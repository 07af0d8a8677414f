// The quest export: the quests chosen by support index and version, their texts under every
// export language (each swapped in by search prefixes, the quest data read again under it) and
// one page per language, written below support/ of the home.
#include "game/top/support/quests_2_html.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "core/number_text.h"
#include "core/run.h"
#include "engine/html_log.h"
#include "game/data/support/support_versions.h"
#include "game/data/utils/utils_version.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/top/support/html_export.h"

namespace qm::Quests2Html {

namespace {

// A quest without an update version counts as this one, so a version export for "1.0" includes it.
constexpr const char* kDefaultVersion = "1.0";

using HtmlExport::HtmlAttribute;
using HtmlExport::HtmlText;

std::string Tabs(int count) {
  // The count must not be negative: the cast would turn it into a huge size and the string
  // constructor would throw.
  return std::string(static_cast<std::size_t>(count), '\t');
}

// A row line (four tabs) and a cell line (five tabs), each with its line break.
std::string RowLine(std::string_view text) {
  return Tabs(4) + std::string(text) + "\n";
}
std::string CellLine(std::string_view text) {
  return Tabs(5) + std::string(text) + "\n";
}

std::string TextCell(const std::optional<std::string>& text) {
  // A missing text still yields an empty cell, which keeps the row's columns in place.
  return CellLine("<td>" + HtmlText(text.value_or("")) + "</td>");
}

QuestDetails DetailsOf(const QuestRecord& record) {
  return {record.details, record.complete_details};
}

// Searches without creating entries, and a null result covers both an unknown language and an
// unknown quest. The pointer leads into the shared state, which language steps erase from, so
// CreateQuestTable copies the texts at once.
const QuestDetails* FindDetails(std::string_view locale_code, const std::string& quest_id) {
  const State& state = Get();
  auto locale = state.details.find(locale_code);
  if (locale == state.details.end()) return nullptr;
  auto quest = locale->second.find(quest_id);
  return quest == locale->second.end() ? nullptr : &quest->second;
}

std::string ImgFolder() {
  // Both forms reach the same img folder beside the exports: from "html/" one step up, from
  // "version_2.0/html/" two.
  return Get().do_version_check ? "../../img/" : "../img/";
}

// The folder the version export replaces whole, relative to the export's root.
std::string VersionFolder() {
  return "version_" + Get().version;
}

// What both exports do first: the running game's own texts kept under "en".
void StartExport(bool version_check) {
  State& state = Get();
  state.do_version_check = version_check;
  // The language code must be set before GetQuestLocaleDetails, which files the texts under
  // whatever code the state holds.
  state.locale_code = locale_code_default;
  state.quests.clear();
  state.details.clear();
  GetQuestLocaleDetails();
}

// The steps of an export: the folders and the quests chosen (by `prepare`), then one step a
// language, each under its texts and quest data and with the game's put back after it.
ExportQueue::Export Steps(std::string name, bool version_check, std::function<void()> prepare) {
  ExportQueue::Export job{std::move(name), {}};
  // The order matters: StartExport clears the quests and sets the version flag, `prepare` fills
  // the quests and, for a version export, the version, and CreateFolders derives its paths from
  // flag and version. All of it happens when the step runs, not when the job is built.
  job.steps.push_back([version_check, prepare = std::move(prepare)](ExportFiles& files) {
    StartExport(version_check);
    prepare();
    CreateFolders(files);
  });
  for (std::string_view locale : locales) {
    // The capture copies the view and not its characters, so the text behind `locales` has to
    // outlive the queued steps.
    job.steps.push_back([locale](ExportFiles& files) {
      State& state = Get();
      // Stands before the swap so that the game's texts are put back even when reading the quests
      // or writing the page throws.
      HtmlExport::RestoreGuard guard;
      state.locale_code = std::string(locale);
      // GetQuestLocaleDetails adds and overwrites but never removes, so old texts of this language
      // are dropped first.
      state.details.erase(state.locale_code);
      SetStringTable();
      GetQuestLocaleDetails();
      CreateLocaleQuestFile(files);
    });
  }
  return job;
}

}  // namespace

// One state belongs to the run and is shared by both exports; each export resets it in its first
// step.
State& Get() {
  return Run().Get<State>();
}

// ---------------------------------------------------------------- the quests to write

std::vector<std::string> SelectQuests(const std::vector<QuestEntry>& entries,
                                      const std::function<bool(std::string_view)>& passes) {
  // Starting from 0 means that without any support index the loop below doesn't run and no quest
  // is chosen.
  int64_t highest = 0;
  for (const QuestEntry& entry : entries)
    if (entry.support_index) highest = std::max(highest, *entry.support_index);
  std::vector<std::string> ids;
  // Orders by support index, at equal index story line quests before small ones, then by position
  // in `entries`. With a (story, 2), b (small, 1), c (story, 1) and d (no index) the result is c,
  // b, a. Quests with no index or one below 1 are left out. Every index up to the highest scans
  // all entries twice, so a very large index makes this slow.
  for (int64_t index = 1; index <= highest; ++index) {
    for (bool story_line : {true, false}) {
      for (const QuestEntry& entry : entries) {
        if (entry.story_line != story_line || entry.support_index != index) continue;
        if (passes(entry.update_ver.value_or(kDefaultVersion))) ids.push_back(entry.id);
      }
    }
  }
  return ids;
}

std::vector<QuestEntry> RegistryQuests() {
  const QuestManager::State& registry = QuestManager::GetState();
  std::vector<QuestEntry> entries;
  // The ids come from ordered sets, so quests that tie on index and kind appear on the page in id
  // order. An id without quest data is skipped.
  auto add = [&](const std::set<std::string, std::less<>>& ids, bool story_line) {
    for (const std::string& id : ids) {
      const QuestRecord* record = QuestsAccess::GetQuestData(id);
      if (!record) continue;
      entries.push_back({id, story_line, record->support_index, record->update_ver});
    }
  };
  add(registry.story_line, true);
  add(registry.small_story, false);
  return entries;
}

void PrepareQuests() {
  Get().quests = SelectQuests(
      RegistryQuests(), [](std::string_view version) { return Utils::IsProperVersion(version); });
}

void PrepareQuestsVersion(std::string_view version) {
  // Versions are compared as text, so "1.0" and "1.0.0" differ. The captured view is used only
  // while SelectQuests runs.
  Get().quests = SelectQuests(RegistryQuests(), [version](std::string_view quest_version) {
    return quest_version == version;
  });
}

// ---------------------------------------------------------------- the texts of a language

void GetQuestLocaleDetails() {
  State& state = Get();
  // Creates the language's map on first use. The texts of all registered quests are stored, not
  // just the chosen ones, which lets StartExport call this before any quest is selected.
  std::map<std::string, QuestDetails>& texts = state.details[state.locale_code];
  for (const auto& [id, record] : QuestManager::GetState().quests) texts[id] = DetailsOf(record);
}

// ---------------------------------------------------------------- the page

std::string HtmlStart(std::string_view locale_code) {
  return "<html>\n" + Tabs(1) + "<head><meta charset='utf-8' /></head>\n" + Tabs(1) + "<body>\n" +
         Tabs(2) + "<center>\n" + Tabs(3) + "<h1> (" + HtmlText(locale_code) + ") </h1><br/>\n" +
         Tabs(3) + "<table border='1'>";
}

// Closes in reverse order what HtmlStart opened; a change to the nesting there needs its
// counterpart here.
std::string HtmlEnd() {
  return Tabs(3) + "</table>\n" + Tabs(2) + "</center>\n" + Tabs(1) + "</body>\n</html>\n";
}

std::string QuestBlockText(const QuestBlock& block) {
  const std::string index =
      block.support_index ? FormatNumber14(static_cast<double>(*block.support_index)) : "";
  // A quest without a giver sprite keeps its empty cell, with the same rowspan, so the cells after
  // it don't shift.
  const std::string picture =
      block.giver_sprite ? "<td rowspan=\"2\"><img src=" +
                               HtmlAttribute(block.img_folder + *block.giver_sprite + ".png") +
                               " height=\"45\" width=\"45\"></td>"
                         : "<td rowspan=\"2\"></td>";
  std::string text;
  text += RowLine("<tr>");
  text += CellLine("<th colspan = \"2\">Quest id</th>");
  text += CellLine("<td colspan = \"3\" align = \"center\">" + HtmlText(block.id) + "</td>");
  text += RowLine("</tr>");
  text += RowLine("<tr>");
  text += CellLine("<th>Quest index</th>");
  text += CellLine("<th> Giver </th>");
  text += CellLine("<th> Giver name </th>");
  text += CellLine("<th> Description Quest Start </th>");
  text += CellLine("<th> Description Quest Complete </th>");
  text += RowLine("</tr>");
  text += RowLine("<tr>");
  // This cell and the two after it span two rows, so the next row holds just two cells. Together
  // that makes five columns, matching the 2 + 3 of the id row.
  text += CellLine("<td rowspan=\"2\" align = \"center\">" + index + "</td>");
  text += CellLine(picture);
  text += CellLine("<td rowspan=\"2\" align = \"center\">" + HtmlText(block.giver_name) + "</td>");
  text += TextCell(block.base.details);
  text += TextCell(block.locale.details);
  text += RowLine("</tr>");
  text += RowLine("<tr>");
  text += TextCell(block.base.complete_details);
  text += TextCell(block.locale.complete_details);
  text += RowLine("</tr>");
  return text;
}

// The record supplies only the index; the texts come from the stored details, because a record
// holds one language at a time and the block shows two. Details that aren't found leave their
// cells empty.
std::string CreateQuestTable(const std::string& quest_id, const QuestRecord& record) {
  const State& state = Get();
  QuestBlock block;
  block.id = quest_id;
  block.support_index = record.support_index;
  block.giver_sprite = QuestManager::GenerateQuestGiverSprite(quest_id);
  block.giver_name = QuestManager::GenerateQuestGiverName(quest_id);
  if (const QuestDetails* base = FindDetails(locale_code_default, quest_id)) block.base = *base;
  if (const QuestDetails* locale = FindDetails(state.locale_code, quest_id)) block.locale = *locale;
  block.img_folder = ImgFolder();
  return QuestBlockText(block);
}

std::string LocalePage() {
  const State& state = Get();
  std::string page = HtmlStart(state.locale_code);
  for (const std::string& id : state.quests) {
    // The ids were chosen in the first step, but the quest data has been read again since, so each
    // record is looked up afresh and an id without one is passed over.
    if (const QuestRecord* record = QuestsAccess::GetQuestData(id))
      page += CreateQuestTable(id, *record);
  }
  return page + HtmlEnd();
}

// ---------------------------------------------------------------- the files

std::string PageFolder() {
  const std::string root = path;
  // For version "2.0" this is the root plus "version_2.0/html", otherwise the root plus "html". It
  // carries no closing slash; CreateLocaleQuestFile adds one.
  return Get().do_version_check ? root + VersionFolder() + "/html" : root + "html";
}

void CreateFolders(ExportFiles& files) {
  if (!Get().do_version_check) {
    // Only the html folder is cleared, so version folders from other exports stay.
    files.EmptyFolder(PageFolder());
    return;
  }
  const std::string version_folder = std::string(path) + VersionFolder() + "/";
  // The whole version folder is cleared, which removes its html folder as well; that one is
  // therefore made anew afterwards.
  files.EmptyFolder(version_folder);
  HtmlExport::MakeExportFolders(files, version_folder, {"html/"});
}

void CreateLocaleQuestFile(ExportFiles& files) {
  files.Write(PageFolder() + "/" + Get().locale_code + ".html", LocalePage());
}

// ---------------------------------------------------------------- the texts of a language

void SetStringTable() {
  // The texts are swapped before the quest data is read; the other way round the records would
  // keep the previous language's texts.
  HtmlExport::SwapLocaleByPrefixes(Get().locale_code);
  QuestManager::Initialize();
}

// ---------------------------------------------------------------- the two exports

ExportQueue::Export FullHtml() {
  return Steps("Quests to HTML", /*version_check=*/false, PrepareQuests);
}

void CreateFullHtml() {
  ExportQueue::Start(FullHtml());
}

ExportQueue::Export HtmlByVersion(const std::string& version) {
  // The version is captured by value and stored only when the step runs, so queuing this export
  // doesn't alter the folder of one still in progress.
  return Steps("Quests to HTML ver.", /*version_check=*/true, [version] {
    Get().version = version;
    PrepareQuestsVersion(version);
  });
}

void CreateHtmlByVersion() {
  const std::optional<std::string> version = Support::getGameVersion();
  // Without a version nothing is queued, so pages from earlier exports remain untouched.
  if (!version) {
    engine::WriteLog("Quests2Html: no game version is chosen; no pages written.");
    return;
  }
  ExportQueue::Start(HtmlByVersion(*version));
}

}  // namespace qm::Quests2Html
