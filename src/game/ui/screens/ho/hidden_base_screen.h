// `HiddenBaseScreen`: the screen of one visit to one location. The player looks for a list of
// things in a zoomable picture against a clock; black cats and stamps can be picked up on the way;
// runs of quick misses are penalised; the visit ends complete when every thing is crossed out,
// failed when the time runs out, or left. Every location plays through this class with the data
// of its own file (LocationScenes); the location id is the screen's id and the key of the
// location everywhere in the save and the balance.
//
// The visit's rules and records are its model, `HOVisit` (ho_visit.h); the screen builds and lays
// out the widgets (the picture, the bottom panel with its lists and bonuses, the timer, the alarm,
// the combo panels, the overlays and dialogs), drives the visit's clock and penalty with its
// timers and forwards taps and time to it. The parts of the scene get it handed in as `HOScene`.
//
// The screen's files: this one (construction, build, modes, fade-in and fade-out, save),
// hidden_base_screen_finds.cpp (finds, completion, misclicks), hidden_base_screen_clock.cpp (the
// clock), hidden_base_screen_pause.cpp (holding the scene under dialogs and the pause),
// hidden_base_screen_combo.cpp (the combo chain's panels), hidden_base_screen_bonuses.cpp (the
// bonus panel) and hidden_base_screen_parts.cpp (what the parts ask of the scene).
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
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/rules/screens/ho/location_scenes.h"
#include "game/rules/screens/ho/scene_tester.h"
#include "game/rules/screens/results/result_scene.h"
#include "game/rules/support/zoom_tester.h"
#include "game/rules/tutorial/tutorial_presenters.h"
#include "game/ui/dialogs/back_effect_container.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/screens/ho/scene_piece_sprites.h"
#include "game/ui/screens/results/add_time_effect_container.h"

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
class TutorialHOStages;

class HiddenBaseScreen : public ScriptBaseScreen,
                         public UI::Buildable,
                         public ResultScene,
                         public AddTimeEffectTarget,
                         public NotEnoughMoneyHook,
                         public NotEnoughPremiumMoneyHook,
                         public MoneyDialogContainerScreen,
                         public HOScene,
                         public SceneTester,
                         public ZoomTester,
                         public TutorialPresenterHost,
                         private HOVisit::Screen {
 public:
  static constexpr engine::Point WideOffset{171, 48};
  static constexpr engine::Point WideContentSize{1366, 864};
  static constexpr const char* kLayoutUnit = "assets/data/scripts/screens/desc/base_ho_screen_desc";

  // The drawing order of the scene's layers and dialogs.
  static const std::map<std::string, int, std::less<>>& DialogsOrder();
  // The current screen when it is a scene, or none (for the runner and the tests).
  static HiddenBaseScreen* Current();

  ~HiddenBaseScreen() override;

  // ---- the visit
  HOVisit& Visit() override { return *visit_; }
  const HOVisit& Visit() const { return *visit_; }
  // Why the location cannot be played (logged when it was refused); empty when it can.
  const std::string& RefusedReason() const { return visit_->RefusedReason(); }

  // ---- save
  void Serialize() override;

  // ---- regimes and modes
  void SwitchCurrentHoRegimeAndMode();
  void SwitchHiddenObjectMode(std::optional<int> ho_regime, bool instant = false) override;
  std::optional<int> GetImageMode() const;
  void SetImageMode(std::optional<int> image_mode) override;
  bool ListShowsSilhouettes() const override;
  void SwitchNightMode(bool enabled, bool instant) override;
  void HideScrollingControls(bool value);
  ScrollingControls* GetScrollingControls() const { return scrolling_controls_.get(); }

  // ---- widgets
  HOModeContainer* GetModeContainer() const { return ho_search_mode_cnt_.get(); }
  HOModeContainer* View() override { return ho_search_mode_cnt_.get(); }
  ScenePieceSprites* PieceSprites() override { return sprites_.get(); }
  const ScenePieceSprites& Sprites() const { return *sprites_; }
  std::vector<engine::ZoomView*> GetZoomContainer() const;
  TableRef GetZoomDescTable() const override;
  void SupportHideBackground(bool value) override;
  HOBottomPanel* GetBottomPanel() const { return ho_bottom_panel_.get(); }
  HOTimerPanel* GetTimerPanel() const { return ho_timer_panel_.get(); }
  HOAlarm* GetAlarm() const { return ho_alarm_.get(); }
  HOSearchItemPanel* GetSIPanel() const { return si_panel_; }
  MagicParticleLayer* GetMagicParticleLayer() const override { return magic_particle_layer_.get(); }
  ComboPointsPanel* GetComboPointsPanel() const { return combo_points_panel_.get(); }
  ComboProgressPanel* GetComboProgressPanel() override;
  // The band of the screen where the picture shows clear of the scene's panels: below the combo
  // panels and the clock along the top, above the bottom panel.
  engine::Rect PictureClearArea() const;
  DisableUiDialog* GetDisableUiDialog() const { return disable_ui_dlg_.get(); }
  engine::Timer* GetTimer() const { return timer_; }
  engine::Timer* GetWrongTimer() const { return wrong_timer_; }
  const TableRef& GetDesc() const override { return desc_t_; }
  double GetDestScale() const override { return si_dest_scale_; }
  void StartViewParticle(const std::string& effect, engine::Point at,
                         std::optional<int> index) override;
  // The rising numbers of a find at a screen point, on the bottom panel's combo layer.
  void StartComboParticles(engine::Point at) override;
  // A piece starts flying: the magic ball's item picture goes.
  void ClearMagicBallItemImage() override;

  // `support_show_hint`: while on, every whole second of the search clock shows a hint.
  bool SupportShowHint() const override { return support_show_hint_; }
  void SetSupportShowHint(bool on) override { support_show_hint_ = on; }

  // ---- the tester's verbs, and what the support mode's tools are handed
  TesterView SupportView() override;
  void ScrollBonusPanelTo(const std::string& bonus_id) override;
  void FinishBonuses() override;
  void UpdateComboPoints() override;

  // ---- finds, completion and misclicks
  void onPieceClicked(Piece* piece, bool photo_click = false) override;
  void onCatClicked(ScenePiece* piece);
  void onStampClicked(ScenePiece* piece);
  void onEntityClick(const engine::Event& event, bool photo_click = false);
  void OnPieceClickedStartParticle(std::optional<engine::Point> center, bool photo_click);
  void processCompleted() override;
  void processFailed();
  void processManuallyFailed();
  void IncreaseProgressbarCount(int value);
  int getNumberOfCollectedItems() const;
  void CountCollectedItems();
  void updateWrongClicks();
  void onWrongClickTimeElapsed();

  // ---- the clock
  void onEntireTimeElapsed(double elapsed_ms);
  void updateEntireTimer();
  void SetSearchTime(double seconds) override { visit_->SetSearchTime(seconds); }
  void StopGameQuantumTimer() override { visit_->StopGameQuantumTimer(); }
  void onBuyTimeBtnClick();
  void OnAddTimeEffectMovingCompleted() override;

  // ---- holding the scene under dialogs and the pause
  void onDialogOpening() override { onDialogOpening(false); }
  void onDialogClose() override { onDialogClose(false, false); }
  void onDialogOpening(bool not_transform);
  void TutorialHintShown(bool shown) override;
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
  MoneyDialogContainer* OwnMoneyDialogContainer() override;

  // ---- the bonus panel
  BonusManager* Bonuses() override;
  void EnablePanelButton(const std::string& bonus_id, bool enabled) override;
  void UpdateAllBonusState() override;
  void EnablePauseButton(bool enabled) override;
  void ResumeFromPause() override;
  // Freezes the countdown ring of every bonus that has run (under a dialog), or restarts it.
  void HoldBonusRings(bool hold);
  // The tutorial's bonus hint, in its order: whether the bonus runs; on phones the strip turned
  // to the bonus's page; the one free charge of each bonus; the bonus tried as if pressed.
  bool CheckBonusesActive(const std::optional<std::string>& bonus_id) const;
  void manageScrollingBonusPanel(const std::optional<std::string>& bonus_id);
  void manageBonusCharges(const std::optional<std::string>& bonus_id);
  void onBonusTutorialBtnClick(const std::optional<std::string>& bonus_id);

  // ---- what the parts hand over (HOScene)
  void FindPiece(Piece& piece, bool photo_click) override { onPieceClicked(&piece, photo_click); }
  void RouteTap(const engine::Event& event, bool photo_click) override {
    onEntityClick(event, photo_click);
  }
  void CountMiss() override { updateWrongClicks(); }
  void FindCat(ScenePiece& cat) override { onCatClicked(&cat); }
  void FindStamp(ScenePiece& stamp) override { onStampClicked(&stamp); }
  void TutorialAction(const std::string& action) override;
  engine::Timer& AddPartTimer(const std::string& id) override { return AddTimer(id); }
  engine::Timer* FindPartTimer(const std::string& id) override {
    return engine::Widget::GetTimer(id);
  }
  void AttachOverPicture(engine::WidgetRef widget, const std::string& layer) override;
  void AttachPicture(engine::WidgetRef widget) override;
  int LayerOrder(const std::string& layer) const override { return GetDialogOrder(layer); }

  // ---- the tutorial's presenter of this scene
  TutorialPresenter* tutorial_stage() override;
  TutorialHOStages* tutorial_stages() const { return tutorial_stage_; }

  // ---- lifecycle
  bool OnExit() override;

 protected:
  explicit HiddenBaseScreen(std::string id);
  void Create() override;
  void OnFadeIn() override;
  void OnFadeOut() override;
  void Unload() override;
  void CreateBackground() override {}
  void attachPauseDialog() override {}
  std::vector<engine::ZoomView*> ZoomViews() const override { return GetZoomContainer(); }

 private:
  // ---- the sprites of the visit's pieces (HOVisit::Screen), made by the scene's sprites
  void ShowPiece(const std::shared_ptr<Piece>& piece, std::optional<int> index) override;
  void ShowPiece(const std::shared_ptr<DoublePiece>& piece, std::optional<int> index) override;
  void ShowDiffCopy(const std::shared_ptr<Piece>& copy) override;
  void ShowBonusFind(const std::shared_ptr<CatPiece>& cat) override;
  void ShowBonusFind(const std::shared_ptr<StampPiece>& stamp) override;
  // Where they go: the holder and offset of a piece's picture, the holder of the bonus finds and
  // the zoom view.
  HOEntityContainer::EntitySettings PlaceOfPiece(std::optional<int> index);
  engine::EntityHolder* BonusFindHolder();
  engine::Widget* ZoomView();
  void OnPieceStateChanged(ScenePiece* piece) override;
  void OnSearchItemStateChanged(SearchItem* search_item) override;

  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void ApplyStampAndCatConditions();
  // The combo chain with its points and progress panels.
  void CreateComboPanels();
  void ReleaseComboPanels();
  // The edge strips of the desktop store builds, right after the bottom panel.
  void CreateScrollingControls();
  // A refused location: its fade-in leaves for the town map.
  void LeaveRefusedLocation();
  // Misclicks and the end of the visit.
  void StartPenalty();
  // How the result dialog opens: a success, the time ran out, or the player left.
  enum class Outcome { Success, TimeUp, Left };
  void OpenCompleteDialog(int outcome);
  // Holding by one holder (a dialog, or the scene itself for callers that name none).
  void Hold(const void* holder, bool not_transform);
  void Release(const void* holder, bool not_transform, bool is_exit_confirm_dialog);

 public:
  // ---- what the result, time-up and leave dialogs ask of the visit (ResultScene)
  std::string ResultLocationId() const override { return GetId(); }
  Value FoundItems() const override { return visit_->GetAward(); }
  void SetFoundItems(Value items) override { visit_->SetAward(std::move(items)); }
  Value CatPieces() const override { return visit_->CatPieces(); }
  Value StampPieces() const override { return visit_->StampPieces(); }
  int FoundSequenceItems() const override { return visit_->FoundSequenceItems(); }
  int NumberOfSearchItems() const override { return visit_->GetNumberOfSearchItems(); }
  int NumberOfCollectedItems() const override { return getNumberOfCollectedItems(); }
  double SearchTime() const override { return visit_->getScreenSearchTime(); }
  double GameQuantumElapsedTime() override { return visit_->GetGameQuantumElapsedTime(); }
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
  void HideComboPointsPanel() override;
  void PauseComboTimer(bool paused) override;

 private:
  AddTimeEffectContainer* add_time_effect_cnt_ = nullptr;
  // The clock.
  void ArmClock(double ms);

  std::unique_ptr<ScenePieceSprites> sprites_;
  std::unique_ptr<HOVisit> visit_;
  bool support_show_hint_ = false;
  TableRef desc_t_;
  double si_dest_scale_ = 1;
  engine::Timer* timer_ = nullptr;
  engine::Timer* wrong_timer_ = nullptr;
  std::shared_ptr<HOAlarm> ho_alarm_;
  std::shared_ptr<HOTimerPanel> ho_timer_panel_;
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
  TutorialHOStages* tutorial_stage_ = nullptr;
  std::shared_ptr<engine::Dialog> touch_lock_;
  std::vector<const void*> holders_;
  bool picture_hidden_ = false;
};

}  // namespace qm
