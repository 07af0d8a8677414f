// The names under which the town map keeps the parts that others light or tap by name (the
// tutorial's hints, the adviser's pointers, the runner's taps): a field or a child's id, or a
// dotted path of them from the map, for the widget resolver.
#pragma once

#include <string>
#include <string_view>

namespace qm::TownMapNames {

inline constexpr const char* kQuestColumn = "quests_cnt";
inline constexpr const char* kBottomPanel = "sel_bottom_pnl";
// The quest column's condition and complete dialogs.
inline constexpr const char* kConditionDialog = "quests_cnt.quest_condition_dlg";
inline constexpr const char* kCompleteDialog = "quests_cnt.quest_complete_dlg";

// A house on the map is the field of its id and this postfix; its badge is the house's field
// `badge`, and the name plate the badge's `house_btn`.
inline constexpr const char* kHousePostfix = "_cnt";
inline constexpr const char* kHouseBadge = "badge";
// A house's dialog is the map's child of the house's id and this postfix; the parts of one of its
// locations are its fields of the location's id and a postfix.
inline constexpr const char* kHouseDialogPostfix = "_dlg";
inline constexpr const char* kCardPostfix = "_object";
inline constexpr const char* kMoneyLockPostfix = "_money_lock_object";

// The quest's button in the quest column.
inline std::string QuestButton(std::string_view quest_id) {
  return std::string(kQuestColumn) + ".quest_pnl.quests." + std::string(quest_id) + ".quest_btn";
}
// The house's name plate.
inline std::string HousePlate(std::string_view house_id) {
  return std::string(house_id) + kHousePostfix + "." + kHouseBadge + ".house_btn";
}
// A part of a location in its house's dialog: its card, a lock (`postfix`).
inline std::string HouseDialogPart(std::string_view house_id, std::string_view location_id,
                                   std::string_view postfix) {
  return std::string(house_id) + kHouseDialogPostfix + "." + std::string(location_id) +
         std::string(postfix);
}

}  // namespace qm::TownMapNames
