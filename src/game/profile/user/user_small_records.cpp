// Small records of the player profile: bonus times, download requests, update flags, tabs and
// timers.
#include "game/profile/user/user_small_records.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "engine/clock.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/utils_time.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/profile/user/user_items.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"
#include "services/downloads.h"

namespace qm::User {

namespace {

const TableRef& Save() {
  return UserSaves::Data();
}

// The save's section under the key, made empty there when absent or damaged.
TableRef Child(const TableRef& parent, const Value& key) {
  return UserRecords::Ensure(parent, key, "");
}

// The getters come through here too, so even a read can add an empty `download_data` to the save.
TableRef DownloadData() {
  return Child(Save(), "download_data");
}

std::optional<std::string> Text(const char* key) {
  return Save()->Get(key).String();
}

}  // namespace

TableRef getActiveBonuses() {
  return Child(Child(Save(), "bonuses"), "active_bonuses");
}

void setBonusActiveTime(std::string_view bonus_id, double time_left) {
  Assert(!bonus_id.empty());
  Child(getActiveBonuses(), Value(bonus_id))->Set("time_left", time_left);
}

std::optional<double> getBonusActiveTime(std::string_view bonus_id) {
  Assert(!bonus_id.empty());
  // Read by path, because getActiveBonuses would add the missing sections to the save.
  return GetPath(Value(Save()), {"bonuses", "active_bonuses", Value(bonus_id), "time_left"})
      .Number();
}

// These records sit beside `active_bonuses` in the same `bonuses` table, so no bonus may have that
// word as its id. Existing records keep their content, which allows repeated calls.
void InitializeBonuses(const std::vector<std::string>& bonus_ids) {
  TableRef bonuses = Child(Save(), "bonuses");
  TableRef statistics = Child(Child(Save(), "statistics"), "bonuses");
  for (const std::string& id : bonus_ids) {
    Assert(!id.empty());
    Child(bonuses, Value(id));
    Child(statistics, Value(id));
  }
}

bool getLastDownloadRequestStatus() {
  // Calendar hours count, not elapsed time: a request stored at 14:59 gives true at 15:00, one
  // stored at 14:01 still gives false at 14:59.
  return Utils::isNextHourCheck(Value(Utils::GetLocalDateTable()), getLastDownloadRequestDate());
}

void setLastDownloadRequestDate() {
  TableRef now = Utils::GetLocalDateTable();
  const Value stored = getLastDownloadRequestDate();
  // The date marks the first request of an hour: with 14:05 stored, a call at 14:50 keeps 14:05
  // and one at 15:02 replaces it.
  if (!stored.IsNil() && !Utils::isNextHourCheck(Value(now), stored)) return;
  DownloadData()->Set("last_download_request_date", now);
}

void clearLastDownloadRequestDate() {
  // With nil stored, getLastDownloadRequestStatus is true again at once.
  DownloadData()->Set("last_download_request_date", Value());
}

Value getLastDownloadRequestDate() {
  return DownloadData()->Get("last_download_request_date");
}

void setDownloadConfirmationState(int state) {
  DownloadData()->Set("download_confirmation_state", state);
}

int getDownloadConfirmationState() {
  Value state = DownloadData()->Get("download_confirmation_state");
  // Tested before AsInt, so text, nil or any other value that is no integer falls back as well.
  if (!state.IsInteger()) return services::kDownloadConfirmationNeeded;
  return static_cast<int>(state.AsInt());
}

bool isUpdateNotifyDialogShown() {
  return Truthy(Save()->Get("update_notificatin_shown"));
}

void DisableUpdateGameNotification() {
  Save()->Set("update_notificatin_shown", false);
}

void EnableUpdateGameNotification() {
  Save()->Set("update_notificatin_shown", true);
}

void saveWinterStartTime() {
  Save()->Set("winter_start_date", std::floor(engine::DeviceTime()));
}

std::optional<double> readWinterStartTime() {
  return Save()->Get("winter_start_date").Number();
}

bool isMarketingQuestsNeedUpdate() {
  return Truthy(Save()->Get("marketing_quests_need_update"));
}

void setMarketingQuestsUpdated() {
  // Nil reads as false in isMarketingQuestsNeedUpdate, and the one-time key leaves the save.
  Save()->Set("marketing_quests_need_update", Value());
}

// Three steps in a fixed order: collect the payouts, add them, clear the flag. The artifact
// quantities are not lowered here, so the flag is what keeps a second call from paying for the
// same artifacts again.
void GiveAmuletsForArtifacts() {
  if (!Truthy(Save()->Get("on_update_give_amulets"))) return;
  // Gathered first: the additions write into `items` while the sets are walked.
  std::vector<std::pair<std::string, double>> payouts;
  // A save without artifacts gives no table here; the walk is skipped and the flag is still
  // cleared.
  Value sets = GetPath(Value(Save()), {"items", CollectionType::ARTIFACT});
  if (Table* all = sets.TablePtr()) {
    for (const auto& [set_id, set] : all->Entries()) {
      Table* records = set.TablePtr();
      // A set entry that is no table is passed over, and the remaining sets still pay.
      if (!records) continue;
      for (const auto& [item_id, record] : records->Entries()) {
        if (!item_id.IsString() || !record.IsTable()) continue;
        const double quantity = record.TablePtr()->Get("quantity").Number().value_or(0);
        // Written as a negation so that a NaN quantity is skipped together with 0 and negative
        // ones.
        if (!(quantity > 0)) continue;
        // The sets hold other items too; an item that is not the final one of an artifact set
        // earns nothing.
        if (!ArtifactsItemsBase::GetArtifactIdByFinalItemId(item_id.AsString())) continue;
        if (auto amulet = CommonItems::GetItemExchangeAmuletId(item_id.AsString()))
          payouts.emplace_back(*amulet, quantity);
      }
    }
  }
  // One addition per item: three of one item and two of another with the same amulet make two
  // calls, with 3 and 2.
  for (const auto& [amulet, quantity] : payouts)
    AddItem(amulet, quantity, std::string(KalvoLogCause::CONVERTION));
  // Cleared after the last addition, also when there was nothing to pay.
  Save()->Set("on_update_give_amulets", false);
}

std::optional<std::string> GetShopContainer() {
  return Text("shop_container");
}

void SetShopContainer(std::string_view section_id) {
  Save()->Set("shop_container", section_id);
}

std::optional<std::string> GetInventoryContainer() {
  return Text("inventory_container");
}

void SetInventoryContainer(std::string_view section_id) {
  Save()->Set("inventory_container", section_id);
}

TableRef GetDataTimerToken() {
  return Child(Child(Save(), "wheel_of_fortune"), "data_timer_token");
}

void SetDataTimerToken(const TableRef& record) {
  Assert(record != nullptr);
  // The parent is made on demand, so the setter also works on a save without a `wheel_of_fortune`
  // section.
  Child(Save(), "wheel_of_fortune")->Set("data_timer_token", record);
}

TableRef GetGameQuantumTimerData() {
  return Child(Save(), "game_quantum_timer_data");
}

}  // namespace qm::User
