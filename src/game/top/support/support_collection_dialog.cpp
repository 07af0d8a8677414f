// The support collection editor.
#include "game/top/support/support_collection_dialog.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "engine/html_log.h"
#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/support/support_versions.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/managers/quest_manager.h"
#include "game/top/support/search_text_container.h"
#include "game/top/support/support_layout.h"

namespace qm {

namespace {

// The anchor of both slides: the centre of the 1024 by 768 design screen.
constexpr engine::Point kDesignCentre{512, 384};
// The vertical offset at the far end of both slides, a full design height of 768 above the resting
// place. The opening starts from it and the closing ends on it.
constexpr double kSlideFrom = -768;

// Turns a missing layout entry into a GameError that names the key, so callers use the returned
// table without a null check of their own.
TableRef Entry(const TableRef& desc, const char* key) {
  const TableRef entry = LayoutFields::TableAt(desc, key);
  if (!entry) throw GameError(std::string("a support collection layout has no entry ") + key);
  return entry;
}

}  // namespace

std::shared_ptr<SupportCollectionDialog> SupportCollectionDialog::Make(const TesterView& view) {
  return engine::MakeDialog<SupportCollectionDialog>(std::string(kDialogId),
                                                     std::string(kLayoutUnit), view);
}

SupportCollectionDialog::SupportCollectionDialog(std::string id, std::string layout_unit,
                                                 const TesterView& view)
    : ScriptBaseDialog(std::move(id)), layout_unit_(std::move(layout_unit)), view_(view) {
  SetOrder(kOrder);
  SetDoSerialize(false);
  SetQueueProcess(false);
  // The back key closes the editor as its close button does, the tutorial running or not.
  SetBackButtonClose(true);
}

// The layout comes from the member rather than from kLayoutUnit, so a derived board that passes
// another unit to the constructor is built by the same code.
void SupportCollectionDialog::Create() {
  ScriptBaseDialog::Create();
  SetOpenTransform({engine::KeyFrame{0, 0, kSlideFrom}, engine::KeyFrame{kSlideMs, 0, 0}},
                   kDesignCentre);
  SetCloseTransform({engine::KeyFrame{0, 0, 0}, engine::KeyFrame{kSlideMs, 0, kSlideFrom}},
                    kDesignCentre);
  UI::CreateEx(this, RequireUnit(layout_unit_));
}

TableRef SupportCollectionDialog::Records() const {
  return CollectionsItemsBase::CollectionsDataBase();
}

std::shared_ptr<SupportCollectionContainer> SupportCollectionDialog::MakeCell(
    int index, const TableRef& record, const TableRef& cell_desc, double x, double y) {
  // The cell gets the address of the board's usage table, not a copy. CreateUIWithDesc fills that
  // table before it makes the first cell, and leaves it untouched when TakesQuestUsage is false.
  return SupportCollectionContainer::Make(index, record, this, &usage_, cell_desc, x, y);
}

std::string SupportCollectionDialog::SearchedId(const std::string& text) const {
  // Text that is an item's id becomes the id of its collection. Anything else is passed on
  // unchanged and so is tried as a collection id, and Cell decides whether the board has it.
  return CommonItems::GetCollectionIdByItemId(text).value_or(text);
}

void SupportCollectionDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const UI::ScreenSize screen = UI::GetScreenSize();
  SetRect(0, 0, screen.width, screen.height);
  const engine::Point cell =
      LayoutFields::RequiredPairAt(desc, "size_cell", layout_unit_, "size_cell");
  cell_w_ = cell.x;
  // A layout without row_count gets one row. A fraction is cut off, so 2.9 gives 2, and 0.5 gives
  // 0, which the check below refuses.
  row_count_ = static_cast<int>(LayoutFields::NumberAt(desc, "row_count", 1));
  // Checked before anything is built: Search divides by row_count_, and the cell size is both the
  // grid's step and the page width.
  if (cell.x <= 0 || cell.y <= 0 || row_count_ < 1)
    throw GameError(layout_unit_ + ": size_cell and row_count must be positive");

  // 1. The back takes the taps beside the cells, so that none reaches the screen beneath.
  auto back = engine::Make<engine::Image>("back_img", "support_back_spr");
  back->SetRect(0, 0, screen.width, screen.height);
  SetField("back_img", back);
  Attach(back);

  // 2. The grid pages sideways one cell width at a time.
  auto scroll = engine::Make<engine::ScrollView>("scrollable_cnt");
  scroll->SetRect(0, 0, screen.width, screen.height);
  scroll->SetScrollEnabled(true, false);
  scroll->SetPaging(true, false);
  scroll->SetPageSize(cell.x, 0);
  scroll->SetPageSpacing(0);
  scroll->SetClipping(true);
  scroll->SetTapThreshold(kTapThreshold);
  // One column wide to begin with. The loop over the records widens the content each time a column
  // fills up.
  scroll->SetContentSize(cell.x, screen.height);
  SetField("scrollable_cnt", scroll);
  scrollable_cnt_ = Attach(scroll);

  // 3. What the quests ask for, once.
  if (TakesQuestUsage()) usage_ = QuestManager::GetItemUsageInQuests();

  // 4. A cell per record of the version under test, down a column, then the next column, the
  // first at the safe area's left edge.
  const TableRef cell_desc = Entry(desc, "cell");
  engine::Rect origin = scrollable_cnt_->content()->rect();
  origin.x += SupportLayout::LeftEdge();
  // i is the column and j the row within it, both from zero; number is the one-based position
  // among the records shown.
  int i = 0;
  int j = 0;
  int number = 0;
  // Without a record list the board simply has no cells; the search field and the close button are
  // still built.
  if (const TableRef records = Records()) {
    for (const Value& value : records->ListPart()) {
      const TableRef record = LayoutFields::TableOf(value);
      // An entry that is not a table is passed over and uses up neither a number nor a place in
      // the grid.
      if (!record) continue;
      const std::optional<std::string> version = record->Get("update_ver").String();
      // The view points into the local string version, which therefore has to live until the call
      // returns. A record without update_ver is judged as nullopt, not as an empty string.
      if (!Support::IsProperVersion(version ? std::optional<std::string_view>(*version)
                                            : std::nullopt))
        continue;
      // Counted only after both filters, so the numbers have no gaps. Search depends on this, as
      // it works out a cell's column from its number alone.
      ++number;
      // With three rows, the fifth shown record has i = 1 and j = 1, so it lies one cell width and
      // one cell height from the origin, plus the one-unit inset.
      std::shared_ptr<SupportCollectionContainer> made =
          MakeCell(number, record, cell_desc, origin.x + i * cell.x + 1, origin.y + j * cell.y + 1);
      // cells_ and by_id_ hold plain pointers; the shared reference goes to the dialog's field and
      // to the scroll content. If two records share an id, cells_ lists both cells while by_id_
      // finds the later one.
      cells_.push_back(made.get());
      by_id_[made->id()] = made.get();
      SetField(made->id(), made);
      scrollable_cnt_->content()->Attach(made);
      ++j;
      if (j >= row_count_) {
        j = 0;
        ++i;
        // i already names the next column here, hence i + 1 widths. With three rows, the third
        // cell moves i to 1 and the content becomes the left edge plus two cell widths.
        scrollable_cnt_->SetContentSize(SupportLayout::LeftEdge() + (i + 1) * cell.x,
                                        screen.height);
      }
    }
  }

  // 5. The search field.
  const engine::Rect search_rect =
      SupportLayout::AtLeftEdge(LayoutFields::RectAt(Entry(desc, "search_cnt")));
  std::shared_ptr<SearchTextContainer> search = SearchTextContainer::Make(search_rect);
  search->SetOnFindCallback([this] { Search(); });
  search->SetOnPasteAndFindCallback([this] { Search(); });
  SetField("search_cnt", search);
  search_cnt_ = Attach(search);

  // Off the town map the board says that it gives nothing there.
  if (view_.kind != TesterView::Kind::TownMap) {
    // Looked up only in this branch, so a layout without note_lbl fails off the town map but not
    // on it.
    const TableRef note = Entry(desc, "note_lbl");
    note_lbl_ = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "note_lbl", note));
    note_lbl_->SetRect(UI::MakeRectWithAlignment(note->Get("rect"), note->Get("alignment")));
    note_lbl_->SetFont(kNoteFont);
    note_lbl_->SetAlignment("CENTER|MIDDLE");
    note_lbl_->SetText(kMapOnly);
    // The line is attached after the grid, so it must let taps through to what lies under it.
    note_lbl_->SetMouseTransparent(true);
  }

  // 6. The close button.
  const TableRef close = Entry(desc, "close_btn");
  close_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "close_btn", close,
                            [this](engine::Widget*, const engine::Event&) { onCloseBtnClick(); }));
  // In the corner beside the first cell, as on the design screen.
  close_btn_->SetRect(SupportLayout::AtLeftEdge(LayoutFields::RectAt(close)));
  close_btn_->SetSprites("support_btn_close_up_spr", "support_btn_close_over_spr",
                         "support_btn_close_down_spr", "nill_spr", "support_btn_close_up_spr");
}

SupportCollectionContainer* SupportCollectionDialog::Cell(const std::string& id) const {
  // find adds nothing to the map for an unknown id. Search counts on the null result when it asks
  // for the empty marked_id_ before the first search.
  const auto found = by_id_.find(id);
  return found == by_id_.end() ? nullptr : found->second;
}

void SupportCollectionDialog::Search() {
  // The old mark goes before the new text is even read, so a search that finds nothing leaves the
  // board unmarked and on the page it was on.
  if (SupportCollectionContainer* marked = Cell(marked_id_)) marked->Mark(false);
  marked_id_.clear();
  const std::string text = search_cnt_->GetText();
  // An empty field counts as not found without any lookup.
  SupportCollectionContainer* found = text.empty() ? nullptr : Cell(SearchedId(text));
  if (!found) {
    DebugMessage(kNotFound);
    engine::WriteLog("[support] " + std::string(kNotFound) + ": '" + text + "'");
    return;
  }
  marked_id_ = found->id();
  found->Mark(true);
  // Numbers start at one and pages at zero. With three rows, number 3 gives ceil(1.0) - 1 = 0 and
  // number 4 gives ceil(1.33) - 1 = 1. The cast to double matters: whole-number division would
  // turn 4 / 3 into 1 and show page 0.
  const int page =
      static_cast<int>(std::ceil(static_cast<double>(found->GetIndex()) / row_count_)) - 1;
  scrollable_cnt_->ScrollToPage(page, 0);
}

void SupportCollectionDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  for (SupportCollectionContainer* cell : cells_) {
    cell->UpdateButtons();
    // The marks and marked_id_ are cleared under the same condition, so the stored id and the
    // marked cell keep agreeing. The quantities are refreshed either way.
    if (!KeepsMarkOnOpening()) cell->Mark(false);
  }
  if (!KeepsMarkOnOpening()) marked_id_.clear();
  // Paired with the two calls in OnClosed. A derived board that loads pictures for its cells hooks
  // in through SetCellsBackgroundLoad, which does nothing here.
  EnableBackgroundLoad();
  SetCellsBackgroundLoad(true);
}

void SupportCollectionDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  DisableBackgroundLoad();
  SetCellsBackgroundLoad(false);
}

void SupportCollectionDialog::onCloseBtnClick() {
  // The close button and the back key both end up here, and a request is dropped when the board is
  // not open.
  if (IsOpen()) Close();
}

void SupportCollectionDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseBtnClick();
}

}  // namespace qm
