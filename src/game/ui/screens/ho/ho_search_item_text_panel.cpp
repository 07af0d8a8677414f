// The name list of the things to find.
#include "game/ui/screens/ho/ho_search_item_text_panel.h"

#include "core/error.h"
#include "engine/resources.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/utils_language.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/units/unit_lookup.h"

namespace qm {

namespace {

// The font of the layout field, or of its small form for Japanese on a phone.
std::string FontAt(const TableRef& control, const std::string& field) {
  const bool small = LANGUAGES::isJapanLanguage(Utils::GetCurrentLanguage()) && Utils::isIphone();
  // For "caption" this tries "caption_small_font" and, if the layout has none, goes on to
  // "caption_font" below.
  if (small)
    if (auto font = LayoutFields::TextAt(control, (field + "_small_font").c_str())) return *font;
  return LayoutFields::TextAt(control, (field + "_font").c_str()).value_or("");
}

}  // namespace

std::shared_ptr<HOSearchItemTextPanel> HOSearchItemTextPanel::Make(const engine::Rect& rect) {
  std::shared_ptr<HOSearchItemTextPanel> panel(new HOSearchItemTextPanel());
  panel->SetRect(rect);
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  return panel;
}

HOSearchItemTextPanel::HOSearchItemTextPanel()
    : HOSearchItemListPanel("ho_search_items_text_panel", "items_text_panel") {}

void HOSearchItemTextPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& args) {
  HOSearchItemListPanel::CreateUIWithDesc(desc, args);
  // Both entries are kept because cells are built later, at each SetSearchItems, and read them
  // from the panel.
  control_ = LayoutFields::TableOrEmpty(desc, "text_control");
  caption_rect_ = LayoutFields::RectAt(LayoutFields::TableAt(desc, "caption_lbl"));
}

std::shared_ptr<SearchItemControl> HOSearchItemTextPanel::MakeCell(SearchItem* item) {
  return engine::Make<SearchItemTextControl>(this, item);
}

// The null test only lets the id be built; the base constructor's Assert then refuses a null item
// before the body uses it.
SearchItemTextControl::SearchItemTextControl(HOSearchItemTextPanel* panel, SearchItem* item)
    : SearchItemControl("ho_search_items_" + (item ? item->GetId() : std::string()), panel, item) {
  const TableRef& control = panel->control();
  background_offset_ = LayoutFields::PairAt(control, "background_offset");
  caption_offset_ = LayoutFields::PairAt(control, "caption_offset");
  found_font_ = FontAt(control, "found");

  auto background = engine::Make<engine::Image>("background_sprite", BackgroundSprite);
  engine::Point size = LayoutFields::PairAt(control, "background_size");
  // A width or height of 0 takes the sprite's own, each by itself: 0 by 30 with a 120 by 40 sprite
  // gives 120 by 30.
  if (auto own = engine::FindSpriteSize(BackgroundSprite)) {
    if (size.x == 0) size.x = own->w;
    if (size.y == 0) size.y = own->h;
  }
  background->SetRect(background_offset_.x, background_offset_.y, size.x, size.y);

  const TableRef& data = item->GetData();
  // An item without a name text shows its id.
  auto caption = engine::Make<engine::Label>(
      "caption", DataText(data->RawGet("name")).value_or(item->GetId()));
  caption->SetRect(panel->caption_rect());
  caption->SetAlignment("CENTER|MIDDLE");
  const Value font = data->RawGet("custom_font");
  // A font named in the item's own data wins over the layout's caption font.
  caption->SetFont(font.IsString() ? font.AsString() : FontAt(control, "caption"));

  background_ = background;
  caption_ = caption;
  AttachParts(std::move(background), std::move(caption));
  // The item may already be `Removing` when its cell is made, and no notice would come for that,
  // so the listener is run once by hand. It has to follow AttachParts, since a cross-out animates
  // both parts.
  SearchItemTextControl::OnSearchItemStateChanged(item);
}

void SearchItemTextControl::OnSearchItemStateChanged(SearchItem* item) {
  // The base reacts to `Removing` alone; an item that becomes `Deleted` without a cross-out gets
  // its found look here.
  if (item->GetState() == SearchItemState::Deleted) ShowFound();
  SearchItemControl::OnSearchItemStateChanged(item);
}

void SearchItemTextControl::SetPosition(engine::Point position) {
  caption_->SetPosition(position.x + caption_offset_.x, position.y + caption_offset_.y);
  background_->SetPosition(position.x + background_offset_.x, position.y + background_offset_.y);
}

engine::Point SearchItemTextControl::GetPieceDestination() const {
  // Read from the caption's present rect, so SetPosition must have placed the cell before a flight
  // asks for its target.
  return caption_->rect().Center();
}

void SearchItemTextControl::DetachCell() {
  const bool removing = item_->GetState() == SearchItemState::Removing;
  SearchItemControl::DetachCell();
  // The base drops a running cross-out, whose end would have set `Deleted`, so an item caught in
  // `Removing` is finished here. This comes after the base has removed the cell's listeners;
  // SetSearchItems and CloseView also remove the list's own listener first, so no refill changes
  // `cells_` while they loop over it.
  if (removing) item_->SetState(SearchItemState::Deleted);
}

void SearchItemTextControl::ShowFound() {
  // With no found font the caption keeps the one it has.
  if (!found_font_.empty()) caption_->SetFont(found_font_);
}

void SearchItemTextControl::CloseCrossedOut() {
  // Just the plate is hidden; the caption stays as the cross-out left it, whereas a picture cell
  // hides both parts.
  background_->Hide();
}

}  // namespace qm
