// `HOSearchItemImagePanel`: a row of six pictures of the things to find, drawn as silhouettes or
// in colour (`HOImageMode`), shown when a location plays the `Image` regime and while the palette
// bonus is on. It works like the name list with a window of one row; `SearchItemImageControl` is
// one picture on its back plate. Every item the list shows has both pictures in its location
// data (the location's check refuses one without them).
#pragma once

#include <memory>
#include <string>

#include "engine/image.h"
#include "game/ui/screens/ho/ho_search_item_panel.h"

namespace qm {

enum class HOImageMode : int { Silhouette = 1, Color = 2 };

// The look as a value of the game; "Incorrect image mode" for any other number.
HOImageMode ImageModeOf(int value);

class HOSearchItemImagePanel : public HOSearchItemListPanel {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_search_item_image_panel_desc";

  // Makes the list at `rect` and builds it from its layout.
  static std::shared_ptr<HOSearchItemImagePanel> Make(const engine::Rect& rect);

  HOImageMode GetImageMode() const { return image_mode_; }
  // Gives every cell the look, the waiting ones included (nothing when it is the current one).
  void SetImageMode(HOImageMode image_mode);

  // The layout's "item_image" entry.
  const TableRef& item_image() const { return item_image_; }

 protected:
  HOSearchItemImagePanel();
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  std::shared_ptr<SearchItemControl> MakeCell(SearchItem* item) override;

 private:
  HOImageMode image_mode_ = HOImageMode::Silhouette;
  TableRef item_image_;
};

class SearchItemImageControl : public SearchItemControl {
 public:
  static constexpr const char* BackSprite = "loc_finditem_back_spr";
  // The list and the item are required.
  SearchItemImageControl(HOSearchItemImagePanel* panel, SearchItem* item, HOImageMode image_mode);
  // Swaps the picture at once for the look's (`silhouette` or `sprite` of the item's data).
  void SetImageMode(HOImageMode image_mode);
  void SetPosition(engine::Point position) override;
  engine::Point GetPieceDestination() const override;
  engine::Image* picture() const { return sprite_.get(); }
  engine::Image* back_sprite() const { return back_.get(); }

 protected:
  void CloseCrossedOut() override;

 private:
  std::shared_ptr<engine::Image> back_;
  std::shared_ptr<engine::Image> sprite_;
  engine::Point sprite_offset_;
  engine::Point sprite_size_;
};

}  // namespace qm
