// The diary's pages and their unlock rules.
#include "game/rules/notebook/notebook.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/data_text.h"
#include "core/error.h"
#include "core/run.h"
#include "core/safe_format.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_notebook.h"
#include "game/profile/user/user_quests.h"

namespace qm::Notebook {

namespace {

// A data error at the table where it was found (its file and line), else naming the file.
[[noreturn]] void DataError(std::string_view file, const TableRef& where, const std::string& what) {
  const std::string place = where ? PlaceOf(*where) : std::string();
  throw GameError((place.empty() ? std::string(file) + ".tbl" : place) + ": " + what);
}

std::optional<std::string> TextField(const TableRef& record, const char* key) {
  return record->RawGet(key).String();
}

Page ReadPage(const TableRef& record, std::string_view file, std::string_view tab) {
  Page page;
  const std::optional<std::string> id = TextField(record, "id");
  if (!id || id->empty()) DataError(file, record, "a page of " + std::string(tab) + " without an id");
  page.id = *id;
  const std::string named = "page " + page.id + " of " + std::string(tab);
  const std::optional<std::string> type = TextField(record, "activate_type");
  if (!type) DataError(file, record, named + ": expected an activate_type text");
  page.activate_type = *type;
  const std::optional<std::string> text = TextField(record, "text");
  if (!text) DataError(file, record, named + ": expected a text id");
  page.text = *text;
  page.sprite = TextField(record, "sprite").value_or(std::string());
  page.alignment = TextField(record, "alignment");
  page.pack_id = TextField(record, "pack_id");
  page.key = record->RawGet("key");
  const Value pos = record->RawGet("pos");
  if (!pos.IsNil()) {
    if (!pos.IsNumber() || (pos.AsNumber() != 1 && pos.AsNumber() != 2))
      DataError(file, record, named + ": expected a pos of 1 or 2");
    page.pos = static_cast<int>(pos.AsNumber());
  }
  page.update_ver = TextField(record, "update_ver").value_or("1.0");
  return page;
}

State& S() {
  State& s = Run().Get<State>();
  if (!s.loaded) {
    s.tabs = ReadPages(RequireUnit(kPagesUnit), kPagesUnit);
    s.places.assign(s.tabs.size(), {});
    for (std::size_t tab = 0; tab < s.tabs.size(); ++tab)
      for (std::size_t i = 0; i < s.tabs[tab].second.size(); ++i)
        s.places[tab].emplace(s.tabs[tab].second[i].id, i);
    s.loaded = true;
  }
  return s;
}

const std::vector<Page>& Tab(std::string_view page_type) {
  Assert(!page_type.empty());
  for (const auto& [type, pages] : S().tabs)
    if (type == page_type) return pages;
  throw GameError(std::string(kPagesUnit) + ".tbl: no notebook tab \"" + std::string(page_type) +
                  "\"");
}

bool IsSpecial(std::string_view page_id) {
  return std::find(std::begin(SpecialPages), std::end(SpecialPages), page_id) !=
         std::end(SpecialPages);
}

double PlayerLevel() {
  return static_cast<double>(User::GetUserLevel().value_or(1));
}

// The rule of a level or quest page; the closing kinds are decided by the caller.
bool IsUnlockedByProgress(const Page& page) {
  if (page.activate_type == ActivateType::Levelup)
    return page.key.IsNumber() && page.key.AsNumber() <= PlayerLevel();
  if (page.activate_type == ActivateType::QuestStart)
    return page.key.IsString() && User::IsQuestAssigned(page.key.AsString());
  return false;
}

bool IsValid(const Page& page) {
  const std::string& type = page.activate_type;
  if (type == ActivateType::Levelup || type == ActivateType::QuestStart)
    return IsUnlockedByProgress(page);
  if (type == ActivateType::LastLevel) return GetNextPageUnlockLevel().has_value();
  if (type == ActivateType::LastUpdate) return !GetNextPageUnlockLevel().has_value();
  if (type == ActivateType::FinalPage) return true;
  // The declared kinds (quest_complete, loc_complete, ...) and any other never unlock.
  return false;
}

// Calls `fn` with each valid page of the tab and its position among them, until it answers true.
void ForEachValid(std::string_view page_type, const std::function<bool(const Page&, int)>& fn) {
  int position = 0;
  for (const Page& page : Tab(page_type)) {
    if (!IsValid(page)) continue;
    if (fn(page, ++position)) return;
  }
}

}  // namespace

std::vector<std::pair<std::string, std::vector<Page>>> ReadPages(const TableRef& data,
                                                                 std::string_view file) {
  if (!data) DataError(file, data, "expected the page tables of the notebook");
  std::vector<std::pair<std::string, std::vector<Page>>> tabs;
  for (std::string_view tab : PageTypes) {
    const TableRef list = data->RawGet(Value(tab)).TablePtr() ? data->RawGet(Value(tab)).AsTable()
                                                              : nullptr;
    if (!list) DataError(file, data, "expected the page list of the tab " + std::string(tab));
    std::vector<Page> pages;
    std::unordered_set<std::string> ids;
    bool has_last_update = false;
    for (const Value& record : list->ListPart()) {
      if (!record.IsTable()) DataError(file, list, "expected a page record in " + std::string(tab));
      Page page = ReadPage(record.AsTable(), file, tab);
      if (!ids.insert(page.id).second)
        DataError(file, record.AsTable(), "page " + page.id + " twice in " + std::string(tab));
      has_last_update = has_last_update || page.id == LastUpdatePage;
      pages.push_back(std::move(page));
    }
    if (!has_last_update)
      DataError(file, list, "the tab " + std::string(tab) + " has no page last_page_update");
    tabs.emplace_back(std::string(tab), std::move(pages));
  }
  return tabs;
}

void Initialize() {
  for (std::string_view id : SpecialPages) User::SetNotebookPageRead(id);
}

int GetNumberOfValidPages(std::string_view page_type) {
  int count = 0;
  ForEachValid(page_type, [&](const Page&, int) {
    ++count;
    return false;
  });
  return count;
}

std::vector<std::string> GetValidPagesData(std::string_view page_type) {
  std::vector<std::string> ids;
  ForEachValid(page_type, [&](const Page& page, int) {
    ids.push_back(page.id);
    return false;
  });
  return ids;
}

std::string GetValidPageId(std::string_view page_type, int index) {
  std::string found(LastUpdatePage);
  ForEachValid(page_type, [&](const Page& page, int position) {
    if (position != index) return false;
    found = page.id;
    return true;
  });
  return found;
}

void IteratePages(std::string_view page_type, const std::function<void(const std::string&)>& fn) {
  for (const Page& page : Tab(page_type)) fn(page.id);
}

const Page& GetPage(std::string_view page_type, std::string_view page_id) {
  Assert(!page_id.empty());
  const State& s = S();
  for (std::size_t tab = 0; tab < s.tabs.size(); ++tab) {
    if (s.tabs[tab].first != page_type) continue;
    if (auto it = s.places[tab].find(std::string(page_id)); it != s.places[tab].end())
      return s.tabs[tab].second[it->second];
    break;
  }
  Tab(page_type);  // an unknown tab is named as such
  throw GameError(std::string(kPagesUnit) + ".tbl: no page \"" + std::string(page_id) +
                  "\" in the tab " + std::string(page_type));
}

bool IsPageValid(std::string_view page_type, std::string_view page_id) {
  return IsValid(GetPage(page_type, page_id));
}

std::string GetPageSprite(std::string_view page_type, std::string_view page_id) {
  return GetPage(page_type, page_id).sprite;
}

std::optional<std::string> GetPageTextAlignment(std::string_view page_type,
                                                std::string_view page_id) {
  return GetPage(page_type, page_id).alignment;
}

std::optional<std::string> GetPageDownloadPackId(std::string_view page_type,
                                                 std::string_view page_id) {
  return GetPage(page_type, page_id).pack_id;
}

std::string GetPageActivateType(std::string_view page_type, std::string_view page_id) {
  return GetPage(page_type, page_id).activate_type;
}

Value GetPageActivateKey(std::string_view page_type, std::string_view page_id) {
  return GetPage(page_type, page_id).key;
}

std::optional<int> GetPagePosition(std::string_view page_type, std::string_view page_id) {
  return GetPage(page_type, page_id).pos;
}

std::string GetPageText(std::string_view page_type, std::string_view page_id) {
  const std::string text = GetString(kTextSection, GetPage(page_type, page_id).text);
  if (page_id != LastLevelPage) return text;
  const std::optional<double> level = GetNextPageUnlockLevel();
  return level ? SafeFormat(text, *level) : text;
}

std::optional<double> GetNextPageUnlockLevel() {
  std::optional<double> lowest;
  auto offer = [&](double level) {
    if (!lowest || level < *lowest) lowest = level;
  };
  for (const auto& [type, pages] : S().tabs) {
    for (const Page& page : pages) {
      if (IsSpecial(page.id) || IsUnlockedByProgress(page)) continue;
      if (page.activate_type == ActivateType::Levelup && page.key.IsNumber())
        offer(page.key.AsNumber());
      // A quest that the balance (a downloaded one included) lacks offers no level.
      if (page.activate_type == ActivateType::QuestStart && page.key.IsString() &&
          !Balance::getQuestData(page.key.AsString()).IsNil())
        if (std::optional<double> level = Balance::getQuestStartingLevel(page.key.AsString()))
          offer(*level);
    }
  }
  return lowest;
}

int GetUnreadPageIndex(std::string_view page_type) {
  int unread = 1;
  ForEachValid(page_type, [&](const Page& page, int position) {
    if (User::IsNotebookPageRead(page.id)) return false;
    unread = position;
    return true;
  });
  return unread;
}

int CountNotebookUnreadPages(std::string_view page_type) {
  int count = 0;
  ForEachValid(page_type, [&](const Page& page, int) {
    if (!User::IsNotebookPageRead(page.id)) ++count;
    return false;
  });
  return count;
}

int CountAllUnreadPages() {
  return CountNotebookUnreadPages(PageType::Char) + CountNotebookUnreadPages(PageType::Story);
}

}  // namespace qm::Notebook
