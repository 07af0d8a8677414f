// The chest offer dialog.
#include "game/ui/money/chest_offer_dialog.h"

#include <algorithm>

#include "core/run.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_time.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/complect_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/base/serializable_queue.h"
#include "game/kit/support/support_chest_offer.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/money/chest_offer_item_info_dialog.h"
#include "game/ui/money/common_monetization_dialog.h"
#include "game/ui/money/money_dialog_container.h"

namespace qm {

namespace {

using LayoutFields::RectAt;
using LayoutFields::TableOrEmpty;

// Builds the chest offer announcement from a layout table and the stored offer, and keeps its
// countdown text current. Creation makes the widgets and the timer without starting it; opening
// sets the flag shared by the whole run, fills in the text and starts the timer, whose handler
// then keeps itself going. A chest tap reads the stored offer again and hands that chest's
// contents to the info dialog as a preview. The OK button closes this dialog before passing the
// player on to the bank.
ChestOfferDialog::State& S() {
  return Run().Get<ChestOfferDialog::State>();
}

}  // namespace

ChestOfferDialog::ChestOfferDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(true);
  SetDoSerialize(false);
}

// The flag is set in OnOpening and not here, so a dialog that is still waiting in the queue does
// not count as shown yet.
void ChestOfferDialog::OpenInstance(engine::Screen* screen, bool check) {
  if (check && S().is_shown) return;
  DialogInstance<ChestOfferDialog>::OpenInstance(screen);
}

bool ChestOfferDialog::StoreSupportOffer() {
  return SupportChestOffer::Feed();
}

// Queued dialogs are matched by id, and empty queue entries are skipped. A screen that is not a
// DialogHostScreen has no queue to search, so there only the open instance counts.
bool ChestOfferDialog::IsWaitingOn(engine::Screen& screen) {
  if (auto* host = dynamic_cast<DialogHostScreen*>(&screen))
    for (const DialogPtr& dialog : host->GetDialogQueue().Items())
      if (dialog && dialog->id() == kDialogId) return true;
  return IsInstanceOpen(&screen);
}

void ChestOfferDialog::SupportOpenInstance(engine::Screen& screen) {
  if (!StoreSupportOffer()) return;
  // On the town map the stored offer brings its amulet, which opens the dialog already.
  if (!IsWaitingOn(screen)) OpenInstance(&screen, false);
}

void ChestOfferDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onCloseButtonClick(); });
}

void ChestOfferDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  MessageDialogParts::AddBackground(*this, "chest_offer_dlg", TableOrEmpty(desc, "background"),
                                    "background");
  engine::Label* title =
      MessageDialogParts::AddCentredLabel(*this, "title_lbl", TableOrEmpty(desc, "title_lbl"));
  title->SetText(GetString("other", "chest_offer_title_lbl"));
  engine::Label* info =
      MessageDialogParts::AddCentredLabel(*this, "info_lbl", TableOrEmpty(desc, "info_lbl"));
  info->SetText(GetString("other", "chest_offer_info_lbl"));
  // The wrap width comes from the label's own rect, so the label has to be placed from the layout
  // before this line.
  info->SetWrap(true, info->rect().w);
  timer_ = MessageDialogParts::AddCentredLabel(*this, "timer_lbl", TableOrEmpty(desc, "timer_lbl"));
  engine::Timer& countdown = AddTimer(kTimerId);
  countdown.SetHandler([this](engine::Timer& t) {
    // The handler starts the next run itself, and does so before the refresh, so the ticking goes
    // on even when RefreshTimer returns early for want of an offer.
    t.Run(1000);
    RefreshTimer();
  });
  // Kept for OnOpening, which starts it; nothing ticks while the dialog is only created.
  countdown_ = &countdown;

  // One slot per chest of the running offer, at most the layout's three.
  const TableRef slots = TableOrEmpty(desc, "complect_btns");
  const TableRef offer_chests = User::GetChestOfferChests();
  // Five chests in the offer give 3 slots, two give 2, and a missing list gives 0, which leaves
  // the dialog without chest buttons.
  const std::size_t count =
      offer_chests ? std::min<std::size_t>(offer_chests->Length(), kSlots) : 0;
  for (std::size_t n = 1; n <= count; ++n) {
    const Value chest = offer_chests->RawGet(static_cast<double>(n));
    // A malformed record yields an empty id but still gets its slot. That keeps chests_ and
    // quantities_ in step with the slot numbers, so slot n is at position n - 1 in both.
    const std::string id =
        chest.IsTable() ? chest.AsTable()->RawGet("id").String().value_or("") : std::string();
    const TableRef slot = TableOrEmpty(slots, static_cast<double>(n));
    const std::string sprite = CommonItems::GetItemSprite(id).value_or("nill_spr");
    // The same picture fills all five sprite entries, so the chest looks alike whichever of them
    // the button shows.
    TableRef button =
        Table::Map({{"rect", slot->RawGet("rect")},
                    {"sprites", Table::List({Value(sprite), Value(sprite), Value(sprite),
                                             Value(sprite), Value(sprite)})}});
    // Slots count from 1, like the chest list, and the handler holds its own copy, so
    // onChestButtonClick can use the number directly as a list position.
    const int index = static_cast<int>(n);
    const std::string suffix = std::to_string(n);
    chests_.push_back(GUICreator::KeepAsField(
        *this, GUICreator::AddButton(this, "complect_btn_" + suffix, button,
                                     [this, index](engine::Widget*, const engine::Event&) {
                                       onChestButtonClick(index);
                                     })));
    auto back = engine::Make<engine::Image>("complect_quantity_back_" + suffix,
                                            "chest_offer_quantity_back_spr");
    back->SetRect(RectAt(slot, "quantity_rect"));
    // Both the back and the number let the mouse through, so neither takes a tap meant for the
    // chest button.
    back->SetMouseTransparent(true);
    Attach(back);
    SetField(back->id(), back);
    // The count is looked up by chest id in the profile, not read from the chest record; a count
    // of 3 shows as "x3".
    auto quantity = engine::Make<engine::Label>(
        "complect_quantity_lbl_" + suffix,
        SafeFormat("x%d", {Value(User::GetChestOfferChestQuantity(id))}));
    quantity->SetRect(RectAt(slot, "quantity_rect"));
    quantity->SetAlignment("CENTER|MIDDLE");
    quantity->SetMouseTransparent(true);
    LayoutFields::ApplyFont(*quantity, slot->RawGet("quantity_font"));
    quantities_.push_back(Attach(quantity));
    SetField(quantity->id(), quantity);
  }

  const TableRef ok = TableOrEmpty(desc, "ok_btn");
  // The layout entry is rebuilt under the keys passed to the button maker: text_offset becomes
  // offset, and the up picture also serves as the fourth and fifth sprites.
  TableRef button = Table::Map(
      {{"rect", ok->RawGet("rect")},
       {"fonts", ok->RawGet("fonts")},
       {"offset", ok->RawGet("text_offset")},
       {"text", GetString("bank_btn_lbl")},
       {"sprites",
        Table::List({Value("action_bank_ok_btn_up_spr"), Value("action_bank_ok_btn_over_spr"),
                     Value("action_bank_ok_btn_down_spr"), Value("action_bank_ok_btn_up_spr"),
                     Value("action_bank_ok_btn_up_spr")})}});
  ok_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "ok_btn", button,
                            [this](engine::Widget*, const engine::Event&) { onOkButtonClick(); }));
  UI::CreateFreeSkin(this, desc);
  MessageDialogParts::AddRoundCloseButton(
      *this, TableOrEmpty(desc, "close_round_btn"), [this] { onCloseButtonClick(); },
      "close_round_btn");
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// Slots run from 1 to the number built. With two chests, slot 2 returns the second button, while 0
// and 3 return null.
engine::Button* ChestOfferDialog::chest_btn(int slot) const {
  return slot >= 1 && slot <= static_cast<int>(chests_.size()) ? chests_[slot - 1] : nullptr;
}

engine::Label* ChestOfferDialog::quantity_lbl(int slot) const {
  return slot >= 1 && slot <= static_cast<int>(quantities_.size()) ? quantities_[slot - 1]
                                                                   : nullptr;
}

void ChestOfferDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  S().is_shown = true;
  // The text is set at once, so the label is not left waiting for the first tick.
  RefreshTimer();
  countdown_->Run(100);
}

// With no ready offer or no end date the label keeps its last text. Reaching zero changes only the
// text; nothing here closes the dialog.
void ChestOfferDialog::RefreshTimer() {
  if (!User::IsChestOfferReady()) return;
  const TableRef end = User::GetChestOfferEndDate();
  if (!end) return;
  // The clamp keeps an offer that has run out at zero: -5 becomes 0.
  const double left = std::max(0.0, Utils::GetCorrectTimeLeft(Value(end)));
  timer_->SetText(SafeFormat(GetString("other", "chest_offer_timer_lbl"),
                             {Value(Utils::GetActionTimeInStringValue(left))}));
}

// The list is read anew at the tap, so a slot whose chest is gone or has no id does nothing. The
// last argument asks for the view-only mode, which grants nothing.
void ChestOfferDialog::onChestButtonClick(int slot) {
  const TableRef chests = User::GetChestOfferChests();
  const Value chest = chests ? chests->RawGet(static_cast<double>(slot)) : Value();
  if (!chest.IsTable()) return;
  const std::optional<std::string> id = chest.AsTable()->RawGet("id").String();
  if (!id) return;
  if (engine::Screen* screen = GetScreen())
    ChestOfferItemInfoDialog::OpenInstance(
        screen, ComplectItemsFunctions::GetChestOfferViewContent(*id), true);
}

void ChestOfferDialog::onOkButtonClick() {
  engine::PlaySound("notebook_pages_snd");
  Close();
  // Without a money container for the screen the button simply closes the dialog.
  if (MoneyDialogContainer* money = MoneyDialogContainer::Of(GetScreen()))
    money->onUserWantsBuySomething();
}

void ChestOfferDialog::onCloseButtonClick() {
  Close();
}

}  // namespace qm
