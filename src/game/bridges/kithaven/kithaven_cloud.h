// The cloud copy of the player's save (`CloudSaves`, `KithavenCloud`): loaded from a folder the
// friends service hands over, written back over its own file, and judged against the local save:
// the weights of six criteria in which the cloud copy leads by at least their thresholds add up,
// and the cloud copy wins from a minimum on. A cloud copy of a newer game version never wins.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/value.h"

namespace qm::CloudSaves {

struct State {
  TableRef data;
};

// The loaded cloud copy (an empty table until one loads), with `loaded` and `path` in it.
const TableRef& Data();

}  // namespace qm::CloudSaves

namespace qm::KithavenCloud {

// Loads the copy from the file; true, or false and the reason.
std::pair<bool, std::string> LoadSaveFile(const std::optional<std::string>& cloud_save_path);
// Writes the loaded copy back over the file it came from (no checksum file), on the writer thread;
// the bytes it writes (none when no copy is loaded or it has no text form).
std::shared_ptr<const std::string> SaveData();
// True when the cloud copy is to replace the local save: `user_save` given, or, when none is, the
// save the local file holds once the saves queued are written (UserSaves::SavedText).
bool NeedOverwriteUserSaveData(const TableRef& user_save = nullptr);
// Shows and clears the pending support notes.
void PostResult();

}  // namespace qm::KithavenCloud
