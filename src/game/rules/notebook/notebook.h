// `Notebook`: the diary's pages in two tabs (story and characters), read from the page data
// "notebook/notebook_pages", with the unlock rule of each page, the order of the unlocked ("valid")
// pages, the closing pages, the level of the next unlock and the unread counts. The read marks live
// in the save's `notebook` section (User). An index of the valid pages, with their unread ones,
// is kept until what it follows from changes (the save, the level, the quest records, the
// balance, a read mark), so that a page turn costs the pages it shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/value.h"

namespace qm::Notebook {

inline constexpr const char* kPagesUnit = "assets/data/scripts/notebook/notebook_pages";
// The section of the string table that holds the page texts.
inline constexpr const char* kTextSection = "notebook";

inline constexpr const char* QuestId = "SmallStoryQuest_OpenNotebook";
inline constexpr const char* QuestTaskId = "OpenNotebook_task_1";

namespace PageType {
inline constexpr std::string_view Story = "story";
inline constexpr std::string_view Char = "char";
}  // namespace PageType
inline constexpr std::string_view PageTypes[] = {PageType::Story, PageType::Char};

inline constexpr std::string_view LastUpdatePage = "last_page_update";
inline constexpr std::string_view LastLevelPage = "last_page_level";
inline constexpr std::string_view FinalEmptyPage = "final_empty_page";
inline constexpr std::string_view SpecialPages[] = {LastUpdatePage, LastLevelPage, FinalEmptyPage};

namespace ActivateType {
inline constexpr std::string_view Levelup = "level_up";
inline constexpr std::string_view QuestStart = "quest_start";
inline constexpr std::string_view LastLevel = "last_level";
inline constexpr std::string_view LastUpdate = "last_update";
inline constexpr std::string_view FinalPage = "final_page";
inline constexpr std::string_view QuestComplete = "quest_complete";
inline constexpr std::string_view Location = "loc_complete";
inline constexpr std::string_view Puzzle = "pzl_complete";
inline constexpr std::string_view Item = "item_found";
inline constexpr std::string_view Collection = "collection_compile";
}  // namespace ActivateType

// One page of the data.
struct Page {
  std::string id;
  std::string sprite;                    // empty: no picture to load
  std::string text;                      // a text id of kTextSection
  std::optional<std::string> alignment;  // none: the layout's
  std::optional<std::string> pack_id;    // none: the picture is always present
  std::string activate_type;
  Value key;               // a level number or a quest id
  std::optional<int> pos;  // story pages: 1 picture above, 2 picture below
  std::string update_ver = "1.0";
};

// The valid pages of one tab and those among them without a read mark.
struct TabIndex {
  std::vector<std::size_t> valid;  // the pages' places in the tab, in its order
  std::vector<int> position;       // per place in the tab: its position among the valid (from 1), 0
  std::set<int> unread;            // positions among the valid
};

// What the index was built from; a difference in any of them builds it anew.
struct IndexKey {
  std::weak_ptr<Table> save;
  std::weak_ptr<Table> quests;
  std::weak_ptr<Table> marks;
  std::int64_t level = 0;
  std::uint64_t quest_records = 0;
  std::uint64_t balance = 0;
};

struct Index {
  bool built = false;
  IndexKey key;
  std::uint64_t read_marks = 0;  // the read marks' revision the unread sets hold
  std::optional<double> next_unlock_level;
  std::vector<TabIndex> tabs;  // by the tab's position in `tabs` of the state
};

// The page data of both tabs, read once per run, and the index of their valid pages.
struct State {
  bool loaded = false;
  // Per tab, in its order.
  std::vector<std::pair<std::string, std::vector<Page>>> tabs;
  // Per tab (by its position in `tabs`), each page's position by its id.
  std::vector<std::unordered_map<std::string, std::size_t>> places;
  Index index;
};

// Reads the page data: a table per tab, each a list of page records with their `id`. A record
// without an id, activation kind or text, a `pos` other than 1 or 2, or a tab without the page
// "last_page_update" is a data error naming the file.
std::vector<std::pair<std::string, std::vector<Page>>> ReadPages(const TableRef& data,
                                                                 std::string_view file);

// Marks the three closing pages as read.
void Initialize();

int GetNumberOfValidPages(std::string_view page_type);
std::vector<std::string> GetValidPagesData(std::string_view page_type);
// The index-th valid page (from 1); "last_page_update" past the last one.
std::string GetValidPageId(std::string_view page_type, int index);
void IteratePages(std::string_view page_type, const std::function<void(const std::string&)>& fn);
// Whether the page is unlocked now, by its activation kind.
bool IsPageValid(std::string_view page_type, std::string_view page_id);

// The record's fields; an id without a record in its tab is a data error.
const Page& GetPage(std::string_view page_type, std::string_view page_id);
std::string GetPageSprite(std::string_view page_type, std::string_view page_id);
std::optional<std::string> GetPageTextAlignment(std::string_view page_type,
                                                std::string_view page_id);
std::optional<std::string> GetPageDownloadPackId(std::string_view page_type,
                                                 std::string_view page_id);
std::string GetPageActivateType(std::string_view page_type, std::string_view page_id);
Value GetPageActivateKey(std::string_view page_type, std::string_view page_id);
std::optional<int> GetPagePosition(std::string_view page_type, std::string_view page_id);
// The page's text; that of "last_page_level" receives the next unlock level.
std::string GetPageText(std::string_view page_type, std::string_view page_id);

// The lowest level at which a locked page unlocks (a quest page: the level at which the balance
// starts its quest), or none.
std::optional<double> GetNextPageUnlockLevel();
// The position, among the tab's valid pages, of the first one without a read mark; 1 when every
// valid page is read.
int GetUnreadPageIndex(std::string_view page_type);
int CountNotebookUnreadPages(std::string_view page_type);
// Both tabs together: the diary badge of the town map.
int CountAllUnreadPages();

}  // namespace qm::Notebook
