// The support mode's quest tree on the town map of a game with the shipped quests: the nodes and
// lines stand where the layout puts them, the views show and hide them, Home and a find move the
// view, the version under test filters the quests, a node's buttons act through the quest engine
// and the town map, and the close button and the back key close it; on a tablet and a phone.
#include "game/top/support/support_quests_view_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/clipboard.h"
#include "engine/input.h"
#include "engine/line.h"
#include "engine/stage.h"
#include "engine/zoom_view.h"
#include "game/common/support/support_values.h"
#include "game/kit/base/device_cases.h"
#include "game/kit/base/ui_steps.h"
#include "game/kit/support/tester_view_of.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_resources.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/top/support/search_text_container.h"
#include "game/top/support/support_container.h"
#include "game/top/support/support_quests_item_view.h"
#include "game/top/support/support_quests_view_panel_dialog.h"
#include "game/ui/quest/quest_complete_dialog.h"
#include "game/ui/quest/quest_condition_dialog.h"
#include "game/ui/screens/ho/scene_fixture.h"
#include "support/case_names.h"

namespace qm::testing {
namespace {

using View = SupportQuestsTree::View;

// A tap where the zoom view shows the widget, then one frame.
void TapInView(const engine::Widget* widget) {
  const engine::Point at = engine::WidgetToStagePoint(*widget, widget->rect().Center());
  Tap(at.x, at.y);
}

class SupportQuestsViewTest : public SceneTest, public ::testing::WithParamInterface<DeviceCase> {
 protected:
  void SetUp() override {
    StartGame(GetParam());
    ASSERT_NE(engine::CurrentScreen(), nullptr);
    ASSERT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
  }
  SupportQuestsViewDialog* OpenTree() {
    // On the overlay's layer of the screen, as the support overlay holds it.
    auto layer = engine::Make<engine::Widget>("support_layer");
    layer->SetZ(SupportContainer::kOrder);
    engine::Widget* holder = engine::CurrentScreen()->Attach(std::move(layer));
    auto tree = SupportQuestsViewDialog::Make(ViewOf(engine::CurrentScreen()));
    SupportQuestsViewDialog* raw = tree.get();
    raw->AttachTo(*holder);
    raw->Open();
    Frames(400);
    return raw;
  }
  static bool Phone() { return GetParam().device_class == std::string(engine::kSmartphoneClass); }
};

TEST_P(SupportQuestsViewTest, NodesAndLinesStandOnTheGridAndTheViewsShowTheirOwn) {
  SupportQuestsViewDialog* tree = OpenTree();
  const SupportQuestsTree& model = tree->tree();
  ASSERT_FALSE(model.view(View::Story).nodes.empty());
  ASSERT_EQ(tree->nodes().size(), model.nodes().size());
  ASSERT_EQ(tree->lines().size(), model.lines().size());
  const double offset = Phone() ? 5 : 10;
  for (std::size_t i = 0; i < model.nodes().size(); ++i) {
    const SupportQuestsTree::Node& placed = model.nodes()[i];
    const engine::Rect r = tree->nodes()[i]->rect();
    EXPECT_EQ(r.x - tree->container()->content()->x(), offset + (placed.column - 1) * 100);
    EXPECT_EQ(r.y - tree->container()->content()->y(), offset + (placed.row - 1) * 100);
    EXPECT_EQ(r.w, 90);
    EXPECT_EQ(tree->nodes()[i]->IsVisible(), placed.view == View::Story) << placed.quest;
  }
  for (std::size_t i = 0; i < model.lines().size(); ++i) {
    const engine::Line* line = tree->lines()[i];
    EXPECT_EQ(line->from(), tree->nodes()[model.lines()[i].from]->rect().Center());
    EXPECT_EQ(line->to(), tree->nodes()[model.lines()[i].to]->rect().Center());
    EXPECT_EQ(line->line_width(), 2);
  }
  // The content: the cell below the tallest view's last row and right of the deepest layer.
  const double factor = Phone() ? 1.3 : 1;
  const engine::Point size = tree->container()->ContentSize();
  EXPECT_DOUBLE_EQ(size.x, (offset + model.columns() * 100) * factor);
  EXPECT_DOUBLE_EQ(size.y, (offset + (model.rows() + 1) * 100) * factor);

  for (View view : {View::Marketing, View::Events, View::Dump, View::Story}) {
    SCOPED_TRACE(SupportQuestsViewName(view));
    tree->ShowQuests(view);
    for (std::size_t i = 0; i < model.nodes().size(); ++i)
      EXPECT_EQ(tree->nodes()[i]->IsVisible(), model.nodes()[i].view == view);
    for (std::size_t i = 0; i < model.lines().size(); ++i)
      EXPECT_EQ(tree->lines()[i]->IsVisible(), model.lines()[i].view == view);
  }
}

// A find moves the node's corner to the view's corner (as far as the pan limits let it) and marks
// that node alone; Home moves back; a quest without a node says "Not found" and moves nothing.
TEST_P(SupportQuestsViewTest, FindAndHomeMoveTheViewAndMarkTheFoundNode) {
  SupportQuestsViewDialog* tree = OpenTree();
  const SupportQuestsTree& model = tree->tree();
  const std::vector<int>& story = model.view(View::Story).nodes;
  ASSERT_GE(story.size(), 2u);
  const SupportQuestsTree::Node& far = model.nodes()[story.back()];
  ASSERT_TRUE(tree->Find(far.quest));
  Frames(450);
  const engine::Point corner = tree->RCtoXY(far.row, far.column);
  const engine::Rect limits = tree->container()->PanLimits();
  EXPECT_DOUBLE_EQ(tree->container()->Origin().x, std::clamp(corner.x, limits.x, limits.Right()));
  EXPECT_DOUBLE_EQ(tree->container()->Origin().y, std::clamp(corner.y, limits.y, limits.Bottom()));
  EXPECT_DOUBLE_EQ(tree->container()->scale(), 0);
  for (SupportQuestsItemView* node : tree->nodes()) {
    if (tree->QuestNode(node->quest_id()) == node) {
      EXPECT_EQ(node->found(), node->quest_id() == far.quest) << node->quest_id();
    }
  }

  const engine::Point before = tree->container()->Origin();
  EXPECT_FALSE(tree->Find("StoryLineQuest_NoSuchQuest"));
  EXPECT_FALSE(tree->Find(""));
  Frames(450);
  EXPECT_EQ(tree->notice(), "Not found");
  EXPECT_EQ(tree->container()->Origin(), before);
  EXPECT_TRUE(tree->QuestNode(far.quest)->found());

  tree->onHomeBtnClick();
  Frames(450);
  EXPECT_DOUBLE_EQ(tree->container()->Origin().x, std::clamp(0.0, limits.x, limits.Right()));
  EXPECT_DOUBLE_EQ(tree->container()->Origin().y, std::clamp(0.0, limits.y, limits.Bottom()));
}

// The panel finds what its box holds: a release button writes its quest there first.
TEST_P(SupportQuestsViewTest, ThePanelFindsWhatItsBoxHolds) {
  SupportQuestsViewDialog* tree = OpenTree();
  Tap(tree->GetField("open_panel_bnt"));
  Frames(400);
  engine::Screen* map = engine::CurrentScreen();
  SupportQuestsViewPanelDialog* panel = SupportQuestsViewPanelDialog::GetInstance(map);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsOpened());
  EXPECT_EQ(panel->parent(), tree);
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    const auto& jump =
        SupportQuestsViewPanelDialog::VersionQuests()[static_cast<std::size_t>(n) - 1];
    ASSERT_NE(panel->Button("start_quest_update_btn_" + std::to_string(n)), nullptr);
    panel->onVersionQuestIdButtonClick(n);
    EXPECT_EQ(SupportQuestsViewPanelDialog::GetFindText(map), jump.quest_id);
    SupportQuestsItemView* node = tree->QuestNode(jump.quest_id);
    if (node) {
      EXPECT_TRUE(node->found());
    } else {
      EXPECT_EQ(tree->notice(), "Not found");
    }
  }
  panel->search_text_cnt()->SetText(std::string(SupportQuestsTree::kFirstStoryRoot));
  panel->search_text_cnt()->onFindBtnClick();
  ASSERT_NE(tree->QuestNode(SupportQuestsTree::kFirstStoryRoot), nullptr);
  EXPECT_TRUE(tree->QuestNode(SupportQuestsTree::kFirstStoryRoot)->found());
  // The view switches reach the tree; the back key closes the panel first, then the tree.
  Tap(panel->Button("dump_quests_bnt"));
  EXPECT_EQ(tree->view(), View::Dump);
  engine::PressKey(engine::Key::Back);
  Frames(400);
  EXPECT_TRUE(panel->IsClosed());
  EXPECT_TRUE(tree->IsOpened());
  engine::PressKey(engine::Key::Back);
  Frames(400);
  EXPECT_TRUE(tree->IsClosed());
  // Reopened, the tree keeps its view and the box its text.
  tree->Open();
  Frames(400);
  EXPECT_EQ(tree->view(), View::Dump);
  EXPECT_EQ(SupportQuestsViewPanelDialog::GetFindText(map), SupportQuestsTree::kFirstStoryRoot);
}

// With the version under test at "1.0" no quest of a later release has a node.
TEST_P(SupportQuestsViewTest, TheVersionUnderTestLeavesLaterQuestsOut) {
  Support::SetCurrentGameVersionIndex(1);
  SupportQuestsViewDialog* tree = OpenTree();
  int later = 0;
  for (const std::string& quest : QuestManager::GetState().order) {
    if (QuestsAccess::GetQuestUpdateVersion(quest) == "1.0") continue;
    ++later;
    EXPECT_EQ(tree->QuestNode(quest), nullptr) << quest;
    EXPECT_FALSE(tree->Find(quest));
  }
  EXPECT_GT(later, 0);
}

// A node: its "+" assigns the quest on the town map and goes; its complete button, on a quest
// never assigned, opens the tree's own complete dialog, which pays nothing; its id button copies
// the id; the pointer over it lights its lines.
TEST_P(SupportQuestsViewTest, ANodeAssignsCopiesAndLightsItsLines) {
  SupportQuestsViewDialog* tree = OpenTree();
  SupportQuestsItemView* node = nullptr;
  for (SupportQuestsItemView* candidate : tree->nodes())
    if (!node && candidate->IsVisible() && !candidate->links().empty() &&
        tree->QuestNode(candidate->quest_id()) == candidate &&
        !User::IsQuestAssigned(candidate->quest_id()) &&
        QuestManager::IsQuestAllowed(candidate->quest_id()))
      node = candidate;
  ASSERT_NE(node, nullptr);
  const std::string quest = node->quest_id();
  EXPECT_EQ(node->id(), quest);
  EXPECT_EQ(node->quest_btn()->sprites().up, "quest_panel_cell_mark_spr");
  // On a phone the "+" stands in the bottom right corner, the id button is 10 wide.
  EXPECT_EQ(node->assign_btn()->y() - node->y(), Phone() ? 70 : 0);
  EXPECT_EQ(node->id_btn()->width(), Phone() ? 10 : 25);

  node->onMouseOver(true);
  for (const engine::Line* line : node->links()) {
    EXPECT_EQ(line->color(), SupportQuestsItemView::kLitLineColour);
    EXPECT_EQ(line->line_width(), 4);
  }
  node->onMouseOver(false);
  for (const engine::Line* line : node->links()) EXPECT_EQ(line->line_width(), 2);

  const double money = User::GetMoneyValue();
  node->onCompleteButtonClick();
  Frames(400);
  EXPECT_TRUE(tree->quest_complete_dlg()->IsOpen());
  EXPECT_FALSE(User::IsQuestCompleted(quest));
  tree->quest_complete_dlg()->onOkBtnClick(false);
  Frames(400);
  EXPECT_TRUE(tree->quest_complete_dlg()->IsClosed());
  EXPECT_EQ(User::GetMoneyValue(), money);

  node->onIdButtonClick();
  EXPECT_EQ(engine::GetClipboardText(), quest);

  ASSERT_TRUE(node->assign_btn()->IsVisible());
  // Found, the node stands in the view where a tap reaches it.
  ASSERT_TRUE(tree->Find(quest));
  Frames(450);
  TapInView(node->assign_btn());
  EXPECT_TRUE(User::IsQuestAssigned(quest));
  EXPECT_FALSE(node->assign_btn()->IsVisible());
}

// A tap on a node opens the tree's own condition dialog with the quest.
TEST_P(SupportQuestsViewTest, ANodesTapOpensTheQuestsDetails) {
  SupportQuestsViewDialog* tree = OpenTree();
  SupportQuestsItemView* node = tree->QuestNode(SupportQuestsTree::kFirstStoryRoot);
  ASSERT_NE(node, nullptr);
  TapInView(node->quest_btn());
  Frames(400);
  EXPECT_TRUE(tree->quest_contions_dialog()->IsOpened());
  EXPECT_EQ(tree->quest_contions_dialog()->quest_id(), SupportQuestsTree::kFirstStoryRoot);
}

TEST_P(SupportQuestsViewTest, TheCloseButtonAndTheBackKeyCloseIt) {
  SupportQuestsViewDialog* tree = OpenTree();
  const struct {
    const char* how;
    std::function<void(SupportQuestsViewDialog&)> close;
  } closes[] = {
      {"close button", [](SupportQuestsViewDialog& d) { Tap(d.GetField("close_btn")); }},
      {"back key", [](SupportQuestsViewDialog&) { engine::PressKey(engine::Key::Back); }},
  };
  for (const auto& c : closes) {
    SCOPED_TRACE(c.how);
    if (!tree->IsOpen()) tree->Open();
    Frames(400);
    ASSERT_TRUE(tree->IsOpened());
    c.close(*tree);
    Frames(400);
    EXPECT_TRUE(tree->IsClosed());
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, SupportQuestsViewTest, ::testing::Values(kTablet43, kPhone),
                         ByName());

}  // namespace
}  // namespace qm::testing
