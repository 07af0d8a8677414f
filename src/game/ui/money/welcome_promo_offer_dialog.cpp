// The welcome starter-pack offer.
#include "game/ui/money/welcome_promo_offer_dialog.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/balance/balance_store.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/dialogs/connection_error_dialog.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/bank_money_button.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/money/money_promo_info_object.h"

namespace qm {

using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

namespace {

// The first number of a price text: a run of digits, with points or commas between digits.
struct PriceNumber {
  // Offset in the full price text, not in the number. Together with length it marks the exact part
  // OldPriceOf replaces, which keeps the currency sign around it.
  std::size_t begin = 0;
  std::size_t length = 0;
  double value = 0;
  // Set only when a comma is the decimal mark; the grouping comma in "1,299" leaves it false.
  bool decimal_comma = false;
};

// Finds and reads the number in a store price, whatever stands around it. "US$ 1,299.50" gives
// begin 4, length 8 and value 1299.5. A text without a digit, the empty one included, gives
// nothing.
std::optional<PriceNumber> FirstNumber(const std::string& text) {
  auto digit = [&text](std::size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
  };
  std::size_t begin = 0;
  while (begin < text.size() && !digit(begin)) ++begin;
  if (begin == text.size()) return std::nullopt;
  // A point or comma is taken in only when a digit follows it, so a full stop after the price
  // stays outside the run. Reading text[end] at the very end is allowed, since a string yields a
  // null character there.
  std::size_t end = begin;
  while (digit(end) || ((text[end] == '.' || text[end] == ',') && digit(end + 1))) ++end;
  PriceNumber n;
  n.begin = begin;
  n.length = end - begin;
  const std::string run = text.substr(begin, n.length);
  // The last mark followed by one or two digits is the decimal mark; every other mark groups
  // thousands.
  const std::size_t mark = run.find_last_of(".,");
  // "4,99" has two digits after its last mark and reads as 4.99, while "1.299" has three and reads
  // as 1299. The npos test comes first because the subtraction means nothing without a mark.
  const bool decimal = mark != std::string::npos && run.size() - mark - 1 <= 2;
  std::string plain;
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(run[i])))
      plain += run[i];
    else if (decimal && i == mark)
      plain += '.';
  }
  n.decimal_comma = decimal && run[mark] == ',';
  // The run starts with a digit, so plain is never empty and std::stod has a number to read. At
  // most one point was copied into it.
  n.value = std::stod(plain);
  return n;
}

}  // namespace

WelcomePromoOfferDialog::WelcomePromoOfferDialog(std::string id)
    : InAppStoreDialogScriptBase(std::move(id)) {
  SetQueueProcess(true);
  SetDoSerialize(false);
}

// Each gate must pass before the date is written, so a day on which the level or the tutorial
// blocked the offer is not used up. An unknown tutorial state counts as inactive and an unknown
// level as 1.
void WelcomePromoOfferDialog::OpenInstanceIfNeeded(engine::Screen* screen) {
  if (!User::isBankPromotionMode() || User::isTutorialActive().value_or(false)) return;
  if (static_cast<double>(User::GetUserLevel().value_or(1)) <
      Balance::GetPromoOfferWelcomeStartLevel())
    return;
  const TableRef today = Utils::DateTable(engine::LocalCalendar(Utils::GetCorrectOsTime()));
  const TableRef last = User::GetDateShowPromoOffer();
  if (!Utils::isNextDayCheck(Value(today), last ? Value(last) : Value())) return;
  // Stored before opening, so the day check has today's date to compare with on the next call.
  User::SetDateShowPromoOffer(today);
  OpenInstance(screen);
}

// Skips every gate and leaves the stored date alone, so a try here does not use up the player's
// daily offer.
void WelcomePromoOfferDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen);
}

// Adds the two separate prices and writes the sum in the style of the coin price. "4,99 €" and
// "9,99 €" give "14,98 €". Currency sign, its position and the decimal mark all come from the coin
// text, so both prices are taken to be in one currency. The sum has two decimals and no grouping
// marks.
std::optional<std::string> WelcomePromoOfferDialog::OldPriceOf(const std::string& coin_price,
                                                               const std::string& stamp_price) {
  const std::optional<PriceNumber> coins = FirstNumber(coin_price);
  const std::optional<PriceNumber> stamps = FirstNumber(stamp_price);
  if (!coins || !stamps) return std::nullopt;
  char sum[64];
  std::snprintf(sum, sizeof sum, "%.2f", coins->value + stamps->value);
  std::string written = sum;
  if (coins->decimal_comma)
    for (char& c : written)
      if (c == '.') c = ',';
  std::string text = coin_price;
  text.replace(coins->begin, coins->length, written);
  return text;
}

// Going from "14.98" to "9.99" saves 4.99 / 14.98, which rounds to 33. An old price of zero is
// refused because it is the divisor, and so is a new price that is not lower. A saving that rounds
// to 0, such as 100.00 to 99.60, also gives nothing, so the text never promises 0 percent.
std::optional<int> WelcomePromoOfferDialog::SavingPercentOf(const std::string& old_price,
                                                            const std::string& price) {
  const std::optional<PriceNumber> old = FirstNumber(old_price);
  const std::optional<PriceNumber> now = FirstNumber(price);
  if (!old || !now || !(old->value > 0) || !(now->value < old->value)) return std::nullopt;
  const int percent = static_cast<int>(std::lround((old->value - now->value) / old->value * 100));
  if (percent < 1) return std::nullopt;
  return percent;
}

// As long as either store price has no number in it, there is no sum and therefore no old price to
// cross out.
std::optional<std::string> WelcomePromoOfferDialog::GetOldPrice() const {
  const std::optional<std::string> coins = Balance::GetOldPromoMoneyId();
  const std::optional<std::string> stamps = Balance::GetOldPromoPremiumId();
  if (!coins || !stamps) return std::nullopt;
  return OldPriceOf(InAppStore::getPrice(*coins), InAppStore::getPrice(*stamps));
}

void WelcomePromoOfferDialog::Create() {
  InAppStoreDialogScriptBase::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onCloseButtonClick(); });
}

void WelcomePromoOfferDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  MessageDialogParts::AddBackground(*this, "welcome_promo_dialog", TableOrEmpty(desc, "background"),
                                    "background");
  engine::Label* title =
      MessageDialogParts::AddCentredLabel(*this, "title_lbl", TableOrEmpty(desc, "title_lbl"));
  title->SetText(GetString("other", "promo_offer_dlg_title"));
  info_ = MessageDialogParts::AddCentredLabel(*this, "info_lbl", TableOrEmpty(desc, "info_lbl"));
  info_->SetText(GetString("other", "promo_offer_dlg_info"));
  info_->SetWrap(true, info_->rect().w);

  std::shared_ptr<MoneyPromoInfoObject> money = MoneyPromoInfoObject::Make("promo_money_info_obj");
  money->IncreaseObject();
  const Value offset = TableOrEmpty(desc, "promo_money_info_obj")->RawGet("offset");
  // The pair is read at indexes 1 and 2, and a missing or non-numeric part counts as 0.
  if (const Table* o = offset.TablePtr())
    money->SetOffset(o->RawGet(1).Number().value_or(0), o->RawGet(2).Number().value_or(0));
  money->SetMouseTransparent(true);
  money_info_ = Attach(money);
  SetField("promo_money_info_obj", money);

  // Creates an empty label and returns a raw pointer for the member, while Attach and SetField get
  // the shared one. The text arrives later through applyPrices.
  auto price_label = [this, &desc](const char* id) {
    const TableRef entry = TableOrEmpty(desc, id);
    auto label = engine::Make<engine::Label>(id, "");
    label->SetRect(RectAt(entry));
    label->SetAlignment(entry->RawGet("alignment").String().value_or("CENTER|MIDDLE"));
    LayoutFields::ApplyFont(*label, entry->RawGet("font"));
    label->SetMouseTransparent(true);
    engine::Label* raw = Attach(label);
    SetField(id, label);
    return raw;
  };
  old_price_ = price_label("old_price_currency_lbl");
  new_price_ = price_label("new_price_currency_lbl");
  auto image = [this, &desc](const char* id, const char* sprite, const char* entry) {
    auto picture = engine::Make<engine::Image>(id, sprite);
    picture->SetRect(RectAt(TableOrEmpty(desc, entry)));
    picture->SetMouseTransparent(true);
    engine::Image* raw = Attach(picture);
    SetField(id, picture);
    return raw;
  };
  old_throbber_ =
      image("old_price_throbber", BankMoneyButton::kThrobberSprite, "old_price_throbber");
  new_throbber_ =
      image("new_price_throbber", BankMoneyButton::kThrobberSprite, "new_price_throbber");
  red_cross_ = image("red_cross", "red_cross_spr", "red_cross");
  // Both start hidden, and setPriceThrobbersVisible is what shows them while prices are awaited.
  old_throbber_->Hide();
  new_throbber_->Hide();

  const TableRef ok = TableOrEmpty(desc, "ok_btn");
  TableRef button = Table::Map(
      {{"rect", ok->RawGet("rect")},
       {"fonts", ok->RawGet("fonts")},
       {"offset", ok->RawGet("text_offset")},
       {"text", GetString("other", "welcome_promo_btn_lbl")},
       {"sprites",
        Table::List({Value("action_bank_gold_btn_up_spr"), Value("action_bank_gold_btn_over_spr"),
                     Value("action_bank_gold_btn_down_spr"), Value("action_bank_gold_btn_up_spr"),
                     Value("action_bank_gold_btn_up_spr")})}});
  ok_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "ok_btn", button,
                            [this](engine::Widget*, const engine::Event&) { onBuyButtonClick(); }));
  UI::CreateFreeSkin(this, desc);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, TableOrEmpty(desc, "close_round_btn"), [this] { onCloseButtonClick(); },
      "close_round_btn");
  // The whole dialog stands centred on a wide screen; the starter pack's row places its parts at
  // each update, centred as well.
  const engine::Point centred = UI::GetAlignmentOffset(desc);
  Move(centred.x, centred.y);
}

void WelcomePromoOfferDialog::Update() {
  money_info_->Update();
}

// The percentage is worked out from the texts on the two labels, not from the store, so both
// labels must be set before this runs. Without an old price the plain text comes back, which also
// clears a percentage shown earlier.
void WelcomePromoOfferDialog::UpdateInfoText() {
  const std::optional<int> saving =
      has_old_price_ ? SavingPercentOf(old_price_->text(), new_price_->text()) : std::nullopt;
  if (saving)
    info_->SetText(SafeFormat(GetString("other", "welcome_promo_info_lbl"), {Value(*saving)}));
  else
    info_->SetText(GetString("other", "promo_offer_dlg_info"));
}

void WelcomePromoOfferDialog::OnOpening() {
  InAppStoreDialogScriptBase::OnOpening();
  engine::PlaySound("int_dialog_open_snd");
  retrievePrices();
  connectionTest();
  UpdateInfoText();
  // Lets the starter pack's row place its parts during opening instead of waiting for the next
  // regular update.
  Update();
}

void WelcomePromoOfferDialog::OnClosing() {
  InAppStoreDialogScriptBase::OnClosing();
  engine::PlaySound("int_dialog_close_snd");
}

// The purchase itself runs through the bank's dialog on the same screen. This dialog closes first
// and then asks for its screen, so GetScreen must still answer after Close. With no bank there,
// the dialog is gone and only the log entry tells of it.
void WelcomePromoOfferDialog::onBuyButtonClick() {
  engine::PlaySound("notebook_pages_snd");
  Close();
  MoneyDialogContainer* money = MoneyDialogContainer::Of(GetScreen());
  if (!money) {
    engine::LogError("[welcome promo] no bank on this screen");
    return;
  }
  money->createCommonMonetizationDialog()->onBuyPromoButtonClick();
}

// Plays no sound of its own, since OnClosing plays one for each way of closing.
void WelcomePromoOfferDialog::onCloseButtonClick() {
  Close();
}

// Without a promotional product the new price keeps its text. has_old_price_ is refreshed here and
// read by both visibility setters, so they agree on whether a crossed-out price exists.
void WelcomePromoOfferDialog::applyPrices() {
  if (std::optional<std::string> product = Balance::getPromotionalPurchaseId())
    new_price_->SetText(InAppStore::getPrice(*product));
  const std::optional<std::string> old = GetOldPrice();
  has_old_price_ = old.has_value();
  old_price_->SetText(old.value_or(""));
  // The old price follows the new one's visibility, so prices that arrive while the values are
  // hidden do not show it early. The cross likewise waits until the throbber is gone.
  old_price_->SetVisible(has_old_price_ && new_price_->IsVisible());
  red_cross_->SetVisible(has_old_price_ && !old_throbber_->IsVisible());
  UpdateInfoText();
}

// Asking for visible values still keeps the old label hidden when there is no old price.
void WelcomePromoOfferDialog::setPriceValuesVisible(bool visible) {
  new_price_->SetVisible(visible);
  old_price_->SetVisible(visible && has_old_price_);
}

void WelcomePromoOfferDialog::setPriceThrobbersVisible(bool visible) {
  old_throbber_->SetVisible(visible);
  new_throbber_->SetVisible(visible);
  // The cross is the throbbers' opposite, so it never strikes through a price that is still
  // loading.
  red_cross_->SetVisible(!visible && has_old_price_);
}

// Only the buy button is switched, so the dialog can still be closed while purchases are off.
void WelcomePromoOfferDialog::setPurchasesEnabled(bool enabled) {
  ok_btn_->SetEnabled(enabled);
}

void WelcomePromoOfferDialog::onStoreConnectionErrorDialogUpdate() {
  // With no screen to stand on, the error dialog is left out.
  if (engine::Screen* screen = GetScreen()) OpenConnectionErrorDialog(*screen);
}

}  // namespace qm
