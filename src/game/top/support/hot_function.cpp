// The developer keys of the support mode.
#include "game/top/support/hot_function.h"

#include "engine/screen.h"
#include "game/profile/user/user_support.h"
#include "game/ui/screens/puzzles/jigsaw_puzzle_screen.h"

namespace qm::HotFunction {

bool DoPressKey(engine::Screen& screen, std::string_view key) {
  if (!User::isSuperUser()) return false;
  if (key == kRestartParticlesKey && screen.GetId() == kRestartParticlesScreen) {
    if (auto* jigsaw = dynamic_cast<JigSawPuzzleScreen*>(&screen)) {
      jigsaw->StartAllParticlesDebug();
      return true;
    }
  }
  return false;
}

}  // namespace qm::HotFunction
