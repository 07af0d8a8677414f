// The place of a quest cell's button on the town map, as the tutorial's hint and the adviser's
// pointer hold it: once the column scrolls the cell off and binds it to another quest, the place
// of the first quest is gone for every holder, and the new quest's place is the cell's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "game/data/balance/balance_quests.h"
#include "game/kit/base/ui_steps.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/quest/quest_item.h"
#include "game/ui/quest/quests_panel.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/tutorial/adviser.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"

namespace qm::testing {
namespace {

class QuestCellPlacesTest : public MapTest {
 protected:
  void SetUp() override {
    map_ = StartOnMap();
    ASSERT_NE(map_, nullptr) << "the game did not reach the town map";
    CloseArrivalNotices(*map_);
    panel_ = map_->quests_cnt()->quest_pnl();
    // More ordinary quests than the column shows, so that a scroll binds a cell again.
    for (const std::string& id : QuestManager::GetState().order) {
      if (panel_->quests_count() > panel_->visible_items_count() + 3) break;
      if (QuestsAccess::GetQuestEventType(id) != SelectorSkins::AUTUMN ||
          Balance::IsQuestHasTimeLimit(id) || !QuestManager::IsQuestAllowed(id))
        continue;
      map_->quests_cnt()->AssignQuest(id);
      Frames(3000);
    }
    ASSERT_GT(panel_->quests_count(), panel_->visible_items_count() + 3);
    CloseArrivalNotices(*map_);
    Adviser::finishAdvice();
  }
  void TearDown() override { Adviser::finishAdvice(); }

  QuestItem* CellOfRow(int row) const {
    for (const auto& [id, cell] : panel_->quests())
      if (cell->GetIndex() == row) return cell;
    return nullptr;
  }

  SelectorScreen* map_ = nullptr;
  QuestsPanel* panel_ = nullptr;
};

TEST_F(QuestCellPlacesTest, APlaceGoesWhenItsCellIsBoundToAnotherQuest) {
  QuestItem* cell = CellOfRow(0);
  ASSERT_NE(cell, nullptr);
  const std::string first = cell->quest_id();
  const ControlPlace place = map_->quests_cnt()->QuestButtonPlace(first);
  ASSERT_TRUE(place);

  // The adviser points at the first quest's cell, as its quest-type advice does.
  bool tapped_as_first = false;
  Adviser::Hint hint;
  hint.start_condition = [](const Adviser::ActionContext& context, const Adviser::Hint&) {
    return context.action == Adviser::Action_QuestInfoDialogClosed;
  };
  hint.places = [first](const Adviser::TownMap& map) {
    return std::vector<ControlPlace>{map.quests->QuestButtonPlace(first)};
  };
  hint.on_finish = [&](const Adviser::ActionContext&, const Adviser::Hint&) {
    tapped_as_first = true;
  };
  Adviser::Advice advice;
  advice.finish_condition = [](const Adviser::ActionContext&, const Adviser::Hint&) {
    return false;
  };
  advice.hints.push_back(hint);
  Adviser::activateAdvice(advice);
  Adviser::processAction(Adviser::Action_QuestInfoDialogClosed, {}, map_, nullptr);
  ASSERT_EQ(Adviser::PointedControls(), std::vector<engine::Widget*>{cell->quest_btn()});
  // The tutorial's hint lights the cell and forwards its press there.
  TableRef record = Table::New();
  record->Set("rect", Value("control"));
  record->Set("direction", Value("left"));
  TutorialHintDialog* lit = TutorialHintDialog::OpenInstance(map_, Value(record), place, place);
  ASSERT_NE(lit, nullptr);
  Frames(100);
  ASSERT_EQ(lit->control(), cell->quest_btn());

  // The player drags the column up a row at a time: the top row leaves the view, its cell waits
  // in the pool (its place already gone) and serves a row that comes in.
  lit->Close();
  Frames(1000);
  const engine::Rect column = panel_->scroll_view()->rect();
  const engine::Point from{column.x + column.w / 2, column.y + column.h / 2};
  const auto serves_another = [&] {
    return cell->quest_id() != first && panel_->GetCell(cell->quest_id()) == cell;
  };
  for (int page = 1; page <= 3 && !serves_another(); ++page) {
    engine::Drag(from, {from.x, from.y - panel_->items_offset().y - 10}, 300);
    Frames(1000);
    ASSERT_EQ(panel_->PageY(), page);
    ASSERT_EQ(panel_->GetCell(first), nullptr);
    EXPECT_FALSE(place) << "the cell waits in the pool";
  }
  const std::string second = cell->quest_id();
  ASSERT_NE(second, first);
  ASSERT_EQ(panel_->GetCell(second), cell) << "the cell was not bound to the quest coming in";

  EXPECT_FALSE(place);
  EXPECT_EQ(place.rect(), std::nullopt);
  EXPECT_FALSE(map_->quests_cnt()->QuestButtonPlace(first));
  EXPECT_EQ(lit->control(), nullptr);
  EXPECT_EQ(lit->forwarded(), nullptr);
  EXPECT_TRUE(Adviser::PointedControls().empty());
  engine::Widget* pointer = map_->GetField("adviser_hint_dlg");
  ASSERT_NE(pointer, nullptr);
  EXPECT_FALSE(cell->IsAncestorOf(pointer)) << "the pointer went along with the cell";
  const ControlPlace now = map_->quests_cnt()->QuestButtonPlace(second);
  ASSERT_TRUE(now);
  EXPECT_EQ(now.rect(), std::optional<engine::Rect>(cell->quest_btn()->rect()));
  // A tap on the cell is a tap on the second quest, not the one the pointer stood at.
  Tap(cell->quest_btn());
  Frames(600);
  EXPECT_FALSE(tapped_as_first);
}

}  // namespace
}  // namespace qm::testing
