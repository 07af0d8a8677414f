// A hidden-object scene's tutorial presenter (`TutorialHOStages`): it shows in the scene what the
// stages of the first run ask for: the two guided porch visits (the first item pointed at and
// found, the hint bonus, the combo lessons), the stamp and scene-clock hints and the hints over
// the result dialog. It keeps no tutorial state of its own; it locks and frees the scene's input,
// sets the visit's list and tap filter, lights controls through the scene's hint overlay and
// feeds the machine the actions that its answers bring. Every scene builds its own one and keeps
// it in its field `tutorial_stage`.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/rules/tutorial/tutorial_presenters.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"

namespace qm {

class HOCompleteDialog;
class HOModeContainer;
class HiddenBaseScreen;
class Piece;

class TutorialHOStages : public engine::Widget, public TutorialSceneSteps {
 public:
  static constexpr const char* kId = "ho_tutorial_stage";

  // Made for the scene (none is the error "No screen given").
  static std::shared_ptr<TutorialHOStages> Make(HiddenBaseScreen* scene);

  // ---- the first guided visit
  void onFirstHoItemTutorial() override;
  void onEnterFinishedTutorial();
  void onFirstHOBonusHintTutorial() override;
  void onWaitForFirstItemFoundTutorial() override;
  void onWaitForFirstItemFoundTutorial_Click() override;
  void onFirstItemFoundDialogTutorial() override;
  void onWaitForFirstAllItemFoundTutorial() override;
  void onWaitTimerElapsed();

  // ---- the second guided visit
  void SecondHOOnComboTutorialStart() override;
  void SecondHOComboHint() override;
  void SecondHOComboUnzoomScreen() override;
  void SecondHOComboPieceHint();
  void SecondHOComboInfoHint() override;
  void SecondHOStartWaitForAllItemFound() override;
  void onFirstAllItimesFoundDlgHintTutorial() override;

  // ---- the stamp and the scene clock
  void SecondHOOnStampShowHint() override;
  void ShowHOTimerHint() override;

  // ---- over the result dialog
  void ShowComboPointsPanelTutorial() override;
  void StartComboPointsFlyEffect();
  void ShowMasteringMedalTutorial() override;
  void FinishHOCompleteTutorial();

  // ---- the scene
  void LockScreen(bool lock) override;
  void PrepareScreenForTutorial(bool b_lock_screen);
  void SetEnableBonusInTutorial();

  // ---- the scene's feature introductions: the black cat, the final combo reward and the bonuses
  // (tutorial_ho_introductions.cpp)
  void StartBlackCatsTutorial();
  void ThirdHOOnCatHint() override;
  void StartComboFinalRewardTutorial();
  void ShowComboFinalRewardTutorial() override;
  // A stage's start asks as at a find.
  void StartBonusHintTutorial() override { StartBonusHintTutorial(false); }
  void StartBonusHintTutorial(bool check_only);
  // The overlay's opening and close hold the scene; it is told once per visit.
  void HoldSceneUnderOverlay(engine::Dialog& overlay);

  // ---- what tests look at
  HiddenBaseScreen* container() const { return scene_; }
  engine::Timer& tutorial_timer() { return *tutorial_timer_; }
  engine::Timer& wait_timer() { return *wait_timer_; }
  engine::ParticleEmitter* combo_tutorial_pb1() const { return combo_tutorial_pb1_; }
  engine::ParticleEmitter* combo_tutorial_pb2() const { return combo_tutorial_pb2_; }

 protected:
  explicit TutorialHOStages(HiddenBaseScreen* scene);

 private:
  // The two combo pointers, on the scene's combo panels, stopped.
  void CreateEmitters();
  engine::ParticleEmitter* CreateEmitter(const std::string& id, engine::Widget* panel);
  void StopSceneClock();
  // The visit's list: the stage's `search_items`, or the second visit's items.
  void PlaceStageItems();
  void PlaceSecondSceneItems();
  void PauseComboTimer(bool paused);
  static void RunEmitter(engine::ParticleEmitter* emitter, bool on);
  // A point of the picture on the screen.
  engine::Point ScreenPointOf(engine::Point in_picture) const;
  // Opens the scene's overlay with the record (nothing for none).
  void ShowHint(const TableRef& record, engine::Widget* control, engine::Widget* button,
                TutorialHintDialog::Callback callback);
  // Lights the piece (its screen centre added to the record's offset); the answer finds it for
  // the player, then runs `after_find`.
  void ShowPieceHint(const TableRef& record, const std::shared_ptr<Piece>& piece,
                     std::function<void()> after_find);
  // The hint bonus used for the player, lighting `item`.
  void UseHintBonusOn(const std::optional<std::string>& item);
  // The last piece of the second visit's items, in the scene's order, that is still to find.
  std::shared_ptr<Piece> NextSecondScenePiece() const;
  // Where the piece shows on the screen.
  engine::Rect ScreenBoxOf(const Piece& piece) const;
  // Turns the view, zooming in where that is needed, until the piece stands whole in the band of
  // the screen that the scene's panels leave clear.
  void BringClearOfPanels(HOModeContainer& view, const Piece& piece);
  // The stamp hint's zoom, within the view's range.
  double StampScale(double wanted) const;
  HOCompleteDialog* ResultDialog() const;
  // The result dialog's widget that the record names under `key`, or none.
  engine::Widget* ResultDialogField(const TableRef& record, const char* key) const;
  void CloseResultDialog();

  HiddenBaseScreen* scene_;
  engine::Timer* tutorial_timer_ = nullptr;
  engine::Timer* wait_timer_ = nullptr;
  engine::ParticleEmitter* combo_tutorial_pb1_ = nullptr;
  engine::ParticleEmitter* combo_tutorial_pb2_ = nullptr;
  bool overlay_holds_scene_ = false;
};

}  // namespace qm
