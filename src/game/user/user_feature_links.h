// What the mini-game, totem, statistics and event records of the profile ask of modules beside
// them that keep their own registries or state: the houses of the totems, the skin particle
// lists, the support mode's forced event, the content download of an event and the friends
// service's in-game statistics. Each member is filled by the
// module it names once that module is built; until then the defaults below stand (see each member).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/constants/game_constants.h"

namespace qm::User {

struct FeatureLinks {
  // TotemItemsFunc::GetTotemHouseId: the house of a totem. Default: none known.
  std::function<std::optional<std::string>(std::string_view totem_id)> GetTotemHouseId;

  // ParticleSkinManager (a skin's particle files; nothing when the skin has no list) and
  // CommonScreensParticle. Default: no lists.
  std::function<std::optional<std::vector<std::string>>(SelectorSkins skin)> SkinParticles;
  std::function<std::vector<std::string>()> CommonScreensParticle;

  // Support::EventEnabled: the support mode's map from event id to true for the event it forces.
  // Default: an empty map.
  std::function<Value()> EventEnabled;

  // DownloadTriggers::IsEventDownloadCompleted. Default: true when the skin has no content pack
  // or the build offers no downloadable content, else whether the download manager completed the
  // pack.
  std::function<bool(SelectorSkins event)> IsEventDownloadCompleted;

  // The friends service's set-statistic operation (a name and a number; no result is used).
  // Default: nothing is sent (the local friends service keeps no statistics).
  std::function<void(std::string_view name, double value)> SetIngameStat;
};

struct FeatureLinksState {
  FeatureLinks links;
  bool ready = false;
};

// The links of the current run, their empty members filled with the defaults on first use.
FeatureLinks& GetFeatureLinks();

}  // namespace qm::User
