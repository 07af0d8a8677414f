// The ambient effect layer: building, fading in and removing its parts.
#include "game/ui/dialogs/back_effect_container.h"

#include "engine/image.h"
#include "engine/particle_entity.h"
#include "game/kit/animation/complex_animation.h"

namespace qm {
namespace {

// A missing key and a value that is no string both give an empty text, which `AddPart` reads as
// "not this kind of part".
std::string TextField(const Value& part, const char* key) {
  const Value v = GetPath(part, {Value(key)});
  return v.IsString() ? v.AsString() : std::string();
}

// Indexes count from 1, as in the layout tables. A list that is too short or absent gives the
// fallback.
double NumberAt(const Value& list, int i, double fallback) {
  const Value v = GetPath(list, {Value(i)});
  return v.IsNumber() ? v.AsNumber() : fallback;
}

}  // namespace

BackEffectContainer::BackEffectContainer(const Value& parts) : engine::Widget("back_effect_cnt") {
  AddParts(parts, true);
}

// `shared_from_this` needs a shared pointer that already owns the container, so this can't be
// called from a constructor.
void BackEffectContainer::AttachControl(engine::Widget& container) {
  container.Attach(shared_from_this());
}

engine::KeyFrameTransform BackEffectContainer::CreateTransformation(engine::Point position) {
  // Our key frames are offsets from the widget's own place, which already is `position`.
  engine::KeyFrameTransform t;
  t.anchor = position;
  // The two frames differ only in their time and in the last value, the opacity, which goes from 0
  // to 1. Offset and scale stay as they are.
  t.frames = {engine::KeyFrame{0, 0, 0, 1, 1, 0, 0},
              engine::KeyFrame{kBackEffectFadeMs, 0, 0, 1, 1, 0, 1}};
  return t;
}

engine::Widget* BackEffectContainer::Part(const std::string& id) const {
  auto it = parts_.find(id);
  return it == parts_.end() ? nullptr : it->second.get();
}

void BackEffectContainer::Record(const std::string& id, const engine::WidgetRef& widget,
                                 const Value& part) {
  // An id added again replaces the earlier widget rather than leaving it attached and unrecorded.
  if (auto it = parts_.find(id); it != parts_.end()) {
    it->second->Detach();
    parts_.erase(it);
  }
  parts_[id] = widget;
  const Value order = GetPath(part, {Value("order")});
  // The order becomes the z value before the widget is attached, with a fraction cut off: 2.7
  // gives 2. Without a numeric order the widget keeps its own z.
  if (order.IsNumber()) widget->SetZ(static_cast<int>(order.AsNumber()));
  Attach(widget);
}

void BackEffectContainer::AddParts(const Value& parts, bool instant) {
  if (!parts.IsTable()) return;
  const TableRef& list = parts.AsTable();
  for (std::size_t i = 1; i <= list->Length(); ++i) AddPart(list->Get(Value(i)), instant);
}

// The kind is the first non-empty key in the order particle, `animation_ex`, animation, sprite. A
// part with both a particle and a sprite thus shows the particle alone, and a part with none of
// the four records nothing.
void BackEffectContainer::AddPart(const Value& part, bool instant) {
  if (!part.IsTable()) return;
  const std::string id = TextField(part, "id");
  const std::string particle = TextField(part, "particle");
  const std::string model = TextField(part, "animation_ex");
  const std::string animation = TextField(part, "animation");
  const std::string sprite = TextField(part, "sprite");
  const Value rect_value = GetPath(part, {Value("rect")});
  const engine::Rect rect = PartRect(rect_value);
  if (!particle.empty()) {
    auto layer = engine::Make<engine::Image>(id);
    // The layer is just a carrier at the container's origin. The particle inside it gets the
    // part's position and scale, while the layer is what is recorded, ordered and faded.
    layer->SetRect(0, 0, 1, 1);
    Record(id, layer, part);
    auto entity = engine::Make<engine::ParticleEntity>("particle_" + id);
    // The layer is recorded before the load, so after a failed load an empty layer stays under the
    // id and can be removed like a working part.
    if (!entity->Load(particle, true)) return;
    const Value position = GetPath(part, {Value("position")});
    const engine::Point at{NumberAt(position, 1, 0), NumberAt(position, 2, 0)};
    entity->SetPos(at.x, at.y);
    const Value scale = GetPath(part, {Value("scale")});
    // Each missing factor counts as 1, so a scale of {2} doubles the width and keeps the height.
    if (scale.IsTable()) entity->SetScale(NumberAt(scale, 1, 1), NumberAt(scale, 2, 1));
    layer->Attach(entity);
    if (!instant) layer->RunTransform(CreateTransformation(at));
  } else if (!model.empty()) {
    // The chained animation reads its description from the whole part, and `instant` makes no
    // difference to it.
    Record(id, engine::Make<ComplexAnimation>(part), part);
  } else if (!animation.empty()) {
    // The prefix is in the widget's own name only. The part is recorded under the plain id, which
    // is what `Part` and the removal look up.
    auto image = engine::Make<engine::Image>("animation_" + id);
    image->SetRect(rect);
    image->SetAnimation(animation);
    image->SetMouseTransparent(true);
    image->SetFrame(0);
    image->Play();
    Record(id, image, part);
    if (!instant) image->RunTransform(CreateTransformation({rect.x, rect.y}));
  } else if (!sprite.empty()) {
    auto image = engine::Make<engine::Image>(id, sprite);
    image->SetRect(rect);
    image->SetMouseTransparent(true);
    Record(id, image, part);
    if (!instant) image->RunTransform(CreateTransformation({rect.x, rect.y}));
  }
}

// Only the id of the part is read, so a table holding nothing else is enough to remove it. An
// unknown id changes nothing.
void BackEffectContainer::RemoveCurrentPart(const Value& part) {
  auto it = parts_.find(TextField(part, "id"));
  if (it == parts_.end()) return;
  it->second->Detach();
  parts_.erase(it);
}

void BackEffectContainer::RemoveParts(const Value& parts) {
  if (!parts.IsTable()) return;
  const TableRef& list = parts.AsTable();
  for (std::size_t i = 1; i <= list->Length(); ++i) RemoveCurrentPart(list->Get(Value(i)));
}

void BackEffectContainer::RemoveAllParts() {
  // Clearing the map alone would leave the widgets attached to the container and out of reach of
  // later removals, so they are detached first.
  for (auto& [id, widget] : parts_) widget->Detach();
  parts_.clear();
}

}  // namespace qm
