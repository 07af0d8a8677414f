// The flight of a bought-time particle to the clock.
#include "game/ui/screens/results/add_time_effect_container.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "engine/particle_entity.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

namespace {

using LayoutFields::NumberAt;
using LayoutFields::PairAt;

}  // namespace

// Turns a stored transform description into key frames and flies a new particle along them inside
// a holder of this widget. Make builds the widget and fills the description, so it has to come
// before any flight. FireEffect merges its parameters into that description, computes the path,
// and hands it to the particle as a transform. When the transform finishes, the particle is
// deleted and the target is told.
AddTimeEffectContainer::AddTimeEffectContainer(AddTimeEffectTarget* target)
    : Widget(kId), target_(target) {}

// The protected constructor is out of reach of make_shared, hence the plain new. The constructor
// alone leaves effect_holder_ null, so FireEffect relies on the layout pass made here.
std::shared_ptr<AddTimeEffectContainer> AddTimeEffectContainer::Make(AddTimeEffectTarget* target) {
  std::shared_ptr<AddTimeEffectContainer> container(new AddTimeEffectContainer(target));
  UI::Create(container.get(), RequireUnit(kLayoutUnit));
  return container;
}

void AddTimeEffectContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  // A deep copy, because UpdateTransformDescTable writes into this table and the shared layout
  // unit must stay as loaded.
  trasform_desc_t_ = DeepCopy(LayoutFields::TableOrEmpty(desc, "transform"));
  auto holder = engine::Make<engine::EntityHolder>("effect_holder");
  holder->SetRect(0, 0, 0, 0);
  holder->SetSmartTap(false);
  effect_holder_ = Attach(holder);
  SetField("effect_holder", holder);
}

void AddTimeEffectContainer::UpdateTransformDescTable(const TableRef& params) {
  if (!params) return;
  for (const auto& [key, value] : params->Entries())
    if (!trasform_desc_t_->Get(key).IsNil())
      trasform_desc_t_->Set(key, value.IsTable() ? Value(DeepCopy(value.AsTable())) : value);
}

engine::Point AddTimeEffectContainer::AddOffsetToPosition(engine::Point position) const {
  const engine::Point offset = UI::GetAlignmentOffset();
  return {position.x + offset.x, position.y + offset.y};
}

std::vector<engine::KeyFrame> AddTimeEffectContainer::GenerateTransformationTable(
    engine::Point start, engine::Point end) const {
  const TableRef& d = trasform_desc_t_;
  // Whole steps, at least one, so the division by steps below is defined: 4.7 gives 4 and 0 gives
  // 1.
  const double steps = std::max(1.0, std::floor(NumberAt(d, "steps", 1)));
  const double time_ms = NumberAt(d, "time", 1) * 1000;
  const engine::Point scale = PairAt(d, "scale", {1, 1});
  const double angle = NumberAt(d, "angle", 0);
  const double alpha = NumberAt(d, "alpha", 1);
  const engine::Point deviation = PairAt(d, "deviation_from_direct");
  const double x0 = start.x, y0 = start.y, x1 = end.x, y1 = end.y;
  const double xm = (x0 + x1) / 2 + deviation.x;
  const double ym = (y0 + y1) / 2 + deviation.y;
  // x = a·y² + b·y + c through the three points; the formula divides by the height differences,
  // so equal heights fly straight.
  const bool curved = y1 != y0 && ym != y0 && ym != y1;
  double a = 0, b = 0, c = 0;
  if (curved) {
    // The x of the straight line from start to end at the control point's height; a then bends the
    // path by the control point's distance from it. From (0,0) to (100,100) with deviation (20,0),
    // the control point is (70,50), the line gives 50, a = -0.008, b = 1.8 and c = 0, so y = 50
    // gives x = 70.
    const double line_at_ym = ((x1 - x0) * ym + y1 * x0 - y0 * x1) / (y1 - y0);
    a = (xm - line_at_ym) / ((ym - y0) * (ym - y1));
    b = (x1 - x0) / (y1 - y0) - a * (y0 + y1);
    c = (y1 * x0 - y0 * x1) / (y1 - y0) + a * y0 * y1;
  }
  std::vector<engine::KeyFrame> frames;
  frames.reserve(static_cast<std::size_t>(steps) + 1);
  for (double s = 0; s <= steps; ++s) {
    const double share = s / steps;
    const double y = y0 + (y1 - y0) * share;
    const double x = curved ? a * y * y + b * y + c : x0 + (x1 - x0) * share;
    // The first frame takes the start as given, so rounding in the quadratic cannot make the
    // particle jump when it sets off.
    frames.push_back(
        {time_ms * share, s == 0 ? x0 : x, s == 0 ? y0 : y, scale.x, scale.y, angle, alpha});
  }
  return frames;
}

void AddTimeEffectContainer::FireEffect(const TableRef& params) {
  UpdateTransformDescTable(params);
  const engine::Point start = AddOffsetToPosition(PairAt(trasform_desc_t_, "start_pos"));
  const engine::Point end = AddOffsetToPosition(PairAt(trasform_desc_t_, "end_pos"));
  std::vector<engine::KeyFrame> frames = GenerateTransformationTable(start, end);
  auto particle = engine::Make<engine::ParticleEntity>(kParticleId);
  particle->Load(LayoutFields::TextAt(trasform_desc_t_, "particle").value_or(""), false);
  particle->SetPos(start.x, start.y);
  engine::ParticleEntity* raw = effect_holder_->Attach(particle);
  // The transform moves the particle by offsets from where it starts.
  for (engine::KeyFrame& f : frames) {
    f.x -= start.x;
    f.y -= start.y;
  }
  engine::KeyFrameTransform transform;
  transform.frames = std::move(frames);
  transform.anchor = PairAt(trasform_desc_t_, "anchor");
  transform.on_finish = [this, raw](engine::Widget&) { OnMovingCompleted(raw); };
  raw->RunTransform(std::move(transform));
}

// A null target is allowed: the particle is still removed and nobody is told.
void AddTimeEffectContainer::OnMovingCompleted(engine::Widget* entity) {
  entity->Delete();
  if (target_) target_->OnAddTimeEffectMovingCompleted();
}

}  // namespace qm
