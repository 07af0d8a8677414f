// `TesterView`: what a screen hands the support mode's tools (its overlay and their dialogs, the
// developer keys) when it builds the overlay or hears a key: the screen, itself as a game screen
// when it is one, what kind of screen it is, and the verbs of its parts for the kinds that have
// them. None of them is a concrete screen,
// so the tools stand on the same interfaces as play and a rename in a screen breaks none of them.
#pragma once

#include "game/profile/user/user_item_screen_hooks.h"
#include "game/rules/amulet/amulet_host.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/scene_tester.h"
#include "game/rules/screens/puzzles/puzzle_tester.h"
#include "game/rules/screens/results/result_scene.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/rules/support/zoom_tester.h"

namespace qm::engine {
class Screen;
}

namespace qm {

class ScriptBaseScreen;

// The town map's slices the tools use: play's, and the tester's of the parts that own them.
struct TesterMap {
  MapQuestColumn* quests = nullptr;
  MapHouses* houses = nullptr;
  MapTotems* totems = nullptr;
  MapAmuletNotices* amulets = nullptr;
  HousesTester* houses_tester = nullptr;
  MapZoomTester* zoom_tester = nullptr;
  HudTester* hud_tester = nullptr;
  QuestColumnTester* quests_tester = nullptr;
  AmuletPanelTester* amulets_tester = nullptr;
  StillPictureTester* still_picture = nullptr;
};

struct TesterView {
  enum class Kind { Other, TownMap, FriendTown, Scene, Puzzle };

  // The view of a screen that offers nothing but itself.
  static TesterView Of(engine::Screen* screen, ScriptBaseScreen* game = nullptr) {
    TesterView view;
    view.screen = screen;
    view.game = game;
    return view;
  }

  engine::Screen* screen = nullptr;
  // The same screen built on the game's screen base (none for a screen of the engine's alone).
  ScriptBaseScreen* game = nullptr;
  // Which screen this is: the one fact the tools go by. A screen of a kind sets that kind's
  // parts below with it; the screen's id and which parts are set decide nothing.
  Kind kind = Kind::Other;
  // The town map's slices, the tester's among them; none on another screen.
  TesterMap map;
  // The town map's award layer, where rewards drop, and its amulet panel.
  User::CertainObjectsScreen* drops = nullptr;
  AmuletHost* amulets = nullptr;
  // A hidden-object scene: its parts' interface (with its visit), its result dialogs' and the
  // tester's verbs.
  HOScene* scene = nullptr;
  ResultScene* result = nullptr;
  SceneTester* scene_tester = nullptr;
  // A mini-game.
  PuzzleTester* puzzle = nullptr;
  // The zoom views the zoom tool tunes (the town map's, a friend's town's, a scene's).
  ZoomTester* zoom = nullptr;
};

}  // namespace qm
