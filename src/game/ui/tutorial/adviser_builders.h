// The advices other features ask the adviser for: which control to press, in which order, with
// which pointer direction and offset, to find an item, open a feature or use an award.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_locations.h"
#include "game/ui/tutorial/adviser.h"

namespace qm::Adviser {

// ---- shared rules

// Location cards per page of the house dialog.
inline constexpr std::size_t kCardsPerPage = 3;
// The house dialog's page (0-based, its first card) that shows the card at 1-based position i of n.
int CardPage(std::size_t i, std::size_t n);
// "right" for the last card of a house, else "left".
std::string CardDirection(bool is_last);
// The pointer offset over a card: open or locked, last or not.
engine::Point CardOffset(bool open, bool is_last);
// Two cells a row: "left" for an odd 1-based position, "right" for an even one.
std::string ColumnDirection(int position);
// The pointer at a house badge on the map: "down", or "left" near the top edge, "right" near the
// top right corner.
std::string BadgeDirection(engine::Point badge);

// "shop_item_object_" + the item's index in its shop section + ".item_buy_btn".
std::string GetItemShopPath(std::string_view item_id);
// "inventory_item_object_" + the item's place among the held items of its kind + ".item_buy_btn".
std::string GetItemInventoryPath(std::string_view item_id);
// The 1-based position of the house's open location of lowest mastery (1 when none is open).
std::size_t getOpenedLocationIndexWithMinimumMastering(std::string_view house_id);

// ---- advices

struct FindItemData {
  std::string item_id;
  std::string select_object_id;              // the house
  std::optional<std::string> ho_scene_id;    // the condition location
  std::string task_type;                     // a QuestType value
  std::optional<std::string> ho_scene_data;  // the scene location
};
Advice CreateFindItemAdvice(const FindItemData& data);
// The way to a location's card from its house badge on the map, whatever the card's lock.
Advice CreateVisitLocationAdvice(std::string_view location_id);
Advice CreateOpenNotebookAdvice();
Advice CreateOpenKithavenAdvice();
Advice CreateOpenCollectionAdvice();
Advice CreateAdviceForDailyAwardItemUse(std::string_view item_id);

// ---- quest tasks, seasonal event quests and mini-games

// The find-item data of a quest task, from its balance record.
FindItemData CreateQuestTaskAdviceData(const std::string& quest_id, const std::string& task_id);
// The main shop's button, then the item's cell in its section; ends with the task.
Advice CreateBuyItemAdvice(const std::string& quest_id, const std::string& task_id,
                           const std::string& item_id);
// The inventory's button, then the item's cell in its section; ends with the task.
Advice CreateUseItemAdvice(const std::string& quest_id, const std::string& task_id,
                           const std::string& item_id);
Advice CreateExpendMoneyAdvice();
// The collections button, then the collections dialog's own pointer at the collection's row.
Advice CreateGoToCollectionAdvice(const std::string& collection_id);
// The collection closest to complete: the first with all its items held, else the first with
// the most held; "collection_passenger" when none is held at all.
std::string ChooseAnyCollection();
Advice CreateAnyCollectionCompleteAdvice();
// The allowed panel quests of the seasonal event `search_type`, in the panel's order.
std::vector<std::string> QuestsOfSearchType(int64_t search_type);
// One of those quests' cell in the map's quest panel, chosen at random; no control when none.
Advice CreateFindSpecificQuestTypeAdvice(int64_t search_type);
// The advice for the task's type; none for a type without one.
std::optional<Advice> CreateQuestTaskAdvice(const std::string& quest_id,
                                            const std::string& task_id);
// The way to a mini-game's card, from its house badge; it starts when the tools' small shop
// closes as well.
Advice CreatePuzzleAdvice(std::string_view puzzle_id);

// ---- entry points

// Only while no advice is current; the task is a task id or its 1-based index.
void activateAdviceForQuest(const std::string& quest_id, const std::string& task_id);
void activateAdviceForQuest(const std::string& quest_id, int task_index);
void activateAdviceForSpecificQuestType(std::optional<SelectorSkins> search_type);
void activateAdviceForPuzzle(const std::string& puzzle_id);

// The find-item advice for a collection item, at the first listed house and its first listed
// location; `season` set drops the condition location.
void activateAdviceFindCollectionItem(const std::string& item_id,
                                      const Balance::ItemLocations& where, const Value& season);
void ActivateAdviceFindEventKeyItem(const std::string& item_id, const std::string& house_id,
                                    const std::string& location_id);
// Only while no advice is current.
void activateAdviceForLocation(const std::string& location_id);
void ActivateOpenNotebookAdvice();
void ActivateOpenKithavenAdvice();
void ActivateOpenCollectionAdvice();
// Only while no advice is current.
void activateAdviceForDailyAwardItemUse(const std::string& item_id);

}  // namespace qm::Adviser
