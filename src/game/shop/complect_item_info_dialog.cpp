// The package content dialog.
#include "game/shop/complect_item_info_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/dialogs/message_dialog_parts.h"
#include "game/items_data/common_items.h"
#include "game/items_data/complect_items.h"
#include "game/main/unit_lookup.h"
#include "game/utils/layout_fields.h"
#include "game/utils/strings.h"
#include "game/utils/widget_builder.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// A layout entry's `text`, when it names one, read from the string table.
void SetLayoutText(engine::Label* label, const TableRef& entry) {
  if (std::optional<std::string> id = LayoutFields::TextAt(entry, "text"))
    label->SetText(GetLayoutString(*id));
}
// The same for a button; an entry without the key leaves the button's text as it was built.
void SetLayoutText(engine::Button* button, const TableRef& entry) {
  if (std::optional<std::string> id = LayoutFields::TextAt(entry, "text"))
    button->SetText(GetLayoutString(*id));
}

}  // namespace

ComplectItemInfoDialog::ComplectItemInfoDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

// Builds the record that SetOpenArguments reads, so the two keys here must match the ones looked
// up there.
void ComplectItemInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  const std::string package(ComplectItemId::PaperPackage);
  const ComplectItemsFunctions::Content content =
      ComplectItemsFunctions::GenerateComplectContent(package);
  OpenInstance(
      &screen,
      Table::Map({{"complect_id", Value(package)},
                  {"found_items", ComplectItemsFunctions::FoundItemsTable(content.found_items)}}));
}

void ComplectItemInfoDialog::Create() {
  ScriptBaseDialog::Create();
  items_count_ = 0;
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkButtonClick(); });
}

// Must run before SetOpenArguments, which uses the image, the title and the kept layout without
// checking that they were made.
void ComplectItemInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  // This one number sets both the width of the strip and the limits of the arrows, so the two
  // agree on when the list ends.
  visible_items_count_ = static_cast<int>(
      LayoutFields::NumberAt(TableOrEmpty(desc, "items_scrollable_cnt"), "visible_items_count"));
  MessageDialogParts::AddTemplateBackground(*this, kBackgroundId, desc);
  title_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "title_lbl", TableOrEmpty(desc, "title_lbl")));
  complect_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "complect_img", TableOrEmpty(desc, "complect_img")));
  const TableRef info = TableOrEmpty(desc, "info_lbl");
  SetLayoutText(GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "info_lbl", info)), info);
  const TableRef found = TableOrEmpty(desc, "items_found_lbl");
  SetLayoutText(
      GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "items_found_lbl", found)), found);
  left_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "left_btn", TableOrEmpty(desc, "left_btn"),
                 [this](engine::Widget*, const engine::Event&) { onPreviousItemButtonClick(); }));
  right_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "right_btn", TableOrEmpty(desc, "right_btn"),
                 [this](engine::Widget*, const engine::Event&) { onNextItemButtonClick(); }));
  const TableRef ok = TableOrEmpty(desc, "ok_btn");
  ok_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "ok_btn", ok,
                            [this](engine::Widget*, const engine::Event&) { onOkButtonClick(); }));
  SetLayoutText(ok_btn_, ok);
  UI::CreateFreeSkin(this, desc);
  close_round_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, TableOrEmpty(desc, "close_round_btn"), [this] { onCloseButtonClick(); },
      "close_round_btn");
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// Fills the built dialog from one record. It can run again on the same dialog: the strip is
// replaced as a whole, while the image and title are overwritten.
void ComplectItemInfoDialog::SetOpenArguments(const TableRef& record) {
  Assert(record != nullptr);
  // The old strip is detached before it is destroyed and a new one is made below, so the dialog
  // holds one strip at a time.
  if (strip_) {
    strip_->Detach();
    strip_.reset();
  }
  // A record without a package id skips the block below and leaves the image and title as they
  // were.
  const std::string package = record->RawGet("complect_id").String().value_or(std::string());
  if (!package.empty()) {
    // The sprite is chosen in order: the DLC sprite, then the item's ordinary sprite, then
    // "nill_spr" when neither exists.
    complect_img_->SetSprite(CommonItems::GetItemDLCSprite(package).value_or(
        CommonItems::GetItemSprite(package).value_or("nill_spr")));
    title_->SetText(CommonItems::GetItemName(package).value_or(std::string()));
  }
  // Read afresh from the layout on each call, so the dialog's offset is added once and does not
  // pile up when the dialog is filled again.
  engine::Rect rect = LayoutFields::RectAt(TableOrEmpty(desc_t_, "container"));
  // The layout's rectangle is in the dialog's design coordinates; the dialog stands moved by its
  // wide-screen alignment offset.
  rect.x += x();
  // With a container at 100, 50 and the dialog standing at 40, 0, the strip is placed at 140, 50.
  rect.y += y();
  // A missing or non-table list becomes an empty one, which gives a strip without items and both
  // arrows disabled.
  const Value found = record->RawGet("found_items");
  const TableRef items = found.IsTable() ? found.AsTable() : Table::New();
  items_count_ = static_cast<int>(items->Length());
  strip_ = std::make_unique<ScrollViewItemsContainer>(this, items, rect, true);
  // The callback captures this dialog, so the subscription is bound to the dialog's lifetime().
  strip_->scrollable_cnt()->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { onScrollViewItemsPageChanged(); },
      &lifetime());
  strip_->setNumberOfVisibleItems(visible_items_count_);
  onScrollViewItemsPageChanged();  // an open dialog shows the new list at once
}

void ComplectItemInfoDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  onScrollViewItemsPageChanged();
}

// The strip itself is kept after closing; only its background sprite loading is stopped. The next
// SetOpenArguments replaces it.
void ComplectItemInfoDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  if (strip_) strip_->DisableSpriteBackgroundLoad();
}

// Sets the arrows from the strip's page, which counts in items here. With 5 items and 3 visible,
// page 0 enables only the right arrow (5 - 0 > 3), and page 2 only the left one (5 - 2 is not
// above 3).
void ComplectItemInfoDialog::onScrollViewItemsPageChanged() {
  // OnOpening can come here before a strip exists; the arrows then keep their state.
  if (!strip_ || !left_btn_ || !right_btn_) return;
  const int page = strip_->scrollable_cnt()->PageX();
  left_btn_->SetEnabled(page > 0 && items_count_ > visible_items_count_);
  right_btn_->SetEnabled(items_count_ - page > visible_items_count_);
}

// Also the action handed to CreateShaded, so that path closes with the same sound as the button.
void ComplectItemInfoDialog::onOkButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

void ComplectItemInfoDialog::onCloseButtonClick() {
  engine::PlaySound(kCloseSound);
  Close();
}

// Does not refresh the arrows itself; they follow the page-changed event subscribed to in
// SetOpenArguments. The click sounds even without a strip.
void ComplectItemInfoDialog::onPreviousItemButtonClick() {
  if (strip_) strip_->onPreviousItemButtonClick();
  engine::PlaySound(kClickSound);
}

void ComplectItemInfoDialog::onNextItemButtonClick() {
  if (strip_) strip_->onNextItemButtonClick();
  engine::PlaySound(kClickSound);
}

}  // namespace qm
