// `BonusButtonContainer`: one cell of the scene's bonus panel. It shows the bonus's picture and,
// from the bonus's state, its charges (the use look), a plus when none are left (the buy look) or
// the seconds left with a draining ring while the bonus runs; a lock covers the cell when the bonus
// cannot serve in this scene, and takes the presses meant for the button. Its button's press goes
// to the panel with the cell's bonus id.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/circle_progress_bar.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class HOBonusesPanel;

class BonusButtonContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_bonus_button_cnt_desc";
  // Counters from this many charges on take the small font.
  static constexpr double kSmallFontFrom = 1000;

  // Makes the cell of the bonus at `rect` (screen space) and builds it from its layout.
  static std::shared_ptr<BonusButtonContainer> Make(HOBonusesPanel* panel, std::string bonus_id,
                                                    const engine::Rect& rect);

  const std::string& bonus_id() const { return bonus_id_; }
  // Shows the bonus's state: running, no charges, or charges held.
  void Update();
  void EnableButton(bool on);
  void EnableLock(bool on);
  bool IsLocked() const;
  // The ring: full and draining over `time_left` seconds; frozen; re-set from the share left.
  void StartRadialProgressBar(double time_left);
  void StopRadialProgressBar();
  void ResumeRadialProgressBar(double time_left);

  engine::Button* bonus_button() const { return bonus_button_.get(); }
  engine::Label* amount_lbl() const { return amount_lbl_.get(); }
  engine::Image* lock_img() const { return lock_img_.get(); }
  engine::CircleProgressBar* radial_progress_bar() const { return radial_.get(); }
  // Whether the button shows the plus of a bonus without charges.
  bool ShowsBuyLook() const { return buy_look_; }

 protected:
  BonusButtonContainer(HOBonusesPanel* panel, std::string bonus_id, const engine::Rect& rect);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void SetLook(bool buy);
  // The label's place, from the cell's corner where it stands now.
  engine::Rect LabelPlace(bool timer) const;

  HOBonusesPanel* panel_;
  std::string bonus_id_;
  TableRef desc_;
  std::shared_ptr<engine::Image> back_img_;
  std::shared_ptr<engine::Button> bonus_button_;
  std::shared_ptr<engine::CircleProgressBar> radial_;
  std::shared_ptr<engine::Label> amount_lbl_;
  std::shared_ptr<engine::Image> lock_img_;
  bool buy_look_ = false;
};

}  // namespace qm
