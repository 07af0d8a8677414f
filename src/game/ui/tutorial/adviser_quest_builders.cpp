// The adviser's advices for quest tasks (by the task's type), for a quest of a seasonal event and
// for the way to a mini-game's card.
#include <utility>

#include "core/error.h"
#include "core/random.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/kit/base/dialog_steps.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_quests.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"
#include "game/rules/shop/item_places.h"
#include "game/ui/tutorial/adviser_builders.h"
#include "game/ui/tutorial/adviser_targets.h"

namespace qm::Adviser {

namespace {

// The bottom bar's buttons, found where the HUD says they are.
constexpr const char* kShopButton = "main_shop_btn";
constexpr const char* kInventoryButton = "inventory_btn";
constexpr const char* kCollectionsButton = "collections_btn";
// ChooseAnyCollection falls back to this id when the player holds no item of any collection, so
// that the row hint still has a collection to show.
constexpr const char* kFallbackCollection = "collection_passenger";

// Makes a hint for a single control with the hand pointing down. ItemCellAdvice also starts its
// cell hint from this and then replaces the direction.
Hint BottomButton(std::string start_action, std::string control) {
  Hint hint;
  hint.start_action = std::move(start_action);
  hint.control_ids = {std::move(control)};
  hint.direction = "down";
  return hint;
}

// The first hint of the buy-item and use-item advices: the quest's condition dialog has closed
// and the task is still open.
Hint TaskButton(const std::string& quest_id, const std::string& task_id, std::string control) {
  // The start action is left empty because the start condition below does the matching.
  Hint hint = BottomBarHint("", std::move(control));
  hint.quest_id = quest_id;
  hint.task_id = task_id;
  // The ids are read from the hint itself, so nothing is captured. An action without parameters, a
  // quest_id that is not a string, another quest's dialog or a task already completed all leave
  // the hint waiting.
  hint.start_condition = [](const ActionContext& context, const Hint& self) {
    if (context.action != Action_QuestInfoDialogClosed || !context.params) return false;
    const Value quest = context.params->Get("quest_id");
    return quest.IsString() && quest.AsString() == self.quest_id &&
           !User::IsQuestTaskCompleted(self.quest_id, self.task_id);
  };
  hint.on_finish = StopHousePointer;
  return hint;
}

TableRef ItemAdviceData(const std::string& quest_id, const std::string& task_id,
                        const std::string& item_id) {
  // An item unknown to CommonItems still gets its table, with an empty item_type.
  const std::optional<CommonItems::ItemInfo> info = CommonItems::GetItemInfo(item_id);
  return Table::Map({{"quest_id", quest_id},
                     {"task_id", task_id},
                     {"item_id", item_id},
                     {"item_type", info ? info->type : std::string()}});
}

std::string KindOf(std::string_view item_id) {
  return CommonItems::GetItemType(item_id).value_or("");
}

// The collection's items, in their order.
std::vector<std::string> CollectionItems(const Table& collection) {
  std::vector<std::string> ids;
  const Value items = collection.RawGet("items");
  if (!items.IsTable()) return ids;
  // Entries that are not tables or have no string id are skipped, so the result can be shorter
  // than the list. ChooseAnyCollection measures completeness against this shorter result.
  for (const Value& item : items.TablePtr()->ListPart())
    if (item.IsTable())
      if (std::optional<std::string> id = item.TablePtr()->RawGet("id").String())
        ids.push_back(*id);
  return ids;
}

// Gives an empty string when the value is no table or its id is no string; ChooseAnyCollection
// treats that like having chosen nothing.
std::string CollectionId(const Value& collection) {
  return collection.IsTable() ? collection.TablePtr()->RawGet("id").String().value_or("")
                              : std::string();
}

}  // namespace

// Gathers from the balance what CreateFindItemAdvice needs to know about a task. A missing item,
// object or type becomes an empty string, while the location id and the list of locations are
// handed on just as the balance returns them.
FindItemData CreateQuestTaskAdviceData(const std::string& quest_id, const std::string& task_id) {
  Assert(!quest_id.empty() && !task_id.empty(), "NIL_VALUE");
  return {Balance::GetQuestTaskConditionItemId(quest_id, task_id).value_or(""),
          Balance::GetQuestTaskBalanceObjectId(quest_id, task_id).value_or(""),
          Balance::GetQuestTaskConditionLocationId(quest_id, task_id),
          Balance::GetQuestTaskType(quest_id, task_id).value_or(""),
          Balance::GetQuestTaskBalanceLocations(quest_id, task_id)};
}

namespace {

// The button that opens the dialog, then the item's cell there (at `place`), its section opened
// and its row shown; the advice ends with the task.
Advice ItemCellAdvice(const std::string& quest_id, const std::string& task_id,
                      const std::string& item_id, const char* button, const char* opened,
                      std::string cell_path, int place) {
  Advice advice;
  advice.data = ItemAdviceData(quest_id, task_id, item_id);
  // The advice hangs on the task and not on its hints, so completing the task by other means ends
  // it too.
  advice.finish_condition = TaskCompleted(quest_id, task_id);
  // The order of the hints is the order of the player's steps: first the bottom bar's button, then
  // the cell in the dialog which that button opens.
  advice.hints.push_back(TaskButton(quest_id, task_id, button));
  Hint cell = BottomButton(opened, std::move(cell_path));
  cell.item_id = item_id;
  // Replaces the "down" set by BottomButton, since the side the hand comes from depends on where
  // the cell stands in the grid.
  cell.direction = ColumnDirection(place);
  // Runs when the cell's hint is shown: the section of the item's type is opened first, then the
  // page with the item. The item id comes from the hint, which is why it is stored there above.
  cell.on_show = [](const ActionContext& context, const Hint& self) {
    if (auto* dialog = dynamic_cast<ItemGrid*>(context.active_dialog)) {
      dialog->openSection(KindOf(self.item_id));
      dialog->setPageForItem(self.item_id);
    }
  };
  advice.hints.push_back(std::move(cell));
  return advice;
}

}  // namespace

Advice CreateBuyItemAdvice(const std::string& quest_id, const std::string& task_id,
                           const std::string& item_id) {
  // Path and place must both come from the shop here, as the inventory lays out the same item by
  // its own path and place.
  return ItemCellAdvice(quest_id, task_id, item_id, kShopButton, Action_MainShopDialogOpened,
                        GetItemShopPath(item_id), ItemPlaces::ShopPlace(item_id));
}

Advice CreateUseItemAdvice(const std::string& quest_id, const std::string& task_id,
                           const std::string& item_id) {
  return ItemCellAdvice(quest_id, task_id, item_id, kInventoryButton, Action_InventoryDialogOpened,
                        GetItemInventoryPath(item_id), ItemPlaces::InventoryPlace(item_id));
}

Advice CreateExpendMoneyAdvice() {
  Advice advice;
  // Opening the main shop is enough to end this advice; it does not wait until money is spent.
  // That is why a single hint suffices.
  advice.finish_condition = [](const ActionContext& context, const Hint&) {
    return context.action == Action_MainShopDialogOpened;
  };
  advice.hints.push_back(BottomBarHint(Action_QuestInfoDialogClosed, kShopButton));
  return advice;
}

Advice CreateGoToCollectionAdvice(const std::string& collection_id) {
  // Checked while the advice is built, so a wrong id shows up here and not later when the row is
  // to be pointed at. CreateQuestTaskAdvice passes an empty id when the task names no collection.
  Assert(CollectionsItemsBase::GetCollectionData(collection_id) != nullptr,
         "There is no collection '" + collection_id + "' for the advice");
  Advice advice;
  advice.hints.push_back(BottomBarHint(Action_QuestInfoDialogClosed, kCollectionsButton));
  // The collections dialog points at the collection's row with a pointer of its own; its list's
  // turn ends the advice.
  Hint row;
  row.start_action = Action_CollectionsDialogOpened;
  row.collection_id = collection_id;
  row.on_show = [](const ActionContext& context, const Hint& self) {
    Assert(context.screen != nullptr);
    DialogSteps::Do(DialogStepIds::kPointAtCollection, *context.screen, self.collection_id);
  };
  advice.hints.push_back(std::move(row));
  return advice;
}

// Picks the collection nearest to completion by the number of different items held. A collection
// held in full is returned at once, even if an earlier one has more items held; otherwise the
// highest count wins and a tie keeps the earlier one. With 2 of 5, 3 of 6 and 3 of 4 held, the
// second is chosen, because 3 is not greater than 3.
std::string ChooseAnyCollection() {
  const TableRef collections = CollectionsItemsBase::CollectionsDataBase();
  std::string chosen;
  int best = 0;
  // Without a collections base the loop runs over an empty list and the fallback id is returned.
  for (const Value& collection : collections ? collections->ListPart() : std::vector<Value>{}) {
    if (!collection.IsTable()) continue;
    const std::vector<std::string> items = CollectionItems(*collection.TablePtr());
    int held = 0;
    // Counts kinds, not pieces: five copies of one item add one.
    for (const std::string& item : items)
      if (User::GetItemQuantity(item) > 0) ++held;
    // The check for an empty list matters, as a collection without items would otherwise count as
    // complete with 0 of 0.
    if (!items.empty() && held == static_cast<int>(items.size())) return CollectionId(collection);
    // Since best starts at 0, a collection with nothing held is never chosen here.
    if (held > best) {
      best = held;
      chosen = CollectionId(collection);
    }
  }
  return chosen.empty() ? kFallbackCollection : chosen;
}

Advice CreateAnyCollectionCompleteAdvice() {
  Advice advice;
  advice.hints.push_back(BottomBarHint(Action_QuestInfoDialogClosed, kCollectionsButton));
  Hint row;
  row.start_action = Action_CollectionsDialogOpened;
  // Chosen once, when the advice is built; items gained or spent before the dialog opens do not
  // change the row.
  row.collection_id = ChooseAnyCollection();
  row.on_show = [](const ActionContext& context, const Hint& self) {
    auto* dialog = dynamic_cast<CollectionRows*>(context.active_dialog);
    // The place is looked up anew when the hint is shown, and without a dialog with rows, a place
    // or the base nothing is scrolled.
    const std::optional<int64_t> place =
        CollectionsItemsBase::GetCollectionIndex(self.collection_id);
    const TableRef collections = CollectionsItemsBase::CollectionsDataBase();
    if (!dialog || !place || !collections) return;
    const int64_t last = static_cast<int64_t>(collections->ListPart().size());
    // A place equal to the number of collections is lowered by one, the others pass unchanged:
    // with 12 collections, place 12 asks for row 11 and place 5 for row 5.
    dialog->ShowCollectionRow(static_cast<int>(*place == last ? *place - 1 : *place));
  };
  advice.hints.push_back(std::move(row));
  return advice;
}

// Lists the quests in the player's panel whose record has the given support type. The panel's keys
// are the quest ids; keys that are not strings and quests without a record or a support type are
// left out, so the result may be empty.
std::vector<std::string> QuestsOfSearchType(int64_t search_type) {
  std::vector<std::string> quests;
  const TableRef panel = User::GetAllowedQuestInPanel();
  if (!panel) return quests;
  for (const auto& [key, entry] : panel->Entries()) {
    if (!key.IsString()) continue;
    const auto [kind, record] = QuestManager::GetQuestTypeData(key.AsString());
    if (record && record->support_type && EnumNumber(*record->support_type) == search_type)
      quests.push_back(key.AsString());
  }
  return quests;
}

Advice CreateFindSpecificQuestTypeAdvice(int64_t search_type) {
  const std::vector<std::string> quests = QuestsOfSearchType(search_type);
  std::string quest;
  // The upper bound is the last index, so three quests draw from 0 to 2. The check keeps an empty
  // list from asking for a range of 0 to -1; the quest id then stays empty.
  if (!quests.empty())
    quest = quests[static_cast<std::size_t>(
        Random::NextInt(0, static_cast<int64_t>(quests.size()) - 1))];
  Advice advice;
  // The opening of any quest's info dialog ends the advice, not just that of the quest drawn
  // above.
  advice.finish_condition = [](const ActionContext& context, const Hint&) {
    return context.action == Action_QuestInfoDialogOpen;
  };
  Hint cell;
  cell.start_condition = [](const ActionContext& context, const Hint&) {
    return context.action == Action_QuestInfoDialogClosed ||
           context.action == Action_MainEventDialogClosed;
  };
  cell.quest_id = quest;
  // Without a matching quest the hint is still added, but it gets no places and its on_show
  // returns early, so it points at nothing.
  if (!quest.empty()) {
    // The id is captured by value because the function outlives this call. The button's place is
    // asked from the map whenever this runs, so it follows the panel's current layout.
    cell.places = [quest](const TownMap& map) {
      return map.quests ? std::vector<ControlPlace>{map.quests->QuestButtonPlace(quest)}
                        : std::vector<ControlPlace>();
    };
  }
  // Scrolls the panel to the chosen quest, whose button may lie outside the visible part.
  cell.on_show = [](const ActionContext& context, const Hint& self) {
    if (self.quest_id.empty()) return;
    if (const TownMap* map = TownMapOf(context.screen); map && map->quests)
      map->quests->ScrollQuestPanelToQuest(self.quest_id);
  };
  cell.on_finish = StopHousePointer;
  advice.hints.push_back(std::move(cell));
  return advice;
}

// Chooses the advice by the task's type. Types with no branch here give nullopt, which
// activateAdviceForQuest takes as nothing to advise.
std::optional<Advice> CreateQuestTaskAdvice(const std::string& quest_id,
                                            const std::string& task_id) {
  const std::string type = Balance::GetQuestTaskType(quest_id, task_id).value_or("");
  for (std::string_view find :
       {QuestType::FIND_ITEM, QuestType::RESEARCH, QuestType::FINDTOOL, QuestType::GAIN_EXPERIENCE,
        QuestType::EXPEND_ENERGY, QuestType::EXPEND_BONUS})
    if (type == find) return CreateFindItemAdvice(CreateQuestTaskAdviceData(quest_id, task_id));
  if (type == QuestType::COLLECTION)
    return CreateGoToCollectionAdvice(
        Balance::GetQuestTaskConditionCollectionId(quest_id, task_id).value_or(""));
  if (type == QuestType::USE_ITEM || type == QuestType::BUY_ITEM) {
    const std::string item = Balance::GetQuestTaskConditionItemId(quest_id, task_id).value_or("");
    // An item can be used only if the player has one. With a quantity of 2 the advice leads to the
    // inventory; with 0 a use-item task gets the buy-item advice and leads to the shop.
    if (type == QuestType::USE_ITEM && User::GetItemQuantity(item) > 0)
      return CreateUseItemAdvice(quest_id, task_id, item);
    return CreateBuyItemAdvice(quest_id, task_id, item);
  }
  if (type == QuestType::ANY_COLLECTION) return CreateAnyCollectionCompleteAdvice();
  if (type == QuestType::QUESTS) {
    const std::optional<int64_t> search = Balance::GetQuestSearchType(quest_id, task_id).Int();
    // A task without an integer search type is searched for with -1.
    return CreateFindSpecificQuestTypeAdvice(search.value_or(-1));
  }
  if (type == QuestType::EXPEND_MONEY) return CreateExpendMoneyAdvice();
  return std::nullopt;
}

void activateAdviceForQuest(const std::string& quest_id, const std::string& task_id) {
  // A running advice is not replaced. This comes before the assertion, so an unknown task is not
  // even looked at while the adviser is busy.
  if (!IsIdle()) return;
  Assert(QuestManager::GetQuestTaskData(quest_id, task_id) != nullptr,
         "Quest " + quest_id + "." + task_id + " for advice not found");
  if (std::optional<Advice> advice = CreateQuestTaskAdvice(quest_id, task_id))
    activateAdvice(std::move(*advice));
}

void activateAdviceForQuest(const std::string& quest_id, int task_index) {
  // Asked here as well, so that the index is not turned into an id for nothing. An index without a
  // task becomes an empty id, which the overload then has to find.
  if (!IsIdle()) return;
  activateAdviceForQuest(quest_id, QuestsAccess::GetTaskId(quest_id, task_index).value_or(""));
}

// Unlike activateAdviceForQuest, this does not ask IsIdle first and goes straight to
// activateAdvice. The search type is optional in the signature but required in fact.
void activateAdviceForSpecificQuestType(std::optional<SelectorSkins> search_type) {
  Assert(search_type.has_value(), "NIL_VALUE");
  activateAdvice(CreateFindSpecificQuestTypeAdvice(EnumNumber(*search_type)));
}

Advice CreatePuzzleAdvice(std::string_view puzzle_id) {
  Advice advice = CreateVisitLocationAdvice(puzzle_id);
  // Asked for from the tools' small shop, it starts once that shop has closed.
  Condition visit = advice.hints.front().start_condition;
  // Adds a second way to start and keeps the first: the earlier condition is held by value and
  // asked for every other action. This relies on CreateVisitLocationAdvice giving at least one
  // hint with a start condition set.
  advice.hints.front().start_condition = [visit](const ActionContext& context, const Hint& self) {
    return context.action == Action_ItemSmallShopDialogClosed || visit(context, self);
  };
  return advice;
}

// Goes to activateAdvice whether or not the adviser is idle, as the search-type variant does.
void activateAdviceForPuzzle(const std::string& puzzle_id) {
  Assert(!puzzle_id.empty(), "NIL_VALUE");
  activateAdvice(CreatePuzzleAdvice(puzzle_id));
}

}  // namespace qm::Adviser
