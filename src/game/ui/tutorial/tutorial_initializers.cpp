// The side tutorials' initialisers and the custom-quest checks.
#include "game/ui/tutorial/tutorial_initializers.h"

#include <array>

#include "core/error.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/items_data/locations.h"
#include "game/data/utils/utils_version.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_quests.h"
#include "game/profile/user/user_season_skin.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/managers/quest_manager.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/rules/tutorial/tutorial_presenters.h"

namespace qm::Tutorial {

namespace {

// Decides which side tutorial may begin and puts the player's tutorial cursor on its stage. A
// starter checks its own conditions, the state of the main tutorial and the presenter of the
// current screen, then calls MoveTo; some also feed a start action to the machine, while others
// leave the cursor waiting there inactive. InitializeCustomTutorial tries its candidates in a
// fixed order and lets at most one take the turn. The custom-quest functions find their stage
// through the quest id in the hint records. The state they share, the cursor and the active and
// finished flags, is kept in User.
bool IsActive() {
  return User::isTutorialActive() == std::optional<bool>(true);
}
bool CursorIs(int64_t stage) {
  return User::GetCurrentTutorialStage() == std::optional<int64_t>(stage);
}
// Moves the cursor to the stage, inactive.
void MoveTo(int64_t stage) {
  // The active flag is cleared before the stage changes, so the new stage is not current while the
  // flag of the old one still stands.
  User::setTutorialActive(false);
  User::SetCurrentTutorialStage(stage);
}
bool LevelAtLeast(std::optional<double> level) {
  // A level missing from the balance data means no, so the tutorial stays off. A player without a
  // stored level counts as level 1.
  return level && static_cast<double>(User::GetUserLevel().value_or(1)) >= *level;
}
// Hint 1 of a custom-quest stage.
Value CustomQuestHint(int64_t stage) {
  return getHintDialogSettingsByName(Value(static_cast<double>(stage)));
}
std::optional<std::string> HintText(const Value& hint, const char* field) {
  // A hint that is not a table reads like one without the field, so callers have a single empty
  // case to handle.
  const Table* table = hint.TablePtr();
  if (!table) return std::nullopt;
  return table->RawGet(field).String();
}

// The stages that the custom-quest lookups search. A stage added here also needs a hint record
// with a `quest_id`, or no quest will match it.
constexpr std::array<int64_t, 1> kQuestCustomStages = {Stage_BuyDoorKnob};

struct EventStep {
  SelectorSkins event;
  int64_t stage;
  std::string_view action;
};
// The order is the priority: InitializeCustomTutorial walks the table from the top and stops at
// the first event that starts. The array's length must be changed together with the rows.
constexpr std::array<EventStep, 8> kEventSteps = {{
    {SelectorSkins::WINTER_2014, Stage_ShowChristmasHouseTutorial,
     Action_ChristmasLocationTutorialStart},
    {SelectorSkins::SPRING, Stage_ShowSpringLocationTutorial, Action_SpringLocationTutorialStart},
    {SelectorSkins::CIRCUS, Stage_ShowCircusLocationTutorial, Action_CircusLocationTutorialStart},
    {SelectorSkins::SUMMER, Stage_ShowSummerLocationTutorial, Action_SummerLocationTutorialStart},
    {SelectorSkins::HARVEST, Stage_ShowHarvestLocationTutorial,
     Action_HarvestLocationTutorialStart},
    {SelectorSkins::HALLOWEEN, Stage_ShowHalloweenLocationTutorial,
     Action_HalloweenLocationTutorialStart},
    {SelectorSkins::WINTER, Stage_ShowWinterLocationTutorial, Action_WinterLocationTutorialStart},
    {SelectorSkins::FESTIVAL, Stage_ShowFestivalLocationTutorial,
     Action_FestivalLocationTutorialStart},
}};

// The current screen shows the side tutorial's steps: it keeps a presenter of that kind.
template <class Steps>
bool Shown() {
  return PresenterOf<Steps>(engine::CurrentScreen()) != nullptr;
}
bool MapMayStart() {
  return CanStartSideTutorial() && Shown<TutorialMapSteps>();
}

}  // namespace

bool CanStartSideTutorial() {
  // The first run is over once its daily award is taken, but its stamp and scene-clock hints
  // may still wait at the cursor for the next porch visit: those keep the cursor.
  const std::optional<int64_t> cursor = User::GetCurrentTutorialStage();
  // This range test relies on the numeric order of the stage ids, both ends included. A player
  // with no cursor at all is not held back by it.
  const bool main_line_waits =
      cursor && *cursor >= Stage_FirstEnterTheGame && *cursor <= Stage_HOTimerPanel;
  // The comparison with true makes an unset completed flag count as not completed, so side
  // tutorials stay blocked until it is set.
  return !IsActive() && User::isTutorialCompleted() == std::optional<bool>(true) &&
         !main_line_waits;
}

void InitializeStampTutorial() {
  // Only an explicit true stops the stamp hint here; an unset skip flag lets it go on.
  // StartQuestCustomTutorial treats the unset flag the other way round.
  if (User::isTutorialSkip() == std::optional<bool>(true)) return;
  // The stamp tutorial starts only on the scene its quest names, whichever screen shows.
  engine::Screen* screen = engine::CurrentScreen();
  // Only the first location of the condition counts, and the empty test must come before front().
  // The cursor is neither checked nor moved in this function; the scene's presenter is simply
  // asked for the hint.
  const QuestCondition condition = ShowStampCondition();
  if (!screen || condition.locations.empty() || screen->GetId() != condition.locations.front())
    return;
  const TableRef panel = User::GetAllowedQuestInPanel();
  // The quest must also have an entry in the allowed quest panel; without one there is no stamp
  // hint.
  if (!panel || panel->RawGet(Value(condition.quest)).IsNil()) return;
  if (auto* steps = PresenterOf<TutorialSceneSteps>(screen)) steps->SecondHOOnStampShowHint();
}

// ---------------------------------------------------------------- the map's side tutorials

bool initEventLocationTutorial(std::optional<SelectorSkins> event, std::optional<int64_t> stage,
                               std::optional<std::string_view> action) {
  // The three arguments are dereferenced below, so a caller has to supply all of them.
  Assert(event.has_value() && stage.has_value() && action.has_value());
  // A cursor already on the stage counts as started, so a repeated call returns false instead of
  // feeding the start action again. The map starters below use the same guard, except the totem
  // one, which has a started flag.
  if (!MapMayStart() || !User::IsEventActive(*event) ||
      User::IsEventNewSceneTutorialFinished(*event) || CursorIs(*stage))
    return false;
  // The cursor moves first, so the start action is processed with this stage as the current one.
  MoveTo(*stage);
  processAction(*action);
  return true;
}

bool InitializeTotemTutorial() {
  // A capability probe: the presenter of whichever screen shows, if it has one.
  auto* steps = PresenterOf<TutorialMapSteps>(engine::CurrentScreen());
  // The presenter is fetched here because it also answers whether a totem exists. Finding it
  // covers the screen test of MapMayStart, so only CanStartSideTutorial remains to be asked.
  if (!steps || !steps->IsAnyTotemExist()) return false;
  if (User::IsTotemTutorialStarted() || User::IsTotemTutorialFinished()) return false;
  if (!CanStartSideTutorial()) return false;
  MoveTo(Stage_ShowTotemTutorial);
  // Recorded before the action runs. From then on the test above refuses a second start, even if
  // the tutorial has not been finished.
  User::SetTotemTutorialStarted();
  processAction(Action_StartTotemTutorial);
  return true;
}

bool initializeMoreHouseMasteringTutorial() {
  if (!User::DoShowMoreHouseMasteringTutorial() || !MapMayStart() ||
      User::IsMoreHouseMasteringTutorialFinished() || CursorIs(Stage_MoreMasteringLevels))
    return false;
  MoveTo(Stage_MoreMasteringLevels);
  processAction(Action_MoreMasteringTutorialStart);
  return true;
}

bool initializeChangeUserNameTutorial() {
  const std::optional<double> wanted =
      Balance::GetQuestTaskAmount("StoryLineQuest_KhvlGetFriends", "KhvlGetFriends_task_1");
  // Offered only while the player has fewer friends than the quest task asks for: with an amount
  // of 5, a count of 4 goes on and 5 stops. Without an amount there is nothing to compare, so it
  // does not start.
  if (!wanted || static_cast<double>(Kithaven::GetFriendCount()) >= *wanted) return false;
  if (!LevelAtLeast(Balance::GetChangeNameTutorialLevel()) || !MapMayStart() ||
      User::IsChangeUserNameTutorialFinished() || CursorIs(Stage_ChangeUserName))
    return false;
  MoveTo(Stage_ChangeUserName);
  processAction(Action_ChangeUserNameTutorialStart);
  return true;
}

bool initializeWheelOfFortuneTutorial() {
  // The balance switch and the level come first; a player below the level can still get the
  // tutorial on a later call, since nothing has been recorded.
  if (!Balance::IsEnabledWheelOfFortune() ||
      !LevelAtLeast(Balance::GetWheelOfFortuneTutorialLevel()) || !MapMayStart() ||
      User::IsWheelOfFortuneTutorialFinished() || CursorIs(Stage_ShowWheelOfFortuneTutorial))
    return false;
  MoveTo(Stage_ShowWheelOfFortuneTutorial);
  processAction(Action_WheelOfFortuneTutorialStart);
  return true;
}

void InitializeCustomTutorial() {
  if (MapStagesHeld()) return;  // a held map starts no side tutorial either
  // A capability probe: the side tutorials wait for an empty queue of whichever screen shows.
  auto* host = dynamic_cast<DialogHostScreen*>(engine::CurrentScreen());
  // A screen that is no dialog host is treated like one with waiting dialogs: no side tutorial
  // starts.
  if (!host || !host->IsDialogQueueEmpty()) return;
  // Each starter returns true only when it took the cursor, and that ends the pass. Letting the
  // loop run on would move the cursor away from the tutorial just started.
  for (const EventStep& step : kEventSteps)
    if (initEventLocationTutorial(step.event, step.stage, step.action)) return;
  if (InitializeTotemTutorial()) return;
  if (initializeMoreHouseMasteringTutorial()) return;
  if (initializeChangeUserNameTutorial()) return;
  if (initializeWheelOfFortuneTutorial()) return;
  for (const std::string& quest : GetQuestsWithCustomTutorial()) {
    // Quests not assigned or already completed are passed over. The first one left ends the search
    // even if StartQuestCustomTutorial then shows nothing, so later quests wait until it is
    // completed.
    if (!QuestManager::IsQuestAssigned(quest) || User::IsQuestCompleted(quest)) continue;
    StartQuestCustomTutorial(quest);
    return;
  }
}

// ---------------------------------------------------------------- custom quests

std::vector<std::string> GetQuestsWithCustomTutorial() {
  std::vector<std::string> quests;
  // Stages whose hint has no `quest_id` are left out, so the list can be shorter than the table or
  // empty.
  for (int64_t stage : kQuestCustomStages)
    if (std::optional<std::string> quest = HintText(CustomQuestHint(stage), "quest_id"))
      quests.push_back(*quest);
  return quests;
}

bool CheckIfQuestHasCustomTutorial(std::string_view quest_id) {
  for (const std::string& quest : GetQuestsWithCustomTutorial())
    if (quest == quest_id) return true;
  return false;
}

// False only if a matching stage names a location the player has not bought. A quest with no
// matching stage, or a stage without a `location_id`, gives true, and StartQuestCustomTutorial
// then shows no tutorial.
bool CheckQuestLocationPurchased(std::string_view quest_id) {
  for (int64_t stage : kQuestCustomStages) {
    const Value hint = CustomQuestHint(stage);
    if (HintText(hint, "quest_id") != std::optional<std::string>(quest_id)) continue;
    std::optional<std::string> location = HintText(hint, "location_id");
    if (location && !User::IsLocationPurchased(*location)) return false;
  }
  return true;
}

std::optional<int64_t> GetQuestCustomTutorialStage(std::string_view quest_id) {
  for (int64_t stage : kQuestCustomStages)
    if (HintText(CustomQuestHint(stage), "quest_id") == std::optional<std::string>(quest_id))
      return stage;
  return std::nullopt;
}

bool CheckGameVersionForQuestTutorial() {
  std::optional<std::string> version = Balance::GetGameVersionWhenQuestTutorialStart();
  // The view points into the local string, which lives until the call returns. A missing version
  // is passed on as empty and left to IsProperVersion.
  return Utils::IsProperVersion(version ? std::optional<std::string_view>(*version) : std::nullopt);
}

// The result tells whether the quest has a custom tutorial, not whether one was shown: it is true
// even when a condition below holds the tutorial back, and false only for a quest without one.
bool StartQuestCustomTutorial(std::string_view quest_id) {
  if (!CheckIfQuestHasCustomTutorial(quest_id)) return false;
  if (!Balance::DoShowQuestTutorial(quest_id) || User::IsCustomQuestTutorialFinished(quest_id) ||
      User::isTutorialSkip() != std::optional<bool>(false) || !CheckGameVersionForQuestTutorial() ||
      CheckQuestLocationPurchased(quest_id) || !CanStartSideTutorial())
    return true;
  // The stage goes straight to the map's presenter. This function does not move the cursor or
  // process an action, and without a presenter nothing happens.
  std::optional<int64_t> stage = GetQuestCustomTutorialStage(quest_id);
  // A capability probe: the presenter of whichever screen shows, if it has one.
  if (auto* steps = PresenterOf<TutorialMapSteps>(engine::CurrentScreen()); steps && stage)
    steps->ShowQuestCustomTutorial(*stage);
  return true;
}

// ---------------------------------------------------------------- other screens

bool InitializeHOCompleteTutorial() {
  // Needs a presenter for a scene, not for the map. On success the cursor waits inactive on the
  // stage and no start action is fed from here.
  if (!CanStartSideTutorial() || !Shown<TutorialSceneSteps>()) return false;
  MoveTo(Stage_HOComboPointsPanel);
  return true;
}

void InitializeCollectionCompileTutorial(const std::optional<std::string>& collection_id) {
  Assert(collection_id.has_value());
  // Once the first run is over the collection's notice may take the cursor from a stamp hint that
  // waits for a porch visit (the name change leaves the cursor there): the notice is the only
  // moment this tutorial has.
  if (IsActive() || User::isTutorialCompleted() != std::optional<bool>(true) ||
      !Shown<TutorialMapSteps>())
    return;
  const Value hint =
      getHintDialogSettingsByName(Value(static_cast<double>(Stage_GoToCollectionHint)));
  // The argument is known to hold a value, so a hint without a `collection_id` can never match it.
  if (HintText(hint, "collection_id") != collection_id) return;
  MoveTo(Stage_GoToCollectionHint);
}

bool InitializeSpringSearchItemTutorial(std::string_view house_id) {
  std::optional<std::string> scene = Balance::GetEventLocationId(SelectorSkins::SPRING);
  // The house must be the one that holds the spring event's scene. If the balance names no scene,
  // or the scene has no house, the tutorial does not start.
  if (!scene) return false;
  std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(*scene);
  if (!home || home->house_id != house_id) return false;
  if (!User::IsEventActive(SelectorSkins::SPRING) || User::IsSpringSearchItemsTutorialFinished() ||
      CursorIs(Stage_ShowSpringSearchItemsTutorial) || !MapMayStart())
    return false;
  MoveTo(Stage_ShowSpringSearchItemsTutorial);
  processAction(Action_SpringSearchItemsTutorialStart);
  return true;
}

bool IsNeedToAddItemForTutorial(std::string_view item_id) {
  if (!Balance::IsTutorialItem(item_id)) return false;
  Balance::Ref info = Balance::GetTutorialItemInfo(item_id);
  std::optional<std::string> quest = info.Get("quest_id").String();
  std::optional<std::string> task = info.Get("quest_task_id").String();
  // Both ids must be present before they are dereferenced. The item is wanted only while its quest
  // is assigned and the task still open, so the answer turns to false once the task is done.
  return quest && task && QuestManager::IsQuestAssigned(*quest) &&
         !User::IsQuestTaskCompleted(*quest, *task);
}

void InitializeWheelOfFortuneBuyTokenTutorial() {
  // This follows the wheel's own tutorial: that one must be finished, and the player must have no
  // token left. A single token is enough to put it off.
  if (!LevelAtLeast(Balance::GetWheelOfFortuneTutorialLevel()) || !MapMayStart() ||
      !User::IsWheelOfFortuneTutorialFinished() || CursorIs(Stage_ShowBuyTokensTutorial) ||
      User::IsWheelOfFortuneBuyTokenTutorialFinished() ||
      User::GetItemQuantity(SpecialItemId::WheelFortuneToken) > 0)
    return;
  MoveTo(Stage_ShowBuyTokensTutorial);
}

void InitializeVisitFriendTutorial() {
  // The entry is the first part not yet finished. With the panel part done and the charge part
  // open, the cursor goes to Stage_ShowActionTutorial, so a player who left midway does not repeat
  // the finished part.
  std::optional<int64_t> entry;
  if (!User::IsVisitFriendsPanelTutorialFinished())
    entry = Stage_ShowReputationPanel;
  else if (!User::IsVisitFriendChargeLocationTutorialFinished())
    entry = Stage_ShowActionTutorial;
  else if (!User::IsReputationPanelTutorialFinished())
    entry = Stage_ShowActionRewardTutorial;
  // With no friend stage to offer the cursor stays where it is.
  if (!entry || !CanStartSideTutorial() || !Shown<TutorialFriendSteps>()) return;
  MoveTo(*entry);
}

bool IsVisitFriendStage(std::optional<int64_t> stage) {
  // This too depends on the order of the ids: the friend stages must stay together between these
  // two. No stage gives false.
  return stage && *stage >= Stage_ShowReputationPanel && *stage <= Stage_ShowExitFriendScreen;
}

void StopVisitFriendTutorial() {
  // Only the active flag is cleared; the cursor stays on its friend stage. The stage test keeps a
  // call made during another tutorial from switching that one off.
  if (IsActive() && IsVisitFriendStage(User::GetCurrentTutorialStage()))
    User::setTutorialActive(false);
}

}  // namespace qm::Tutorial
