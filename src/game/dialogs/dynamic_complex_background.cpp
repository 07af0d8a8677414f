// The layered back of a dialog.
#include "game/dialogs/dynamic_complex_background.h"

#include "core/error.h"
#include "engine/image.h"
#include "game/utils/ui.h"

namespace qm {

namespace {

// Turns a list of part tables into child widgets and later lays out the image ones. Make records
// each table part by id, creates its widget and attaches it, but sets no rectangle; Update does
// that, reading the part data again through GetPartData. The offset switches only store values, so
// a change to them, to the part data or to the widget's own position shows after the next Update.
engine::Point PairAt(const TableRef& data, const char* key) {
  Value v = data ? data->Get(key) : Value();
  if (!v.IsTable()) return {};
  Table& t = *v.TablePtr();
  return {t.Get(1).Number().value_or(0), t.Get(2).Number().value_or(0)};
}

// A part with no `type`, or with one that is not a string, counts as an image.
bool IsImagePart(const TableRef& part) {
  return !part->Get("type").IsString();
}

}  // namespace

DynamicComplexBackground::DynamicComplexBackground(std::string id) : Widget(std::move(id)) {}

std::shared_ptr<DynamicComplexBackground> DynamicComplexBackground::Make(std::string id,
                                                                         const TableRef& parts) {
  Assert(parts != nullptr);
  auto background = std::make_shared<DynamicComplexBackground>(std::move(id));
  background->parts_ = parts;
  for (const Value& v : parts->ListPart()) {
    if (!v.IsTable()) continue;
    const TableRef& part = v.AsTable();
    const std::string part_id = part->Get("id").String().value_or("");
    // The record has to be in the map before GetPartData below looks it up. emplace keeps the
    // first record of a repeated id, so a later part with that id reads the first one's data.
    background->by_id_.emplace(part_id, part);
    engine::WidgetRef widget;
    if (IsImagePart(part)) {
      TableRef data = background->GetPartData(part_id);
      auto image = engine::Make<engine::Image>(part_id, data->Get("sprite").String().value_or(""));
      if (Truthy(data->Get("ignore_clicks"))) image->SetMouseTransparent(true);
      widget = image;
    } else {
      widget = engine::Make<engine::Widget>(part_id);
    }
    background->Attach(widget);
    if (!part_id.empty()) background->SetField(part_id, widget);
  }
  return background;
}

// An unknown id, or a part whose element 1 is not a table, gives a new empty table, so callers can
// read fields without a null check.
TableRef DynamicComplexBackground::GetPartData(std::string_view part_id) const {
  auto it = by_id_.find(part_id);
  if (it == by_id_.end()) return Table::New();
  Value first = it->second->Get(1);
  return first.IsTable() ? first.AsTable() : Table::New();
}

engine::Point DynamicComplexBackground::GetPartPos(std::string_view part_id) const {
  return PairAt(GetPartData(part_id), "pos");
}

engine::Point DynamicComplexBackground::GetPartSize(std::string_view part_id) const {
  return PairAt(GetPartData(part_id), "size");
}

void DynamicComplexBackground::Update() {
  const engine::Point align = enable_offset_ ? UI::GetAlignmentOffset() : engine::Point{};
  for (const auto& [part_id, part] : by_id_) {
    if (!IsImagePart(part)) continue;
    auto* image = dynamic_cast<engine::Image*>(FindChild(part_id));
    if (!image) continue;
    TableRef data = GetPartData(part_id);
    engine::Point p = PairAt(data, "pos");
    // The target's declared `pos` is used, not its computed place, so a target that is itself
    // locked and has no `pos` counts as {0, 0}. With a target at {287, 260} sized {446, 232}, lock
    // 2 and offset {1, -62} give {288, 430}. Any other lock number keeps the part's own `pos`.
    if (std::optional<std::string> target = data->Get("lock_on").String()) {
      const engine::Point t = GetPartPos(*target);
      const engine::Point s = GetPartSize(*target);
      const engine::Point o = PairAt(data, "offset");
      switch (static_cast<int>(data->Get("lock").Number().value_or(0))) {
        case 1:
        case 4:
          p = {t.x + o.x, t.y + o.y};
          break;
        case 2:
          p = {t.x + o.x, t.y + s.y + o.y};
          break;
        case 3:
          p = {t.x + s.x + o.x, t.y + o.y};
          break;
        default:
          break;
      }
    }
    const engine::Point size = PairAt(data, "size");
    image->SetRect(x() + p.x + align.x + extra_offset_.x, y() + p.y + align.y + extra_offset_.y,
                   size.x, size.y);
    image->SetSprite(data->Get("sprite").String().value_or(""));
    // Without a numeric `fill_mode` the image's fill mode, texture size and flip stay as they
    // were; `flip` is read for mode 2 alone.
    if (std::optional<double> mode = data->Get("fill_mode").Number()) {
      image->SetFillMode(static_cast<engine::FillMode>(static_cast<int>(*mode)));
      const engine::Point tex = PairAt(data, "tex_size");
      image->SetTextureSize(tex.x, tex.y);
      if (*mode == 2) {
        Value flip = data->Get("flip");
        if (flip.IsTable())
          image->SetFlip(Truthy(flip.TablePtr()->Get(1)), Truthy(flip.TablePtr()->Get(2)));
      }
    }
    if (std::optional<double> alpha = data->Get("transparent").Number()) image->SetAlpha(*alpha);
  }
}

}  // namespace qm
