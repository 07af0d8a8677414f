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
#include "game/data/balance/balance_revision.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_notebook.h"
#include "game/profile/user/user_quests.h"
#include "game/store/user_saves.h"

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
  if (!id || id->empty())
    DataError(file, record, "a page of " + std::string(tab) + " without an id");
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

// The tab's position in the state's `tabs`; an unknown tab is a data error.
std::size_t TabPlace(std::string_view page_type) {
  Assert(!page_type.empty());
  const State& s = S();
  for (std::size_t tab = 0; tab < s.tabs.size(); ++tab)
    if (s.tabs[tab].first == page_type) return tab;
  throw GameError(std::string(kPagesUnit) + ".tbl: no notebook tab \"" + std::string(page_type) +
                  "\"");
}

const std::vector<Page>& Tab(std::string_view page_type) {
  return S().tabs[TabPlace(page_type)].second;
}

bool IsSpecial(std::string_view page_id) {
  return std::find(std::begin(SpecialPages), std::end(SpecialPages), page_id) !=
         std::end(SpecialPages);
}

std::int64_t PlayerLevel() {
  return User::GetUserLevel().value_or(1);
}

// The rule of a level or quest page; the closing kinds are decided by the caller.
bool IsUnlockedByProgress(const Page& page, std::int64_t level) {
  if (page.activate_type == ActivateType::Levelup)
    return page.key.IsNumber() && page.key.AsNumber() <= static_cast<double>(level);
  if (page.activate_type == ActivateType::QuestStart)
    return page.key.IsString() && User::IsQuestAssigned(page.key.AsString());
  return false;
}

bool IsValid(const Page& page, std::int64_t level, const std::optional<double>& next_unlock) {
  const std::string& type = page.activate_type;
  if (type == ActivateType::Levelup || type == ActivateType::QuestStart)
    return IsUnlockedByProgress(page, level);
  if (type == ActivateType::LastLevel) return next_unlock.has_value();
  if (type == ActivateType::LastUpdate) return !next_unlock.has_value();
  if (type == ActivateType::FinalPage) return true;
  // The declared kinds (quest_complete, loc_complete, ...) and any other never unlock.
  return false;
}

std::optional<double> FindNextPageUnlockLevel(const State& s, std::int64_t level) {
  std::optional<double> lowest;
  auto offer = [&](double at) {
    if (!lowest || at < *lowest) lowest = at;
  };
  for (const auto& [type, pages] : s.tabs) {
    for (const Page& page : pages) {
      if (IsSpecial(page.id) || IsUnlockedByProgress(page, level)) continue;
      if (page.activate_type == ActivateType::Levelup && page.key.IsNumber())
        offer(page.key.AsNumber());
      // A quest that the balance (a downloaded one included) lacks offers no level.
      if (page.activate_type == ActivateType::QuestStart && page.key.IsString() &&
          !Balance::getQuestData(page.key.AsString()).IsNil())
        if (std::optional<double> at = Balance::getQuestStartingLevel(page.key.AsString()))
          offer(*at);
    }
  }
  return lowest;
}

IndexKey CurrentKey() {
  IndexKey key;
  key.save = UserSaves::Data();
  key.quests = User::GetAllQuestData();
  key.level = PlayerLevel();
  key.quest_records = User::GetQuestRecordsRevision();
  key.balance = Balance::PublishedRevision();
  return key;
}

bool SameTable(const std::weak_ptr<Table>& kept, const std::weak_ptr<Table>& now) {
  return !kept.owner_before(now) && !now.owner_before(kept) && !kept.expired();
}

bool SameKey(const IndexKey& a, const IndexKey& b) {
  return SameTable(a.save, b.save) && SameTable(a.quests, b.quests) && a.level == b.level &&
         a.quest_records == b.quest_records && a.balance == b.balance;
}

void FindUnread(const State& s, Index& index) {
  for (std::size_t tab = 0; tab < s.tabs.size(); ++tab) {
    TabIndex& t = index.tabs[tab];
    t.unread.clear();
    for (std::size_t i = 0; i < t.valid.size(); ++i)
      if (!User::IsNotebookPageRead(s.tabs[tab].second[t.valid[i]].id))
        t.unread.insert(static_cast<int>(i) + 1);
  }
  index.read_marks = User::GetNotebookReadMarks().revision;
}

void Build(State& s, IndexKey key) {
  Index& index = s.index;
  index.key = std::move(key);
  index.next_unlock_level = FindNextPageUnlockLevel(s, index.key.level);
  index.tabs.assign(s.tabs.size(), {});
  for (std::size_t tab = 0; tab < s.tabs.size(); ++tab) {
    const std::vector<Page>& pages = s.tabs[tab].second;
    TabIndex& t = index.tabs[tab];
    t.position.assign(pages.size(), 0);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (!IsValid(pages[i], index.key.level, index.next_unlock_level)) continue;
      t.valid.push_back(i);
      t.position[i] = static_cast<int>(t.valid.size());
    }
  }
  FindUnread(s, index);
  index.built = true;
}

// The read marks set since the unread sets were made: one mark takes its page out of them, more
// find them anew.
void FollowReadMarks(const State& s, Index& index) {
  const User::NotebookReadMarks& marks = User::GetNotebookReadMarks();
  if (marks.revision == index.read_marks) return;
  if (marks.revision != index.read_marks + 1) return FindUnread(s, index);
  for (std::size_t tab = 0; tab < s.tabs.size(); ++tab) {
    const auto place = s.places[tab].find(marks.last_page);
    if (place == s.places[tab].end()) continue;
    if (const int position = index.tabs[tab].position[place->second])
      index.tabs[tab].unread.erase(position);
  }
  index.read_marks = marks.revision;
}

const Index& CurrentIndex() {
  State& s = S();
  IndexKey key = CurrentKey();
  if (!s.index.built || !SameKey(s.index.key, key)) Build(s, std::move(key));
  FollowReadMarks(s, s.index);
  return s.index;
}

const TabIndex& TabOf(std::string_view page_type) {
  const std::size_t tab = TabPlace(page_type);
  return CurrentIndex().tabs[tab];
}

}  // namespace

std::vector<std::pair<std::string, std::vector<Page>>> ReadPages(const TableRef& data,
                                                                 std::string_view file) {
  if (!data) DataError(file, data, "expected the page tables of the notebook");
  std::vector<std::pair<std::string, std::vector<Page>>> tabs;
  for (std::string_view tab : PageTypes) {
    const TableRef list =
        data->RawGet(Value(tab)).TablePtr() ? data->RawGet(Value(tab)).AsTable() : nullptr;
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
  return static_cast<int>(TabOf(page_type).valid.size());
}

std::vector<std::string> GetValidPagesData(std::string_view page_type) {
  const std::vector<Page>& pages = Tab(page_type);
  std::vector<std::string> ids;
  for (std::size_t place : TabOf(page_type).valid) ids.push_back(pages[place].id);
  return ids;
}

std::string GetValidPageId(std::string_view page_type, int index) {
  const std::vector<std::size_t>& valid = TabOf(page_type).valid;
  if (index < 1 || static_cast<std::size_t>(index) > valid.size())
    return std::string(LastUpdatePage);
  return Tab(page_type)[valid[static_cast<std::size_t>(index) - 1]].id;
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
  const Page& page = GetPage(page_type, page_id);
  const std::size_t place = static_cast<std::size_t>(&page - Tab(page_type).data());
  return TabOf(page_type).position[place] != 0;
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
  return CurrentIndex().next_unlock_level;
}

int GetUnreadPageIndex(std::string_view page_type) {
  const std::set<int>& unread = TabOf(page_type).unread;
  return unread.empty() ? 1 : *unread.begin();
}

int CountNotebookUnreadPages(std::string_view page_type) {
  return static_cast<int>(TabOf(page_type).unread.size());
}

int CountAllUnreadPages() {
  return CountNotebookUnreadPages(PageType::Char) + CountNotebookUnreadPages(PageType::Story);
}

}  // namespace qm::Notebook
