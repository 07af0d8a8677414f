// The support mode's lookups over the quest registry.
#include "game/rules/support/support_quests.h"

#include "game/common/support/support_values.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/managers/quests_access.h"

namespace qm::SupportQuests {

namespace {

// Every registered quest in the registry's load order, with its record.
template <class Visit>
void ForEachQuest(Visit&& visit) {
  const QuestManager::State& state = QuestManager::GetState();
  // The order list fixes the sequence and the map supplies the record; an id without a record is
  // passed over.
  for (const std::string& id : state.order) {
    auto it = state.quests.find(id);
    if (it != state.quests.end()) visit(id, it->second);
  }
}

// Works on the caller's list by reference, so the removal lasts: a list of a, b gives a, then b,
// then none.
std::optional<std::string> TakeFirst(std::vector<std::string>& list) {
  if (list.empty()) return std::nullopt;
  // The id is moved out before the erase, which would otherwise destroy it.
  std::string first = std::move(list.front());
  list.erase(list.begin());
  return first;
}

}  // namespace

std::optional<std::string> getQuestIdBySupportIndex(std::optional<double> support_index) {
  const double wanted = support_index.value_or(1);
  std::optional<std::string> found;
  std::optional<std::string> first;
  ForEachQuest([&](const std::string& id, const QuestRecord& record) {
    // The walk has no early exit, so once a match is found the remaining quests are ignored here;
    // with duplicate numbers the earliest in load order wins.
    if (found || !record.support_index) return;
    // Compared as doubles so that 1.5 matches nothing; cutting the wanted number to an integer
    // would turn it into 1.
    const double number = static_cast<double>(*record.support_index);
    if (number == wanted) found = id;
    // The fallback is gathered in the same pass: with quests numbered 4, 1 and 7 and a wanted 9,
    // `found` stays empty and the second quest is returned.
    if (*record.support_index == 1 && !first) first = id;
  });
  return found ? found : first;
}

std::optional<int64_t> getQuestSupportIndexById(std::string_view quest_id) {
  if (quest_id.empty()) return std::nullopt;
  const QuestRecord* record = QuestsAccess::GetQuestData(quest_id);
  return record ? record->support_index : std::nullopt;
}

std::vector<std::string> getQuestsListByVersion(std::string_view version) {
  std::vector<std::string> ids;
  ForEachQuest([&](const std::string& id, const QuestRecord& record) {
    // Asking for the default version therefore lists both the quests that name it and those that
    // name none.
    const std::string_view quest_version = record.update_ver
                                               ? std::string_view(*record.update_ver)
                                               : std::string_view(QuestsAccess::kDefaultVersion);
    if (quest_version == version) ids.push_back(id);
  });
  return ids;
}

std::vector<std::string> getQuestsListBySupportType(SelectorSkins event) {
  std::vector<std::string> ids;
  ForEachQuest([&](const std::string& id, const QuestRecord& record) {
    // The presence test must come first, since reading an empty optional is undefined.
    if (record.support_type && *record.support_type == event) ids.push_back(id);
  });
  return ids;
}

std::optional<std::string> getQuestIdFromVersionList() {
  return TakeFirst(Support::ViewQuestsByVersion());
}

std::optional<std::string> getQuestIdFromSupportTypeList() {
  return TakeFirst(Support::ViewQuestsBySupportType());
}

}  // namespace qm::SupportQuests
