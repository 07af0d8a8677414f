// The device gift dialog.
#include "game/ui/money/give_gift_dialog.h"

#include "core/error.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_economy.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/store/user_saves.h"

namespace qm {

const PayoutNoticeDialog::Kind GiveGiftDialog::kKind{GiveGiftDialog::kLayoutUnit, "give_gift_dlg",
                                                     "give_gift_info_lbl", "gift_lbl", "gift_img"};

GiveGiftDialog::GiveGiftDialog(std::string id) : PayoutNoticeDialog(std::move(id), kKind) {
  SetQueueProcess(true);
  SetDoSerialize(false);
}

// The order of the balance's list decides which gift comes first; later unpaid revisions wait
// until the earlier ones are marked as issued.
std::optional<Value> GiveGiftDialog::FindGift() {
  for (const Value& revision : Balance::GetGiftsRevisions(engine::Device().unique_device_id))
    if (!User::IsGiftIssued(revision)) return revision;
  return std::nullopt;
}

void GiveGiftDialog::OpenInstanceIfNeeded(engine::Screen* screen) {
  if (std::optional<Value> revision = FindGift()) OpenInstance(screen, *revision);
}

void GiveGiftDialog::SupportOpenInstance(engine::Screen& screen) {
  const std::vector<Value> revisions = Balance::GetGiftsRevisions(kSupportDeviceId);
  // The issued mark is not consulted here, so a gift already paid can be shown again; OnOpening
  // then displays its amount without paying.
  if (!revisions.empty()) OpenInstance(&screen, revisions.front());
}

void GiveGiftDialog::OnOpening() {
  PayoutNoticeDialog::OnOpening();
  // The revision has to be set before the dialog opens, since an unknown one fails the assertion
  // below.
  const Balance::Ref gift = Balance::getGiftDesc(revision_);
  Assert(gift.IsTable());
  const double amount = gift.Get(Value("amount")).Number().value_or(0);
  const std::string currency = gift.Get(Value("resource_type")).String().value_or("");
  ShowAmount(amount, currency);
  // Paid once: a revision already issued (a second opening of the same gift) pays nothing.
  if (User::IsGiftIssued(revision_)) return;
  // The save comes after both the credit and the issued mark, so this one write covers the two
  // together.
  PayOut(currency, amount, "gifted");
  User::SetGiftIssued(revision_);
  UserSaves::SaveData();
}

}  // namespace qm
