// The support mode's quest list.
#include "game/top/support/support_quests_dialog.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/top/support/support_layout.h"
#include "game/top/support/support_owner.h"
#include "game/top/support/support_quest_in_panel_container.h"
#include "game/top/support/support_quest_search_panel.h"

namespace qm {

namespace {

// Builds a full-screen quest list once from its layout and then only refreshes, shows, hides and
// scrolls the cells it made. CreateUIWithDesc reads the grid's shape first, since the grids, the
// cell places and the paging are computed from it, then fills three grids and adds the tabs, the
// search strip and the close button. The grids own the cells; the maps beside them hold plain
// pointers for lookup by quest id. Each opening updates the buttons and lays out the quest
// column's grid again through UpdateContainer, while the other two grids keep the places given at
// build time.
constexpr engine::Point kDesignCentre{512, 384};

TableRef RequiredEntry(const TableRef& desc, const char* id) {
  TableRef entry = LayoutFields::TableAt(desc, id);
  if (!entry) throw GameError(std::string("support_quests_dialog_desc has no entry ") + id);
  return entry;
}

double PositiveFigure(const TableRef& entry, const char* key) {
  const Value value = entry->Get(key);
  // The negated comparison also refuses NaN. Zero must not pass, because the row and column counts
  // become divisors in CellPlaceAt and AddGrid.
  if (!value.IsNumber() || !(value.AsNumber() > 0))
    throw GameError(std::string("support_quests_dialog_desc: support_quests_dlg has no positive ") +
                    key);
  return value.AsNumber();
}

// The registered quests of one kind, in the registry's load order.
std::vector<std::string> QuestsOfKind(QuestManager::Type kind) {
  const QuestManager::State& state = QuestManager::GetState();
  const auto& members =
      kind == QuestManager::Type::StoryLineQuest ? state.story_line : state.small_story;
  std::vector<std::string> ids;
  // Going through the load order and testing membership keeps the cells in that order, whatever
  // order the kind's own collection has.
  for (const std::string& id : state.order)
    if (members.count(id)) ids.push_back(id);
  return ids;
}

void WearTabSprites(engine::Button& tab, bool selected) {
  // The selected tab uses its up sprite for the pressed state too, so pressing it again shows no
  // change.
  if (selected)
    tab.SetSprites("medium_blue_btn_up_spr", "medium_blue_btn_over_spr", "medium_blue_btn_up_spr",
                   "medium_blue_btn_up_spr", "medium_blue_btn_up_spr");
  else
    tab.SetSprites("big_green_btn_up_spr", "big_green_btn_up_spr", "big_green_btn_down_spr",
                   "big_green_btn_up_spr", "big_green_btn_up_spr");
}

}  // namespace

// Splits the index into page, row and column. With the default shape (15 cells a page) index 19 is
// page 1, place 4 in it, so row 1, column 1 and overall column 1 + 1 * 3 = 4. Its position is x =
// 10 + 335 + 1024 = 1369 and y = 40 + 145 = 185.
SupportQuestsDialog::CellPlace SupportQuestsDialog::CellPlaceAt(const GridShape& shape,
                                                                std::size_t index) {
  const int per_page = shape.ItemsOnPage();
  const int page = static_cast<int>(index) / per_page;
  const int in_page = static_cast<int>(index) % per_page;
  const int row = in_page / shape.column_count;
  const int column = in_page % shape.column_count;
  CellPlace at;
  at.position = {shape.def_pos.x + column * shape.x_offset + page * shape.page_width,
                 shape.def_pos.y + row * shape.y_offset};
  at.place = {row, column, column + page * shape.column_count};
  return at;
}

std::shared_ptr<SupportQuestsDialog> SupportQuestsDialog::Make(SupportOwner& owner) {
  return engine::MakeDialog<SupportQuestsDialog>(std::string(kDialogId), &owner);
}

SupportQuestsDialog::SupportQuestsDialog(std::string id, SupportOwner* owner)
    : ScriptBaseDialog(std::move(id)), owner_(owner) {
  Assert(owner != nullptr);
  SetOrder(kOrder);
  SetDoSerialize(false);
  SetQueueProcess(false);
}

// The names also form widget ids and layout keys ("StoryLineQuest_tab", "StoryLineQuest_cnt") and
// the tab captions, so changing one means changing the layout as well.
const char* SupportQuestsDialog::KindName(Kind kind) {
  switch (kind) {
    case Kind::StoryLineQuest:
      return "StoryLineQuest";
    case Kind::SmallStoryQuest:
      return "SmallStoryQuest";
    case Kind::QuestsInPanel:
      return "QuestsInPanel";
    case Kind::DailyQuest:
      break;
  }
  return "DailyQuest";
}

void SupportQuestsDialog::Create() {
  ScriptBaseDialog::Create();
  // The build works on a deep copy, so nothing it does to the table reaches the loaded unit.
  UI::CreateEx(this, DeepCopy(RequireUnit(kLayoutUnit)));
}

void SupportQuestsDialog::ReadShape(const TableRef& desc) {
  const TableRef grid = RequiredEntry(desc, "support_quests_dlg");
  shape_.row_count = static_cast<int>(PositiveFigure(grid, "row_count"));
  shape_.column_count = static_cast<int>(PositiveFigure(grid, "column_count"));
  shape_.page_width = PositiveFigure(grid, "page_width");
  shape_.content_height = PositiveFigure(grid, "content_height");
  shape_.x_offset = PositiveFigure(grid, "x_offset");
  shape_.y_offset = PositiveFigure(grid, "y_offset");
  shape_.def_pos = LayoutFields::RequiredPairAt(grid, "def_pos", "support_quests_dialog_desc",
                                                "support_quests_dlg.def_pos");
}

void SupportQuestsDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Has to come first: the default screen size below and each grid use the shape.
  ReadShape(desc);
  cell_desc_ = RequiredEntry(desc, "quest_cell");
  const double screen_w = LayoutFields::NumberAt(desc, "screen_width", shape_.page_width);
  const double screen_h = LayoutFields::NumberAt(desc, "screen_height", shape_.content_height);
  SetRect(0, 0, screen_w, screen_h);

  // Without an offset in the layout the list waits one screen height above its place; opening runs
  // from there to zero and closing runs the same way back.
  const engine::Point away =
      LayoutFields::PairAt(RequiredEntry(desc, "support_quests_dlg"), "offset", {0, -screen_h});
  SetOpenTransform({engine::KeyFrame{0, away.x, away.y}, engine::KeyFrame{kSlideMs, 0, 0}},
                   kDesignCentre);
  SetCloseTransform({engine::KeyFrame{0, 0, 0}, engine::KeyFrame{kSlideMs, away.x, away.y}},
                    kDesignCentre);

  // The back takes every tap beside the controls, so that none reaches the screen beneath.
  auto back = engine::Make<engine::Image>("back_img", "support_back_spr");
  back->SetRect(0, 0, screen_w, screen_h);
  SetField("back_img", back);
  Attach(back);

  for (Kind kind : {Kind::StoryLineQuest, Kind::SmallStoryQuest}) {
    const std::vector<std::string> ids = QuestsOfKind(kind);
    engine::ScrollView* grid = AddGrid(kind, ids.size());
    auto& cells = quests_[kind];
    for (std::size_t i = 0; i < ids.size(); ++i) {
      std::shared_ptr<SupportQuestContainer> cell = SupportQuestContainer::Make(ids[i], cell_desc_);
      cell->SetQuestsDialog(this);
      // The cell is attached before PlaceCell, which finds the grid's scroll through the cell's
      // parent.
      grid->content()->Attach(cell);
      grid->SetField(ids[i], cell);
      PlaceCell(*cell, i);
      // The map keeps a plain pointer; the grid's content and field hold the cell itself.
      cells.emplace(ids[i], cell.get());
    }
  }
  // The third tab: a cell for every quest of both kinds, shown as the column holds them.
  std::vector<std::string> every = QuestsOfKind(Kind::StoryLineQuest);
  for (const std::string& id : QuestsOfKind(Kind::SmallStoryQuest)) every.push_back(id);
  // Sized for every quest of both kinds, since this grid is not resized when the column's quests
  // change.
  engine::ScrollView* panel_grid = AddGrid(Kind::QuestsInPanel, every.size());
  for (const std::string& id : every) {
    std::shared_ptr<SupportQuestInPanelContainer> cell =
        SupportQuestInPanelContainer::Make(id, cell_desc_);
    cell->SetQuestsDialog(this);
    // Stays hidden and without a place until UpdateContainer finds its quest on the column.
    cell->SetVisible(false);
    panel_grid->content()->Attach(cell);
    panel_grid->SetField(id, cell);
    quests_in_panel_.emplace(id, cell.get());
  }

  for (Kind kind : kKinds) AddTab(desc, kind);
  // Needs the grids and tabs in place, because it goes through both maps.
  SelectQuestContainer(Kind::StoryLineQuest);

  // The strip refers to quests_ itself and does not copy it, so the map must live as long as the
  // strip; here it is a member of the same dialog.
  std::shared_ptr<SupportQuestSearchPanel> search = SupportQuestSearchPanel::Make(*this, quests_);
  SetField(search->id(), search);
  Attach(search);

  const TableRef close = RequiredEntry(desc, "close_btn");
  engine::Button* close_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  close_btn->SetSprites("support_btn_close_up_spr", "support_btn_close_over_spr",
                        "support_btn_close_down_spr", "nill_spr", "support_btn_close_up_spr");
  close_btn->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
  close_btn->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());
}

engine::ScrollView* SupportQuestsDialog::AddGrid(Kind kind, std::size_t cells) {
  // A partly filled page counts as a whole one: 31 cells at 15 a page give 3 pages, and no cells
  // give 0.
  const int pages = static_cast<int>(
      std::ceil(static_cast<double>(cells) / static_cast<double>(shape_.ItemsOnPage())));
  auto grid = engine::Make<engine::ScrollView>(std::string(KindName(kind)) + "_cnt");
  // The frame reaches one column step left of the screen, so that a column scrolled out of its
  // place stays drawn until it leaves the screen.
  grid->SetRect(5 - shape_.x_offset, 0, shape_.page_width + shape_.x_offset, shape_.content_height);
  grid->SetScrollEnabled(true, false);
  grid->SetPaging(true, false);
  // The grid snaps by column and not by screen: 1024 / 3 is about 341.33, so three steps make one
  // page.
  grid->SetPageSize(shape_.ColumnWidth(), 0);
  grid->SetPageSpacing(0);
  grid->SetClipping(true);
  grid->SetTapThreshold(kTapThreshold);
  // The extra column step matches the one added to the frame's width: 3 pages give 1024 * 3 + 335
  // = 3407.
  grid->SetContentSize(shape_.page_width * pages + shape_.x_offset, shape_.content_height);
  SetField(grid->id(), grid);
  engine::ScrollView* raw = Attach(grid);
  container_id_.push_back(kind);
  grids_[kind] = raw;
  return raw;
}

void SupportQuestsDialog::AddTab(const TableRef& desc, Kind kind) {
  const std::string id = std::string(KindName(kind)) + "_tab";
  const TableRef entry = RequiredEntry(desc, id.c_str());
  engine::Button* tab = GUICreator::KeepAsField(*this, GUICreator::AddButton(this, id, entry));
  tab->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
  tab->SetFont("all_white_normal_04_fnt", "all_black_normal_04_fnt", {1, 1});
  tab->SetText(KindName(kind));
  tab->OnClick([this, kind](const engine::Event&) { SelectQuestContainer(kind); }, &lifetime());
  tabs_[kind] = tab;
}

void SupportQuestsDialog::PlaceCell(SupportQuestContainer& cell, std::size_t index) {
  const CellPlace at = CellPlaceAt(shape_, index);
  // The place is where the grid shows the cell while it is not scrolled; the cell moves with the
  // grid's content from there.
  const engine::Widget* content = cell.parent();
  const engine::Widget* grid = content ? content->parent() : nullptr;
  engine::Point scrolled;
  // Cells are positioned in screen terms, so the content's current shift has to be added. With the
  // grid's left edge at -330 and the content at -671 the shift is -341, and a cell whose
  // unscrolled x is 345 goes to 4. Without this, laying out a scrolled grid would put its cells in
  // the wrong columns.
  if (content && grid)
    scrolled = {content->rect().x - grid->rect().x, content->rect().y - grid->rect().y};
  cell.SetPosition(at.position.x + scrolled.x, at.position.y + scrolled.y);
  // The cell remembers its unscrolled place, which does not depend on the shift above.
  cell.SetRowColumnPage(at.place.row, at.place.column, at.place.overall_column);
}

engine::ScrollView* SupportQuestsDialog::Grid(Kind kind) const {
  auto it = grids_.find(kind);
  return it == grids_.end() ? nullptr : it->second;
}

engine::Button* SupportQuestsDialog::Tab(Kind kind) const {
  auto it = tabs_.find(kind);
  return it == tabs_.end() ? nullptr : it->second;
}

// The quest column exists for the list only while the tester's view is the town map; in any other
// view the result is null, and callers must allow for that.
MapQuestColumn* SupportQuestsDialog::Host() const {
  const TesterView& view = owner_->view();
  return view.kind == TesterView::Kind::TownMap ? view.map.quests : nullptr;
}

void SupportQuestsDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // Covers the first two tabs only; the third tab's cells are updated in the call below as they
  // are placed.
  for (auto& [kind, cells] : quests_)
    for (auto& [id, cell] : cells) cell->UpdateButtons();
  UpdateContainer(Kind::QuestsInPanel);
}

// Only visibility and tab sprites change, so a grid keeps its scroll position while another tab is
// shown.
void SupportQuestsDialog::SelectQuestContainer(Kind kind) {
  selected_ = kind;
  for (const auto& [each, grid] : grids_) grid->SetVisible(each == kind);
  for (const auto& [each, tab] : tabs_) WearTabSprites(*tab, each == kind);
}

void SupportQuestsDialog::ScrollContainerToPage(Kind kind, int overall_column) {
  engine::ScrollView* grid = Grid(kind);
  if (!grid) return;
  // A page of the scroll view is one column wide, so the overall column serves directly as the
  // page number.
  grid->ScrollToPage(overall_column, 0);
}

void SupportQuestsDialog::UpdateContainer(Kind kind) {
  if (kind != Kind::QuestsInPanel) return;
  // Everything is hidden first, so that a quest which has left the column since the last layout
  // does not stay in sight.
  for (auto& [id, cell] : quests_in_panel_) cell->SetVisible(false);
  std::size_t index = 0;
  for (const auto& [key, entry] : User::GetAllowedQuestInPanel()->Entries()) {
    if (!key.IsString()) continue;
    auto it = quests_in_panel_.find(key.AsString());
    if (it == quests_in_panel_.end() || User::IsQuestCompleted(key.AsString())) continue;
    // The index moves on only for a cell that is placed, so skipped quests leave no gaps: if the
    // second of three entries is completed, the other two take places 0 and 1.
    PlaceCell(*it->second, index++);
    it->second->UpdateButtons();
    it->second->SetVisible(true);
  }
}

// Hides the cell in its own kind's tab without moving the others, so its place stays empty. An
// unknown id, or a kind with no cells in quests_, changes nothing.
void SupportQuestsDialog::HideQuestCell(const std::string& quest_id) {
  const std::optional<Kind> kind = QuestManager::KindOfId(quest_id);
  if (!kind) return;
  auto cells = quests_.find(*kind);
  if (cells == quests_.end()) return;
  auto it = cells->second.find(quest_id);
  if (it != cells->second.end()) it->second->SetVisible(false);
}

void SupportQuestsDialog::onCloseBtnClick() {
  // The close button and the back key both end here; the check makes a call on a list that is not
  // open do nothing.
  if (IsOpen()) Close();
}

void SupportQuestsDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseBtnClick();
}

}  // namespace qm
