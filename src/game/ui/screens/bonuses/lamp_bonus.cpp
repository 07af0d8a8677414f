// The lamp: a wider aperture in a night scene while the bonus runs.
#include "game/ui/screens/bonuses/lamp_bonus.h"

#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/data/support/support_scene_switches.h"
#include "game/ui/screens/ho/ho_mode_container.h"

namespace qm {

namespace {

// Resizes the view's aperture around its centre when the bonus starts and returns it to the
// remembered size when it ends. The size is taken once per object, and restoring runs the same
// code as activating.
constexpr const char* kSound = "loc_bonus_lamp_snd";

}  // namespace

LampBonus::LampBonus(TableRef save, TableRef statistics, HOScene* scene)
    : TimedBonus(std::string(GameBonusId::LAMP), std::move(save), std::move(statistics), scene),
      scale_(Balance::getBonusItemScale(GameBonusId::LAMP)) {}

// Outside the difference mode a running day blocks the lamp, since there is no darkness left to
// widen.
bool LampBonus::DoCanBeActivated() {
  const auto [diff, allowed] = DiffHOModeActivate();
  if (diff) return allowed;
  const Bonus* day = Sibling(GameBonusId::DAY);
  return (VisitHasMode(EnumNumber(HOMode::Night)) && !(day && day->IsActive())) ||
         Support::HOModes().override;
}

bool LampBonus::DoActivate() {
  if (!view()) return true;
  const engine::Edges a = view()->GetFadedContainerAperture();
  // Taking the size again on a later run could scale an already widened aperture: 200 at scale 1.5
  // would give 300, then 450.
  if (first_run_) {
    default_size_ = engine::Point{a.right - a.left, a.bottom - a.top};
    engine::PlaySound(kSound);
    first_run_ = false;
  }
  MoveApertureTo(default_size_->x * scale_, default_size_->y * scale_);
  return true;
}

// Edges 100 and 300 with a width of 300 give a left edge of 50, so the centre stays at 200.
void LampBonus::MoveApertureTo(double width, double height) {
  HOModeContainer* view = this->view();
  const engine::Edges a = view->GetFadedContainerAperture();
  view->SetFadedContainerApertureAnim(ScaleTime, (a.left + a.right - width) / 2,
                                      (a.top + a.bottom - height) / 2, width, height);
}

void LampBonus::DoFinish(bool /*instant*/) {
  if (!view()) return;
  if (default_size_) MoveApertureTo(default_size_->x, default_size_->y);
  engine::PlaySound(kSound);
}

}  // namespace qm
