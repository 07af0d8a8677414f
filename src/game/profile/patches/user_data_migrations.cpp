// The shared routines of the save patches.
#include "game/profile/patches/user_data_migrations.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/data_text.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/text_files.h"
#include "game/data/balance/balance_drops.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_quests.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"

namespace qm::UserDataPatches {

namespace {

// Changes a loaded save in place, one routine for each kind of data that a version step has to
// convert. The routines take the root table of the save; those that also touch house items, dialog
// queues, purchases or tutorial state do so through `PatchAccess`. Lists of what to exchange or
// delete come from data files read by `LoadPatchData`. Damage that cannot be converted is reported
// by throwing `GameError`, and since changes are written as the work goes on, those made before
// the throw remain. Two routines leave a marker in the save so that they take effect only once.
constexpr int kGoldPlus = EnumNumber(HOMastering::GoldPlus);
// Mastery levels run from 0 to GoldPlus (8); a saved level beyond this is damage, not a shift.
constexpr int kAbsurdMasteryLevel = 1000;

void Log(const std::string& text) {
  engine::WriteLog(text);
}

std::string Text(std::string_view s) {
  return std::string(s);
}

// A quantity field: 0 when absent; another kind is an error of the save.
double QuantityOrZero(const TableRef& record, std::string_view path) {
  Value q = record->Get("quantity");
  if (q.IsNil()) return 0;
  if (!q.IsNumber()) throw GameError("[user.data] " + Text(path) + ".quantity is not a number");
  return q.AsNumber();
}

// The whole-number list index a balance list is read at; nothing for a number that is not one.
std::optional<int64_t> WholeIndex(double level) {
  // 3.0 gives 3, while 2.5, NaN and infinity give nothing. The finite test also protects the cast,
  // which is undefined for such values.
  if (!std::isfinite(level) || std::floor(level) != level) return std::nullopt;
  return static_cast<int64_t>(level);
}

}  // namespace

std::string_view PatchDirectionWord(PatchDirection direction) {
  switch (direction) {
    case PatchDirection::Downgrade:
      return "downgrading";
    case PatchDirection::Initialize:
      return "initialization";
    case PatchDirection::Upgrade:
      return "upgrading";
  }
  return "";
}

void LogPatchVersion(const InGameVersion& version, PatchDirection direction) {
  Log("[user.data] " + Text(PatchDirectionWord(direction)) + " to " + version.ToString());
}

TableRef LoadPatchData(std::string_view unit) {
  const std::string path = engine::ResolveFilePathIn(engine::FolderKind::Game, Text(unit) + ".tbl");
  // A unit that cannot be read stops the patch with an error, as an empty table in its place would
  // look like a list with nothing to do.
  DataReadResult read = engine::ReadDataFile(path);
  if (!read) throw GameError("[user.data] " + read.error);
  return read.table;
}

// ---------------------------------------------------------------- quest items

double GetMaxQuestItemIndex(const TableRef& save) {
  Assert(save != nullptr);
  TableRef items = TableOrNull(save, "quest_items");
  // Starting from 0 makes the first item of an empty save get index 1 in `UpgradeQuestItems`.
  double highest = 0;
  if (!items) return highest;
  for (const auto& [id, record] : items->Entries()) {
    // Damaged entries are passed over instead of reported, since a record without a usable index
    // cannot affect the ranking.
    if (!record.IsTable()) continue;
    Value index = record.TablePtr()->Get("index");
    if (index.IsNumber()) highest = std::max(highest, index.AsNumber());
  }
  return highest;
}

namespace {

// An item a panel quest seeks, with its attempt limit and the task that seeks it.
struct SoughtItem {
  std::string item;
  std::optional<double> limit;
  Balance::Ref task;
};

std::vector<SoughtItem> CollectSoughtItems(const TableRef& save) {
  TableRef quests = RequireTable(save, "quests", "quests");
  TableRef panel = RequireTable(quests, "in_panel", "quests.in_panel");
  std::vector<SoughtItem> sought;
  // Maps each item to its slot in `sought`, so that an item wanted by several tasks is listed only
  // once.
  std::unordered_map<std::string, std::size_t> position;
  for (const auto& [key, entry] : panel->KeyedEntries()) {
    if (!key.IsString()) continue;
    const std::string& quest_id = key.AsString();
    Balance::Ref quest = Balance::getQuestData(quest_id);
    if (quest.IsNil()) {
      // A quest this game no longer has: it seeks nothing, and the 1.8.0 patch deletes it.
      Log("[user.data] quest '" + quest_id +
          "' of the quest panel has no balance record; its items are not sought");
      continue;
    }
    for (const auto& [task_id, task] : quest.Get("tasks").Entries()) {
      Balance::Ref condition = task.Get("condition");
      std::optional<std::string> type = condition.Get("type").String();
      if (!type || *type != QuestType::FIND_ITEM) continue;
      Balance::Ref argument = condition.Get("argument");
      std::optional<std::string> item = argument.Get("item_id").String();
      if (!item)
        throw GameError("[user.data] task '" + ValueText(task_id) + "' of quest '" + quest_id +
                        "' names no item");
      std::optional<double> limit = argument.Get("max_attempts_count").Number();
      // The task's own limit comes first; the balance's limit for the item's group is used only
      // when the task names none.
      if (!limit) limit = Balance::GetQuestItemMaxAttemptsCount(Balance::GetItemGroup(*item));
      SoughtItem noted{*item, limit, task};
      // `emplace` leaves an existing entry alone, so a repeated item keeps its first place in the
      // order but takes the limit and task of its last occurrence. Items met as A, B, A end as A
      // with the data of the third, then B.
      auto [it, inserted] = position.emplace(*item, sought.size());
      if (inserted) {
        sought.push_back(std::move(noted));
      } else {
        sought[it->second] = std::move(noted);  // the task met last wins
      }
    }
  }
  return sought;
}

void SetLimit(Table& record, const std::optional<double>& limit) {
  // Nil is written when there is no limit, so that a limit from the old save does not survive in a
  // record that was carried over.
  record.Set("max_attempts_count", limit ? Value(*limit) : Value());
}

}  // namespace

void UpgradeQuestItems(const TableRef& save, PatchAccess& access) {
  Assert(save != nullptr);
  // Collected before `quest_items` is replaced: this step can throw on a damaged panel, and the
  // player's old records are then still in place.
  std::vector<SoughtItem> sought = CollectSoughtItems(save);
  // The old records are only read from here on (the save holds a new table), so they need no copy
  // of their own; each record placed back is a deep copy.
  TableRef old_items = TableOrNull(save, "quest_items");
  // The empty table stands in for a missing one, so both passes below can look items up without
  // testing for null. Old records that no panel quest seeks are not put back and so leave the
  // save.
  TableRef kept = old_items ? old_items : Table::New();
  save->Set("quest_items", Table::New());
  TableRef items = RequireTable(save, "quest_items", "quest_items");
  // Records the save held go back first, so that new items rank after them (younger).
  for (const SoughtItem& s : sought) {
    Value held = kept->Get(s.item);
    if (!held.IsTable()) continue;
    TableRef record = DeepCopy(held.AsTable());
    SetLimit(*record, s.limit);
    items->Set(s.item, record);
  }
  for (const SoughtItem& s : sought) {
    if (kept->Get(s.item).IsTable()) continue;
    TableRef record = Table::New();
    // The highest index is read from the table being rebuilt, so each new record must be stored
    // before the next is numbered. With 3 and 7 carried over, the new items get 8 and then 9.
    record->Set("index", 1 + GetMaxQuestItemIndex(save));
    record->Set("count", 0);
    SetLimit(*record, s.limit);
    record->Set("attempts_count", 0);
    items->Set(s.item, record);
    std::optional<std::string> scene = s.task.Get("ho_scene_data").String();
    // An item whose task names no scene needs only its record; the rest of the step places the
    // item in a house, and for that the house id is required.
    if (!scene) continue;
    std::optional<std::string> house = s.task.Get("select_object_id").String();
    if (!house) throw GameError("[user.data] the task seeking '" + s.item + "' names no house");
    access.AddItemForObtainInHouseTable(*house, *scene, s.item, HouseItemType::QUEST_TYPE);
  }
}

// ---------------------------------------------------------------- chest offer packages

bool ChestOfferConvertion(const TableRef& save) {
  Assert(save != nullptr);
  TableRef items = TableOrNull(save, "items");
  // The marker is essential, because the conversion is a swap and a second run would undo the
  // first.
  if (!items || !items->Get("complects_converted").IsNil()) return false;
  TableRef complect = TableOrNull(items, "complect");
  // Returns without setting the marker, so a save that gains its packages later can still be
  // converted.
  if (!complect) return false;
  TableRef wooden = EnsureTable(complect, "complect_item_wooden_package",
                                "items.complect.complect_item_wooden_package");
  TableRef silver = EnsureTable(complect, "complect_item_silver_package",
                                "items.complect.complect_item_silver_package");
  // Both quantities are read before either is written, otherwise the second write would put back
  // the value just stored. It also means that a quantity of the wrong kind throws while both are
  // unchanged. Three wooden and one silver become one wooden and three silver.
  const double wooden_quantity = QuantityOrZero(wooden, "complect_item_wooden_package");
  const double silver_quantity = QuantityOrZero(silver, "complect_item_silver_package");
  wooden->Set("quantity", silver_quantity);
  silver->Set("quantity", wooden_quantity);
  items->Set("complects_converted", true);
  Log("#Complects convertion is done");
  return true;
}

// ---------------------------------------------------------------- location mastery

void UpdateLocationMastering(const TableRef& save) {
  Assert(save != nullptr);
  TableRef scenes = RequireTable(save, "ho_scenes", "ho_scenes");
  for (const auto& [key, entry] : scenes->Entries()) {
    if (!entry.IsTable()) continue;
    Table& record = *entry.TablePtr();
    Value level_value = record.Get("mastering_level");
    Value points_value = record.Get("mastering_sub_level");
    // A location that lacks either the level or the points has no mastery to recompute and is left
    // as it is.
    if (level_value.IsNil() || points_value.IsNil()) continue;
    const std::string location = ValueText(key);
    if (!level_value.IsNumber() || !points_value.IsNumber())
      throw GameError("[user.data] the mastery of " + location + " is not a number");
    double level = level_value.AsNumber();
    double points = points_value.AsNumber();
    // A level above the top (the 1.4 to 1.6 shift leaves such levels) is capped below; only a
    // level no save can hold is refused.
    if (!WholeIndex(level) || level < 0 || level > kAbsurdMasteryLevel)
      throw GameError("[user.data] mastering_level " + ValueText(level_value) + " of " + location +
                      " is not a mastery level");
    // Gives the points needed to leave a level. A gap in the balance is an error, because the loop
    // below could not decide whether to go on without a number.
    auto need_at = [&](double at) {
      std::optional<double> need =
          Balance::GetNumberOfMasteringSubLevels(location, static_cast<int64_t>(at));
      if (!need)
        throw GameError("[user.data] the balance gives no mastery points for level " +
                        FormatNumber14(at) + " of " + location);
      return *need;
    };
    double delta = 0;
    // Points that cover a level's need are spent and raise the level until the rest is too small.
    // If levels 2, 3 and 4 need 100, 150 and 200, then level 2 with 270 points goes to level 3
    // with 170, then to level 4 with 20, and stops there.
    do {
      delta = points - need_at(level);
      // Points that exactly meet the need also raise the level, leaving 0 points; the loop
      // condition then ends the work, as `delta` is not above 0.
      if (delta >= 0) {
        points = delta;
        level += 1;
      }
      if (level > kGoldPlus) {
        // 100 below the top's need, and never below 0.
        level = kGoldPlus;
        // Keeping the points below the need is what ends the loop: for a need of 500 they become
        // 400, and if another round follows, its `delta` is -100. For a need of 60 the lower bound
        // gives 0 instead of -40.
        points = std::max(0.0, need_at(kGoldPlus) - 100);
      }
    } while (delta > 0);
    // Level and points are written together and only when one of them has changed, so a record
    // that is already in order is not touched.
    if (level != level_value.AsNumber() || points != points_value.AsNumber()) {
      record.Set("mastering_level", level);
      record.Set("mastering_sub_level", points);
    }
  }
}

// ---------------------------------------------------------------- item exchange

void UpgradeItemsSaveExchange(const TableRef& save) {
  Assert(save != nullptr);
  TableRef list = LoadPatchData(kItemUpgradeListUnit);
  TableRef items = RequireTable(save, "items", "items");
  // Counts from 1 and serves only to name the faulty entry in the error text.
  std::size_t position = 0;
  for (const Value& entry : list->ListPart()) {
    ++position;
    Value old_type = GetPath(entry, {"old", "type"});
    Value old_id = GetPath(entry, {"old", "id"});
    Value collection_id = GetPath(entry, {"new", "collection_id"});
    Value new_id = GetPath(entry, {"new", "id"});
    if (!old_type.IsString() || !old_id.IsString() || !collection_id.IsString() ||
        !new_id.IsString())
      throw GameError("[user.data] entry " + std::to_string(position) +
                      " of the item exchange list needs old.type, old.id, new.collection_id and "
                      "new.id");
    TableRef kind = TableOrNull(items, old_type);
    Value old_record = kind ? kind->Get(old_id) : Value();
    // The player never had the old item, so neither the collection nor the new record is created
    // for this entry.
    if (old_record.IsNil()) continue;
    TableRef collections = RequireTable(items, "collections", "items.collections");
    TableRef collection =
        EnsureTable(collections, collection_id, "items.collections." + collection_id.AsString());
    Value new_record = collection->Get(new_id);
    Value old_quantity = old_record.IsTable() ? old_record.TablePtr()->Get("quantity") : Value();
    Value new_quantity = new_record.IsTable() ? new_record.TablePtr()->Get("quantity") : Value();
    // Quantities are added only when both records have one: 2 old and 3 new pieces make 5, and the
    // new record keeps its other fields. In the other case the whole old record takes the new
    // place, replacing whatever was there.
    if (old_quantity.IsNumber() && new_quantity.IsNumber()) {
      new_record.TablePtr()->Set("quantity", new_quantity.AsNumber() + old_quantity.AsNumber());
    } else {
      collection->Set(new_id, old_record);
    }
    // `kind` cannot be null here, since a record was found in it. With the old entry gone, another
    // run of the list skips this item instead of adding its quantity again.
    kind->Set(old_id, Value());
  }
}

// ---------------------------------------------------------------- quests

void UpgradeDailyQuestsData(const TableRef& save) {
  Assert(save != nullptr);
  TableRef quests = RequireTable(save, "quests", "quests");
  TableRef panel = RequireTable(quests, "in_panel", "quests.in_panel");
  TableRef daily = EnsureTable(quests, "daily_quest", "quests.daily_quest");
  TableRef daily_data = EnsureTable(daily, "data", "quests.daily_quest.data");
  for (const auto& [quest_id, entry] : panel->Entries()) {
    if (!entry.IsTable()) continue;
    TableRef data = TableOrNull(entry.AsTable(), "data");
    Value tasks = data ? data->Get("Tasks") : Value();
    // Only panel quests that hold `Tasks` are converted; the `data` of the others stays where it
    // is.
    if (tasks.IsNil()) continue;
    // The tasks are copied to their new place before `data` is cleared on the next line. Only
    // `Tasks` is carried over, so any other field of that `data` goes with it.
    daily_data->Set(quest_id, Table::Map({{"Tasks", DeepCopy(tasks)}}));
    entry.TablePtr()->Set("data", Value());
  }
}

namespace {

// Quest ids of both maps of the release 1.6 quest data whose event is the winter 2014 event.
std::unordered_set<std::string> WinterQuests() {
  TableRef data = LoadPatchData(kQuests16Unit);
  std::unordered_set<std::string> winter;
  for (const char* map : {"story_line_quests", "small_story_quests"}) {
    TableRef quests = TableOrNull(data, map);
    if (!quests) continue;
    for (const auto& [id, quest] : quests->Entries()) {
      Value type = GetPath(quest, {"support_type"});
      // The id has to be text because the queue is later compared with it by text, and quests
      // whose event type is absent or not a number are not taken for winter quests.
      if (id.IsString() && type.IsNumber() &&
          type.AsNumber() == EnumNumber(SelectorSkins::WINTER_2014))
        winter.insert(id.AsString());
    }
  }
  return winter;
}

// Position (1 = first) of the first entry of the list whose `id` is the text; 0 when none is.
std::size_t FirstEntryWithId(const Table& list, std::string_view id) {
  std::size_t position = 0;
  for (const Value& entry : list.ListPart()) {
    ++position;
    Value v = GetPath(entry, {"id"});
    if (v.IsString() && v.AsString() == id) return position;
  }
  return 0;
}

}  // namespace

void CleanUpWinterActionQuests(const TableRef& save, PatchAccess& access) {
  Assert(save != nullptr);
  if (!save->Get("winter_action_quests_fix").IsNil()) return;
  // Set before the queue is looked up, so a save without a queue is also marked and is not
  // examined again.
  save->Set("winter_action_quests_fix", true);
  const std::unordered_set<std::string> winter = WinterQuests();
  constexpr std::string_view kDialog = "quest_complete_dlg";
  TableRef dialogs = TableOrNull(save, "dialogs");
  TableRef dialog = dialogs ? TableOrNull(dialogs, Text(kDialog)) : nullptr;
  TableRef queue = dialog ? TableOrNull(dialog, "quest_id_queue") : nullptr;
  if (!queue) return;
  TableRef rebuilt = Table::New();
  std::size_t dropped = 0;
  // The ids that stay are appended in their old order. An entry that is not text cannot be a
  // winter quest and is kept as well.
  for (const Value& id : queue->ListPart()) {
    if (id.IsString() && winter.count(id.AsString())) {
      Log("# Winter Quest : '" + id.AsString() + "' removed from queue");
      ++dropped;
    } else {
      rebuilt->Append(id);
    }
  }
  dialog->Set("quest_id_queue", rebuilt);
  // Without a removed quest, the dialog's current `quest_id` and the screen's queue still match
  // the list, so neither is touched.
  if (dropped == 0) return;
  Log("# Winter Completed Quests: " + std::to_string(dropped));
  if (rebuilt->Length() > 0) {
    // The removed quests may include the one the dialog was about to show, so it is pointed at the
    // first of those that remain.
    dialog->Set("quest_id", rebuilt->ListPart().front());
    Log("# Set Quest: " + ValueText(rebuilt->ListPart().front()));
  }
  const std::string screen(LocationsId::SelectorScreen);
  // One waiting dialog is taken out for each quest dropped: two dropped quests remove up to two
  // dialogs and leave those of the other quests.
  for (std::size_t i = 0; i < dropped; ++i) {
    Log("# Remove Quest Complete Dialog");
    // The queue and the position are looked up afresh in each round, because a removal shifts the
    // entries behind it. Positions count from 1, so 0 can stand for no such dialog.
    TableRef list = access.GetScreenQueue(screen);
    std::size_t position = list ? FirstEntryWithId(*list, kDialog) : 0;
    if (position > 0) access.RemoveDialogFromQueue(screen, position);
  }
}

void DeleteUnusedQuestsFromPreviousVersions(const TableRef& save) {
  Assert(save != nullptr);
  TableRef list = LoadPatchData(kQuestUpgradeListUnit);
  TableRef quests = RequireTable(save, "quests", "quests");
  // Either table may be missing; the loop then cleans only the one that exists.
  TableRef data = TableOrNull(quests, "data");
  TableRef panel = TableOrNull(quests, "in_panel");
  for (const Value& id : list->ListPart()) {
    // The list comes from a data file, and an entry that is not text is ignored.
    if (!id.IsString()) continue;
    if (data && !data->Get(id).IsNil()) {
      Log("#[user.data] Old unused quest found: " + id.AsString());
      data->Set(id, Value());
    }
    if (panel && !panel->Get(id).IsNil()) {
      Log("#[user.data] Old unused quest found in panel: " + id.AsString());
      panel->Set(id, Value());
    }
  }
}

// ---------------------------------------------------------------- event tutorials

void DisableEventTutorialStage(SelectorSkins event, std::initializer_list<int> stages,
                               const TableRef& save, PatchAccess& access) {
  Assert(save != nullptr);
  // At least one stage is needed, since the last one is read below through `stages.end() - 1`.
  Assert(stages.size() > 0);
  // Done before any test of the current stage, so the event's scene tutorial is marked finished
  // even for a player who is in the middle of another one.
  access.SetEventNewSceneTutorialFinished(event);
  Value stage = access.GetCurrentTutorialStage();
  if (!stage.IsNumber()) return;
  // A player at a stage outside the list keeps both the stage and the active flag, so an unrelated
  // tutorial goes on undisturbed.
  if (std::find(stages.begin(), stages.end(), stage.AsNumber()) == stages.end()) return;
  // Moves to the stage after the last one listed, not after the current one, so the stages must be
  // given in rising order. With stages 20 and 21 listed, a player at either goes to 22.
  access.SetCurrentTutorialStage(*(stages.end() - 1) + 1);
  access.setTutorialActive(false);
}

void DisableSpringTutorial(const TableRef& save, PatchAccess& access) {
  Log("#[user.data] Spring Tutorial disabled");
  // Spring is the one event here with two stages; a player at the first skips the search stage
  // too, as the last one listed decides where to go on.
  DisableEventTutorialStage(
      SelectorSkins::SPRING,
      {Tutorial::Stage_ShowSpringLocationTutorial, Tutorial::Stage_ShowSpringSearchItemsTutorial},
      save, access);
}

void DisableSummerTutorial(const TableRef& save, PatchAccess& access) {
  Log("#[user.data] Summer Tutorial disabled");
  // With a single stage listed, only a player exactly at it is moved, to the number that follows
  // it. The events below work in the same way.
  DisableEventTutorialStage(SelectorSkins::SUMMER, {Tutorial::Stage_ShowSummerLocationTutorial},
                            save, access);
}

void DisableCircusTutorial(const TableRef& save, PatchAccess& access) {
  Log("#[user.data] Circus Tutorial disabled");
  DisableEventTutorialStage(SelectorSkins::CIRCUS, {Tutorial::Stage_ShowCircusLocationTutorial},
                            save, access);
}

void DisableHarvestTutorial(const TableRef& save, PatchAccess& access) {
  Log("#[user.data] Harvest Tutorial disabled");
  DisableEventTutorialStage(SelectorSkins::HARVEST, {Tutorial::Stage_ShowHarvestLocationTutorial},
                            save, access);
}

void DisableHalloweenTutorial(const TableRef& save, PatchAccess& access) {
  Log("#[user.data] Halloween Tutorial disabled");
  DisableEventTutorialStage(SelectorSkins::HALLOWEEN,
                            {Tutorial::Stage_ShowHalloweenLocationTutorial}, save, access);
}

void DisableWinterTutorial(const TableRef& save, PatchAccess& access) {
  Log("#[user.data] Winter Tutorial disabled");
  DisableEventTutorialStage(SelectorSkins::WINTER, {Tutorial::Stage_ShowWinterLocationTutorial},
                            save, access);
}

void DisableFestivalTutorial(const TableRef& save, PatchAccess& access) {
  Log("#[user.data] Festival Tutorial disabled");
  DisableEventTutorialStage(SelectorSkins::FESTIVAL, {Tutorial::Stage_ShowFestivalLocationTutorial},
                            save, access);
}

// ---------------------------------------------------------------- event locations

void UnlockVisitedEventLocations(const TableRef& save, PatchAccess& access) {
  Assert(save != nullptr);
  for (const char* location : {"ChristmasLocation", "SpringLocation", "IselandLocation",
                               "FarmLocation", "VillageLocation"}) {
    // A visited location is recorded as purchased, so the player keeps access to it.
    if (access.IsLocationUnlockedAndVisited(location)) {
      access.SetLocationPurchase(location);
    } else {
      // The whole record of an unvisited location is dropped, its mastery fields included.
      // `ho_scenes` is asked for only in this branch, so a save where all five were visited is not
      // required to have it here.
      RequireTable(save, "ho_scenes", "ho_scenes")->Set(location, Value());
    }
  }
}

}  // namespace qm::UserDataPatches
