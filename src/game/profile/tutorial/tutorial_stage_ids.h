// Stage ids of the tutorial's stage machine that saves hold in `tutorial.stage`. The cursor is
// saved, so these numbers are part of the save format and never change. The main line runs 0 to 23
// in order and the cursor rests on 24 after it, where no stage stands; every other numbered stage
// lies above it, each run consecutive (the machine reaches the next stage of a run by +1) and
// followed by a free id where the cursor rests. The six bonus hint stages are keyed by their bonus
// ids and never reach the cursor.
#pragma once

#include <cstdint>
#include <string_view>

namespace qm::Tutorial {

// ---- the main line (the first run)
inline constexpr int64_t Stage_FirstEnterTheGame = 0;
inline constexpr int64_t Stage_EnterFirstHouse = 1;
inline constexpr int64_t Stage_FirstHOItem = 2;
inline constexpr int64_t Stage_FirstHOBonusHint = 3;
inline constexpr int64_t Stage_WaitForFirstItemFound = 4;
inline constexpr int64_t Stage_FirstItemFoundDlg = 5;
inline constexpr int64_t Stage_WaitForAllItemFound = 6;
inline constexpr int64_t Stage_FirstLevelUpDlg = 7;
inline constexpr int64_t Stage_CloseUpSecondHouse = 8;
inline constexpr int64_t Stage_FirstQuest = 9;
inline constexpr int64_t Stage_EnterSecondHouse = 10;
inline constexpr int64_t Stage_SecondHOWaitForItemCollect = 11;
inline constexpr int64_t Stage_SecondHOCombo = 12;
inline constexpr int64_t StageSecondHOComboNextItemHint = 13;
inline constexpr int64_t Stage_SecondHOComboInfo = 14;
inline constexpr int64_t Stage_SecondHOWaitForAllItemFound = 15;
inline constexpr int64_t Stage_Interface001 = 16;
inline constexpr int64_t Stage_Interface002 = 17;
inline constexpr int64_t Stage_Interface003 = 18;
inline constexpr int64_t Stage_FirstQuestCompleteDlg = 19;
inline constexpr int64_t Stage_DailyAward = 20;
inline constexpr int64_t Stage_StampQuest = 21;
inline constexpr int64_t Stage_ThirdHOOnStampHint = 22;
inline constexpr int64_t Stage_HOTimerPanel = 23;

// ---- the scene's result: a run
inline constexpr int64_t Stage_HOComboPointsPanel = 30;
inline constexpr int64_t Stage_HOMasteringMedal = 31;
inline constexpr int64_t Stage_HOLocationUpgrade = 32;
// ---- collections: a run
inline constexpr int64_t Stage_GoToCollectionHint = 35;
inline constexpr int64_t Stage_CollectionCompiledInfoHint = 36;
// ---- totems: a run
inline constexpr int64_t Stage_ShowTotemTutorial = 38;
inline constexpr int64_t Stage_ShowTotemChargeTutorial = 39;
// ---- hints read by name, the mastery levels, the name change
inline constexpr int64_t Stage_ThirdHOOnCatHint = 41;
inline constexpr int64_t Stage_ComboFinalRewardHint = 42;
inline constexpr int64_t Stage_BuyDoorKnob = 43;
inline constexpr int64_t Stage_LocationMoneyUnlock = 44;
inline constexpr int64_t Stage_NewMasteringLevels = 45;
inline constexpr int64_t Stage_MoreMasteringLevels = 46;
inline constexpr int64_t Stage_ChangeUserName = 47;

// ---- seasonal event scenes (one stage each; the stage after each is free)
inline constexpr int64_t Stage_ShowSpringLocationTutorial = 50;
inline constexpr int64_t Stage_ShowSpringSearchItemsTutorial = 51;
inline constexpr int64_t Stage_ShowSummerLocationTutorial = 60;
inline constexpr int64_t Stage_ShowCircusLocationTutorial = 70;
inline constexpr int64_t Stage_ShowHarvestLocationTutorial = 80;
inline constexpr int64_t Stage_ShowHalloweenLocationTutorial = 90;
inline constexpr int64_t Stage_ShowWinterLocationTutorial = 100;
inline constexpr int64_t Stage_ShowFestivalLocationTutorial = 110;
inline constexpr int64_t Stage_ShowChristmasHouseTutorial = 120;

// ---- the wheel of fortune
inline constexpr int64_t Stage_ShowWheelOfFortuneTutorial = 130;
inline constexpr int64_t Stage_ShowBuyTokensTutorial = 135;

// ---- a friend's town: a run
inline constexpr int64_t Stage_ShowReputationPanel = 140;
inline constexpr int64_t Stage_ShowStrengthPanel = 141;
inline constexpr int64_t Stage_ShowActionPoints = 142;
inline constexpr int64_t Stage_ShowAvatarPanel = 143;
inline constexpr int64_t Stage_ShowActionTutorial = 144;
inline constexpr int64_t Stage_ShowLocationChargeTutorial = 145;
inline constexpr int64_t Stage_ShowActionRewardTutorial = 146;
inline constexpr int64_t Stage_ShowExitFriendScreen = 147;

// ---- the bonus hint stages, keyed by bonus id
inline constexpr std::string_view Stage_BonusHintDay = "hint_item_day";
inline constexpr std::string_view Stage_BonusHintSun = "hint_item_sun";
inline constexpr std::string_view Stage_BonusHintPhotos = "hint_item_photo";
inline constexpr std::string_view Stage_BonusHintMagicBall = "hint_item_magic_ball";
inline constexpr std::string_view Stage_BonusHintLamp = "hint_item_lamp";
inline constexpr std::string_view Stage_BonusHintPalette = "hint_item_palette";

}  // namespace qm::Tutorial
