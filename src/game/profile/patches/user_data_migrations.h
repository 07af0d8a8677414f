// Routines that several save patches share, or that one patch runs as a unit: the patch log line,
// rebuilding quest items, converting the chest offer packages, re-levelling location mastery,
// exchanging old items for collection items, moving daily quest data, removing winter action
// quests, deleting quests of previous versions, switching off an event's scene tutorial and
// keeping visited event locations unlocked. Each works on the save the calling operation selected
// and, where it needs profile operations, on the access of the same key.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/data/version/in_game_version.h"
#include "game/profile/patches/user_data_patch_access.h"

namespace qm::UserDataPatches {

// The direction of a patch operation, written into its log line.
enum class PatchDirection { Downgrade, Initialize, Upgrade };
// "downgrading", "initialization", "upgrading".
std::string_view PatchDirectionWord(PatchDirection direction);

// Writes "[user.data] <direction word> to <major>.<minor>.<revision>" to the engine log.
void LogPatchVersion(const InGameVersion& version, PatchDirection direction);

// The shipped data lists the routines read, each time they run (units below the game folder).
inline constexpr const char* kItemUpgradeListUnit =
    "assets/data/scripts/system/patch/user_data_item_upgrade_list";
inline constexpr const char* kQuestUpgradeListUnit =
    "assets/data/scripts/system/patch/user_data_quest_upgrade_list";
inline constexpr const char* kQuests16Unit = "assets/data/scripts/quest/quests_1_6";
// Reads a shipped data unit ("<unit>.tbl" in the game folder); a GameError naming the file and the
// line when it cannot be read.
TableRef LoadPatchData(std::string_view unit);

// The highest `index` among the records of `quest_items`; 0 when none has one.
double GetMaxQuestItemIndex(const TableRef& save);
// `quest_items` ends up holding exactly the items the panel quests seek, limits from the balance.
// A panel quest the balance no longer has is logged and seeks nothing.
void UpgradeQuestItems(const TableRef& save, PatchAccess& access);
// Swaps the wooden and silver package quantities once (marker `items.complects_converted`); true
// when it converted.
bool ChestOfferConvertion(const TableRef& save);
// Carries surplus mastery points of every location into the following levels; a location past the
// top level stays at the top, its points 100 below that level's need and never below 0.
void UpdateLocationMastering(const TableRef& save);
// Moves old items to their collection items by the item exchange list.
void UpgradeItemsSaveExchange(const TableRef& save);
// Moves the tasks of panel quests into `quests.daily_quest.data`.
void UpgradeDailyQuestsData(const TableRef& save);
// Drops completed winter 2014 quests from the quest-complete dialog (once per save, marker
// `winter_action_quests_fix`).
void CleanUpWinterActionQuests(const TableRef& save, PatchAccess& access);
// Deletes the quests of the old quest list from `quests.data` and the panel.
void DeleteUnusedQuestsFromPreviousVersions(const TableRef& save);
// Marks the event's new-scene tutorial finished and moves a cursor standing on one of the stages
// past the last of them, stopping the tutorial.
void DisableEventTutorialStage(SelectorSkins event, std::initializer_list<int> stages,
                               const TableRef& save, PatchAccess& access);
void DisableSpringTutorial(const TableRef& save, PatchAccess& access);
void DisableSummerTutorial(const TableRef& save, PatchAccess& access);
void DisableCircusTutorial(const TableRef& save, PatchAccess& access);
void DisableHarvestTutorial(const TableRef& save, PatchAccess& access);
void DisableHalloweenTutorial(const TableRef& save, PatchAccess& access);
void DisableWinterTutorial(const TableRef& save, PatchAccess& access);
void DisableFestivalTutorial(const TableRef& save, PatchAccess& access);
// Marks the visited event locations bought; the others' records are removed.
void UnlockVisitedEventLocations(const TableRef& save, PatchAccess& access);

}  // namespace qm::UserDataPatches
