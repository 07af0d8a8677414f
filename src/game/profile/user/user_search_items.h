// The items to find of each house (`house_data` → house → `item_for_obtain`, an ordered list of
// {id, quantity 1, remove_type, scene}) and the tracking records of quest items (`quest_items` →
// item id → {index, count, max_attempts_count, attempts_count}). A house's list holds an item at
// most once; its entries come from the balance ("balance_loc_type", rebuilt by the drop generator)
// or from quest tasks ("quest_type"). On reading, seasonal and event items go in front while the
// season or event is on. A quest item whose failed attempts reach its maximum drops for certain.
//
// House, location, item, quest and task ids must be given ("\n\nnil value passed.").
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::User {

// ---- house lists

// Creates the house's record with an empty `item_for_obtain` when absent.
void InitializeHouseData(std::string_view house_id);
// The house's record, or nullptr.
TableRef GetHouseData(std::string_view house_id);
// The house's stored list itself; the house's record must exist (a GameAssertion otherwise).
TableRef GetHouseItemsForObtain(std::string_view house_id);
// Removes the entry at the list position (from 1); nothing outside the list.
void RemoveHouseItem(std::string_view house_id, std::size_t position);
// Appends the entry.
void InsertHouseItem(std::string_view house_id, const TableRef& entry);
// Appends {id, quantity 1, remove_type = type, scene = location} unless an entry with the item id
// is listed already, whatever its source.
void AddItemForObtainInHouseTable(std::string_view house_id, std::string_view location_id,
                                  std::string_view item_id, std::string_view type);
void AddItemForObtainInHouseTableIn(const TableRef& save, std::string_view house_id,
                                    std::string_view location_id, std::string_view item_id,
                                    std::string_view type);
// Removes every entry of that source and that scene.
void RemoveBalanceTypeItems(std::string_view house_id, std::string_view location_id,
                            std::string_view type);
// Removes the quest entries of a finished item-finding task from the task's house.
void DeleteQuestHouseItems(std::string_view quest_id, std::string_view task_id);
// A new list of the stored entries that can be used now: an item that no registry knows, or that
// a later game version releases, is left out (and stays in the save for when it can be used).
// Empty when the house has no record.
TableRef GetHouseItemsInPanel(std::string_view house_id);
// A copy of that list with, when a location of the house is OPEN, the event's drop item, the
// second Halloween amulet and the Halloween items in front while their amulets are in the panel.
// Asserts the house ("\n\n nil value house_id").
TableRef GetHouseSearchItems(std::string_view house_id);
// The scene of the first entry of GetHouseSearchItems with the item id; nothing when none (or
// for a seasonal entry).
std::optional<std::string> FindItemsLocation(std::string_view item_id, std::string_view house_id);
struct QuestItemLocations {
  std::vector<std::string> houses;  // once per quest entry, in no particular house order
  std::map<std::string, std::vector<std::string>> scenes;  // house id -> scenes of its entries
};
// Where a quest item waits to be found.
QuestItemLocations GetQuestItemLocations(std::string_view item_id);

// ---- quest item tracking

// The tracking record, or nullptr; storing nullptr removes it.
TableRef GetQuestFoundItem(std::string_view item_id);
void SetQuestFoundItem(std::string_view item_id, const TableRef& record);
// `attempts_count` / `max_attempts_count`, 0 without a record; the setters do nothing without one.
double GetQuestFoundItemCount(std::string_view item_id);
void SetQuestFoundItemCount(std::string_view item_id, double value);
double GetQuestFoundItemMaxCount(std::string_view item_id);
void SetQuestFoundItemMaxCount(std::string_view item_id, double value);
// Starts or refreshes the tracking of an item-finding task's item and adds the amount: a new
// record (only for an amount not 0) is the youngest; the maximum is `max_attempts` when given,
// else the balance's attempts of the item's probability group; an obligatory task makes the item
// drop at the next draw in its house.
void AddQuestItem(std::string_view item_id, double amount, std::optional<double> max_attempts,
                  bool obligatory);
// Removes the record, if any.
void PopQuestItem(std::string_view item_id);
// Counts one failed attempt, for the oldest quest item of the house's list that could have
// dropped in the visited location (only the running event's items in the event's own location,
// only other items elsewhere).
void UpdateQuestItems(std::string_view location_id, std::string_view house_id);
// The ids of the house's listed items whose attempts reached their maximum, in list order.
std::vector<std::string> GetImmediateQuestItems(std::string_view house_id);

}  // namespace qm::User
