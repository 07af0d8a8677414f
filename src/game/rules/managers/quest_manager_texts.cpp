// Quest texts and icons from the quest templates: the quest's main task, the title, hint and giver
// it gives, the text and icon of each task, the icon of the quest's cell, the stand-in for the
// icons of the quest interface content pack, and the quest's id for analytics.
//
// The templates' texts (`string`, `label`, `text`) are ids of the string table's quest texts.
#include <algorithm>

#include "core/error.h"
#include "core/safe_format.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_puzzles.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/items_data/collections_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/utils/utils_downloads.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"

namespace qm::QuestManager {

namespace {

constexpr const char* kDefault = "Default";
constexpr const char* kGiverHouse = "house";

// A lookup in something that is not a table gives nil, so lookups can be nested without a check at
// each level, and a missing level simply makes the whole chain nil.
Value At(const Value& table, const Value& key) {
  const Table* t = table.TablePtr();
  return t ? t->RawGet(key) : Value();
}

Value Templates(const char* entry) {
  return At(Value(GetState().templates), entry);
}

std::string QuestText(const std::string& id) {
  return GetString(kQuestTextSection, id);
}

// The field holds a text id, not the text. A field that is missing or not a text gives none, which
// lets callers tell a missing template from an empty text.
std::optional<std::string> TextField(const Value& record, const char* field) {
  const std::optional<std::string> id = At(record, field).String();
  return id ? std::optional<std::string>(QuestText(*id)) : std::nullopt;
}

// A template record {string, do_format}: its text, formatted with the value when asked.
std::optional<std::string> Templated(const Value& record, const std::optional<std::string>& value) {
  std::optional<std::string> text = TextField(record, "string");
  if (!text) return std::nullopt;
  // A pattern that asks for a value but gets none is formatted with an empty text, so the
  // placeholder does not reach the player.
  if (IsTrue(At(record, "do_format"))) return SafeFormat(*text, value.value_or(""));
  return text;
}

// The task preference of the cell's icon; none for the other types.
std::optional<int> IconPreference(const std::string& type) {
  // The numbers are ranks, and the higher one wins in GenerateQuestPanelIconUsingTemplate: a
  // FIND_ITEM task (4) gives the cell its icon before a BUY_ITEM task (3), wherever they stand in
  // the quest.
  if (type == QuestType::RESEARCH) return 0;
  if (type == QuestType::COLLECTION) return 1;
  if (type == QuestType::USE_ITEM) return 2;
  if (type == QuestType::BUY_ITEM) return 3;
  if (type == QuestType::FIND_ITEM) return 4;
  return std::nullopt;
}

std::string TaskTypeOf(std::string_view quest_id, std::string_view task_id) {
  return Balance::GetQuestTaskType(quest_id, task_id).value_or("");
}

std::string HouseName(const std::optional<std::string>& house_id) {
  // The house is looked up before its name is asked, so a task without a house or with an unknown
  // one gives an empty name.
  if (!house_id || !Locations::GetHouseData(*house_id)) return {};
  return Locations::GetHouseName(*house_id);
}

// The name of a task's collection: its record's name, the placeholder's id for the placeholder.
std::optional<std::string> CollectionName(const std::optional<std::string>& collection_id) {
  if (!collection_id) return std::nullopt;
  // The placeholder is answered before the lookup, so it needs no record among the collections.
  // Any other id without a record fails the assertion below.
  if (*collection_id == CollectionId::Default) return std::string(CollectionId::Default);
  TableRef record = CollectionsItemsBase::GetCollectionData(*collection_id);
  Assert(record != nullptr, "[quest] no collection '" + *collection_id + "'");
  return record->RawGet("name").String();
}

Value GiverEntry(std::string_view quest_id) {
  const QuestRecord* record = QuestsAccess::GetQuestData(quest_id);
  if (!record || !record->giver_type) return Value();
  // For an ordinary giver type this is the entry with sprite, icon and label. For the house type
  // it is a table keyed by house id, which is why the giver functions ask GivenByHouse first and
  // then go one level deeper through HouseGiver.
  return At(Templates("QuestGiverInfo"), *record->giver_type);
}

bool GivenByHouse(std::string_view quest_id) {
  const QuestRecord* record = QuestsAccess::GetQuestData(quest_id);
  return record && record->giver_type == std::optional<std::string>(kGiverHouse);
}

Value HouseGiver(std::string_view quest_id) {
  // The house is not stored with the giver; it is the balance object of the quest's main task.
  // Without a main task or a house the result is nil, and the sprite and icon come out empty.
  const std::optional<std::string> house = DetermineQuestInfoBasedOnTask(quest_id).house_id;
  return house ? At(At(Templates("QuestGiverInfo"), kGiverHouse), *house) : Value();
}

}  // namespace

// Generated texts are for quests registered under either kind. A quest left out at loading is in
// neither set and gives false.
bool doGenerateQuestText(std::string_view quest_id) {
  return GetState().story_line.count(quest_id) > 0 || GetState().small_story.count(quest_id) > 0;
}

MainTaskInfo DetermineQuestInfoBasedOnTask(std::string_view quest_id) {
  MainTaskInfo info;
  const QuestRecord* record = QuestsAccess::GetQuestData(quest_id);
  if (!record) return info;
  // The task settings of the balance, visited in the record's order.
  std::optional<std::string> main_task;
  // Kept beside the task id so that each later task can be compared with the present choice
  // without asking the balance again.
  std::string main_type;
  for (const QuestTaskRecord& task : record->Tasks) {
    // A task that the balance does not know cannot become the main task, even when it stands first
    // in the record.
    if (Balance::GetQuestTaskBalanceSettings(quest_id, task.id).IsNil()) continue;
    const std::string type = TaskTypeOf(quest_id, task.id);
    // The first task stands unless a later one of another type outranks it. FIND_ITEM gives way to
    // any other type, and RESEARCH gives way to COLLECTION. FIND_ITEM, RESEARCH, COLLECTION
    // therefore ends at COLLECTION after two replacements, while BUY_ITEM followed by RESEARCH
    // stays at BUY_ITEM.
    const bool replaces = main_task && type != main_type &&
                          (main_type == QuestType::FIND_ITEM ||
                           (main_type == QuestType::RESEARCH && type == QuestType::COLLECTION));
    if (!main_task || replaces) {
      main_task = task.id;
      main_type = type;
    }
  }
  // Without a main task the fields stay unset, and callers must test task_id before they use the
  // rest.
  if (!main_task) return info;
  info.task_id = main_task;
  info.quest_type = main_type;
  info.quest_mode = Balance::GetQuestTaskConditionHOMode(quest_id, *main_task).Raw();
  info.quest_regime = Balance::GetQuestTaskConditionHORegime(quest_id, *main_task);
  info.house_id = Balance::GetQuestTaskBalanceObjectId(quest_id, *main_task);
  return info;
}

// The hint and title need a main task and stay unset without one. The giver's sprite, icon and
// name are filled in either way, since they follow from the quest's giver.
QuestTexts GenerateQuestTextUsingTemplate(std::string_view quest_id) {
  QuestTexts texts;
  const MainTaskInfo main = DetermineQuestInfoBasedOnTask(quest_id);
  if (main.task_id) {
    const std::string type = main.quest_type.value_or("");
    const std::optional<std::string> collection =
        CollectionName(Balance::GetQuestTaskConditionCollectionId(quest_id, *main.task_id));
    const std::optional<std::string> item =
        Balance::GetQuestTaskConditionItemId(quest_id, *main.task_id);
    // The puzzle hint is tried first because it is the more specific: it applies when the main
    // task's item is locked behind a puzzle that has a template. Otherwise the hint follows from
    // the task type, with the collection's name as its value.
    texts.hint = GeneratePuzzleQuestHint(type, item);
    if (!texts.hint) texts.hint = GenerateQuestHint(type, collection);
    texts.title = GenerateQuestTitle(type, HouseName(main.house_id));
  }
  texts.quest_giver_img = GenerateQuestGiverSprite(quest_id);
  texts.quest_giver_icon = GenerateQuestGiverIcon(quest_id);
  texts.quest_giver =
      SafeFormat(QuestText("lbl_quest_giver_template_1"), GenerateQuestGiverName(quest_id));
  return texts;
}

std::optional<std::string> GeneratePuzzleQuestHint(std::string_view /*task_type*/,
                                                   const std::optional<std::string>& item_id) {
  const std::optional<std::string> puzzle = Balance::GetPuzzleIdByLockedItem(item_id);
  if (!puzzle) return std::nullopt;
  // A puzzle without a template of its own gives none, which sends the caller on to the hint by
  // task type.
  const Value entry = At(Templates("puzzle_quest_hint_template"), *puzzle);
  if (entry.IsNil()) return std::nullopt;
  // A pattern takes the name of the mini-game.
  return Templated(entry, CommonLocations::GetLocationName(*puzzle));
}

std::optional<std::string> GenerateQuestTitle(std::string_view task_type,
                                              const std::optional<std::string>& value) {
  // The title value is the house name when it comes from GenerateQuestTextUsingTemplate. A task
  // type without a template gives none; the Default template is not tried here, and
  // GenerateDefaultTitle offers it separately.
  const Value entry = At(Templates("quest_title_templates"), task_type);
  return entry.IsNil() ? std::nullopt : Templated(entry, value);
}

std::optional<std::string> GenerateQuestHint(std::string_view task_type,
                                             const std::optional<std::string>& value) {
  const Value entry = At(Templates("quest_hint_template"), task_type);
  return entry.IsNil() ? std::nullopt : Templated(entry, value);
}

std::optional<std::string> GenerateQuestGiverSprite(std::string_view quest_id) {
  // A house's sprite is found under its id inside the house entry, other givers' directly under
  // their type. No default replaces a missing one here.
  if (GivenByHouse(quest_id)) return At(HouseGiver(quest_id), "sprite").String();
  return At(GiverEntry(quest_id), "sprite").String();
}

std::string GenerateQuestGiverIcon(std::string_view quest_id) {
  if (GivenByHouse(quest_id)) return At(HouseGiver(quest_id), "icon").String().value_or("");
  return At(GiverEntry(quest_id), "icon").String().value_or("");
}

std::string GenerateQuestGiverName(std::string_view quest_id) {
  // A house giver is named by the house itself, so its template entry needs no label; the other
  // givers take their label's text.
  if (GivenByHouse(quest_id)) return HouseName(DetermineQuestInfoBasedOnTask(quest_id).house_id);
  return TextField(GiverEntry(quest_id), "label").value_or("");
}

std::optional<std::string> GenerateDefaultQuestGiverSprite() {
  return At(At(Templates("QuestGiverInfo"), kDefault), "sprite").String();
}

std::string GenerateDefaultQuestGiverIcon() {
  return At(At(Templates("QuestGiverInfo"), kDefault), "icon").String().value_or("");
}

std::string GenerateDefaultQuestGiverName() {
  return TextField(At(Templates("QuestGiverInfo"), kDefault), "label").value_or("");
}

std::string GenerateDefaultTitle() {
  // No value is passed, so a default template that asks for formatting gets an empty text in its
  // place.
  return Templated(At(Templates("quest_title_templates"), kDefault), std::nullopt).value_or("");
}

std::string GenerateDefaultHint() {
  return Templated(At(Templates("quest_hint_template"), kDefault), std::nullopt).value_or("");
}

// The description templates are nested by task type, then mode, then regime, and the three
// functions here each open one level. A missing level fails an assertion, unlike the title and
// hint templates, whose absence just gives no text.
TableRef GetTaskDescInfo(std::string_view task_type) {
  const Value entry = At(Templates("TaskDescriptionTemplates"), task_type);
  Assert(entry.IsTable(), "There is no task description for such task type");
  return entry.AsTable();
}

TableRef GetTaskDescInfoBasedOnMode(std::string_view task_type, const Value& mode) {
  // A task without a mode is described as a Day task, so the templates need a Day entry for each
  // type looked up this way.
  const Value key = mode.IsNil() ? Value(EnumNumber(HOMode::Day)) : mode;
  const Value entry = At(Value(GetTaskDescInfo(task_type)), key);
  Assert(entry.IsTable(), "There is no task description for such HO mode");
  return entry.AsTable();
}

TableRef GetTaskDescInfoBasedOnModeAndRegime(std::string_view task_type, const Value& mode,
                                             const Value& regime) {
  const Value entry = At(Value(GetTaskDescInfoBasedOnMode(task_type, mode)), regime);
  Assert(entry.IsTable(), "There is no task description for such HO regime");
  return entry.AsTable();
}

TaskTexts GenerateTaskDescUsingTemplate(std::string_view quest_id, std::string_view task_id) {
  // The task must have balance settings. The texts are built from its conditions there, and
  // without them not even its type would be known.
  Assert(
      !Balance::GetQuestTaskBalanceSettings(quest_id, task_id).IsNil(),
      "Quest '" + std::string(quest_id) + "' task '" + std::string(task_id) + "' data not found.");
  TaskTexts texts;
  const std::string type = TaskTypeOf(quest_id, task_id);
  const std::optional<std::string> item = Balance::GetQuestTaskConditionItemId(quest_id, task_id);
  // An item without a name shows its id instead, so the description still says which item is
  // meant; a task without an item gives an empty name.
  auto item_name = [&] { return item ? CommonItems::GetItemName(*item).value_or(*item) : ""; };
  auto item_sprite = [&] { return item ? CommonItems::GetItemSprite(*item) : std::nullopt; };
  if (type == QuestType::FIND_ITEM) {
    texts.task_desc = SafeFormat(QuestText("lbl_quest_task_desc_template_1"), item_name());
    texts.img = item_sprite();
    if (quest_id == kBlackCatQuest) {
      const QuestRecord* record = QuestsAccess::GetQuestData(quest_id);
      if (record && !record->Tasks.empty() && record->Tasks.front().img)
        texts.img = record->Tasks.front().img;
    }
    if (item)
      if (std::optional<std::string> stand_in = CollectionsItemsBase::GetItemDLCSprite(*item))
        texts.img = stand_in;
  } else if (type == QuestType::BUY_ITEM) {
    texts.task_desc = SafeFormat(QuestText("lbl_quest_task_desc_template_9"), item_name());
    texts.img = item_sprite();
  } else if (type == QuestType::USE_ITEM) {
    texts.task_desc = SafeFormat(QuestText("lbl_quest_task_desc_template_10"), item_name());
    texts.img = item_sprite();
  } else if (type == QuestType::COLLECTION) {
    const std::optional<std::string> collection =
        Balance::GetQuestTaskConditionCollectionId(quest_id, task_id);
    if (collection == std::optional<std::string>(CollectionId::Default)) {
      texts.task_desc = std::string(CollectionId::Default);
      texts.img = "quest_icon_change_name_spr";
    } else {
      // A collection task shows the sprite of the collection's final item, so a collection without
      // one fails the assertion below instead of giving a task without a picture.
      const std::optional<std::string> final_item =
          collection ? CollectionsItemsBase::GetFinalItemIdByCollectionId(*collection)
                     : std::nullopt;
      Assert(final_item.has_value(),
             "[quest] collection '" + collection.value_or("") + "' has no final item");
      texts.task_desc = SafeFormat(QuestText("lbl_quest_task_desc_template_8"),
                                   CollectionName(collection).value_or(""));
      texts.img = CommonItems::GetItemSprite(*final_item);
      if (std::optional<std::string> stand_in = CollectionsItemsBase::GetItemDLCSprite(*final_item))
        texts.img = stand_in;
    }
  } else if (type == QuestType::RESEARCH) {
    const Balance::Ref modes = Balance::GetQuestTaskConditionHOMode(quest_id, task_id);
    // A task may list several modes, but one description has to serve them all, so the first entry
    // chooses it. Without a table of modes the value is nil and the lookup falls back to Day.
    const Value mode = modes.IsTable() ? modes.Get(Value(1)).Raw() : Value();
    const std::optional<int64_t> regime = Balance::GetQuestTaskConditionHORegime(quest_id, task_id);
    // A task without a regime is looked up under the number of HORegime::None, so the templates
    // must hold an entry for it. The location is put into the text afterwards and has no part in
    // the choice.
    const TableRef entry = GetTaskDescInfoBasedOnModeAndRegime(
        type, mode, Value(regime ? *regime : EnumNumber(HORegime::None)));
    const std::optional<std::string> location =
        Balance::GetQuestTaskConditionLocationId(quest_id, task_id);
    if (std::optional<std::string> text = TextField(Value(entry), "text"))
      texts.task_desc =
          SafeFormat(*text, location ? CommonLocations::GetLocationName(*location) : "");
    texts.img = entry->RawGet("sprite").String();
  } else if (type == QuestType::SEARCH_LOCATION) {
    const std::optional<std::string> location =
        Balance::GetQuestTaskConditionLocationId(quest_id, task_id);
    texts.task_desc = SafeFormat(QuestText("lbl_quest_task_desc_template_2"),
                                 location ? CommonLocations::GetLocationName(*location) : "");
  } else if (type == QuestType::QUESTS) {
    texts.task_desc = QuestText("lbl_quest_task_desc_template_17");
    texts.img = "icon_christmas_event_spr";
  }
  // A type without a branch above returns empty texts. GenerateQuestPanelIconUsingTemplate counts
  // on the missing image to turn to the record's own.
  return texts;
}

std::string GenerateQuestPanelIconUsingTemplate(std::string_view quest_id) {
  const QuestRecord* record = QuestsAccess::GetQuestData(quest_id);
  if (!record || record->Tasks.empty()) return {};
  const QuestTaskRecord* candidate = nullptr;
  std::optional<int> best;
  // Each task is the candidate until one with a preference was seen; then only a strictly
  // higher preference replaces it.
  for (const QuestTaskRecord& task : record->Tasks) {
    const std::optional<int> preference = IconPreference(TaskTypeOf(quest_id, task.id));
    // With QUESTS, RESEARCH and BUY_ITEM tasks, the first is the candidate without a preference,
    // RESEARCH replaces it with 0, and BUY_ITEM wins with 3. Of equal preferences the earlier task
    // stays. If no task has a preference, the last one is the candidate.
    if (!best || (preference && *preference > *best)) {
      candidate = &task;
      best = preference;
    }
  }
  // The candidate is set by now, because the list is not empty and the first pass of the loop
  // takes its task. It must have balance settings, or the call fails its assertion.
  const TaskTexts generated = GenerateTaskDescUsingTemplate(quest_id, candidate->id);
  std::optional<std::string> icon;
  if (generated.img) {
    // The quest's own panel sprite goes before the generated image for this one quest, and only if
    // the record has one. Other quests use the generated image even when their record names a
    // panel sprite.
    icon = quest_id == kBlackCatQuest && record->panel_spr ? record->panel_spr : generated.img;
  } else {
    icon = candidate->img;
  }
  return icon.value_or("");
}

std::string GetQuestDLCIcon(const std::string& sprite_id) {
  const bool interface_icon =
      std::find(std::begin(kQuestInterfaceIcons), std::end(kQuestInterfaceIcons), sprite_id) !=
      std::end(kQuestInterfaceIcons);
  if (interface_icon && Utils::IsDLCPackMissing(DownloadPackId::QuestInterface))
    return kDefaultQuestIcon;
  return sprite_id;
}

// Takes the house directly, for callers that know it without a quest whose main task would give
// it.
std::optional<std::string> GetHouseQuestGiverSprite(std::string_view house_id) {
  return At(At(At(Templates("QuestGiverInfo"), kGiverHouse), house_id), "sprite").String();
}

std::string GetQuestLogId(std::string_view quest_id) {
  const SelectorSkins event = QuestsAccess::GetQuestEventType(quest_id);
  const std::optional<std::string_view> name = FindKeyedId(KalvoLogCause::EventId, event);
  // The plain quest id is used for the AUTUMN event and for events without a name in the log's
  // table. Other events are put in front of the id with an underscore, which keeps their quests
  // apart in the log.
  if (event == SelectorSkins::AUTUMN || !name || name->empty()) return std::string(quest_id);
  return std::string(*name) + "_" + std::string(quest_id);
}

}  // namespace qm::QuestManager
