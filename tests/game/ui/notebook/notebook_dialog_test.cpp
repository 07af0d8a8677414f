// The notebook dialog over the shipped pages on a playing screen that shows the diary badge: the
// start position of each tab, the page numbers and the glowing forward arrow; turning to the end of
// a tab; a tab switch marking its pages read and refreshing both badges and the screen's; the
// badge's rule while the notebook is or is not available; a picture whose pack is missing showing
// its download panel until the pack completes; the text's scroll bar; and the closing, which
// counts the notebook quest's task.
#include "game/ui/notebook/notebook_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/text_files.h"
#include "game/common/utils/strings.h"
#include "game/data/downloads/dlc_table.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/base_fixture.h"
#include "game/kit/base/pack_states.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/utils/badge_counter.h"
#include "game/profile/user/user.h"
#include "game/rules/managers/quest_callables.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/notebook/notebook.h"
#include "game/ui/notebook/notebook_download_status_panel.h"
#include "game/ui/notebook/notebook_page_view.h"
#include "game/ui/notebook/notebook_text_container.h"
#include "game/ui/quest/quests_function.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

// A playing screen that counts the notebook's reports of a shown page, handing itself to the
// notebook as the map hands its HUD.
class DiaryScreen : public PlayScreen, public UnreadNotebookPagesHost {
 public:
  explicit DiaryScreen(std::string id) : PlayScreen(std::move(id), nullptr, true) {}
  void OnDialogAttached(engine::Dialog& dialog) override {
    PlayScreen::OnDialogAttached(dialog);
    if (auto* user = dynamic_cast<UsesMapSlice<UnreadNotebookPagesHost>*>(&dialog))
      user->TakeMapSlice(this);
  }
  void UpdateUnreadNotebookPages() override {
    ++reports;
    unread_at_report = Notebook::CountAllUnreadPages();
  }
  int reports = 0;
  int unread_at_report = -1;  // what the screen's badge would show after the last report
};

// The quests whose assignment unlocks the first character pages.
const char* const kCharacterQuests[] = {
    "StoryLineQuest_StationMaster", "SmallStoryQuest_CompleteCollectionHomeReturn",
    "StoryLineQuest_ResearchMagicShopLocationInMode",
    "StoryLineQuest_ResearchLocationPoliceAtNight", "StoryLineQuest_TimedDelivery"};

class NotebookDialogTest : public BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    CopySourceFile("assets/data/scripts/system/string-table.tbl");
    SetStringTable(RequireUnit("assets/data/scripts/system/string-table", {"g_string_table"}));
    PublishShippedBalance();
    if (HasFatalFailure()) return;
    User::setNotebookAvailable(true);
    // Level 12: the story pages of levels 1, 2, 3, 6 and 12; six characters.
    User::SetUserLevel(12);
    for (const char* quest : kCharacterQuests) User::InitializeQuestData(quest);
    Notebook::Initialize();
    screen_ = LoadPlayScreen<DiaryScreen>("SelectorScreen");
    ASSERT_NE(screen_, nullptr);
  }
  NotebookDialog* Open() {
    NotebookDialog::OpenInstance(screen_);
    Frames(60);
    NotebookDialog* dialog = NotebookDialog::GetInstance(screen_);
    EXPECT_TRUE(dialog && dialog->IsOpened());
    return dialog;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Frame(16);
  }
  // Marks the first `count` valid pages of the tab read.
  static void ReadFirst(std::string_view tab, int count) {
    const std::vector<std::string> ids = Notebook::GetValidPagesData(tab);
    for (int i = 0; i < count && i < static_cast<int>(ids.size()); ++i)
      User::SetNotebookPageRead(ids[static_cast<std::size_t>(i)]);
  }
  static void ReadAll() {
    for (std::string_view tab : Notebook::PageTypes) ReadFirst(tab, 100);
  }

  DiaryScreen* screen_ = nullptr;
};

// ---- where each tab opens

struct StartCase {
  const char* name;
  const char* tab;
  int read_before;  // the first valid pages of the tab read before the opening
  int position;
  int first_number;
  int second_number;
  bool bright;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class NotebookStartTest : public NotebookDialogTest,
                          public ::testing::WithParamInterface<StartCase> {};

TEST_P(NotebookStartTest, EachTabOpensAtItsFirstUnreadPageOneBackWhenThatIsEven) {
  const StartCase& c = GetParam();
  if (c.read_before < 0)
    ReadAll();
  else
    ReadFirst(c.tab, c.read_before);
  NotebookDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  if (std::string_view(c.tab) == "story") dialog->OnStoryButtonClick();
  NotebookPageView* view = dialog->page_view();
  EXPECT_EQ(view->Current()->GetIndex(), c.position);
  if (std::string_view(c.tab) == "story") {
    EXPECT_EQ(view->story()->left()->page_number()->text(), std::to_string(c.first_number));
    EXPECT_EQ(view->story()->right()->page_number()->text(), std::to_string(c.second_number));
  } else {
    EXPECT_EQ(view->characters()->page()->page_number()->text(), std::to_string(c.first_number));
    EXPECT_EQ(view->characters()->second_number()->text(), std::to_string(c.second_number));
  }
  EXPECT_EQ(dialog->IsNextButtonBright(), c.bright);
  EXPECT_EQ(dialog->next_btn()->sprites().up,
            c.bright ? "notebook_right_btn_bright_spr" : "notebook_right_btn_up_spr");
}

INSTANTIATE_TEST_SUITE_P(
    Positions, NotebookStartTest,
    ::testing::Values(
        // Story pages 1 to 3 read: the first unread is 4, on the spread (3, 4); once it is read,
        // page 5 waits ahead.
        StartCase{"story_unread_at_4", "story", 3, 3, 3, 4, true},
        StartCase{"story_unread_at_5", "story", 4, 5, 5, 6, true},
        StartCase{"story_unread_at_2", "story", 1, 1, 1, 2, true},
        StartCase{"story_unread_at_3", "story", 2, 3, 3, 4, true},
        // Characters 1 to 3 read: page 3 (numbered 5 and 6) with page 4 unread ahead.
        StartCase{"char_unread_at_4", "char", 3, 3, 5, 6, true},
        StartCase{"char_unread_at_5", "char", 4, 5, 9, 10, true},
        // Every page read: both tabs at the first page, nothing ahead.
        StartCase{"char_all_read", "char", -1, 1, 1, 2, false},
        StartCase{"story_all_read", "story", -1, 1, 1, 2, false}),
    ByName());

TEST_F(NotebookDialogTest, TheForwardArrowGlowsUntilTheLastUnreadStoryPageIsShown) {
  NotebookDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  dialog->OnStoryButtonClick();
  // (1, 2) shown and read: page 3 is the first unread, after the spread's right page.
  EXPECT_EQ(Notebook::GetUnreadPageIndex("story"), 3);
  EXPECT_TRUE(dialog->IsNextButtonBright());
  for (int i = 0; i < 10 && dialog->next_btn()->IsEnabled(); ++i) dialog->OnNextButtonClick();
  // The last whole spread shown: the closing page past it was read at the map's arrival.
  EXPECT_EQ(Notebook::GetUnreadPageIndex("story"), 1);
  EXPECT_FALSE(dialog->next_btn()->IsEnabled());
  EXPECT_FALSE(dialog->IsNextButtonBright());
  EXPECT_EQ(dialog->story_counter()->text(), "0");
  EXPECT_FALSE(dialog->story_counter()->IsEnabled());
}

// ---- turning

TEST_F(NotebookDialogTest, TurningForwardStopsAtTheLastWholeSpreadOfAnOddTab) {
  ReadAll();
  NotebookDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  dialog->OnStoryButtonClick();
  const int valid = Notebook::GetNumberOfValidPages("story");
  ASSERT_EQ(valid % 2, 1) << "the story tab at level 12 has an odd number of pages";
  NotebookPageView* view = dialog->page_view();
  for (int i = 0; i < 10 && dialog->next_btn()->IsEnabled(); ++i) dialog->OnNextButtonClick();
  EXPECT_EQ(view->story()->left()->GetIndex(), valid - 2);
  EXPECT_EQ(view->story()->right()->GetIndex(), valid - 1);
  EXPECT_FALSE(dialog->next_btn()->IsEnabled());
  EXPECT_TRUE(dialog->prev_btn()->IsEnabled());
  dialog->OnNextButtonClick();  // a turn that is not allowed only refreshes
  EXPECT_EQ(view->story()->left()->GetIndex(), valid - 2);
  for (int i = 0; i < 10 && dialog->prev_btn()->IsEnabled(); ++i) dialog->OnPrevButtonClick();
  EXPECT_EQ(view->story()->left()->GetIndex(), 1);
  EXPECT_FALSE(dialog->prev_btn()->IsEnabled());
}

TEST_F(NotebookDialogTest, TheCharacterTabTurnsOnePageAtATimeAndRenumbersItsSpread) {
  ReadAll();
  NotebookDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  NotebookSpreadPage* characters = dialog->page_view()->characters();
  dialog->OnNextButtonClick();
  EXPECT_EQ(characters->GetIndex(), 2);
  EXPECT_EQ(characters->page()->page_number()->text(), "3");
  EXPECT_EQ(characters->second_number()->text(), "4");
  EXPECT_EQ(characters->page()->page_id(), "char_stationmaster");
  const int valid = Notebook::GetNumberOfValidPages("char");
  for (int i = 0; i < 20 && dialog->next_btn()->IsEnabled(); ++i) dialog->OnNextButtonClick();
  EXPECT_EQ(characters->GetIndex(), valid);
}

// ---- reading and the badges

TEST_F(NotebookDialogTest, ASwitchOfTabsMarksItsPagesReadAndRefreshesBothBadgesAndTheScreens) {
  NotebookDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // The character tab opened on its first page and read it.
  EXPECT_TRUE(User::IsNotebookPageRead("char_old_man"));
  EXPECT_FALSE(User::IsNotebookPageRead("story_01"));
  const int story_before = Notebook::CountNotebookUnreadPages("story");
  EXPECT_EQ(dialog->story_counter()->text(), std::to_string(story_before));
  EXPECT_TRUE(dialog->story_counter()->dark());
  EXPECT_FALSE(dialog->char_counter()->dark());
  const int reports = screen_->reports;
  dialog->OnStoryButtonClick();
  EXPECT_TRUE(User::IsNotebookPageRead("story_01"));
  EXPECT_TRUE(User::IsNotebookPageRead("story_03"));
  EXPECT_EQ(dialog->story_counter()->text(), std::to_string(story_before - 2));
  EXPECT_FALSE(dialog->story_counter()->dark());
  EXPECT_TRUE(dialog->char_counter()->dark());
  EXPECT_FALSE(dialog->story_btn()->IsEnabled());
  EXPECT_TRUE(dialog->char_btn()->IsEnabled());
  // One report for the spread, once both its pages are read: the screen's badge counts neither.
  EXPECT_EQ(screen_->reports, reports + 1);
  EXPECT_EQ(screen_->unread_at_report, Notebook::CountAllUnreadPages());
}

TEST_F(NotebookDialogTest, ABadgeAtZeroHidesWhileAvailableAndOnlyRenumbersWhileNot) {
  auto counter = BadgeCounter::Make("badge", BadgeCounter::kUnreadPagesLayout);
  counter->SetCheckUpdateCallback([] { return User::isNotebookAvailable(); });
  counter->Enable(true);
  counter->Update(0);
  EXPECT_FALSE(counter->IsEnabled());
  counter->Update(std::nullopt);
  EXPECT_EQ(counter->text(), "0");
  counter->Update(4);
  EXPECT_TRUE(counter->IsEnabled());
  EXPECT_EQ(counter->text(), "4");
  DataReadResult read =
      engine::ReadDataFile(std::string(QM_SOURCE_DIR) + "/assets/downloadable/balance.tbl",
                           DataReadOptions{"balance", true});
  ASSERT_TRUE(read) << read.error;
  read.table->Set("notebook_available", false);
  Balance::Publish(Balance::Ref(Value(read.table)));
  ASSERT_FALSE(User::isNotebookAvailable());
  counter->Update(0);
  EXPECT_EQ(counter->text(), "0");
  EXPECT_TRUE(counter->IsEnabled());
  // The looks differ in the badge's sprite only.
  const std::string font = counter->message_lbl()->font();
  counter->MakeDark(true);
  EXPECT_EQ(counter->back_img()->sprite(), "diary_counter_dark_back_spr");
  EXPECT_EQ(counter->message_lbl()->font(), font);
  counter->SetPos(100, 50);
  EXPECT_EQ(counter->back_img()->rect(), (engine::Rect{100, 50, 36, 36}));
  EXPECT_EQ(counter->message_lbl()->rect(), (engine::Rect{100, 49, 36, 36}));
}

// ---- the pictures' content packs

TEST_F(NotebookDialogTest, APictureWhosePackIsMissingShowsItsPanelUntilThePackCompletes) {
  engine::DeviceProfile device = engine::Device();
  device.downloads_enabled = true;
  engine::SetDevice(device);
  Dlc::Set(Table::Map({{"downloads", Table::Map({{"NotebookPages01", Table::New()}})}}));
  auto packs = std::make_shared<PackStates>();
  services::Install(packs);
  // The story opens on (5, 6): both pictures come in the first pages pack.
  ReadFirst("story", 4);
  NotebookDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  dialog->OnStoryButtonClick();
  NotebookPage* left = dialog->page_view()->story()->left();
  ASSERT_EQ(left->page_id(), "story_06");
  EXPECT_TRUE(left->download_panel()->IsVisible());
  EXPECT_FALSE(left->image()->IsVisible());
  EXPECT_EQ(left->download_panel()->pack_id(), "NotebookPages01");
  // The panel sits on the picture's box.
  const engine::Rect panel = left->download_panel()->rect();
  const engine::Rect box = left->image()->rect();
  EXPECT_DOUBLE_EQ(panel.x + panel.w / 2, box.x + box.w / 2);
  EXPECT_DOUBLE_EQ(panel.y + panel.h / 2, box.y + box.h / 2);

  packs->states["NotebookPages01"] = services::DownloadState::Completed;
  Frames(70);
  EXPECT_TRUE(dialog->IsOpened());
  EXPECT_FALSE(left->download_panel()->IsVisible());
  EXPECT_TRUE(left->image()->IsVisible());
  EXPECT_EQ(left->image()->sprite(), "notebook_story_06_spr");
}

// ---- the text

TEST_F(NotebookDialogTest, ATextTallerThanItsAreaScrollsInStepsOfFiftyWithItsBar) {
  NotebookDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  NotebookTextContainer* text = dialog->page_view()->characters()->page()->text();
  EXPECT_FALSE(text->scrolls());
  EXPECT_FALSE(text->scrollbar()->IsVisible());
  // The text stands in its view, which is its area widened by one on each side.
  EXPECT_DOUBLE_EQ(text->label()->x(), text->view()->x() + 1);
  EXPECT_DOUBLE_EQ(text->label()->y(), text->view()->y() + 1);
  std::string long_text;
  for (int i = 0; i < 80; ++i) long_text += "A page of the diary that runs on and on. ";
  text->Update(long_text, std::nullopt, std::nullopt);
  EXPECT_TRUE(text->scrolls());
  EXPECT_TRUE(text->scrollbar()->IsVisible());
  EXPECT_EQ(text->view()->PageSize().y, NotebookTextContainer::kPageStep);
  EXPECT_GT(text->label()->height(), text->view()->height());
  EXPECT_DOUBLE_EQ(text->scrollbar()->rect().x + text->scrollbar()->width(),
                   text->label()->rect().x + text->label()->width());
  text->view()->ScrollToPage(0, 1);
  EXPECT_DOUBLE_EQ(text->view()->Offset().y, 50);
}

// ---- closing

TEST_F(NotebookDialogTest, ClosingCountsTheNotebookQuestsTaskAndLeavesNothingQueued) {
  QuestsFunction::RegisterActions();
  QuestCallables::RegisterProfileCallables();
  QuestManager::Initialize();
  User::InitializeQuestData(Notebook::QuestId);
  User::InitializeQuestTask(Notebook::QuestId, 1, {Notebook::QuestTaskId, nullptr});
  ASSERT_TRUE(QuestManager::IsTaskCountable(Notebook::QuestId, Notebook::QuestTaskId));
  NotebookDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  engine::ClearAudioRecord();
  Tap(dialog->close_btn());
  Frames(60);
  EXPECT_TRUE(dialog->IsClosed());
  EXPECT_EQ(Sounds("notebook_pages_snd"), 1);
  EXPECT_EQ(Sounds("int_dialog_close_snd"), 1);
  EXPECT_TRUE(User::IsQuestTaskCompleted(Notebook::QuestId, Notebook::QuestTaskId));
  EXPECT_TRUE(SavedQueueIds("SelectorScreen").empty());
}

}  // namespace
}  // namespace qm::testing
