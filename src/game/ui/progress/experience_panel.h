// `ExperiencePanel`: the experience widget of the town map's top bar: the level in a badge, a bar
// of the progress inside the level, the total experience over the total needed for the next level
// and the player's name. A tap anywhere on it opens the player card. It follows the experience and
// level notices of the save and plays a short burst on each.
//
// Layout: "assets/data/scripts/desc/experience_panel_desc" (experience_frame_img,
// experience_pb_crest, experience_pb, experience_frame_lvl_img, experience_lbl with font and
// small_font, experience_level_lbl, experience_effect, experience_level_effect, user_info_dlg_btn,
// user_name_lbl, skin).
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/progress_bar.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_delegates.h"
#include "game/ui/progress/user_name_container.h"

namespace qm {

class ExperiencePanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "experience_cnt";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/experience_panel_desc";
  // From this much experience on the label takes the small font.
  static constexpr double kSmallFontFrom = 1000000;
  // At the level cap the bar stays this much short of full.
  static constexpr double kCapShortfall = 3000;

  static std::shared_ptr<ExperiencePanel> Make();

  // The name, then the experience.
  void Initialize();
  // The shown name: the friends service's name when the friends features are open and it gives
  // one (kept in the save), else the saved name.
  void updateUserName();
  // Level, label, font and bar from the save and the level table.
  void UpdateExperience();
  void onUserInfoButtonClick();

  engine::ProgressBar* experience_pb() const { return experience_pb_; }
  engine::Label* experience_lbl() const { return experience_lbl_; }
  engine::Label* experience_level_lbl() const { return experience_level_lbl_; }
  UserNameContainer* user_name_cnt() const { return user_name_cnt_; }
  engine::ParticleEmitter* experience_effect() const { return experience_effect_; }
  engine::ParticleEmitter* experience_level_effect() const { return experience_level_effect_; }

 protected:
  ExperiencePanel();
  void OnDeleted() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void OnExperienceChanged(const std::string& key);

  TableRef desc_t_;
  User::ChangeListening listening_{&User::Delegates::onChangeExp};
  engine::Image* experience_frame_img_ = nullptr;
  engine::ProgressBar* experience_pb_ = nullptr;
  engine::Image* experience_frame_lvl_img_ = nullptr;
  engine::Label* experience_lbl_ = nullptr;
  engine::Label* experience_level_lbl_ = nullptr;
  UserNameContainer* user_name_cnt_ = nullptr;
  engine::Button* user_info_dlg_btn_ = nullptr;
  engine::ParticleEmitter* experience_effect_ = nullptr;
  engine::ParticleEmitter* experience_level_effect_ = nullptr;
};

}  // namespace qm
