// `QuestsAccess`: the accessors of the registered quest records, with their defaults. A call
// without a quest id is an assertion, except the text getters, which give kTextNotFound.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/common/constants/game_constants.h"
#include "game/rules/managers/quest_records.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm::engine {
class Screen;
}

namespace qm::QuestsAccess {

inline constexpr const char* kTextNotFound = "TEXT NOT FOUND!";
inline constexpr const char* kDefaultVersion = "1.0";

const QuestRecord* GetQuestData(std::string_view quest_id);
bool IsQuestExist(std::string_view quest_id);
// `update_ver`; "1.0" without a record or a version.
std::string GetQuestUpdateVersion(std::string_view quest_id);
// `support_type`; AUTUMN without a record or an event.
SelectorSkins GetQuestEventType(std::string_view quest_id);
std::string GetQuestTitle(std::string_view quest_id);
std::string GetQuestDetails(std::string_view quest_id);
std::string GetQuestCompleteDetails(std::string_view quest_id);
std::string GetQuestHint(std::string_view quest_id);
// False when the record sets `no_hint`; true otherwise, also for an unregistered quest.
bool DoShowHint(std::string_view quest_id);
// False when the task (by index from 1 when given, else the first with the id) sets `no_button`;
// true in every other case.
bool DoShowTaskButton(std::string_view quest_id, std::string_view task_id,
                      std::optional<int> task_index);
// A copy of the task record (by index when given, else the first with the id); an empty record
// when there is no such task.
QuestTaskRecord GetTaskData(std::string_view quest_id, std::string_view task_id,
                            std::optional<int> task_index);
// The id of the task at the index; none for an unregistered quest or an index past the tasks.
// The index is asserted.
std::optional<std::string> GetTaskId(std::string_view quest_id, std::optional<int> task_index);
std::optional<std::string> GetTaskImage(std::string_view quest_id, std::string_view task_id,
                                        std::optional<int> task_index);
std::optional<std::string> GetTaskButtonText(std::string_view quest_id, std::string_view task_id,
                                             std::optional<int> task_index);
// `panel_spr`, none for an unregistered quest.
std::optional<std::string> GetQuestPanelSprite(std::string_view quest_id);
// Runs the action of the task at the index on the screen (with the town map's slices when it is
// the map) when it has one; nothing without an index.
void StartTaskFunction(std::string_view quest_id, std::string_view task_id,
                       std::optional<int> task_index, engine::Screen& screen,
                       const QuestTaskMap& map);

}  // namespace qm::QuestsAccess
