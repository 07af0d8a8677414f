// Receipts of the friends service's hand-overs, kept in the save until the service confirms them.
#include "game/bridges/kithaven/kithaven_receipts.h"

#include "core/run.h"
#include "engine/callbacks.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm::Kithaven {

namespace {

constexpr const char* kReceiptsKey = "khvl_receipts";

ReceiptsState& S() {
  return Run().Get<ReceiptsState>();
}

// The save's list: receipt → true.
TableRef Listed() {
  return UserRecords::Child(UserSaves::Data(), kReceiptsKey, "");
}

// What the service confirmed leaves the list; an empty list leaves the save.
void Forget(const std::vector<std::string>& confirmed) {
  TableRef list = Listed();
  if (!list) return;
  for (const std::string& receipt : confirmed) list->Set(receipt, Value());
  if (list->Entries().empty()) UserSaves::Data()->Set(kReceiptsKey, Value());
}

void Confirm() {
  ReceiptsState& s = S();
  s.confirm_posted = false;
  std::vector<std::string> receipts;
  receipts.swap(s.ready);
  services::Friends().ConfirmReceipts(receipts, Forget);
}

// The save holding the receipt is on disk: it is confirmed with the others of this frame.
void Ready(const std::string& receipt) {
  ReceiptsState& s = S();
  s.ready.push_back(receipt);
  if (s.confirm_posted) return;
  s.confirm_posted = true;
  engine::Post([] {
    if (HasRun()) Confirm();
  });
}

void ConfirmOnceSaved(const std::string& receipt) {
  UserSaves::AfterDurableSave([receipt] { Ready(receipt); });
  SaveOnNextFrame();
}

}  // namespace

void SaveOnNextFrame() {
  ReceiptsState& s = S();
  if (s.save_posted) return;
  s.save_posted = true;
  engine::Post([] {
    if (!HasRun()) return;
    S().save_posted = false;
    UserSaves::SaveData();
  });
}

bool HoldsReceipt(const std::string& receipt) {
  TableRef list = Listed();
  return !receipt.empty() && list && !list->RawGet(receipt).IsNil();
}

void KeepReceipt(const std::string& receipt) {
  if (receipt.empty()) return;
  UserRecords::Ensure(UserSaves::Data(), kReceiptsKey, "")->Set(receipt, true);
  ConfirmOnceSaved(receipt);
}

void ConfirmListedReceipts() {
  TableRef list = Listed();
  if (!list) return;
  for (const auto& [key, value] : list->Entries())
    if (key.IsString()) ConfirmOnceSaved(key.AsString());
}

}  // namespace qm::Kithaven
