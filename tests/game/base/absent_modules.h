// For the tests that run the whole game or its whole start-up: every link to a module that is not
// built yet answers with its stand-in, as the game does (without the game's log line). A module
// that lands takes its links away, and its lines here go with them.
#pragma once

#include "core/run.h"
#include "game/quest/quest_links.h"
#include "game/screens/ho/ho_scene_links.h"
#include "game/screens/puzzles/puzzle_screen_links.h"
#include "game/screens/screen_registry.h"
#include "game/screens/screen_resources.h"
#include "game/selectors/event_links.h"
#include "game/selectors/town_map_links.h"
#include "game/shop/shop_links.h"
#include "game/system/kalvo_offer_manager.h"
#include "game/user/user_feature_links.h"

namespace qm::testing {

// The location module's particle table, which the profile's start-up reads: no lists.
inline void StandInsForItemRegistries() {
  User::FeatureLinks& particles = User::GetFeatureLinks();
  particles.SkinParticles.ConnectStandIn();
  particles.CommonScreensParticle.ConnectStandIn();
}

// What the quests reach of the tutorial, the adviser, the social posts and the shop.
inline void StandInsForQuests() {
  QuestLinks::Links& quests = QuestLinks::Get();
  quests.activateAdviceForQuest.ConnectStandIn();
}

// The links of the hidden-object scene and the mini-games to the modules around them: the
// tutorial's steps and dialogs, the achievements and the bank.
inline void StandInsForScene() {
  HOSceneLinks::ConnectStandIns();
  PuzzleScreenLinks::ConnectStandIns();
}

// The event dialogs' links to the quest, collection and adviser modules.
inline void StandInsForEventDialogs() {
  EventLinks::Links& events = EventLinks::Get();
  events.ActivateAdviceForSpecificQuestType.ConnectStandIn();
}

// The town map's links to the modules around it: the house dialog, the
// bottom bar, the HUD, quests, amulets, the tutorial, events and the map's notices; and those of
// the scenes it opens.
inline void StandInsForTownMap() {
  StandInsForScene();
  StandInsForQuests();
  StandInsForEventDialogs();
  TownMapLinks::Links& map = TownMapLinks::Get();
  map.CreateHudPanels.ConnectStandIn();
  map.InitializeHudPanels.ConnectStandIn();
  map.HudFocusGain.ConnectStandIn();
}

inline void StandInsForModulesNotBuilt() {
  StandInsForItemRegistries();

  StandInsForQuests();

  LocationResFiles::GetLinks().getResourceFile.ConnectStandIn();
  Run().Get<ScreenRegistry::State>().reload_ho_save.ConnectStandIn();

  StandInsForTownMap();
  ShopLinks::Links& shop = ShopLinks::Get();
  shop.activateAdviceForPuzzle.ConnectStandIn();
}

}  // namespace qm::testing
