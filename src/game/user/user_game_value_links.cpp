// The profile's links to its neighbours and their defaults.
#include "game/user/user_game_value_links.h"

#include <utility>

#include "core/run.h"
#include "game/system/user_saves.h"
#include "game/user/user_totems.h"

namespace qm::User {

namespace {

// Hands out the run's GameValueLinks and fills two defaults on the first call, where functions set
// earlier win. The tutorial default reads the save at each question, so it follows the flag as it
// changes.
void FillDefaults(GameValueLinks& l) {
  if (!l.isTutorialActive)
    l.isTutorialActive = [] {
      return IsTrue(GetPath(UserSaves::Data(), {"tutorial", "is_active"}));
    };
  if (!l.TotemsSystemInit) l.TotemsSystemInit = [] { TotemsSystemInit(); };
}

}  // namespace

GameValueLinks& GetGameValueLinks() {
  GameValueLinksState& s = Run().Get<GameValueLinksState>();
  if (!s.ready) {
    FillDefaults(s.links);
    s.ready = true;
  }
  return s.links;
}

}  // namespace qm::User
