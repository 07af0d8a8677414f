// `DayBonus`: lifts the darkness of a night scene for the bonus's time; when it ends the darkness
// fades back and the day's button stays locked for a moment.
#pragma once

#include "game/ui/screens/bonuses/bonus.h"

namespace qm {

class DayBonus : public TimedBonus {
 public:
  // How long the day's button stays locked after the day ends.
  static constexpr double kReEnableMs = 500;

  DayBonus(TableRef save, TableRef statistics, HOScene* scene);
  bool DoActivate() override;
  void Unload() override;

 protected:
  bool DoCanBeActivated() override;
  void DoRestore() override;
  void DoFinish(bool instant) override;
};

}  // namespace qm
