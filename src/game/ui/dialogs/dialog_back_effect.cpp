// The looping particle effect behind congratulation and reward dialogs.
#include "game/ui/dialogs/dialog_back_effect.h"

#include <optional>
#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

// Wraps one particle emitter in a widget that is built from a layout unit and then steered by its
// owner. Make runs the layout builder, and CreateUIWithDesc creates the emitter; the other methods
// use that pointer unchecked, so they need a built effect. The loop flag read from the layout is
// kept, so particles chosen later loop as the layout said.
DialogBackEffect::DialogBackEffect(std::string id) : Widget(std::move(id)) {}

std::shared_ptr<DialogBackEffect> DialogBackEffect::Make(std::string id) {
  std::shared_ptr<DialogBackEffect> effect(new DialogBackEffect(std::move(id)));
  UI::CreateEx(effect.get(), RequireUnit(kLayoutUnit));
  return effect;
}

void DialogBackEffect::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  Value entry = desc->Get("back_effect");
  if (!entry.IsTable())
    LayoutFields::Error(desc, "back_effect", "DialogBackEffect: layout has no back_effect entry");
  const TableRef& e = entry.AsTable();
  loop_ = Truthy(e->Get("loop"));
  // A missing id, or one that is not text, becomes an empty string and is passed to the emitter as
  // such.
  effect_id_ = e->Get("effect_id").String().value_or("");
  auto built = Table::Map({{"pos", e->Get("pos")},
                           {"scale", e->Get("scale")},
                           {"loop", loop_},
                           {"effect", effect_id_}});
  emitter_ = GUICreator::AddEmitter(this, kEmitterId, built);
  emitter_->Stop();
}

void DialogBackEffect::SetPos(double x, double y) {
  emitter_->SetPosition(x, y);
}

void DialogBackEffect::SetScale(double scale) {
  emitter_->SetScale(scale);
}

void DialogBackEffect::SetParticles(const std::string& effect_id) {
  effect_id_ = effect_id;
  emitter_->SetEffect(effect_id_, loop_);
}

void DialogBackEffect::Start() {
  emitter_->Start();
}

void DialogBackEffect::Stop() {
  emitter_->Stop();
}

void DialogBackEffect::AddOffset(double dx, double dy) {
  emitter_->Move(dx, dy);
}

void DialogBackEffect::ApplyLayout(const TableRef& entry, engine::Point default_pos,
                                   engine::Point extra) {
  const engine::Point pos = LayoutFields::PairAt(entry, "pos", default_pos);
  SetPos(pos.x, pos.y);
  SetScale(LayoutFields::NumberAt(entry, "scale", 1));
  // Without an id the particles set earlier stay.
  if (std::optional<std::string> id = LayoutFields::TextAt(entry, "id")) SetParticles(*id);
  const engine::Point offset = LayoutFields::PairAt(entry, "offset");
  // Has to follow SetPos, which sets the place outright while this moves from it: pos (100, 50),
  // offset (5, 0) and extra (0, 10) end at (105, 60). Applying the same entry again gives the same
  // place, as SetPos drops the earlier offset.
  AddOffset(offset.x + extra.x, offset.y + extra.y);
}

}  // namespace qm
