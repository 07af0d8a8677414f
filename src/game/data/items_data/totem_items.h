// House totems: the catalogue of the town's totems (`TotemItems`) and its operations
// (`TotemItemsFunc`). A totem stands beside a house; once created it charges and pays an award
// when the player taps it charged. The catalogue gives each totem its house, name, pictures by
// grade, creation condition and place on the map; the award draw turns the balance's award data of
// the player's grade into an award record. Grades and the active, allowed and boost flags live in
// the save (User).
//
// The data module ("assets/data/scripts/items_data/totem_items") is a table keyed by totem id of
// records: `id` (the key), `update_ver`, `house_id`, `item_name` (a data text), `sprites` (three
// pictures, by grade), optional `info` ("award_item" names the first award entry's item instead
// of the award type), optional `create_condition` ({ `event_amulet` = a `SelectorSkins` number,
// optional `inactive_totem` = a totem id that must not be active }) and optional
// `instantly_upgraded`. The placement module ("assets/data/scripts/items_data/totem_items_desc")
// is keyed by device class ("tablet", "smartphone"), then by totem id: `rect` {x, y, w, h} and
// `effects` (the emitter entries "give_award_effect", "totem_full_effect",
// "totem_charging_effect" and "totem_appearing_effect").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::TotemItems {

inline constexpr std::string_view kUnit = "assets/data/scripts/items_data/totem_items";
inline constexpr std::string_view kDescUnit = "assets/data/scripts/items_data/totem_items_desc";

struct State {
  TableRef records;              // totem id -> record
  TableRef desc;                 // device class -> totem id -> placement
  std::vector<std::string> ids;  // the keys, in the order they were read
};

// Reads both modules once per run (a missing module leaves no totems, with a log line; a record
// without an id, or whose id is not its key, is a GameError naming the file).
void Load();
// The same from tables (records keyed by totem id, the placement table or nullptr).
void Load(const TableRef& records, const TableRef& desc);

// Every totem id of the catalogue. Nothing depends on their order.
const std::vector<std::string>& Ids();
// The record, or nullptr.
TableRef Find(std::string_view totem_id);

}  // namespace qm::TotemItems

namespace qm::TotemItemsFunc {

// The award a charged totem pays (`GetTotemAwardData`).
struct AwardItem {
  std::string item_id;
  double quantity = 0;
  friend bool operator==(const AwardItem&, const AwardItem&) = default;
};
struct Award {
  std::vector<AwardItem> given_items;  // in the order drawn
  double money = 0;
  double premium_money = 0;
  double experience = 0;
  double energy = 0;
};

// The record for an id that is given and registered, else nullptr (never an assertion).
TableRef IsValidTotem(std::optional<std::string_view> totem_id);

// The accessors below need a registered id; an empty or unknown one is an assertion.
// The record.
TableRef RequireTotem(std::string_view totem_id);
// The picture of the grade (1 to 3); the first picture for a grade the list has none for.
std::string GetTotemSprite(std::string_view totem_id, int64_t grade);
// The rectangle on the map for the device class ({x, y, w, h}); nullptr when the placement
// module has none.
TableRef GetTotemRect(std::string_view totem_id, std::string_view device_class);
TableRef GetTotemEffectsDesc(std::string_view totem_id, std::string_view device_class);
std::string GetTotemHouseId(std::string_view totem_id);
std::string GetTotemItemName(std::string_view totem_id);
bool IsTotemInstantlyUpgraded(std::string_view totem_id);
std::optional<std::string> GetTotemUpdateVersion(std::string_view totem_id);
// The info text at a grade: `totem_description_big_lbl` (section `items`) with the totem's name
// and the award type's text (or, for an "award_item" record, the first award entry's item name).
// An award type without a text gives its name in its place.
std::string GetTotemInfoAtGrade(std::string_view totem_id, int64_t grade);

// A freshly drawn award at a grade, with the boost award when `boosted`. A random part with
// nothing to draw from adds nothing (logged).
Award DrawTotemAward(std::string_view totem_id, int64_t grade, bool boosted);

}  // namespace qm::TotemItemsFunc
