// What the benchmarks of the town map share: an installation of the shipped assets with a users
// folder (the start to the map is game_session.h's StartToMap).
#pragma once

#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "engine/engine.h"
#include "engine/files.h"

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

}  // namespace qm::bench
