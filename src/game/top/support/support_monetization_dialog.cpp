// The tester's resource editor.
#include "game/top/support/support_monetization_dialog.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_change_cause.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_resources.h"
#include "game/top/support/support_layout.h"
#include "game/ui/dialogs/season_button.h"

namespace qm {

namespace {

using LayoutFields::TableAt;
using R = SupportMonetizationDialog::Resource;
using E = SupportMonetizationDialog::Effect;

// Turns a tap on one of the fixed buttons into a change of the player's resources. The table kRows
// drives both ends: CreateUIWithDesc makes a button per row, and a tap hands the row's id to
// onResourceBtnClick, which finds the row again and picks the handler by resource. Strength and
// energy go through SetValue, which works out a new value; coins and stamps go through
// ChangeCurrency, which adds or withdraws. Each handler ends by writing the result to the note
// line, so the widgets must be built before a tap is handled.
constexpr double kMaxButton = 999999999;

// The effect decides how value is read: 0.25 is a share of the cap under CapShare, while 500 is an
// amount under Add. Strength and energy rows must use CapShare, Set or Zero, since SetValue turns
// anything else into 0; coin and stamp rows must use Add or SpendAll, since ChangeCurrency adds
// the value of any row that is not SpendAll. The button text is a separate literal, so it has to
// be changed together with the value.
const std::array<SupportMonetizationDialog::Row, 24> kRows = {{
    {"strength_purchase_01_btn", R::Strength, E::CapShare, 0.25, "$0.99", "25% for $0.99"},
    {"strength_purchase_02_btn", R::Strength, E::CapShare, 0.50, "$1.99", "50% for $1.99"},
    {"strength_purchase_03_btn", R::Strength, E::CapShare, 0.75, "$2.99", "75% for $2.99"},
    {"strength_purchase_04_btn", R::Strength, E::CapShare, 1.00, "$3.99", "100% for $3.99"},
    {"strength_purchase_max_btn", R::Strength, E::Set, kMaxButton, "", "+999999999"},
    {"strength_deduct_01_btn", R::Strength, E::Zero, 0, "", "set to zero"},
    {"energy_purchase_01_btn", R::Energy, E::CapShare, 0.25, "$0.99", "25% for $0.99"},
    {"energy_purchase_02_btn", R::Energy, E::CapShare, 0.50, "$1.99", "50% for $1.99"},
    {"energy_purchase_03_btn", R::Energy, E::CapShare, 0.75, "$2.99", "75% for $2.99"},
    {"energy_purchase_04_btn", R::Energy, E::CapShare, 1.00, "$3.99", "100% for $3.99"},
    {"energy_purchase_max_btn", R::Energy, E::Set, kMaxButton, "", "+999999999"},
    {"energy_deduct_01_btn", R::Energy, E::Zero, 0, "", "set to zero"},
    {"money_purchase_01_btn", R::Money, E::Add, 500, "$0.99", "$500 for $0.99"},
    {"money_purchase_02_btn", R::Money, E::Add, 1000, "$1.99", "$1000 for $1.99"},
    {"money_purchase_03_btn", R::Money, E::Add, 2000, "$2.99", "$2000 for $2.99"},
    {"money_purchase_04_btn", R::Money, E::Add, 5000, "$3.99", "$5000 for $3.99"},
    {"money_purchase_max_btn", R::Money, E::Add, kMaxButton, "", "+999999999"},
    {"money_deduct_01_btn", R::Money, E::SpendAll, 0, "", "set to zero"},
    {"premium_purchase_01_btn", R::Premium, E::Add, 1, "$0.99", "$1 for $0.99"},
    {"premium_purchase_02_btn", R::Premium, E::Add, 25, "$0.99", "$25 for $0.99"},
    {"premium_purchase_03_btn", R::Premium, E::Add, 50, "$0.99", "$50 for $0.99"},
    {"premium_purchase_04_btn", R::Premium, E::Add, 100, "$0.99", "$100 for $0.99"},
    {"premium_purchase_max_btn", R::Premium, E::Add, kMaxButton, "", "+999999999"},
    {"premium_deduct_01_btn", R::Premium, E::SpendAll, 0, "", "set to zero"},
}};

// The column titles: label id and its fixed word.
constexpr std::pair<const char*, const char*> kTitles[] = {{"strength_title_lbl", "Strength"},
                                                           {"energy_title_lbl", "Energy"},
                                                           {"money_title_lbl", "Coins"},
                                                           {"pr_money_title_lbl", "Stamps"}};

// Throws with the entry's name, so a layout that lacks a needed widget fails while the dialog is
// being built and not at a later tap.
TableRef RequiredEntry(const TableRef& desc, const char* id) {
  TableRef entry = TableAt(desc, id);
  if (!entry) throw GameError(std::string("support_purchases_desc has no entry ") + id);
  return entry;
}

// Gives a line such as "Coins: 100 -> 600".
std::string Change(const char* what, double before, double after) {
  return std::string(what) + ": " + FormatNumber14(before) + " -> " + FormatNumber14(after);
}

// Earns or spends a currency through the profile; answers the note.
std::string ChangeCurrency(const SupportMonetizationDialog::Row& row, const char* what,
                           double (*held)(), void (*add)(double),
                           bool (*withdraw)(std::optional<double>, std::optional<std::string_view>,
                                            std::optional<double>),
                           const char* nulify_item) {
  const double before = held();
  if (row.effect == E::SpendAll) {
    // The whole balance is withdrawn, so 1200 held asks for 1200. The note then reads the balance
    // back and does not assume zero.
    withdraw(before, nulify_item, 1);
    return Change(what, before, held());
  }
  // Must be worked out before add changes the balance. With room for 300 more, the 500 row passes
  // the limit; with room for exactly 500 it does not, and the ordinary before and after line is
  // shown.
  const bool passes = row.value > User::kMaxCurrencyAmount - before;
  add(row.value);
  if (passes)
    return std::string(what) + " held at " + FormatNumber14(held()) + ", the largest amount kept";
  return Change(what, before, held());
}

}  // namespace

const std::array<SupportMonetizationDialog::Row, 24>& SupportMonetizationDialog::Rows() {
  return kRows;
}

const SupportMonetizationDialog::Row* SupportMonetizationDialog::FindRow(std::string_view id) {
  for (const Row& row : kRows)
    if (id == row.id) return &row;
  return nullptr;
}

double SupportMonetizationDialog::SetValue(const Row& row, double cap) {
  switch (row.effect) {
    case E::CapShare:
      // Rounds down to a whole number: a quarter of a cap of 50 is 12.5 and gives 12.
      return std::floor(row.value * cap);
    case E::Set:
      return row.value;
    default:
      return 0;
  }
}

std::shared_ptr<SupportMonetizationDialog> SupportMonetizationDialog::Make() {
  return engine::MakeDialog<SupportMonetizationDialog>(std::string(kDialogId));
}

SupportMonetizationDialog::SupportMonetizationDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetOrder(kOrder);
  // Taps beside its buttons stay on the editor, never on the screen under it.
  SetModal(true);
  SetDoSerialize(false);
  SetQueueProcess(false);
  // The back key closes the tool as its close button does, the tutorial running or not.
  SetBackButtonClose(true);
}

void SupportMonetizationDialog::Create() {
  ScriptBaseDialog::Create();
  setTransform();
  // The layout is deep-copied, so nothing done to it during the build can reach the table that
  // RequireUnit returned.
  UI::CreateEx(this, DeepCopy(RequireUnit(kLayoutUnit)));
}

void SupportMonetizationDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  const TableRef back = RequiredEntry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  const engine::Rect back_rect = LayoutFields::RectAt(back);
  // The height comes from the screen, not the layout: with the top at 100 on a screen 768 high,
  // Backdrop is given 668, which reaches the bottom edge.
  back_img->SetRect(SupportLayout::Backdrop(
      {back_rect.x, back_rect.y, back_rect.w, UI::GetScreenSize().height - back_rect.y}));
  back_img->SetMouseTransparent(true);

  auto close = [this](engine::Widget*, const engine::Event&) { onCancelBtnClick(); };
  engine::Button* back_btn = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "back_btn", RequiredEntry(desc, "back_btn"), close));
  back_btn->SetRect(SupportLayout::Backdrop(LayoutFields::RectAt(RequiredEntry(desc, "back_btn"))));

  for (const auto& [title, text] : kTitles) {
    const TableRef entry = RequiredEntry(desc, title);
    engine::Label* label = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, title, entry));
    label->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
    label->SetText(text);
    label->SetMouseTransparent(true);
  }

  // A row without a layout entry of the same id throws here, so rows and layout must be extended
  // together.
  for (const Row& row : kRows) {
    const TableRef entry = RequiredEntry(desc, row.id);
    const std::string id = row.id;
    engine::Button* button = GUICreator::KeepAsField(
        *this,
        GUICreator::AddButton(this, id, entry, [this, id](engine::Widget*, const engine::Event&) {
          onResourceBtnClick(id);
        }));
    button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
    button->SetSprites("action_bank_gold_btn_up_spr", "action_bank_gold_btn_over_spr",
                       "action_bank_gold_btn_down_spr", "action_bank_gold_btn_up_spr",
                       "action_bank_gold_btn_up_spr");
    button->SetFont("btn_menu_ok_fnt", "btn_menu_ok_shd_fnt", {1, 1});
    button->SetAlignment("CENTER|MIDDLE");
    button->SetText(row.text);
  }

  // SetNote and note() go straight to this label, so they may be called only once it has been
  // made.
  const TableRef note = RequiredEntry(desc, "note_lbl");
  note_lbl_ = GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "note_lbl", note));
  note_lbl_->SetRect(UI::MakeRectWithAlignment(note->Get("rect")));
  note_lbl_->SetMouseTransparent(true);

  const TableRef cancel = RequiredEntry(desc, "cancel_btn");
  engine::Button* cancel_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "cancel_btn", cancel, close));
  SeasonButton::ApplySettings(cancel_btn, cancel, true);
  cancel_btn->SetRect(SupportLayout::AtRightEdge(LayoutFields::RectAt(cancel)));
}

void SupportMonetizationDialog::onResourceBtnClick(std::string_view id) {
  const Row* row = FindRow(id);
  if (!row) return;
  // The named object lives until the chosen handler has returned, so the profile calls made there
  // run while the SUPPORT cause is in place; an unnamed temporary would be gone at the end of this
  // line.
  const User::ChangeCause support(KalvoLogCause::SUPPORT);
  switch (row->resource) {
    case R::Strength:
      return OnStrengthPurchaseBtnClick(*row);
    case R::Energy:
      return OnEnergyPurchaseBtnClick(*row);
    case R::Money:
      return onMoneyPurchaseBtnClick(*row);
    case R::Premium:
      return onPremiumPurchaseBtnClick(*row);
  }
}

// The log gets the signed difference and the computed target: from 80 to 12 it reports -68 and 12.
// The note shows the value read back from the profile, which can differ if the setter adjusts it.
void SupportMonetizationDialog::OnStrengthPurchaseBtnClick(const Row& row) {
  const double before = User::GetStrengthValue();
  const double after = SetValue(row, User::GetMaxStrengthValue());
  User::SetStrengthValue(after);
  KalvoLogCeResourceChange("strength", after - before, after, KalvoLogCause::SUPPORT);
  SetNote(Change("Strength", before, User::GetStrengthValue()));
}

void SupportMonetizationDialog::OnEnergyPurchaseBtnClick(const Row& row) {
  const double before = User::GetValueEnergy();
  User::SetValueEnergy(SetValue(row, User::GetMaxValueEnergy()));
  SetNote(Change("Energy", before, User::GetValueEnergy()));
}

// Coins and stamps share ChangeCurrency and differ only in the label, the three profile functions
// and the item name passed for spending everything.
void SupportMonetizationDialog::onMoneyPurchaseBtnClick(const Row& row) {
  SetNote(ChangeCurrency(row, "Coins", &User::GetMoneyValue, &User::addMoney, &User::withdrawMoney,
                         "support_nulify_coins"));
}

void SupportMonetizationDialog::onPremiumPurchaseBtnClick(const Row& row) {
  SetNote(ChangeCurrency(row, "Stamps", &User::GetPremiumValue, &User::addPremiumMoney,
                         &User::withdrawPremiumMoney, "support_nulify_stamps"));
}

void SupportMonetizationDialog::onCancelBtnClick() {
  Close();
}

// The back key's way in; the flag is ignored, so it ends in the same Close() as the buttons.
void SupportMonetizationDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCancelBtnClick();
}

void SupportMonetizationDialog::SetNote(std::string text) {
  note_lbl_->SetText(std::move(text));
}

const std::string& SupportMonetizationDialog::note() const {
  return note_lbl_->text();
}

}  // namespace qm
