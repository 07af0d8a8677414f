// The buy collection item dialog.
#include "game/ui/collections/buy_collection_item_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/bridges/system/game_events.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/collections/item_locations.h"
#include "game/ui/collections/collections_dialog.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/message_dialog.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/item_price_object.h"
#include "game/ui/tutorial/adviser_builders.h"

namespace qm {

namespace {

using LayoutFields::PairAt;
using LayoutFields::TableOrEmpty;

// Shared by the find and close buttons; a purchase plays its own sound, and only once the price
// has been withdrawn.
constexpr const char* kClickSound = "all_button_click_snd";

}  // namespace

BuyCollectionItemDialog::BuyCollectionItemDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
  SetCloseOnFocusLost(false);
}

void BuyCollectionItemDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, kSupportItem);
}

void BuyCollectionItemDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit));
}

void BuyCollectionItemDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  // Expands the short `background` entry into the parts of the item info dialog, with a title and
  // a back for the item picture. The result is stored back into the description, so CreateFreeSkin
  // below is handed the expanded parts too.
  TableRef parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
      TableOrEmpty(desc, "background"), Table::Map({{"add_title", true}, {"add_item_back", true}}));
  desc->Set("background", parts);
  MessageDialogParts::AddBackground(*this, kBackgroundId, parts);

  item_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "item_img", TableOrEmpty(desc, "item_img")));
  // Each id serves both as the widget's name and as its key in the layout, and the pointer beside
  // it says which member receives the label.
  for (auto [id, label] :
       {std::pair{"item_quantity_lbl", &item_quantity_lbl_},
        std::pair{"item_name_lbl", &item_name_lbl_}, std::pair{"item_info_lbl", &item_info_lbl_}})
    *label = MessageDialogParts::AddCentredLabel(*this, id, TableOrEmpty(desc, id));

  // The field keeps a shared reference to the price object under its name, while `price_` is a
  // plain pointer for use inside the dialog. The money panel below is held the same way.
  std::shared_ptr<ItemPriceObject> price = ItemPriceObject::Make();
  SetField("item_price_obj", price);
  price_ = Attach(price);
  const TableRef price_entry = TableOrEmpty(desc, "item_price_obj");
  const engine::Point pos = PairAt(price_entry, "pos");
  // The layout gives the place relative to the dialog's corner, so the corner is added here. This
  // comes before the Move at the end, which then shifts the price together with the rest.
  price_->SetPosition(x() + pos.x, y() + pos.y);
  price_->SetValueFontSize(price_entry->Get("font_size"));

  MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                          [this] { OnCloseBtnClick(); });
  buy_btn_ = MessageDialogParts::AddColouredButton(*this, "buy_btn", TableOrEmpty(desc, "buy_btn"),
                                                   "green", "menu_replenish_buy_lbl",
                                                   [this] { onBuyBtnClick(); });
  find_btn_ = MessageDialogParts::AddColouredButton(
      *this, "find_btn", TableOrEmpty(desc, "find_btn"), "blue", "show_location_btn_lbl",
      [this] { onFindBtnClick(); });

  std::shared_ptr<MoneyUIContainer> money = MoneyUIContainer::Make();
  SetField(MoneyUIContainer::kId, money);
  money_cnt_ = Attach(money);
  // The handler captures the dialog, so the subscription is bound to the dialog's lifetime and
  // must not outlive it.
  money_cnt_->AddListener(
      USER_BUY_EVENT, [this](const engine::Event&) { onMoneyBuyBtnClick(); }, &lifetime());

  UI::CreateFreeSkin(this, desc);
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  // Moves everything attached so far, the money panel included, which is why that panel is moved
  // back next. With an offset of (40, 10) the panel goes 40 right and 10 down, then 40 left and 10
  // up, and ends where it started.
  Move(offset.x, offset.y);
  // The money panel keeps its own place on the screen, over the map's.
  money_cnt_->Move(-offset.x, -offset.y);
}

// The item must be set first: SetItemId checks the id and stores it in `item_id_`, which the price
// object is then initialized from.
void BuyCollectionItemDialog::SetOpenArguments(std::string_view item_id) {
  SetItemId(item_id);
  price_->Initialize(item_id_, true);
}

// An empty id or one that is not a collection item stops at an assertion. The id is stored before
// the lookup so that the second assertion can name it.
void BuyCollectionItemDialog::SetItemId(std::string_view item_id) {
  Assert(!item_id.empty());
  item_id_ = std::string(item_id);
  const CollectionsItemsBase::Entry* entry = CollectionsItemsBase::GetCollectionItemData(item_id);
  Assert(entry != nullptr, "\n\nnot a collection item: " + item_id_);
  const TableRef& record = entry->record;
  item_img_->SetSprite(record->RawGet("sprite").String().value_or("nill_spr"));
  item_name_lbl_->SetText(record->RawGet("item_name").String().value_or(""));
  // The catalogue's description comes first, then the record's own `item_info`, then an empty
  // text.
  item_info_lbl_->SetText(CommonItems::GetItemDescription(item_id).value_or(
      record->RawGet("item_info").String().value_or("")));
  UpdateItemQuantity();
}

void BuyCollectionItemDialog::UpdateItemQuantity() {
  // The method is public and may be called before an item is set; there is no count to show then.
  if (item_id_.empty()) return;
  item_quantity_lbl_->SetText(
      SafeFormat(GetString("item_quantity_lbl"), User::GetItemQuantity(item_id_)));
}

void BuyCollectionItemDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound("int_dialog_open_snd");
  money_cnt_->Initialize();
}

void BuyCollectionItemDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound("int_dialog_close_snd");
}

// Withdraws the price first and adds the item only if that succeeded. The dialog stays open, so
// the next tap runs the whole sequence again with fresh balances.
void BuyCollectionItemDialog::onBuyBtnClick() {
  if (item_id_.empty() || !IsOpened()) return;
  // Both balances are read before the withdrawal, because the amounts reported at the end are the
  // differences from these values.
  const double money = User::GetMoneyValue();
  const double premium = User::GetPremiumValue();
  KalvoLogBuyAttempt(item_id_, false);
  // The attempt is already logged at this point; a refused withdrawal leaves the item, the
  // statistics and the spending reports untouched.
  if (!Balance::withdrawCollectionItemPrice(item_id_)) return;
  KalvoLogBuySuccess(item_id_, false);
  engine::PlaySound("shop_btn_buy_snd");
  User::AddItem(item_id_, 1, std::string(KalvoLogCause::PURCHASE));
  // The count must be refreshed after AddItem, so that the effect started next plays on the new
  // number.
  UpdateItemQuantity();
  BuyItemEffectContainer::StartLabelEffect(item_quantity_lbl_);
  User::IncreaseItemsBoughtValue(1);
  User::IncreasePurchasesMadeValue(1);
  // Reports one resource if its balance changed. With 500 coins before and 380 after, the amount
  // is 120: the change is logged as -120 with 380 left, and the item is logged as bought for 120.
  // Unchanged stamps give 0 and report nothing.
  auto spent = [&](const char* resource, double before, double after) {
    const double amount = before - after;
    if (amount == 0) return;
    User::AddCommonResourceInfo(resource, amount, 0, 0, 0);
    KalvoLogCeResourceChange(resource, -amount, after, "spent_buy_item");
    KalvoLogAddItemOnPurchase(item_id_, 1, false, resource, amount, "");
  };
  spent("gold", money, User::GetMoneyValue());
  spent("stamps", premium, User::GetPremiumValue());
}

// The offer closes before the search, so it is gone whether or not a place is found.
void BuyCollectionItemDialog::onFindBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
  engine::Screen* screen = GetScreen();
  if (!screen || item_id_.empty()) return;
  const Balance::ItemLocations where = CollectionItemLocations::Find(item_id_);
  // With no house to point at, a message is shown instead and the collections dialog is left open.
  if (where.houses.empty()) {
    MessageDialog::OpenInstance(screen, MessageDialog::Modes::Info);
    return;
  }
  Adviser::activateAdviceFindCollectionItem(item_id_, where, Value());
  // Closed only once the adviser has taken over, so that the collections dialog does not stay over
  // the search.
  CollectionsDialog::CloseInstance(screen);
}

// Reached through the buy event of the money panel, not through the buy button: the offer gives
// way to the bank and no item is bought.
void BuyCollectionItemDialog::onMoneyBuyBtnClick() {
  Close();
  if (MoneyDialogContainer* money = MoneyDialogContainer::Of(GetScreen()))
    money->onUserWantsBuySomething();
}

void BuyCollectionItemDialog::OnCloseBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
}

}  // namespace qm
