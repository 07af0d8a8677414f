// The tester's achievement editor.
#include "game/top/support/support_achievement_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/button.h"
#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/top/support/support_layout.h"

namespace qm {

namespace {

// The anchor of both slides: the centre of the 1024 by 768 design screen.
constexpr engine::Point kSlideAnchor{512, 384};

// Stops the build with a GameError that names the absent entry, so callers use the returned table
// without a null check.
TableRef RequiredEntry(const TableRef& desc, const char* id) {
  TableRef entry = LayoutFields::TableAt(desc, id);
  if (!entry) throw GameError(std::string("support_achievement_desc has no entry ") + id);
  return entry;
}

}  // namespace

std::shared_ptr<SupportAchievementDialog> SupportAchievementDialog::Make(engine::Screen* screen) {
  return engine::MakeDialog<SupportAchievementDialog>(std::string(kDialogId), screen);
}

// Fills a column from top to bottom before starting the next. Shifting the 1-based index to 0
// makes the division give the column and the remainder the row: with 3 rows, index 5 becomes 4, so
// column 1, row 1. The index must be at least 1, since 0 would give row -1.
SupportAchievementDialog::Place SupportAchievementDialog::PlaceOf(int64_t index,
                                                                  int64_t row_count) {
  // Guards the division and the remainder below against a zero divisor.
  Assert(row_count > 0, "\n\nrow_count must be positive");
  return {(index - 1) / row_count, (index - 1) % row_count};
}

SupportAchievementDialog::SupportAchievementDialog(std::string id, engine::Screen* screen)
    : ScriptBaseDialog(std::move(id)), screen_(screen) {
  SetOrder(kOrder);
  SetModal(true);
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void SupportAchievementDialog::Create() {
  ScriptBaseDialog::Create();
  // The build gets its own deep copy of the unit, so nothing done to the description reaches the
  // loaded table.
  UI::CreateEx(this, DeepCopy(RequireUnit(kLayoutUnit)));
}

void SupportAchievementDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const UI::ScreenSize screen = UI::GetScreenSize();
  // Opening slides the dialog down from one design-screen height (768) above its place; closing
  // plays the same path backwards.
  SetOpenTransform({engine::KeyFrame{0, 0, -768}, engine::KeyFrame{kSlideMs, 0, 0}}, kSlideAnchor);
  SetCloseTransform({engine::KeyFrame{0, 0, 0}, engine::KeyFrame{kSlideMs, 0, -768}}, kSlideAnchor);
  const engine::Rect whole{0, 0, screen.width, screen.height};

  engine::Image* back = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "back_img", RequiredEntry(desc, "back_img")));
  // Replaces whatever rect the layout gave the picture, so the back covers the actual screen size.
  back->SetRect(whole);
  back->SetMouseTransparent(true);

  const engine::Point cell_size = LayoutFields::PairAt(desc, "size_cell");
  const int64_t row_count = static_cast<int64_t>(LayoutFields::NumberAt(desc, "row_count"));
  // Checked before a cell is made, because PlaceOf divides by row_count and the scroll pages are
  // cell_size.x wide. The cast above drops fractions, so a row_count of 0.5 becomes 0 and is
  // refused here.
  if (cell_size.x <= 0 || cell_size.y <= 0 || row_count <= 0)
    throw GameError("support_achievement_desc: size_cell and row_count must be positive");

  // The cells pass under no part of the close button at the top right: the view ends at its
  // left edge.
  const TableRef close = RequiredEntry(desc, "close_btn");
  // Worked out once and used twice: its left edge sets the width of the list, and the button made
  // at the end gets the same rect, so the two cannot overlap.
  const engine::Rect close_rect = SupportLayout::AtRightEdge(close->Get("rect"));
  auto view = engine::Make<engine::ScrollView>("achievements_list");
  view->SetRect(whole.x, whole.y, close_rect.x - whole.x, whole.h);
  view->SetScrollEnabled(true, false);
  view->SetPaging(true, false);
  // One page is one column, so paging comes to rest on column boundaries.
  view->SetPageSize(cell_size.x, 0);
  view->SetPageSpacing(0);
  view->SetClipping(true);
  view->SetTapThreshold(kTapThreshold);
  // The first column at the safe area's left edge.
  const double left = SupportLayout::LeftEdge();
  const double margins = left;
  const double height = static_cast<double>(row_count) * cell_size.y;
  // Starts with room for one column; the loop widens it as columns fill. With 3 rows, finishing
  // group 3 makes the width the left margin plus two columns.
  view->SetContentSize(margins + cell_size.x, height);
  scroll_ = GUICreator::KeepAsField(*this, Attach(view));

  const TableRef cell = RequiredEntry(desc, "cell");
  const int64_t groups = CommonAchievements::GetNumberOfAchievements();
  for (int64_t k = 1; k <= groups; ++k) {
    const Place place = PlaceOf(k, row_count);
    // The cell sits behind a unique_ptr because its button handler captures the cell's address,
    // which must stay the same while cells_ grows.
    auto object = std::make_unique<SupportAchievementObject>(
        *scroll_->content(), *this, cell, k, left + static_cast<double>(place.column) * cell_size.x,
        static_cast<double>(place.row) * cell_size.y, screen_);
    // "Complete" leaves through the same path as the close button.
    object->SetOnCompleteDelegate(this, &SupportAchievementDialog::onCloseBtnClick);
    cells_.push_back(std::move(object));
    // A full column: room for the next one.
    if (k % row_count == 0)
      scroll_->SetContentSize(margins + static_cast<double>(k / row_count + 1) * cell_size.x,
                              height);
  }

  engine::Button* close_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  close_btn->SetRect(close_rect);
  // Bound to the dialog's lifetime, since the handler captures the raw this pointer.
  close_btn->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());
}

void SupportAchievementDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The constructors of the cells leave title, level and icon unset, so this call fills them in.
  // Doing it at opening also picks up progress made in the save since the last time.
  for (const auto& cell : cells_) cell->UpdateContent();
}

void SupportAchievementDialog::onCloseBtnClick() {
  // The close button, the back key and a cell's completion all end here; a call while the dialog
  // is not open does nothing.
  if (IsOpen()) Close();
}

void SupportAchievementDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseBtnClick();
}

}  // namespace qm
