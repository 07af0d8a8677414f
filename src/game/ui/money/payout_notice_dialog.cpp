// The congratulation dialogs that pay as they open.
#include "game/ui/money/payout_notice_dialog.h"

#include "core/number_text.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_purchase_credit.h"
#include "game/profile/user/user_resources.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

using LayoutFields::TableOrEmpty;

// Builds a congratulation dialog from the ids in a Kind and credits its reward through a separate
// call. CreateUIWithDesc keeps the layout, and ShowAmount later looks up the currency's picture in
// it, so an amount can be shown only once the widgets exist. ShowAmount just draws and PayOut just
// books, so a subclass calls both with the same amount. PayOut keeps no record of having run,
// which leaves it to the caller to pay once. The Kind is held by reference and must outlive the
// dialog, as a static one does.
PayoutNoticeDialog::PayoutNoticeDialog(std::string id, const Kind& kind)
    : ScriptBaseDialog(std::move(id)), kind_(kind) {}

void PayoutNoticeDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kind_.layout_unit), [this](engine::Dialog&) { onOkButtonClick(); });
}

void PayoutNoticeDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  MessageDialogParts::AddTemplateBackground(*this, kind_.background_id, desc);
  title_ = MessageDialogParts::AddCentredLabel(*this, "title_lbl", TableOrEmpty(desc, "title_lbl"));
  title_->SetText(GetString("congratulation_lbl"));
  info_ = MessageDialogParts::AddCentredLabel(*this, "info_lbl", TableOrEmpty(desc, "info_lbl"));
  info_->SetText(GetString("other", kind_.info_text));
  info_->SetWrap(true, info_->rect().w);
  amount_ = MessageDialogParts::AddCentredLabel(*this, kind_.amount_label,
                                                TableOrEmpty(desc, kind_.amount_label));
  // Copied because the next step clears the sprite entry. Clearing it in the layout itself would
  // leave ShowAmount without its table of pictures per currency.
  TableRef picture = DeepCopy(TableOrEmpty(desc, kind_.currency_image));
  // A picture per currency is chosen when the amount is shown.
  if (picture->RawGet("sprite").IsTable()) picture->RawSet("sprite", Value());
  currency_ =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, kind_.currency_image, picture));
  const TableRef ok = TableOrEmpty(desc, "ok_btn");
  // The layout's text_offset is passed on under the key offset, and the up sprite fills the first,
  // fourth and fifth places of the list.
  TableRef button = Table::Map(
      {{"rect", ok->RawGet("rect")},
       {"fonts", ok->RawGet("fonts")},
       {"offset", ok->RawGet("text_offset")},
       {"text", GetString("btn_menu_ok")},
       {"sprites",
        Table::List({Value("action_bank_gold_btn_up_spr"), Value("action_bank_gold_btn_over_spr"),
                     Value("action_bank_gold_btn_down_spr"), Value("action_bank_gold_btn_up_spr"),
                     Value("action_bank_gold_btn_up_spr")})}});
  ok_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "ok_btn", button,
                            [this](engine::Widget*, const engine::Event&) { onOkButtonClick(); }));
  UI::CreateFreeSkin(this, desc);
  close_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, TableOrEmpty(desc, "close_round_btn"), [this] { onOkButtonClick(); },
      "close_round_btn");
}

void PayoutNoticeDialog::ShowAmount(double amount, const std::string& currency) {
  amount_->SetText(FormatNumber14(amount));
  const Value sprites = TableOrEmpty(desc_, kind_.currency_image)->RawGet("sprite");
  // When the layout gives one plain sprite instead of a table, or the table lacks this currency,
  // the picture stays as it is.
  if (const Table* by_currency = sprites.TablePtr()) {
    const Value sprite = by_currency->RawGet(currency);
    if (sprite.IsString()) currency_->SetSprite(sprite.AsString());
  }
}

bool PayoutNoticeDialog::PayOut(const std::string& currency, double amount,
                                const std::string& reason) {
  const bool stamps = currency == kStamps;
  // Leaves before anything is credited or dropped, so false means that nothing has changed.
  if (!stamps && currency != kCoins) return false;
  // A null screen or one of another type makes the cast null and skips the drop, but the credit
  // below still happens. Coins go in the second argument and stamps in the third: 50 stamps give
  // (0, 0, 50, 0, nullptr).
  if (auto* target = dynamic_cast<ItemInSceneTarget*>(GetScreen()))
    target->AddItemInScene(0, stamps ? 0 : amount, stamps ? amount : 0, 0, nullptr);
  const TableRef received = Table::Map({{"kithaven", amount}});
  if (stamps) {
    User::addPremiumMoney(amount);
    User::AddReceivedStampsValue(received);
    User::AddCommonResourceInfo("stamps", 0, 0, 0, amount);
    // The balance is read after the credit, so moving this call above it would report the balance
    // from before the gift.
    KalvoLogCeResourceChange("stamps", amount, User::GetPremiumValue(), reason);
  } else {
    User::addMoney(amount);
    User::AddReceivedCoinsValue(received);
    User::AddCommonResourceInfo("gold", 0, 0, 0, amount);
    KalvoLogCeResourceChange("gold", amount, User::GetMoneyValue(), reason);
  }
  return true;
}

// Nothing is paid here, so the reward does not depend on which way the player dismisses the
// dialog.
void PayoutNoticeDialog::onOkButtonClick() {
  engine::PlaySound(kPagesSound);
  Close();
}

}  // namespace qm
