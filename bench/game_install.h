// A whole game for a benchmark: the source tree's assets, a users folder of its own removed
// afterwards, the headless tablet and the screen loader (the frames that settle it on a screen are
// game_session.h's).
#pragma once

#include <string_view>

#include "bench_folder.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/screen_loader.h"
#include "game_session.h"

namespace qm::bench {

class GameInstall {
 public:
  explicit GameInstall(std::string_view name) : folder_(name) {}
  void Use() const {
    UseHeadlessTablet();
    engine::SetGameFolder(QM_SOURCE_DIR);
    engine::SetUserFolderRoot(folder_.path().string());
    engine::InstallScreenLoader();
  }

 private:
  TempFolder folder_;
};

}  // namespace qm::bench
