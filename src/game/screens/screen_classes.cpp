// The game's screen classes.
#include "game/screens/screen_classes.h"

#include "game/screens/credits_screen.h"
#include "game/screens/facebook_login_screen.h"
#include "game/screens/ho/location_scenes.h"
#include "game/screens/puzzles/puzzle_kinds.h"
#include "game/screens/splash_screen.h"
#include "game/selectors/friend_selector_screen.h"
#include "game/selectors/selector_screen.h"

namespace qm {

// Runs the Define step of each screen family in turn, so that one call covers the single screens,
// both selectors, the location scenes and the puzzles.
void DefineGameScreens() {
  SplashScreen::Define();
  CreditsScreen::Define();
  FacebookLoginScreen::Define();
  SelectorScreen::Define();
  FriendSelectorScreen::Define();
  LocationScenes::Define();
  PuzzleKinds::Define();
}

}  // namespace qm
