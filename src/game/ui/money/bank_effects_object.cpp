// The bank's particle emitters.
#include "game/ui/money/bank_effects_object.h"

#include <tuple>

#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_session.h"

namespace qm {

using LayoutFields::TableOrEmpty;

namespace {

// Builds the bank's particle emitters from the layout and files them in three maps by id: the
// starter pack's, the coin packs' and the stamp packs'. Building puts each one at its plain `pos`;
// `update()` then moves the two pack maps to the spot for the current mode, while the starter
// pack's emitters stay where they were built. `startEffects()` decides separately what runs, so a
// change of promotion mode needs both calls.
engine::Point PointOf(const Value& v) {
  const engine::Rect r = LayoutFields::RectOf(v);
  return {r.x, r.y};
}

}  // namespace

std::shared_ptr<BankEffectsObject> BankEffectsObject::Make(std::string id) {
  auto effects = engine::detail::MakeUnbuilt<BankEffectsObject>(std::move(id));
  UI::Create(effects.get(), RequireUnit(kLayoutUnit));
  return effects;
}

// The id serves as the emitter's name, its field name and, in the callers, its map key. The rect
// has no size because only its corner matters here. The raw pointer returned is what the maps
// keep.
engine::ParticleEmitter* BankEffectsObject::createEffect(const std::string& id,
                                                         const TableRef& effect_desc,
                                                         engine::Point pos) {
  auto emitter = std::make_shared<engine::ParticleEmitter>(id);
  emitter->SetEffect(effect_desc->Get("effect").String().value_or(""), true);
  emitter->SetScale(effect_desc->Get("scale").Number().value_or(1));
  emitter->SetRect(pos.x, pos.y, 0, 0);
  emitter->SetMouseTransparent(true);
  engine::ParticleEmitter* raw = Attach(emitter);
  SetField(id, emitter);
  return raw;
}

void BankEffectsObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  const TableRef coins = TableOrEmpty(desc, "promo_coins_effect");
  const TableRef stamps = TableOrEmpty(desc, "promo_stamps_effect");
  const TableRef sign = TableOrEmpty(desc, "promo_sign_effect");
  const std::string promo = PROMO_BUTTON_ID;
  promo_[EFFECT_COINS_PREFIX + promo] =
      createEffect(EFFECT_COINS_PREFIX + promo, coins, PointOf(coins->Get("pos")));
  promo_[EFFECT_STAMP_PREFIX + promo] =
      createEffect(EFFECT_STAMP_PREFIX + promo, stamps, PointOf(stamps->Get("pos")));
  promo_[promo + "_sign_effect"] =
      createEffect(promo + "_sign_effect", sign, PointOf(sign->Get("pos")));
  const TableRef buttons = TableOrEmpty(desc, "buttons");
  for (auto [column, map, prefix, effect] :
       {std::tuple{"money", &coins_, EFFECT_COINS_PREFIX, coins},
        std::tuple{"premium", &stamps_, EFFECT_STAMP_PREFIX, stamps}}) {
    // The id is the prefix plus the pack key, so a key `pack_1` under `money` gives
    // `effect_coins_pack_1`. `Place` rebuilds the same id to find the emitter again.
    for (const auto& [key, entry] : TableOrEmpty(buttons, column)->Entries()) {
      if (!key.IsString() || !entry.IsTable()) continue;
      const std::string id = prefix + key.AsString();
      (*map)[id] = createEffect(id, effect, PointOf(entry.AsTable()->Get("pos")));
    }
  }
}

// Walks the same layout column as the build did and shifts each emitter to its position for the
// mode. The alignment offset is applied to x only.
void BankEffectsObject::Place(const char* column, Emitters& emitters, const char* prefix) {
  const bool promotion = User::isBankPromotionMode();
  const double dx = UI::GetAlignmentOffset(desc_).x;
  for (const auto& [key, entry] : TableOrEmpty(TableOrEmpty(desc_, "buttons"), column)->Entries()) {
    if (!key.IsString() || !entry.IsTable()) continue;
    auto it = emitters.find(prefix + key.AsString());
    // Looking up with `find` keeps a missing id from adding a null pointer, which `startEffects()`
    // would dereference.
    if (it == emitters.end()) continue;
    const engine::Point p = PointOf(entry.AsTable()->Get(promotion ? "promo_pos" : "pos"));
    // `Move` is given the difference from the current corner: with a target x of 100, an offset of
    // 20 and the emitter at 100, it gets 20.
    const engine::Rect now = it->second->rect();
    it->second->Move(p.x + dx - now.x, p.y - now.y);
  }
}

void BankEffectsObject::update() {
  Place("money", coins_, EFFECT_COINS_PREFIX);
  Place("premium", stamps_, EFFECT_STAMP_PREFIX);
}

void BankEffectsObject::startEffects() {
  const bool promotion = User::isBankPromotionMode();
  // Outside promotion mode these are stopped explicitly, since an earlier call may have started
  // them.
  for (auto& [id, emitter] : promo_) promotion ? emitter->Start() : emitter->Stop();
  for (Emitters* map : {&coins_, &stamps_})
    for (auto& [id, emitter] : *map) emitter->Start();
}

// An id found in none of the three maps gives null, so callers must check the result.
engine::ParticleEmitter* BankEffectsObject::Emitter(const std::string& id) const {
  for (const Emitters* map : {&promo_, &coins_, &stamps_})
    if (auto it = map->find(id); it != map->end()) return it->second;
  return nullptr;
}

}  // namespace qm
