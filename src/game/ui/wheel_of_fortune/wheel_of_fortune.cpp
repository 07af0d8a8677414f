// The turning disc of the wheel dialog and its motion phases.
#include "game/ui/wheel_of_fortune/wheel_of_fortune.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/widget_builder.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"

namespace qm {

namespace {

namespace Math = WheelOfFortuneMath;
constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kDegrees = 180 / std::numbers::pi;

// Infinity and NaN are refused as well, since they would spoil the curves and the timers. Zero
// passes only where `positive` is false: a `time_move` of 0 is accepted, a `time_boost` of 0 is an
// error.
double DataNumber(const TableRef& data, const char* key, bool positive) {
  const Value v = data->Get(key);
  const bool ok = v.IsNumber() && std::isfinite(v.AsNumber()) &&
                  (positive ? v.AsNumber() > 0 : v.AsNumber() >= 0);
  if (!ok)
    LayoutFields::Error(data, key,
                        std::string("the wheel's motion needs '") + key + "' as a " +
                            (positive ? "positive" : "non-negative") + " number");
  return v.AsNumber();
}

}  // namespace

WheelOfFortune::Data WheelOfFortune::ReadData(const TableRef& data) {
  Assert(data != nullptr);
  Data d;
  d.time_boost = DataNumber(data, "time_boost", true);
  d.time_move = DataNumber(data, "time_move", false);
  d.time_slows = DataNumber(data, "time_slows", false);
  d.time_delay = DataNumber(data, "time_delay", false);
  d.speed = DataNumber(data, "speed", true);
  return d;
}

WheelOfFortune* WheelOfFortune::Make(engine::Widget* container, const TableRef& desc,
                                     const TableRef& data) {
  Assert(container != nullptr && desc != nullptr && data != nullptr);
  // The motion data is read and checked before the widget is made, so a bad entry leaves no
  // half-built disc in the container.
  auto wheel = engine::detail::MakeUnbuilt<WheelOfFortune>(desc, ReadData(data));
  wheel->Build(container);
  return wheel.get();
}

WheelOfFortune::WheelOfFortune(const TableRef& desc, const Data& data)
    : engine::Widget("wheel_of_fortune_cnt"), desc_(desc), data_(data) {}

void WheelOfFortune::Build(engine::Widget* container) {
  const engine::Rect r = LayoutFields::RectAt(desc_);
  SetRect(r.x + container->x(), r.y + container->y(), r.w, r.h);
  container->Attach(shared_from_this());
  state_ = State::Stop;
  curve_boost_ = Math::GenerateCurveBoost(data_.time_boost, data_.speed);
  curve_move_ = Math::GenerateCurveMove(data_.time_move, data_.speed);
  // The rest is a constant run at speed 0: it turns nothing and only lasts `time_delay`, so it
  // goes through the same phase code as the others.
  curve_delay_ = Math::GenerateCurveMove(data_.time_delay, 0);
  back_img_ = GUICreator::AddImage(this, "back_img", LayoutFields::TableOrEmpty(desc_, "back_img"));
  back_img_->SetMouseTransparent(true);
  const engine::Point hotspot = back_img_->hotspot();
  // A hotspot of (0, 0) counts as none given and leaves the image's own pivot alone.
  if (hotspot.x != 0 || hotspot.y != 0) back_img_->SetPivot(hotspot);
  SetField("back_img", back_img_->shared_from_this());
  const std::size_t count = WheelOfFortuneLogic::GetCountRewards();
  Assert(count > 0, "the wheel of fortune has no prize slots");
  angle_sector_ = kTurn / static_cast<double>(count);
  const SectorOfWheel::UIDesc ui =
      SectorOfWheel::GenerateUI(back_img_, LayoutFields::TableOrEmpty(desc_, "sector_cnt"));
  // Slots count from 1, and slot 1 stands upright when the disc is at angle 0. With 8 slots a
  // sector spans pi / 4, so slot 3 starts at pi / 2.
  for (std::size_t i = 1; i <= count; ++i) {
    SectorOfWheel* sector = SectorOfWheel::Make(this, ui);
    const WheelOfFortuneLogic::Prize prize = WheelOfFortuneLogic::GetRewardAt(i);
    sector->SetReward(prize.item_id, prize.amount);
    sector->Rotate(static_cast<double>(i - 1) * angle_sector_);
    sectors_.push_back(sector);
    AddToFieldList("sectors", sector->shared_from_this());
  }
  // One timer ends every phase; OnPhaseEnd tells from the state which phase it was.
  AddTimer("timer").SetHandler([this](engine::Timer&) { OnPhaseEnd(); });
}

void WheelOfFortune::SetCallbacks(Callback on_end_boost, Callback on_end_move,
                                  Callback on_end_slows, Callback on_end_delay) {
  on_end_boost_ = std::move(on_end_boost);
  on_end_move_ = std::move(on_end_move);
  on_end_slows_ = std::move(on_end_slows);
  on_end_delay_ = std::move(on_end_delay);
}

// The slot is drawn before the disc moves, and the slow-down is fitted to it later. A call during
// a running spin changes nothing, so the held slot cannot be replaced halfway.
std::optional<std::size_t> WheelOfFortune::Spin() {
  if (state_ != State::Stop) return std::nullopt;
  state_ = State::Boost;
  index_reward_ = WheelOfFortuneLogic::GetIndexRandomReward();
  StartTransform(curve_boost_);
  return index_reward_;
}

void WheelOfFortune::TutorialSpin() {
  if (state_ != State::Stop) return;
  state_ = State::TutorialBoost;
  index_reward_ = 1;
  StartTransform(curve_boost_);
}

void WheelOfFortune::Stop() {
  if (state_ == State::Move) StartSlows();
}

void WheelOfFortune::TutorialStop() {
  if (state_ == State::TutorialMove) StartSlows();
}

WheelOfFortuneLogic::Prize WheelOfFortune::GetReward() const {
  if (!index_reward_) return {};
  return WheelOfFortuneLogic::GetRewardAt(*index_reward_);
}

double WheelOfFortune::GetAngle() const {
  return back_img_->angle() / kDegrees;
}

// Takes the pointer's angle relative to the disc and rounds it to the nearest sector. With 8
// sectors and the disc at 0, pi / 2 divided by pi / 4 is 2, which gives slot 3; with the disc at
// pi / 4 it is slot 2. The disc's angle keeps growing, so the remainder can be negative and is
// brought back into one turn. The final modulo takes a value rounded up to 8 back to slot 1.
std::size_t WheelOfFortune::SectorUnderPointer() const {
  double rel = std::fmod(kTurn / 4 - GetAngle(), kTurn);
  if (rel < 0) rel += kTurn;
  const auto step = static_cast<std::size_t>(std::floor(rel / angle_sector_ + 0.5));
  return step % sectors_.size() + 1;
}

// Starts the same curve on the sectors and the disc image and sets the timer to its length, turned
// from seconds into milliseconds. The curve's last angle is relative, so the disc's present angle
// is added to get the resting angle that OnPhaseEnd sets.
void WheelOfFortune::StartTransform(const Math::Curve& curve) {
  for (SectorOfWheel* sector : sectors_) sector->StartTransform(curve);
  SectorOfWheel::StartTransformControl(*back_img_, curve);
  phase_end_angle_ = GetAngle() + (curve.empty() ? 0 : curve.back().angle);
  engine::Timer& timer = AddTimer("timer");
  timer.Stop();
  timer.Run(Math::GetDurationCurve(curve) * 1000);
}

// Each sector's angle is worked out anew from the disc image, so small differences between the
// separately played rotations do not add up from phase to phase.
void WheelOfFortune::CorrectAngle() {
  const double angle = GetAngle();
  for (std::size_t i = 0; i < sectors_.size(); ++i)
    sectors_[i]->Rotate(angle + static_cast<double>(i) * angle_sector_);
}

// Entered when the constant run ends by itself or is cut short by Stop or TutorialStop. In the
// second case the timer is still running and has to be stopped, or it would end the slow-down too
// early.
void WheelOfFortune::StartSlows() {
  AddTimer("timer").Stop();
  state_ = State::Slows;
  CorrectAngle();
  Call(on_end_move_);
  // The turn still to go is measured from where the disc stands now, so a stop at any moment of
  // the run still ends on the drawn slot.
  const double theta = Math::AngleToSector(sectors_.size(), index_reward_.value_or(1), GetAngle());
  curve_slows_ = Math::GenerateCurveSlowsByAngle(data_.time_slows, data_.speed, theta);
  StartTransform(curve_slows_);
}

// Moves on to the next phase. The state changes before the callback, because listeners read it
// through GetState, and the next curve starts after the angles have been corrected.
void WheelOfFortune::OnPhaseEnd() {
  // The phase's curve may lack its last frame's step: the disc rests exactly where it ends.
  back_img_->StopTransforms();
  back_img_->SetAngle(phase_end_angle_ * kDegrees);
  switch (state_) {
    case State::Boost:
      state_ = State::Move;
      CorrectAngle();
      Call(on_end_boost_);
      StartTransform(curve_move_);
      break;
    case State::Move:
      StartSlows();
      break;
    case State::Slows:
      state_ = State::Delay;
      CorrectAngle();
      Call(on_end_slows_);
      StartTransform(curve_delay_);
      break;
    case State::Delay:
      state_ = State::Stop;
      // The drawn slot is dropped only after this callback, which still needs it to read the prize
      // through GetReward.
      Call(on_end_delay_);
      index_reward_.reset();
      break;
    case State::TutorialBoost:
      state_ = State::TutorialMove;
      CorrectAngle();
      // The state is already TutorialMove here, so a TutorialStop made in answer to this action
      // would be accepted.
      Tutorial::processAction(Tutorial::Action_WheelOfFortuneStopSpinEnabled);
      Call(on_end_boost_);
      StartTransform(curve_move_);
      break;
    // The constant run starts over each time it ends and the state stays the same; TutorialStop is
    // what leads out of it.
    case State::TutorialMove:
      CorrectAngle();
      Call(on_end_boost_);
      StartTransform(curve_move_);
      break;
    case State::Stop:
      break;
  }
}

// Calling an empty std::function throws, so a callback that was not set is skipped.
void WheelOfFortune::Call(const Callback& callback) {
  if (callback) callback();
}

}  // namespace qm
