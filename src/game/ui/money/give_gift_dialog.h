// `GiveGiftDialog`: the balance's gift of coins or stamps to this device, shown on the town map's
// arrival and paid as it opens, once per revision and save. It waits in the map's queue but is not
// written into the saved queue: a gift whose dialog never opened is found again at the next
// arrival.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/money/payout_notice_dialog.h"

namespace qm {

class GiveGiftDialog : public PayoutNoticeDialog, public DialogInstance<GiveGiftDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::GiveGiftDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/give_gift_dialog_desc";
  // The device whose gifts the support mode shows.
  static constexpr const char* kSupportDeviceId = "support-device-0001";

  // The first gift addressed to this device that the save has not been paid yet, or none.
  static std::optional<Value> FindGift();
  // Opens the dialog for the first gift of this device not paid yet; nothing when there is none.
  static void OpenInstanceIfNeeded(engine::Screen* screen);
  // The support mode's showing: the first gift of the test device, paid as any other.
  static void SupportOpenInstance(engine::Screen& screen);

  void SetOpenArguments(const Value& revision) { SetGiftRevision(revision); }
  void SetGiftRevision(const Value& revision) { revision_ = revision; }
  const Value& revision() const { return revision_; }

 protected:
  explicit GiveGiftDialog(std::string id);

  void OnOpening() override;

 private:
  static const Kind kKind;
  Value revision_;
};

}  // namespace qm
