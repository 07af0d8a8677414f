// A new home started from a prepared checkpoint save.
#include "app/checkpoint_start.h"

#include <optional>
#include <string_view>

#include "engine/files.h"
#include "game/common/support/check_point_files.h"
#include "game/common/support/support_values.h"
#include "game/store/support/check_point_save.h"
#include "game/store/user_saves.h"

namespace qm::app {

// The checks run before anything is written: the key is looked up first, then the home is searched
// for a save, and only then is the prepared file read and written out as the player's save.
bool PlaceCheckPointInHome(const std::string& home, const std::string& key, std::string& error) {
  const std::optional<std::string_view> file = Support::CheckPointFileOf(key);
  if (!file) {
    error = "'" + key + "' is not a checkpoint";
    return false;
  }
  const std::string save = home + "/" + UserSaves::UserFileName;
  // A backup alone also counts as a save, so a home that has lost its main file is still refused.
  if (engine::PathExists(save) || engine::PathExists(save + UserSaves::kBackupSuffix)) {
    error = "the home " + home + " already holds a save; a checkpoint starts a new home";
    return false;
  }
  const std::string prepared = engine::ResolveFilePathIn(
      engine::FolderKind::Game, std::string(Support::GlobalCheckPointsFolder) + std::string(*file));
  const TableRef tree = Support::ReadCheckPointSave(prepared, false, error);
  // A failed read leaves the tree null, so the write is skipped and the reader's error stands.
  return tree && Support::WriteCheckPointAsPlayerSave(tree, save, {}, error);
}

}  // namespace qm::app
