// The layered back of a dialog.
#include "game/ui/dialogs/dynamic_complex_background.h"

#include "core/error.h"
#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/ui.h"
#include "game/ui/dialogs/complex_title_container.h"
#include "game/ui/dialogs/dynamic_complex_frame.h"

namespace qm {

namespace {

// Builds a dialog's layered back from a parts list and lays it out from the chosen data variants.
// Make creates a widget for each record and indexes records and widgets by part id, while SetType,
// SetOffset and EnableOffset only store state that the next Update applies. Update hands frames
// and titles their data so that they place themselves, and uses PlaceImage for plain images, whose
// locks are resolved through the part getters. UpdateSprites is the lighter pass for image art
// alone.
constexpr const char* kIndexIsNil = "Index is nil";

// The fill modes the engine's image knows, by their numbers; nothing for any other value.
std::optional<engine::FillMode> FillModeOf(const Value& v) {
  // Compared as a double, so a fractional number matches no mode instead of being cut down to one.
  std::optional<double> n = v.Number();
  if (!n) return std::nullopt;
  for (engine::FillMode mode :
       {engine::FillMode::Whole, engine::FillMode::Tiled, engine::FillMode::MirroredTiled})
    if (*n == static_cast<double>(mode)) return mode;
  return std::nullopt;
}

// Sprite and fill mode of an image part.
void ApplySprite(engine::Image& image, const TableRef& data) {
  // A variant without a sprite clears the art that an earlier variant left on the image.
  image.SetSprite(LayoutFields::TextAt(data, "sprite").value_or(engine::kEmptySprite));
  std::optional<engine::FillMode> mode = FillModeOf(data->Get("fill_mode"));
  // Without a known mode the image keeps the fill mode, tile size and flip it already has.
  if (!mode) return;
  image.SetFillMode(*mode);
  if (*mode == engine::FillMode::Whole) return;
  if (Value tex = data->Get("tex_size"); tex.IsTable()) {
    const engine::Point size = LayoutFields::PairOf(tex);
    image.SetTextureSize(size.x, size.y);
  }
  if (*mode == engine::FillMode::MirroredTiled) {
    if (Table* flip = data->Get("flip").TablePtr())
      image.SetFlip(Truthy(flip->Get(1)), Truthy(flip->Get(2)));
  }
}

}  // namespace

DynamicComplexBackground::DynamicComplexBackground(std::string id) : OpaqueLayer(std::move(id)) {}

std::shared_ptr<DynamicComplexBackground> DynamicComplexBackground::Make(std::string id,
                                                                         const TableRef& parts) {
  Assert(parts != nullptr);
  std::shared_ptr<DynamicComplexBackground> background(new DynamicComplexBackground(std::move(id)));
  background->parts_ = parts;
  for (const Value& v : parts->ListPart()) {
    if (!v.IsTable()) continue;
    const TableRef& part = v.AsTable();
    // Ids should be unique within a list: for a repeated one both maps keep the last part, and
    // Update no longer reaches the earlier widget.
    const std::string part_id = part->Get("id").String().value_or("");
    background->by_id_[part_id] = part;
    const Value type = part->Get("type");
    engine::WidgetRef widget;
    if (IsFrame(type)) {
      widget = DynamicComplexFrame::Make(part_id.empty() ? "frame" : part_id);
    } else if (IsTitle(type)) {
      // The plate asserts on an empty id, so an unnamed part gets a default name; its key in the
      // maps stays empty.
      widget = ComplexTitleContainer::Make(part_id.empty() ? "title" : part_id);
    } else {
      Value first = part->Get(1);
      if (!first.IsTable())
        throw GameError("Background part '" + part_id + "' of '" + background->id() +
                        "' has no data to build its image from.");
      const TableRef& data = first.AsTable();
      auto image = engine::Make<engine::Image>(
          part_id, LayoutFields::TextAt(data, "sprite").value_or(engine::kEmptySprite));
      // Read from the first variant while building, so a later SetType does not change whether the
      // image takes clicks.
      if (Truthy(data->Get("ignore_clicks"))) image->SetMouseTransparent(true);
      widget = image;
    }
    widget->SetPosition(background->x(), background->y());
    // The raw pointer and the field are taken before Attach, which receives the shared pointer by
    // move and leaves it empty here.
    background->widgets_[part_id] = widget.get();
    if (!part_id.empty()) background->SetField(part_id, widget);
    background->Attach(std::move(widget));
  }
  return background;
}

void DynamicComplexBackground::SetType(const Value& index) {
  Assert(index.IsNumber(), kIndexIsNil);
  // The fraction is cut off: 2.7 selects variant 2.
  SetType(static_cast<int>(index.AsNumber()));
}

bool DynamicComplexBackground::IsFrame(const Value& type) {
  return type.IsString() && type.AsString() == "frame";
}

bool DynamicComplexBackground::IsTitle(const Value& type) {
  return type.IsString() && type.AsString() == "title";
}

TableRef DynamicComplexBackground::FindPartData(std::string_view part_id) const {
  auto it = by_id_.find(part_id);
  if (it == by_id_.end()) return nullptr;
  // The result is null when the id is unknown or when neither the chosen variant nor the first
  // holds a record.
  if (TableRef chosen = LayoutFields::TableAt(it->second, type_)) return chosen;
  return LayoutFields::TableAt(it->second, 1);
}

std::optional<std::string> DynamicComplexBackground::GetPartType(std::string_view part_id) const {
  Assert(!part_id.empty());
  auto it = by_id_.find(part_id);
  if (it == by_id_.end()) return std::nullopt;
  return it->second->Get("type").String();
}

TableRef DynamicComplexBackground::GetPartData(std::string_view part_id) const {
  Assert(!part_id.empty());
  TableRef data = FindPartData(part_id);
  // The empty record lets the getters below fall back to their defaults without a null check.
  // Writing to it changes nothing in the parts list.
  return data ? data : Table::New();
}

engine::Point DynamicComplexBackground::GetPartPos(std::string_view part_id) const {
  return LayoutFields::PairAt(GetPartData(part_id), "pos");
}

engine::Point DynamicComplexBackground::GetPartSize(std::string_view part_id) const {
  return LayoutFields::PairAt(GetPartData(part_id), "size");
}

engine::Rect DynamicComplexBackground::GetPartRect(std::string_view part_id) const {
  const engine::Point pos = GetPartPos(part_id);
  const engine::Point size = GetPartSize(part_id);
  return {pos.x, pos.y, size.x, size.y};
}

std::optional<std::string> DynamicComplexBackground::GetPartLockOn(std::string_view part_id) const {
  return GetPartData(part_id)->Get("lock_on").String();
}

std::string DynamicComplexBackground::GetPartSprite(std::string_view part_id) const {
  return GetPartData(part_id)->Get("sprite").String().value_or(engine::kEmptySprite);
}

engine::Point DynamicComplexBackground::GetPartOffset(std::string_view part_id) const {
  return LayoutFields::PairAt(GetPartData(part_id), "offset");
}

engine::Widget* DynamicComplexBackground::GetPartWidget(std::string_view part_id) const {
  auto it = widgets_.find(part_id);
  return it == widgets_.end() ? nullptr : it->second;
}

void DynamicComplexBackground::PlaceImage(engine::Widget& widget, const TableRef& data,
                                          engine::Point shift) const {
  engine::Point p = LayoutFields::PairAt(data, "pos");
  // A lock replaces `pos`. For a target at (287, 260) sized 446 by 232, BOTTOM with offset (1,
  // -62) gives (288, 430), and RIGHT with offset (0, 0) gives (733, 260).
  if (std::optional<std::string> target = LayoutFields::TextAt(data, "lock_on")) {
    // Locks are one level deep: the target's declared place, never where it ended up.
    const engine::Point t = target->empty() ? engine::Point{} : GetPartPos(*target);
    const engine::Point s = target->empty() ? engine::Point{} : GetPartSize(*target);
    const engine::Point o = LayoutFields::PairAt(data, "offset");
    const std::optional<double> lock = data->Get("lock").Number();
    // TOP and LEFT both mean the target's top-left corner plus the offset. A missing or unknown
    // lock value matches no branch and leaves the part at its own `pos`.
    if (lock == static_cast<double>(LockType::TOP) || lock == static_cast<double>(LockType::LEFT))
      p = {t.x + o.x, t.y + o.y};
    else if (lock == static_cast<double>(LockType::BOTTOM))
      p = {t.x + o.x, t.y + s.y + o.y};
    else if (lock == static_cast<double>(LockType::RIGHT))
      p = {t.x + s.x + o.x, t.y + o.y};
  }
  const engine::Point size = LayoutFields::PairAt(data, "size");
  widget.SetRect(p.x + shift.x, p.y + shift.y, size.x, size.y);
  if (auto* image = dynamic_cast<engine::Image*>(&widget)) ApplySprite(*image, data);
  // Without this entry the widget keeps the alpha it has, even one set by an earlier variant.
  if (std::optional<double> alpha = data->Get("transparent").Number()) widget.SetAlpha(*alpha);
}

void DynamicComplexBackground::Update() {
  const engine::Point align = enable_offset_ ? UI::GetAlignmentOffset() : engine::Point{};
  // Declared positions are relative to the background's corner, so images need that corner added
  // along with both offsets.
  const engine::Point shift{x() + align.x + extra_offset_.x, y() + align.y + extra_offset_.y};
  // The map runs in id order, not list order. That does not matter here: locks read declared data,
  // so no part has to be placed before another, and stacking was settled when Make attached the
  // widgets.
  for (const auto& [part_id, part] : by_id_) {
    engine::Widget* widget = GetPartWidget(part_id);
    TableRef data = FindPartData(part_id);
    if (!widget || !data) continue;
    // Frames and titles carry their lock inside `settings`, whereas images have it at the top
    // level of their data.
    const TableRef settings = LayoutFields::TableAt(data, "settings");
    const std::optional<std::string> target = LayoutFields::TextAt(settings, "lock_on");
    const bool locked = target && !target->empty();
    // Frames and titles place themselves from their record and the background's offsets.
    const auto drive = [&](auto& piece) {
      piece.SetData(data);
      piece.SetOffset(extra_offset_.x, extra_offset_.y);
      piece.EnableOffset(enable_offset_);
      piece.Update();
    };
    if (auto* frame = dynamic_cast<DynamicComplexFrame*>(widget)) {
      // The base must be set before drive, whose last step is the Update that uses it.
      if (locked) {
        const engine::Point pos = GetPartPos(*target);
        frame->SetBasePos(pos.x, pos.y);
      }
      drive(*frame);
    } else if (auto* title = dynamic_cast<DynamicComplexTitle*>(widget)) {
      if (locked) {
        // A title receives the target's size as well as its position, where a frame needs the
        // position alone.
        const engine::Rect rect = GetPartRect(*target);
        title->SetBaseRect(rect.x, rect.y, rect.w, rect.h);
      }
      drive(*title);
    } else {
      PlaceImage(*widget, data, shift);
    }
  }
}

void DynamicComplexBackground::UpdateSprites() {
  // After a SetType this shows the new variant's art at the old place and size; Update is needed
  // to move the parts as well.
  for (const auto& [part_id, part] : by_id_) {
    auto* image = dynamic_cast<engine::Image*>(GetPartWidget(part_id));
    TableRef data = FindPartData(part_id);
    if (image && data) ApplySprite(*image, data);
  }
}

}  // namespace qm
