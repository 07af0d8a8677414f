// The town map's house mastery data (`HouseMastering`): the map's three fixed particle effects,
// the location level from which a house's own particle file is loaded, each house's particle
// file, every effect part the map can show (`Effect`) and, per house, the effects of each house
// mastering level and of each compiled collection tied to it (`Effects`), with the lookups over
// them. The data module "selectors/selector_house_mastering" fills the run's copy from
// kUnit when the town map's screen row prepares.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm::HouseMastering {

inline constexpr std::string_view kModule = "selectors/selector_house_mastering";
inline constexpr std::string_view kUnit = "assets/data/scripts/selectors/selector_house_mastering";

struct State {
  std::string MainSelectorEffect = "assets/particles/selector/selectorscreen.ptc";
  std::string MainSelectorAddEffect =
      "assets/particles/selector/selectorscreen_unlock_btn_effect_no_pvr.ptc";
  std::string MainCollectionEffect =
      "assets/particles/selector/selectorscreen_mastering_collections.ptc";
  int StartMasteringLevel = 1;
  // house id -> particle file of its mastery effect; houses without one are not listed.
  std::vector<std::pair<std::string, std::string>> EffectsFiles;
  // `Effect`: the ordered list of effect parts; `Effects`: house id -> its record.
  TableRef Effect;
  TableRef Effects;
};

State& Data();

// Reads kUnit into the run's data (the screen row's module loader). A missing or damaged file, or
// tables of the wrong shape, are a GameError naming the file; the data stays as it was.
void Load();
// Installs the data from a table of the unit's form (`EffectsFiles`, `Effect`, `Effects`).
void SetData(const TableRef& data, const std::string& file = std::string(kUnit));

// The rank name of a location mastery level (`LocationRanks`: a text of the section `other`); a
// level below 0 counts as 0 and one above the last rank as the last.
std::string LocationRankName(double level);

// The salute point when a record names none.
inline constexpr engine::Point kDefaultFireworkPos{512, 384};

// The first entry of `Effect` with that id, or nil.
Value GetEffectPartsData(std::string_view effect_id);
// The houses that have a record in `Effects`.
std::vector<std::string> AllHouses();
// The effect ids of the house's level record, in list order (none without one).
std::vector<std::string> AllMasteringEffectsInHouse(std::string_view house_id, int mastering_level);
// The level record's `fireworks`, else {kDefaultFireworkPos}.
std::vector<engine::Point> GetHouseMasteringFireworksPosition(std::string_view house_id,
                                                              int mastering_level);
// The level record's `info`, or none.
std::optional<std::string> GetHouseMasteringInfo(std::string_view house_id, int mastering_level);
// The keys of the house's `collection` table, the empty placeholder included.
std::vector<std::string> AllCollectionItemsInHouse(std::string_view house_id);
// The collection record's `effects` (none without one; the empty key gives none).
std::vector<std::string> GetHouseCollectionEffects(std::string_view house_id,
                                                   std::string_view collection_item_id);
std::vector<engine::Point> GetHouseCollectionFireworksPosition(std::string_view house_id,
                                                               std::string_view collection_item_id);
std::optional<std::string> GetHouseCollectionEffectInfo(std::string_view house_id,
                                                        std::string_view collection_item_id);
// The house whose `collection` table has the final item, or none (never for the empty key).
std::optional<std::string> GetHouseIdBasedOnCollectionItem(std::string_view collection_item_id);
// Append the effect ids that appear (E(L) less E(L - 1)) and go (E(L - 1) less E(L)) when the
// house rises to `mastering_level`; level 0 appends nothing.
void GetAddEffects(std::string_view house_id, int mastering_level,
                   std::vector<std::string>& effects);
void GetRemoveEffects(std::string_view house_id, int mastering_level,
                      std::vector<std::string>& effects);
// Appends the effects of the collection record of the house that lists the final item.
void AddCollectionCompileEffects(std::string_view collection_item_id,
                                 std::vector<std::string>& effects);

}  // namespace qm::HouseMastering
