// What the stage table asks of the presenters that show the tutorial's steps: the town map's, a
// scene's and a friend's town's. A screen that hosts a tutorial keeps its presenter in its field
// `tutorial_stage` and offers it through TutorialPresenterHost; the stage starts find it through
// the screen they are given and do nothing on a screen without one. Every step is empty here, so
// a presenter overrides the steps it shows.
#pragma once

#include <cstdint>

#include "engine/screen.h"
#include "game/common/constants/game_constants.h"

namespace qm {

class TutorialPresenter {
 public:
  virtual ~TutorialPresenter() = default;
};

// The town map's steps.
class TutorialMapSteps : public TutorialPresenter {
 public:
  // The first run.
  virtual void showFog() {}
  virtual void onFirstEnterTutorial() {}
  virtual void HideFogImage() {}
  virtual void onFirstBuildingTutorial() {}
  virtual void OnEnterFirstHouseLocationDialogOpened() {}
  virtual void onWaitForFirstLevelUpDlgTutorial() {}
  virtual void onFirstLevelUpDlgOpenTutorial() {}
  virtual void onCloseUpSecondHouseTutorial() {}
  virtual void onFirstQuestTutorial() {}
  virtual void onQuestInfoDialogOpenedTutorial() {}
  virtual void onAnotherCloseUpSecondHouseTutorial() {}
  virtual void OnEnterSecondHouseLocationDialogOpened() {}
  virtual void ShowInterfaceFirstHint() {}
  virtual void ShowInterfaceSecondHint() {}
  virtual void ShowInterfaceThirdHint() {}
  virtual void onWaitForFirstQuestCompleteDlgTutorial() {}
  virtual void onFirstQuestCompleteDlgTutorial() {}
  // Closes the map's touch lock and starts the daily award.
  virtual void StartDailyAward() {}
  virtual void AssignStampQuest() {}
  // Feature introductions.
  virtual void ShowLocationUpgradeHint() {}
  virtual void ShowCollectionCompleteDialogHint() {}
  virtual void ShowCollectionCompiledInfoHint() {}
  virtual void StartTotemTutorial() {}
  virtual void StartTotemChargingTutorial() {}
  virtual void StartEventLocationTutorial(SelectorSkins /*event*/) {}
  virtual void ShowEventLocationKeysTutorial(SelectorSkins /*event*/) {}
  virtual void StartSpringSearchItemsTutorial() {}
  virtual void ShowNewMasteringTutorial() {}
  virtual void ShowChangeUserNameTutorial() {}
  virtual void ShowWheelOfFortuneTutorial() {}
  virtual void ShowWheelStopTutorial() {}
  virtual void ShowResultSpinTutorial() {}
  virtual void ShowWheelOfFortuneTimerTutorial() {}
  // The custom-quest tutorial of the stage, outside the machine.
  virtual void ShowQuestCustomTutorial(int64_t /*stage*/) {}
  // Whether the map stands at least one totem.
  virtual bool IsAnyTotemExist() { return false; }
};

// A scene's steps.
class TutorialSceneSteps : public TutorialPresenter {
 public:
  virtual void onFirstHoItemTutorial() {}
  virtual void onFirstHOBonusHintTutorial() {}
  virtual void onWaitForFirstItemFoundTutorial() {}
  virtual void onWaitForFirstItemFoundTutorial_Click() {}
  virtual void onFirstItemFoundDialogTutorial() {}
  virtual void onWaitForFirstAllItemFoundTutorial() {}
  virtual void SecondHOOnComboTutorialStart() {}
  virtual void SecondHOComboHint() {}
  virtual void SecondHOComboUnzoomScreen() {}
  virtual void SecondHOComboInfoHint() {}
  virtual void SecondHOStartWaitForAllItemFound() {}
  virtual void onFirstAllItimesFoundDlgHintTutorial() {}
  virtual void ShowHOTimerHint() {}
  // Feeds Action_StartStampTutorial and points at the scene's stamp.
  virtual void SecondHOOnStampShowHint() {}
  virtual void ThirdHOOnCatHint() {}
  virtual void ShowComboFinalRewardTutorial() {}
  virtual void StartBonusHintTutorial() {}
  virtual void ShowComboPointsPanelTutorial() {}
  virtual void ShowMasteringMedalTutorial() {}
  // The scene's touch lock.
  virtual void LockScreen(bool /*lock*/) {}
};

// A friend's town's steps.
class TutorialFriendSteps : public TutorialPresenter {
 public:
  // `wide_offset` false: hint 1 keeps its position on a wide screen.
  virtual void ShowVisitFriendTutorialDialog(bool /*wide_offset*/) {}
  virtual void ShowVisitFriendAvatarPanelTutorial() {}
  virtual void StartLocationChargeTutorial() {}
  virtual void ShowLocationChargeTutorial() {}
  virtual void ShowExitFriendScreenTutorial() {}
  // Whether the town is a friend's; in another player's town no friend stage runs.
  virtual bool HostsFriend() const { return false; }
};

// A screen that keeps a tutorial presenter (in its field `tutorial_stage`).
class TutorialPresenterHost {
 public:
  virtual ~TutorialPresenterHost() = default;
  virtual TutorialPresenter* tutorial_stage() = 0;
};

// The presenter that the screen keeps, as the steps `Steps`; nullptr when there is none.
template <class Steps>
Steps* PresenterOf(engine::Screen* screen) {
  auto* host = dynamic_cast<TutorialPresenterHost*>(screen);
  return host ? dynamic_cast<Steps*>(host->tutorial_stage()) : nullptr;
}

}  // namespace qm
