// `HOSearchItemTextPanel`: the names of the things to find in a window of three columns and two
// rows (tablet and phone metrics from its layout), shown when a location plays the `Text`
// regime. `SearchItemTextControl` is one name: a back plate and the item's name from the
// location data (its id when the data has none) in the item's own font or the list's; a
// crossed-out name takes the found font. Japanese on a phone takes the small fonts.
#pragma once

#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/label.h"
#include "game/ui/screens/ho/ho_search_item_panel.h"

namespace qm {

class HOSearchItemTextPanel : public HOSearchItemListPanel {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_search_item_text_panel_desc";

  // Makes the list at `rect` and builds it from its layout.
  static std::shared_ptr<HOSearchItemTextPanel> Make(const engine::Rect& rect);

  // The layout's "text_control" entry and the caption's rectangle ("caption_lbl").
  const TableRef& control() const { return control_; }
  const engine::Rect& caption_rect() const { return caption_rect_; }

 protected:
  HOSearchItemTextPanel();
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  std::shared_ptr<SearchItemControl> MakeCell(SearchItem* item) override;

 private:
  TableRef control_;
  engine::Rect caption_rect_;
};

class SearchItemTextControl : public SearchItemControl {
 public:
  static constexpr const char* BackgroundSprite = "loc_finditem_back_text_mode_spr";
  // The list and the item are required; a `Removing` item starts its cross-out at once.
  SearchItemTextControl(HOSearchItemTextPanel* panel, SearchItem* item);
  void SetPosition(engine::Point position) override;
  engine::Point GetPieceDestination() const override;
  // A `Removing` item is `Deleted` at once when its name leaves the list.
  void DetachCell() override;
  engine::Label* caption() const { return caption_.get(); }
  engine::Image* background_sprite() const { return background_.get(); }
  const std::string& found_font() const { return found_font_; }

 protected:
  void OnSearchItemStateChanged(SearchItem* item) override;
  void ShowFound() override;
  void CloseCrossedOut() override;

 private:
  std::shared_ptr<engine::Image> background_;
  std::shared_ptr<engine::Label> caption_;
  engine::Point background_offset_;
  engine::Point caption_offset_;
  std::string found_font_;
};

}  // namespace qm
