// The picture list of the things to find.
#include "game/ui/screens/ho/ho_search_item_image_panel.h"

#include "core/error.h"
#include "engine/resources.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

namespace {

// Fills the windowed list with picture cells, each a back plate under a silhouette or colour
// picture. The panel keeps the layout entry and the current look, and a cell reads both when it is
// built, so the layout has to be read before cells are made. A change of look passes from the
// panel to its cells, which swap the sprite and work out its size again. A size of 0 in the layout
// stands for the sprite's own: 0 by 40 with a 64 by 50 sprite gives 64 by 40.
engine::Point SizeOr(engine::Point size, const std::string& sprite) {
  if (auto own = engine::FindSpriteSize(sprite)) {
    if (size.x == 0) size.x = own->w;
    if (size.y == 0) size.y = own->h;
  }
  return size;
}

}  // namespace

HOImageMode ImageModeOf(int value) {
  // A cast can put any int into the enum, so the number is checked first: 1 and 2 pass, 0 or 3
  // throws.
  if (value != static_cast<int>(HOImageMode::Silhouette) &&
      value != static_cast<int>(HOImageMode::Color))
    throw GameError("Incorrect image mode");
  return static_cast<HOImageMode>(value);
}

std::shared_ptr<HOSearchItemImagePanel> HOSearchItemImagePanel::Make(const engine::Rect& rect) {
  std::shared_ptr<HOSearchItemImagePanel> panel(new HOSearchItemImagePanel());
  panel->SetRect(rect);
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  return panel;
}

HOSearchItemImagePanel::HOSearchItemImagePanel()
    : HOSearchItemListPanel("ho_search_items_image_panel", "items_image_panel") {}

void HOSearchItemImagePanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& args) {
  HOSearchItemListPanel::CreateUIWithDesc(desc, args);
  item_image_ = LayoutFields::TableOrEmpty(desc, "item_image");
}

std::shared_ptr<SearchItemControl> HOSearchItemImagePanel::MakeCell(SearchItem* item) {
  // Passing the current look keeps cells of a later filling in step with an earlier SetImageMode.
  return engine::Make<SearchItemImageControl>(this, item, image_mode_);
}

void HOSearchItemImagePanel::SetImageMode(HOImageMode image_mode) {
  // Checked before anything changes, so a bad value throws with the panel and its cells untouched.
  ImageModeOf(static_cast<int>(image_mode));
  if (image_mode == image_mode_) return;
  image_mode_ = image_mode;
  for (const auto& cell : cells())
    static_cast<SearchItemImageControl*>(cell.get())->SetImageMode(image_mode);
}

// The id is built before the base constructor runs its checks, so a null item gets an empty suffix
// here and is then caught by the base's Assert.
SearchItemImageControl::SearchItemImageControl(HOSearchItemImagePanel* panel, SearchItem* item,
                                               HOImageMode image_mode)
    : SearchItemControl("ho_search_items_" + (item ? item->GetId() : std::string()), panel, item) {
  const TableRef& layout = panel->item_image();
  sprite_offset_ = LayoutFields::PairAt(layout, "sprite_offset");
  sprite_size_ = LayoutFields::PairAt(layout, "sprite_size");
  auto back = engine::Make<engine::Image>("back_sprite", BackSprite);
  const engine::Point back_size =
      SizeOr(LayoutFields::PairAt(layout, "back_sprite_size"), BackSprite);
  back->SetRect(0, 0, back_size.x, back_size.y);
  auto sprite = engine::Make<engine::Image>("sprite");
  // The size stays 0 by 0 until SetImageMode, at the end of the constructor, knows which picture
  // is shown.
  sprite->SetRect(sprite_offset_.x, sprite_offset_.y, 0, 0);
  back_ = back;
  sprite_ = sprite;
  AttachParts(std::move(back), std::move(sprite));
  SetImageMode(image_mode);
}

void SearchItemImageControl::SetImageMode(HOImageMode image_mode) {
  const char* field = ImageModeOf(static_cast<int>(image_mode)) == HOImageMode::Silhouette
                          ? "silhouette"
                          : "sprite";
  const Value sprite = item_->GetData()->RawGet(field);
  // The location's check refuses an item without both pictures.
  Assert(sprite.IsString(), "[ho_screen] the item " + item_->GetId() + " has no " + field);
  sprite_->SetSprite(sprite.AsString());
  // SizeOr works on a copy, so `sprite_size_` keeps its zeros and the next swap measures the new
  // picture instead of reusing the old size.
  const engine::Point size = SizeOr(sprite_size_, sprite.AsString());
  sprite_->SetSize(size.x, size.y);
}

void SearchItemImageControl::SetPosition(engine::Point position) {
  // The parts are moved, not the cell: position (200, 500) with a sprite offset of (5, 8) puts the
  // plate at (200, 500) and the picture at (205, 508).
  back_->SetPosition(position.x, position.y);
  sprite_->SetPosition(position.x + sprite_offset_.x, position.y + sprite_offset_.y);
}

engine::Point SearchItemImageControl::GetPieceDestination() const {
  return sprite_->rect().Center();
}

void SearchItemImageControl::CloseCrossedOut() {
  sprite_->Hide();
  back_->Hide();
}

}  // namespace qm
