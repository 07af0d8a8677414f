// The game's screen classes.
#include "game/top/screens/screen_classes.h"

#include "game/top/support/support_god_mode_screen.h"
#include "game/top/support/support_screens.h"
#include "game/top/support/test_collections_screen.h"
#include "game/top/support/test_dialog_screen.h"
#include "game/top/support/test_friends_screen.h"
#include "game/top/support/test_screen.h"
#include "game/ui/screens/credits_screen.h"
#include "game/ui/screens/facebook_login_screen.h"
#include "game/ui/screens/ho/location_scene_classes.h"
#include "game/ui/screens/puzzles/puzzle_kinds.h"
#include "game/ui/screens/splash_screen.h"
#include "game/ui/selectors/friend_selector_screen.h"
#include "game/ui/selectors/selector_screen.h"

namespace qm {

// Fills the screen registry by calling the Define function of one class or group after another, in
// a fixed order. The support and test screens are defined in the same pass as the player's
// screens, with no condition around them. A new screen class needs its own line here unless a
// group such as PuzzleKinds already defines it.
void DefineGameScreens() {
  SplashScreen::Define();
  CreditsScreen::Define();
  FacebookLoginScreen::Define();
  SelectorScreen::Define();
  FriendSelectorScreen::Define();
  LocationScenes::Define();
  PuzzleKinds::Define();
  SupportGodModeScreen::Define();
  SupportTimedScreen::Define();
  TestScreen::Define();
  TestFriendsScreen::Define();
  TestCollectionsScreen::Define();
  TestDialogScreen::Define();
}

}  // namespace qm
