// What a spin of the wheel brought: nothing, a token or an item. The wheel dialog opens it right
// after the prize was granted; it grants nothing itself. An item win can be posted when the
// player confirms with OK, outside the tutorial and with social posting on. It opens at once
// over the wheel, is never saved, and reports its opening and closing to the tutorial. The back
// key does what its close button does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class SocialWebObject;

class ResultSpinDialog : public ScriptBaseDialog,
                         public UI::Buildable,
                         public BackKeyCancelDialog,
                         public DialogInstance<ResultSpinDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::ResultSpinDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/result_spin_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kLossSound = "sel_episode_complete_snd";
  static constexpr const char* kWinSound = "sel_achievement_receive_snd";
  static constexpr const char* kPostPicture = "wheel_of_fortune";
  static constexpr const char* kPostKind = "post_wheel_of_fortune";

  enum class State { Loss = 0, WinItem = 1, WinToken = 2 };

  // Opens it as a loss.
  static void SupportOpenInstance(engine::Screen& screen);
  // The layout check's opening: an item win of 5, the longest texts.
  static void ShowcaseOpenInstance(engine::Screen& screen);
  // Closes it as the close button does, when the screen has it.
  static void TutorialCloseInstance(engine::Screen* screen);

  void SetOpenArguments(const std::optional<std::string>& item_id, std::optional<double> amount) {
    SetReward(item_id, amount);
  }
  // A win when both are given, else a loss.
  void SetReward(const std::optional<std::string>& item_id, std::optional<double> amount);
  void DoClose();
  void DoOk();
  void OnCancelBtnClick(bool back_key) override;
  bool IsSocialEnabled() const;

  State state() const { return state_; }
  const std::string& social_post() const { return social_post_; }

 protected:
  explicit ResultSpinDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosing() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void SwitchToWin(const std::string& item_id, double amount);
  void SwitchToLoss();
  std::string LayoutText(const char* key) const;

  TableRef desc_;
  State state_ = State::Loss;
  std::string social_post_;
  engine::Label* title_lbl_ = nullptr;
  engine::Label* desc_lbl_ = nullptr;
  engine::Label* try_lbl_ = nullptr;
  engine::Label* reward_count_lbl_ = nullptr;
  engine::Image* reward_icon_img_ = nullptr;
  engine::Image* icon_empty_img_ = nullptr;
  engine::ParticleEmitter* back_effect_ = nullptr;
  engine::ParticleEmitter* head_symbol_effect_ = nullptr;
  engine::ParticleEmitter* reward_icon_effect_ = nullptr;
  SocialWebObject* social_web_ = nullptr;
};

}  // namespace qm
