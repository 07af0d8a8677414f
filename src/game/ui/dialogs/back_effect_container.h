// The ambient effect layer: a container built from a list of effect parts (looping particles,
// chained animations, animations and sprites), one widget per part, that can add parts later with
// a short fade-in and remove them again.
#pragma once
#include <map>
#include <string>

#include "core/value.h"
#include "engine/transform.h"
#include "engine/widget.h"

namespace qm {

inline constexpr double kBackEffectFadeMs = 300;

class BackEffectContainer : public engine::Widget {
 public:
  // Builds every part of the list at once, without fade-in (an absent list builds nothing).
  explicit BackEffectContainer(const Value& parts);

  void AttachControl(engine::Widget& container);
  // Adds the parts in list order; `instant` false fades particle, animation and sprite parts in.
  void AddParts(const Value& parts, bool instant);
  void RemoveParts(const Value& parts);
  void RemoveCurrentPart(const Value& part);
  void RemoveAllParts();
  // The fade-in: two key frames from transparent to opaque over 0.3 s, at the part's place.
  static engine::KeyFrameTransform CreateTransformation(engine::Point position);

  // The widget recorded for a part id, or none.
  engine::Widget* Part(const std::string& id) const;
  const std::map<std::string, engine::WidgetRef>& parts() const { return parts_; }

 private:
  void AddPart(const Value& part, bool instant);
  void Record(const std::string& id, const engine::WidgetRef& widget, const Value& part);

  std::map<std::string, engine::WidgetRef> parts_;
};

}  // namespace qm
