// The eight-piece dialog frame.
#include "game/ui/dialogs/dynamic_complex_frame.h"

#include <algorithm>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/ui.h"

namespace qm {

namespace {

// Builds and lays out a resizable frame from eight images, driven by a data record. `Make`
// constructs the widget and creates the pieces with default sprites. `SetData` and the other
// setters only store state, which `Update` later turns into piece rectangles. Pieces, sprite
// suffixes and computed rectangles are matched by index, so all three must keep the order of
// `Parts`. The defaults here serve twice: they fill new records, and they replace fields that
// `Update` cannot read.
constexpr engine::Rect kDefaultRect{155, 94, 710, 601};
constexpr double kDefaultWidth = 10;
constexpr double kDefaultSideOffset = 1;
constexpr const char* kDefaultPrefix = "common_dlg_ui";

// The sprite name of a piece after the prefix, in the order of `Parts`.
constexpr std::array<std::string_view, 8> kSpriteSuffixes = {
    "_angle_left_up_spr", "_angle_right_up_spr", "_angle_right_down_spr", "_angle_left_down_spr",
    "_border_up_spr",     "_border_down_spr",    "_border_left_spr",      "_border_right_spr"};

// Replaces the whole table of each piece, so anything else stored there is lost. With the default
// prefix, index 4 ("up") gets "common_dlg_ui_border_up_spr".
void SetSprites(Table& record, const std::string& prefix) {
  for (std::size_t i = 0; i < DynamicComplexFrame::Parts.size(); ++i) {
    const std::string piece(DynamicComplexFrame::Parts[i]);
    record.Set(piece, Table::Map({{"sprite", prefix + std::string(kSpriteSuffixes[i])}}));
  }
}

std::string DefaultSprite(std::size_t piece) {
  return kDefaultPrefix + std::string(kSpriteSuffixes[piece]);
}

bool IsEdge(std::string_view piece) {
  for (std::string_view edge : DynamicComplexFrame::Ledgers)
    if (edge == piece) return true;
  return false;
}

}  // namespace

DynamicComplexFrame::DynamicComplexFrame(std::string id) : Widget(std::move(id)) {
  // The parameter has already been moved from, so the check reads the id held by the widget.
  Assert(!this->id().empty());
}

std::shared_ptr<DynamicComplexFrame> DynamicComplexFrame::Make(std::string id) {
  std::shared_ptr<DynamicComplexFrame> frame(new DynamicComplexFrame(std::move(id)));
  frame->CreatePieces();
  return frame;
}

// Each image is stored as a field under its piece name, which is how `Piece` finds it again in
// `Update`. `Attach` comes last because it moves the pointer away.
void DynamicComplexFrame::CreatePieces() {
  for (std::size_t i = 0; i < Parts.size(); ++i) {
    const std::string piece(Parts[i]);
    auto image = engine::Make<engine::Image>(piece, DefaultSprite(i));
    image->SetPosition(x(), y());
    if (IsEdge(piece)) image->SetFillMode(engine::FillMode::Tiled);
    SetField(piece, image);
    Attach(std::move(image));
  }
}

TableRef DynamicComplexFrame::DefaultFrameData() {
  TableRef settings = Table::Map({
      {"rect", LayoutFields::ListOf(kDefaultRect)},
      {"width", kDefaultWidth},
      {"offset", Table::Map({{"up", kDefaultSideOffset},
                             {"down", kDefaultSideOffset},
                             {"left", kDefaultSideOffset},
                             {"right", kDefaultSideOffset}})},
  });
  TableRef record = Table::Map({{"settings", settings}});
  SetSprites(*record, kDefaultPrefix);
  return record;
}

// Starts from a new default record, so callers never share or alter the defaults. A given `offset`
// replaces the whole table rather than merging: if it holds only "up", `Update` reads 1 for the
// other three sides. A prefix that is not text is ignored and the default sprites stay.
TableRef DynamicComplexFrame::CreateFrameData(const Value& rect, const Value& sprite_prefix,
                                              const Value& width, const Value& offset,
                                              const Value& lock_on, const Value& transparent) {
  TableRef record = DefaultFrameData();
  Table& settings = *record->Get("settings").TablePtr();
  if (!rect.IsNil()) settings.Set("rect", rect);
  if (!width.IsNil()) settings.Set("width", width);
  if (!offset.IsNil()) settings.Set("offset", offset);
  if (!lock_on.IsNil()) settings.Set("lock_on", lock_on);
  if (!transparent.IsNil()) settings.Set("transparent", transparent);
  if (sprite_prefix.IsString()) SetSprites(*record, sprite_prefix.AsString());
  return record;
}

engine::Image* DynamicComplexFrame::Piece(std::string_view name) const {
  return GetField<engine::Image>(name);
}

void DynamicComplexFrame::Update() {
  if (!data_) return;
  const TableRef settings = LayoutFields::TableAt(data_, "settings");
  const engine::Rect r = LayoutFields::RectAt(settings, "rect", kDefaultRect);
  const double w = LayoutFields::NumberAt(settings, "width", kDefaultWidth);
  const TableRef offset = LayoutFields::TableAt(settings, "offset");
  const double u = LayoutFields::NumberAt(offset, "up", kDefaultSideOffset);
  const double d = LayoutFields::NumberAt(offset, "down", kDefaultSideOffset);
  const double l = LayoutFields::NumberAt(offset, "left", kDefaultSideOffset);
  const double rr = LayoutFields::NumberAt(offset, "right", kDefaultSideOffset);
  const std::optional<double> alpha =
      settings ? settings->Get("transparent").Number() : std::nullopt;

  // The offsets push the outer edges outwards while the pieces keep their thickness. With the
  // defaults, left_x is 155 - 1 = 154, right_x is 155 + 710 - 10 + 1 = 856, top_y is 93 and
  // bottom_y is 686. The edges start where the corners end, at inner_x 164 and inner_y 103.
  const double left_x = r.x - l;
  const double right_x = r.x + r.w - w + rr;
  const double top_y = r.y - u;
  const double bottom_y = r.y + r.h - w + d;
  const double inner_x = r.x + w - l;
  const double inner_y = r.y + w - u;
  // A framed area narrower than its two corners leaves no room for the edge between them.
  const double across = std::max(0.0, r.w - 2 * w + l + rr);
  // With the defaults the edges are 692 long and 583 high, so they end exactly at the far corners:
  // 164 + 692 = 856 and 103 + 583 = 686.
  const double down = std::max(0.0, r.h - 2 * w + u + d);
  // In the order of `Parts`.
  const engine::Rect rects[8] = {{left_x, top_y, w, w},       {right_x, top_y, w, w},
                                 {right_x, bottom_y, w, w},   {left_x, bottom_y, w, w},
                                 {inner_x, top_y, across, w}, {inner_x, bottom_y, across, w},
                                 {left_x, inner_y, w, down},  {right_x, inner_y, w, down}};

  const engine::Point align = enable_offset_ ? UI::GetAlignmentOffset() : engine::Point{};
  const double shift_x = x() + base_pos_.x + align.x + extra_offset_.x;
  const double shift_y = y() + base_pos_.y + align.y + extra_offset_.y;
  for (std::size_t i = 0; i < Parts.size(); ++i) {
    engine::Image* image = Piece(Parts[i]);
    if (!image) continue;
    const TableRef piece = LayoutFields::TableAt(data_, std::string(Parts[i]));
    // Falling back to the default sprite also clears a sprite left by an earlier record.
    image->SetSprite(LayoutFields::TextAt(piece, "sprite").value_or(DefaultSprite(i)));
    image->SetRect(rects[i].x + shift_x, rects[i].y + shift_y, rects[i].w, rects[i].h);
    image->SetTextureSize(w, w);
    // Without a `transparent` number the piece keeps its present alpha, including one set by an
    // earlier record.
    if (alpha) image->SetAlpha(*alpha);
  }
}

}  // namespace qm
