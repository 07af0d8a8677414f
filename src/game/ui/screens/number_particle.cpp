// Number labels made of particle emitters: layout and placement.
#include "game/ui/screens/number_particle.h"

#include "core/error.h"
#include "engine/particle_entity.h"
#include "game/common/utils/layout_fields.h"
#include "game/ui/dialogs/particle_layer.h"

namespace qm::NumberParticle {
namespace {

// Builds a number label by measuring its whole width first and then starting one emitter per
// character from left to right. ArgsFromLayout supplies the metrics, and the caller adds the
// position, value and aliases before calling startNumberParticle. Nothing is kept between calls:
// the emitters go to the holder, either through a particle layer's own start method or as attached
// entities.
void StartEmitter(engine::Widget& holder, const std::string& effect, engine::Point at,
                  double scale) {
  if (auto* layer = dynamic_cast<MagicParticleLayer*>(&holder)) {
    layer->startParticle(effect, at.x, at.y, scale);
    return;
  }
  auto entity = engine::Make<engine::ParticleEntity>("");
  entity->SetPos(at.x, at.y);
  entity->SetScale(scale);
  entity->Load(effect);
  holder.Attach(entity);
}

}  // namespace

Args ArgsFromLayout(const TableRef& entry) {
  Args args;
  args.digit_width = LayoutFields::NumberAt(entry, "digit_width");
  args.digit_offset = LayoutFields::PairAt(entry, "digit_offset");
  args.digit_scale = LayoutFields::NumberAt(entry, "digit_scale", 1);
  args.height = LayoutFields::NumberAt(entry, "height");
  args.base_width = LayoutFields::NumberAt(entry, "base_width");
  args.base_offset = LayoutFields::PairAt(entry, "base_offset");
  // Without a `placement_rect` table the label stays unbounded; an edge missing from the table
  // counts as 0.
  if (entry)
    if (Table* p = entry->Get("placement_rect").TablePtr())
      args.placement = Edges{p->Get(1).Number().value_or(0), p->Get(2).Number().value_or(0),
                             p->Get(3).Number().value_or(0), p->Get(4).Number().value_or(0)};
  return args;
}

engine::Point startNumberParticle(engine::Widget& holder, const Args& args) {
  Assert(args.digit_aliases.size() == 10, "number particle: ten digit aliases expected");
  // A minus sign would be taken for a digit below and index outside the ten aliases.
  Assert(args.value >= 0, "number particle: negative value");
  std::string text = std::to_string(args.value);
  // Zero gets no plus. The sign takes one `digit_width` like a digit, so it has to be added before
  // the width is measured.
  if (args.plus_alias && args.value > 0) text = "+" + text;
  const double w =
      static_cast<double>(text.size()) * args.digit_width + (args.base_alias ? args.base_width : 0);
  const double h = args.height;
  engine::Point p{args.position.x - w / 2, args.position.y - h / 2};
  if (args.placement) {
    const Edges& e = *args.placement;
    if (e.l > p.x - w / 2) p.x = e.l + w / 2;
    if (e.t > p.y - h / 2) p.y = e.t + h / 2;
    if (e.r < p.x + w / 2) p.x = e.r - w / 2;
    if (e.b < p.y + h / 2) p.y = e.b - h / 2;
  }
  // The word's emitter is shifted by its own offset, but the digits after it start exactly
  // `base_width` further on.
  if (args.base_alias) {
    StartEmitter(holder, *args.base_alias, {p.x + args.base_offset.x, p.y + args.base_offset.y},
                 args.digit_scale);
    p.x += args.base_width;
  }
  for (char c : text) {
    // A '+' is in the text only when `plus_alias` is set, so reading it here is valid.
    const std::string& alias =
        c == '+' ? *args.plus_alias : args.digit_aliases[static_cast<std::size_t>(c - '0')];
    StartEmitter(holder, alias, {p.x + args.digit_offset.x, p.y + args.digit_offset.y},
                 args.digit_scale);
    p.x += args.digit_width;
  }
  // One full `digit_width` past the start of the last character, without `digit_offset`.
  return p;
}

}  // namespace qm::NumberParticle
