// What the benchmarks of the town map share: an installation of the shipped assets with a users
// folder, and the start of the game up to the faded-in town map.
#pragma once

#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "game/main/entry.h"

namespace qm::bench {

// A copy of the shipped assets and a users folder, removed afterwards.
class MapInstall {
 public:
  MapInstall() {
    std::filesystem::create_directories(dir() / "game");
    std::filesystem::copy(std::string(QM_SOURCE_DIR) + "/assets", dir() / "game" / "assets",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir() / "users");
  }
  void Use() const {
    UseHeadlessTablet();
    engine::SetGameFolder((dir() / "game").string());
    engine::SetUserFolderRoot((dir() / "users").string());
  }
  const std::filesystem::path& dir() const { return folder_.path(); }

 private:
  TempFolder folder_{"qm-map-bench"};
};

// Starts the game and plays frames until the town map has faded in; false when it never does.
inline bool StartToMap() {
  Entry::LoadEntryUnit();
  if (!Entry::onStart() || !Entry::main()) return false;
  for (int i = 0; i < 4000; ++i) {
    engine::Screen* screen = engine::CurrentScreen();
    if (!engine::IsLoading() && screen && screen->GetId() == "SelectorScreen" &&
        screen->IsFadeInCompleted())
      return true;
    engine::Frame(16);
  }
  return false;
}

}  // namespace qm::bench
