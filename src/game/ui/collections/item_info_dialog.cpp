// The item info dialog.
#include "game/ui/collections/item_info_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_language.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_steps.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/collections/item_locations.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/message_dialog.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/inventory/inventory_dialog.h"
#include "game/ui/shop/complect_item_info_dialog.h"
#include "game/ui/shop/shop_container.h"
#include "game/ui/tutorial/adviser_builders.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Shows one item's picture, name and text with a single action button, chosen anew at each
// opening. The static openers fetch the screen's dialog, store the item, house and mode in it and
// then open it; `OnOpening` reads that state to pick the button. The instance keeps its state
// between openings, so each opener must set or clear what the previous one left. The button
// handlers close the dialog first, then act on the stored item and house ids.
constexpr const char* kClickSound = "all_button_click_snd";
constexpr const char* kCollectionKind = "collections";

// A green button with a caption (texts of the dialog come from several sections).
engine::Button* GreenButton(engine::Widget& dialog, const char* id, const TableRef& desc,
                            std::string text, std::function<void()> action) {
  engine::Button* button = GUICreator::KeepAsField(
      dialog, GUICreator::AddButton(&dialog, id, TableOrEmpty(desc, id),
                                    [action = std::move(action)](
                                        engine::Widget*, const engine::Event&) { action(); }));
  button->SetSprites({"medium_green_btn_up_spr", "medium_green_btn_over_spr",
                      "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                      "medium_green_btn_up_spr"});
  button->SetText(std::move(text));
  button->SetAlignment("CENTER|MIDDLE");
  return button;
}

// Checks the arguments before the dialog is created; the id is not stored here, so each opener
// still has to set the content itself.
ItemInfoDialog* Prepared(engine::Screen* screen, std::string_view item_id) {
  Assert(screen != nullptr && !item_id.empty());
  return ItemInfoDialog::CreateInstance(screen);
}

}  // namespace

ItemInfoDialog::ItemInfoDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void ItemInfoDialog::OpenInstanceSpecial(engine::Screen* screen, std::string_view item_id,
                                         bool special) {
  ItemInfoDialog* dialog = Prepared(screen, item_id);
  dialog->SetHouseId(std::nullopt);
  // Must come before the item is set, because `SetItemId` reads this flag when it chooses the
  // description.
  dialog->EnableSpecialInfo(special);
  dialog->SetItemIdAndOpen(item_id);
}

// The item id is only checked for being non-empty and is not shown: `SetMasteringInfo` fills in
// fixed texts and clears the stored id.
void ItemInfoDialog::OpenInstanceMastering(engine::Screen* screen, std::string_view item_id) {
  ItemInfoDialog* dialog = Prepared(screen, item_id);
  dialog->SetMasteringInfo();
  dialog->Open();
}

void ItemInfoDialog::OpenInstanceHouse(engine::Screen* screen, std::string_view item_id,
                                       std::string_view house_id) {
  Assert(!house_id.empty());
  ItemInfoDialog* dialog = Prepared(screen, item_id);
  // Kept so that going to the collection can also close the dialog of the house this one was
  // opened for.
  dialog->SetHouseId(std::string(house_id));
  dialog->SetItemIdAndOpen(item_id);
}

void ItemInfoDialog::OpenInstanceOnlyButtonOk(engine::Screen* screen, std::string_view item_id) {
  ItemInfoDialog* dialog = Prepared(screen, item_id);
  dialog->SetHouseId(std::nullopt);
  dialog->SetItemId(item_id);
  // Has to precede `Open`, since the button is chosen during opening. The request holds for one
  // opening, as `CollectionItemsMod` clears the flag when it uses it.
  dialog->OnlyButtonOk();
  dialog->Open();
}

void ItemInfoDialog::CloseInstance(engine::Screen* screen, std::string_view item_id) {
  Assert(screen != nullptr);
  ItemInfoDialog* dialog = GetInstance(screen);
  // Closes only while this very item is shown. If the dialog has moved on to another item it stays
  // open, and so does the mastering text, whose empty `item_id_` equals no id.
  if (dialog && !dialog->IsClosed() && dialog->item_id_ == item_id) dialog->Close();
}

void ItemInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, EnergyItemId::Match);
}

void ItemInfoDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit));
}

void ItemInfoDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  TableRef parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
      TableOrEmpty(desc, "background"), Table::Map({{"add_title", true}, {"add_item_back", true}}));
  // The built parts replace the entry in the layout table itself, so code that reads `desc` later,
  // such as `CreateFreeSkin`, finds them instead of the raw background.
  desc->Set("background", parts);
  MessageDialogParts::AddBackground(*this, kBackgroundId, parts);

  item_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "item_img", TableOrEmpty(desc, "item_img")));
  // Copied because the font is written into the entry; without the copy the layout's own table
  // would be changed.
  TableRef name_entry = DeepCopy(TableOrEmpty(desc, "item_name_lbl"));
  name_entry->Set("fonts", Utils::getSpecificFont(desc, "item_name_lbl"));
  item_name_lbl_ = MessageDialogParts::AddCentredLabel(*this, "item_name_lbl", name_entry);
  item_info_lbl_ = MessageDialogParts::AddCentredLabel(*this, "item_info_lbl",
                                                       TableOrEmpty(desc, "item_info_lbl"));

  goto_collection_btn_ = GreenButton(*this, "goto_collection_btn", desc,
                                     GetString("collections", "goto_collection_btn_lbl"),
                                     [this] { GotoCollectionBtnClick(); });
  show_location_btn_ =
      GreenButton(*this, "show_location_btn", desc, GetString("show_location_btn_lbl"),
                  [this] { onShowLocationBtnClick(); });
  ok_btn_ =
      GreenButton(*this, "ok_btn", desc, GetString("btn_menu_ok"), [this] { onOkBtnClick(); });

  UI::CreateFreeSkin(this, desc);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                                       [this] { onCloseButtonClick(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// Fills the widgets and the button's inputs without opening the dialog, so it needs the widgets
// `CreateUIWithDesc` makes.
void ItemInfoDialog::SetItemId(std::string_view item_id) {
  Assert(!item_id.empty());
  item_id_ = std::string(item_id);
  const std::optional<std::string> kind = CommonItems::GetItemType(item_id);
  std::optional<std::string> text;
  // The special text is used only for "amulets" and "complect", and only with the flag on. A
  // "complect" item with the flag off, or any other kind with it on, gets the ordinary
  // description.
  if (kind == "amulets" || (kind == "complect" && enable_special_info_)) {
    text = enable_special_info_ ? CommonItems::GetSpecialItemDescription(item_id)
                                : CommonItems::GetItemDescription(item_id);
  } else {
    text = CommonItems::GetItemDescription(item_id);
  }
  // The first sprite found wins: the DLC one, then the item's own, then "nill_spr".
  std::optional<std::string> sprite = CollectionsItemsBase::GetItemDLCSprite(item_id);
  if (!sprite) sprite = CommonItems::GetItemSprite(item_id);
  item_img_->SetSprite(sprite.value_or("nill_spr"));
  item_name_lbl_->SetText(CommonItems::GetItemName(item_id).value_or(std::string()));
  // Only stored here; `CollectionItemsMod` reads it at opening, so the item must be set before
  // `Open`.
  is_collection_item_ = kind == kCollectionKind;
  item_info_lbl_->SetText(text.value_or(std::string()));
}

void ItemInfoDialog::SetMasteringInfo() {
  item_img_->SetSprite(kMasteringSprite);
  item_name_lbl_->SetText(GetString("collections", "collection_mastering_info_title_lbl"));
  item_info_lbl_->SetText(GetString("collections", "collection_mastering_info_lbl"));
  // With no item id the collection and location handlers stop after closing the dialog, and with
  // the collection flag off, opening shows the OK button.
  item_id_.reset();
  house_id_.reset();
  is_collection_item_ = false;
}

void ItemInfoDialog::SetItemIdAndOpen(std::string_view item_id) {
  SetItemId(item_id);
  Open();
}

void ItemInfoDialog::SetOpenArguments(std::string_view item_id) {
  Assert(!item_id.empty());
  // Drops the house of an earlier opening, which `GotoCollectionBtnClick` would otherwise close.
  SetHouseId(std::nullopt);
  SetItemId(item_id);
}

// Leaves exactly one of the three buttons visible. For a collection item on an ADVENTURE screen it
// is the location button if the collections dialog is open, and the go-to-collection button if
// not; an amulet, or any item on another screen type, gets OK.
void ItemInfoDialog::CollectionItemsMod() {
  Button button = Button::Ok;
  engine::Screen* screen = GetScreen();
  // Tested first so that it overrides the collection case, and cleared at once so that the next
  // opening chooses normally.
  if (only_button_ok_) {
    only_button_ok_ = false;
  } else if (screen && screen->GetType() == ScreenType::ADVENTURE && is_collection_item_) {
    button =
        CollectionsDialog::IsInstanceOpen(screen) ? Button::ShowLocation : Button::GotoCollection;
  }
  goto_collection_btn_->SetVisible(button == Button::GotoCollection);
  show_location_btn_->SetVisible(button == Button::ShowLocation);
  ok_btn_->SetVisible(button == Button::Ok);
  shown_button_ = button;
}

void ItemInfoDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // Chosen at opening rather than when the item is set, because the result depends on whether the
  // collections dialog is open at that moment.
  CollectionItemsMod();
}

void ItemInfoDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // Reset because openers such as `OpenInstanceHouse` do not set the flag; left on, it would give
  // their amulets the special text.
  enable_special_info_ = false;
}

void ItemInfoDialog::GotoCollectionBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
  engine::Screen* screen = GetScreen();
  // The ids outlast `Close`, as `OnClosing` resets only the special flag, so they can still be
  // read here. The item id is empty after the mastering text.
  if (!screen || !item_id_) return;
  // The house, set info, shop and inventory dialogs are closed before the collections dialog is
  // scrolled to the item.
  if (house_id_)
    if (MapHouses* houses = MapSliceOf<MapHouses>(*this)) houses->CloseHouseDialog(*house_id_);
  ComplectItemInfoDialog::CloseInstance(screen);
  if (ShopContainer* shop = ShopContainer::Of(screen)) shop->CloseMainShopDialog();
  if (InventoryDialog* inventory = InventoryDialog::GetInstance(screen);
      inventory && inventory->IsOpened())
    inventory->Close();
  CollectionsDialog::ScrollToCollection(screen, *item_id_, SaveAccessKey::USER);
}

void ItemInfoDialog::onShowLocationBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
  engine::Screen* screen = GetScreen();
  if (!screen || !item_id_) return;
  // An item not available in the game gets the "not available" step instead of a search for its
  // locations.
  if (Balance::IsCollectionItemAvailableInGame(*item_id_)) {
    ShowLocationHint();
  } else {
    DialogSteps::Do(DialogStepIds::kOpenNotAvailable, *screen, NotAvailableMode::Default);
  }
}

// Reads `item_id_` without a check, so the caller must have made sure that it is set, as
// `onShowLocationBtnClick` does.
void ItemInfoDialog::ShowLocationHint() {
  engine::Screen* screen = GetScreen();
  Balance::ItemLocations where = CollectionItemLocations::Find(*item_id_);
  // The collections dialog closes only when there is a house to point to. With none, an info
  // message opens and the collections dialog is left as it is.
  if (!where.houses.empty()) {
    Adviser::activateAdviceFindCollectionItem(*item_id_, where,
                                              CommonItems::GetItemSupportType(*item_id_));
    CollectionsDialog::CloseInstance(screen);
  } else {
    MessageDialog::OpenInstance(screen, MessageDialog::Modes::Info);
  }
}

void ItemInfoDialog::onOkBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
}

void ItemInfoDialog::onCloseButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

}  // namespace qm
