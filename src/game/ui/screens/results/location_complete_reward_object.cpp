// The award row of the result dialogs.
#include "game/ui/screens/results/location_complete_reward_object.h"

#include <cmath>
#include <utility>

#include "core/number_text.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_energy.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_resources.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/screens/number_particle.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Shows a visit's award as counters that first roll to the base amounts and later to base plus
// combo. The three setters only store numbers, so they must run before `Initialize`, which fills
// the labels and picks the layout cell from those numbers. `StartComboValueEffects` then launches
// the flying numbers and glows and starts a chain of timers that updates the counters and ends in
// `on_counter_burn_end_callback`. `LogAwardProfit` stands apart from the display and reads the
// same stored amounts.
constexpr const char* kReason = "earned_scene_complete";

// The counter is set to 0 without rolling, so the first `SetValue` rolls up from zero. The
// returned raw pointer is what the row keeps for later updates.
engine::RollingNumberLabel* AddCounter(engine::Widget* owner, const char* id, const char* font) {
  auto label = engine::Make<engine::RollingNumberLabel>(id);
  engine::RollingNumberLabel* raw = owner->Attach(label);
  raw->SetFormat("%d");
  raw->SetFont(font);
  raw->SetAlignment("LEFT|MIDDLE");
  raw->SetRollTime(LocationCompleteRewardObject::WinderTime);
  raw->SetValueInstant(0);
  owner->SetField(id, label);
  return raw;
}

}  // namespace

LocationCompleteRewardObject::LocationCompleteRewardObject() : Widget(kId) {}

// The constructor leaves the child pointers null; they are filled in `CreateUIWithDesc`, so a row
// has to come from here before any other method is used.
std::shared_ptr<LocationCompleteRewardObject> LocationCompleteRewardObject::Make() {
  std::shared_ptr<LocationCompleteRewardObject> row(new LocationCompleteRewardObject());
  UI::Create(row.get(), RequireUnit(kLayoutUnit));
  return row;
}

void LocationCompleteRewardObject::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  // Kept because `PlaceContent`, `StartNumber` and `StartGlow` look up their rects and offsets
  // long after the build.
  ui_desc_t_ = desc;
  auto image = [&](const char* id, const char* sprite) {
    engine::Image* i = GUICreator::AddImage(this, id, Table::Map({{"sprite", sprite}}));
    SetField(id, i->shared_from_this());
    return i;
  };
  // Bonus labels start hidden; `Initialize` shows just the ones whose bonus is not zero.
  auto bonus = [&](const char* id, const char* font) {
    engine::Label* l = GUICreator::AddLabel(this, id, Table::Map({{"font", font}, {"text", "0"}}));
    l->SetAlignment("LEFT|MIDDLE");
    l->Hide();
    SetField(id, l->shared_from_this());
    return l;
  };
  // The id doubles as the layout key: the same entry gives the scale here and the offset in
  // `StartGlow`. The effect loops, so it is stopped at once and waits for `StartGlow`.
  auto glow = [&](const char* id, const char* effect) {
    engine::ParticleEmitter* e = GUICreator::AddEmitter(
        this, id,
        Table::Map(
            {{"effect", effect}, {"loop", true}, {"scale", TableOrEmpty(desc, id)->Get("scale")}}));
    e->Stop();
    SetField(id, e->shared_from_this());
    return e;
  };
  money_img_ = image("money_reward_img", "money_object_ico_spr");
  money_lbl_ = AddCounter(this, "money_reward_lbl", "money_reward_lbl_fnt");
  amulet_money_lbl_ =
      bonus("amulet_profit_money_prize_lbl", "house_money_prize_green_in_ho_lbl_fnt");
  exp_img_ = image("exp_reward_img", "exp_object_ico_spr");
  exp_lbl_ = AddCounter(this, "exp_reward_lbl", "ho_complete_exp_lbl_fnt");
  amulet_exp_lbl_ = bonus("amulet_profit_exp_prize_lbl", "house_exp_prize_green_in_ho_lbl_fnt");
  energy_img_ = image("energy_reward_img", "energy_panel_candle_spr");
  energy_lbl_ = AddCounter(this, "energy_reward_lbl", "ho_complete_exp_lbl_fnt");
  energy_effect_ = glow("energy_reward_effect", "bank_stamps");
  money_effect_ = glow("money_reward_effect", "bank_coins");
  exp_effect_ = glow("exp_reward_effect", "bank_coins");
  effects_timer_ = &AddTimer("combo_effects_timer");
  burn_timer_ = &AddTimer("combo_burn_effect_timer");
  counter_timer_ = &AddTimer("combo_counter_timer");
  // Both follow-up timers start together when the first one ends. Counted from
  // `StartComboValueEffects`, the counters change at 1000 + 100 = 1100 and the owner's callback
  // comes at 1000 + 1000 = 2000.
  effects_timer_->SetHandler([this](engine::Timer&) {
    counter_timer_->Run(Timings::counter_update_delay);
    burn_timer_->Run(Timings::progress_bar_update_delay);
  });
  // Sets totals, not increments: base 50 with combo 20 rolls the counter from 50 to 70. Bonuses
  // are left out because they stand in their own "+ n" labels, and energy has no base part.
  counter_timer_->SetHandler([this](engine::Timer&) {
    exp_lbl_->SetValue(base_exp_ + combo_exp_);
    money_lbl_->SetValue(base_money_ + combo_money_);
    energy_lbl_->SetValue(combo_energy_);
  });
  burn_timer_->SetHandler([this](engine::Timer&) { on_counter_burn_end_callback(); });
}

void LocationCompleteRewardObject::SetLevelCompleteAwardProfit(double exp_value,
                                                               double money_value) {
  base_exp_ = exp_value;
  base_money_ = money_value;
}

void LocationCompleteRewardObject::SetBonusAwardProfit(double exp_bonus, double money_bonus) {
  bonus_exp_ = exp_bonus;
  bonus_money_ = money_bonus;
}

// Combo energy also selects the layout row and the visibility of the energy icon, so a value
// stored after `Initialize` has no effect on the placement until `Initialize` runs again.
void LocationCompleteRewardObject::SetComboAwardProfit(double exp, double money, double energy) {
  combo_exp_ = exp;
  combo_money_ = money;
  combo_energy_ = energy;
}

// Combo amounts are held back here, so energy shows 0 until the timers run. Calling it again
// returns the counters to the base award and hides a bonus label whose amount has become zero.
void LocationCompleteRewardObject::Initialize() {
  amulet_money_lbl_->SetVisible(bonus_money_ != 0);
  if (bonus_money_ != 0) amulet_money_lbl_->SetText("+ " + FormatNumber14(bonus_money_));
  amulet_exp_lbl_->SetVisible(bonus_exp_ != 0);
  if (bonus_exp_ != 0) amulet_exp_lbl_->SetText("+ " + FormatNumber14(bonus_exp_));
  exp_lbl_->SetValue(base_exp_);
  money_lbl_->SetValue(base_money_);
  energy_lbl_->SetValue(0);
  PlaceContent();
}

void LocationCompleteRewardObject::PlaceContent() {
  // Row depends on combo energy and cell on which bonuses exist. Combo energy 5 with a coin bonus
  // of 10 and no experience bonus gives row 2, cell 2.
  row_ = combo_energy_ != 0 ? 2 : 1;
  if (bonus_exp_ != 0 && bonus_money_ != 0)
    cell_ = 1;
  else if (bonus_money_ != 0)
    cell_ = 2;
  else if (bonus_exp_ != 0)
    cell_ = 3;
  else
    cell_ = 4;
  const TableRef cell =
      TableOrEmpty(TableOrEmpty(TableOrEmpty(ui_desc_t_, "awards"), Value(row_)), Value(cell_));
  const engine::Point shift = enable_offset_ ? UI::GetAlignmentOffset() : engine::Point{};
  auto place = [&](engine::Widget* w, const char* key) {
    const Value rect = cell->Get(key);
    // A rect absent from the cell leaves the widget where it was.
    if (!rect.IsTable()) return;
    engine::Rect r = LayoutFields::RectOf(rect);
    w->SetRect(r.x + shift.x, r.y + shift.y, r.w, r.h);
  };
  place(exp_img_, "exp_reward_img_rect");
  place(exp_lbl_, "exp_reward_lbl_rect");
  place(money_img_, "money_reward_img_rect");
  place(money_lbl_, "money_reward_lbl_rect");
  if (bonus_exp_ != 0) place(amulet_exp_lbl_, "amulet_exp_lbl_rect");
  if (bonus_money_ != 0) place(amulet_money_lbl_, "amulet_money_lbl_rect");
  const bool energy = combo_energy_ != 0;
  energy_img_->SetVisible(energy);
  energy_lbl_->SetVisible(energy);
  if (energy) {
    place(energy_img_, "energy_reward_img_rect");
    place(energy_lbl_, "energy_reward_lbl_rect");
  }
}

// Unlike the counters, the reported totals include the bonuses. The balance passed on is the
// current one plus the gain, so the call belongs before the award is paid: with 100 coins held and
// 50 + 20 + 10 earned, it reports 80 and 180.
void LocationCompleteRewardObject::LogAwardProfit() {
  const double exp = base_exp_ + combo_exp_ + bonus_exp_;
  const double coins = base_money_ + combo_money_ + bonus_money_;
  const double energy = combo_energy_;
  if (exp != 0)
    KalvoLogCeResourceChange("experience_player", exp, User::getExperienceValue() + exp, kReason);
  if (coins != 0) {
    User::AddCommonResourceInfo(User::GetMoneyName(), 0, coins, 0, 0);
    KalvoLogCeResourceChange(User::GetMoneyName(), coins, User::GetMoneyValue() + coins, kReason);
  }
  if (energy != 0) {
    User::AddCommonResourceInfo("energy", 0, energy, 0, 0);
    KalvoLogCeResourceChange("energy", energy, User::GetValueEnergy() + energy, kReason);
  }
}

void LocationCompleteRewardObject::StartNumber(MagicParticleLayer* layer, engine::Widget* counter,
                                               const char* entry, double value) {
  // Without a layer no number flies, yet the glows and timers still run, so the owner's callback
  // does not depend on it. The negated test also rejects NaN.
  if (!layer || !(value > 0)) return;
  const TableRef e = TableOrEmpty(ui_desc_t_, entry);
  NumberParticle::Args args = NumberParticle::ArgsFromLayout(e);
  const engine::Point offset = LayoutFields::PairAt(e, "offset");
  args.position = {counter->x() + offset.x, counter->y() + offset.y};
  // The fraction is cut off, so 12.9 flies as 12.
  args.value = static_cast<long long>(value);
  // Pushed in order from "n0" to "n9", so that the position in the list matches the digit.
  for (int d = 0; d < 10; ++d) args.digit_aliases.push_back("n" + std::to_string(d));
  args.base_alias = std::string("Combo2");
  args.plus_alias = std::string("loc_combo_plus");
  NumberParticle::startNumberParticle(*layer, args);
}

void LocationCompleteRewardObject::StartGlow(engine::ParticleEmitter* glow, engine::Widget* counter,
                                             const char* entry) {
  const engine::Point offset = LayoutFields::PairAt(TableOrEmpty(ui_desc_t_, entry), "offset");
  // Anchored to the counter's middle in x and its full height in y, so the counter must already be
  // placed. At x 100 and width 51 the glow's x is 100 + 25 plus the offset.
  glow->SetPosition(counter->x() + std::floor(counter->width() / 2) + offset.x,
                    counter->y() + counter->height() + offset.y);
  glow->Start();
}

void LocationCompleteRewardObject::StartComboValueEffects(
    MagicParticleLayer* magic_particle_layer) {
  StartNumber(magic_particle_layer, energy_lbl_, "combo_energy", combo_energy_);
  StartNumber(magic_particle_layer, exp_lbl_, "combo_exp", combo_exp_);
  StartNumber(magic_particle_layer, money_lbl_, "combo_money", combo_money_);
  if (combo_energy_ > 0) StartGlow(energy_effect_, energy_lbl_, "energy_reward_effect");
  // Coins and experience glow for the base award even when the combo added nothing; energy needs a
  // combo amount.
  if (base_money_ + combo_money_ > 0) StartGlow(money_effect_, money_lbl_, "money_reward_effect");
  if (base_exp_ + combo_exp_ > 0) StartGlow(exp_effect_, exp_lbl_, "exp_reward_effect");
  // Runs even when every amount is zero, so the sequence still reaches the owner's callback.
  effects_timer_->Run(Timings::counter_effect_delay);
}

}  // namespace qm
