// The support mode's quest tree.
#include "game/top/support/support_quests_view_dialog.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "engine/button.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "engine/line.h"
#include "engine/screen.h"
#include "engine/zoom_view.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/quest_manager.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_quests_item_view.h"
#include "game/top/support/support_quests_view_panel_dialog.h"
#include "game/ui/quest/quest_complete_dialog.h"
#include "game/ui/quest/quest_condition_dialog.h"
#include "game/ui/quest/quest_container.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// Draws the quest forest once inside a zoom view, then works by showing, hiding, moving and
// marking what was drawn. Create builds the widgets, the two quest dialogs and the tree before
// DrawQuests, which needs both container_ and tree_, and shows the first view last. nodes_ and
// lines_ follow the order of the tree's own lists, so an index from the tree picks the widget
// directly. Taps on a node come back through callbacks to onQuestInfoClick and
// onQuestCompleteClick, while view switches go through ShowQuests and searches through Find.
constexpr const char* kLogArea = "[support.quests_tree] ";
constexpr const char* kNoQuestColumn = "The quest column is on the town map";

// Throws with the entry's name when the layout lacks it, so the dialog fails while it is built.
// The grid inside "container" is read with plain TableAt instead.
TableRef RequiredEntry(const TableRef& desc, const char* id) {
  TableRef entry = TableAt(desc, id);
  if (!entry) throw GameError(std::string("support_quests_view_desc has no entry ") + id);
  return entry;
}

}  // namespace

std::shared_ptr<SupportQuestsViewDialog> SupportQuestsViewDialog::Make(const TesterView& view) {
  return engine::MakeDialog<SupportQuestsViewDialog>(std::string(kDialogId), view);
}

SupportQuestsViewDialog::SupportQuestsViewDialog(std::string id, const TesterView& view)
    : ScriptBaseDialog(std::move(id)), tester_(view) {
  SetOrder(kOrder);
  // The tree covers the screen: taps beside its nodes stay on it.
  SetModal(true);
  SetDoSerialize(false);
  SetQueueProcess(false);
  // The back key closes the tool as its close button does, the tutorial running or not.
  SetBackButtonClose(true);
}

void SupportQuestsViewDialog::Say(std::string notice) {
  // The parameter is empty after the move, so the log and the message both read notice_. The text
  // stays there until the next opening or a successful Find clears it.
  notice_ = std::move(notice);
  engine::LogWarning(kLogArea + notice_);
  DebugMessage(notice_, 2);
}

void SupportQuestsViewDialog::Create() {
  ScriptBaseDialog::Create();
  // From 768 above its place into it, and back.
  const engine::Point anchor{512, 384};
  SetOpenTransform({engine::KeyFrame{0, 0, -768}, engine::KeyFrame{kSlideMs, 0, 0}}, anchor);
  SetCloseTransform({engine::KeyFrame{0, 0, 0}, engine::KeyFrame{kSlideMs, 0, -768}}, anchor);
  // The dialog builds from its own deep copy, so anything written to the table on the way stays
  // out of the shared layout unit.
  UI::Create(this, DeepCopy(RequireUnit(kLayoutUnit)));
  CreateQuestDialogs();
  // The graph is taken from the game here and not read again by this dialog; later openings
  // refresh only the completion looks.
  tree_.emplace(SupportQuestsTree::FromGame());
  DrawQuests();
  // view_ already holds Story by default, so without this reset ShowQuests would see no switch and
  // leave the nodes of the other views visible.
  shown_once_ = false;
  ShowQuests(View::Story);
}

void SupportQuestsViewDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const UI::ScreenSize screen = UI::GetScreenSize();
  const TableRef back = RequiredEntry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  back_img->SetSprite("support_back_spr");
  const engine::Rect place = LayoutFields::RectAt(back);
  // Place and width come from the layout, but the height is the screen's, so the backdrop reaches
  // as far down as the current screen does.
  back_img->SetRect(SupportLayout::Backdrop({place.x, place.y, place.w, screen.height}));
  back_img->SetMouseTransparent(true);

  const TableRef entry = RequiredEntry(desc, "container");
  auto zoom = engine::Make<engine::ZoomView>("container");
  zoom->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
  zoom->SetMoveSpeed(kMoveSpeed);
  zoom->SetClipping(true);
  zoom->SetScrollDirection(engine::ScrollDirection::None);
  zoom->SetScaleRange(LayoutFields::NumberAt(entry, "min_scale"),
                      LayoutFields::NumberAt(entry, "max_scale"));
  const TableRef grid = TableAt(entry, "grid");
  grid_offset_ = LayoutFields::PairAt(grid, "offset");
  // A layout without a step falls back to cells of 100 by 100, and one without a size factor to 1,
  // which leaves the content size unscaled.
  grid_step_ = LayoutFields::PairAt(grid, "step", {100, 100});
  size_increase_coeff_ = LayoutFields::NumberAt(entry, "size_increase_coeff", 1);
  container_ = GUICreator::KeepAsField(*this, Attach(std::move(zoom)));

  const TableRef close = RequiredEntry(desc, "close_btn");
  engine::Button* close_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  close_btn->SetSprites("support_btn_close_up_spr", "support_btn_close_over_spr",
                        "support_btn_close_down_spr", "nill_spr", "support_btn_close_up_spr");
  close_btn->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
  close_btn->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());

  const TableRef panel = RequiredEntry(desc, "open_panel_bnt");
  engine::Button* panel_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "open_panel_bnt", panel));
  panel_btn->SetRect(UI::MakeRectWithAlignment(panel->Get("rect")));
  panel_btn->SetText("Open control panel");
  panel_btn->OnClick([this](const engine::Event&) { onOpenPanelBtnClick(); }, &lifetime());
}

void SupportQuestsViewDialog::CreateQuestDialogs() {
  // Each dialog is made only while its pointer is null, so a repeated call adds no second dialog
  // and no second listener.
  if (!condition_dlg_) {
    std::shared_ptr<QuestConditionDialog> condition = QuestConditionDialog::Make(nullptr);
    condition->SetDoSerialize(false);
    condition->onQuestCheckMode.Add(
        this, [this](const std::string& quest_id, int) { ShowIngameQuestDialog(quest_id); });
    // The plain pointer is taken before the shared one is moved into the field below, after which
    // condition is empty.
    condition_dlg_ = condition.get();
    condition->AttachTo(*this);
    SetField("quest_contions_dialog", std::move(condition));
  }
  if (!complete_dlg_) {
    std::shared_ptr<QuestCompleteDialog> complete = QuestCompleteDialog::Make(nullptr, true);
    // The preview keeps its quest apart from the screen's own completions: no record, no queue.
    complete->SetDoSerialize(false);
    complete->SetQueueProcess(false);
    complete_dlg_ = complete.get();
    complete->AttachTo(*this);
    SetField("quest_complete_dlg", std::move(complete));
  }
}

// Columns run along x and rows along y, both counted from 1. With an offset of (20, 30) and a step
// of (100, 100), row 2, column 3 gives x = 20 + 2 * 100 = 220 and y = 30 + 1 * 100 = 130.
engine::Point SupportQuestsViewDialog::RCtoXY(int row, int column) const {
  return {grid_offset_.x + (column - 1) * grid_step_.x, grid_offset_.y + (row - 1) * grid_step_.y};
}

void SupportQuestsViewDialog::DrawQuests() {
  // Only a tree opened on the town map passes a column on; elsewhere the nodes get null, and their
  // "+" reports that instead of assigning.
  MapQuestColumn* column = tester_.kind == TesterView::Kind::TownMap ? tester_.map.quests : nullptr;
  nodes_.clear();
  lines_.clear();
  for (const SupportQuestsTree::Node& placed : tree_->nodes()) {
    std::shared_ptr<SupportQuestsItemView> node = SupportQuestsItemView::Make(
        column, placed.quest, [this](const std::string& id) { onQuestInfoClick(id); },
        [this](const std::string& id) { onQuestCompleteClick(id); });
    // The lines run from centre to centre and are attached after the nodes, so the nodes take an
    // explicit order to stay on top of them.
    node->SetZ(kNodeOrder);
    const engine::Point at = RCtoXY(placed.row, placed.column);
    node->SetPosition(at.x, at.y);
    // One push for each tree node, with none skipped: the lines, the views and the registered map
    // all address nodes_ by the tree's index.
    nodes_.push_back(container_->AttachWidget(std::move(node)));
  }
  for (const SupportQuestsTree::Line& placed : tree_->lines()) {
    SupportQuestsItemView* from = nodes_[placed.from];
    SupportQuestsItemView* to = nodes_[placed.to];
    auto line = engine::Make<engine::Line>(placed.name);
    // The centres come from the placed rects, so every node must have its position before the
    // first line is made. A 90 by 90 node at (220, 130) gives the point (265, 175).
    line->SetPoints(from->rect().Center(), to->rect().Center());
    line->SetColor(SupportQuestsItemView::kLineColour);
    line->SetLineWidth(SupportQuestsItemView::kLineWidth);
    engine::Line* raw = container_->AttachWidget(std::move(line));
    // Both ends get the line, so hovering over either node lights it.
    from->AddLine(raw);
    to->AddLine(raw);
    lines_.push_back(raw);
  }
  // A quest's registered node is the view's field under the quest's id.
  for (const auto& [quest, node] : tree_->registered())
    container_->SetField(quest, nodes_[node]->shared_from_this());
  // The forest's extent: the cell below the deepest layer of the tallest view, and one more row.
  const engine::Point far = RCtoXY(tree_->rows() + 2, tree_->columns() + 1);
  // With 5 rows, 8 columns, no offset and a step of 100, the far point is cell (7, 9), that is
  // (800, 600): the 8 columns in full and one row below the fifth. A factor of 1.5 makes the
  // content 1200 by 900.
  container_->SetContentSize(far.x * size_increase_coeff_, far.y * size_increase_coeff_);
}

SupportQuestsItemView* SupportQuestsViewDialog::QuestNode(const std::string& quest_id) const {
  const int node = tree_->RegisteredNode(quest_id);
  // A negative index means the quest has no node in the tree, which callers see as null.
  return node < 0 ? nullptr : nodes_[node];
}

void SupportQuestsViewDialog::ShowView(View view, bool shown) {
  const SupportQuestsTree::ViewLayout& layout = tree_->view(view);
  for (int node : layout.nodes) nodes_[node]->SetVisible(shown);
  for (int line : layout.lines) lines_[line]->SetVisible(shown);
}

void SupportQuestsViewDialog::ShowQuests(View view) {
  // Asking for the view already shown skips the switch, so the position is kept and only the
  // completion looks are refreshed.
  if (!shown_once_ || view != view_) {
    shown_once_ = true;
    view_ = view;
    // The views are numbered from 1 without gaps, which the casts rely on. Each one is set, shown
    // or hidden, so it does not matter which was visible before.
    for (int v = 1; v <= SupportQuestsTree::kViews; ++v)
      ShowView(static_cast<View>(v), static_cast<View>(v) == view);
    onHomeBtnClick();
  }
  // Runs on every call, switch or not, and includes the nodes of hidden views, so their looks are
  // current when their view is shown.
  for (const auto& [quest, node] : tree_->registered()) nodes_[node]->updateQuestCompleteImage();
}

void SupportQuestsViewDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  notice_.clear();
  // Passing the current view repaints the completion looks without moving home, so a reopened tree
  // stands where it was left.
  ShowQuests(view_);
}

// ---------------------------------------------------------------- the handlers

void SupportQuestsViewDialog::onCloseBtnClick() {
  Close();
}

void SupportQuestsViewDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseBtnClick();
}

void SupportQuestsViewDialog::onOpenPanelBtnClick() {
  engine::Screen* screen = GetScreen();
  // With no screen there is nothing to open the panel on, and the tap is dropped without a notice.
  if (!screen) return;
  SupportQuestsViewPanelDialog::OpenInstance(screen, this);
}

void SupportQuestsViewDialog::onHomeBtnClick() {
  container_->MoveToPointInTime({0, 0}, 0, kMoveSeconds);
}

void SupportQuestsViewDialog::onFindBtnClick() {
  engine::Screen* screen = GetScreen();
  Find(screen ? SupportQuestsViewPanelDialog::GetFindText(screen) : std::string());
}

bool SupportQuestsViewDialog::Find(const std::string& quest_id) {
  const int found = tree_->RegisteredNode(quest_id);
  // A failed search returns before anything moves, so the position and the marker of an earlier
  // find stay as they were.
  if (found < 0) {
    Say(kNotFound);
    return false;
  }
  notice_.clear();
  const SupportQuestsTree::Node& placed = tree_->nodes()[found];
  container_->MoveToPointInTime(RCtoXY(placed.row, placed.column), 0, kMoveSeconds);
  // One pass marks the found node and clears the others, which also removes the marker of the
  // previous find.
  for (const auto& [quest, node] : tree_->registered()) nodes_[node]->SetFound(node == found);
  return true;
}

void SupportQuestsViewDialog::onQuestInfoClick(const std::string& quest_id) {
  condition_dlg_->SetQuestId(quest_id);
  condition_dlg_->Open();
}

void SupportQuestsViewDialog::ShowIngameQuestDialog(const std::string& quest_id) {
  // The condition dialog belongs to this tree, so it is closed at once before the town map opens
  // its own for the same quest.
  condition_dlg_->InstantClose();
  MapQuestColumn* column = tester_.map.quests;
  // Checked before the tree closes: without a column the tree stays open and shows the notice.
  if (!column) {
    Say(kNoQuestColumn);
    return;
  }
  CloseAtOnce();
  column->OpenQuestConditionDialog(quest_id);
}

void SupportQuestsViewDialog::onQuestCompleteClick(const std::string& quest_id) {
  // Only a quest that is assigned and not yet completed is really counted; any other falls through
  // to the preview dialog at the end.
  if (!User::IsQuestCompleted(quest_id) && QuestManager::IsQuestAssigned(quest_id)) {
    Close();
    const QuestRecord* record = QuestManager::GetQuestTypeData(quest_id).second;
    // The tree has already begun to close here; with no record there are no tasks to count, and
    // nothing more happens.
    if (!record) return;
    for (const QuestTaskRecord& task : record->Tasks) {
      // A task without an amount in the balance gets 0, so its counting loop does not run.
      const double amount = Balance::GetQuestTaskAmount(quest_id, task.id).value_or(0);
      // Each count the engine takes moves the task by one; one it ignores, or a task measured
      // from the player's totals, moves nothing, and counting on would change nothing.
      for (double count = 0; count < amount; ++count) {
        // Checked before each step, since a count may finish the task or the whole quest. A task
        // of 5 that stands at 3 takes two counts and stops on the third pass. The break leaves
        // only this task; if the quest is completed, each later task stops on its first pass.
        if (User::IsQuestCompleted(quest_id) || User::IsQuestTaskCompleted(quest_id, task.id))
          break;
        const double before = User::GetQuestTaskCounter(quest_id, task.id);
        QuestManager::IncreaseTaskCounter(quest_id, task.id);
        if (User::GetQuestTaskCounter(quest_id, task.id) == before) break;
      }
    }
    return;
  }
  // The quest is set before opening, so the preview comes up for the tapped node and not for the
  // one shown last.
  complete_dlg_->SetQuestId(quest_id);
  complete_dlg_->Open();
}

}  // namespace qm
