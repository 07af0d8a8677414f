// The mini-game's bonus shop.
#include "game/ui/screens/puzzles/pzl_buy_bonus_dialog.h"

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/current_cash_container.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/shop/buy_item_effect_container.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

}  // namespace

// Runs a shop for one bonus item on top of a mini-game. OpenInstance stores the screen, the bonus
// and the callback, and OnOpening then refreshes the texts, pauses the game and fills the cells
// for that bonus. A purchase comes back through BuyItemCallback, which plays the cell's effect and
// tells the screen and the opener. manual_ carries the way of closing from closeDialog to
// OnClosing, where the game either fails or resumes. The same instance can be opened again for
// another bonus, so whatever depends on bonus_id_ is set at opening and not at creation.
PzlBuyBonusDialog::PzlBuyBonusDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
}

// The money handler added in Create captures this, so it must be gone before the object is; it is
// removed by the same key it was added with.
PzlBuyBonusDialog::~PzlBuyBonusDialog() {
  User::GetDelegates().onChangeMoney.Remove(this);
}

PzlBuyBonusDialog* PzlBuyBonusDialog::OpenInstance(PuzzleScreen* screen,
                                                   const std::string& bonus_id,
                                                   std::function<void()> callback) {
  Assert(screen != nullptr && !bonus_id.empty());
  // Looked up before CreateInstance: afterwards the screen holds an instance either way, and a
  // first opening could not be told from a later one.
  const bool made = screen->GetField(Key()) == nullptr;
  PzlBuyBonusDialog* dialog = CreateInstance(screen);
  if (made) dialog->on_change_moves_delegate_ = std::move(callback);
  dialog->screen_ = screen;
  // Stays true unless closeDialog runs, so a close by another route resumes the game in OnClosing
  // even with the limit used up.
  dialog->manual_ = true;
  dialog->bonus_id_ = bonus_id;
  dialog->Open();
  return dialog;
}

void PzlBuyBonusDialog::SupportOpenInstance(engine::Screen& shown) {
  if (auto* screen = dynamic_cast<PuzzleScreen*>(&shown))
    OpenInstance(screen, PuzzleScreen::SkipHintId, nullptr);
  else
    ShowNoSupportOpenInstance();
}

void PzlBuyBonusDialog::Create() {
  ScriptBaseDialog::Create();
  RenderShading(true);
  SetShadingColor(Settings::HOShadingColor);
  setTransform();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
  // Keeps the cash display current while the dialog exists; the handler ignores its arguments and
  // has the container refresh both values.
  User::GetDelegates().onChangeMoney.Add(
      this, [this](const std::string&, const Value&, const Value&) { UpdateCash(); });
}

void PzlBuyBonusDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  // Taps beside the controls are taken and do nothing.
  GUICreator::AddButton(
      this, "buy_moves_big_cancel_btn",
      Table::Map({{"rect", TableOrEmpty(desc, "buy_moves_big_cancel_btn")->Get("rect")}}));
  MessageDialogParts::AddTemplateBackground(*this, "buy_bonus_back", desc);
  title_lbl_ =
      MessageDialogParts::AddCentredLabel(*this, "title_lbl", TableOrEmpty(desc, "title_lbl"));
  offer_lbl_ = MessageDialogParts::AddCentredLabel(*this, "buy_bonus_dlg_offer_lbl",
                                                   TableOrEmpty(desc, "buy_bonus_dlg_offer_lbl"));
  offer_lbl_->SetWrap(true);
  items_left_lbl_ = MessageDialogParts::AddCentredLabel(*this, "items_left_lbl",
                                                        TableOrEmpty(desc, "items_left_lbl"));
  auto container = engine::Make<engine::Widget>("bonus_items_cnt");
  container->SetRect(LayoutFields::RectAt(TableOrEmpty(desc, "bonus_items_cnt")));
  cells_cnt_ = Attach(container);
  SetField("bonus_items_cnt", container);
  // BuyItemCallback subtracts 1 from the index it receives to find an emitter, so cells and
  // emitters are both made for 1 to 3, in the same order.
  for (int index = 1; index <= 3; ++index) {
    auto cell = ShopBonusItemObject::Make(this, index, cells_cnt_);
    cell->onBuyItemCallback.Add(this, [this](int i) { BuyItemCallback(i); });
    cells_.push_back(std::move(cell));
  }
  const TableRef effect = TableOrEmpty(desc, "effect_buy");
  const engine::Point start = LayoutFields::PairAt(effect, "start_offset");
  const engine::Point step = LayoutFields::PairAt(effect, "offset");
  for (int index = 1; index <= 3; ++index) {
    const std::string id = "effect_buy_" + std::to_string(index);
    // The emitters stand one step apart: with a start of (100, 50) and a step of (80, 0) they land
    // at x 100, 180 and 260, all at y 50.
    engine::ParticleEmitter* emitter = GUICreator::AddEmitter(
        this, id,
        Table::Map(
            {{"effect", "item_ho_dialog_item_buy"},
             {"loop", false},
             {"pos", Table::List({start.x + step.x * (index - 1), start.y + step.y * (index - 1)})},
             {"scale", effect->Get("scale")}}));
    // Kept still until BuyItemCallback starts it for a purchase in the matching cell.
    emitter->Stop();
    emitters_.push_back(GUICreator::KeepAsField(*this, emitter));
  }
  engine::Label* you_have = MessageDialogParts::AddCentredLabel(*this, "you_have_lbl",
                                                                TableOrEmpty(desc, "you_have_lbl"));
  you_have->SetText(GetString("you_have_lbl"));
  cash_cnt_ = CurrentCashContainer::AddTo(*this, TableOrEmpty(desc, "current_cash_cnt"));
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(
      *this, TableOrEmpty(desc, "buy_moves_cancel_btn"), [this] { closeDialog(); },
      "buy_moves_cancel_btn");
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
  // The purchases' effects play above the cells.
  std::shared_ptr<BuyItemEffectContainer> effects =
      BuyItemEffectContainer::Make(BuyItemEffectContainer::Variant::Bonus);
  buy_item_effect_cnt_ = Attach(effects);
  SetField(BuyItemEffectContainer::kId, effects);
}

void PzlBuyBonusDialog::UpdateCash() {
  if (cash_cnt_) cash_cnt_->UpdatePremiumAndMoneyValue();
}

void PzlBuyBonusDialog::UpdateDialogValues() {
  // An item without a name empties the title, so the name of an earlier bonus cannot stay on a
  // reused dialog.
  title_lbl_->SetText(CommonItems::GetItemName(bonus_id_).value_or(""));
  if (bonus_id_ == PuzzleScreen::SkipHintId && screen_)
    offer_lbl_->SetText(screen_->GetSkipInfo());
  else
    offer_lbl_->SetText(CommonItems::GetItemDescription(bonus_id_).value_or(""));
}

void PzlBuyBonusDialog::UpdateBonusQuantity() {
  items_left_lbl_->SetText(
      SafeFormat(GetString("items_left_lbl"), User::GetItemQuantity(bonus_id_)));
}

void PzlBuyBonusDialog::InitializeItems() {
  Balance::Ref list = Balance::getBonusShopList(bonus_id_);
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    // The balance list counts from 1 and cells_ from 0, so cells_[0] reads entry 1. With two packs
    // listed, the third lookup gives no string and that cell is closed.
    std::optional<std::string> id = list.Get(Value(static_cast<int64_t>(i + 1))).String();
    if (id) {
      cells_[i]->Initialize(*id);
      cells_[i]->Open();
    } else {
      cells_[i]->Close();
    }
  }
}

void PzlBuyBonusDialog::OnOpening() {
  engine::PlaySound("int_dialog_open_snd");
  ScriptBaseDialog::OnOpening();
  UpdateCash();
  UpdateDialogValues();
  UpdateBonusQuantity();
  // OnClosing undoes this with StartActivity, unless that close fails the game.
  if (screen_) screen_->StopActivity();
  InitializeItems();
}

void PzlBuyBonusDialog::BuyItemCallback(int index) {
  // An index outside the emitters skips only the effect; the screen and the callback still hear of
  // the purchase.
  if (index >= 1 && index <= static_cast<int>(emitters_.size())) {
    engine::ParticleEmitter* emitter = emitters_[static_cast<std::size_t>(index - 1)];
    // Stopped first so that a second purchase in the same cell restarts the effect from its
    // beginning.
    emitter->Stop();
    emitter->Start();
  }
  if (screen_) screen_->Update();
  // Empty when the instance was made by SupportOpenInstance, which passes nullptr.
  if (on_change_moves_delegate_) on_change_moves_delegate_();
}

void PzlBuyBonusDialog::closeDialog() {
  // Cleared before the closing runs: a shop closed by the player with the limit used up fails
  // the game.
  manual_ = false;
  Close();
  engine::PlaySound(kClickSound);
}

void PzlBuyBonusDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound("int_dialog_close_snd");
  if (!screen_) return;
  // manual_ is tested first, so the limit is checked only after closeDialog. A failed game is not
  // started again; each other close with a screen ends in StartActivity.
  if (!manual_ && screen_->CheckPuzzleModeFailed())
    screen_->FailByLimit();
  else
    screen_->StartActivity();
}

}  // namespace qm
