// Everything the tutorial remembers between runs: whether the player skipped it and whether it is
// completed (`skip_tutorial`, `tutorial_is_completed`), and in the section `tutorial` the stage
// cursor and whether its stage runs, the one-shot flags of the side tutorials, the counters that
// decide when a bonus hint tutorial is due, the records of quests with their own tutorial and the
// free data of the running stage. The `...In` forms work on another save tree (the save patches,
// a visited friend's copy) and tell no screen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"

namespace qm::User {

// Module state: the holder of the tutorial's active hold, reached through the current run.
struct TutorialHoldState {
  std::weak_ptr<const void> holder;
  bool stages_held = false;
};

// ---- skip, completion, cursor

// Three-valued, as stored: nothing (not decided), false (the tutorial runs), true (skipped).
std::optional<bool> isTutorialSkip();
std::optional<bool> isTutorialSkipIn(const TableRef& save);
void SetTutorialSkip(bool value);
std::optional<bool> isTutorialCompleted();
std::optional<bool> isTutorialCompletedIn(const TableRef& save);
void SetTutorialCompleted(bool value);
// `is_active` as stored, or true while a hold (below) stands.
std::optional<bool> isTutorialActive();
std::optional<bool> isTutorialActiveIn(const TableRef& save);
// `is_active` = active (false when none is given), then the current screen's OnSetTutorialActive.
void setTutorialActive(std::optional<bool> active = std::nullopt);
void setTutorialActiveIn(const TableRef& save, std::optional<bool> active);
// A stage of the tutorial runs: the tutorial is not skipped, the cursor stands on a stage and the
// tutorial is active.
bool isAnyTutorialStageActive();
// A mini-game's explanation and tour hold the tutorial active while they show, without writing
// the save: the stored flag keeps what they found, so a save written in between and their end both
// leave it as it was. The hold lasts until it is released or its holder is gone; a new holder
// takes the place of the old one. Each change tells the current screen (OnSetTutorialActive).
void HoldTutorialActive(const std::shared_ptr<const void>& holder);
void ReleaseTutorialActive(const void* holder);
bool IsTutorialActiveHeld();
// For a run that plays other features than the tutorial (the runner's --hold-tutorial): the
// tutorial's stages are held. The save's records of the tutorial stay as they are (a new
// player's: active), and so does every rule that reads them, but for the back key, which follows
// the rule of a player past the tutorial.
void HoldTutorialStages(bool on);
bool AreTutorialStagesHeld();
// Whether the back key follows the tutorial's rule (only a dialog that allows it closes): the
// tutorial is active and its stages are not held.
bool BackKeyFollowsTheTutorial();
// The stage cursor; nothing when the save holds no whole number there.
std::optional<int64_t> GetCurrentTutorialStage();
std::optional<int64_t> GetCurrentTutorialStageIn(const TableRef& save);
void SetCurrentTutorialStage(int64_t stage);
void SetCurrentTutorialStageIn(const TableRef& save, int64_t stage);
// `stage` + 1 (an unset cursor counts as 0).
void IncreaseCurrentTutorialStage();
// `stage_specific`: free data of the running stage; nil when absent.
void saveStageSpecificDataTable(const Value& stage_specific_data);
Value getStageSpecificDataTable();

// ---- derived answers

// True when the tutorial was skipped; otherwise `show_stamps` / `show_cats`.
bool ShouldShowStamps();
bool ShouldShowCats();
// A tutorial stage runs and the cursor is below the second house's entry.
bool isHideCombo();

// ---- one-shot flags (a getter reads absent as false)

bool getHoModeDialogStatus(std::string_view mode);  // creates `ho_mode_dialog` when missing
void setHoModeDialogStatus(std::string_view mode, bool value);
bool isCatsTutorialHintDialogShown();  // creates `dialogs` when missing
void setCatsTutorialHintDialog(bool value);
bool isFinalComboTutorialHintDialogShown();
void setFinalComboTutorialHintDialog(bool value);
bool getPuzzleBuyMovesTutorialDialogStatus();
void setPuzzleBuyMovesTutorialDialogStatus();
bool getPuzzleTimeTutorialDialogStatus();
void setPuzzleTimeTutorialDialogStatus();
void EnableShowStamps();
void EnableBlackCats();
bool IsHOCompleteTutorialShown();
void SetHOCompleteTutorialShown();
bool IsCollectionCompleteTutorialShown();
void SetCollectionCompleteTutorialShown();
bool DoGiveHoAward();
void SetGiveHoAward(bool value);
// The first scene's award added by hand at the first level-up (saves without a pending award).
bool IsFirstSceneAwardAdded();
void SetFirstSceneAwardAdded();
bool IsTotemTutorialStarted();
void SetTotemTutorialStarted();
bool IsTotemTutorialFinished();
void SetTotemTutorialFinished();
bool TotemAwardGiveDelayed();
void DelayTotemAwardGive(bool value);
bool IsSpringSearchItemsTutorialFinished();
void SetSpringSearchItemsTutorialFinished();
bool IsNewHouseMasteringTutorialFinished();
void SetNewHouseMasteringTutorialFinished();
bool DoShowNewHouseMasteringTutorial();
void DoNotShowNewHouseMasteringTutorial();
bool DoShowMoreHouseMasteringTutorial();
void DoNotShowMoreHouseMasteringTutorial();
bool IsMoreHouseMasteringTutorialFinished();
void SetMoreHouseMasteringTutorialFinished();
bool IsChangeUserNameTutorialFinished();
void SetChangeUserNameTutorialFinished();
bool IsWheelOfFortuneTutorialFinished();
void SetWheelOfFortuneTutorialFinished();
bool IsWheelOfFortuneBuyTokenTutorialFinished();
void SetWheelOfFortuneBuyTokenTutorialFinished();
bool IsReputationPanelTutorialFinished();
void SetReputationTutorialFinished();
bool IsVisitFriendsPanelTutorialFinished();
void SetVisitFriendsPanelTutorialFinished();
bool IsVisitFriendChargeLocationTutorialFinished();
void SetVisitFriendChargeLocationTutorialFinished();

// ---- event new-scene tutorials

// The key in `tutorial` of an event's new-scene flag; nothing for an event without one (AUTUMN,
// EASTER, HALLOWEEN_2014, VALENTINE).
std::optional<std::string_view> NewSceneTutorialKey(SelectorSkins event);
// True for an event without a flag; else the stored flag. Asserts a given event.
bool IsEventNewSceneTutorialFinished(std::optional<SelectorSkins> event);
// Stores true under the event's key; nothing for an event without one. Asserts a given event.
void SetEventNewSceneTutorialFinished(std::optional<SelectorSkins> event);
void SetEventNewSceneTutorialFinishedIn(const TableRef& save, SelectorSkins event);

// ---- bonus hint tutorials (`bonuses` → bonus id → {wait_time, bonus_hint_id_to_show,
// charg_given, tutorial_dlg_shown})

// Creates the bonus record and its missing fields. Asserts "Wrong bonus id" on a missing id.
void BonusTutorialInitialize(std::string_view bonus_id);
// Whether the bonus's hint tutorial is due in the current scene (see the tutorial rules); a
// qualifying bonus not yet due is marked to be counted at the next completed scene unless
// `check_only`.
bool checkBonusHintShowConditions(std::string_view bonus_id, bool check_only);
// The statistics count no use of the bonus. Asserts "wrong bonus id".
bool IsBonusNeverUsed(std::string_view bonus_id);
// The due test of a qualifying bonus (step 4 of the rules). Asserts "Wrong bonus id".
bool bonusTutorialStatusUpdate(std::string_view bonus_id, bool check_only);
int64_t getBonusTutorialHOWaitTimePast(std::string_view bonus_id);  // "Bonus is is unknown"
void increaseBonusWaitTime(std::string_view bonus_id);              // "Wrong bonus id"
void setBonusTutorialToIncreaseOnHOComplete(std::string_view bonus_id, bool value);
// The bonus ids marked to be counted, in no fixed order.
std::vector<std::string> getAllowedBonusesTutorialHOWaitTimeIncrease();
// Counts a completed scene for every marked bonus and clears its mark.
void increaseBonusTutorialHOWaitTimePast();
bool isBonusHintTutorialShown(std::string_view bonus_id);  // "Bonus is is unknown"
void setBonusHintTutorialShown(std::string_view bonus_id);
bool isBonusChargeGiven(std::string_view bonus_id);
void setBonusChargeGiven(std::string_view bonus_id);

// ---- quests with their own tutorial (`custom_quest` → quest id)

void InitializeCustomQuest(std::string_view quest_id);
void SetCustomQuestResourceGiven(std::string_view quest_id, bool value);
bool IsCustomQuestResourceGiven(std::string_view quest_id);
void SetCustomQuestTutorialFinished(std::string_view quest_id, bool value);
bool IsCustomQuestTutorialFinished(std::string_view quest_id);

}  // namespace qm::User
