// The out-of-moves dialog of a mini-game.
#include "game/ui/screens/puzzles/pzl_buy_and_use_bonus_dialog.h"

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/bridges/system/game_events.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/rules/shop/bonus_pack_purchase.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_ui_container.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/shop/buy_item_effect_container.h"
#include "game/ui/shop/item_price_object.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// The title and info are keys into the "other" strings; the placement is the name that ShowOffer
// gets and that OnOfferTimeout compares with.
struct ItemTexts {
  const char* title;
  const char* info;
  const char* placement;
};

// The hourglass is the only special case: every other id, an empty one included, gets the texts
// and placement for moves.
ItemTexts TextsOf(std::string_view item_id) {
  if (item_id == GameBonusId::HOURGLASS)
    return {"pzl_buy_and_use_time_title_lbl", "pzl_buy_and_use_time_info_lbl",
            "minigame_fail_time"};
  return {"pzl_buy_and_use_moves_title_lbl", "pzl_buy_and_use_moves_info_lbl",
          "minigame_fail_moves"};
}

// Works on a deep copy because an entry without "font" gets its "fonts" value under that key, and
// the shared layout table must not pick up the change.
engine::Label* CentredLabel(engine::Widget& dialog, const char* id, const TableRef& desc) {
  TableRef entry = DeepCopy(TableOrEmpty(desc, id));
  if (entry->Get("font").IsNil()) entry->Set("font", entry->Get("fonts"));
  engine::Label* label = GUICreator::AddLabel(&dialog, id, entry);
  label->SetAlignment("CENTER|MIDDLE");
  label->SetMouseTransparent(true);
  return GUICreator::KeepAsField(dialog, label);
}

}  // namespace

PzlBuyAndUseBonusDialog::PzlBuyAndUseBonusDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
}

// The offer handlers capture this, so they must also go when the dialog is destroyed without
// having been closed.
PzlBuyAndUseBonusDialog::~PzlBuyAndUseBonusDialog() {
  Unsubscribe();
}

const char* PzlBuyAndUseBonusDialog::OfferPlacement(std::string_view item_id) {
  return TextsOf(item_id).placement;
}

// The order matters: SetItemId writes into widgets that must exist by then, and OnOpening, reached
// through Open, needs both the screen and the item id to stop the game and set the price.
PzlBuyAndUseBonusDialog* PzlBuyAndUseBonusDialog::OpenInstance(PuzzleScreen* screen,
                                                               const std::string& item_id) {
  Assert(screen != nullptr && !item_id.empty());
  PzlBuyAndUseBonusDialog* dialog = CreateInstance(screen);
  dialog->screen_ = screen;
  dialog->SetItemId(item_id);
  dialog->Open();
  return dialog;
}

void PzlBuyAndUseBonusDialog::SupportOpenInstance(engine::Screen& shown) {
  if (auto* screen = dynamic_cast<PuzzleScreen*>(&shown))
    OpenInstance(screen, screen->GetProperHintId());
  else
    ShowNoSupportOpenInstance();
}

void PzlBuyAndUseBonusDialog::Create() {
  ScriptBaseDialog::Create();
  RenderShading(true);
  SetShadingColor(Settings::ShadingColor);
  setTransform();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void PzlBuyAndUseBonusDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  TableRef parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
      TableOrEmpty(desc, "background"), Table::Map({{"add_title", true}, {"add_item_back", true}}));
  // The generated parts replace the raw "background" entry in the table itself, so CreateFreeSkin
  // below is handed the same parts.
  desc->Set("background", parts);
  MessageDialogParts::AddBackground(*this, "pzl_buy_and_use_bonus_dialog_back", parts);
  item_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "item_img", TableOrEmpty(desc, "item_img")));
  quantity_lbl_ = CentredLabel(*this, "item_quantity_lbl", desc);
  title_lbl_ = CentredLabel(*this, "title_lbl", desc);
  info_lbl_ = CentredLabel(*this, "item_info_lbl", desc);
  info_lbl_->SetAlignment("LEFT|MIDDLE");
  info_lbl_->SetWrap(true);
  std::shared_ptr<ItemPriceObject> price = ItemPriceObject::Make();
  price_ = Attach(price);
  SetField("item_price_obj", price);
  const engine::Point at = LayoutFields::PairAt(TableOrEmpty(desc, "item_price_obj"), "pos");
  price_->SetPosition(at.x, at.y);
  // Only the rectangle goes to the button here. Its text, sprites and font depend on whether an
  // item is held, and UpdateUseButtonStatus sets them on opening.
  const TableRef buy = TableOrEmpty(desc, "buy_btn");
  buy_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, "buy_btn", Table::Map({{"rect", buy->Get("rect")}}),
                 [this](engine::Widget*, const engine::Event&) { OnBuyOrUseBtnClick(); }));
  buy_btn_->SetAlignment("CENTER|MIDDLE");
  MessageDialogParts::AddColouredButton(*this, "cancel_btn", TableOrEmpty(desc, "cancel_btn"),
                                        "red", "btn_menu_skip_lbl", [this] { OnCancelBtnClick(); });
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                          [this] { OnCancelBtnClick(); });
  std::shared_ptr<MoneyUIContainer> money = MoneyUIContainer::Make();
  money_ = Attach(money);
  SetField(MoneyUIContainer::kId, money);
  // The screen pointer is still null while the widgets are built, so it is read when the event
  // arrives and tested there.
  money_->AddListener(
      USER_BUY_EVENT,
      [this](const engine::Event&) {
        if (screen_) screen_->MoneyDialogs().onUserWantsBuySomething();
      },
      &lifetime());
  // With an offset of (40, 10) the dialog moves by that much and its attached money panel by (-40,
  // -10), a net shift of zero for the panel.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
  // The money panel keeps its own place on the screen.
  money_->Move(-offset.x, -offset.y);
}

// Two ids are kept: the one passed in goes to the purchase as it is, while the one resolved by
// Balance serves the stock, texts, price and offer placement.
void PzlBuyAndUseBonusDialog::SetItemId(const std::string& id) {
  id_ = id;
  item_id_ = Balance::getItemId(id);
  const ItemTexts texts = TextsOf(item_id_);
  const std::string name = CommonItems::GetItemName(item_id_).value_or("");
  item_img_->SetSprite(CommonItems::GetItemSprite(item_id_).value_or("nill_spr"));
  title_lbl_->SetText(GetString("other", texts.title));
  // An item with an active time shows its time; otherwise the moves it adds are shown, and 0 if
  // the balance has neither.
  std::optional<double> amount = Balance::getBonusActiveTime(item_id_);
  if (!amount) amount = Balance::getBonusMovesAdded(item_id_);
  info_lbl_->SetText(SafeFormat(GetString("other", texts.info), name, amount.value_or(0)));
  UpdateQuantityLabel();
}

void PzlBuyAndUseBonusDialog::UpdateQuantityLabel() {
  quantity_lbl_->SetText(
      SafeFormat(GetString("item_quantity_lbl"), User::GetItemQuantity(item_id_)));
}

bool PzlBuyAndUseBonusDialog::Holds() const {
  return User::GetItemQuantity(item_id_) != 0;
}

// Sets only the look. The click handler tests the stock again, so this has to be called after each
// change of stock to keep the label in step with what a click does.
void PzlBuyAndUseBonusDialog::UpdateUseButtonStatus() {
  const TableRef fonts = LayoutFields::TableAt(TableOrEmpty(desc_t_, "buy_btn"), "fonts");
  if (Holds()) {
    buy_btn_->SetText(GetString("use_bonus_btn_lbl"));
    LayoutFields::ApplyFont(*buy_btn_, fonts ? fonts->Get("normal") : Value());
    buy_btn_->SetSprites("medium_blue_btn_up_spr", "medium_blue_btn_over_spr",
                         "medium_blue_btn_down_spr", "medium_blue_btn_up_spr",
                         "medium_blue_btn_up_spr");
    price_->Hide();
  } else {
    buy_btn_->SetText(GetString("other", "buy_and_continue"));
    LayoutFields::ApplyFont(*buy_btn_, fonts ? fonts->Get("small") : Value());
    buy_btn_->SetSprites("medium_green_btn_up_spr", "medium_green_btn_over_spr",
                         "medium_green_btn_down_spr", "medium_green_btn_up_spr",
                         "medium_green_btn_up_spr");
    price_->Show();
  }
}

// Stopping the activity here is answered in OnClosing, which either starts it again or fails the
// game. The price object takes the item id now, so SetItemId must have run before the dialog
// opens.
void PzlBuyAndUseBonusDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  if (screen_) screen_->StopActivity();
  money_->Initialize();
  price_->Initialize(item_id_);
  UpdateUseButtonStatus();
  engine::PlaySound("int_dialog_open_snd");
}

// With none held and a pack of 3, Buy brings the stock to 3 and Use takes one, leaving 2. If Buy
// fails, nothing is used and the dialog stays open with its buying look.
void PzlBuyAndUseBonusDialog::OnBuyOrUseBtnClick() {
  if (Holds()) {
    Use();
  } else if (Buy()) {
    Use();
  }
  UpdateUseButtonStatus();
}

// On success the screen's own counters are refreshed as well, as they show the same stock. The
// result tells the caller whether an item may be used straight away.
bool PzlBuyAndUseBonusDialog::Buy() {
  const bool bought = BonusPackPurchase::Buy(id_, item_id_);
  if (bought) {
    engine::PlaySound(kBuySound);
    UpdateQuantityLabel();
    BuyItemEffectContainer::StartLabelEffect(quantity_lbl_);
    if (screen_) screen_->Update();
  }
  engine::PlaySound(kClickSound);
  return bought;
}

// Does not test the stock, so callers make sure that an item is held or was just bought. UseHint
// must come before Close: it adds the moves or seconds, and OnClosing then checks the limit and
// would fail the game without them.
void PzlBuyAndUseBonusDialog::Use() {
  if (screen_) screen_->UseHint(item_id_, true);
  UpdateQuantityLabel();
  BuyItemEffectContainer::StartLabelEffect(quantity_lbl_);
  engine::PlaySound(kClickSound);
  Close();
}

// ---- the offer of this moment

void PzlBuyAndUseBonusDialog::OnCancelBtnClick() {
  // The flag keeps repeated clicks from adding the handlers twice, while the offer is asked for on
  // every click. Subscribing comes before ShowOffer so that a report made during that call is not
  // missed.
  if (!waiting_for_offer_) {
    waiting_for_offer_ = true;
    KalvoOfferManager::onOfferTimeout().Add(
        this, [this](const std::string& id, bool claimed) { OnOfferTimeout(id, claimed); });
    KalvoOfferManager::onPurchase().Add(this, [this] { OnOfferPurchase(); });
  }
  KalvoOfferManager::ShowOffer(OfferPlacement(item_id_));
  engine::PlaySound(kClickSound);
}

void PzlBuyAndUseBonusDialog::OnOfferTimeout(const std::string& offer_id, bool claimed) {
  // Reports for other placements are ignored: with the hourglass, "minigame_fail_time" passes and
  // "minigame_fail_moves" is dropped.
  if (offer_id != OfferPlacement(item_id_)) return;
  if (!claimed) {
    // Closing with the limit still used up leads through OnClosing to FailByLimit, so an unclaimed
    // offer can end the game.
    Close();
    return;
  }
  ConsumeOffer();
  // A claimed offer may have delivered nothing; with no item in stock the dialog then stays open
  // and the button keeps offering the purchase.
  if (Holds()) Use();
  UpdateUseButtonStatus();
}

// This report carries no offer id, so there is no placement to compare. ConsumeOffer looks only
// for a delayed item of this dialog's kind.
void PzlBuyAndUseBonusDialog::OnOfferPurchase() {
  ConsumeOffer();
  if (Holds()) Use();
  UpdateUseButtonStatus();
}

// Moves a delayed delivery into the stock. When none is waiting it returns before any sound or
// grant, so both offer handlers can call it without knowing whether something arrived.
void PzlBuyAndUseBonusDialog::ConsumeOffer() {
  const std::optional<double> quantity = User::TakeDelayedItem(item_id_);
  if (!quantity) return;
  engine::PlaySound(kBuySound);
  BonusPackPurchase::Grant(item_id_, *quantity);
  UpdateQuantityLabel();
  BuyItemEffectContainer::StartLabelEffect(quantity_lbl_);
  if (screen_) screen_->Update();
}

// Runs on closing and again in the destructor, so it must also work with nothing subscribed.
// Clearing the flag lets a later cancel click subscribe anew.
void PzlBuyAndUseBonusDialog::Unsubscribe() {
  KalvoOfferManager::onOfferTimeout().Remove(this);
  KalvoOfferManager::onPurchase().Remove(this);
  waiting_for_offer_ = false;
}

void PzlBuyAndUseBonusDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // Only this dialog's subscriptions go: others waiting for offers keep theirs.
  Unsubscribe();
  if (screen_) {
    // The limit is checked afresh instead of remembering how the dialog was closed: after a use it
    // normally has room again and play resumes, otherwise the game fails. FailByLimit itself still
    // resumes a board that is solved or completing.
    if (screen_->CheckPuzzleModeFailed())
      screen_->FailByLimit();
    else
      screen_->StartActivity();
  }
  engine::PlaySound("int_dialog_close_snd");
}

}  // namespace qm
