// Energy (spent to enter scenes and mini-games) and strength (spent on actions in a friend's
// town): their values in the save, their caps that follow the player level and a cap amulet, the
// spending rules, the level-up refills and the regeneration over wall-clock time. Values may lie
// above the cap (bought or rewarded points are added without limit); nothing clamps them down.
#pragma once

#include <optional>

#include "core/value.h"

namespace qm::engine {
class Screen;
}

namespace qm::User {

// ---- energy (`energy.value`, written through the energy change hook: "energy.value" notices)

double GetValueEnergy();
// Writes the value; nothing else (no visit event).
void SetValueEnergy(double value);
// Adds / subtracts, with the friend-visit event add_energy / remove_energy.
void addEnergy(double amount);
void decreaseEnergy(double amount);
// Pays energy (an absent amount counts as 0). Short: the screen's onNotEnoughEnergy(lack) or the
// log line "screen '<id>' does not have onNotEnoughEnergy", false and nothing changed. Paid:
// decreaseEnergy and the energy-spent statistic; true. No bookkeeping, no analytics.
bool withdrawEnergy(std::optional<double> amount = {});
// starting_energy + (level - 1) x gain_energy, plus increase_energy_cap percent of it (rounded
// down) while an energy-cap amulet is in the panel.
double GetMaxValueEnergy();
// The level-up refill: up to the cap when at or below it, else gain_energy more. Returns the
// energy added (the caller books and reports it).
double UpgradeEnergy();
// The regeneration timer's record (`energy.timer`), made empty when missing.
TableRef GetEnergyTimer();

// ---- strength (`strength.value`; no change hook: onStrengthChanged announces changes)

double GetStrengthValue();
// Writes the value (absent counts as 0) and fires onStrengthChanged; no visit event.
void SetStrengthValue(std::optional<double> value = {});
// Adds, fires onStrengthChanged, pushes add_strength.
void addStrength(double amount);
// Amount required: subtracts, fires onStrengthChanged, adds to the visit's strength spent,
// pushes remove_strength.
void decreaseStrength(std::optional<double> amount);
// Amount required. Short (amount above the strength held): onNotEnoughStrength(strength - amount),
// false and nothing changed; else decreaseStrength and true.
bool TryDecreaseStrength(std::optional<double> amount);
// The `strength.timer` record itself (made empty when missing); callers keep and change it.
TableRef GetStrengthTimer();
// strength_system.starting_strength + level x gain_strength, plus increase_strength_cap percent
// of it (rounded down) while a strength-cap amulet is in the panel.
double GetMaxStrengthValue();
// The level-up refill of strength, booked as gifted and reported ("rep_level_up").
void UpgradeStrength();
// Strength after an experience level-up, the cap being the new level's: up to the cap, or the
// per-level gain more above it. A change drops on `screen` (the level-up's own screen) as strength
// where its drops have that kind. Answers the change (0 when nothing changed).
double UpgradeStrengthOnLevelUp(engine::Screen* screen);

// ---- regeneration (one evaluation; the energy panels and the strength panel of a friend's town
// call it every second, on focus gain and on each change of their resource)
//
// Below the cap: starts the timer over the record when it is stopped; once whole intervals of
// the recover time have passed, adds one point per whole interval (at most up to the cap; energy
// never earns one for a part of an interval, strength one for a part above one half), restarts the
// timer carrying the rest of the interval, books the points as earned and reports them. At or above
// the cap: stops the timer. A clock set back before the timer's start starts the interval again
// from now, keeping what was carried. Returns the points added.
double RegenerateEnergy();
double RegenerateStrength();

// An energy-restore amulet at work: its shorter interval and the seconds it still runs.
struct IntervalBoost {
  double interval = 0;
  double remaining = 0;
};
// The boost of the energy-restore amulet on the panel: floor(recover time / the amulet's
// multiplier), and its remaining action time. While it runs, energy regenerates at that interval;
// once the elapsed time passes the amulet's remaining time, the boost's whole intervals are granted
// and the rest counts at the normal interval. None without such an amulet, and none for one whose
// multiplier would make the interval 0.
std::optional<IntervalBoost> EnergyRegenerationBoost();
// Seconds until the next energy point: the interval (the boost's while one runs) less the whole
// seconds of it served so far; a full interval at an exact multiple, never 0.
double EnergyCountdownSeconds();
// The same for strength, on its own interval.
double StrengthCountdownSeconds();

}  // namespace qm::User
