// The town map's wheel of fortune: the disc, one button that spins, buys the missing tokens or
// stops the disc, the tokens held, the countdown to the next free tokens, and two buttons that
// close it while the disc rests. A spin pays its cost and keeps its drawn prize in the save at
// once; the prize is granted once when the disc rests (the result dialog follows), or at the map's
// exit, or at the next start after the game was stopped mid-spin. It is never saved, and the back
// key never closes it. The tutorial drives a scripted spin through two hooks, while an input lock
// swallows the player's taps.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ComplexAnimation;
class TimerTokens;
class WheelOfFortune;

class WheelOfFortuneDialog : public ScriptBaseDialog,
                             public UI::Buildable,
                             public DialogInstance<WheelOfFortuneDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::WheelOfFortuneDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/wheel_of_fortune_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kOpenSound = "all_usable_dialog_open_snd";
  static constexpr const char* kCloseSound = "all_usable_dialog_close_snd";

  static void SupportOpenInstance(engine::Screen& screen);
  // The drawn prize of a spin under way is granted (the map's exit); nothing at rest.
  static void RewardItem(engine::Screen* screen);
  // The tutorial's spin and stop, behind the input lock.
  static void TutorialSpin(engine::Screen* screen);
  // The input lock goes and the dialog refreshes.
  static void TutorialRefresh(engine::Screen* screen);
  // The screen unloads: the free-token listeners go and the instance is forgotten.
  static void Unload(engine::Screen* screen);

  // The spin button: spin, buy the missing tokens or stop, by the disc's state.
  void DoSpin();
  void DoClose();
  void TutorialDoSpin();
  // The disc rests after a spin: the prize is granted and the result dialog opens.
  void OnStopWheel();
  void Refresh();
  void RefreshWithoutCounterTokens();

  WheelOfFortune* wheel() const { return wheel_; }
  engine::Button* spin_btn() const { return spin_btn_; }
  engine::Button* close_btn() const { return close_btn_; }
  engine::Button* ok_btn() const { return ok_btn_; }
  engine::Label* counter_lbl() const { return counter_lbl_; }
  engine::Label* cost_lbl() const { return cost_lbl_; }
  engine::Image* icon_cost_img() const { return icon_cost_img_; }
  engine::Button* ui_lock_btn() const { return ui_lock_btn_; }
  TimerTokens* timer() const { return timer_; }
  // The spin button's variant now: "spin", "buy" or "stop".
  const std::string& spin_variant() const { return variant_; }

 protected:
  explicit WheelOfFortuneDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void ApplyVariant(const std::string& variant);
  void StartSpin(bool tutorial);

  TableRef desc_;
  std::string variant_;
  WheelOfFortune* wheel_ = nullptr;
  TimerTokens* timer_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  engine::Button* ok_btn_ = nullptr;
  engine::Button* spin_btn_ = nullptr;
  engine::Button* ui_lock_btn_ = nullptr;
  engine::Label* counter_lbl_ = nullptr;
  engine::Label* cost_lbl_ = nullptr;
  engine::Image* icon_cost_img_ = nullptr;
  ComplexAnimation* icon_counter_ani_ = nullptr;
  engine::ParticleEmitter* dialog_effect_ = nullptr;
  engine::ParticleEmitter* center_effect_ = nullptr;
  engine::ParticleEmitter* button_spin_effect_ = nullptr;
  engine::ParticleEmitter* button_buy_effect_ = nullptr;
  engine::ParticleEmitter* sector_prize_effect_ = nullptr;
};

}  // namespace qm
