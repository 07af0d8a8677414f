// Tutorial records.
#include "game/profile/user/user_tutorial.h"

#include "core/error.h"
#include "core/run.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_statistics.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Stores the tutorial's progress in a save tree and derives answers from it. Two flags sit at the
// root of the save; the rest lives in the `tutorial` section, which SectionIn creates on demand. A
// hold kept in the run's TutorialHoldState, outside the save, can make the tutorial count as
// active. Bonus hints work as a loop: checkBonusHintShowConditions marks a qualifying bonus,
// increaseBonusTutorialHOWaitTimePast counts the marked ones and clears the marks, and after
// enough rounds the check answers true. The bonus record must exist before its other calls, and
// BonusTutorialInitialize makes it.
constexpr const char* kWrongBonus = "Wrong bonus id";
constexpr const char* kUnknownBonus = "Bonus is is unknown";

const TableRef& Save() {
  return UserSaves::Data();
}

TableRef SectionIn(const TableRef& save) {
  // Ensure makes the section when it is missing, so even a read such as isTutorialActiveIn can add
  // an empty `tutorial` to the save it is given.
  return UserRecords::Ensure(save, "tutorial", "");
}

TableRef Section() {
  return SectionIn(Save());
}

bool Flag(const char* key) {
  return UserRecords::Flag(*Section(), key);
}

void SetFlag(const char* key, bool value) {
  Section()->Set(key, value);
}

TableRef Child(const char* key) {
  return UserRecords::Ensure(Section(), key, "tutorial");
}

bool ChildFlag(const char* map, std::string_view key) {
  return UserRecords::Flag(*Child(map), Value(key));
}

void SetChildFlag(const char* map, std::string_view key, bool value) {
  Child(map)->Set(Value(key), value);
}

TableRef BonusRecord(std::string_view bonus_id) {
  // Null for an empty id lets NeedBonus fail with the caller's message, just as for an unknown id.
  // A lookup may create the `bonuses` map, but not the bonus's own record.
  if (bonus_id.empty()) return nullptr;
  return UserRecords::Child(Child("bonuses"), Value(bonus_id), "tutorial.bonuses");
}

TableRef NeedBonus(std::string_view bonus_id, const char* message) {
  TableRef record = BonusRecord(bonus_id);
  Assert(record != nullptr, message);
  return record;
}

int64_t WaitTime(const TableRef& record, std::string_view bonus_id) {
  return UserRecords::WholeNumber(*record, "wait_time", "tutorial.bonuses." + std::string(bonus_id))
      .value_or(0);
}

// The scene condition of a bonus's hint tutorial in the current scene.
bool SceneConditionHolds(std::string_view bonus_id) {
  std::optional<std::string> location = GetCurrentScreenId();
  // Without a current screen no bonus qualifies, not even PHOTO, which accepts every scene below.
  if (!location || location->empty()) return false;
  if (bonus_id == GameBonusId::HINT || bonus_id == GameBonusId::DAY) return IsNightMode(*location);
  if (bonus_id == GameBonusId::PALETTE) return IsTextRegime(*location) && !IsDiffMode(*location);
  if (bonus_id == GameBonusId::MAGIC_BALL) return !IsDiffMode(*location);
  if (bonus_id == GameBonusId::PHOTO) return true;
  if (bonus_id == GameBonusId::SUN) return IsIceMode(*location);
  return false;
}

TableRef CustomQuest(std::string_view quest_id) {
  // Creating the record first lets Require succeed for a quest met for the first time. The getters
  // come through here too, so asking about a quest also leaves a record for it.
  InitializeCustomQuest(quest_id);
  return UserRecords::Require(Child("custom_quest"), Value(quest_id), "tutorial.custom_quest");
}

}  // namespace

// ---------------------------------------------------------------- skip, completion, cursor

std::optional<bool> isTutorialSkip() {
  return isTutorialSkipIn(Save());
}

std::optional<bool> isTutorialSkipIn(const TableRef& save) {
  return UserRecords::OptionalFlag(*save, "skip_tutorial");
}

void SetTutorialSkip(bool value) {
  Save()->Set("skip_tutorial", value);
}

std::optional<bool> isTutorialCompleted() {
  return isTutorialCompletedIn(Save());
}

std::optional<bool> isTutorialCompletedIn(const TableRef& save) {
  return UserRecords::OptionalFlag(*save, "tutorial_is_completed");
}

void SetTutorialCompleted(bool value) {
  Save()->Set("tutorial_is_completed", value);
}

std::optional<bool> isTutorialActive() {
  // The hold is looked at first and wins over a stored false. isTutorialActiveIn knows nothing of
  // holds, so the two can differ while one stands.
  if (IsTutorialActiveHeld()) return true;
  return isTutorialActiveIn(Save());
}

bool isAnyTutorialStageActive() {
  // Both flags are compared with exact values. While the skip is undecided nothing is stored,
  // which is not false, so no stage counts as running.
  return isTutorialSkip() == std::optional<bool>(false) && GetCurrentTutorialStage().has_value() &&
         isTutorialActive() == std::optional<bool>(true);
}

std::optional<bool> isTutorialActiveIn(const TableRef& save) {
  return UserRecords::OptionalFlag(*SectionIn(save), "is_active");
}

namespace {

// Tells the screen that shows whether the tutorial runs.
void TellScreen(bool active) {
  if (auto* screen = CurrentScreenHook<ProfileHooksScreen>()) screen->OnSetTutorialActive(active);
}

void TellScreenActive() {
  // Sends the combined answer, not the fact that a hold came or went. When a hold is released
  // while the stored flag is true, the screen is still told true.
  TellScreen(isTutorialActive().value_or(false));
}

}  // namespace

void setTutorialActive(std::optional<bool> active) {
  setTutorialActiveIn(Save(), active);
  TellScreen(active.value_or(false));
}

void setTutorialActiveIn(const TableRef& save, std::optional<bool> active) {
  SectionIn(save)->Set("is_active", active.value_or(false));
}

void HoldTutorialActive(const std::shared_ptr<const void>& holder) {
  Assert(holder != nullptr);
  // A weak reference, so the hold does not keep its holder alive. Once the holder is destroyed,
  // IsTutorialActiveHeld turns false without a release call.
  Run().Get<TutorialHoldState>().holder = holder;
  TellScreenActive();
}

void ReleaseTutorialActive(const void* holder) {
  TutorialHoldState& hold = Run().Get<TutorialHoldState>();
  // Only the current holder can release. If A holds and B then takes over, A's late release
  // returns here and B's hold stays.
  if (hold.holder.lock().get() != holder) return;
  hold.holder.reset();
  TellScreenActive();
}

bool IsTutorialActiveHeld() {
  return !Run().Get<TutorialHoldState>().holder.expired();
}

void HoldTutorialStages(bool on) {
  Run().Get<TutorialHoldState>().stages_held = on;
}

bool AreTutorialStagesHeld() {
  return Run().Get<TutorialHoldState>().stages_held;
}

bool BackKeyFollowsTheTutorial() {
  return isTutorialActive().value_or(false) && !AreTutorialStagesHeld();
}

std::optional<int64_t> GetCurrentTutorialStage() {
  return GetCurrentTutorialStageIn(Save());
}

std::optional<int64_t> GetCurrentTutorialStageIn(const TableRef& save) {
  Value stage = SectionIn(save)->Get("stage");
  if (!stage.IsInteger()) return std::nullopt;
  return stage.AsInt();
}

void SetCurrentTutorialStage(int64_t stage) {
  SetCurrentTutorialStageIn(Save(), stage);
}

void SetCurrentTutorialStageIn(const TableRef& save, int64_t stage) {
  SectionIn(save)->Set("stage", stage);
}

void IncreaseCurrentTutorialStage() {
  SetCurrentTutorialStage(GetCurrentTutorialStage().value_or(0) + 1);
}

void saveStageSpecificDataTable(const Value& stage_specific_data) {
  Section()->Set("stage_specific", stage_specific_data);
}

Value getStageSpecificDataTable() {
  return Section()->Get("stage_specific");
}

// ---------------------------------------------------------------- derived answers

bool ShouldShowStamps() {
  // An undecided skip is not equal to true, so it falls through to the flag that EnableShowStamps
  // sets.
  return isTutorialSkip() == true || Flag("show_stamps");
}

bool ShouldShowCats() {
  return isTutorialSkip() == true || Flag("show_cats");
}

bool isHideCombo() {
  // The first test already proves that a stage is stored, so the fallback 0 never decides the
  // result. Once the tutorial is skipped or inactive, the combo is not hidden, whatever the cursor
  // says.
  return isAnyTutorialStageActive() &&
         GetCurrentTutorialStage().value_or(0) < Tutorial::Stage_EnterSecondHouse;
}

// ---------------------------------------------------------------- one-shot flags

bool getHoModeDialogStatus(std::string_view mode) {
  return ChildFlag("ho_mode_dialog", mode);
}
void setHoModeDialogStatus(std::string_view mode, bool value) {
  SetChildFlag("ho_mode_dialog", mode, value);
}
bool isCatsTutorialHintDialogShown() {
  return ChildFlag("dialogs", "cats_dialog_tutorial_dialog");
}
void setCatsTutorialHintDialog(bool value) {
  SetChildFlag("dialogs", "cats_dialog_tutorial_dialog", value);
}
bool isFinalComboTutorialHintDialogShown() {
  return ChildFlag("dialogs", "final_combo_tutorial_dialog");
}
void setFinalComboTutorialHintDialog(bool value) {
  SetChildFlag("dialogs", "final_combo_tutorial_dialog", value);
}
bool getPuzzleBuyMovesTutorialDialogStatus() {
  return Flag("show_buy_moves_dlg");
}
void setPuzzleBuyMovesTutorialDialogStatus() {
  // Takes no value, so it can only switch the flag on. The other one-shot setters without a
  // parameter do the same, except the two DoNotShow ones, which write false.
  SetFlag("show_buy_moves_dlg", true);
}
bool getPuzzleTimeTutorialDialogStatus() {
  return Flag("show_puzzle_time_dlg");
}
void setPuzzleTimeTutorialDialogStatus() {
  SetFlag("show_puzzle_time_dlg", true);
}
void EnableShowStamps() {
  SetFlag("show_stamps", true);
}
void EnableBlackCats() {
  SetFlag("show_cats", true);
}
bool IsHOCompleteTutorialShown() {
  return Flag("ho_complete_tutorial_shown");
}
void SetHOCompleteTutorialShown() {
  SetFlag("ho_complete_tutorial_shown", true);
}
bool IsCollectionCompleteTutorialShown() {
  return Flag("collection_complete_tutorial_shown");
}
void SetCollectionCompleteTutorialShown() {
  SetFlag("collection_complete_tutorial_shown", true);
}
bool DoGiveHoAward() {
  return Flag("do_give_ho_award");
}
void SetGiveHoAward(bool value) {
  SetFlag("do_give_ho_award", value);
}
bool IsFirstSceneAwardAdded() {
  return Flag("first_scene_award_added");
}
void SetFirstSceneAwardAdded() {
  SetFlag("first_scene_award_added", true);
}
bool IsTotemTutorialStarted() {
  return Flag("totem_tutorial_started");
}
void SetTotemTutorialStarted() {
  SetFlag("totem_tutorial_started", true);
}
bool IsTotemTutorialFinished() {
  return Flag("totem_tutorial_finished");
}
void SetTotemTutorialFinished() {
  SetFlag("totem_tutorial_finished", true);
}
bool TotemAwardGiveDelayed() {
  return Flag("totem_award_delayed");
}
void DelayTotemAwardGive(bool value) {
  SetFlag("totem_award_delayed", value);
}
bool IsSpringSearchItemsTutorialFinished() {
  return Flag("spring_search_items_tutorial_finished");
}
void SetSpringSearchItemsTutorialFinished() {
  SetFlag("spring_search_items_tutorial_finished", true);
}
bool IsNewHouseMasteringTutorialFinished() {
  return Flag("new_house_mastering_tutorial_finished");
}
void SetNewHouseMasteringTutorialFinished() {
  SetFlag("new_house_mastering_tutorial_finished", true);
}
bool DoShowNewHouseMasteringTutorial() {
  // Absent reads as false, so the tutorial is asked for only after true has been stored under this
  // key. The matching `finished` flag is separate: clearing this one does not set it.
  return Flag("do_show_house_mastering_tutorial");
}
void DoNotShowNewHouseMasteringTutorial() {
  SetFlag("do_show_house_mastering_tutorial", false);
}
bool DoShowMoreHouseMasteringTutorial() {
  return Flag("do_more_house_mastering_tutorial");
}
void DoNotShowMoreHouseMasteringTutorial() {
  SetFlag("do_more_house_mastering_tutorial", false);
}
bool IsMoreHouseMasteringTutorialFinished() {
  return Flag("more_house_mastering_tutorial_finished");
}
void SetMoreHouseMasteringTutorialFinished() {
  SetFlag("more_house_mastering_tutorial_finished", true);
}
bool IsChangeUserNameTutorialFinished() {
  return Flag("change_user_name_tutorial_finished");
}
void SetChangeUserNameTutorialFinished() {
  SetFlag("change_user_name_tutorial_finished", true);
}
bool IsWheelOfFortuneTutorialFinished() {
  return Flag("wheel_of_fortune_tutorial_finished");
}
void SetWheelOfFortuneTutorialFinished() {
  SetFlag("wheel_of_fortune_tutorial_finished", true);
}
bool IsWheelOfFortuneBuyTokenTutorialFinished() {
  return Flag("wheel_of_fortune_buy_token_tutorial_finished");
}
void SetWheelOfFortuneBuyTokenTutorialFinished() {
  SetFlag("wheel_of_fortune_buy_token_tutorial_finished", true);
}
bool IsReputationPanelTutorialFinished() {
  return Flag("reputation_tutorial_finished");
}
void SetReputationTutorialFinished() {
  SetFlag("reputation_tutorial_finished", true);
}
bool IsVisitFriendsPanelTutorialFinished() {
  return Flag("visit_friends_panel_tutorial_finished");
}
void SetVisitFriendsPanelTutorialFinished() {
  SetFlag("visit_friends_panel_tutorial_finished", true);
}
bool IsVisitFriendChargeLocationTutorialFinished() {
  return Flag("visit_friend_charge_location_tutorial_finished");
}
void SetVisitFriendChargeLocationTutorialFinished() {
  SetFlag("visit_friend_charge_location_tutorial_finished", true);
}

// ---------------------------------------------------------------- event new-scene tutorials

std::optional<std::string_view> NewSceneTutorialKey(SelectorSkins event) {
  switch (event) {
    // These keys are stored in saves, so changing one would make a finished tutorial read as
    // unfinished. They do not always mirror the enum names: WINTER_2014 has the key without a
    // year, while WINTER has the one with 2015.
    case SelectorSkins::WINTER_2014:
      return "winter_new_scene_tutorial_finished";
    case SelectorSkins::SPRING:
      return "spring_new_scene_tutorial_finished";
    case SelectorSkins::SUMMER:
      return "summer_new_scene_tutorial_finished";
    case SelectorSkins::CIRCUS:
      return "circus_new_scene_tutorial_finished";
    case SelectorSkins::HARVEST:
      return "harvest_new_scene_tutorial_finished";
    case SelectorSkins::HALLOWEEN:
      return "halloween_2015_new_scene_tutorial_finished";
    case SelectorSkins::WINTER:
      return "winter_2015_new_scene_tutorial_finished";
    case SelectorSkins::FESTIVAL:
      return "festival_new_scene_tutorial_finished";
    default:
      return std::nullopt;
  }
}

bool IsEventNewSceneTutorialFinished(std::optional<SelectorSkins> event) {
  Assert(event.has_value());
  std::optional<std::string_view> key = NewSceneTutorialKey(*event);
  if (!key) return true;
  return UserRecords::Flag(*Section(), Value(*key));
}

void SetEventNewSceneTutorialFinished(std::optional<SelectorSkins> event) {
  Assert(event.has_value());
  SetEventNewSceneTutorialFinishedIn(Save(), *event);
}

void SetEventNewSceneTutorialFinishedIn(const TableRef& save, SelectorSkins event) {
  // The key is found before the section is touched, so an event without one leaves the save
  // unchanged and does not even create `tutorial`.
  if (std::optional<std::string_view> key = NewSceneTutorialKey(event))
    SectionIn(save)->Set(Value(*key), true);
}

// ---------------------------------------------------------------- bonus hint tutorials

void BonusTutorialInitialize(std::string_view bonus_id) {
  Assert(!bonus_id.empty(), kWrongBonus);
  TableRef record = UserRecords::Ensure(Child("bonuses"), Value(bonus_id), "tutorial.bonuses");
  // Each field is filled only when nil, so repeated calls keep the count and the marks.
  // `tutorial_dlg_shown` is not created here; its absence reads as not shown.
  if (record->Get("wait_time").IsNil()) record->Set("wait_time", 0);
  if (record->Get("bonus_hint_id_to_show").IsNil()) record->Set("bonus_hint_id_to_show", false);
  if (record->Get("charg_given").IsNil()) record->Set("charg_given", false);
}

bool checkBonusHintShowConditions(std::string_view bonus_id, bool check_only) {
  Assert(!bonus_id.empty());
  // Runs before NeedBonus, which would fail for a bonus met for the first time. It writes even
  // when `check_only` is set, since that flag only holds back the mark.
  BonusTutorialInitialize(bonus_id);
  TableRef record = NeedBonus(bonus_id, kWrongBonus);
  // A marked bonus is already waiting to be counted. It answers false until
  // increaseBonusTutorialHOWaitTimePast or a direct setter clears the mark.
  if (IsTrue(record->Get("bonus_hint_id_to_show"))) return false;
  // An absent active flag passes the first test, while a hold fails it, because isTutorialActive
  // then gives true.
  const bool qualifies = isTutorialActive() != true && !IsTrue(record->Get("tutorial_dlg_shown")) &&
                         IsBonusNeverUsed(bonus_id) && SceneConditionHolds(bonus_id);
  if (!qualifies) return false;
  return bonusTutorialStatusUpdate(bonus_id, check_only);
}

bool IsBonusNeverUsed(std::string_view bonus_id) {
  Assert(!bonus_id.empty(), "wrong bonus id");
  return GetNumberOfBonusUsedById(bonus_id) == 0;
}

bool bonusTutorialStatusUpdate(std::string_view bonus_id, bool check_only) {
  TableRef record = NeedBonus(bonus_id, kWrongBonus);
  // Due once the count has reached the balance's wait, also when a newer balance lowered it past.
  std::optional<double> wait = Balance::getBonusTutorialHOWaitValue(bonus_id);
  // The current scene counts as one of the wait, hence the minus 1. With a wait of 3, counts 0 and
  // 1 are not due and count 2 is, so the hint comes in the third qualifying scene. A wait of 1 is
  // due at once, and without a wait in the balance the bonus is never due.
  if (wait && static_cast<double>(WaitTime(record, bonus_id)) >= *wait - 1) return true;
  // Only marks the bonus. The count itself rises in increaseBonusTutorialHOWaitTimePast, so
  // checking a scene adds nothing by itself.
  if (!check_only) record->Set("bonus_hint_id_to_show", true);
  return false;
}

int64_t getBonusTutorialHOWaitTimePast(std::string_view bonus_id) {
  return WaitTime(NeedBonus(bonus_id, kUnknownBonus), bonus_id);
}

void increaseBonusWaitTime(std::string_view bonus_id) {
  TableRef record = NeedBonus(bonus_id, kWrongBonus);
  record->Set("wait_time", WaitTime(record, bonus_id) + 1);
}

void setBonusTutorialToIncreaseOnHOComplete(std::string_view bonus_id, bool value) {
  NeedBonus(bonus_id, kWrongBonus)->Set("bonus_hint_id_to_show", value);
}

std::vector<std::string> getAllowedBonusesTutorialHOWaitTimeIncrease() {
  std::vector<std::string> ids;
  Child("bonuses")->ForEach([&](const Value& id, const Value& record) {
    // Gathers the ids in a list of their own, so increaseBonusTutorialHOWaitTimePast changes the
    // records after the walk has ended, not during it. Keys that are not strings are skipped.
    if (id.IsString() && IsTrue(GetPath(record, {"bonus_hint_id_to_show"})))
      ids.push_back(id.AsString());
  });
  return ids;
}

void increaseBonusTutorialHOWaitTimePast() {
  for (const std::string& id : getAllowedBonusesTutorialHOWaitTimeIncrease()) {
    // A marked bonus with count 1 leaves this loop with count 2 and no mark. The next scene is
    // counted only if the bonus has been marked again by then, so scenes where it does not qualify
    // add nothing.
    increaseBonusWaitTime(id);
    setBonusTutorialToIncreaseOnHOComplete(id, false);
  }
}

bool isBonusHintTutorialShown(std::string_view bonus_id) {
  return IsTrue(NeedBonus(bonus_id, kUnknownBonus)->Get("tutorial_dlg_shown"));
}

void setBonusHintTutorialShown(std::string_view bonus_id) {
  // Once this is stored, checkBonusHintShowConditions no longer lets the bonus qualify, whatever
  // its count.
  NeedBonus(bonus_id, kUnknownBonus)->Set("tutorial_dlg_shown", true);
}

bool isBonusChargeGiven(std::string_view bonus_id) {
  return IsTrue(NeedBonus(bonus_id, kUnknownBonus)->Get("charg_given"));
}

void setBonusChargeGiven(std::string_view bonus_id) {
  NeedBonus(bonus_id, kUnknownBonus)->Set("charg_given", true);
}

// ---------------------------------------------------------------- custom quests

void InitializeCustomQuest(std::string_view quest_id) {
  Assert(!quest_id.empty());
  // Ensure leaves an existing record as it is, so calling this again keeps `resource_given` and
  // `finished`.
  UserRecords::Ensure(Child("custom_quest"), Value(quest_id), "tutorial.custom_quest");
}

void SetCustomQuestResourceGiven(std::string_view quest_id, bool value) {
  CustomQuest(quest_id)->Set("resource_given", value);
}

bool IsCustomQuestResourceGiven(std::string_view quest_id) {
  return UserRecords::Flag(*CustomQuest(quest_id), "resource_given");
}

void SetCustomQuestTutorialFinished(std::string_view quest_id, bool value) {
  // Independent of `resource_given`: finishing the quest's tutorial does not mark its resource as
  // given, nor the other way round.
  CustomQuest(quest_id)->Set("finished", value);
}

bool IsCustomQuestTutorialFinished(std::string_view quest_id) {
  return UserRecords::Flag(*CustomQuest(quest_id), "finished");
}

}  // namespace qm::User
