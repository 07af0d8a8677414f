// The ice over the scene's picture.
#include "game/ui/screens/ho/ho_ice_mode_container.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/random.h"
#include "engine/html_log.h"
#include "game/data/balance/balance_scene.h"
#include "game/profile/user/user_scene_regime.h"

namespace qm {

namespace {

// A finite number of the ice settings, or none (logged once per scene build).
std::optional<double> Setting(const Balance::Ref& settings, const char* key) {
  const std::optional<double> value = settings.Get(Value(key)).Number();
  // Infinity and NaN are treated like a missing number, so callers receive a finite value or none.
  if (value && std::isfinite(*value)) return value;
  engine::LogWarning(std::string("[ho_ice] the ice settings have no number '") + key +
                     "'; the ice layer keeps its own");
  return std::nullopt;
}

}  // namespace

HOIceModeContainer::HOIceModeContainer(const engine::Rect& rect, engine::Point picture_offset)
    : Widget(kId), picture_offset_(picture_offset) {
  SetRect(rect);
  SetMouseTransparent(true);
  // The widget keeps only a pointer to the timer that AddTimer returns. The timer calls back into
  // this object when the start delay has run out.
  start_timer_ = &AddTimer("timer");
  start_timer_->SetHandler([this](engine::Timer&) { onTimeElapsed(); });
  ice_ = engine::Make<engine::IceLayer>("ice");
  ice_->SetCellSize(kCellSize);
  ice_->SetRect(rect);
  ice_->SetIceSprite(kIceSprite);
  ApplySettings();
}

void HOIceModeContainer::ApplySettings() {
  // The settings are kept in a member because FreezeScreen reads the start delay from them later.
  settings_ = Balance::GetIceModeSettings();
  // Starting from the layer's current touch heat lets each missing setting keep its value, since
  // the whole struct is written back below.
  engine::TouchHeat touch = ice_->touch_heat();
  if (auto v = Setting(settings_, "touch_heat_delay")) touch.delay_ms = *v;
  if (auto v = Setting(settings_, "touch_heat_radius")) touch.radius = *v;
  if (auto v = Setting(settings_, "touch_heat_strength")) touch.strength = *v;
  if (auto v = Setting(settings_, "touch_heat_duration")) touch.duration_ms = *v;
  if (auto v = Setting(settings_, "touch_heat_distance_threshold")) touch.distance_threshold = *v;
  ice_->SetTouchHeat(touch);
  if (auto v = Setting(settings_, "cold_maximum")) ice_->SetColdMaximum(*v);
  if (auto v = Setting(settings_, "heat_maximum")) ice_->SetHeatMaximum(*v);
  if (auto v = Setting(settings_, "heat_decay")) ice_->SetHeatDecay(*v);
}

// Switching on sets the saved flag even when the freeze is only scheduled on the timer. Switching
// off changes enabled_ alone.
void HOIceModeContainer::SwitchIceMode(bool enabled, bool instant) {
  enabled_ = enabled;
  if (!enabled) return;
  FreezeScreen(instant);
  User::SetHoModeIceInstant(true);
}

void HOIceModeContainer::FreezeScreen(bool instant) {
  if (instant) {
    StartFreezeing();
    return;
  }
  // A missing delay counts as 0 and a negative one is raised to 0; either way the freeze still
  // goes through the timer.
  const double delay = Setting(settings_, "start_delay").value_or(0);
  start_timer_->Run(std::max(0.0, delay));
}

void HOIceModeContainer::onTimeElapsed() {
  StartFreezeing();
}

void HOIceModeContainer::StartFreezeing() {
  // The set is drawn once and kept, so a later freeze of the same container repeats the same
  // points.
  if (!set_index_) {
    std::size_t sets = 0;
    // An error from the balance leaves sets at 0 and ends in the branch below. set_index_ stays
    // empty there, so the next call tries the draw again.
    try {
      sets = Balance::GetNumberOfFreezeSets();
    } catch (const GameError& e) {
      engine::LogWarning(std::string("[ho_ice] ") + e.what());
    }
    if (sets == 0) {
      engine::LogWarning("[ho_ice] the balance has no freeze set; the picture does not freeze");
      return;
    }
    set_index_ = Random::NextInt(1, static_cast<int64_t>(sets));
  }
  const std::size_t points = Balance::GetNumberOfFreezePoints(*set_index_);
  // Rows are numbered from 1 to points inclusive. A bad row is logged and skipped, and the
  // remaining points still freeze.
  for (std::size_t index = 1; index <= points; ++index) {
    const Balance::Ref row =
        Balance::GetHOFreezePointSettings(*set_index_, static_cast<int64_t>(index));
    if (std::optional<FreezePoint> point = ReadFreezePoint(row)) {
      CreateFreezingPoint(*point);
    } else {
      engine::LogWarning("[ho_ice] freeze point " + std::to_string(index) + " of set " +
                         std::to_string(*set_index_) + " is not six numbers; skipped");
    }
  }
}

std::optional<HOIceModeContainer::FreezePoint> HOIceModeContainer::ReadFreezePoint(
    const Balance::Ref& row) {
  // Longer rows are accepted and their extra columns ignored; one unusable number among the first
  // six rejects the whole row.
  if (!row.IsTable() || row.Length() < 6) return std::nullopt;
  double n[6];
  for (int i = 0; i < 6; ++i) {
    // Columns count from 1 in the table and from 0 in the array, so column 1 (x) lands in n[0] and
    // column 6 (delay) in n[5].
    const std::optional<double> v = row.Get(Value(i + 1)).Number();
    if (!v || !std::isfinite(*v)) return std::nullopt;
    n[i] = *v;
  }
  return FreezePoint{n[0], n[1], n[2], n[3], n[4], n[5]};
}

void HOIceModeContainer::CreateFreezingPoint(const FreezePoint& p) {
  if (!ice_) return;
  // Rows hold picture coordinates, so the offset is added here: with an offset of 171, 48 a point
  // at 100, 200 freezes the layer at 271, 248.
  ice_->Freeze(p.x + picture_offset_.x, p.y + picture_offset_.y, p.radius, p.strength, p.duration,
               p.delay);
}

void HOIceModeContainer::CreateHeatPoint(const HeatPoint& p) {
  if (!ice_) return;
  // No offset is added, because heat points already come in the layer's coordinates.
  ice_->Heat(p.x, p.y, p.radius, p.strength, p.duration);
}

void HOIceModeContainer::Pause(std::optional<bool> pause) {
  if (!ice_) return;
  // Without a value the current state is inverted: a running layer gives stop = true and is
  // disabled, a stopped one is enabled again.
  const bool stop = pause.value_or(ice_->IsEnabled());
  ice_->SetEnabled(!stop);
}

void HOIceModeContainer::IgnoreTouch(bool value) {
  if (!ice_) return;
  ice_->SetIgnoreTouch(value);
}

void HOIceModeContainer::DetachIceLayer() {
  // The layer leaves its parent before this reference is dropped. Afterwards the null checks turn
  // the freeze, heat, pause and touch calls into no-ops; another holder of the shared pointer can
  // still keep the layer alive.
  if (ice_ && ice_->parent()) ice_->Detach();
  ice_.reset();
}

}  // namespace qm
