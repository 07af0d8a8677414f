// Content downloads by level, in the background and on demand.
#include "game/bridges/downloads/download_triggers.h"

#include <algorithm>
#include <cctype>

#include "core/error.h"
#include "core/number_text.h"
#include "core/run.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/screen_sizes.h"
#include "game/common/utils/utils_language.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/downloads/dlc_table.h"
#include "game/data/utils/utils_downloads.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_small_records.h"
#include "game/profile/user/user_support.h"
#include "services/json.h"
#include "services/services.h"

namespace qm::DownloadTriggers {

namespace {

// Decides which content packs are due at a player level and requests them from the download
// manager. LoadData fills the run's State from the settings file; the list builders walk its
// levels and resolve the pack keys to files for this device, and the level-up and background
// triggers pass the results to RequestContentPacksDownload, which may put them on hold. Until
// LoadData has succeeded no download is due, so it must run before the triggers. The manager's own
// reports travel the other way, through the callbacks to the player's delegates.
constexpr const char* kAsianLanguages[] = {"ko", "ja", "zh", "zh_tw"};
constexpr const char* kOverrideLocations[] = {"ChristmasLocation", "SpringLocation",
                                              "IselandLocation"};

State& S() {
  return Run().Get<State>();
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Lists the variants in order of preference, which ChoosePackFile follows. Outside smartphones the
// list is built back to front by inserting at the start: a widescreen display with double
// resolution ends up with xlarge_hd, xlarge, hd_t, sd_t, and a plain one with sd_t alone.
std::vector<std::string> CandidateVariants() {
  const bool hd = engine::Display().double_resolution;
  if (engine::IsSmartphone()) {
    if (engine::Device().real_width >= 1920) return {"xlarge_hd", "xlarge", "hd_t", "sd_t"};
    return {"xlarge", "sd_t"};
  }
  std::vector<std::string> v = {"sd_t"};
  if (hd) v.insert(v.begin(), "hd_t");
  if (UI::IsWidescreen()) {
    v.insert(v.begin(), "xlarge");
    if (hd) v.insert(v.begin(), "xlarge_hd");
  }
  return v;
}

ContentDescription Describe(double level, const std::string& id,
                            const std::vector<std::string>& pack_keys) {
  ContentDescription d;
  d.level = level;
  d.id = Lower(id);
  // Compares the id as the settings spell it, not the lower-case copy in d.id.
  d.mount = id != DownloadPackId::AsianFontsHD;
  // A key without a file for this device is left out, so `data` can be shorter than the key list
  // or even empty.
  for (const std::string& key : pack_keys)
    if (auto file = ChoosePackFile(key)) d.data.push_back(*file);
  return d;
}

void SortByLevel(std::vector<ContentDescription>& list) {
  // The stable sort keeps downloads of the same level in the order they were added.
  std::stable_sort(
      list.begin(), list.end(),
      [](const ContentDescription& a, const ContentDescription& b) { return a.level < b.level; });
}

void LogFiles(const ContentDescription& d) {
  for (const services::DownloadFile& f : d.data)
    engine::WriteLog("[download] content URL: " + f.url);
}

double PlayerLevel() {
  // A player without a known level counts as level 1.
  return static_cast<double>(User::GetUserLevel().value_or(1));
}

}  // namespace

void LoadData(bool reload) {
  State& s = S();
  if (s.loaded && !reload) return;
  // Set before the file is read, so that IsContentMissing can tell a failed load from one that
  // never ran.
  s.attempted = true;
  s.loaded = false;
  std::optional<std::string> text =
      engine::ReadFile(engine::ResolveFilePathIn(engine::FolderKind::Game, kSettingsFile));
  // Levels from an earlier load may remain here, but `loaded` is already false and the readers of
  // the list check it first.
  if (!text) return;
  auto parsed = services::json::ParseDocument(*text, kSettingsFile);
  std::string error;
  if (!parsed.ok()) {
    error = parsed.error;
  } else if (!parsed.document.is_object()) {
    error = std::string(kSettingsFile) + ": JSON validation failed";
  }
  s.levels.clear();
  if (error.empty()) {
    for (const auto& [level_text, ids] : parsed.document.items()) {
      std::optional<double> level = ParseNumber(level_text);
      if (!level || !ids.is_object()) {
        error = std::string(kSettingsFile) + ": level '" + level_text +
                "' is not a number with a table of downloads";
        break;
      }
      std::vector<std::pair<std::string, std::vector<std::string>>> entries;
      for (const auto& [id, packs] : ids.items()) {
        std::vector<std::string> keys;
        // A download whose value is not an object keeps its id with no pack keys, so
        // IsContentDownloadable still finds it.
        if (packs.is_object())
          for (const auto& [key, unused] : packs.items()) keys.push_back(key);
        entries.emplace_back(id, keys);
      }
      s.levels.emplace_back(*level, std::move(entries));
    }
  }
  if (!error.empty()) {
    // One bad level discards all the levels read so far: the settings are taken whole or not at
    // all.
    s.levels.clear();
    engine::WriteLog("Error occurred while parsing file: " + error, engine::LogStyle::RedBold);
  }
  s.loaded = error.empty();
}

bool IsDataLoaded() {
  return S().loaded;
}

std::optional<services::DownloadFile> ChoosePackFile(const std::string& pack_key) {
  Value downloads = Dlc::Get()->Get("downloads");
  Value pack = downloads.IsTable() ? downloads.AsTable()->Get(pack_key) : Value();
  // In version 2 an entry may be a table with a url and a size; otherwise it is the URL itself and
  // the size stays 0. A missing version counts as 1.
  const bool form2 = Dlc::Get()->Get("version").Number().value_or(1) == 2;
  if (pack.IsTable()) {
    for (const std::string& variant : CandidateVariants()) {
      Value entry = pack.AsTable()->Get(variant);
      // Only a variant the pack does not list at all lets the search move on to the next one.
      if (entry.IsNil()) continue;
      std::string url;
      double size = 0;
      if (form2 && entry.IsTable()) {
        url = entry.AsTable()->Get("url").String().value_or("");
        size = entry.AsTable()->Get("size").Number().value_or(0);
      } else {
        url = entry.String().value_or("");
      }
      if (!url.empty()) return services::DownloadFile{url, size};
      break;  // the first variant the pack lists decides alone
    }
  }
  engine::WriteLog("[download] No URL for '" + pack_key + "' or no need to download this content",
                   engine::LogStyle::RedBold);
  return std::nullopt;
}

std::vector<ContentDescription> GetContentList(double upper_bound, double low_bound) {
  std::vector<ContentDescription> list;
  if (!IsDataLoaded()) return list;
  const std::string language = Utils::GetCurrentLanguage();
  const bool asian = std::find(std::begin(kAsianLanguages), std::end(kAsianLanguages), language) !=
                     std::end(kAsianLanguages);
  for (const auto& [level, ids] : S().levels) {
    // Both bounds are inclusive: bounds 7 and 6 take in the levels 6 and 7.
    if (level < low_bound || level > upper_bound) continue;
    for (const auto& [id, keys] : ids) {
      if (id == DownloadPackId::Support && !User::isSuperUser()) continue;
      if (id == DownloadPackId::AsianFontsHD && !asian) continue;
      list.push_back(Describe(level, id, keys));
    }
  }
  SortByLevel(list);
  return list;
}

// Adds the override locations the player has already purchased although their level lies ahead.
std::vector<ContentDescription> AddContentFromLocationsOverrideList(
    double low_bound, std::vector<ContentDescription> content_list) {
  if (!IsDataLoaded()) return content_list;
  for (const auto& [level, ids] : S().levels) {
    // The bound itself is excluded, because GetContentList includes its upper bound. With both
    // called for level 7, a download at 7 comes from there and one at 8 from here, so nothing is
    // listed twice.
    if (level <= low_bound) continue;
    for (const auto& [id, keys] : ids) {
      const bool override_location =
          std::find(std::begin(kOverrideLocations), std::end(kOverrideLocations), id) !=
          std::end(kOverrideLocations);
      if (override_location && User::IsLocationPurchased(id))
        content_list.push_back(Describe(level, id, keys));
    }
  }
  SortByLevel(content_list);
  return content_list;
}

void RequestContentPacksDownload(const std::string& download_id,
                                 const std::vector<services::DownloadFile>& files,
                                 services::DownloadOptions params) {
  // Where confirmation is possible, the request is held unless the player chose automatic
  // downloads. `hold` is only ever raised here, so a caller that set it keeps it.
  if (IsDownloadRequestAvailable() &&
      User::getDownloadConfirmationState() != services::kDownloadAutomatically)
    params.hold = true;
  services::Downloads().Query(download_id, files, params);
}

void PromptDownloads(std::string_view pack_id) {
  services::Downloads().PromptDownloads(std::string(pack_id));
}

void ConfirmDownloads(std::string_view pack_or_requester) {
  services::Downloads().ConfirmDownloads(std::string(pack_or_requester));
}

void ProcessUserLevelUp() {
  if (!Utils::IsDLCAvailable()) return;
  const double level = PlayerLevel();
  // The range reaches one level back: on arriving at level 7 the downloads of 6 and 7 are
  // requested.
  for (const ContentDescription& d : GetContentList(level, level - 1)) {
    engine::WriteLog("[download] trigger: " + d.id);
    LogFiles(d);
    services::DownloadOptions options;
    options.mount = d.mount;
    // Marks the level-up request as the player's own; the background trigger leaves this option at
    // its default.
    options.requested_by_player = true;
    RequestContentPacksDownload(d.id, d.data, options);
  }
}

void ProcessBackgroundDownloads() {
  if (!Utils::IsDLCAvailable()) return;
  const double level = PlayerLevel();
  services::DownloadManager& manager = services::Downloads();
  for (const ContentDescription& d :
       AddContentFromLocationsOverrideList(level, GetContentList(level, 0))) {
    // Skips what is already under way or done, so the trigger can run repeatedly without asking
    // for the same download again.
    if (manager.IsQueried(d.id) || manager.IsCompleted(d.id)) continue;
    engine::WriteLog("[download] background download trigger: " + d.id);
    LogFiles(d);
    services::DownloadOptions options;
    options.mount = d.mount;
    RequestContentPacksDownload(d.id, d.data, options);
  }
}

bool IsContentDownloadable(std::string_view content_id) {
  if (!IsDataLoaded()) return false;
  for (const auto& [level, ids] : S().levels)
    for (const auto& [id, keys] : ids)
      if (id == content_id) return true;
  return false;
}

bool IsContentMissing(std::string_view location_id) {
  if (!Utils::IsDLCAvailable()) return false;
  // Settings that could not be read tell nothing: content counts as missing, not as present.
  const State& s = S();
  // Before the first LoadData `attempted` is false, so `unknown` is false too and no content
  // counts as missing yet.
  const bool unknown = s.attempted && !s.loaded;
  return (unknown || IsContentDownloadable(location_id)) &&
         !services::Downloads().IsCompleted(std::string(location_id));
}

bool IsThereNoFreeSpace() {
  return services::Downloads().FreeSpaceMb() < Balance::GetMinRequiredFreeSpace();
}

bool IsDownloadSpeedLow() {
  return false;
}

bool IsDownloadRequestAvailable() {
  return Utils::isAppleAppstore();
}

// True only when all three hold: the store variant allows confirmation, the player has not chosen
// automatic downloads, and the manager has something suspended.
bool IsDownloadRequestNeeded() {
  if (!IsDownloadRequestAvailable()) return false;
  if (User::getDownloadConfirmationState() == services::kDownloadAutomatically) return false;
  return services::Downloads().HasSuspendedDownloads();
}

double GetSuspendedDownloadSize() {
  return services::Downloads().SuspendedDownloadSize();
}

void InitDownloadCallbacks() {
  services::DownloadCallbacks c;
  c.completed = [](const std::string& id) {
    // A report without an id is dropped, since the delegates could not tell which download it
    // concerns.
    if (!id.empty()) User::GetDelegates().onDownloadCompleted(id);
  };
  c.failed = [](const std::string& id, const std::string& message) {
    if (!id.empty()) User::GetDelegates().onDownloadFailed(id, message);
  };
  c.paused = [](const std::string&, const std::string&) {};
  c.prompted = [](const std::string& tag, double size) {
    User::GetDelegates().onDownloadPrompted(tag);
    // The delegates hear of every prompt, but one with size 0 is not logged; confirmations follow
    // the same rule.
    if (size != 0) KalvoLogDownloadPrompt(tag, size);
  };
  c.confirmed = [](const std::string& tag, double size) {
    User::GetDelegates().onDownloadConfirmed(tag);
    if (size != 0) KalvoLogDownloadConfirm(tag, size);
  };
  services::Downloads().SetCallbacks(std::move(c));
}

void ResetDownloadCallbacks() {
  // Replaces the whole set with an empty one, so no later report reaches the player's delegates.
  services::Downloads().SetCallbacks({});
}

bool IsPackDownloaded(std::optional<std::string_view> download_pack_id) {
  // With no pack to wait for, or no downloadable content on this platform, the answer is yes, so
  // callers are not kept waiting for a download that cannot come.
  if (!download_pack_id || !Utils::IsDLCAvailable()) return true;
  return services::Downloads().IsCompleted(std::string(*download_pack_id));
}

bool IsEventDownloadCompleted(std::string_view event_id, std::optional<std::string_view> pack_id) {
  Assert(!event_id.empty());
  // The event's own pack is looked up only when the caller names none.
  if (!pack_id) pack_id = GetEventDownloadPackId(Value(event_id));
  return IsPackDownloaded(pack_id);
}

}  // namespace qm::DownloadTriggers
