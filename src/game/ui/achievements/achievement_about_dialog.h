// `AchievementAboutDialog`: what a level of an achievement group pays once reached: the reward
// item's picture, name and description, over the player's own trophy room after a tap on the star
// of a level that can still be reached. OK closes it with a click; a tap outside closes it
// quietly. It opens at once, outside the screen's dialog queue, so the trophy room stays open
// beneath it, and it is never saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class AchievementAboutDialog : public ScriptBaseDialog,
                               public UI::Buildable,
                               public DialogInstance<AchievementAboutDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::AchievementAboutDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/achievement_about_dialog_desc";
  static constexpr const char* kBackgroundId = "achievement_about_dialog_back";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";
  static constexpr const char* kClickSound = "all_button_click_snd";

  // The support mode: level 1 of group 1 on the current screen.
  static void SupportOpenInstance(engine::Screen& screen);

  void SetAchievementId(std::optional<int64_t> group, std::optional<int64_t> level);
  // What OpenInstance hands over: the level of the group, filled in before the dialog opens. A
  // missing group or level is an assertion, and so is a level the balance or a reward the item
  // catalogue does not know; the dialog then stays closed.
  void SetOpenArguments(std::optional<int64_t> group, std::optional<int64_t> level);

  void onOkBtnClick();

  int64_t index() const { return index_; }
  int64_t sub_index() const { return sub_index_; }
  engine::Image* reward_img() const { return reward_img_; }
  engine::Label* reward_title() const { return reward_title_; }
  engine::Label* reward_info() const { return reward_info_; }
  engine::Button* ok_btn() const { return ok_btn_; }

 protected:
  explicit AchievementAboutDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void Fill();

  int64_t index_ = 0;
  int64_t sub_index_ = 0;
  engine::Image* reward_img_ = nullptr;
  engine::Label* reward_title_ = nullptr;
  engine::Label* reward_info_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
};

}  // namespace qm
