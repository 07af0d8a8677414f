// Store purchases reported to the friends service and restored from the payloads it keeps.
#include <cctype>

#include "core/number_text.h"
#include "engine/html_log.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_receipts.h"
#include "game/bridges/system/purchase_restore.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/profile/user/user_session.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm::Kithaven {

namespace {

void Log(const std::string& text, engine::LogStyle style = engine::LogStyle::Plain) {
  engine::WriteLog("[kithaven] " + text, style);
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (!std::isdigit(c)) return false;
  return true;
}

bool ListHolds(const Value& list, double checksum) {
  if (!list.IsTable()) return false;
  for (const Value& v : list.AsTable()->ListPart()) {
    std::optional<double> n = v.Number();
    if (!n && v.IsString()) n = ParseNumber(v.AsString());
    if (n && *n == checksum) return true;
  }
  return false;
}

// Restores one payload against the checksum list of `crc_owner`; a credited purchase's checksum
// goes into the live save's list, so that the next payload with it is skipped.
void Restore(const std::string& payload, const TableRef& crc_owner, const char* where) {
  std::optional<SplitPayload> split = SplitPurchasePayload(payload);
  if (!split) return;
  Value list = crc_owner ? crc_owner->Get("purchases_crc") : Value();
  if (!list.IsTable()) {
    Log("purchase '" + split->product_id + "' not restored: the save keeps no purchase list");
    return;
  }
  if (split->checksum == 0) {
    Log("purchase '" + split->product_id + "' not restored: it has no checksum to tell it by");
    return;
  }
  // The live list too: a payload the service kept twice, or a purchase credited in this session.
  if (ListHolds(list, split->checksum) || User::HasPurchaseCRC(split->checksum)) {
    Log("purchase '" + split->product_id + "' already exists in " + where +
        ". purchase CRC: " + FormatNumber14(split->checksum));
    return;
  }
  if (!UserSaves::Data()->Get("purchases_crc").IsTable()) return;
  User::setBankPromotionMode(false);
  // What a purchase gives comes from its product's balance record, never from the payload text.
  const PurchaseRestore::Outcome outcome = UserSaves::RestoreInAppPurchase(
      split->product_id, std::string(), PurchaseRestore::Source::FriendsService);
  if (outcome != PurchaseRestore::Outcome::Credited) {
    // Kept unrecorded, so that a build that knows the product can still credit it.
    Log("purchase '" + split->product_id + "' could not be credited by this build");
    return;
  }
  User::addPurchaseCRC(split->checksum);
  Log("restore purchase : " + split->product_id + "; with CRC:" + FormatNumber14(split->checksum));
  // Taken once the save holds it; until then the service's payload credits it at the next start.
  SaveOnNextFrame();
}

}  // namespace

void Purchase(const std::string& product_id, double purchase_crc,
              const std::string& purchase_info) {
  if (!UseUniversalLogin() || product_id.empty()) return;
  std::string payload = product_id + "|";
  if (purchase_crc != 0) payload += FormatNumber14(purchase_crc) + "|";
  payload += purchase_info;
  if (!GetState().DoSendSaveData) {
    UserRecords::Ensure(UserSaves::Data(), "purchase_payload", "")->Append(payload);
  }
  Log("send purchase payload '" + payload + "' data");
  services::Friends().Purchase(payload);
}

std::optional<SplitPayload> SplitPurchasePayload(const std::string& payload) {
  // The last field of digits between two bars that has text after it.
  std::size_t best_open = std::string::npos;
  std::size_t best_close = std::string::npos;
  for (std::size_t open = payload.find('|'); open != std::string::npos;
       open = payload.find('|', open + 1)) {
    const std::size_t close = payload.find('|', open + 1);
    if (close == std::string::npos) break;
    if (open == 0 || close + 1 >= payload.size()) continue;
    if (!AllDigits(std::string_view(payload).substr(open + 1, close - open - 1))) continue;
    best_open = open;
    best_close = close;
  }
  if (best_open == std::string::npos) return std::nullopt;
  std::optional<double> checksum =
      ParseNumber(payload.substr(best_open + 1, best_close - best_open - 1));
  if (!checksum) return std::nullopt;
  return SplitPayload{payload.substr(0, best_open), *checksum, payload.substr(best_close + 1)};
}

void OnRestorePurchaseCallback(const std::string& payload) {
  Log("try to restore purchase payload data : " + payload);
  Restore(payload, UserSaves::Data(), "user data");
}

void OnLoadingRestorePurchaseCallback(const std::string& payload) {
  Log("on loading try to restore purchase payload data : " + payload);
  if (ApplyCloudIngameData()) {
    Log("check purchases in cloud save cause local data was merged");
    Restore(payload, UserSaves::Data(), "cloud data");
  } else {
    Log("check purchases in local save cause cloud data was merged");
    const TableRef& local = GetLocalSave();
    Restore(payload, local ? local : UserSaves::Data(), "local data");
  }
}

void RestorePayloadPurchases() {
  const TableRef& save = UserSaves::Data();
  Value list = save->Get("purchase_payload");
  if (!list.IsTable()) return;
  Log("restore purchases based on stores payload data", engine::LogStyle::GreenBold);
  TableRef kept = Table::New();
  for (const Value& entry : list.AsTable()->ListPart()) {
    if (!entry.IsString()) continue;
    // A payload that cannot be split stays kept; nothing is lost of what the player paid for.
    if (!SplitPurchasePayload(entry.AsString())) {
      kept->Append(entry);
      continue;
    }
    OnRestorePurchaseCallback(entry.AsString());
  }
  save->Set("purchase_payload", kept);
}

}  // namespace qm::Kithaven
