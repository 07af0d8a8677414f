// The time-up dialog of a hidden-object scene.
#include "game/ui/screens/results/ho_time_up_dialog.h"

#include <cmath>
#include <utility>

#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/pause_host_screen.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_pieces.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_statistics.h"
#include "game/rules/screens/results/result_scene.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/current_cash_container.h"
#include "game/ui/screens/results/add_time_effect_container.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Sells extra search time in a hidden-object scene, opened either by the scene when the time is up
// or by the player, which manual_ records. A buy takes the price in onBuyBtnClick and goes on to
// Use, which adds the seconds to the scene and leaves the dialog open for more. Cancelling an
// automatic opening with no time left shows the last-chance offer first, and the dialog waits for
// the offer's events before it closes. OnClosing then decides from manual_, the scene's
// SearchTime() and in_queue_ whether the visit fails or goes on, so time must be added before
// Close().
constexpr const char* kBonusList[] = {"hint_item_hint",  "hint_item_palette",    "hint_item_day",
                                      "hint_item_photo", "hint_item_magic_ball", "hint_item_lamp",
                                      "hint_item_sun"};

constexpr const char* kPriceFont = "premium_value_lbl_fnt";
constexpr engine::Point kPriceTextOffset{0, -3};
constexpr const char* kBuyEffect = "item_ho_dialog_item_buy";

// The rectangle of pack i's widget from its layout entry: `start_offset` moved (i - 1) times by
// `offset`, of the entry's `size`.
engine::Rect PackRect(const TableRef& entry, int pack) {
  const engine::Point start = LayoutFields::PairAt(entry, "start_offset");
  const engine::Point step = LayoutFields::PairAt(entry, "offset");
  const engine::Point size = LayoutFields::PairAt(entry, "size");
  // Packs count from 1: with a start x of 40 and a step of 120, pack 1 lies at 40 and pack 3 at 40
  // + 2 * 120 = 280.
  return {start.x + (pack - 1) * step.x, start.y + (pack - 1) * step.y, size.x, size.y};
}

// Pack 2 gives "scene_time_2"; the attempt and the success of a buy are logged under this same
// name.
std::string Product(int pack) {
  return "scene_time_" + std::to_string(pack);
}

}  // namespace

HOTimeUpDialog::HOTimeUpDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  // Closing an automatic opening with no time left fails the visit, so a mere loss of focus must
  // not close the dialog.
  SetCloseOnFocusLost(false);
}

HOTimeUpDialog::~HOTimeUpDialog() {
  // The money delegate holds a callback that captures this dialog and stays registered while the
  // dialog is closed; left in place, it would run on a destroyed object.
  User::GetDelegates().onChangeMoney.Remove(this);
}

HOTimeUpDialog* HOTimeUpDialog::OpenInstance(engine::Screen* scene, bool automatic) {
  Assert(scene != nullptr);
  // Read before CreateInstance, which leaves an instance behind on the screen. The listener below
  // is thus added for a new dialog only; adding it at each opening would tell the host several
  // times of one opening.
  const bool made = scene->GetField(Key()) == nullptr;
  HOTimeUpDialog* dialog = CreateInstance(scene);
  if (made)
    if (auto* host = dynamic_cast<PauseHostScreen*>(scene))
      dialog->AddListener(engine::kEventDialogOpening, [host, dialog](const engine::Event&) {
        host->onDialogOpeningBy(*dialog, false);
      });
  if (automatic)
    dialog->AutoTimeBuy();
  else
    dialog->ManualTimeBuy();
  return dialog;
}

void HOTimeUpDialog::SetInstanceQueueed(engine::Screen* scene, bool value) {
  // Does nothing without an instance. While the flag is up, OnClosing does not fail the visit even
  // with the time at 0; the next opening takes it down.
  if (HOTimeUpDialog* dialog = GetInstance(scene)) dialog->in_queue_ = value;
}

void HOTimeUpDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  if (dynamic_cast<ResultScene*>(&screen)) OpenInstance(&screen, false);
}

bool HOTimeUpDialog::IsInstanceOpened(engine::Screen* scene) {
  HOTimeUpDialog* dialog = GetInstance(scene);
  // An instance that is kept on the scene after its close gives false, so its mere existence is
  // not enough.
  return dialog != nullptr && !dialog->IsClosed();
}

engine::Button* HOTimeUpDialog::buy_button(int pack) const {
  // Packs count from 1 and the vector from 0; a pack outside the range gives null.
  return pack >= 1 && pack <= static_cast<int>(buy_buttons_.size()) ? buy_buttons_[pack - 1]
                                                                    : nullptr;
}

void HOTimeUpDialog::Create() {
  ScriptBaseDialog::Create();
  RenderShading(true);
  SetShadingColor(Settings::HOShadingColor);
  setTransform();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void HOTimeUpDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  using LayoutFields::TableAt;
  // A copy of its own, kept because Use looks up the effect's parameters by pack number long after
  // the layout was read.
  buy_time_effect_params_ = DeepCopy(TableOrEmpty(desc, "buy_time_effect"));
  MessageDialogParts::AddTemplateBackground(*this, "buy_time_back", desc);
  UI::CreateFreeSkin(this, desc);
  const std::string hourglass =
      CommonItems::GetItemSprite(HintItemId::Hourglass).value_or(std::string());
  for (const char* id :
       {"buy_time_panel_small_icon", "buy_time_panel_middle_icon", "buy_time_panel_big_icon"}) {
    engine::Image* icon = GUICreator::AddImage(this, id, TableOrEmpty(desc, id));
    icon->SetSprite(hourglass);
    GUICreator::KeepAsField(*this, icon);
  }
  // A null text leaves the label empty for now: the time left is written by UpdateDialogValues at
  // each opening and after each buy.
  auto centred = [&](const char* id, const char* text) {
    engine::Label* label = MessageDialogParts::AddCentredLabel(*this, id, TableAt(desc, id));
    if (text) label->SetText(GetString(text));
    return label;
  };
  centred("buy_time_dlg_lbl", "buy_time_dlg_lbl");
  centred("buy_time_dlg_offer_lbl", "buy_time_dlg_offer_lbl");
  time_left_lbl_ = centred("time_left_info_lbl", nullptr);
  centred("you_have_lbl", "you_have_lbl");
  cash_cnt_ = CurrentCashContainer::AddTo(*this, TableOrEmpty(desc, "current_cash_cnt"));
  // Only the y of this pair is used, and it moves nothing but the packs' offer labels.
  const engine::Point lower = LayoutFields::PairAt(TableOrEmpty(desc, "delta_pos"), "value");
  // The packs must be added in rising order, because buy_buttons_ and buy_effects_ are filled by
  // push_back and read as [pack - 1].
  for (int i = 1; i <= kPacks; ++i) AddPack(desc, i, lower.y);
  MessageDialogParts::AddRoundCloseButton(
      *this, TableAt(desc, "buy_time_cancel_btn"), [this] { onCancelBtnClick(); },
      "buy_time_cancel_btn");
  engine::Button* big = GUICreator::AddButton(
      this, "buy_time_big_cancel_btn", TableOrEmpty(desc, "buy_time_big_cancel_btn"),
      [this](engine::Widget*, const engine::Event&) { onCancelBtnClick(); });
  SetField("buy_time_big_cancel_btn", big->shared_from_this());
  // Keeps the shown balance right when money changes elsewhere while the dialog is open. The
  // dialog itself is the key by which the destructor removes the callback.
  User::GetDelegates().onChangeMoney.Add(
      this, [this](const std::string&, const Value&, const Value&) { UpdatePremiumMoneyValue(); });
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// Builds one pack's button, currency icon, price, offer label and buy effect. Each takes its place
// from its own layout entry through PackRect, so the packs line up by the entry's step. Widget ids
// carry the number as "01", except the effect's, which ends in a plain "1".
void HOTimeUpDialog::AddPack(const TableRef& desc, int pack, double offer_lower) {
  const std::string n = "0" + std::to_string(pack);
  const std::string button_id = "buy_time_" + n + "_btn";
  const TableRef buy_entry = TableOrEmpty(desc, "buy_time");
  engine::Button* buy = GUICreator::AddButton(
      this, button_id,
      Table::Map(
          {{"rect", LayoutFields::ListOf(PackRect(buy_entry, pack))},
           {"text", GetString("other", "buy_and_continue")},
           {"font", buy_entry->Get("fonts")},
           {"sprites",
            Table::List({Value("medium_green_btn_up_spr"), Value("medium_green_btn_over_spr"),
                         Value("medium_green_btn_down_spr"), Value("medium_green_btn_up_spr"),
                         Value("medium_green_btn_up_spr")})}}),
      [this, pack](engine::Widget*, const engine::Event&) { onBuyBtnClick(pack); });
  buy->SetAlignment("CENTER|MIDDLE");
  GUICreator::KeepAsField(*this, buy);
  buy_buttons_.push_back(buy);

  // The price in its currency: stamps when the pack has a stamps price, else coins.
  const bool stamps = Balance::getTimePremiumMoney(pack).has_value();
  GUICreator::KeepAsField(
      *this,
      GUICreator::AddImage(this, "premium_ico_" + n + "_img",
                           Table::Map({{"rect", LayoutFields::ListOf(PackRect(
                                                    TableOrEmpty(desc, "premium_ico"), pack))},
                                       {"sprite", stamps ? CurrentCashContainer::kPremiumSprite
                                                         : CurrentCashContainer::kMoneySprite}})));
  // A pack without a price in the balance shows 0 here instead of failing.
  engine::Label* price = GUICreator::AddLabel(
      this, "premium_value_" + n + "_lbl",
      Table::Map({{"rect", LayoutFields::ListOf(PackRect(TableOrEmpty(desc, "premium_value"), pack)
                                                    .Moved(kPriceTextOffset))},
                  {"font", kPriceFont},
                  {"text", FormatNumber14(Balance::getTimePrice(pack).value_or(0))}}));
  price->SetAlignment("LEFT|MIDDLE");
  GUICreator::KeepAsField(*this, price);

  const TableRef offer_entry = TableOrEmpty(desc, "buy_time_offer");
  engine::Label* offer = GUICreator::AddLabel(
      this, "buy_time_offer_" + n + "_lbl",
      Table::Map(
          {{"rect", LayoutFields::ListOf(PackRect(offer_entry, pack).Moved({0, offer_lower}))},
           {"font", offer_entry->Get("font")},
           {"text", SafeFormat(GetString("buy_time_offer_lbl"),
                               Balance::getTimeValue(pack).value_or(0))}}));
  offer->SetAlignment("CENTER|MIDDLE");
  GUICreator::KeepAsField(*this, offer);

  const TableRef effect_entry = TableOrEmpty(desc, "effect_buy");
  const engine::Rect at = PackRect(effect_entry, pack);
  engine::ParticleEmitter* effect =
      GUICreator::AddEmitter(this, "effect_buy_" + std::to_string(pack),
                             Table::Map({{"effect", kBuyEffect},
                                         {"loop", false},
                                         {"pos", Table::List({Value(at.x), Value(at.y)})},
                                         {"scale", effect_entry->Get("scale")}}));
  // Stopped at once, so that the burst waits for Use to start it; with the loop off it plays once
  // per buy.
  effect->Stop();
  GUICreator::KeepAsField(*this, effect);
  buy_effects_.push_back(effect);
}

void HOTimeUpDialog::UpdatePremiumMoneyValue() {
  if (cash_cnt_) cash_cnt_->UpdatePremiumAndMoneyValue();
}

std::string HOTimeUpDialog::TimeLeftText(double seconds) {
  // Whole seconds, rounded down: 125.7 becomes 125 and shows as 02:05. Negative, infinite and NaN
  // times show as 00:00. Minutes do not turn into hours, so 3725 shows as 62:05.
  const double s = std::isfinite(seconds) && seconds > 0 ? std::floor(seconds) : 0;
  return SafeFormat("%02d:%02d", std::floor(s / 60), std::fmod(s, 60));
}

ResultScene* HOTimeUpDialog::Scene() const {
  // Null on a screen of another kind; the callers test for it before using the scene.
  return dynamic_cast<ResultScene*>(GetScreen());
}

void HOTimeUpDialog::UpdateDialogValues() {
  ResultScene* scene = Scene();
  time_left_lbl_->SetText(
      SafeFormat(GetString("time_left_info_lbl"), TimeLeftText(scene ? scene->SearchTime() : 0)));
}

void HOTimeUpDialog::AutoTimeBuy() {
  // Set before Open(): for the whole opening this flag makes a buy resume the scene, a cancel show
  // the offer and an unpaid close fail the visit.
  manual_ = false;
  Open();
  engine::PlaySound("scene_dialog_time_up_open_snd");
}

void HOTimeUpDialog::ManualTimeBuy() {
  // Here the time has not run out, so a cancel simply closes and a buy adds seconds without the
  // resume step.
  manual_ = true;
  Open();
  engine::PlaySound("int_dialog_open_snd");
}

void HOTimeUpDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // The mark holds for one close only; left up, it would keep a later unpaid close from failing
  // the visit.
  in_queue_ = false;
  UpdatePremiumMoneyValue();
  // The instance may be opened again, so its labels still hold the values of the last opening
  // until they are refreshed here.
  UpdateDialogValues();
  if (ResultScene* scene = Scene()) scene->PauseComboTimer(true);
}

void HOTimeUpDialog::onBuyBtnClick(int pack) {
  KalvoLogBuyAttempt(Product(pack), false);
  // Everything below depends on this withdrawal: without a charge there is no success entry, no
  // resource record and no time.
  const Balance::TimeCharge charge = Balance::withdrawTimePrice(pack);
  if (!charge.charged) return;  // the screen has asked for the lacking money
  KalvoLogBuySuccess(Product(pack), false);
  // Coins and stamps are booked apart, each only if some were taken. A charge of 50 coins is
  // recorded as 50 spent and logged as a change of -50, together with the balance that remains.
  if (charge.coins > 0) {
    User::AddCommonResourceInfo(User::GetMoneyName(), charge.coins, 0, 0, 0);
    KalvoLogCeResourceChange(User::GetMoneyName(), -charge.coins, User::GetMoneyValue(),
                             "spent_buy_item");
  }
  if (charge.stamps > 0) {
    User::AddCommonResourceInfo(User::GetPremiumName(), charge.stamps, 0, 0, 0);
    KalvoLogCeResourceChange(User::GetPremiumName(), -charge.stamps, User::GetPremiumValue(),
                             "spent_buy_item");
  }
  UpdatePremiumMoneyValue();
  Use(pack);
}

// Gives a pack's time without charging for it, so the caller must have settled the payment. Paid
// packs and the last-chance offer both end here. On a screen that is no ResultScene nothing
// happens.
void HOTimeUpDialog::Use(int pack) {
  ResultScene* scene = Scene();
  if (!scene) return;
  const double seconds = Balance::getTimeValue(pack).value_or(0);
  User::IncreaseTimeBoughtValue(1);
  // After an automatic opening the scene's time had run out, so the scene is taken out of that
  // state before the new seconds are set.
  if (!manual_) scene->ResumeAfterTimeRanOut();
  // The seconds are added to what is left, so buys in one opening add up: 0, then 60, then 120 for
  // two packs of 60. A time above 0 is also what lets a later close go on with the visit.
  scene->SetSearchTime(scene->SearchTime() + seconds);
  UpdateDialogValues();
  if (pack >= 1 && pack <= static_cast<int>(buy_effects_.size())) {
    // Stopping first makes the burst start afresh when the same pack is bought again while it
    // still plays.
    buy_effects_[pack - 1]->Stop();
    buy_effects_[pack - 1]->Start();
  }
  if (AddTimeEffectContainer* effect = scene->TimeEffect())
    effect->FireEffect(LayoutFields::TableAt(buy_time_effect_params_, Value(pack)));
  scene->RefreshTimer();
  engine::PlaySound("shop_btn_buy_snd");
}

void HOTimeUpDialog::Subscribe() {
  // A repeated call would add the callbacks a second time; the same flag tells onCancelBtnClick
  // that the offer is already showing.
  if (subscribed_) return;
  subscribed_ = true;
  KalvoOfferManager::onOfferTimeout().Add(
      this, [this](std::string offer, bool claimed) { OnOfferTimeout(offer, claimed); });
  KalvoOfferManager::onPurchase().Add(this, [this] { OnOfferPurchase(); });
}

void HOTimeUpDialog::Unsubscribe() {
  // OnClosing calls this at every close, and most closes come without an offer having been shown.
  if (!subscribed_) return;
  subscribed_ = false;
  KalvoOfferManager::onOfferTimeout().Remove(static_cast<const void*>(this));
  KalvoOfferManager::onPurchase().Remove(static_cast<const void*>(this));
}

void HOTimeUpDialog::onCancelBtnClick() {
  ResultScene* scene = Scene();
  // A manual opening, a missing scene or time left on the clock closes at once. An automatic
  // opening at exactly 0 shows the offer instead and stays open; further taps while it waits only
  // play the click. The test for 0 is the one OnClosing makes, so a close after a buy does not
  // fail the visit.
  if (manual_ || !scene || scene->SearchTime() != 0) {
    Close();
  } else if (!subscribed_) {
    Subscribe();
    KalvoOfferManager::ShowOffer(kLastChanceOffer);
  }
  engine::PlaySound("all_button_click_snd");
}

void HOTimeUpDialog::OnOfferTimeout(const std::string& offer, bool claimed) {
  // The manager reports every offer through this event, so the timeouts of others must not close
  // the dialog.
  if (offer != kLastChanceOffer) return;
  // A claimed offer hands out its items and pack 2's time. An unclaimed one goes straight to
  // Close() with the time still at 0, and OnClosing then fails the visit unless the dialog is
  // marked as queued.
  if (claimed) {
    ConsumeOffer();
    Use(2);
  }
  Close();
}

// The event names no offer; the dialog listens to it only from the cancel that showed the offer
// until the close.
void HOTimeUpDialog::OnOfferPurchase() {
  ConsumeOffer();
  // Must come before Close(): with the time still at 0, OnClosing would fail the visit just paid
  // for.
  Use(2);
  Close();
}

bool HOTimeUpDialog::IsBonusItem(std::string_view item_id) {
  // An exact match of the whole id; delayed items outside the list are left where they are.
  for (const char* id : kBonusList)
    if (item_id == id) return true;
  return false;
}

// Moves the waiting bonus items from the save's "delayed_items" into the player's items. With a
// quantity of 3, the item grows by 3, the count of items bought by 3 and the count of purchases by
// 1, and the waiting quantity becomes 0.
void HOTimeUpDialog::ConsumeOffer() {
  const TableRef delayed = UserRecords::Ensure(UserSaves::Data(), "delayed_items", "");
  for (const auto& [key, value] : delayed->Entries()) {
    Table* entry = value.TablePtr();
    const std::optional<std::string> id = key.String();
    if (!entry || !id || !IsBonusItem(*id)) continue;
    const double quantity = entry->Get("quantity").Number().value_or(0);
    // Written as a negation so that NaN is skipped along with 0 and negative quantities.
    if (!(quantity > 0)) continue;
    KalvoLogBuySuccess(*id, false);
    User::AddItem(*id, quantity, std::string(KalvoLogCause::PURCHASE));
    User::IncreaseItemsBoughtValue(quantity);
    User::IncreasePurchasesMadeValue(1);
    KalvoLogBuyHint(*id);
    // The entry stays and only its quantity is emptied: the table being walked keeps its keys, and
    // a second run finds nothing to give out again.
    entry->Set("quantity", 0);
  }
}

void HOTimeUpDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // The offer's events are shared by the whole game, so a closed dialog that still listened would
  // give out time and items for offers it did not show.
  Unsubscribe();
  ResultScene* scene = Scene();
  engine::Screen* screen = GetScreen();
  // The visit fails only when all four hold: a scene, an automatic opening, no time left and no
  // queue mark. Bought time or a manual opening leads to the other branch, which tells the host of
  // the close; a failed visit skips that call.
  if (scene && !manual_ && scene->SearchTime() == 0 && !in_queue_) {
    scene->ProcessFailed();
    scene->EnableScene(false);
    const std::string location = scene->ResultLocationId();
    User::SetHOCancelStatus(location, false);
    // Empties the screen in the visit record, as a confirmed leave does, when there is a record.
    if (TableRef record = User::FindVisitRecord()) record->Set("screen_id", Value());
    User::ClearFoundAndNotGainCatPieceOnExitHoScene(location, scene->CatPieces());
    User::ClearFoundAndNotGainStampPieceOnExitHoScene(location, scene->StampPieces());
  } else if (auto* host = dynamic_cast<PauseHostScreen*>(screen)) {
    host->onDialogCloseBy(*this, false);
  }
  // Reset only after the test above has read it; any earlier, a manual close at 0 would count as a
  // failed visit.
  manual_ = false;
  engine::PlaySound("int_dialog_close_snd");
}

}  // namespace qm
