// The quest list's search strip on a super user's town map, on a tablet and a phone: an exact
// quest id selects its tab, scrolls its grid so that the cell stands in the first column place and
// sparkles on it until the next tap, which does nothing else; an id of another case, with a
// trailing blank or only in part finds nothing and changes nothing; a quest of the column's tab is
// found in its own kind's tab; Enter finds, Ctrl+V pastes, Ctrl+K and Ctrl+D empty the field, and
// "Paste & Find" finds what the clipboard holds.
#include "game/top/support/support_quest_search_panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/button.h"
#include "engine/clipboard.h"
#include "engine/engine.h"
#include "engine/particle_emitter.h"
#include "engine/scroll_view.h"
#include "engine/text_field.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_quests.h"
#include "game/top/support/search_text_container.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_map_fixture.h"
#include "game/top/support/support_quest_in_panel_container.h"
#include "game/top/support/support_quests_dialog.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"

namespace qm::testing {
namespace {

using Kind = QuestManager::Type;

struct PanelDevice {
  const char* name;
  engine::DeviceProfile device;
  engine::Point start_pos;
  double scale;
};

std::vector<PanelDevice> PanelDevices() {
  return {{"tablet", Device("tablet", 1024, 768), {60, 100}, 1},
          {"phone", Device("smartphone", 480, 320), {32, 42}, 0.5}};
}

class SupportQuestSearchPanelTest : public SupportMapTest {
 protected:
  static SupportQuestsDialog* OpenList() {
    SupportContainer* overlay = Overlay();
    overlay->OpenTool(SupportTool::Quests);
    Frames(400);
    return dynamic_cast<SupportQuestsDialog*>(overlay->Tool(SupportQuestsDialog::kDialogId));
  }
  static SupportQuestSearchPanel* Panel(SupportQuestsDialog& list) {
    return list.GetField<SupportQuestSearchPanel>(SupportQuestSearchPanel::kId);
  }
  // The cell of the kind's grid at the overall column and row; none.
  static const SupportQuestContainer* CellAt(const SupportQuestsDialog& list, Kind kind,
                                             int overall_column, int row) {
    for (const auto& [id, cell] : list.quests().at(kind)) {
      const SupportQuestContainer::GridPlace place = cell->GetRowColumnPage();
      if (place.overall_column == overall_column && place.row == row) return cell;
    }
    return nullptr;
  }
  static void Find(SupportQuestSearchPanel& panel, const std::string& text) {
    panel.text_edit()->SetText(text);
    Tap(panel.GetField<engine::Button>("find_btn"));
    Frames(400);
  }
};

TEST_F(SupportQuestSearchPanelTest, AnExactIdSelectsItsTabScrollsToItsCellAndSparklesTillATap) {
  for (const PanelDevice& d : PanelDevices()) {
    SCOPED_TRACE(d.name);
    TestRun run;
    ASSERT_TRUE(StartSuperUser(d.device));
    SupportQuestsDialog* list = OpenList();
    ASSERT_NE(list, nullptr);
    SupportQuestSearchPanel* panel = Panel(*list);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->back_btn()->IsVisible());
    EXPECT_EQ(panel->found_emitter()->effect(), SupportQuestSearchPanel::kEffect);
    EXPECT_TRUE(panel->found_emitter()->looping());
    EXPECT_DOUBLE_EQ(panel->found_emitter()->scale().x, d.scale);
    // A story-line cell of the second page, second column, second row.
    const int columns = list->shape().column_count;
    const SupportQuestContainer* cell = CellAt(*list, Kind::StoryLineQuest, columns + 1, 1);
    ASSERT_NE(cell, nullptr);
    const std::string quest = cell->quest_id();
    const bool assigned = User::IsQuestAssigned(quest);
    Find(*panel, quest);
    EXPECT_EQ(list->selected(), Kind::StoryLineQuest);
    EXPECT_DOUBLE_EQ(list->Grid(Kind::StoryLineQuest)->Offset().x,
                     (columns + 1) * list->shape().ColumnWidth());
    EXPECT_TRUE(panel->found_emitter()->IsRunning());
    EXPECT_EQ(panel->found_emitter()->rect().x, d.start_pos.x);
    EXPECT_EQ(panel->found_emitter()->rect().y, d.start_pos.y + list->shape().y_offset);
    EXPECT_TRUE(panel->back_btn()->IsVisible());
    // A small-story cell: its own tab.
    const SupportQuestContainer* small = CellAt(*list, Kind::SmallStoryQuest, 1, 0);
    ASSERT_NE(small, nullptr);
    panel->onBackBtnClick();
    Find(*panel, small->quest_id());
    EXPECT_EQ(list->selected(), Kind::SmallStoryQuest);
    EXPECT_EQ(panel->found_emitter()->rect().y, d.start_pos.y);
    Find(*panel, quest);
    EXPECT_EQ(list->selected(), Kind::StoryLineQuest);
    // The next tap, on the found cell's own button, only ends the sparkle.
    Tap(cell->GetField<engine::Widget>("assign_btn"));
    Frames(400);
    EXPECT_FALSE(panel->found_emitter()->IsRunning());
    EXPECT_FALSE(panel->back_btn()->IsVisible());
    EXPECT_EQ(User::IsQuestAssigned(quest), assigned);
    EXPECT_TRUE(list->IsOpened());
    list->InstantClose();
  }
}

// The sparkle marks the found cell's quest icon: in every row of a page, on the first page and
// after a scroll, on the tablets and the phone, at the same height on the icon in every row (the
// grid's snap steps and its column steps differ a little, so across it only stays on the icon).
TEST_F(SupportQuestSearchPanelTest, TheSparkleStandsOnTheFoundCellsIconInEveryRow) {
  const std::pair<const char*, engine::DeviceProfile> devices[] = {
      {"tablet", Device("tablet", 1024, 768)},
      {"wide tablet", Device("tablet", 1366, 768)},
      {"phone", Device("smartphone", 960, 640)}};
  for (const auto& [name, device] : devices) {
    SCOPED_TRACE(name);
    TestRun run;
    ASSERT_TRUE(StartSuperUser(device));
    SupportQuestsDialog* list = OpenList();
    ASSERT_NE(list, nullptr);
    SupportQuestSearchPanel* panel = Panel(*list);
    ASSERT_NE(panel, nullptr);
    std::optional<engine::Point> on_first_icon;
    for (int overall_column : {0, list->shape().column_count + 1}) {
      for (int row = 0; row < list->shape().row_count; ++row) {
        SCOPED_TRACE("column " + std::to_string(overall_column) + ", row " + std::to_string(row));
        const SupportQuestContainer* cell =
            CellAt(*list, Kind::StoryLineQuest, overall_column, row);
        ASSERT_NE(cell, nullptr);
        const engine::Widget* icon = cell->GetField<engine::Widget>("quest_icon_img");
        ASSERT_NE(icon, nullptr);
        Find(*panel, cell->quest_id());
        ASSERT_TRUE(panel->found_emitter()->IsRunning());
        const engine::Rect at = icon->rect();
        const engine::Point sparkle{panel->found_emitter()->rect().x,
                                    panel->found_emitter()->rect().y};
        EXPECT_TRUE(sparkle.x >= at.x && sparkle.x <= at.x + at.w && sparkle.y >= at.y &&
                    sparkle.y <= at.y + at.h)
            << "the sparkle at (" << sparkle.x << ", " << sparkle.y << "), the icon at (" << at.x
            << ", " << at.y << ", " << at.w << ", " << at.h << ")";
        const engine::Point on_icon{sparkle.x - at.x, sparkle.y - at.y};
        if (!on_first_icon) on_first_icon = on_icon;
        EXPECT_DOUBLE_EQ(on_icon.y, on_first_icon->y);
        panel->onBackBtnClick();
      }
    }
    list->InstantClose();
  }
}

TEST_F(SupportQuestSearchPanelTest, AnIdOfAnotherCaseWithABlankOrInPartFindsNothing) {
  ASSERT_TRUE(StartSuperUser(Device("tablet", 1024, 768)));
  SupportQuestsDialog* list = OpenList();
  ASSERT_NE(list, nullptr);
  SupportQuestSearchPanel* panel = Panel(*list);
  const SupportQuestContainer* cell = CellAt(*list, Kind::SmallStoryQuest, 1, 0);
  ASSERT_NE(cell, nullptr);
  const std::string quest = cell->quest_id();
  std::string upper = quest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& text : {upper, quest + " ", quest.substr(0, quest.size() - 1),
                                  std::string(" ") + quest, std::string()}) {
    SCOPED_TRACE("'" + text + "'");
    Find(*panel, text);
    EXPECT_EQ(list->selected(), Kind::StoryLineQuest);
    EXPECT_DOUBLE_EQ(list->Grid(Kind::SmallStoryQuest)->Offset().x, 0);
    EXPECT_FALSE(panel->found_emitter()->IsRunning());
    EXPECT_FALSE(panel->back_btn()->IsVisible());
  }
  Find(*panel, quest);
  EXPECT_EQ(list->selected(), Kind::SmallStoryQuest);
}

TEST_F(SupportQuestSearchPanelTest, AQuestOfTheColumnsTabIsFoundInItsOwnKindsTab) {
  ASSERT_TRUE(StartSuperUser(Device("tablet", 1024, 768)));
  SupportQuestsDialog* list = OpenList();
  ASSERT_NE(list, nullptr);
  std::optional<std::string> on_column;
  for (const auto& [id, cell] : list->quests_in_panel())
    if (cell->IsVisible()) on_column = id;
  ASSERT_TRUE(on_column.has_value());
  list->SelectQuestContainer(Kind::QuestsInPanel);
  Find(*Panel(*list), *on_column);
  EXPECT_EQ(list->selected(), *QuestManager::KindOfId(*on_column));
}

TEST_F(SupportQuestSearchPanelTest, TheFieldsKeysAndPasteAndFind) {
  ASSERT_TRUE(StartSuperUser(Device("tablet", 1024, 768)));
  SupportQuestsDialog* list = OpenList();
  ASSERT_NE(list, nullptr);
  SupportQuestSearchPanel* panel = Panel(*list);
  const SupportQuestContainer* cell = CellAt(*list, Kind::SmallStoryQuest, 0, 2);
  ASSERT_NE(cell, nullptr);
  engine::TextField* field = panel->text_edit();
  for (int clear : {SearchTextContainer::kClearKey, SearchTextContainer::kDeleteKey}) {
    field->SetText("something");
    field->PressKeyCode(clear);
    EXPECT_EQ(field->text(), "") << clear;
  }
  engine::SetClipboardText(cell->quest_id());
  field->PressKeyCode(SearchTextContainer::kPasteKey);
  EXPECT_EQ(field->text(), cell->quest_id());
  EXPECT_EQ(list->selected(), Kind::StoryLineQuest) << "a paste alone finds nothing";
  field->PressKeyCode(SearchTextContainer::kEnterKey);
  EXPECT_EQ(list->selected(), Kind::SmallStoryQuest);
  EXPECT_TRUE(panel->found_emitter()->IsRunning());
  panel->onBackBtnClick();

  // Paste & Find: the clipboard's text replaces the field's, then the search.
  const SupportQuestContainer* story = CellAt(*list, Kind::StoryLineQuest, 0, 0);
  ASSERT_NE(story, nullptr);
  engine::SetClipboardText(story->quest_id());
  field->SetText("typed before");
  Tap(panel->GetField<engine::Button>("paste_find_btn"));
  Frames(400);
  EXPECT_EQ(field->text(), story->quest_id());
  EXPECT_EQ(list->selected(), Kind::StoryLineQuest);
  EXPECT_TRUE(panel->found_emitter()->IsRunning());
}

}  // namespace
}  // namespace qm::testing
