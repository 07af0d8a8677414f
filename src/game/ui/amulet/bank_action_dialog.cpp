// The town map's notice of the bank action.
#include "game/ui/amulet/bank_action_dialog.h"

#include <utility>

#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_time.h"
#include "game/data/items_data/amulet_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/season_button.h"
#include "game/ui/dialogs/wheel_dialog_parts.h"
#include "game/ui/money/money_dialog_container.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;
namespace Parts = WheelDialogParts;

// A missing text gives the fallback, which is empty unless the caller passes one.
std::string TextOf(const TableRef& data, const char* key, std::string fallback = {}) {
  return LayoutFields::TextAt(data, key).value_or(std::move(fallback));
}

}  // namespace

BankActionDialog::BankActionDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  // Nothing could rebuild it from a saved queue: it is never written there.
  SetDoSerialize(false);
}

// The table built here reaches SetData through SetOpenArguments, so it must carry `amulet_id`.
void BankActionDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, AmuletItems::BankNotice(std::string(AmuletItemId::BankBoost)));
}

void BankActionDialog::Create() {
  ScriptBaseDialog::Create();
  // A tap on the shade is handed the same handler as the close button, including its sound and its
  // check that the notice is open.
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onCloseButtonClick(); });
  AddTimer("action_timer").SetHandler([this](engine::Timer&) { UpdateCounterLabel(); });
  // This run may end before any data has arrived. UpdateCounterLabel then returns without arming
  // the timer again, and OnOpening starts the countdown anew.
  AddTimer("action_timer").Run(kCountdownMs);
}

void BankActionDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  MessageDialogParts::AddBackground(*this, "marketing_amulet_dlg_back",
                                    TableOrEmpty(desc, "background"), "background");
  // This default holds until SetData replaces it with the notice's own template or with this same
  // string.
  timer_lbl_template_ = GetString("winter_amulet_dlg_time_lbl");
  title_lbl_ = Parts::AddLabel(*this, desc, "title_lbl");
  engine::Button* close =
      Parts::AddButton(*this, desc, "close_round_btn", [this] { onCloseButtonClick(); });
  SeasonButton::ApplySettings(close, TableOrEmpty(desc, "close_round_btn"));
  info_lbl_ = Parts::AddLabel(*this, desc, "info_lbl");
  time_lbl_ = Parts::AddLabel(*this, desc, "time_lbl");
  engine::Button* ok = Parts::AddButton(*this, desc, "ok_btn", [this] { onOkButtonClick(); });
  ok->SetText(GetString("bank_btn_lbl"));
  const engine::Point align = UI::GetAlignmentOffset(desc);
  Move(align.x, align.y);
}

// Writes straight into the labels, so CreateUIWithDesc must have run first. Absent data or an
// absent `amulet_id` stops at an assertion, while an absent title or info text empties its label.
void BankActionDialog::SetData(const TableRef& data) {
  Assert(data != nullptr);
  const std::optional<std::string> id = LayoutFields::TextAt(data, "amulet_id");
  Assert(id.has_value());
  amulet_id_ = id;
  title_lbl_->SetText(TextOf(data, "title"));
  timer_lbl_template_ = TextOf(data, "timer_template", GetString("winter_amulet_dlg_time_lbl"));
  info_lbl_->SetText(TextOf(data, "info_text"));
}

// Each successful update arms the timer for one more run, so the countdown is a chain of single
// steps of 1000 ms. Any early return breaks the chain, and only another call from outside it, such
// as the one in OnOpening, can start it again.
void BankActionDialog::UpdateCounterLabel() {
  if (!amulet_id_) return;
  const AmuletHost* panel = MapSliceOf<AmuletHost>(*this);
  // A map without an amulet panel is treated like a panel without the cell: there is no time to
  // show.
  const std::optional<double> left = panel ? panel->GetAmuletActionTime(*amulet_id_) : std::nullopt;
  // The cell left the panel: the label keeps its last text and the countdown ends.
  if (!left) return;
  time_lbl_->SetText(timer_lbl_template_ + "\n" + Utils::GetActionTimeInStringValue(*left));
  AddTimer("action_timer").Run(kCountdownMs);
}

void BankActionDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
  // Drops the run left from Create, so that the update below shows the time at once and the next
  // one follows a full period later.
  AddTimer("action_timer").Stop();
  UpdateCounterLabel();
}

void BankActionDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
}

void BankActionDialog::onOkButtonClick() {
  if (!IsOpened()) return;
  engine::PlaySound(kButtonSound);
  engine::Screen* screen = GetScreen();
  // Without a screen or a money container the bank step is skipped, but the notice still closes.
  if (MoneyDialogContainer* money = screen ? MoneyDialogContainer::Of(screen) : nullptr) {
    money->createCommonMonetizationDialog();
    money->onUserWantsBuySomething();
  }
  Close();
}

void BankActionDialog::onCloseButtonClick() {
  if (!IsOpened()) return;
  engine::PlaySound(kButtonSound);
  Close();
}

// The flag is ignored: a cancel goes the same way whether or not it came from the back key.
void BankActionDialog::OnCancelBtnClick(bool) {
  onCloseButtonClick();
}

}  // namespace qm
