// The day: a night scene without its darkness while the bonus runs.
#include "game/ui/screens/bonuses/day_bonus.h"

#include "core/error.h"
#include "engine/timer.h"
#include "game/common/constants/game_constants.h"
#include "game/data/support/support_scene_switches.h"
#include "game/rules/screens/ho/ho_scene.h"

namespace qm {

namespace {

constexpr const char* kTimerId = "day_bonus_enable_timer";

}  // namespace

DayBonus::DayBonus(TableRef save, TableRef statistics, HOScene* scene)
    : TimedBonus(std::string(GameBonusId::DAY), std::move(save), std::move(statistics), scene) {}

bool DayBonus::DoCanBeActivated() {
  const auto [diff, allowed] = DiffHOModeActivate();
  if (diff) return allowed;
  return VisitHasMode(EnumNumber(HOMode::Night)) || Support::HOModes().override;
}

bool DayBonus::DoActivate() {
  Assert(IsCanBeActivated());
  if (view()) scene()->SwitchNightMode(false, false);
  if (scene()) scene()->UpdateAllBonusState();
  return true;
}

void DayBonus::DoRestore() {
  if (view()) scene()->SwitchNightMode(false, true);
}

void DayBonus::DoFinish(bool /*instant*/) {
  if (!view()) return;
  HOScene* screen = scene();
  // The darkness comes back with its fade, also when the scene ends the day at once.
  screen->SwitchNightMode(true, false);
  screen->UpdateAllBonusState();
  screen->EnablePanelButton(GetId(), false);
  engine::Timer& timer = screen->AddPartTimer(kTimerId);
  timer.SetHandler([this](engine::Timer&) {
    if (scene()) scene()->EnablePanelButton(GetId(), true);
  });
  timer.Run(kReEnableMs);
}

void DayBonus::Unload() {
  if (view())
    if (engine::Timer* timer = scene()->FindPartTimer(kTimerId)) timer->Stop();
  TimedBonus::Unload();
}

}  // namespace qm
