// The friends-service bridge: start, refresh, re-creation, the handlers of the service, the
// shared flags and the connection states.
#include "game/bridges/kithaven/kithaven.h"

#include <algorithm>
#include <utility>

#include "core/number_text.h"
#include "core/run.h"
#include "engine/callbacks.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/settings_file.h"
#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/bridges/kithaven/kithaven_receipts.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/khvl_popup_manager.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/balance/balance_switches.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_support.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm::Kithaven {

namespace {

// Connects the game to the friends service and keeps the bridge's flags in the run's State. Init
// starts the service from the user's cache folder or else the default one, then registers the
// handlers through which the service reports back. Refresh and the re-creation callback both
// destroy the service and run Init again, so Init has to work repeatedly within one run. The
// handlers update the player profile, the saves and the delegates, and reach the current screen
// through seams that may be unset.
constexpr const char* kSection = "game";

void Log(const std::string& text, engine::LogStyle style = engine::LogStyle::Plain) {
  engine::WriteLog("[kithaven] " + text, style);
}

bool CacheConfigurationPresent() {
  // The marker file stands for the whole cached configuration; Init and Refresh both decide by it.
  return engine::FileExists(
      engine::ResolveFilePathIn(engine::FolderKind::User, std::string(CachePath) + kCacheMarker));
}

// The balance proxy passes NeedRefresh on here once the bridge exists.
void InstallRefreshHook() {
  // Init runs again on every refresh and re-creation; the flag keeps the hook to one installation
  // a run.
  State& s = GetState();
  if (s.refresh_hook_installed) return;
  s.refresh_hook_installed = true;
  Balance::Proxy::SetFriendsRefreshHook([](bool on) { SetNeedRefresh(on); });
}

// Handlers 1 to 24, in the service's order of registration. A gift or help the save holds
// already is not credited again; either way its receipt is kept until the service confirms it.
void RegisterHandlers(services::FriendsService& service) {
  service.SetOnGiftAccepted([](const std::string& gift_id, const std::string& receipt) {
    // The receipt must be looked up before KeepReceipt stores it; the other way round each gift
    // would seem already credited and none would be granted.
    if (!HoldsReceipt(receipt)) OnGiftAccepted(gift_id);
    KeepReceipt(receipt);
  });
  service.SetOnHelpRequestConfirmed(
      [](const std::string& friend_id, const std::string& item_id, const std::string& receipt) {
        if (!HoldsReceipt(receipt)) OnHelpRequestConfirmed(friend_id, item_id);
        KeepReceipt(receipt);
      });
  service.SetOnMessageCountChanged([](double count) { OnMessageCountChanged(count); });
  service.SetOnPlayerChanging(OnPlayerChanging);
  service.SetOnPlayerLogin(OnPlayerLogin);
  service.SetOnTesterChangedCallback(OnTesterChanged);
  service.SetOnKithavenClosedCallback(OnClosed);
  service.SetOnIngameDataConflicted(OnIngameDataConflicted);
  service.SetOnApplyIngameData(OnApplyIngameData);
  service.SetOnResetIngameData(OnResetIngameData);
  service.SetOnSyncIngameData(OnSyncIngameData);
  service.SetOnConnectionStateChanged(OnConnectionStateChanged);
  service.SetOnChangeHelpRequestItemCount(OnChangeHelpRequestItemCount);
  service.SetOnGiftCountChangedCallback(OnGiftCountChangedCallback);
  service.SetShowAdviserCallback(OnShowAdviserCallback);
  service.SetOnGoToBankCallback(OnGoToBankCallback);
  service.SetOnVisitFriendCallback(OnVisitFriendCallback);
  service.SetOnReceiveVisitActionsCallback(OnReceiveVisitActionsCallback);
  service.SetOnVisitActionsSentCallback(OnVisitActionsSent);
  service.SetOnGiftSentCallback(OnGiftSentCallback);
  service.SetOnHelpRequestSentCallback(OnHelpRequestSentCallback);
  service.SetOnShowPopupCallback(OnShowPopupCallback);
  service.SetOnShowTabCallback(OnShowTabCallback);
  service.SetOnServiceBeginRecreationCallback(OnServiceBeginRecreationCallback);
  service.SetOnServiceFinishRecreationCallback(OnServiceFinishRecreationCallback);
}

}  // namespace

State& GetState() {
  return Run().Get<State>();
}

Delegates& GetDelegates() {
  return Run().Get<Delegates>();
}

ScreenSeams& GetScreenSeams() {
  return Run().Get<ScreenSeams>();
}

// Without a screen function installed the notice is dropped silently.
void ShowNotice(Notice notice) {
  if (const auto& show = GetScreenSeams().show_notice) show(notice);
}

void ShowDebugMessage(const std::string& line, double seconds) {
  if (const auto& show = GetScreenSeams().debug_message) show(line, seconds);
}

void Init() {
  State& s = GetState();
  InstallRefreshHook();
  const engine::SettingsFile& settings = engine::Settings();
  // When the service is switched off the hook stays installed but `Initialized` is not set, so
  // Refresh does nothing.
  if (!settings.GetBool(kSection, "khv_enabled", false) || Utils::IsIPod4Touch()) {
    User::setFriendsAvailable(false);
    return;
  }
  services::FriendsService& service = services::Friends();
  bool started = false;
  if (CacheConfigurationPresent()) {
    Log("start initializing from user cache folder");
    started = service.Init(CachePath);
    if (!started) Log("initializing from user cache folder FAILED", engine::LogStyle::RedBold);
  }
  // Reached both when there is no cached configuration and when starting from it failed, so a bad
  // cache still leaves the default folder to try.
  if (!started) {
    Log("start initializing from default folder");
    started = service.Init(DefaultPath);
  }
  Log(std::string("initializing : ") + (started ? "true" : "false"),
      started ? engine::LogStyle::GreenBold : engine::LogStyle::RedBold);
  if (started) {
    const std::string player = service.GetPlayerName();
    if (!player.empty()) Log("player : " + player);
    s.universal_login = settings.GetBool(kSection, "khv_login", false);
    s.visit_friend = settings.GetBool(kSection, "khv_visit_friend", true);
    s.Initialized = true;
    // This start has just looked at the cache itself, so a refresh asked for earlier is no longer
    // due.
    s.NeedRefresh = false;
    service.EnableVisitFriend(s.visit_friend);
    RegisterHandlers(service);
    ConfirmListedReceipts();
    SetAllResourceItemCount();
    // Registered apart from the other handlers, after SetAllResourceItemCount, so on a first start
    // that call cannot trigger it.
    service.SetOnResourceCountChangedCallback(OnResourceCountChangedCallback);
  }
  // Follows the outcome of each start, so a failed restart also withdraws friends from a player
  // who had them.
  User::setFriendsAvailable(started);
}

void Refresh() {
  State& s = GetState();
  // A request made while the bridge is down is not cleared here; it stays pending.
  if (!s.NeedRefresh || !s.Initialized) return;
  // Cleared before the cache is checked: a request that finds no cached configuration is used up
  // and the running service is left alone.
  s.NeedRefresh = false;
  Log("try to refresh", engine::LogStyle::GreenBold);
  if (!CacheConfigurationPresent()) {
    Log("nothing was retrieved, no need to re-initialize", engine::LogStyle::RedBold);
    return;
  }
  Log("need re-initializing", engine::LogStyle::GreenBold);
  // Init sets this again only on success, so after a failed restart the bridge correctly counts as
  // down.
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
  // The settings file and the balance must both allow it. The balance is asked on each call, so
  // the answer can change during the run.
  return GetState().universal_login && Balance::isUniversalLoginEnable();
}

bool VisitFriendEnabled() {
  return GetState().visit_friend;
}

bool PlayerChanging() {
  return GetState().PlayerChanging;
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
bool DoSendSaveData() {
  return GetState().DoSendSaveData;
}

std::string GetPlayerName() {
  return services::Friends().GetPlayerName();
}

// Shortens long text for the log: 100 bytes become the first 64 followed by "... (36 bytes more)".
std::string LogText(std::string_view text) {
  constexpr std::size_t kShown = 64;
  if (text.size() <= kShown) return std::string(text);
  return std::string(text.substr(0, kShown)) + "... (" + std::to_string(text.size() - kShown) +
         " bytes more)";
}

bool IsCurrentPlayerTester() {
  return services::Friends().IsCurrentPlayerTester();
}

int GetFriendCount() {
  return services::Friends().GetFriendCount();
}

// ---------------------------------------------------------------- handlers

void OnMessageCountChanged(std::optional<double> count) {
  if (!count) return;
  Log("message count changed to " + FormatNumber14(*count));
  // The log line above shows the count as reported; the profile never gets a negative one.
  User::SetKithavenMessageCount(std::max(0.0, *count));
  GetDelegates().onMessageCountChanged();
}

void OnPlayerLogin() {
  State& s = GetState();
  Log("player login");
  GetDelegates().onPlayerNameChanged();
  // While the player is still applying game data, the change is not over and the flag stays up.
  if (!s.PlayerAppliesIngameData) s.PlayerChanging = false;
  User::ReportIngameStat();
  if (User::isSuperUser()) {
    Log("super user logined");
    User::GetDelegates().onSuperUserLogin();
  } else {
    User::GetDelegates().onSuperUserLogout();
  }
  // Saved last, so that whatever the statistics report and the super user delegates changed is
  // included.
  UserSaves::SaveData();
  UserSaves::SaveBackupData();
}

// Repeats the super user part of OnPlayerLogin but writes no save.
void OnTesterChanged() {
  Log(std::string("the player's tester mark changed; super user: ") +
      (User::isSuperUser() ? "yes" : "no"));
  if (User::isSuperUser()) {
    User::GetDelegates().onSuperUserLogin();
  } else {
    User::GetDelegates().onSuperUserLogout();
  }
}

void OnClosed() {
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::MAP);
  GetDelegates().onPlayerNameChanged();
  if (const auto& closed = GetScreenSeams().panel_closed) closed();
}

void OnConnectionStateChanged(int state) {
  // Without universal login the states are neither queued nor shown.
  if (!UseUniversalLogin()) return;
  std::vector<int>& queue = GetState().ConnectionStateQueue;
  // Only the first state decides; later ones beyond the bound are not kept.
  if (queue.size() < kConnectionStateLimit) queue.push_back(state);
  // Stands outside the bound check, so a network error is announced even when the queue is full.
  if (state == services::kConnectionNetworkError) ShowNotice(Notice::NoInternet);
}

const std::vector<int>& ConnectionStateQueue() {
  return GetState().ConnectionStateQueue;
}

// Only looks at the front entry without removing it, so repeated calls give the same state.
std::optional<int> FirstConnectionState() {
  const std::vector<int>& queue = GetState().ConnectionStateQueue;
  if (queue.empty()) return std::nullopt;
  return queue.front();
}

void OnSyncIngameData() {
  GetState().onSyncIngameData();
}

void OnServiceBeginRecreationCallback() {
  State& s = GetState();
  // Report and save come before the scheduling check: each callback saves the game, but several
  // within a frame lead to a single restart.
  User::ReportIngameStat();
  UserSaves::SaveData();
  if (s.recreation_scheduled) return;
  s.recreation_scheduled = true;
  // The service is inside its own callback now: it is destroyed and started on the next frame.
  engine::Post([] {
    // The run may have ended before the posted call comes up, and GetState needs a run.
    if (!HasRun()) return;
    State& state = GetState();
    // Lowered before Init, so a re-creation asked for during the new start can be scheduled again.
    state.recreation_scheduled = false;
    state.Initialized = false;
    services::Friends().Destroy();
    Init();
  });
}

void OnServiceFinishRecreationCallback() {
  // Init sets the resource counts alone; here the game data, gift and help request counts follow
  // for the re-created service.
  SetAllResourceItemCount();
  SetIngameDataPayload();
  SetAllGiftItemCount();
  SetAllHelpRequestItemCount();
}

void OnShowPopupCallback(const std::string& popup_id) {
  KHVLPopupManager::ProcessPopup(popup_id);
}

void OnShowTabCallback(const std::string& tab_id) {
  KHVLTabManager::ProcessTab(tab_id);
}

}  // namespace qm::Kithaven
