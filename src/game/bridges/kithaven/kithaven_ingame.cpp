// The account side of the friends-service bridge: the in-game payload, the upload of each save,
// conflicts with the cloud copy, account switches and resets.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include "core/number_text.h"
#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/kithaven/kithaven_cloud.h"
#include "game/bridges/kithaven/kithaven_counts.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/purchase_restore.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/version/in_game_version.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_profile.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_tutorial.h"
#include "game/store/user_data_access.h"
#include "game/store/user_saves.h"
#include "services/json.h"
#include "services/safe_path.h"
#include "services/service_files.h"
#include "services/services.h"

namespace qm::Kithaven {

namespace fs = std::filesystem;

namespace {

// Purchases this device credited, kept outside any save so that a fresh game on the device does
// not credit them again.
constexpr const char* kDeviceCreditedFile = "services/kithaven/credited_purchases.json";

void Log(const std::string& text, engine::LogStyle style = engine::LogStyle::Plain) {
  engine::WriteLog("[kithaven] " + text, style);
}

void SerializeCurrentScreen() {
  if (auto* screen = User::CurrentScreenHook<SerializeScreenHook>()) screen->Serialize();
}

// Missing values are read cautiously: an unknown completion counts as not completed and blocks,
// while an unknown active state counts as not active.
bool TutorialBlocksUpload() {
  return !User::isTutorialCompleted().value_or(false) || User::isTutorialActive().value_or(false);
}

void CopyPurchasePayloadIntoCloud() {
  // Without a list in the save, the cloud copy keeps its own. The deep copy keeps the two trees
  // from sharing a table, so a later change to one does not show in the other.
  Value list = UserSaves::Data()->Get("purchase_payload");
  if (list.IsTable()) CloudSaves::Data()->Set("purchase_payload", DeepCopy(list.AsTable()));
}

// Both marks are needed: the copy has to be loaded and has to know the path of the file it came
// from, as UploadCloudCopy goes through that copy.
bool CloudCopyReady() {
  const TableRef& cloud = CloudSaves::Data();
  return cloud->Get("loaded") == Value(true) && !cloud->Get("path").String().value_or("").empty();
}

// The cloud copy, with the save's purchase payloads, written back over its file and uploaded in
// place of the local save, from the same bytes; the service's answer.
std::string UploadCloudCopy() {
  // The payloads go in before the text is taken, so the uploaded text includes them.
  CopyPurchasePayloadIntoCloud();
  std::shared_ptr<const std::string> text = KithavenCloud::SaveData();
  if (!text) return "false (the cloud copy has no text)";
  return services::Friends().SetIngameData(std::move(text));
}

// The keys of purchases credited on this device: the ledger beside the save, joined with what the
// save about to be replaced lists.
struct DeviceCredits {
  std::vector<double> checksums;
  std::vector<std::string> unchecked;
};

// Joins the ledger file with the lists of the live save, writes the result back and returns it. It
// has to run while the old save is still the live one. With 11 in the file and 11, 0 and 25 in the
// save, the checksums become 11 and 25.
DeviceCredits CollectDeviceCredits() {
  DeviceCredits credits;
  const std::string path = engine::ResolveFilePathIn(engine::FolderKind::User, kDeviceCreditedFile);
  // A file that is missing, unreadable or not a JSON object adds nothing, and the save's lists
  // alone make up the result. Entries of the wrong type are skipped one by one.
  if (auto text = engine::ReadFile(path, nullptr, services::kMaxServiceFileBytes)) {
    auto parsed = services::json::ParseDocument(*text, kDeviceCreditedFile);
    if (parsed.ok() && parsed.document.is_object()) {
      for (const auto& v : parsed.document.value("checksums", services::json::Document::array()))
        if (v.is_number()) credits.checksums.push_back(v.get<double>());
      for (const auto& v : parsed.document.value("unchecked", services::json::Document::array()))
        if (v.is_string()) credits.unchecked.push_back(v.get<std::string>());
    }
  }
  auto add_list = [](const Value& list, auto&& add) {
    if (!list.IsTable()) return;
    for (const Value& v : list.AsTable()->ListPart()) add(v);
  };
  add_list(UserSaves::Data()->Get("purchases_crc"), [&](const Value& v) {
    // Zero is not taken as a checksum, and a number already in the ledger is not added again, so
    // repeated switches do not make the file grow.
    if (auto n = v.Number(); n && *n != 0 &&
                             std::find(credits.checksums.begin(), credits.checksums.end(), *n) ==
                                 credits.checksums.end())
      credits.checksums.push_back(*n);
  });
  add_list(UserSaves::Data()->Get("restored_purchases"), [&](const Value& v) {
    if (v.IsString() && std::find(credits.unchecked.begin(), credits.unchecked.end(),
                                  v.AsString()) == credits.unchecked.end())
      credits.unchecked.push_back(v.AsString());
  });
  services::json::Document doc = services::json::Document::object();
  doc["checksums"] = credits.checksums;
  doc["unchecked"] = credits.unchecked;
  // A failed write is only logged. The credits returned below are complete either way, so the new
  // game started now still gets them.
  engine::WriteFileInBackground(path, doc.dump(1), [](const std::string&) {
    Log("cannot keep the purchases credited on this device", engine::LogStyle::Red);
  });
  return credits;
}

// A fresh game for the account: store purchases are credited again, except those this device
// already credited.
void StartFreshGame() {
  // Comes first because CreateNewUserData replaces the save whose purchase lists are read here.
  const DeviceCredits credits = CollectDeviceCredits();
  UserSaves::CreateNewUserData(GetPlayerName());
  UserSaves::PushScreenHistoryData(Table::Map({{"id", std::string(LocationsId::SelectorScreen)},
                                               {"type", std::string(ScreenType::ADVENTURE)}}));
  UserSaves::Data()->Set("created", true);
  User::Initialize();
  User::setFriendsAvailable(true);
  // Both lists have to be in the new save before RestoreInAppPurchases runs at the end, or the
  // purchases this device already credited would be unknown to it.
  TableRef crc = Table::New();
  for (double n : credits.checksums) crc->Append(n);
  UserSaves::Data()->Set("purchases_crc", crc);
  TableRef unchecked = Table::New();
  for (const std::string& key : credits.unchecked) unchecked->Append(key);
  UserSaves::Data()->Set("restored_purchases", unchecked);
  UserSaves::RestoreInAppPurchases();
}

// With no reload hook set, `done` is called at once with success, so the steps that finish a
// switch run in either case.
void ReloadScreen(std::function<void(bool)> done) {
  if (const auto& reload = GetScreenSeams().reload_screen)
    reload(std::move(done));
  else
    done(true);
}

void EndInitialLoading() {
  if (const auto& end = GetScreenSeams().end_initial_loading) end();
}

// The common end of an applied switch and a reset. The new save must already be live: its counts
// and payload go to the service first, then it is written, and the rest waits in the callback
// until the screen has reloaded.
void ReloadAfterSwitch(bool clear_initial_loading, bool complete_apply) {
  SetAllResourceItemCount();
  SetIngameDataPayload();
  RestorePayloadPurchases();
  Log("reloading current screen", engine::LogStyle::GreenBold);
  // The switching flags are still set at this point, so this write is forced. The callback writes
  // once more, unforced, after it has cleared them.
  UserSaves::SaveData(UserSaves::UserFileName, /*forced=*/true);
  UserSaves::SaveBackupData();
  // The two flags are captured by value because the callback may run after this function has
  // returned.
  ReloadScreen([clear_initial_loading, complete_apply](bool success) {
    State& s = GetState();
    if (clear_initial_loading) EndInitialLoading();
    UserSaves::Data()->Set("support_is_actual_save", Value());
    // Cleared whether or not the reload succeeded, since a flag left set would keep SyncIngameData
    // from starting. Only the background downloads below depend on success.
    s.PlayerChanging = false;
    s.PlayerAppliesIngameData = false;
    if (const auto& rearm = GetScreenSeams().rearm_no_internet_notice) rearm();
    Log("reload current screen completed", engine::LogStyle::GreenBold);
    UserSaves::SaveData();
    UserSaves::SaveBackupData();
    KalvoLogIncLevel(static_cast<double>(User::GetUserLevel().value_or(1)));
    KalvoSetModeTickId(KalvoLogCause::MODE_TICK::KHVL_FRIENDS);
    if (success) DownloadTriggers::ProcessBackgroundDownloads();
    // The service is told last, after the flags are cleared and the saves requested. A reset
    // passes false and reports nothing here.
    if (complete_apply) services::Friends().CompleteApplyIngameData(true);
  });
}

// A refused switch ends here: the switching flags go, so the save is written again.
int RefuseSwitch() {
  State& s = GetState();
  s.ApplyCloudIngameData = false;
  s.PlayerChanging = false;
  s.PlayerAppliesIngameData = false;
  return 0;
}

}  // namespace

// Three results to tell apart: an empty folder comes back empty and means that there is no cloud
// save, a folder inside the service's hand-over folder comes back as its resolved path, and
// anything else is refused with no value.
std::optional<std::string> CheckedHandOver(const std::string& folder) {
  if (folder.empty()) return folder;
  const std::string root = services::Friends().HandOverFolder();
  // When the service names no hand-over folder, each non-empty folder is refused.
  if (!root.empty()) {
    if (std::optional<fs::path> inside = services::RealPathInside(root, folder))
      return inside->string();
  }
  Log("refused the folder '" + folder + "': it is not one the service hands over",
      engine::LogStyle::RedBold);
  return std::nullopt;
}

void StoreIngameData() {
  if (!UseUniversalLogin() || ConnectionStateQueue().empty()) return;
  const std::string payload = services::Friends().GetIngameDataPayload();
  if (payload.empty()) return;
  // While the local save is held back, the cloud copy is what gets uploaded, so it needs the
  // current payload too. An empty payload has already returned above and overwrites neither.
  if (!GetState().DoSendSaveData) CloudSaves::Data()->Set("ingame_payload", payload);
  UserSaves::Data()->Set("ingame_payload", payload);
}

// The owner's name is returned only when both names are known and differ. A save without an owner,
// or a player without a name, counts as no mismatch, so a save not yet tied to an account is not
// treated as someone else's.
std::optional<std::string> OtherAccountsSave(const TableRef& save) {
  if (!save) return std::nullopt;
  const std::optional<std::string> owner = save->Get("khvl_name").String();
  const std::string player = GetPlayerName();
  if (!owner || owner->empty() || player.empty() || *owner == player) return std::nullopt;
  return owner;
}

// True only when a new game has replaced the save. A save that belongs to the signed-in account,
// or has no owner, is left as it is.
bool TakeSignedInAccount() {
  if (!UseUniversalLogin()) return false;
  const std::optional<std::string> owner = OtherAccountsSave(UserSaves::Data());
  // A cloud save chosen that did not load is not replaced by a new game: it stays the account's.
  if (!owner || CloudUserDataChosen()) return false;
  Log("the save is " + *owner + "'s and " + GetPlayerName() +
          " has no cloud data - a new game is started for " + GetPlayerName(),
      engine::LogStyle::RedBold);
  StartFreshGame();
  UserSaves::SetDataFound(true);
  return true;
}

// Sends one of two things: the given text while DoSendSaveData is set, or else the cloud copy, so
// that a conflicted local save does not overwrite newer progress in the cloud.
void SendUserData(std::shared_ptr<const std::string> save) {
  if (!UseUniversalLogin()) return;
  // Never another account's save as the signed-in account's.
  if (const std::optional<std::string> owner = OtherAccountsSave(UserSaves::Data())) {
    Log("the save is " + *owner + "'s and is not sent as " + GetPlayerName() + "'s",
        engine::LogStyle::RedBold);
    return;
  }
  if (TutorialBlocksUpload()) {
    Log("tutorial is not completed or is active now");
    return;
  }
  State& s = GetState();
  // A held-back save is judged again on each upload. Once the cloud copy no longer has to replace
  // it, the flag is set and this same save goes out in the branch below.
  if (!s.DoSendSaveData && !KithavenCloud::NeedOverwriteUserSaveData(UserSaves::Data())) {
    s.DoSendSaveData = true;
    s.SupportCloudDataBecameActual = true;
    Log("local data became actual", engine::LogStyle::GreenBold);
  }
  if (s.DoSendSaveData) {
    const std::string answer = services::Friends().SetIngameData(std::move(save));
    // Level and experience are read from the live tree for the log only. A missing or non-table
    // experience logs as 0.
    const TableRef& tree = UserSaves::Data();
    Value experience = tree->Get("experience");
    const double level =
        experience.IsTable() ? experience.AsTable()->Get("level").Number().value_or(0) : 0;
    const double value =
        experience.IsTable() ? experience.AsTable()->Get("value").Number().value_or(0) : 0;
    Log("user level: " + FormatNumber14(level) + ", " + FormatNumber14(value) + ", " +
        tree->Get("khvl_name").String().value_or(""));
    Log("sending user save data to KHVL server; result - " + answer);
    return;
  }
  if (!CloudCopyReady()) return;
  Log("local data is conflicted and cannot be sent", engine::LogStyle::RedBold);
  const std::string answer = UploadCloudCopy();
  Log("set in-game data for cloud save; result - " + answer);
}

// A payload passed in wins over the one stored in the save. With neither, the service keeps what
// it has.
void SetIngameDataPayload(std::optional<std::string> payload) {
  if (!UseUniversalLogin()) return;
  if (!payload) payload = UserSaves::Data()->Get("ingame_payload").String();
  if (payload) services::Friends().SetIngameDataPayload(*payload);
}

// Reads the save as it was before a cloud load, which LoadCloudUserData keeps in local_save. There
// is no value until that has run.
std::optional<std::string> GetLocalIngameData() {
  const TableRef& local = GetState().local_save;
  if (!local) return std::nullopt;
  return local->Get("ingame_payload").String();
}

const TableRef& GetLocalSave() {
  return GetState().local_save;
}

// The result says whether a sync was requested, not what the service answered; the answer goes to
// the log only.
bool SyncIngameData() {
  if (!UseUniversalLogin() || GetState().PlayerChanging || TutorialBlocksUpload()) return false;
  const bool answer = services::Friends().SyncIngameData();
  Log(std::string("sync in-game data started: ") + (answer ? "true" : "false"));
  return true;
}

// The path alone is not enough: OnIngameDataConflicted sets it before it has decided, and it stays
// set when the local save wins.
bool CloudUserDataChosen() {
  const State& s = GetState();
  return s.ApplyCloudIngameData && !s.IngameDataPath.empty();
}

// Replaces the live save with the chosen cloud save and keeps the former one in local_save. False
// means that the player's own progress is still live, whether no cloud save was chosen or its file
// could not be loaded.
bool LoadCloudUserData() {
  if (!UseUniversalLogin()) return false;
  State& s = GetState();
  if (!CloudUserDataChosen()) {
    // The player's save stays: the local save read later is the live one. What is read of it
    // (the payload, the purchase checksums, which only grow) is what a copy would give.
    s.local_save = UserSaves::Data();
    return false;
  }
  TableRef local = DeepCopy(UserSaves::Data());
  UserDataAccess::Install(local);
  s.local_save = local;
  // The choice stays set on this return, so CloudUserDataChosen still holds and
  // TakeSignedInAccount does not start a new game over the save.
  if (!engine::FileExists(s.IngameDataPath)) {
    Log("can't open user saves file with path: " + s.IngameDataPath, engine::LogStyle::RedBold);
    return false;
  }
  Log("cloud data file found at : " + s.IngameDataPath, engine::LogStyle::GreenBold);
  if (!UserSaves::LoadUserData(nullptr, s.IngameDataPath, /*skip_crc_validation=*/true)) {
    Log("can't load applied in game data located: " + s.IngameDataPath, engine::LogStyle::RedBold);
    // The local save stays the player's.
    UserSaves::SetData(DeepCopy(local));
    UserSaves::InitDelegates();
    return false;
  }
  UserSaves::Data()->Set("support_is_actual_save", Value());
  Log("user data file successfully reloaded", engine::LogStyle::GreenBold);
  // Delegates and user state are set up again because the tree they work on has just been
  // replaced; the balance fix comes after, on the loaded data.
  UserSaves::InitDelegates();
  User::Initialize();
  UserSaves::SetDataFound(true);
  s.SupportSaveDataAppliedFromCloud = true;
  balanceApplyDynamicFix();
  return true;
}

// Runs while the account being left is still signed in. What is sent depends on DoSendSaveData:
// the local save when it is set, the cloud copy when a conflict holds the local save back.
void OnPlayerChanging() {
  if (!UseUniversalLogin()) return;
  State& s = GetState();
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::KHVGL_PROFILE_LOAD);
  Log("player changing");
  if (!s.DoSendSaveData) {
    if (CloudCopyReady()) {
      // Puts the service's current payload into the cloud copy first, so that the upload on the
      // next line carries it.
      StoreIngameData();
      const std::string answer = UploadCloudCopy();
      Log("sent conflicted cloud data - " + answer);
    }
  } else {
    SerializeCurrentScreen();
    User::ReportIngameStat();
    // The save goes up while the service still holds the account being left: it signs the next
    // one in when this returns, and that account's save, written next, takes this one's place in
    // the writer's queue.
    UserSaves::SaveData();
    UserSaves::FinishSaving();
  }
  // Set only after the save above is finished. From here SyncIngameData refuses to start until the
  // switch ends or is refused.
  s.PlayerChanging = true;
  s.ApplyCloudIngameData = false;
  s.IngameDataPath.clear();
}

// Decides which save wins when the cloud holds different data. The cloud save is only chosen here,
// through ApplyCloudIngameData, and only during initial loading or when no local save exists;
// LoadCloudUserData does the replacing.
void OnIngameDataConflicted(const std::string& folder) {
  if (!UseUniversalLogin()) return;
  State& s = GetState();
  Log("on in game data conflicted. Get data path : '" + folder + "'");
  // Cleared before the folder is checked, so an early return leaves no cloud save chosen from an
  // earlier conflict.
  s.ApplyCloudIngameData = false;
  std::optional<std::string> checked = CheckedHandOver(folder);
  if (!checked || checked->empty()) return;
  s.IngameDataPath = *checked + UserFileName;
  auto [loaded, reason] = KithavenCloud::LoadSaveFile(s.IngameDataPath);
  if (!loaded) {
    Log(reason, engine::LogStyle::RedBold);
    return;
  }
  const TableRef& cloud = CloudSaves::Data();
  if (auto name = cloud->Get("khvl_name").String()) Log("conflict came from: " + *name);
  if (!UserSaves::DataFound()) {
    Log("first game start. user data was not found. check for cloud data");
    if (engine::FileExists(s.IngameDataPath)) {
      s.ApplyCloudIngameData = true;
      Log("cloud data found at : " + s.IngameDataPath);
    } else {
      Log("cloud data was not found at : " + s.IngameDataPath);
    }
  } else if (const std::optional<std::string> owner = OtherAccountsSave(UserSaves::Data())) {
    // A start signed in to another account than the one the save was played on: a switch. The
    // save stays its own account's; the signed-in account's cloud save is taken, not judged.
    if (s.GameInitialLoading) {
      Log("the save is " + *owner + "'s - the cloud data of " + GetPlayerName() +
          " will be applied");
      s.ApplyCloudIngameData = true;
    } else {
      Log("the save is " + *owner + "'s but the cloud data of " + GetPlayerName() +
              " could not be applied",
          engine::LogStyle::RedBold);
      // Past initial loading the live save is not swapped under a running game. Sending is held
      // back instead.
      s.DoSendSaveData = false;
    }
  } else {
    Log("user data was found");
    if (KithavenCloud::NeedOverwriteUserSaveData()) {
      if (s.GameInitialLoading) {
        Log("local data is out of date - cloud data will be applied");
        s.ApplyCloudIngameData = true;
      } else {
        Log("local data is out of date but cloud data could not be applied",
            engine::LogStyle::RedBold);
        // From now on SendUserData uploads the cloud copy in place of the local save, until the
        // local one is judged up to date again.
        s.DoSendSaveData = false;
      }
    } else {
      // The local save wins. If it had been held back before, sending resumes and the change is
      // noted as well.
      if (!s.DoSendSaveData) {
        s.SupportCloudDataBecameActual = true;
        s.DoSendSaveData = true;
      }
      s.SupportCloudDataNotActual = true;
      Log("local data is up to date - no need to apply cloud data");
    }
  }
  // During loading the choice is merely left in the state. The payload merge, purchase restore and
  // save below would work on a save that may still be replaced.
  if (s.GameInitialLoading) {
    Log("game is loading - merge in-game data later");
    return;
  }
  services::FriendsService& service = services::Friends();
  if (CloudCopyReady()) {
    if (auto payload = cloud->Get("ingame_payload").String()) {
      Log("merge in-game data payload");
      service.MergeIngameDataPayload(*payload);
    }
  }
  // The callback is set before the request, so an answer that comes at once already finds it.
  service.SetOnRestorePurchaseCallback(OnRestorePurchaseCallback);
  Log("change restore purchases callback - common");
  Log("request restore purchases");
  service.RestorePurchases();
  // The screen writes its state into the save first, so that the save on the next line includes
  // it.
  SerializeCurrentScreen();
  UserSaves::SaveData();
}

// Returns 1 when universal login is off, 0 when the switch is refused and -1 when it goes ahead.
// With -1 the outcome is reported through CompleteApplyIngameData once the screen has reloaded.
int OnApplyIngameData(const std::string& folder) {
  if (!UseUniversalLogin()) return 1;
  State& s = GetState();
  Log("on apply in game data");
  // The flags go up before anything is checked, so each refusal below has to leave through
  // RefuseSwitch, or the game would stay marked as switching.
  s.PlayerChanging = true;
  s.PlayerAppliesIngameData = true;
  s.ApplyCloudIngameData = true;
  s.DoSendSaveData = true;
  std::optional<std::string> checked = CheckedHandOver(folder);
  if (!checked) return RefuseSwitch();
  // An accepted empty folder gives an empty path, which further down selects a fresh game instead
  // of a cloud load.
  s.IngameDataPath = checked->empty() ? std::string() : *checked + UserFileName;
  if (checked->empty()) {
    s.ApplyCloudIngameData = false;
    Log("empty data path - all user progress will be dropped... sorry");
  }
  // The cloud save is read into CloudSaves only, so a refusal here leaves the live save untouched.
  // If it does not load, the decision falls to LoadCloudUserData below.
  if (!s.IngameDataPath.empty() && Balance::CheckVersionsOnSwitchingAccounts()) {
    auto [loaded, reason] = KithavenCloud::LoadSaveFile(s.IngameDataPath);
    if (loaded) {
      auto cloud = InGameVersion::Create(CloudSaves::Data()->Get("version").String().value_or(""));
      auto game = InGameVersion::Create(UserSaves::GameVersion());
      // Only a cloud save from a newer game version is refused; an equal or older one passes. A
      // version that cannot be read on either side skips the test.
      if (cloud && game && *cloud > *game) {
        Log("cloud data could not be applied - version mismatch: " + game->ToString() + " - " +
            cloud->ToString());
        KalvoSetModeTickId(KalvoLogCause::MODE_TICK::KHVL_FRIENDS);
        return RefuseSwitch();
      }
    }
  }
  if (s.IngameDataPath.empty()) {
    StartFreshGame();
  } else {
    Log("user is changing...");
    // On failure the player's own save is still live, so clearing the flags is enough to carry on
    // with it.
    if (!LoadCloudUserData()) {
      Log("cloud data was not loaded", engine::LogStyle::RedBold);
      return RefuseSwitch();
    }
    Log("cloud data was loaded", engine::LogStyle::GreenBold);
  }
  UserSaves::SetDataFound(true);
  ReloadAfterSwitch(/*clear_initial_loading=*/true, /*complete_apply=*/true);
  return -1;
}

// Drops the progress and starts again without a cloud save; the folder is not used. Path and
// choice are cleared first, so no earlier cloud save remains chosen.
void OnResetIngameData(const std::string& /*folder*/) {
  State& s = GetState();
  s.PlayerChanging = true;
  s.PlayerAppliesIngameData = true;
  s.ApplyCloudIngameData = false;
  s.DoSendSaveData = true;
  s.IngameDataPath.clear();
  StartFreshGame();
  UserSaves::SetDataFound(true);
  // Initial loading ends before the reload here, so the callback is told not to end it again. An
  // applied switch ends it inside the callback.
  EndInitialLoading();
  ReloadAfterSwitch(/*clear_initial_loading=*/false, /*complete_apply=*/false);
}

}  // namespace qm::Kithaven
