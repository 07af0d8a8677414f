// A whole game for a benchmark: the source tree's assets, a users folder of its own removed
// afterwards, the headless tablet and the screen loader; and the frames that settle it on a screen.
#pragma once

#include <string>
#include <string_view>

#include "bench_folder.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"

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

// Plays frames until nothing loads, the screen `id` has faded in and the loading view has gone;
// false when that never comes.
inline bool SettleOn(const std::string& id) {
  auto loading_view_open = [] {
    for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage()))
      if (d->id() == "loading_view") return true;
    return false;
  };
  for (int i = 0; i < 4000; ++i) {
    engine::Screen* screen = engine::CurrentScreen();
    if (!engine::IsLoading() && screen && screen->GetId() == id && screen->IsFadeInCompleted() &&
        !loading_view_open())
      return true;
    engine::Frame(16);
  }
  return false;
}

}  // namespace qm::bench
