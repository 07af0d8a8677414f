// `BankEffectsObject`: the looping particle emitters of the bank: a coin effect on each coin
// pack's icon, a stamp effect on each stamp pack's icon, and for the starter pack a coin, a stamp
// and a special-offer effect that run only in bank promotion mode.
//
// Layout "assets/data/scripts/desc/money_bank_effects_desc": promo_coins_effect,
// promo_stamps_effect, promo_sign_effect (pos, effect, scale) and `buttons` (`money`,
// `premium`: per pack key its `pos` and `promo_pos`).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/particle_emitter.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class BankEffectsObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/money_bank_effects_desc";
  static constexpr const char* PROMO_BUTTON_ID = "promo_button";
  static constexpr const char* EFFECT_COINS_PREFIX = "effect_coins_";
  static constexpr const char* EFFECT_STAMP_PREFIX = "effect_stamps_";

  static std::shared_ptr<BankEffectsObject> Make(std::string id);

  // Places the pack emitters for the current mode.
  void update();
  // Starts every pack emitter; the starter pack's only in promotion mode.
  void startEffects();

  engine::ParticleEmitter* Emitter(const std::string& id) const;

 protected:
  explicit BankEffectsObject(std::string id) : Widget(std::move(id)) {}

 private:
  using Emitters = std::map<std::string, engine::ParticleEmitter*>;
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::ParticleEmitter* createEffect(const std::string& id, const TableRef& effect_desc,
                                        engine::Point pos);
  void Place(const char* column, Emitters& emitters, const char* prefix);

  TableRef desc_;
  Emitters promo_;
  Emitters coins_;
  Emitters stamps_;
};

}  // namespace qm
