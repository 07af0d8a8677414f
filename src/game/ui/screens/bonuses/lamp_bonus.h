// `LampBonus`: widens the lit aperture of a night scene by the balance's scale for the bonus's
// time, around the aperture's centre, and narrows it back to its first size at the end.
#pragma once

#include <optional>

#include "engine/geometry.h"
#include "game/ui/screens/bonuses/bonus.h"

namespace qm {

class LampBonus : public TimedBonus {
 public:
  // Seconds of the widening and of the return.
  static constexpr double ScaleTime = 0.6;

  LampBonus(TableRef save, TableRef statistics, HOScene* scene);
  bool DoActivate() override;

 protected:
  bool DoCanBeActivated() override;
  void DoRestore() override { DoActivate(); }
  void DoFinish(bool instant) override;

 private:
  void MoveApertureTo(double width, double height);

  double scale_ = 1;
  bool first_run_ = true;
  std::optional<engine::Point> default_size_;
};

}  // namespace qm
