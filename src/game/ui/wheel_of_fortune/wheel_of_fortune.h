// `WheelOfFortune`: the turning disc of the wheel dialog, one sector per prize slot of the
// balance's list. A spin runs its phases (speed up, constant run, slow-down, rest) as rotation
// key frames played by the engine; the game logic runs only at each phase's end, and the
// slow-down is fitted so that the drawn sector rests under the pointer a quarter turn clockwise
// from the top. The tutorial's spin always lands on slot 1 and runs at constant speed until the
// tutorial stops it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/value.h"
#include "engine/image.h"
#include "engine/widget.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_math.h"
#include "game/ui/wheel_of_fortune/sector_of_wheel.h"

namespace qm {

class WheelOfFortune : public engine::Widget {
 public:
  enum class State {
    Stop = 1,
    Boost = 2,
    Move = 3,
    Slows = 4,
    Delay = 5,
    TutorialBoost = 6,
    TutorialMove = 7,
  };

  // The motion data: seconds of each phase, top speed in radians per second.
  struct Data {
    double time_boost = 0;
    double time_move = 0;
    double time_slows = 0;
    double time_delay = 0;
    double speed = 0;
  };
  // From the wheel layout's `data` entry: every key a number, `time_boost` and `speed` positive,
  // the others not negative; anything else a GameError naming the key.
  static Data ReadData(const TableRef& data);

  // Builds the disc from its layout entry (`rect`, `back_img`, `sector_cnt`) and the motion data
  // inside the container and attaches it; all three are required.
  static WheelOfFortune* Make(engine::Widget* container, const TableRef& desc,
                              const TableRef& data);

  using Callback = std::function<void()>;
  void SetCallbacks(Callback on_end_boost, Callback on_end_move, Callback on_end_slows,
                    Callback on_end_delay);
  State GetState() const { return state_; }

  // From Stop only: draws the prize slot and speeds up; answers the slot drawn.
  std::optional<std::size_t> Spin();
  // From Stop only: takes slot 1 and speeds up into the tutorial's endless run.
  void TutorialSpin();
  // In Move only: ends the constant run now and slows onto the drawn sector.
  void Stop();
  // In TutorialMove only: the same for the tutorial's spin.
  void TutorialStop();

  // The held prize (read anew from the balance), or two empty values.
  WheelOfFortuneLogic::Prize GetReward() const;
  std::optional<std::size_t> index_reward() const { return index_reward_; }
  // The disc image's angle, radians; it grows across spins.
  double GetAngle() const;
  // The slot whose sector is under the pointer now (1-based).
  std::size_t SectorUnderPointer() const;
  std::size_t CountSectors() const { return sectors_.size(); }
  engine::Image* back_img() const { return back_img_; }
  const std::vector<SectorOfWheel*>& sectors() const { return sectors_; }

 protected:
  WheelOfFortune(const TableRef& desc, const Data& data);

 private:
  void Build(engine::Widget* container);
  void StartTransform(const WheelOfFortuneMath::Curve& curve);
  void CorrectAngle();
  void StartSlows();
  void OnPhaseEnd();
  static void Call(const Callback& callback);

  TableRef desc_;
  Data data_;
  State state_ = State::Stop;
  WheelOfFortuneMath::Curve curve_boost_, curve_move_, curve_delay_, curve_slows_;
  engine::Image* back_img_ = nullptr;
  double angle_sector_ = 0;
  std::vector<SectorOfWheel*> sectors_;
  std::optional<std::size_t> index_reward_;
  double phase_end_angle_ = 0;  // the disc image's angle (radians) at the running phase's end
  Callback on_end_boost_, on_end_move_, on_end_slows_, on_end_delay_;
};

}  // namespace qm
