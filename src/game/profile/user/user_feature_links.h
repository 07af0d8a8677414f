// What the event records of the profile ask of the location module's particle table, which is not
// built yet: a skin's particle files and the files every screen loads. The stand-ins have no
// lists.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/common/base/link.h"
#include "game/common/constants/game_constants.h"

namespace qm::User {

struct FeatureLinks {
  // `ParticleSkinManager`: a skin's particle files; nothing when the skin has no list.
  Link<std::optional<std::vector<std::string>>(SelectorSkins skin)> SkinParticles{
      "ParticleSkinManager"};
  // `CommonScreensParticle`: the particle files every screen loads.
  Link<std::vector<std::string>()> CommonScreensParticle{"CommonScreensParticle"};
};

// The links of the current run.
FeatureLinks& GetFeatureLinks();

}  // namespace qm::User
