// The chest contents dialog.
#include "game/ui/money/chest_offer_item_info_dialog.h"

#include "core/error.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/complect_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_resources.h"
#include "game/store/user_saves.h"
#include "game/ui/money/chest_offer_dialog.h"

namespace qm {

namespace {

// Shows what a chest holds, either as a preview or as an award that is paid out on confirmation.
// SetOpenArguments picks the mode: an award record goes onto the saved list, from which OnOpening
// shows the top one and Grant removes it, while a preview record sits in a field of its own.
// Confirming pays an award and closes. OnClosed turns a finished preview back into award mode and
// opens the dialog again for the records that waited. A number that is absent from a record, or is
// not numeric, counts as 0.
double NumberField(const Table& record, const char* key) {
  return record.RawGet(key).Number().value_or(0);
}

}  // namespace

ChestOfferItemInfoDialog::ChestOfferItemInfoDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  // Saved and queued is the resting state for awards. A preview switches both off, and OnClosed
  // switches them on again.
  SetDoSerialize(true);
  SetQueueProcess(true);
  SetInvalidStartVariableDequeue(true);
}

void ChestOfferItemInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  if (!ChestOfferDialog::StoreSupportOffer()) return;
  const TableRef chests = User::GetChestOfferChests();
  const Value first = chests ? chests->RawGet(1) : Value();
  const Value id = first.IsTable() ? first.AsTable()->RawGet("id") : Value();
  if (id.IsString())
    OpenInstance(&screen, ComplectItemsFunctions::GetChestOfferViewContent(id.AsString()), true);
}

void ChestOfferItemInfoDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  SupportOpenInstance(screen);
}

// Coins or stamps alone are enough, and so is one known item among unknown ones. A record with 0
// coins, 0 stamps and only unknown ids fails; one with 50 coins and no items passes.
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

bool ChestOfferItemInfoDialog::SetOpenArguments(const TableRef& record, bool view_only) {
  Assert(record != nullptr);
  const Value waiting = GetStartVariables(Value(kRecordsKey));
  const bool awards_wait = waiting.IsTable() && waiting.AsTable()->Length() > 0;
  if (view_only) {
    // The second test covers an award that is on show at this moment, the first the records still
    // on the list.
    if (awards_wait || (!IsClosed() && !view_only_)) {
      engine::WriteLog("[chest offer] a chest's contents wait to be granted: no preview now");
      return false;
    }
    view_record_ = record;
    view_only_ = true;
    // A preview goes past the queue and the save, so both settings must be off before it opens.
    SetDoSerialize(false);
    SetQueueProcess(false);
    return true;
  }
  // The record is in the save from now on, until it is granted.
  PushStartVariable(Value(kRecordsKey), Value(record));
  // Saved before the test for an open preview, so an award that has to wait is already in the save
  // when this returns false.
  Serialize();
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
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onOkButtonClick(); });
}

void ChestOfferItemInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Both callbacks lead to the same handler as the shade's in Create, so leaving through them pays
  // an award too.
  view_.Build(
      *this, kBackgroundId, desc, [this] { onOkButtonClick(); }, [this] { onOkButtonClick(); });
  view_.info_lbl()->SetWrap(true, view_.info_lbl()->rect().w);
  view_.items_found_lbl()->SetText(GetString("other", "complect_item_open_dialog_lbl"));
  view_.ok_btn()->SetText(GetString("btn_menu_ok"));
}

void ChestOfferItemInfoDialog::Show(const TableRef& record) {
  // This is what onOkButtonClick pays from. A null record clears it, so confirming then grants
  // nothing.
  shown_ = record;
  const std::string package =
      record ? record->RawGet("complect_id").String().value_or("") : std::string();
  view_.Show(record, CommonItems::GetItemSprite(package).value_or("nill_spr"));
  if (!record) return;
  view_.info_lbl()->SetText(
      GetString("items", view_only_ ? "parcel_offer_info_lbl" : "parcel_offer_unpacked_info_lbl"));
  // The line about found items belongs to awards only, since a preview has not drawn any.
  view_.items_found_lbl()->SetVisible(!view_only_);
  onScrollViewItemsPageChanged();
}

void ChestOfferItemInfoDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  if (view_only_) {
    Show(view_record_);
    // Only the hand-over field is emptied; shown_ still holds the preview.
    view_record_ = nullptr;
  } else {
    // The record is read but left on the list. Grant removes it, so closing the game with the
    // dialog open does not lose the award.
    const Value first = TopStartVariable(Value(kRecordsKey));
    Show(first.IsTable() ? first.AsTable() : nullptr);
  }
}

void ChestOfferItemInfoDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  view_.StopLoading();
}

void ChestOfferItemInfoDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  // Only a preview can have held awards back, so an award's own close needs no further work.
  if (!view_only_) return;
  // Awards that came while a preview showed take their turns in the queue now.
  view_only_ = false;
  SetDoSerialize(true);
  SetQueueProcess(true);
  const Value waiting = GetStartVariables(Value(kRecordsKey));
  const std::size_t count = waiting.IsTable() ? waiting.AsTable()->Length() : 0;
  // Each opening shows and pays a single record, so two awards that came during a preview need two
  // openings.
  for (std::size_t i = 0; i < count; ++i) Open();
}

void ChestOfferItemInfoDialog::onScrollViewItemsPageChanged() {
  view_.UpdatePageButtons();
}

void ChestOfferItemInfoDialog::Grant(const TableRef& record) {
  const std::string cause(KalvoLogCause::CONVERTION);
  TableRef dropped = Table::New();
  if (const Table* items = record->RawGet("found_items").TablePtr()) {
    for (const Value& item : items->ListPart()) {
      const Table* entry = item.TablePtr();
      if (!entry) continue;
      const std::optional<std::string> id = entry->RawGet("id").String();
      const double quantity = NumberField(*entry, "quantity");
      // Items the catalogue does not know are skipped in both places: they are neither added to
      // the profile nor listed in the drop.
      if (!id || !CommonItems::CheckItemValid(*id)) continue;
      User::AddItem(*id, quantity, cause);
      dropped->Append(Table::Map({{"id", Value(*id)}, {"quantity", quantity}}));
    }
  }
  if (const std::optional<std::string> package = record->RawGet("complect_id").String())
    if (User::GetItemQuantity(*package) > 0) User::RemoveItem(*package, 1, cause);
  const double coins = NumberField(*record, "coins");
  const double stamps = NumberField(*record, "stamps");
  // The drop needs a screen that can take items; the credits to the profile are made either way.
  if (auto* target = dynamic_cast<ItemInSceneTarget*>(GetScreen()))
    target->AddItemInScene(0, coins, stamps, 0, dropped);
  User::addMoney(coins);
  User::addPremiumMoney(stamps);
  // These totals are kept besides the balance: an award of 50 coins adds 50 to the balance and
  // reports 50 as purchased.
  User::AddReceivedCoinsValue(Table::Map({{"purchased", coins}}));
  User::AddReceivedStampsValue(Table::Map({{"purchased", stamps}}));
  // The record leaves the list before SaveData, so the save written here holds the credits and the
  // shortened list together.
  PopStartVariable(Value(kRecordsKey));
  Serialize();
  UserSaves::SaveData();
}

void ChestOfferItemInfoDialog::onOkButtonClick() {
  engine::PlaySound(kClickSound);
  if (!view_only_ && shown_) Grant(shown_);
  // Cleared right after the payment, so a second confirmation before the dialog is gone finds no
  // record and cannot pay twice.
  shown_ = nullptr;
  Close();
}

void ChestOfferItemInfoDialog::onPreviousItemButtonClick() {
  view_.PreviousPage();
}

void ChestOfferItemInfoDialog::onNextItemButtonClick() {
  view_.NextPage();
}

}  // namespace qm
