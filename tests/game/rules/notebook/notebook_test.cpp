// The diary's unlock rules and positions over a small page table: each activation kind at its
// edges, the next unlock level that the closing pages follow, the positions of the valid pages,
// the first unread page and the unread counts, the read marks shared by a page id in both tabs,
// the index of valid pages kept between calls and built anew by each change it follows from, and
// the data errors of the page table.
#include "game/rules/notebook/notebook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_access.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/base_fixture.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_notebook.h"
#include "game/profile/user/user_quests.h"
#include "game/store/user_saves.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// The quest of "station" starts by level-up at level 3; that of "diary" has no start level.
constexpr const char* kPages = R"(notebook_pages = {
  story = {
    { id = "first", text = "notebook_story_01_txt", activate_type = "level_up", key = 1 },
    { id = "station", text = "notebook_story_02_txt", activate_type = "quest_start", key = "StoryLineQuest_StationMaster", pos = 2 },
    { id = "shared", text = "notebook_story_03_txt", activate_type = "level_up", key = 2 },
    { id = "twelve", text = "notebook_story_04_txt", activate_type = "level_up", key = 12 },
    { id = "done_quest", text = "notebook_story_05_txt", activate_type = "quest_complete", key = "StoryLineQuest_FoundKey" },
    { id = "location", text = "notebook_story_05_txt", activate_type = "loc_complete", key = "PlatformLocation" },
    { id = "puzzle", text = "notebook_story_05_txt", activate_type = "pzl_complete", key = "MatchCardPuzzle" },
    { id = "item", text = "notebook_story_05_txt", activate_type = "item_found", key = "tool_item_hook" },
    { id = "collection", text = "notebook_story_05_txt", activate_type = "collection_compile", key = "collection_passenger" },
    { id = "unknown_kind", text = "notebook_story_05_txt", activate_type = "someday", key = 1 },
    { id = "last_page_level", text = "notebook_last_page_level_txt", activate_type = "last_level" },
    { id = "last_page_update", text = "notebook_last_page_update_txt", activate_type = "last_update" },
    { id = "final_empty_page", text = "notebook_final_empty_page_txt", activate_type = "final_page" },
  },
  char = {
    { id = "shared", text = "notebook_char_old_man_txt", activate_type = "level_up", key = 2 },
    { id = "diary", text = "notebook_char_baker_txt", activate_type = "quest_start", key = "SmallStoryQuest_OpenNotebook" },
    { id = "last_page_update", text = "notebook_last_page_update_txt", activate_type = "last_update" },
  },
})";

// These must match the quest keys in kPages letter for letter. The station id is also the
// quests_settings key in the balance, where its start level is found.
constexpr const char* kStationQuest = "StoryLineQuest_StationMaster";
constexpr const char* kDiaryQuest = "SmallStoryQuest_OpenNotebook";

// Base for the tests that need a whole notebook: the small kPages table stands where the
// notebook's own unit belongs, while the string table and the balance are the real ones. Expected
// texts and the quest start level of 3 therefore depend on shipped data.
class NotebookTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    CopySourceFile("assets/data/scripts/system/string-table.tbl");
    // GetPageText is compared with a finished sentence below, so the string table must be loaded
    // before a test asks for a page's text.
    SetStringTable(RequireUnit("assets/data/scripts/system/string-table", {"g_string_table"}));
    // The path is built from kPagesUnit, so the table follows the notebook if its unit moves.
    const std::filesystem::path pages =
        home_.path() / "game" / (std::string(Notebook::kPagesUnit) + ".tbl");
    // An ofstream creates the file but no folders; without this step the write would fail and
    // kPages would not be there.
    std::filesystem::create_directories(pages.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before anything reads it.
    std::ofstream(pages) << kPages;
    PublishShippedBalance();
  }
  static void Assign(const char* quest) { User::InitializeQuestData(quest); }
  // The list is returned by value, so a copy kept by a test stays as it was when progress changes.
  // Call it again to see the new state.
  static std::vector<std::string> Valid(std::string_view tab) {
    return Notebook::GetValidPagesData(tab);
  }
};

// ---- the rule of each kind

struct Progress {
  // Not explicit on purpose of use: the case tables write {11} or {1, {kStationQuest}} and rely on
  // the implicit conversion. The defaults mean no assigned quests and an untouched station quest.
  Progress(int64_t at_level, std::vector<const char*> quests = {}, bool completed = false,
           bool removed = false)
      : level(at_level),
        assigned(std::move(quests)),
        station_completed(completed),
        station_removed(removed) {}
  int64_t level;
  std::vector<const char*> assigned;
  // Both flags concern the station quest alone and make sense when it is also in the assigned
  // list.
  bool station_completed;
  bool station_removed;
};

// The order matters: a quest is assigned before it is completed, and its record is removed last,
// so a case with both flags ends without a record. Nothing is reset first, so a second call in one
// test builds on the progress already there.
void Apply(const Progress& p) {
  User::SetUserLevel(p.level);
  for (const char* quest : p.assigned) User::InitializeQuestData(quest);
  if (p.station_completed) User::SetQuestCompleted(kStationQuest);
  if (p.station_removed) User::QuestRemoveUseData(kStationQuest);
}

// One progress state and one page to ask about. The page type is the tab, "story" or "char", since
// the same id may stand in both.
struct RuleCase {
  const char* name;
  Progress progress;
  const char* page_type;
  const char* page_id;
  bool valid;
};

// GoogleTest finds this overload through the type's namespace and shows the case name in a failure
// instead of a dump of the object's bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.name;
}

class NotebookRuleTest : public NotebookTest, public ::testing::WithParamInterface<RuleCase> {};

// The single-page question and the tab's list are asked separately and must agree, so a change to
// one path that forgets the other fails here.
TEST_P(NotebookRuleTest, APageIsValidExactlyWhenItsKindsRuleHolds) {
  const RuleCase& c = GetParam();
  Apply(c.progress);
  EXPECT_EQ(Notebook::IsPageValid(c.page_type, c.page_id), c.valid);
  const std::vector<std::string> valid = Valid(c.page_type);
  EXPECT_EQ(std::find(valid.begin(), valid.end(), c.page_id) != valid.end(), c.valid);
}

// Level 50 is above the highest level key in kPages, 12, and the table's three quests are
// assigned. A page still locked in this state is not waiting for a level or for its quest to be
// assigned.
const Progress kEverything{50, {kStationQuest, kDiaryQuest, "StoryLineQuest_FoundKey"}};

// The level key is inclusive: with key 12, level 11 is locked while 12 and 13 are open. A
// quest_start page follows the quest's record, not its state, so completing the quest keeps the
// page and removing the record locks it again.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotebookRuleTest,
    ::testing::Values(
        RuleCase{"level_below_its_key", {11}, "story", "twelve", false},
        RuleCase{"level_at_its_key", {12}, "story", "twelve", true},
        RuleCase{"level_above_its_key", {13}, "story", "twelve", true},
        RuleCase{"quest_not_assigned", {5}, "story", "station", false},
        RuleCase{"quest_assigned", {1, {kStationQuest}}, "story", "station", true},
        RuleCase{"quest_completed_keeps_it", {1, {kStationQuest}, true}, "story", "station", true},
        RuleCase{"quest_record_removed_drops_it",
                 {1, {kStationQuest}, true, true},
                 "story",
                 "station",
                 false},
        RuleCase{"quest_complete_never", kEverything, "story", "done_quest", false},
        RuleCase{"loc_complete_never", kEverything, "story", "location", false},
        RuleCase{"pzl_complete_never", kEverything, "story", "puzzle", false},
        RuleCase{"item_found_never", kEverything, "story", "item", false},
        RuleCase{"collection_compile_never", kEverything, "story", "collection", false},
        RuleCase{"unknown_kind_never", kEverything, "story", "unknown_kind", false},
        RuleCase{"final_page_always", {1}, "story", "final_empty_page", true},
        // A locked page waits for level 2: the level page closes the tab.
        RuleCase{"last_level_while_a_level_waits", {1}, "story", "last_page_level", true},
        RuleCase{"last_update_while_a_level_waits", {1}, "story", "last_page_update", false},
        // Everything unlocked but the diary's quest, which has no start level.
        RuleCase{"last_level_when_nothing_waits",
                 {12, {kStationQuest}},
                 "story",
                 "last_page_level",
                 false},
        RuleCase{"last_update_when_nothing_waits",
                 {12, {kStationQuest}},
                 "story",
                 "last_page_update",
                 true}),
    ByName());

// ---- the next unlock level

struct NextLevelCase {
  const char* name;
  Progress progress;
  // Empty when no locked page can name a level, which differs from a level of 0.
  std::optional<double> level;
};

void PrintTo(const NextLevelCase& c, std::ostream* os) {
  *os << c.name;
}

class NotebookNextLevelTest : public NotebookTest,
                              public ::testing::WithParamInterface<NextLevelCase> {};

// At level 1 the locked pages offer 2 (shared), 3 (the station quest's start) and 12 (twelve), so
// the answer is 2. The optional is compared whole, so an empty answer is checked as strictly as a
// number.
TEST_P(NotebookNextLevelTest, TheLowestLevelOfALockedPageIsTheNextUnlock) {
  const NextLevelCase& c = GetParam();
  Apply(c.progress);
  EXPECT_EQ(Notebook::GetNextPageUnlockLevel(), c.level);
}

// The result may lie below the player's level: at level 5 without the station quest it is 3.
// Callers must not take it for a level still ahead. Once the quest is assigned, 12 is the lowest
// one left.
INSTANTIATE_TEST_SUITE_P(
    Levels, NotebookNextLevelTest,
    ::testing::Values(NextLevelCase{"the_shared_level_page_first", {1}, 2},
                      // The quest's start level (3) is below the level page's (12).
                      NextLevelCase{"then_the_quests_start_level", {2}, 3},
                      // A quest whose start level passed but that is not assigned still offers it.
                      NextLevelCase{"a_passed_quest_level_stays", {5}, 3},
                      NextLevelCase{"then_the_level_page", {5, {kStationQuest}}, 12},
                      // The diary's quest has no start level and offers nothing.
                      NextLevelCase{"nothing_waits", {12, {kStationQuest}}, std::nullopt}),
    ByName());

// At level 11 with the station quest assigned, "twelve" is the one page with a level left to wait
// for, so the text must carry its 12. Reaching it swaps the closing page in the same step.
TEST_F(NotebookTest, TheLevelPageAnnouncesTheNextUnlockUntilItIsReached) {
  Apply({11, {kStationQuest}});
  EXPECT_EQ(Notebook::GetPageText("story", "last_page_level"),
            "More of the story waits for you. New pages open at level 12.");
  EXPECT_EQ(Valid("story").back(), "final_empty_page");
  // The list keeps the table's order, so the level page comes just before the final page, which is
  // valid at any progress.
  EXPECT_EQ(Valid("story")[Valid("story").size() - 2], "last_page_level");
  User::SetUserLevel(12);
  EXPECT_EQ(Valid("story"), (std::vector<std::string>{"first", "station", "shared", "twelve",
                                                      "last_page_update", "final_empty_page"}));
}

// ---- positions, the first unread page and the counts

TEST_F(NotebookTest, ATabWithoutValidPagesCountsNothingAndShowsTheUpdatePage) {
  User::SetUserLevel(1);  // the character tab's level page waits for level 2
  EXPECT_EQ(Notebook::GetNumberOfValidPages("char"), 0);
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("char"), 0);
  // Positions start at 1, and an empty tab also answers 1 rather than 0. Passing that on to
  // GetValidPageId gives the update page, so a screen has something to show although the valid
  // count is 0.
  EXPECT_EQ(Notebook::GetUnreadPageIndex("char"), 1);
  EXPECT_EQ(Notebook::GetValidPageId("char", 1), "last_page_update");
}

// A position is good only until the next unlock. At first position 3 is the final page and 4 is
// past the end; assigning the station quest puts its page at 2 and moves the final page to 4. Keep
// the page id, not the position, across a change of progress.
TEST_F(NotebookTest, PositionsCountValidPagesAndMoveWhenAnEarlierPageUnlocks) {
  User::SetUserLevel(1);
  EXPECT_EQ(Valid("story"),
            (std::vector<std::string>{"first", "last_page_level", "final_empty_page"}));
  EXPECT_EQ(Notebook::GetValidPageId("story", 3), "final_empty_page");
  EXPECT_EQ(Notebook::GetValidPageId("story", 4), "last_page_update");
  Assign(kStationQuest);
  EXPECT_EQ(Notebook::GetValidPageId("story", 2), "station");
  EXPECT_EQ(Notebook::GetValidPageId("story", 4), "final_empty_page");
  int visited = 0;
  Notebook::IteratePages("story", [&](const std::string&) { ++visited; });
  // IteratePages visits the table's 13 story records, locked ones included, unlike the functions
  // that work with valid pages.
  EXPECT_EQ(visited, 13);
}

TEST_F(NotebookTest, TheFirstUnreadPageAndTheCountsFollowTheReadMarks) {
  Apply({2, {kStationQuest}});
  // Initialize marks the closing pages as read. Without it the level page and the final page would
  // be counted too, giving 5 unread instead of 3.
  Notebook::Initialize();  // the closing pages are never unread
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("story"), 3);
  EXPECT_EQ(Notebook::GetUnreadPageIndex("story"), 1);
  User::SetNotebookPageRead("first");
  User::SetNotebookPageRead("shared");
  // With "first" and "shared" read, the gap between them is found: "station" at position 2. The
  // read pages need not form an unbroken run.
  EXPECT_EQ(Notebook::GetUnreadPageIndex("story"), 2);
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("story"), 1);
  User::SetNotebookPageRead("station");
  // Every valid page read: back to the first position, not the last.
  EXPECT_EQ(Notebook::GetUnreadPageIndex("story"), 1);
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("story"), 0);
}

// The read mark is stored by page id without the tab. At level 2 "shared" is the one valid page of
// the character tab, so marking it clears that tab and leaves "first" as the whole total.
TEST_F(NotebookTest, APageIdInBothTabsIsReadInBothOnceShownInEither) {
  User::SetUserLevel(2);
  Notebook::Initialize();
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("char"), 1);
  User::SetNotebookPageRead("shared");
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("char"), 0);
  EXPECT_EQ(Notebook::CountAllUnreadPages(), 1);  // "first" is left in the story tab
}

TEST_F(NotebookTest, AfterInitializeTheClosingPagesRaiseNoBadgeEvenWhenTheyUnlockLater) {
  User::SetUserLevel(1);
  // Before Initialize the count is "first", the level page and the final page; afterwards just
  // "first" remains.
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("story"), 3);
  Notebook::Initialize();
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("story"), 1);
  Apply({12, {kStationQuest}});  // the update page unlocks now
  // The four are first, station, shared and twelve. The update page was marked while still locked,
  // so its unlocking adds nothing.
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("story"), 4);
  EXPECT_TRUE(Notebook::IsPageValid("story", "last_page_update"));
  EXPECT_TRUE(User::IsNotebookPageRead("last_page_update"));
}

// Fields left out of a record come back in different forms: no value for the position and the
// download pack, an empty text for the sprite, and "1.0" for update_ver. Code that tests for a
// missing field must use the right form.
TEST_F(NotebookTest, ThePagesFieldsAreTheRecordsOwn) {
  EXPECT_EQ(Notebook::GetPagePosition("story", "station"), 2);
  EXPECT_EQ(Notebook::GetPagePosition("story", "first"), std::nullopt);
  EXPECT_EQ(Notebook::GetPageDownloadPackId("story", "first"), std::nullopt);
  EXPECT_EQ(Notebook::GetPageSprite("story", "first"), "");
  EXPECT_EQ(Notebook::GetPageActivateKey("story", "twelve"), Value(12.0));
  EXPECT_EQ(Notebook::GetPageActivateType("char", "diary"), "quest_start");
  EXPECT_EQ(Notebook::GetPage("story", "first").update_ver, "1.0");
}

// ---- the index of valid pages

// Each case reads the tabs once (which builds the index), changes one thing it follows from and
// reads them again.
struct IndexCase {
  const char* name;
  Progress before;
  // Run after the index has been built, so it must reach the game state through the same setters
  // the game uses.
  std::function<void()> change;
  std::vector<std::string> story;
  std::optional<double> next_level;
  int unread;  // the story tab's after the change (the closing pages read before it)
};

void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << c.name;
}

class NotebookIndexTest : public NotebookTest, public ::testing::WithParamInterface<IndexCase> {};

// The two assertions do more than check the start: they make the notebook build its index and
// count unread pages before the change. Without these reads, a missing rebuild would go unnoticed
// because the first read would come after the change.
TEST_P(NotebookIndexTest, AChangeItFollowsFromBuildsItAnew) {
  const IndexCase& c = GetParam();
  Apply(c.before);
  Notebook::Initialize();
  ASSERT_FALSE(Valid("story").empty());
  ASSERT_GT(Notebook::CountNotebookUnreadPages("story"), 0);
  c.change();
  EXPECT_EQ(Valid("story"), c.story);
  EXPECT_EQ(Notebook::GetNumberOfValidPages("story"), static_cast<int>(c.story.size()));
  EXPECT_EQ(Notebook::GetNextPageUnlockLevel(), c.next_level);
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("story"), c.unread);
}

// The last case shows that read marks belong to the save. Empty data puts the player back to the
// first page, and since Initialize is not run again, the level page and the final page are unread
// too: 3 in all.
INSTANTIATE_TEST_SUITE_P(
    Changes, NotebookIndexTest,
    ::testing::Values(
        IndexCase{"a_level_up_adds_a_page",
                  {1},
                  [] { User::SetUserLevel(2); },
                  {"first", "shared", "last_page_level", "final_empty_page"},
                  3,
                  2},
        IndexCase{"an_assigned_quest_adds_its_page",
                  {2},
                  [] { User::InitializeQuestData(kStationQuest); },
                  {"first", "station", "shared", "last_page_level", "final_empty_page"},
                  12,
                  3},
        IndexCase{"a_removed_quest_record_takes_its_page",
                  {2, {kStationQuest}},
                  [] { User::QuestRemoveUseData(kStationQuest); },
                  {"first", "shared", "last_page_level", "final_empty_page"},
                  3,
                  2},
        // The closing page changes with the last locked one.
        IndexCase{"the_last_unlock_swaps_the_closing_page",
                  {11, {kStationQuest}},
                  [] { User::SetUserLevel(12); },
                  {"first", "station", "shared", "twelve", "last_page_update", "final_empty_page"},
                  std::nullopt,
                  4},
        IndexCase{"a_changed_balance_moves_the_next_unlock",
                  {2},
                  [] {
                    // The station quest's start moves from 3 to 7. At level 2 the locked pages now
                    // offer 7 and 12, so the next unlock is 7 while the page list stays the same.
                    Balance::StoreInLoadedData(
                        {"quests_settings", kStationQuest, "start_by_level_up"}, Value(7));
                  },
                  {"first", "shared", "last_page_level", "final_empty_page"},
                  7,
                  2},
        IndexCase{"another_save_starts_from_its_own_records",
                  {12, {kStationQuest}},
                  [] { UserSaves::SetData(Table::New()); },
                  {"first", "last_page_level", "final_empty_page"},
                  2,
                  3}),
    ByName());

// This uses the parameterized fixture without a case, so its body must not call GetParam, which
// needs one.
TEST_F(NotebookIndexTest, ATurnPastEitherEndFindsTheUpdatePage) {
  Apply({2, {kStationQuest}});
  const std::vector<std::string> story = Valid("story");
  // The out-of-range positions below are chosen for a list of five: 0 is just before it and 6 just
  // after. The test stops here if the size differs.
  ASSERT_EQ(story.size(), 5u);
  for (int index : {-1, 0, 6, 7})
    EXPECT_EQ(Notebook::GetValidPageId("story", index), "last_page_update") << index;
  EXPECT_EQ(Notebook::GetValidPageId("story", 1), "first");
  EXPECT_EQ(Notebook::GetValidPageId("story", 5), "final_empty_page");
  for (std::size_t i = 0; i < story.size(); ++i) {
    // The list counts from 0 and the notebook from 1, hence the added one.
    EXPECT_EQ(Notebook::GetValidPageId("story", static_cast<int>(i) + 1), story[i]);
    EXPECT_TRUE(Notebook::IsPageValid("story", story[i]));
  }
  EXPECT_FALSE(Notebook::IsPageValid("story", "twelve"));
  // The update page is handed out for a position outside the list even while it is itself locked,
  // so an id from GetValidPageId is not proof that the page is valid.
  EXPECT_FALSE(Notebook::IsPageValid("story", "last_page_update"));
}

TEST_F(NotebookIndexTest, ReadMarksOneByOneOrSeveralAtOnceMoveTheFirstUnreadPage) {
  Apply({2, {kStationQuest}});
  Notebook::Initialize();
  ASSERT_EQ(Notebook::CountNotebookUnreadPages("story"), 3);  // first, station, shared
  User::SetNotebookPageRead("station");                       // one mark past the first unread page
  EXPECT_EQ(Notebook::GetUnreadPageIndex("story"), 1);
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("story"), 2);
  User::SetNotebookPageRead("station");  // a page read again is no new mark
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("story"), 2);
  // The mark is kept although the page is locked. It has no effect on the counts until level 12
  // makes the page valid, which then arrives already read.
  User::SetNotebookPageRead("twelve");  // a locked page's mark counts nothing now
  User::SetNotebookPageRead("first");
  // "first" and "station" are read, so the first unread page is "shared" at position 3.
  EXPECT_EQ(Notebook::GetUnreadPageIndex("story"), 3);
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("story"), 1);
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("char"), 1);
  User::SetNotebookPageRead("shared");  // the one page of both tabs
  EXPECT_EQ(Notebook::CountAllUnreadPages(), 0);
  // The locked page read before it unlocks comes read.
  User::SetUserLevel(12);
  EXPECT_EQ(Notebook::CountNotebookUnreadPages("story"), 0);
  // With no unread page left the index returns to 1, so 1 alone does not tell whether the first
  // page is unread. Use the count for that.
  EXPECT_EQ(Notebook::GetUnreadPageIndex("story"), 1);
}

// ---- what the notebook refuses

TEST_F(NotebookTest, AnUnknownPageOrTabIsADataErrorAndAMissingIdAnAssertion) {
  EXPECT_THROW(Notebook::GetPageSprite("story", "nowhere"), GameError);
  // "twelve" exists in the story tab, but a lookup stays within the tab it is given.
  EXPECT_THROW(Notebook::GetPageSprite("char", "twelve"), GameError);
  EXPECT_THROW(Notebook::CountNotebookUnreadPages("diary"), GameError);
  // An empty tab or id is a mistake of the caller and raises an assertion, while a name that is
  // not in the table is a data error.
  EXPECT_THROW(Notebook::CountNotebookUnreadPages(""), GameAssertion);
  EXPECT_THROW(Notebook::GetPageSprite("story", ""), GameAssertion);
}

// The text is a whole page table in its source form; the error is a fragment that the message must
// contain, not the full message.
struct DataErrorCase {
  const char* name;
  const char* text;
  const char* error;
};

void PrintTo(const DataErrorCase& c, std::ostream* os) {
  *os << c.name;
}

// Built on RunTest, not NotebookTest: these cases hand their own table to ReadPages and need
// neither kPages nor the balance.
class NotebookDataErrorTest : public RunTest,
                              public ::testing::WithParamInterface<DataErrorCase> {};

TEST_P(NotebookDataErrorTest, ABadPageTableNamesItsFileLineAndWhatWasExpected) {
  const DataErrorCase& c = GetParam();
  DataReadResult read = ReadDataText(c.text, "notebook_pages.tbl");
  // The text must parse, so that the error examined below comes from the page rules and not from
  // the syntax.
  ASSERT_TRUE(read) << read.error;
  try {
    Notebook::ReadPages(read.table, "notebook_pages");
    // Reached when ReadPages accepts the bad table. FAIL records the failure and returns from the
    // test.
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    // The file name is the one given to ReadDataText, so the read table must carry its source
    // position along for ReadPages to report it.
    EXPECT_NE(std::string(e.what()).find("notebook_pages.tbl:"), std::string::npos) << e.what();
  }
}

// Several texts also lack the character tab and the update page, yet expect the error of a single
// story page. ReadPages must therefore report a bad page before it looks for what the whole table
// lacks; changing that order breaks these cases.
INSTANTIATE_TEST_SUITE_P(
    Errors, NotebookDataErrorTest,
    ::testing::Values(
        DataErrorCase{"a_tab_missing",
                      "x = {\n story = { { id = \"last_page_update\", text = \"t\", "
                      "activate_type = \"last_update\" } },\n}",
                      "expected the page list of the tab char"},
        DataErrorCase{"no_update_page",
                      "x = {\n story = {\n { id = \"a\", text = \"t\", activate_type = "
                      "\"final_page\" },\n },\n"
                      " char = {},\n}",
                      "the tab story has no page last_page_update"},
        DataErrorCase{
            "a_page_without_id",
            "x = {\n story = {\n { text = \"t\", activate_type = \"final_page\" },\n },\n}",
            "a page of story without an id"},
        DataErrorCase{"a_page_without_kind",
                      "x = {\n story = {\n { id = \"a\", text = \"t\" },\n },\n}",
                      "page a of story: expected an activate_type text"},
        DataErrorCase{
            "a_position_out_of_range",
            "x = {\n story = {\n { id = \"a\", text = \"t\", activate_type = \"final_page\", "
            "pos = 3 },\n },\n}",
            "page a of story: expected a pos of 1 or 2"},
        DataErrorCase{
            "a_page_twice",
            "x = {\n story = {\n { id = \"a\", text = \"t\", activate_type = \"final_page\" },\n"
            " { id = \"a\", text = \"t\", activate_type = \"final_page\" },\n },\n}",
            "page a twice in story"}),
    ByName());

}  // namespace
}  // namespace qm::testing
