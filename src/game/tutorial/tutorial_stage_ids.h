// Stage ids of the tutorial's stage machine that saves hold in `tutorial.stage`. The cursor is
// saved, so these numbers are part of the save format and never change. The main line runs 0 to 23
// in order; the event scene stages lie above it.
#pragma once

namespace qm::Tutorial {

inline constexpr int Stage_FirstEnterTheGame = 0;
inline constexpr int Stage_EnterFirstHouse = 1;
inline constexpr int Stage_FirstHOItem = 2;
inline constexpr int Stage_WaitForAllItemFound = 6;
inline constexpr int Stage_EnterSecondHouse = 10;
inline constexpr int Stage_SecondHOWaitForItemCollect = 11;
inline constexpr int Stage_SecondHOCombo = 12;
inline constexpr int Stage_SecondHOWaitForAllItemFound = 15;
inline constexpr int Stage_DailyAward = 20;
inline constexpr int Stage_HOTimerPanel = 23;

// Event scene stages (each event's run is consecutive; the stage after a run is its last + 1).
inline constexpr int Stage_ShowSpringLocationTutorial = 50;
inline constexpr int Stage_ShowSpringSearchItemsTutorial = 51;
inline constexpr int Stage_ShowSummerLocationTutorial = 60;
inline constexpr int Stage_ShowCircusLocationTutorial = 70;
inline constexpr int Stage_ShowHarvestLocationTutorial = 80;
inline constexpr int Stage_ShowHalloweenLocationTutorial = 90;
inline constexpr int Stage_ShowWinterLocationTutorial = 100;
inline constexpr int Stage_ShowFestivalLocationTutorial = 110;

}  // namespace qm::Tutorial
