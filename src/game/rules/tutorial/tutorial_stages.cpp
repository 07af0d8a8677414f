// The stage table `Stages` of `Tutorial`: the main line of the first run (ids 0 to 23) and the
// introductions of the features, each with its start, finish, resume and side reactions, built
// once a run with the rows of the stage settings data.
#include <array>
#include <utility>

#include "core/error.h"
#include "core/run.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_quests.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/rules/tutorial/tutorial_presenters.h"

namespace qm::Tutorial {

namespace {

// No screen counts as not being the map, so a null pointer is refused by the map steps and by
// OnMap alike.
bool IsTownMap(engine::Screen* screen) {
  return screen && screen->GetId() == LocationsId::SelectorScreen;
}
bool IsFriendTown(engine::Screen* screen) {
  return screen && screen->GetId() == LocationsId::FriendSelectorScreen;
}

// Tests of (screen, action).
Test On(std::string_view wanted) {
  // The closure keeps the view and not a copy of the text, so the argument must outlive the stage
  // table. The Action_ constants do; a temporary string would leave the test reading freed memory.
  return [wanted](engine::Screen*, std::string_view action) { return action == wanted; };
}
Test OnEither(std::string_view first, std::string_view second) {
  return [first, second](engine::Screen*, std::string_view action) {
    return action == first || action == second;
  };
}
Test OnMap(std::string_view wanted) {
  // For stages whose action can also arise on other screens: a fade-in of a scene, for example,
  // does not pass OnMap(Action_ScreenFadeIn).
  return [wanted](engine::Screen* screen, std::string_view action) {
    return action == wanted && IsTownMap(screen);
  };
}

// Starts that call a presenter of the screen: map only, any screen but the map, a friend's town.
using MapStep = void (TutorialMapSteps::*)();
using SceneStep = void (TutorialSceneSteps::*)();
using FriendStep = void (TutorialFriendSteps::*)();

// Two conditions must hold: the screen is the town map, and its presenter offers the map steps.
// Otherwise the call does nothing and the stage stays as it is. The member pointer still calls
// virtually, so the presenter's override runs.
void RunMap(engine::Screen* screen, MapStep step) {
  if (!IsTownMap(screen)) return;
  if (TutorialMapSteps* steps = PresenterOf<TutorialMapSteps>(screen)) (steps->*step)();
}
// Turns away the town map only. Any other screen gets as far as the cast, which gives nullptr for
// a null screen, for one that hosts no presenter and for a presenter that is no
// TutorialSceneSteps.
void RunScene(engine::Screen* screen, SceneStep step) {
  if (IsTownMap(screen)) return;
  if (TutorialSceneSteps* steps = PresenterOf<TutorialSceneSteps>(screen)) (steps->*step)();
}
Start Map(MapStep step) {
  return [step](engine::Screen* screen) { RunMap(screen, step); };
}
// Runs two steps in the given order. The screen and its presenter are looked up afresh for the
// second, so nothing found for the first is carried over.
Start Map(MapStep first, MapStep second) {
  return [first, second](engine::Screen* screen) {
    RunMap(screen, first);
    RunMap(screen, second);
  };
}
Start Scene(SceneStep step) {
  return [step](engine::Screen* screen) { RunScene(screen, step); };
}
// The presenter of a friend's town of a friend; none elsewhere.
TutorialFriendSteps* FriendSteps(engine::Screen* screen) {
  if (!IsFriendTown(screen)) return nullptr;
  TutorialFriendSteps* steps = PresenterOf<TutorialFriendSteps>(screen);
  // The right kind of presenter is not enough: in another player's town HostsFriend() is false,
  // and the callers then get nullptr just as they would on the map.
  return steps && steps->HostsFriend() ? steps : nullptr;
}
// A friend stage runs only in a friend's town: started or resumed anywhere else it stops at once
// and waits, inactive, for the next visit.
template <class Show>
Start InFriendTown(Show show) {
  // Clearing the active flag leaves the cursor where it is, so the stage is not lost; its start
  // condition is tested again on later actions. Without this the stage would stay active with
  // nothing on screen to finish it.
  return [show](engine::Screen* screen) {
    if (TutorialFriendSteps* steps = FriendSteps(screen))
      show(*steps);
    else
      User::setTutorialActive(false);
  };
}
Start Friend(FriendStep step) {
  return InFriendTown([step](TutorialFriendSteps& steps) { (steps.*step)(); });
}
// The dialog step takes an argument and so does not fit FriendStep; the flag is stored in the
// closure when the table is built.
Start FriendDialog(bool wide_offset) {
  return InFriendTown([wide_offset](TutorialFriendSteps& steps) {
    steps.ShowVisitFriendTutorialDialog(wide_offset);
  });
}
// A side reaction is handed the actions fed to the active stage, so it has to pick out its own. It
// returns nothing and cannot finish the stage; that is left to the finish test which follows it.
Reaction MapSide(std::string_view wanted, MapStep step) {
  return [wanted, step](engine::Screen* screen, std::string_view action) {
    if (action == wanted) RunMap(screen, step);
  };
}
Reaction SceneSide(std::string_view wanted, SceneStep step) {
  return [wanted, step](engine::Screen* screen, std::string_view action) {
    if (action == wanted) RunScene(screen, step);
  };
}
// Makes no test for the town map, unlike RunScene: the cast to the scene's steps decides alone,
// and on a screen without them the call does nothing.
void LockScene(engine::Screen* screen, bool lock) {
  if (TutorialSceneSteps* steps = PresenterOf<TutorialSceneSteps>(screen)) steps->LockScreen(lock);
}

// Builds a new table on each call. AddMainLine therefore calls it once per scene and hands the
// result on to the stages of that scene.
Value ItemList(std::string_view scene) {
  TableRef list = Table::New();
  for (const std::string& item : SearchItems(scene)) list->Append(Value(item));
  return Value(list);
}
// Fields are set in the order given, so if a key were listed twice the later value would stand.
Value Record(std::initializer_list<std::pair<const char*, Value>> fields) {
  TableRef record = Table::New();
  for (const auto& [key, value] : fields) record->RawSet(Value(key), value);
  return Value(record);
}

// The first scene's award (coins and experience), taken from the balance when the table is built.
Value FirstSceneAward() {
  Balance::Ref award = Balance::GetTutorialFirstHoAward();
  return Record({{"exp", award.Get("exp").Raw()}, {"money", award.Get("money").Raw()}});
}

// The one hint of the first level-up, written here.
Value LevelUpHints() {
  // Stage_FirstLevelUpDlg is one of the stages that need no row, so its hint is made here.
  // CheckStageSettings reads only the settings data and does not see this record: a change must
  // keep to the same rules by hand, such as a control_id beside the rect "control".
  Value hint = Record({{"show_fade", Value(false)},
                       {"show_text", Value(false)},
                       {"control_id", Value("level_up_ok_btn")},
                       {"click_btn_id", Value("level_up_ok_btn")},
                       {"rect", Value("control")},
                       {"direction", Value("left")},
                       {"do_action_after_close", Value(true)},
                       {"back_button_close", Value(true)},
                       {"log_id", Value("ce_tutorial_tap_on_level2_congratulation_ok")}});
  TableRef hints = Table::New();
  hints->Append(hint);
  return Value(hints);
}

// Fills the parts that a stage cannot do without. The resume action is a screen's fade-in unless
// another is given, so an active stage shows its step again when its screen comes back. A stage
// for which a fade-in means something else has to name its own.
StageEntry Entry(Test start_condition, Start start, Test finish_condition,
                 std::string_view continue_by_action = Action_ScreenFadeIn) {
  StageEntry entry;
  entry.start_condition = std::move(start_condition);
  entry.start = std::move(start);
  entry.finish_condition = std::move(finish_condition);
  entry.continue_by_action = std::string(continue_by_action);
  return entry;
}

// A stage with no step of its own still needs a callable start: calling an empty std::function
// throws std::bad_function_call.
Start Nothing() {
  return [](engine::Screen*) {};
}

// Assigning an Entry to a slot replaces the whole record, so the side reaction, items, settings
// and award of a stage must be set after that assignment, never before. Most stages chain by
// starting on Action_StageFinished, which FinishCurrentStage feeds once the cursor has moved on;
// the others wait for an action of their own.
void AddMainLine(StageTable& table) {
  auto& s = table.numbered;
  // One table for each scene, shared by the five stages that work with its items, so a change made
  // through one entry would show in the others.
  const Value first_items = ItemList("FirstHoScene");
  const Value second_items = ItemList("SecondHoScene");
  const Value hint_item = Record({{"hint_item", Value("loc_porch_7393")}});

  s[Stage_FirstEnterTheGame] =
      Entry(OnMap(Action_ScreenFadeIn),
            Map(&TutorialMapSteps::showFog, &TutorialMapSteps::onFirstEnterTutorial),
            On(Action_IntroDialogClosed));
  // Starts as soon as the intro stage has finished, provided the map is the current screen. It
  // ends when a scene is created, which means the player has gone into the house.
  s[Stage_EnterFirstHouse] =
      Entry(OnMap(Action_StageFinished),
            Map(&TutorialMapSteps::HideFogImage, &TutorialMapSteps::onFirstBuildingTutorial),
            On(Action_HOScreenCreation));
  s[Stage_EnterFirstHouse].processOtherAction = MapSide(
      Action_LocationDialogOpened, &TutorialMapSteps::OnEnterFirstHouseLocationDialogOpened);
  // The previous stage ends on Action_HOScreenCreation, so the finish signal comes before the
  // scene has faded in. This one therefore starts on the fade-in instead, and takes the scene's
  // creation as its resume action.
  s[Stage_FirstHOItem] =
      Entry(On(Action_ScreenFadeIn), Scene(&TutorialSceneSteps::onFirstHoItemTutorial),
            On(Action_HOPieceFound), Action_HOScreenCreation);
  s[Stage_FirstHOItem].search_items = first_items;
  // Chained directly: finding the piece ends the stage before, and the signal sent for that starts
  // this hint at once on the same screen.
  s[Stage_FirstHOBonusHint] =
      Entry(On(Action_StageFinished), Scene(&TutorialSceneSteps::onFirstHOBonusHintTutorial),
            On(Action_HintDialogClosed));
  s[Stage_FirstHOBonusHint].search_items = first_items;
  s[Stage_FirstHOBonusHint].settings = hint_item;
  s[Stage_WaitForFirstItemFound] =
      Entry(On(Action_StageFinished), Scene(&TutorialSceneSteps::onWaitForFirstItemFoundTutorial),
            On(Action_HOPieceFound));
  // A click on a piece and a piece found are separate actions: the click only calls the presenter,
  // and the find alone ends the stage.
  s[Stage_WaitForFirstItemFound].processOtherAction =
      SceneSide(Action_HOPieceClick, &TutorialSceneSteps::onWaitForFirstItemFoundTutorial_Click);
  s[Stage_WaitForFirstItemFound].search_items = first_items;
  s[Stage_WaitForFirstItemFound].settings = hint_item;
  s[Stage_FirstItemFoundDlg] =
      Entry(On(Action_StageFinished), Scene(&TutorialSceneSteps::onFirstItemFoundDialogTutorial),
            On(Action_DialogClosed));
  s[Stage_FirstItemFoundDlg].search_items = first_items;
  // A fade-in is both the resume and the finish action here, and the screen tells them apart. On a
  // scene the step is shown again; on the map the stage finishes, and the scene step would do
  // nothing there anyway.
  s[Stage_WaitForAllItemFound] = Entry(
      On(Action_StageFinished), Scene(&TutorialSceneSteps::onWaitForFirstAllItemFoundTutorial),
      OnMap(Action_ScreenFadeIn));
  s[Stage_WaitForAllItemFound].search_items = first_items;
  s[Stage_WaitForAllItemFound].level_complete_award = FirstSceneAward();
  s[Stage_FirstLevelUpDlg] =
      Entry(On(Action_StageFinished), Map(&TutorialMapSteps::onWaitForFirstLevelUpDlgTutorial),
            On(Action_LevelUpDialogClosed));
  // The start only waits for the dialog. The hint is shown from this reaction, once the dialog is
  // open and the button it names can be pointed at.
  s[Stage_FirstLevelUpDlg].processOtherAction =
      MapSide(Action_LevelUpDialogOpen, &TutorialMapSteps::onFirstLevelUpDlgOpenTutorial);
  s[Stage_FirstLevelUpDlg].hint_dialog_settings = LevelUpHints();
  // A fade-in finishes this stage as well as the end of the close-up, so a player who returns to
  // the map in the middle of it moves on instead of being held. The resume action is named for
  // that reason; the default would be the same fade-in.
  s[Stage_CloseUpSecondHouse] =
      Entry(OnMap(Action_StageFinished), Map(&TutorialMapSteps::onCloseUpSecondHouseTutorial),
            OnEither(Action_CloseUpSecondHouseFinished, Action_ScreenFadeIn),
            Action_CloseUpSecondHouseFinished);
  s[Stage_FirstQuest] =
      Entry(On(Action_StageFinished), Map(&TutorialMapSteps::onFirstQuestTutorial),
            On(Action_QuestInfoDialogClosed));
  s[Stage_FirstQuest].processOtherAction =
      MapSide(Action_QuestInfoDialogOpened, &TutorialMapSteps::onQuestInfoDialogOpenedTutorial);
  // The presenter gets at this record through getStageSettingsItem("settings"), so the key
  // quest_id is part of what the two agree on.
  s[Stage_FirstQuest].settings = Record({{"quest_id", Value("StoryLineQuest_FoundKey")}});
  s[Stage_EnterSecondHouse] = Entry(OnMap(Action_StageFinished),
                                    Map(&TutorialMapSteps::onAnotherCloseUpSecondHouseTutorial),
                                    On(Action_HOScreenCreation));
  s[Stage_EnterSecondHouse].processOtherAction = MapSide(
      Action_LocationDialogOpened, &TutorialMapSteps::OnEnterSecondHouseLocationDialogOpened);
  // Starts on the scene's fade-in, because the stage before it has already finished at the scene's
  // creation.
  s[Stage_SecondHOWaitForItemCollect] =
      Entry(On(Action_ScreenFadeIn), Scene(&TutorialSceneSteps::SecondHOOnComboTutorialStart),
            On(Action_HOPieceClick));
  // The click that ends this stage first comes through here and locks the scene, as side reactions
  // run before the finish test. The combo stage takes the lock off again in its start; without
  // that pair a second click could slip in between the two stages.
  s[Stage_SecondHOWaitForItemCollect].processOtherAction = [](engine::Screen* screen,
                                                              std::string_view action) {
    if (action == Action_HOPieceClick) LockScene(screen, true);
  };
  s[Stage_SecondHOWaitForItemCollect].search_items = second_items;
  s[Stage_SecondHOCombo] = Entry(
      On(Action_StageFinished),
      [](engine::Screen* screen) {
        // The lock left by the click that ended the previous stage comes off before the hint is
        // shown; otherwise the player would face a hint on a scene that takes no input.
        KalvoLogTutorialStageComplete("ce_tutorial_tap_on_first_combo_item_tap");
        LockScene(screen, false);
        RunScene(screen, &TutorialSceneSteps::SecondHOComboHint);
      },
      On(Action_HintDialogClosed));
  s[Stage_SecondHOCombo].search_items = second_items;
  // Every test of this stage's finish locks the scene's input.
  s[StageSecondHOComboNextItemHint] =
      Entry(On(Action_StageFinished), Scene(&TutorialSceneSteps::SecondHOComboUnzoomScreen),
            [](engine::Screen* screen, std::string_view action) {
              LockScene(screen, true);
              return action == Action_HOPieceClick;
            });
  s[StageSecondHOComboNextItemHint].search_items = second_items;
  // The stage before ends on a click, and the piece is counted as found in a separate action, so
  // this hint waits for the find. The fade-in is the second way in, for a player who comes back to
  // the scene while the stage is still inactive.
  s[Stage_SecondHOComboInfo] =
      Entry(OnEither(Action_HOPieceFound, Action_ScreenFadeIn),
            Scene(&TutorialSceneSteps::SecondHOComboInfoHint), On(Action_HintDialogClosed));
  s[Stage_SecondHOComboInfo].search_items = second_items;
  s[Stage_SecondHOWaitForAllItemFound] =
      Entry(On(Action_StageFinished), Scene(&TutorialSceneSteps::SecondHOStartWaitForAllItemFound),
            OnMap(Action_ScreenFadeIn));
  // The third combo item is reported when the results dialog opens, not when the item is tapped.
  // The dialog's hint follows in the same reaction, and the stage goes on until the map fades in.
  s[Stage_SecondHOWaitForAllItemFound].processOtherAction = [](engine::Screen* screen,
                                                               std::string_view action) {
    if (action != Action_AllHOItemsFoundDlgOpen) return;
    KalvoLogTutorialStageComplete("ce_tutorial_tap_on_third_combo_item_tap");
    RunScene(screen, &TutorialSceneSteps::onFirstAllItimesFoundDlgHintTutorial);
  };
  s[Stage_SecondHOWaitForAllItemFound].search_items = second_items;
  // Does not follow on from the scene by itself: the previous stage ends at the map's fade-in, and
  // this one waits until Action_StartInterfaceTutorial is fed. The two hints after it do chain,
  // each starting when the one before is closed.
  s[Stage_Interface001] =
      Entry(On(Action_StartInterfaceTutorial), Map(&TutorialMapSteps::ShowInterfaceFirstHint),
            On(Action_HintDialogClosed));
  s[Stage_Interface002] =
      Entry(On(Action_StageFinished), Map(&TutorialMapSteps::ShowInterfaceSecondHint),
            On(Action_HintDialogClosed));
  s[Stage_Interface003] =
      Entry(On(Action_StageFinished), Map(&TutorialMapSteps::ShowInterfaceThirdHint),
            On(Action_HintDialogClosed));
  // Closing the dialog counts only on the town map; the same action on another screen leaves the
  // stage active.
  s[Stage_FirstQuestCompleteDlg] = Entry(
      On(Action_StageFinished), Map(&TutorialMapSteps::onWaitForFirstQuestCompleteDlgTutorial),
      OnMap(Action_QuestCompleteDlgClosed));
  s[Stage_FirstQuestCompleteDlg].processOtherAction =
      MapSide(Action_QuestCompleteDlgOpened, &TutorialMapSteps::onFirstQuestCompleteDlgTutorial);
  // The cast to the map's steps is the only guard here. With no such presenter nothing is started,
  // and the stage stays active until the award is gained or a fade-in resumes it.
  s[Stage_DailyAward] = Entry(
      On(Action_StageFinished),
      [](engine::Screen* screen) {
        if (auto* steps = PresenterOf<TutorialMapSteps>(screen)) steps->StartDailyAward();
      },
      On(Action_DailyAwardGained));
  s[Stage_StampQuest] = Entry(On(Action_StageFinished), Map(&TutorialMapSteps::AssignStampQuest),
                              On(Action_StampQuestGiven));
  // The start is empty because the presenter's own step, SecondHOOnStampShowHint, feeds this start
  // action and shows the hint itself. Calling a step from here too would show it twice.
  s[Stage_ThirdHOOnStampHint] =
      Entry(On(Action_StartStampTutorial), Nothing(), On(Action_HintDialogClosed));
  s[Stage_HOTimerPanel] =
      Entry(On(Action_StartHOTimerPanelTutorial), Scene(&TutorialSceneSteps::ShowHOTimerHint),
            On(Action_HintDialogClosed));
}

// The views point at the action constants and own no text, which lets the array below be
// constexpr.
struct EventStage {
  int64_t stage;
  SelectorSkins event;
  std::string_view start_action;
  std::string_view finish_action;
};

// The one list of seasonal events, read by AddFeatures for the stages and by
// EventLocationFinishAction for the finish action, so the two cannot drift apart. A new event
// needs a line here, the array's size raised by one, and a row in the stage settings data.
constexpr std::array<EventStage, 8> kEventStages = {{
    {Stage_ShowChristmasHouseTutorial, SelectorSkins::WINTER_2014,
     Action_ChristmasLocationTutorialStart, Action_ChristmasTutorialFinished},
    {Stage_ShowSpringLocationTutorial, SelectorSkins::SPRING, Action_SpringLocationTutorialStart,
     Action_SpringLocationTutorialFinished},
    {Stage_ShowCircusLocationTutorial, SelectorSkins::CIRCUS, Action_CircusLocationTutorialStart,
     Action_CircusLocationTutorialFinished},
    {Stage_ShowSummerLocationTutorial, SelectorSkins::SUMMER, Action_SummerLocationTutorialStart,
     Action_SummerLocationTutorialFinished},
    {Stage_ShowHarvestLocationTutorial, SelectorSkins::HARVEST, Action_HarvestLocationTutorialStart,
     Action_HarvestLocationTutorialFinished},
    {Stage_ShowHalloweenLocationTutorial, SelectorSkins::HALLOWEEN,
     Action_HalloweenLocationTutorialStart, Action_HalloweenLocationTutorialFinished},
    {Stage_ShowWinterLocationTutorial, SelectorSkins::WINTER, Action_WinterLocationTutorialStart,
     Action_WinterLocationTutorialFinished},
    {Stage_ShowFestivalLocationTutorial, SelectorSkins::FESTIVAL,
     Action_FestivalLocationTutorialStart, Action_FestivalLocationTutorialFinished},
}};

}  // namespace

// Each event stands in the list once, so the first match is the answer. An event that is not
// listed gives an empty view, which callers must be ready for.
std::string_view EventLocationFinishAction(SelectorSkins event) {
  for (const EventStage& stage : kEventStages)
    if (stage.event == event) return stage.finish_action;
  return {};
}

namespace {

// These stages lie outside the first run. Each waits for an action of its own, and that action has
// an effect only while the cursor stands on the stage, since the machine asks no other entry.
void AddFeatures(StageTable& table) {
  auto& s = table.numbered;
  // Hints read by name.
  s[Stage_ThirdHOOnCatHint] =
      Entry(On(Action_StartCatTutorial), Scene(&TutorialSceneSteps::ThirdHOOnCatHint),
            On(Action_AllHOItemsFoundDlgOpen));
  s[Stage_ComboFinalRewardHint] =
      Entry(On(Action_StartComboFinalRewardTutorial),
            Scene(&TutorialSceneSteps::ShowComboFinalRewardTutorial), On(Action_HintDialogClosed));
  // The six bonus stages share their actions and their step; they differ in their key and so in
  // the row of settings data they receive. The map is keyed by std::string, hence the conversion.
  for (std::string_view bonus :
       {Stage_BonusHintDay, Stage_BonusHintSun, Stage_BonusHintPhotos, Stage_BonusHintMagicBall,
        Stage_BonusHintLamp, Stage_BonusHintPalette})
    table.named[std::string(bonus)] =
        Entry(On(Action_StartBonusHintTutorial), Scene(&TutorialSceneSteps::StartBonusHintTutorial),
              On(Action_HintDialogClosed));
  // Shows nothing itself: between its start and finish actions it only marks the stage as active
  // and offers the quest id below.
  s[Stage_BuyDoorKnob] =
      Entry(On(Action_StartBuyDoorKnobTutorial), Nothing(), On(Action_QuestInfoDialogClosed));
  s[Stage_BuyDoorKnob].settings =
      Record({{"quest_id", Value("SmallStoryQuest_BuyDoorknobAndResearchLoc")}});
  s[Stage_LocationMoneyUnlock] =
      Entry(On(Action_StartLocationUnlockTutorial), Nothing(), On(Action_MagicShopVisited));
  s[Stage_LocationMoneyUnlock].settings =
      Record({{"quest_id", Value("StoryLineQuest_ResearchMagicShopLocationInMode")}});

  // The scene's result.
  s[Stage_HOComboPointsPanel] =
      Entry(On(Action_HOCompleteMasteringUpdate),
            Scene(&TutorialSceneSteps::ShowComboPointsPanelTutorial),
            On(Action_HOComboPanelHintClosed), Action_AllHOItemsFoundDlgOpen);
  // Start and resume use the same action, so a stage that was broken off shows its hint again at
  // the next medal update, not at just any fade-in.
  s[Stage_HOMasteringMedal] =
      Entry(On(Action_HOCompleteMasteringMedalUpdate),
            Scene(&TutorialSceneSteps::ShowMasteringMedalTutorial),
            On(Action_HOMasteringTutorialFinished), Action_HOCompleteMasteringMedalUpdate);
  // Belongs to a dialog on the map: it runs from the dialog's opening to its closing, and an
  // opening also resumes it, because a fade-in alone would bring no dialog to point at.
  s[Stage_HOLocationUpgrade] = Entry(
      On(Action_HOLocationUpgradeDialogOpening), Map(&TutorialMapSteps::ShowLocationUpgradeHint),
      On(Action_HOLocationUpgradeDialogClosing), Action_HOLocationUpgradeDialogOpening);
  // Gives each of the three an empty record of its own, so that asking for their settings yields a
  // table instead of nil.
  for (int64_t stage : {Stage_HOComboPointsPanel, Stage_HOMasteringMedal, Stage_HOLocationUpgrade})
    s[stage].settings = Value(Table::New());

  // Collections.
  s[Stage_GoToCollectionHint] = Entry(On(Action_CollectionCompleteDialogOpening),
                                      Map(&TutorialMapSteps::ShowCollectionCompleteDialogHint),
                                      On(Action_CollectionCompiled));
  s[Stage_CollectionCompiledInfoHint] =
      Entry(On(Action_CollectionCompiledInfoDialogOpening),
            Map(&TutorialMapSteps::ShowCollectionCompiledInfoHint),
            On(Action_CollectionCompiledInfoDialogClosing));
  for (int64_t stage : {Stage_GoToCollectionHint, Stage_CollectionCompiledInfoHint})
    s[stage].settings = Value(Table::New());

  // Totems.
  s[Stage_ShowTotemTutorial] =
      Entry(On(Action_StartTotemTutorial), Map(&TutorialMapSteps::StartTotemTutorial),
            On(Action_OnChargedTotemClicked));
  // Starts on the collected reward and not on the finish signal, because the totem stage already
  // ends at the click on a charged totem, which is a separate action.
  s[Stage_ShowTotemChargeTutorial] =
      Entry(On(Action_TotemRewardCollected), Map(&TutorialMapSteps::StartTotemChargingTutorial),
            On(Action_TotemInfoDialogOpening));

  // Seasonal event scenes.
  for (const EventStage& event : kEventStages) {
    // Copied out so that the closures below can hold the event by value; they stay in the table
    // long after this loop has ended.
    const SelectorSkins skin = event.event;
    // The step takes the event as an argument, so Map() cannot build this start and the test for
    // the town map is written out here.
    s[event.stage] = Entry(
        On(event.start_action),
        [skin](engine::Screen* screen) {
          if (!IsTownMap(screen)) return;
          if (auto* steps = PresenterOf<TutorialMapSteps>(screen))
            steps->StartEventLocationTutorial(skin);
        },
        On(event.finish_action));
    // Opening the location dialog moves the lesson on to the keys while the stage stays active;
    // the event's finish action alone ends it.
    s[event.stage].processOtherAction = [skin](engine::Screen* screen, std::string_view action) {
      if (action != Action_LocationDialogOpened || !IsTownMap(screen)) return;
      if (auto* steps = PresenterOf<TutorialMapSteps>(screen))
        steps->ShowEventLocationKeysTutorial(skin);
    };
  }
  // The action alone is not enough: the spring scene's own tutorial must be finished as well. If
  // it is not, the stage stays inactive and the test is made again the next time the action comes.
  s[Stage_ShowSpringSearchItemsTutorial] = Entry(
      [](engine::Screen*, std::string_view action) {
        return action == Action_SpringSearchItemsTutorialStart &&
               User::IsEventNewSceneTutorialFinished(SelectorSkins::SPRING);
      },
      Map(&TutorialMapSteps::StartSpringSearchItemsTutorial),
      On(Action_SpringSearchItemsTutorialFinished));

  // Mastery levels and the name change.
  s[Stage_NewMasteringLevels] =
      Entry(On(Action_NewMasteringTutorialStart), Map(&TutorialMapSteps::ShowNewMasteringTutorial),
            On(Action_TutorialNewMasteringDialogClosed));
  s[Stage_MoreMasteringLevels] = Entry(
      On(Action_MoreMasteringTutorialStart),
      // On whichever screen fades in, with no hint.
      [](engine::Screen* screen) {
        // The function is fetched when the stage starts, not when the table is built, so it does
        // not matter whether the dialog was registered before or after that.
        const Start& open = Run().Get<State>().open_four_medals_dialog;
        if (screen && open) open(screen);
      },
      On(Action_TutorialNewMasteringDialogClosed));
  s[Stage_ChangeUserName] = Entry(On(Action_ChangeUserNameTutorialStart),
                                  Map(&TutorialMapSteps::ShowChangeUserNameTutorial),
                                  On(Action_ChangeUserNameTutorialFinished));

  // The wheel of fortune.
  s[Stage_ShowWheelOfFortuneTutorial] = Entry(On(Action_WheelOfFortuneTutorialStart),
                                              Map(&TutorialMapSteps::ShowWheelOfFortuneTutorial),
                                              On(Action_WheelOfFortuneTutorialFinished));
  // One stage covers the whole first spin: the start shows the wheel, the first reaction shows how
  // to stop it and the second explains the result. Each runs on the map only, and none of them
  // ends the stage.
  s[Stage_ShowWheelOfFortuneTutorial].processOtherAction = [](engine::Screen* screen,
                                                              std::string_view action) {
    if (action == Action_WheelOfFortuneStopSpinEnabled)
      RunMap(screen, &TutorialMapSteps::ShowWheelStopTutorial);
    else if (action == Action_WheelOfFortuneResultSpinDialogOpened)
      RunMap(screen, &TutorialMapSteps::ShowResultSpinTutorial);
  };
  // Can start when the wheel's dialog opens or when the result of a spin is closed. Only the
  // opening resumes it, since the hint needs that dialog on screen again.
  s[Stage_ShowBuyTokensTutorial] = Entry(
      OnEither(Action_WheelOfFortuneDialogOpened, Action_WheelOfFortuneResultSpinDialogClosed),
      Map(&TutorialMapSteps::ShowWheelOfFortuneTimerTutorial),
      On(Action_WheelOfFortuneBuyTokenTutorialFinished), Action_WheelOfFortuneDialogOpened);

  // A friend's town.
  const Test hint_closed = On(Action_HintDialogClosed);
  // The visit begins with a run of hints: this one waits for the visit's own action, and the next
  // ones start as each hint before them is closed. The first two keep hint 1 where it is on a wide
  // screen, the third does not.
  s[Stage_ShowReputationPanel] =
      Entry(On(Action_StartVisitFriendTutorial), FriendDialog(false), hint_closed);
  s[Stage_ShowStrengthPanel] = Entry(On(Action_StageFinished), FriendDialog(false), hint_closed);
  s[Stage_ShowActionPoints] = Entry(On(Action_StageFinished), FriendDialog(true), hint_closed);
  s[Stage_ShowAvatarPanel] =
      Entry(On(Action_StageFinished),
            Friend(&TutorialFriendSteps::ShowVisitFriendAvatarPanelTutorial), hint_closed);
  // Entered by a friend's town fade-in (the visit's initialiser), it starts on that fade-in too.
  s[Stage_ShowActionTutorial] = Entry(
      [](engine::Screen* screen, std::string_view action) {
        return action == Action_StageFinished ||
               (action == Action_ScreenFadeIn && IsFriendTown(screen));
      },
      FriendDialog(true), hint_closed);
  // The start deals with the house on the town; the card in the house's dialog is handled by the
  // side reaction set next, once that dialog is open.
  s[Stage_ShowLocationChargeTutorial] =
      Entry(On(Action_StageFinished), Friend(&TutorialFriendSteps::StartLocationChargeTutorial),
            hint_closed);
  s[Stage_ShowLocationChargeTutorial].processOtherAction = [](engine::Screen* screen,
                                                              std::string_view action) {
    if (action != Action_HouseDialogOpened) return;
    // Uses FriendSteps directly and not InFriendTown: away from a friend's town the reaction is
    // skipped, but the active flag is left alone.
    if (TutorialFriendSteps* steps = FriendSteps(screen)) steps->ShowLocationChargeTutorial();
  };
  // Waits for the house dialog to close, so that its hint does not appear on top of it. A fade-in
  // serves as well, for a visit that starts with the cursor already here.
  s[Stage_ShowActionRewardTutorial] = Entry(OnEither(Action_HouseDialogClosed, Action_ScreenFadeIn),
                                            FriendDialog(true), hint_closed);
  s[Stage_ShowExitFriendScreen] =
      Entry(On(Action_StageFinished), Friend(&TutorialFriendSteps::ShowExitFriendScreenTutorial),
            hint_closed);
}

// The rows of the stage settings data go into the entries: the same records, so a change made
// through one is seen through the other.
void TakeSettingsRows(StageTable& table, const TableRef& rows) {
  // Takes over only the fields that the row gives, so whatever the code has set before stays when
  // the row is silent. Other fields of the row, such as one called settings, are not copied. The
  // exempt stages without a row leave at the first test.
  auto take = [](StageEntry& entry, const Value& row) {
    if (!row.IsTable()) return;
    const Table& fields = *row.TablePtr();
    Value hints = fields.RawGet("hint_dialog_settings");
    if (!hints.IsNil()) entry.hint_dialog_settings = hints;
    Value scale = fields.RawGet("scale_settings");
    if (!scale.IsNil()) entry.scale_settings = scale;
    Value pack = fields.RawGet("download_pack_id");
    if (pack.IsString()) entry.download_pack_id = pack.AsString();
  };
  // The settings table has number keys, so the integer id is turned into a double for the lookup,
  // the same way as in MissingStageRows; the named stages are looked up by their text.
  for (auto& [id, entry] : table.numbered)
    take(entry, rows->RawGet(Value(static_cast<double>(id))));
  for (auto& [id, entry] : table.named) take(entry, rows->RawGet(Value(id)));
}

}  // namespace

const StageTable& Stages() {
  // A table already in the state is returned as it stands, which is how a test's own table gets
  // past the building and the check for rows.
  State& state = Run().Get<State>();
  if (!state.stages) {
    // Built in a local variable and stored only at the very end. If reading the data or the check
    // for rows throws, the state stays empty and the next call starts over, so a half-filled table
    // is never handed out.
    StageTable table;
    AddMainLine(table);
    AddFeatures(table);
    const TableRef& rows = StageSettings();
    // Must come after both Add functions, since it goes by the stages they have entered, and
    // before the rows are taken over, which passes silently over a stage that has none.
    std::vector<std::string> missing = MissingStageRows(table, *rows);
    if (!missing.empty())
      throw GameError("[tutorial] the stage settings data has no row for the stage " +
                      missing.front());
    TakeSettingsRows(table, rows);
    state.stages = std::move(table);
  }
  // The reference points into the run's state, so it holds only as long as that state and the
  // table in it are not replaced.
  return *state.stages;
}

}  // namespace qm::Tutorial
