// The accessors of the quest records.
#include "game/rules/managers/quests_access.h"

#include "core/error.h"
#include "game/rules/managers/quest_callables.h"
#include "game/rules/managers/quest_manager.h"

namespace qm::QuestsAccess {

namespace {

const QuestRecord* Record(std::string_view quest_id) {
  Assert(!quest_id.empty());
  const auto& quests = QuestManager::GetState().quests;
  auto it = quests.find(quest_id);
  return it == quests.end() ? nullptr : &it->second;
}

std::string TextOr(const std::optional<std::string>& text) {
  return text ? *text : std::string(kTextNotFound);
}

const QuestRecord* RecordForText(std::string_view quest_id) {
  return quest_id.empty() ? nullptr : Record(quest_id);
}

// The task by index (from 1) when given, else the first with the id.
const QuestTaskRecord* FindTask(std::string_view quest_id, std::string_view task_id,
                                std::optional<int> task_index) {
  const QuestRecord* record = Record(quest_id);
  if (!record) return nullptr;
  if (task_index) {
    if (*task_index < 1 || static_cast<std::size_t>(*task_index) > record->Tasks.size())
      return nullptr;
    return &record->Tasks[static_cast<std::size_t>(*task_index - 1)];
  }
  if (task_id.empty()) return nullptr;
  for (const QuestTaskRecord& task : record->Tasks)
    if (task.id == task_id) return &task;
  return nullptr;
}

}  // namespace

const QuestRecord* GetQuestData(std::string_view quest_id) {
  return Record(quest_id);
}

bool IsQuestExist(std::string_view quest_id) {
  return Record(quest_id) != nullptr;
}

std::string GetQuestUpdateVersion(std::string_view quest_id) {
  const QuestRecord* record = Record(quest_id);
  return record && record->update_ver ? *record->update_ver : std::string(kDefaultVersion);
}

SelectorSkins GetQuestEventType(std::string_view quest_id) {
  const QuestRecord* record = Record(quest_id);
  return record && record->support_type ? *record->support_type : SelectorSkins::AUTUMN;
}

std::string GetQuestTitle(std::string_view quest_id) {
  const QuestRecord* record = RecordForText(quest_id);
  return record ? TextOr(record->title) : kTextNotFound;
}

std::string GetQuestDetails(std::string_view quest_id) {
  const QuestRecord* record = RecordForText(quest_id);
  return record ? TextOr(record->details) : kTextNotFound;
}

std::string GetQuestCompleteDetails(std::string_view quest_id) {
  const QuestRecord* record = RecordForText(quest_id);
  return record ? TextOr(record->complete_details) : kTextNotFound;
}

std::string GetQuestHint(std::string_view quest_id) {
  const QuestRecord* record = RecordForText(quest_id);
  return record ? TextOr(record->hint) : kTextNotFound;
}

bool DoShowHint(std::string_view quest_id) {
  const QuestRecord* record = Record(quest_id);
  return !(record && record->no_hint);
}

bool DoShowTaskButton(std::string_view quest_id, std::string_view task_id,
                      std::optional<int> task_index) {
  const QuestTaskRecord* task = FindTask(quest_id, task_id, task_index);
  return !(task && task->no_button);
}

QuestTaskRecord GetTaskData(std::string_view quest_id, std::string_view task_id,
                            std::optional<int> task_index) {
  const QuestTaskRecord* task = FindTask(quest_id, task_id, task_index);
  return task ? *task : QuestTaskRecord{};
}

std::optional<std::string> GetTaskId(std::string_view quest_id, std::optional<int> task_index) {
  Assert(task_index.has_value());
  const QuestTaskRecord* task = FindTask(quest_id, "", task_index);
  return task ? std::optional<std::string>(task->id) : std::nullopt;
}

std::optional<std::string> GetTaskImage(std::string_view quest_id, std::string_view task_id,
                                        std::optional<int> task_index) {
  return GetTaskData(quest_id, task_id, task_index).img;
}

std::optional<std::string> GetTaskButtonText(std::string_view quest_id, std::string_view task_id,
                                             std::optional<int> task_index) {
  return GetTaskData(quest_id, task_id, task_index).btn_lbl;
}

std::optional<std::string> GetQuestPanelSprite(std::string_view quest_id) {
  const QuestRecord* record = Record(quest_id);
  return record ? record->panel_spr : std::nullopt;
}

void StartTaskFunction(std::string_view quest_id, std::string_view /*task_id*/,
                       std::optional<int> task_index, engine::Screen& screen,
                       const QuestTaskMap& map) {
  if (!task_index) return;
  const QuestTaskRecord* task = FindTask(quest_id, "", task_index);
  if (task && task->func) QuestCallables::RunAction(*task->func, screen, map);
}

}  // namespace qm::QuestsAccess
