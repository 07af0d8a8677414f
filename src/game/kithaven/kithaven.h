// The game's bridge to the friends service (`Kithaven`): its start from the shipped or the
// downloaded configuration folder, its refresh after a data update, the shared flags of the
// bridge, the queue of connection states the service reported in this run, and what the initial
// loading asks of it to synchronise the save (the cloud save, the in-game payload, the resource
// counts and the purchases the service kept).
//
// This is the bridge's first share: the handlers of gifts, help requests, visits and account
// switches are not registered yet, and the cloud save is applied only when a cloud save path has
// been handed over (nothing hands one over yet).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"

namespace qm::Kithaven {

// The service's configuration folder shipped with the game, and the one the data updates bring.
inline constexpr const char* DefaultPath = "assets/downloadable/khv_config";
inline constexpr const char* CachePath = "cache/assets/downloadable/khv_config";
// The file whose presence marks the downloaded configuration as present.
inline constexpr const char* kCacheMarker = "/config/gifts.nut";
// Appended to a folder the service hands over to name the save file in it.
inline constexpr const char* UserFileName = "/user.tbl";

// The copy of the save that the service handed over (the cloud copy).
struct CloudSave {
  bool loaded = false;
  std::optional<std::string> ingame_payload;
};

struct State {
  bool Initialized = false;
  bool NeedRefresh = false;
  bool GameInitialLoading = false;
  bool ApplyCloudIngameData = false;
  bool PlayerChanging = false;
  // The path of the cloud save being judged or applied; empty when none.
  std::string IngameDataPath;
  // Every connection state the service reported in this run, oldest first; nothing removes one.
  std::vector<int> ConnectionStateQueue;
  CloudSave cloud;
  // The local save as it was when LoadCloudUserData ran.
  TableRef local_save;
  bool universal_login = false;
  bool visit_friend = true;
  bool refresh_hook_installed = false;
};

State& GetState();

// Starts the service when the settings file's "khv_enabled" (section "game") is on: from the
// downloaded configuration when present, else (or when that fails) from the shipped one. On
// success reads "khv_login" and "khv_visit_friend", sets Initialized, clears NeedRefresh,
// registers the connection-state handler and pushes the resource counts.
void Init();
// When NeedRefresh is set and the service runs: clears NeedRefresh and, when a downloaded
// configuration is present, starts the service again from it.
void Refresh();
// Shuts the native service down.
void Destroy();

bool Initialized();
// True when the balance enables universal login and "khv_login" was on at the last start.
bool UseUniversalLogin();
bool VisitFriendEnabled();

bool GameInitialLoading();
void SetGameInitialLoading(bool on);
bool ApplyCloudIngameData();
void SetApplyCloudIngameData(bool on);
bool NeedRefresh();
void SetNeedRefresh(bool on);

// The connection-state handler: with universal login on, the state joins the queue.
void OnConnectionStateChanged(int state);
// The queue of connection states, oldest first; the first state of the run, or none.
const std::vector<int>& ConnectionStateQueue();
std::optional<int> FirstConnectionState();

// With universal login on: keeps a copy of the local save; when the cloud save is to be applied
// and its file exists, loads it as the player's save (without the checksum test); true when it
// was loaded. In every case the local save's `internet_time_correction` is carried over.
bool LoadCloudUserData();
// The in-game payload of the local save as it was when LoadCloudUserData ran; none before.
std::optional<std::string> GetLocalIngameData();
const CloudSave& GetCloudSave();
void SetCloudSave(CloudSave cloud);

// Tells the service the player's stamps and coins.
void SetAllResourceItemCount();
// A count the service changed: stamps and coins are set to the amount.
void OnResourceCountChangedCallback(const std::string& item_id, double amount);
// With universal login on: hands the payload, else the save's `ingame_payload`, to the service.
void SetIngameDataPayload(std::optional<std::string> payload = std::nullopt);
// Credits each purchase listed in the save's `purchase_payload` ("product|checksum|info") that the
// save does not hold yet, then empties the list.
void RestorePayloadPurchases();
// A purchase the service reports during the loading ("product|checksum|info").
void OnLoadingRestorePurchaseCallback(const std::string& payload);

}  // namespace qm::Kithaven
