// The pop-up that sells wheel tokens for stamps.
#include "game/ui/wheel_of_fortune/buy_token_dialog.h"

#include <utility>

#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_items.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/wheel_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;
namespace Parts = WheelDialogParts;
namespace Wheel = WheelOfFortuneLogic;

}  // namespace

BuyTokenDialog::BuyTokenDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void BuyTokenDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, [] {});
}

void BuyTokenDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  if (const std::optional<std::string> token = Balance::GetTokenId()) {
    User::RemoveItem(*token, User::GetItemQuantity(*token));
    User::AddItem(*token, 1);
  }
  SupportOpenInstance(screen);
}

void BuyTokenDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { DoClose(); });
}

void BuyTokenDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  MessageDialogParts::AddBackground(*this, "buy_token_dlg_back", TableOrEmpty(desc, "back"),
                                    "back");
  title_lbl_ = Parts::AddLabel(*this, desc, "title_lbl");
  MessageDialogParts::AddRoundCloseButton(*this, TableOrEmpty(desc, "close_btn"),
                                          [this] { DoClose(); });
  engine::Button* buy = Parts::AddButton(*this, desc, "buy_btn", [this] { DoBuy(); });
  buy->SetText(GetString("btn_menu_buy_lbl"));
  Parts::AddImage(*this, desc, "back_token_img");
  icon_token_img_ = Parts::AddImage(*this, desc, "icon_token_img");
  icon_token_img_->SetSprite(Wheel::GetSpriteToken());
  count_tokens_lbl_ = Parts::AddLabel(*this, desc, "count_tokens_lbl");
  engine::Label* enough = Parts::AddLabel(*this, desc, "enough_lbl");
  enough->SetText(Parts::OtherText(TableOrEmpty(desc, "enough_lbl")));
  get_lbl_ = Parts::AddLabel(*this, desc, "get_lbl");
  Parts::AddImage(*this, desc, "stamps_img");
  cost_lbl_ = Parts::AddLabel(*this, desc, "cost_lbl");
  const engine::Point align = UI::GetAlignmentOffset(desc);
  Move(align.x, align.y);
  desc_ = desc;
}

void BuyTokenDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  if (Wheel::GetNotEnoughTokensToSpin() > 0) {
    Refresh();
  } else {
    Close();
  }
}

void BuyTokenDialog::Refresh() {
  const double cost = Balance::GetCostSpinTokens().value_or(0);
  title_lbl_->SetText(SafeFormat(Parts::OtherText(TableOrEmpty(desc_, "title_lbl")), cost));
  count_tokens_lbl_->SetText(SafeFormat(Parts::OtherText(TableOrEmpty(desc_, "count_tokens_lbl")),
                                        Wheel::GetAmountTokens(), cost));
  get_lbl_->SetText(SafeFormat(Parts::OtherText(TableOrEmpty(desc_, "get_lbl")),
                               Wheel::GetNotEnoughTokensToSpin()));
  cost_lbl_->SetText(FormatNumber14(Balance::GetCostTokenByStamps().value_or(0)));
}

void BuyTokenDialog::DoBuy() {
  Wheel::BuyTokenByStamps();
  Refresh();
  if (Wheel::GetNotEnoughTokensToSpin() <= 0) Close();
  engine::PlaySound(kBuySound);
}

void BuyTokenDialog::DoClose() {
  Close();
  engine::PlaySound(kClickSound);
}

void BuyTokenDialog::OnCancelBtnClick(bool) {
  DoClose();
}

void BuyTokenDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  if (on_close_) on_close_();
}

}  // namespace qm
