// `AchievementInfoDialog`: the town map's congratulation for a completed achievement level. One
// level per opening: the group's picture, title and level number, its description with the
// level's target, the reward, and the next level's target or the notice that the group is done.
// Confirming it (OK, the round close button, a tap outside or the back key; the first counts)
// posts to the social networks first, then marks the level toasted, reports it and pays the
// reward onto the map.
//
// Every completed level whose reward was not given is queued once (its `given` flag is set when it
// is queued); the levels waiting are the start variable "given_achievement", saved with the map's
// dialog queue, so that a congratulation left waiting comes back after a restart and is paid once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class DialogBackEffect;
class DynamicComplexBackground;
class SocialWebObject;

class AchievementInfoDialog : public ScriptBaseDialog,
                              public UI::Buildable,
                              public BackKeyOkDialog,
                              public UsesMapSlice<MapQuestColumn>,
                              public UsesMapSlice<User::CertainObjectsScreen>,
                              public DialogInstance<AchievementInfoDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::AchievementInfoDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/achievement_info_dialog_desc";
  static constexpr const char* kStartVariableKey = "given_achievement";
  static constexpr const char* kOpenSound = "sel_congratulations_trophy_snd";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";

  // Its own opening: the levels queue, made only with a level to show.
  // Queues every completed level of the group (of every group without one) whose reward was not
  // given, one opening each, in data order and lowest level first. The dialog is made only once
  // there is a level to show.
  static void OpenInstance(engine::Screen* screen, const std::optional<std::string>& group);
  void QueueGivenLevels(const std::optional<std::string>& group);
  // The support mode: the five levels of "black_cats" completed and not given, then shown.
  static void SupportOpenInstance(engine::Screen& screen);

  // Appends the level to the waiting levels and queues one opening; no level is the assertion
  // "\n\n achievement id is nil value".
  void SetGivenAchievement(std::optional<std::string_view> level_id);
  // The levels still waiting (the one shown is taken off when the dialog opens).
  std::vector<std::string> WaitingLevels() const;
  const std::string& level_id() const { return level_id_; }

  // The confirmation; runs once per opening.
  void onOkBtnClick();
  void onOkBtnClick(bool /*back_key*/) override { onOkBtnClick(); }
  void onShowRewardInfoBtnClick();

  bool StartVariableCorrect() override;
  bool IsStartVariableCorrect(const Value& element) const override;

  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Button* cancel_btn() const { return cancel_btn_; }
  engine::Button* show_reward_info_btn() const { return show_reward_info_btn_; }
  SocialWebObject* social_web() const { return social_web_; }

 protected:
  explicit AchievementInfoDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  std::optional<std::string> StartVariableKey() const override {
    return std::string(kStartVariableKey);
  }

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The level to show: the first waiting level the registry knows (after a restart the saved
  // levels come first, then those queued since); unknown ones are dropped.
  bool ChooseLevel();
  void Fill();
  void FillNextLevel();
  void PostSocialWebMessage();
  void CloseMapDialogs();

  TableRef desc_;
  std::string level_id_;
  int64_t group_index_ = 0;
  int64_t level_number_ = 0;
  std::string reward_item_;
  bool confirmed_ = false;
  DialogBackEffect* back_effect_ = nullptr;
  DynamicComplexBackground* background_ = nullptr;
  engine::Image* achievement_image_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* complete_lbl_ = nullptr;
  engine::Label* info_lbl_ = nullptr;
  engine::Image* reward_img_ = nullptr;
  engine::Label* reward_quantity_lbl_ = nullptr;
  engine::Button* show_reward_info_btn_ = nullptr;
  engine::Label* completed_level_lbl_ = nullptr;
  engine::Image* next_star_img_ = nullptr;
  engine::Label* next_level_lbl_ = nullptr;
  engine::Label* all_stages_lbl_ = nullptr;
  engine::Label* next_info_lbl_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* cancel_btn_ = nullptr;
  SocialWebObject* social_web_ = nullptr;
  engine::Image* social_web_back_ = nullptr;
  engine::Image* social_web_cover_ = nullptr;
};

}  // namespace qm
