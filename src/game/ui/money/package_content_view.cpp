// The view of a package's or a chest's items.
#include "game/ui/money/package_content_view.h"

#include <optional>
#include <utility>

#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/common_items.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

}  // namespace

// Fills a dialog with widgets once, then swaps the item strip among them for each record shown.
// Build stores the dialog and the layout, and Show reads the strip's container rectangle from that
// layout, so Build has to run first. Show also subscribes to the new strip's page changes, and
// each change recomputes which arrow is enabled from the page and the two item counts. The arrow
// handlers leave the buttons' state alone and forward the click to the strip. The button lambdas
// capture the view, so it must live as long as those buttons can be clicked.
void PackageContentView::Build(ScriptBaseDialog& dialog, const char* background_id,
                               const TableRef& desc, std::function<void()> on_ok,
                               std::function<void()> on_close) {
  dialog_ = &dialog;
  desc_t_ = desc;
  // An absent or non-numeric count leaves the member as it was, and a fraction is cut off, so 3.7
  // becomes 3.
  if (const std::optional<double> n =
          TableOrEmpty(desc, "items_scrollable_cnt")->RawGet("visible_items_count").Number())
    visible_items_count_ = static_cast<int>(*n);
  MessageDialogParts::AddTemplateBackground(dialog, background_id, desc);
  title_ = GUICreator::KeepAsField(
      dialog, GUICreator::AddLabel(&dialog, "title_lbl", TableOrEmpty(desc, "title_lbl")));
  complect_img_ = GUICreator::KeepAsField(
      dialog, GUICreator::AddImage(&dialog, "complect_img", TableOrEmpty(desc, "complect_img")));
  info_ = GUICreator::KeepAsField(
      dialog, GUICreator::AddLabel(&dialog, "info_lbl", TableOrEmpty(desc, "info_lbl")));
  found_ = GUICreator::KeepAsField(
      dialog,
      GUICreator::AddLabel(&dialog, "items_found_lbl", TableOrEmpty(desc, "items_found_lbl")));
  left_btn_ = GUICreator::KeepAsField(
      dialog,
      GUICreator::AddButton(&dialog, "left_btn", TableOrEmpty(desc, "left_btn"),
                            [this](engine::Widget*, const engine::Event&) { PreviousPage(); }));
  right_btn_ = GUICreator::KeepAsField(
      dialog, GUICreator::AddButton(&dialog, "right_btn", TableOrEmpty(desc, "right_btn"),
                                    [this](engine::Widget*, const engine::Event&) { NextPage(); }));
  ok_btn_ = GUICreator::KeepAsField(
      dialog, GUICreator::AddButton(
                  &dialog, "ok_btn", TableOrEmpty(desc, "ok_btn"),
                  [on_ok = std::move(on_ok)](engine::Widget*, const engine::Event&) { on_ok(); }));
  UI::CreateFreeSkin(&dialog, desc);
  close_round_btn_ = MessageDialogParts::AddRoundCloseButton(
      dialog, TableOrEmpty(desc, "close_round_btn"), std::move(on_close), "close_round_btn");
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  dialog.Move(offset.x, offset.y);
}

void PackageContentView::Show(const TableRef& record, const std::string& picture) {
  // The old strip goes before the record is looked at, so a none record leaves no items on view.
  // Title, picture and items_count_ then still belong to the previous record.
  if (strip_) {
    strip_->Detach();
    strip_.reset();
  }
  if (!record) return;
  const std::string package = record->RawGet("complect_id").String().value_or(std::string());
  complect_img_->SetSprite(picture);
  title_->SetText(CommonItems::GetItemName(package).value_or(std::string()));
  engine::Rect rect = LayoutFields::RectAt(TableOrEmpty(desc_t_, "container"));
  // The layout's rectangle is in the dialog's design coordinates; the dialog stands moved by its
  // wide-screen alignment offset.
  rect.x += dialog_->x();
  rect.y += dialog_->y();
  // A record without a found_items table gets an empty one, so the strip is still built, with zero
  // items.
  const Value found = record->RawGet("found_items");
  const TableRef items = found.IsTable() ? found.AsTable() : Table::New();
  items_count_ = static_cast<int>(items->Length());
  strip_ = std::make_unique<ScrollViewItemsContainer>(dialog_, items, rect, true);
  // Registered before the visible count is set, so a page event raised by that call would already
  // reach the buttons. items_count_ is up to date by then too.
  strip_->scrollable_cnt()->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { UpdatePageButtons(); },
      &dialog_->lifetime());
  strip_->setNumberOfVisibleItems(visible_items_count_);
}

void PackageContentView::UpdatePageButtons() {
  if (!strip_ || !left_btn_ || !right_btn_) return;
  const int page = strip_->scrollable_cnt()->PageX();
  // The page counts in items. With 6 items and 4 visible, page 0 gives left off and right on (6 -
  // 0 > 4), while page 2 gives left on and right off (6 - 2 is not above 4).
  left_btn_->SetEnabled(page > 0 && items_count_ > visible_items_count_);
  right_btn_->SetEnabled(items_count_ - page > visible_items_count_);
}

void PackageContentView::PreviousPage() {
  if (strip_) strip_->onPreviousItemButtonClick();
  engine::PlaySound(kClickSound);
}

void PackageContentView::NextPage() {
  if (strip_) strip_->onNextItemButtonClick();
  engine::PlaySound(kClickSound);
}

void PackageContentView::StopLoading() {
  if (strip_) strip_->DisableSpriteBackgroundLoad();
}

}  // namespace qm
