// The checkpoint replacement of the support mode.
#include "game/top/support/check_point_replacement.h"

#include <utility>

#include "core/run.h"
#include "core/value.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/common/support/support_values.h"
#include "game/kit/base/script_base_screen.h"
#include "game/profile/user/user_profile.h"
#include "game/store/support/check_point_save.h"
#include "game/store/support/support_files.h"
#include "game/store/user_saves.h"
#include "game/store/user_saves_files.h"

namespace qm::Support {

namespace {

struct CheckPointNoticeState {
  std::string notice;  // what the next screen's debug pop-up tells the tester
};

// Which file the replacement takes: the slot save a LOAD named (taken once), else the prepared
// save the checkpoint list chose.
struct Source {
  std::string name;  // as the log names it
  std::string path;  // resolved
  bool slot = false;
  std::string refused;  // why the name cannot be used
};

Source ChooseSource() {
  Source source;
  std::string local = LocalCheckPointFile();
  if (!local.empty()) {
    SetLocalCheckPointFile("");
    source.slot = true;
    source.name = local;
    if (engine::IsSafeRelativePath(local))
      source.path = engine::ResolveFilePathIn(engine::FolderKind::User, local);
    else
      source.refused = "'" + local + "' is not a file of the save folder";
    return source;
  }
  const std::string& file = GlobalCheckPointFile();
  source.name = std::string(GlobalCheckPointsFolder) + file;
  if (IsCheckPointFileName(file))
    source.path = engine::ResolveFilePathIn(engine::FolderKind::Game, source.name);
  else
    source.refused = "'" + file + "' is not a file name of the checkpoint folder";
  return source;
}

CheckPointOutcome Tell(CheckPointOutcome outcome, const std::string& log, std::string notice) {
  if (outcome == CheckPointOutcome::Loaded)
    engine::LogNotice(log);
  else
    engine::LogWarning(log);
  Run().Get<CheckPointNoticeState>().notice = std::move(notice);
  return outcome;
}

// The save in memory as it was, with what the profile derives from it.
void PutBack(const TableRef& previous) {
  UserSaves::SetData(previous);
  UserSaves::InitDelegates();
  User::Initialize();
}

}  // namespace

CheckPointOutcome ReplaceWithCheckPoint() {
  // Whatever comes of it, the regular saves go on afterwards.
  struct EndOfLoading {
    ~EndOfLoading() { SetLoadingCheckPoint(false); }
  } end_of_loading;
  const Source source = ChooseSource();
  if (!source.refused.empty() || !engine::FileExists(source.path)) {
    const std::string why = source.refused.empty() ? "there is no such file" : source.refused;
    return Tell(CheckPointOutcome::Missing, "Check point '" + source.name + "' not loaded: " + why,
                "Check point not found: " + source.name);
  }
  std::string error;
  const TableRef tree = ReadCheckPointSave(source.path, source.slot, error);
  if (!tree) {
    return Tell(CheckPointOutcome::Unreadable,
                "Check point '" + source.name + "' not loaded: " + error,
                "Check point unreadable, save kept: " + source.name);
  }

  // What the player's save is now, on disk and in memory, to put back on a failure.
  UserSaves::FinishSaving();
  const std::string save_path =
      engine::ResolveFilePathIn(engine::FolderKind::User, UserSaves::UserFileName);
  const PlayerSaveFiles before = ReadPlayerSaveFiles(save_path);
  const TableRef previous = UserSaves::Data();

  if (!WriteCheckPointAsPlayerSave(tree, save_path, before, error)) {
    UserSaves::ForgetFile(UserSaves::UserFileName);
    return Tell(CheckPointOutcome::WriteFailed,
                "Couldn't write check point data '" + source.name + "'. Error : " + error +
                    ". The save is kept as it was.",
                "Check point not written, save kept: " + source.name);
  }
  if (!UserSaves::LoadUserData(nullptr) || !UserSaves::LoadedFromMainFile()) {
    std::string restore_error;
    const bool restored = RestorePlayerSaveFiles(save_path, before, restore_error);
    UserSaves::ForgetFile(UserSaves::UserFileName);
    PutBack(previous);
    return Tell(CheckPointOutcome::LoadFailed,
                "Failed to load check point data '" + source.name + "'." +
                    (restored ? " The save is kept as it was."
                              : " The save could not be put back: " + restore_error),
                "Check point failed to load, save kept: " + source.name);
  }
  User::Initialize();
  DownloadTriggers::ProcessBackgroundDownloads();
  return Tell(CheckPointOutcome::Loaded, "Check point data '" + source.name + "' loaded.",
              "Check point loaded: " + source.name);
}

void ShowCheckPointNotice() {
  std::string& notice = Run().Get<CheckPointNoticeState>().notice;
  if (notice.empty()) return;
  DebugMessage(notice, 3);
  notice.clear();
}

}  // namespace qm::Support
