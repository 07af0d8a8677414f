// The game's bridge to the friends service (`Kithaven`): its start from the shipped or the
// downloaded configuration folder, its refresh after a data update, re-creation and shutdown, the
// registration of every handler of the service, the flags other modules share, the queue of
// connection states of this run, and the account side: the cloud save and its upload, account
// switches and resets, the in-game payload and the purchases the service keeps. Gifts, help
// requests and counters are in kithaven_counts.h, visits in kithaven_visit_actions.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"

namespace qm::Kithaven {

// The service's configuration folder shipped with the game, and the one the data updates bring.
inline constexpr const char* DefaultPath = "assets/downloadable/khv_config";
inline constexpr const char* CachePath = "cache/assets/downloadable/khv_config";
// The file whose presence marks the downloaded configuration as present.
inline constexpr const char* kCacheMarker = "/config/gifts.nut";
// Appended to a folder the service hands over to name the save file in it.
inline constexpr const char* UserFileName = "/user.tbl";
// How many connection states a run keeps: only the first decides anything, the rest are noted.
inline constexpr std::size_t kConnectionStateLimit = 64;

struct State {
  bool Initialized = false;
  bool NeedRefresh = false;
  bool GameInitialLoading = false;
  bool ApplyCloudIngameData = false;
  bool DoSendSaveData = true;
  bool PlayerChanging = false;
  bool PlayerAppliesIngameData = false;
  bool SupportSaveDataAppliedFromCloud = false;
  bool SupportCloudDataNotActual = false;
  bool SupportCloudDataBecameActual = false;
  // The path of the cloud save being judged or applied; empty when none.
  std::string IngameDataPath;
  std::optional<std::string> ActiveTab;
  std::optional<std::string> ActivateTab;
  // Connection states the service reported in this run, oldest first; nothing removes one.
  std::vector<int> ConnectionStateQueue;
  Delegate<> onSyncIngameData;
  // The local save as it was when LoadCloudUserData last ran: a copy when the cloud save took its
  // place, else the player's save itself.
  TableRef local_save;
  bool universal_login = false;
  bool visit_friend = true;
  bool refresh_hook_installed = false;
  bool recreation_scheduled = false;
};

State& GetState();

// What the service's answers tell the screens that show them: the screen that shows a friends
// counter or the player's name listens while it stands and drops its listeners when it goes.
struct Delegates {
  // The unread message count changed (the count is in the profile).
  Delegate<> onMessageCountChanged;
  // The player's name may have changed: after a login, and when the service's panel closes.
  Delegate<> onPlayerNameChanged;
};

Delegates& GetDelegates();

// The friends-service notices the bridge has shown on the current screen.
enum class Notice {
  NoInternet,         // the connection failed under universal login
  VisitNotOffered,    // friend visits are off on this device
  VisitNeedsContent,  // the friend's town waits for its content pack
  ItemNowhere,        // the adviser found no house that holds the asked item
};

// What the bridge makes happen on the screens above it. The entry fills these at start-up; an
// empty one does nothing, but for the reload, which then completes at once as loaded (as with no
// screen to reload).
struct ScreenSeams {
  // Shows the notice on the current screen, when there is one.
  std::function<void(Notice)> show_notice;
  // The service's panel closed: the overlays that stood under it on the current screen go.
  std::function<void()> panel_closed;
  // Reloads the current screen after an account switch; `done` gets whether it loaded.
  std::function<void(std::function<void(bool)> done)> reload_screen;
  // The account switch ends the game's initial loading.
  std::function<void()> end_initial_loading;
  // The switched account may see the no-internet notice again.
  std::function<void()> rearm_no_internet_notice;
  // The visit's friend save is ready: the friend's town fades in.
  std::function<void()> go_to_friend_town;
  // A line for the tester in the current screen's debug pop-up, for `seconds`.
  std::function<void(const std::string& line, double seconds)> debug_message;
};

ScreenSeams& GetScreenSeams();
// The seams' calls, each doing nothing while its seam is empty.
void ShowNotice(Notice notice);
void ShowDebugMessage(const std::string& line, double seconds);

// ---- start, refresh, shutdown (the service's own handlers are registered by Init)

// Starts the service when the settings file's "khv_enabled" (section "game") is on: from the
// downloaded configuration when present, else (or when that fails) from the shipped one. On
// success reads "khv_login" and "khv_visit_friend", registers every handler and pushes the
// resource counts. Friends are marked available when it started.
void Init();
// When NeedRefresh is set and the service runs: clears NeedRefresh and, when a downloaded
// configuration is present, starts the service again from it.
void Refresh();
void Destroy();

bool Initialized();
bool UseUniversalLogin();
bool VisitFriendEnabled();
bool PlayerChanging();
bool GameInitialLoading();
void SetGameInitialLoading(bool on);
bool ApplyCloudIngameData();
void SetApplyCloudIngameData(bool on);
bool NeedRefresh();
void SetNeedRefresh(bool on);
bool DoSendSaveData();

std::string GetPlayerName();
// A text from the service (an id, an action) as a log line shows it: whole up to 64 bytes, else
// its first 64 bytes and how many more there were.
std::string LogText(std::string_view text);
bool IsCurrentPlayerTester();
int GetFriendCount();

// ---- handlers of the service

void OnMessageCountChanged(std::optional<double> count);
void OnPlayerLogin();
// The service's tester mark of the signed-in player changed: the super-user notices follow the
// new state.
void OnTesterChanged();
void OnClosed();
void OnConnectionStateChanged(int state);
void OnSyncIngameData();
// The service asks to be re-created: the statistics go out and the save is written now; the
// service itself is destroyed and started again on the next frame, outside its own callback.
void OnServiceBeginRecreationCallback();
void OnServiceFinishRecreationCallback();
void OnShowPopupCallback(const std::string& popup_id);
void OnShowTabCallback(const std::string& tab_id);

const std::vector<int>& ConnectionStateQueue();
std::optional<int> FirstConnectionState();

// ---- cloud save, payload, account switch

// Before each save write: with universal login on and a first connection state, the service's
// payload (when not empty) goes into the save (and into the cloud copy while uploads are blocked).
void StoreIngameData();
// After each save write: uploads the bytes the save wrote, or, while blocked, the cloud copy in
// its place, as it is written back. Nothing is read from the disk.
void SendUserData(std::shared_ptr<const std::string> save);
// Hands the payload, else the save's `ingame_payload`, to the service.
void SetIngameDataPayload(std::optional<std::string> payload = std::nullopt);
// The kept local save's `ingame_payload`; none when absent.
std::optional<std::string> GetLocalIngameData();
// The kept local save (none before LoadCloudUserData ran).
const TableRef& GetLocalSave();
// True when it asked the service for a save sync.
bool SyncIngameData();
// With universal login on: keeps a copy of the local save; when the cloud save is to be applied
// and its file exists, loads it as the player's save; true when it replaced the save. The load
// takes the results of the saves being written first, so a frame that must not wait calls it once
// UserSaves::SavesSettled holds.
bool LoadCloudUserData();
// True when LoadCloudUserData is to load the cloud save (it is chosen and has a path).
bool CloudUserDataChosen();
// The player a save names when a player is signed in under another name: the save is that
// player's, not the signed-in one's (a start signed in to another account than the one the home
// was left on). Nothing otherwise, and for a save or player without a name (a guest).
std::optional<std::string> OtherAccountsSave(const TableRef& save);
// After the loading's sync: when the save is still another account's (the signed-in account has
// no cloud save to take), a fresh game of the signed-in player replaces it, as a switch to an
// account without a save does; true when it did. The save left stays its own account's, and a
// cloud save that was chosen but did not load is never replaced by a new game.
bool TakeSignedInAccount();
void OnPlayerChanging();
void OnIngameDataConflicted(const std::string& folder);
// 1 not handled, 0 refused, -1 accepted (the end comes with the screen reload).
int OnApplyIngameData(const std::string& folder);
void OnResetIngameData(const std::string& folder);
// A folder the service handed over, checked to lie inside the service's hand-over folder; nothing
// (with a log line) otherwise. An empty folder stays empty.
std::optional<std::string> CheckedHandOver(const std::string& folder);

// ---- purchases

// Reports a credited store purchase to the service as "product|checksum|info" (checksum and its
// bar left out when 0); while uploads are blocked the payload is kept in the save too.
void Purchase(const std::string& product_id, double purchase_crc, const std::string& purchase_info);
// The fields of a returned payload: the checksum is the last field of decimal digits with a bar
// on both sides and at least one character after; product and info are at least one character.
struct SplitPayload {
  std::string product_id;
  double checksum = 0;
  std::string info;
};
std::optional<SplitPayload> SplitPurchasePayload(const std::string& payload);
void OnRestorePurchaseCallback(const std::string& payload);
void OnLoadingRestorePurchaseCallback(const std::string& payload);
// Restores every payload of the save's `purchase_payload` list, then empties it.
void RestorePayloadPurchases();

}  // namespace qm::Kithaven
