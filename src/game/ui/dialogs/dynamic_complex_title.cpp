// The three-piece dialog title plate.
#include "game/ui/dialogs/dynamic_complex_title.h"

#include <algorithm>

#include "core/error.h"
#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/ui.h"

namespace qm {

namespace {

// Builds a title plate from two fixed-width sides and a tiled middle, and places it from a data
// record. `Make` runs `Create`, which resets the state and then makes the images. Once the owner
// has stored a record and any base rectangle or offset, `Update` calls `ApplySettings`, which
// reads the record, works out one common shift and places the three pieces with it. The defaults
// fill new records and also stand in for unreadable fields.
constexpr engine::Rect kDefaultRect{340, 81, 400, 90};
constexpr double kDefaultWidth = 97;
constexpr engine::Point kDefaultMiddleOffset{1, 1};
constexpr engine::Point kDefaultMiddleFrameSize{90, 90};
constexpr const char* kDefaultColour = "violet";

TableRef Sprite(std::string sprite) {
  return Table::Map({{"sprite", std::move(sprite)}});
}

void SetColour(Table& record, const std::string& colour) {
  const std::string stem = "common_dlg_ui_title_" + colour;
  record.Set("left", Sprite(stem + "_left_spr"));
  record.Set("middle", Sprite(stem + "_center_spr"));
  record.Set("right", Sprite(stem + "_right_spr"));
}

// Any name other than "left" or "middle" gets the right sprite.
std::string DefaultSprite(std::string_view piece) {
  const std::string stem = std::string("common_dlg_ui_title_") + kDefaultColour;
  if (piece == "left") return stem + "_left_spr";
  if (piece == "middle") return stem + "_center_spr";
  return stem + "_right_spr";
}

}  // namespace

DynamicComplexTitle::DynamicComplexTitle(std::string id) : Widget(std::move(id)) {
  Assert(!this->id().empty());
}

std::shared_ptr<DynamicComplexTitle> DynamicComplexTitle::Make(std::string id) {
  std::shared_ptr<DynamicComplexTitle> title(new DynamicComplexTitle(std::move(id)));
  title->Create();
  return title;
}

// Runs after construction because both steps are virtual: called from the base constructor, they
// would not reach a subclass's overrides. The state is reset before the images exist, so an
// override of `CreateImage` can rely on it.
void DynamicComplexTitle::Create() {
  InitParams();
  CreateImage();
}

void DynamicComplexTitle::InitParams() {
  data_ = nullptr;
  enable_offset_ = false;
  base_rect_ = {};
  extra_offset_ = {};
}

void DynamicComplexTitle::CreateImage() {
  for (std::string_view name : PartsOrder) {
    const std::string piece(name);
    auto image = engine::Make<engine::Image>(piece, DefaultSprite(piece));
    image->SetPosition(x(), y());
    if (piece == "middle") image->SetFillMode(engine::FillMode::Tiled);
    // Stored by name for the lookup in `ApplySettings`, and before `Attach` moves the pointer
    // away.
    SetField(piece, image);
    Attach(std::move(image));
  }
}

TableRef DynamicComplexTitle::DefaultTitleData() {
  TableRef settings = Table::Map({
      {"rect", LayoutFields::ListOf(kDefaultRect)},
      {"width", kDefaultWidth},
      {"middle_offset", LayoutFields::ListOf(kDefaultMiddleOffset)},
      {"middle_frame_size", LayoutFields::ListOf(kDefaultMiddleFrameSize)},
  });
  TableRef record = Table::Map({{"settings", settings}});
  SetColour(*record, kDefaultColour);
  return record;
}

// Fields of `t` that are absent leave the default in place, and a null `t` gives the plain
// defaults.
TableRef DynamicComplexTitle::CreateTitleData(const TableRef& t) {
  TableRef record = DefaultTitleData();
  if (!t) return record;
  Table& settings = *record->Get("settings").TablePtr();
  for (const char* field : {"rect", "width", "middle_offset", "middle_frame_size", "lock_on"}) {
    Value given = t->Get(field);
    if (!given.IsNil()) settings.Set(field, given);
  }
  Value prefix = t->Get("sprite_prefix");
  if (prefix.IsString()) {
    SetColour(*record, prefix.AsString());
  } else if (TableRef sprites = LayoutFields::TableOf(prefix)) {
    // Each piece is taken on its own, so a table with only "left" changes that sprite and keeps
    // the violet middle and right.
    for (const char* piece : {"left", "middle", "right"})
      if (std::optional<std::string> sprite = LayoutFields::TextAt(sprites, piece))
        record->Set(piece, Sprite(*sprite));
  }
  return record;
}

// The check for a record sits here, so overrides of `ApplySettings` reached through this call have
// one.
void DynamicComplexTitle::Update() {
  if (!data_) return;
  ApplySettings();
}

DynamicComplexTitle::Settings DynamicComplexTitle::ReadSettings() const {
  Settings s;
  const TableRef settings = LayoutFields::TableAt(data_, "settings");
  s.rect = LayoutFields::RectAt(settings, "rect", kDefaultRect);
  s.width = LayoutFields::NumberAt(settings, "width", kDefaultWidth);
  s.middle_offset = LayoutFields::PairAt(settings, "middle_offset", kDefaultMiddleOffset);
  s.middle_frame_size =
      LayoutFields::PairAt(settings, "middle_frame_size", kDefaultMiddleFrameSize);
  // Only whether `lock_on` is set matters here. The part's place comes from `SetBaseRect`, which
  // must be called before `Update` for a locked plate.
  s.locked = settings && Truthy(settings->Get("lock_on"));
  const auto sprite = [this](const char* piece) {
    return LayoutFields::TextAt(LayoutFields::TableAt(data_, piece), "sprite")
        .value_or(DefaultSprite(piece));
  };
  s.left = sprite("left");
  s.middle = sprite("middle");
  s.right = sprite("right");
  return s;
}

engine::Point DynamicComplexTitle::PlacementShift(const Settings& s) const {
  engine::Point shift{x(), y()};
  if (s.locked) {
    // The plate is centred across the base rectangle but aligned to its top. For a base at x 100
    // with width 600 and a plate 400 wide, the shift is 100 + (600 - 400) / 2 = 200. The record's
    // own x and y are still added afterwards, so they act as an offset from that place.
    shift.x += base_rect_.x + (base_rect_.w - s.rect.w) / 2;
    shift.y += base_rect_.y;
  }
  if (enable_offset_) {
    const engine::Point align = UI::GetAlignmentOffset();
    shift.x += align.x;
    shift.y += align.y;
  }
  shift.x += extra_offset_.x;
  shift.y += extra_offset_.y;
  return shift;
}

void DynamicComplexTitle::ApplySettings() {
  const Settings s = ReadSettings();
  const engine::Point shift = PlacementShift(s);
  const engine::Rect& r = s.rect;
  const double w = s.width;
  const double m1 = s.middle_offset.x;
  const double m2 = s.middle_offset.y;
  struct Placed {
    const char* piece;
    const std::string& sprite;
    engine::Rect rect;
  };
  // The middle reaches under both sides by `middle_offset`, which hides the seams. With the
  // defaults the left piece covers 340 to 437, the middle 436 to 644 and the right 643 to 740. The
  // middle's width is held at zero when the sides leave no room for it.
  const Placed pieces[] = {
      {"left", s.left, {r.x, r.y, w, r.h}},
      {"middle", s.middle, {r.x + w - m1, r.y, std::max(0.0, r.w - 2 * w + m1 + m2), r.h}},
      {"right", s.right, {r.x + r.w - w, r.y, w, r.h}},
  };
  for (const Placed& p : pieces) {
    auto* image = GetField<engine::Image>(p.piece);
    if (!image) continue;
    image->SetSprite(p.sprite);
    image->SetRect(p.rect.x + shift.x, p.rect.y + shift.y, p.rect.w, p.rect.h);
    // The tile size applies only to tiled pieces; `CreateImage` makes just the middle one tiled.
    if (image->fill_mode() == engine::FillMode::Tiled)
      image->SetTextureSize(s.middle_frame_size.x, s.middle_frame_size.y);
  }
}

}  // namespace qm
