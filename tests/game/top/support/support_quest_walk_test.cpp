// The tester's quest walk on a super user's town map, on a tablet and a phone: the condition view
// and the completion preview as the player sees them with their three buttons at the layouts'
// third variant in every mode, Complete and Next stepping through the quests by running number
// (round to number 1) and through a version's and an event's lists (to their end), Get Id copying
// the exact id, the version view's seven version jumps and its event buttons, and a whole walk
// leaving the save as it found it: no quest given, counted or paid, no dialog record written, the
// quests that wait for their reward still waiting.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/save_text.h"
#include "engine/clipboard.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/label.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/base/ui_steps.h"
#include "game/layout_check/layout_check.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_resources.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/rules/support/support_quests.h"
#include "game/store/user_saves.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_main_dialog.h"
#include "game/top/support/support_map_fixture.h"
#include "game/top/support/support_quest_complete_dialog.h"
#include "game/top/support/support_quest_condition_dialog.h"
#include "game/top/support/support_quest_version_view_dialog.h"
#include "game/top/support/support_quest_walk_buttons.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/social/social_web_object.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"

namespace qm::testing {
namespace {

// Drives the tester's quest dialogs with simulated taps and the Back key, running frames after an
// action so that its animation is over before the state is read. The fixture fetches the dialogs
// from the support overlay: Show opens the condition view on a quest, and Step makes one round
// from there through the preview to the next condition view. What Next opens depends on state
// shared through Support, namely the view mode, the version and event lists and the viewed quests,
// so a test sets the mode and its list before it walks. Tests that cover both devices start a
// fresh run for each of them.
struct WalkDevice {
  const char* name;
  engine::DeviceProfile device;
  // Names the device's table in a layout unit and has to match the size given in the device
  // profile, since the expected button rectangles are read from that table.
  const char* layout_key;
};

std::vector<WalkDevice> WalkDevices() {
  return {{"tablet", Device("tablet", 1024, 768), "1024x768"},
          {"phone", Device("smartphone", 480, 320), "480x320"}};
}

class SupportQuestWalkTest : public SupportMapTest {
 protected:
  // Asks the overlay on each call instead of keeping a pointer. Tests open the view in one call
  // and read its state in the next, so they rely on CreateTool returning the standing dialog. A
  // tool of another type gives null.
  static SupportQuestConditionDialog* Condition() {
    return dynamic_cast<SupportQuestConditionDialog*>(
        Overlay()->CreateTool(SupportTool::QuestCondition));
  }
  static SupportQuestCompleteDialog* Preview() {
    return dynamic_cast<SupportQuestCompleteDialog*>(
        Overlay()->CreateTool(SupportTool::QuestComplete));
  }
  // The condition view of the quest, opened as the hub opens it, after its opening.
  static SupportQuestConditionDialog* Show(const std::string& quest_id) {
    SupportQuestConditionDialog* condition = Condition();
    // Null goes back to the caller, which asserts on it; no frames run in that case.
    if (!condition) return nullptr;
    // The quest is set before Open, so the view is already filled when its opening starts.
    condition->SetQuestId(quest_id);
    condition->Open();
    Frames(600);
    return condition;
  }
  // Complete on the condition view, then Next on the preview: the quest the walk shows next, or
  // none when nothing opened.
  static std::optional<std::string> Step() {
    Tap(Condition()->complete_btn());
    Frames(800);
    // A preview that did not open returns a text of its own. If it returned nullopt, a broken
    // Complete button would look like the proper end of a list.
    if (!Preview()->IsOpened()) return "<no preview>";
    Tap(Preview()->next_btn());
    Frames(800);
    // Next has closed the preview by now, so a condition view that is not open means the walk had
    // no further quest.
    if (!Condition()->IsOpened()) return std::nullopt;
    return Condition()->quest_id();
  }
  static std::string Id(double number) {
    return SupportQuests::getQuestIdBySupportIndex(number).value_or("<none>");
  }
  // Quests without a running number are passed over: numbers 4, none and 9 give 9. With no
  // numbered quest at all the result is 0.
  static long long HighestNumber() {
    long long highest = 0;
    for (const auto& [id, record] : QuestManager::GetState().quests)
      if (record.support_index && *record.support_index > highest) highest = *record.support_index;
    return highest;
  }
  // What the layout check finds wrong with the open dialog as it stands on the stage.
  static std::vector<std::string> LayoutFindings(const engine::Dialog& dialog) {
    return LayoutCheck::CheckOnStage(dialog);
  }
  // Turns a section of the save into text, so that two moments can be compared by content and a
  // difference is readable in the failure. A plain value is wrapped in a one-entry table, because
  // the writer is given a table in both cases.
  static std::string SaveSection(const char* key) {
    const Value section = UserSaves::Data()->RawGet(key);
    return section.IsTable() ? WriteSaveText(DeepCopy(section.AsTable()))
                             : WriteSaveText(Table::Map({{"value", section}}));
  }
};

TEST_F(SupportQuestWalkTest, TheButtonsStandAtTheThirdVariantInEveryModeOnBothDevices) {
  for (const WalkDevice& d : WalkDevices()) {
    SCOPED_TRACE(d.name);
    // Lives for one pass of the loop, so the first device's run is torn down before the second
    // device starts.
    TestRun run;
    ASSERT_TRUE(StartSuperUser(d.device));
    // A quest of each task count (and a time-limited one where the data holds one).
    std::map<int, std::string> by_mode;
    for (const std::string& id : QuestManager::GetState().order) {
      const QuestRecord* record = QuestsAccess::GetQuestData(id);
      // A time limit outranks the task count: a limited quest with two tasks is filed under 4, an
      // unlimited one under 2.
      const int mode =
          Balance::IsQuestHasTimeLimit(id) ? 4 : static_cast<int>(record->Tasks.size());
      // emplace leaves an existing entry alone, so the first quest in the game's order stands for
      // its mode.
      by_mode.emplace(mode, id);
    }
    // With fewer modes in the data the loop below would pass while covering too little.
    ASSERT_GE(by_mode.size(), 3u);
    const TableRef condition_desc =
        LayoutFields::TableAt(RequireUnit(QuestConditionDialog::kLayoutUnit), d.layout_key);
    const TableRef preview_desc =
        LayoutFields::TableAt(RequireUnit(QuestCompleteDialog::kLayoutUnit), d.layout_key);
    // Reads the rectangle at key 3 of the button's entry. The expected places thus come from the
    // layout data itself, and moving a button there needs no change here.
    auto third = [](const TableRef& desc, const char* id) {
      return LayoutFields::RectAt(LayoutFields::TableAt(LayoutFields::TableAt(desc, id), 3));
    };
    for (const auto& [mode, quest] : by_mode) {
      SCOPED_TRACE(quest);
      SupportQuestConditionDialog* condition = Show(quest);
      ASSERT_NE(condition, nullptr);
      ASSERT_TRUE(condition->IsOpened());
      EXPECT_FALSE(condition->ok_btn()->IsVisible());
      EXPECT_EQ(condition->complete_btn()->rect(), third(condition_desc, "complete_btn"));
      EXPECT_EQ(condition->get_id_btn()->rect(), third(condition_desc, "get_id_btn"));
      EXPECT_EQ(condition->quest_id_btn()->rect(), third(condition_desc, "quest_id_btn"));
      EXPECT_EQ(condition->quest_id_btn()->text(), quest);
      EXPECT_EQ(condition->complete_btn()->caption().font, "all_white_normal_04_fnt");
      // Comparing with an empty list, rather than asking whether it is empty, prints the findings
      // when the comparison fails.
      EXPECT_EQ(LayoutFindings(*condition), std::vector<std::string>{});
      Tap(condition->complete_btn());
      Frames(800);
      SupportQuestCompleteDialog* preview = Preview();
      ASSERT_TRUE(preview->IsOpened());
      EXPECT_EQ(preview->quest_id(), quest);
      EXPECT_FALSE(preview->ok_btn()->IsVisible());
      EXPECT_TRUE(preview->social_web()->IsVisible());
      EXPECT_EQ(preview->next_btn()->rect(), third(preview_desc, "next_btn"));
      EXPECT_EQ(preview->get_id_btn()->rect(), third(preview_desc, "get_id_btn"));
      EXPECT_EQ(preview->quest_id_btn()->rect(), third(preview_desc, "quest_id_btn"));
      EXPECT_EQ(preview->quest_id_btn()->text(), quest);
      EXPECT_EQ(LayoutFindings(*preview), std::vector<std::string>{});
      // Dismissing the preview leaves both views closed, which is the state the next quest's Show
      // starts from.
      engine::PressKey(engine::Key::Back);
      Frames(800);
      EXPECT_TRUE(preview->IsClosed());
      EXPECT_TRUE(Condition()->IsClosed()) << "a dismissed preview opens nothing";
    }
  }
}

TEST_F(SupportQuestWalkTest, NextInTheWalkAllStepsByNumberAndStartsOverAtNumberOne) {
  ASSERT_TRUE(StartSuperUser());
  // Set before the walk starts, because the mode decides how Next picks the following quest.
  Support::SetQuestViewMode(Support::QuestView::ALL);
  ASSERT_NE(Show(Id(1)), nullptr);
  EXPECT_EQ(Condition()->complete_btn()->text(), "Complete 1");
  Tap(Condition()->complete_btn());
  Frames(800);
  EXPECT_EQ(Preview()->next_btn()->text(), "Quest #1\n Next");
  Tap(Preview()->next_btn());
  Frames(800);
  ASSERT_TRUE(Condition()->IsOpened());
  EXPECT_EQ(Condition()->quest_id(), Id(2));
  EXPECT_EQ(Condition()->complete_btn()->text(), "Complete 2");
  // The view stands on number 2 after the manual round above, so one more round has to reach
  // number 3.
  EXPECT_EQ(Step(), Id(3));
  // The highest number leads back to number 1.
  const long long highest = HighestNumber();
  // A highest number above 3 is one the first leg has not shown, so its viewed mark below can only
  // come from the round that wraps.
  ASSERT_GT(highest, 3);
  // Step left the view open on number 3; it is closed so that the highest quest gets a full
  // opening of its own.
  Condition()->Close();
  Frames(800);
  ASSERT_NE(Show(Id(static_cast<double>(highest))), nullptr);
  EXPECT_EQ(Step(), Id(1));
  // The quests passed with Next are the viewed ones.
  EXPECT_FALSE(Support::ViewedQuests()->Get(Id(1)).IsNil());
  EXPECT_FALSE(Support::ViewedQuests()->Get(Id(static_cast<double>(highest))).IsNil());
}

TEST_F(SupportQuestWalkTest, NextInAListWalkTakesTheListToItsEndAndThenOpensNothing) {
  ASSERT_TRUE(StartSuperUser());
  // Numbers 5 and 9 do not follow 1 or each other, so a walk that went by number would show 2 and
  // fail.
  const std::vector<std::string> list = {Id(5), Id(9)};
  // The second pass uses quests the first has already walked through, and still expects both of
  // them.
  for (const char* mode : {"version", "support_type"}) {
    SCOPED_TRACE(mode);
    // The mode selects the list Next takes from. The conditional below yields a reference to the
    // stored list of that mode, and the assignment fills that list itself, not a copy.
    Support::SetQuestViewMode(mode);
    (std::string(mode) == "version" ? Support::ViewQuestsByVersion()
                                    : Support::ViewQuestsBySupportType()) = list;
    // The starting quest is not in the list: from 1 the rounds show 5, then 9, then nothing.
    ASSERT_NE(Show(Id(1)), nullptr);
    EXPECT_EQ(Step(), list[0]);
    EXPECT_EQ(Step(), list[1]);
    EXPECT_EQ(Step(), std::nullopt);
    EXPECT_TRUE(Preview()->IsClosed());
  }
}

TEST_F(SupportQuestWalkTest, GetIdCopiesTheExactIdFromBothViews) {
  ASSERT_TRUE(StartSuperUser());
  const std::string quest = Id(4);
  ASSERT_NE(Show(quest), nullptr);
  // Some other text is put there first, so a button that copies nothing is caught.
  engine::SetClipboardText("something else");
  Tap(Condition()->get_id_btn());
  EXPECT_EQ(engine::GetClipboardText(), quest);
  EXPECT_TRUE(Condition()->IsOpened());
  auto* map = dynamic_cast<ScriptBaseScreen*>(engine::CurrentScreen());
  ASSERT_NE(map, nullptr);
  ASSERT_FALSE(map->GetDebugPopup()->Messages().empty());
  // The newest message stands at the end of the popup's list.
  EXPECT_EQ(map->GetDebugPopup()->Messages().back().label->text(), quest + " copied to clipboard");
  Tap(Condition()->complete_btn());
  Frames(800);
  // The condition view left the same id on the clipboard. Without this reset the preview's button
  // could do nothing and the comparison below would still hold.
  engine::SetClipboardText("");
  Tap(Preview()->get_id_btn());
  EXPECT_EQ(engine::GetClipboardText(), quest);
  EXPECT_TRUE(Preview()->IsOpened());
}

TEST_F(SupportQuestWalkTest, AWholeWalkGivesCountsAndPaysNothingAndWritesNoRecord) {
  SelectorScreen* map = StartSuperUser();
  ASSERT_NE(map, nullptr);
  Frames(5000);
  // A quest of the column completed by play waits for its reward in the game's own dialog.
  std::string waiting;
  // The empty() test keeps the first match; the loop runs on but no longer overwrites it.
  for (const std::string& id : QuestManager::GetState().order)
    if (User::IsQuestAssigned(id) && !User::IsQuestCompleted(id) && waiting.empty()) waiting = id;
  ASSERT_FALSE(waiting.empty());
  // Each task is counted up one at a time to its amount, so an amount of 3 makes three calls. A
  // task without an amount gets none.
  for (const QuestTaskRecord& task : QuestsAccess::GetQuestData(waiting)->Tasks)
    for (double n = Balance::GetQuestTaskAmount(waiting, task.id).value_or(0); n > 0; --n)
      QuestManager::IncreaseTaskCounter(waiting, task.id);
  Frames(3000);
  QuestCompleteDialog* game_dialog = map->quests_cnt()->quest_complete_dlg();
  ASSERT_NE(game_dialog, nullptr);
  ASSERT_EQ(game_dialog->QuestQueue(), std::vector<std::string>{waiting});
  // Closed without taking the reward, so the quest stays in the queue; the last expectation of the
  // test relies on that.
  game_dialog->Close();
  Frames(800);
  // The snapshot comes after the quest was completed by play, so what that legitimately changed
  // belongs to the baseline and only the walk can cause a difference.
  const double money = User::GetMoneyValue();
  const double stamps = User::GetPremiumValue();
  std::map<std::string, std::string> before;
  for (const char* key : {"quests", "dialogs", "items", "money", "experience"})
    before[key] = SaveSection(key);
  Support::SetQuestViewMode(Support::QuestView::ALL);
  // An open quest of the column, shown in the walk: its rows' skip (which pays in the game's own
  // view) and location buttons do nothing.
  std::string open;
  for (const std::string& id : QuestManager::GetState().order)
    if (User::IsQuestAssigned(id) && !User::IsQuestCompleted(id) && open.empty()) open = id;
  ASSERT_FALSE(open.empty());
  ASSERT_NE(Show(open), nullptr);
  // Counts real taps, so the test cannot pass just because no row had a button to tap.
  int tapped = 0;
  // Rows are numbered from 1 up to and including kRows; those the quest does not use are absent or
  // hidden and are skipped.
  for (int row = 1; row <= QuestConditionDialog::kRows; ++row) {
    TaskDescContainer* task = Condition()->task_row(row);
    if (!task || !task->IsVisible()) continue;
    // Both buttons must be disabled even when they are not shown, but only a shown one can be
    // tapped. Should a tap pay or count something after all, the snapshot comparison below reveals
    // it.
    for (engine::Button* button : {task->task_buy_button(), task->task_position_button()}) {
      EXPECT_FALSE(button->IsEnabled());
      if (button->IsShown()) {
        Tap(button);
        ++tapped;
      }
    }
  }
  EXPECT_GT(tapped, 0) << open;
  Frames(800);
  ASSERT_TRUE(Condition()->IsOpened());
  Condition()->Close();
  Frames(800);
  ASSERT_NE(Show(Id(1)), nullptr);
  // Five rounds lead from number 1 to number 6; the assertion stops at the first wrong quest, as
  // later rounds would only repeat the error.
  for (int i = 2; i <= 6; ++i) ASSERT_EQ(Step(), Id(i));
  // Number 6 is previewed too but dismissed with Back, so the walk also covers leaving without
  // Next.
  Tap(Condition()->complete_btn());
  Frames(800);
  engine::PressKey(engine::Key::Back);
  Frames(800);
  ASSERT_TRUE(Preview()->IsClosed());
  EXPECT_EQ(User::GetMoneyValue(), money);
  EXPECT_EQ(User::GetPremiumValue(), stamps);
  for (const auto& [key, text] : before) EXPECT_EQ(SaveSection(key.c_str()), text) << key;
  for (int i = 1; i <= 6; ++i) {
    // The quest completed by play may itself carry one of these numbers, so it is left out.
    if (Id(i) != waiting) {
      EXPECT_FALSE(User::IsQuestCompleted(Id(i))) << Id(i);
    }
  }
  EXPECT_EQ(game_dialog->QuestQueue(), std::vector<std::string>{waiting});
}

TEST_F(SupportQuestWalkTest,
       TheVersionViewsSevenJumpsWalkTheirVersionsAndTheEventButtonsTheirEvents) {
  for (const WalkDevice& d : WalkDevices()) {
    SCOPED_TRACE(d.name);
    TestRun run;
    ASSERT_TRUE(StartSuperUser(d.device));
    SupportContainer* overlay = Overlay();
    overlay->OpenTool(SupportTool::QuestVersionView);
    Frames(400);
    // This pointer is used again after the view has been closed and reopened further down, which
    // relies on the overlay keeping the same dialog.
    auto* view = dynamic_cast<SupportQuestVersionViewDialog*>(
        overlay->Tool(SupportQuestVersionViewDialog::kField));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsOpened());
    EXPECT_EQ(view->GetOrder(), 1001);
    EXPECT_FALSE(view->DoSerialize());
    EXPECT_EQ(LayoutFindings(*view), std::vector<std::string>{});
    for (int i = 0; i < 7; ++i) {
      engine::Button* jump = view->Button("show_update_quests_btn_" + std::to_string(i));
      ASSERT_NE(jump, nullptr) << i;
      EXPECT_EQ(jump->text(), "Show Quests v1." + std::to_string(i));
    }
    // The row ends at index 6, for version 1.6.
    EXPECT_EQ(view->Button("show_update_quests_btn_7"), nullptr);
    EXPECT_FALSE(view->event_buttons().at("easter_btn")->IsEnabled());

    // Every jump opens the first quest of its version by number; the walk keeps the version's
    // whole list.
    for (int i = 0; i < 7; ++i) {
      const std::string version = "1." + std::to_string(i);
      SCOPED_TRACE(version);
      // Worked out before the tap, as the tap's outcome is compared with it.
      const std::optional<std::string> first =
          SupportQuestVersionViewDialog::GetNextAvailableQuest(version);
      ASSERT_TRUE(first.has_value());
      EXPECT_EQ(QuestsAccess::GetQuestUpdateVersion(*first), version);
      // A jump closes the version view, so it is reopened from the second pass on; in the first it
      // is still open.
      if (!view->IsOpened()) {
        overlay->OpenTool(SupportTool::QuestVersionView);
        Frames(400);
      }
      Tap(view->Button("show_update_quests_btn_" + std::to_string(i)));
      Frames(800);
      EXPECT_EQ(Support::QuestViewMode(), "version");
      EXPECT_EQ(Support::QuestVersion(), version);
      EXPECT_EQ(Support::ViewQuestsByVersion(), SupportQuests::getQuestsListByVersion(version));
      EXPECT_TRUE(view->IsClosed());
      ASSERT_TRUE(Condition()->IsOpened());
      EXPECT_EQ(Condition()->quest_id(), *first);
      // Leaving with Back instead of Next ends the look at this version before the next jump.
      engine::PressKey(engine::Key::Back);
      Frames(800);
      EXPECT_TRUE(Condition()->IsClosed());
    }
    // Passed with Next, a quest no longer starts its version's walk.
    const std::optional<std::string> first =
        SupportQuestVersionViewDialog::GetNextAvailableQuest("1.6");
    ASSERT_TRUE(first.has_value());
    // Sets the viewed mark directly instead of walking there with Next.
    Support::ViewedQuests()->Set(*first, 1);
    // This also holds when no quest of the version is left, since an empty optional differs from a
    // filled one.
    EXPECT_NE(SupportQuestVersionViewDialog::GetNextAvailableQuest("1.6"), first);

    // A version whose every quest is passed: the walk is set, nothing opens.
    const std::vector<std::string> passed = SupportQuests::getQuestsListByVersion("1.1");
    ASSERT_FALSE(passed.empty());
    for (const std::string& id : passed) Support::ViewedQuests()->Set(id, 1);
    overlay->OpenTool(SupportTool::QuestVersionView);
    Frames(400);
    Tap(view->Button("show_update_quests_btn_1"));
    Frames(600);
    EXPECT_EQ(Support::QuestViewMode(), "version");
    EXPECT_EQ(Support::QuestVersion(), "1.1");
    EXPECT_EQ(Support::ViewQuestsByVersion(), passed);
    EXPECT_TRUE(view->IsOpened());
    EXPECT_FALSE(Condition()->IsOpened());
    Tap(view->Button("close_btn"));
    Frames(400);

    // An event button: its quests once each, the first taken off the list.
    overlay->OpenTool(SupportTool::QuestVersionView);
    Frames(400);
    const std::vector<std::string> winter =
        SupportQuests::getQuestsListBySupportType(SelectorSkins::WINTER);
    // The button shows the first quest and Step the second, so two are needed.
    ASSERT_GE(winter.size(), 2u);
    Tap(view->event_buttons().at("winter_btn"));
    Frames(800);
    EXPECT_EQ(Support::QuestViewMode(), "support_type");
    ASSERT_TRUE(Condition()->IsOpened());
    EXPECT_EQ(Condition()->quest_id(), winter[0]);
    // Unlike the version list above, which stays whole, the event list holds only what is still to
    // come: of a, b and c the button opens a and leaves b and c.
    EXPECT_EQ(Support::ViewQuestsBySupportType(),
              std::vector<std::string>(winter.begin() + 1, winter.end()));
    EXPECT_EQ(Step(), winter[1]);
    Condition()->Close();
    Frames(800);
  }
}

TEST_F(SupportQuestWalkTest, TheBackKeyClosesEachViewAsItsCloseButtonDoes) {
  for (const WalkDevice& d : WalkDevices()) {
    SCOPED_TRACE(d.name);
    TestRun run;
    ASSERT_TRUE(StartSuperUser(d.device));
    SupportContainer* overlay = Overlay();
    // Both ways of closing run on the same map, so each block has to leave its views closed for
    // the next one.
    for (bool by_back_key : {false, true}) {
      SCOPED_TRACE(by_back_key ? "back key" : "close button");
      overlay->OpenTool(SupportTool::QuestVersionView);
      Frames(400);
      auto* view = dynamic_cast<SupportQuestVersionViewDialog*>(
          overlay->Tool(SupportQuestVersionViewDialog::kField));
      ASSERT_TRUE(view->IsOpened());
      if (by_back_key)
        engine::PressKey(engine::Key::Back);
      else
        Tap(view->Button("close_btn"));
      Frames(400);
      EXPECT_TRUE(view->IsClosed());

      ASSERT_NE(Show(Id(1)), nullptr);
      if (by_back_key)
        engine::PressKey(engine::Key::Back);
      else
        Tap(Condition()->cancel_btn());
      Frames(800);
      EXPECT_TRUE(Condition()->IsClosed());
      // Closing the condition view must not lead on to the preview as Complete does.
      EXPECT_TRUE(Preview()->IsClosed());

      ASSERT_NE(Show(Id(1)), nullptr);
      Tap(Condition()->complete_btn());
      Frames(800);
      ASSERT_TRUE(Preview()->IsOpened());
      if (by_back_key)
        engine::PressKey(engine::Key::Back);
      else
        Tap(Preview()->GetField<engine::Widget>("cancel_btn"));
      Frames(800);
      EXPECT_TRUE(Preview()->IsClosed());
      // Complete had closed the condition view, and dismissing the preview must not bring it back.
      EXPECT_TRUE(Condition()->IsClosed());
    }
  }
}

TEST_F(SupportQuestWalkTest, EveryQuestShowsInBothViews) {
  ASSERT_TRUE(StartSuperUser());
  for (const std::string& quest : QuestManager::GetState().order) {
    SCOPED_TRACE(quest);
    SupportQuestConditionDialog* condition = Condition();
    // The condition view is only filled here, not opened; setting the quest is enough to put its
    // id on the button.
    EXPECT_NO_THROW(condition->SetQuestId(quest));
    EXPECT_EQ(condition->quest_id_btn()->text(), quest);
    SupportQuestCompleteDialog* preview = Preview();
    // The preview is opened directly, without the condition view's Complete, so it has to be given
    // its quest itself.
    preview->SetQuestId(quest);
    preview->Open();
    Frames(600);
    EXPECT_TRUE(preview->IsOpened());
    EXPECT_EQ(preview->quest_id(), quest);
    // Closed again so that the next quest goes through a full opening as well.
    preview->Close();
    Frames(600);
  }
}

}  // namespace
}  // namespace qm::testing
