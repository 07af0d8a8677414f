// The picture list of the things to find.
#include "game/screens/ho/ho_search_item_image_panel.h"

#include "core/error.h"
#include "engine/resources.h"
#include "game/utils/layout_fields.h"

namespace qm {

namespace {

// Shows the things to find as pictures, one cell for each item, each with a backing and a sprite
// above it. The panel keeps the image mode and passes it to the cells it makes and, on a change,
// to those it already has. A cell takes its sprite from the item's data by that mode and sizes it
// from the layout.
engine::Point SizeOr(engine::Point size, const std::string& sprite) {
  if (auto own = engine::FindSpriteSize(sprite)) {
    // Each axis is filled on its own: a layout size of 80 by 0 with a sprite of 100 by 60 gives 80
    // by 60. An unknown sprite leaves the zeros.
    if (size.x == 0) size.x = own->w;
    if (size.y == 0) size.y = own->h;
  }
  return size;
}

}  // namespace

HOSearchItemImagePanel::HOSearchItemImagePanel()
    : HOSearchItemListPanel("ho_search_items_image_panel", "items_image_panel") {}

void HOSearchItemImagePanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& args) {
  HOSearchItemListPanel::CreateUIWithDesc(desc, args);
  item_image_ = LayoutFields::TableOrEmpty(desc, "item_image");
}

std::shared_ptr<SearchItemControl> HOSearchItemImagePanel::MakeCell(SearchItem* item) {
  return engine::Make<SearchItemImageControl>(item, image_mode_, item_image_);
}

void HOSearchItemImagePanel::SetImageMode(HOImageMode image_mode) {
  if (image_mode == image_mode_) return;
  image_mode_ = image_mode;
  for (const auto& cell : cells())
    static_cast<SearchItemImageControl*>(cell.get())->SetImageMode(image_mode);
}

SearchItemImageControl::SearchItemImageControl(SearchItem* item, HOImageMode image_mode,
                                               const TableRef& layout)
    : SearchItemControl("ho_search_items_" + item->GetId(), item) {
  sprite_offset_ = LayoutFields::PairAt(layout, "sprite_offset");
  sprite_size_ = LayoutFields::PairAt(layout, "sprite_size");
  back_ = engine::Make<engine::Image>("back_sprite", BackSprite);
  const engine::Point back_size = SizeOr(LayoutFields::PairAt(layout, "back_sprite_size"), BackSprite);
  back_->SetRect(0, 0, back_size.x, back_size.y);
  back_->SetMouseTransparent(true);
  Attach(back_);
  SetField("back_sprite", back_);
  sprite_ = engine::Make<engine::Image>("sprite");
  sprite_->SetMouseTransparent(true);
  Attach(sprite_);
  SetField("sprite", sprite_);
  // Comes last because it needs both the sprite widget and the layout size read above.
  SetImageMode(image_mode);
}

// The item's data must hold a string for the chosen mode, or the assertion fails with the item's
// id. The size is worked out again, since the two pictures may differ in size.
void SearchItemImageControl::SetImageMode(HOImageMode image_mode) {
  const char* field = image_mode == HOImageMode::Silhouette ? "silhouette" : "sprite";
  Value sprite = item_->GetData()->RawGet(field);
  Assert(sprite.IsString(), "[ho_screen] the item " + item_->GetId() + " has no " + field);
  sprite_->SetSprite(sprite.AsString());
  const engine::Point size = SizeOr(sprite_size_, sprite.AsString());
  sprite_->SetSize(size.x, size.y);
}

// The layout offset moves only the sprite, so the backing stays at the cell's corner.
void SearchItemImageControl::SetPosition(engine::Point position) {
  back_->SetPosition(position.x, position.y);
  sprite_->SetPosition(position.x + sprite_offset_.x, position.y + sprite_offset_.y);
}

// A found piece flies to the middle of the sprite, offset included, and not to the middle of the
// backing.
engine::Point SearchItemImageControl::GetPieceDestination() const {
  return sprite_->rect().Center();
}

std::vector<engine::Widget*> SearchItemImageControl::CrossOutParts() {
  return {sprite_.get(), back_.get()};
}

}  // namespace qm
