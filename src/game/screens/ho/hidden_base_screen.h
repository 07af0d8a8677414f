// `HiddenBaseScreen`: the screen of one visit to one location. The player looks for a list of
// things in a zoomable picture against a clock; black cats and stamps can be picked up on the way;
// runs of quick misses are penalised; the visit ends complete when every thing is crossed out,
// failed when the time runs out, or left. Every location plays through this class with the data
// of its own file (LocationScenes); the location id is the screen's id and the key of the
// location everywhere in the save and the balance.
//
// The visit lives in the save section `current_screen` (screen id, search time, award, combo
// values, the items and their pieces) from the scene's fade-in until the visit ends, so a game
// stopped in between resumes it: the same items, placements and found states, and the time left.
// A saved section is checked before it is used; a broken one starts a fresh visit (logged).
//
// The scene's files: this one (construction, build, modes, fade-in and fade-out, save),
// hidden_base_screen_items.cpp (the things of a visit), hidden_base_screen_finds.cpp (finds,
// completion, misclicks), hidden_base_screen_clock.cpp (the clock) and
// hidden_base_screen_pause.cpp (holding the scene under dialogs and the pause) and
// hidden_base_screen_combo.cpp (the combo chain's panels).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/dialog.h"
#include "engine/night_layer.h"
#include "engine/timer.h"
#include "engine/zoom_view.h"
#include "game/base/script_base_screen.h"
#include "game/items/cat_piece.h"
#include "game/items/search_item.h"
#include "game/items/stamp_piece.h"
#include "game/screens/back_effect_container.h"
#include "game/screens/bonuses/bonus.h"
#include "game/screens/combo/combo_system.h"
#include "game/screens/results/add_time_effect_container.h"
#include "game/screens/results/result_scene.h"
#include "game/screens/ho/location_scenes.h"
#include "game/screens/particle_layer.h"
#include "game/user/user_screen_hooks.h"
#include "game/utils/clock.h"
#include "game/utils/ui.h"

namespace qm {

class ComboPointsPanel;
class ComboProgressPanel;
class DisableUiDialog;
class HOAlarm;
class HOBottomPanel;
class HOModeContainer;
class HOSearchItemPanel;
class HOTimerPanel;
class ScrollingControls;

// The run of misses that every scene shares (`WrongClick`): the game time in seconds of the run's
// first miss (0: no run) and the misses counted.
struct WrongClickState {
  double Time = 0;
  int Count = 0;
};

class HiddenBaseScreen : public ScriptBaseScreen,
                         public UI::Buildable,
                         public ResultScene,
                         public AddTimeEffectTarget,
                         public NotEnoughMoneyHook,
                         public NotEnoughPremiumMoneyHook,
                         public BonusScene {
 public:
  // ---- what the bonuses ask of the scene
  std::string GetLocationId() const override { return GetId(); }
  ComboProgressPanel* GetComboProgressPanel() override;
  // Switches the bonus's button on the bottom panel's bonus panel.
  void EnablePanelButton(const std::string& bonus_id, bool enabled) override;
  // Every bonus cell re-reads its lock.
  void UpdateAllBonusState() override;

  static constexpr double TimerDelta = 50;  // ms, the clock's period
  static constexpr double Radius = 80;      // picture units; see the tap routing
  static constexpr int WrongClickLimit = 4;
  static constexpr double WrongClickPeriod = 4.0;
  static constexpr engine::Point WideOffset{171, 48};
  static constexpr engine::Point WideContentSize{1366, 864};
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/base_ho_screen_desc";

  // The drawing order of the scene's layers and dialogs.
  static const std::map<std::string, int, std::less<>>& DialogsOrder();
  // The current screen when it is a scene, or none.
  static HiddenBaseScreen* Current();

  explicit HiddenBaseScreen(std::string id);
  ~HiddenBaseScreen() override;

  // ---- the location
  const LocationScenes::Definition* GetDefinition() const { return definition_.get(); }
  // Why the location cannot be played (logged when it was refused); empty when it can.
  const std::string& RefusedReason() const { return refused_; }
  // Whether this visit was restored from the save.
  bool IsRestoredVisit() const { return restored_; }

  // ---- save
  void Serialize() override;
  void SearchItemsSerialize();
  void SearchItemFoundCheck();
  bool ShouldCreatePieces() const;

  // ---- regimes and modes
  std::optional<int> GetHOMode() const;
  void SwitchCurrentHoRegimeAndMode();
  void SwitchHiddenObjectMode(std::optional<int> ho_regime, bool instant = false);
  std::optional<int> GetImageMode() const;
  void SetImageMode(std::optional<int> image_mode);
  void SwitchNightMode(bool enabled, bool instant);
  void HideScrollingControls(bool value);
  ScrollingControls* GetScrollingControls() const { return scrolling_controls_.get(); }
  std::optional<int> GetRegime() const { return ho_regime_; }
  bool IsDiffMode() const { return ho_mode_diff_; }
  const std::vector<int>& GetModes() const { return ho_modes_; }

  // ---- accessors
  HOModeContainer* GetModeContainer() const { return ho_search_mode_cnt_.get(); }
  std::vector<engine::ZoomView*> GetZoomContainer() const;
  TableRef GetZoomDescTable() const;
  Value GetBackgroundData() const;
  void SupportHideBackground(bool value);
  bool IsTutorial() const { return is_tutorial_active_; }
  void EnableTutorial(bool value) { is_tutorial_active_ = value; }
  void SetTutorialSearchItems(std::optional<std::vector<std::string>> items) {
    tutorial_search_items_ = std::move(items);
  }
  const std::optional<std::vector<std::string>>& GetTutorialSearchItems() const {
    return tutorial_search_items_;
  }
  // `TutorialSearchItems`: the ids the tutorial places, in order.
  void SetTutorialPlacedItems(std::optional<std::vector<std::string>> items) {
    TutorialSearchItems = std::move(items);
  }
  HOBottomPanel* GetBottomPanel() const { return ho_bottom_panel_.get(); }
  HOTimerPanel* GetTimerPanel() const { return ho_timer_panel_.get(); }
  HOAlarm* GetAlarm() const { return ho_alarm_.get(); }
  HOSearchItemPanel* GetSIPanel() const { return si_panel_; }
  MagicParticleLayer* GetMagicParticleLayer() const { return magic_particle_layer_.get(); }
  ComboSystem* GetComboSystem() const { return combo_system_.get(); }
  ComboPointsPanel* GetComboPointsPanel() const { return combo_points_panel_.get(); }
  // The rising numbers of a find at a screen point, on the bottom panel's combo layer.
  void StartComboParticles(engine::Point at);
  DisableUiDialog* GetDisableUiDialog() const { return disable_ui_dlg_.get(); }
  engine::Timer* GetTimer() const { return timer_; }
  engine::Timer* GetWrongTimer() const { return wrong_timer_; }
  const TableRef& GetDesc() const { return desc_t_; }
  double GetDestScale() const { return si_dest_scale_; }
  const std::vector<std::shared_ptr<StampPiece>>& GetStamps() const { return stamps_; }
  const std::vector<std::shared_ptr<CatPiece>>& GetCats() const { return cats_; }
  const Value& GetAward() const { return award_; }
  void SetAward(Value award) { award_ = std::move(award); }
  // The combo has reached its last level (the gold effects).
  bool IsFinalCombo() const;
  // Starts a particle effect at a point of the picture (index 2: the right picture).
  void StartViewParticle(const std::string& effect, engine::Point at, std::optional<int> index);
  // A piece starts flying: the magic ball's item picture goes.
  void ClearMagicBallItemImage();

  // ---- the things of a visit
  const std::vector<std::shared_ptr<SearchItem>>& GetSearchItems() const;
  void CreateSearchItemsTbl();
  void AddSearchItem(std::shared_ptr<SearchItem> item);
  // The things to find of this visit: the balance's number for the mastery level and mode (the
  // tutorial's list's length while it sets one); once the visit is built, the things it placed.
  int GetNumberOfSearchItems() const;
  std::shared_ptr<Piece> GetPieceById(const std::string& search_item_id) const;
  static int getAreaIndexByPos(engine::Point position) { return LocationScenes::GetAreaIndexByPos(position); }

  // ---- finds, completion and misclicks
  void onPieceClicked(Piece* piece, bool photo_click = false);
  void onCatClicked(ScenePiece* piece);
  void onStampClicked(ScenePiece* piece);
  void onEntityClick(const engine::Event& event, bool photo_click = false);
  bool ShouldProcessClick(const std::string& id) const;
  static const char* GetPieceClickedEffectId(bool diff_mode);
  void OnPieceClickedStartParticle(std::optional<engine::Point> center, bool photo_click);
  void onPieceStateChanged(ScenePiece* piece);
  void onSearchStateChanged(SearchItem* search_item);
  bool isCompleted() const;
  bool isCanceled() const;
  bool AnyInactiveSI() const;
  bool isLastPieceMoving() const;
  void processCompleted();
  void processFailed();
  void processManuallyFailed();
  void IncreaseProgressbarCount(int value);
  int getNumberOfCollectedItems() const;
  void CountCollectedItems();
  static void ClearWrongClicksData();
  static WrongClickState& WrongClick();
  void updateWrongClicks();
  void onWrongClickTimeElapsed();
  bool IsPenaltyRunning() const;

  // ---- the clock
  void onEntireTimeElapsed(double elapsed_ms);
  void updateEntireTimer();
  double getScreenSearchTime() const { return search_time_; }
  void SetSearchTime(double seconds) override { search_time_ = seconds; }
  void IncreasePlayTime(double value) { play_time_ += value; }
  void ResetPlayTime() { play_time_ = 0; }
  double GetPlayTime() const { return play_time_; }
  void StartGameQuantumTimer() { game_quantum_timer_.Start(); }
  void StopGameQuantumTimer() override { game_quantum_timer_.Pause(); }
  double GetGameQuantumElapsedTime() { return game_quantum_timer_.GetElapseTime(); }
  void onBuyTimeBtnClick();
  void OnAddTimeEffectMovingCompleted() override;
  void onEntireTimeElapsedSaveData(bool is_time_elapsed);

  // ---- holding the scene under dialogs and the pause
  void onDialogOpening() override { onDialogOpening(false); }
  void onDialogClose() override { onDialogClose(false, false); }
  void onDialogOpening(bool not_transform);
  void onDialogClose(bool not_transform, bool is_exit_confirm_dialog);
  void onDialogOpeningBy(const engine::Dialog& by, bool not_transform) override;
  void onDialogCloseBy(const engine::Dialog& by, bool not_transform) override;
  // How many dialogs hold the scene now (each once).
  std::size_t HoldCount() const;
  bool IsPictureHidden() const { return picture_hidden_; }
  void startPauseTransform(bool mode, bool instant) override;
  void LockScreen(bool b_lock);
  bool IsLockScreen() const;
  void onPauseBtnClick();
  void StartPause() { onPauseBtnClick(); }
  void UpdatePauseButton(bool is_pause_dialog_open) override;
  void onBackButtonClick();
  void processBackPressed() override;
  void onFocusLostAction() override;
  void FocusGain() override;
  bool IsHeld() const;
  // The bottom panel's request to buy charges of a bonus (the id is required).
  void onNeedBonusPurchase(const std::optional<std::string>& bonus_id);
  // A withdrawal of coins or stamps fell short: the replenish dialog for the lacking amount.
  void onNotEnoughMoney(double lack) override;
  void onNotEnoughPremiumMoney(double lack) override;
  // What the visit asked the replenish dialogs for, in order: stamps or coins and the lack.
  struct MoneyRequest {
    bool premium = false;
    double lack = 0;
  };
  const std::vector<MoneyRequest>& GetMoneyRequests() const { return money_requests_; }

  // ---- the bonus panel
  // Freezes the countdown ring of every bonus that has run (under a dialog), or restarts it.
  void HoldBonusRings(bool hold);
  // The tutorial's bonus hint, in its order: whether the bonus runs; on phones the strip turned
  // to the bonus's page; the one free charge of each bonus; the bonus tried as if pressed.
  bool CheckBonusesActive(const std::optional<std::string>& bonus_id) const;
  void manageScrollingBonusPanel(const std::optional<std::string>& bonus_id);
  void manageBonusCharges(const std::optional<std::string>& bonus_id);
  void onBonusTutorialBtnClick(const std::optional<std::string>& bonus_id);

  // ---- lifecycle
  bool OnExit() override;

 protected:
  void Create() override;
  void OnFadeIn() override;
  void OnFadeOut() override;
  void Unload() override;
  void CreateBackground() override {}
  void attachPauseDialog() override {}

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void ApplyStampAndCatConditions();
  // The combo chain with its points and progress panels.
  void CreateComboPanels();
  void ReleaseComboPanels();
  // The edge strips of the desktop store builds, right after the bottom panel.
  void CreateScrollingControls();
  // The number the balance (or the tutorial) asks for.
  int RequestedNumberOfSearchItems() const;
  // Checks the saved section of this location's visit; a broken one is cleared (logged).
  void CheckSavedVisit();
  // A refused location: its fade-in leaves for the town map.
  void LeaveRefusedLocation();
  // Building the visit.
  void CreateSearchItems();
  void UpdateSearchItems();
  void SetUpSearchItems();
  void SetUpSearchItem(int item_number, int placement);
  void ClearUnpaidFinds();
  void CreatePieces();
  void AddInactiveBackItems(std::vector<std::shared_ptr<SearchItem>>& visit);
  void CreatePiece(SearchItem& item, std::optional<int> holder_index, bool restore);
  void CreateInactiveDiffPiece(SearchItem& item);
  void CreateStamps();
  void CreateCats();
  void CreateSupportSearchItems();
  void Subscribe(SearchItem& item);
  // Misclicks and the end of the visit.
  void StartPenalty();
  void OpenCompleteDialog(int outcome);
  // True the first time the visit ends (completed, failed or left); later calls log and do nothing.
  bool EndVisitOnce(const char* how);
  // Holding by one holder (a dialog, or the scene itself for callers that name none).
  void Hold(const void* holder, bool not_transform);
  void Release(const void* holder, bool not_transform, bool is_exit_confirm_dialog);

 public:
  // ---- what the result, time-up and leave dialogs ask of the visit (ResultScene)
  std::string ResultLocationId() const override { return GetId(); }
  Value FoundItems() const override { return award_; }
  void SetFoundItems(Value items) override { award_ = std::move(items); }
  Value CatPieces() const override;
  Value StampPieces() const override;
  int FoundSequenceItems() const override;
  int NumberOfSearchItems() const override { return GetNumberOfSearchItems(); }
  int NumberOfCollectedItems() const override { return getNumberOfCollectedItems(); }
  double SearchTime() const override { return search_time_; }
  double GameQuantumElapsedTime() override { return game_quantum_timer_.GetElapseTime(); }
  void StopSceneClock() override;
  void EnableScene(bool on) override { Enable(on); }
  void ProcessFailed() override { processFailed(); }
  void ProcessManuallyFailed() override { processManuallyFailed(); }
  void ResumeAfterTimeRanOut() override;
  void RefreshTimer() override { updateEntireTimer(); }
  AddTimeEffectContainer* TimeEffect() override;
  void ResetComboValue() override;
  void ResetComboSystem() override;
  void ShowComboValueInstant() override;
  void PauseComboTimer(bool paused) override;

 private:
  AddTimeEffectContainer* add_time_effect_cnt_ = nullptr;
  // The clock.
  void ArmClock(double ms);

  std::shared_ptr<const LocationScenes::Definition> definition_;
  std::string refused_;
  bool restored_ = false;
  bool visit_built_ = false;
  int placed_ = 0;  // the things to find the visit placed

  double search_time_ = 0;
  std::optional<int> ho_regime_;
  std::vector<int> ho_modes_;
  bool ho_mode_diff_ = false;
  bool is_tutorial_active_ = false;
  std::optional<std::vector<std::shared_ptr<SearchItem>>> search_items_;
  std::optional<std::vector<std::string>> TutorialSearchItems;
  std::optional<std::vector<std::string>> tutorial_search_items_;
  Clock game_quantum_timer_;
  bool support_show_hint_ = false;
  TableRef desc_t_;
  double si_dest_scale_ = 1;
  engine::Timer* timer_ = nullptr;
  engine::Timer* wrong_timer_ = nullptr;
  double play_time_ = 0;
  std::shared_ptr<HOAlarm> ho_alarm_;
  std::shared_ptr<HOTimerPanel> ho_timer_panel_;
  std::unique_ptr<ComboSystem> combo_system_;
  std::shared_ptr<ComboPointsPanel> combo_points_panel_;
  std::shared_ptr<ComboProgressPanel> combo_progress_panel_;
  std::shared_ptr<BackEffectContainer> effect_layer_cnt_;
  std::shared_ptr<BackEffectContainer> back_effect_cnt_;
  std::shared_ptr<HOModeContainer> ho_search_mode_cnt_;
  engine::Edges prev_apperture_;
  std::shared_ptr<MagicParticleLayer> magic_particle_layer_;
  std::shared_ptr<DisableUiDialog> disable_ui_dlg_;
  std::shared_ptr<HOBottomPanel> ho_bottom_panel_;
  std::shared_ptr<ScrollingControls> scrolling_controls_;
  HOSearchItemPanel* si_panel_ = nullptr;
  std::shared_ptr<engine::Dialog> touch_lock_;
  std::vector<std::shared_ptr<StampPiece>> stamps_;
  std::vector<std::shared_ptr<CatPiece>> cats_;
  std::vector<std::shared_ptr<Piece>> diff_copies_;
  Value award_;
  double start_penalty_time_ = 0;
  bool penalty_running_ = false;
  bool completed_ = false;
  bool visit_ended_ = false;
  std::vector<const void*> holders_;
  bool picture_hidden_ = false;
  std::vector<MoneyRequest> money_requests_;
};

}  // namespace qm
