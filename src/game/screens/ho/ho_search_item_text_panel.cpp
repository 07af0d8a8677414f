// The name list of the things to find.
#include "game/screens/ho/ho_search_item_text_panel.h"

#include "engine/resources.h"
#include "game/utils/data_texts.h"
#include "game/utils/layout_fields.h"

namespace qm {

// Supplies the name cells of the windowed list, whose placing and refilling stay in the base
// class. The panel reads the cell's layout when its UI is created and hands it to each cell that
// MakeCell builds. A cell lays a caption over a plate, and its placing, flight target and
// cross-out all work on these two widgets.
HOSearchItemTextPanel::HOSearchItemTextPanel()
    : HOSearchItemListPanel("ho_search_items_text_panel", "items_text_panel") {}

void HOSearchItemTextPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& args) {
  HOSearchItemListPanel::CreateUIWithDesc(desc, args);
  control_ = LayoutFields::TableOrEmpty(desc, "text_control");
  caption_rect_ = LayoutFields::RectAt(LayoutFields::TableAt(desc, "caption_lbl"));
}

std::shared_ptr<SearchItemControl> HOSearchItemTextPanel::MakeCell(SearchItem* item) {
  return engine::Make<SearchItemTextControl>(item, control_, caption_rect_);
}

SearchItemTextControl::SearchItemTextControl(SearchItem* item, const TableRef& control,
                                             const engine::Rect& caption)
    : SearchItemControl("ho_search_items_" + item->GetId(), item) {
  background_offset_ = LayoutFields::PairAt(control, "background_offset");
  caption_offset_ = LayoutFields::PairAt(control, "caption_offset");
  found_font_ = LayoutFields::TextAt(control, "found_font").value_or("");
  background_ = engine::Make<engine::Image>("background_sprite", BackgroundSprite);
  engine::Point size = LayoutFields::PairAt(control, "background_size");
  // A zero in the layout takes the sprite's own measure: (0, 40) with a 200 by 60 sprite gives 200
  // by 40. Without a known sprite size the zero stays.
  if (auto own = engine::FindSpriteSize(BackgroundSprite)) {
    if (size.x == 0) size.x = own->w;
    if (size.y == 0) size.y = own->h;
  }
  background_->SetRect(0, 0, size.x, size.y);
  background_->SetMouseTransparent(true);
  Attach(background_);
  SetField("background_sprite", background_);

  const TableRef& data = item->GetData();
  Value name = data->RawGet("name");
  std::string text = DataText(name).value_or(item->GetId());
  caption_ = engine::Make<engine::Label>("caption", text);
  caption_->SetRect(caption);
  caption_->SetAlignment("CENTER|MIDDLE");
  caption_->SetMouseTransparent(true);
  Value font = data->RawGet("custom_font");
  caption_->SetFont(font.IsString() ? font.AsString()
                                    : LayoutFields::TextAt(control, "caption_font").value_or(""));
  Attach(caption_);
  SetField("caption", caption_);
  // Comes last because ShowFound needs the caption and the found font to be set.
  if (item->GetState() == SearchItemState::Deleted) ShowFound();
}

// Moves the two widgets one by one; the control's own rectangle is not touched.
void SearchItemTextControl::SetPosition(engine::Point position) {
  caption_->SetPosition(position.x + caption_offset_.x, position.y + caption_offset_.y);
  background_->SetPosition(position.x + background_offset_.x, position.y + background_offset_.y);
}

engine::Point SearchItemTextControl::GetPieceDestination() const {
  // Follows the caption, so the target is right once the cell has been placed by SetPosition.
  return caption_->rect().Center();
}

std::vector<engine::Widget*> SearchItemTextControl::CrossOutParts() {
  // The plate comes last, so the end of its animation completes the cross-out.
  return {caption_.get(), background_.get()};
}

void SearchItemTextControl::ShowFound() {
  // Without a found font in the layout the caption keeps the font it has.
  if (!found_font_.empty()) caption_->SetFont(found_font_);
}

}  // namespace qm
