// The not-enough-coins and not-enough-stamps dialogs.
#include "game/ui/money/replenish_money_dialog.h"
#include "game/rules/managers/offers_manager.h"

#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/bridges/system/game_events.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_language.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/money_dialog_container.h"

namespace qm {

using LayoutFields::TableOrEmpty;

// Runs both shortage dialogs through one base class, with a Kind record supplying what differs.
// OnOpening writes the missing amount into the three message texts, so SetAmount has to come
// before opening. The two buttons then leave by different paths. The bank button raises open_bank_
// and closes, and OnClosed turns that flag into a single USER_BUY_EVENT. The close button deals
// with the stored deal and the placement offer first, then closes.
const ReplenishMoneyDialogBase::Kind MoneyReplenishDialog::kKind{
    MoneyReplenishDialog::kId,
    "assets/data/scripts/dialogs/desc/money_replenish_dlg_desc",
    "money_replenish_dialog_back",
    "buy_money_main_message_lbl",
    "gold_deal",
    "on_the_city_map_coins_need"};

// The values are matched to Kind's fields by position. All of them are C strings, so the compiler
// would not notice two swapped entries.
const ReplenishMoneyDialogBase::Kind PremiumMoneyReplenishDialog::kKind{
    PremiumMoneyReplenishDialog::kId,
    "assets/data/scripts/dialogs/desc/premium_money_replenish_dlg_desc",
    "premium_money_replenish_dialog_back",
    "buy_premium_main_message_lbl",
    "stamps_deal",
    "on_the_city_map_stamps_need"};

// The container and the kind are kept as references and must outlive the dialog.
ReplenishMoneyDialogBase::ReplenishMoneyDialogBase(MoneyDialogContainer& container,
                                                   const Kind& kind)
    : InAppStoreDialogBase(kind.id, container.screen()), container_(container), kind_(kind) {
  SetOrder(kOrder);
}

void ReplenishMoneyDialogBase::Create() {
  InAppStoreDialogBase::Create();
  Utils::UIdisabled(*this, Value("touch"));
  UI::CreateEx(this, RequireUnit(kind_.layout_unit));
}

// The fallback applies only when the current language has no row at all; a row of an unexpected
// type is returned as it is. A missing key gives an empty table and so a nil result.
Value ReplenishMoneyDialogBase::LanguageRow(const TableRef& entry, const char* key) {
  TableRef rows = TableOrEmpty(entry, key);
  Value row = rows->Get(Utils::GetCurrentLanguage());
  return row.IsNil() ? rows->Get("Default") : row;
}

void ReplenishMoneyDialogBase::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  MessageDialogParts::AddTemplateBackground(*this, kind_.background_id, desc);
  main_ = MessageDialogParts::AddCentredLabel(*this, "main_message_lbl",
                                              TableOrEmpty(desc, "main_message_lbl"));
  // Each pair joins a widget id to the address of its member, so one loop body fills both upper_
  // and lower_.
  for (auto [id, slot] :
       {std::pair{"upper_message_lbl", &upper_}, std::pair{"lower_message_lbl", &lower_}}) {
    const TableRef entry = TableOrEmpty(desc, id);
    *slot = MessageDialogParts::AddCentredLabel(*this, id, entry);
    // Fonts follow the same language rule as the texts in OnOpening, so a language with its own
    // wording can bring its own font.
    LayoutFields::ApplyFont(**slot, LanguageRow(entry, "fonts"));
    (*slot)->SetWrap(true, (*slot)->rect().w);
  }
  engine::Label* visit = MessageDialogParts::AddCentredLabel(*this, "visit_bank_lbl",
                                                             TableOrEmpty(desc, "visit_bank_lbl"));
  visit->SetText(GetString("visit_bank_lbl"));
  bank_btn_ = MessageDialogParts::AddColouredButton(
      *this, "bank_btn", TableOrEmpty(desc, "bank_btn"), "green", "bank_btn_lbl",
      [this] { onBankButtonClick(); });
  UI::CreateFreeSkin(this, desc);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                                       [this] { onCloseButtonClick(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void ReplenishMoneyDialogBase::OnOpening() {
  InAppStoreDialogBase::OnOpening();
  retrievePrices();
  connectionTest();
  applyPrices();
  // Paired with the removal in OnClosing; a change to one needs the same change in the other.
  ScriptBaseDialog::AddDialogToOpenedQueue(this);
  engine::PlaySound(kOpenSound);
  // One value serves all three texts. It is 1 if SetAmount was never called.
  const std::vector<Value> amount{Value(amount_)};
  for (auto [label, id] :
       {std::pair{upper_, "upper_message_lbl"}, std::pair{lower_, "lower_message_lbl"}}) {
    const Value text = LanguageRow(TableOrEmpty(desc_, id), "texts");
    // A row that is missing or not a string leaves the label empty.
    label->SetText(SafeFormat(text.String().value_or(""), amount));
  }
  main_->SetText(SafeFormat(GetString(kind_.main_message), amount));
}

void ReplenishMoneyDialogBase::OnClosing() {
  InAppStoreDialogBase::OnClosing();
  ScriptBaseDialog::RemoveDialogFromOpenedQueue(this);
  engine::PlaySound(kCloseSound);
}

void ReplenishMoneyDialogBase::OnClosed() {
  InAppStoreDialogBase::OnClosed();
  // The flag is cleared before the event goes out, so a later plain close of the same dialog does
  // not ask for the bank again.
  if (!open_bank_) return;
  open_bank_ = false;
  Dispatch(USER_BUY_EVENT);
}

void ReplenishMoneyDialogBase::onBankButtonClick() {
  engine::PlaySound(kClickSound);
  open_bank_ = true;
  // Saved before Close, so the container already remembers the interrupted dialog when OnClosed
  // sends the bank event.
  container_.SavePreviosDialog();
  Close();
}

// open_bank_ is not touched here, so this path by itself sends no bank event from OnClosed.
void ReplenishMoneyDialogBase::onCloseButtonClick() {
  engine::PlaySound(kClickSound);
  offersManager::resetStoredData(kind_.deal_type);
  KalvoOfferManager::ProcessOffer(kind_.placement);
  Close();
}

}  // namespace qm
