// The friends-service synchronisation step of the initial loading.
#include "game/ui/loading/kithaven_sync_command.h"

#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_cloud.h"
#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/kit/managers/screen_manager.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm {

namespace {
void Log(const std::string& text, engine::LogStyle style = engine::LogStyle::Plain) {
  engine::WriteLog("[kithaven] " + text, style);
}
}  // namespace

bool KithavenSyncCommand::Execute() {
  if (!Kithaven::UseUniversalLogin() || !Kithaven::Initialized()) return true;
  std::optional<int> first = Kithaven::FirstConnectionState();
  if (!first) {
    elapsed_ += engine::FrameDeltaMs() / 1000;
    if (elapsed_ <= kConnectionWaitSeconds) return false;
    Log("no connection state - waiting too long, continue loading...", engine::LogStyle::RedBold);
    return true;
  }
  if (*first != services::kConnectionConnected) return true;
  // The cloud save replaces the local one once the saves being written are on the disk: the
  // step asks on each frame rather than make one wait.
  if (Kithaven::CloudUserDataChosen() && !UserSaves::SavesSettled()) return false;
  Synchronise();
  return true;
}

void KithavenSyncCommand::Synchronise() {
  services::FriendsService& service = services::Friends();
  // A save of another account than the signed-in one gives way to that account's cloud save, or
  // to a new game when it has none.
  if (Kithaven::LoadCloudUserData() || Kithaven::TakeSignedInAccount()) {
    // The cloud save may name another screen than the local one did.
    ScreenManager::InstallInitialScreen(ScreenManager::GetFadingScreenId());
  }
  Log("syncronization completed - start merging in-game data", engine::LogStyle::GreenBold);
  Kithaven::SetAllResourceItemCount();
  service.SetOnResourceCountChangedCallback(Kithaven::OnResourceCountChangedCallback);
  Kithaven::SetIngameDataPayload();
  if (Kithaven::ApplyCloudIngameData()) {
    Log("local payload data will be merged");
    if (std::optional<std::string> local = Kithaven::GetLocalIngameData())
      service.MergeIngameDataPayload(*local);
    Kithaven::RestorePayloadPurchases();
  } else {
    Log("cloud payload data will be merged");
    const TableRef& cloud = CloudSaves::Data();
    if (cloud->Get("loaded") == Value(true)) {
      if (auto payload = cloud->Get("ingame_payload").String())
        service.MergeIngameDataPayload(*payload);
    }
  }
  Log("set restore purchases callback - loading");
  service.SetOnRestorePurchaseCallback(
      [](const std::string& payload) { Kithaven::OnLoadingRestorePurchaseCallback(payload); });
  Log("request restore purchases");
  service.RestorePurchases();
  UserSaves::SaveData();
}

}  // namespace qm
