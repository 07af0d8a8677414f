// For the tests that run the whole game or its whole start-up: every link to a module that is not
// built yet answers with its stand-in, as the game does (without the game's log line). A module
// that lands takes its links away, and its lines here go with them.
#pragma once

#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/kit/screens/screen_resources.h"
#include "game/profile/user/user_feature_links.h"

namespace qm::testing {

// The location module's particle table, which the profile's start-up reads: no lists.
inline void StandInsForItemRegistries() {
  User::FeatureLinks& particles = User::GetFeatureLinks();
  particles.SkinParticles.ConnectStandIn();
  particles.CommonScreensParticle.ConnectStandIn();
}

inline void StandInsForModulesNotBuilt() {
  StandInsForItemRegistries();

  LocationResFiles::GetLinks().getResourceFile.ConnectStandIn();
}

}  // namespace qm::testing
