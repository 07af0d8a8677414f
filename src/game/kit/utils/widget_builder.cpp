// The standard widget builder of the layout entries.
#include "game/kit/utils/widget_builder.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/geometry_functions.h"

namespace qm::GUICreator {
namespace {

// A text field: texts as they are, numbers in their number form, anything else empty.
std::string TextOf(const Value& v) {
  if (v.IsString()) return v.AsString();
  if (v.IsNumber()) return FormatNumber14(v.AsNumber());
  return {};
}

// A widget's caption: a text, a number, or a string-table reference ({ lbl, section }).
std::string CaptionOf(const Value& v) {
  // A reference that finds no text gives an empty caption, not an error.
  if (v.IsTable()) return DataText(v).value_or(std::string());
  return TextOf(v);
}

std::string SpriteOf(const Value& v) {
  return v.IsString() ? v.AsString() : std::string(engine::kEmptySprite);
}

void Place(engine::Widget* widget, engine::Widget* container, const TableRef& entry) {
  Value rect = entry->Get("rect");
  // Entry rects are relative to the container: {10, 20, 30, 40} in a container at (100, 50) puts
  // the widget at (110, 70). The container must therefore have its position before its children
  // are added. Without a `rect` the widget keeps the one it was made with.
  if (!rect.IsNil()) widget->SetRect(moveRect(rect, container->position()));
}

void PassTaps(engine::Widget* widget, const TableRef& entry) {
  if (Truthy(entry->Get("mouse_transparent"))) widget->SetMouseTransparent(true);
}

template <class W>
void ApplyFont(W* widget, const TableRef& entry) {
  Value font = entry->Get("font");
  // `fonts` is read only when `font` is absent. Either may be a single name or a list whose third
  // item is the shadow offset.
  if (font.IsNil()) font = entry->Get("fonts");
  if (font.IsString()) {
    widget->SetFont(font.AsString());
  } else if (const Table* list = font.TablePtr()) {
    Value shadow_offset = list->RawGet(3);
    // A shadow offset that is not a table counts as (0, 0).
    widget->SetFont(TextOf(list->RawGet(1)), TextOf(list->RawGet(2)),
                    shadow_offset.IsTable() ? makePoint(shadow_offset) : engine::Point{});
  }
}

}  // namespace

void ApplyPlate(engine::Label* label, const TableRef& entry) {
  const Table* plate = entry->Get("plate").TablePtr();
  if (!plate) return;
  auto channel = [plate](int i, double otherwise) {
    // A missing or non-numeric channel takes its default, then the value is clamped and its
    // fraction cut off: 300 gives 255, -5 gives 0 and 127.9 gives 127.
    return static_cast<int>(std::clamp(plate->RawGet(i).Number().value_or(otherwise), 0.0, 255.0));
  };
  // The first three channels default to 0 and the fourth to 255.
  label->SetPlate(engine::MakeColor(channel(1, 0), channel(2, 0), channel(3, 0), channel(4, 255)));
}

namespace {

template <class W>
void ApplyAlignment(W* widget, const TableRef& entry) {
  Value alignment = entry->Get("alignment");
  if (alignment.IsString()) widget->SetAlignment(alignment.AsString());
}

}  // namespace

void CheckArguments(engine::Widget* container, const std::string& id, const TableRef& entry) {
  // The Add functions call this first, since they use both pointers without further tests. A
  // missing container is an assertion, while a missing entry is a GameError that names the widget.
  Assert(container != nullptr);
  if (!entry) throw GameError("\n\nNo layout entry given for the widget '" + id + "'.");
}

engine::Point OffsetOf(const Value& v) {
  const Table* t = v.TablePtr();
  if (!t) return {};
  // Lenient by design of its defaults: {5} gives (5, 0), and a value that is no table gives (0, 0)
  // without an error.
  return {t->RawGet(1).Number().value_or(0), t->RawGet(2).Number().value_or(0)};
}

engine::Image* AddImage(engine::Widget* container, const std::string& id, const TableRef& entry) {
  CheckArguments(container, id, entry);
  auto image = engine::Make<engine::Image>(id);
  Place(image.get(), container, entry);
  Value hotspot = entry->Get("hotspot");
  if (!hotspot.IsNil()) {
    engine::Point p = makePoint(hotspot);
    image->SetHotspot(p.x, p.y);
  }
  image->SetSprite(SpriteOf(entry->Get("sprite")));
  Value fill = entry->Get("fill_mode");
  if (fill.IsNumber()) {
    double mode = fill.AsNumber();
    // Compared as numbers before the cast, so a fractional or unknown mode never becomes an enum
    // value; the image then keeps its own mode, and `tex_size` and `flip` are not read.
    if (mode == static_cast<double>(engine::FillMode::Tiled) ||
        mode == static_cast<double>(engine::FillMode::MirroredTiled)) {
      image->SetFillMode(static_cast<engine::FillMode>(static_cast<int>(mode)));
      Value tex = entry->Get("tex_size");
      if (!tex.IsNil()) {
        engine::Point size = makePoint(tex);
        image->SetTextureSize(size.x, size.y);
      }
      // Flipping is read for the mirrored mode only; an entry's `flip` has no effect with plain
      // tiling.
      if (image->fill_mode() == engine::FillMode::MirroredTiled) {
        Value flip = entry->Get("flip");
        if (const Table* f = flip.TablePtr())
          image->SetFlip(Truthy(f->RawGet(1)), Truthy(f->RawGet(2)));
      }
    }
  }
  PassTaps(image.get(), entry);
  // The container takes the shared pointer, so the pointer returned here does not own the image.
  return container->Attach(std::move(image));
}

engine::Label* AddLabel(engine::Widget* container, const std::string& id, const TableRef& entry) {
  CheckArguments(container, id, entry);
  auto label = engine::Make<engine::Label>(id);
  Place(label.get(), container, entry);
  label->SetText(CaptionOf(entry->Get("text")));
  ApplyFont(label.get(), entry);
  ApplyAlignment(label.get(), entry);
  ApplyPlate(label.get(), entry);
  PassTaps(label.get(), entry);
  return container->Attach(std::move(label));
}

engine::Button* AddButton(engine::Widget* container, const std::string& id, const TableRef& entry,
                          ClickHandler handler, engine::Widget* object) {
  CheckArguments(container, id, entry);
  auto button = engine::Make<engine::Button>(id);
  Place(button.get(), container, entry);
  button->SetText(CaptionOf(entry->Get("text")));
  Value sprites = entry->Get("sprites");
  // A `sprites` list, ordered up, over, down, disabled, hit, wins over the separate `sprite_...`
  // fields, and the two forms are not mixed. A missing item becomes the empty sprite.
  if (const Table* list = sprites.TablePtr()) {
    button->SetSprites(SpriteOf(list->RawGet(1)), SpriteOf(list->RawGet(2)),
                       SpriteOf(list->RawGet(3)), SpriteOf(list->RawGet(4)),
                       SpriteOf(list->RawGet(5)));
  } else {
    button->SetSprites(SpriteOf(entry->Get("sprite_up")), SpriteOf(entry->Get("sprite_over")),
                       SpriteOf(entry->Get("sprite_down")), SpriteOf(entry->Get("sprite_disable")),
                       SpriteOf(entry->Get("sprite_hit")));
  }
  ApplyFont(button.get(), entry);
  ApplyAlignment(button.get(), entry);
  Value offset = entry->Get("offset");
  if (!offset.IsNil()) {
    engine::Point d = makePoint(offset);
    button->SetCaptionOffset(d.x, d.y);
  }
  if (handler) {
    // The handler receives `object` when one is given, otherwise the container.
    engine::Widget* target = object ? object : container;
    button->AddListener(
        engine::kEventClick,
        [handler = std::move(handler), target](const engine::Event& e) { handler(target, e); },
        &target->lifetime());
  }
  return container->Attach(std::move(button));
}

engine::ProgressBar* AddProgressBar(engine::Widget* container, const std::string& id,
                                    const TableRef& entry) {
  CheckArguments(container, id, entry);
  auto bar = engine::Make<engine::ProgressBar>(id);
  Place(bar.get(), container, entry);
  Value back = entry->Get("back_sprite");
  // A missing sprite leaves the bar's own setting alone, whereas the circular bar below is given
  // the empty sprite.
  if (back.IsString()) bar->SetBackSprite(back.AsString());
  Value front = entry->Get("front_sprite");
  if (front.IsString()) bar->SetFrontSprite(front.AsString());
  Value mode = entry->Get("render_mode");
  engine::RenderMode render = engine::RenderMode::LeftToRight;
  // Only whole numbers from 0 to 3 are cast to the enum; 4, 1.5 or a missing field fall back to
  // left to right.
  if (mode.IsInteger() && mode.AsNumber() >= 0 && mode.AsNumber() <= 3)
    render = static_cast<engine::RenderMode>(mode.AsInt());
  bar->SetRenderMode(render);
  bar->SetChargeMode(entry->Get("charge_mode"));
  PassTaps(bar.get(), entry);
  return container->Attach(std::move(bar));
}

engine::CircleProgressBar* AddCircleProgressBar(engine::Widget* container, const std::string& id,
                                                const TableRef& entry) {
  CheckArguments(container, id, entry);
  auto bar = engine::Make<engine::CircleProgressBar>(id);
  Place(bar.get(), container, entry);
  bar->SetBackSprite(SpriteOf(entry->Get("back_sprite")));
  bar->SetFullSprite(SpriteOf(entry->Get("full_sprite")));
  bar->SetCrestSprite(SpriteOf(entry->Get("crest_sprite")));
  Value direction = entry->Get("direction");
  // Only the exact counter-clockwise number selects that direction; any other value, nil included,
  // means clockwise.
  bar->SetDirection(direction == Value(static_cast<int>(engine::CircleDirection::CounterClockwise))
                        ? engine::CircleDirection::CounterClockwise
                        : engine::CircleDirection::Clockwise);
  bar->SetFillSpeed(0);
  PassTaps(bar.get(), entry);
  return container->Attach(std::move(bar));
}

engine::ParticleEmitter* AddEmitter(engine::Widget* container, const std::string& id,
                                    const TableRef& entry) {
  CheckArguments(container, id, entry);
  auto emitter = engine::Make<engine::ParticleEmitter>(id);
  Value effect = entry->Get("effect");
  // `loop` counts only together with an effect name; without one the emitter is still attached,
  // but with no effect set.
  if (effect.IsString()) emitter->SetEffect(effect.AsString(), Truthy(entry->Get("loop")));
  Value scale = entry->Get("scale");
  // One number scales both axes alike, and a list {x, y} scales each by its own factor. Anything
  // else leaves the scale unchanged.
  if (scale.IsNumber()) {
    emitter->SetScale(scale.AsNumber());
  } else if (scale.IsTable()) {
    engine::Point s = makePoint(scale);
    emitter->SetScale(s.x, s.y);
  }
  Value pos = entry->Get("pos");
  if (!pos.IsNil()) {
    engine::Point p = makePoint(pos);
    // An emitter is placed by a point, not a rect, so the container's position is added here by
    // hand, as Place does for the other widgets.
    emitter->SetPosition(p.x + container->x(), p.y + container->y());
  }
  return container->Attach(std::move(emitter));
}

}  // namespace qm::GUICreator
