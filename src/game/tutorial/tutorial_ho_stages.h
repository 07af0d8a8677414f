// A hidden-object scene's tutorial presenter (`TutorialHOStages`): it shows in the scene what the
// stages of the first run ask for: the two guided porch visits (the first item pointed at and
// found, the hint bonus, the combo lessons), the stamp and scene-clock hints and the hints over
// the result dialog. It keeps no tutorial state of its own; it locks and frees the scene's input,
// sets the visit's list and tap filter, lights controls through the scene's hint overlay and
// feeds the machine the actions that its answers bring. Every scene builds its own one and keeps
// it in its field `tutorial_stage`.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/particle_emitter.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/tutorial/tutorial_hint_dialog.h"
#include "game/tutorial/tutorial_presenters.h"

namespace qm {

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
  void ShowComboPointsPanelTutorial() override;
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
  HiddenBaseScreen* scene_;
  engine::Timer* tutorial_timer_ = nullptr;
  engine::Timer* wait_timer_ = nullptr;
  engine::ParticleEmitter* combo_tutorial_pb1_ = nullptr;
  engine::ParticleEmitter* combo_tutorial_pb2_ = nullptr;
  bool overlay_holds_scene_ = false;
};

}  // namespace qm
