// The scene's bonus purchase dialog.
#include "game/ui/screens/ho/ho_bonus_buy_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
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
#include "game/profile/user/user_resources.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/current_cash_container.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/shop/buy_item_effect_container.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Stores the widget as a field of the dialog under the widget's own id and returns the same raw
// pointer, so a member can be set in the expression that attaches it.
template <class W>
W* Keep(engine::Widget& dialog, W* widget) {
  dialog.SetField(widget->id(), widget->shared_from_this());
  return widget;
}

}  // namespace

// ---- the dialog ----

HOBonusBuyDialog::HOBonusBuyDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
}

HOBonusBuyDialog::~HOBonusBuyDialog() {
  // Both listeners added in Create capture this; left in the profile's delegates, they would be
  // called on a destroyed dialog.
  User::GetDelegates().onChangeMoney.Remove(this);
  User::GetDelegates().onChangeBonus.Remove(this);
}

void HOBonusBuyDialog::SetOpenArguments(const std::optional<std::string>& bonus_id) {
  // An empty id is refused like a missing one, because onUserChanged and UpdateBonusQuantity take
  // an empty bonus_name_ to mean that no bonus is set and return early.
  Assert(bonus_id.has_value() && !bonus_id->empty());
  SetBonusId(*bonus_id);
}

bool HOBonusBuyDialog::OpenAgain(const std::optional<std::string>& bonus_id) {
  SetOpenArguments(bonus_id);
  onUserChanged();
  return true;
}

bool HOBonusBuyDialog::IsInstanceClosed(engine::Screen* screen) {
  HOBonusBuyDialog* dialog = GetInstance(screen);
  // A screen without an instance counts as closed, so a caller needs no null check of its own.
  return dialog == nullptr || dialog->IsClosed();
}

void HOBonusBuyDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::string(GameBonusId::DAY));
}

void HOBonusBuyDialog::Create() {
  ScriptBaseDialog::Create();
  // A tap beside the controls closes the dialog as its cancel button does, with the click.
  CreateShaded(
      RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onCancelBtnClick(); },
      Settings::HOShadingColor);
  // Both listeners are added under this as their key, the one by which the destructor removes
  // them.
  User::GetDelegates().onChangeMoney.Add(
      this, [this](const std::string&, const Value&, const Value&) { onUserChanged(); });
  User::GetDelegates().onChangeBonus.Add(this, [this] { onUserChanged(); });
}

void HOBonusBuyDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  MessageDialogParts::AddTemplateBackground(*this, "buy_bonus_back", desc);
  title_lbl_ = MessageDialogParts::AddCentredLabel(*this, "buy_bonus_dlg_lbl",
                                                   TableOrEmpty(desc, "buy_bonus_dlg_lbl"));
  offer_lbl_ = MessageDialogParts::AddCentredLabel(*this, "buy_bonus_dlg_offer_lbl",
                                                   TableOrEmpty(desc, "buy_bonus_dlg_offer_lbl"));
  items_left_lbl_ = MessageDialogParts::AddCentredLabel(*this, "items_left_lbl",
                                                        TableOrEmpty(desc, "items_left_lbl"));
  you_have_lbl_ = MessageDialogParts::AddCentredLabel(*this, "you_have_lbl",
                                                      TableOrEmpty(desc, "you_have_lbl"));
  // This text does not depend on the bonus, so it is set once here; the title, offer and quantity
  // wait for onUserChanged.
  you_have_lbl_->SetText(GetString("you_have_lbl"));
  cash_cnt_ = CurrentCashContainer::AddTo(*this, TableOrEmpty(desc, "current_cash_cnt"));
  const engine::Rect cells = LayoutFields::RectAt(TableOrEmpty(desc, "bonus_items_cnt"));
  auto container = engine::Make<engine::Widget>("bonus_items_cnt");
  container->SetRect(cells);
  cells_cnt_ = Keep(*this, Attach(container));
  // The cells are numbered from 1 to 3, like the keys FillCells reads from the shop list.
  for (int index = 1; index <= 3; ++index)
    cells_.push_back(ShopBonusItemObject::Make(this, index, cells_cnt_));
  cancel_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, TableOrEmpty(desc, "buy_bonus_cancel_btn"), [this] { onCancelBtnClick(); },
      "buy_bonus_cancel_btn");
  // The dialog is shifted as a whole, so its children keep the coordinates the layout gives them.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
  // The purchases' effects play above the cells.
  std::shared_ptr<BuyItemEffectContainer> effects =
      BuyItemEffectContainer::Make(BuyItemEffectContainer::Variant::Bonus);
  buy_item_effect_cnt_ = Keep(*this, Attach(effects));
}

void HOBonusBuyDialog::FillCells() {
  Balance::Ref list = Balance::getBonusShopList(bonus_name_);
  // cells_ counts from 0 and the shop list from 1: cell 0 takes key 1 and cell 2 takes key 3. With
  // a list of two packs, key 3 yields no string and the third cell closes. Packs after the third
  // are not shown.
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (std::optional<std::string> id = list.Get(Value(static_cast<int64_t>(i + 1))).String()) {
      cells_[i]->Initialize(*id);
      cells_[i]->Open();
    } else {
      cells_[i]->Close();
    }
  }
}

void HOBonusBuyDialog::onUserChanged() {
  // A notice of money or bonuses that comes before a bonus is set has nothing to describe and
  // changes nothing.
  if (bonus_name_.empty()) return;
  cash_cnt_->UpdatePremiumAndMoneyValue();
  // A bonus without a name gets an empty title, so the name of an earlier bonus cannot remain.
  title_lbl_->SetText(CommonItems::GetItemName(bonus_name_).value_or(std::string()));
  std::string offer;
  // The offer stays empty when the bonus has no entry or its entry has no item_info; the label is
  // set in either case, which clears an earlier offer.
  if (const CommonItems::Entry* entry = CommonItems::Find(bonus_name_);
      entry && entry->ops.item_info)
    offer = entry->ops.item_info(bonus_name_);
  offer_lbl_->SetText(offer);
  UpdateBonusQuantity();
}

void HOBonusBuyDialog::UpdateSceneCounters() {
  // The dialog may stand on a screen of another kind, or on a scene that has no bottom panel;
  // there are then no counters to update.
  if (auto* scene = dynamic_cast<HiddenBaseScreen*>(GetScreen()))
    if (HOBottomPanel* panel = scene->GetBottomPanel()) panel->UpdateCounters();
}

void HOBonusBuyDialog::UpdateBonusQuantity() {
  if (bonus_name_.empty()) return;
  // The string is a format whose argument is the quantity held, so it is built again whenever that
  // quantity may have changed.
  items_left_lbl_->SetText(
      SafeFormat(GetString("items_left_lbl"), User::GetItemQuantity(bonus_name_)));
}

void HOBonusBuyDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  // Every opening holds the scene, the first one and the one back from the bank alike.
  if (auto* host = dynamic_cast<PauseHostScreen*>(GetScreen()))
    host->onDialogOpeningBy(*this, false);
  onUserChanged();
  // Create makes the cells without packs; they get them here, when the bonus to sell is known.
  FillCells();
  UpdateBonusQuantity();
}

void HOBonusBuyDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // The counterpart of onDialogOpeningBy in OnOpening, with the same flag; without it the hold
  // taken there would have no release here.
  if (auto* host = dynamic_cast<PauseHostScreen*>(GetScreen())) host->onDialogCloseBy(*this, false);
}

void HOBonusBuyDialog::onCancelBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
}

}  // namespace qm
