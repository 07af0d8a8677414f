// `AddTimeEffectContainer`: shows that time or moves were added: a particle flies along a curve
// from a start point to the clock, and when it arrives the current screen plays its timer panel's
// effect (`AddTimeEffectTarget`). The path gives x as a quadratic function of y through the start,
// the end and a control point beside their midpoint; when the start and end stand at the same
// height, or the control point at the height of either, the particle flies a straight line.
//
// Layout: "assets/data/scripts/desc/add_time_effect_desc" (`transform`: particle, start_pos,
// end_pos, anchor, scale, angle, alpha, time in seconds, steps, deviation_from_direct).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/entity_holder.h"
#include "engine/geometry.h"
#include "engine/transform.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

// What a screen does when a bought-time particle reaches its clock.
class AddTimeEffectTarget {
 public:
  virtual ~AddTimeEffectTarget() = default;
  virtual void OnAddTimeEffectMovingCompleted() = 0;
};

class AddTimeEffectContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "pzl_use_hint_effect_cnt";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/add_time_effect_desc";
  static constexpr const char* kParticleId = "effect_particle";

  // `target` is the screen that holds the container and hears each arrival; none hears none.
  static std::shared_ptr<AddTimeEffectContainer> Make(AddTimeEffectTarget* target);

  // One flight; the fields of `params` replace those of the description for this flight and all
  // later ones (unknown fields are ignored).
  void FireEffect(const TableRef& params = nullptr);
  void UpdateTransformDescTable(const TableRef& params);
  // The point moved by the wide-screen alignment offset.
  engine::Point AddOffsetToPosition(engine::Point position) const;
  // The path's key frames in screen space, the start first (steps + 1 frames).
  std::vector<engine::KeyFrame> GenerateTransformationTable(engine::Point start,
                                                            engine::Point end) const;

  const TableRef& transform_desc() const { return trasform_desc_t_; }
  engine::EntityHolder* effect_holder() const { return effect_holder_; }

 protected:
  explicit AddTimeEffectContainer(AddTimeEffectTarget* target);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void OnMovingCompleted(engine::Widget* entity);

  AddTimeEffectTarget* target_;
  TableRef trasform_desc_t_;
  engine::EntityHolder* effect_holder_ = nullptr;
};

}  // namespace qm
