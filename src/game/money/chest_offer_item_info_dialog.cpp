// The chest contents dialog.
#include "game/money/chest_offer_item_info_dialog.h"

#include "core/error.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/dialogs/message_dialog_parts.h"
#include "game/items_data/common_items.h"
#include "game/items_data/complect_items.h"
#include "game/main/unit_lookup.h"
#include "game/money/chest_offer_dialog.h"
#include "game/system/user_saves.h"
#include "game/user/user_chest_offers.h"
#include "game/user/user_items.h"
#include "game/user/user_purchase_credit.h"
#include "game/user/user_resources.h"
#include "game/utils/item_in_scene_target.h"
#include "game/utils/layout_fields.h"
#include "game/utils/strings.h"
#include "game/utils/widget_builder.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// A missing field or one that is not a number counts as 0, so records may leave out what they do
// not grant.
double NumberField(const Table& record, const char* key) {
  return record.RawGet(key).Number().value_or(0);
}

}  // namespace

// The dialog starts out set for awards, saved and queued. SetOpenArguments turns both off for a
// preview, and OnClosed turns them on again.
ChestOfferItemInfoDialog::ChestOfferItemInfoDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(true);
  SetQueueProcess(true);
  SetInvalidStartVariableDequeue(true);
}

// Previews the first chest of the stored offer; lists count from 1. Without chests, or with an id
// that is not a string, nothing opens.
void ChestOfferItemInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  const TableRef chests = User::GetChestOfferChests();
  const Value first = chests ? chests->RawGet(1) : Value();
  const Value id = first.IsTable() ? first.AsTable()->RawGet("id") : Value();
  if (id.IsString())
    OpenInstance(&screen, ComplectItemsFunctions::GetChestOfferViewContent(id.AsString()), true);
}

// The offer is stored first because the next call reads the chests from the user's data.
void ChestOfferItemInfoDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  ChestOfferDialog::StoreSupportOffer();
  SupportOpenInstance(screen);
}

// A record is worth showing when it grants something: coins, stamps or at least one valid item.
// With 0 coins, 0 stamps and a single unknown item id it is refused. The package id plays no part.
bool ChestOfferItemInfoDialog::IsStartVariableCorrect(const Value& element) const {
  const Table* record = element.TablePtr();
  if (!record) return false;
  if (NumberField(*record, "coins") != 0 || NumberField(*record, "stamps") != 0) return true;
  if (const Table* items = record->RawGet("found_items").TablePtr())
    for (const Value& item : items->ListPart())
      if (const Table* entry = item.TablePtr())
        if (const std::optional<std::string> id = entry->RawGet("id").String())
          if (CommonItems::CheckItemValid(*id)) return true;
  return false;
}

// Tells whether the dialog may open now. A preview is only held in view_record_, while an award
// joins the saved records first, so a false result for an award means "later", not "lost".
bool ChestOfferItemInfoDialog::SetOpenArguments(const TableRef& record, bool view_only) {
  Assert(record != nullptr, "\n\nnil value passed.");
  const Value waiting = GetStartVariables(Value(kRecordsKey));
  const bool awards_wait = waiting.IsTable() && waiting.AsTable()->Length() > 0;
  if (view_only) {
    // Turning an open award into a preview would make the OK button skip Grant, so a preview is
    // refused while an award shows or waits.
    if (awards_wait || (!IsClosed() && !view_only_)) {
      engine::WriteLog("[chest offer] a chest's contents wait to be granted: no preview now");
      return false;
    }
    view_record_ = record;
    view_only_ = true;
    SetDoSerialize(false);
    SetQueueProcess(false);
    return true;
  }
  // The record is in the save from now on, until it is granted.
  PushStartVariable(Value(kRecordsKey), Value(record));
  Serialize();
  // view_only_ must stay true here, or the OK button of the preview would grant its record.
  if (!IsClosed() && view_only_) {
    // A preview shows: the award waits for its close.
    return false;
  }
  view_only_ = false;
  SetDoSerialize(true);
  SetQueueProcess(true);
  return true;
}

void ChestOfferItemInfoDialog::Create() {
  ScriptBaseDialog::Create();
  // This callback takes the same road as the OK button, so an award closed through it is granted
  // too.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkButtonClick(); });
}

// Builds the widgets without contents; Show fills them for each record. The layout is kept because
// Show needs its "container" rectangle.
void ChestOfferItemInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  if (const std::optional<double> n =
          TableOrEmpty(desc, "items_scrollable_cnt")->RawGet("visible_items_count").Number())
    visible_items_count_ = static_cast<int>(*n);
  MessageDialogParts::AddTemplateBackground(*this, kBackgroundId, desc);
  title_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "title_lbl", TableOrEmpty(desc, "title_lbl")));
  complect_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "complect_img", TableOrEmpty(desc, "complect_img")));
  info_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "info_lbl", TableOrEmpty(desc, "info_lbl")));
  info_->SetWrap(true, info_->rect().w);
  found_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "items_found_lbl", TableOrEmpty(desc, "items_found_lbl")));
  found_->SetText(GetString("other", "complect_item_open_dialog_lbl"));
  left_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "left_btn", TableOrEmpty(desc, "left_btn"),
                 [this](engine::Widget*, const engine::Event&) { onPreviousItemButtonClick(); }));
  right_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "right_btn", TableOrEmpty(desc, "right_btn"),
                 [this](engine::Widget*, const engine::Event&) { onNextItemButtonClick(); }));
  ok_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "ok_btn", TableOrEmpty(desc, "ok_btn"),
                                   [this](engine::Widget*, const engine::Event&) { onOkButtonClick(); }));
  ok_btn_->SetText(GetString("btn_menu_ok"));
  UI::CreateFreeSkin(this, desc);
  // The round button also goes through onOkButtonClick, so it cannot dismiss an award without
  // granting it.
  close_round_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, TableOrEmpty(desc, "close_round_btn"), [this] { onOkButtonClick(); },
      "close_round_btn");
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// Fills the dialog from one record and remembers it in shown_, which is what the OK button grants.
// With no record the old strip is still removed, and OK then only closes.
void ChestOfferItemInfoDialog::Show(const TableRef& record) {
  shown_ = record;
  if (strip_) {
    strip_->Detach();
    strip_.reset();
  }
  if (!record) return;
  const std::string package = record->RawGet("complect_id").String().value_or("");
  complect_img_->SetSprite(CommonItems::GetItemSprite(package).value_or("nill_spr"));
  title_->SetText(CommonItems::GetItemName(package).value_or(""));
  // The layout gives the rectangle relative to the dialog. With the dialog at (100, 50) and the
  // container at (20, 30), the strip stands at (120, 80).
  engine::Rect rect = LayoutFields::RectAt(TableOrEmpty(desc_t_, "container"));
  rect.x += x();
  rect.y += y();
  const Value found = record->RawGet("found_items");
  // A record of coins or stamps alone gets an empty strip, with both arrows off.
  const TableRef items = found.IsTable() ? found.AsTable() : Table::New();
  items_count_ = static_cast<int>(items->Length());
  strip_ = std::make_unique<ScrollViewItemsContainer>(this, items, rect, true);
  strip_->scrollable_cnt()->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { onScrollViewItemsPageChanged(); },
      &lifetime());
  strip_->setNumberOfVisibleItems(visible_items_count_);
  info_->SetText(GetString("items", view_only_ ? "parcel_offer_info_lbl"
                                               : "parcel_offer_unpacked_info_lbl"));
  found_->SetVisible(!view_only_);
  // Sets the arrows for the new record at once; otherwise they would keep their old state until
  // the page changes.
  onScrollViewItemsPageChanged();
}

void ChestOfferItemInfoDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  if (view_only_) {
    Show(view_record_);
    view_record_ = nullptr;
  } else {
    // The record is only looked at, not taken off. It stays among the saved records until Grant
    // removes it, so an award not yet confirmed is still there.
    const Value first = TopStartVariable(Value(kRecordsKey));
    Show(first.IsTable() ? first.AsTable() : nullptr);
  }
}

void ChestOfferItemInfoDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  if (strip_) strip_->DisableSpriteBackgroundLoad();
}

// Only a preview has work left here. If two awards came while it showed, SetOpenArguments stored
// both and opened neither, so Open is called twice. The mode is reset first, so that OnOpening
// reads the saved records.
void ChestOfferItemInfoDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  if (!view_only_) return;
  // Awards that came while a preview showed take their turns in the queue now.
  view_only_ = false;
  SetDoSerialize(true);
  SetQueueProcess(true);
  const Value waiting = GetStartVariables(Value(kRecordsKey));
  const std::size_t count = waiting.IsTable() ? waiting.AsTable()->Length() : 0;
  for (std::size_t i = 0; i < count; ++i) Open();
}

// The page counts items here. With 5 items and 3 visible, the right arrow is on at pages 0 and 1
// and off at 2, where 5 - 2 is no longer above 3; the left one needs a page above 0.
void ChestOfferItemInfoDialog::onScrollViewItemsPageChanged() {
  if (!strip_ || !left_btn_ || !right_btn_) return;
  const int page = strip_->scrollable_cnt()->PageX();
  left_btn_->SetEnabled(page > 0 && items_count_ > visible_items_count_ &&
                        strip_->scrollable_cnt()->Offset().x <= 0);
  right_btn_->SetEnabled(items_count_ - page > visible_items_count_);
}

// Gives the items, uses up the package, then adds the money, and only at the end drops the record
// and saves, so that the save holds the grants and the shorter list together.
void ChestOfferItemInfoDialog::Grant(const TableRef& record) {
  const std::string cause(KalvoLogCause::CONVERTION);
  TableRef dropped = Table::New();
  if (const Table* items = record->RawGet("found_items").TablePtr()) {
    for (const Value& item : items->ListPart()) {
      const Table* entry = item.TablePtr();
      if (!entry) continue;
      const std::optional<std::string> id = entry->RawGet("id").String();
      const double quantity = NumberField(*entry, "quantity");
      // An item that is no longer valid is passed over, both for the user and for the scene, and
      // the rest is still granted.
      if (!id || !CommonItems::CheckItemValid(*id)) continue;
      User::AddItem(*id, quantity, cause);
      dropped->Append(Table::Map({{"id", Value(*id)}, {"quantity", quantity}}));
    }
  }
  if (const std::optional<std::string> package = record->RawGet("complect_id").String())
    if (User::GetItemQuantity(*package) > 0) User::RemoveItem(*package, 1, cause);
  const double coins = NumberField(*record, "coins");
  const double stamps = NumberField(*record, "stamps");
  // A screen that cannot show dropped items just skips this step. The grant itself does not depend
  // on it.
  if (auto* target = dynamic_cast<ItemInSceneTarget*>(GetScreen()))
    target->AddItemInScene(0, coins, stamps, 0, dropped);
  User::addMoney(coins);
  User::addPremiumMoney(stamps);
  User::AddReceivedCoinsValue(Table::Map({{"purchased", coins}}));
  User::AddReceivedStampsValue(Table::Map({{"purchased", stamps}}));
  // Removes the top record, so the record being granted must still be the one OnOpening read from
  // there.
  PopStartVariable(Value(kRecordsKey));
  Serialize();
  UserSaves::SaveData();
}

void ChestOfferItemInfoDialog::onOkButtonClick() {
  engine::PlaySound(kClickSound);
  if (!view_only_ && shown_) Grant(shown_);
  // Cleared before closing, so a second click while the dialog closes finds no record and grants
  // nothing twice.
  shown_ = nullptr;
  Close();
}

void ChestOfferItemInfoDialog::onPreviousItemButtonClick() {
  if (strip_) strip_->onPreviousItemButtonClick();
  engine::PlaySound(kClickSound);
}

void ChestOfferItemInfoDialog::onNextItemButtonClick() {
  if (strip_) strip_->onNextItemButtonClick();
  engine::PlaySound(kClickSound);
}

}  // namespace qm
