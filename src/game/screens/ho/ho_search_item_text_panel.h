// `HOSearchItemTextPanel`: the names of the things to find in a window of three columns and two
// rows (tablet and phone metrics from its layout), shown when a location plays the `Text`
// regime. `SearchItemTextControl` is one name: a back plate and the item's name from the
// location data (its id when the data has none) in the item's own font or the list's.
#pragma once

#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/label.h"
#include "game/screens/ho/ho_search_item_panel.h"

namespace qm {

class HOSearchItemTextPanel : public HOSearchItemListPanel {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_search_item_text_panel_desc";
  HOSearchItemTextPanel();

 protected:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  std::shared_ptr<SearchItemControl> MakeCell(SearchItem* item) override;

 private:
  TableRef control_;  // the layout's "text_control" entry
  engine::Rect caption_rect_;
};

class SearchItemTextControl : public SearchItemControl {
 public:
  static constexpr const char* BackgroundSprite = "loc_finditem_back_text_mode_spr";
  SearchItemTextControl(SearchItem* item, const TableRef& control, const engine::Rect& caption);
  void SetPosition(engine::Point position) override;
  engine::Point GetPieceDestination() const override;
  engine::Label* caption() const { return caption_.get(); }

 protected:
  std::vector<engine::Widget*> CrossOutParts() override;
  void ShowFound() override;

 private:
  std::shared_ptr<engine::Image> background_;
  std::shared_ptr<engine::Label> caption_;
  engine::Point background_offset_;
  engine::Point caption_offset_;
  std::string found_font_;
};

}  // namespace qm
