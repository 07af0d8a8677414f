// `LocationCompleteRewardObject`: the award row of the result dialogs: experience, coins and, when
// the visit's combo paid energy, energy, each as an icon with a rolling counter, and beside
// experience and coins the amulet's and a friend's bonus as "+ n". The combo bonuses arrive as
// flying numbers over their counters, the counters glow and then roll up to include them.
//
// The row shows what its owner hands it; it pays nothing. `LogAwardProfit` reports the earned
// totals to analytics and the resource bookkeeping.
//
// Layout: "assets/data/scripts/desc/location_complete_reward_object_desc".
#pragma once

#include <memory>
#include <string>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/rolling_number_label.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class MagicParticleLayer;

class LocationCompleteRewardObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "location_complete_reward_object";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/location_complete_reward_object_desc";
  struct Timings {
    static constexpr double progress_bar_update_delay = 1000;
    static constexpr double counter_effect_delay = 1000;
    static constexpr double counter_update_delay = 100;
  };
  static constexpr double WinderTime = 1;

  static std::shared_ptr<LocationCompleteRewardObject> Make();

  void SetLevelCompleteAwardProfit(double exp_value, double money_value);
  // The amulet and friend bonuses: set by the owner from the award it will pay.
  void SetBonusAwardProfit(double exp_bonus, double money_bonus);
  // The combo totals of the visit by kind ("exp", "money", "energy"), and energy of other sources
  // shown with them.
  void SetComboAwardProfit(double exp, double money, double energy);
  void EnableOffset(bool value) { enable_offset_ = value; }
  // The bonus labels, the counters rolled to the base award, and the cell of the layout.
  void Initialize();
  // Reports the earned totals (analytics and the resource bookkeeping); nothing for zeros.
  void LogAwardProfit();
  // The combo sequence on the owner's particle layer.
  void StartComboValueEffects(MagicParticleLayer* magic_particle_layer);

  Delegate<> on_counter_burn_end_callback;

  engine::RollingNumberLabel* exp_reward_lbl() const { return exp_lbl_; }
  engine::RollingNumberLabel* money_reward_lbl() const { return money_lbl_; }
  engine::RollingNumberLabel* energy_reward_lbl() const { return energy_lbl_; }
  engine::Label* amulet_profit_exp_prize_lbl() const { return amulet_exp_lbl_; }
  engine::Label* amulet_profit_money_prize_lbl() const { return amulet_money_lbl_; }
  engine::Image* energy_reward_img() const { return energy_img_; }
  // The chosen row (1 or 2) and cell (1 to 4) of the layout's "awards".
  int row() const { return row_; }
  int cell() const { return cell_; }

 protected:
  LocationCompleteRewardObject();

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void PlaceContent();
  void StartGlow(engine::ParticleEmitter* glow, engine::Widget* counter, const char* entry);
  void StartNumber(MagicParticleLayer* layer, engine::Widget* counter, const char* entry,
                   double value);

  TableRef ui_desc_t_;
  bool enable_offset_ = false;
  double base_exp_ = 0, base_money_ = 0;
  double combo_exp_ = 0, combo_money_ = 0, combo_energy_ = 0;
  double bonus_exp_ = 0, bonus_money_ = 0;
  int row_ = 1, cell_ = 4;
  engine::Image* money_img_ = nullptr;
  engine::RollingNumberLabel* money_lbl_ = nullptr;
  engine::Label* amulet_money_lbl_ = nullptr;
  engine::Image* exp_img_ = nullptr;
  engine::RollingNumberLabel* exp_lbl_ = nullptr;
  engine::Label* amulet_exp_lbl_ = nullptr;
  engine::Image* energy_img_ = nullptr;
  engine::RollingNumberLabel* energy_lbl_ = nullptr;
  engine::ParticleEmitter* energy_effect_ = nullptr;
  engine::ParticleEmitter* money_effect_ = nullptr;
  engine::ParticleEmitter* exp_effect_ = nullptr;
  engine::Timer* effects_timer_ = nullptr;
  engine::Timer* burn_timer_ = nullptr;
  engine::Timer* counter_timer_ = nullptr;
};

}  // namespace qm
