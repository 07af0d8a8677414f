// The town map's mastery effect data (`HouseMastering`): the map's three fixed particle effects,
// the location level from which a house's mastery effect plays, and each house's effect file.
// The map's data module may replace the values for the run with Data().
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qm::HouseMastering {

struct State {
  std::string MainSelectorEffect = "assets/particles/selector/selectorscreen.ptc";
  std::string MainSelectorAddEffect =
      "assets/particles/selector/selectorscreen_unlock_btn_effect_no_pvr.ptc";
  std::string MainCollectionEffect =
      "assets/particles/selector/selectorscreen_mastering_collections.ptc";
  int StartMasteringLevel = 1;
  // house id -> particle file of its mastery effect; houses without one are not listed.
  std::vector<std::pair<std::string, std::string>> EffectsFiles;
};

State& Data();

}  // namespace qm::HouseMastering
