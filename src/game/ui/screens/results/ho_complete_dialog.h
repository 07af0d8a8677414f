// `HOCompleteDialog`: the end of every visit of a hidden-object location, opened by the scene as a
// success, a time up or a confirmed leave. It shows the outcome, the award row, how many listed
// items were found, the visit's best combo and the location's medal, rank and mastery bar, then
// plays a timed reveal: a spark flies to the bar, the bar fills by the visit's score and, when the
// score reaches the next mastery level, the medal and rank blink into the new level and the bar
// overfills into it. Closing settles the visit (SceneAwardSettlement) and fades to the town map.
//
// The mastery shown during the reveal is a preview: nothing of it is stored before the closing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/entity_holder.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/particle_entity.h"
#include "engine/screen.h"
#include "engine/timer.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/rules/screens/results/scene_award_settlement.h"

namespace qm {

class DialogBackEffect;
class DynamicComplexBackground;
class LocationCompleteProgressBarObject;
class LocationCompleteRewardObject;
class LocationMasteringMedalObject;
class LocationRankObject;
class MagicParticleLayer;
class ComboPointsPanel;
class ResultScene;
class ScrollViewItemsContainer;

class HOCompleteDialog : public ScriptBaseDialog,
                         public UI::Buildable,
                         public BackKeyLockedDialog,
                         public DialogInstance<HOCompleteDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::HOCompleteDialog;
  static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
      DialogCreationLinks::ShowcaseScreen::Scene;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/ho_complete_dialog_desc";
  static constexpr double COMBO_POINTS_PANEL_WINDER_ZERO_RUN = 1;
  static constexpr double COMBO_POINTS_PANEL_EFFECTS_TIME = 900;
  static constexpr double COMBO_POINTS_PANEL_EFFECTS_TIME_2 = 1300;
  static constexpr double PROGRESS_BAR_EFFECT_DELAY = 1000;
  static constexpr double kFadeMs = 500;
  static constexpr engine::Color kShadingColor = 0x88000000u;
  static constexpr int kUILockZ = 1000;  // above every control the dialog holds

  enum class Outcome { Success, TimeUp, Left };

  // Its own opening: it shows through the completion of the pieces.
  // The three ways in; each asserts the screen, which must be a ResultScene.
  static HOCompleteDialog* OpenInstance(engine::Screen* screen);
  static HOCompleteDialog* OpenInstanceOnTimeUp(engine::Screen* screen);
  static HOCompleteDialog* OpenInstanceManually(engine::Screen* screen);
  // True while the instance exists and is anything but fully open.
  static bool IsInstanceOpened(engine::Screen* screen);
  // The layout check's showcase: the result of a visit won on the current scene.
  static void ShowcaseOpenInstance(engine::Screen& screen);
  static void Unload(engine::Screen* screen);
  // The tutorial's lock on the instance's input, when there is an instance: while it is shown the
  // dialog takes no tap anywhere on the screen.
  static void TutorialEnableUILock(engine::Screen* screen, bool value);

  void OnPiecesCollectedComplete();
  void OnTimerRunOffComplete();
  void OnManualExit();
  bool IsOpen() const;
  void CloseIfNotLocked() override;
  void EnableUILock(bool value);
  // The reveal, and the medal and rank change.
  void StartComboValueEffects();
  void StartVialEffecAddMasteringLevel();
  // The visit's score fills the saved mastery level.
  bool DoLocationMasteringUpdate() const;
  void onCancelBtnClick();
  // The strip's arrows by its page; both off without a strip.
  void UpdateItemsScrollButtons();
  void onPreviousItemButtonClick();
  void onNextItemButtonClick();

  ScrollViewItemsContainer* scrollable_view_cnt() const { return strip_.get(); }
  engine::Button* scrollbar_arrow_left() const { return arrow_left_; }
  engine::Button* scrollbar_arrow_right() const { return arrow_right_; }
  bool is_complete_successful() const { return success_; }
  bool manual_exit() const { return manual_exit_; }
  int64_t current_mastering_level() const { return current_mastering_level_; }
  engine::Label* title_lbl() const { return title_lbl_; }
  engine::Label* not_found_item_lbl() const { return not_found_item_lbl_; }
  engine::Label* number_of_items_found_lbl() const { return number_found_lbl_; }
  engine::Label* maximum_combo_value() const { return max_combo_lbl_; }
  LocationCompleteRewardObject* location_complete_reward_object() const { return reward_; }
  LocationCompleteProgressBarObject* progress_bar_obj() const { return progress_bar_; }
  LocationMasteringMedalObject* medal_obj() const { return medal_; }
  LocationRankObject* rank_obj() const { return rank_; }
  engine::Button* ui_lock() const { return ui_lock_; }
  engine::ParticleEntity* combo_moving_entity() const { return spark_.get(); }
  // The dialog's own score box, which runs down to 0 as a success pays the points out.
  ComboPointsPanel* combo_points_panel() const { return combo_points_panel_; }
  const TableRef& found_items() const { return found_items_; }
  // The spark's key frames from the start to the end point.
  static std::vector<engine::KeyFrame> SparkFrames(engine::Point start, engine::Point end,
                                                   double scale);

 protected:
  explicit HOCompleteDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  static HOCompleteDialog* Instance(engine::Screen* screen);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  ResultScene& Scene() const;
  double Score() const;
  // The middle of the score box, where its burst plays and its spark sets off.
  engine::Point ScoreCentre() const;
  // A first mastery level filled by a player who has neither seen nor skipped its tutorial.
  bool TutorialConditionHolds() const;
  void StartComboPointPanelParticles();
  void StartFirstProgressBarEffects();
  void MasteryCheck();
  void FadeMedalAndRank(double from, double to, std::function<void()> done);

  std::string location_id_;
  bool success_ = true;
  bool manual_exit_ = false;
  int64_t current_mastering_level_ = 0;
  bool tutorial_leads_ = false;  // a tutorial took the reveal over at the last opening
  SceneAwardSettlement::VisitCircumstances visit_;
  TableRef desc_t_;
  TableRef found_items_;
  DialogBackEffect* back_effect_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* cancel_btn_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* not_found_item_lbl_ = nullptr;
  engine::Label* number_found_lbl_ = nullptr;
  engine::Label* max_combo_lbl_ = nullptr;
  LocationRankObject* rank_ = nullptr;
  LocationMasteringMedalObject* medal_ = nullptr;
  LocationCompleteProgressBarObject* progress_bar_ = nullptr;
  engine::ParticleEmitter* mastering_location_bar_ = nullptr;
  engine::Timer* complete_effect_timer_ = nullptr;
  LocationCompleteRewardObject* reward_ = nullptr;
  MagicParticleLayer* magic_particle_layer_ = nullptr;
  engine::Timer* combo_timer_ = nullptr;
  engine::Timer* combo_timer_2_ = nullptr;
  engine::ParticleEmitter* combo_points_effect_ = nullptr;
  ComboPointsPanel* combo_points_panel_ = nullptr;
  engine::ParticleEmitter* combo_points_pb_effect_ = nullptr;
  engine::EntityHolder* entity_moving_holder_ = nullptr;
  std::shared_ptr<engine::ParticleEntity> spark_;
  engine::Button* ui_lock_ = nullptr;
  engine::Button* arrow_left_ = nullptr;
  engine::Button* arrow_right_ = nullptr;
  std::unique_ptr<ScrollViewItemsContainer> strip_;
  int visible_house_item_count_ = 5;

 public:
  ~HOCompleteDialog() override;
};

}  // namespace qm
