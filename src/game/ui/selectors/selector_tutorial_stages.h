// The town map's tutorial presenter (`TutorialStages`): it shows on the map what the stages of the
// first run ask for. It lays and lifts the fog, hides and shows house badges, zooms onto a house,
// opens the hint overlay on the right control with the stage's hint and hands the overlay a
// callback that does the control's real work (open the house, enter the scene, press a dialog's
// OK). The map makes a new one at every fade-in and keeps it in its field `tutorial_stage`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/rules/tutorial/tutorial_presenters.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"

namespace qm {

class ScriptBaseScreen;

class TutorialStages : public engine::Widget, public TutorialMapSteps {
 public:
  static constexpr const char* kId = "selector_tutorial_stage";
  static constexpr const char* kFirstHouse = "bakerson_str_18";
  static constexpr const char* kSecondHouseLocation = "PorchLocation";

  // Made for the map, with the slices it uses and its screen, where the stages' dialogs open
  // (none is the error "No screen given"); the map's parts answer where their controls are. A
  // skipped tutorial lets the map pour a pending scene award at once.
  struct Map {
    MapQuestColumn* quests = nullptr;
    MapZoom* zoom = nullptr;
    MapHouses* houses = nullptr;
    MapTotems* totems = nullptr;
    MapHud* hud = nullptr;
    MapAward* award = nullptr;
    MapCover* cover = nullptr;
  };
  static std::shared_ptr<TutorialStages> Make(const Map& map, ScriptBaseScreen* screen);

  // ---- the first run
  void showFog() override;
  void onFirstEnterTutorial() override;
  void HideFogImage() override;
  void onFirstBuildingTutorial() override;
  void OnEnterFirstHouseLocationDialogOpened() override;
  void onWaitForFirstLevelUpDlgTutorial() override;
  void onFirstLevelUpDlgOpenTutorial() override;
  void onCloseUpSecondHouseTutorial() override;
  void onFirstQuestTutorial() override;
  void onQuestInfoDialogOpenedTutorial() override;
  void onAnotherCloseUpSecondHouseTutorial() override;
  void OnEnterSecondHouseLocationDialogOpened() override;
  void ShowInterfaceFirstHint() override;
  void ShowInterfaceSecondHint() override;
  void ShowInterfaceThirdHint() override;
  void onWaitForFirstQuestCompleteDlgTutorial() override;
  void onFirstQuestCompleteDlgTutorial() override;
  void StartDailyAward() override;
  void AssignStampQuest() override;
  void ShowLocationUpgradeHint() override;
  void ShowCollectionCompleteDialogHint() override;
  void ShowCollectionCompiledInfoHint() override;
  void ShowQuestCustomTutorial(int64_t stage) override;

  // ---- feature introductions
  void StartTotemTutorial() override;
  void StartTotemChargingTutorial() override;
  bool IsAnyTotemExist() override;
  // Holds the first totem's award back when its experience would bring a level-up.
  static void CheckIfGiveTotemAwardDelay(std::string_view totem_id);
  // Pays the award held back, once, as it was drawn at the click.
  void SaveAwardOnTotemClickIfNeeded();
  void ShowNewMasteringTutorial() override;
  void ShowChangeUserNameTutorial() override;
  void ShowWheelOfFortuneTutorial() override;
  void ShowWheelStopTutorial() override;
  void ShowResultSpinTutorial() override;
  void ShowWheelOfFortuneTimerTutorial() override;
  void StartEventLocationTutorial(SelectorSkins event) override;
  void ShowEventLocationKeysTutorial(SelectorSkins event) override;
  void StartSpringSearchItemsTutorial() override;

  // ---- what tests look at
  engine::Timer& fog_timer() { return *fog_timer_; }
  engine::Timer& zoom_delay_timer() { return *zoom_delay_timer_; }
  engine::Timer& zoom_timer() { return *zoom_timer_; }

 protected:
  TutorialStages(const Map& map, ScriptBaseScreen* screen);

 private:
  // ---- badges, fog and zoom
  void hideAllBadges();
  void onFogFinished();
  void onFirstBuildingTutorialDelayfinished();
  void onZoomFinished();
  void showHintToEnterFirstHouse();
  void onZoomHouse2Finished();
  void onZoomHouse2FinishedTimerElapsed();
  void onSecondBuildingTutorial();
  // Zooms to the settings' point and runs `then` from zoom_timer `lead` seconds before the end.
  void ZoomThen(const Value& scale_settings, double lead, void (TutorialStages::*then)());

  // ---- the shared steps
  // Lights the house's name plate; the callback opens its dialog.
  void LightHouse(const Value& record, std::string_view house_id);
  // Lights the location's card in its house's dialog with the stage's hint; the callback enters
  // the scene.
  void LightCardAndEnter(int hint, std::string_view location_id);
  // Takes the entry cost, runs `on_entry` and enters the location; nothing more when the cost
  // was not taken.
  void EnterLocation(const std::string& location_id, const std::function<void()>& on_entry = {});
  // Opens the map's overlay.
  void ShowHint(const Value& record, const ControlPlace& control, const ControlPlace& button,
                TutorialHintDialog::Callback callback);
  void ShowInterfaceHint(double coin_offsets, const char* log_id);
  void TouchLock(bool on);
  // Lights the event item panel's control that the record's `control_id` names, else the
  // location's card in its house's dialog, and forwards the tap to the card's `click_btn_id`.
  void LightCard(const Value& record, std::string_view location_id,
                 TutorialHintDialog::Callback callback);

  // ---- collections
  // Gives the tools the collection's compile needs that the player lacks, as a gift.
  static void AddToolsIfNeededForCollection(std::string_view collection_id);
  void ShowCollectionsDialogHint();

  // ---- the custom quest tutorial
  // Hint `number` of the custom stage, a copy.
  Value CustomHint(int number) const;
  // The same with its `offset` moved by the wide-screen shift.
  Value ShiftedCustomHint(int number) const;
  void ShowQuestCustomTutorialFindButtonAdviser();
  void ZoomToHouseQuestCustomTutorial();
  void ShowQuestCustomTutorialHouseAdviser();
  void ShowQuestCustomTutorialMoneyLockAdviser();
  void ShowQuestCustomTutorialOpenedLocationAdviser();
  void UnlockLocationQuestCustomTutorial(const std::string& location_id);
  // The location's card in its house's dialog, or its control that the record names under `key`
  // (none: the card), as the houses answer.
  ControlPlace CardPlace(std::string_view location_id, const Value& record, const char* key) const;
  // The control of the column's dialog that the record names under `key`, as the column answers.
  ControlPlace QuestDialogPlace(MapQuestColumn::Dialog dialog, const Value& record,
                                const char* key) const;

  // ---- totems
  // Opens the touch lock, zooms as hint 1 of the stage asks and runs `then` one second after the
  // zoom's end; nothing without the hint's `zoom`.
  void ZoomToTotem(void (TutorialStages::*then)());
  void OnTotemZoomCompleted();
  void OnChargedTotemZoomCompleted();
  // Hint 1 of the stage on a copy, its spot on the totem where the zoomed view shows it.
  Value TotemHint(std::string& totem_id) const;

  // ---- player name and friends
  void ShowOpenKithavenTutorial();

  // ---- the wheel of fortune
  void showTokenTutorial();
  void showWheelSpinTutorial();
  void showBuyTokenTutorial();
  // The wheel hint `number` of the cursor's stage on a copy, lighting the control its
  // `control_id` names inside the wheel's dialog `owner`, or on the bottom bar for none (no such
  // control in a dialog: its spot shifted for a wide screen); the tap runs `callback`.
  void ShowWheelHint(int number, engine::Widget* owner, TutorialHintDialog::Callback callback);
  // Tops the player's wheel tokens up to `least`, with the cause "tutorial".
  static void RefillWheelOfFortuneTokensIfNeeded(double least);

  // ---- a seasonal event's scene
  void OnEventLocationZoomCompleted(SelectorSkins event);
  void ShowEventLocationKeysPanelTutorial(SelectorSkins event);
  void ShowEventLocationEnterTutorial(SelectorSkins event, int hint);
  void StartSpringSpecialSymbolTutorial();

  // A hint of the cursor's stage: a copy, with its `offset` x moved by the wide-screen shift and
  // `extra_x`.
  static Value ShiftedHint(int number, double extra_x = 0);
  static double AlignmentX();

  Map map_;
  ScriptBaseScreen* screen_;  // the map's screen
  engine::Timer* fog_timer_ = nullptr;
  engine::Timer* zoom_delay_timer_ = nullptr;
  engine::Timer* zoom_timer_ = nullptr;
  std::optional<int64_t> tutorial_custom_stage_;
};

}  // namespace qm
