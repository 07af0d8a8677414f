// What decides the content downloads (`DownloadTriggers`): the pack settings file that names the
// downloads due at each player level, the choice of each pack's file for this device from the
// content-pack table, the requests by level, in the background and on demand, whether a piece of
// content is present, and the download manager's callbacks relayed to the player profile.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/downloads.h"

namespace qm::DownloadTriggers {

inline constexpr const char* kSettingsFile = "assets/build-pack-settings.json";

// One download due at a level.
struct ContentDescription {
  double level = 0;
  std::string id;  // lower case
  std::vector<services::DownloadFile> data;
  bool mount = true;
};

struct State {
  bool loaded = false;
  bool attempted = false;  // LoadData ran at least once
  // level -> download id -> pack keys, as read.
  std::vector<std::pair<double, std::vector<std::pair<std::string, std::vector<std::string>>>>>
      levels;
};

// Loads the settings file when not loaded yet or when asked to. A missing or unreadable file loads
// nothing: no download is due, and every piece of content counts as missing until it downloaded.
void LoadData(bool reload = false);
bool IsDataLoaded();

std::vector<ContentDescription> GetContentList(double upper_bound, double low_bound = 0);
std::vector<ContentDescription> AddContentFromLocationsOverrideList(
    double low_bound, std::vector<ContentDescription> content_list);
// The file of a pack key for this device; nothing (logged) when it has none here.
std::optional<services::DownloadFile> ChoosePackFile(const std::string& pack_key);

void RequestContentPacksDownload(const std::string& download_id,
                                 const std::vector<services::DownloadFile>& files,
                                 services::DownloadOptions params = {});
void PromptDownloads(std::string_view pack_id);
void ConfirmDownloads(std::string_view pack_or_requester);
void ProcessUserLevelUp();
// Requests every download due at the player's level that is neither queried nor complete.
void ProcessBackgroundDownloads();

bool IsContentDownloadable(std::string_view content_id);
bool IsContentMissing(std::string_view location_id);
bool IsThereNoFreeSpace();
bool IsDownloadSpeedLow();
// Whether downloads may wait for the player's confirmation: only on the Apple store variant.
bool IsDownloadRequestAvailable();
bool IsDownloadRequestNeeded();
double GetSuspendedDownloadSize();
void InitDownloadCallbacks();
void ResetDownloadCallbacks();
bool IsPackDownloaded(std::optional<std::string_view> download_pack_id);
bool IsEventDownloadCompleted(std::string_view event_id, std::optional<std::string_view> pack_id);

}  // namespace qm::DownloadTriggers
