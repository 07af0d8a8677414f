// `SupportQuests`: the lookups over the quest registry that the support mode's quest tools share.
// They find a quest by its tester's running number (`support_index`), list the quests of one
// release version or of one seasonal event, and hand out the quests of a tester's walk one at a
// time from the walk lists of the support state (`Support::ViewQuestsByVersion`,
// `Support::ViewQuestsBySupportType`). They keep nothing of their own and change nothing but
// those two lists.
//
// How the tools use them:
//   - the quest hub turns a typed number into a quest: `getQuestIdBySupportIndex(number)`; a
//     number no quest carries gives quest number 1, so a walk by numbers starts over;
//   - the walk dialogs show a quest's number with `getQuestSupportIndexById(id).value_or(1)` and
//     take the next quest of a walk with `getQuestIdFromVersionList()` or
//     `getQuestIdFromSupportTypeList()` (none once the list is used up);
//   - the version view fills the walk lists:
//       Support::ViewQuestsByVersion() = SupportQuests::getQuestsListByVersion("1.3");
//       Support::ViewQuestsBySupportType() = SupportQuests::getQuestsListBySupportType(skin);
//
// Every walk runs over the registry in its load order (`QuestManager::GetState().order`: the
// story-line quests, then the small-story ones). Nothing sorts, and nothing leaves out a quest
// that is completed, viewed, not released or not allowed. Versions are compared as text: "1.1"
// and "1.10" are different versions, and a quest without `update_ver` is of "1.0".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/constants/game_constants.h"

namespace qm::SupportQuests {

// The id of the quest whose `support_index` equals the number (1 when none is given); when no
// quest carries it, the id of quest number 1; none when that is missing too. A number that is
// no whole number (1.5) is carried by no quest.
std::optional<std::string> getQuestIdBySupportIndex(std::optional<double> support_index = 1);

// The quest's `support_index`; none for an id the registry lacks or a quest without a number.
std::optional<int64_t> getQuestSupportIndexById(std::string_view quest_id);

// The ids of every registered quest whose `update_ver` ("1.0" when absent) is the text.
std::vector<std::string> getQuestsListByVersion(std::string_view version);

// The ids of every registered quest of the seasonal event; a quest without `support_type`
// belongs to no event.
std::vector<std::string> getQuestsListBySupportType(SelectorSkins event);

// Takes the first id off `Support::ViewQuestsByVersion()`; none when the list is empty.
std::optional<std::string> getQuestIdFromVersionList();

// Takes the first id off `Support::ViewQuestsBySupportType()`; none when the list is empty.
std::optional<std::string> getQuestIdFromSupportTypeList();

}  // namespace qm::SupportQuests
