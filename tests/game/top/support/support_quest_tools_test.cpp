// The quest tools hub and the quest list on a tester's town map, on a tablet and a phone: the hub
// finds a quest by its number (falling back to quest number one), steps the tree version through
// the twelve versions, counts the registered quests and opens the other tools, closing the main
// menu as each says; the list's grid geometry on both devices, its tabs, Assign putting a quest in
// the quest column and Complete counting its tasks until the quest completes and pays through its
// own complete dialog; the third tab's quests; and off the town map, where the cells only say so.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "game/common/support/support_values.h"
#include "game/data/support/support_versions.h"
#include "game/kit/base/ui_steps.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_resources.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/support/support_quests.h"
#include "game/top/support/support_base_quest_dialog.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_fixture.h"
#include "game/top/support/support_main_dialog.h"
#include "game/top/support/support_map_fixture.h"
#include "game/top/support/support_quest_in_panel_container.h"
#include "game/top/support/support_quests_dialog.h"
#include "game/ui/quest/quest_complete_dialog.h"
#include "game/ui/quest/quest_condition_dialog.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"

namespace qm::testing {
namespace {

struct QuestToolsDevice {
  const char* name;
  engine::DeviceProfile device;
};

std::vector<QuestToolsDevice> QuestToolsDevices() {
  return {{"tablet", Device("tablet", 1024, 768)}, {"phone", Device("smartphone", 480, 320)}};
}

// A never-assigned quest whose two tasks count by steps and whose reward pays coins.
constexpr const char* kCountedQuest = "StoryLineQuest_StationMaster";

class SupportQuestToolsTest : public SupportMapTest {
 protected:
  // The hub over the main menu, as the menu's "Quests" opens it, after both slides.
  static SupportBaseQuestDialog* OpenHub() {
    SupportMainDialog::OpenInstance(*Overlay());
    Frames(400);
    SupportMainDialog::GetInstance(*Overlay())
        ->Button("quest_base_dialog_btn")
        ->Dispatch(engine::kEventClick);
    Frames(400);
    return dynamic_cast<SupportBaseQuestDialog*>(Overlay()->Tool("support_base_quest_dlg"));
  }
  static SupportQuestsDialog* OpenList() {
    Overlay()->OpenTool(SupportTool::Quests);
    Frames(400);
    return dynamic_cast<SupportQuestsDialog*>(Overlay()->Tool(SupportQuestsDialog::kDialogId));
  }
  static bool MenuOpen() {
    SupportMainDialog* menu = SupportMainDialog::GetInstance(*Overlay());
    return menu && menu->IsOpen();
  }
  static QuestConditionDialog* ConditionDialog() {
    return dynamic_cast<QuestConditionDialog*>(Overlay()->Tool("support_quest_condition_dlg"));
  }
  static void Click(engine::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    widget->Dispatch(engine::kEventClick);
  }
  int built_ = 0;
};

// ---- the hub

TEST_F(SupportQuestToolsTest, TheHubFindsAQuestByItsNumberOrFallsBackToNumberOne) {
  struct Case {
    const char* typed;
    bool enter;                    // Enter in the field, else "Show Quest"
    std::optional<int64_t> opens;  // the number of the quest that opens; none: not found
  };
  const Case cases[] =
      {
          {"", false, std::nullopt},
          {"abc", true, std::nullopt},
          {"7", true, 7},
          {"12", false, 12},
          {"999", true, 1},
          {"1.5", false, 1},
          {"12345", true, 1},  // the field takes four characters: 1234, which no quest carries
      };
  for (const QuestToolsDevice& d : QuestToolsDevices()) {
    SCOPED_TRACE(d.name);
    qm::testing::TestRun run;
    ASSERT_TRUE(StartSuperUser(d.device));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      SupportBaseQuestDialog* hub = OpenHub();
      ASSERT_NE(hub, nullptr);
      ASSERT_TRUE(hub->IsOpened());
      Support::SetQuestViewMode(Support::QuestView::VERSION);
      Click(hub->Button("clear_input_btn"));
      EXPECT_EQ(hub->id_text_edit()->text(), "");
      for (const char* key = c.typed; *key; ++key) hub->id_text_edit()->PressKeyCode(*key);
      if (c.enter)
        hub->id_text_edit()->PressKeyCode(SupportBaseQuestDialog::kEnterKey);
      else
        Click(hub->Button("show_quest_btn"));
      Frames(400);
      EXPECT_EQ(Support::QuestViewMode(), "all");
      if (!c.opens) {
        EXPECT_TRUE(hub->IsOpen());
        EXPECT_TRUE(MenuOpen());
        EXPECT_EQ(hub->not_found_lbl()->text(), "Quest not Found!");
        hub->onCloseBtnClick();
        Frames(400);
        continue;
      }
      EXPECT_FALSE(hub->IsOpen());
      EXPECT_FALSE(MenuOpen());
      EXPECT_EQ(hub->not_found_lbl()->text(), "");
      QuestConditionDialog* condition = ConditionDialog();
      ASSERT_NE(condition, nullptr);
      EXPECT_TRUE(condition->IsOpen());
      EXPECT_EQ(condition->quest_id(), SupportQuests::getQuestIdBySupportIndex(*c.opens));
      EXPECT_EQ(SupportQuests::getQuestSupportIndexById(condition->quest_id()), *c.opens);
      condition->InstantClose();
    }
  }
}

TEST_F(SupportQuestToolsTest, TwelveTreeVersionStepsComeBackAndTheMenuFollowsEach) {
  qm::testing::TestRun run;
  ASSERT_TRUE(StartSuperUser(Device("tablet", 1024, 768)));
  SupportBaseQuestDialog* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  SupportMainDialog* menu = SupportMainDialog::GetInstance(*Overlay());
  // The game is 1.10.60: the hub starts at its version.
  EXPECT_EQ(hub->Button("change_tree_ver_btn")->text(), "Tree ver: 1.10");
  EXPECT_FALSE(Support::CollectionVersionOverride());
  const char* expected[] = {"3.0", "1.0", "1.1", "1.2", "1.3", "1.4",
                            "1.5", "1.6", "1.7", "1.8", "1.9", "1.10"};
  for (const char* version : expected) {
    SCOPED_TRACE(version);
    Click(hub->Button("change_tree_ver_btn"));
    EXPECT_EQ(hub->Button("change_tree_ver_btn")->text(), std::string("Tree ver: ") + version);
    EXPECT_EQ(menu->game_ver_btn()->text(), std::string("Game ver: ") + version);
    EXPECT_TRUE(Support::CollectionVersionOverride());
    EXPECT_TRUE(hub->IsOpen());
  }
  // The count names every registered quest, whatever the version under test hides elsewhere.
  EXPECT_EQ(hub->id_text_lbl()->text(),
            "QuestsNo: " + std::to_string(QuestManager::GetState().quests.size()));
  EXPECT_GT(QuestManager::GetState().quests.size(), 50u);
}

TEST_F(SupportQuestToolsTest, TheHubOpensTheOtherToolsAndClosesTheMenuAsEachSays) {
  struct Case {
    const char* button;
    const char* field;
    bool menu_stays;
  };
  const Case cases[] = {{"quests_btn", SupportQuestsDialog::kDialogId, false},
                        {"quests_tree_btn", "support_quests_view_dlg", false},
                        {"quest_version_view_btn", "support_quest_version_view_dlg", true}};
  qm::testing::TestRun run;
  ASSERT_TRUE(StartSuperUser(Device("smartphone", 480, 320)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    SupportBaseQuestDialog* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    Click(hub->Button(c.button));
    Frames(400);
    EXPECT_FALSE(hub->IsOpen());
    EXPECT_EQ(MenuOpen(), c.menu_stays);
    engine::Dialog* tool = Overlay()->Tool(c.field);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->IsOpen());
    tool->InstantClose();
    if (SupportMainDialog* menu = SupportMainDialog::GetInstance(*Overlay())) menu->InstantClose();
  }
}

TEST_F(SupportQuestToolsTest, TheBackKeyATapBesideAndTheCloseButtonCloseTheHub) {
  qm::testing::TestRun run;
  ASSERT_TRUE(StartSuperUser(Device("tablet", 1024, 768)));
  for (const char* way : {"back key", "beside", "close button"}) {
    SCOPED_TRACE(way);
    SupportBaseQuestDialog* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->IsOpened());
    if (std::string(way) == "back key")
      engine::PressKey(engine::Key::Back);
    else if (std::string(way) == "beside")
      Tap(512, 200);
    else
      Tap(hub->Button("close_btn"));
    Frames(400);
    EXPECT_TRUE(hub->IsClosed());
    // The main menu beneath stays for its own close.
    EXPECT_TRUE(MenuOpen());
    if (SupportMainDialog* menu = SupportMainDialog::GetInstance(*Overlay())) menu->InstantClose();
  }
}

// ---- the list

TEST_F(SupportQuestToolsTest, TheGridFillsAPageRowByRowThenTheNextPage) {
  struct Case {
    const char* device;
    std::size_t index;
    double x, y;
    int row, column, overall;
  };
  const Case cases[] = {
      {"tablet", 0, 10, 40, 0, 0, 0},     {"tablet", 1, 345, 40, 0, 1, 1},
      {"tablet", 2, 680, 40, 0, 2, 2},    {"tablet", 3, 10, 180, 1, 0, 0},
      {"tablet", 14, 680, 600, 4, 2, 2},  {"tablet", 15, 1034, 40, 0, 0, 3},
      {"tablet", 16, 1369, 40, 0, 1, 4},  {"tablet", 31, 2393, 40, 0, 1, 7},
      {"tablet", 33, 2058, 180, 1, 0, 6}, {"phone", 0, 20, 20, 0, 0, 0},
      {"phone", 1, 250, 20, 0, 1, 1},     {"phone", 2, 20, 110, 1, 0, 0},
      {"phone", 5, 250, 200, 2, 1, 1},    {"phone", 6, 500, 20, 0, 0, 2},
      {"phone", 13, 1210, 20, 0, 1, 5},
  };
  struct Shape {
    const char* name;
    engine::DeviceProfile device;
    int rows, columns;
    double page, height, snap;
    double cell_height;  // a cell's own height
  };
  const Shape shapes[] = {{"tablet", Device("tablet", 1024, 768), 5, 3, 1024, 740, 1024.0 / 3, 134},
                          {"phone", Device("smartphone", 480, 320), 3, 2, 480, 320, 240, 75}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    qm::testing::TestRun run;
    ASSERT_TRUE(StartSuperUser(s.device));
    SupportQuestsDialog* list = OpenList();
    ASSERT_NE(list, nullptr);
    const SupportQuestsDialog::GridShape& shape = list->shape();
    EXPECT_EQ(shape.row_count, s.rows);
    EXPECT_EQ(shape.column_count, s.columns);
    EXPECT_EQ(shape.page_width, s.page);
    for (const Case& c : cases) {
      if (std::string(c.device) != s.name) continue;
      SCOPED_TRACE(c.index);
      const SupportQuestsDialog::CellPlace at = SupportQuestsDialog::CellPlaceAt(shape, c.index);
      EXPECT_EQ(at.position.x, c.x);
      EXPECT_EQ(at.position.y, c.y);
      // The row lies whole inside the grid's height (the last row once ran 20 px under it).
      EXPECT_LE(at.position.y + s.cell_height, s.height);
      EXPECT_EQ(at.place.row, c.row);
      EXPECT_EQ(at.place.column, c.column);
      EXPECT_EQ(at.place.overall_column, c.overall);
    }
    // Each grid: its frame one column step left of the screen, a page of content for every
    // fifteen (six) cells, snapping by a column's share of the page; every cell where its index
    // puts it.
    for (SupportQuestsDialog::Kind kind :
         {SupportQuestsDialog::Kind::StoryLineQuest, SupportQuestsDialog::Kind::SmallStoryQuest}) {
      engine::ScrollView* grid = list->Grid(kind);
      ASSERT_NE(grid, nullptr);
      const auto& cells = list->quests().at(kind);
      const double pages = std::ceil(static_cast<double>(cells.size()) / (s.rows * s.columns));
      EXPECT_EQ(grid->rect().x, 5 - shape.x_offset);
      EXPECT_EQ(grid->rect().w, s.page + shape.x_offset);
      EXPECT_EQ(grid->rect().h, s.height);
      EXPECT_EQ(grid->ContentSize().x, s.page * pages + shape.x_offset);
      EXPECT_NEAR(grid->PageSize().x, s.snap, 1e-9);
      std::size_t index = 0;
      for (const std::string& id : QuestManager::GetState().order) {
        auto it = cells.find(id);
        if (it == cells.end()) continue;
        const SupportQuestsDialog::CellPlace at = SupportQuestsDialog::CellPlaceAt(shape, index++);
        EXPECT_EQ(it->second->rect().x, at.position.x) << id;
        EXPECT_EQ(it->second->rect().y, at.position.y) << id;
        EXPECT_EQ(it->second->GetRowColumnPage().overall_column, at.place.overall_column) << id;
      }
      EXPECT_EQ(index, cells.size());
    }
    // Scrolled to an overall column, that column stands in the first column's place.
    const auto& story = list->quests().at(SupportQuestsDialog::Kind::StoryLineQuest);
    ASSERT_GT(story.size(), static_cast<std::size_t>(s.rows * s.columns));
    list->ScrollContainerToPage(SupportQuestsDialog::Kind::StoryLineQuest, s.columns);
    for (const auto& [id, cell] : story)
      if (cell->GetRowColumnPage().overall_column == s.columns) {
        EXPECT_NEAR(cell->rect().x, shape.def_pos.x, 1e-9) << id;
      }
  }
}

TEST_F(SupportQuestToolsTest, TheTabsShowOneGridEachAndTheChoiceStaysAcrossOpenings) {
  qm::testing::TestRun run;
  ASSERT_TRUE(StartSuperUser(Device("tablet", 1024, 768)));
  SupportQuestsDialog* list = OpenList();
  ASSERT_NE(list, nullptr);
  for (SupportQuestsDialog::Kind chosen : SupportQuestsDialog::kKinds) {
    SCOPED_TRACE(SupportQuestsDialog::KindName(chosen));
    Tap(list->Tab(chosen));
    EXPECT_EQ(list->selected(), chosen);
    for (SupportQuestsDialog::Kind kind : SupportQuestsDialog::kKinds) {
      EXPECT_EQ(list->Grid(kind)->IsVisible(), kind == chosen);
      EXPECT_EQ(list->Tab(kind)->sprites().up,
                kind == chosen ? "medium_blue_btn_up_spr" : "big_green_btn_up_spr");
    }
  }
  list->onCloseBtnClick();
  Frames(400);
  EXPECT_TRUE(list->IsClosed());
  OpenList();
  EXPECT_EQ(list->selected(), SupportQuestsDialog::Kind::QuestsInPanel);
  // The back key closes it as the close button does.
  engine::PressKey(engine::Key::Back);
  Frames(400);
  EXPECT_TRUE(list->IsClosed());
}

TEST_F(SupportQuestToolsTest, AssignPutsAQuestInTheColumnAndCompleteCountsItToItsReward) {
  for (const QuestToolsDevice& d : QuestToolsDevices()) {
    SCOPED_TRACE(d.name);
    qm::testing::TestRun run;
    SelectorScreen* map = StartSuperUser(d.device);
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(QuestManager::IsQuestAssigned(kCountedQuest));
    SupportQuestsDialog* list = OpenList();
    ASSERT_NE(list, nullptr);
    SupportQuestContainer* cell =
        list->quests().at(SupportQuestsDialog::Kind::StoryLineQuest).at(kCountedQuest);
    EXPECT_TRUE(cell->assign_btn()->IsVisible());
    EXPECT_FALSE(cell->complete_btn()->IsVisible());
    EXPECT_FALSE(cell->note_lbl()->IsVisible());

    Click(cell->assign_btn());
    Frames(2000);
    EXPECT_TRUE(QuestManager::IsQuestAssigned(kCountedQuest));
    EXPECT_TRUE(list->IsClosed());
    EXPECT_TRUE(map->quests_cnt()->HasQuestCell(kCountedQuest));

    OpenList();
    EXPECT_FALSE(cell->assign_btn()->IsVisible());
    ASSERT_TRUE(cell->complete_btn()->IsVisible());
    // Assign on an assigned quest neither assigns nor closes the list.
    cell->onAssignBtnClick();
    EXPECT_TRUE(list->IsOpen());
    // The third tab holds the quest, packed from the first place with the column's other quests.
    const TableRef in_panel = User::GetAllowedQuestInPanel();
    std::size_t shown = 0;
    for (const auto& [id, quest_cell] : list->quests_in_panel()) {
      const bool listed = !in_panel->Get(Value(id)).IsNil() && !User::IsQuestCompleted(id);
      EXPECT_EQ(quest_cell->IsVisible(), listed) << id;
      if (listed) ++shown;
    }
    EXPECT_TRUE(list->quests_in_panel().at(kCountedQuest)->IsVisible());
    EXPECT_GE(shown, 1u);

    const double money = User::GetMoneyValue();
    Click(cell->complete_btn());
    Frames(1000);
    EXPECT_TRUE(list->IsClosed());
    EXPECT_TRUE(User::IsQuestCompleted(kCountedQuest));
    QuestCompleteDialog* complete = map->quests_cnt()->quest_complete_dlg();
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(complete->IsOpen());
    complete->onOkBtnClick(false);
    Frames(3000);
    EXPECT_EQ(User::GetMoneyValue(), money + 300);

    OpenList();
    EXPECT_FALSE(cell->assign_btn()->IsVisible());
    EXPECT_FALSE(cell->complete_btn()->IsVisible());
    EXPECT_FALSE(list->quests_in_panel().at(kCountedQuest)->IsVisible());
  }
}

TEST_F(SupportQuestToolsTest, CompleteFromTheColumnsTabHidesTheQuestInItsOwnTab) {
  qm::testing::TestRun run;
  SelectorScreen* map = StartSuperUser(Device("tablet", 1024, 768));
  ASSERT_NE(map, nullptr);
  SupportQuestsDialog* list = OpenList();
  ASSERT_NE(list, nullptr);
  Click(
      list->quests().at(SupportQuestsDialog::Kind::StoryLineQuest).at(kCountedQuest)->assign_btn());
  Frames(2000);
  OpenList();
  SupportQuestInPanelContainer* panel_cell = list->quests_in_panel().at(kCountedQuest);
  ASSERT_TRUE(panel_cell->IsVisible());
  EXPECT_TRUE(panel_cell->complete_btn()->IsVisible());
  EXPECT_FALSE(panel_cell->assign_btn()->IsVisible());
  Click(panel_cell->complete_btn());
  Frames(1000);
  EXPECT_TRUE(User::IsQuestCompleted(kCountedQuest));
  EXPECT_FALSE(
      list->quests().at(SupportQuestsDialog::Kind::StoryLineQuest).at(kCountedQuest)->IsVisible());
  if (QuestCompleteDialog* complete = map->quests_cnt()->quest_complete_dlg())
    complete->onOkBtnClick(false);
  Frames(1000);
}

// Off the town map no screen shows the quest column: the cells neither assign nor complete, and
// say so; no quest is left with its tasks counted and itself open.
class SupportQuestListOffMapTest : public SupportTest {};

TEST_F(SupportQuestListOffMapTest, TheCellsSayTheyWorkOnTheTownMapOnly) {
  auto tasks = [](std::initializer_list<const char*> ids) {
    TableRef list = Table::New();
    for (const char* id : ids) list->Append(Value(Table::Map({{"id", id}})));
    return Table::Map({{"Tasks", list}, {"support_index", 1}});
  };
  QuestManager::InitializeFrom(
      {{"quests.tbl",
        Table::Map({{"story_line_quests",
                     Table::Map({{kCountedQuest, tasks({"solve_mirror", "find_hook"})}})}})}},
      nullptr);
  ASSERT_EQ(QuestManager::GetState().quests.size(), 1u);
  Overlay()->OpenTool(SupportTool::Quests);
  engine::Pump(400, 16);
  auto* list = dynamic_cast<SupportQuestsDialog*>(Overlay()->Tool(SupportQuestsDialog::kDialogId));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Host(), nullptr);
  for (const auto& [kind, cells] : list->quests())
    for (const auto& [id, cell] : cells) {
      EXPECT_FALSE(cell->assign_btn()->IsVisible()) << id;
      EXPECT_FALSE(cell->complete_btn()->IsVisible()) << id;
      EXPECT_TRUE(cell->note_lbl()->IsVisible()) << id;
      EXPECT_EQ(cell->note_lbl()->text(), "Town map only");
    }
  SupportQuestContainer* cell =
      list->quests().at(SupportQuestsDialog::Kind::StoryLineQuest).at(kCountedQuest);
  cell->onAssignBtnClick();
  cell->onCompleteBtnClick();
  EXPECT_FALSE(QuestManager::IsQuestAssigned(kCountedQuest));
  EXPECT_TRUE(list->IsOpen());
}

}  // namespace
}  // namespace qm::testing
