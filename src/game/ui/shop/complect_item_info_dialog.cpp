// The package content dialog.
#include "game/ui/shop/complect_item_info_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/complect_items.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// A layout entry's `text`, when it names one, read from the string table.
void SetLayoutText(engine::Label* label, const TableRef& entry) {
  if (std::optional<std::string> id = LayoutFields::TextAt(entry, "text"))
    label->SetText(GetLayoutString(*id));
}
void SetLayoutText(engine::Button* button, const TableRef& entry) {
  if (std::optional<std::string> id = LayoutFields::TextAt(entry, "text"))
    button->SetText(GetLayoutString(*id));
}

}  // namespace

ComplectItemInfoDialog::ComplectItemInfoDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void ComplectItemInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  // The package id goes into the record beside the content generated for it, so the title and
  // picture match the listed items.
  const std::string package(ComplectItemId::PaperPackage);
  const ComplectItemsFunctions::Content content =
      ComplectItemsFunctions::GenerateComplectContent(package);
  // The record has to carry the keys a real opening uses: SetOpenArguments reads `complect_id`
  // itself and passes the whole record on to the view.
  OpenInstance(
      &screen,
      Table::Map({{"complect_id", Value(package)},
                  {"found_items", ComplectItemsFunctions::FoundItemsTable(content.found_items)}}));
}

void ComplectItemInfoDialog::Create() {
  ScriptBaseDialog::Create();
  // The shade gets the OK handler, so closing by this path sounds like OK and not like the round
  // close button.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkButtonClick(); });
}

void ComplectItemInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // The view creates the widgets, so it has to be built before the three texts below are set
  // through its accessors.
  view_.Build(
      *this, kBackgroundId, desc, [this] { onOkButtonClick(); }, [this] { onCloseButtonClick(); });
  SetLayoutText(view_.info_lbl(), TableOrEmpty(desc, "info_lbl"));
  SetLayoutText(view_.items_found_lbl(), TableOrEmpty(desc, "items_found_lbl"));
  SetLayoutText(view_.ok_btn(), TableOrEmpty(desc, "ok_btn"));
}

void ComplectItemInfoDialog::SetOpenArguments(const TableRef& record) {
  Assert(record != nullptr);
  // A record without a string `complect_id` gives an empty id and no assertion; only a null record
  // stops here.
  const std::string package = record->RawGet("complect_id").String().value_or(std::string());
  // The picture is the package's DLC sprite, else its ordinary item sprite, else "nill_spr". Both
  // lookups run each time, because the argument of `value_or` is evaluated before the call.
  view_.Show(record, CommonItems::GetItemDLCSprite(package).value_or(
                         CommonItems::GetItemSprite(package).value_or("nill_spr")));
  onScrollViewItemsPageChanged();  // an open dialog shows the new list at once
}

void ComplectItemInfoDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The page buttons are refreshed here as well as in SetOpenArguments, so they fit the strip
  // however the filling and the opening follow each other.
  onScrollViewItemsPageChanged();
}

void ComplectItemInfoDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // This belongs to the closing itself and not to a button handler, so it does not depend on which
  // handler called Close.
  view_.StopLoading();
}

void ComplectItemInfoDialog::onScrollViewItemsPageChanged() {
  view_.UpdatePageButtons();
}

void ComplectItemInfoDialog::onOkButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

void ComplectItemInfoDialog::onCloseButtonClick() {
  engine::PlaySound(kCloseSound);
  Close();
}

void ComplectItemInfoDialog::onPreviousItemButtonClick() {
  view_.PreviousPage();
}

void ComplectItemInfoDialog::onNextItemButtonClick() {
  view_.NextPage();
}

}  // namespace qm
