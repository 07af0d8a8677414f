// Energy and strength: values, caps, spending, level-up refills and regeneration.
#include "game/profile/user/user_energy.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/common/utils/real_time_timer.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_visits.h"
#include "game/profile/amulet/amulet_bonuses.h"
#include "game/profile/user/user_amounts.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_reports.h"
#include "game/profile/user/user_resources.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_visit_events.h"
#include "game/store/user_save_records.h"
#include "game/store/user_saves.h"

namespace qm::User {

namespace {

// Holds energy and strength as two saved sections of the same shape, each with a value and a timer
// record. Spending and adding go through amount checks, then write the value and send out notices.
// Caps are computed on demand from the level and a panel amulet. Regeneration is one routine
// driven by a Meter description per resource: it turns the time on the saved timer into points
// when called, so nothing is earned until a caller asks. The countdowns read the same timers
// without granting anything.
constexpr const char* kEnergy = "energy";
constexpr const char* kStrength = "strength";

// The save section (`energy` or `strength`), made empty when missing.
TableRef Section(const char* key) {
  return UserRecords::Ensure(UserSaves::Data(), key, "");
}

// A missing or non-numeric value reads as 0.
double ValueOf(const char* key) {
  return Section(key)->Get("value").Number().value_or(0);
}

void Write(const char* key, double value) {
  Section(key)->Set("value", value);
}

TableRef TimerOf(const char* key) {
  return UserRecords::Ensure(Section(key), "timer", key);
}

void StrengthChanged() {
  GetDelegates().onStrengthChanged();
}

// A profile without a level counts as level 1 in both cap formulas.
int64_t Level() {
  return GetUserLevel().value_or(1);
}

// base + the percent of the first panel amulet of the kind, rounded down.
double WithCapAmulet(double base, std::string_view kind, const char* field) {
  std::optional<std::string> amulet = GetAmuletFromPanelByType({std::string(kind)});
  if (!amulet) return base;
  const double percent = Balance::GetAmuletUseValue(*amulet, field);
  // Only the bonus is rounded: base 45 with 10 percent gives 45 + floor(4.5) = 49.
  return base + std::floor(base * percent / 100);
}

// ---- regeneration

struct Meter {
  const char* resource;
  const char* reason;
  // These are functions rather than stored numbers, so each regeneration sees the current level,
  // amulets and balance.
  TableRef (*timer)();
  double (*value)();
  double (*cap)();
  double (*interval)();
  void (*add)(double);
  std::optional<IntervalBoost> (*boost)();  // none for a resource no amulet speeds up
  // A part of an interval above one half earns its point early (the carried rest is the same).
  bool rounds_up_past_half;
};

const Meter kEnergyMeter{kEnergy,
                         "earned_energy_over_time_tick",
                         &GetEnergyTimer,
                         &GetValueEnergy,
                         &GetMaxValueEnergy,
                         &Balance::GetRecoverTime,
                         &addEnergy,
                         &EnergyRegenerationBoost,
                         false};
// The reason is kept as a plain C string and data() passes no length, so the constant's text must
// end in a null character.
const Meter kStrengthMeter{kStrength,
                           KalvoLogCause::STRENGTH_RECOVER.data(),
                           &GetStrengthTimer,
                           &GetStrengthValue,
                           &GetMaxStrengthValue,
                           &Balance::GetStrengthRecoverTime,
                           &addStrength,
                           nullptr,
                           true};

// A record a running timer can be read from: numbers where the timer keeps them.
bool TimerReadable(const TableRef& record) {
  auto finite = [&](const char* key) {
    auto n = record->Get(key).Number();
    return n && std::isfinite(*n);
  };
  return finite("start_time") && finite("time_delta");
}

// The comparison is false for NaN too, so an interval that passes can be used as a divisor and in
// fmod.
bool UsableInterval(double interval) {
  return interval > 0 && std::isfinite(interval);
}

// Settles the time since the last grant into points, capped, and returns how many were added. The
// timer is restarted only on a grant or when its record is unusable; otherwise the time goes on
// adding up for a later call.
double Regenerate(const Meter& m) {
  const double cap = m.cap();
  const double value = m.value();
  RealTimeTimer timer(m.timer());
  if (value >= cap) {
    // Time spent at the cap must earn nothing, so the timer stands still and starts from zero once
    // the value has dropped. A value above the cap is left as it is.
    if (timer.IsWorking()) timer.Stop();
    return 0;
  }
  if (!timer.IsWorking() || !TimerReadable(timer.save())) timer.Restart(0);
  const double normal = m.interval();
  if (!UsableInterval(normal)) return 0;  // the balance checks keep it positive
  double elapsed = timer.GetElapseTime(true);
  if (!(elapsed >= 0)) {  // a carried part that is not a number or negative: start afresh
    timer.Restart(0);
    return 0;
  }
  // While a boost runs, its shorter interval counts; once the elapsed time reaches the end of the
  // boost, the boost's whole intervals are granted and the rest of the time counts at the normal
  // interval (a boost shorter than its own interval grants nothing for its time).
  double interval = normal;
  double boosted_points = 0;
  if (std::optional<IntervalBoost> boost = m.boost ? m.boost() : std::nullopt) {
    interval = boost->interval;
    // With a normal interval of 300, a boost interval of 100 with 250 left and 700 elapsed, the
    // boost gives floor(2.5) = 2 points; the other 450 give 1 more and carry 150. A boost with 0
    // left gives nothing and leaves all the time to the normal interval.
    if (elapsed >= boost->remaining) {
      boosted_points = std::floor(boost->remaining / boost->interval);
      elapsed -= boost->remaining;
      interval = normal;
    }
  }
  // Boost points have to be granted even if the time after the boost is shorter than one interval.
  // Past this line at least one point has been earned.
  if (elapsed < interval && boosted_points == 0) return 0;
  // Whole intervals earn a point each (and, for a meter that rounds, a part above one half one
  // more); what is left of the current interval is carried either way.
  const double intervals = elapsed / interval;
  double earned = std::floor(intervals);
  // For strength with an interval of 100, 160 elapsed earns 2 points and 150 earns 1; 60 has
  // already returned above with none.
  if (m.rounds_up_past_half && intervals - earned > 0.5) earned += 1;
  // The value is below the cap here, so the result is positive: value 8, cap 10 and 5 earned add
  // only 2.
  const double points = std::min(earned + boosted_points, cap - value);
  timer.Restart(std::fmod(elapsed, interval));
  m.add(points);
  AddCommonResourceInfo(m.resource, 0, points, 0, 0);
  // The value is read again after the add, so the report carries the new balance.
  SendReport(Reports::ResourceChange{m.resource, points, m.value(), m.reason});
  return points;
}

}  // namespace

// ---------------------------------------------------------------- energy

double GetValueEnergy() {
  return ValueOf(kEnergy);
}

void SetValueEnergy(double value) {
  Write(kEnergy, value);
}

// Applies no cap, so added energy may exceed the maximum; only regeneration limits itself. An
// unusable amount changes nothing and sends no event.
void addEnergy(double amount) {
  if (!IsUsableAmount(amount, "addEnergy")) return;
  Write(kEnergy, GetValueEnergy() + amount);
  PushEventToStack(VisitFriendEvent::ADD_ENERGY, {amount});
}

// Does not compare the amount with the balance; withdrawEnergy does that before calling it.
void decreaseEnergy(double amount) {
  if (!IsUsableAmount(amount, "decreaseEnergy")) return;
  Write(kEnergy, GetValueEnergy() - amount);
  PushEventToStack(VisitFriendEvent::REMOVE_ENERGY, {amount});
}

bool withdrawEnergy(std::optional<double> amount_given) {
  // A missing amount is treated as 0.
  const double amount = amount_given.value_or(0);
  if (!IsUsableAmount(amount, "withdrawEnergy")) return false;
  const double value = GetValueEnergy();
  // Nothing is taken on a shortage. The hook gets the missing part as a positive number: 5 held
  // and 8 wanted reports 3.
  if (value < amount) {
    if (auto* hook = CurrentScreenHook<NotEnoughEnergyHook>())
      hook->onNotEnoughEnergy(amount - value);
    else
      LogMissingScreenHook("onNotEnoughEnergy");
    return false;
  }
  decreaseEnergy(amount);
  IncreaseEnergySpentValue(amount);
  return true;
}

double GetMaxValueEnergy() {
  // Level 1 has the starting value alone: with start 20 and gain 5, level 4 gives 20 + 3 * 5 = 35
  // before the amulet.
  const double base = Balance::GetStartingEnergyValue() +
                      static_cast<double>(Level() - 1) * Balance::getLevelUpEnergyGained();
  return WithCapAmulet(base, AmuletType::ENERGY_CAP, "increase_energy_cap");
}

double UpgradeEnergy() {
  const double before = GetValueEnergy();
  const double cap = GetMaxValueEnergy();
  // With a cap of 30 and a gain of 5, 12 is filled to 30, while 34 becomes 39 so that a surplus is
  // not lost. The cap follows the current level, so the new level must be stored first. Only the
  // second branch pushes an energy event.
  if (before <= cap)
    SetValueEnergy(cap);
  else
    addEnergy(Balance::getLevelUpEnergyGained());
  return GetValueEnergy() - before;
}

TableRef GetEnergyTimer() {
  return TimerOf(kEnergy);
}

// ---------------------------------------------------------------- strength

double GetStrengthValue() {
  return ValueOf(kStrength);
}

void SetStrengthValue(std::optional<double> value) {
  Write(kStrength, value.value_or(0));
  // Sent after the write, so a listener that reads the strength sees the new value.
  StrengthChanged();
}

void addStrength(double amount) {
  if (!IsUsableAmount(amount, "addStrength")) return;
  Write(kStrength, GetStrengthValue() + amount);
  StrengthChanged();
  PushEventToStack(VisitFriendEvent::ADD_STRENGTH, {amount});
}

void decreaseStrength(std::optional<double> amount) {
  Assert(amount.has_value());
  if (!IsUsableAmount(*amount, "decreaseStrength")) return;
  Write(kStrength, GetStrengthValue() - *amount);
  StrengthChanged();
  IncreaseAchievementStrengthSpent(*amount);
  PushEventToStack(VisitFriendEvent::REMOVE_STRENGTH, {*amount});
}

bool TryDecreaseStrength(std::optional<double> amount) {
  Assert(amount.has_value());
  if (!IsUsableAmount(*amount, "TryDecreaseStrength")) return false;
  const double value = GetStrengthValue();
  if (*amount > value) {
    // The delegate gets a negative number, unlike the energy hook: 3 held and 5 wanted sends -2.
    GetDelegates().onNotEnoughStrength(value - *amount);
    return false;
  }
  decreaseStrength(amount);
  return true;
}

TableRef GetStrengthTimer() {
  return TimerOf(kStrength);
}

double GetMaxStrengthValue() {
  // Unlike energy, level 1 already includes one gain: with start 10 and gain 2, level 4 gives 10 +
  // 4 * 2 = 18.
  const double base = Balance::GetStartingStrength() +
                      static_cast<double>(Level()) * Balance::GetLevelUpStrengthGained();
  return WithCapAmulet(base, AmuletType::STRENGTH_CAP, "increase_strength_cap");
}

double UpgradeStrengthOnLevelUp(engine::Screen* screen) {
  const double before = GetStrengthValue();
  UpgradeStrength();
  const double gained = GetStrengthValue() - before;
  if (gained != 0)
    if (auto* target = dynamic_cast<StrengthInSceneTarget*>(screen))
      target->AddStrengthInScene(gained);
  return gained;
}

void UpgradeStrength() {
  const double value = GetStrengthValue();
  const double cap = GetMaxStrengthValue();
  double amount = 0;
  // Same rule as for energy: fill up to the cap, or add the level gain on top of a surplus. At
  // exactly the cap the amount is 0 and is still reported.
  if (value <= cap) {
    amount = cap - value;
    SetStrengthValue(cap);
  } else {
    amount = Balance::GetLevelUpStrengthGained();
    addStrength(amount);
  }
  AddCommonResourceInfo(kStrength, 0, 0, 0, amount);
  SendReport(Reports::ResourceChange{kStrength, amount, GetStrengthValue(),
                                     std::string(KalvoLogCause::REPUTATION_LEVEL_UP)});
}

// ---------------------------------------------------------------- regeneration

double RegenerateEnergy() {
  return Regenerate(kEnergyMeter);
}

double RegenerateStrength() {
  return Regenerate(kStrengthMeter);
}

std::optional<IntervalBoost> EnergyRegenerationBoost() {
  const AmuletManager::SpeedRestoredData data =
      AmuletManager::AmuletEnergyGetSpeedRestoredData({std::string(AmuletType::ENERGY_RESTORE)});
  if (!data.amulet_id || !UsableInterval(data.recover_time)) return std::nullopt;
  const double remaining = GetAmuletItemActionTime(*data.amulet_id).value_or(0);
  // An unknown, spent or non-finite action time becomes 0, which Regenerate takes as a boost that
  // has already ended.
  return IntervalBoost{data.recover_time,
                       remaining > 0 && std::isfinite(remaining) ? remaining : 0};
}

namespace {

// Seconds until the next point of a meter with the interval, counted on its timer record.
double CountdownSeconds(double interval, const TableRef& record) {
  if (!UsableInterval(interval)) return 0;
  RealTimeTimer timer(record);
  if (!timer.IsWorking() || !TimerReadable(timer.save())) return interval;
  const double served = std::floor(timer.GetElapseTime(false));
  if (!(served >= 0)) return interval;
  // The result runs from the full interval downwards: with 60, 135 seconds served leave 60 - 15 =
  // 45, and exactly 120 served give 60, not 0.
  return interval - std::fmod(served, interval);
}

}  // namespace

double EnergyCountdownSeconds() {
  const std::optional<IntervalBoost> boost = EnergyRegenerationBoost();
  return CountdownSeconds(boost ? boost->interval : Balance::GetRecoverTime(), GetEnergyTimer());
}

double StrengthCountdownSeconds() {
  return CountdownSeconds(Balance::GetStrengthRecoverTime(), GetStrengthTimer());
}

}  // namespace qm::User
