// The friends-service bridge: start, refresh, flags, connection states and the loading's
// synchronisation helpers.
#include "game/kithaven/kithaven.h"

#include <utility>

#include "core/number_text.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/settings_file.h"
#include "game/balance/balance_proxy.h"
#include "game/balance/balance_switches.h"
#include "game/system/purchase_restore.h"
#include "game/system/user_saves.h"
#include "game/user/user_resources.h"
#include "game/user/user_saves.h"
#include "game/utils/utils_platform.h"
#include "services/services.h"

namespace qm::Kithaven {

namespace {

// Starts and restarts the friends service and carries values between it and the game. Init fills
// the run's State and registers the callbacks through which connection states and changed counts
// come in; SetAllResourceItemCount and SetIngameDataPayload push values out. Refresh restarts the
// service by calling Init again. LoadCloudUserData has to run before GetLocalIngameData, since it
// takes the copy of the local save that the latter reads. Kept purchases pass through one parser,
// whether the save or the service supplies them.
constexpr const char* kSection = "game";

void Log(const std::string& text, engine::LogStyle style = engine::LogStyle::Plain) {
  engine::WriteLog("[kithaven] " + text, style);
}

bool CacheConfigurationPresent() {
  // The path asked for, inside the user folder, is
  // "cache/assets/downloadable/khv_config/config/gifts.nut".
  return engine::FileExists(
      engine::ResolvePathIn(engine::FolderKind::User, std::string(CachePath) + kCacheMarker));
}

// The balance proxy passes NeedRefresh on here once the bridge exists.
void InstallRefreshHook() {
  // Init calls this ahead of its early returns, so the hook is set even when the service stays
  // off; the flag keeps later Init calls of the run from setting it again.
  State& s = GetState();
  if (s.refresh_hook_installed) return;
  s.refresh_hook_installed = true;
  Balance::Proxy::SetFriendsRefreshHook([](bool on) { SetNeedRefresh(on); });
}

// "product|checksum|info" (the info may itself hold bars); false when it has no two bars.
bool SplitPurchase(const std::string& text, std::string& product, double& checksum,
                   std::string& info) {
  // Only the first two bars split: "coins|123|a|b" gives product "coins", checksum 123 and info
  // "a|b". "coins|123" has one bar and fails, as does "|123|x" with its empty product.
  const std::size_t first = text.find('|');
  if (first == std::string::npos) return false;
  const std::size_t second = text.find('|', first + 1);
  if (second == std::string::npos) return false;
  // The product is written before the checksum is tested, so the outputs count only after a true
  // return.
  product = text.substr(0, first);
  std::optional<double> crc = ParseNumber(text.substr(first + 1, second - first - 1));
  if (product.empty() || !crc) return false;
  checksum = *crc;
  info = text.substr(second + 1);
  return true;
}

void RestoreKept(const std::string& payload) {
  std::string product;
  std::string info;
  double checksum = 0;
  if (!SplitPurchase(payload, product, checksum, info)) {
    Log("purchase payload without product and checksum ignored", engine::LogStyle::Red);
    return;
  }
  UserSaves::RestoreKeptPurchase(product, checksum, info);
}

}  // namespace

State& GetState() {
  return Run().Get<State>();
}

void Init() {
  State& s = GetState();
  InstallRefreshHook();
  const engine::SettingsFile& settings = engine::Settings();
  if (!settings.GetBool(kSection, "khv_enabled", false) || Utils::IsIPod4Touch()) return;

  services::FriendsService& service = services::Friends();
  bool started = false;
  if (CacheConfigurationPresent()) {
    Log("start initializing from user cache folder");
    started = service.Init(CachePath);
    if (!started) Log("initializing from user cache folder FAILED", engine::LogStyle::RedBold);
  }
  if (!started) {
    Log("start initializing from default folder");
    started = service.Init(DefaultPath);
  }
  Log(std::string("initializing : ") + (started ? "true" : "false"),
      started ? engine::LogStyle::GreenBold : engine::LogStyle::RedBold);
  // A failed start registers no callbacks and leaves the flags in State as they were.
  if (!started) return;

  const std::string player = service.GetPlayerName();
  if (!player.empty()) Log("player : " + player);
  s.universal_login = settings.GetBool(kSection, "khv_login", false);
  s.visit_friend = settings.GetBool(kSection, "khv_visit_friend", true);
  s.Initialized = true;
  s.NeedRefresh = false;
  service.EnableVisitFriend(s.visit_friend);
  service.SetOnConnectionStateChanged([](int state) { OnConnectionStateChanged(state); });
  // On a first start the counts go out before the count callback is registered, so this push
  // cannot come back through it as a change.
  SetAllResourceItemCount();
  service.SetOnResourceCountChangedCallback(
      [](const std::string& id, double amount) { OnResourceCountChangedCallback(id, amount); });
}

void Refresh() {
  State& s = GetState();
  if (!s.NeedRefresh || !s.Initialized) return;
  // Cleared before the configuration test, so each request gives one attempt: without a downloaded
  // configuration it is used up, and nothing happens until SetNeedRefresh(true) comes again.
  s.NeedRefresh = false;
  Log("try to refresh", engine::LogStyle::GreenBold);
  if (!CacheConfigurationPresent()) {
    Log("nothing was retrieved, no need to re-initialize", engine::LogStyle::RedBold);
    return;
  }
  Log("need re-initializing", engine::LogStyle::GreenBold);
  // Init sets this again only on success, so a failed restart leaves Initialized() false.
  s.Initialized = false;
  services::Friends().Destroy();
  Init();
}

void Destroy() {
  services::Friends().Destroy();
}

bool Initialized() {
  return GetState().Initialized;
}

bool UseUniversalLogin() {
  // The balance is asked on every call, while the login setting is the value Init last read.
  return GetState().universal_login && Balance::isUniversalLoginEnable();
}

bool VisitFriendEnabled() {
  return GetState().visit_friend;
}

bool GameInitialLoading() {
  return GetState().GameInitialLoading;
}
void SetGameInitialLoading(bool on) {
  GetState().GameInitialLoading = on;
}
bool ApplyCloudIngameData() {
  return GetState().ApplyCloudIngameData;
}
void SetApplyCloudIngameData(bool on) {
  GetState().ApplyCloudIngameData = on;
}
bool NeedRefresh() {
  return GetState().NeedRefresh;
}
void SetNeedRefresh(bool on) {
  GetState().NeedRefresh = on;
}

void OnConnectionStateChanged(int state) {
  if (!UseUniversalLogin()) return;
  GetState().ConnectionStateQueue.push_back(state);
}

const std::vector<int>& ConnectionStateQueue() {
  return GetState().ConnectionStateQueue;
}

// Reading takes nothing off the queue: after states 2 and 5 every call answers 2.
std::optional<int> FirstConnectionState() {
  const std::vector<int>& queue = GetState().ConnectionStateQueue;
  if (queue.empty()) return std::nullopt;
  return queue.front();
}

bool LoadCloudUserData() {
  if (!UseUniversalLogin()) return false;
  State& s = GetState();
  // Copied before any load, because the fallback, the time correction and GetLocalIngameData all
  // need the values from before it.
  TableRef local = DeepCopy(UserSaves::Data());
  s.local_save = local;
  bool loaded = false;
  if (s.ApplyCloudIngameData && !s.IngameDataPath.empty() &&
      engine::FileExists(engine::ResolvePathIn(engine::FolderKind::User, s.IngameDataPath))) {
    loaded = UserSaves::LoadUserData(nullptr, s.IngameDataPath, /*skip_crc_validation=*/true);
    if (loaded) {
      UserSaves::SetDataFound(true);
      balanceApplyDynamicFix();
      Log("cloud user data applied", engine::LogStyle::GreenBold);
    } else {
      // A cloud save that could not be used leaves the local one in place.
      UserSaves::SetData(DeepCopy(local));
      UserSaves::InitDelegates();
      Log("cloud user data could not be applied", engine::LogStyle::RedBold);
    }
  }
  // Data() is asked afresh because the steps above may have put another table in place. Without a
  // load this writes back the value the save already had.
  UserSaves::Data()->Set("internet_time_correction", local->Get("internet_time_correction"));
  return loaded;
}

std::optional<std::string> GetLocalIngameData() {
  const TableRef& local = GetState().local_save;
  if (!local) return std::nullopt;
  return local->Get("ingame_payload").String();
}

const CloudSave& GetCloudSave() {
  return GetState().cloud;
}

void SetCloudSave(CloudSave cloud) {
  GetState().cloud = std::move(cloud);
}

void SetAllResourceItemCount() {
  services::FriendsService& service = services::Friends();
  service.SetResourceItemCount(User::kPremiumName, User::GetPremiumValue());
  service.SetResourceItemCount(User::kMoneyName, User::GetMoneyValue());
}

// The amount is the new total and not a difference: with 50 coins held, an amount of 70 leaves 70.
void OnResourceCountChangedCallback(const std::string& item_id, double amount) {
  if (item_id == User::kMoneyName) {
    User::SetMoney(amount);
  } else if (item_id == User::kPremiumName) {
    User::SetPremiumMoney(amount);
  } else {
    Log("resource count of '" + item_id + "' not applied");
  }
}

void SetIngameDataPayload(std::optional<std::string> payload) {
  if (!UseUniversalLogin()) return;
  // Only a missing payload falls back to the save; an empty text is passed on as given. When the
  // save has none either, nothing is sent.
  if (!payload) payload = UserSaves::Data()->Get("ingame_payload").String();
  if (payload) services::Friends().SetIngameDataPayload(*payload);
}

void RestorePayloadPurchases() {
  const TableRef& save = UserSaves::Data();
  Value list = save->Get("purchase_payload");
  if (!list.IsTable()) return;
  // The loop walks its own vector of the entries, so a restore that changes the save cannot
  // disturb it.
  const std::vector<Value> entries = list.TablePtr()->ListPart();
  for (const Value& entry : entries)
    if (entry.IsString()) RestoreKept(entry.AsString());
  // Malformed entries go too, so a bad text is logged once and does not return on the next call.
  save->Set("purchase_payload", Table::New());
}

void OnLoadingRestorePurchaseCallback(const std::string& payload) {
  RestoreKept(payload);
}

}  // namespace qm::Kithaven
