// `HOBottomPanel`: the strip along the bottom of a hidden-object scene and the frame around the
// screen. It holds the pause and exit buttons, the completion bar that counts the items found in
// the visit (200 bar units an item), the bonus panel with its adviser, the three lists of things
// to find (names, pictures, the difference counter), the layer of the combo particles,
// decorations and the seasonal skin, and the scene's `BonusManager`; it forwards the scene's bonus
// requests to the manager and the bonus panel. It raises its button presses and the requests to
// buy bonus charges to the scene through three delegates. The scene puts it above its pause
// dialog, so its buttons stay usable while the game is paused.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/screens/bonuses/bonus_manager.h"
#include "game/ui/screens/ho/ho_bonuses_panel.h"
#include "game/ui/screens/ho/ho_search_item_diff_panel.h"
#include "game/ui/screens/ho/ho_search_item_image_panel.h"
#include "game/ui/screens/ho/ho_search_item_text_panel.h"

namespace qm {

class HOScene;

class HOBottomPanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_bottom_panel_desc";
  static constexpr double kMultiplier = 200;

  // Makes and builds the panel of the scene from its layout.
  static std::shared_ptr<HOBottomPanel> Make(HOScene* ho_screen);

  Delegate<> on_back_button_click_callback;
  Delegate<> on_pause_button_click_callback;
  Delegate<std::string> on_need_bonus_purchase_callback;

  // Initialises the bonus panel.
  void Initialize();

  // ---- buttons
  void onPauseBtnClick();
  void onBackButtonClick();
  // The play look while the pause dialog is open, else the pause look.
  void UpdatePauseButton(bool is_pause_dialog_open);
  engine::Button* pause_btn() const { return pause_btn_.get(); }
  engine::Button* back_btn() const { return back_btn_.get(); }

  // ---- completion count
  void SetNumberOfSearchItems(std::function<int()> functor) {
    get_number_of_search_items_ = std::move(functor);
  }
  int GetNumberOfSearchItems() const;
  void SetProgressbarCount(int value);
  void IncreaseProgressbarCount(int value);
  void UpdateHOProgressbar();
  int getNumberOfCollectedItems() const { return count_; }
  void Update();
  engine::ProgressBar* completion_pb() const { return completion_pb_.get(); }

  // ---- lists
  HOSearchItemTextPanel* GetSITextPanel() const { return si_text_panel_.get(); }
  HOSearchItemImagePanel* GetSIImagePanel() const { return si_image_panel_.get(); }
  HOSearchItemDiffPanel* GetSIDiffPanel() const { return si_diff_panel_.get(); }

  // ---- bonuses (the id is required)
  BonusManager& GetBonusManager() { return bonus_manager_; }
  Bonus* GetBonusById(const std::optional<std::string>& bonus_id) const;
  bool IsBonusClicked(const std::optional<std::string>& bonus_id,
                      std::optional<engine::Point> point) const;
  void UpdateBonusManager(double dt) { bonus_manager_.Update(dt); }
  void FinishBonuses(bool instant = false) { bonus_manager_.FinishBonuses(instant); }
  void RestoreBonuses() { bonus_manager_.RestoreBonuses(); }
  // Clears what an earlier visit left active, leaving the new scene as it was built.
  void ClearBonuses() { bonus_manager_.ClearBonuses(); }
  // After every try of a bonus: resumes a paused scene and, when the bonus started, its ring.
  void onTryActivateBonus(const std::optional<std::string>& bonus_id, bool activated);
  // A bonus without charges was pressed: asks the scene for its purchase dialog.
  void onNeedBonusPurchase(const std::optional<std::string>& bonus_id);
  // The ring of a bonus: started from its time left (kept in the save as the run's full time),
  // frozen, or restarted from its time left.
  void StartRadialProgressBar(const std::optional<std::string>& bonus_id);
  void StopRadialProgressBar(const std::optional<std::string>& bonus_id);
  void ResumeRadialProgressBar(const std::optional<std::string>& bonus_id);
  void ManageHoBonusAdviser(double search_time) {
    bonuses_panel_->ManageHoBonusAdviser(search_time);
  }
  void LockAllBonuses() { bonuses_panel_->LockAllBonuses(); }
  void UpdateCounters() { bonuses_panel_->UpdateCounters(); }
  void UpdateAllBonusState() { bonuses_panel_->UpdateAllBonusState(); }
  engine::Button* GetBonusButton(std::string_view bonus_id) const {
    return bonuses_panel_->GetBonusButton(bonus_id);
  }
  void SetEnabledTutorialBonuses(std::vector<std::string> list) {
    bonuses_panel_->SetEnabledTutorialBonuses(std::move(list));
  }
  void ScrollBonusPanelForward() { bonuses_panel_->onScrollNextButtonClick(); }
  void ScrollBonusPanelBackward() { bonuses_panel_->onScrollPrevButtonClick(); }
  HOBonusesPanel* bonuses_panel() const { return bonuses_panel_.get(); }

  // ---- combo
  MagicParticleLayer* GetComboParticleLayer() const { return combo_magic_particle_layer_.get(); }

  // ---- end of the visit
  void RemoveAllDelegates();
  void Unload();

 protected:
  explicit HOBottomPanel(HOScene* ho_screen);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

 private:
  void CreateFrame(const TableRef& desc);
  void CreateDecorations(const TableRef& desc);
  std::shared_ptr<engine::Button> MakeButton(const std::string& id, const TableRef& desc,
                                             const std::string& stem);
  void SetButtonLook(engine::Button& button, const std::string& stem, bool build);
  // The layout's place of a list, and the list put there in the lists' group.
  static engine::Rect ListRect(const TableRef& desc, const char* entry);
  void PlaceList(const std::shared_ptr<HOSearchItemPanel>& list, const char* entry);

  HOScene* ho_screen_;
  std::shared_ptr<engine::Widget> bottom_cnt_;
  std::shared_ptr<engine::Widget> si_cnt_;
  std::shared_ptr<engine::Widget> adviser_cnt_;
  std::shared_ptr<engine::Button> pause_btn_;
  std::shared_ptr<engine::Button> back_btn_;
  std::shared_ptr<engine::ProgressBar> completion_pb_;
  std::shared_ptr<engine::Label> completion_quantity_lbl_;
  std::shared_ptr<HOSearchItemTextPanel> si_text_panel_;
  std::shared_ptr<HOSearchItemImagePanel> si_image_panel_;
  std::shared_ptr<HOSearchItemDiffPanel> si_diff_panel_;
  std::shared_ptr<MagicParticleLayer> combo_magic_particle_layer_;
  BonusManager bonus_manager_;
  std::shared_ptr<HOBonusesPanel> bonuses_panel_;
  std::function<int()> get_number_of_search_items_;
  int count_ = 0;
};

}  // namespace qm
